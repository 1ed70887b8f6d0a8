// Runs that break off: a source that cannot be opened or fails while being read, an output
// that cannot be written, a database that runs out of room, and control rows that the
// Access rendering must not take as they are.
#include "FileSizeLimit.h"
#include "ConverterTestData.h"
#include "OutputDatabase.h"
#include "Clock.h"
#include "Connection.h"
#include "ConsoleReport.h"
#include "Converter.h"
#include "RecordingReport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>


using namespace tessera;
using namespace tessera::converter;
using namespace Qt::StringLiterals;

namespace {

// The table an Access run creates at the fixed clock's time, as the tests below find it in
// out.mdb.
const QString kTable = u"Run_Mar_4_2026_at_15:05"_s;

// The QVERIFY and QCOMPARE here return only from this helper; a failure is still recorded for the
// running test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A registry export of about `bytes` bytes in Windows-1252: its accented letters tell the
// reader at once that the file is not UTF-8.
QByteArray exportOf(qsizetype bytes)
{
    // Records are numbered from 0 and appended until the size reaches `bytes`, so the result ends
    // slightly past it, by less than one record.
    QByteArray text = "# Date of creation: 2003-07-14 10:22:31\r\n";
    for (int n = 0; text.size() < bytes; ++n) {
        const QByteArray id = QByteArray::number(n);
        text += "# next record\r\nDESCRIPTIVE NAME: Caf\xe9 " + id + " <End>\r\nASN1 NAME: Cafe" + id
            + " <End>\r\nDATA TYPE: INTEGER (0..255) <End>\r\nDEFINITION: Where the caf\xe9 is,\r\non two lines. <End>\r\n"
              "REMARKS: none <End>\r\n";
    }
    return text;
}

// A file that reads well up to `failAt` and then fails, as a disk with a bad sector does.
class FailingSource : public QIODevice {
public:
    FailingSource(QByteArray data, qint64 failAt) : m_data(std::move(data)), m_failAt(failAt) {}
    // Reports the full length, so a reader sees a whole file even though reads stop at failAt.
    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once the position reaches failAt, every read fails with -1 and an error string, never
        // with a short read.
        if (pos() >= m_failAt) {
            setErrorString(u"Input/output error"_s);
            return -1;
        }
        // n is the smallest of the request, the bytes left before failAt and the bytes left in the
        // data. E.g. 100 bytes before failAt with 16384 asked gives 100; the next read then fails.
        const qint64 n = std::min({maxSize, m_failAt - pos(), qint64(m_data.size()) - pos()});
        std::memcpy(data, m_data.constData() + pos(), static_cast<std::size_t>(n));
        return n;
    }
    // Writing always fails; the device serves only as a source.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_failAt;
};

enum class Failure { SourceUnopenable, SourceFailsWhileRead, OutputUnwritable };

} // namespace

// Registered so the data columns can hold these enums directly and QFETCH can read them back.
Q_DECLARE_METATYPE(OutputStyle)
Q_DECLARE_METATYPE(Failure)

class TestRunFailures : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void halfAnOutputIsNoOutput_data();
    void halfAnOutputIsNoOutput();
    void failedRunKeepsEarlierTables();
    void fullDisk_data();
    void fullDisk();
    void mappingRowsTakenWithCare();

private:
    QString program(const QString &name) const { return m_dir->filePath(name); }

    FixedClock m_clock{QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6))};
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void TestRunFailures::init()
{
    // Reset for every row because failedRunKeepsEarlierTables moves the clock forward.
    m_clock.set(QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6)));
    Clock::install(&m_clock);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(copySupportFiles(*m_dir));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void TestRunFailures::cleanup()
{
    QDir::setCurrent(m_previous);
    Clock::install(nullptr);
}

void TestRunFailures::halfAnOutputIsNoOutput_data()
{
    QTest::addColumn<OutputStyle>("style");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("alertTitle");

    const struct {
        const char *name;
        OutputStyle style;
    } styles[] = {{"ASN.1", OutputStyle::Asn}, {"XML", OutputStyle::Xml}, {"Access", OutputStyle::Access}};
    for (const auto &s : styles) {
        QTest::addRow("%s, source cannot be opened", s.name)
            << s.style << Failure::SourceUnopenable << u"Source File Error"_s;
        QTest::addRow("%s, source fails while being read", s.name)
            << s.style << Failure::SourceFailsWhileRead << u"Source File Error"_s;
        QTest::addRow("%s, output cannot be written", s.name)
            << s.style << Failure::OutputUnwritable
            << (s.style == OutputStyle::Access ? u"Database Error"_s : u"Output File Error"_s);
    }
}

void TestRunFailures::halfAnOutputIsNoOutput()
{
    QFETCH(OutputStyle, style);
    QFETCH(Failure, failure);
    QFETCH(QString, alertTitle);

    // Big enough that the renderings have written part of their output when it breaks.
    const QByteArray text = exportOf(3 * 1024 * 1024);
    writeFile(program(u"source.txt"_s), text);
    const QString output = u"out"_s + outputExtension(style);
    // An earlier output with known bytes, so the test can tell that a failed run leaves it
    // untouched.
    if (style != OutputStyle::Access)
        writeFile(program(output), "the earlier output\r\n");
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files, QDir::Name);

    RecordingReport report;
    Converter converter(report, m_dir->path());
    if (failure == Failure::SourceUnopenable)
        converter.openSource = [](const QString &) { return std::make_unique<QFile>(u"/no/such/folder/file"_s); };
    else if (failure == Failure::SourceFailsWhileRead)
        converter.openSource = [text](const QString &) { return std::make_unique<FailingSource>(text, 2 * 1024 * 1024); };

    Converter::Outcome outcome;
    if (failure == Failure::OutputUnwritable) {
        // The limit lives only for this run's scope, and must be active, or the row would not test
        // a write failure at all.
        const FileSizeLimit limit(256 * 1024);
        QVERIFY(limit.active());
        outcome = converter.run(style, program(u"source.txt"_s), u"out"_s);
    } else {
        outcome = converter.run(style, program(u"source.txt"_s), u"out"_s);
    }
    QCOMPARE(outcome, Converter::Outcome::Failed);
    QVERIFY(!report.alerts.isEmpty());
    QCOMPARE(report.alerts.at(0).title, alertTitle);
    // Only the first alert is checked; later ones may follow.
    QCOMPARE(report.alerts.at(0).icon, UserDialogs::Icon::Critical);

    QStringList after = QDir(m_dir->path()).entryList(QDir::Files, QDir::Name);
    if (style != OutputStyle::Access) {
        // The earlier file is as it was, and no half-written file lies beside it.
        QCOMPARE(readAll(program(output)), QByteArray("the earlier output\r\n"));
        QCOMPARE(after, before);
        QVERIFY(converter.writtenFiles().isEmpty());
        // The next run starts its own first element: it inherits nothing of the broken one.
        converter.openSource = nullptr;
        writeFile(program(u"small.txt"_s), "DESCRIPTIVE NAME: Next <End>\r\n");
        QCOMPARE(converter.run(OutputStyle::Xml, program(u"small.txt"_s), u"next"_s), Converter::Outcome::Finished);
        QVERIFY(readAll(program(u"next.XML"_s))
                    .contains("<IEEE_Registry_Export>\r\n<element><!-- From record #: 1 -->\r\n"
                              "<DESCRIPTIVE-NAME>Next</DESCRIPTIVE-NAME>\r\n</element></IEEE_Registry_Export>"));
        return;
    }
    // The run's own copy of the blank database is gone again; the log stays and says why,
    // then ends as every log does.
    QVERIFY(!QFile::exists(program(u"out.mdb"_s)));
    // The log is the only file the failed Access run may add.
    after.removeOne(u"out_Log.txt"_s);
    QVERIFY2(after == before, qPrintable(after.join(u' ')));
    const QString log = QString::fromLatin1(readAll(program(u"out_Log.txt"_s)));
    // The closing lines carry the fixed clock's time, so the whole tail can be compared.
    QVERIFY2(log.endsWith(u"\r\n\r\nRun completed at: 03:05:06 PM Wednesday, March 04, 2026\r\nEnd of Log File\r\n"_s),
             qPrintable(log.right(400)));
    const qsizetype tail = log.lastIndexOf(u"Run completed at: "_s);
    const QString reason = failure == Failure::OutputUnwritable ? u" could not be stored in "_s
                                                                : u" could not be read. "_s;
    // The failure's reason must be logged before the closing lines, not after them.
    QVERIFY2(log.lastIndexOf(reason) >= 0 && log.lastIndexOf(reason) < tail, qPrintable(log.right(600)));
    QCOMPARE(converter.writtenFiles(), QStringList{program(u"out_Log.txt"_s)});
}

void TestRunFailures::failedRunKeepsEarlierTables()
{
    // Each record is under 200 bytes, so 64 KiB gives far more than the 100 rows checked below.
    writeFile(program(u"source.txt"_s), exportOf(64 * 1024));
    RecordingReport first;
    Converter converter(first, m_dir->path());
    QCOMPARE(converter.run(OutputStyle::Access, program(u"source.txt"_s), u"out"_s), Converter::Outcome::Finished);
    const QList<QVariantMap> earlier = rowsOf(program(u"out.mdb"_s), kTable);
    QVERIFY(earlier.size() > 100);

    // A later time, so the second run would create a table other than kTable; only kTable may
    // remain.
    m_clock.set(QDateTime(QDate(2026, 3, 4), QTime(16, 0)));
    RecordingReport second;
    converter.openSource = [](const QString &path) {
        // Fails 32 KiB into the same file, so the second run breaks off partway.
        return std::make_unique<FailingSource>(readAll(path), 32 * 1024);
    };
    QCOMPARE(converter.run(OutputStyle::Access, program(u"source.txt"_s), u"out"_s), Converter::Outcome::Failed);
    // The database was there before the run: it stays, with its earlier table alone.
    QCOMPARE(tablesOf(program(u"out.mdb"_s)), QStringList{kTable});
    QCOMPARE(rowsOf(program(u"out.mdb"_s), kTable), earlier);
}

void TestRunFailures::fullDisk_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("roomInPages"); // beyond what the empty table takes
    QTest::addColumn<bool>("readToTheEnd");
    QTest::newRow("a record in the middle") << exportOf(1024 * 1024) << 4 << false;
    // The closing flush stores the only record, after the reading has ended.
    QTest::newRow("the last record") << "DEFINITION: " + QByteArray(20000, 'x') + " <End>\r\n" << 1 << true;
}

void TestRunFailures::fullDisk()
{
    QFETCH(QByteArray, source);
    QFETCH(int, roomInPages);
    QFETCH(bool, readToTheEnd);
    writeFile(program(u"source.txt"_s), source);
    QString err;
    QTextStream stream(&err);
    // The report writes to the string err through the stream, which is flushed before err is
    // checked.
    ConsoleReport report(stream, false);
    Converter converter(report, m_dir->path());
    converter.databaseBesideOutputs = true;
    converter.outputDatabaseOpened = [roomInPages](db::Connection &connection) {
        // Room for the new table and a few pages of records, no more.
        QSqlQuery pages(connection.database());
        QVERIFY(pages.exec(u"PRAGMA page_count"_s) && pages.next());
        QSqlQuery limit(connection.database());
        // SQLite refuses to grow the file past max_page_count, so e.g. 10 pages in use and room 4
        // allow 14 pages; writing past that fails as a full disk.
        QVERIFY(limit.exec(u"PRAGMA max_page_count = %1"_s.arg(pages.value(0).toInt() + roomInPages)));
    };
    QCOMPARE(converter.run(OutputStyle::Access, program(u"source.txt"_s), u"out"_s), Converter::Outcome::Failed);
    stream.flush();

    // One message, at the first record that did not fit, naming the full disk.
    QCOMPARE(err.count(u"Database Error: "_s), 1);
    QVERIFY2(err.contains(u"; the run was stopped and nothing was stored. 3026: Not enough space on disk"_s),
             qPrintable(err));
    QVERIFY2(err.contains(u" The disk is full: No space left on device.\n"_s), qPrintable(err));
    // The failure is reported once, with no second error from ending a transaction that is already
    // gone.
    QVERIFY(!err.contains(u"no transaction is active"_s));
    QCOMPARE(err.contains(u"Completed processing the file"_s), readToTheEnd); // or it stopped reading

    const QString log = QString::fromLatin1(readAll(program(u"out_Log.txt"_s)));
    QCOMPARE(log.count(u" could not be stored in "_s), 1);
    QVERIFY(log.contains(u"The disk is full: No space left on device.\r\n\r\n\r\nRun completed at: "_s));
    QVERIFY(log.endsWith(u"End of Log File\r\n"_s));
    // The run's database is removed; only the log stays.
    QVERIFY(!QFile::exists(program(u"out.mdb"_s)));
}

void TestRunFailures::mappingRowsTakenWithCare()
{
    // The copied settings file is replaced by one holding only this mapping table.
    QFile::remove(program(u"Tessera_Settings.mdb"_s));
    {
        // The inner scope destroys the connection handle and query before removeDatabase, which Qt
        // needs to drop a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_runfailures_control"_s);
        db.setDatabaseName(program(u"Tessera_Settings.mdb"_s));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"CREATE TABLE Registry_Name_Mappings (Number INTEGER, REGISTRY_FIELD_NAME TEXT, "
                       "ACCESS_FIELD_NAME TEXT, VarType TEXT)"_s));
        // Three rows name a field; EMPTY, NULL and BLANK give an empty, a null and an all-blank
        // field name.
        QVERIFY(q.exec(u"INSERT INTO Registry_Name_Mappings VALUES (1, 'DESCRIPTIVE NAME:', 'DESCRIPTIVE-NAME', "
                       "'dbText'), (2, 'SPEED:', 'SPEED', 'dbSingle'), (3, 'NOTE:', 'NOTE', 'dbMemo'), "
                       "(4, 'EMPTY:', '', 'dbText'), (5, 'NULL:', NULL, 'dbMemo'), (6, 'BLANK:', '   ', 'dbText')"_s));
    }
    QSqlDatabase::removeDatabase(u"tst_runfailures_control"_s);
    // 292 characters, longer than the 255 a text field keeps.
    const QByteArray longText = QByteArray(290, 'x') + "yz";
    writeFile(program(u"source.txt"_s), "SPEED: " + longText + " <End>\r\nNOTE: " + longText
                                            + " <End>\r\nEMPTY: e <End>\r\nNULL: n <End>\r\nBLANK: b <End>\r\n");
    RecordingReport report;
    Converter converter(report, m_dir->path());
    QCOMPARE(converter.run(OutputStyle::Access, program(u"source.txt"_s), u"out"_s), Converter::Outcome::Finished);

    const QList<QVariantMap> rows = rowsOf(program(u"out.mdb"_s), kTable);
    // The whole source is one record, giving one row.
    QCOMPARE(rows.size(), 1);
    // Only fields with names; a type keyword the converter does not know makes a text
    // field, which is cut like any text field.
    QCOMPARE(rows.at(0).keys(), (QStringList{u"DESCRIPTIVE-NAME"_s, u"NOTE"_s, u"SPEED"_s}));
    // SPEED is cut to its first 255 characters, all 'x'.
    QCOMPARE(rows.at(0).value(u"SPEED"_s).toString(), QString(255, u'x'));
    // NOTE keeps all 292 characters.
    QCOMPARE(rows.at(0).value(u"NOTE"_s).toString(), QString::fromLatin1(longText));
    // The one truncation is the only warning counted.
    QCOMPARE(converter.warnings(), 1);

    const QString log = QString::fromLatin1(readAll(program(u"out_Log.txt"_s)));
    // The warning shows the first 45 characters of the value before the cut marker.
    QVERIFY(log.contains(u"   WARNING:  The tag SPEED:  ["_s + QString(45, u'x')
                         + u"\r\n...cut..]   Was too long and was truncated, line: 1 of record: 0\r\n"_s));
    // Each nameless control row is logged when it is skipped, before any source line is read.
    for (const QString &tag : {u"EMPTY:"_s, u"NULL:"_s, u"BLANK:"_s}) {
        QVERIFY2(log.contains(u"   Warning: The control row for the tag "_s + tag + u" names no field; it was skipped.\r\n"_s),
                 qPrintable(tag));
    }
    QVERIFY(log.contains(u"   Warning:EMPTY: e could not be mapped to a feild, line: 3 of record: 0\r\n"_s));
    QVERIFY(log.contains(u"   Warning:NULL: n could not be mapped to a feild, line: 4 of record: 0\r\n"_s));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRunFailures)
#include "tst_runfailures.moc"
