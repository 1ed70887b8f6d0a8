/*
 * Qt Test cases that drive the main window through start-up and its first commands, each built on
 * a Started fixture made from the list of support files that are present. Each test calls load()
 * before checking anything, then reads the fixture's folder, window and recorded dialogs. Start-up
 * expectations are checked against the built control file's Find_Fields table, which a separate
 * SQLite connection reads. programOptions() is global state that load() is expected to reset. The
 * last case needs no window and checks SingleInstance locking against a lock file in a temporary
 * folder.
 */
#include "DataSource.h"
#include "Database.h"
#include "DetailsPanel.h"
#include "MainWindow.h"
#include "ProgramOptions.h"
#include "RecordingDialogs.h"
#include "ProgramVersion.h"
#include "SingleInstance.h"
#include "SupportFiles.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tessera;
using namespace tessera::browser;
using namespace Qt::StringLiterals;
using Dialogs = tessera::RecordingDialogs;
using namespace tessera::browser::testing;

namespace {

const QString kControl = u"Tessera_Settings.mdb"_s;
const QString kItis = u"ITIS_List.mdb"_s;
const QString kExample = u"ATIS_EXAMPLES.mdb"_s;
// Data rows pass subsets of these three names to choose which support files exist for a run.
const QStringList kAllSupportFiles{kControl, kItis, kExample};

// The commands that need an entry; they are off while no file is open.
const QStringList kEntryCommands{u"cmdEdit"_s, u"cmdCrossLink"_s, u"cmdExport"_s, u"cmdPublish"_s,
                                 u"cmdFilter"_s, u"cmdMakeXMLOne"_s, u"cmdRuleCheck"_s,
                                 u"cmdBulkReport"_s, u"ckReadOnly"_s, u"cmdAdd"_s, u"cmdDelete"_s};


// The texts of Find_Fields in the order of Id, Null texts left out, and the number of rows.
struct FindFields {
    // Null texts are skipped, so texts.size() can be smaller than rows, which counts every row.
    QStringList texts;
    int rows = 0;
};

// Reads through its own named connection so it never touches the program's connections. qFatal
// ends the whole test run if the file cannot be opened.
FindFields readFindFields(const QString &path)
{
    FindFields result;
    {
        // The inner block destroys db and q before removeDatabase, because Qt warns when a
        // connection is removed while objects still use it.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_findfields"_s);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open the control database");
        QSqlQuery q(u"SELECT text FROM Find_Fields ORDER BY Id"_s, db);
        while (q.next()) {
            // Counted before the Null check, so a row with a Null text still adds to rows.
            ++result.rows;
            if (!q.value(0).isNull())
                result.texts.append(q.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(u"tst_findfields"_s);
    return result;
}

} // namespace

// Each *_data slot feeds the slot of the same name, and QtTest runs that slot once per row.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpLog_data();
    void startUpLog();
    void waitingForAFile();
    void searchListOffersFindFields();
    void optionsStartAtTheirDefaults();
    void unexpectedErrorEndsStartUp_data();
    void unexpectedErrorEndsStartUp();
    void commandState_data();
    void commandState();
    void readOnlySwitch();
    void exitClosesTheWindow();
    void activationReturnsToTheProgramFolder();
    void secondCopyIsRefused();
};

// Builds each expected log from fragments in a fixed order: head, control, ITIS, example, tail.
// For example, "control file missing" is head + controlMissing + itisFound + exampleFound + tail.
void TestMainWindow::startUpLog_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected"); // <FOLDER> and <CWL> stand for the test's values

    const QString head = u"Loading application files...\r\n"
                         u"  Checking for template control file... "_s;
    // <CWL> is filled in at run time, because the item count depends on the built control file.
    const QString controlFound = u"<CWL>  ... templates linked for use.\r\n"_s;
    const QString controlMissing =
        u" ... FILE NOT FOUND [Tessera_Settings.mdb]  Suggest you fix this. \r\n\r\n"_s;
    const QString itisFound = u"  Checking for ITIS phase data base file... "
                              u" ... file found.  Loaded as READ-ONLY. \r\n"_s;
    const QString itisMissing =
        u"  Checking for ITIS phase data base file...  ... file not found [ITIS_List.mdb].  \r\n"
        u"       Will not be able to make XML expressions that use these codes. \r\n"_s;
    const QString exampleFound = u"  Checking for primary data base file... "
                                 u" ... file found.  Loaded as READ-ONLY. \r\n"_s;
    // Only this missing message gives the full path, so it carries <FOLDER>; the other missing
    // messages give the bare file name.
    const QString exampleMissing =
        u"  Checking for primary data base file...  ... file not found [<FOLDER>/ATIS_EXAMPLES.mdb]."
        u"  Please select a file to begin. \r\n"_s;
    const QString tail = u"  Checking for updated application release...   ... internet ping disabled.\r\n"
                         u"  Checking for updated template control file...  ... internet ping disabled.\r\n"_s;

    QTest::newRow("all present") << kAllSupportFiles
                                 << head + controlFound + itisFound + exampleFound + tail;
    QTest::newRow("control file missing") << QStringList{kItis, kExample}
                                          << head + controlMissing + itisFound + exampleFound + tail;
    QTest::newRow("ITIS file missing") << QStringList{kControl, kExample}
                                       << head + controlFound + itisMissing + exampleFound + tail;
    QTest::newRow("example file missing") << QStringList{kControl, kItis}
                                          << head + controlFound + itisFound + exampleMissing + tail;
    QTest::newRow("nothing beside the program")
        << QStringList{} << head + controlMissing + itisMissing + exampleMissing + tail;
}

// Checks the log, the label, the search list and the control connection for each combination of
// present files.
void TestMainWindow::startUpLog()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);

    Started s(present);
    QVERIFY(s.load());
    QVERIFY(s.dialogs.messages.isEmpty());

    const bool withControl = present.contains(kControl);
    // Without the control file, fields keeps its defaults: rows is 0 and texts is empty.
    // controlMissing has no <CWL>, so that replacement changes nothing.
    const FindFields fields = withControl ? readFindFields(builtSupportFile(kControl)) : FindFields();
    if (withControl)
        QVERIFY(fields.rows > 0);
    expected.replace(u"<FOLDER>"_s, s.dir.path());
    // If Find_Fields had 12 rows, <CWL> becomes "\r\n    Menu CWL for: Find_Fields... 12 items
    // added."
    expected.replace(u"<CWL>"_s, u"\r\n    Menu CWL for: Find_Fields... "_s + QString::number(fields.rows)
                                     + u" items added."_s);
    QCOMPARE(s.window->panelText(), expected);

    // The panel shows the same text with plain line ends.
    QCOMPARE(s.find<QLabel>(u"lbMiscText"_s)->text(), QString(expected).remove(u'\r'));

    // Compared with texts, not rows, because Null texts are not offered.
    QCOMPARE(s.find<QComboBox>(u"cbSearchField"_s)->count(), int(fields.texts.size()));
    // With the control file present, the connection names its absolute path in the fixture folder;
    // otherwise it names the bare example file.
    const QString controlConnection =
        withControl ? registry::files::connectionText(s.dir.path() + u"/Tessera_Settings.mdb"_s)
                    : registry::files::connectionText(u"ATIS_EXAMPLES.mdb"_s);
    QCOMPARE(s.window->adodcTemp().connectionText(), controlConnection);
}

// The state after a full start-up with no file opened yet.
void TestMainWindow::waitingForAFile()
{
    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));

    QCOMPARE(s.window->objectName(), u"frmMain"_s);
    QCOMPARE(s.window->windowTitle(), u"Tessera   [Revision 0.5.184]"_s);
    QCOMPARE(s.find<QLabel>(u"lbRev"_s)->text(), u"0.5.184"_s);

    // The first check of each name fails with that name if the widget does not exist, before its
    // visibility is read.
    for (const QString &hidden : {u"dgRegistry"_s, u"regCode"_s, u"regStatus"_s, u"faddCode"_s,
                                  u"lbReg"_s, u"lbFadd"_s, u"lbSelect"_s, u"cmdAdd"_s, u"cmdDelete"_s,
                                  u"ProgressBar"_s}) {
        QVERIFY2(s.find(hidden), qPrintable(hidden));
        QVERIFY2(!s.find(hidden)->isVisible(), qPrintable(hidden));
    }
    auto *startUp = s.find<QLabel>(u"lbStartUp"_s);
    QVERIFY(startUp->isVisible());
    QCOMPARE(startUp->text(), u"Select a file to open   ->"_s);

    // Every entry command is off until a file is loaded.
    for (const QString &name : kEntryCommands)
        QVERIFY2(!s.find(name)->isEnabled(), qPrintable(name));
    QVERIFY(!s.find(u"cmdAll"_s)->isEnabled());
    for (const QString &name : {u"cmdSource"_s, u"cmdImport"_s, u"cmdOpitions"_s, u"cmdAbout"_s,
                                u"Command1"_s, u"cmdDone"_s}) {
        QVERIFY2(s.find(name)->isVisible(), qPrintable(name));
        QVERIFY2(s.find(name)->isEnabled(), qPrintable(name));
    }
    QVERIFY(!s.find<QGroupBox>(u"frameDisplay"_s)->isEnabled());

    auto *readOnly = s.find<QCheckBox>(u"ckReadOnly"_s);
    QVERIFY(readOnly->isChecked());
    QVERIFY(s.window->isReadOnly());
    QCOMPARE(s.find<QPushButton>(u"cmdEdit"_s)->text(), u"&View"_s);

    // Start-up leaves the current directory at the program folder.
    QCOMPARE(QDir::currentPath(), s.dir.path());
    QVERIFY(s.window->adoDataSource().connectionText().isEmpty());
    QVERIFY(!s.window->isFileLoaded());
    QVERIFY(!s.window->appWdStarted());
    QCOMPARE(s.window->controlFileName(), u"Tessera_Settings.mdb"_s);
    QCOMPARE(s.window->connectionHead(), u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s);
    QCOMPARE(s.window->connectionTail(), u";Persist Security Info=False"_s);
    // 3720 twips at 15 twips to the pixel.
    QCOMPARE(s.find(u"ProgressBar"_s)->y(), 248);
}

// The search list must match Find_Fields exactly, in Id order with Null texts left out.
void TestMainWindow::searchListOffersFindFields()
{
    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    const FindFields fields = readFindFields(builtSupportFile(kControl));

    auto *search = s.find<QComboBox>(u"cbSearchField"_s);
    QStringList offered;
    for (int i = 0; i < search->count(); ++i)
        offered.append(search->itemText(i));
    QCOMPARE(offered, fields.texts);
    QVERIFY(!offered.first().isEmpty()); // no blank first item
    // The query text is compared character for character, spacing included.
    QCOMPARE(s.window->adodcTemp().selection(), u"SELECT * FROM Find_Fields  ORDER BY ID"_s);
}

// Sets values that differ from the defaults first, so the test fails if load only leaves options
// untouched instead of resetting them.
void TestMainWindow::optionsStartAtTheirDefaults()
{
    programOptions().autoGen = 1;
    programOptions().outputType = 3;
    programOptions().browserProgram = u"/usr/bin/firefox"_s;

    // No support files at all; the options are reset even so.
    Started s({});
    QVERIFY(s.load());
    const ProgramOptions &o = programOptions();
    QCOMPARE(o.autoGen, 0);
    QCOMPARE(o.outputType, 1);
    QCOMPARE(o.browserProgram, u"C:\\Windows\\Notepad.exe"_s);
    QCOMPARE(o.editorProgram, u"Select your favorite XML or TEXT Editor"_s);
    QCOMPARE(o.autoView, 1);
    QCOMPARE(o.addGenTimes, 0);
    QCOMPARE(o.writeEmpties, 0);
    QCOMPARE(o.smartScroll, 1);
}

// false writes a plain text file in place of the control file. true makes a database that has a
// Units table but no Find_Fields.
void TestMainWindow::unexpectedErrorEndsStartUp_data()
{
    QTest::addColumn<bool>("isDatabase");
    QTest::addColumn<QString>("expected"); // <FOLDER> stands for the program folder

    QTest::newRow("control file is no database")
        << false
        << u"Unexpected Error during main form load: 3343  -  Unrecognized database format "
           u"'<FOLDER>/Tessera_Settings.mdb'. The file is not a database this program can read."_s;
    QTest::newRow("control file lacks Find_Fields")
        << true
        << u"Unexpected Error during main form load: 3078  -  The database engine cannot find the input table "
           u"or query Find_Fields. Make sure it exists and that its name is spelled correctly."_s;
}

// The control file exists but cannot serve, so load fails with exactly one untitled Ok message.
void TestMainWindow::unexpectedErrorEndsStartUp()
{
    QFETCH(bool, isDatabase);
    QFETCH(QString, expected);

    Started s({kItis, kExample});
    const QString path = s.dir.filePath(kControl);
    {
        // The file is closed at the end of the block before Database::open uses the path. Opening
        // it WriteOnly creates it even when nothing is written.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!isDatabase)
            file.write("these are not the tables you want\n");
    }
    if (isDatabase)
        db::Database::open(path).createTable(u"Units"_s, {{u"Id"_s, db::dbLong}, {u"text"_s, db::dbText}});

    QVERIFY(!s.load());
    QCOMPARE(s.dialogs.messages.size(), 1);
    const Dialogs::Shown shown = s.dialogs.messages.first();
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.text, expected.replace(u"<FOLDER>"_s, s.dir.path()));
    QCOMPARE(shown.buttons, UserDialogs::Buttons::Ok);
    // Nothing after the failing step ran.
    QVERIFY(!s.window->panelText().contains(u"ITIS"_s));
}

// Only the exact lowercase "on" switches the commands on. "On", "Off" and an empty state all
// switch them off.
void TestMainWindow::commandState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("on");

    QTest::newRow("on") << u"on"_s << true;
    QTest::newRow("On is not on") << u"On"_s << false;
    QTest::newRow("Off") << u"Off"_s << false;
    QTest::newRow("empty") << QString() << false;
}

// cmdAll is enabled and lbLinkCnt is filled beforehand, so the test can see SetCommandState turn
// cmdAll off and clear the label.
void TestMainWindow::commandState()
{
    QFETCH(QString, state);
    QFETCH(bool, on);

    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    auto *all = s.find<QPushButton>(u"cmdAll"_s);
    all->setEnabled(true); // as after a filtered load
    s.find<QLabel>(u"lbLinkCnt"_s)->setText(u"2 out of 5"_s);

    s.window->SetCommandState(state);

    for (const QString &name : kEntryCommands)
        QVERIFY2(s.find(name)->isEnabled() == on, qPrintable(name));
    // Only a filtered load switches All on; switching the commands on leaves it alone.
    QCOMPARE(all->isEnabled(), on);
    // The label is cleared in every row, "on" included.
    QCOMPARE(s.find<QLabel>(u"lbLinkCnt"_s)->text(), QString());
    // The always-available commands stay enabled whatever the state.
    for (const QString &name : {u"cmdSource"_s, u"cmdImport"_s, u"cmdOpitions"_s, u"cmdAbout"_s,
                                u"Command1"_s, u"cmdDone"_s})
        QVERIFY2(s.find(name)->isEnabled(), qPrintable(name));
}

// Commands are switched on first so ckReadOnly is enabled. The window is shown so the clicks and
// the visibility checks work on exposed widgets.
void TestMainWindow::readOnlySwitch()
{
    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    s.window->SetCommandState(u"on"_s);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));

    auto *readOnly = s.find<QCheckBox>(u"ckReadOnly"_s);
    auto *edit = s.find<QPushButton>(u"cmdEdit"_s);
    auto *add = s.find<QPushButton>(u"cmdAdd"_s);
    auto *remove = s.find<QPushButton>(u"cmdDelete"_s);

    // The first click unchecks the box: edit mode, one caution dialog, a new panel text and title,
    // and Add and Delete shown.
    QTest::mouseClick(readOnly, Qt::LeftButton);
    QVERIFY(!readOnly->isChecked());
    QVERIFY(!s.window->isReadOnly());
    QCOMPARE(s.dialogs.messages.size(), 1);
    const Dialogs::Shown caution = s.dialogs.messages.first();
    QCOMPARE(caution.title, u"Caution:"_s);
    QCOMPARE(caution.text, u"Be very careful not to mung your own data. There is no undo feature.\r\n"
                           u"Changes are saved to the database as they occur.\r\n"
                           u"We suggest you always make a backup copy of your file first."_s);
    QCOMPARE(caution.icon, UserDialogs::Icon::Warning);
    QCOMPARE(caution.buttons, UserDialogs::Buttons::Ok);
    QCOMPARE(s.window->panelText(), u"Database is in READ-WRITE mode. \r\n\r\nChanges now allowed to db"_s);
    QCOMPARE(edit->text(), u"&Edit"_s);
    QCOMPARE(s.window->windowTitle(), u"Tessera     [file in EDIT MODE]"_s);
    QVERIFY(add->isVisible());
    QVERIFY(remove->isVisible());

    // The second click returns to read-only without a dialog and makes the grid non-editable.
    QTest::mouseClick(readOnly, Qt::LeftButton);
    QVERIFY(readOnly->isChecked());
    QCOMPARE(s.dialogs.messages.size(), 1); // going back to read-only asks nothing
    QCOMPARE(s.window->panelText(), u"Database is in READ-OLNY mode.  \r\n\r\nChanges NOT allowed to db"_s);
    QCOMPARE(edit->text(), u"&View"_s);
    QCOMPARE(s.window->windowTitle(), u"Tessera     [file in read only mode]"_s);
    QVERIFY(!add->isVisible());
    QVERIFY(!remove->isVisible());
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->editTriggers(),
             QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));

    // Every switch to edit mode warns again.
    QTest::mouseClick(readOnly, Qt::LeftButton);
    // The third click adds a second caution, so the count goes from 1 to 2.
    QCOMPARE(s.dialogs.messages.size(), 2);
    QCOMPARE(s.dialogs.messages.last().title, u"Caution:"_s);
}

// Exit with a report document still open finishes it first: tested with the reports.
void TestMainWindow::exitClosesTheWindow()
{
    // cmdDone hides the window and leaves appWdStarted false.
    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));

    QTest::mouseClick(s.find<QPushButton>(u"cmdDone"_s), Qt::LeftButton);
    QVERIFY(!s.window->isVisible());
    QVERIFY(!s.window->appWdStarted());
}

// Moves the current directory elsewhere after load; activating the window must bring it back to
// the program folder.
void TestMainWindow::activationReturnsToTheProgramFolder()
{
    Started s(kAllSupportFiles);
    QVERIFY(s.load());
    QCOMPARE(QDir::currentPath(), s.dir.path());

    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    s.window->show();
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    // QTRY_COMPARE retries until a timeout, because the directory may change only after the
    // activation event is handled.
    QTRY_COMPARE(QDir::currentPath(), s.dir.path());
}

// Copies are identified by product name and lock path; the temporary folder keeps the lock file
// apart from other runs.
void TestMainWindow::secondCopyIsRefused()
{
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"tessera.lock"_s);
    Dialogs dialogs;

    // Held in a unique_ptr so the first copy can be destroyed partway through with reset(), which
    // ends its claim.
    auto first = std::make_unique<SingleInstance>(productName(), lockPath);
    QVERIFY(first->claim(dialogs));
    QVERIFY(dialogs.messages.isEmpty());

    SingleInstance second(productName(), lockPath);
    // Same name and path while the first claim is held: refused, with one untitled Ok message.
    QVERIFY(!second.claim(dialogs));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().title, QString());
    QCOMPARE(dialogs.messages.first().text, u"Please do not try and run more than one copy of Tessera at a time."_s);
    QCOMPARE(dialogs.messages.first().buttons, UserDialogs::Buttons::Ok);

    // The first copy keeps running undisturbed; once it has ended, a new copy may start.
    QVERIFY(first->claim(dialogs));
    // A repeated claim by the holder succeeds without a message, and the lock file exists while
    // the holder lives.
    QVERIFY(QFile::exists(lockPath));
    first.reset();
    SingleInstance third(productName(), lockPath);
    QVERIFY(third.claim(dialogs));
    // Still one message: neither the repeated claim nor the third copy showed anything.
    QCOMPARE(dialogs.messages.size(), 1);
}

#include "TestMain.h"
// The generated moc file included below is needed because TestMainWindow, a Q_OBJECT class, is
// declared in this source file.
TESSERA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
