/*
 * Runs the Converter's Access style end to end and checks the SQLite output database, the run log
 * and the messages a RecordingReport collected. init gives each test a new temporary program
 * folder holding copies of the support files, makes it the current directory and installs a fixed
 * clock, so the run table's name is known beforehand. cleanup undoes the directory change and the
 * clock, and the folder itself goes when the next init replaces it. Tests read results back
 * through rowsOf and tablesOf, each on its own short-lived connection, and any database they
 * prepare by hand is closed and removed before the converter runs.
 */
#include "ConverterTestData.h"
#include "OutputDatabase.h"
#include "Clock.h"
#include "Converter.h"
#include "RecordingReport.h"
#include "XmlRenderer.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace tessera;
using namespace tessera::converter;
using namespace Qt::StringLiterals;

namespace {

// Name of the table a run creates, built from the fixed clock's time. A later run in the same
// minute gets _2, _3 and so on appended.
const QString kTable = u"Run_Mar_4_2026_at_15:05"_s;


// QVERIFY and QCOMPARE return from this void helper rather than from the calling test, so a failed
// write is recorded while the caller goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportBecomesRecords();
    void truncationWarnings();
    void unmappedBlankAndRefusedValues();
    void secondRunInTheSameMinute();
    void ownMappingTable();
    void missingSupportFiles_data();
    void missingSupportFiles();
    void roundTripWithXml();
    void databaseErrors_data();
    void databaseErrors();

private:
    // Path of a file inside this test's program folder.
    QString program(const QString &name) const { return m_dir->filePath(name); }
    Converter::Outcome runAccess(RecordingReport &report, const QString &source, bool verbose = false);

    // Installed in init, so every run in every test sees the same time and names the same table.
    FixedClock m_clock{QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6))};
    // Held by pointer so init can swap in a new folder each test; replacing it destroys the
    // previous QTemporaryDir and, with it, that folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Working directory from before init, put back in cleanup.
    QString m_previous;
};

void TestAccess::init()
{
    // Installed before any converter is made, so table names and log times come from the fixed
    // clock.
    Clock::install(&m_clock);
    m_dir = std::make_unique<QTemporaryDir>();
    // Fails init, and with it the test, if either support file could not be copied.
    QVERIFY(copySupportFiles(*m_dir));
    m_previous = QDir::currentPath();
    // The converter then works in the test's own folder; cleanup switches back.
    QDir::setCurrent(m_dir->path());
}

void TestAccess::cleanup()
{
    QDir::setCurrent(m_previous);
    // Passing nullptr uninstalls the fixed clock, so no test after this one sees it.
    Clock::install(nullptr);
}

// Runs the Access style on a source with the output base name Access_Source, optionally verbose,
// and returns the outcome unchanged.
Converter::Outcome TestAccess::runAccess(RecordingReport &report, const QString &source, bool verbose)
{
    Converter converter(report, m_dir->path());
    converter.options.verbose = verbose;
    const Converter::Outcome outcome = converter.run(OutputStyle::Access, source, u"Access_Source"_s);
    if (outcome == Converter::Outcome::Finished)
        QTest::qVerify(converter.outFile() == u"Access_Source.MDB"_s, "outFile", "", __FILE__, __LINE__);
    return outcome;
}

void TestAccess::exportBecomesRecords()
{
    RecordingReport report;
    QCOMPARE(runAccess(report, fixture(u"export.txt"_s)), Converter::Outcome::Finished);
    QVERIFY(report.alerts.isEmpty());

    // The output database is opened by path in the program folder; the name's case differs from
    // outFile.
    const QList<QVariantMap> rows = rowsOf(program(u"Access_Source.mdb"_s), kTable);
    // The header part before the first separator, four entries; the record the closing
    // flush starts is not stored.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(0).value(u"DESCRIPTIVE-NAME"_s).toString(), u"A New Working Entry"_s);
    QCOMPARE(rows.at(1).value(u"DESCRIPTIVE-NAME"_s).toString(), u"Vehicle Speed"_s);
    // The identifier comes back as an integer, not text, so the comparison is against
    // QVariant(1017).
    QCOMPARE(rows.at(1).value(u"DATACONCEPT-IDENTIFIER"_s), QVariant(1017));
    QCOMPARE(rows.at(1).value(u"DEFINITION"_s).toString(),
             u"The speed of the vehicle, in km/h;\r\nvalues above 250 mean \"unknown\"."_s);
    // A tag absent from the record leaves its field NULL rather than an empty string.
    QVERIFY(rows.at(1).value(u"MESSAGE-BODY"_s).isNull());
    QCOMPARE(rows.at(2).value(u"DESCRIPTIVE-NAME"_s).toString(), u"Caf\u00e9 Location"_s);
    QCOMPARE(rows.at(2).value(u"ASN1-NAME"_s).toString(), u"CafeLocation"_s);
    QCOMPARE(rows.at(2).value(u"STEWARD-ORGANIZATION-NAME"_s).toString(), u"Jos\u00e9 & Sons"_s);
    // The last stored record also carries the placeholder name, the same one
    // unmappedBlankAndRefusedValues gets for a blank name.
    QCOMPARE(rows.at(4).value(u"DESCRIPTIVE-NAME"_s).toString(), u"A New Working Entry"_s);
    QCOMPARE(rows.at(4).value(u"DATA-TYPE"_s).toString(), u"INTEGER"_s);

    // The run log, with the program folder masked.
    QByteArray log = readAll(m_dir->filePath(u"Access_Source_Log.txt"_s));
    // Both the temporary folder and the fixture folder are masked, so the expected log is the same
    // on every machine.
    log.replace(m_dir->path().toUtf8(), "<FOLDER>");
    log.replace(QByteArray(TESSERA_TEST_DATA), "<DATA>");
    // scripts/regenerate-expected rewrites the expected file after a deliberate change.
    QCOMPARE(QString::fromLatin1(log), QString::fromLatin1(readAll(fixture(u"expected/export_access_log.txt"_s))));
    // The status text must match exactly, spelling and trailing space included.
    QVERIFY(report.statuses.contains(u"Found 92 feild/tag control instruction records. "_s));
}

void TestAccess::truncationWarnings()
{
    const QByteArray longText(300, 'x');
    // Two records, split by the "#" line, with four 300-character values in all. Only DATA TYPE
    // and DESCRIPTIVE NAME are truncated, so the run ends with 3 warnings: two DATA TYPE and one
    // DESCRIPTIVE NAME.
    writeFile(program(u"long.txt"_s), "DATA TYPE: " + longText + " <End>\r\nDEFINITION: " + longText
                                          + " <End>\r\n# next record\r\nDATA TYPE: " + longText
                                          + " <End>\r\nDESCRIPTIVE NAME: " + longText + " <End>\r\n");
    RecordingReport report;
    QCOMPARE(runAccess(report, program(u"long.txt"_s)), Converter::Outcome::Finished);
    QVERIFY(report.status().endsWith(u"\r\n   WARNING: There were 3 warnings generated in this run. "_s));
    const QList<QVariantMap> rows = rowsOf(program(u"Access_Source.mdb"_s), kTable);
    QCOMPARE(rows.size(), 2);
    // DATA-TYPE keeps its first 255 characters.
    QCOMPARE(rows.at(0).value(u"DATA-TYPE"_s).toString(), QString(255, u'x'));
    // DEFINITION keeps all 300, so it raises no warning.
    QCOMPARE(rows.at(0).value(u"DEFINITION"_s).toString(), QString(300, u'x'));
    const QString log = QString::fromLatin1(readAll(program(u"Access_Source_Log.txt"_s)));
    // The log quotes only the first 45 characters of the dropped value. Lines count from 1 and
    // records from 0.
    QVERIFY(log.contains(u"   WARNING:  The tag DATA TYPE:  ["_s + QString(45, u'x')
                         + u"\r\n...cut..]   Was too long and was truncated, line: 1 of record: 0\r\n"_s));
    QVERIFY(log.contains(u"-- WARNING --  -- WARNING --  -- WARNING --  -- WARNING --  \r\n"
                         "   WARNING: There were 3 warnings generated in this run. \r\n"_s));

    // The next run starts counting afresh.
    RecordingReport xmlReport;
    Converter converter(xmlReport, m_dir->path());
    // A new Converter in Xml style on the same over-long input: Xml rendering reports zero
    // warnings and adds no warning line to the status.
    QCOMPARE(converter.run(OutputStyle::Xml, program(u"long.txt"_s), u"x"_s), Converter::Outcome::Finished);
    QCOMPARE(converter.warnings(), 0);
    QVERIFY(!xmlReport.status().contains(u"WARNING"_s));
}

void TestAccess::unmappedBlankAndRefusedValues()
{
    // Six tags with no separator, so one record. The blank name gets the placeholder, the unknown
    // tag finds no field, the non-numeric identifier is refused, and DATA TYPE appears twice.
    writeFile(program(u"odd.txt"_s), "DESCRIPTIVE NAME:      <End>\r\nNO SUCH TAG: value <End>\r\n"
                                     "DATA CONCEPT IDENTIFIER: not a number <End>\r\nDATA TYPE: kept <End>\r\n"
                                     "DATA TYPE: INTEGER <End>\r\nLAST CHANGE DATE: 2003-07-14 <End>\r\n");
    RecordingReport report;
    // Verbose mode puts the per-tag "into" lines and the flush marker into the log.
    QCOMPARE(runAccess(report, program(u"odd.txt"_s), true), Converter::Outcome::Finished);
    const QList<QVariantMap> rows = rowsOf(program(u"Access_Source.mdb"_s), kTable);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value(u"DESCRIPTIVE-NAME"_s).toString(), u"A New Working Entry"_s);
    // A value the field refuses leaves it NULL instead of storing text.
    QVERIFY(rows.at(0).value(u"DATACONCEPT-IDENTIFIER"_s).isNull());
    QCOMPARE(rows.at(0).value(u"DATA-TYPE"_s).toString(), u"INTEGER"_s); // a later tag overwrites
    // A bare date is stored with a midnight time added.
    QCOMPARE(rows.at(0).value(u"LAST-CHANGE-DATE"_s).toString(), u"2003-07-14 00:00:00"_s);

    const QString log = QString::fromLatin1(readAll(program(u"Access_Source_Log.txt"_s)));
    // An unmapped tag is logged as a warning line and shows up as going into NOT_FOUND, yet the
    // end-of-run count below leaves it out.
    QVERIFY(log.contains(u"   Warning:NO SUCH TAG: value could not be mapped to a feild, line: 2 of record: 0\r\n"_s));
    QVERIFY(log.contains(u"   NO SUCH TAG: value into NOT_FOUND\r\n"_s));
    QVERIFY(log.contains(u"   DATA TYPE: INTEGER into DATA-TYPE\r\n"_s));
    QVERIFY(log.contains(u"<!-- Flush Event (new record) -->\r\n"_s));
    QVERIFY(log.contains(u"   WARNING:  The tag DATA CONCEPT IDENTIFIER:  [not a number]   Was refused by the field "
                         "DATACONCEPT-IDENTIFIER, line: 3 of record: 0\r\n"_s));
    // Only the refused value counts as a warning.
    QVERIFY(report.status().endsWith(u"\r\n   WARNING: There were 1 warnings generated in this run. "_s));
    // The verbose notice goes to the log only, never to the transcript the report sees.
    QVERIFY(report.transcript.contains(u"Log file is recording"_s) == false);
    // The misspelling is part of the log text and must match as it stands.
    QVERIFY(log.contains(u"Log file is recording in the verbode mode.\r\n"_s));
}

void TestAccess::secondRunInTheSameMinute()
{
    RecordingReport report;
    // Three runs within the same fixed minute all write to one output file.
    QCOMPARE(runAccess(report, fixture(u"upload.txt"_s)), Converter::Outcome::Finished);
    QCOMPARE(runAccess(report, fixture(u"upload.txt"_s)), Converter::Outcome::Finished);
    QCOMPARE(runAccess(report, fixture(u"upload.txt"_s)), Converter::Outcome::Finished);
    const QStringList tables = tablesOf(program(u"Access_Source.mdb"_s));
    QVERIFY(tables.contains(kTable));
    // The second run's table is the first with a suffix, which starts at _2; no _1 table exists.
    QVERIFY(tables.contains(kTable + u"_2"_s));
    QVERIFY(tables.contains(kTable + u"_3"_s));
    // Each run's table holds only that run's record, so the later runs neither add to nor replace
    // the first table.
    QCOMPARE(rowsOf(program(u"Access_Source.mdb"_s), kTable).size(), 1);
    QCOMPARE(rowsOf(program(u"Access_Source.mdb"_s), kTable + u"_3"_s).size(), 1);
}

void TestAccess::ownMappingTable()
{
    // Removed first, so the database built below starts out empty.
    QFile::remove(program(u"Tessera_Settings.mdb"_s));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_access_control"_s);
        db.setDatabaseName(program(u"Tessera_Settings.mdb"_s));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"CREATE TABLE Registry_Name_Mappings (Number INTEGER, REGISTRY_FIELD_NAME TEXT, "
                       "ACCESS_FIELD_NAME TEXT, VarType TEXT)"_s));
        // More than a hundred rows, a keyword the converter does not know, a tag without its colon.
        QVERIFY(q.exec(u"INSERT INTO Registry_Name_Mappings VALUES (1, 'DESCRIPTIVE NAME:', 'DESCRIPTIVE-NAME', "
                       "'dbText'), (2, 'SPEED:', 'SPEED', 'dbSingle'), (3, 'DATA TYPE', 'DATA-TYPE', 'dbText')"_s));
        // Rows 4 to 130 bring the total to 130 mappings, the figure the status reports, and the
        // last one is used below.
        for (int i = 4; i <= 130; ++i)
            QVERIFY(q.exec(u"INSERT INTO Registry_Name_Mappings VALUES (%1, 'T%1:', 'F%1', 'dbMemo')"_s.arg(i)));
    }
    // Called only once the scope has closed and db is gone, so no handle is still using the
    // connection when it is removed.
    QSqlDatabase::removeDatabase(u"tst_access_control"_s);
    writeFile(program(u"own.txt"_s), "SPEED: 12.5 <End>\r\nDATA TYPE: INTEGER <End>\r\nT130: last <End>\r\n");
    RecordingReport report;
    QCOMPARE(runAccess(report, program(u"own.txt"_s)), Converter::Outcome::Finished);
    const QList<QVariantMap> rows = rowsOf(program(u"Access_Source.mdb"_s), kTable);
    QCOMPARE(rows.size(), 1);
    // A dbSingle mapping still comes back as the text 12.5, not a number.
    QCOMPARE(rows.at(0).value(u"SPEED"_s), QVariant(u"12.5"_s)); // stored as text
    // Tags are matched against the full mapping text, colon included. The mapping row has no
    // colon, the source tag does, so the field stays NULL.
    QVERIFY(rows.at(0).value(u"DATA-TYPE"_s).isNull());          // "DATA TYPE:" is not "DATA TYPE"
    // The 130th mapping is applied, so mappings past the first hundred are not dropped.
    QCOMPARE(rows.at(0).value(u"F130"_s).toString(), u"last"_s);
    QVERIFY(report.statuses.contains(u"There are 130 feilds to build"_s));
}

void TestAccess::missingSupportFiles_data()
{
    // Each row names the support file to delete and the reason the alert should give for it.
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("blank database") << u"Blank.dat"_s << u"This file is a blank db used to create the access files."_s;
    QTest::newRow("control database")
        << u"Tessera_Settings.mdb"_s << u"This file contains the translation rules used to create the access files."_s;
}

void TestAccess::missingSupportFiles()
{
    QFETCH(QString, missing);
    QFETCH(QString, reason);
    // Removal has to succeed, which also proves init copied the file.
    QVERIFY(QFile::remove(program(missing)));
    RecordingReport report;
    Converter converter(report, m_dir->path());
    QCOMPARE(converter.run(OutputStyle::Access, fixture(u"upload.txt"_s), u"Access_Source"_s),
             Converter::Outcome::MissingSupportFile);
    QCOMPARE(report.alerts.size(), 1);
    QCOMPARE(report.alerts.at(0).title, u"Missing File"_s);
    QCOMPARE(report.alerts.at(0).icon, UserDialogs::Icon::Critical);
    // The alert joins the full path, the row's reason and a fixed closing line with CR LF breaks.
    QCOMPARE(report.alerts.at(0).text, u"The file: "_s + program(missing) + u"can not be found.\r\n"_s + reason
                                           + u"\r\nUnable to continue until this file is found."_s);
    // A run that stops at a missing file names no output file and creates no database.
    QVERIFY(converter.outFile().isEmpty());
    QVERIFY(!QFile::exists(program(u"Access_Source.mdb"_s)));
}

void TestAccess::roundTripWithXml()
{
    RecordingReport report;
    Converter converter(report, m_dir->path());
    // The XML run comes first and writes trip.XML; the Access run then reads the same source.
    QCOMPARE(converter.run(OutputStyle::Xml, fixture(u"export.txt"_s), u"trip"_s), Converter::Outcome::Finished);
    QCOMPARE(runAccess(report, fixture(u"export.txt"_s)), Converter::Outcome::Finished);

    // Element name -> field name, through the same mapping rows.
    QHash<QString, QString> fieldOfElement;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_access_map"_s);
        db.setDatabaseName(program(u"Tessera_Settings.mdb"_s));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"SELECT REGISTRY_FIELD_NAME, ACCESS_FIELD_NAME FROM Registry_Name_Mappings"_s));
        while (q.next())
            fieldOfElement.insert(XmlRenderer::makeElementName(q.value(0).toString()), q.value(1).toString());
    }
    QSqlDatabase::removeDatabase(u"tst_access_map"_s);

    QList<QMap<QString, QString>> elements;
    QXmlStreamReader xml(readAll(program(u"trip.XML"_s)));
    while (!xml.atEnd()) {
        xml.readNext();
        // Each <element> starts a new record, and every other start element except the root is one
        // field of the latest record. readElementText consumes the element through its end tag.
        if (xml.isStartElement() && xml.name() == u"element"_s)
            elements.append(QMap<QString, QString>());
        else if (xml.isStartElement() && xml.name() != u"IEEE_Registry_Export"_s)
            elements.last().insert(xml.name().toString(), xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    const QList<QVariantMap> rows = rowsOf(program(u"Access_Source.mdb"_s), kTable);
    // Equal counts show both styles split the source into the same records, so row i can be
    // compared with element i.
    QCOMPARE(rows.size(), elements.size());
    int compared = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (auto it = elements.at(i).cbegin(); it != elements.at(i).cend(); ++it) {
            // Skips elements with no Access field and empty texts, which the database would hold
            // as NULL.
            if (!fieldOfElement.contains(it.key()) || it.value().isEmpty())
                continue;
            const QString field = fieldOfElement.value(it.key());
            // XML readers turn CR LF into LF.
            QString stored = rows.at(i).value(field).toString();
            stored.replace(u"\r\n"_s, u"\n"_s);
            QCOMPARE(stored, it.value());
            ++compared;
        }
    }
    // Guards against a pass with nothing compared, such as when no element name matched a mapping.
    QVERIFY(compared >= 15);
}

void TestAccess::databaseErrors_data()
{
    // <CONTROL>, <OUTPUT> and <TABLE> stand for the control database, the output database and
    // the new table's name.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("alert");
    // The outcome is stored as an int, since QFETCH needs a type QTest already knows. Control file
    // problems end in UnusableControlFile, and output or table problems end in Failed.
    QTest::addColumn<int>("outcome");
    const int failed = int(Converter::Outcome::Failed);
    const int unusable = int(Converter::Outcome::UnusableControlFile);

    const QString notOpened = u"The control or output database could not be opened.\r\n"_s;
    const QString notCreated = u"The table <TABLE> could not be created in <OUTPUT>.\r\n"_s;
    QTest::newRow("control database is not a database")
        << u"control garbage"_s
        << notOpened + u"3343: Unrecognized database format '<CONTROL>'. The file is not a database this program "
                       "can read."_s
        << unusable;
    QTest::newRow("control database without the mapping table")
        << u"control without mappings"_s
        << notOpened + u"3078: The database engine cannot find the input table or query Registry_Name_Mappings. "
                       "Make sure it exists and that its name is spelled correctly."_s
        << unusable;
    QTest::newRow("output database is not a database")
        << u"output garbage"_s
        << notOpened + u"3343: Unrecognized database format '<OUTPUT>'. The file is not a database this program "
                       "can read."_s
        << failed;
    QTest::newRow("control table maps no fields") << u"no mappings"_s
                                                  << notCreated + u"3001: The control table maps no fields."_s
                                                  << failed;
    QTest::newRow("output database held for writing by another program")
        << u"output held"_s
        << notCreated + u"3218: Could not update; currently locked by another user (database is locked)."_s
        << failed;
    QTest::newRow("output database being read by another program at the end")
        << u"output read"_s
        << u"The records could not be stored in <OUTPUT>.\r\n3218: Could not update; currently locked by another "
           "user (database is locked)."_s
        << failed;
}

void TestAccess::databaseErrors()
{
    QFETCH(QString, condition);
    QFETCH(QString, alert);
    QFETCH(int, outcome);
    const QString control = program(u"Tessera_Settings.mdb"_s);
    const QString output = program(u"Access_Source.mdb"_s);
    QString table = kTable;
    QStringList tablesBefore;

    // Replaces the control database with a new SQLite file made by a single statement. A QVERIFY
    // failure returns from the lambda only, so the test carries on to the run.
    const auto replaceControl = [&](const QString &sql) {
        QFile::remove(control);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_access_control"_s);
            db.setDatabaseName(control);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(sql));
        }
        QSqlDatabase::removeDatabase(u"tst_access_control"_s);
    };
    if (condition == u"control garbage"_s)
        writeFile(control, QByteArray("DATA TYPE: INTEGER <End>\r\n").repeated(100));
    else if (condition == u"control without mappings"_s)
        replaceControl(u"CREATE TABLE Find_Fields (Name TEXT)"_s);
    else if (condition == u"no mappings"_s)
        replaceControl(u"CREATE TABLE Registry_Name_Mappings (Number INTEGER, REGISTRY_FIELD_NAME TEXT, "
                       "ACCESS_FIELD_NAME TEXT, VarType TEXT)"_s);
    else if (condition == u"output garbage"_s)
        writeFile(output, QByteArray(4096, '\x5a'));
    else if (condition == u"output held"_s)
        QVERIFY(QFile::copy(program(u"Blank.dat"_s), output));
    else if (condition == u"output read"_s) {
        // An earlier run's table must come through the failed run whole.
        RecordingReport first;
        QCOMPARE(runAccess(first, fixture(u"upload.txt"_s)), Converter::Outcome::Finished);
        // The first run already took kTable, so the failing run's table, and the name in the
        // alert, is the _2 one.
        table = kTable + u"_2"_s;
    }
    // The table list is kept so it can be checked after the failed run, which must leave it
    // unchanged.
    if (QFile::exists(output))
        tablesBefore = tablesOf(output);

    RecordingReport report;
    Converter::Outcome ended;
    if (condition == u"output held"_s || condition == u"output read"_s) {
        // Another connection holds the output database: for writing (no table can be made), or
        // for reading (the records cannot be committed). The run waits the engine's time out.
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_access_other"_s);
            other.setDatabaseName(output);
            QVERIFY(other.open());
            QSqlQuery q(other);
            if (condition == u"output held"_s) {
                // BEGIN IMMEDIATE takes the write lock at once, so the converter cannot create its
                // table.
                QVERIFY(q.exec(u"BEGIN IMMEDIATE"_s));
            } else {
                QVERIFY(q.exec(u"BEGIN"_s));
                // Reading a row inside the open transaction keeps a read lock, so the converter
                // can create its table but cannot commit the records.
                QVERIFY(q.exec(u"SELECT count(*) FROM \""_s + kTable + u"\""_s));
                QVERIFY(q.next());
            }
            // The run happens while the other connection still holds its lock.
            ended = runAccess(report, fixture(u"export.txt"_s));
            // The active statement is finished before ROLLBACK so the transaction can end.
            q.finish();
            QVERIFY(q.exec(u"ROLLBACK"_s));
        }
        // Runs after other has gone out of scope, so the connection is unused when it is removed.
        QSqlDatabase::removeDatabase(u"tst_access_other"_s);
    } else {
        ended = runAccess(report, fixture(u"export.txt"_s));
    }

    QCOMPARE(int(ended), outcome);
    QString expected = alert;
    // The placeholders become the full control path, output path and expected table name.
    expected.replace(u"<CONTROL>"_s, control).replace(u"<OUTPUT>"_s, output).replace(u"<TABLE>"_s, table);
    QCOMPARE(report.alerts.size(), 1);
    QCOMPARE(report.alerts.at(0).title, u"Database Error"_s);
    QCOMPARE(report.alerts.at(0).icon, UserDialogs::Icon::Critical);
    QCOMPARE(report.alerts.at(0).text, expected);
    // The run log says the same.
    const QString log = QString::fromLatin1(readAll(program(u"Access_Source_Log.txt"_s)));
    // The log must hold the same text as the alert, followed by CR LF; the whole log is printed if
    // it does not.
    QVERIFY2(log.contains(expected + u"\r\n"_s), qPrintable(log));
    // Nothing of the failed run stays in the output database; what was there stays.
    if (QFile::exists(output))
        QCOMPARE(tablesOf(output), tablesBefore);
    if (condition == u"output read"_s)
        QCOMPARE(rowsOf(output, kTable).size(), 1);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestAccess)
#include "tst_access.moc"
