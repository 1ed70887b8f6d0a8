// The main window with a registry file open: Source..., the table choice, the entry list
// with filter and order, the snapshot views, Add, Delete and the hand-over commands.
#include "Database.h"
#include "DetailsPanel.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace tessera;
using namespace tessera::browser;
using namespace tessera::browser::testing;
using namespace Qt::StringLiterals;

namespace {

const QStringList kSupport{u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s};
const QString kLoadedDEs = u"Now Examining structures of the table:  DEs\r\n"
                           u"--> All Key Fields Present (no structural changes needed). \r\n\r\n"
                           u"Loaded 40 entries from the DEs table.\r\n\r\n"
                           u"Select an entry above to see futher information about it."_s;

// A copy of the example registry, writable, at `relative` inside the program folder.
QString exampleCopy(const Started &s, const QString &relative)
{
    const QString path = s.dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile::copy(builtSupportFile(u"ATIS_EXAMPLES.mdb"_s), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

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
    s.dialogs.queueFileName(path);
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);
}

QStringList namesInList(MainWindow &w)
{
    QStringList names;
    db::DataSource &list = w.adoDataSource();
    for (list.moveFirst(); !list.atEnd(); list.moveNext())
        names.append(list.text(u"DESCRIPTIVE-NAME"_s));
    return names;
}

void goEditMode(Started &s)
{
    s.find<QCheckBox>(u"ckReadOnly"_s)->click(); // answers the Caution box with OK
}

// Clicks a cell of the entry's row, as the steward does.
void selectRow(Started &s, int row)
{
    auto *grid = s.find<QTableView>(u"dgRegistry"_s);
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

} // namespace

class TestEntryList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openTheExampleRegistry();
    void refusals_data();
    void refusals();
    void fileWhoseOnlyTableHasAnotherName();
    void fileThatIsNotADatabase();
    void filterAndOrder();
    void detailViewsOfAnEntryWithNullColumns();
    void addThreeEntriesNamedSpeed();
    void addCancelledStillAddsOne();
    void addCountReplies_data();
    void addCountReplies();
    void deleteAnEntryWithNullNames();
    void engineErrorInACommandKeepsTheWindow();
    void linksOfTheSelectedEntry();
    void companionPrograms_data();
    void companionPrograms();
    void xmlCommand();
    void fileGoneWhileReloading();
    void otherLoadErrorsEndTheProgram();
};

void TestEntryList::init()
{
    qputenv("TZ", "UTC");
}

void TestEntryList::openTheExampleRegistry()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, exampleCopy(s, u"registries/Example.mdb"_s));

    QCOMPARE(s.dialogs.fileRequests.size(), 1);
    QCOMPARE(s.dialogs.fileRequests.first().title, u"Select the database program to use... "_s);
    QCOMPARE(s.dialogs.fileRequests.first().selectedFilter, u"Access Files (*.mdb)"_s);
    QCOMPARE(s.window->dbFile(), u"registries/Example.mdb"_s); // kept relative to the program folder
    QCOMPARE(s.window->adoDataSource().connectionText(),
             u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=registries/Example.mdb;Persist Security Info=False"_s);
    QCOMPARE(s.window->panelText(), kLoadedDEs);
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
    QCOMPARE(grid->rowCount(), 40);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), u"FADD ID"_s);
    QCOMPARE(grid->headerData(1, Qt::Horizontal).toString(), u"DESCRIPTIVE-NAME"_s);
    QCOMPARE(grid->index(0, 1).data().toString(), u"Advisory_Flags_indicator"_s);

    // Another table by its option.
    s.find<QRadioButton>(u"opMsgs"_s)->click();
    QVERIFY(s.window->panelText().contains(u"Loaded 16 entries from the MSGs table."_s));
}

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
    QString path = s.dir.filePath(file);
    if (!file.startsWith(u"nowhere"_s))
        path = exampleCopy(s, file);
    if (file == u"readonly.mdb"_s)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    openThroughSource(s, path);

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

void TestEntryList::fileWhoseOnlyTableHasAnotherName()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"other.mdb"_s);
    runSql(path, u"ALTER TABLE DEs RENAME TO Speed_Elements"_s);
    runSql(path, u"DROP TABLE MSGs"_s);
    runSql(path, u"DROP TABLE ExternalDEs"_s);
    runSql(path, u"CREATE TABLE tblMSysLike (\"DESCRIPTIVE-NAME\" TEXT, \"ASN1-NAME\" TEXT, \"DATA-TYPE\" TEXT, "
                 u"\"VALID-VALUE-RULE\" TEXT, \"MESSAGE-BODY\" TEXT)"_s);
    runSql(path, u"CREATE TABLE Notes (\"text\" TEXT)"_s);
    openThroughSource(s, path);

    auto *opList = s.find<QRadioButton>(u"opList"_s);
    QVERIFY(opList->isChecked());
    QVERIFY(!s.find<QRadioButton>(u"opDE"_s)->isEnabled());
    QVERIFY(s.window->panelText().endsWith(
        u"Extracted 1 tables from the file as follows:  \r\n    Speed_Elements\r\n"
        u"\r\nPick one of the tables from the list box to be displayed."_s));
    QVERIFY(!s.window->adoDataSource().isOpen());

    auto *pick = s.find<QComboBox>(u"cbPickTable"_s);
    QCOMPARE(pick->count(), 1);
    pick->setCurrentIndex(0);
    emit pick->activated(0);
    QVERIFY(s.window->panelText().contains(u"Loaded 40 entries from the Speed_Elements table."_s));
}

void TestEntryList::fileThatIsNotADatabase()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = s.dir.filePath(u"notes.mdb"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("DESCRIPTIVE NAME: Speed <End>\r\n").repeated(100));
    file.close();
    openThroughSource(s, path);
    QVERIFY(s.window->panelText().contains(u"Unrecognized database format"_s));
    QVERIFY(!s.window->isFileLoaded());
    QVERIFY(!s.window->hasEnded());
}

void TestEntryList::filterAndOrder()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    runSql(path, u"INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\") VALUES ('O''Brien_Street_name', 'B'), "
                 u"('O''Brien_Street_name', 'A'), ('Speed%Ratio', 'Z')"_s);
    openThroughSource(s, path);
    auto *all = s.find<QPushButton>(u"cmdAll"_s);
    QVERIFY(!all->isEnabled());

    auto *search = s.find<QComboBox>(u"cbSearchField"_s);
    search->setCurrentIndex(search->findText(u"Speed"_s));
    QTest::mouseClick(s.find<QPushButton>(u"cmdFilter"_s), Qt::LeftButton);
    QCOMPARE(namesInList(*s.window),
             (QStringList{u"Roadway_SpeedLimit_quantity"_s, u"Speed%Ratio"_s, u"Vehicle_Speed_quantity"_s}));
    QVERIFY(all->isEnabled());

    // Typed text reaches the engine as a value: an apostrophe and a "%" are plain characters.
    s.window->LoadEntryList(u"o'brien"_s);
    QCOMPARE(s.window->adoDataSource().rowCount(), 2);
    s.window->LoadEntryList(u"d%r"_s);
    QCOMPARE(namesInList(*s.window), QStringList{u"Speed%Ratio"_s});

    // Changing the order drops the filter; the combined order sorts the name, then the ASN.1 name.
    s.find<QCheckBox>(u"ckSort2"_s)->click();
    QVERIFY(!all->isEnabled());
    QCOMPARE(s.window->adoDataSource().rowCount(), 43);
    s.window->adoDataSource().setAbsolutePosition(20);
    QStringList pair;
    for (db::DataSource &list = s.window->adoDataSource(); !list.atEnd(); list.moveNext()) {
        if (list.text(u"DESCRIPTIVE-NAME"_s) == u"O'Brien_Street_name"_s)
            pair.append(list.text(u"ASN1-NAME"_s));
    }
    QCOMPARE(pair, (QStringList{u"A"_s, u"B"_s}));
    s.find<QCheckBox>(u"ckSort"_s)->click(); // only the ASN.1 name
    QStringList asnNames;
    for (db::DataSource &list = s.window->adoDataSource(); !list.atEnd(); list.moveNext())
        asnNames.append(list.text(u"ASN1-NAME"_s));
    QStringList sorted = asnNames;
    sorted.sort(Qt::CaseInsensitive); // as the registry has always sorted
    QCOMPARE(asnNames, sorted);
}

void TestEntryList::detailViewsOfAnEntryWithNullColumns()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    runSql(path, u"INSERT INTO DEs (\"TEMPA\") VALUES ('only this')"_s);
    runSql(path, u"UPDATE DEs SET \"VALID-VALUE-RULE\" = 'rule', \"MESSAGE-BODY\" = 'body', \"XML-SCHEMA\" = '' "
                 u"WHERE \"ASN1-NAME\" = 'DSecond'"_s);
    openThroughSource(s, path);
    selectRow(s, 0); // a Null name sorts first
    QCOMPARE(s.window->panelText(), u"Entry:   ASN.1: \r\nFadd Reg:   IEEE Reg: /  By:   on \r\n\r\n"
                                    u"_____  Description: \r\n\r\n_____  Remarks: \r\n\r\n_____  Harminzation: \r\nNone yet. "_s);
    s.find<QRadioButton>(u"opShowASN"_s)->click();
    QVERIFY(s.window->panelText().endsWith(u"_____  ASN.1: \r\n ::=  "_s));
    s.find<QRadioButton>(u"opShowXML"_s)->click();
    QVERIFY(s.window->panelText().endsWith(u"_____  XML Schema: \r\nNot yet entered."_s));

    // Both bodies run together after the blank; an empty stored schema still has its heading.
    const int row = [&] {
        db::DataSource &list = s.window->adoDataSource();
        for (list.moveFirst(); !list.atEnd(); list.moveNext()) {
            if (list.text(u"ASN1-NAME"_s) == u"DSecond"_s)
                return static_cast<int>(list.absolutePosition() - 1);
        }
        return -1;
    }();
    selectRow(s, row);
    QVERIFY(s.window->panelText().endsWith(u"__________ XML Schema: \r\n"_s));
    s.find<QRadioButton>(u"opShowASN"_s)->click();
    QVERIFY2(s.window->panelText().endsWith(u" rulebody"_s), qPrintable(s.window->panelText()));
    QCOMPARE(s.find<QLabel>(u"faddCode"_s)->toolTip().left(10), u"Fadd# for "_s);
    QVERIFY(!s.find<QLabel>(u"regCode"_s)->isHidden());
}

void TestEntryList::addThreeEntriesNamedSpeed()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, exampleCopy(s, u"Example.mdb"_s));
    goEditMode(s);
    QVERIFY(s.find<QPushButton>(u"cmdAdd"_s)->isVisible() || !s.find<QPushButton>(u"cmdAdd"_s)->isHidden());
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
    QCOMPARE(list.rowCount(), 43);
    s.window->LoadEntryList(u"Speed_"_s);
    QStringList added;
    for (list.moveFirst(); !list.atEnd(); list.moveNext()) {
        if (!list.text(u"DESCRIPTIVE-NAME"_s).startsWith(u"Speed_"_s))
            continue;
        added.append(list.text(u"DESCRIPTIVE-NAME"_s) + u" "_s + list.text(u"ASN1-NAME"_s) + u" "_s
                     + list.text(u"DATACONCEPT-TYPE"_s) + u" "_s + list.text(u"CLASS-NAME"_s));
    }
    QCOMPARE(added, (QStringList{u"Speed_1 AAA_Empty_ASN_Name_1 Data Element ITS"_s,
                                 u"Speed_2 AAA_Empty_ASN_Name_2 Data Element ITS"_s,
                                 u"Speed_3 AAA_Empty_ASN_Name_3 Data Element ITS"_s}));
}

void TestEntryList::addCancelledStillAddsOne()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, exampleCopy(s, u"Example.mdb"_s));
    s.find<QRadioButton>(u"opMsgs"_s)->click();
    goEditMode(s);
    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton); // both dialogs cancelled
    QCOMPARE(s.dialogs.textEntries.at(1).caption, u"Name the new entry..."_s);
    db::DataSource &list = s.window->adoDataSource();
    QCOMPARE(list.rowCount(), 17);
    QCOMPARE(list.absolutePosition(), 1); // the default name sorts first
    QCOMPARE(list.text(u"DESCRIPTIVE-NAME"_s), u"AAAA_New"_s);
    QCOMPARE(list.text(u"DATACONCEPT-TYPE"_s), u"Data Frame"_s);
    QCOMPARE(list.text(u"DEFINITION"_s), u"AAA An empty definition feild"_s);
}

void TestEntryList::addCountReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("added");
    QTest::newRow("not a number") << u"many"_s << 1;
    QTest::newRow("beyond 16 bits") << u"70000"_s << 1;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("a half goes to the even number") << u"2.5"_s << 2;
}

void TestEntryList::addCountReplies()
{
    QFETCH(QString, reply);
    QFETCH(int, added);
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, exampleCopy(s, u"Example.mdb"_s));
    goEditMode(s);
    s.dialogs.queueTextReply(reply);
    QTest::mouseClick(s.find<QPushButton>(u"cmdAdd"_s), Qt::LeftButton);
    QCOMPARE(s.window->adoDataSource().rowCount(), 40 + added);
    QCOMPARE(s.window->adoDataSource().absolutePosition(), 1); // reloaded, on the first entry
    QVERIFY(s.window->panelText().startsWith(u"Entry: "_s));
}

void TestEntryList::engineErrorInACommandKeepsTheWindow()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    openThroughSource(s, path);
    goEditMode(s);
    selectRow(s, 3);
    runSql(path, u"DROP TABLE DEs"_s);
    s.dialogs.messages.clear();
    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton); // answered Yes
    QCOMPARE(s.dialogs.messages.size(), 2);
    QCOMPARE(s.dialogs.messages.at(1).icon, UserDialogs::Icon::Critical);
    QVERIFY2(s.dialogs.messages.at(1).text.startsWith(u"3078  -  "_s), qPrintable(s.dialogs.messages.at(1).text));
    QVERIFY(!s.window->hasEnded());
    QVERIFY(s.find<QPushButton>(u"cmdSource"_s)->isEnabled());
}

void TestEntryList::deleteAnEntryWithNullNames()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    runSql(path, u"INSERT INTO DEs (\"TEMPA\") VALUES ('nameless')"_s);
    openThroughSource(s, path);
    goEditMode(s);
    selectRow(s, 0);
    s.dialogs.messages.clear();
    s.dialogs.queueAnswer(UserDialogs::Answer::No);
    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton);
    QCOMPARE(s.dialogs.messages.first().title, u"Delete Record..."_s);
    QCOMPARE(s.dialogs.messages.first().text,
             u"Delete the selected record?\r\n\r\nan entry with not descriptive name.\r\nand no ASN1 name."_s);
    QCOMPARE(s.dialogs.messages.first().buttons, UserDialogs::Buttons::YesNo);
    QCOMPARE(s.window->adoDataSource().rowCount(), 41);

    QTest::mouseClick(s.find<QPushButton>(u"cmdDelete"_s), Qt::LeftButton); // Yes
    QCOMPARE(s.window->adoDataSource().rowCount(), 40);
    QVERIFY2(s.window->panelText().startsWith(u"Entry: Advisory_Flags_indicator  ASN.1: TravelerAdvisoryFlags"_s), qPrintable(s.window->panelText()));
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->currentIndex().row(), 0);
}

void TestEntryList::linksOfTheSelectedEntry()
{
    Started s(kSupport);
    QVERIFY(s.load());
    openThroughSource(s, exampleCopy(s, u"Example.mdb"_s));
    s.window->LoadEntryList(u"Vehicle_Speed"_s);
    selectRow(s, 0);
    QTest::mouseClick(s.find<QPushButton>(u"cmdCrossLink"_s), Qt::LeftButton);
    QCOMPARE(s.find<QLabel>(u"lbLinkCnt"_s)->text(), u"3 out of 4"_s);
    auto *results = s.window->findChild<QWidget *>(u"frmTable"_s);
    QVERIFY(results && results->isVisible());
    QCOMPARE(results->windowTitle(), u"Link Cross-Link report.."_s);
    QCOMPARE(results->findChild<QLabel *>(u"lbASN_Name"_s)->text(), u"Speed"_s);

    // A name used only inside a comment is a candidate, never a use.
    s.window->LoadEntryList(u"PhoneNumber"_s);
    selectRow(s, 0);
    QTest::mouseClick(s.find<QPushButton>(u"cmdCrossLink"_s), Qt::LeftButton);
    QCOMPARE(s.find<QLabel>(u"lbLinkCnt"_s)->text(), u"0 out of 1"_s);
}

void TestEntryList::companionPrograms_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textEnd");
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
    openThroughSource(s, exampleCopy(s, u"Example.mdb"_s));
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
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    openThroughSource(s, path);
    selectRow(s, 2);
    QTest::mouseClick(s.find<QPushButton>(u"cmdMakeXMLOne"_s), Qt::LeftButton);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Database is locked as Read Only.."_s);
    QVERIFY(s.window->panelText().startsWith(u"Entry: Contact_PhoneNumber_number"_s));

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
    QTest::mouseClick(s.find<QPushButton>(u"cmdMakeXMLOne"_s), Qt::LeftButton);
    QVERIFY(s.dialogs.messages.isEmpty());
    QCOMPARE(s.window->adoDataSource().absolutePosition(), 3);
    QVERIFY(s.window->adoDataSource().hasColumn(u"XML-SCHEMA"_s));
    QVERIFY(s.window->panelText().startsWith(u"Entry: Contact_PhoneNumber_number"_s));
}

void TestEntryList::fileGoneWhileReloading()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    openThroughSource(s, path);
    QFile::remove(path);
    s.find<QRadioButton>(u"opForeign"_s)->click();
    QVERIFY(!s.window->hasEnded());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages.first().title, u"Registry file not found"_s);
    QVERIFY(!s.window->isFileLoaded());
    QVERIFY(s.find<QTableView>(u"dgRegistry"_s)->isHidden());
    QVERIFY(!s.find<QLabel>(u"lbStartUp"_s)->isHidden());
    QVERIFY(!s.find<QPushButton>(u"cmdFilter"_s)->isEnabled());
    QVERIFY(s.find<QPushButton>(u"cmdSource"_s)->isEnabled());
}

void TestEntryList::otherLoadErrorsEndTheProgram()
{
    Started s(kSupport);
    QVERIFY(s.load());
    const QString path = exampleCopy(s, u"Example.mdb"_s);
    openThroughSource(s, path);
    runSql(path, u"DROP TABLE ExternalDEs"_s);
    s.find<QRadioButton>(u"opForeign"_s)->click();
    QVERIFY(s.window->hasEnded());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QVERIFY2(s.dialogs.messages.first().text.startsWith(u"Unexpected Error during db Select/load: 3078  -  "_s),
             qPrintable(s.dialogs.messages.first().text));
    QVERIFY(s.dialogs.messages.first().text.endsWith(u"]"_s));
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestEntryList)
#include "tst_entrylist.moc"
