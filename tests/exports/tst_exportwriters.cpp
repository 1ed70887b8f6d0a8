// The four writers on small registry files: whole files compared with stored ones, the
// choices that change them, and what ends an export.
#include "ExportFixture.h"
#include "TestMain.h"

#include "ModuleTable.h"
#include "SchemaCheck.h"

#include <libxml/parser.h>

// Registering ExportOptions as a metatype lets wholeFiles_data use it as a QTest column and
// wholeFiles read it back with QFETCH.
Q_DECLARE_METATYPE(tessera::exports::ExportOptions)

using namespace tessera::exports;
using namespace tessera::exports::testing;

namespace {

// The XSD fragment for the Speed data element; its maxInclusive of 8191 agrees with the entry's
// DATA-TYPE of INTEGER (0..8191), and its lines are joined with CR LF like the rest of the fixture
// text.
const QString kSchemaDe = u"<xsd:simpleType name=\"Speed\">\r\n  <xsd:restriction base=\"xsd:unsignedShort\">\r\n"
                          "    <xsd:maxInclusive value=\"8191\"/>\r\n  </xsd:restriction>\r\n</xsd:simpleType>"_s;
// The message's fragment declares an element of type Speed, which only kSchemaDe defines, so a
// schema holding this message loads only when the data element table is exported with it.
const QString kSchemaMsg = u"<xsd:complexType name=\"VehicleMotion\">\r\n  <xsd:sequence>\r\n"
                           "    <xsd:element name=\"speed\" type=\"Speed\"/>\r\n"
                           "    <xsd:element name=\"when\" type=\"xsd:dateTime\"/>\r\n"
                           "  </xsd:sequence>\r\n</xsd:complexType>"_s;

// Three data elements, each covering cases the stored files fix: a full entry with identifier 1234
// and a two-line definition; an identifier of 0 with quotes, ampersand, angle brackets and "--" in
// REMARKS, an empty Keyword, a rule starting with "--" and the tag "NONE"; and a non-numeric
// identifier text with a non-ASCII and markup-laden name and the tag "none".
QList<Entry> dataElements()
{
    return {
        {{u"DESCRIPTIVE-NAME"_s, u"Vehicle Speed"_s},
         {u"ASN1-NAME"_s, u"Speed"_s},
         {u"DATACONCEPT-IDENTIFIER"_s, 1234},
         {u"DATACONCEPT-VERSION"_s, 2},
         {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
         {u"DEFINITION"_s, u"The speed of the vehicle\r\nover ground."_s},
         {u"DATA-TYPE"_s, u"INTEGER (0..8191)"_s},
         {u"View"_s, u"Roadside"_s},
         {u"UNITS"_s, u"0.02 m/s"_s},
         {u"source"_s, u"SAE J2354 ATIS"_s},
         {u"XML-TAG"_s, u"Speed"_s},
         {u"XML-SCHEMA"_s, kSchemaDe}},
        {{u"DESCRIPTIVE-NAME"_s, u"Vehicle Heading"_s},
         {u"ASN1-NAME"_s, u"Heading"_s},
         {u"DATACONCEPT-IDENTIFIER"_s, 0},
         {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
         {u"REMARKS"_s, u"a--b & <c> 'q' \"d\""_s},
         {u"Keyword"_s, QString()},
         {u"VALID-VALUE-RULE"_s, u"-- degrees"_s},
         {u"XML-TAG"_s, u"NONE"_s},
         {u"XML-SCHEMA"_s, u"<xsd:simpleType name=\"Heading\"/>"_s}},
        {{u"DESCRIPTIVE-NAME"_s, u"Caf\u00e9 \"Stop\" <A&B>"_s},
         {u"ASN1-NAME"_s, u"CafeStop"_s},
         {u"DATACONCEPT-IDENTIFIER"_s, u"n/a"_s},
         {u"DATA-TYPE"_s, u"BOOLEAN"_s},
         {u"XML-TAG"_s, u"none"_s}},
    };
}

// One Data Frame whose body refers to Speed and to DDateTime; DDateTime is defined only in the
// MYMODstubs.txt file that initTestCase writes.
QList<Entry> messages()
{
    return {{{u"DESCRIPTIVE-NAME"_s, u"Vehicle Motion"_s},
             {u"ASN1-NAME"_s, u"VehicleMotion"_s},
             {u"DATACONCEPT-IDENTIFIER"_s, 77},
             {u"DATACONCEPT-TYPE"_s, u"Data Frame"_s},
             {u"DATA-TYPE"_s, u"SEQUENCE"_s},
             {u"MESSAGE-BODY"_s, u"{\r\n   speed Speed,\r\n   when  DDateTime\r\n}"_s},
             {u"XML-TAG"_s, u"VehicleMotion"_s},
             {u"XML-SCHEMA"_s, kSchemaMsg}}};
}

// Six foreign entries that differ only in their source text, so module matching is tested on an
// exact "SAE J2735", a lower-case copy, a Null, a copy padded with blanks, a second J2735 entry
// and "Orphan Body".
QList<Entry> foreignElements()
{
    // Each entry is keyed by its ASN.1 name, with "<name> name" as its descriptive name and the
    // same INTEGER (0..127) type.
    auto entry = [](const QString &name, const QVariant &source) {
        return Entry{{u"DESCRIPTIVE-NAME"_s, name + u" name"_s},
                     {u"ASN1-NAME"_s, name},
                     {u"DATA-TYPE"_s, u"INTEGER (0..127)"_s},
                     {u"source"_s, source}};
    };
    return {entry(u"MsgCount"_s, u"SAE J2735"_s), entry(u"Lower"_s, u"sae j2735"_s),
            entry(u"NoSource"_s, QVariant()), entry(u"EventId"_s, u" IEEE 1512 "_s),
            entry(u"DSecond"_s, u"SAE J2735"_s), entry(u"Orphan"_s, u"Orphan Body"_s)};
}

// Pairs of module name and source body; "Orphan Body" is paired with an empty module name, and the
// three pairs are not in name order.
SourceMap sourceMap()
{
    return {{u"IM"_s, u"IEEE 1512"_s}, {QString(), u"Orphan Body"_s}, {u"DSRC"_s, u"SAE J2735"_s}};
}

// Well-formed and namespace-well-formed in libxml2.
QString xmlProblem(const QByteArray &bytes)
{
    // The function returns an empty string when libxml2 reads the bytes as a well-formed,
    // namespace-well-formed document. Otherwise it returns the parser's last message and its line.
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    // XML_PARSE_NONET keeps the parser off the network. NOERROR and NOWARNING stop libxml2
    // printing, because the message is taken from the context instead.
    xmlDocPtr doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), "export.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QString problem;
    // A document can come back even though a flag is cleared, so both flags are tested as well as
    // the pointer.
    if (!doc || !context->wellFormed || !context->nsWellFormed) {
        const xmlError *error = xmlCtxtGetLastError(context);
        // When libxml2 left no error or no message text, the fixed text "not well-formed" is used
        // so that a failure is never reported as empty.
        problem = error && error->message ? QString::fromUtf8(error->message).trimmed() : u"not well-formed"_s;
        if (error)
            problem += u" (line "_s + QString::number(error->line) + u')';
    }
    // The document exists only when parsing produced one; the context is freed on every path.
    if (doc)
        xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    return problem;
}

} // namespace

// All tests share one registry, built once in initTestCase in a temporary folder that lives as
// long as the test object.
class ExportWritersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_registry;
    FixedNow m_now;

    // The values in tables switch tables[0], [1] and [2] in order; the rows pass {false, false,
    // true} for foreign-only exports. By default all three tables are on.
    ExportOptions options(const QString &output, std::initializer_list<bool> tables = {true, true, true}) const
    {
        ExportOptions o;
        o.registryPath = m_registry;
        o.outputPath = m_dir.filePath(output);
        o.controlDatabase = builtFile(u"Tessera_Settings.mdb"_s);
        o.stubFolder = m_dir.filePath(u"stubs"_s);
        o.sourceMap = sourceMap();
        int i = 0;
        for (bool on : tables)
            o.tables[i++] = on;
        return o;
    }

private slots:
    // The stubs folder gets MYMODstubs.txt, which defines DDateTime, so the local module's body
    // resolves.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_registry = m_dir.filePath(u"registry.mdb"_s);
        Registry(m_registry)
            .table(u"DEs"_s, dataElements())
            .table(u"MSGs"_s, messages())
            .table(u"ExternalDEs"_s, foreignElements());
        QDir(m_dir.path()).mkpath(u"stubs"_s);
        QFile local(m_dir.filePath(u"stubs/MYMODstubs.txt"_s));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("DDateTime ::= INTEGER\r\n");
        local.close();
        // Opening with WriteOnly creates DSRCstubs.txt with zero length, giving the DSRC module a
        // stub file with no content; the file closes when it goes out of scope.
        QFile empty(m_dir.filePath(u"stubs/DSRCstubs.txt"_s));
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }

    void wholeFiles_data()
    {
        // The format is stored as an int, so this column needs no metatype for the enum.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<ExportOptions>("opts");

        ExportOptions ieee = options(u"IEEE_OUT.txt"_s);
        ieee.matchIds = true;
        ieee.appendToNames = true;
        // The phrase has blanks and a no-break space (U+00A0) around it; the stored file fixes how
        // that padding shows up in the names.
        ieee.phrase = u"  Draft_ \u00a0"_s;
        QTest::newRow("ieee: every table, identifiers, phrase") << int(ExportFormat::Ieee) << u"ieee_all.txt"_s << ieee;
        QTest::newRow("ieee: foreign only, plain") << int(ExportFormat::Ieee) << u"ieee_foreign.txt"_s
                                                   << options(u"IEEE_OUT.txt"_s, {false, false, true});

        ExportOptions asn = options(u"Source.txt"_s);
        asn.appendToNames = true;
        asn.phrase = u"X_"_s;
        QTest::newRow("asn: modules and stub files") << int(ExportFormat::Asn) << u"asn_all.txt"_s << asn;
        ExportOptions foreign = options(u"Source.txt"_s, {false, false, true});
        foreign.appendStubs = false;
        QTest::newRow("asn: foreign only, no stubs") << int(ExportFormat::Asn) << u"asn_foreign.txt"_s << foreign;

        ExportOptions xml = options(u"XML_OUT.xml"_s);
        xml.appendToNames = true;
        xml.phrase = u"Draft_"_s;
        QTest::newRow("xml: every table") << int(ExportFormat::Xml) << u"xml_all.xml"_s << xml;
        QTest::newRow("xml: no table") << int(ExportFormat::Xml) << u"xml_none.xml"_s
                                       << options(u"XML_OUT.xml"_s, {false, false, false});

        ExportOptions schema = options(u"XML_Schema.xsd"_s, {true, true, false});
        schema.appendToTags = true;
        schema.phrase = u" Draft_ "_s;
        QTest::newRow("schema: prefix on names and references") << int(ExportFormat::Schema)
                                                                 << u"schema_prefix.xsd"_s << schema;
        QTest::newRow("schema: data elements") << int(ExportFormat::Schema) << u"schema_de.xsd"_s
                                               << options(u"XML_Schema.xsd"_s, {true, false, false});
    }

    void wholeFiles()
    {
        QFETCH(int, format);
        QFETCH(QString, expected);
        QFETCH(ExportOptions, opts);
        ExportHost host;
        QStringList asked;
        QStringList offers;
        // Every question is recorded. The answer " MYMOD " is padded with blanks, and once trimmed
        // it matches the stub file written in initTestCase.
        host.askModuleName = [&](const QString &caption, const QStringList &, const QString &offered) {
            asked << caption;
            offers << offered;
            return u" MYMOD "_s;
        };
        const ExportResult result = runExport(ExportFormat(format), opts, host);
        QVERIFY2(result.ok, qPrintable(result.error));
        // XML and schema output is read as UTF-8; the IEEE and ASN.1 files are not.
        const bool utf8 = format == int(ExportFormat::Xml) || format == int(ExportFormat::Schema);
        const QByteArray bytes = readBytes(opts.outputPath);
        const QString text =
            normalised(bytes, utf8, m_dir.path(), {u"<!-- From node "_s});
        QVERIFY(matchesExpected(text, expected, utf8));
        // Every line ends with CR LF; no bare line feed.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // Only ASN.1 exports that include data elements or messages must ask exactly one question,
        // with that caption and "TEST" as the offered name; every other row must ask nothing.
        const bool local = format == int(ExportFormat::Asn) && (opts.tables[0] || opts.tables[1]);
        QCOMPARE(asked, local ? QStringList{u"Name your \"Local\" module..."_s} : QStringList());
        QCOMPARE(offers, local ? QStringList{u"TEST"_s} : QStringList());
        // Beyond matching the stored file, UTF-8 output must also parse in libxml2.
        if (utf8)
            QCOMPARE(xmlProblem(bytes), QString());
        // A schema export must have run its check and found no problem; the first problem's
        // message is shown when it fails.
        if (format == int(ExportFormat::Schema)) {
            QVERIFY(result.schemaChecked);
            QVERIFY2(result.schemaProblems.isEmpty(), qPrintable(result.schemaProblems.value(0).message));
        }
    }

    void completionCounts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("line");
        // The counts 3, 1 and 6 are the entries the fixture puts in DEs, MSGs and ExternalDEs,
        // with all three tables switched on by options().
        QTest::newRow("ieee skips foreign by choice")
            << int(ExportFormat::Ieee) << u"Output Complete.     3 DEs  1 MSGs  6 Foriegn. Into file: "_s;
        QTest::newRow("schema counts skipped entries")
            << int(ExportFormat::Schema) << u"Output Complete.     3 DEs  1 MSGs  6 Foriegn. Into file: "_s;
    }

    void completionCounts()
    {
        QFETCH(int, format);
        QFETCH(QString, line);
        ExportOptions o = options(u"counts.out"_s);
        // With validation off, the schema row depends only on the writer, not on the schema check.
        o.validateSchema = false;
        const ExportResult result = runExport(ExportFormat(format), o, {});
        QVERIFY2(result.ok, qPrintable(result.error));
        // The completion text is the fixed line followed directly by the output path.
        QCOMPARE(result.completion, line + o.outputPath);
    }

    void localModuleName_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        // An answer equal to the offered "TEST" keeps that name, an all-blank answer falls back to
        // "Local", and any other answer is trimmed.
        QTest::newRow("cancelled: the offered text") << u"TEST"_s << u"TEST"_s;
        QTest::newRow("only blanks") << u"   "_s << u"Local"_s;
        QTest::newRow("trimmed") << u"  J2735 "_s << u"J2735"_s;
    }

    void localModuleName()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        ExportOptions o = options(u"name.txt"_s, {true, false, false});
        o.appendStubs = false;
        ExportHost host;
        host.askModuleName = [&](const QString &, const QStringList &, const QString &) { return answer; };
        // ExportASN is called directly with only data elements and no stubs, so the module name is
        // the only thing the answer changes.
        QVERIFY(ExportASN(o, host).ok);
        // The ASN.1 file is decoded as cp1252, the same non-UTF-8 path wholeFiles takes for it.
        const QString text = tessera::cp1252::decode(readBytes(o.outputPath));
        // Both the module header and the closing comment carry the chosen name.
        QVERIFY(text.contains(u"\r\n"_s + name + u" DEFINITIONS AUTOMATIC TAGS::= BEGIN \r\n"_s));
        QVERIFY(text.contains(u"\r\n-- end of the "_s + name + u" module.\r\n"_s));
    }

    // The map holds 150 modules, M0 to M149, and they are packed in reverse. Slot 0 is taken
    // before any pack, so the count is 151: Body 149 is packed first and lands in slot 1 as M149,
    // and Body 0 is packed last and lands in slot 150 as M0.
    void moduleTableGrowsWithoutLimit()
    {
        SourceMap map;
        for (int i = 0; i < 150; ++i)
            map.append({u"M"_s + QString::number(i), u"Body "_s + QString::number(i)});
        ModuleTable modules(map);
        for (int i = 149; i >= 0; --i)
            modules.PackToArray(u"Body "_s + QString::number(i), u"x"_s);
        QCOMPARE(modules.count(), 151);
        QCOMPARE(modules.at(1).name, u"M149"_s);
        QCOMPARE(modules.at(150).name, u"M0"_s);
        // A source of only blanks maps to slot 0.
        QCOMPARE(modules.MapSource(u"  "_s), 0);
    }

    // Names and texts that would break the XML: a folder with "--" in the output path, field
    // names that are no XML names, and characters XML cannot carry.
    void xmlStaysWellFormed()
    {
        // The folder name holds "--", which XML comments cannot contain, and ends in "-"; the
        // output path built on it must still yield well-formed XML.
        const QString dir = m_dir.filePath(u"a--b-"_s);
        QVERIFY(QDir().mkpath(dir));
        const QString registry = dir + u"/odd.mdb"_s;
        Registry odd(registry);
        odd.table(u"DEs"_s, {{{u"DESCRIPTIVE-NAME"_s, u"x\"<&"_s},
                              {u"REMARKS"_s, u"bell\u0007 here"_s},
                              {u"XML-TAG"_s, u"T"_s}}});
        // These columns have a dot, a leading digit, a comma, a space and "=" in their names, none
        // of which XML names allow. The expected tags are <Speed_Max> and <_1st_-Field_>.
        odd.exec(u"ALTER TABLE DEs ADD COLUMN \"Speed.Max\" TEXT"_s, {});
        odd.exec(u"ALTER TABLE DEs ADD COLUMN \"1st, Field=\" TEXT"_s, {});
        odd.exec(u"UPDATE DEs SET \"Speed.Max\" = '9', \"1st, Field=\" = ''"_s, {});
        ExportOptions o = options(QString());
        o.registryPath = registry;
        o.outputPath = dir + u"/out--.xml"_s;
        QVERIFY(ExportXML(o, {}).ok);
        const QByteArray bytes = readBytes(o.outputPath);
        QCOMPARE(xmlProblem(bytes), QString());
        const QString text = QString::fromUtf8(bytes);
        QVERIFY(text.contains(u"<element  NAME=\"x&quot;&lt;&amp;\" RECORD=\"1\">"_s));
        QVERIFY(text.contains(u"<Speed_Max>9</Speed_Max>"_s));
        QVERIFY(text.contains(u"<_1st_-Field_></_1st_-Field_>"_s));
        // The BEL character (U+0007) cannot appear in XML 1.0 and is expected as "?".
        QVERIFY(text.contains(u"<REMARKS>bell? here</REMARKS>"_s));

        // The schema writer is run on the same registry and folder and must stay well-formed as
        // well.
        o.outputPath = dir + u"/out--.xsd"_s;
        QVERIFY(ExportSchema(o, {}).ok);
        QCOMPARE(xmlProblem(readBytes(o.outputPath)), QString());
    }

    // The schema check names the entry whose fragment holds the fault.
    void schemaProblemsNameTheEntry()
    {
        const QString registry = m_dir.filePath(u"broken.mdb"_s);
        // Good restricts xsd:int and loads, while Bad declares an element of type Missing, which
        // nothing defines.
        Registry(registry).table(
            u"DEs"_s, {{{u"ASN1-NAME"_s, u"Good"_s}, {u"XML-TAG"_s, u"Good"_s},
                        {u"XML-SCHEMA"_s, u"<xsd:simpleType name=\"Good\">\r\n<xsd:restriction base=\"xsd:int\"/>\r\n</xsd:simpleType>"_s}},
                       {{u"ASN1-NAME"_s, u"Bad"_s}, {u"XML-TAG"_s, u"Bad"_s},
                        {u"XML-SCHEMA"_s, u"<xsd:complexType name=\"Bad\">\r\n<xsd:sequence>\r\n<xsd:element name=\"a\" type=\"Missing\"/>\r\n</xsd:sequence>\r\n</xsd:complexType>"_s}}});
        ExportOptions o = options(u"broken.xsd"_s, {true, false, false});
        o.registryPath = registry;
        const ExportResult result = ExportSchema(o, {});
        // A schema that does not load still counts as a finished export. The problems are
        // reported, each names Bad in DEs, and the completion line gives their count.
        QVERIFY(result.ok);
        QVERIFY(result.schemaChecked);
        QVERIFY(!result.schemaProblems.isEmpty());
        for (const SchemaProblem &p : result.schemaProblems) {
            QCOMPARE(p.entry, u"Bad"_s);
            QCOMPARE(p.table, u"DEs"_s);
        }
        QVERIFY(result.completion.contains(u"does not load in an XML Schema processor: "_s
                                           + QString::number(result.schemaProblems.size()) + u" error"_s));
    }

    void failures_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("registry");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("named");

        // An empty registry column keeps the shared fixture registry; a name is looked up in the
        // temporary folder.
        QTest::newRow("registry missing") << int(ExportFormat::Xml) << u"missing.mdb"_s << u"out.txt"_s
                                          << u"missing.mdb: No such file or directory"_s;
        QTest::newRow("output folder missing") << int(ExportFormat::Ieee) << QString() << u"nofolder/out.txt"_s
                                               << u"nofolder/out.txt"_s;
        QTest::newRow("field missing") << int(ExportFormat::Ieee) << u"nofadd.mdb"_s << u"out.txt"_s
                                       << u"has no field FADD-ID."_s;
        QTest::newRow("schema field missing") << int(ExportFormat::Schema) << u"nofadd.mdb"_s << u"out.txt"_s
                                              << u"has no field XML-SCHEMA."_s;
        // "registry.mdb" in the temporary folder is the fixture registry itself, so this row
        // writes onto the file being read.
        QTest::newRow("output is the registry") << int(ExportFormat::Asn) << QString() << u"registry.mdb"_s
                                                << u"is a database the export reads"_s;
    }

    void failures()
    {
        QFETCH(int, format);
        QFETCH(QString, registry);
        QFETCH(QString, output);
        QFETCH(QString, named);
        // The registry without FADD-ID and XML-SCHEMA is built on the first row that reaches here
        // and reused by the later rows.
        const QString lacking = m_dir.filePath(u"nofadd.mdb"_s);
        if (!QFileInfo::exists(lacking))
            Registry(lacking).table(u"DEs"_s, {{{u"ASN1-NAME"_s, u"A"_s}}}, {u"FADD-ID"_s, u"XML-SCHEMA"_s});
        ExportOptions o = options(output);
        if (!registry.isEmpty())
            o.registryPath = m_dir.filePath(registry);
        // An earlier run's file of the same name is not presented as this run's output.
        const bool outputIsRegistry = o.outputPath == o.registryPath;
        // A copy of the fixture registry's bytes is taken first, so the registry-as-output row can
        // show the registry was left untouched.
        const QByteArray registryBefore = readBytes(m_registry);
        // A stale file is planted wherever its folder exists, so a failed run must remove it
        // rather than leave it looking like output.
        if (!outputIsRegistry && QFileInfo(o.outputPath).dir().exists()) {
            QFile old(o.outputPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an earlier export\r\n");
        }
        const ExportResult result = runExport(ExportFormat(format), o, {});
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(named), qPrintable(result.error));
        if (outputIsRegistry)
            QCOMPARE(readBytes(m_registry), registryBefore);
        else
            QVERIFY(!QFileInfo::exists(o.outputPath));
    }
};

TESSERA_TEST_GUILESS_MAIN(ExportWritersTest)
#include "tst_exportwriters.moc"
