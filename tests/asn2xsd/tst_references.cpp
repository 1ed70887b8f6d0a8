/*
 * Checks that CreateXml turns ASN.1 shapes from ITS modules into XML Schema fragments that contain
 * and lack given texts, and that these fragments, joined into one schema, load in XsdValidator or
 * fail as each row expects. joinSchema fills a TextLookup with every entry and converts each type
 * assignment on one EngineFixture. It then wraps the fragments in the engine's top, namespaces and
 * bottom templates. Only the first entry's fragment is checked for texts; the other entries exist
 * to be referred to. The remaining tests drive TextLookup and ReferenceResolver directly: how
 * names are found despite prefixes and parameters, and how value references resolve through chains
 * and stop on cycles.
 */
#include "EngineFixture.h"

#include "TextLookup.h"
#include "XsdValidator.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tessera;
using namespace tessera::asn;

namespace {

// Replaces the templates' namespace placeholder, so the joined schema carries a namespace.
const QString Namespace = QStringLiteral("urn:example:its-registry");

bool isValueAssignment(const QString &asn)
{
    // ASN.1 value names start with a lower-case letter and type names with an upper-case one; an
    // empty text counts as a type.
    return !asn.isEmpty() && asn.at(0).isLower();
}

// Converts every type assignment of `entries` as "Create XML" does, with the others as the
// lookup when `withLookup`, and joins the fragments into one schema with `extra`
// declarations. `first` receives the fragment of the first entry.
QString joinSchema(const QStringList &entries, bool withLookup, const QString &extra, QString *first,
                   QStringList *losses = nullptr)
{
    // Every entry goes into the lookup, value assignments included, so constraints can resolve
    // value references such as maxNameLength.
    TextLookup lookup;
    for (const QString &asn : entries)
        lookup.add(EngineFixture::crlf(asn));
    EngineFixture f;
    // Without the lookup, each entry is converted from its own text alone.
    if (withLookup)
        f.engine.setLookup(&lookup);
    TemplateStore &templates = f.engine.state().templates;
    // Extra declarations go after the namespaces template and before the fragments, so stub types
    // can declare references that no entry defines.
    QString schema = templates.GetXMLTemplate(QStringLiteral("top")) + QStringLiteral("\r\n")
        + templates.GetXMLTemplate(QStringLiteral("namespaces")) + QStringLiteral("\r\n") + extra;
    for (const QString &asn : entries) {
        // Value assignments live only in the lookup and yield no fragment.
        if (isValueAssignment(asn))
            continue;
        // The entry's name is the first word, as a registry keeps it ("RegionalExtension"
        // for a parameterized type).
        const QString text = EngineFixture::crlf(asn);
        // The text before "::=" is cut at the first blank or brace: "RegionalExtension
        // {REG-EXT-ID-AND-TYPE : Set}" gives "RegionalExtension".
        const QString name = text.left(text.indexOf(QStringLiteral("::="))).trimmed().section(QRegularExpression(QStringLiteral("[\\s{]")), 0, 0);
        f.engine.setEntry(text, name, QString());
        // runMode 2 is set before each conversion, as the "Create XML" command does.
        f.engine.state().runMode = 2;
        f.engine.CreateXml();
        const QString fragment = f.engine.xmlText();
        // Losses from every entry are collected, not only from the first.
        if (losses)
            *losses += f.engine.state().losses;
        // The fragment is captured only while *first is still null, so the caller must pass a null
        // QString to receive the first type assignment's fragment.
        if (first && first->isNull())
            *first = fragment;
        schema += QStringLiteral("\r\n") + fragment;
    }
    // The lookup is local to this function, so the engine's pointer to it is cleared before
    // returning.
    f.engine.setLookup(nullptr);
    schema += QStringLiteral("\r\n") + templates.GetXMLTemplate(QStringLiteral("bottom")) + QStringLiteral("\r\n");
    schema.replace(QStringLiteral("xMY_NAMESPACEx"), Namespace);
    return schema;
}

QString simpleStub(const QString &name, const QString &base)
{
    // A one-line simple type restricting base, passed as extra to declare a referenced type that
    // the entries leave undefined.
    return QStringLiteral("<xsd:simpleType name=\"%1\"><xsd:restriction base=\"%2\"/></xsd:simpleType>\r\n").arg(name, base);
}

// Shapes of real ITS modules that the entries below refer to.
const QString Position3D = QStringLiteral("Position3D ::= SEQUENCE {\n  lat Latitude,\n  long Longitude,\n"
                                          "  elevation Elevation OPTIONAL\n}");
const QString Latitude = QStringLiteral("Latitude ::= INTEGER (-900000000..900000001)");
const QString Longitude = QStringLiteral("Longitude ::= INTEGER (-1799999999..1800000001)");
const QString Elevation = QStringLiteral("Elevation ::= INTEGER (-4096..61439)");
// EventHistory is a SEQUENCE OF, so it becomes a complex type; EventPoint is the item it repeats.
const QString EventHistory = QStringLiteral("EventHistory ::= SEQUENCE (SIZE(1..20)) OF EventPoint");
const QString EventPoint = QStringLiteral("EventPoint ::= SEQUENCE {\n  id INTEGER (0..255),\n  note IA5String (SIZE(1..63))\n}");
const QString TemporaryID = QStringLiteral("TemporaryID ::= OCTET STRING (SIZE(4))");

} // namespace

class TestReferences : public QObject {
    Q_OBJECT
private slots:
    void realShapes_data();
    void realShapes();
    void lookupTextsAndNames();
    void valuesResolveThroughChains();

private:
    // One validator serves every row of realShapes; each row loads its own joined schema into it.
    XsdValidator m_validator;
};

void TestReferences::realShapes_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("withLookup");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("loads");
    // none means no text is required to be absent.
    const QStringList none;
    const QStringList position = {Position3D, Latitude, Longitude, Elevation};

    // A comment is no constraint, with or without the lookup.
    for (const bool withLookup : {false, true}) {
        // With either lookup setting, the comment must stay an XML comment and Position3D must be
        // referred to as a type, never restricted.
        QTest::addRow("component with a comment, lookup %d", int(withLookup))
            << (QStringList{QStringLiteral("Fix ::= SEQUENCE {\n  pos Position3D, -- where\n  id TemporaryID\n}"),
                            TemporaryID} + position)
            << withLookup << QString()
            << QStringList{QStringLiteral("<xsd:element name=\"pos\" type=\"Position3D\"/>"), QStringLiteral("<!-- where -->")}
            << QStringList{QStringLiteral("restriction base=\"Position3D\"")} << true;
    }
    // One-record assignment of a complex type: derived with the lookup; without it the
    // entry-by-entry rule gives a restriction, which no complex type allows.
    QTest::newRow("assignment of a SEQUENCE OF, defined")
        << QStringList{QStringLiteral("EventZone ::= EventHistory -- the zone"), EventHistory, EventPoint} << true
        << QString()
        << QStringList{QStringLiteral("<xsd:complexType name=\"EventZone\">"), QStringLiteral("<xsd:complexContent>"),
                       QStringLiteral("<xsd:extension base=\"EventHistory\"/>"), QStringLiteral("the zone")}
        << QStringList{QStringLiteral("restriction")} << true;
    // Without the lookup the assignment becomes a restriction of EventHistory, so loads is false
    // and the schema is expected to fail.
    QTest::newRow("assignment of a SEQUENCE OF, no lookup")
        << QStringList{QStringLiteral("EventZone ::= EventHistory"), EventHistory, EventPoint} << false << QString()
        << QStringList{QStringLiteral("<xsd:restriction base=\"EventHistory\"/>")} << none << false;
    // In a chain, Zone extends EventZone directly, because the lookup can tell through
    // EventHistory that EventZone is complex.
    QTest::newRow("assignment through a chain")
        << QStringList{QStringLiteral("Zone ::= EventZone"), QStringLiteral("EventZone ::= EventHistory"), EventHistory,
                       EventPoint}
        << true << QString() << QStringList{QStringLiteral("<xsd:extension base=\"EventZone\"/>")} << none << true;
    // The module prefix DSRC. becomes the dsrc: namespace prefix, and an octet string assignment
    // gets simple content.
    QTest::newRow("assignment of an octet string")
        << QStringList{QStringLiteral("GroupID ::= DSRC.TemporaryID -- \"00 00 00 00\" when unknown"), TemporaryID}
        << true << QString()
        << QStringList{QStringLiteral("<xsd:simpleContent>"), QStringLiteral("<xsd:extension base=\"dsrc:TemporaryID\"/>")}
        << none << true;
    // A reference to a simple type with its own range stays a restriction carrying the new bounds.
    QTest::newRow("assignment of a simple type keeps its restriction")
        << QStringList{QStringLiteral("Height ::= Elevation (0..100)"), Elevation} << true << QString()
        << QStringList{QStringLiteral("<xsd:simpleType name=\"Height\">"), QStringLiteral("<xsd:restriction base=\"Elevation\">"),
                       QStringLiteral("<xsd:maxInclusive value=\"100\"/>")}
        << none << true;
    // A constrained reference to a complex type refers to it and says what it leaves out.
    QTest::newRow("constrained reference to a SEQUENCE OF")
        << QStringList{QStringLiteral("Log ::= SEQUENCE {\n  events EventHistory (SIZE(1..4)),\n  count INTEGER (0..20)\n}"),
                       EventHistory, EventPoint}
        << true << QString()
        << QStringList{QStringLiteral("<xsd:element name=\"events\" type=\"EventHistory\"/>"),
                       QStringLiteral("<!-- The constraint (SIZE (1..4) ) is not expressed: EventHistory is a complex type. -->")}
        << none << true;
    // A reference the lookup does not know keeps the entry-by-entry rules.
    QTest::newRow("constrained reference, not defined")
        << QStringList{QStringLiteral("Log ::= SEQUENCE {\n  speed Speed (0..100)\n}")} << true
        << simpleStub(QStringLiteral("Speed"), QStringLiteral("xsd:unsignedShort"))
        << QStringList{QStringLiteral("<xsd:restriction base=\"Speed\">"), QStringLiteral("<xsd:maxInclusive value=\"100\"/>")}
        << none << true;
    // Value references in constraints.
    QTest::newRow("value reference in a size")
        << QStringList{QStringLiteral("DescriptiveName ::= IA5String (SIZE(1..maxNameLength))"),
                       QStringLiteral("maxNameLength INTEGER ::= 63")}
        << true << QString() << QStringList{QStringLiteral("<xsd:maxLength value=\"63\"/>")} << QStringList{QStringLiteral("-1234567")}
        << true;
    // maxPoints resolves to 16 even though a trailing comment follows its value.
    QTest::newRow("value reference in a SEQUENCE OF size")
        << QStringList{QStringLiteral("Points ::= SEQUENCE (SIZE(1..maxPoints)) OF Position3D"),
                       QStringLiteral("maxPoints INTEGER ::= 16 -- the most a message carries")} + position
        << true << QString() << QStringList{QStringLiteral("maxOccurs=\"16\"")} << none << true;
    // OPTIONAL on a list written in place belongs to the list, not to its items.
    QTest::newRow("optional list written in place")
        << (QStringList{QStringLiteral("Route ::= SEQUENCE {\n  id INTEGER (0..5),\n  points SEQUENCE (SIZE(1..4)) OF Position3D OPTIONAL\n}")}
            + position)
        << true << QString()
        << QStringList{QStringLiteral("<xsd:element name=\"points\" minOccurs=\"0\">"),
                       QStringLiteral("<xsd:element name=\"points-item\" type=\"Position3D\"/>")}
        << none << true;
    // Integers of any width.
    QTest::newRow("13-digit unsigned")
        << QStringList{QStringLiteral("TimestampIts ::= INTEGER (0..4398046511103)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:unsignedLong\""), QStringLiteral("value=\"4398046511103\"")} << none << true;
    // 0..4294967295 fits unsignedInt exactly, so no maxInclusive facet is written.
    QTest::newRow("32-bit unsigned stays")
        << QStringList{QStringLiteral("StationID ::= INTEGER (0..4294967295)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:unsignedInt\"")} << QStringList{QStringLiteral("maxInclusive")} << true;
    QTest::newRow("signed wider than 32 bits")
        << QStringList{QStringLiteral("Offset ::= INTEGER (-5000000000..5000000000)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:long\""), QStringLiteral("value=\"-5000000000\"")} << none << true;
    // A negative lower bound rules out the unsigned types, and the 32-bit upper end then needs
    // long.
    QTest::newRow("negative lower bound, 32-bit upper")
        << QStringList{QStringLiteral("Delta ::= INTEGER (-1..4294967295)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:long\"")} << none << true;
    // The bounds equal those of xsd:long itself, so no Inclusive facet appears.
    QTest::newRow("64-bit extremes")
        << QStringList{QStringLiteral("Counter ::= INTEGER (-9223372036854775808..9223372036854775807)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:long\"")} << QStringList{QStringLiteral("Inclusive")} << true;
    // Past 64 bits the base is xsd:integer, with the bound written digit for digit.
    QTest::newRow("beyond 64 bits")
        << QStringList{QStringLiteral("Huge ::= INTEGER (0..99999999999999999999)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:integer\""), QStringLiteral("value=\"99999999999999999999\"")} << none << true;
    // 2147483648 is one past int's maximum, which moves the base to long.
    QTest::newRow("one past the 32-bit maximum")
        << QStringList{QStringLiteral("Count ::= INTEGER (-2147483648..2147483648)")} << false << QString()
        << QStringList{QStringLiteral("base=\"xsd:long\""), QStringLiteral("value=\"2147483648\"")} << none << true;
    // Tags, parameterized types, SET OF, information objects and constraints XSD lacks.
    QTest::newRow("tags")
        << QStringList{QStringLiteral("Frame ::= SEQUENCE {\n  count [0] MsgCount,\n  id [1] EXPLICIT INTEGER (0..7),\n"
                                      "  [[ ext [2] BOOLEAN ]],\n  [[2: late [3] IMPLICIT BOOLEAN ]]\n}"),
                       QStringLiteral("MsgCount ::= [APPLICATION 5] IMPLICIT INTEGER (0..127)")}
        << false << QString()
        << QStringList{QStringLiteral("<xsd:restriction base=\"xsd:unsignedByte\">"), QStringLiteral("<xsd:element name=\"count\" type=\"MsgCount\"/>"),
                       QStringLiteral("<xsd:element name=\"ext\">"), QStringLiteral("<xsd:element name=\"late\">")}
        << QStringList{QStringLiteral("["), QStringLiteral("IMPLICIT"), QStringLiteral("2:")} << true;
    // The parameter list is no part of the name, information object fields become anyType, and &
    // must be escaped once, never twice.
    QTest::newRow("parameterized assignment and reference")
        << QStringList{QStringLiteral("RegionalExtension {REG-EXT-ID-AND-TYPE : Set} ::= SEQUENCE {\n"
                                      "  regionId REG-EXT-ID-AND-TYPE.&id( {Set} ),\n"
                                      "  regExtValue REG-EXT-ID-AND-TYPE.&Type( {Set}{@regionId} )\n}"),
                       QStringLiteral("MapData ::= SEQUENCE {\n  msgIssueRevision INTEGER (0..127),\n"
                                      "  regional SEQUENCE (SIZE(1..4)) OF RegionalExtension {{Reg-MapData}} OPTIONAL,\n  ...\n}")}
        << false << QString()
        << QStringList{QStringLiteral("<xsd:complexType name=\"RegionalExtension\">"),
                       QStringLiteral("<xsd:element name=\"regionId\" type=\"xsd:anyType\"/>"),
                       QStringLiteral("Information object field REG-EXT-ID-AND-TYPE:&amp;Type"),
                       QStringLiteral("Constraint not expressed in XML Schema: ( {Set} {@regionId} )")}
        << QStringList{QStringLiteral("&amp;amp;"), QStringLiteral("type=\"reg-")} << true;
    QTest::newRow("open type assignment")
        << QStringList{QStringLiteral("OpenValue ::= TYPE-IDENTIFIER.&Type")} << false << QString()
        << QStringList{QStringLiteral("<xsd:complexType name=\"OpenValue\">"), QStringLiteral("<xsd:extension base=\"xsd:anyType\"/>")}
        << none << true;
    QTest::newRow("SET OF")
        << QStringList{QStringLiteral("Names ::= SET (SIZE(1..8)) OF IA5String (SIZE(1..32))")} << false << QString()
        << QStringList{QStringLiteral("maxOccurs=\"8\""), QStringLiteral("<xsd:element name=\"names-item\">")} << none << true;
    QTest::newRow("CONTAINING")
        << QStringList{QStringLiteral("Payload ::= OCTET STRING (CONTAINING MessageFrame)")} << false << QString()
        << QStringList{QStringLiteral("<xsd:complexType name=\"Payload\">"),
                       QStringLiteral("Constraint not expressed in XML Schema: (CONTAINING MessageFrame)")}
        << none << true;
    // WITH COMPONENTS is kept as a note and the type extends Position3D, whose empty stub is
    // supplied through extra.
    QTest::newRow("WITH COMPONENTS, not defined")
        << QStringList{QStringLiteral("Position2D ::= Position3D (WITH COMPONENTS {..., elevation ABSENT})")} << false
        << QStringLiteral("<xsd:complexType name=\"Position3D\"><xsd:sequence/></xsd:complexType>\r\n")
        << QStringList{QStringLiteral("<xsd:extension base=\"Position3D\"/>"), QStringLiteral("WITH COMPONENTS")}
        << QStringList{QStringLiteral("restriction")} << true;
    // CONSTRAINED BY is noted, and the restriction has no facets.
    QTest::newRow("CONSTRAINED BY on a reference")
        << QStringList{QStringLiteral("Checked ::= Elevation (CONSTRAINED BY {})"), Elevation}
        << false << QString()
        << QStringList{QStringLiteral("<xsd:restriction base=\"Elevation\"/>"), QStringLiteral("CONSTRAINED BY")} << none << true;
    // The undeclared SEMI module prefix is dropped rather than written as a namespace prefix.
    QTest::newRow("undeclared module prefix")
        << QStringList{QStringLiteral("Report ::= SEQUENCE {\n  where SEMI.GeoRegion\n}"),
                       QStringLiteral("GeoRegion ::= SEQUENCE {\n  nw Position3D,\n  se Position3D\n}")} + position
        << true << QString() << QStringList{QStringLiteral("<xsd:element name=\"where\" type=\"GeoRegion\"/>")}
        << QStringList{QStringLiteral("semi:"), QStringLiteral("SEMI:")} << true;
    // Control characters are removed from comments while the rest of the text is kept.
    QTest::newRow("control characters in comments")
        << QStringList{QStringLiteral("Speed ::= INTEGER (0..8191) -- units\x01 of 0.02\x1b m/s")} << false << QString()
        << QStringList{QStringLiteral("units of 0.02 m/s")} << QStringList{QStringLiteral("\x01"), QStringLiteral("\x1b")} << true;
}

void TestReferences::realShapes()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, withLookup);
    QFETCH(QString, extra);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QFETCH(bool, loads);
    QString fragment;
    QStringList losses;
    // losses gathers, across all entries, what conversion could not read.
    const QString schema = joinSchema(entries, withLookup, extra, &fragment, &losses);
    // Every shape is read whole.
    QVERIFY2(losses.isEmpty(), qPrintable(losses.join(QLatin1Char('\n'))));
    for (const QString &text : expected)
        QVERIFY2(fragment.contains(text), qPrintable(text + QStringLiteral(" is missing from:\n") + fragment));
    for (const QString &text : absent)
        QVERIFY2(!fragment.contains(text), qPrintable(text + QStringLiteral(" should not be in:\n") + fragment));
    // An empty error list means the schema loaded; loads says which outcome the row expects.
    const QStringList errors = m_validator.loadSchema(schema.toUtf8());
    QVERIFY2(errors.isEmpty() == loads, qPrintable(errors.join(QLatin1Char('\n')) + QStringLiteral("\n") + fragment));
}

// The command and the registry file the lookup; prefixes and parameters are no part of
// the name looked up.
void TestReferences::lookupTextsAndNames()
{
    TextLookup lookup;
    QVERIFY(lookup.add(QStringLiteral("RegionalExtension {REG-EXT-ID-AND-TYPE : Set} ::= SEQUENCE { a INTEGER }")));
    QVERIFY(lookup.add(QStringLiteral("maxItems INTEGER ::= 16")));
    // Text without an assignment is refused.
    QVERIFY(!lookup.add(QStringLiteral("no assignment here")));
    QVERIFY(lookup.typeText(QStringLiteral("dsrc:RegionalExtension")).has_value());
    QVERIFY(lookup.typeText(QStringLiteral("DSRC.RegionalExtension")).has_value());
    QVERIFY(lookup.typeText(QStringLiteral("RegionalExtension {{Reg-MapData}}")).has_value());
    // maxItems is a value, so typeText does not find it; valueText returns the whole assignment
    // text.
    QVERIFY(!lookup.typeText(QStringLiteral("maxItems")).has_value());
    QCOMPARE(lookup.valueText(QStringLiteral("maxItems")), std::optional<QString>(QStringLiteral("maxItems INTEGER ::= 16")));
}

// A value defined by another value, a cycle, and a type that refers to itself all end.
void TestReferences::valuesResolveThroughChains()
{
    TextLookup lookup;
    // maxA refers to maxB, which gives 12, so maxA resolves to 12.
    lookup.add(QStringLiteral("maxA INTEGER ::= maxB"));
    lookup.add(QStringLiteral("maxB INTEGER ::= 12"));
    lookup.add(QStringLiteral("loopA INTEGER ::= loopB"));
    lookup.add(QStringLiteral("loopB INTEGER ::= loopA"));
    lookup.add(QStringLiteral("Loop ::= Other"));
    lookup.add(QStringLiteral("Other ::= Loop"));
    ReferenceResolver resolver;
    resolver.setLookup(&lookup);
    QCOMPARE(resolver.resolveValues(QStringLiteral("(SIZE (1..maxA) ) ")), QStringLiteral("(SIZE (1..12) ) "));
    // A cycle leaves its name unreplaced, while other names in the same text still resolve.
    QCOMPARE(resolver.resolveValues(QStringLiteral("(loopA..maxB) ")), QStringLiteral("(loopA..12) "));
    // The module prefix is dropped before the name is looked up.
    QCOMPARE(resolver.resolveValues(QStringLiteral("(DSRC.maxB) ")), QStringLiteral("(12) "));
    // A type cycle ends as Unknown, the same kind as a name the lookup does not hold.
    QCOMPARE(resolver.kindOf(QStringLiteral("Loop")), ReferenceKind::Unknown);
    QCOMPARE(resolver.kindOf(QStringLiteral("Nowhere")), ReferenceKind::Unknown);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestReferences)
#include "tst_references.moc"
