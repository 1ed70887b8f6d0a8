/*
 * Checks the cross-link search, which decides whether an ASN.1 name is used in the bodies of a
 * registry's MSGs rows and reports those rows. IsReferencedIn is tested alone on texts;
 * ReturnLinks is run on a temporary registry built by Registry and reports its progress through
 * two counters recorded by CounterLog; LinkReport::GetLinks wraps that search in a ResultsWindow,
 * which stays non-modal under its owner or becomes modal over an editor passed in. Expected
 * reports are built from kHead and line(), so a change to the report format must be made in those
 * two places.
 */
#include "CrossLinks.h"
#include "DataSource.h"
#include "Database.h"
#include "DbError.h"
#include "RecordingDialogs.h"
#include "ResultsWindow.h"
#include "SupportFiles.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalDialog.h"
#include "WindowFixture.h"

using namespace tessera;
using namespace tessera::browser;
using namespace Qt::StringLiterals;
using tessera::browser::testing::child;

namespace {

// One row of a fixture's MSGs table; a null QVariant stores Null.
struct MsgRow {
    QVariant descriptiveName;
    QVariant asn1Name;
    // Stored in the memo column MESSAGE-BODY; a Null body keeps the row out of the selection.
    QVariant body;
};

// Every non-empty report begins with this header; a search with no use yields an empty string
// instead.
const QString kHead = u"In the Messages and Data Frames table: "_s;

// One report line: line("R", "R", 1) gives "\r\n R  [ASN.1: R]  (rec 1) ", where rec is the row's
// 1-based position among the candidates.
QString line(const QString &name, const QString &asn1, int rec)
{
    return u"\r\n "_s + name + u"  [ASN.1: "_s + asn1 + u"]  (rec "_s + QString::number(rec) + u") "_s;
}

// The MSGs layout used unless a test passes another column list.
const QList<db::ColumnInfo> kMessageColumns{
    {u"DESCRIPTIVE-NAME"_s, db::dbText}, {u"ASN1-NAME"_s, db::dbText}, {u"MESSAGE-BODY"_s, db::dbMemo}};

// A registry file in a temporary folder: a DEs table and, unless told otherwise, an MSGs
// table with the given rows.
class Registry {
public:
    explicit Registry(const QList<MsgRow> &rows, const QList<db::ColumnInfo> &messageColumns = kMessageColumns)
    {
        path = dir.filePath(u"registry.mdb"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create the fixture file");
        file.close();
        db::Database database = db::Database::open(path);
        // DEs is always created, empty; entryReadFromTheList fills it itself.
        database.createTable(u"DEs"_s, {{u"DESCRIPTIVE-NAME"_s, db::dbText}, {u"ASN1-NAME"_s, db::dbText}});
        // An empty column list leaves out MSGs entirely, as missingMessagesTable needs.
        if (messageColumns.isEmpty())
            return;
        database.createTable(u"MSGs"_s, messageColumns);
        QSqlQuery insert(database.connection()->database());
        // The brackets quote the hyphenated names; the test that passes a table without the body
        // column passes no rows, so this insert is never run for it.
        insert.prepare(u"INSERT INTO MSGs ([DESCRIPTIVE-NAME], [ASN1-NAME], [MESSAGE-BODY]) VALUES (?, ?, ?)"_s);
        // The one prepared insert is reused, with three values bound per row.
        for (const MsgRow &row : rows) {
            insert.addBindValue(row.descriptiveName);
            insert.addBindValue(row.asn1Name);
            insert.addBindValue(row.body);
            if (!insert.exec())
                qFatal("cannot fill the fixture");
        }
    }

    QString connectionText() const { return registry::files::connectionText(path); }

    // The folder, and the file in it, live as long as the Registry.
    QTemporaryDir dir;
    QString path;
};

// What the two link counters were told, in order.
struct CounterLog {
    QStringList main;
    QStringList editor;

    // Both callbacks capture this, so the CounterLog must outlive every use of the counters it
    // returns.
    LinkCounters counters(bool editorVisible)
    {
        LinkCounters c;
        c.main = [this](const QString &text) { main.append(text); };
        // Leaving editor empty stands for an editor that is not shown, which ReturnLinks must
        // tolerate.
        if (editorVisible)
            c.editor = [this](const QString &text) { editor.append(text); };
        return c;
    }
};

} // namespace

// Lets QList<MsgRow> serve as a QTest data column.
Q_DECLARE_METATYPE(MsgRow)

class TestCrossLinks : public QObject {
    Q_OBJECT

private slots:
    void isReferencedIn_data();
    void isReferencedIn();
    void returnLinks_data();
    void returnLinks();
    void editorCounterOnlyWhenVisible();
    void missingMessagesTable();
    void otherEngineErrorsReachTheCaller();
    void getLinksWithoutEditor();
    void getLinksModalOverEditor();
    void emptyNameSearchesNothing();
    void entryReadFromTheList_data();
    void entryReadFromTheList();
};

void TestCrossLinks::isReferencedIn_data()
{
    // Read from the rows: the name counts when preceded by a blank, tab or dot and followed by a
    // comma, blank, tab, "(" or line end; it does not count at a line start, in other letter case,
    // or after "--" on the same line.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("expected");

    QTest::newRow("comma") << u"Speed"_s << u"   speed Speed,"_s << false << true;
    QTest::newRow("OPTIONAL") << u"Speed"_s << u"   speed Speed OPTIONAL"_s << false << true;
    QTest::newRow("parenthesis") << u"Speed"_s << u"   speed Speed(0..255),"_s << false << true;
    QTest::newRow("tab after") << u"Speed"_s << u"   speed Speed\tOPTIONAL"_s << false << true;
    QTest::newRow("tab before") << u"Speed"_s << u"   speed\tSpeed,"_s << false << true;
    QTest::newRow("dot before") << u"Speed"_s << u"   speed Units.Speed,"_s << false << true;
    QTest::newRow("line end") << u"Speed"_s << u"   speed Speed"_s << false << true;
    // A use followed by a line break counts, like one at the end of the text.
    QTest::newRow("end of an inner line") << u"Speed"_s << u"Report ::= SEQUENCE OF Speed\r\n}"_s << false << true;
    QTest::newRow("line start") << u"Speed"_s << u"Speed,"_s << false << false;
    QTest::newRow("inner line start") << u"Speed"_s << u"Report ::= SEQUENCE {\r\nSpeed OPTIONAL\r\n}"_s
                                      << false << false;
    QTest::newRow("comment line") << u"Speed"_s << u"   -- speed Speed"_s << false << false;
    QTest::newRow("comment after code") << u"Speed"_s << u"   speed INTEGER, -- like Speed, in km/h"_s << false
                                        << false;
    QTest::newRow("code before comment") << u"Speed"_s << u"   speed Speed, -- the Speed"_s << false << true;
    QTest::newRow("comment on one line only") << u"Speed"_s << u"   -- Speed, below\r\n   speed Speed,"_s << false
                                              << true;
    // SpeedLimit is not a use of Speed, but a genuine use later on the line or on another line is
    // still found.
    QTest::newRow("longer name") << u"Speed"_s << u"   limit SpeedLimit,"_s << false << false;
    QTest::newRow("longer name then the name") << u"Speed"_s << u"   limit SpeedLimit, speed Speed,"_s << false
                                               << true;
    QTest::newRow("longer name on an earlier line") << u"Speed"_s << u"   limit SpeedLimit,\r\n x Speed,"_s << false
                                                    << true;
    QTest::newRow("other case in text") << u"Speed"_s << u"   speed speed,"_s << false << false;
    QTest::newRow("lower-case name") << u"speed"_s << u"   x speed,"_s << false << false;
    // An all-lower-case name is never reported, forced or not.
    QTest::newRow("lower-case name, forced") << u"speed"_s << u"   x speed,"_s << true << false;
    QTest::newRow("empty name") << QString() << u"   x Speed,"_s << true << false;
    QTest::newRow("empty text, forced") << u"Speed"_s << QString() << true << false;
    // With force, any non-empty text counts for a non-empty name, even one that only mentions it
    // in a comment or a longer name.
    QTest::newRow("no use, forced") << u"Speed"_s << u"   limit SpeedLimit,"_s << true << true;
    QTest::newRow("no use in a comment, forced") << u"Speed"_s << u"   -- speed Speed,"_s << true << true;
    // The blank form is looked for first; once it fails on the line, an earlier dotted
    // use before it is not seen again.
    QTest::newRow("dotted use before a longer name") << u"Speed"_s << u"   x Units.Speed, y SpeedLimit"_s << false
                                                     << false;
    QTest::newRow("dotted use after a longer name") << u"Speed"_s << u"   y SpeedLimit, x Units.Speed,"_s << false
                                                    << true;
    // An apostrophe in the name is matched literally.
    QTest::newRow("apostrophe in the name") << u"O'Brien"_s << u"   who O'Brien,"_s << false << true;
}

void TestCrossLinks::isReferencedIn()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, force);
    QFETCH(bool, expected);
    QCOMPARE(IsReferencedIn(name, text, force), expected);
}

void TestCrossLinks::returnLinks_data()
{
    QTest::addColumn<QList<MsgRow>>("rows");
    QTest::addColumn<QString>("asn");
    // report is the expected text, candidates the rows the selection picks, and matches the rows
    // reported.
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<int>("matches");

    const MsgRow report{u"Speed_Report_message"_s, u"SpeedReport"_s,
                        u"SpeedReport ::= SEQUENCE {\r\n   speed Speed,\r\n   time Time OPTIONAL\r\n}"_s};
    const MsgRow limits{u"Speed_Limits_frame"_s, u"SpeedLimits"_s,
                        u"SpeedLimits ::= SEQUENCE {\r\n   limit SpeedLimit,\r\n   zone Zone\r\n}"_s};
    const MsgRow commented{u"Notes_frame"_s, u"Notes"_s,
                           u"Notes ::= SEQUENCE {\r\n   -- no Speed, here\r\n   text IA5String\r\n}"_s};
    // This body uses Speed on its second line, but the row defines Speed itself.
    const MsgRow self{u"Speed_quantity"_s, u"Speed"_s, u"Speed ::= INTEGER -- units of Speed, 0.1 m/s\r\n x Speed,"_s};

    QTest::newRow("one use") << QList<MsgRow>{report} << u"Speed"_s << kHead + line(u"Speed_Report_message"_s, u"SpeedReport"_s, 1)
                             << 1 << 1;
    QTest::newRow("longer name only") << QList<MsgRow>{limits} << u"Speed"_s << QString() << 1 << 0;
    QTest::newRow("comment only") << QList<MsgRow>{commented} << u"Speed"_s << QString() << 1 << 0;
    // A row whose ASN.1 name is the name sought counts as a candidate but is never reported.
    QTest::newRow("own row") << QList<MsgRow>{self} << u"Speed"_s << QString() << 1 << 0;
    // No body contains "time" in any case, so there are no candidates.
    QTest::newRow("not found at all") << QList<MsgRow>{limits} << u"Time"_s << QString() << 0 << 0;
    // The positions count every row of the selection, in order of descriptive name, letter
    // case ignored (Speed_quantity comes before Speed_Report_message).
    QTest::newRow("positions among candidates")
        << QList<MsgRow>{self, commented, report, limits,
                         {u"A_Travel_message"_s, u"Travel"_s, u"Travel ::= SEQUENCE {\r\n\tspeed\tSpeed\r\n}"_s}}
        << u"Speed"_s
        << kHead + line(u"A_Travel_message"_s, u"Travel"_s, 1)
               + line(u"Speed_Report_message"_s, u"SpeedReport"_s, 5)
        << 5 << 2;
    // The selection ignores case, the reference test does not.
    QTest::newRow("other case is a candidate") << QList<MsgRow>{{u"Lower"_s, u"Lower"_s, u"Lower ::= SEQUENCE { speed speed, }"_s}}
                                               << u"Speed"_s << QString() << 1 << 0;
    // The lower-case name is selected as a candidate but, as in isReferencedIn, never matched.
    QTest::newRow("lower-case name") << QList<MsgRow>{{u"Lower"_s, u"Lower"_s, u"Lower ::= SEQUENCE { x speed, }"_s}}
                                     << u"speed"_s << QString() << 1 << 0;
    // A Null-named row is reported with empty names; the Null-body row is not a candidate, so the
    // count is 1.
    QTest::newRow("Null columns") << QList<MsgRow>{{QVariant(), QVariant(), u"x ::= SEQUENCE { speed Speed }"_s},
                                                   {u"No body"_s, u"NoBody"_s, QVariant()}}
                                  << u"Speed"_s << kHead + line(QString(), QString(), 1) << 1 << 1;
    // The quote in the name does not break the selection: OBrien is not even a candidate.
    QTest::newRow("apostrophe") << QList<MsgRow>{{u"Owner_frame"_s, u"Owner"_s, u"Owner ::= SEQUENCE { who O'Brien, }"_s},
                                                 {u"Other_frame"_s, u"Other"_s, u"Other ::= SEQUENCE { who OBrien, }"_s}}
                                << u"O'Brien"_s << kHead + line(u"Owner_frame"_s, u"Owner"_s, 1) << 1 << 1;
    // "_" stands for any one character in the selection, as it always has.
    QTest::newRow("underscore selects any character") << QList<MsgRow>{{u"X"_s, u"X"_s, u"X ::= SEQUENCE { a A-B, }"_s}}
                                                      << u"A_B"_s << QString() << 1 << 0;
}

void TestCrossLinks::returnLinks()
{
    QFETCH(QList<MsgRow>, rows);
    QFETCH(QString, asn);
    QFETCH(QString, report);
    QFETCH(int, candidates);
    QFETCH(int, matches);

    const Registry registry(rows);
    db::DataSource linkSource;
    CounterLog log;
    // counters(true) turns on the editor counter as well.
    QCOMPARE(ReturnLinks(linkSource, registry.connectionText(), asn, log.counters(true)), report);

    const QString count = QString::number(matches) + u" out of "_s + QString::number(candidates);
    // The main counter hears "Parse..." and then "M out of N"; the editor counter hears "N
    // Possible" and then the same count.
    QCOMPARE(log.main, (QStringList{u"Parse..."_s, count}));
    QCOMPARE(log.editor, (QStringList{QString::number(candidates) + u" Possible"_s, count}));
    // The wait cursor must be gone once the search returns.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestCrossLinks::editorCounterOnlyWhenVisible()
{
    const Registry registry({{u"R"_s, u"R"_s, u"R ::= SEQUENCE { speed Speed }"_s}});
    db::DataSource linkSource;
    CounterLog log;
    QCOMPARE(ReturnLinks(linkSource, registry.connectionText(), u"Speed"_s, log.counters(false)),
             kHead + line(u"R"_s, u"R"_s, 1));
    QCOMPARE(log.main, (QStringList{u"Parse..."_s, u"1 out of 1"_s}));
    // No editor callback was set, so nothing could be recorded, and the search must still finish.
    QVERIFY(log.editor.isEmpty());
}

void TestCrossLinks::missingMessagesTable()
{
    const Registry registry({}, {});
    db::DataSource linkSource;
    CounterLog log;
    // A registry without MSGs gives an empty report and zero counts instead of an exception.
    QCOMPARE(ReturnLinks(linkSource, registry.connectionText(), u"Speed"_s, log.counters(true)), QString());
    QCOMPARE(log.main, (QStringList{u"Parse..."_s, u"0 out of 0"_s}));
    QCOMPARE(log.editor, (QStringList{u"0 Possible"_s, u"0 out of 0"_s}));

    // The steward sees the "nothing found" window, not an error.
    RecordingDialogs dialogs;
    QWidget owner;
    // Takes the dialogs to use, the source to search with, and the owner that parents the results
    // window.
    LinkReport links(dialogs, linkSource, &owner);
    QCOMPARE(links.GetLinks({u"Speed"_s, {}, u"Speed_quantity"_s, {}, {}}, registry.connectionText(), {}), QString());
    QVERIFY(links.resultsWindow()->isVisible());
    QVERIFY(links.resultsWindow()->isEmptyReport());
    // No message box is raised for the missing table.
    QVERIFY(dialogs.messages.isEmpty());
}

void TestCrossLinks::otherEngineErrorsReachTheCaller()
{
    // A messages table without its body column.
    const Registry registry({}, {{u"DESCRIPTIVE-NAME"_s, db::dbText}, {u"ASN1-NAME"_s, db::dbText}});
    db::DataSource linkSource;
    CounterLog log;
    try {
        ReturnLinks(linkSource, registry.connectionText(), u"Speed"_s, log.counters(false));
        QFAIL("the engine's error did not reach the caller");
    } catch (const db::DbException &e) {
        QCOMPARE(e.number(), int(db::ErrUnknownColumn));
    }
    // The cursor is restored even when the search throws.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestCrossLinks::getLinksWithoutEditor()
{
    const Registry registry({{u"Speed_Report_message"_s, u"SpeedReport"_s, u"SpeedReport ::= SEQUENCE {\r\n speed Speed\r\n}"_s},
                             {u"Travel_message"_s, u"Travel"_s, u"Travel ::= SEQUENCE {\r\n speed Speed,\r\n}"_s}});
    RecordingDialogs dialogs;
    db::DataSource linkSource;
    QWidget owner;
    LinkReport links(dialogs, linkSource, &owner);
    CounterLog log;

    const QString expected = kHead + line(u"Speed_Report_message"_s, u"SpeedReport"_s, 1)
                             + line(u"Travel_message"_s, u"Travel"_s, 2);
    // Only asn1Name and descriptiveName of a LinkEntry are checked by these tests.
    const LinkEntry entry{u"Speed"_s, u"How fast."_s, u"Vehicle_Speed_quantity"_s, u"None."_s, u"data element"_s};
    QCOMPARE(links.GetLinks(entry, registry.connectionText(), log.counters(false)), expected);
    QCOMPARE(log.main.last(), u"2 out of 2"_s);

    ResultsWindow *window = links.resultsWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Without an editor, the window is shown non-modal and parented to the owner.
    QVERIFY(!window->isModal());
    QCOMPARE(window->parentWidget(), &owner);
    QCOMPARE(window->windowTitle(), u"Link Cross-Link report.."_s);
    QCOMPARE(child<QLabel>(window, u"lbDesc_Name"_s)->text(), u"Vehicle_Speed_quantity"_s);
    QCOMPARE(child<QLabel>(window, u"lbASN_Name"_s)->text(), u"Speed"_s);
    auto *results = child<QPlainTextEdit>(window, u"txResults"_s);
    QVERIFY(results->isVisible());
    // The window shows the report without its carriage returns.
    QCOMPARE(results->toPlainText(), QString(expected).remove(u'\r'));

    // A second report reuses the window, now for an entry nobody uses.
    QCOMPARE(links.GetLinks({u"Time"_s, {}, u"Time_quantity"_s, {}, {}}, registry.connectionText(), log.counters(false)),
             QString());
    QCOMPARE(links.resultsWindow(), window);
    QVERIFY(window->isVisible());
    // An empty report hides the results pane while the window stays open.
    QVERIFY(!results->isVisible());
    QCOMPARE(child<QLabel>(window, u"lbDesc_Name"_s)->text(), u"Time_quantity"_s);
}

void TestCrossLinks::getLinksModalOverEditor()
{
    const Registry registry({{u"Speed_Report_message"_s, u"SpeedReport"_s, u"SpeedReport ::= SEQUENCE { speed Speed }"_s}});
    RecordingDialogs dialogs;
    db::DataSource linkSource;
    QWidget owner;
    QWidget editor(&owner, Qt::Window);
    editor.show();
    LinkReport links(dialogs, linkSource, &owner);

    // A window left open without blocking becomes modal when the editor asks.
    links.GetLinks({u"Time"_s, {}, u"Time_quantity"_s, {}, {}}, registry.connectionText(), {});
    QVERIFY(links.resultsWindow()->isVisible());

    bool wasModal = false;
    QWidget *parentWhileShown = nullptr;
    QString shownText;
    // Runs when a modal dialog appears: records whether it is the results window, its parent and
    // its text, then clicks OK to close it; a non-empty return is reported as a problem.
    tessera::testing::ModalDialog shown([&](QWidget *dialog) -> QString {
        ResultsWindow *window = links.resultsWindow();
        if (!window)
            return u"no results window"_s;
        wasModal = dialog == window;
        parentWhileShown = window->parentWidget();
        auto *results = window->findChild<QPlainTextEdit *>(u"txResults"_s);
        auto *ok = window->findChild<QPushButton *>(u"cmdOk"_s);
        if (!results || !ok)
            return u"a control of the results window is missing"_s;
        shownText = results->toPlainText();
        QTest::mouseClick(ok, Qt::LeftButton);
        return {};
    });
    CounterLog log;
    // Passing the editor makes GetLinks move the window under it and show it modally, returning
    // only after OK.
    const QString report = links.GetLinks({u"Speed"_s, {}, u"Vehicle_Speed_quantity"_s, {}, {}},
                                          registry.connectionText(), log.counters(true), &editor);
    QVERIFY2(shown.problem().isEmpty(), qPrintable(shown.problem()));

    QCOMPARE(report, kHead + line(u"Speed_Report_message"_s, u"SpeedReport"_s, 1));
    QVERIFY(wasModal);
    QCOMPARE(parentWhileShown, &editor);
    QCOMPARE(shownText, QString(report).remove(u'\r'));
    // After OK the window is hidden, not destroyed.
    QVERIFY(!links.resultsWindow()->isVisible());
    QCOMPARE(log.editor, (QStringList{u"1 Possible"_s, u"1 out of 1"_s}));
    QCOMPARE(log.main, (QStringList{u"Parse..."_s, u"1 out of 1"_s}));
}

void TestCrossLinks::emptyNameSearchesNothing()
{
    RecordingDialogs dialogs;
    db::DataSource linkSource;
    QWidget owner;
    LinkReport links(dialogs, linkSource, &owner);
    CounterLog log;

    // No file at all: nothing may be read when there is no name to look for.
    QCOMPARE(links.GetLinks({QString(), u"Def"_s, u"Nameless_entry"_s, {}, {}},
                            registry::files::connectionText(u"/nonexistent/registry.mdb"_s), log.counters(true)),
             QString());
    QVERIFY(log.main.isEmpty());
    QVERIFY(log.editor.isEmpty());
    // The link source was never opened.
    QVERIFY(!linkSource.isOpen());
    QVERIFY(links.resultsWindow()->isVisible());
    QVERIFY(links.resultsWindow()->isEmptyReport());
    QCOMPARE(child<QLabel>(links.resultsWindow(), u"lbDesc_Name"_s)->text(), u"Nameless_entry"_s);
    // The window still opens, with the descriptive name and an empty ASN.1 label.
    QCOMPARE(child<QLabel>(links.resultsWindow(), u"lbASN_Name"_s)->text(), QString());
}

void TestCrossLinks::entryReadFromTheList_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QString>("descriptiveName");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("count");

    // Records count the candidates in name order; SpeedLimits is one of them, not a use.
    QTest::newRow("SpeedLimit, used by two frames")
        << u"SpeedLimit"_s << u"Roadway_SpeedLimit_quantity"_s
        << kHead + line(u"Link_TravelInformation_frame"_s, u"LinkTravelInfo"_s, 1)
               + line(u"WorkZone_Information_frame"_s, u"WorkZoneInfo"_s, 3)
        << u"2 out of 3"_s;
    // Only Contact_frame mentions PhoneNumber, and only after "--", so the result is 0 out of 1.
    QTest::newRow("PhoneNumber, only in a comment") << u"PhoneNumber"_s << u"Contact_PhoneNumber_number"_s
                                                    << QString() << u"0 out of 1"_s;
}

void TestCrossLinks::entryReadFromTheList()
{
    QFETCH(QString, asn);
    QFETCH(QString, descriptiveName);
    QFETCH(QString, report);
    QFETCH(QString, count);

    const Registry registry(
        {{u"WorkZone_Information_frame"_s, u"WorkZoneInfo"_s,
          u"WorkZoneInfo ::= SEQUENCE {\r\n   limit SpeedLimit OPTIONAL,\r\n   contact Contact\r\n}"_s},
         {u"Contact_frame"_s, u"Contact"_s, u"Contact ::= SEQUENCE {\r\n   name IA5String -- PhoneNumber follows\r\n}"_s},
         {u"Link_TravelInformation_frame"_s, u"LinkTravelInfo"_s,
          u"LinkTravelInfo ::= SEQUENCE {\r\n   limit SpeedLimit,\r\n   current Speed\r\n}"_s},
         {u"Speed_frame"_s, u"SpeedFrame"_s, u"SpeedFrame ::= SEQUENCE { limits SpeedLimits }"_s}});
    {
        // The block limits this handle's lifetime to the insert.
        db::Database database = db::Database::open(registry.path);
        QSqlQuery insert(database.connection()->database());
        QVERIFY(insert.exec(u"INSERT INTO DEs ([DESCRIPTIVE-NAME], [ASN1-NAME]) VALUES "
                            u"('Roadway_SpeedLimit_quantity', 'SpeedLimit'), "
                            u"('Contact_PhoneNumber_number', 'PhoneNumber')"_s));
    }

    // The entry is read from the entry list as the main window holds it.
    db::DataSource entryList;
    entryList.setConnectionText(registry.connectionText());
    // The ASN.1 name is bound as the parameter, picking the one DEs row.
    entryList.setSelection(u"SELECT * FROM DEs WHERE [ASN1-NAME] = ?"_s, {asn});
    entryList.refresh();
    QCOMPARE(entryList.rowCount(), qint64(1));
    // Builds the entry from the list's current row, as the main window would.
    const LinkEntry entry = linkEntryOf(entryList);
    QCOMPARE(entry.asn1Name, asn);
    QCOMPARE(entry.descriptiveName, descriptiveName);

    RecordingDialogs dialogs;
    db::DataSource linkSource;
    QWidget owner;
    LinkReport links(dialogs, linkSource, &owner);
    CounterLog log;
    QCOMPARE(links.GetLinks(entry, entryList.connectionText(), log.counters(false)), report);
    QCOMPARE(log.main.last(), count);
    // The window reports itself as empty exactly when no use was found.
    QCOMPARE(links.resultsWindow()->isEmptyReport(), report.isEmpty());
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestCrossLinks)
#include "tst_crosslinks.moc"
