/*
 * Exercises the ASN.1 parser through EngineFixture, which loads a text entry and runs the parse.
 * Each test then checks two things: the flat ParseArray of AsnEntry records left in the engine's
 * ConversionState, and what the host recorded (status, record counter, scroll flag, message boxes,
 * clipboard). Record 0 is the assignment, and a record's linkTo points at the first record of its
 * body. The last component of a body is marked lastLeaf, and in these tests the final one links
 * back to 0. Every slot builds its own fixture; arrayDump alone installs a clock and must remove
 * it before it ends.
 */
#include "EngineFixture.h"

#include "Clock.h"
#include "XmlTypes.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::asn;

namespace {

// Builds a SEQUENCE named Big with count components "cN ItemN", so a test can push the record
// count to and past ParseArray's limit. Every line keeps its trailing comma, the last one
// included, and count 0 leaves only the braces. Worked: count 2 gives "Big ::= SEQUENCE {\n  c0
// Item0,\n  c1 Item1,\n}".
QString components(int count)
{
    QString body = QStringLiteral("Big ::= SEQUENCE {\n");
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("  c%1 Item%2,\n").arg(i).arg(i);
    return body + QStringLiteral("}");
}

} // namespace

class TestAsnParser : public QObject {
    Q_OBJECT
private slots:
    void clearedArray();
    void singleRecord();
    void sequenceRecords();
    void sequenceOfRecords_data();
    void sequenceOfRecords();
    void invalidNames();
    void capitalComponentIsSkipped();
    void extensionMarkerKeepsLaterComponents_data();
    void extensionMarkerKeepsLaterComponents();
    void blankLineBeforeCommentDoesNotStall();
    void nestedBodiesExpandBreadthFirst();
    void arrayLimit_data();
    void arrayLimit();
    void deepNestingEndsAtTheLimit_data();
    void deepNestingEndsAtTheLimit();
    void bracesWithoutAName_data();
    void bracesWithoutAName();
    void arrayDump();
    void failureDump();
    void badInputNeverCrashes_data();
    void badInputNeverCrashes();
};

// zero() must reset every one of the Capacity slots to a default AsnEntry, not just the ones
// written. A default entry's linkTo is -1, not 0, so "no link" stays distinct from a link to the
// root at index 0.
void TestAsnParser::clearedArray()
{
    ParseArray array;
    array[5].element = QStringLiteral("x");
    array[5].linkTo = 3;
    array.zero();
    for (int i = 0; i < ParseArray::Capacity; ++i)
        QCOMPARE(array[i], AsnEntry{});
    QCOMPARE(AsnEntry{}.linkTo, -1);
}

// A one-line assignment gives exactly one record. The constraint is kept with a trailing space,
// and the "--" comment is reduced to its text. The range (0..8191) leads to
// XmlType::IntegerUnsignedShort. With a single record the host shows "One entry found." and hides
// the scroll control.
void TestAsnParser::singleRecord()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("Speed ::= INTEGER (0..8191) -- Units of 0.02 m/s")));
    const ConversionState &s = f.engine.state();
    QCOMPARE(s.setOfASN.entryCount, 1);
    QCOMPARE(s.setOfASN[0].element, QStringLiteral("Speed"));
    QCOMPARE(s.setOfASN[0].type, QStringLiteral("INTEGER"));
    QCOMPARE(s.setOfASN[0].range, QStringLiteral("(0..8191) "));
    QCOMPARE(s.setOfASN[0].comment, QStringLiteral("Units of 0.02 m/s"));
    QCOMPARE(f.host.recordCounter, QStringLiteral("One entry found."));
    QVERIFY(!f.host.scrollVisible);
    QCOMPARE(s.xmlTypeCode, int(XmlType::IntegerUnsignedShort));
    QCOMPARE(f.host.status, QStringLiteral("Parsing ASN.1 for this entry...  Done."));
    // The parse leaves the unfilled template of the root.
    QVERIFY(f.engine.xmlText().contains(QStringLiteral("$MAX_VALUE$")));
}

// Record 0 links to its first component at 1. That first component has no link (-1) and is not
// lastLeaf. The last component carries OPTIONAL and its comment, ends the branch and links back to
// 0. Three records show "3 Entries, Showing First" and make the scroll control visible.
void TestAsnParser::sequenceRecords()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("Pos ::= SEQUENCE { lat Latitude, long Longitude OPTIONAL -- may be absent\n}")));
    const ParseArray &a = f.engine.state().setOfASN;
    QCOMPARE(a.entryCount, 3);
    QCOMPARE(a[0].linkTo, 1);
    QCOMPARE(a[1].element, QStringLiteral("lat"));
    QCOMPARE(a[1].type, QStringLiteral("Latitude"));
    QCOMPARE(a[1].linkTo, -1);
    QVERIFY(!a[1].lastLeaf);
    QCOMPARE(a[2].element, QStringLiteral("long"));
    QCOMPARE(a[2].type, QStringLiteral("Longitude"));
    QVERIFY(a[2].optional);
    QCOMPARE(a[2].comment, QStringLiteral("may be absent"));
    QVERIFY(a[2].lastLeaf);
    QCOMPARE(a[2].linkTo, 0);
    QCOMPARE(f.host.recordCounter, QStringLiteral("3 Entries, Showing First"));
    QVERIFY(f.host.scrollVisible);
}

// The item's name is the assignment name in lower case with "-item" added (List gives list-item,
// Codes gives codes-item). A dotted prefix as in DSRC.TemporaryID becomes dsrc:TemporaryID. The
// expected root range keeps the scanner's spacing: "SIZE (1..32)" comes out with two spaces before
// the inner parenthesis, while "SIZE(0..4)" comes out with one.
void TestAsnParser::sequenceOfRecords_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QString>("itemRange");
    QTest::newRow("sized") << "List ::= SEQUENCE (SIZE (1..32)) OF Item" << "(SIZE  (1..32) ) " << "list-item"
                           << "Item" << "";
    QTest::newRow("plain") << "List ::= SEQUENCE OF Item" << "" << "list-item" << "Item" << "";
    QTest::newRow("item with range") << "Codes ::= SEQUENCE (SIZE(0..4)) OF INTEGER (0..255)" << "(SIZE (0..4) ) "
                                     << "codes-item" << "INTEGER" << "(0..255) ";
    QTest::newRow("prefixed item") << "Ids ::= SEQUENCE OF DSRC.TemporaryID" << "" << "ids-item"
                                   << "dsrc:TemporaryID" << "";
}

// Each row yields exactly two records. The first is the root, typed SEQUENCE-OF and carrying the
// SIZE constraint. The second is the item record with its own range, and it ends the branch.
void TestAsnParser::sequenceOfRecords()
{
    QFETCH(QString, asn);
    QFETCH(QString, range);
    QFETCH(QString, itemName);
    QFETCH(QString, itemType);
    QFETCH(QString, itemRange);
    EngineFixture f;
    QVERIFY(f.parse(asn));
    const ParseArray &a = f.engine.state().setOfASN;
    QCOMPARE(a.entryCount, 2);
    QCOMPARE(a[0].type, QStringLiteral("SEQUENCE-OF"));
    QCOMPARE(a[0].range, range);
    QCOMPARE(a[1].element, itemName);
    QCOMPARE(a[1].type, itemType);
    QCOMPARE(a[1].range, itemRange);
    QVERIFY(a[1].lastLeaf);
}

// An assignment name in lower case fails the parse. The message replaces record 0's element text,
// and the status starts with the ill-formed text. The host then shows "Bad entry." and the
// clipboard receives the failure report. The second parse uses the same fixture: a valid name with
// a lower-case type also fails, and the type field is prefixed with "Invalid: ".
void TestAsnParser::invalidNames()
{
    EngineFixture f;
    QVERIFY(!f.parse(QStringLiteral("speed ::= INTEGER")));
    const ConversionState &s = f.engine.state();
    QCOMPARE(s.setOfASN[0].element, QStringLiteral("Invalid Name: speed  must to start with a CAP first letter"));
    QVERIFY(s.status.startsWith(QStringLiteral("The ASN.1 seems to be ill formed or bad. ")));
    QCOMPARE(f.host.recordCounter, QStringLiteral("Bad entry."));
    QVERIFY(f.host.recorder.clipboardText().startsWith(QStringLiteral("Unable to extract vaild ASN.1 from this ")));
    QCOMPARE(s.setOfASN.entryCount, 1);

    QVERIFY(!f.parse(QStringLiteral("Speed ::= integer")));
    QCOMPARE(f.engine.state().setOfASN[0].type, QStringLiteral("Invalid: integer"));
}

// A component whose name starts with a capital still takes slot 1, but its element and type stay
// empty. The next component, b, still lands at index 2. cmdArrayToClip_Click then dumps the array
// to the clipboard, where that empty slot is labelled "Not sure how to class this entry."
void TestAsnParser::capitalComponentIsSkipped()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("A ::= SEQUENCE { Lat Latitude, b B }")));
    const ParseArray &a = f.engine.state().setOfASN;
    QCOMPARE(a.entryCount, 3);
    QVERIFY(a[1].element.isEmpty() && a[1].type.isEmpty());
    QCOMPARE(a[2].element, QStringLiteral("b"));
    f.engine.cmdArrayToClip_Click();
    QVERIFY(f.host.recorder.clipboardText().contains(QStringLiteral("** Entry Index # 1\r\nNot sure how to class this entry. ")));
}

// Each row places the "..." extension marker differently: mid-list, last, on its own line, after
// OPTIONAL, or followed by a comment. Each row lists the component names expected, in order. In
// "comment after marker" nothing follows the marker, so only a is found.
void TestAsnParser::extensionMarkerKeepsLaterComponents_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("middle") << "A ::= SEQUENCE { a A, ..., b B }" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("end") << "A ::= SEQUENCE { a A, b B, ... }" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("lines") << "A ::= CHOICE {\n  a A,\n  ...,\n  b B -- late\n}" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("optional before") << "A ::= SEQUENCE { a A OPTIONAL, ..., b B OPTIONAL }" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("comment after marker") << "A ::= SEQUENCE {\n  a A,\t-- new\n  ... -- # Additional Data Elements\n}"
                                          << QStringList{QStringLiteral("a")};
    QTest::newRow("comment after marker, more after") << "A ::= SEQUENCE {\n  a A, -- new\n  ..., -- # Additional Data\n  b B\n}"
                                                      << QStringList{QStringLiteral("a"), QStringLiteral("b")};
}

// Records with an empty element are passed over, so only named components are compared, starting
// after the root at index 1. The losses list must stay empty; if it is not, its lines are printed
// as the failure text.
void TestAsnParser::extensionMarkerKeepsLaterComponents()
{
    QFETCH(QString, asn);
    QFETCH(QStringList, elements);
    EngineFixture f;
    QVERIFY(f.parse(asn));
    const ParseArray &a = f.engine.state().setOfASN;
    QStringList found;
    for (int i = 1; i < a.entryCount; ++i) {
        if (!a[i].element.isEmpty())
            found.append(a[i].element);
    }
    QCOMPARE(found, elements);
    QVERIFY2(f.engine.state().losses.isEmpty(), qPrintable(f.engine.state().losses.join(QLatin1Char('\n'))));
}

// A blank line followed by a comment line inside a body gives a record of its own at index 2 that
// holds only the comment. Component b moves on to index 3, and no message box may appear.
void TestAsnParser::blankLineBeforeCommentDoesNotStall()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("A ::= SEQUENCE {\n  a A,\n\n  -- about b\n  b B\n}")));
    const ParseArray &a = f.engine.state().setOfASN;
    QCOMPARE(a.entryCount, 4);
    QCOMPARE(a[2].comment, QStringLiteral("about b"));
    QVERIFY(a[2].element.isEmpty());
    QCOMPARE(a[3].element, QStringLiteral("b"));
    QVERIFY(f.host.recorder.messages.isEmpty());
}

// Worked layout: R at 0 links to its components at 1 to 3 (a, b, c). a's body is appended next at
// 4 and 5, and b's body at 6 and 7, so a links to 4 and b links to 6. Each body's final component
// is lastLeaf, and q at 7, the last record, links back to 0.
void TestAsnParser::nestedBodiesExpandBreadthFirst()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("R ::= SEQUENCE {\n  a SEQUENCE { x X, y Y },\n  b CHOICE { p P, q Q },\n  c C\n}")));
    const ParseArray &a = f.engine.state().setOfASN;
    QCOMPARE(a.entryCount, 8);
    QCOMPARE(a[0].linkTo, 1);
    QCOMPARE(a[1].linkTo, 4);
    QCOMPARE(a[2].linkTo, 6);
    QVERIFY(a[3].lastLeaf);
    QCOMPARE(a[4].element, QStringLiteral("x"));
    QVERIFY(a[5].lastLeaf);
    QCOMPARE(a[6].element, QStringLiteral("p"));
    QVERIFY(a[7].lastLeaf && a[7].linkTo == 0);
}

// The record count is one for the root plus one per component, capped at 100. Thus 98 components
// give 99 records and no message. 99 components give 100 records, which already counts as too
// complex. 150 components stop at 100.
void TestAsnParser::arrayLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("tooComplex");
    QTest::newRow("98") << 98 << 99 << false;
    QTest::newRow("99") << 99 << 100 << true;
    QTest::newRow("150") << 150 << 100 << true;
}

// The parse still returns true when the limit is reached. The limit shows only as a single message
// box, whose title and text are compared word for word.
void TestAsnParser::arrayLimit()
{
    QFETCH(int, count);
    QFETCH(int, records);
    QFETCH(bool, tooComplex);
    EngineFixture f;
    QVERIFY(f.parse(components(count)));
    QCOMPARE(f.engine.state().setOfASN.entryCount, records);
    QCOMPARE(f.host.recorder.messages.size(), tooComplex ? 1 : 0);
    if (tooComplex) {
        QCOMPARE(f.host.recorder.messages.first().title, QStringLiteral("Unable to Parse the ASN.1"));
        QCOMPARE(f.host.recorder.messages.first().text,
                 QStringLiteral("This ASN entry is way too complex, with over 100 entries found. \r\n"
                                "Simplifiy it, or correct it and try again. \r\n"
                                "The parsed results are on the clipboard for your review. "));
    }
}

// Nested input far past the limit ends there and says so; what the records and the dump keep
// of the text is bounded, not a copy of nearly all of it per record.
void TestAsnParser::deepNestingEndsAtTheLimit_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QString>("loss"); // a loss besides the limit's own
    const int depth = 10000;
    // "named bodies" wraps one INTEGER component in 10000 levels of "a SEQUENCE {". "bare braces"
    // opens 40000 braces that have no names. The second case also raises the nameless-body loss,
    // whose quoted text must begin with four braces.
    QTest::newRow("named bodies") << QStringLiteral("Deep ::= SEQUENCE ") + QStringLiteral("{ a SEQUENCE ").repeated(depth)
            + QStringLiteral("{ b INTEGER }") + QStringLiteral(" }").repeated(depth)
                                  << QString();
    QTest::newRow("bare braces") << QStringLiteral("Deep ::= SEQUENCE ") + QString(4 * depth, u'{') + QString(4 * depth, u'}')
                                 << QStringLiteral("A body without a name and a type is not converted: \"{ { { {");
}

// Both rows must fill the array to exactly Capacity, raise one message box, and record the "more
// than 99 elements" loss. When a row expects a second loss, that loss must come first in the list.
void TestAsnParser::deepNestingEndsAtTheLimit()
{
    QFETCH(QString, asn);
    QFETCH(QString, loss);
    EngineFixture f;
    QVERIFY(f.parse(asn));
    const ParseArray &a = f.engine.state().setOfASN;
    QCOMPARE(a.entryCount, ParseArray::Capacity);
    QCOMPARE(f.host.recorder.messages.size(), 1);
    QVERIFY(f.host.recorder.messages.first().text.startsWith(QStringLiteral("This ASN entry is way too complex")));
    const QStringList &losses = f.engine.state().losses;
    QVERIFY(losses.contains(QStringLiteral("The entry has more than 99 elements: the ones after that are not converted.")));
    QCOMPARE(losses.size(), loss.isEmpty() ? 1 : 2);
    if (!loss.isEmpty())
        QVERIFY2(losses.first().startsWith(loss), qPrintable(losses.first()));
    // Every body and the assignment's text are cut to what the dump keeps.
    const qsizetype fieldBound = AsnParser::ExpandedBodyKept + 100;
    for (int i = 0; i < a.entryCount; ++i) {
        QVERIFY2(a[i].given.size() < fieldBound, qPrintable(QString::number(i)));
        QVERIFY2(a[i].enumText.size() < fieldBound, qPrintable(QString::number(i)));
    }
    QVERIFY(a[0].given.endsWith(QStringLiteral(" more characters left out)")));
    // The limit message says the results are on the clipboard; the last clipboard write is that
    // dump, and it must start with the usual export header.
    const QString dump = f.host.recorder.clipboardWrites.constLast();
    QVERIFY(dump.startsWith(QStringLiteral("\r\nExport of ASN.1 parsed results array at ")));
    QVERIFY2(dump.size() < ParseArray::Capacity * (fieldBound + 400), qPrintable(QString::number(dump.size())));
}

// A braced body in place of a component is skipped whole and reported once; a "{" word that
// never closes is a stray word like any other, and what follows it is still read.
void TestAsnParser::bracesWithoutAName_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QStringList>("losses");
    QTest::addColumn<QString>("kept"); // a component still in the schema
    // A braced body that stands where a component belongs is reported once, quoted whole. The
    // component b after it is still written to the schema.
    QTest::newRow("body") << QStringLiteral("A ::= SEQUENCE { { x INTEGER }, b BOOLEAN }")
                          << QStringList{QStringLiteral("A body without a name and a type is not converted: \"{ x INTEGER }\"")}
                          << QStringLiteral("<xsd:element name=\"b\">");
    // This input holds an embedded NUL character and unmatched parentheses and braces. It must
    // produce these four losses in exactly this order. s must still be written as an element,
    // which shows that reading goes on past the unmatched brace.
    QTest::newRow("stray brace word")
        << QStringLiteral("A ::= CHOICE{s))") + QChar(0) + QStringLiteral("-- w{ )e\n1}")
        << QStringList{QStringLiteral("A \"{\" has no matching \"}\": the body of s) is not converted."),
                       QStringLiteral("\"") + QChar(0) + QStringLiteral("-- w\" is not read as a component (a name in lower case "
                                                                         "and a type in upper case): it is skipped."),
                       QStringLiteral("A \"{\" has no matching \"}\": the body of an element is not converted."),
                       QStringLiteral("\"{ )\" is not read as a component (a name in lower case and a type in upper case): "
                                      "it is skipped.")}
        << QStringLiteral("<xsd:element name=\"s\"");
}

// create runs the whole conversion and returns the XML. The losses are compared as an exact
// ordered list, and on failure the XML is printed.
void TestAsnParser::bracesWithoutAName()
{
    QFETCH(QString, asn);
    QFETCH(QStringList, losses);
    QFETCH(QString, kept);
    EngineFixture f;
    const QString xml = f.create(asn);
    QCOMPARE(f.engine.state().losses, losses);
    QVERIFY2(xml.contains(kept), qPrintable(xml));
}

// FixedClock makes the header's timestamp predictable. It is installed before the fixture and
// removed straight after the dump, before QCOMPARE, which returns early on failure, so later tests
// get the normal clock back.
void TestAsnParser::arrayDump()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    Clock::install(&clock);
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("A ::= SEQUENCE { b B OPTIONAL, -- note\n}")));
    const QString dump = f.engine.parser().ArrayDump();
    Clock::install(nullptr);
    // Only record 0 prints "Contents follow (all)" with its spaced-out given text. Every record
    // lists element, type, enumeration, ranges, comment and optional (as True or False), with CRLF
    // line ends. Record 1 also carries "last leaf of the branch".
    const QString expected = QStringLiteral(
        "\r\nExport of ASN.1 parsed results array at 3/5/2024 2:07:09 PM\r\n"
        "The contents of the array fill up 2 entries.\r\n\r\n"
        "\r\n** Entry Index # 0 which is linked to 1\r\n"
        "Contents follow (all): ****************\r\n"
        "A  ::=  SEQUENCE  { b B  OPTIONAL  ,  -- note\r\n}\r\n"
        "***************************************\r\n"
        "Which is broken down into the following parts. \r\n"
        "    element     : A\r\n"
        "    type        : SEQUENCE\r\n"
        "    enumeration : { b B  OPTIONAL  ,  -- note\r\n}\r\n"
        "    ranges      : \r\n"
        "    comment     : \r\n"
        "    optional    : False\r\n\r\n"
        "\r\n** Entry Index # 1 which is linked to 0 last leaf of the branch. \r\n"
        "Which is broken down into the following parts. \r\n"
        "    element     : b\r\n"
        "    type        : B\r\n"
        "    enumeration : \r\n"
        "    ranges      : \r\n"
        "    comment     : note\r\n"
        "    optional    : True\r\n\r\n"
        "\r\n");
    QCOMPARE(dump, expected);
}

// On a failed parse, the clipboard holds the given text and every field of record 0: the
// invalid-name message, linkTo -1 and both flags as False.
void TestAsnParser::failureDump()
{
    EngineFixture f;
    QVERIFY(!f.parse(QStringLiteral("x ::= Y")));
    QCOMPARE(f.host.recorder.clipboardText(),
             QStringLiteral("Unable to extract vaild ASN.1 from this \r\nGiven    --> x ::= Y\r\n\r\n"
                            "------------We found --------- \r\n\r\n"
                            "Element  --> Invalid Name: x  must to start with a CAP first letter\r\n"
                            "type     --> Y\r\nenum     --> \r\nrange    --> \r\ncomment  --> \r\n"
                            "optional --> False\r\nlastLeaf --> False\r\nlinkTo   --> -1\r\n"));
}

// ok is the expected result of CreateXml. Empty input, blank input and an assignment written
// wholly in lower case fail. The other malformed rows are still expected to succeed.
void TestAsnParser::badInputNeverCrashes_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   \n  " << false;
    QTest::newRow("no assignment") << "INTEGER (0..5)" << true;
    QTest::newRow("unbalanced braces") << "A ::= SEQUENCE { a { b B }" << true;
    QTest::newRow("unbalanced parens") << "A ::= INTEGER ((0..5)" << true;
    QTest::newRow("closing first") << "A ::= SEQUENCE } a A {" << true;
    QTest::newRow("only punctuation") << "::= { } ( ) , ... --" << true;
    QTest::newRow("nested sequence of") << "A ::= SEQUENCE OF SEQUENCE OF SEQUENCE { a SEQUENCE OF B }" << true;
    QTest::newRow("binary") << QString::fromLatin1("\x01\x02{\xff\xfe(\x00)--\r\r\n::=}}}", 21) << true;
    QTest::newRow("lower case only") << "a ::= b" << false;
}

// runMode is set after load and before CreateXml. Whatever the input, the engine must not end in
// its failed state or be left building. The record count must stay between 1 and Capacity.
void TestAsnParser::badInputNeverCrashes()
{
    QFETCH(QString, asn);
    QFETCH(bool, ok);
    EngineFixture f;
    f.load(asn);
    f.engine.state().runMode = 2;
    QCOMPARE(f.engine.CreateXml(), ok);
    QVERIFY(!f.engine.failed());
    QVERIFY(!f.engine.state().building);
    QVERIFY(f.engine.state().setOfASN.entryCount >= 1 && f.engine.state().setOfASN.entryCount <= ParseArray::Capacity);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestAsnParser)
#include "tst_asnparser.moc"
