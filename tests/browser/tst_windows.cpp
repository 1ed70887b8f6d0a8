/*
 * Checks the Results and About windows against fixed control names, texts and layout positions
 * given in twips, and checks what their buttons do. A RecordingDialogs double stands in for
 * clipboard, messages and shell calls, and its shellResult sets the answer the shell gives. Layout
 * tests show the window, wait until it is exposed and compare pixel geometry. The system-info
 * tests plant scripts in a temporary folder and limit the About window's program search to that
 * folder.
 */
#include "AboutWindow.h"
#include "RecordingDialogs.h"
#include "ResultsWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "WindowFixture.h"

using namespace tessera;
using namespace tessera::browser;
using namespace Qt::StringLiterals;
using tessera::browser::testing::child;

namespace {

// Converts twips to pixels at 15 twips per pixel, truncating: 2550 becomes 170, 3500 becomes 233
// and 120 becomes 8.
constexpr int px(int twips)
{
    return twips / 15;
}

// A two-entry report with CR LF line ends; the results box is expected to show it with the CR
// characters removed, while the clipboard keeps them.
const QString kReport = u"In the Messages and Data Frames table: \r\n Speed_Report_message  [ASN.1: SpeedReport]  (rec 1) "
                        u"\r\n Travel_message  [ASN.1: Travel]  (rec 3) "_s;
// Headings shown above an empty report and above a filled one, matched exactly.
const QString kNothingFound = u"No places were found in the db where this is entry is used. \n"
                              u"You might want to check the exact spelling of the ASN.1"_s;
const QString kPlacesFound = u"Below are all the places in the db where this is entry is used by other records: "_s;

// Makes a file that the PATH search will take for a program.
void makeProgram(const QString &folder, const QString &name, bool executable = true)
{
    // With executable false the file exists but lacks run permission, which the search must pass
    // over; a file that cannot be written ends the run through qFatal.
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a fixture program");
    file.write("#!/bin/sh\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void resultsControls();
    void resultsLayout_data();
    void resultsLayout();
    void resultsGrowWithTheWindow();
    void resultsToClipboard_data();
    void resultsToClipboard();
    void resultsOkCloses();

    void aboutTexts();
    void aboutOkCloses();
    void systemInfo_data();
    void systemInfo();
};

void TestWindows::resultsControls()
{
    RecordingDialogs dialogs;
    ResultsWindow window(dialogs);
    // Names and texts are checked before any report is set; the results box must be read-only and
    // use a fixed-pitch font.
    QCOMPARE(window.objectName(), u"frmTable"_s);
    QCOMPARE(window.windowTitle(), u"Results"_s);
    QCOMPARE(child<QLabel>(&window, u"label1"_s)->text(), u"Descriptive Name:"_s);
    QCOMPARE(child<QLabel>(&window, u"label2"_s)->text(), u"ASN.1 Name:"_s);
    QCOMPARE(child<QPushButton>(&window, u"cmdOk"_s)->text(), u"OK"_s);
    auto *clip = child<QPushButton>(&window, u"cmdClip"_s);
    QCOMPARE(clip->text(), u"To Clipboard"_s);
    QCOMPARE(clip->toolTip(), u"Place window contents on the clipboard"_s);
    auto *results = child<QPlainTextEdit>(&window, u"txResults"_s);
    QVERIFY(results->isReadOnly());
    QVERIFY(QFontInfo(results->font()).fixedPitch());

    // setEntryNames puts its first argument in lbDesc_Name and its second in lbASN_Name.
    window.setEntryNames(u"Vehicle_Speed_quantity"_s, u"Speed"_s);
    QCOMPARE(child<QLabel>(&window, u"lbDesc_Name"_s)->text(), u"Vehicle_Speed_quantity"_s);
    QCOMPARE(child<QLabel>(&window, u"lbASN_Name"_s)->text(), u"Speed"_s);
}

void TestWindows::resultsLayout_data()
{
    QTest::addColumn<QStringList>("reports"); // set one after the other; the last one counts
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("resultsShown");
    QTest::addColumn<int>("okTopTwips");
    QTest::addColumn<int>("heightTwips");

    // An empty report gives the bold 10-point heading, hidden results, OK at 2550 twips (170 px)
    // and height 3500 twips (233 px). A filled one gives the plain 8-point heading, visible
    // results, OK at 6120 (408 px) and height 7215 (481 px). The two-report rows check that
    // switching in either direction leaves no trace of the earlier layout.
    QTest::newRow("empty") << QStringList{QString()} << kNothingFound << true << 10 << false << 2550 << 3500;
    QTest::newRow("filled") << QStringList{kReport} << kPlacesFound << false << 8 << true << 6120 << 7215;
    QTest::newRow("filled, then empty") << QStringList{kReport, QString()} << kNothingFound << true << 10 << false
                                        << 2550 << 3500;
    QTest::newRow("empty, then filled") << QStringList{QString(), kReport} << kPlacesFound << false << 8 << true
                                        << 6120 << 7215;
}

void TestWindows::resultsLayout()
{
    QFETCH(QStringList, reports);
    QFETCH(QString, heading);
    QFETCH(bool, bold);
    QFETCH(int, points);
    QFETCH(bool, resultsShown);
    QFETCH(int, okTopTwips);
    QFETCH(int, heightTwips);

    RecordingDialogs dialogs;
    ResultsWindow window(dialogs);
    // Reports are set after the window is shown, so the layout must adapt while it is visible.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &report : reports)
        window.setReport(report);

    auto *lbMiscText = child<QLabel>(&window, u"lbMiscText"_s);
    QCOMPARE(lbMiscText->text(), heading);
    QCOMPARE(lbMiscText->font().bold(), bold);
    QCOMPARE(lbMiscText->font().pointSize(), points);
    auto *results = child<QPlainTextEdit>(&window, u"txResults"_s);
    QCOMPARE(results->isVisible(), resultsShown);
    // Only the last report is shown, with its CR characters removed.
    QCOMPARE(results->toPlainText(), QString(reports.last()).remove(u'\r'));
    // QTRY_COMPARE keeps processing events until the height matches or the timeout passes, because
    // the resize may settle after setReport returns.
    QTRY_COMPARE(window.height(), px(heightTwips));
    auto *ok = child<QPushButton>(&window, u"cmdOk"_s);
    auto *clip = child<QPushButton>(&window, u"cmdClip"_s);
    QCOMPARE(ok->y(), px(okTopTwips));
    QCOMPARE(clip->y(), ok->y());

    // Everything lies inside the window and nothing covers the heading or the buttons.
    for (QWidget *w : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Hidden children are skipped, so the results box hidden for an empty report is not
        // checked for containment.
        if (w->isVisible())
            QVERIFY2(window.rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
    QVERIFY(!ok->geometry().intersects(clip->geometry()));
    QVERIFY(lbMiscText->geometry().bottom() < ok->y());
    if (resultsShown) {
        QVERIFY(results->geometry().top() > lbMiscText->geometry().bottom());
        QVERIFY(results->geometry().bottom() < ok->y());
    }
    // The heading fits its label.
    QVERIFY(lbMiscText->heightForWidth(lbMiscText->width()) <= lbMiscText->height());
}

void TestWindows::resultsGrowWithTheWindow()
{
    RecordingDialogs dialogs;
    ResultsWindow window(dialogs);
    window.setReport(kReport);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *ok = child<QPushButton>(&window, u"cmdOk"_s);
    auto *results = child<QPlainTextEdit>(&window, u"txResults"_s);
    // Measured with a filled report shown: the gap below OK and the size of the results box, for
    // comparison after the window grows by 100 by 60 pixels.
    const int okBelow = window.height() - ok->y();
    const QSize resultsBefore = results->size();

    window.resize(window.width() + 100, window.height() + 60);
    // OK keeps its distance from the bottom edge and the results box takes the whole growth. OK's
    // right edge stays px(120) = 8 pixels in from the right edge; geometry().right() is x plus
    // width minus one, hence the extra minus one.
    QTRY_COMPARE(window.height() - ok->y(), okBelow);
    QCOMPARE(results->size(), resultsBefore + QSize(100, 60));
    QCOMPARE(ok->geometry().right(), window.width() - 1 - px(120));
}

void TestWindows::resultsToClipboard_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("clipboard");

    // The clipboard gets the report with one CR LF appended, so an empty report still puts a bare
    // CR LF there.
    QTest::newRow("report") << kReport << kReport + u"\r\n"_s;
    QTest::newRow("empty report") << QString() << u"\r\n"_s;
}

void TestWindows::resultsToClipboard()
{
    QFETCH(QString, report);
    QFETCH(QString, clipboard);

    RecordingDialogs dialogs;
    ResultsWindow window(dialogs);
    window.setReport(report);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(child<QPushButton>(&window, u"cmdClip"_s), Qt::LeftButton);
    // Exactly one clipboard write is expected, and the window stays open afterwards.
    QCOMPARE(dialogs.clipboardWrites, QStringList{clipboard});
    QVERIFY(window.isVisible());
}

void TestWindows::resultsOkCloses()
{
    RecordingDialogs dialogs;
    ResultsWindow window(dialogs);
    window.setReport(kReport);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // OK hides the window without writing to the clipboard.
    QTest::mouseClick(child<QPushButton>(&window, u"cmdOk"_s), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(dialogs.clipboardWrites.isEmpty());
}

void TestWindows::aboutTexts()
{
    RecordingDialogs dialogs;
    AboutWindow window(dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.objectName(), u"frmAbout"_s);
    QCOMPARE(window.windowTitle(), u"About Tessera"_s);
    // The About window is not modal, and its disclaimer label is empty.
    QVERIFY(!window.isModal());
    auto *version = child<QLabel>(&window, u"lblVersion"_s);
    QCOMPARE(version->text(), u"Version 0.5.184  - PreRelease for Stewards Use Only "_s);
    QCOMPARE(child<QLabel>(&window, u"lblDisclaimer"_s)->text(), QString());
    QCOMPARE(child<QPushButton>(&window, u"cmdOk"_s)->text(), u"OK"_s);
    QCOMPARE(child<QPushButton>(&window, u"cmdSysInfo"_s)->text(), u"System Info..."_s);
    // The version line is shown whole.
    QVERIFY(version->width() >= version->sizeHint().width());
    // The version label must also lie inside the window, not only be wide enough.
    QVERIFY(window.rect().contains(version->geometry()));
}

void TestWindows::aboutOkCloses()
{
    RecordingDialogs dialogs;
    AboutWindow window(dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(child<QPushButton>(&window, u"cmdOk"_s), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // Closing through OK makes no shell call and shows no message.
    QVERIFY(dialogs.shellCalls.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestWindows::systemInfo_data()
{
    QTest::addColumn<QStringList>("programs");      // files in the searched folder
    QTest::addColumn<QStringList>("notExecutable"); // files there without permission to run
    QTest::addColumn<int>("shellResult");
    QTest::addColumn<QString>("started");           // the program started; empty for none
    QTest::addColumn<bool>("unavailable");

    // htop is not among the programs looked for, so nothing is started and the unavailable message
    // appears.
    QTest::newRow("none") << QStringList{u"htop"_s} << QStringList() << 42 << QString() << true;
    QTest::newRow("a system monitor") << QStringList{u"gnome-system-monitor"_s} << QStringList() << 42
                                      << u"gnome-system-monitor"_s << false;
    // With gnome-system-monitor, kinfocenter and hardinfo all present, hardinfo is the one
    // started.
    QTest::newRow("first known program wins")
        << QStringList{u"gnome-system-monitor"_s, u"kinfocenter"_s, u"hardinfo"_s} << QStringList() << 42
        << u"hardinfo"_s << false;
    // hardinfo2 without run permission is passed over, and kinfocenter is started instead.
    QTest::newRow("not executable is not a program") << QStringList{u"kinfocenter"_s} << QStringList{u"hardinfo2"_s}
                                                     << 42 << u"kinfocenter"_s << false;
    // A program is found and started, but with the shell answering 11 instead of 42 the
    // unavailable message is still shown.
    QTest::newRow("cannot be started") << QStringList{u"hardinfo2"_s} << QStringList() << 11 << u"hardinfo2"_s
                                       << true;
}

void TestWindows::systemInfo()
{
    QFETCH(QStringList, programs);
    QFETCH(QStringList, notExecutable);
    QFETCH(int, shellResult);
    QFETCH(QString, started);
    QFETCH(bool, unavailable);

    QTemporaryDir folder;
    for (const QString &name : programs)
        makeProgram(folder.path(), name);
    for (const QString &name : notExecutable)
        makeProgram(folder.path(), name, false);

    RecordingDialogs dialogs;
    dialogs.shellResult = shellResult;
    AboutWindow window(dialogs);
    // Limiting the search to the temporary folder keeps programs installed on the machine from
    // changing the outcome.
    window.setProgramSearchPath({folder.path()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(child<QPushButton>(&window, u"cmdSysInfo"_s), Qt::LeftButton);

    if (started.isEmpty()) {
        QVERIFY(dialogs.shellCalls.isEmpty());
    } else {
        QCOMPARE(dialogs.shellCalls.size(), 1);
        // The shell call carries the found program's absolute path, and that program's own folder
        // as working folder.
        const QString path = QFileInfo(folder.path() + u'/' + started).absoluteFilePath();
        QCOMPARE(dialogs.shellCalls.first().file, path);
        QCOMPARE(dialogs.shellCalls.first().workingFolder, QFileInfo(path).absolutePath());
    }
    if (unavailable) {
        // The unavailable notice is one message with no title, no icon and only an OK button.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().title, QString());
        QCOMPARE(dialogs.messages.first().text, u"System Information Is Unavailable At This Time"_s);
        QCOMPARE(dialogs.messages.first().icon, UserDialogs::Icon::None);
        QCOMPARE(dialogs.messages.first().buttons, UserDialogs::Buttons::Ok);
    } else {
        QVERIFY(dialogs.messages.isEmpty());
    }
    // The About window stays open whether or not a program was started.
    QVERIFY(window.isVisible());
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
