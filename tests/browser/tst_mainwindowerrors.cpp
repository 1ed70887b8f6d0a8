/*
 * Drives the main window and the About window through start-up failures and button clicks, with
 * recording doubles in place of real dialogs and program launches. The main-window tests copy the
 * built support files into a temporary folder and set TESSERA_HOME to it. They then compare the
 * recorded messages, shell calls and launches with what each data row expects. init and cleanup
 * restore the current folder around every test, so a change made in one test does not reach the
 * next.
 */
#include "AboutWindow.h"
#include "MainWindow.h"
#include "RecordingLauncher.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::browser;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

namespace {

// Common start of both start-up failure texts; each row appends its error number and wording.
const QString kLoadError = u"Unexpected Error during main form load: "_s;

// A program folder with the built support files, optionally without the control database.
bool makeProgramFolder(const QTemporaryDir &dir, bool withControl)
{
    // Copies from the build's TESSERA_PROGRAM_DIR and returns false at the first copy that fails,
    // including when a name is already present, since QFile::copy does not overwrite. With
    // withControl false the settings database is left out, so a test can put its own file there.
    QStringList names{u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s};
    if (withControl)
        names.append(u"Tessera_Settings.mdb"_s);
    for (const QString &name : names) {
        if (!QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR) + u'/' + name, dir.filePath(name)))
            return false;
    }
    return true;
}

void writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions)
{
    QFile file(path);
    // A failed open or a short write ends the whole run through qFatal; permissions are applied
    // only after the content is written and the file closed.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write a fixture file");
    file.close();
    file.setPermissions(permissions);
}

} // namespace

// The main window's error paths at start-up, and its hand-overs to programs through the shell.
class TestMainWindowErrors : public QObject {
    Q_OBJECT

private slots:
    void init() { m_previous = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_previous); }
    void unreadableControlList_data();
    void unreadableControlList();
    void importStartsRavelAsAProgram_data();
    void importStartsRavelAsAProgram();
    void systemInfoIsStartedAsAProgram();

private:
    QString m_previous;
};

// Two unreadable settings databases: plain text, and a copy of ITIS_List.mdb, which is a real
// database whose expected message reports a missing Find_Fields table.
void TestMainWindowErrors::unreadableControlList_data()
{
    QTest::addColumn<QString>("control"); // "text": not a database; else the support file copied in its place
    QTest::addColumn<QString>("message"); // <FILE> stands for the control database's path

    QTest::newRow("not a database")
        << u"text"_s
        << kLoadError + u"3343  -  Unrecognized database format '<FILE>'. The file is not a database this program can read."_s;
    QTest::newRow("a database without the lists") << u"ITIS_List.mdb"_s << kLoadError
        + u"3078  -  The database engine cannot find the input table or query Find_Fields. "_s
          u"Make sure it exists and that its name is spelled correctly."_s;
}

void TestMainWindowErrors::unreadableControlList()
{
    QFETCH(QString, control);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(makeProgramFolder(dir, false));
    const QString controlPath = dir.filePath(u"Tessera_Settings.mdb"_s);
    // The database row copies the support file that makeProgramFolder already put in the folder.
    if (control == u"text"_s)
        writeFile(controlPath, "This is not a database, only text.\r\n", QFile::ReadOwner | QFile::WriteOwner);
    else
        QVERIFY(QFile::copy(dir.filePath(control), controlPath));
    // Bytes taken before the load and compared afterwards, showing that the failed load left the
    // file unchanged.
    QFile before(controlPath);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));

    RecordingDialogs dialogs;
    MainWindow window(dialogs);
    // load returns false and shows exactly one untitled message with only an OK button; <FILE> in
    // the expected text is replaced by the settings database's full path.
    QVERIFY(!window.load());
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().title, QString());
    QCOMPARE(dialogs.messages.first().text, QString(message).replace(u"<FILE>"_s, controlPath));
    QCOMPARE(dialogs.messages.first().buttons, UserDialogs::Buttons::Ok);
    // The failed start changed nothing in the file.
    QFile after(controlPath);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

void TestMainWindowErrors::importStartsRavelAsAProgram_data()
{
    QTest::addColumn<bool>("runnable");
    QTest::addColumn<int>("shellResult");

    QTest::newRow("runnable") << true << 42;
    // The steward was told it would start; the shell's answer is not examined, as before.
    QTest::newRow("without permission to run: access denied") << false << 5;
}

void TestMainWindowErrors::importStartsRavelAsAProgram()
{
    QFETCH(bool, runnable);
    QFETCH(int, shellResult);

    QTemporaryDir dir;
    // The settings database is present here, so load succeeds; only the run permission of the
    // planted ravel script varies.
    QVERIFY(makeProgramFolder(dir, true));
    const QString ravel = dir.filePath(u"ravel"_s);
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (runnable)
        permissions |= QFile::ExeOwner;
    writeFile(ravel, "#!/bin/sh\n", permissions);
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));

    RecordingLauncher launcher;
    ShellPassingDialogs dialogs;
    MainWindow window(dialogs);
    QVERIFY(window.load());
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdImport"_s), Qt::LeftButton);

    // Import shows one notice, then makes one shell call marked as a program start and no document
    // view. The recorded result is the row's shellResult whether or not the script could run.
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().title, u"About to launch program,.."_s);
    QCOMPARE(dialogs.shellCalls.size(), 1);
    QVERIFY(dialogs.shellCalls.first().program);
    QCOMPARE(dialogs.results, QList<int>{shellResult});
    QVERIFY(launcher.views.isEmpty());
    // A runnable script is started by full path, with no arguments and the temporary folder as
    // working folder; without run permission nothing reaches the launcher.
    if (runnable)
        QCOMPARE(launcher.starts, (QList<RecordingLauncher::Call>{{ravel, {}, dir.path()}}));
    else
        QVERIFY(launcher.starts.isEmpty());
}

void TestMainWindowErrors::systemInfoIsStartedAsAProgram()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(u"hardinfo"_s);
    writeFile(program, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    RecordingLauncher launcher;
    ShellPassingDialogs dialogs;
    AboutWindow about(dialogs);
    // Searching only the temporary folder keeps programs installed on the machine out of the
    // result.
    about.setProgramSearchPath({folder.path()});
    QTest::mouseClick(about.findChild<QPushButton *>(u"cmdSysInfo"_s), Qt::LeftButton);
    // Expects one start of the script in its own folder, an answer of 42, and no message, because
    // a program was found.
    QCOMPARE(dialogs.results, QList<int>{42});
    QCOMPARE(launcher.starts, (QList<RecordingLauncher::Call>{{program, {}, folder.path()}}));
    QVERIFY(launcher.views.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

#include "TestMain.h"
// The moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
TESSERA_TEST_MAIN(TestMainWindowErrors)
#include "tst_mainwindowerrors.moc"
