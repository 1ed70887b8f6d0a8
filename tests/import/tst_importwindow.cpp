/*
 * Tests the window's Access import, which starts from the cmdSource button. Each test fills the
 * recording dialog stub with file names and answers, clicks the button, and then reads the dialogs
 * that were shown, the window's panel text, its chosen file and the files in the fixture folder.
 * The file names are used in queue order: the first answers the open dialog and the second the
 * save dialog. The answers are used in order too: the import question first, then the replace
 * question. A SHA-256 hash of the Access copy shows that the import never writes to it. A second
 * test cuts a sample short and expects a critical refusal that leaves no new file. Both tests skip
 * when the genuine samples are not present.
 */
#include "AccessSamples.h"
#include "AccessSourceImport.h"
#include "Database.h"
#include "SupportFiles.h"
#include "TestMain.h"
#include "browser/WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

using namespace tessera;
using namespace tessera::browser;
using namespace tessera::browser::testing;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

namespace {

// The support files that every fixture folder is given before the window loads.
const QStringList kAllSupportFiles = {registry::files::ControlDatabase, registry::files::ItisDatabase,
                                      registry::files::ExampleRegistry};

// Hashes the whole file with SHA-256. A file that cannot be opened gives an empty QByteArray.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// With no fields required of a registry table, every table of the imported sample counts as
// one, so that the imported file is opened, repaired and listed as far as a registry goes.
void requireNoRegistryFields(const QString &programFolder)
{
    // Opens the control database in the program folder so that its ASN_Fields rows can be removed
    // before the window loads it.
    db::Database control = db::Database::open(programFolder + u'/' + registry::files::ControlDatabase);
    QSqlQuery query(control.connection()->database());
    QVERIFY(query.exec(u"DELETE FROM \"ASN_Fields\""_s));
}

} // namespace

class TestImportWindow : public QObject {
    Q_OBJECT

private slots:
    void sourceImportsAccessFile_data();
    void sourceImportsAccessFile();
    void damagedAccessFileRefused();

private:
    QString copySample(Started &s, const QString &sample, const QString &name);
};

// Copies a sample into the fixture folder under a new name and returns its path. Whatever the
// sample's permissions were, the copy gets owner read and write.
QString TestImportWindow::copySample(Started &s, const QString &sample, const QString &name)
{
    const QString copy = s.dir.filePath(name);
    QFile::copy(accessSample(sample), copy);
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copy;
}

void TestImportWindow::sourceImportsAccessFile_data()
{
    QTest::addColumn<QList<int>>("answers"); // to the question, then to a replace question
    QTest::addColumn<QString>("savedAs");    // the name given in the save dialog
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("expectedFile"); // empty: nothing imported

    // A single Yes to the question asks for nothing more when no earlier import is in the way.
    const QList<int> yes = {int(UserDialogs::Answer::Yes)};
    // The copy is named steward.mdb, so the import lands beside it as steward-registry.mdb. No
    // save dialog is used.
    QTest::newRow("beside it") << yes << QString() << false << u"steward-registry.mdb"_s;
    // No leads to the save dialog, which takes the queued chosen.mdb as the target.
    QTest::newRow("under a chosen name") << QList<int>{int(UserDialogs::Answer::No)} << u"chosen.mdb"_s << false
                                         << u"chosen.mdb"_s;
    // Because the target already exists, a second question asks whether to replace it, and Yes
    // replaces it.
    QTest::newRow("replacing an earlier import")
        << QList<int>{int(UserDialogs::Answer::Yes), int(UserDialogs::Answer::Yes)} << QString() << true
        << u"steward-registry.mdb"_s;
    // A second answer of No keeps the earlier file, so nothing is imported.
    QTest::newRow("an earlier import kept")
        << QList<int>{int(UserDialogs::Answer::Yes), int(UserDialogs::Answer::No)} << QString() << true << QString();
    QTest::newRow("cancelled") << QList<int>{int(UserDialogs::Answer::Cancel)} << QString() << false << QString();
    // No opens the save dialog, but this row queues no second file name for it, so nothing is
    // imported.
    QTest::newRow("save dialog cancelled") << QList<int>{int(UserDialogs::Answer::No)} << QString() << false
                                           << QString();
}

void TestImportWindow::sourceImportsAccessFile()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, savedAs);
    QFETCH(bool, targetExists);
    QFETCH(QString, expectedFile);
    if (!QFileInfo::exists(accessSample(u"test2V2003.mdb"_s)))
        QSKIP("The genuine Access samples (../shared/access-samples) are not on this machine.");

    Started s(kAllSupportFiles);
    // Run before load(), so the window starts with an empty field list.
    requireNoRegistryFields(s.dir.path());
    QVERIFY(s.load());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // The name steward.mdb fixes where the import goes by default: steward-registry.mdb in the
    // same folder.
    const QString access = copySample(s, u"test2V2003.mdb"_s, u"steward.mdb"_s);
    // Taken before the click, so that later comparisons show the Access file was only read.
    const QByteArray accessBytes = fileHash(access);
    const QString besideIt = s.dir.filePath(u"steward-registry.mdb"_s);
    // The placeholder is not a database. Its exact bytes tell a kept earlier import from a
    // replaced one.
    if (targetExists) {
        QFile earlier(besideIt);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier import");
        earlier.close();
    }
    // A snapshot of the file names, compared on the cancelled paths to show that nothing was
    // created or removed.
    const QStringList before = QDir(s.dir.path()).entryList(QDir::Files);

    // The import question is answered from the answers queue and the open dialog from this first
    // file name. Only the rows that reach the save dialog queue a second name.
    s.dialogs.queueFileName(access);
    if (!savedAs.isEmpty())
        s.dialogs.queueFileName(s.dir.filePath(savedAs));
    for (int answer : answers)
        s.dialogs.queueAnswer(UserDialogs::Answer(answer));
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);

    // The question comes first, naming the file; nothing is opened as a registry file before.
    QVERIFY(!s.dialogs.messages.isEmpty());
    const RecordingDialogs::Shown question = s.dialogs.messages.first();
    QCOMPARE(question.title, u"Import an Access database... "_s);
    QCOMPARE(question.buttons, UserDialogs::Buttons::YesNoCancel);
    QCOMPARE(question.icon, UserDialogs::Icon::Question);
    QVERIFY2(question.text.contains(access) && question.text.contains(besideIt), qPrintable(question.text));
    // One message per queued answer, so each answer was asked for and no other message box
    // appeared.
    QCOMPARE(s.dialogs.messages.size(), answers.size());
    QCOMPARE(fileHash(access), accessBytes);

    // Rows with no expected file: the folder, any earlier file and the window's chosen file must
    // all be as they were.
    if (expectedFile.isEmpty()) {
        QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files), before);
        QVERIFY2(s.window->panelText().contains(u"... import canceled"_s), qPrintable(s.window->panelText()));
        QVERIFY(s.window->dbFile().isEmpty());
        if (targetExists) {
            QFile earlier(besideIt);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QCOMPARE(earlier.readAll(), QByteArray("an earlier import"));
        }
        return;
    }

    // The new file is opened as a chosen registry file: kept relative to the program folder,
    // examined, in read-only mode, its table offered and listed after the structure repair.
    QCOMPARE(s.window->dbFile(), expectedFile);
    QVERIFY(s.find<QCheckBox>(u"ckReadOnly"_s)->isChecked());
    QVERIFY(s.window->windowTitle().endsWith(u"     [file in read only mode]"_s));
    const QString panel = s.window->panelText();
    // The exact panel text, including the CRLF line ends and the spacing the window writes.
    QVERIFY2(panel.contains(u"Extracted 1 tables from the file as follows:  \r\n    MSP_PROJECTS\r\n"_s), qPrintable(panel));
    QVERIFY2(panel.contains(u"Table MSP_PROJECTS: 73 columns, 1 row"_s), qPrintable(panel));
    auto *pick = s.find<QComboBox>(u"cbPickTable"_s);
    QVERIFY(s.find<QRadioButton>(u"opList"_s)->isChecked());
    QCOMPARE(pick->count(), 1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the load
    // that a user's pick would start.
    pick->setCurrentIndex(0);
    emit pick->activated(0);
    QVERIFY2(s.window->panelText().contains(u"Loaded 1 entries from the MSP_PROJECTS table."_s),
             qPrintable(s.window->panelText()));
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->model()->rowCount(), 1);

    // The repair added the registry columns to the new file; the Access file is untouched.
    db::Database imported = db::Database::open(s.dir.filePath(expectedFile));
    // More than the 73 columns read from the Access table, because the repair added the registry
    // columns.
    QVERIFY(imported.columns(u"MSP_PROJECTS"_s).size() > 73);
    QCOMPARE(fileHash(access), accessBytes);
    // The screenshot is saved only when the variable names a path.
    const QString shot = qEnvironmentVariable("TESSERA_IMPORT_SCREENSHOT");
    if (!shot.isEmpty())
        s.window->grab().save(shot);
}

void TestImportWindow::damagedAccessFileRefused()
{
    if (!QFileInfo::exists(accessSample(u"testV1997.mdb"_s)))
        QSKIP("The genuine Access samples (../shared/access-samples) are not on this machine.");
    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    const QString access = s.dir.filePath(u"cut.mdb"_s);
    QFile original(accessSample(u"testV1997.mdb"_s));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QFile cut(access);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Only the first 30 * 2048 = 61440 bytes are kept. The test expects Table2 to be unreadable
    // after the cut.
    cut.write(original.read(30 * 2048));
    cut.close();
    const QStringList before = QDir(s.dir.path()).entryList(QDir::Files);

    s.dialogs.queueFileName(access);
    s.dialogs.queueAnswer(UserDialogs::Answer::Yes);
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);

    // Two messages: the import question, answered Yes, and then the refusal.
    QCOMPARE(s.dialogs.messages.size(), 2);
    const RecordingDialogs::Shown refusal = s.dialogs.messages.at(1);
    QCOMPARE(refusal.icon, UserDialogs::Icon::Critical);
    QCOMPARE(refusal.text, u"Cannot import "_s + access + u": its table Table2 cannot be read."_s);
    // The refusal text also ends the panel. The unchanged folder and the empty chosen file show
    // that nothing was opened.
    QVERIFY(s.window->panelText().endsWith(refusal.text));
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files), before);
    QVERIFY(s.window->dbFile().isEmpty());
}

TESSERA_TEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
