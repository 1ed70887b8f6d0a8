// Where the programs write what belongs into the program folder when they may not write
// there: an installed program folder is read-only to its users.
#include "MainForm.h"
#include "ProgramFolder.h"
#include "RecordingDialogs.h"
#include "ScopedEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using tessera::testing::ScopedEnvironment;

// Each test function gets a fresh temporary folder. XDG_DATA_HOME is pointed into that folder, so
// the fallback data folder never touches the user's real one.
class TestWritableFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choice_data();
    void choice();
    void ravelWindowWritesToTheDataFolder();

private:
    // Holds every fixture, the data home included; it is made in `init` and removed in `cleanup`.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScopedEnvironment> m_data;
    // The folder the program falls back to, as `QStandardPaths` resolves it under the redirected
    // data home.
    QString m_dataFolder;
};

void TestWritableFolder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // XDG_DATA_HOME must be set before `writableLocation` is read, because `QStandardPaths` takes
    // it from the environment.
    m_data = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(u"data"_s)));
    m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Proves the redirection took effect, so no test can write into the real data folder.
    QVERIFY(m_dataFolder.startsWith(m_dir->filePath(u"data/"_s)));
}

void TestWritableFolder::cleanup()
{
    // The environment is restored before the folder goes, in the reverse order of `init`.
    m_data.reset();
    // Only `choice` makes "locked"; in other tests the call fails and its result is ignored.
    if (m_dir) // so that the folder can be removed
        QFile::setPermissions(m_dir->filePath(u"locked"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // `QTemporaryDir` removes its folder and contents when destroyed.
    m_dir.reset();
}

void TestWritableFolder::choice_data()
{
    QTest::addColumn<QString>("folder"); // in the test's folder
    QTest::addColumn<bool>("kept");

    // Only an existing folder that can be written is kept. A read-only folder, a missing path or a
    // plain file all send the output to the data folder.
    QTest::newRow("writable folder") << u"programs"_s << true;
    QTest::newRow("read-only folder") << u"locked"_s << false;
    QTest::newRow("missing folder") << u"nowhere"_s << false;
    QTest::newRow("a file") << u"file"_s << false;
}

void TestWritableFolder::choice()
{
    QFETCH(QString, folder);
    QFETCH(bool, kept);
    QDir dir(m_dir->path());
    // Every row builds the same fixtures; only the path handed to `writableFolderFor` differs.
    QVERIFY(dir.mkdir(u"programs"_s) && dir.mkdir(u"locked"_s));
    QFile file(m_dir->filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString locked = m_dir->filePath(u"locked"_s);
    // The owner keeps read and enter permission but loses write permission.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // `access` asks the system itself, because root writes regardless of permission bits and the
    // row would wrongly fail.
    if (folder == u"locked"_s && ::access(QFile::encodeName(locked).constData(), W_OK) == 0)
        QSKIP("This user writes into read-only folders (root): only a read-only mount stops it, "
              "which the install test makes.");

    const QString path = m_dir->filePath(folder);
    const QString chosen = tessera::writableFolderFor(path);
    // The "nowhere" row gives `m_dataFolder`, not "…/nowhere".
    QCOMPARE(chosen, kept ? path : m_dataFolder);
    // `init` does not make the data folder, so in the fallback rows this shows that the returned
    // folder exists.
    QVERIFY(QFileInfo(chosen).isDir());
}

// A program folder Ravel may not write into: the XML output goes into the data folder, and
// the status text says so from the start and names the file at the run.
void TestWritableFolder::ravelWindowWritesToTheDataFolder()
{
    const QString source = m_dir->filePath(u"tags.txt"_s);
    QFile tags(source);
    QVERIFY(tags.open(QIODevice::WriteOnly));
    // One record in CR LF lines, in the form the XML conversion reads.
    tags.write("# next record\r\nDESCRIPTIVE NAME: Vehicle Speed <End>\r\n");
    tags.close();
    // A plain file where the program folder should be, so the window cannot write there.
    const QString programs = m_dir->filePath(u"not-a-folder"_s);
    QFile blocker(programs);
    QVERIFY(blocker.open(QIODevice::WriteOnly));

    tessera::RecordingDialogs dialogs;
    tessera::converter::MainForm form(dialogs, programs);
    form.load();
    auto *status = form.findChild<QLabel *>(u"lbStatus"_s);
    QVERIFY(status);
    // The status text says where output goes right after `load`, before any conversion. On
    // failure, the message prints the actual text.
    QVERIFY2(status->text().contains(u"The program folder is read-only; outputs go to: "_s + m_dataFolder),
             qPrintable(status->text()));

    form.findChild<QLineEdit *>(u"txSource"_s)->setText(source);
    // The output name "speed" is written as "speed.XML" inside the data folder.
    form.findChild<QLineEdit *>(u"txtOut2"_s)->setText(u"speed"_s);
    form.findChild<QPushButton *>(u"cmdXML"_s)->click();
    QFile written(m_dataFolder + u"/speed.XML"_s);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(status->text()));
    QVERIFY(written.readAll().contains("<DESCRIPTIVE-NAME>Vehicle Speed</DESCRIPTIVE-NAME>"));
    // The converter's own record of its output file agrees with where the file was found.
    QCOMPARE(form.converter().outFile(), m_dataFolder + u"/speed.XML"_s);
    // Nothing is written into the current working folder instead.
    QVERIFY(!QFile::exists(QDir::current().filePath(u"speed.XML"_s)));
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestWritableFolder)
#include "tst_writablefolder.moc"
