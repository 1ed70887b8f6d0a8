/*
 * Checks that View Source and FileView hand files only to the launcher's view path, recorded by
 * RecordingLauncher, and never to its start path. Each test points TESSERA_HOME at a temporary
 * folder, so the program folder is known and can be checked.
 */
#include "ConverterTestData.h"
#include "FileView.h"
#include "MainForm.h"
#include "RecordingLauncher.h"
#include "ScopedEnvironment.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::converter;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

// The converter's own road to the shell: View Source and View Output show files with the
// desktop's viewer and never run them, whatever their mode bits.
class TestFileView : public QObject {
    Q_OBJECT

private slots:
    void viewSourceShowsAnExecutableTagFile_data();
    void viewSourceShowsAnExecutableTagFile();
    void emptyNameShowsTheProgramFolder();
};

void TestFileView::viewSourceShowsAnExecutableTagFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // An ordinary tag file and a shell script; both get execute bits, and neither may be run.
    QTest::newRow("tag file with mode 755") << QByteArray("#DESCRIPTIVE-NAME\r\nSpeed\r\n");
    QTest::newRow("file beginning with #!") << QByteArray("#!/bin/sh\ntouch ran\n");
}

void TestFileView::viewSourceShowsAnExecutableTagFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(copySupportFiles(dir));
    // Points the program folder at the temporary one for this test's scope only.
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));
    const QString source = dir.filePath(u"share/Tags.txt"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"share"_s));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Sets the execute bit for owner, group and others, so the file is a candidate for running.
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    RecordingLauncher launcher;
    ShellPassingDialogs dialogs;
    MainForm form(dialogs, dir.path());
    form.load();
    form.findChild<QLineEdit *>(u"txSource"_s)->setText(source);
    QTest::mouseClick(form.findChild<QPushButton *>(u"cmdViewSource"_s), Qt::LeftButton);

    QCOMPARE(dialogs.results, QList<int>{shell::Started});
    // A single view call with the file, no arguments and the program folder as working folder.
    QCOMPARE(launcher.views, (QList<RecordingLauncher::Call>{{source, {}, dir.path()}}));
    QVERIFY(launcher.starts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestFileView::emptyNameShowsTheProgramFolder()
{
    QTemporaryDir dir;
    const ScopedEnvironment home("TESSERA_HOME", QFile::encodeName(dir.path()));
    RecordingLauncher launcher;
    ShellPassingDialogs dialogs;
    // With an empty name the program folder itself is shown, with the same folder as working
    // folder.
    FileView(dialogs, QString(), dir.path());
    QCOMPARE(launcher.views, (QList<RecordingLauncher::Call>{{dir.path(), {}, dir.path()}}));
    QVERIFY(launcher.starts.isEmpty());
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestFileView)
#include "tst_fileview.moc"
