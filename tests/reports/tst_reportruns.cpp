// The bulk report and the short report: what they write, in which order, when they save,
// where the entry list ends, and how they stop when they cannot write.
#include "BulkReport.h"
#include "Clock.h"
#include "DataSource.h"
#include "ModalDialog.h"
#include "ReportPackage.h"
#include "RunningTime.h"
#include "ShortReport.h"
#include "SmallRegistry.h"
#include "SupportFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "WordDocument.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <functional>

using namespace tessera;
using namespace tessera::browser::testing;
using namespace tessera::reports;
using namespace tessera::reports::testing;
using tessera::testing::ModalDialog;

namespace {

// One fixed moment used as the clock in the run tests, so running times and the header's issue
// date do not depend on when the tests run.
const QDateTime kNow(QDate(2026, 3, 14), QTime(15, 9, 26));
// The files that Started is given; the tests without a template pass only the first three.
const QStringList kSupportFiles{u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s,
                                u"Bulk_Template.docx"_s};

Entry entry(const QString &name, const QString &kind = u"Data Element"_s)
{
    return {{u"DESCRIPTIVE-NAME"_s, name}, {u"ASN1-NAME"_s, name}, {u"DATACONCEPT-TYPE"_s, kind},
            {u"DEFINITION"_s, u"The "_s + name + u" of the road."_s},
            {u"CONFIGURATION-BASE-LINE"_s, u"IEEE 1489-1999"_s}};
}

// Names are zero-padded to two digits, "Entry 01" to "Entry 20", so sorting by name, as
// LibraryRun's selection does, keeps them in numeric order.
QList<Entry> numbered(int count)
{
    QList<Entry> entries;
    for (int i = 1; i <= count; ++i)
        entries.append(entry(u"Entry %1"_s.arg(i, 2, 10, QChar(u'0'))));
    return entries;
}

// For example, heading(3, "Gamma Road", "Value Domain") gives "#3 Desc. Name: Gamma Road  (Value
// Domain)", with two spaces before the bracket.
QString heading(int n, const QString &name, const QString &kind = u"Data Element"_s)
{
    return u"#"_s + QString::number(n) + u" Desc. Name: "_s + name + u"  ("_s + kind + u")"_s;
}

// A host that keeps what the report said, and lets a test act at a given status text.
class RunHost : public ReportHost {
public:
    // The status is stored before onStatus runs, so the callback already finds it in statuses.
    void setStatus(const QString &text) override
    {
        statuses.append(text);
        if (onStatus)
            onStatus(text);
    }
    // appended records how many statuses existed at that moment, and the text also extends the
    // last status. setStatus("A") then appendStatus("B") leaves statuses as ["AB"] and appended as
    // [{1, "B"}]; with no status yet only the pair is kept.
    void appendStatus(const QString &text) override
    {
        appended.append({statuses.size(), text});
        if (!statuses.isEmpty())
            statuses.last() += text;
    }
    void critical(const QString &title, const QString &text) override { criticals.append(title + u": "_s + text); }
    QString registryPath() const override { return path; }

    QString path;
    QStringList statuses;
    QList<std::pair<qsizetype, QString>> appended; // after which status (its count), what
    QStringList criticals;
    std::function<void(const QString &)> onStatus;
};

// A registry of entries in a temporary folder, its list open, and a report document over
// the built template writing into the same folder, at a fixed time.
class LibraryRun {
public:
    // The initialiser of registry uses dir, which works because dir is declared first; likewise
    // host is constructed before document, which is given it.
    explicit LibraryRun(const QList<Entry> &entries) : registry(dir.filePath(u"Registry.mdb"_s))
    {
        registry.table(u"DEs"_s, entries);
        rows.setConnectionText(registry::files::connectionText(registry.path));
        rows.setSelection(u"SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"_s);
        rows.refresh();
        host.path = registry.path;
        document.setStyleFile(builtSupportFile(TemplateName));
        // The fixed clock stays installed for the object's lifetime; the destructor takes it out
        // again.
        Clock::install(&clock);
    }
    ~LibraryRun() { Clock::install(nullptr); }

    QString file(const QString &name) const { return dir.filePath(name); }
    // Counts the entry headings outside the table of contents in the file as it stands on disk at
    // this moment; a missing file counts 0.
    int entriesOnDisk(const QString &name) const
    {
        return static_cast<int>(ReportPackage(file(name)).startingWith(u"#"_s).size());
    }

    QTemporaryDir dir;
    SmallRegistry registry;
    db::DataSource rows;
    FixedClock clock{kNow};
    RunHost host;
    WordDocument document{host, dir.path()};
};

// The main window in a program folder, a registry of `entries` opened in it.
void openRegistry(Started &s, const QList<Entry> &entries)
{
    // The registry has DEs holding the entries, plus empty MSGs and ExternalDEs tables.
    SmallRegistry registry(s.dir.filePath(u"Reports.mdb"_s));
    registry.table(u"DEs"_s, entries).table(u"MSGs"_s).table(u"ExternalDEs"_s);
    QVERIFY(s.load());
    s.window->show();
    // The queued path answers the file-name request that the cmdSource click makes; the row count
    // then shows that the registry opened.
    s.dialogs.queueFileName(registry.path);
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);
    QCOMPARE(s.window->adoDataSource().rowCount(), entries.size());
}

// Acts once, when the progress bar reaches `value`: in the middle of a run.
class AtProgress {
public:
    // The lambda fires at most once, the first time the bar's value equals value. It captures
    // this, so the AtProgress must stay alive for as long as the bar can still change.
    AtProgress(QProgressBar *bar, int value, std::function<void()> action)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, value, action = std::move(action)](int now) {
            if (!done && now == value) {
                done = true;
                action();
            }
        });
    }
    bool done = false;
};

} // namespace

class TestReportRuns : public QObject {
    Q_OBJECT
private slots:
    void runningTime_data();
    void runningTime();
    void bulkReportOfAFilteredList();
    void bulkReportSavesEveryNinthEntry();
    void bulkReportStopsWhenASaveFails();
    void bulkReportWithoutTemplate();
    void bulkReportKeepsTheWindowOpen();
    void shortReportWithoutTemplate();
    void shortReportAddsAPagePerPress();
    void closingTheMainWindowFinishesTheReport();
    void screenshots();
};

// Under a minute the text is two-digit seconds, under an hour mm:ss minutes, and from an hour on
// h:mm:ss hours with no cap on the hours. For example, 100 * 3600 + 61 = 360061 s gives "100:01:01
// hours.", and a negative span shows as zero seconds.
void TestReportRuns::runningTime_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << qint64(0) << u"00 seconds."_s;
    QTest::newRow("one digit") << qint64(7) << u"07 seconds."_s;
    QTest::newRow("59 s") << qint64(59) << u"59 seconds."_s;
    QTest::newRow("one minute") << qint64(60) << u"01:00 minutes."_s;
    QTest::newRow("61 s") << qint64(61) << u"01:01 minutes."_s;
    QTest::newRow("last second before the hour") << qint64(3599) << u"59:59 minutes."_s;
    QTest::newRow("one hour") << qint64(3600) << u"1:00:00 hours."_s;
    QTest::newRow("an hour and a half") << qint64(5400) << u"1:30:00 hours."_s;
    QTest::newRow("over a day") << qint64(100 * 3600 + 61) << u"100:01:01 hours."_s;
    QTest::newRow("clock set back") << qint64(-5) << u"00 seconds."_s;
}

void TestReportRuns::runningTime()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    QCOMPARE(RunningTimeText(seconds), expected);

    // The start lies seconds before the fixed now, so the elapsed time equals seconds;
    // ShowRunningTime adds its line to the status already shown.
    FixedClock clock(kNow);
    Clock::install(&clock);
    RunHost host;
    host.setStatus(u"Working."_s);
    ShowRunningTime(host, kNow.addSecs(-seconds));
    Clock::install(nullptr);
    QCOMPARE(host.statuses, QStringList{u"Working.\r\nRunning for: "_s + expected});
}

void TestReportRuns::bulkReportOfAFilteredList()
{
    FixedClock clock(kNow);
    Clock::install(&clock);
    // The guard takes the clock out even when a check fails midway.
    const auto restore = qScopeGuard([] { Clock::install(nullptr); });
    Started s(kSupportFiles);
    openRegistry(s, {entry(u"Alpha Road"_s), entry(u"Beta Lane"_s), entry(u"Delta Road"_s),
                     entry(u"Gamma Road"_s, u"Value Domain"_s), entry(u"Zeta Lane"_s)});
    // The filter keeps the three names containing "Road" and leaves out both Lanes, so the list
    // holds Alpha, Delta and Gamma Road.
    s.window->LoadEntryList(u"Road"_s);
    db::DataSource &rows = s.window->adoDataSource();
    QCOMPARE(rows.rowCount(), 3);
    // Position 2 is Delta Road. Absolute positions count from 1 while the grid's rows count from
    // 0, hence row 1 below.
    rows.setAbsolutePosition(2);

    QTest::mouseClick(s.find<QPushButton>(u"cmdBulkReport"_s), Qt::LeftButton);

    QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.value(0).text));
    const QString path = s.dir.filePath(BulkReportName);
    // The finished report is handed over once, by its file path, with program false.
    QCOMPARE(s.dialogs.shellCalls.size(), 1);
    QCOMPARE(s.dialogs.shellCalls[0].file, path);
    QVERIFY(!s.dialogs.shellCalls[0].program);
    QVERIFY(!s.window->appWdStarted());
    // The temporary working file is gone after the run.
    QVERIFY(!QFile::exists(s.dir.filePath(TempName)));

    // The list and the grid are back on the entry that was current.
    QCOMPARE(rows.absolutePosition(), 2);
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->currentIndex().row(), 1);
    auto *bar = s.find<QProgressBar>(u"ProgressBar"_s);
    QVERIFY(bar->isHidden());
    // The bar's range is the filtered count, 3, not the five rows of the table.
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 3);
    QVERIFY2(s.window->panelText().endsWith(u"\r\nFinishing up last details of document. \r\n"
                                            u" Reloading prior table point (record 2)."_s),
             qPrintable(s.window->panelText()));

    const ReportPackage report(path);
    QVERIFY(report.isValid());
    QCOMPARE(report.paragraphs.value(0), u"Bulk Report"_s);
    // Only the filtered entries, numbered from 1 in the list's order.
    QCOMPARE(report.startingWith(u"#"_s),
             (QStringList{heading(1, u"Alpha Road"_s), heading(2, u"Delta Road"_s),
                          heading(3, u"Gamma Road"_s, u"Value Domain"_s)}));
    // The table of contents stands after the run information and lists the headings before
    // the report's own heading.
    const qsizetype build = report.indexOf(u"Build: "_s);
    const qsizetype toc = report.indexOf(u"Table of Contents"_s);
    const qsizetype intro = report.indexOf(u"This is a bulk report of the Extracted Items."_s);
    // Each index search starts at 0 except listed, which starts at the contents heading so that it
    // finds the listed copy rather than the entry's own heading.
    QVERIFY(build > 0);
    QVERIFY2(toc > build && intro > toc, qPrintable(report.paragraphs.join(u'\n')));
    const qsizetype listed = report.indexOf(u"#1 Desc. Name"_s, toc);
    QVERIFY2(listed > toc && listed < intro && report.inTableOfContents[listed],
             "the table of contents does not list the entries");
    QVERIFY(report.paragraphs[report.indexOf(u"#3 Desc. Name"_s, toc)].startsWith(heading(3, u"Gamma Road"_s, u"Value Domain"_s)));
    // The bulk report runs one entry on after another without page-break paragraphs, unlike the
    // short report.
    QVERIFY(!report.paragraphs.contains(u"\f"_s)); // no page break between entries
    QVERIFY(report.paragraphs.contains(u"-- -- -- End of Document -- -- --"_s));
    QVERIFY(report.headers.join(QString()).contains(u"Bulk Report [issued: 03-14-26]"_s));
}

void TestReportRuns::bulkReportSavesEveryNinthEntry()
{
    LibraryRun run(numbered(20));
    // Position 13 is set only so the test can check below that the run puts it back.
    run.rows.setAbsolutePosition(13);
    // What stands on disk as each entry's status is shown: the saves of the run so far.
    QMap<int, int> onDisk;
    // At each "item.N of 20 completed." status, the callback counts the headings in the file on
    // disk at that moment.
    run.host.onStatus = [&](const QString &text) {
        static const QRegularExpression item(u"item\\.(\\d+) of 20 completed\\.$"_s);
        if (const QRegularExpressionMatch m = item.match(text); m.hasMatch())
            onDisk.insert(m.captured(1).toInt(), run.entriesOnDisk(BulkReportName));
    };
    int shown = -1;
    QList<int> values;
    BulkReportProgress progress;
    // show receives the maximum once; setValue is recorded for each entry, giving 20 values that
    // end at 20.
    progress.show = [&](int maximum) { shown = maximum; };
    progress.setValue = [&](int value) { values.append(value); };

    const QString path = BulkReport(run.document, run.host, run.rows, BulkReportName, progress);

    QCOMPARE(path, run.file(BulkReportName));
    QVERIFY(run.host.criticals.isEmpty());
    QCOMPARE(shown, 20);
    QCOMPARE(values.size(), 20);
    QCOMPARE(values.last(), 20);
    // Saved after the 9th and the 18th entry, and not between.
    QList<int> pauses;
    // afterStatus is the status count when the pause text was appended, so the status it extended
    // sits at afterStatus - 1. section then takes the number after "item.", so "item.9 of 20 ..."
    // gives 9.
    for (const auto &[afterStatus, text] : run.host.appended) {
        if (text == u"\r\nPausing to save file to disk."_s)
            pauses.append(run.host.statuses.value(afterStatus - 1).section(u"item."_s, 1).section(u' ', 0, 0).toInt());
    }
    QCOMPARE(pauses, (QList<int>{9, 18}));
    // The save follows entry 9's status, so at that status nothing is on disk yet and the nine
    // entries appear from entry 10 on. Likewise 18 appear from entry 19, and the final 20 come
    // from the finishing save.
    QCOMPARE(onDisk.value(9), 0);
    QCOMPARE(onDisk.value(10), 9);
    QCOMPARE(onDisk.value(18), 9);
    QCOMPARE(onDisk.value(19), 18);
    QCOMPARE(onDisk.value(20), 18);
    QCOMPARE(run.entriesOnDisk(BulkReportName), 20);
    // Each entry's status ends with the running time.
    QVERIFY2(run.host.statuses.indexOf(u"Building Bulk Report Format, working on entries... item.9 of 20 completed."
                                       u"\r\nPausing to save file to disk.\r\nRunning for: 00 seconds."_s)
                 >= 0,
             qPrintable(run.host.statuses.join(u"\n|"_s)));
    // The run puts the list back on the entry that was current.
    QCOMPARE(run.rows.absolutePosition(), 13);
    QVERIFY(ReportPackage(path).headers.join(QString()).contains(u"Bulk Report [issued: 03-14-26]"_s));
}

void TestReportRuns::bulkReportStopsWhenASaveFails()
{
    LibraryRun run(numbered(20));
    run.rows.setAbsolutePosition(4);
    // The report's file becomes a folder before the first pause: no save can replace it.
    run.host.onStatus = [&](const QString &text) {
        // At entry 9's status, before the pause, the file is swapped for a folder of the same name
        // holding a subfolder, so the save after entry 9 cannot write the file.
        if (text.endsWith(u"item.9 of 20 completed."_s)) {
            QFile::remove(run.file(BulkReportName));
            QDir(run.dir.path()).mkpath(BulkReportName + u"/in the way"_s);
        }
    };
    // Only hide is set; the test checks that the progress is hidden after the failed save.
    bool hidden = false;
    BulkReportProgress progress;
    progress.hide = [&] { hidden = true; };

    const QString path = BulkReport(run.document, run.host, run.rows, BulkReportName, progress);

    // A failed save gives an empty path and exactly one critical message, which names the file.
    QVERIFY(path.isEmpty());
    QCOMPARE(run.host.criticals.size(), 1);
    QVERIFY2(run.host.criticals[0].contains(BulkReportName), qPrintable(run.host.criticals[0]));
    // Nothing after the failed save: no further entry, no finishing.
    QVERIFY(run.host.statuses.last().contains(u"item.9 of 20 completed."_s));
    QVERIFY(!run.host.statuses.last().contains(u"Running for"_s));
    QVERIFY(!run.document.WordStillRunning());
    QVERIFY(hidden);
    // Even after the failure the list is back at its earlier position and the temporary file is
    // gone.
    QCOMPARE(run.rows.absolutePosition(), 4);
    QVERIFY(!QFile::exists(run.file(TempName)));
}

void TestReportRuns::bulkReportWithoutTemplate()
{
    // The template is left out of the program folder, so the click stops before any document is
    // started.
    Started s({u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s});
    openRegistry(s, numbered(3));
    db::DataSource &rows = s.window->adoDataSource();
    rows.setAbsolutePosition(3);
    // The folder's file list before the click; it must be unchanged afterwards, showing that no
    // report or temporary file is left behind.
    const QStringList before = QDir(s.dir.path()).entryList(QDir::Files);

    QTest::mouseClick(s.find<QPushButton>(u"cmdBulkReport"_s), Qt::LeftButton);

    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, u"Can not find style template"_s);
    QVERIFY(s.dialogs.messages[0].text.startsWith(
        u"Can not find the template document with all the styles to load from.\r\nLooking for file: "_s));
    QCOMPARE(s.dialogs.messages[0].icon, UserDialogs::Icon::Critical);
    QVERIFY(s.window->panelText().contains(u"Aborting, unable to find tempalte document to use."_s));
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files), before);
    QVERIFY(s.dialogs.shellCalls.isEmpty());
    QVERIFY(!s.window->appWdStarted());
    QCOMPARE(rows.absolutePosition(), 3);
    QVERIFY(s.find<QProgressBar>(u"ProgressBar"_s)->isHidden());
}

void TestReportRuns::bulkReportKeepsTheWindowOpen()
{
    Started s(kSupportFiles);
    openRegistry(s, numbered(12));
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // Exit asked for in the middle of the run (the window's close box works meanwhile).
    AtProgress exit(s.find<QProgressBar>(u"ProgressBar"_s), 5, [&] { s.window->close(); });

    // The AtProgress above closes the window at value 5, while the report is still running.
    QTest::mouseClick(s.find<QPushButton>(u"cmdBulkReport"_s), Qt::LeftButton);

    // The close came mid-run, yet the window stays visible and the report still holds all 12
    // entries and one closing line.
    QVERIFY(exit.done);
    QVERIFY(s.window->isVisible());
    QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.value(0).text));
    QCOMPARE(s.dialogs.shellCalls.size(), 1);
    const ReportPackage report(s.dialogs.shellCalls[0].file);
    QCOMPARE(report.startingWith(u"#"_s).size(), 12);
    QCOMPARE(report.paragraphs.count(u"-- -- -- End of Document -- -- --"_s), 1);
}

void TestReportRuns::shortReportWithoutTemplate()
{
    Started s({u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s});
    openRegistry(s, numbered(2));
    // panel is read inside the callback, right after the press, while the editor is still open.
    QString panel;
    ModalDialog editor([&](QWidget *dialog) -> QString {
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdReport"_s), Qt::LeftButton);
        panel = s.window->panelText();
        dialog->close();
        return QString();
    });
    QTest::mouseClick(s.find<QPushButton>(u"cmdEdit"_s), Qt::LeftButton);
    QCOMPARE(editor.problem(), QString());

    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, u"Can not find style template"_s);
    // The failure is not announced as done.
    QVERIFY2(panel.endsWith(u"Aborting, unable to find tempalte document to use."_s), qPrintable(panel));
    QVERIFY(!QFile::exists(s.dir.filePath(ShortReportName)));
    QVERIFY(!s.window->appWdStarted());
}

void TestReportRuns::shortReportAddsAPagePerPress()
{
    Started s(kSupportFiles);
    openRegistry(s, {entry(u"Alpha"_s), entry(u"Beta"_s), entry(u"Gamma"_s, u"Value Domain"_s)});
    const QString path = s.dir.filePath(ShortReportName);
    const QString done = u"\r\nShort Report Format...  Done."_s;

    // Three presses on three entries, the report looked at while the editor is still open.
    ReportPackage whileOpen(QString{});
    bool runningWhileOpen = false;
    QString panelWhileOpen;
    ModalDialog editor([&](QWidget *dialog) -> QString {
        auto *report = dialog->findChild<QPushButton *>(u"cmdReport"_s);
        // A non-empty return marks a problem, which the check of editor.problem() below catches.
        if (!report || !report->isEnabled())
            return u"Short Report is not enabled"_s;
        // Each press adds the current entry, then cmdForward moves to the next one, so three
        // rounds cover Alpha, Beta and Gamma.
        for (int press = 0; press < 3; ++press) {
            QTest::mouseClick(report, Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdForward"_s), Qt::LeftButton);
        }
        // The file is read while the editor is still open: it already holds the three entries but
        // not the closing line.
        whileOpen = ReportPackage(path);
        runningWhileOpen = s.window->appWdStarted();
        panelWhileOpen = s.window->panelText();
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdCancel"_s), Qt::LeftButton);
        return QString();
    });
    QTest::mouseClick(s.find<QPushButton>(u"cmdEdit"_s), Qt::LeftButton);
    QCOMPARE(editor.problem(), QString());
    QVERIFY(s.dialogs.messages.isEmpty());

    QVERIFY(runningWhileOpen);
    QCOMPARE(whileOpen.paragraphs.value(0), u"Short Extract Report"_s);
    QVERIFY(!whileOpen.paragraphs.contains(u"-- -- -- End of Document -- -- --"_s));
    // Each entry on a page of its own, numbered 1 to 3.
    const QStringList expected{heading(1, u"Alpha"_s), heading(2, u"Beta"_s),
                               heading(3, u"Gamma"_s, u"Value Domain"_s)};
    QCOMPARE(whileOpen.startingWith(u"#"_s), expected);
    for (const QString &h : expected)
        QCOMPARE(whileOpen.paragraphs.value(whileOpen.paragraphs.indexOf(h) - 1), u"\f"_s);
    // Every heading, the first included, is preceded by its own "\f" paragraph, so three entries
    // give three breaks.
    QCOMPARE(whileOpen.paragraphs.count(u"\f"_s), 3);
    // The editor says it once per press.
    QCOMPARE(panelWhileOpen.count(done), 3);

    // Closing the editor finished the document.
    QVERIFY(!s.window->appWdStarted());
    const ReportPackage finished(path);
    QCOMPARE(finished.startingWith(u"#"_s), expected);
    QVERIFY(finished.paragraphs.contains(u"-- -- -- End of Document -- -- --"_s));
    QVERIFY(s.dialogs.shellCalls.isEmpty()); // a short report is not shown

    // A later press begins a new document in place of the finished one.
    ModalDialog again([&](QWidget *dialog) -> QString {
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdReport"_s), Qt::LeftButton);
        dialog->close();
        return QString();
    });
    // Position 2 is Beta. The new document numbers it 1, which shows the old content was replaced.
    s.window->adoDataSource().setAbsolutePosition(2);
    s.window->cmdEdit_Click();
    QCOMPARE(again.problem(), QString());
    const ReportPackage second(path);
    QCOMPARE(second.startingWith(u"#"_s), QStringList{heading(1, u"Beta"_s)});
    QVERIFY(second.paragraphs.contains(u"-- -- -- End of Document -- -- --"_s));
}

void TestReportRuns::closingTheMainWindowFinishesTheReport()
{
    Started s(kSupportFiles);
    openRegistry(s, numbered(2));
    // ShortReport is called directly on the window's document and list, with the first entry
    // current.
    QVERIFY(ShortReport(s.window->wordDocument(), s.window->adoDataSource()));
    QVERIFY(s.window->appWdStarted());

    // cmdDone closes the window, and that finishes the open document with its closing line.
    QTest::mouseClick(s.find<QPushButton>(u"cmdDone"_s), Qt::LeftButton);

    QVERIFY(!s.window->isVisible());
    QVERIFY(!s.window->appWdStarted());
    const ReportPackage finished(s.dir.filePath(ShortReportName));
    QCOMPARE(finished.startingWith(u"#"_s), QStringList{heading(1, u"Entry 01"_s)});
    QVERIFY(finished.paragraphs.contains(u"-- -- -- End of Document -- -- --"_s));
}

// Not a check: the main window while a bulk report runs and after it, and the record
// editor with its Short Report command, as pictures for a person to look at.
void TestReportRuns::screenshots()
{
    // Skipped unless the environment variable names a folder; the results of the saves inside the
    // callbacks are not checked.
    const QString target = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("TESSERA_SCREENSHOT_DIR names the folder for the pictures");
    Started s(kSupportFiles);
    openRegistry(s, numbered(30));
    s.window->resize(1100, 760);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // Grabs the window at value 15 of 30, halfway through the run.
    AtProgress during(s.find<QProgressBar>(u"ProgressBar"_s), 15,
                      [&] { s.window->grab().save(target + u"/frmMain-bulk-report-running.png"_s); });
    QTest::mouseClick(s.find<QPushButton>(u"cmdBulkReport"_s), Qt::LeftButton);
    QVERIFY(during.done);
    QVERIFY(s.window->grab().save(target + u"/frmMain-bulk-report-done.png"_s));

    ModalDialog editor([&](QWidget *dialog) -> QString {
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdReport"_s), Qt::LeftButton);
        dialog->grab().save(target + u"/frmEdit-short-report.png"_s);
        dialog->close();
        return QString();
    });
    QTest::mouseClick(s.find<QPushButton>(u"cmdEdit"_s), Qt::LeftButton);
    QCOMPARE(editor.problem(), QString());
    QVERIFY(s.window->grab().save(target + u"/frmMain-short-report-done.png"_s));
}

TESSERA_TEST_MAIN(TestReportRuns)
#include "tst_reportruns.moc"
