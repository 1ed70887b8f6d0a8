/*
 * Checks RegistryLookup against a small SQLite registry file. initTestCase writes the file once
 * into a temporary directory, and every test opens it through db::Connection. One test reads the
 * table names and the ASN.1 text rebuilt from rows. Another hands the lookup to the engine in
 * EngineFixture so that names defined only in the registry resolve while XSD is built, then checks
 * that the joined fragments load in XsdValidator. The last shows that rows added after
 * construction stay unseen until reload().
 */
#include "EngineFixture.h"

#include "Connection.h"
#include "RegistryLookup.h"
#include "XsdValidator.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::asn;

namespace {

using Row = QStringList; // ASN1-NAME, DATA-TYPE, VALID-VALUE-RULE, MESSAGE-BODY ("" is Null)

// A registry file of a few tables, written by the test that reads it.
void writeRegistry(const QString &path, const QList<std::pair<QString, QList<Row>>> &tables)
{
    // A named connection keeps this work apart from the default connection. The inner braces
    // destroy the QSqlDatabase handle before removeDatabase, which Qt needs to free the connection
    // without a still-in-use warning.
    const QString name = QStringLiteral("registrylookup-fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // On failure QVERIFY returns only from this helper, but the failure is still recorded
        // against the calling test.
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const auto &[table, rows] : tables) {
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE \"%1\" (\"DESCRIPTIVE-NAME\" TEXT, \"ASN1-NAME\" TEXT, "
                                          "\"DATA-TYPE\" TEXT, \"VALID-VALUE-RULE\" TEXT, \"MESSAGE-BODY\" TEXT)")
                               .arg(table)));
            for (const Row &row : rows) {
                // Values are bound in column order ASN1-NAME, DATA-TYPE, VALID-VALUE-RULE,
                // MESSAGE-BODY, after a fixed DESCRIPTIVE-NAME of 'x'.
                q.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES ('x', ?, ?, ?, ?)").arg(table));
                for (const QString &value : row)
                    q.addBindValue(value.isEmpty() ? QVariant() : QVariant(value));
                QVERIFY(q.exec());
            }
        }
        // A table without ASN.1 is not read.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Notes (\"ASN1-NAME\" TEXT, \"REMARKS\" TEXT)")));
        // Hidden has a name and a full SEQUENCE body here, yet tablesAndTexts expects
        // typeText("Hidden") to find nothing.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Notes VALUES ('Hidden', 'SEQUENCE { a INTEGER }')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

class TestRegistryLookup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tablesAndTexts();
    void engineResolvesThroughTheRegistry();
    void reloadSeesNewEntries();

private:
    // QTemporaryDir removes the directory and the registry file with it when the test object is
    // destroyed; m_path is the file every test opens.
    QTemporaryDir m_dir;
    QString m_path;
};

void TestRegistryLookup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("small.mdb"));
    // The file gets four ASN.1 tables. DEs holds Latitude, Longitude, Speed and a value row
    // maxPoints whose VALID-VALUE-RULE is 8. MSGs holds Position2D with its body in MESSAGE-BODY.
    // ExternalDEs holds DSRC-prefixed names. TrafficDEs holds PathPoints, which refers to
    // maxPoints and Position2D across tables.
    writeRegistry(m_path,
                  {{QStringLiteral("DEs"),
                    {{QStringLiteral("Latitude"), QStringLiteral("INTEGER (-900000000..900000001)"), QStringLiteral("-- 1/10 micro degree"), {}},
                     {QStringLiteral("Longitude"), QStringLiteral("INTEGER (-1799999999..1800000001)"), {}, {}},
                     {QStringLiteral("maxPoints"), QStringLiteral("INTEGER"), QStringLiteral("8"), {}},
                     {QStringLiteral("Speed"), QStringLiteral("INTEGER (0..8191)"), {}, {}}}},
                   {QStringLiteral("MSGs"),
                    {{QStringLiteral("Position2D"), QStringLiteral("SEQUENCE"), {}, QStringLiteral("{\n  lat Latitude,\n  long Longitude\n}")}}},
                   {QStringLiteral("ExternalDEs"),
                    // A foreign copy of a name the registry defines itself does not win.
                    {{QStringLiteral("DSRC.Speed"), QStringLiteral("OCTET STRING"), {}, {}},
                     {QStringLiteral("DSRC.TemporaryID"), QStringLiteral("OCTET STRING (SIZE(4))"), {}, {}}}},
                   // Another registry table the main window offers.
                   {QStringLiteral("TrafficDEs"),
                    {{QStringLiteral("PathPoints"), QStringLiteral("SEQUENCE (SIZE(1..maxPoints)) OF Position2D"), {}, {}}}}});
}

void TestRegistryLookup::tablesAndTexts()
{
    RegistryLookup lookup(db::Connection::open(m_path, db::Connection::Mode::ReadOnly));
    // This is not the order of creation, where ExternalDEs came before TrafficDEs: the lookup
    // lists ExternalDEs last and leaves Notes out.
    QCOMPARE(lookup.tables(), (QStringList{QStringLiteral("DEs"), QStringLiteral("MSGs"), QStringLiteral("TrafficDEs"),
                                            QStringLiteral("ExternalDEs")}));
    // The dsrc: prefix is dropped to find Position2D; the text puts two spaces after ::= and after
    // the type before MESSAGE-BODY.
    QCOMPARE(lookup.typeText(QStringLiteral("dsrc:Position2D")).value_or(QString()),
             QStringLiteral("Position2D ::=  SEQUENCE  {\n  lat Latitude,\n  long Longitude\n}"));
    // A VALID-VALUE-RULE, here a comment, follows the data type after one space.
    QCOMPARE(lookup.typeText(QStringLiteral("Latitude")).value_or(QString()),
             QStringLiteral("Latitude ::=  INTEGER (-900000000..900000001) -- 1/10 micro degree"));
    // Speed comes from DEs, not from the DSRC.Speed OCTET STRING row in ExternalDEs.
    QVERIFY(lookup.typeText(QStringLiteral("Speed")).value_or(QString()).contains(QStringLiteral("INTEGER (0..8191)")));
    QVERIFY(lookup.typeText(QStringLiteral("DSRC.TemporaryID")).has_value());
    QVERIFY(!lookup.typeText(QStringLiteral("Hidden")).has_value());
    // maxPoints is served as a value, not a type, so typeText has nothing while valueText writes
    // name, DATA-TYPE, ::= and the rule.
    QVERIFY(!lookup.typeText(QStringLiteral("maxPoints")).has_value());
    QCOMPARE(lookup.valueText(QStringLiteral("maxPoints")).value_or(QString()), QStringLiteral("maxPoints INTEGER ::= 8"));
}

void TestRegistryLookup::engineResolvesThroughTheRegistry()
{
    RegistryLookup lookup(db::Connection::open(m_path, db::Connection::Mode::ReadOnly));
    EngineFixture f;
    // The engine gets a pointer to the local lookup; it is set back to null at the end of this
    // test.
    f.engine.setLookup(&lookup);
    const QString path = f.create(QStringLiteral("PathPoints ::= SEQUENCE (SIZE(1..maxPoints)) OF Position2D"));
    // maxPoints is read from the registry as 8, which becomes maxOccurs 8.
    QVERIFY2(path.contains(QStringLiteral("maxOccurs=\"8\"")), qPrintable(path));
    const QString place = f.create(QStringLiteral("Place ::= Position2D -- where it is"));
    // Position2D is known from the registry as a SEQUENCE, so Place becomes an extension of it.
    QVERIFY2(place.contains(QStringLiteral("<xsd:extension base=\"Position2D\"/>")), qPrintable(place));
    const QString id = f.create(QStringLiteral("Probe ::= SEQUENCE {\n  id DSRC.TemporaryID (SIZE(4)),\n  speed Speed (0..100)\n}"));
    // DSRC.TemporaryID is written as a reference to dsrc:TemporaryID, while Speed with its own
    // range becomes a restriction of the registry type Speed.
    QVERIFY2(id.contains(QStringLiteral("<xsd:element name=\"id\" type=\"dsrc:TemporaryID\"/>")), qPrintable(id));
    QVERIFY2(id.contains(QStringLiteral("<xsd:restriction base=\"Speed\">")), qPrintable(id));

    // The fragments join into a schema that loads.
    TemplateStore &t = f.engine.state().templates;
    // The schema joins the engine's top, namespaces and bottom templates around definitions of
    // every referenced type, so each reference in the fragments can resolve when the validator
    // loads it.
    QString schema = t.GetXMLTemplate(QStringLiteral("top")) + t.GetXMLTemplate(QStringLiteral("namespaces"));
    for (const QString &asn : {QStringLiteral("Latitude ::= INTEGER (-900000000..900000001)"),
                               QStringLiteral("Longitude ::= INTEGER (-1799999999..1800000001)"),
                               QStringLiteral("Speed ::= INTEGER (0..8191)"), QStringLiteral("TemporaryID ::= OCTET STRING (SIZE(4))"),
                               QStringLiteral("Position2D ::= SEQUENCE {\n  lat Latitude,\n  long Longitude\n}")})
        schema += QStringLiteral("\r\n") + f.create(asn);
    schema += QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + place + QStringLiteral("\r\n") + id
        + QStringLiteral("\r\n") + t.GetXMLTemplate(QStringLiteral("bottom"));
    // The templates carry xMY_NAMESPACEx where the target namespace goes; it must be replaced
    // before loading.
    schema.replace(QStringLiteral("xMY_NAMESPACEx"), QStringLiteral("urn:example:its-registry"));
    XsdValidator validator;
    const QStringList errors = validator.loadSchema(schema.toUtf8());
    // loadSchema returns one string per error; an empty list means the schema loaded.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    f.engine.setLookup(nullptr);
}

void TestRegistryLookup::reloadSeesNewEntries()
{
    // This test opens the file without ReadOnly because it writes a row through the same
    // connection's database.
    const auto connection = db::Connection::open(m_path);
    RegistryLookup lookup(connection);
    QVERIFY(!lookup.typeText(QStringLiteral("Heading")).has_value());
    QSqlQuery q(connection->database());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO DEs VALUES ('x', 'Heading', 'INTEGER (0..28800)', NULL, NULL)")));
    // The lookup still answers from what it read at construction; only reload() reads the tables
    // again.
    QVERIFY(!lookup.typeText(QStringLiteral("Heading")).has_value());
    lookup.reload();
    QVERIFY(lookup.typeText(QStringLiteral("Heading")).has_value());
    // Deleting the row leaves the shared file as initTestCase wrote it.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM DEs WHERE \"ASN1-NAME\" = 'Heading'")));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRegistryLookup)
#include "tst_registrylookup.moc"
