/*
 * Runs the built tessera-import program as a separate process and checks its exit codes, its
 * standard output and error, and the files it leaves behind. runImport gathers each run into a
 * Run. The tests cover argument handling, a first import, a refused and then a forced replacement,
 * and an empty input file.
 */
#include "AccessSamples.h"
#include "Database.h"
#include "TestMain.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace tessera;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

namespace {

// exitCode stays -1 when the program does not finish normally in time, so such a run fails every
// exit-code comparison.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runImport(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TESSERA_PROGRAM_DIR) + u"/tessera-import"_s, arguments);
    Run run;
    // Waits up to 120 seconds; a timeout or a crash returns the run with no output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestImportCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void arguments_data();
    void arguments();
    void importsAndReplacesOnlyWhenForced();
    void badAccessFileFails();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImportCommand::init()
{
    // A fresh temporary folder before each test function and data row, so folder listings start
    // empty.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestImportCommand::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    // Help and version exit with 0, usage errors with 2.
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"ACCESS_FILE"_s << QString();
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"tessera-import 0.5.184"_s << QString();
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s, u"a.mdb"_s, u"b.mdb"_s} << 2 << QString()
                                    << u"unknown option --frobnicate"_s;
    QTest::newRow("one file only") << QStringList{u"a.mdb"_s} << 2 << QString() << u"give an Access file"_s;
    QTest::newRow("three files") << QStringList{u"a.mdb"_s, u"b.mdb"_s, u"c.mdb"_s} << 2 << QString()
                                 << u"unexpected argument c.mdb"_s;
}

void TestImportCommand::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    const Run run = runImport(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // A failing run must print nothing to standard output.
    if (exitCode != 0)
        QVERIFY(run.out.isEmpty());
}

void TestImportCommand::importsAndReplacesOnlyWhenForced()
{
    const QString sample = accessSample(u"testV1997.mdb"_s);
    if (!QFileInfo::exists(sample))
        QSKIP("The genuine Access samples (../shared/access-samples) are not on this machine.");
    const QString target = m_dir->filePath(u"registry.mdb"_s);

    const Run first = runImport({sample, target});
    QCOMPARE(first.exitCode, 0);
    // Progress and the summary are written to standard error.
    QVERIFY2(first.err.contains(u"tessera-import: 100% (2 of 2 rows)"_s), qPrintable(first.err));
    QVERIFY2(first.err.contains(u"Imported 4 tables with 2 rows into "_s), qPrintable(first.err));
    QCOMPARE(db::Database::open(target).tableNames(), QStringList({u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}));

    // Over another import: refused without --force, and the file stays as it was.
    const Run second = runImport({accessSample(u"testUnicodeCompV2003.mdb"_s), target});
    // Exit code 1, and the earlier four tables must still be there.
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(second.err.contains(u"exists; give --force to replace it"_s), qPrintable(second.err));
    QCOMPARE(db::Database::open(target).tableNames().size(), 4);

    const Run forced = runImport({u"--force"_s, accessSample(u"testUnicodeCompV2003.mdb"_s), target});
    QCOMPARE(forced.exitCode, 0);
    QCOMPARE(db::Database::open(target).tableNames(), QStringList{u"Table"_s});
    // Only the target is left in the folder after the replacement.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"registry.mdb"_s});
}

void TestImportCommand::badAccessFileFails()
{
    const QString bad = m_dir->filePath(u"empty.mdb"_s);
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const Run run = runImport({bad, m_dir->filePath(u"registry.mdb"_s)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"Cannot import "_s + bad + u": the file is empty."_s), qPrintable(run.err));
    // The empty input fails with exit code 1 and creates no target.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"empty.mdb"_s});
}

TESSERA_TEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
