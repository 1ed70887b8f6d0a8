/*
 * Checks that the XSD text the engine's Create XML produces for ASN.1 assignments loads in
 * XsdValidator once it is joined between the "top", "namespaces" and "bottom" templates, and that
 * the loaded schema then accepts or rejects instance documents as expected. Entries come from the
 * traveler fixture file, from the example registry database, or from a corpus that a python script
 * splits. joinSchema and entriesRejected feed each entry through an EngineFixture and concatenate
 * the fragments. classify sorts the loader's messages into known causes. All slots share one
 * validator, and each test loads its own schema into it before validating.
 */
#include "EngineFixture.h"

#include "DataSource.h"
#include "SupportFiles.h"
#include "AsnLookup.h"
#include "XmlTypes.h"
#include "XsdValidator.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

using namespace tessera;
using namespace tessera::asn;

namespace {

// Replaces the "xMY_NAMESPACEx" placeholder in joined schemas and becomes the default namespace on
// each instance root. It is also the prefix that classify strips from references the validator
// reports.
const QString Namespace = QStringLiteral("urn:example:its-registry");

// One ASN.1 assignment: name is the text before "::=" (or the registry's ASN1-NAME), and asn is
// the whole assignment.
struct Entry {
    QString name;
    QString asn;
};

// Converts entries as "Create XML" does and joins their fragments between "top",
// "namespaces" and "bottom", with a real namespace in place of the placeholder.
QString joinSchema(const QList<Entry> &entries, bool makeElements, QStringList *badEntries = nullptr)
{
    // A fresh fixture per call, so nothing set on an earlier fixture carries over into this
    // schema.
    EngineFixture f;
    TemplateStore &templates = f.engine.state().templates;
    QString schema = templates.GetXMLTemplate(QStringLiteral("top")) + QStringLiteral("\r\n")
        + templates.GetXMLTemplate(QStringLiteral("namespaces")) + QStringLiteral("\r\n");
    for (const Entry &e : entries) {
        f.engine.setEntry(EngineFixture::crlf(e.asn), e.name, QString());
        // Set for every entry after setEntry. instances joins with true, since its documents use
        // assignment names such as <Percent> as root elements.
        f.engine.values().makeElement = makeElements;
        // runMode 2 is the mode in which integerWithSizeWarns sees no message recorded by the
        // host.
        f.engine.state().runMode = 2;
        // The fragment is appended even when CreateXml fails. The failure is only noted, with the
        // name and the first 60 characters of the ASN.1, when the caller passed badEntries.
        if (!f.engine.CreateXml() && badEntries)
            badEntries->append(e.name + QStringLiteral(": ") + e.asn.left(60));
        // Drops whatever the conversion recorded as clipboard writes, so the recorder does not
        // grow with each entry.
        f.host.recorder.clipboardWrites.clear();
        // Fragments are separated by " \r\n". entriesRejected uses "\r\n" instead because it
        // counts lines.
        schema += QStringLiteral(" \r\n") + f.engine.xmlText();
    }
    schema += templates.GetXMLTemplate(QStringLiteral("bottom")) + QStringLiteral("\r\n");
    // Done once at the end, so it covers the placeholder in the templates and in every fragment
    // alike.
    schema.replace(QStringLiteral("xMY_NAMESPACEx"), Namespace);
    return schema;
}

// Blocks are separated by a line holding only "==" between LF line ends, and a first line starting
// "-- Traveler" is dropped from a block. An unreadable file gives an empty list, which
// fixtureJoinsIntoAValidSchema then fails on its size check.
QList<Entry> fixtureEntries()
{
    QFile file(QStringLiteral(TESSERA_TEST_DATA "/traveler.asn"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    const QString all = QString::fromUtf8(file.readAll());
    for (QString block : all.split(QStringLiteral("\n==\n"))) {
        QStringList lines = block.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.first().startsWith(QStringLiteral("-- Traveler")))
            lines.removeFirst();
        block = lines.join(QLatin1Char('\n')).trimmed();
        // The name is the trimmed text before the first "::=": a block "Speed ::= INTEGER
        // (0..8191)" gives "Speed". A block without "::=" is named by its whole text.
        entries.append({block.section(QStringLiteral("::="), 0, 0).trimmed(), block});
    }
    return entries;
}

// The entries of the example registry, assembled as the XML editor assembles them. The
// messages table is assembled like the others: its DATA-TYPE holds the type word.
QList<Entry> registryEntries()
{
    QList<Entry> entries;
    db::DataSource source;
    source.setConnectionText(registry::files::connectionText(QStringLiteral(TESSERA_PROGRAM_DIR "/ATIS_EXAMPLES.mdb")));
    for (const QString &table : {QStringLiteral("DEs"), QStringLiteral("MSGs"), QStringLiteral("ExternalDEs")}) {
        source.setSelection(QStringLiteral("SELECT * FROM ") + table);
        // refresh runs the selection set just above. The loop then walks its rows with atEnd and
        // moveNext.
        source.refresh();
        for (; !source.atEnd(); source.moveNext()) {
            // A row without ASN1-NAME has no ASN.1 to convert.
            if (source.value(QStringLiteral("ASN1-NAME")).isNull())
                continue;
            const QString name = source.text(QStringLiteral("ASN1-NAME"));
            // Builds "NAME ::=  DATA-TYPE VALID-VALUE-RULE", keeping the two spaces after "::=",
            // and appends MESSAGE-BODY when it is not null. For example, "Speed", "INTEGER" and
            // "(0..8191)" give "Speed ::=  INTEGER (0..8191)".
            QString asn = name + QStringLiteral(" ::=  ") + source.text(QStringLiteral("DATA-TYPE")) + QStringLiteral(" ")
                + source.text(QStringLiteral("VALID-VALUE-RULE"));
            if (!source.value(QStringLiteral("MESSAGE-BODY")).isNull())
                asn += QStringLiteral(" ") + source.text(QStringLiteral("MESSAGE-BODY"));
            entries.append({name, asn});
        }
    }
    return entries;
}

// Sorts the errors of loading a joined schema by their cause. Each known cause is
// recognised by the validator's message and checked against the schema; an error that
// fits none, or whose check fails, is "other", so that a new kind of error shows up.
// - trap: the known TypeDef_RANGED trap, a restriction whose base is a complex type of the
//   schema (a component with only a comment refers to a SEQUENCE);
// - external: a reference to a type of another module: a module prefix ("dsrc:") that
//   the schema does not declare, or a name that no declaration of the schema carries;
// - cascade: a reference to a type of the schema whose own declaration failed on one of
//   the causes above.
// Xerces reports an unknown anonymous type ("{null}") on the line before each unresolved
// base; such a line belongs to the cause of the error on the next line.
struct ErrorKinds {
    QStringList trap;
    QStringList external;
    QStringList cascade;
    QStringList other;
};

// First records the kind of every named simpleType or complexType in the schema text, then makes
// three passes over the messages. A name declared twice keeps the kind of its last declaration.
ErrorKinds classify(const QStringList &errors, const QString &schema)
{
    static const QRegularExpression declared(QStringLiteral("<xsd:(simpleType|complexType) name=\"([^\"]+)\""));
    QHash<QString, QString> kinds;
    for (auto it = declared.globalMatch(schema); it.hasNext();) {
        const auto m = it.next();
        kinds.insert(m.captured(2), m.captured(1));
    }
    // The patterns are anchored, so a message worded any other way falls to "other".
    static const QRegularExpression baseNotFound(QStringLiteral("^line (\\d+): base type '([^']+)' not found in '([^']+)' definition$"));
    static const QRegularExpression typeNotFound(QStringLiteral("^line (\\d+): type '([^']+)' not found$"));
    static const QRegularExpression prefixUnknown(QStringLiteral("^line (\\d+): prefix '([^']+)' can not be resolved to namespace URI$"));
    static const QRegularExpression nullType(QStringLiteral("^line (\\d+): unknown simpleType '\\{null\\}'$"));
    // A reference reported with the target namespace in front, such as
    // "urn:example:its-registry:Speed", is reduced to "Speed" before the checks.
    const QString targetPrefix = Namespace + QLatin1Char(':');
    // A reference names a type of another module when it carries a prefix of its own or
    // when nothing in the schema is declared under its name.
    auto elsewhere = [&](const QString &reference) {
        const QString local = reference.startsWith(targetPrefix) ? reference.mid(targetPrefix.size()) : reference;
        // "dsrc:Speed" still holds a colon after the target prefix is removed, so it counts as
        // elsewhere. A bare "Speed" is elsewhere only when no declaration carries that name.
        return local.contains(QLatin1Char(':')) || !kinds.contains(local);
    };
    // Declarations whose own base could not be resolved.
    QSet<QString> failedDeclarations;
    // First pass: only bases that lie elsewhere seed this set. A cascade is therefore recognised
    // one step from a failure on another module, and a declaration that failed only as a cascade
    // is not added.
    for (const QString &e : errors) {
        const auto m = baseNotFound.match(e);
        if (m.hasMatch() && elsewhere(m.captured(2)))
            failedDeclarations.insert(m.captured(3));
    }
    ErrorKinds result;
    QHash<int, QStringList *> kindAtLine;
    // Second pass: each message starts as "other" and moves to a known kind only when its check
    // holds. A base in the schema that is a complexType is the trap, and a base whose declaration
    // failed is a cascade.
    for (const QString &e : errors) {
        QStringList *kind = &result.other;
        int line = 0;
        if (const auto m = baseNotFound.match(e); m.hasMatch()) {
            line = m.captured(1).toInt();
            const QString base = m.captured(2);
            if (elsewhere(base))
                kind = &result.external;
            else if (kinds.value(base) == QStringLiteral("complexType"))
                kind = &result.trap;
            else if (failedDeclarations.contains(base))
                kind = &result.cascade;
        } else if (const auto t = typeNotFound.match(e); t.hasMatch()) {
            line = t.captured(1).toInt();
            const QString type = t.captured(2);
            if (elsewhere(type))
                kind = &result.external;
            else if (failedDeclarations.contains(type.mid(type.lastIndexOf(QLatin1Char(':')) + 1)))
                kind = &result.cascade;
        } else if (const auto p = prefixUnknown.match(e); p.hasMatch()) {
            line = p.captured(1).toInt();
            // An unknown prefix other than "xsd" that the schema never declares with xmlns names
            // another module. A declared prefix that still fails stays "other".
            if (p.captured(2) != QStringLiteral("xsd") && !schema.contains(QStringLiteral("xmlns:") + p.captured(2) + QLatin1Char('=')))
                kind = &result.external;
        } else if (nullType.match(e).hasMatch()) {
            // {null} messages are left for the third pass, once the kind on every numbered line is
            // known.
            continue;
        }
        kind->append(e);
        // A later message on the same line replaces the earlier one's kind here.
        if (line > 0)
            kindAtLine.insert(line, kind);
    }
    for (const QString &e : errors) {
        const auto m = nullType.match(e);
        if (!m.hasMatch())
            continue;
        QStringList *kind = kindAtLine.value(m.captured(1).toInt() + 1, &result.other);
        if (kind == &result.other)
            result.other.append(e);
    }
    return result;
}

// The assignments of one module as the engine's lookup, filed by name without prefix.
class ModuleLookup : public AsnLookup {
public:
    // A later entry with the same local name replaces an earlier one.
    explicit ModuleLookup(const QList<Entry> &entries)
    {
        for (const Entry &e : entries)
            m_texts.insert(local(e.name), e.asn);
    }
    // Answers only local names starting with an upper-case letter, the ASN.1 spelling of a type
    // reference. valueText answers the lower-case ones, and an empty local name gets nothing from
    // either.
    std::optional<QString> typeText(const QString &name) const override
    {
        const auto it = m_texts.constFind(local(name));
        return it == m_texts.cend() || it.key().isEmpty() || it.key().at(0).isLower() ? std::nullopt
                                                                                         : std::optional<QString>(*it);
    }
    std::optional<QString> valueText(const QString &name) const override
    {
        const auto it = m_texts.constFind(local(name));
        return it == m_texts.cend() || it.key().isEmpty() || !it.key().at(0).isLower() ? std::nullopt
                                                                                          : std::optional<QString>(*it);
    }

private:
    // Drops a "{...}" parameter part and any prefix up to the last '.' or ':'. "Mod.Speed" and
    // "dsrc:Speed" both give "Speed", and "Foo {T}" gives "Foo". With neither separator, max(-1,
    // -1) + 1 is 0 and the whole name is kept.
    static QString local(QString name)
    {
        name = name.section(QLatin1Char('{'), 0, 0).trimmed();
        return name.mid(std::max(name.lastIndexOf(QLatin1Char('.')), name.lastIndexOf(QLatin1Char(':'))) + 1);
    }
    QHash<QString, QString> m_texts;
};

// How many entries of a module give a declaration that Xerces rejects for a cause of their
// own: the module's fragments joined (with its assignments as the lookup when given), and
// the errors on references to other modules, and on what failed only through those,
// discounted.
int entriesRejected(XsdValidator &validator, const QList<Entry> &entries, const AsnLookup *lookup)
{
    EngineFixture f;
    // With nullptr the entries are converted without a lookup; corpusShare counts both ways.
    f.engine.setLookup(lookup);
    TemplateStore &templates = f.engine.state().templates;
    QString schema = templates.GetXMLTemplate(QStringLiteral("top")) + QStringLiteral("\r\n")
        + templates.GetXMLTemplate(QStringLiteral("namespaces")) + QStringLiteral("\r\n");
    QList<int> firstLines; // the schema line each entry's fragment starts on
    for (const Entry &e : entries) {
        f.engine.setEntry(EngineFixture::crlf(e.asn), e.name, QString());
        f.engine.state().runMode = 2;
        f.engine.CreateXml();
        f.host.recorder.clipboardWrites.clear();
        schema += QStringLiteral("\r\n");
        firstLines.append(int(schema.count(QLatin1Char('\n'))) + 1);
        schema += f.engine.xmlText();
    }
    // The caller owns the lookup; the engine's pointer to it is cleared once conversion is done.
    f.engine.setLookup(nullptr);
    schema += QStringLiteral("\r\n") + templates.GetXMLTemplate(QStringLiteral("bottom")) + QStringLiteral("\r\n");
    schema.replace(QStringLiteral("xMY_NAMESPACEx"), Namespace);
    const ErrorKinds kinds = classify(validator.loadSchema(schema.toUtf8()), schema);
    QSet<int> rejected;
    static const QRegularExpression lineOf(QStringLiteral("^line (\\d+):"));
    // Only trap and other errors count against an entry; external and cascade ones are discounted.
    for (const QString &e : kinds.trap + kinds.other) {
        const int line = lineOf.match(e).captured(1).toInt();
        const auto at = std::upper_bound(firstLines.cbegin(), firstLines.cend(), line);
        if (at != firstLines.cbegin())
            rejected.insert(int(at - firstLines.cbegin()) - 1);
    }
    // Counts entries, not errors: several errors in one fragment count once.
    return int(rejected.size());
}

// Prefixes an XML declaration and puts the target namespace on the first tag. The body must begin
// with that tag and contain a '>'.
QByteArray instance(const QString &body)
{
    QString xml = body;
    // The root element carries the target namespace as default namespace.
    const qsizetype close = xml.indexOf(QLatin1Char('>'));
    // For a self-closing root the attribute goes before '/'. In "<PositionList/>" the '>' is at
    // index 14, so the text is inserted at 13, giving "<PositionList xmlns=\"...\"/>".
    const qsizetype slash = xml.at(close - 1) == QLatin1Char('/') ? close - 1 : close;
    xml.insert(slash, QStringLiteral(" xmlns=\"") + Namespace + QStringLiteral("\""));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + xml).toUtf8();
}

} // namespace

class TestSchemaValidity : public QObject {
    Q_OBJECT
private slots:
    void registryJoinsIntoAValidSchema();
    void fixtureJoinsIntoAValidSchema();
    void instances_data();
    void instances();
    void hexEncodingCountsCharacters();
    void scrapFrameHoldsOneEntry();
    void corpusShare();

private:
    // Shared by every slot; each test calls loadSchema before validate, so it never relies on what
    // another slot loaded.
    XsdValidator m_validator;
};

void TestSchemaValidity::registryJoinsIntoAValidSchema()
{
    const QList<Entry> entries = registryEntries();
    // The count pins the registry contents: rows added, removed or left without ASN1-NAME change
    // it.
    QCOMPARE(entries.size(), 67);
    QStringList bad;
    const QString schema = joinSchema(entries, false, &bad);
    // Every entry must convert before the joined schema is loaded at all.
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));
    // ParkingStatus has a component followed by a comment line that refers to a SEQUENCE
    // OF: a comment is no constraint, so it refers to the type instead of restricting it.
    const QStringList errors = m_validator.loadSchema(schema.toUtf8());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TestSchemaValidity::fixtureJoinsIntoAValidSchema()
{
    const QList<Entry> entries = fixtureEntries();
    // An unreadable or wrongly split fixture fails here rather than loading an almost empty
    // schema.
    QVERIFY(entries.size() > 30);
    QStringList bad;
    // bad is not cleared between the passes, but a failure in the first pass already ends the slot
    // at the check below.
    for (bool elements : {false, true}) {
        const QString schema = joinSchema(entries, elements, &bad);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));
        const QStringList errors = m_validator.loadSchema(schema.toUtf8());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }
}

void TestSchemaValidity::instances_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("valid");
    // Each row pairs a document body, wrapped by instance(), with whether the fixture schema built
    // with elements should accept it. Most cases come in pairs: one value inside a constraint and
    // one just outside it.
    auto row = [](const char *name, const char *doc, bool valid) {
        QTest::newRow(name) << QString::fromUtf8(doc) << valid;
    };
    row("unsigned byte in", "<Percent>100</Percent>", true);
    row("unsigned byte out", "<Percent>101</Percent>", false);
    row("unsigned short in", "<Speed>8191</Speed>", true);
    row("unsigned short out", "<Speed>8192</Speed>", false);
    row("unsigned int in", "<MinuteOfTheYear>527040</MinuteOfTheYear>", true);
    row("unsigned int out", "<MinuteOfTheYear>527041</MinuteOfTheYear>", false);
    row("byte natural bounds", "<Offset>-128</Offset>", true);
    row("byte out", "<Offset>128</Offset>", false);
    row("short in", "<Temperature>-1000</Temperature>", true);
    row("short out", "<Temperature>1002</Temperature>", false);
    row("int in", "<Latitude>900000001</Latitude>", true);
    row("int out", "<Latitude>900000002</Latitude>", false);
    row("int without range", "<Confidence>-5</Confidence>", true);
    row("real", "<Ratio>0.25</Ratio>", true);
    row("real not a number", "<Ratio>quarter</Ratio>", false);
    row("enumerated item", "<LaneStatus>shoulderUse</LaneStatus>", true);
    row("enumerated withdrawn item", "<LaneStatus>hovOnly</LaneStatus>", false);
    row("named bits", "<AdvisoryFlags>weatherAlert workZoneAhead</AdvisoryFlags>", true);
    row("unknown bit", "<AdvisoryFlags>detour</AdvisoryFlags>", false);
    row("bits of size", "<RawBits>0101010101010101</RawBits>", true);
    row("bits too short", "<RawBits>01</RawBits>", false);
    row("bits not binary", "<RawBits>0101010101010102</RawBits>", false);
    row("octets base64 4", "<TemporaryID>AAECAw</TemporaryID>", true);
    row("octets base64 3", "<TemporaryID>AAEC</TemporaryID>", false);
    row("octets base64 range", "<Payload>QUJD</Payload>", true);
    row("octets not base64", "<Blob>!!</Blob>", false);
    row("octets unconstrained", "<Blob>QUJDRA</Blob>", true);
    row("ia5 in", "<RoadName>I-95</RoadName>", true);
    row("ia5 too long", "<RoadName>0123456789012345678901234567890123456789012345678901234567890123</RoadName>", false);
    // The literal is split so that the hex escape ends after its second byte. Otherwise the
    // following 'e', itself a hex digit, would be read into the escape. The two bytes encode a
    // non-ASCII letter in UTF-8, which the row expects to be rejected.
    row("ia5 not ascii", "<RoadName>Stra\xc3\x9f" "e</RoadName>", false);
    // Split for the same reason, since 'a' is also a hex digit.
    row("utf8", "<PlaceName>Montr\xc3\xa9" "al</PlaceName>", true);
    row("numeric", "<PhoneNumber>5551234</PhoneNumber>", true);
    row("numeric letters", "<PhoneNumber>555123x</PhoneNumber>", false);
    row("printable fixed", "<LanguageCode>eng</LanguageCode>", true);
    row("printable wrong size", "<LanguageCode>en</LanguageCode>", false);
    row("visible", "<LinkID>L-12</LinkID>", true);
    row("visible too long", "<LinkID>012345678901234567890123456789012</LinkID>", false);
    // "&#9;" is a character reference to a tab, a control character the row expects to be
    // rejected.
    row("visible control character", "<LinkID>a&#9;b</LinkID>", false);
    row("oid", "<Registered>1.3.6.1</Registered>", true);
    row("oid text", "<Registered>abc</Registered>", false);
    row("boolean", "<WorkersPresent>true</WorkersPresent>", true);
    row("boolean word", "<WorkersPresent>yes</WorkersPresent>", false);
    row("itis phrase", "<IncidentCode>stop-and-go-traffic</IncidentCode>", true);
    row("itis outside range", "<IncidentCode>heavy-snow</IncidentCode>", false);
    row("sequence", "<Position><lat>1</lat><long>2</long></Position>", true);
    row("sequence missing", "<Position><long>2</long></Position>", false);
    row("nested", "<Detail><position><lat>1</lat><long>2</long></position><offsets><offsets-item>3</offsets-item>"
                  "</offsets><inner><speed>5</speed><status>open</status></inner><present/><count>9</count>"
                  "<flags>incidentAhead</flags></Detail>", true);
    row("nested sequence of too long", "<Detail><position><lat>1</lat><long>2</long></position><offsets>"
                  "<offsets-item>1</offsets-item><offsets-item>1</offsets-item><offsets-item>1</offsets-item>"
                  "<offsets-item>1</offsets-item><offsets-item>1</offsets-item></offsets><inner><speed>5</speed>"
                  "</inner><count>9</count></Detail>", false);
    row("nested sequence of left out", "<Detail><position><lat>1</lat><long>2</long></position><inner><speed>5</speed>"
                  "</inner><count>9</count></Detail>", true);
    row("null with content", "<Detail><position><lat>1</lat><long>2</long></position><inner><speed>5</speed></inner>"
                  "<present>x</present><count>9</count></Detail>", false);
    row("prefixed reference", "<Detail><position><lat>1</lat><long>2</long></position><inner><speed>5</speed></inner>"
                  "<count>128</count></Detail>", false);
    row("choice", "<Location><road>Main</road></Location>", true);
    row("choice two", "<Location><road>Main</road><link>x</link></Location>", false);
    row("set any order", "<Settings><temp>1</temp><speed>2</speed></Settings>", true);
    row("sequence of sized", "<PositionList><positionList-item><lat>1</lat><long>2</long></positionList-item></PositionList>", true);
    row("sequence of empty", "<PositionList/>", false);
    row("sequence of unsized", "<NameList/>", true);
    row("report", "<Report><msgCnt>1</msgCnt><id>AAECAw</id><where><link>x</link></where><code>slow-traffic</code>"
                  "<level>15</level><color>green</color><names><names-item>a</names-item><names-item>b</names-item>"
                  "</names></Report>", true);
    row("report level out", "<Report><msgCnt>1</msgCnt><id>AAECAw</id><where><link>x</link></where>"
                            "<code>slow-traffic</code><level>16</level></Report>", false);
}

void TestSchemaValidity::instances()
{
    QFETCH(QString, document);
    QFETCH(bool, valid);
    // Built on the first row only and kept in the static for the rest. It is still loaded on every
    // row because m_validator is shared with the other slots.
    static QString schema;
    if (schema.isEmpty())
        schema = joinSchema(fixtureEntries(), true);
    QVERIFY(m_validator.loadSchema(schema.toUtf8()).isEmpty());
    const QStringList errors = m_validator.validate(instance(document));
    // Passes when the presence of errors matches "valid", printing the messages on failure.
    QVERIFY2(errors.isEmpty() == valid, qPrintable(errors.join(QLatin1Char('\n'))));
}

void TestSchemaValidity::hexEncodingCountsCharacters()
{
    EngineFixture f;
    f.engine.values().makeElement = true;
    // SIZE (2) is two octets, so with hex encoding the value must be exactly four hex digits:
    // "0aFF" passes, while three or six digits fail.
    f.load(QStringLiteral("Crc ::= OCTET STRING (SIZE (2))"));
    QVERIFY(f.engine.ParseEntry());
    // Set after ParseEntry. Parsing classifies the entry, and classifying an octet string selects
    // Base64 (componentCodes checks this), so an earlier choice would not survive.
    f.engine.values().encoding = EditableValues::Encoding::Hex;
    f.engine.BuildSchema();
    TemplateStore &t = f.engine.state().templates;
    // Joined without the "\r\n" separators that joinSchema adds; the placeholder is still replaced
    // below.
    QString schema = t.GetXMLTemplate(QStringLiteral("top")) + t.GetXMLTemplate(QStringLiteral("namespaces"))
        + f.engine.xmlText() + t.GetXMLTemplate(QStringLiteral("bottom"));
    schema.replace(QStringLiteral("xMY_NAMESPACEx"), Namespace);
    QVERIFY(m_validator.loadSchema(schema.toUtf8()).isEmpty());
    QVERIFY(m_validator.validate(instance(QStringLiteral("<Crc>0aFF</Crc>"))).isEmpty());
    QVERIFY(!m_validator.validate(instance(QStringLiteral("<Crc>0aF</Crc>"))).isEmpty());
    QVERIFY(!m_validator.validate(instance(QStringLiteral("<Crc>0aFF00</Crc>"))).isEmpty());
}

// The Browser's preview file: one entry between "scrap_top" and "scrap_bottom".
void TestSchemaValidity::scrapFrameHoldsOneEntry()
{
    EngineFixture f;
    const QString fragment = f.create(QStringLiteral("Probe ::= SEQUENCE {\n  id OCTET STRING (SIZE (4)),\n"
                                                     "  link VisibleString (SIZE (1..8)),\n  none NULL\n}"));
    TemplateStore &t = f.engine.state().templates;
    // The placeholder is not replaced here: the scrap frame is loaded as the templates give it,
    // around one fragment and its comment line.
    const QString scrap = t.GetXMLTemplate(QStringLiteral("scrap_top")) + QStringLiteral("<!-- Exporting entry: Probe -->\r\n")
        + fragment + t.GetXMLTemplate(QStringLiteral("scrap_bottom")) + QStringLiteral("\r\n");
    const QStringList errors = m_validator.loadSchema(scrap.toUtf8());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// The realistic corpus: each module split into entries, converted, joined and loaded. Every
// error of loading must have a known cause; the share that loads and how often the known
// traps occur are printed.
void TestSchemaValidity::corpusShare()
{
    const QString corpus = QStringLiteral(TESSERA_SOURCE_DIR "/../shared/asn1-corpus");
    // Both prerequisites end the slot with a skip rather than a failure.
    if (!QDir(corpus).exists())
        QSKIP("needs the real ITS ASN.1 in ../shared/asn1-corpus beside the repository, which is absent here");
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("needs python3 to split the ASN.1 corpus into entries, and python3 is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("types.jsonl"));
    QProcess split;
    // The script writes one JSON object per line, with "source", "module", "name" and "text", into
    // a file that QTemporaryDir removes with dir.
    split.start(QStringLiteral("python3"), {corpus + QStringLiteral("/split_types.py"), corpus + QStringLiteral("/usdot-semi"),
                                            QStringLiteral("--out"), out});
    // The script gets 60 seconds. A timeout, crash or nonzero exit fails the slot and shows the
    // script's stderr.
    QVERIFY2(split.waitForFinished(60000) && split.exitStatus() == QProcess::NormalExit && split.exitCode() == 0,
             qPrintable(QStringLiteral("splitting the corpus failed: ") + split.errorString() + QLatin1Char(' ')
                        + QString::fromLocal8Bit(split.readAllStandardError())));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Keyed "source/module". std::map keeps the modules in key order, so the printed lines come in
    // a fixed order.
    std::map<QString, QList<Entry>> modules;
    while (!file.atEnd()) {
        // A line that does not parse gives an empty object, filed under the key "/" with an empty
        // name and text.
        const QJsonObject o = QJsonDocument::fromJson(file.readLine()).object();
        modules[o.value(QStringLiteral("source")).toString() + QLatin1Char('/') + o.value(QStringLiteral("module")).toString()]
            .append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("text")).toString()});
    }
    int rejectedAlone = 0;
    int rejectedWithLookup = 0;
    int loaded = 0;
    int entryCount = 0;
    int entriesAlone = 0;
    int clampTraps = 0;
    int rangedComplexTraps = 0;
    for (const auto &[module, entries] : modules) {
        // The module's own assignments serve as the lookup for the second count; the first count
        // converts each entry without one.
        const ModuleLookup lookup(entries);
        rejectedAlone += entriesRejected(m_validator, entries, nullptr);
        rejectedWithLookup += entriesRejected(m_validator, entries, &lookup);
        // Which names are complex types, for the TypeDef_RANGED trap.
        QSet<QString> complexNames;
        // One fixture is reused for every entry of the module, in runMode 2 as in joinSchema.
        EngineFixture f;
        f.engine.state().runMode = 2;
        for (const Entry &e : entries) {
            f.load(e.asn);
            f.engine.ParseEntry();
            const int code = f.engine.state().xmlTypeCode;
            // setOfASN[0] is the assignment's own type. Octet strings are collected together with
            // the types IsComplexType accepts.
            if (IsComplexType(f.engine.state().setOfASN[0].type) || code == XmlType::OctetString
                || code == XmlType::OctetStringRanged)
                complexNames.insert(e.name);
        }
        for (const Entry &e : entries) {
            f.create(e.asn);
            ConversionState &s = f.engine.state();
            // Each leaf's bounds are filled into values.minValue and values.maxValue by
            // SetRangesForASN_Entry.
            for (int leaf = 0; leaf < s.setOfASN.entryCount; ++leaf) {
                s.values.typeName.clear();
                f.engine.ranges().SetRangesForASN_Entry(leaf);
                for (const QString &bound : {s.values.minValue, s.values.maxValue}) {
                    const bool whole = IsWholeNumber(bound);
                    // A whole-number bound that ClampToLong does not give back as LeadingNumber
                    // does is a trap; per clampToLong_data, "2147483648" becomes 1000000001. These
                    // traps are only counted and printed.
                    if (whole && ClampToLong(bound) != LeadingNumber(bound))
                        ++clampTraps;
                }
                QString type = s.setOfASN[leaf].type;
                // Only components (leaf > 0) count here: one refined to TypeDefRanged whose type
                // names a complex assignment of this module is the TypeDef_RANGED trap. These are
                // also only printed.
                if (leaf > 0 && f.engine.classifier().RefineFromValues(f.engine.classifier().DetermineType(type, leaf))
                                    == XmlType::TypeDefRanged
                    && complexNames.contains(type))
                    ++rangedComplexTraps;
            }
            ++entryCount;
            // Each entry is also loaded as a schema on its own, so its references to other entries
            // count against it here.
            if (m_validator.loadSchema(joinSchema({e}, false).toUtf8()).isEmpty())
                ++entriesAlone;
        }
        const QString schema = joinSchema(entries, false);
        const QStringList errors = m_validator.loadSchema(schema.toUtf8());
        const ErrorKinds kinds = classify(errors, schema);
        qInfo().noquote() << module << entries.size() << "entries," << (errors.isEmpty() ? "loads" : "does not load:")
                          << kinds.external.size() << "references to other modules," << kinds.cascade.size()
                          << "references to types that failed on those," << kinds.trap.size() << "TypeDef_RANGED traps,"
                          << kinds.other.size() << "other errors";
        // Every error has one of the known causes; anything else is a new kind of error.
        QVERIFY2(kinds.other.isEmpty(), qPrintable(module + QLatin1Char('\n') + kinds.other.join(QLatin1Char('\n'))));
        // A module counts as loaded only when it produces no message at all, not merely no
        // unexplained one.
        if (errors.isEmpty())
            ++loaded;
    }
    qInfo().noquote() << "corpus:" << loaded << "of" << modules.size() << "module schemas load;" << entriesAlone << "of"
                      << entryCount << "entries load alone; ClampToLong traps:" << clampTraps
                      << "; TypeDef_RANGED of a complex type:" << rangedComplexTraps;
    qInfo().noquote() << "corpus: entries whose declaration Xerces rejects, references to other modules discounted:"
                      << rejectedAlone << "of" << entryCount << "entry by entry," << rejectedWithLookup << "of" << entryCount
                      << "with the module as the lookup";
    // Each of them fails on a cause of its own, which the references and widths now avoid.
    QCOMPARE(rejectedAlone, 0);
    QCOMPARE(rejectedWithLookup, 0);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestSchemaValidity)
#include "tst_schemavalidity.moc"
