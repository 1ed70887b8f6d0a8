// ravel --batch run as the separate program a script starts: its exit status, what it says
// on standard error and what it leaves in the folder.
#include "ConverterTestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// exitCode stays -1 and err empty whenever run() gives up after reporting a failure, so callers
// check QTest::currentTestFailed() before using either.
struct Finished {
    int exitCode = -1;
    QString err;
};

} // namespace

// Each data row of exitStatus starts ravel as a child process in its own fresh temporary folder
// and judges only what can be seen from outside: the exit code, standard error and the files left
// behind.
class TestRavelCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exitStatus_data();
    void exitStatus();

private:
    Finished run(const QStringList &arguments);

    // Replaced in init() before every data row, so no row sees files an earlier row left behind.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRavelCommand::init()
{
    // Replacing the pointer destroys the previous row's QTemporaryDir, which removes that folder
    // and its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(copySupportFiles(*m_dir));
}

// Runs ravel with the test's folder as program folder and current folder. A program that
// never ran reports exit code 0 too, so that it started and ended normally is checked first.
Finished TestRavelCommand::run(const QStringList &arguments)
{
    Finished done;
    QProcess p;
    // The child gets the full system environment plus TESSERA_HOME, which points ravel at the
    // temporary folder as its program folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TESSERA_HOME"_s, m_dir->path());
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(m_dir->path());
    // TESSERA_PROGRAM_DIR is a string literal macro, joined to "/ravel" at compile time.
    p.start(QStringLiteral(TESSERA_PROGRAM_DIR "/ravel"), arguments);
    if (!p.waitForStarted(60000)) {
        QTest::qFail(qPrintable(u"ravel did not start: "_s + p.errorString()), __FILE__, __LINE__);
        return done;
    }
    // A run gets up to 240 s; on timeout the child is killed and reaped before the QProcess is
    // destroyed, so no child is left running.
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        QTest::qFail("ravel did not finish", __FILE__, __LINE__);
        return done;
    }
    // UnknownError is what QProcess reports when no error occurred; a crash shows as CrashExit
    // even with an exit code, so both are checked before the code is trusted.
    if (p.error() != QProcess::UnknownError || p.exitStatus() != QProcess::NormalExit) {
        QTest::qFail(qPrintable(u"ravel ended abnormally: "_s + p.errorString()
                                + QString::fromLocal8Bit(p.readAllStandardError())),
                     __FILE__, __LINE__);
        return done;
    }
    done.exitCode = p.exitCode();
    // Standard error is kept whole; exitStatus checks only that the expected message appears
    // somewhere in it.
    done.err = QString::fromUtf8(p.readAllStandardError());
    return done;
}

void TestRavelCommand::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("settings"); // "": the built control database; else the file's bytes
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // on standard error; <HOME> is the program folder
    QTest::addColumn<QStringList>("written");

    // Rows 1 and 2 expect success, the next two bad input with exit code 2, the missing source
    // exit code 1, and the last a usage error, again exit code 2.
    const QString upload = fixture(u"upload.txt"_s);
    QTest::newRow("xml run") << QStringList{u"--batch"_s, u"xml"_s, upload, u"out"_s} << QString() << 0
                             << u"Completed processing the file : "_s + upload + u"\nStats: about "_s
                             << QStringList{u"out.XML"_s};
    QTest::newRow("access run") << QStringList{u"--batch"_s, u"access"_s, upload} << QString() << 0
                                << u"Found 92 feild/tag control instruction records. \n"_s
                                << QStringList{u"Access_Source.mdb"_s, u"Access_Source_Log.txt"_s};
    QTest::newRow("empty output name") << QStringList{u"--batch"_s, u"xml"_s, upload, QString()} << QString() << 2
                                       << u"The output name must not be empty.\n"_s << QStringList();
    QTest::newRow("settings file that is not a database")
        << QStringList{u"--batch"_s, u"access"_s, upload} << u"DATA TYPE: INTEGER <End>\r\n"_s << 2
        << u"Database Error: The control or output database could not be opened.\n3343: Unrecognized database "
           "format '<HOME>/Tessera_Settings.mdb'. The file is not a database this program can read.\n"_s
        << QStringList{u"Access_Source_Log.txt"_s};
    QTest::newRow("missing source") << QStringList{u"--batch"_s, u"xml"_s, u"nothing.txt"_s} << QString() << 1
                                    << u"ravel: cannot read nothing.txt: No such file or directory\n"_s << QStringList();
    QTest::newRow("arguments without --batch") << QStringList{u"xml"_s, upload} << QString() << 2
                                               << u"ravel: SOURCE and NAME need --batch\n"_s
                                               << QStringList();
}

void TestRavelCommand::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, settings);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    if (!settings.isEmpty()) {
        QFile file(m_dir->filePath(u"Tessera_Settings.mdb"_s));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text is written 100 times, so the 26-byte line gives a 2600-byte file that is not a
        // database.
        file.write(settings.toLatin1().repeated(100));
    }
    // Taken after the settings file is written, so that file counts as already present rather than
    // as written by ravel.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);

    const Finished done = run(arguments);
    // run() has already reported why; going on would compare the placeholder values.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(done.exitCode == exitCode, qPrintable(QString::number(done.exitCode) + u"\n"_s + done.err));
    // <HOME> becomes the temporary folder's path, as ravel prints it in its error text.
    message.replace(u"<HOME>"_s, m_dir->path());
    // A containment check, so rows can give just a stable part, e.g. "Stats: about " without the
    // numbers that follow.
    QVERIFY2(done.err.contains(message), qPrintable(done.err));
    for (const QString &name : std::as_const(written))
        QVERIFY2(QFile::exists(m_dir->filePath(name)), qPrintable(name));
    // Rows that expect no files must leave the folder's file list exactly as before, with nothing
    // added or removed.
    if (written.isEmpty())
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRavelCommand)
#include "tst_ravelcommand.moc"
