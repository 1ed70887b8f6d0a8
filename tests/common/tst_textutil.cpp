/*
 * Tests the text and file helpers that the converters share. These are the cp1252 code table with
 * its encode and decode functions, and text files written and read in that encoding. They are also
 * XML escaping, tag-name building, namespace prefixes, trimming and blank tests, ASCII folding,
 * and first-letter case. File existence and writability checks, `FormatNodeSerial`, and
 * `NodeStamp` of the program folder are tested too. Most tests are data-driven: the `_data` slot
 * fills a table and the paired slot checks one row at a time.
 */
#include "Cp1252.h"
#include "ProgramFolder.h"
#include "ScopedEnvironment.h"
#include "TextUtil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace tessera;
using tessera::testing::ScopedEnvironment;

namespace {

// Builds a one-character string from a UTF-16 code, so the blank rows can name characters by
// number.
QString ch(char16_t c)
{
    return QString(QChar(c));
}

} // namespace

class TestTextUtil : public QObject {
    Q_OBJECT

private slots:
    void cp1252EveryCodeRoundTrips();
    void cp1252Encode_data();
    void cp1252Encode();
    void textFileIsWindows1252();
    void textFileMissing();

    void xmlEscape_data();
    void xmlEscape();
    void makeTagName_data();
    void makeTagName();
    void toNamespacePrefix_data();
    void toNamespacePrefix();

    void trim_data();
    void trim();
    void isBlankChar_data();
    void isBlankChar();

    void toPlainAscii_data();
    void toPlainAscii();
    void startsUpperCase_data();
    void startsUpperCase();
    void lowerFirstChar_data();
    void lowerFirstChar();

    void fileTests_data();
    void fileTests();
    void fileExistsRelativeToCurrentFolder();

    void formatNodeSerial_data();
    void formatNodeSerial();
    void nodeStampOfProgramFolder();
    void nodeStampWithoutFileSystem();
};

void TestTextUtil::cp1252EveryCodeRoundTrips()
{
    // Checks all 256 byte values, including codes the encoding leaves undefined. Each value maps
    // to a character and back, and a single byte survives decode then encode.
    for (int k = 0; k <= 255; ++k) {
        const QChar c = cp1252::character(k);
        QCOMPARE(cp1252::code(c), k);
        const QByteArray one(1, static_cast<char>(k));
        QCOMPARE(cp1252::encode(cp1252::decode(one)), one);
    }
}

void TestTextUtil::cp1252Encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << u"Abc 123"_s << QByteArray("Abc 123");
    QTest::newRow("euro is 128") << u"\u20AC"_s << QByteArray("\x80");
    QTest::newRow("curly quotes") << u"\u2018\u2019\u201C\u201D"_s << QByteArray("\x91\x92\x93\x94");
    QTest::newRow("ellipsis and dashes") << u"\u2026\u2013\u2014"_s << QByteArray("\x85\x96\x97");
    QTest::newRow("Y with diaeresis") << u"\u0178"_s << QByteArray("\x9F");
    QTest::newRow("latin-1 half") << u"\u00A0\u00E9\u00FF"_s << QByteArray("\xA0\xE9\xFF");
    // Bytes 0x81 and 0x9D have no cp1252 character and decode to U+0081 and U+009D. Encoding those
    // gives the same bytes back, which keeps the round trip above whole.
    QTest::newRow("undefined code kept") << u"\u0081\u009D"_s << QByteArray("\x81\x9D");
    // U+0080 and U+0085 are C1 controls, but their byte slots already hold the euro sign and the
    // ellipsis. So they encode as '?'.
    QTest::newRow("other C1 control") << u"\u0080\u0085"_s << QByteArray("??");
    QTest::newRow("CJK") << u"a\u4E2Db"_s << QByteArray("a?b");
    // A character above 16 bits takes two UTF-16 units but still becomes a single '?'.
    QTest::newRow("beyond 16 bits is one character") << u"a\U00020000b"_s << QByteArray("a?b");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestTextUtil::cp1252Encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::encode(text), bytes);
    // '?' loses the original character, so decoding is compared only on rows without it.
    if (!bytes.contains('?'))
        QCOMPARE(cp1252::decode(bytes), text);
}

void TestTextUtil::textFileIsWindows1252()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"out.txt"_s);
    const QString text = u"Gr\u00F6\u00DFe \u20AC5\r\n\u4E2D\r\n"_s;

    QVERIFY(writeTextFile(path, text));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Ö becomes F6, ß becomes DF and € becomes 80. The CJK character becomes '?', and CR LF is
    // kept. The literal is split after \xDF and \x80 because a hex escape would otherwise absorb
    // the 'e' and the '5' that follow.
    QCOMPARE(file.readAll(), QByteArray("Gr\xF6\xDF" "e \x80" "5\r\n?\r\n"));
    file.close();

    bool ok = false;
    // Reading decodes cp1252, so the CJK character comes back as '?', not as the original.
    QCOMPARE(readTextFile(path, &ok), u"Gr\u00F6\u00DFe \u20AC5\r\n?\r\n"_s);
    QVERIFY(ok);

    // Writing replaces what was there.
    QVERIFY(writeTextFile(path, u"x"_s));
    QCOMPARE(readTextFile(path), u"x"_s);
}

void TestTextUtil::textFileMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    bool ok = true;
    QCOMPARE(readTextFile(dir.filePath(u"none.txt"_s), &ok), QString());
    QVERIFY(!ok);
    // Writing into a folder that does not exist fails; the folder is not created.
    QVERIFY(!writeTextFile(dir.filePath(u"no/such/folder.txt"_s), u"x"_s));
}

void TestTextUtil::xmlEscape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << u"Signal Phase"_s << u"Signal Phase"_s;
    QTest::newRow("single hyphens") << u"-a-b-"_s << u"-a-b-"_s;
    // Each pair of hyphens, taken from the left without overlap, gets an X between them. "---" is
    // one pair plus a hyphen, giving "-X--"; "----" is two pairs, giving "-X--X-".
    QTest::newRow("double hyphen") << u"a--b"_s << u"a-X-b"_s;
    QTest::newRow("three hyphens") << u"---"_s << u"-X--"_s;
    QTest::newRow("four hyphens") << u"----"_s << u"-X--X-"_s;
    QTest::newRow("five hyphens") << u"-----"_s << u"-X--X--"_s;
    QTest::newRow("hyphens split by entity") << u"-&-"_s << u"-&amp;-"_s;
    QTest::newRow("entities") << u"x<y & 'z'"_s << u"x&lt;y &amp; &apos;z&apos;"_s;
    QTest::newRow("quote and greater") << u"\"a\">"_s << u"&quot;a&quot;&gt;"_s;
    // An existing entity is not recognised, so its & is escaped again.
    QTest::newRow("entity not escaped twice") << u"&amp;"_s << u"&amp;amp;"_s;
    QTest::newRow("other characters kept") << u"\u00E9\u4E2D;#"_s << u"\u00E9\u4E2D;#"_s;
}

void TestTextUtil::xmlEscape()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(XmlEscape(text), expected);
}

void TestTextUtil::makeTagName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("ampersand") << u"A&B"_s << u"AampB"_s;
    QTest::newRow("less than") << u"x<y"_s << u"xlty"_s;
    QTest::newRow("greater than") << u"x>y"_s << u"xgty"_s;
    QTest::newRow("double quote") << u"\""_s << u"quot"_s;
    QTest::newRow("apostrophe") << u"'"_s << u"apos"_s;
    QTest::newRow("space") << u"Signal Phase"_s << u"Signal-Phase"_s;
    // Spaces become hyphens, and runs of blanks produce lower-case x markers. " - " gives "-x-",
    // two spaces give "-x", and four spaces give "-x-x".
    QTest::newRow("spaced hyphen") << u"a - b"_s << u"a-x-b"_s;
    QTest::newRow("two spaces") << u"a  b"_s << u"a-xb"_s;
    QTest::newRow("four spaces") << u"a    b"_s << u"a-x-xb"_s;
    // The brackets are removed and each space becomes a hyphen. " (" gives one hyphen, and the
    // closing bracket at the end leaves nothing.
    QTest::newRow("brackets") << u"Rate (per hour)"_s << u"Rate-per-hour"_s;
    QTest::newRow("escaped double hyphen") << u"a--b"_s << u"a-X-b"_s;
    // Every character in this run is removed except '>', which turns into "gt", as in the "greater
    // than" row.
    QTest::newRow("removal list") << u"a#()>;:!@$%^*?/\\|`~[]{}b"_s << u"agtb"_s;
    QTest::newRow("full stop and comma stay") << u"v1.2,3_x"_s << u"v1.2,3_x"_s;
    QTest::newRow("accented letter stays") << u"Temp\u00E9rature"_s << u"Temp\u00E9rature"_s;
    // A character outside cp1252 is treated as '?', which is on the removal list, so it
    // disappears.
    QTest::newRow("unrepresentable counts as ?") << u"a\u4E2Db"_s << u"ab"_s;
}

void TestTextUtil::makeTagName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(MakeTagName(text), expected);
}

void TestTextUtil::toNamespacePrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ATIS") << u"ATIS.Alert"_s << u"atis:Alert"_s;
    QTest::newRow("TMDD") << u"TMDD.Device"_s << u"tmdd:Device"_s;
    QTest::newRow("TCIP") << u"TCIP.Stop"_s << u"tcip:Stop"_s;
    QTest::newRow("IM") << u"IM.Event"_s << u"im:Event"_s;
    QTest::newRow("DSRC") << u"DSRC.IntersectionID"_s << u"dsrc:IntersectionID"_s;
    QTest::newRow("ITIS") << u"ITIS.Code"_s << u"itis:Code"_s;
    QTest::newRow("ITS") << u"ITS.Code"_s << u"its:Code"_s;
    // The whole "XLRMS." maps to "lrms:". If "LRMS." were matched first, an X would be left in
    // front.
    QTest::newRow("XLRMS before LRMS") << u"XLRMS.Point"_s << u"lrms:Point"_s;
    QTest::newRow("LRMS") << u"LRMS.Point"_s << u"lrms:Point"_s;
    // A prefix not in the table stays as written; only its dot becomes a colon.
    QTest::newRow("other prefix") << u"Local.Thing"_s << u"Local:Thing"_s;
    // Prefixes match anywhere, even inside a word: the "IM." at the end of "TRIM." becomes "im:",
    // giving "TRim:".
    QTest::newRow("matches inside a word") << u"TRIM.Level"_s << u"TRim:Level"_s;
    // Every known prefix and every remaining dot is converted, not just the first.
    QTest::newRow("every occurrence") << u"ITS.a ITS.b.c"_s << u"its:a its:b:c"_s;
    // Matching is case-sensitive, so "itis." gets no lower-casing; its dot still becomes a colon.
    QTest::newRow("case-sensitive") << u"itis.Code"_s << u"itis:Code"_s;
    QTest::newRow("lower-case dsrc") << u"dsrc.x"_s << u"dsrc:x"_s;
    QTest::newRow("no dot") << u"Name"_s << u"Name"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestTextUtil::toNamespacePrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ToNamespacePrefix(text), expected);
}

void TestTextUtil::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("smart");

    QTest::newRow("empty") << QString() << QString() << QString() << QString();
    // The trim set is wider than `IsBlankChar`: it also removes CR, LF and the pilcrow (182),
    // which that function rejects.
    QTest::newRow("only blanks") << u" \t\u00A0\u00AD\u00B6\r\n"_s << QString() << QString() << QString();
    QTest::newRow("inner blanks kept")
        << u"  a b\t\u00A0"_s << u"a b\t\u00A0"_s << u"  a b"_s << u"a b"_s;
    QTest::newRow("pilcrow and soft hyphen")
        << u"\u00B6\u00ADword\u00AD\u00B6"_s << u"word\u00AD\u00B6"_s << u"\u00B6\u00ADword"_s << u"word"_s;
    QTest::newRow("hash kept") << u"#x#"_s << u"#x#"_s << u"#x#"_s << u"#x#"_s;
    // Bell through code 31 is trimmed, including backspace, LF, vertical tab, form feed and CR.
    QTest::newRow("controls from bell")
        << u"\u0007\b\n\u000B\f\r\u001Fx\u0007"_s << u"x\u0007"_s << u"\u0007\b\n\u000B\f\r\u001Fx"_s << u"x"_s;
    QTest::newRow("codes 6 and 33 stay") << u"\u0006x!"_s << u"\u0006x!"_s << u"\u0006x!"_s << u"\u0006x!"_s;
    QTest::newRow("codes 127 and 161 stay")
        << u"\u007Fx\u00A1"_s << u"\u007Fx\u00A1"_s << u"\u007Fx\u00A1"_s << u"\u007Fx\u00A1"_s;
    // U+2003 is a space but has no cp1252 code, so it is not trimmed.
    QTest::newRow("unrepresentable space stays")
        << u"\u2003x\u2003"_s << u"\u2003x\u2003"_s << u"\u2003x\u2003"_s << u"\u2003x\u2003"_s;
    QTest::newRow("leading bracket kept") << u"  [word"_s << u"[word"_s << u"  [word"_s << u"[word"_s;
    QTest::newRow("leading backslash kept")
        << u" \\x^] "_s << u"\\x^] "_s << u" \\x^]"_s << u"\\x^]"_s;
}

void TestTextUtil::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, smart);
    QCOMPARE(TrimAllLeft(text), left);
    QCOMPARE(TrimAllRight(text), right);
    // On every row, `TrimSmart` gives the same result as trimming the left side and then the right
    // side.
    QCOMPARE(TrimSmart(text), smart);
}

void TestTextUtil::isBlankChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("space") << ch(u' ') << true;
    QTest::newRow("tab") << ch(u'\t') << true;
    QTest::newRow("bell") << ch(7) << true;
    QTest::newRow("vertical tab") << ch(11) << true;
    QTest::newRow("code 14") << ch(14) << true;
    QTest::newRow("code 31") << ch(31) << true;
    QTest::newRow("no-break space") << ch(160) << true;
    QTest::newRow("soft hyphen") << ch(173) << true;
    QTest::newRow("carriage return") << ch(u'\r') << false;
    QTest::newRow("line feed") << ch(u'\n') << false;
    QTest::newRow("form feed") << ch(u'\f') << false;
    QTest::newRow("backspace") << ch(u'\b') << false;
    // The pilcrow is not a blank here, although the trim functions remove it.
    QTest::newRow("pilcrow") << ch(182) << false;
    QTest::newRow("code 6") << ch(6) << false;
    QTest::newRow("letter") << u"a"_s << false;
    QTest::newRow("unrepresentable space") << ch(0x2003) << false;
    // Only the first character is examined; the rest of the string does not matter.
    QTest::newRow("first character decides") << u"\ta"_s << true;
    QTest::newRow("empty") << QString() << false;
}

void TestTextUtil::isBlankChar()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsBlankChar(text), expected);
}

void TestTextUtil::toPlainAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QString ascii;
    // All codes from 0 to 126 except the backquote stay as they are. The loop stops before 127,
    // which folds to '#'.
    for (char16_t c = 0; c < 127; ++c) {
        if (c != u'`')
            ascii += QChar(c);
    }
    QTest::newRow("ascii unchanged") << ascii << ascii;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("backquote") << u"`x`"_s << u"'x'"_s;
    QTest::newRow("ellipsis") << u"Wait\u2026 go"_s << u"Wait... go"_s;
    QTest::newRow("single quotes") << u"\u2018\u2019\u00B4"_s << u"'''"_s;
    QTest::newRow("double quotes") << u"\u201C\u201D\u00AB\u00BB"_s << u"\"\"\"\""_s;
    QTest::newRow("blanks") << u"\u00A0\u00B6"_s << u"  "_s;
    QTest::newRow("c") << u"\u00A2\u00A9\u00E7"_s << u"ccc"_s;
    QTest::newRow("yen") << u"\u00A5"_s << u"Y"_s;
    QTest::newRow("soft hyphen") << u"\u00AD"_s << u"-"_s;
    QTest::newRow("u") << u"\u00B5\u00F9\u00FA\u00FB\u00FC"_s << u"uuuuu"_s;
    QTest::newRow("middle dot") << u"\u00B7"_s << u"."_s;
    // Each fraction becomes three characters: ¼ gives "1/4".
    QTest::newRow("fractions") << u"\u00BC\u00BD\u00BE"_s << u"1/41/23/4"_s;
    QTest::newRow("inverted question mark") << u"\u00BF"_s << u"?"_s;
    QTest::newRow("A") << u"\u00C0\u00C5"_s << u"AA"_s;
    QTest::newRow("AE and C") << u"\u00C6\u00C7"_s << u"AEC"_s;
    QTest::newRow("E and eth") << u"\u00C8\u00CB\u00D0"_s << u"EEE"_s;
    QTest::newRow("I") << u"\u00CC\u00CF"_s << u"II"_s;
    QTest::newRow("N") << u"\u00D1"_s << u"N"_s;
    QTest::newRow("O and stroke") << u"\u00D2\u00D6\u00D8"_s << u"OOO"_s;
    QTest::newRow("multiplication") << u"2\u00D73"_s << u"2x3"_s;
    QTest::newRow("U") << u"\u00D9\u00DC"_s << u"UU"_s;
    // Ý folds to '#', unlike the other accented letters, which lose their accent.
    QTest::newRow("Y with acute") << u"\u00DD"_s << u"#"_s;
    QTest::newRow("thorns") << u"\u00DE\u00FE"_s << u"Thth"_s;
    QTest::newRow("sharp s") << u"Stra\u00DFe"_s << u"StraSe"_s;
    QTest::newRow("a and ae") << u"\u00E0\u00E5\u00E6"_s << u"aaae"_s;
    QTest::newRow("e") << u"\u00E8\u00EB"_s << u"ee"_s;
    QTest::newRow("i") << u"\u00EC\u00EF"_s << u"ii"_s;
    QTest::newRow("eth and n") << u"\u00F0\u00F1"_s << u"ethn"_s;
    QTest::newRow("o and stroke") << u"\u00F2\u00F6\u00F8"_s << u"ooo"_s;
    QTest::newRow("division") << u"6\u00F72"_s << u"6/2"_s;
    QTest::newRow("y") << u"\u00FD\u00FF"_s << u"yy"_s;
    // Nineteen characters from code 127 upward have no plain form, and each becomes '#'.
    QTest::newRow("other codes from 127")
        << u"\u007F\u20AC\u0081\u201A\u2020\u0090\u2022\u0178\u00A1\u00A3\u00A4\u00A6\u00A8\u00AA\u00AC\u00AE\u00B3\u00B8\u00BA"_s
        << u"###################"_s;
    // The CJK character and the character above 16 bits each become one '?'.
    QTest::newRow("unrepresentable counts as ?") << u"a\u4E2Db\U00020000"_s << u"a?b?"_s;
}

void TestTextUtil::toPlainAscii()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ToPlainAscii(text), expected);
}

void TestTextUtil::startsUpperCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("lower") << u"abc"_s << false;
    QTest::newRow("upper") << u"Abc"_s << true;
    // Anything that is not a lower-case letter counts, so a digit or a hyphen first gives true;
    // only the empty string gives false before any character.
    QTest::newRow("digit") << u"1st"_s << true;
    QTest::newRow("punctuation") << u"-a"_s << true;
    QTest::newRow("accented lower") << u"\u00E9t\u00E9"_s << false;
    QTest::newRow("accented upper") << u"\u00C9t\u00E9"_s << true;
}

void TestTextUtil::startsUpperCase()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(StartsUpperCase(text), expected);
}

void TestTextUtil::lowerFirstChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("camel") << u"SignalPhase"_s << u"signalPhase"_s;
    QTest::newRow("rest unchanged") << u"ABC"_s << u"aBC"_s;
    QTest::newRow("already lower") << u"abc"_s << u"abc"_s;
    QTest::newRow("accented") << u"\u00C9t\u00C9"_s << u"\u00E9t\u00C9"_s;
    QTest::newRow("digit") << u"1A"_s << u"1A"_s;
}

void TestTextUtil::lowerFirstChar()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LowerFirstChar(text), expected);
}

void TestTextUtil::fileTests_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("readOnlyOrMissing");

    QTest::newRow("missing") << u"missing"_s << false << true;
    // A folder does not count as an existing file and is treated as missing.
    QTest::newRow("folder") << u"folder"_s << false << true;
    QTest::newRow("writable file") << u"writable"_s << true << false;
    QTest::newRow("read-only file") << u"readonly"_s << true << true;
    // Group and others may write but the owner may not; the test runs as the owner, so the file
    // counts as read-only.
    QTest::newRow("only others may write") << u"otherswrite"_s << true << true;
    QTest::newRow("empty path") << u"empty"_s << false << true;
}

void TestTextUtil::fileTests()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QFETCH(bool, readOnlyOrMissing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(kind);
    if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(kind));
    } else if (kind == u"empty"_s) {
        path.clear();
    } else if (kind != u"missing"_s) {
        QVERIFY(writeTextFile(path, u"x"_s));
        QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (kind == u"readonly"_s)
            perms = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        else if (kind == u"otherswrite"_s)
            perms = QFileDevice::ReadOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QVERIFY(QFile::setPermissions(path, perms));
    }

    QCOMPARE(FileExists(path), exists);
    QCOMPARE(IsReadOnlyOrMissing(path), readOnlyOrMissing);

    if (!path.isEmpty())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestTextUtil::fileExistsRelativeToCurrentFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeTextFile(dir.filePath(u"here.txt"_s), u"x"_s));

    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool found = FileExists(u"here.txt"_s);
    const bool foundMissing = FileExists(u"there.txt"_s);
    const bool writable = !IsReadOnlyOrMissing(u"here.txt"_s);
    // The current folder is restored before any check. A failing `QVERIFY` returns at once and
    // would otherwise leave the process in a folder about to be removed.
    QDir::setCurrent(before);

    QVERIFY(found);
    QVERIFY(!foundMissing);
    QVERIFY(writable);
}

void TestTextUtil::formatNodeSerial_data()
{
    QTest::addColumn<qint64>("product");
    QTest::addColumn<QString>("expected");

    // Digits are grouped from the right: the last four, then four more, then all the rest, joined
    // by '-'. Missing groups are left empty, so 0 gives "--" and 7 gives "--7".
    QTest::newRow("zero") << Q_INT64_C(0) << u"--"_s;
    QTest::newRow("one digit") << Q_INT64_C(7) << u"--7"_s;
    QTest::newRow("four digits") << Q_INT64_C(1234) << u"--1234"_s;
    QTest::newRow("five digits") << Q_INT64_C(12345) << u"-1-2345"_s;
    // Inner groups keep their zeros: 10000 is "1" then "0000".
    QTest::newRow("inner zeros written") << Q_INT64_C(10000) << u"-1-0000"_s;
    QTest::newRow("eight digits") << Q_INT64_C(12345678) << u"-1234-5678"_s;
    QTest::newRow("nine digits") << Q_INT64_C(100000000) << u"1-0000-0000"_s;
    QTest::newRow("twelve digits") << Q_INT64_C(123456789012) << u"1234-5678-9012"_s;
    QTest::newRow("sixteen digits") << Q_INT64_C(1234567890123456) << u"12345678-9012-3456"_s;
    // A negative number gets a leading '-' in front of the whole form: -7 gives "-" followed by
    // "--7".
    QTest::newRow("negative short") << Q_INT64_C(-7) << u"---7"_s;
    QTest::newRow("negative long") << Q_INT64_C(-123456789012) << u"-1234-5678-9012"_s;
    // 2147483647 × 7 = 15032385529, which splits into "150", "3238" and "5529".
    QTest::newRow("largest serial") << Q_INT64_C(2147483647) * 7 << u"150-3238-5529"_s;
    QTest::newRow("smallest serial") << Q_INT64_C(-2147483648) * 7 << u"-150-3238-5536"_s;
    // The minimum of qint64, -9223372036854775808, still comes out with all of its digits.
    QTest::newRow("smallest 64-bit")
        << std::numeric_limits<qint64>::min() << u"-92233720368-5477-5808"_s;
}

void TestTextUtil::formatNodeSerial()
{
    QFETCH(qint64, product);
    QFETCH(QString, expected);
    QCOMPARE(FormatNodeSerial(product), expected);
}

void TestTextUtil::nodeStampOfProgramFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));

    const QString stamp = NodeStamp();
    // Two calls give the same stamp.
    QCOMPARE(NodeStamp(), stamp);

    // The mount point holding the program folder, then the number.
    const QString mountPoint = QStorageInfo(dir.path()).rootPath();
    QVERIFY2(stamp.startsWith(mountPoint), qPrintable(stamp));
    QString number = stamp.mid(mountPoint.size());
    // The number part is an optional sign, then the three dash-separated groups of the
    // `FormatNodeSerial` form.
    static const QRegularExpression shape(u"^-?\\d*-\\d{0,4}-\\d{0,4}$"_s);
    QVERIFY2(shape.match(number).hasMatch(), qPrintable(stamp));

    // The number is a serial times 7, and a 32-bit serial at that.
    const bool negative = number.count(u'-') == 3;
    const QString digits = number.remove(u'-');
    const qint64 product = (negative ? -1 : 1) * (digits.isEmpty() ? 0 : digits.toLongLong());
    // The value must be a whole multiple of 7 whose quotient fits in 32 bits, like the serial rows
    // above.
    QCOMPARE(product % 7, Q_INT64_C(0));
    QVERIFY(product / 7 >= std::numeric_limits<qint32>::min());
    QVERIFY(product / 7 <= std::numeric_limits<qint32>::max());
}

void TestTextUtil::nodeStampWithoutFileSystem()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // TESSERA_HOME names a folder that does not exist.
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.filePath(u"gone/away"_s)));
    // With no file system found, the stamp is "/" followed by the zero form "--".
    QCOMPARE(NodeStamp(), u"/--"_s);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
