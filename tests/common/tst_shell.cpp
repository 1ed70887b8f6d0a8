/*
 * Tests the shell layer that maps numeric result codes to error texts, opens documents and folders
 * in a viewer, and starts companion programs. `ShellErrorText` turns codes 2, 5, 11, 31 and 32
 * into texts, and any other code into "Unknown error". `FileView` resolves a name against
 * TESSERA_HOME, passes the request through the dialogs, and reports failures under the title
 * "Error on View File ". `shell::open` hands documents and folders to a viewer and never runs
 * them, even when they are executable scripts; `RecordingLauncher` records each view or start. The
 * last two tests use the real desktop launcher, with xdg-open and xdg-mime replaced on PATH by
 * small recording scripts.
 */
#include "RecordingDialogs.h"
#include "RecordingLauncher.h"
#include "ScopedEnvironment.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

namespace {

// Writes a fixture file. It aborts the whole run with `qFatal` on any failure, because a failing
// `QVERIFY` inside a helper would only return from the helper and the test would go on.
void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write a fixture file");
    file.close();
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // Owner read/write and read for group and others. When `executable` is set, the execute bit is
    // added for all three, as with mode 755.
    file.setPermissions(executable ? readWrite | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : readWrite);
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();
    void fileViewReportsFailures_data();
    void fileViewReportsFailures();
    void documentsAreShownNeverRun_data();
    void documentsAreShownNeverRun();
    void foldersAreShown();
    void viewFailures_data();
    void viewFailures();
    void programs_data();
    void programs();
    void desktopLauncherHandsDocumentsToXdgOpen();
    void desktopLauncherStartsAProgramInItsFolder();
};

void TestShell::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << 2 << QStringLiteral("File not found");
    QTest::newRow("5") << 5 << QStringLiteral("Access denied");
    QTest::newRow("11") << 11 << QStringLiteral("Invalid EXE file or error in EXE image");
    QTest::newRow("31") << 31 << QStringLiteral("No association for file extension");
    QTest::newRow("32") << 32 << QStringLiteral("DLL not found");
    // Codes not in the table fall to "Unknown error": 4 between listed codes, zero, and negatives.
    QTest::newRow("4 is not listed") << 4 << QStringLiteral("Unknown error");
    QTest::newRow("0") << 0 << QStringLiteral("Unknown error");
    QTest::newRow("negative") << -1 << QStringLiteral("Unknown error");
}

void TestShell::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ShellErrorText(code), text);
}

void TestShell::fileViewReportsFailures_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::newRow("opened") << 42 << QString();
    QTest::newRow("missing") << 2 << QStringLiteral("File not found");
    QTest::newRow("access denied") << 5 << QStringLiteral("Access denied");
    QTest::newRow("no program") << 31 << QStringLiteral("No association for file extension");
    QTest::newRow("code 4") << 4 << QStringLiteral("Unknown error");
}

void TestShell::fileViewReportsFailures()
{
    QFETCH(int, result);
    QFETCH(QString, message);
    // The recorded call must carry this folder as its working folder.
    const ScopedEnvironment home("TESSERA_HOME", QByteArrayLiteral("/tmp"));
    RecordingDialogs dialogs;
    // `RecordingDialogs` answers the shell request with this code instead of launching anything.
    // 42 is not an error code, so it produces no message.
    dialogs.shellResult = result;
    FileView(dialogs, QStringLiteral("IEEE_OUT.txt"));
    QCOMPARE(dialogs.shellCalls.size(), 1);
    QCOMPARE(dialogs.shellCalls.first().file, QStringLiteral("IEEE_OUT.txt"));
    QCOMPARE(dialogs.shellCalls.first().workingFolder, QStringLiteral("/tmp"));
    // The program flag is false, so the request is a view, not a program start.
    QVERIFY(!dialogs.shellCalls.first().program);
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Error on View File "));
        QCOMPARE(dialogs.messages.first().text, message);
        QCOMPARE(dialogs.messages.first().buttons, UserDialogs::Buttons::Ok);
    }
}

void TestShell::documentsAreShownNeverRun_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");

    // The file has execute bits but holds tag text; it must be viewed, not run.
    QTest::newRow("tag file copied from a share with mode 755")
        << u"Tags.txt"_s << QByteArray("#DESCRIPTIVE-NAME\r\nSpeed\r\n") << true;
    QTest::newRow("script with #! and mode 755") << u"convert.sh"_s << QByteArray("#!/bin/sh\ntouch ran\n") << true;
    QTest::newRow("script with #!, mode 755, no extension")
        << u"ravel"_s << QByteArray("#!/bin/sh\ntouch ran\n") << true;
    // This script has a #! line but no execute bits; it must be shown like any document.
    QTest::newRow("script with #!, not executable") << u"convert.sh"_s << QByteArray("#!/bin/sh\ntouch ran\n") << false;
    QTest::newRow("plain document") << u"IEEE_OUT.txt"_s << QByteArray("text\r\n") << false;
}

void TestShell::documentsAreShownNeverRun()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);

    QTemporaryDir dir;
    writeFile(dir.filePath(name), content, executable);
    RecordingLauncher launcher;
    // The bare name is resolved against the given folder. The recorded view carries the full path,
    // no arguments and that folder as its working folder.
    QCOMPARE(shell::open(name, dir.path()), shell::Started);
    // The scripts write a file named "ran" if executed. Only the absence of a start call is
    // checked here; the real launcher case checks for that file.
    QCOMPARE(launcher.views, (QList<RecordingLauncher::Call>{{dir.filePath(name), {}, dir.path()}}));
    QVERIFY(launcher.starts.isEmpty());

    // The same file by its full path, through FileView as the windows call it.
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));
    // These dialogs let the request go on to `shell::open`, as the second view recorded by the
    // launcher shows. They keep the codes in `results`.
    ShellPassingDialogs dialogs;
    // `FileView` gets only the bare name and finds the file through TESSERA_HOME, which is the
    // temporary folder.
    FileView(dialogs, name);
    QCOMPARE(dialogs.results, QList<int>{shell::Started});
    QCOMPARE(launcher.views.size(), 2);
    QCOMPARE(launcher.views.last().path, dir.filePath(name));
    QVERIFY(launcher.starts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestShell::foldersAreShown()
{
    QTemporaryDir dir;
    RecordingLauncher launcher;
    // A folder path is also shown through the viewer rather than started.
    QCOMPARE(shell::open(dir.path(), dir.path()), shell::Started);
    QCOMPARE(launcher.views, (QList<RecordingLauncher::Call>{{dir.path(), {}, dir.path()}}));
    QVERIFY(launcher.starts.isEmpty());
}

void TestShell::viewFailures_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("viewerResult");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // The file is absent, so the result is 2 although the viewer is set to report 42. The missing
    // file is reported before the viewer's answer can count.
    QTest::newRow("missing file") << false << 42 << 2 << u"File not found"_s;
    // The file is present and the viewer reports 31. That code is passed through unchanged and
    // gets its own text.
    QTest::newRow("no program for the type") << true << 31 << 31 << u"No association for file extension"_s;
}

void TestShell::viewFailures()
{
    QFETCH(bool, present);
    QFETCH(int, viewerResult);
    QFETCH(int, code);
    QFETCH(QString, message);

    QTemporaryDir dir;
    if (present)
        writeFile(dir.filePath(u"Tags.xyz"_s), "x", false);
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));
    RecordingLauncher launcher;
    launcher.viewResult = viewerResult;
    ShellPassingDialogs dialogs;
    FileView(dialogs, u"Tags.xyz"_s);
    QCOMPARE(dialogs.results, QList<int>{code});
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().title, u"Error on View File "_s);
    QCOMPARE(dialogs.messages.first().text, message);
    QVERIFY(launcher.starts.isEmpty());
    // An empty name gives `FileNotFound`.
    QCOMPARE(shell::open(QString(), dir.path()), shell::FileNotFound);
}

void TestShell::programs_data()
{
    // The started result is 42, while 2, 5 and 11 are failure codes.
    QTest::addColumn<QString>("make");      // "program", "not executable", "folder" or "" (nothing)
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<int>("code");

    QTest::newRow("companion program") << u"program"_s << true << 42;
    QTest::newRow("missing") << QString() << true << 2;
    QTest::newRow("without permission to run") << u"not executable"_s << true << 5;
    // A folder with the program's name is refused with 5, the same as a file without execute
    // permission.
    QTest::newRow("a folder of that name") << u"folder"_s << true << 5;
    // The program exists and is executable, but the launcher refuses to start it, so
    // `startProgram` returns 11.
    QTest::newRow("cannot be started") << u"program"_s << false << 11;
}

void TestShell::programs()
{
    QFETCH(QString, make);
    QFETCH(bool, startSucceeds);
    QFETCH(int, code);

    QTemporaryDir dir;
    const QString ravel = dir.filePath(u"ravel"_s);
    if (make == u"program"_s || make == u"not executable"_s)
        writeFile(ravel, "#!/bin/sh\n", make == u"program"_s);
    else if (make == u"folder"_s)
        QVERIFY(QDir(dir.path()).mkdir(u"ravel"_s));
    RecordingLauncher launcher;
    launcher.startSucceeds = startSucceeds;
    QCOMPARE(shell::startProgram(u"ravel"_s, {}, dir.path()), code);
    // Both "program" rows try exactly one start with the full path, including the row where the
    // start fails. The other rows never try to start anything.
    if (make == u"program"_s)
        QCOMPARE(launcher.starts, (QList<RecordingLauncher::Call>{{ravel, {}, dir.path()}}));
    else
        QVERIFY(launcher.starts.isEmpty());
    // `startProgram` never falls back to viewing the file.
    QVERIFY(launcher.views.isEmpty());
}

void TestShell::desktopLauncherHandsDocumentsToXdgOpen()
{
    // Stand-ins for xdg-open and xdg-mime record their arguments; no real viewer starts.
    QTemporaryDir bin;
    QTemporaryDir dir;
    // The script writes its first argument to a temporary name and then renames it. The polling
    // below can therefore never see a half-written "opened" file.
    writeFile(bin.filePath(u"xdg-open"_s), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.part\"\n"
                                           "mv \"$(dirname \"$0\")/opened.part\" \"$(dirname \"$0\")/opened\"\n", true);
    // This xdg-mime prints a desktop file name, so the type seems to have a program that handles
    // it.
    writeFile(bin.filePath(u"xdg-mime"_s), "#!/bin/sh\necho text-editor.desktop\n", true);
    const QString tags = dir.filePath(u"Tags.txt"_s);
    // The document is itself an executable script. If it were run rather than opened, it would
    // make "ran" in its own folder.
    writeFile(tags, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n", true);

    // The recording scripts come first on PATH. /usr/bin and /bin stay on it so that sh, dirname,
    // printf and mv still resolve.
    const ScopedEnvironment path("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    QCOMPARE(shell::open(u"Tags.txt"_s, dir.path()), shell::Started);
    // xdg-open runs on its own after `open` returns, so the test polls for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bin.filePath(u"opened"_s)), 30000);
    QFile opened(bin.filePath(u"opened"_s));
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The viewer receives the full path of the document, not the bare name.
    QCOMPARE(QString::fromLocal8Bit(opened.readAll()), tags);
    QVERIFY(!QFile::exists(dir.filePath(u"ran"_s)));

    // With no program for the type, or no xdg-open at all, nothing is started.
    writeFile(bin.filePath(u"xdg-mime"_s), "#!/bin/sh\n", true);
    // An empty answer from xdg-mime means no program for the type, so nothing is opened.
    QCOMPARE(shell::open(u"Tags.txt"_s, dir.path()), shell::NoAssociation);
    // With PATH holding only the document's folder, neither xdg tool is found, which gives the
    // same result.
    const ScopedEnvironment nothing("PATH", QFile::encodeName(dir.path()));
    QCOMPARE(shell::open(u"Tags.txt"_s, dir.path()), shell::NoAssociation);
}

void TestShell::desktopLauncherStartsAProgramInItsFolder()
{
    QTemporaryDir dir;
    // The script records its working folder through relative file names. "started.txt" therefore
    // appears in this folder only if the program was started there.
    writeFile(dir.filePath(u"ravel"_s), "#!/bin/sh\npwd > started.part\nmv started.part started.txt\n", true);
    // With the real launcher, any result above 32 means the program started.
    QVERIFY(shell::startProgram(u"ravel"_s, {}, dir.path()) > 32);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(u"started.txt"_s)), 30000);
    QFile started(dir.filePath(u"started.txt"_s));
    QVERIFY(started.open(QIODevice::ReadOnly));
    // The comparison uses the canonical path because the folder the process reports can have
    // symbolic links resolved.
    QCOMPARE(QString::fromLocal8Bit(started.readAll()).trimmed(), QDir(dir.path()).canonicalPath());
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
