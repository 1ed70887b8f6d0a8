/*
 * Runs the built asn2xsd program as a child process: each entry goes in on standard input, and the
 * test compares the exit code, standard output and standard error. databaseProblemIsReported also
 * drives AsnToXsd directly with a RecordingHost. initTestCase runs first and creates a file that
 * is not a database; its path replaces NOT_A_DATABASE in exitStatus rows and is handed to the
 * engine. The rows expect exit code 0 for a converted entry, 1 for a failed or partly lost entry,
 * and 2 for a usage, file or database problem.
 */
#include "Cp1252.h"
#include "EngineFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

using namespace tessera;

namespace {

// What a run of the program gave. A process that could not be started, or that crashed,
// has exit code -1 and the reason in `err`: QProcess reports 0 for a program that never
// ran, which would pass for success.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program from TESSERA_PROGRAM_DIR and writes the whole input. It allows 60 s to start
// and 120 s to finish. Output and error are read as UTF-8 even after a timeout or crash, and the
// reason is appended to err. exitCode leaves -1 only after a normal exit.
Run asn2xsd(const QStringList &arguments, const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral(TESSERA_PROGRAM_DIR "/asn2xsd"), arguments);
    if (!p.waitForStarted(60000))
        return {-1, {}, QStringLiteral("asn2xsd did not start: ") + p.errorString()};
    p.write(input);
    // Closing the write channel gives the program end of input; a program that reads standard
    // input to its end would otherwise wait until the timeout.
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(120000);
    Run run{-1, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    if (!finished)
        run.err += QStringLiteral("asn2xsd did not finish: ") + p.errorString();
    else if (p.exitStatus() != QProcess::NormalExit)
        run.err += QStringLiteral("asn2xsd crashed: ") + p.errorString();
    else
        run.exitCode = p.exitCode();
    return run;
}

// Ends each line with CRLF, the line end the program writes to standard output. An empty list
// gives an empty string.
QString lines(std::initializer_list<const char *> list)
{
    QString text;
    for (const char *line : list)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

} // namespace

class TestCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void convertsAnEntry();
    void exitStatus_data();
    void exitStatus();
    void options_data();
    void options();
    void windows1252Input();
    void databaseProblemIsReported();

private:
    // The temporary directory lives as long as the test object, so the file made in initTestCase
    // stays for every slot and is removed with the object.
    QTemporaryDir m_dir;
    QString m_notADatabase;
};

// Plain text is written under a database file name, so reading it gets past the file-not-found
// check and fails on its format instead.
void TestCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_notADatabase = m_dir.filePath(QStringLiteral("Tessera_Settings.mdb"));
    QFile file(m_notADatabase);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a database");
}

// A SEQUENCE with one OPTIONAL component becomes a complexType whose optional element has
// minOccurs="0". The XML uses CRLF line ends, while the progress lines on standard error end in
// LF.
void TestCommand::convertsAnEntry()
{
    const Run run = asn2xsd({}, "Pos ::= SEQUENCE {\n  lat Latitude,\n  long Longitude OPTIONAL\n}\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, lines({"<xsd:complexType name=\"Pos\">",
                             "    <xsd:sequence>",
              "      <xsd:element name=\"lat\" type=\"Latitude\"/>",
              "      <xsd:element name=\"long\" type=\"Longitude\" minOccurs=\"0\"/>",
              "    </xsd:sequence>",
              "</xsd:complexType>"}));
    QCOMPARE(run.err, QStringLiteral("Parsing ASN.1 for this entry...  Done.\nBuilding XML for this entry...  Done.\n"));
}

// err only has to be the start of standard error. built is the two progress lines of a clean run.
// illFormed shows that the build step still runs after a failed parse.
void TestCommand::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err"); // the start of standard error
    // NOT_A_DATABASE stands for the path of a file that exists and is not a database.
    auto row = [](const char *name, std::initializer_list<const char *> arguments, const char *input, int code,
                  const char *err) {
        QStringList list;
        for (const char *a : arguments)
            list.append(QString::fromUtf8(a));
        QTest::newRow(name) << list << QByteArray(input) << code << QString::fromUtf8(err);
    };
    const char *const built = "Parsing ASN.1 for this entry...  Done.\nBuilding XML for this entry...  Done.\n";
    const char *const illFormed = "The ASN.1 seems to be ill formed or bad. Run with --dump to print the parsed "
                                  "results on standard output.  Done.\nBuilding XML for this entry...  Done.\n";
    row("good", {}, "A ::= BOOLEAN", 0, built);
    row("bad entry", {}, "a ::= BOOLEAN", 1, illFormed);
    row("empty", {}, "", 1, illFormed);
    row("unknown option", {"--frob"}, "A ::= BOOLEAN", 2, "asn2xsd: unknown option --frob\n");
    row("bad encoding", {"--encoding", "rot13"}, "", 2, "asn2xsd: unknown encoding rot13 (none, base64 or hex)\n");
    row("missing settings", {"--settings", "/nonexistent.mdb"}, "A ::= BOOLEAN", 2,
        "asn2xsd: cannot read the control database /nonexistent.mdb: No such file or directory\n");
    // Unlike the other exit-2 rows, this problem shows only during parsing, after the first
    // progress line, and is reported as a stopped conversion.
    row("settings not a database", {"--settings", "NOT_A_DATABASE"}, "A ::= BOOLEAN", 2,
        "Parsing ASN.1 for this entry...\nThe conversion stopped on a problem: Unrecognized database format "
        "'NOT_A_DATABASE'. The file is not a database this program can read. (3343)\n");
    row("missing file", {"/nonexistent.asn"}, "", 2, "asn2xsd: cannot read /nonexistent.asn: No such file or directory\n");
    row("dump and enums", {"--dump", "--enums"}, "", 2, "asn2xsd: --dump and --enums cannot be used together\n");
    // A result that lost part of the entry says what and is no success.
    const std::string lost = std::string(built) + "asn2xsd: not converted: ";
    // The temporary string from lost + ... lives until row returns, and row copies it into a
    // QString.
    row("missing closing brace", {}, "A ::= SEQUENCE {\n  a INTEGER,\n  b BOOLEAN\n", 1,
        (lost + "A \"{\" has no matching \"}\": the body of A is not converted.\n").c_str());
    row("unclosed constraint", {}, "A ::= SEQUENCE {\n  a INTEGER (0..7,\n  b BOOLEAN\n}", 1,
        (lost + "A \"(\" has no matching \")\": the constraint of a is not converted.\n").c_str());
    row("text after the assignment", {}, "A ::= SEQUENCE { a INTEGER } b BOOLEAN }", 1,
        (lost + "The text after the type assignment is not converted: b BOOLEAN }\n").c_str());
    row("component not read", {}, "A ::= SEQUENCE { ..., Lat Latitude, b INTEGER DEFAULT 5 }", 1,
        (lost + "\"Lat Latitude\" is not read as a component (a name in lower case and a type in upper case): "
                "it is skipped.\n").c_str());
    // 99 INTEGER components plus "last" make 100 components, so 101 records with the root. That is
    // past the 100-record limit, and the run exits with 1 after both progress lines.
    QString tooMany = QStringLiteral("Big ::= SEQUENCE {\n");
    for (int i = 0; i < 99; ++i)
        tooMany += QStringLiteral("  c%1 INTEGER,\n").arg(i);
    tooMany += QStringLiteral("  last BOOLEAN\n}");
    // This row is built directly, not through row, because its expected error is joined from
    // QString parts.
    QTest::newRow("way too complex") << QStringList() << tooMany.toUtf8() << 1 << QString::fromUtf8(built)
                                                                                         + QStringLiteral("asn2xsd: Unable to Parse the ASN.1: This ASN entry is way too complex");
    // Deep nesting ends at the limit, without a stack or memory running away, and says so.
    QTest::newRow("200000 nested braces") << QStringList() << QByteArray("A ::= SEQUENCE ") + QByteArray(200000, '{') + QByteArray(200000, '}')
                                          << 1 << QString::fromUtf8(built)
                                                 + QStringLiteral("asn2xsd: Unable to Parse the ASN.1: This ASN entry is way too complex, "
                                                                  "with over 100 entries found. Simplifiy it, or correct it and try again. "
                                                                  "Run with --dump to print the parsed results on standard output.\n"
                                                                  "asn2xsd: not converted: A body without a name and a type is not converted: \"{ { {");
    // An option value that is not a valid XML name is refused with exit code 2. A missing ITIS
    // file given with --itis is refused with 2 as well.
    row("tag not an XML name", {"--tag", "1st speed"}, "A ::= BOOLEAN", 2, "asn2xsd: --tag 1st speed is not a valid XML name\n");
    row("missing ITIS database", {"--itis", "/nonexistent.mdb"}, "A ::= BOOLEAN", 2,
        "asn2xsd: cannot read the ITIS database /nonexistent.mdb: No such file or directory\n");
}

// The text NOT_A_DATABASE is replaced by the initTestCase file in both the arguments and the
// expected error. On failure the whole standard error is printed.
void TestCommand::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, err);
    arguments.replaceInStrings(QStringLiteral("NOT_A_DATABASE"), m_notADatabase);
    err.replace(QStringLiteral("NOT_A_DATABASE"), m_notADatabase);
    const Run run = asn2xsd(arguments, input);
    QCOMPARE(run.exitCode, code);
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
}

void TestCommand::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out"); // the whole of standard output
    auto row = [](const char *name, std::initializer_list<const char *> arguments, const char *input, const QString &out) {
        QStringList list;
        for (const char *a : arguments)
            list.append(QString::fromUtf8(a));
        QTest::newRow(name) << list << QByteArray(input) << out;
    };
    // A comment continued on a second "--" line becomes two documentation lines, each trimmed. The
    // range (0..100) maps to unsignedByte with maxInclusive 100.
    row("plain", {}, "Count ::= INTEGER (0..100) -- how many\n--   of them",
        lines({"<xsd:simpleType name=\"Count\">",
               "  <xsd:annotation>",
               "    <xsd:documentation>",
               "      how many",
               "      of them",
               "    </xsd:documentation>",
               "  </xsd:annotation>",
               "    <xsd:restriction base=\"xsd:unsignedByte\">",
               "      <xsd:maxInclusive value=\"100\"/>",
               "    </xsd:restriction>",
               "</xsd:simpleType>"}));
    // With --preserve-ws the spacing after each "--" is kept: one extra space on the first line
    // and three on the second, added to the indent.
    row("preserve white space", {"--preserve-ws"}, "Count ::= INTEGER (0..100) -- how many\n--   of them",
        lines({"<xsd:simpleType name=\"Count\">",
               "  <xsd:annotation>",
               "    <xsd:documentation>",
               "       how many",
               "         of them",
               "    </xsd:documentation>",
               "  </xsd:annotation>",
               "    <xsd:restriction base=\"xsd:unsignedByte\">",
               "      <xsd:maxInclusive value=\"100\"/>",
               "    </xsd:restriction>",
               "</xsd:simpleType>"}));
    // USHORT becomes unsignedShort only with --fix-asn; without it the word itself becomes the
    // restriction base.
    row("fix ASN", {"--fix-asn"}, "Count ::= USHORT",
        lines({"<xsd:simpleType name=\"Count\">",
               "    <xsd:restriction base=\"xsd:unsignedShort\"/>",
               "</xsd:simpleType>"}));
    row("without fix ASN", {}, "Count ::= USHORT",
        lines({"<xsd:simpleType name=\"Count\">",
               "    <xsd:restriction base=\"USHORT\"/>",
               "</xsd:simpleType>"}));
    // With hex encoding, an OCTET STRING of SIZE (2) becomes a hexBinary-octets restriction of
    // length 4, two hex digits per octet.
    row("hex encoding", {"--encoding", "hex"}, "Crc ::= OCTET STRING (SIZE (2))",
        lines({"<xsd:complexType name=\"Crc\">",
               "    <xsd:simpleContent>",
               "      <xsd:restriction base=\"hexBinary-octets\">",
               "        <xsd:length value=\"4\"/>",
               "      </xsd:restriction>",
               "    </xsd:simpleContent>",
               "</xsd:complexType>"}));
    // --name replaces its space with a hyphen and names both the element and the type.
    // --make-element puts the element declaration before the type.
    row("name and element", {"--name", "Vehicle Speed", "--make-element"}, "Speed ::= INTEGER (0..10)",
        lines({"<xsd:element name=\"Vehicle-Speed\" type=\"Vehicle-Speed\"/>",
               "<xsd:simpleType name=\"Vehicle-Speed\">",
               "    <xsd:restriction base=\"xsd:unsignedByte\">",
               "      <xsd:maxInclusive value=\"10\"/>",
               "    </xsd:restriction>",
               "</xsd:simpleType>"}));
    // Without --name the entry is named by the first word, as a registry names it.
    row("parameterized name", {}, "RegionalExtension {Set} ::= SEQUENCE { id INTEGER (0..255) }",
        lines({"<xsd:complexType name=\"RegionalExtension\">",
               "    <xsd:sequence>",
               "      <xsd:element name=\"id\">",
               "        <xsd:simpleType>",
               "          <xsd:restriction base=\"xsd:unsignedByte\"/>",
               "        </xsd:simpleType>",
               "      </xsd:element>",
               "    </xsd:sequence>",
               "</xsd:complexType>"}));
    // With tag NONE, standard output holds only this notice, with no CRLF after it.
    row("tag NONE", {"--tag", "NONE"}, "Speed ::= INTEGER", QStringLiteral("No XML will be written for this entry."));
    // --debug puts the parse dump inside an XML comment before the schema and a build-start
    // comment after it. Record 0 has no link here, so its heading shows only the index.
    row("debug", {"--debug"}, "A ::= BOOLEAN",
        lines({"<!-- Debugging, results of parsing ASN.1: ",
               "Export of ASN.1 parsed results array at TIME",
               "The contents of the array fill up 1 entries.",
               "** Entry Index # 0",
               "Contents follow (all): ****************",
               "A  ::=  BOOLEAN",
               "***************************************",
               "Which is broken down into the following parts. ",
               "    element     : A",
               "    type        : BOOLEAN",
               "    enumeration : ",
               "    ranges      : ",
               "    comment     : ",
               "    optional    : False",
               " -->",
               "<xsd:simpleType name=\"A\">",
               "    <xsd:restriction base=\"xsd:boolean\"/>",
               "</xsd:simpleType>",
               "<!-- Starting XML build from parse array at: TIME -->"}));
    // --dump prints only the parsed array and no XML. --enums prints only the enumeration list,
    // each item indented by three spaces.
    row("dump", {"--dump"}, "A ::= SEQUENCE { b B }",
        lines({"",
               "Export of ASN.1 parsed results array at TIME",
               "The contents of the array fill up 2 entries.",
               "",
               "",
               "** Entry Index # 0 which is linked to 1",
               "Contents follow (all): ****************",
               "A  ::=  SEQUENCE  { b B }",
               "***************************************",
               "Which is broken down into the following parts. ",
               "    element     : A",
               "    type        : SEQUENCE",
               "    enumeration : { b B }",
               "    ranges      : ",
               "    comment     : ",
               "    optional    : False",
               "",
               "",
               "** Entry Index # 1 which is linked to 0 last leaf of the branch. ",
               "Which is broken down into the following parts. ",
               "    element     : b",
               "    type        : B",
               "    enumeration : ",
               "    ranges      : ",
               "    comment     : ",
               "    optional    : False",
               "",
               ""}));
    row("enums", {"--enums"}, "E ::= ENUMERATED { a (1), b (2) }",
        lines({"",
               "Export of Enumeration array at TIME",
               "The current enumeration list is:",
               "   a (1)",
               "   b (2)"}));
}

void TestCommand::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    const Run run = asn2xsd(arguments, input);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The dumps say when they were made.
    static const QRegularExpression time(QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M"));
    // Every match is replaced, since the debug output carries two timestamps; the rest of standard
    // output must match exactly.
    QCOMPARE(QString(run.out).replace(time, QStringLiteral("TIME")), out);
}

// The input is not valid UTF-8. The test expects é to survive into the documentation, with the
// first comment line ended by CRLF.
void TestCommand::windows1252Input()
{
    // "é" in Windows-1252 is one byte that is not valid UTF-8.
    const Run run = asn2xsd({}, cp1252::encode(QStringLiteral("Name ::= UTF8String -- caf\u00e9\r\n-- second")));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("caf\u00e9\r\n")));
}

// The engine is built on the non-database settings file: CreateXml fails, failed() reports it and
// the status names the problem. Neither state().building nor host.busy may be left set. A second
// engine on a copy of the program's settings file, with the same host, must then convert normally.
void TestCommand::databaseProblemIsReported()
{
    tessera::asn::RecordingHost host;
    tessera::asn::AsnToXsd engine(host, m_notADatabase, QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb"));
    engine.setEntry(QStringLiteral("A ::= BOOLEAN"), QStringLiteral("A"), QString());
    QVERIFY(!engine.CreateXml());
    QVERIFY(engine.failed());
    QVERIFY(engine.status().contains(QStringLiteral("The conversion stopped on a problem: ")));
    QVERIFY(!engine.state().building);
    QVERIFY(!host.busy);
    // Ready for the next step once the problem is gone.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Tessera_Settings.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb"), settings));
    tessera::asn::AsnToXsd again(host, settings, QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb"));
    again.setEntry(QStringLiteral("A ::= BOOLEAN"), QStringLiteral("A"), QString());
    QVERIFY(again.CreateXml());
    QVERIFY(!again.failed());
    QVERIFY(again.xmlText().contains(QStringLiteral("xsd:boolean")));

    // An ITIS file that cannot be read gives the warning entry in the window; the command
    // refuses a named one that is missing.
    const Run run = asn2xsd({QStringLiteral("--itis"), dir.filePath(QStringLiteral("ITIS_List.bad"))},
                            "C ::= ITIScodes (1..3)");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("asn2xsd: cannot read the ITIS database ")), qPrintable(run.err));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"
