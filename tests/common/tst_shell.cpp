#include "RecordingDialogs.h"
#include "Shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();
    void fileViewReportsFailures_data();
    void fileViewReportsFailures();
    void openMissingFile();
    void openStartsAProgramInItsFolder();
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
    QTest::newRow("no program") << 31 << QStringLiteral("No association for file extension");
    QTest::newRow("code 4") << 4 << QStringLiteral("Unknown error");
}

void TestShell::fileViewReportsFailures()
{
    QFETCH(int, result);
    QFETCH(QString, message);
    qputenv("TESSERA_HOME", QByteArrayLiteral("/tmp"));
    RecordingDialogs dialogs;
    dialogs.shellResult = result;
    FileView(dialogs, QStringLiteral("IEEE_OUT.txt"));
    QCOMPARE(dialogs.shellCalls.size(), 1);
    QCOMPARE(dialogs.shellCalls.first().file, QStringLiteral("IEEE_OUT.txt"));
    QCOMPARE(dialogs.shellCalls.first().workingFolder, QStringLiteral("/tmp"));
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Error on View File "));
        QCOMPARE(dialogs.messages.first().text, message);
    }
}

void TestShell::openMissingFile()
{
    QTemporaryDir dir;
    QCOMPARE(shell::open(QStringLiteral("nothing.txt"), dir.path()), shell::FileNotFound);
    QCOMPARE(shell::open(QString(), dir.path()), shell::FileNotFound);
}

void TestShell::openStartsAProgramInItsFolder()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("ravel"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\npwd > started.txt\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(shell::open(QStringLiteral("ravel"), dir.path()) > 32);
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("started.txt"))));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
