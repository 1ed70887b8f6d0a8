/*
 * Unit tests for AsnScanner's text helpers. Most are static. GetEnclosed is called on an instance
 * and leaves a warning behind, read through lastScanWarning, and failed() judges a result.
 * Positions are 1-based: in "A ::= B", B is at 7. A returned position of 0 means nothing was
 * found. Each data-driven slot takes its rows from the matching _data function.
 */
#include "AsnEntry.h"
#include "AsnScanner.h"

#include <QtTest>

using namespace tessera::asn;

class TestAsnScanner : public QObject {
    Q_OBJECT
private slots:
    void fixKeyWords_data();
    void fixKeyWords();
    void fixKeyWordsGivesTheCallerTheUntrimmedText();
    void nextWord_data();
    void nextWord();
    void getEnclosed_data();
    void getEnclosed();
    void getEnclosedSkipsOneLineBreak();
    void extractNumber_data();
    void extractNumber();
    void getLine();
    void trimBracketsAndFirstWord();
    void breakLinesPutsItemsOnLines();
    void cleanComment();
};

// With fix set, shorthand types such as BYTE, ULONG and NAME become a real type with a constraint;
// without it they pass through unchanged. FixKeyWords also spaces out "::=", braces, parentheses,
// commas, upper-case OPTIONAL and the "..." marker. It joins two-word types with a hyphen, so BIT
// STRING becomes BIT-STRING. The NAME8 row shows NAME replaced first, which leaves the 8.
void TestAsnScanner::fixKeyWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spacing") << "Foo::=BIT STRING{a(0),b(1)}" << false << "Foo ::= BIT-STRING {a (0)  , b (1) }";
    QTest::newRow("lower optional kept") << "a A optional" << false << "a A optional";
    QTest::newRow("OPTIONAL spaced") << "a A OPTIONAL," << false << "a A  OPTIONAL  ,";
    QTest::newRow("BYTE shorthand") << "x BYTE" << true << "x INTEGER  (-128..127)";
    QTest::newRow("NAME runs before NAME8") << "x NAME8" << true << "x UTF8String  (SIZE  (1..30) ) 8";
    QTest::newRow("ULONG one past 32 bits") << "x ULONG" << true << "x INTEGER  (0..4294967296)";
    QTest::newRow("shorthand needs the fix option") << "x BYTE" << false << "x BYTE";
    QTest::newRow("extension marker") << "{a A,...}" << false << "{a A ,  ... }";
    QTest::newRow("two-word types") << "OCTET STRING OBJECT IDENTIFIER" << false << "OCTET-STRING OBJECT-IDENTIFIER";
}

void TestAsnScanner::fixKeyWords()
{
    QFETCH(QString, text);
    QFETCH(bool, fix);
    QFETCH(QString, expected);
    QCOMPARE(AsnScanner::FixKeyWords(text, fix), expected);
}

// FixKeyWords returns trimmed text but also writes back into its argument, and the written copy
// keeps the trailing space: "A{b}" returns "A {b}" and leaves "A {b} ".
void TestAsnScanner::fixKeyWordsGivesTheCallerTheUntrimmedText()
{
    QString text = QStringLiteral("A{b}");
    QCOMPARE(AsnScanner::FixKeyWords(text, false), QStringLiteral("A {b}"));
    QCOMPARE(text, QStringLiteral("A {b} "));
}

// position is where the search starts, and start is where the returned word begins, or 0 when no
// word is left. A comma ending a word is dropped, but a lone comma is returned as the word. CR, LF
// and tab separate words. Starting inside a word returns the rest of it.
void TestAsnScanner::nextWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::newRow("comma dropped") << "abc," << 1 << "abc" << 1;
    QTest::newRow("lone comma kept") << "," << 1 << "," << 1;
    QTest::newRow("after assignment") << "A ::= B" << 6 << "B" << 7;
    QTest::newRow("separators") << "\r\n\tword next" << 1 << "word" << 4;
    QTest::newRow("mid word") << "abcdef" << 3 << "cdef" << 3;
    QTest::newRow("nothing left") << "abc   " << 4 << "" << 0;
    QTest::newRow("empty") << "" << 1 << "" << 0;
}

void TestAsnScanner::nextWord()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QFETCH(int, start);
    // at starts at -1, so every row shows that NextWord wrote it, including the rows that expect
    // 0.
    qsizetype at = -1;
    QCOMPARE(AsnScanner::NextWord(text, position, &at), expected);
    QCOMPARE(at, start);
}

// A match runs from the opener to its matching closer, with nested pairs counted. A "--" comment
// closed by "\r" includes its line break. The opener must be the first non-blank text from the
// position, or the result is empty with a warning. Unbalanced, missing or reversed markers each
// give an empty result with their own warning text.
void TestAsnScanner::getEnclosed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("nested braces") << "{ a { b } c } x" << "{" << "}" << "{ a { b } c } " << "";
    QTest::newRow("brace at end") << "x {a}" << "{" << "}" << "" << " WARNING:, found other ASN.1 before start.";
    QTest::newRow("comment to line end") << "  -- note\r\nnext" << "--" << "\r" << "-- note\r\n" << "";
    QTest::newRow("comment without line end") << " -- note" << "--" << "\r" << "-- note" << "";
    QTest::newRow("other text first") << "x -- note" << "--" << "\r" << "" << " WARNING:, found other ASN.1 before start.";
    QTest::newRow("unbalanced") << "{ a { b }" << "{" << "}" << "" << " Order of enclosing { } does not resolve.";
    QTest::newRow("no opening") << "a b" << "(" << ")" << "" << " WARNING: no starting char ( found.";
    QTest::newRow("no closing") << "(a b" << "(" << ")" << "" << " WARNING: no ending char ) found.";
    QTest::newRow("closing first") << " ) (" << "(" << ")" << "" << " WARNING: Order of chars does not resolve.";
    // A "--" inside the braces hides the "}" that follows it on that line, so the match continues
    // to the brace on the next line.
    QTest::newRow("comment hides brace") << "{ a -- } \r\n }x" << "{" << "}" << "{ a -- } \r\n }x" << "";
}

void TestAsnScanner::getEnclosed()
{
    QFETCH(QString, text);
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    AsnScanner scanner;
    qsizetype position = 1;
    QCOMPARE(scanner.GetEnclosed(text, position, open, close, false), expected);
    QCOMPARE(scanner.lastScanWarning(), warning);
}

// Starting at 2 on "x  \r\n-- a\r\n" with the last argument true, the blanks and the one CRLF
// before the comment are passed over. The comment is returned with its line end, and position
// moves to 6, where "--" begins.
void TestAsnScanner::getEnclosedSkipsOneLineBreak()
{
    AsnScanner scanner;
    const QString text = QStringLiteral("x  \r\n-- a\r\n");
    qsizetype position = 2;
    QCOMPARE(scanner.GetEnclosed(text, position, QStringLiteral("--"), QStringLiteral("\r"), true),
             QStringLiteral("-- a\r\n"));
    QCOMPARE(position, 6);
    // The "Order of enclosing" warning does not count as failed; an empty result does.
    QVERIFY(!scanner.failed(QStringLiteral("x")));
    QVERIFY(scanner.failed(QString()));
}

// Going forwards, position is the number's first character. Going backwards, position is the
// character just after the number, and reading runs leftwards. For "(-5..10)", position 4 (the
// first dot) read backwards gives -5, and position 6 read forwards gives 10. A minus counts only
// as the first character ("-5-3" gives -5). MAX, or no digit at all, gives NoNumberText.
void TestAsnScanner::extractNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backwards signed") << "(-5..10)" << 4 << -1 << "-5";
    QTest::newRow("forwards") << "(-5..10)" << 6 << 1 << "10";
    QTest::newRow("MAX") << "(0..MAX)" << 5 << 1 << NoNumberText;
    QTest::newRow("backwards from paren") << "(SIZE (16) )" << 10 << -1 << "16";
    // A 64-bit bound is read whole, not cut to its first sixteen characters.
    QTest::newRow("wide forwards") << "(0..18446744073709551615)" << 5 << 1 << "18446744073709551615";
    QTest::newRow("wide backwards") << "(-9223372036854775808..0)" << 22 << -1 << "-9223372036854775808";
    QTest::newRow("sign only first") << "-5-3" << 1 << 1 << "-5";
    QTest::newRow("start of text") << "7.." << 2 << -1 << "7";
    QTest::newRow("nothing before") << "..9" << 1 << -1 << NoNumberText;
}

void TestAsnScanner::extractNumber()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    QCOMPARE(AsnScanner::ExtractNumber(text, position, direction), expected);
}

// GetLine returns the line that begins at the given position, without its CRLF. It sets next to
// the start of the following line (5 after "ab\r\n"), or to 0 when no line follows. A start past
// the end of the text returns an empty string.
void TestAsnScanner::getLine()
{
    const QString text = QStringLiteral("ab\r\ncd\r\ne");
    qsizetype next = 0;
    QCOMPARE(AsnScanner::GetLine(text, 1, &next), QStringLiteral("ab"));
    QCOMPARE(next, 5);
    QCOMPARE(AsnScanner::GetLine(text, 5, &next), QStringLiteral("cd"));
    QCOMPARE(AsnScanner::GetLine(text, next, &next), QStringLiteral("e"));
    QCOMPARE(next, 0);
    QCOMPARE(AsnScanner::GetLine(QStringLiteral("ab\r\n"), 5, &next), QString());
    QCOMPARE(next, 0);
}

// TrimBrackets returns the inside of the outer braces, trimmed, and writes the trimmed braced text
// back into its argument; text without braces is only trimmed. FirstWord stops at "(" or "*" and
// returns the whole text when neither appears. ToSpaces gives n spaces, or an empty string for a
// negative n.
void TestAsnScanner::trimBracketsAndFirstWord()
{
    QString body = QStringLiteral("  { a INTEGER }\r\n");
    QCOMPARE(AsnScanner::TrimBrackets(body), QStringLiteral("a INTEGER"));
    QCOMPARE(body, QStringLiteral("{ a INTEGER }"));
    QString plain = QStringLiteral(" a b ");
    QCOMPARE(AsnScanner::TrimBrackets(plain), QStringLiteral("a b"));

    QCOMPARE(AsnScanner::FirstWord(QStringLiteral("red(0)")), QStringLiteral("red"));
    QCOMPARE(AsnScanner::FirstWord(QStringLiteral("a*b")), QStringLiteral("a"));
    QCOMPARE(AsnScanner::FirstWord(QStringLiteral("single")), QStringLiteral("single"));
    QCOMPARE(AsnScanner::FirstWord(QString()), QString());
    QCOMPARE(AsnScanner::ToSpaces(3), QStringLiteral("   "));
    QCOMPARE(AsnScanner::ToSpaces(-1), QString());
}

// BreakLines puts the opening brace, each item ending in a comma, each comment and the closing
// brace on their own CRLF-ended lines. Items keep their leading space.
void TestAsnScanner::breakLinesPutsItemsOnLines()
{
    const QString broken = AsnScanner::BreakLines(QStringLiteral("{ red (0), green (1), -- note\r\nblue (4) }"));
    QCOMPARE(broken, QStringLiteral("{\r\n red (0),\r\n green (1),\r\n -- note\r\nblue (4) \r\n}\r\n"));
}

// CleanComment removes the "--" markers. With false it also trims the ends, so "--  a -- b  "
// gives "a  b". With true the spacing after the first marker is kept, so "--  a" gives "  a".
void TestAsnScanner::cleanComment()
{
    QCOMPARE(AsnScanner::CleanComment(QStringLiteral("--  a -- b  "), false), QStringLiteral("a  b"));
    QCOMPARE(AsnScanner::CleanComment(QStringLiteral("--  a"), true), QStringLiteral("  a"));
}

#include "TestMain.h"
TESSERA_TEST_APPLESS_MAIN(TestAsnScanner)
#include "tst_asnscanner.moc"
