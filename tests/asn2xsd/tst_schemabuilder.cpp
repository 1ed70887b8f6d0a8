/*
 * Tests the SchemaText helpers and the XSD that the engine in EngineFixture builds from single
 * ASN.1 entries. The first group works on plain strings of CRLF-separated lines: replacing or
 * removing lines that hold a $TOKEN$, finding indents and columns, inserting a branch and tidying
 * a finished schema. The rest go through the engine: value ranges and octet sizes in
 * EditableValues, and the output for integers, sequences, comments and enumerations. They also
 * cover how tag names are made or asked of the host, with status text, warnings and beeps checked
 * alongside.
 */
#include "EngineFixture.h"

#include "SchemaText.h"
#include "XmlTypes.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::asn;

namespace {

// Joins Latin-1 parts with CRLF and adds no break at the end; for example {"a","b"} gives
// "a\r\nb".
QString lines(std::initializer_list<const char *> parts)
{
    QStringList list;
    for (const char *p : parts)
        list.append(QString::fromLatin1(p));
    return list.join(QStringLiteral("\r\n"));
}

} // namespace

class TestSchemaBuilder : public QObject {
    Q_OBJECT
private slots:
    void lineOperations();
    void tokenOnFirstLine();
    void columnAndInsert();
    void tidy_data();
    void tidy();
    void valueRange_data();
    void valueRange();
    void octetSizes_data();
    void octetSizes();
    void unreadableBounds();
    void integerEntry();
    void sequenceEntry();
    void componentCommentsAndLooseComments();
    void tagNames();
    void betterTagIsAskedInteractively();
    void noneTagWritesNothing();
    void makeElementLine();
    void largeEnumerationWarns_data();
    void largeEnumerationWarns();
    void enumerationOfEarlierSiblingDoesNotLeak();
    void appInfoValuesAtTheEndsOfTheRange();
};

void TestSchemaBuilder::lineOperations()
{
    const QString text = lines({"<a>", "  $X$ tail", "</a>"});
    // ReplaceToken swaps only the token and keeps the indent and "tail". ReplaceTokenLine replaces
    // the whole line, indent included, so a multi-line value must bring its own indent.
    QCOMPARE(SchemaText::ReplaceToken(text, QStringLiteral("$X$"), QStringLiteral("v")), lines({"<a>", "  v tail", "</a>"}));
    QCOMPARE(SchemaText::ReplaceTokenLine(text, QStringLiteral("$X$"), QStringLiteral("  1\r\n  2")),
             lines({"<a>", "  1", "  2", "</a>"}));
    QCOMPARE(SchemaText::RemoveTokenLine(text, QStringLiteral("$X$")), lines({"<a>", "</a>"}));
    // When the token is missing, the text comes back unchanged.
    QCOMPARE(SchemaText::RemoveTokenLine(text, QStringLiteral("$Y$")), text);
    // The indent is the whitespace between the start of the token's line and the token, spaces and
    // tabs alike; no token gives an empty string.
    QCOMPARE(SchemaText::IndentOfToken(QStringLiteral("x\r\n \t $X$"), QStringLiteral("$X$")), QStringLiteral(" \t "));
    QCOMPARE(SchemaText::IndentOfToken(text, QStringLiteral("$Y$")), QString());
    // The search starts at offset 4, past the token at offset 0, so only the second $X$ line is
    // removed.
    QCOMPARE(SchemaText::RemoveTokenLine(lines({"$X$", "$X$", "b"}), QStringLiteral("$X$"), 4), lines({"$X$", "b"}));
}

void TestSchemaBuilder::tokenOnFirstLine()
{
    // A token on the first line has no line break before it, and removing that line leaves no
    // leading CRLF.
    const QString text = lines({"  $X$", "b"});
    QCOMPARE(SchemaText::RemoveTokenLine(text, QStringLiteral("$X$")), QStringLiteral("b"));
    QCOMPARE(SchemaText::ReplaceTokenLine(text, QStringLiteral("$X$"), QStringLiteral("a")), lines({"a", "b"}));
    QCOMPARE(SchemaText::IndentOfToken(text, QStringLiteral("$X$")), QStringLiteral("  "));
}

void TestSchemaBuilder::columnAndInsert()
{
    const QString text = lines({"<s>", "    $INSERT_HERE$", "</s>"});
    QCOMPARE(SchemaText::ColumnOf(text, QStringLiteral("$INSERT_HERE$")), 4);
    QCOMPARE(SchemaText::ColumnOf(text, QStringLiteral("$NO$")), 3);
    QCOMPARE(SchemaText::ColumnOf(QStringLiteral("ab$X$"), QStringLiteral("$X$")), 3);
    // InsertBranch replaces the $INSERT_HERE$ line with the branch and puts the given indent
    // before each branch line; an empty branch just drops the token line.
    QCOMPARE(SchemaText::InsertBranch(text, lines({"<a/>", "<b/>"}), QStringLiteral("    ")),
             lines({"<s>", "    <a/>", "    <b/>", "</s>"}));
    QCOMPARE(SchemaText::InsertBranch(text, QString(), QStringLiteral("    ")), lines({"<s>", "</s>"}));
}

void TestSchemaBuilder::tidy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Every tidied text ends with a CRLF, and lines that are empty or hold only spaces are
    // dropped.
    QTest::newRow("blank lines") << lines({"a", "   ", "", "b"}) << lines({"a", "b", ""});
    // Two equal token lines in a row collapse to one; the token line itself is kept.
    QTest::newRow("unused tokens") << lines({"a", " $MIN_VALUE$", " $MIN_VALUE$", "b"}) << lines({"a", " $MIN_VALUE$", "b", ""});
    // An annotation holding only an empty documentation is removed whole, while the outer element
    // stays.
    QTest::newRow("empty annotation collapses")
        << lines({"<x>", " <xsd:annotation>", "  <xsd:documentation>", "  </xsd:documentation>", " </xsd:annotation>", "</x>"})
        << lines({"<x>", "</x>", ""});
    QTest::newRow("content kept")
        << lines({"<xsd:annotation>", "<xsd:documentation>", "t", "</xsd:documentation>", "</xsd:annotation>"})
        << lines({"<xsd:annotation>", "<xsd:documentation>", "t", "</xsd:documentation>", "</xsd:annotation>", ""});
    // An open tag whose close tag follows on the next line becomes one self-closing tag.
    QTest::newRow("self closing")
        << lines({"<xsd:simpleType name=\"A\">", "  <xsd:restriction base=\"xsd:int\">", "  </xsd:restriction>", "</xsd:simpleType>"})
        << lines({"<xsd:simpleType name=\"A\">", "  <xsd:restriction base=\"xsd:int\"/>", "</xsd:simpleType>", ""});
    // Removing the empty annotation leaves the element empty, and it then closes itself as well,
    // so these steps build on one another.
    QTest::newRow("element with only a type")
        << lines({"<xsd:element name=\"a\" type=\"A\">", "  <xsd:annotation>", "  </xsd:annotation>", "</xsd:element>"})
        << lines({"<xsd:element name=\"a\" type=\"A\"/>", ""});
    // Only CRLF splits lines. "a\r" keeps its lone CR, "b\nc" stays one line and a line holding
    // just "\r" stays, but the line of two spaces goes. A final "d\r" still gets a CRLF after it.
    QTest::newRow("lone CR and LF are not line breaks") << QStringLiteral("a\r\r\nb\nc\r\n\r\r\n  \r\nd\r")
                                                        << QStringLiteral("a\r\r\nb\nc\r\n\r\r\nd\r\r\n");
    // Open and close tags on one line are not merged into a self-closing tag.
    QTest::newRow("same line left alone") << QStringLiteral("<xsd:annotation></xsd:annotation>")
                                          << lines({"<xsd:annotation></xsd:annotation>", ""});
}

void TestSchemaBuilder::tidy()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SchemaText::TidySchema(text), expected);
}

void TestSchemaBuilder::valueRange_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // FillValueRange drops a $MIN_VALUE$ or $MAX_VALUE$ line when its bound equals the limit of
    // the type named by key. For an unsigned byte, 0..255 drops both lines, while 0..100 keeps
    // only the max line.
    QTest::newRow("unsigned byte natural") << "0" << "255" << "INTEGER_UNSIGNED_BYTE" << lines({"<r>", "</r>"});
    QTest::newRow("unsigned byte 0..100") << "0" << "100" << "INTEGER_UNSIGNED_BYTE" << lines({"<r>", "max 100", "</r>"});
    QTest::newRow("byte -128..100") << "-128" << "100" << "INTEGER_BYTE" << lines({"<r>", "max 100", "</r>"});
    // For a signed byte 0 is not the lower limit, so "min 0" is written.
    QTest::newRow("signed zero kept") << "0" << "5" << "INTEGER_BYTE" << lines({"<r>", "min 0", "max 5", "</r>"});
    // Bounds written with a plus sign are not matched to the limits and are copied as written.
    QTest::newRow("plus sign kept") << "+0" << "+255" << "INTEGER_UNSIGNED_BYTE" << lines({"<r>", "min +0", "max +255", "</r>"});
    // Empty bounds remove both lines.
    QTest::newRow("empty") << "" << "" << "ENUMERATED" << lines({"<r>", "</r>"});
    // The upper bound -1234567 is dropped rather than written, while 0 is not the INTEGER_ALL
    // lower limit and stays.
    QTest::newRow("unreadable") << "0" << "-1234567" << "INTEGER_ALL" << lines({"<r>", "min 0", "</r>"});
    // Both 32-bit signed limits count as the INTEGER_ALL limits, so neither line is written.
    QTest::newRow("all natural") << "-2147483648" << "2147483647" << "INTEGER_ALL" << lines({"<r>", "</r>"});
}

void TestSchemaBuilder::valueRange()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    EngineFixture f;
    const QString text = lines({"<r>", "min $MIN_VALUE$", "max $MAX_VALUE$", "</r>"});
    QCOMPARE(f.engine.builder().FillValueRange(text, min, max, key), expected);
}

void TestSchemaBuilder::octetSizes_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QStringList>("expected");
    auto list = [](std::initializer_list<const char *> p) {
        QStringList l;
        for (const char *s : p)
            l.append(QString::fromLatin1(s));
        return l;
    };
    // AdjustOctetSizes turns byte counts into character counts. Base64 takes 4n/3 rounded up, so 3
    // gives 4 and 5 gives 7; Hex doubles, so 3..5 gives 6..10. Empty fields stay empty.
    QTest::newRow("base64 3..5") << int(EditableValues::Encoding::Base64) << list({"3", "5", ""}) << list({"4", "7", ""});
    QTest::newRow("hex 3..5") << int(EditableValues::Encoding::Hex) << list({"3", "5", ""}) << list({"6", "10", ""});
    // The fixed size is converted too: 1, 2 and 4 bytes give 2, 3 and 6 characters.
    QTest::newRow("base64 1,2,4") << int(EditableValues::Encoding::Base64) << list({"1", "2", "4"}) << list({"2", "3", "6"});
    // With no encoding the sizes stay byte counts.
    QTest::newRow("none") << int(EditableValues::Encoding::None) << list({"3", "5", ""}) << list({"3", "5", ""});
    // The bound -1234567 passes through unchanged while 1 becomes 2.
    QTest::newRow("unreadable kept") << int(EditableValues::Encoding::Hex) << list({"1", "-1234567", ""})
                                     << list({"2", "-1234567", ""});
    // Sizes near the largest 64-bit number: the characters are worked out exactly.
    QTest::newRow("base64 19 digits") << int(EditableValues::Encoding::Base64)
                                      << list({"0", "0008031782907322302463", "9000000000000000000"})
                                      << list({"0", "10709043876429736618", "12000000000000000000"});
    // In the Base64 row above, leading zeros fall away and 8031782907322302463 × 4 =
    // 32127131629289209852; divided by 3 that is 10709043876429736617.33, rounded up to …618.
    // 9000000000000000000 gives exactly 12000000000000000000. Here Hex doubles 8031782907322302463
    // to 16063565814644604926. All three results are above the signed 64-bit maximum.
    QTest::newRow("hex 19 digits") << int(EditableValues::Encoding::Hex) << list({"8031782907322302463", "", ""})
                                   << list({"16063565814644604926", "", ""});
    // -3 doubles to -6, while -9000000000000000000 is left as given.
    QTest::newRow("negative past the range kept") << int(EditableValues::Encoding::Hex)
                                                  << list({"-9000000000000000000", "-3", ""})
                                                  << list({"-9000000000000000000", "-6", ""});
}

void TestSchemaBuilder::octetSizes()
{
    QFETCH(int, encoding);
    QFETCH(QStringList, sizes);
    QFETCH(QStringList, expected);
    EngineFixture f;
    EditableValues &v = f.engine.values();
    // The row's encoding and sizes go into the engine's EditableValues, which AdjustOctetSizes
    // changes in place.
    v.encoding = static_cast<EditableValues::Encoding>(encoding);
    v.minSize = sizes[0];
    v.maxSize = sizes[1];
    v.fixedSize = sizes[2];
    f.engine.builder().AdjustOctetSizes();
    QCOMPARE((QStringList{v.minSize, v.maxSize, v.fixedSize}), expected);
}

void TestSchemaBuilder::unreadableBounds()
{
    EngineFixture f;
    // MAX as the upper size makes the sequence unbounded, and -1234567 does not reach the XML.
    const QString list = f.create(QStringLiteral("L ::= SEQUENCE (SIZE (1..MAX)) OF Item"));
    QVERIFY(list.contains(QStringLiteral("<xsd:sequence minOccurs=\"1\" maxOccurs=\"unbounded\">")));
    QVERIFY(!list.contains(QStringLiteral("-1234567")));
    // With MAX the string gets only a minLength facet and no maxLength.
    const QString text = f.create(QStringLiteral("T ::= UTF8String (SIZE (1..MAX))"));
    QVERIFY(text.contains(QStringLiteral("<xsd:minLength value=\"1\"/>")));
    QVERIFY(!text.contains(QStringLiteral("maxLength")));
    // The editable values still show the unreadable bound.
    QCOMPARE(f.engine.values().maxSize, QStringLiteral("-1234567"));
}

void TestSchemaBuilder::integerEntry()
{
    EngineFixture f;
    // Each line after -- becomes a documentation line. 0..8191 maps to xsd:unsignedShort, and
    // since 0 is its lower limit only maxInclusive is written.
    const QString xml = f.create(QStringLiteral("Speed ::= INTEGER (0..8191) -- Units of 0.02 m/s\n-- 8191 means unavailable"));
    QCOMPARE(xml, EngineFixture::crlf(QStringLiteral(
        "<xsd:simpleType name=\"Speed\">\n"
        "  <xsd:annotation>\n"
        "    <xsd:documentation>\n"
        "      Units of 0.02 m/s\n"
        "      8191 means unavailable\n"
        "    </xsd:documentation>\n"
        "  </xsd:annotation>\n"
        "    <xsd:restriction base=\"xsd:unsignedShort\">\n"
        "      <xsd:maxInclusive value=\"8191\"/>\n"
        "    </xsd:restriction>\n"
        "</xsd:simpleType>\n")));
    // After a build the status reports both steps done and the building flag is cleared.
    QCOMPARE(f.engine.status(), QStringLiteral("Parsing ASN.1 for this entry...  Done.\r\nBuilding XML for this entry...  Done."));
    QVERIFY(!f.engine.state().building);
    QCOMPARE(f.engine.values().tag, QStringLiteral("Speed"));
}

void TestSchemaBuilder::sequenceEntry()
{
    EngineFixture f;
    // OPTIONAL becomes minOccurs 0; c, with its own range, gets an anonymous simpleType based on
    // unsignedByte with maxInclusive 100.
    const QString xml = f.create(QStringLiteral("Pos ::= SEQUENCE {\n  a A,\n  b B OPTIONAL,\n  c INTEGER (0..100)\n}"));
    QCOMPARE(xml, EngineFixture::crlf(QStringLiteral(
        "<xsd:complexType name=\"Pos\">\n"
        "    <xsd:sequence>\n"
        "      <xsd:element name=\"a\" type=\"A\"/>\n"
        "      <xsd:element name=\"b\" type=\"B\" minOccurs=\"0\"/>\n"
        "      <xsd:element name=\"c\">\n"
        "        <xsd:simpleType>\n"
        "          <xsd:restriction base=\"xsd:unsignedByte\">\n"
        "            <xsd:maxInclusive value=\"100\"/>\n"
        "          </xsd:restriction>\n"
        "        </xsd:simpleType>\n"
        "      </xsd:element>\n"
        "    </xsd:sequence>\n"
        "</xsd:complexType>\n")));
    // The build ends with record 0 back in the editable values.
    QCOMPARE(f.engine.values().typeName, QStringLiteral("SEQUENCE"));
    // The host's element label shows the name of the built entry.
    QCOMPARE(f.host.elementLabel, QStringLiteral("Name:  Pos"));
}

void TestSchemaBuilder::componentCommentsAndLooseComments()
{
    EngineFixture f;
    // The loose comment comes out ahead of a, while the comment on a's line and the comment line
    // after it follow a and come before b.
    const QString xml = f.create(QStringLiteral("S ::= SEQUENCE {\n  -- loose\n  a A, -- about a\n  -- more about a\n  b B\n}"));
    const qsizetype a = xml.indexOf(QStringLiteral("<xsd:element name=\"a\""));
    const qsizetype aboutA = xml.indexOf(QStringLiteral("<!-- about a"));
    const qsizetype loose = xml.indexOf(QStringLiteral("<!-- loose -->"));
    const qsizetype b = xml.indexOf(QStringLiteral("<xsd:element name=\"b\""));
    QVERIFY(loose >= 0 && loose < a && a < aboutA && aboutA < b);
    // Consecutive comment lines belong to the component before them.
    QVERIFY(xml.contains(QStringLiteral("<!-- about a\r\n      more about a -->")));
    // A comment is no constraint: the component stays a reference to its type.
    QVERIFY(xml.contains(QStringLiteral("<xsd:element name=\"a\" type=\"A\"/>")));
    QVERIFY(!xml.contains(QStringLiteral("restriction")));
}

void TestSchemaBuilder::tagNames()
{
    EngineFixture f;
    // The ASN.1 name Vehicle-Speed comes back, hyphen kept, as both the XML name and the tag.
    f.engine.setEntry(QStringLiteral("Vehicle-Speed ::= INTEGER"), QStringLiteral("Vehicle Speed"), QString());
    f.engine.tags().CreateTagName();
    QCOMPARE(f.engine.values().xmlName, QStringLiteral("Vehicle-Speed"));
    QCOMPARE(f.engine.values().tag, QStringLiteral("Vehicle-Speed"));
    QVERIFY(!f.engine.state().longTagFlag);

    // A non-empty third argument is taken as the XML name as it stands.
    f.engine.setEntry(QString(), QStringLiteral("Speed"), QStringLiteral("Stored"));
    f.engine.tags().CreateTagName();
    QCOMPARE(f.engine.values().xmlName, QStringLiteral("Stored"));

    // A 21-character name sets longTagFlag; a 20-character one does not.
    f.engine.setEntry(QString(), QStringLiteral("A23456789012345678901"), QString());
    f.engine.tags().CreateTagName();
    QVERIFY(f.engine.state().longTagFlag);
    f.engine.setEntry(QString(), QStringLiteral("A2345678901234567890"), QString());
    f.engine.tags().CreateTagName();
    QVERIFY(!f.engine.state().longTagFlag);

    // The DSRC. prefix becomes the dsrc: prefix.
    f.engine.setEntry(QString(), QStringLiteral("DSRC.Speed"), QString());
    f.engine.tags().CreateTagName();
    QCOMPARE(f.engine.values().xmlName, QStringLiteral("dsrc:Speed"));
}

void TestSchemaBuilder::betterTagIsAskedInteractively()
{
    EngineFixture f;
    // The host answers the next text request with this queued string. For this long name CreateXml
    // asks once, then trims the answer and turns its inner blank into a hyphen.
    f.host.queueText(QStringLiteral("  Short Name "));
    f.engine.setEntry(QStringLiteral("AVeryLongNameOfTheEntry ::= BOOLEAN"), QStringLiteral("AVeryLongNameOfTheEntry"), QString());
    f.engine.CreateXml();
    QCOMPARE(f.host.textRequests.size(), 1);
    QCOMPARE(f.host.textRequests.first().caption, QStringLiteral("Please provider a better tag name: "));
    QCOMPARE(f.host.textRequests.first().labelTwo, QStringLiteral("AVeryLongNameOfTheEntry"));
    QCOMPARE(f.engine.values().tag, QStringLiteral("Short-Name"));
    QVERIFY(f.engine.xmlText().contains(QStringLiteral("name=\"Short-Name\"")));

    // Blanks only: the name made from ASN1-NAME comes back.
    EngineFixture g;
    // An answer of blanks only counts as no answer.
    g.host.queueText(QStringLiteral("   "));
    g.engine.setEntry(QStringLiteral("AVeryLongNameOfTheEntry ::= BOOLEAN"), QStringLiteral("AVeryLongNameOfTheEntry"), QString());
    g.engine.CreateXml();
    QCOMPARE(g.engine.values().tag, QStringLiteral("AVeryLongNameOfTheEntry"));

    // No question while re-processing.
    EngineFixture quiet;
    // create() builds without asking, so the host's request list stays empty.
    quiet.create(QStringLiteral("AVeryLongNameOfTheEntry ::= BOOLEAN"));
    QVERIFY(quiet.host.textRequests.isEmpty());
}

void TestSchemaBuilder::noneTagWritesNothing()
{
    EngineFixture f;
    // With NONE as the second argument to load, CreateXml writes only the notice and no XML.
    f.load(QStringLiteral("Speed ::= INTEGER"), QStringLiteral("NONE"));
    f.engine.CreateXml();
    QCOMPARE(f.engine.xmlText(), QStringLiteral("No XML will be written for this entry."));
}

void TestSchemaBuilder::makeElementLine()
{
    EngineFixture f;
    // makeElement puts a global element of the same name and type before the complexType.
    f.engine.values().makeElement = true;
    const QString xml = f.create(QStringLiteral("Msg ::= SEQUENCE { a A }"));
    QVERIFY(xml.startsWith(QStringLiteral("<xsd:element name=\"Msg\" type=\"Msg\"/>\r\n<xsd:complexType name=\"Msg\">")));
}

void TestSchemaBuilder::largeEnumerationWarns_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("warnings");
    // 20001 items make the facet text longer than 65k, so both the large-set and truncation
    // warnings appear, yet every item is still written.
    QTest::newRow("facets beyond 64k") << 20001 << 20001
        << QStringList{QStringLiteral("<!-- WARNING - VERY LARGE ENUM SET FOLLOWS -->"),
                       QStringLiteral("<!-- WARNING, Text is larger than 65k in length, truncated! -->")};
    // Past 32767 items the list is full: only 32767 facets are written, and a third warning says
    // so.
    QTest::newRow("more items than the list holds") << 33001 << 32767
        << QStringList{QStringLiteral("<!-- WARNING - VERY LARGE ENUM SET FOLLOWS -->"),
                       QStringLiteral("<!-- WARNING, Text is larger than 65k in length, truncated! -->"),
                       QStringLiteral("<!-- WARNING - ENUMERATION LIST IS FULL, ITEMS AFTER 32767 ARE NOT WRITTEN -->")};
}

void TestSchemaBuilder::largeEnumerationWarns()
{
    QFETCH(int, items);
    QFETCH(int, written);
    QFETCH(QStringList, warnings);
    // Writes "itemN (N)," for 0..items-2 and a final "last (items-1)" without a comma; for example
    // 3 items give item0 (0), item1 (1), last (2).
    QString asn = QStringLiteral("Big ::= ENUMERATED {\n");
    for (int i = 0; i < items - 1; ++i)
        asn += QStringLiteral("  item%1 (%1),\n").arg(i);
    asn += QStringLiteral("  last (%1)\n}").arg(items - 1);
    EngineFixture f;
    const QString xml = f.create(asn);
    QCOMPARE(xml.count(QStringLiteral("<xsd:enumeration")), written);
    for (const QString &warning : warnings)
        QVERIFY2(xml.contains(warning), qPrintable(warning));
    // With warnings in the output the status ends with the caution, and the host's recorder counts
    // one beep.
    QVERIFY(f.engine.status().endsWith(QStringLiteral("    Caution! there are ## WARNINGS ## in the result.")));
    QCOMPARE(f.host.recorder.beeps, 1);
}

void TestSchemaBuilder::enumerationOfEarlierSiblingDoesNotLeak()
{
    EngineFixture f;
    const QString xml = f.create(QStringLiteral(
        "S ::= SEQUENCE {\n  e ENUMERATED { red (0), green (1) },\n  n INTEGER (0..9),\n  s SEQUENCE { x X }\n}"));
    // The two facets belong to e alone; the later n and s get none, and the value list text
    // appears once.
    QCOMPARE(xml.count(QStringLiteral("<xsd:enumeration")), 2);
    QCOMPARE(xml.count(QStringLiteral("red (0)")), 1);
}

void TestSchemaBuilder::appInfoValuesAtTheEndsOfTheRange()
{
    EngineFixture f;
    const QString xml = f.create(QStringLiteral(
        "W ::= ENUMERATED { low (-300), zero (0), least (-2147483648), most (2147483647) }"));
    // The documentation lists each named value with its number, one per line in ASN.1 order,
    // including a negative value and both 32-bit extremes.
    QVERIFY(xml.contains(QStringLiteral("      low (-300)\r\n      zero (0)\r\n      least (-2147483648)\r\n"
                                        "      most (2147483647)\r\n")));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestSchemaBuilder)
#include "tst_schemabuilder.moc"
