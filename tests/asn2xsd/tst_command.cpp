#include "Cp1252.h"
#include "EngineFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run asn2xsd(const QStringList &arguments, const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral(TESSERA_PROGRAM_DIR "/asn2xsd"), arguments);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCommand : public QObject {
    Q_OBJECT
private slots:
    void convertsLikeCreateXml();
    void exitStatus_data();
    void exitStatus();
    void options();
    void windows1252Input();
    void databaseProblemIsReported();
};

void TestCommand::convertsLikeCreateXml()
{
    const QByteArray asn = "Pos ::= SEQUENCE {\n  lat Latitude,\n  long Longitude OPTIONAL\n}\n";
    const Run run = asn2xsd({}, asn);
    QCOMPARE(run.exitCode, 0);
    EngineFixture f;
    QCOMPARE(run.out, f.create(QString::fromUtf8(asn).trimmed()));
    QVERIFY(run.err.contains(QStringLiteral("Building XML for this entry...  Done.")));
}

void TestCommand::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::newRow("good") << QStringList{} << QByteArray("A ::= BOOLEAN") << 0;
    QTest::newRow("bad entry") << QStringList{} << QByteArray("a ::= BOOLEAN") << 1;
    QTest::newRow("empty") << QStringList{} << QByteArray() << 1;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frob")} << QByteArray("A ::= BOOLEAN") << 2;
    QTest::newRow("bad encoding") << QStringList{QStringLiteral("--encoding"), QStringLiteral("rot13")} << QByteArray() << 2;
    QTest::newRow("missing settings") << QStringList{QStringLiteral("--settings"), QStringLiteral("/nonexistent.mdb")}
                                      << QByteArray("A ::= BOOLEAN") << 2;
    QTest::newRow("missing file") << QStringList{QStringLiteral("/nonexistent.asn")} << QByteArray() << 2;
    QTest::newRow("dump and enums") << QStringList{QStringLiteral("--dump"), QStringLiteral("--enums")} << QByteArray() << 2;
}

void TestCommand::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QCOMPARE(asn2xsd(arguments, input).exitCode, code);
}

void TestCommand::options()
{
    const Run dump = asn2xsd({QStringLiteral("--dump")}, "A ::= SEQUENCE { b B }");
    QVERIFY(dump.out.contains(QStringLiteral("The contents of the array fill up 2 entries.")));
    const Run enums = asn2xsd({QStringLiteral("--enums")}, "E ::= ENUMERATED { a (1), b (2) }");
    QVERIFY(enums.out.endsWith(QStringLiteral("   a (1)\r\n   b (2)\r\n")));
    const Run hex = asn2xsd({QStringLiteral("--encoding"), QStringLiteral("hex")}, "Crc ::= OCTET STRING (SIZE (2))");
    QVERIFY(hex.out.contains(QStringLiteral("base=\"hexBinary-octets\"")));
    QVERIFY(hex.out.contains(QStringLiteral("<xsd:length value=\"4\"/>")));
    const Run named = asn2xsd({QStringLiteral("--name"), QStringLiteral("Vehicle Speed"), QStringLiteral("--make-element")},
                              "Speed ::= INTEGER (0..10)");
    QVERIFY(named.out.startsWith(QStringLiteral("<xsd:element name=\"Vehicle-Speed\" type=\"Vehicle-Speed\"/>")));
    const Run tagged = asn2xsd({QStringLiteral("--tag"), QStringLiteral("NONE")}, "Speed ::= INTEGER");
    QCOMPARE(tagged.out, QStringLiteral("No XML will be written for this entry."));
    const Run fixed = asn2xsd({QStringLiteral("--fix-asn")}, "Count ::= USHORT");
    QVERIFY(fixed.out.contains(QStringLiteral("xsd:unsignedShort")));
    const Run debug = asn2xsd({QStringLiteral("--debug")}, "A ::= BOOLEAN");
    QVERIFY(debug.out.startsWith(QStringLiteral("<!-- Debugging, results of parsing ASN.1: ")));
}

void TestCommand::windows1252Input()
{
    // "é" in Windows-1252 is one byte that is not valid UTF-8.
    const Run run = asn2xsd({}, cp1252::encode(QStringLiteral("Name ::= UTF8String -- caf\u00e9\r\n-- second")));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains(QStringLiteral("caf\u00e9\r\n")));
}

void TestCommand::databaseProblemIsReported()
{
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath(QStringLiteral("Tessera_Settings.mdb"));
    QFile file(notADatabase);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a database");
    file.close();
    tessera::asn::RecordingHost host;
    tessera::asn::AsnToXsd engine(host, notADatabase, QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb"));
    engine.setEntry(QStringLiteral("A ::= BOOLEAN"), QStringLiteral("A"), QString());
    QVERIFY(!engine.CreateXml());
    QVERIFY(engine.failed());
    QVERIFY(engine.status().contains(QStringLiteral("The conversion stopped on a problem: ")));
    QVERIFY(!engine.state().building);
    QVERIFY(!host.busy);
    // Ready for the next step once the problem is gone.
    QFile::remove(notADatabase);
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb"), notADatabase));
    tessera::asn::AsnToXsd again(host, notADatabase, QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb"));
    again.setEntry(QStringLiteral("A ::= BOOLEAN"), QStringLiteral("A"), QString());
    QVERIFY(again.CreateXml());
    QVERIFY(!again.failed());
    QVERIFY(again.xmlText().contains(QStringLiteral("xsd:boolean")));

    const Run run = asn2xsd({QStringLiteral("--itis"), notADatabase.left(notADatabase.size() - 4) + QStringLiteral(".bad")},
                            "C ::= ITIScodes (1..3)");
    QCOMPARE(run.exitCode, 0); // a missing ITIS file gives the warning entry
    QVERIFY(run.out.contains(QStringLiteral("value=\"WARNING\"")));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"
