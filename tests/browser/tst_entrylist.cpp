// The main window with a registry file open: Source..., the table choice, the entry list
// with filter and order, the snapshot views, Add, Delete and the hand-over commands.
#include "Database.h"
#include "DetailsPanel.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "RecordingDialogs.h"
#include "SmallRegistry.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace tessera;
using namespace tessera::browser;
using namespace tessera::browser::testing;
using namespace Qt::StringLiterals;
using tessera::testing::ModalDialog;

namespace {

// Support files that Started places beside the program at start-up. Most tests pass all three.
// supportFileGoneWhileReloading passes shorter lists to see how a load goes when the control or
// example file is absent from the beginning.
const QStringList kSupport{u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s};

// Builds the exact panel text shown after a table loads. The panel is compared whole, so every
// CRLF and doubled space must match. For example, loadedText("DEs", 4) gives the structure line,
// then "Loaded 4 entries from the DEs table.", then the selection prompt.
QString loadedText(const QString &table, int entries)
{
    return u"Now Examining structures of the table:  "_s + table
        + u"\r\n--> All Key Fields Present (no structural changes needed). \r\n\r\n"
          u"Loaded "_s + QString::number(entries) + u" entries from the "_s + table
        + u" table.\r\n\r\nSelect an entry above to see futher information about it."_s;
}

// Long enough that a line edit holding it would scroll. It is the keyword text of
// Vehicle_Speed_quantity, which sorts last (row 3), so keywordBoxesShowTheirStart can check that
// both boxes still show the start of it.
const QString kLongKeywords = u"vehicle speed, velocity, rate of travel, ground speed, "
                              u"speedometer reading, kilometres per hour, miles per hour"_s;

// Four data elements, listed by name as Heading_angle, Lane_count,
// Roadway_SpeedLimit_quantity, Vehicle_Speed_quantity.
const QList<Entry> kDataElements{
    {{u"DESCRIPTIVE-NAME"_s, u"Vehicle_Speed_quantity"_s}, {u"ASN1-NAME"_s, u"Speed"_s},
     {u"DATA-TYPE"_s, u"INTEGER (0..8191)"_s}, {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
     {u"DATACONCEPT-IDENTIFIER"_s, 1021}, {u"DATACONCEPT-VERSION"_s, 2}, {u"FADD-ID"_s, u"DE-1"_s},
     {u"FADD ID  (FADD EXTENSION)"_s, u"F-1021"_s}, {u"REGISTRATION-STATUS"_s, u"Working Draft"_s},
     {u"DEFINITION"_s, u"The speed of the vehicle."_s}, {u"Keyword"_s, kLongKeywords}},
    {{u"DESCRIPTIVE-NAME"_s, u"Heading_angle"_s}, {u"ASN1-NAME"_s, u"Heading"_s},
     {u"DATA-TYPE"_s, u"INTEGER (0..28800)"_s}, {u"FADD-ID"_s, u"DE-2"_s},
     {u"Keyword"_s, u"heading, direction of travel, compass bearing, course over ground, azimuth"_s}},
    {{u"DESCRIPTIVE-NAME"_s, u"Roadway_SpeedLimit_quantity"_s}, {u"ASN1-NAME"_s, u"SpeedLimit"_s},
     {u"DATA-TYPE"_s, u"INTEGER (0..255)"_s}, {u"FADD-ID"_s, u"DE-3"_s}},
    {{u"DESCRIPTIVE-NAME"_s, u"Lane_count"_s}, {u"ASN1-NAME"_s, u"LaneCount"_s},
     {u"DATA-TYPE"_s, u"INTEGER (0..15)"_s}, {u"FADD-ID"_s, u"DE-4"_s}},
};

// Two frames: Speed is used in the report; in the travel frame it stands only in a comment,
// and so does LaneCount in the report.
const QList<Entry> kFrames{
    {{u"DESCRIPTIVE-NAME"_s, u"Speed_Report_message"_s}, {u"ASN1-NAME"_s, u"SpeedReport"_s},
     {u"DATACONCEPT-TYPE"_s, u"Data Frame"_s},
     {u"MESSAGE-BODY"_s, u"SEQUENCE {\r\n   speed Speed,\r\n   limit SpeedLimit -- LaneCount later\r\n}"_s}},
    {{u"DESCRIPTIVE-NAME"_s, u"Travel_frame"_s}, {u"ASN1-NAME"_s, u"Travel"_s},
     {u"DATACONCEPT-TYPE"_s, u"Data Frame"_s},
     {u"MESSAGE-BODY"_s, u"SEQUENCE {\r\n   heading Heading -- not Speed\r\n}"_s}},
};

// A single row, so the ExternalDEs table always loads exactly 1 entry in openARegistry.
const QList<Entry> kForeign{{{u"DESCRIPTIVE-NAME"_s, u"Foreign_Speed"_s}, {u"ASN1-NAME"_s, u"ForeignSpeed"_s}}};

// The registry above at `relative` inside the program folder, its data elements' columns
// declared as `declarations` says.
QString speedRegistry(const Started &s, const QString &relative = u"Speed.mdb"_s,
                      const QHash<QString, QString> &declarations = {})
{
    // The registry is created under the program folder, so the window can keep its path relative;
    // openARegistry expects "registries/Speed.mdb".
    SmallRegistry registry(s.dir.filePath(relative));
    // The column declarations apply only to DEs; MSGs and ExternalDEs always get the fixture's
    // default columns. That gives 4, 2 and 1 rows.
    registry.table(u"DEs"_s, kDataElements, declarations).table(u"MSGs"_s, kFrames).table(u"ExternalDEs"_s, kForeign);
    return registry.path;
}

// A copy of the example registry, writable, at `relative` inside the program folder.
QString exampleCopy(const Started &s, const QString &relative)
{
    // `relative` may name sub-folders, such as "registries/Example.mdb", which are created before
    // the copy.
    const QString path = s.dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile::copy(builtSupportFile(u"ATIS_EXAMPLES.mdb"_s), path);
    // Owner read-write is set whatever permissions the built file carries, because Source...
    // refuses read-only files (see the read-only row of refusals).
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Opens its own connection, apart from the window's, so fixtures can change or damage the file
// behind the open window. The Database goes out of scope on return. A failing statement aborts the
// whole run, since every later check would rest on a broken fixture.
void runSql(const QString &path, const QString &sql)
{
    db::Database database = db::Database::open(path);
    QSqlQuery q(database.connection()->database());
    if (!q.exec(sql))
        qFatal("fixture SQL failed");
}

// Opens `path` through Source... as the steward would.
void openThroughSource(Started &s, const QString &path)
{
    // The reply must be queued before the click, because the click's handler asks for the file at
    // once; each request is also recorded in fileRequests.
    s.dialogs.queueFileName(path);
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);
}

// Walks the window's own data source from first to end, so afterwards the list's current record is
// past the end. Callers check any position they need before calling this.
QStringList namesInList(MainWindow &w)
{
    QStringList names;
    db::DataSource &list = w.adoDataSource();
    for (list.moveFirst(); !list.atEnd(); list.moveNext())
        names.append(list.text(u"DESCRIPTIVE-NAME"_s));
    return names;
}

// A registry opens with ckReadOnly checked (see openARegistry), so one click leaves read-only
// mode. Add and Delete are only used after this.
void goEditMode(Started &s)
{
    s.find<QCheckBox>(u"ckReadOnly"_s)->click(); // answers the Caution box with OK
}

// Clicks a cell of the entry's row, as the steward does.
void selectRow(Started &s, int row)
{
    // Column 1 holds DESCRIPTIVE-NAME, after the FADD ID column. The cell is scrolled into view
    // first so its visual rectangle lies inside the viewport, and a real mouse click drives the
    // window's own selection handling rather than only setting the index.
    auto *grid = s.find<QTableView>(u"dgRegistry"_s);
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

} // namespace

// QtTest runs the private slots below in declaration order, calling init before each one; each
// slot builds its own Started fixture, so no state passes between them.
class TestEntryList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theShippedExampleLoads();
    void openARegistry();
    void refusals_data();
    void refusals();
    void keptPath_data();
    void keptPath();
    void fileWhoseOnlyTableHasAnotherName();
    void failedOpenShowsNoFile_data();
    void failedOpenShowsNoFile();
    void filterAndOrder();
    void keywordBoxesShowTheirStart();
    void detailViewsOfAnEntryWithNullColumns();
    void addThreeEntriesNamedSpeed();
    void addCancelledStillAddsOne();
    void addCountReplies_data();
    void addCountReplies();
    void refusedAddLeavesNothingBehind_data();
    void refusedAddLeavesNothingBehind();
    void addRefusedPartWayKeepsTheStoredRows();
    void deleteAnEntryWithNullNames();
    void engineErrorInACommandKeepsTheWindow();
    void linksOfTheSelectedEntry();
    void companionPrograms_data();
    void companionPrograms();
    void xmlCommand();
    void xmlCheckReachesThePanelBeforeItsMessage_data();
    void xmlCheckReachesThePanelBeforeItsMessage();
    void fileGoneWhileReloading();
    void supportFileGoneWhileReloading_data();
    void supportFileGoneWhileReloading();
    void otherLoadErrorsEndTheProgram();
    void rowDeletedBehindTheListsBack();
};

void TestEntryList::init()
{
    // Makes any time the window formats come out in UTC whatever the machine's zone, so compared
    // panel text does not depend on where the run happens.
    qputenv("TZ", "UTC");
}

// Expected counts are read from the copied file itself rather than fixed, and each must be above
// zero so an empty table cannot pass by matching an empty list.
void TestEntryList::theShippedExampleLoads()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"registries/Example.mdb"_s);
    QMap<QString, int> rows;
    for (const QString &table : {u"DEs"_s, u"MSGs"_s, u"ExternalDEs"_s}) {
        // A fresh connection for each table, released at the end of each pass, before the window
        // opens the same file.
        db::Database database = db::Database::open(path);
        QSqlQuery q(database.connection()->database());
        QVERIFY(q.exec(u"SELECT count(*) FROM "_s + table) && q.next());
        rows[table] = q.value(0).toInt();
        QVERIFY2(rows[table] > 0, qPrintable(table));
    }
    openThroughSource(s, path);

    QVERIFY(!s.window->hasEnded());
    QVERIFY(s.dialogs.messages.isEmpty());
    for (const QString &option : {u"opDE"_s, u"opMsgs"_s, u"opForeign"_s})
        QVERIFY(s.find<QRadioButton>(option)->isEnabled());
    QVERIFY(s.find<QRadioButton>(u"opDE"_s)->isChecked());
    // The DEs option is checked after loading, so the first panel text reports the DEs count; each
    // option click then reloads that table and rewrites the panel.
    QCOMPARE(s.window->panelText(), loadedText(u"DEs"_s, rows[u"DEs"_s]));
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->model()->rowCount(), rows[u"DEs"_s]);
    s.find<QRadioButton>(u"opMsgs"_s)->click();
    QCOMPARE(s.window->panelText(), loadedText(u"MSGs"_s, rows[u"MSGs"_s]));
    s.find<QRadioButton>(u"opForeign"_s)->click();
    QCOMPARE(s.window->panelText(), loadedText(u"ExternalDEs"_s, rows[u"ExternalDEs"_s]));
}

void TestEntryList::openARegistry()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s, u"registries/Speed.mdb"_s));

    QCOMPARE(s.dialogs.fileRequests.size(), 1);
    QCOMPARE(s.dialogs.fileRequests.first().title, u"Select the database program to use... "_s);
    QCOMPARE(s.dialogs.fileRequests.first().selectedFilter, u"Access Files (*.mdb)"_s);
    QCOMPARE(s.window->dbFile(), u"registries/Speed.mdb"_s); // kept relative to the program folder
    // The connection text carries the same relative path as dbFile, not the absolute path that was
    // chosen.
    QCOMPARE(s.window->adoDataSource().connectionText(),
             u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=registries/Speed.mdb;Persist Security Info=False"_s);
    QCOMPARE(s.window->panelText(), loadedText(u"DEs"_s, 4));
    QVERIFY(s.find<QRadioButton>(u"opDE"_s)->isChecked());
    for (const QString &option : {u"opDE"_s, u"opMsgs"_s, u"opForeign"_s})
        QVERIFY(s.find<QRadioButton>(option)->isEnabled());
    QVERIFY(!s.find<QRadioButton>(u"opList"_s)->isEnabled());
    QVERIFY(!s.find<QTableView>(u"dgRegistry"_s)->isHidden());
    QVERIFY(s.find<QLabel>(u"lbStartUp"_s)->isHidden());
    QVERIFY(s.find<QPushButton>(u"cmdCrossLink"_s)->isEnabled());
    QVERIFY(s.find<QCheckBox>(u"ckReadOnly"_s)->isChecked());
    QCOMPARE(s.window->windowTitle(), u"Tessera     [file in read only mode]"_s);
    // Layout columns first, in layout order, headed as the registry heads them.
    QAbstractItemModel *grid = s.find<QTableView>(u"dgRegistry"_s)->model();
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), u"FADD ID"_s);
    QCOMPARE(grid->headerData(1, Qt::Horizontal).toString(), u"DESCRIPTIVE-NAME"_s);
    // Names come back sorted by DESCRIPTIVE-NAME, not in insertion order: Vehicle_Speed_quantity
    // was inserted first but is listed last.
    QCOMPARE(namesInList(*s.window), (QStringList{u"Heading_angle"_s, u"Lane_count"_s,
                                                  u"Roadway_SpeedLimit_quantity"_s, u"Vehicle_Speed_quantity"_s}));
    // Row 3 is Vehicle_Speed_quantity. Its column 0, headed "FADD ID", shows the "FADD ID  (FADD
    // EXTENSION)" value F-1021, not the FADD-ID value DE-1.
    QCOMPARE(grid->index(3, 0).data().toString(), u"F-1021"_s);

    // Another table by its option.
    s.find<QRadioButton>(u"opMsgs"_s)->click();
    QCOMPARE(s.window->panelText(), loadedText(u"MSGs"_s, 2));
    s.find<QRadioButton>(u"opForeign"_s)->click();
    QCOMPARE(s.window->panelText(), loadedText(u"ExternalDEs"_s, 1));
}

// An empty title means no message box is expected: a file that does not exist only ends the panel
// with a cancel note.
void TestEntryList::refusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("panelEnd");
    QTest::newRow("missing") << u"nowhere/none.mdb"_s << QString() << u"... canceled action.\r\n"_s;
    QTest::newRow("control file in another folder")
        << u"elsewhere/Tessera_Settings.mdb"_s << u"Control file is not a suitable choice... "_s
        << u"the master control file is not a suitable file,\r\n ... open file canceled."_s;
    QTest::newRow("read-only file") << u"readonly.mdb"_s << u"Unable to Open a READ-ONLY file... "_s
                                    << u"files are required to be read-write in order to open,,\r\n ... open file canceled."_s;
}

void TestEntryList::refusals()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, panelEnd);
    Started s(kSupport);
    QVERIFY(s.load());
    // Every row except "nowhere" gets a real registry at its path, so the refusal comes from the
    // name or the permissions and never from a missing file. The control-file row puts a registry
    // named like the control file in a folder other than the program folder.
    QString path = s.dir.filePath(file);
    if (!file.startsWith(u"nowhere"_s))
        path = speedRegistry(s, file);
    if (file == u"readonly.mdb"_s)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    openThroughSource(s, path);

    // Each refusal first logs that a file is being chosen, then ends the panel with the row's own
    // reason.
    QCOMPARE(s.window->panelText(), u"User is selecting a new file to open...  \r\n"_s + panelEnd);
    if (title.isEmpty()) {
        QVERIFY(s.dialogs.messages.isEmpty());
    } else {
        QCOMPARE(s.dialogs.messages.size(), 1);
        QCOMPARE(s.dialogs.messages.first().title, title);
    }
    if (file == u"readonly.mdb"_s)
        QCOMPARE(s.dialogs.messages.first().text, u"The file you have selected: \r\nreadonly.mdb\r\nis set to READ-ONLY.  "
                                                  u"\r\n\r\nChange it to READ-WRITE and try again. "_s);
    QVERIFY(!s.window->isFileLoaded());
    QVERIFY(s.find<QTableView>(u"dgRegistry"_s)->isHidden());
}

void TestEntryList::keptPath_data()
{
    // <HOME> is the program folder, <Home> the same path with its last name in other
    // letter case; the expected path is kept relative, or full when it starts with "/".
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("kept");

    QTest::newRow("in the program folder") << u"<HOME>/reg.mdb"_s << u"reg.mdb"_s;
    QTest::newRow("in a sub-folder") << u"<HOME>/sub/reg.mdb"_s << u"sub/reg.mdb"_s;
    QTest::newRow("through a dot-dot back inside") << u"<HOME>/sub/../reg.mdb"_s << u"reg.mdb"_s;
    // "<HOME>2" begins with the program folder's text but is another folder. A plain prefix cut
    // would yield "2/reg.mdb", so the full path must be kept.
    QTest::newRow("folder name continues") << u"<HOME>2/reg.mdb"_s << u"<HOME>2/reg.mdb"_s;
    // The path comparison here is by exact letter case, so a folder differing only in case is not
    // the program folder and keeps its full path.
    QTest::newRow("folder in other letter case") << u"<Home>/reg.mdb"_s << u"<Home>/reg.mdb"_s;
    QTest::newRow("sub-folder of the other case") << u"<Home>/sub/reg.mdb"_s << u"<Home>/sub/reg.mdb"_s;
    // The dot-dot leaves the program folder and re-enters its sibling "<HOME>2", so the kept path
    // is that cleaned full path.
    QTest::newRow("through a dot-dot outside") << u"<HOME>/../<NAME>2/reg.mdb"_s << u"<HOME>2/reg.mdb"_s;
}

void TestEntryList::keptPath()
{
    QFETCH(QString, chosen);
    QFETCH(QString, kept);

    Started s(kSupport);
    QVERIFY(s.load());
    // The swapped-case folder sits beside the program folder. The QVERIFY below holds only if the
    // folder name has at least one letter, since only letters change case.
    const QString home = s.dir.path();
    const QString name = QFileInfo(home).fileName();
    QString swapped = name;
    for (QChar &c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    const QString otherCase = QFileInfo(home).path() + u'/' + swapped;
    QVERIFY(otherCase != home);
    // <NAME> is the bare folder name, so "<HOME>/../<NAME>2" spells the sibling folder by walking
    // out and back.
    const auto expand = [&](QString text) {
        return text.replace(u"<HOME>"_s, home).replace(u"<Home>"_s, otherCase).replace(u"<NAME>"_s, name);
    };
    // Folders beside the program folder, removed afterwards.
    struct Siblings {
        // Folders outside the fixture's folder are removed by the destructor, which also runs when
        // a QVERIFY or QCOMPARE returns early.
        QStringList folders;
        ~Siblings()
        {
            for (const QString &folder : folders)
                QDir(folder).removeRecursively();
        }
    } siblings{{home + u'2', otherCase}};

    // A decoy at the place a wrongly cut path would name.
    SmallRegistry(home + u"/reg.mdb"_s).table(u"DEs"_s, {{{u"DESCRIPTIVE-NAME"_s, u"Decoy"_s}}});
    // A second decoy in "sub", so a path resolved to the wrong folder lists "Decoy in sub" instead
    // of the expected name.
    SmallRegistry(home + u"/sub/reg.mdb"_s).table(u"DEs"_s, {{{u"DESCRIPTIVE-NAME"_s, u"Decoy in sub"_s}}});
    const QString chosenPath = expand(chosen);
    const QString cleanChosen = QDir::cleanPath(chosenPath);
    // The chosen file gets its own "Chosen" registry unless it cleans to one of the decoy places,
    // where the decoy already stands.
    if (cleanChosen != home + u"/reg.mdb"_s && cleanChosen != home + u"/sub/reg.mdb"_s)
        SmallRegistry(cleanChosen).table(u"DEs"_s, {{{u"DESCRIPTIVE-NAME"_s, u"Chosen"_s}}});
    // Traced for "<HOME>/sub/../reg.mdb": it cleans to home + "/reg.mdb", so the list must show
    // "Decoy"; for "<HOME>2/reg.mdb" it shows "Chosen".
    const QString expectedName = cleanChosen == home + u"/reg.mdb"_s ? u"Decoy"_s
        : cleanChosen == home + u"/sub/reg.mdb"_s                    ? u"Decoy in sub"_s
                                                                     : u"Chosen"_s;

    openThroughSource(s, chosenPath);
    QCOMPARE(s.window->dbFile(), expand(kept));
    // The listed name shows which file was actually opened, so both the kept path and the file
    // behind it are checked.
    QCOMPARE(namesInList(*s.window), QStringList{expectedName});
}

// None of the DEs, MSGs or ExternalDEs tables is present, so the window falls back to the table
// list (opList) and disables the fixed table options.
void TestEntryList::fileWhoseOnlyTableHasAnotherName()
{
    Started s(kSupport);
    QVERIFY(s.load());
    SmallRegistry registry(s.dir.filePath(u"other.mdb"_s));
    registry.table(u"Speed_Elements"_s, kDataElements);
    // A table with registry-like columns; the panel's count of 1 shows it is left out of the
    // extracted list, as is Notes.
    registry.exec(u"CREATE TABLE tblMSysLike (\"DESCRIPTIVE-NAME\" TEXT, \"ASN1-NAME\" TEXT, \"DATA-TYPE\" TEXT, "
                  u"\"VALID-VALUE-RULE\" TEXT, \"MESSAGE-BODY\" TEXT)"_s);
    registry.exec(u"CREATE TABLE Notes (\"text\" TEXT)"_s);
    openThroughSource(s, registry.path);

    auto *opList = s.find<QRadioButton>(u"opList"_s);
    QVERIFY(opList->isChecked());
    QVERIFY(!s.find<QRadioButton>(u"opDE"_s)->isEnabled());
    QVERIFY(s.window->panelText().endsWith(
        u"Extracted 1 tables from the file as follows:  \r\n    Speed_Elements\r\n"
        u"\r\nPick one of the tables from the list box to be displayed."_s));
    // No table is loaded until one is picked, so the data source stays closed.
    QVERIFY(!s.window->adoDataSource().isOpen());

    auto *pick = s.find<QComboBox>(u"cbPickTable"_s);
    QCOMPARE(pick->count(), 1);
    pick->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as the user's
    // choice from the list would.
    emit pick->activated(0);
    QCOMPARE(s.window->panelText(), loadedText(u"Speed_Elements"_s, 4));
}

void TestEntryList::failedOpenShowsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("panelEnd");

    QTest::newRow("not a database")
        << u"text"_s
        << u"\r\nUnrecognized database format 'bad.mdb'. The file is not a database this program can read."_s;
    QTest::newRow("damaged") << u"damaged"_s << u"\r\nThe database 'bad.mdb' is damaged and cannot be read"_s;
    QTest::newRow("no registry table") << u"no registry table"_s
                                       << u"\r\nNo suitable tables were found in this file."_s;
}

void TestEntryList::failedOpenShowsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, panelEnd);

    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = s.dir.filePath(u"bad.mdb"_s);
    if (kind == u"text"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100 repeated lines of entry-like text: readable, but not a database.
        file.write(QByteArray("DESCRIPTIVE NAME: Speed <End>\r\n").repeated(100));
    } else if (kind == u"damaged"_s) {
        // A database whose first page, past the file header, is overwritten.
        SmallRegistry(path).table(u"DEs"_s, kDataElements);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Skips the first 100 bytes and overwrites the next 400 with a fixed filler byte.
        QVERIFY(file.seek(100));
        file.write(QByteArray(400, '\xA5'));
    } else {
        // A valid database holding only a Notes table, so no registry table is found.
        SmallRegistry(path).exec(u"CREATE TABLE Notes (\"text\" TEXT)"_s);
    }

    // A registry is open, an entry with keywords chosen, a filter in force.
    openThroughSource(s, speedRegistry(s));
    s.window->LoadEntryList(u"Speed"_s);
    selectRow(s, 1);
    QCOMPARE(s.find<QLabel>(u"regCode"_s)->text(), u"1021"_s);
    QVERIFY(s.find<QPushButton>(u"cmdAll"_s)->isEnabled());

    openThroughSource(s, path);

    // The failure is reported only in the panel: no message box appears and the program keeps
    // running.
    QVERIFY2(s.window->panelText().contains(panelEnd), qPrintable(s.window->panelText()));
    QVERIFY(!s.window->hasEnded());
    QVERIFY(s.dialogs.messages.isEmpty());
    QVERIFY(!s.window->isFileLoaded());
    for (const QString &option : {u"opDE"_s, u"opMsgs"_s, u"opForeign"_s, u"opList"_s}) {
        QVERIFY2(!s.find<QRadioButton>(option)->isEnabled(), qPrintable(option));
        QVERIFY2(!s.find<QRadioButton>(option)->isChecked(), qPrintable(option));
    }
    QVERIFY(!s.find<QGroupBox>(u"frameDisplay"_s)->isEnabled());
    QCOMPARE(s.find<QComboBox>(u"cbPickTable"_s)->count(), 0);
    for (const QString &command : {u"cmdEdit"_s, u"cmdCrossLink"_s, u"cmdExport"_s, u"cmdPublish"_s, u"cmdFilter"_s,
                                   u"cmdMakeXMLOne"_s, u"cmdRuleCheck"_s, u"cmdBulkReport"_s, u"ckReadOnly"_s,
                                   u"cmdAdd"_s, u"cmdDelete"_s, u"cmdAll"_s})
        QVERIFY2(!s.find(command)->isEnabled(), qPrintable(command));
    for (const QString &label : {u"regCode"_s, u"regStatus"_s, u"faddCode"_s}) {
        QVERIFY2(s.find<QLabel>(label)->text().isEmpty(), qPrintable(label));
        QVERIFY2(s.find<QLabel>(label)->isHidden(), qPrintable(label));
    }
    QVERIFY(s.find<QLineEdit>(u"txtFilter"_s)->text().isEmpty());
    QVERIFY(s.find<QLineEdit>(u"txtEntry"_s)->text().isEmpty());
    QVERIFY(s.find<QTableView>(u"dgRegistry"_s)->isHidden());
    QVERIFY(!s.find<QLabel>(u"lbStartUp"_s)->isHidden());
    QVERIFY(s.find<QPushButton>(u"cmdSource"_s)->isEnabled());
    // The title returns to its start-up form, without the read-only suffix.
    QCOMPARE(s.window->windowTitle(), u"Tessera   [Revision 0.5.184]"_s);
    QVERIFY(s.window->dbFile().isEmpty());
    QVERIFY(s.window->adoDataSource().connectionText().isEmpty());

    // A good file opens as before.
    openThroughSource(s, speedRegistry(s, u"Again.mdb"_s));
    QCOMPARE(s.window->panelText(), loadedText(u"DEs"_s, 4));
    QVERIFY(s.find<QPushButton>(u"cmdEdit"_s)->isEnabled());
}

// Two rows share a name but differ in ASN.1 name, to check the secondary order; a third has a "%"
// in its name.
void TestEntryList::filterAndOrder()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    runSql(path, u"INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\") VALUES ('O''Brien_Street_name', 'B'), "
                 u"('O''Brien_Street_name', 'A'), ('Speed%Ratio', 'Z')"_s);
    openThroughSource(s, path);
    auto *all = s.find<QPushButton>(u"cmdAll"_s);
    // cmdAll lifts a filter, so it stays disabled while none is in force.
    QVERIFY(!all->isEnabled());

    auto *search = s.find<QComboBox>(u"cbSearchField"_s);
    // The three names containing "Speed" come back in name order, and cmdAll becomes available.
    search->setCurrentIndex(search->findText(u"Speed"_s));
    QTest::mouseClick(s.find<QPushButton>(u"cmdFilter"_s), Qt::LeftButton);
    QCOMPARE(namesInList(*s.window),
             (QStringList{u"Roadway_SpeedLimit_quantity"_s, u"Speed%Ratio"_s, u"Vehicle_Speed_quantity"_s}));
    QVERIFY(all->isEnabled());

    // Typed text reaches the engine as a value: an apostrophe and a "%" are plain characters.
    s.window->LoadEntryList(u"o'brien"_s);
    QCOMPARE(s.window->adoDataSource().rowCount(), 2);
    // The literal text "d%r" occurs only in Speed%Ratio.
    s.window->LoadEntryList(u"d%r"_s);
    QCOMPARE(namesInList(*s.window), QStringList{u"Speed%Ratio"_s});

    // Changing the order drops the filter; the combined order sorts the name, then the ASN.1 name.
    s.find<QCheckBox>(u"ckSort2"_s)->click();
    QVERIFY(!all->isEnabled());
    // 7 rows are the 4 fixture rows plus the 3 inserted above; the reload leaves the list on its
    // first record, so the loop below starts without moveFirst.
    QCOMPARE(s.window->adoDataSource().rowCount(), 7);
    QStringList pairs;
    for (db::DataSource &list = s.window->adoDataSource(); !list.atEnd(); list.moveNext())
        pairs.append(list.text(u"DESCRIPTIVE-NAME"_s) + u'/' + list.text(u"ASN1-NAME"_s));
    QCOMPARE(pairs, (QStringList{u"Heading_angle/Heading"_s, u"Lane_count/LaneCount"_s, u"O'Brien_Street_name/A"_s,
                                 u"O'Brien_Street_name/B"_s, u"Roadway_SpeedLimit_quantity/SpeedLimit"_s,
                                 u"Speed%Ratio/Z"_s, u"Vehicle_Speed_quantity/Speed"_s}));
    s.find<QCheckBox>(u"ckSort"_s)->click(); // only the ASN.1 name, letter case aside
    QStringList asnNames;
    for (db::DataSource &list = s.window->adoDataSource(); !list.atEnd(); list.moveNext())
        asnNames.append(list.text(u"ASN1-NAME"_s));
    QCOMPARE(asnNames, (QStringList{u"A"_s, u"B"_s, u"Heading"_s, u"LaneCount"_s, u"Speed"_s, u"SpeedLimit"_s,
                                    u"Z"_s}));
}

// After a load the first entry, Heading_angle, is current; its keywords begin "heading,
// direction".
void TestEntryList::keywordBoxesShowTheirStart()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s));
    auto *keywords = s.find<QLineEdit>(u"txtFilter"_s);
    auto *entry = s.find<QLineEdit>(u"txtEntry"_s);

    // After a load the first entry's keywords are shown; after a click, the chosen entry's.
    QVERIFY(keywords->text().startsWith(u"heading, direction"_s));
    // Cursor position 0 keeps the start of long text in view.
    QCOMPARE(keywords->cursorPosition(), 0);
    QCOMPARE(entry->text(), keywords->text());
    QCOMPARE(entry->cursorPosition(), 0);

    // Row 3 is Vehicle_Speed_quantity, whose keywords are the long text.
    selectRow(s, 3);
    QCOMPARE(keywords->text(), kLongKeywords);
    QCOMPARE(keywords->cursorPosition(), 0);
    QCOMPARE(entry->text(), kLongKeywords);
    QCOMPARE(entry->cursorPosition(), 0);
}

void TestEntryList::detailViewsOfAnEntryWithNullColumns()
{
    Started s(kSupport);
    QVERIFY(s.load());
    SmallRegistry registry(s.dir.filePath(u"Details.mdb"_s));
    // The first row sets only TEMPA, so every named column is Null. The second stores an empty,
    // not Null, XML schema.
    registry.table(u"DEs"_s, {{{u"TEMPA"_s, u"only this"_s}},
                              {{u"DESCRIPTIVE-NAME"_s, u"Double_body"_s}, {u"ASN1-NAME"_s, u"DoubleBody"_s},
                               {u"DATA-TYPE"_s, u"SEQUENCE"_s}, {u"VALID-VALUE-RULE"_s, u"rule"_s},
                               {u"MESSAGE-BODY"_s, u"body"_s}, {u"XML-SCHEMA"_s, u""_s}}});
    openThroughSource(s, registry.path);
    selectRow(s, 0); // a Null name sorts first
    // Null columns print as empty text around fixed labels, so the layout stays the same.
    QCOMPARE(s.window->panelText(), u"Entry:   ASN.1: \r\nFadd Reg:   IEEE Reg: /  By:   on \r\n\r\n"
                                    u"_____  Description: \r\n\r\n_____  Remarks: \r\n\r\n_____  Harminzation: \r\nNone yet. "_s);
    s.find<QRadioButton>(u"opShowASN"_s)->click();
    QVERIFY(s.window->panelText().endsWith(u"_____  ASN.1: \r\n ::=  "_s));
    s.find<QRadioButton>(u"opShowXML"_s)->click();
    QVERIFY(s.window->panelText().endsWith(u"_____  XML Schema: \r\nNot yet entered."_s));

    // Both bodies run together after the blank; an empty stored schema still has its heading.
    selectRow(s, 1);
    // The empty stored schema switches the summary to the XML heading with nothing under it.
    QCOMPARE(s.window->panelText(), u"Entry: Double_body  ASN.1: DoubleBody\r\nFadd Reg:   IEEE Reg: /  By:   on \r\n\r\n"
                                    u"__________ XML Schema: \r\n"_s);
    s.find<QRadioButton>(u"opShowASN"_s)->click();
    QVERIFY2(s.window->panelText().endsWith(u"_____  ASN.1: \r\nDoubleBody ::= SEQUENCE rulebody"_s),
             qPrintable(s.window->panelText()));
    // The FADD label's tooltip is built from the selected entry's name.
    QCOMPARE(s.find<QLabel>(u"faddCode"_s)->toolTip(), u"Fadd# for Double_body"_s);
    QVERIFY(!s.find<QLabel>(u"regCode"_s)->isHidden());
}

void TestEntryList::addThreeEntriesNamedSpeed()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s));
    goEditMode(s);
    QVERIFY(!s.find<QPushButton>(u"cmdAdd"_s)->isHidden());
    // The count is given with surrounding spaces and still read as 3; the second reply is the base
    // name.
    s.dialogs.queueTextReply(u" 3 "_s);
    s.dialogs.queueTextReply(u"Speed"_s);
    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton);

    QCOMPARE(s.dialogs.textEntries.size(), 2);
    QCOMPARE(s.dialogs.textEntries.at(0).caption, u"Creating new entries..."_s);
    QCOMPARE(s.dialogs.textEntries.at(0).offered, u"1"_s);
    QCOMPARE(s.dialogs.textEntries.at(1).caption, u"Naming the 3 new entries..."_s);
    QCOMPARE(s.dialogs.textEntries.at(1).labelTwo, u"What \"base\" name would you like to use?"_s);
    QCOMPARE(s.dialogs.textEntries.at(1).offered, u"AAAA_New"_s);

    db::DataSource &list = s.window->adoDataSource();
    // 4 fixture rows plus the 3 added.
    QCOMPARE(list.rowCount(), 7);
    // The filter "Speed_" also matches Vehicle_Speed_quantity, so the loop skips names that do not
    // start with it.
    s.window->LoadEntryList(u"Speed_"_s);
    QStringList added;
    for (list.moveFirst(); !list.atEnd(); list.moveNext()) {
        if (!list.text(u"DESCRIPTIVE-NAME"_s).startsWith(u"Speed_"_s))
            continue;
        added.append(list.text(u"DESCRIPTIVE-NAME"_s) + u" "_s + list.text(u"ASN1-NAME"_s) + u" "_s
                     + list.text(u"DATACONCEPT-TYPE"_s) + u" "_s + list.text(u"CLASS-NAME"_s));
    }
    // Each new entry takes the base name with a running number and a numbered placeholder ASN.1
    // name. Its type follows the DEs table.
    QCOMPARE(added, (QStringList{u"Speed_1 AAA_Empty_ASN_Name_1 Data Element ITS"_s,
                                 u"Speed_2 AAA_Empty_ASN_Name_2 Data Element ITS"_s,
                                 u"Speed_3 AAA_Empty_ASN_Name_3 Data Element ITS"_s}));
}

void TestEntryList::addCancelledStillAddsOne()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s));
    s.find<QRadioButton>(u"opMsgs"_s)->click();
    goEditMode(s);
    // No replies are queued, so the recorded dialogs return as cancelled.
    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton); // both dialogs cancelled
    QCOMPARE(s.dialogs.textEntries.at(1).caption, u"Name the new entry..."_s);
    db::DataSource &list = s.window->adoDataSource();
    // 2 frames plus the one entry added even though both dialogs were cancelled. The type is Data
    // Frame because the MSGs table is shown.
    QCOMPARE(list.rowCount(), 3);
    // Positions are counted from 1; "AAAA_New" sorts before the frame names.
    QCOMPARE(list.absolutePosition(), 1); // the default name sorts first
    QCOMPARE(list.text(u"DESCRIPTIVE-NAME"_s), u"AAAA_New"_s);
    QCOMPARE(list.text(u"DATACONCEPT-TYPE"_s), u"Data Frame"_s);
    QCOMPARE(list.text(u"DEFINITION"_s), u"AAA An empty definition feild"_s);
}

void TestEntryList::addCountReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("first"); // the snapshot's first line: the editor's entry
    const QString one = u"Entry: AAAA_New  ASN.1: AAA_Empty_ASN_Name"_s;
    // An unreadable count and one past 16 bits both fall back to a single entry under the offered
    // name, without a number.
    QTest::newRow("not a number") << u"many"_s << 1 << one;
    QTest::newRow("beyond 16 bits") << u"70000"_s << 1 << one;
    // Zero adds nothing, so the list reloads on Heading_angle, the first fixture name.
    QTest::newRow("zero") << u"0"_s << 0 << u"Entry: Heading_angle  ASN.1: Heading"_s;
    // 2.5 becomes 2; with more than one entry the names get a running number, so the first is
    // AAAA_New_1.
    QTest::newRow("a half goes to the even number") << u"2.5"_s << 2
                                                    << u"Entry: AAAA_New_1  ASN.1: AAA_Empty_ASN_Name_1"_s;
}

void TestEntryList::addCountReplies()
{
    QFETCH(QString, reply);
    QFETCH(int, added);
    QFETCH(QString, first);
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s));
    goEditMode(s);
    s.dialogs.queueTextReply(reply);
    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton);
    // Only the count reply is queued, so the naming dialog returns the offered "AAAA_New".
    QCOMPARE(s.window->adoDataSource().rowCount(), 4 + added);
    QCOMPARE(s.window->adoDataSource().absolutePosition(), 1); // reloaded, on the first entry
    QCOMPARE(s.window->panelText().section(u"\r\n"_s, 0, 0), first);
}

void TestEntryList::refusedAddLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("message");

    // Messages show the engine's error number, then "  -  ", then its text.
    QTest::newRow("number column given text")
        << u"DATACONCEPT-TYPE"_s << u"INTEGER"_s
        << u"3421  -  Data type conversion error: the value 'Data Element' does not suit the field DATACONCEPT-TYPE."_s;
    QTest::newRow("NOT NULL column left empty") << u"FADD-ID"_s << u"VARCHAR(255) NOT NULL"_s
                                                << u"3001  -  NOT NULL constraint failed: DEs.FADD-ID"_s;
}

void TestEntryList::refusedAddLeavesNothingBehind()
{
    QFETCH(QString, column);
    QFETCH(QString, declaration);
    QFETCH(QString, message);

    Started s(kSupport);
    QVERIFY(s.load());
    // The row being added carries DATACONCEPT-TYPE "Data Element", which an INTEGER column
    // refuses; the fixture's own values would be refused too, so they are removed.
    QList<Entry> entries = kDataElements;
    if (declaration == u"INTEGER"_s) {
        for (Entry &e : entries)
            e.remove(column); // the one text kind would not fit either
    }
    SmallRegistry registry(s.dir.filePath(u"Refusing.mdb"_s));
    registry.table(u"DEs"_s, entries, {{column, declaration}}).table(u"MSGs"_s, kFrames);
    openThroughSource(s, registry.path);
    goEditMode(s);
    // Row 2, Roadway_SpeedLimit_quantity, is selected so the position after the refusal can be
    // checked. Clearing drops the caution box from goEditMode so only the add's messages are
    // counted.
    selectRow(s, 2);
    s.dialogs.messages.clear();

    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton); // the offered "1" and "AAAA_New"

    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().text, message);
    QCOMPARE(s.dialogs.messages.first().icon, UserDialogs::Icon::Critical);
    db::DataSource &list = s.window->adoDataSource();
    QVERIFY(!list.hasPendingChanges());
    QCOMPARE(list.rowCount(), 4);
    // Position 3, counted from 1, is grid row 2: the list returns to where it was.
    QCOMPARE(list.absolutePosition(), 3);
    QCOMPARE(list.text(u"DESCRIPTIVE-NAME"_s), u"Roadway_SpeedLimit_quantity"_s);
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->currentIndex().row(), 2);

    // Whatever the steward does next writes nothing of the refused row.
    s.find<QRadioButton>(u"opMsgs"_s)->click();
    s.find<QRadioButton>(u"opDE"_s)->click();
    QTest::mouseClick(s.find<QPushButton>(u"cmdFilter"_s), Qt::LeftButton);
    s.find<QCheckBox>(u"ckSort2"_s)->click();
    QVERIFY(!s.window->hasEnded());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(registry.count(u"DEs"_s), 4);
    QCOMPARE(registry.count(u"MSGs"_s), 2);
    QCOMPARE(s.window->panelText(), loadedText(u"DEs"_s, 4));
}

void TestEntryList::addRefusedPartWayKeepsTheStoredRows()
{
    Started s(kSupport);
    QVERIFY(s.load());
    // Names are unique in this table, and Speed_2 is taken.
    SmallRegistry registry(s.dir.filePath(u"Unique.mdb"_s));
    // A UNIQUE name column. Speed_2 is stored before the add, so the table starts with 5 rows.
    registry.table(u"DEs"_s, kDataElements, {{u"DESCRIPTIVE-NAME"_s, u"VARCHAR(255) UNIQUE"_s}});
    registry.add(u"DEs"_s, {{{u"DESCRIPTIVE-NAME"_s, u"Speed_2"_s}, {u"ASN1-NAME"_s, u"Taken"_s}}});
    openThroughSource(s, registry.path);
    goEditMode(s);
    selectRow(s, 1);
    s.dialogs.messages.clear();
    s.dialogs.queueTextReply(u"3"_s);
    s.dialogs.queueTextReply(u"Speed"_s);

    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton);

    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().text, u"3001  -  UNIQUE constraint failed: DEs.DESCRIPTIVE-NAME"_s);
    // Speed_1 was stored before Speed_2 was refused; it stands at the end of the list.
    db::DataSource &list = s.window->adoDataSource();
    QVERIFY(!list.hasPendingChanges());
    // 5 rows plus Speed_1, which was stored before Speed_2 was refused; Speed_3 is never tried.
    QCOMPARE(list.rowCount(), 6);
    // Position 2 is Lane_count, the row selected before the add.
    QCOMPARE(list.absolutePosition(), 2);
    QCOMPARE(list.text(u"DESCRIPTIVE-NAME"_s), u"Lane_count"_s);
    // The stored row is appended at the end (row 5) until a reload sorts it in.
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->model()->index(5, 1).data().toString(), u"Speed_1"_s);

    // Re-sorting reloads and places Speed_1 by name, with no further message.
    s.find<QCheckBox>(u"ckSort2"_s)->click();
    QVERIFY(!s.window->hasEnded());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(namesInList(*s.window),
             (QStringList{u"Heading_angle"_s, u"Lane_count"_s, u"Roadway_SpeedLimit_quantity"_s, u"Speed_1"_s,
                          u"Speed_2"_s, u"Vehicle_Speed_quantity"_s}));
    QCOMPARE(registry.count(u"DEs"_s), 6);
}

void TestEntryList::engineErrorInACommandKeepsTheWindow()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    openThroughSource(s, path);
    goEditMode(s);
    selectRow(s, 3);
    // Drops the table from a second connection while the window still lists it.
    runSql(path, u"DROP TABLE DEs"_s);
    s.dialogs.messages.clear();
    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton); // answered Yes
    // The first message is the Yes/No delete question, the second the engine's error. Unlike a
    // load error, the window stays open.
    QCOMPARE(s.dialogs.messages.size(), 2);
    QCOMPARE(s.dialogs.messages.at(1).icon, UserDialogs::Icon::Critical);
    QCOMPARE(s.dialogs.messages.at(1).text,
             u"3078  -  The database engine cannot find the input table or query DEs. "
             u"Make sure it exists and that its name is spelled correctly."_s);
    QVERIFY(!s.window->hasEnded());
    QVERIFY(s.find<QPushButton>(u"cmdSource"_s)->isEnabled());
}

void TestEntryList::deleteAnEntryWithNullNames()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    // A row with only TEMPA set has Null names and sorts first, so it is row 0.
    runSql(path, u"INSERT INTO DEs (\"TEMPA\") VALUES ('nameless')"_s);
    openThroughSource(s, path);
    goEditMode(s);
    selectRow(s, 0);
    s.dialogs.messages.clear();
    // The first delete is answered No, so all 5 rows stay.
    s.dialogs.queueAnswer(UserDialogs::Answer::No);
    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton);
    QCOMPARE(s.dialogs.messages.first().title, u"Delete Record..."_s);
    QCOMPARE(s.dialogs.messages.first().text,
             u"Delete the selected record?\r\n\r\nan entry with not descriptive name.\r\nand no ASN1 name."_s);
    QCOMPARE(s.dialogs.messages.first().buttons, UserDialogs::Buttons::YesNo);
    QCOMPARE(s.window->adoDataSource().rowCount(), 5);

    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton); // Yes
    // The second click has no queued answer and deletes. The list moves to Heading_angle at grid
    // row 0, and the file itself holds 4 rows.
    QCOMPARE(s.window->adoDataSource().rowCount(), 4);
    QVERIFY2(s.window->panelText().startsWith(u"Entry: Heading_angle  ASN.1: Heading\r\n"_s),
             qPrintable(s.window->panelText()));
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->currentIndex().row(), 0);
    QCOMPARE(rowsIn(path, u"DEs"_s), 4);
}

void TestEntryList::linksOfTheSelectedEntry()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s));
    s.window->LoadEntryList(u"Vehicle_Speed"_s);
    selectRow(s, 0);
    QTest::mouseClick(s.find<QPushButton>(u"cmdCrossLink"_s), Qt::LeftButton);
    // Speed is used in Speed_Report_message and appears only in a comment in Travel_frame, so it
    // counts as 1 use out of 2 candidates.
    QCOMPARE(s.find<QLabel>(u"lbLinkCnt"_s)->text(), u"1 out of 2"_s);
    auto *results = s.window->findChild<QWidget *>(u"frmTable"_s);
    QVERIFY(results && results->isVisible());
    QCOMPARE(results->windowTitle(), u"Link Cross-Link report.."_s);
    QCOMPARE(results->findChild<QLabel *>(u"lbASN_Name"_s)->text(), u"Speed"_s);

    // A name used only inside a comment is a candidate, never a use.
    s.window->LoadEntryList(u"Lane_count"_s);
    selectRow(s, 0);
    QTest::mouseClick(s.find<QPushButton>(u"cmdCrossLink"_s), Qt::LeftButton);
    // LaneCount appears only in the report's comment: one candidate, no use.
    QCOMPARE(s.find<QLabel>(u"lbLinkCnt"_s)->text(), u"0 out of 1"_s);
}

void TestEntryList::companionPrograms_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textEnd");
    // The named program's presence beside the program decides between the launch text and the "Not
    // ready yet.." text.
    QTest::newRow("Import, ravel present") << u"cmdImport"_s << u"ravel"_s << true << u"About to launch program,.."_s
                                           << u"use the Ravel tool to perform this step for you.\r\n"
                                              u"The program will be started when you exit this pop-up."_s;
    QTest::newRow("Import, ravel missing") << u"cmdImport"_s << u"ravel"_s << false << u"Not ready yet.."_s
                                           << u"use the Ravel tool to perform this step for you."_s;
    QTest::newRow("Publish, foliant present") << u"cmdPublish"_s << u"foliant"_s << true << u"About to launch program,.."_s
                                              << u"that you use.\r\n\r\nThe program will be started when you exit this pop-up."_s;
    QTest::newRow("Publish, foliant missing") << u"cmdPublish"_s << u"foliant"_s << false << u"Not ready yet.."_s
                                              << u"that you use.\r\n\r\nYou do not have this fuuction available in your "
                                                 u"installation\r\nThis features has not be released outside of Korvel at this time."_s;
}

void TestEntryList::companionPrograms()
{
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(bool, present);
    QFETCH(QString, title);
    QFETCH(QString, textEnd);
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, speedRegistry(s));
    // A small executable script stands in the program folder, so that folder is where the program
    // is looked up.
    if (present) {
        QFile file(s.dir.filePath(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTest::mouseClick(s.find<QPushButton>(command), Qt::LeftButton);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, title);
    QVERIFY2(s.dialogs.messages.first().text.endsWith(textEnd), qPrintable(s.dialogs.messages.first().text));
    // A launch is recorded only when the program exists; it runs from the program folder.
    QCOMPARE(s.dialogs.shellCalls.size(), present ? 1 : 0);
    if (present) {
        QCOMPARE(s.dialogs.shellCalls.first().file, program);
        QCOMPARE(s.dialogs.shellCalls.first().workingFolder, s.dir.path());
    }
}

void TestEntryList::xmlCommand()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    openThroughSource(s, path);
    selectRow(s, 2);
    // The XML editor opens over the main window after the message, on the selected entry.
    const auto closeEditor = [](QWidget *dialog) {
        if (dialog->objectName() != u"frmXML_Edit"_s)
            return u"the modal window is "_s + dialog->objectName();
        if (!dialog->windowTitle().startsWith(u"Viewing XML of record 3 of "_s) && !dialog->windowTitle().startsWith(u"Editing XML of record 3 of "_s))
            return u"the editor is on "_s + dialog->windowTitle();
        return QString();
    };
    ModalDialog viewer(closeEditor);
    QTest::mouseClick(s.find<QPushButton>(u"cmdMakeXMLOne"_s), Qt::LeftButton);
    QCOMPARE(viewer.problem(), QString());
    // In read-only mode a message comes first, then the editor opens for viewing.
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Database is locked as Read Only.."_s);
    QVERIFY(s.window->panelText().startsWith(u"Entry: Roadway_SpeedLimit_quantity  ASN.1: SpeedLimit\r\n"_s));

    // A table without the XML columns gets them, and the list keeps its place.
    runSql(path, u"CREATE TABLE Extra AS SELECT \"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DATA-TYPE\", "
                 u"\"VALID-VALUE-RULE\", \"MESSAGE-BODY\" FROM DEs"_s);
    goEditMode(s);
    s.window->openRegistryFile(path);
    goEditMode(s);
    auto *pick = s.find<QComboBox>(u"cbPickTable"_s);
    pick->setCurrentIndex(0);
    s.find<QRadioButton>(u"opList"_s)->click();
    selectRow(s, 2);
    s.dialogs.messages.clear();
    // No is the answer to the editor's save question, so nothing is saved when it closes.
    s.dialogs.queueAnswer(UserDialogs::Answer::No); // the editor's save question on closing
    ModalDialog editor(closeEditor);
    QTest::mouseClick(s.find<QPushButton>(u"cmdMakeXMLOne"_s), Qt::LeftButton);
    QCOMPARE(editor.problem(), QString());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Save Changes..."_s);
    // The XML columns are added to the table and the list stays on record 3.
    QCOMPARE(s.window->adoDataSource().absolutePosition(), 3);
    QVERIFY(s.window->adoDataSource().hasColumn(u"XML-SCHEMA"_s));
    QVERIFY(s.window->panelText().startsWith(u"Entry: Roadway_SpeedLimit_quantity  ASN.1: SpeedLimit\r\n"_s));
}

void TestEntryList::xmlCheckReachesThePanelBeforeItsMessage_data()
{
    QTest::addColumn<bool>("asnColumnsMissing");
    QTest::addColumn<QString>("panel"); // at the moment the message box is shown

    QTest::newRow("only some XML columns")
        << false
        << u"Checking database structures for suitable feilds to hold results...\r\n"
           u" Run aborted, the following feilds were found in the db:  XML-TAG \r\n\r\n"_s;
    QTest::newRow("an ASN.1 column missing")
        << true
        << u"Checking database structures for suitable feilds to hold results...\r\n"
           u" ...Run aborted, the table does not seem to have vaild ASN.1 in it.\r\n"_s;
}

void TestEntryList::xmlCheckReachesThePanelBeforeItsMessage()
{
    QFETCH(bool, asnColumnsMissing);
    QFETCH(QString, panel);

    Started s(kSupport);
    QVERIFY(s.load());
    // An older control database that does not map the XML columns, and a table that holds
    // only one of them.
    const QString control = s.dir.filePath(u"Tessera_Settings.mdb"_s);
    // Removes the control file's mappings for the four XML columns.
    runSql(control, u"DELETE FROM Registry_Name_Mappings WHERE ACCESS_FIELD_NAME IN "
                    u"('XML-SCHEMA', 'XML-TIMESTAMP', 'OVERWRITE-XML', 'BASE-TYPE')"_s);
    SmallRegistry registry(s.dir.filePath(u"Partial.mdb"_s));
    // The fixture adds the table with the XML column list as its fourth argument; the first row's
    // panel shows what the check finds in the db: only XML-TAG.
    registry.table(u"DEs"_s, kDataElements, {},
                   {u"XML-SCHEMA"_s, u"XML-TIMESTAMP"_s, u"OVERWRITE-XML"_s, u"BASE-TYPE"_s});
    openThroughSource(s, registry.path);
    goEditMode(s);
    selectRow(s, 1);
    // The list of ASN.1 columns grew after the file was opened.
    if (asnColumnsMissing)
        runSql(control, u"INSERT INTO ASN_Fields (\"FIELD-NAME\") VALUES ('ASN1-MODULE')"_s);
    s.dialogs.messages.clear();
    QStringList panelWhileShown;
    // Records the panel at the moment each message box is shown, to prove the check wrote the
    // panel before its message appeared.
    s.dialogs.whileShown = [&](const RecordingDialogs::Shown &) { panelWhileShown.append(s.window->panelText()); };

    QTest::mouseClick(s.find<QPushButton>(u"cmdMakeXMLOne"_s), Qt::LeftButton);

    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Unable to continue"_s);
    QCOMPARE(panelWhileShown, QStringList{panel});
    // The hook captures locals by reference, so it is cleared before they go out of scope.
    s.dialogs.whileShown = nullptr;
}

void TestEntryList::fileGoneWhileReloading()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    openThroughSource(s, path);
    // The file is removed behind the window; the next table switch reloads and finds it gone.
    QFile::remove(path);
    s.find<QRadioButton>(u"opForeign"_s)->click();
    QVERIFY(!s.window->hasEnded());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Registry file not found"_s);
    // The registry is named by its kept relative path.
    QCOMPARE(s.dialogs.messages.first().text,
             u"The registry file Speed.mdb can no longer be found.\r\n"
             u"It may have been moved, renamed or deleted; open it again with Source...\r\n\r\n"
             u"Could not find file 'Speed.mdb'."_s);
    QCOMPARE(s.window->panelText(),
             u"The registry file Speed.mdb could not be found.  Please select a file to begin. \r\n"_s);
    // The window returns to its no-file state but keeps running, so Source... can open another
    // file.
    QVERIFY(!s.window->isFileLoaded());
    QVERIFY(s.find<QTableView>(u"dgRegistry"_s)->isHidden());
    QVERIFY(!s.find<QLabel>(u"lbStartUp"_s)->isHidden());
    QVERIFY(!s.find<QPushButton>(u"cmdFilter"_s)->isEnabled());
    QVERIFY(!s.find<QRadioButton>(u"opDE"_s)->isEnabled());
    QVERIFY(s.find<QPushButton>(u"cmdSource"_s)->isEnabled());
}

void TestEntryList::supportFileGoneWhileReloading_data()
{
    QTest::addColumn<QStringList>("support"); // beside the program at start-up
    QTest::addColumn<bool>("removeControl");  // after the registry was opened
    QTest::addColumn<QString>("message");     // <HOME> is the program folder

    QTest::newRow("control database removed after opening")
        << kSupport << true
        << u"Unexpected Error during db Select/load: 3024  -  Could not find file '<HOME>/Tessera_Settings.mdb'. "
           u"[Tessera.Database.Open]"_s;
    QTest::newRow("control and example databases missing from the start")
        << QStringList{u"ITIS_List.mdb"_s} << false
        << u"Unexpected Error during db Select/load: 3024  -  Could not find file 'ATIS_EXAMPLES.mdb'. "
           u"[Tessera.Database.Open]"_s;
    QTest::newRow("control database missing from the start")
        << QStringList{u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s} << false
        << u"Unexpected Error during db Select/load: 3078  -  The database engine cannot find the input table or "
           u"query Registry_Name_Mappings. Make sure it exists and that its name is spelled correctly. "
           u"[Tessera.DataSource]"_s;
}

void TestEntryList::supportFileGoneWhileReloading()
{
    QFETCH(QStringList, support);
    QFETCH(bool, removeControl);
    QFETCH(QString, message);

    Started s(support);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    // With removeControl, opening succeeds first; removing the control file and switching tables
    // then fails the reload. Otherwise the open itself fails on the missing support files.
    if (removeControl) {
        openThroughSource(s, path);
        QCOMPARE(s.window->panelText(), loadedText(u"DEs"_s, 4));
        QVERIFY(QFile::remove(s.dir.filePath(u"Tessera_Settings.mdb"_s)));
        s.find<QRadioButton>(u"opMsgs"_s)->click();
    } else {
        openThroughSource(s, path);
    }

    // The registry file is still there: this is a load error, not a lost registry.
    QVERIFY(QFile::exists(path));
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, QString());
    // Load errors carry an empty title and end the program; <HOME> stands for the program folder
    // in the expected text.
    QCOMPARE(s.dialogs.messages.first().text, QString(message).replace(u"<HOME>"_s, s.dir.path()));
    QVERIFY(s.window->hasEnded());
}

void TestEntryList::otherLoadErrorsEndTheProgram()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = speedRegistry(s);
    openThroughSource(s, path);
    // A table missing behind the window is a load error and ends the program, unlike a missing
    // registry file (fileGoneWhileReloading).
    runSql(path, u"DROP TABLE ExternalDEs"_s);
    s.find<QRadioButton>(u"opForeign"_s)->click();
    QVERIFY(s.window->hasEnded());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().text,
             u"Unexpected Error during db Select/load: 3078  -  The database engine cannot find the input table or "
             u"query 'ExternalDEs'. Make sure it exists and that its name is spelled correctly. [Tessera.Database]"_s);
}

void TestEntryList::rowDeletedBehindTheListsBack()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    openThroughSource(s, path);
    goEditMode(s);
    db::DataSource &list = s.window->adoDataSource();
    // Counted before the row is removed from outside, for comparison after the second delete.
    const qint64 before = list.rowCount();
    selectRow(s, 2);
    // The entry is identified by its ASN.1 name, which is then deleted from a second connection.
    const QString asn = list.text(u"ASN1-NAME"_s);
    QVERIFY(!asn.isEmpty());
    // Another program (or a second Tessera) removes the entry while it is listed here.
    runSql(path, u"DELETE FROM DEs WHERE \"ASN1-NAME\" = '"_s + asn + u"'"_s);

    s.dialogs.messages.clear();
    // Moving away and back shows the row as it was read, without rereading it.
    selectRow(s, 3);
    selectRow(s, 2); // still listed as it was read, without an error
    QVERIFY2(s.window->panelText().contains(u"  ASN.1: "_s + asn + u"\r\n"_s), qPrintable(s.window->panelText()));
    QVERIFY(s.dialogs.messages.isEmpty());

    // Deleting it again is no error: the list lets it go.
    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton); // Yes
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Delete Record..."_s);
    QVERIFY(!s.window->hasEnded());
    QCOMPARE(list.rowCount(), before - 1);
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->model()->rowCount(), before - 1);
    // After a refresh from the file, the count still lacks the row.
    list.refresh();
    QCOMPARE(list.rowCount(), before - 1);
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestEntryList)
#include "tst_entrylist.moc"
