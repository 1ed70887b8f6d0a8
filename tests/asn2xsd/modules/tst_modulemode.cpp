/*
 * Runs the built asn2xsd program as a child process on ASN.1 module files and checks its exit
 * code, its standard error, which schema files it writes and what they contain. Each test gives
 * the program a fresh QTemporaryDir as working folder, so relative inputs and outputs stay inside
 * it. The schemas are then loaded into the shared XsdValidator, and XML documents are validated
 * against them to show that ASN.1 ranges, sizes and imports carry over. Within a test,
 * loadSchemaFile comes before the validate calls that depend on it.
 */
#include "../XsdValidator.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one asn2xsd run: the exit code and everything written to standard error, plus any
// reason the run did not end normally.
struct Run {
    // Stays -1 when the program did not start, timed out or crashed, so no real exit code is
    // confused with those cases.
    int exitCode = -1;
    QString err;
};

// asn2xsd in `folder`. A program that could not start or crashed gives -1 with the reason.
Run asn2xsd(const QString &folder, const QStringList &arguments)
{
    QProcess p;
    // Relative file arguments and the default output folder are resolved inside the temporary
    // folder.
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(TESSERA_PROGRAM_DIR "/asn2xsd"), arguments);
    // A program that does not start within 60 seconds returns at once with Qt's error text.
    if (!p.waitForStarted(60000))
        return {-1, QStringLiteral("asn2xsd did not start: ") + p.errorString()};
    // Allows up to 300 seconds for the large corpus files used in semiModules().
    const bool finished = p.waitForFinished(300000);
    // Standard error is read even after a timeout, so whatever the program did print still appears
    // in failure messages.
    Run run{-1, QString::fromUtf8(p.readAllStandardError())};
    // The exit code is kept only after a normal exit. A crash or timeout keeps -1 and adds the
    // reason.
    if (finished && p.exitStatus() == QProcess::NormalExit)
        run.exitCode = p.exitCode();
    else
        run.err += QStringLiteral("asn2xsd did not finish normally: ") + p.errorString();
    return run;
}

QString fixture(const QString &name)
{
    // Test data paths are absolute, so they work from any working folder.
    return QStringLiteral(TESSERA_TEST_DATA "/") + name;
}

QString readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty text, so the checks that follow fail instead of
    // the test stopping.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// asn2xsd adds the module name to this base, so Traffic gets "urn:test:Traffic".
const QString Base = QStringLiteral("urn:test:");

} // namespace

class TestModuleMode : public QObject {
    Q_OBJECT
private slots:
    void importsBetweenModules();
    void informationObjects();
    void instances_data();
    void instances();
    void prefixedReferences();
    void missingNames();
    void standIns();
    void semiModules_data();
    void semiModules();
    void failures_data();
    void failures();
    void encodings_data();
    void encodings();

private:
    // Shared by all tests. Each test loads its own schema before it validates anything.
    XsdValidator m_validator;
};

void TestModuleMode::importsBetweenModules()
{
    QTemporaryDir dir;
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), fixture(QStringLiteral("Traffic.asn")),
                                         fixture(QStringLiteral("Geo.asn")), QStringLiteral("--out"), QStringLiteral("xsd"),
                                         QStringLiteral("--namespace-base"), Base});
    // Exit code 0 is required, and the run's standard error is shown when it is not.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Success is also shown by the written-files summary on standard error.
    QVERIFY2(run.err.contains(QStringLiteral("Files written: ")), qPrintable(run.err));
    const QString traffic = readAll(dir.filePath(QStringLiteral("xsd/Traffic.xsd")));
    const QString geo = readAll(dir.filePath(QStringLiteral("xsd/Geo.xsd")));
    QVERIFY(traffic.contains(QStringLiteral("targetNamespace=\"urn:test:Traffic\"")));
    QVERIFY(geo.contains(QStringLiteral("targetNamespace=\"urn:test:Geo\"")));
    // The import points at Geo.xsd by a bare file name, which works because "--out xsd" puts both
    // schemas in one folder.
    QVERIFY(traffic.contains(QStringLiteral("<xsd:import namespace=\"urn:test:Geo\" schemaLocation=\"Geo.xsd\"/>")));
    // The namespace prefix used for Geo references is the module name itself.
    QVERIFY(traffic.contains(QStringLiteral("xmlns:Geo=\"urn:test:Geo\"")));
    QVERIFY(traffic.contains(QStringLiteral("type=\"Geo:Position\"")));
    QVERIFY(!geo.contains(QStringLiteral("xsd:import")));
    // Elements for what nothing refers to: the incident, not the position it uses.
    QVERIFY(traffic.contains(QStringLiteral("<xsd:element name=\"Incident\" type=\"Incident\"/>")));
    QVERIFY(!geo.contains(QStringLiteral("<xsd:element name=\"Position\" type=")));
    // Every newline in the written schema is preceded by a carriage return.
    QVERIFY(traffic.contains(QStringLiteral("\r\n")) && !traffic.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    for (const QString &file : {QStringLiteral("Traffic.xsd"), QStringLiteral("Geo.xsd")}) {
        // Loading Traffic.xsd also pulls in Geo.xsd through its import, so this checks that the
        // two schemas agree.
        const QStringList errors = m_validator.loadSchemaFile(dir.filePath(QStringLiteral("xsd/") + file));
        QVERIFY2(errors.isEmpty(), qPrintable(file + QLatin1Char('\n') + errors.join(QLatin1Char('\n'))));
    }
}

// A message frame in the J2735 style: a class, an object set, a parameterized type imported
// with "{}", value references in a size. Classes and sets are skipped; the schemas load.
void TestModuleMode::informationObjects()
{
    QTemporaryDir dir;
    // Without "--out" the schemas are written straight into the working folder.
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), fixture(QStringLiteral("MessageFrame.asn")),
                                         fixture(QStringLiteral("Common.asn")), QStringLiteral("--namespace-base"), Base});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Skipped classes and object sets are reported on standard error, but the run still exits with
    // 0.
    for (const QString &skipped : {QStringLiteral("information object class MESSAGE-ID-AND-TYPE skipped"),
                                   QStringLiteral("information object set MessageTypes skipped"),
                                   QStringLiteral("information object class REG-EXT-ID-AND-TYPE skipped")})
        QVERIFY2(run.err.contains(skipped), qPrintable(run.err));
    const QString frame = readAll(dir.filePath(QStringLiteral("MessageFrame.xsd")));
    QVERIFY(frame.contains(QStringLiteral("type=\"Common:RegionalExtension\"")));
    // A size bound taken from value references is written as maxOccurs="4".
    QVERIFY(frame.contains(QStringLiteral("maxOccurs=\"4\"")));
    QVERIFY(frame.contains(QStringLiteral("<xsd:element name=\"BasicSafetyMessage\" type=\"BasicSafetyMessage\"/>")));
    // No type or element refers to the skipped class by name.
    QVERIFY(!frame.contains(QStringLiteral("MESSAGE-ID-AND-TYPE\"")));
    const QStringList errors = m_validator.loadSchemaFile(dir.filePath(QStringLiteral("MessageFrame.xsd")));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // %1 fills msgCnt, and the children of Common's types are qualified in Common's namespace.
    const QString document = QStringLiteral(
        "<BasicSafetyMessage xmlns=\"urn:test:MessageFrame\" xmlns:c=\"urn:test:Common\">"
        "<coreData><c:msgCnt>%1</c:msgCnt><c:secMark>100</c:secMark></coreData>"
        "<regional><regional-item><c:regionId>1</c:regionId><c:regExtValue><any/></c:regExtValue></regional-item>"
        "</regional></BasicSafetyMessage>");
    // 127 is accepted and 128 rejected, so msgCnt's upper bound reaches the schema as 127.
    QVERIFY(m_validator.validate(document.arg(127).toUtf8()).isEmpty());
    QVERIFY(!m_validator.validate(document.arg(128).toUtf8()).isEmpty());
}

void TestModuleMode::instances_data()
{
    // Each row gives the body of an Incident element and whether the schema must accept it.
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("valid");

    const QString where = QStringLiteral("<where><g:lat>40000000</g:lat><g:long>-75000000</g:long></where>");
    const QString point = QStringLiteral("<g:path-item><g:lat>1</g:lat><g:long>2</g:long><g:elev>30</g:elev></g:path-item>");
    // Eight path points are accepted, and the row with nine below is rejected, so the route's size
    // limit is 8.
    QTest::newRow("follows the ASN.1") << QStringLiteral("<id>7</id><severity>major</severity>") + where
                                              + QStringLiteral("<place>Elm Street</place><route>") + point.repeated(8)
                                              + QStringLiteral("</route>")
                                       << true;
    // An id of 65536 is rejected, so id has a bound below that.
    QTest::newRow("id out of range") << QStringLiteral("<id>65536</id><severity>major</severity>") + where << false;
    QTest::newRow("unknown severity") << QStringLiteral("<id>7</id><severity>huge</severity>") + where << false;
    // The latitude range is defined in Geo, so this row checks a limit that reaches Traffic
    // through an import.
    QTest::newRow("latitude out of the imported range")
        << QStringLiteral("<id>7</id><severity>minor</severity><where><g:lat>90000002</g:lat><g:long>0</g:long></where>")
        << false;
    QTest::newRow("route longer than maxPoints")
        << QStringLiteral("<id>7</id><severity>minor</severity>") + where + QStringLiteral("<route>") + point.repeated(9)
               + QStringLiteral("</route>")
        << false;
    // "Thirteen char" has 13 characters and is rejected, while "Elm Street" with 10 is accepted in
    // the first row.
    QTest::newRow("place longer than maxNameLength")
        << QStringLiteral("<id>7</id><severity>minor</severity>") + where + QStringLiteral("<place>Thirteen char</place>")
        << false;
    // Each Position needs both lat and long.
    QTest::newRow("position without longitude")
        << QStringLiteral("<id>7</id><severity>minor</severity><where><g:lat>1</g:lat></where>") << false;
}

void TestModuleMode::instances()
{
    QFETCH(QString, body);
    QFETCH(bool, valid);
    QTemporaryDir dir;
    // Geo is listed before Traffic here, the reverse of importsBetweenModules(), so the order of
    // the files must not matter.
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), fixture(QStringLiteral("Geo.asn")),
                                         fixture(QStringLiteral("Traffic.asn")), QStringLiteral("--namespace-base"), Base});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList errors = m_validator.loadSchemaFile(dir.filePath(QStringLiteral("Traffic.xsd")));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    const QString document = QStringLiteral("<?xml version=\"1.0\"?>\n<Incident xmlns=\"urn:test:Traffic\" "
                                            "xmlns:g=\"urn:test:Geo\">")
                             + body + QStringLiteral("</Incident>\n");
    const QStringList problems = m_validator.validate(document.toUtf8());
    // The document must produce no problems exactly when the row marks it valid.
    QVERIFY2(problems.isEmpty() == valid, qPrintable(problems.join(QLatin1Char('\n'))));
}

// "DSRC.Speed" and "NTCIP.Rate" name their modules; a name used without import is taken from
// the one given module that defines it.
void TestModuleMode::prefixedReferences()
{
    QTemporaryDir dir;
    // The modules are written into the temporary folder and given to asn2xsd by relative names.
    const std::pair<const char *, const char *> files[] = {
        {"Main.asn", "Main DEFINITIONS ::= BEGIN\nRec ::= SEQUENCE { speed DSRC.Speed, rate NTCIP.Rate, flag Extra }\nEND\n"},
        {"Dsrc.asn", "DSRC DEFINITIONS ::= BEGIN\nSpeed ::= INTEGER (0..8191)\nEND\n"},
        {"Ntcip.asn", "NTCIP DEFINITIONS ::= BEGIN\nRate ::= INTEGER (0..65535)\nExtra ::= BOOLEAN\nEND\n"},
    };
    QStringList arguments{QStringLiteral("--module")};
    for (const auto &[name, text] : files) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        arguments.append(QString::fromLatin1(name));
    }
    const Run run = asn2xsd(dir.path(), arguments + QStringList{QStringLiteral("--namespace-base"), Base});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Extra is used without any import, so asn2xsd takes it from NTCIP, the only module that
    // defines it, reports that on standard error and still exits with 0.
    QVERIFY2(run.err.contains(QStringLiteral("Main: Extra, which its IMPORTS do not name, is taken from module NTCIP")),
             qPrintable(run.err));
    const QString main = readAll(dir.filePath(QStringLiteral("Main.xsd")));
    // DSRC's prefix is written in lowercase, while NTCIP keeps its case, as the next two checks
    // expect.
    QVERIFY2(main.contains(QStringLiteral("type=\"dsrc:Speed\"")), qPrintable(main));
    QVERIFY(main.contains(QStringLiteral("type=\"NTCIP:Rate\"")));
    QVERIFY(main.contains(QStringLiteral("type=\"NTCIP:Extra\"")));
    QVERIFY(main.contains(QStringLiteral("xmlns:dsrc=\"urn:test:DSRC\"")));
    const QStringList errors = m_validator.loadSchemaFile(dir.filePath(QStringLiteral("Main.xsd")));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    const QString document = QStringLiteral("<Rec xmlns=\"urn:test:Main\"><speed>%1</speed><rate>7</rate><flag>true</flag></Rec>");
    // 8191 is accepted and 8192 rejected, which matches Speed's range 0..8191 in module DSRC.
    QVERIFY(m_validator.validate(document.arg(8191).toUtf8()).isEmpty());
    QVERIFY(!m_validator.validate(document.arg(8192).toUtf8()).isEmpty());
}

void TestModuleMode::missingNames()
{
    QTemporaryDir dir;
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), fixture(QStringLiteral("Report.asn")),
                                         fixture(QStringLiteral("Geo.asn"))});
    // Names that no given module defines end the run with exit code 1.
    QCOMPARE(run.exitCode, 1);
    // Each missing name is reported with its module and, when it was imported, with the module it
    // was imported from.
    QVERIFY2(run.err.contains(QStringLiteral("Report: VehicleID (imported from Fleet)")), qPrintable(run.err));
    // A prefixed reference to a module that was not given is reported as written.
    QVERIFY2(run.err.contains(QStringLiteral("Report: DSRC.Speed")), qPrintable(run.err));
    // Defined in the module itself, or imported from a given module: not missing.
    QVERIFY(!run.err.contains(QStringLiteral(": SpeedLimit")));
    QVERIFY(!run.err.contains(QStringLiteral(": Position")));
    // A schema with undefined names would not load: none is written.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestModuleMode::standIns()
{
    QTemporaryDir dir;
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), fixture(QStringLiteral("Report.asn")),
                                         fixture(QStringLiteral("Geo.asn")), QStringLiteral("--stub-missing"),
                                         QStringLiteral("--namespace-base"), Base});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // With "--stub-missing" the same input now succeeds, and each missing name is reported instead
    // of failing the run.
    QVERIFY2(run.err.contains(QStringLiteral("stand-in written for VehicleID (imported from Fleet)")), qPrintable(run.err));
    const QString report = readAll(dir.filePath(QStringLiteral("Report.xsd")));
    QVERIFY(report.contains(QStringLiteral("<!-- Stand-in for VehicleID (imported from Fleet), which no given module defines")));
    // The missing VehicleID is written as a restriction of xsd:anyType.
    QVERIFY(report.contains(QStringLiteral("<xsd:restriction base=\"xsd:anyType\">")));
    const QStringList errors = m_validator.loadSchemaFile(dir.filePath(QStringLiteral("Report.xsd")));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // The stand-in takes any content; the defined parts are still checked.
    const QString head = QStringLiteral("<SpeedReport xmlns=\"urn:test:Report\" xmlns:g=\"urn:test:Geo\">"
                                        "<vehicle><anything>1</anything></vehicle>"
                                        "<at><g:lat>1</g:lat><g:long>2</g:long></at><speed>12</speed>");
    QVERIFY2(m_validator.validate((head + QStringLiteral("<limit>120</limit></SpeedReport>")).toUtf8()).isEmpty(),
             qPrintable(m_validator.validate((head + QStringLiteral("<limit>120</limit></SpeedReport>")).toUtf8()).join(u'\n')));
    // A limit of 251 is rejected, so SpeedLimit's range still applies next to the anyType part.
    QVERIFY(!m_validator.validate((head + QStringLiteral("<limit>251</limit></SpeedReport>")).toUtf8()).isEmpty());
}

void TestModuleMode::semiModules_data()
{
    QTest::addColumn<QString>("file");
    // Both rows name files in the shared corpus folder next to the source tree.
    QTest::newRow("2016") << QStringLiteral("usdot-semi/2016/SEMI_v2.3.0_070616.asn");
    QTest::newRow("2024") << QStringLiteral("usdot-semi/2024/SEMI_v2.4.1_111524_j2024.asn");
}

void TestModuleMode::semiModules()
{
    QFETCH(QString, file);
    const QString path = QStringLiteral(TESSERA_SOURCE_DIR "/../shared/asn1-corpus/") + file;
    // The row is skipped, not failed, when the corpus is absent.
    if (!QFileInfo::exists(path))
        QSKIP("the real ITS ASN.1 of ../shared/asn1-corpus is not on this machine");
    QTemporaryDir dir;
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), path, QStringLiteral("--stub-missing")});
    // Exit code 1 is allowed here so that the source-problem check below can fail first with the
    // more useful message.
    QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.err));
    // The module reader finds nothing wrong with the files.
    static const QRegularExpression sourceProblem(QStringLiteral("^asn2xsd: \\S+\\.asn:\\d+: "),
                                                 QRegularExpression::MultilineOption);
    QVERIFY2(!run.err.contains(sourceProblem), qPrintable(run.err));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The schema file is named after the module in the corpus file.
    const QStringList errors = m_validator.loadSchemaFile(dir.filePath(QStringLiteral("SEMI.xsd")));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Its J2735 imports are not given: each has a stand-in.
    QVERIFY2(run.err.contains(QStringLiteral("stand-in written for")), qPrintable(run.err));
}

void TestModuleMode::failures_data()
{
    // Exit code 2 is used for arguments or inputs that stop the run before conversion, and 1 for
    // runs that convert but fail.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("moduleText"); // written to M.asn first when not empty
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("written");

    // "--module" with no files is a usage error.
    QTest::newRow("no file") << QStringList{QStringLiteral("--module")} << QString() << 2
                             << QStringLiteral("--module needs at least one FILE") << QStringList();
    QTest::newRow("unreadable file") << QStringList{QStringLiteral("--module"), QStringLiteral("absent.asn")} << QString()
                                     << 2 << QStringLiteral("cannot read absent.asn") << QStringList();
    QTest::newRow("missing control database")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn"), QStringLiteral("--settings"),
                       QStringLiteral("none.mdb")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN T ::= INTEGER END") << 2 << QStringLiteral("cannot read none.mdb")
        << QStringList();
    // Giving the same file twice defines module M twice, and the run stops before writing
    // anything.
    QTest::newRow("the same module twice")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn"), QStringLiteral("M.asn")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN T ::= INTEGER END") << 2 << QStringLiteral("module M is defined twice")
        << QStringList();
    // The reader's problem is reported with file and line. The run fails, but M.xsd is still
    // written for the rest.
    QTest::newRow("an unbalanced brace fails the run, the rest is written")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nBad ::= SEQUENCE { a INTEGER\nGood ::= INTEGER (0..5)\nEND\n") << 1
        << QStringLiteral("M.asn:2: unbalanced \"{\" in Bad") << QStringList{QStringLiteral("M.xsd")};
    // "Bad ::=" has nothing on its right, and the message names the assignment as M.Bad along with
    // its place in the source.
    QTest::newRow("a type the engine cannot read fails the run, the rest is written")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nBad ::=\nGood ::= INTEGER (0..5)\nEND\n") << 1
        << QStringLiteral("M.Bad (M.asn:2)") << QStringList{QStringLiteral("M.xsd")};
    // The reader keeps the extra words with T, as tst_asnmodulereader shows, so the conversion
    // step is the one that fails on them.
    QTest::newRow("what the engine could not convert fails the run, the rest is written")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nT ::= INTEGER (0..5) extra words\nU ::= BOOLEAN\nEND\n") << 1
        << QStringLiteral("M.T (M.asn:2): not converted: ") << QStringList{QStringLiteral("M.xsd")};
    // Text with no header still fails here, unlike the reader test where headerless assignments
    // became a module.
    QTest::newRow("no module in the file")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn")} << QStringLiteral("just words") << 1
        << QStringLiteral("M.asn: no ASN.1 module found") << QStringList();
    // M.asn is a file, so the folder M.asn/sub cannot be made.
    QTest::newRow("an output folder that cannot be made")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn"), QStringLiteral("--out"), QStringLiteral("M.asn/sub")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN T ::= INTEGER END") << 1 << QStringLiteral("cannot make the folder M.asn/sub")
        << QStringList();
    // An unknown option is a usage error, and the message names the option.
    QTest::newRow("an unknown option")
        << QStringList{QStringLiteral("--module"), QStringLiteral("M.asn"), QStringLiteral("--bogus")}
        << QStringLiteral("M DEFINITIONS ::= BEGIN T ::= INTEGER END") << 2 << QStringLiteral("--bogus") << QStringList();
}

void TestModuleMode::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, moduleText);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    // An empty moduleText leaves M.asn unwritten, which the "no file" and "unreadable file" rows
    // rely on.
    if (!moduleText.isEmpty()) {
        QFile f(dir.filePath(QStringLiteral("M.asn")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(moduleText.toUtf8());
    }
    const Run run = asn2xsd(dir.path(), arguments);
    QVERIFY2(run.exitCode == exitCode, qPrintable(QString::number(run.exitCode) + QLatin1Char('\n') + run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Only .xsd files are listed, so the M.asn written above does not count, and entryList returns
    // them sorted by name.
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.xsd")}, QDir::Files);
    QCOMPARE(files, written);
}

// Module files from Windows editors are Windows-1252; newer ones UTF-8, perhaps with a mark.
void TestModuleMode::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Both rows hold the same text in different encodings, with a trailing comment on T that must
    // reach the schema.
    QTest::newRow("Windows-1252, CR LF") << QByteArray("M DEFINITIONS ::= BEGIN\r\nT ::= INTEGER (0..5) -- caf\xe9 \x80\r\nEND\r\n");
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBFM DEFINITIONS ::= BEGIN\nT ::= INTEGER (0..5) -- caf\xC3\xA9 \xE2\x82\xAC\nEND\n");
}

void TestModuleMode::encodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("M.asn")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // No "--settings" or "--namespace-base" is given, so only the input encoding is under test.
    const Run run = asn2xsd(dir.path(), {QStringLiteral("--module"), QStringLiteral("M.asn")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString schema = readAll(dir.filePath(QStringLiteral("M.xsd")));
    // Both rows must give the same characters in the written schema, so each file's encoding was
    // recognized, including the byte-order mark.
    QVERIFY2(schema.contains(QStringLiteral("caf\u00e9 \u20ac")), qPrintable(schema.right(400)));
    // The written schema must load without errors.
    QVERIFY(m_validator.loadSchemaFile(dir.filePath(QStringLiteral("M.xsd"))).isEmpty());
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestModuleMode)
#include "tst_modulemode.moc"
