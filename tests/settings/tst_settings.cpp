/*
 * Qt Test suite for the options window and the shared programOptions() it loads and stores. Each
 * test starts from the defaults set by init(). The Opened fixture builds a SettingsWindow around
 * scripted RecordingDialogs, shows it and clicks controls the way a person would, first selecting
 * the tab that holds them. Results are compared as lines() lists, so a failure names the option
 * that differs. Data rows are built from the kTruthOptions table. The last two tests drive the
 * window through the main window's command button instead.
 */
#include "ProgramOptions.h"
#include "RecordingDialogs.h"
#include "SettingsWindow.h"
#include "TestMain.h"

#include "browser/WindowFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace tessera;
using namespace tessera::settings;
using namespace Qt::StringLiterals;
using tessera::browser::testing::child;

using Change = std::function<void(ProgramOptions &)>;
// Registers the std::function type so QTest::addColumn<Change> and QFETCH can carry a per-row edit
// of the expected options.
Q_DECLARE_METATYPE(Change)

namespace {

// Compared word for word against each warning the dialogs record, so every character counts,
// including the double space between the sentences.
const QString kWarning = u"You have selected to place the XML output on the clipboard and to allow auto message "
                         u"generation.  This combination can produce large amounts of data and may be slow. "_s;

// Every truth-valued option under the name of the check box that shows it.
struct TruthOption {
    // Object name of the check box, looked up with child<> under the window.
    const char *box;
    // Pointer to an int member, read and written as options.*value; the tests treat it as 0 or 1
    // and expect a box to be checked exactly when it is 1.
    int ProgramOptions::*value;
};
// Drives lines(), changedOptions() and the loading, OK and Cancel tests, so an entry added here is
// covered by all of them. ckAddComment is left out because it mirrors addTranslations rather than
// holding its own value.
const TruthOption kTruthOptions[] = {
    {"ckUseAll", &ProgramOptions::useAll},
    {"ckAutoView", &ProgramOptions::autoView},
    {"ckAutoGen", &ProgramOptions::autoGen},
    {"ckShowMinorCodes", &ProgramOptions::showMinorCodes},
    {"ckUseTypePrompt", &ProgramOptions::useTypePrompt},
    {"ckUseSevPrompt", &ProgramOptions::useSevPrompt},
    {"ckUseKeyword", &ProgramOptions::useKeyword},
    {"ckRemovePreComments", &ProgramOptions::removePreComments},
    {"ckPreStop", &ProgramOptions::preStop},
    {"ckAddTimeStamps", &ProgramOptions::addTimeStamps},
    {"ckAddXMLComments", &ProgramOptions::addXmlComments},
    {"ckAddTranslations", &ProgramOptions::addTranslations},
    {"ckAddGenTimes", &ProgramOptions::addGenTimes},
    {"ckRemovePostComments", &ProgramOptions::removePostComments},
    {"ckPostStop", &ProgramOptions::postStop},
    {"ckWriteEmpties", &ProgramOptions::writeEmpties},
    {"ckToClipboard", &ProgramOptions::toClipboard},
    {"ckInternal_Viewer", &ProgramOptions::internalViewer},
    {"ckSmartScroll", &ProgramOptions::smartScroll},
    {"ckFirst_viewer", &ProgramOptions::firstViewer},
    {"ckSecond_viewer", &ProgramOptions::secondViewer},
};

// The options one per line, so that a failed comparison names the option that differs.
QStringList lines(const ProgramOptions &options)
{
    // Builds one "box=value" line per table entry in table order, then outputType, browser and
    // editor; useAll at 0 gives "ckUseAll=0".
    QStringList out;
    for (const TruthOption &option : kTruthOptions)
        out << QString::fromLatin1(option.box) + u'=' + QString::number(options.*option.value);
    out << u"outputType="_s + QString::number(options.outputType) << u"browser="_s + options.browserProgram
        << u"editor="_s + options.editorProgram;
    return out;
}

// Every option away from its start-up value.
ProgramOptions changedOptions()
{
    // A default-constructed ProgramOptions, which the tests treat as the start-up values.
    ProgramOptions options;
    for (const TruthOption &option : kTruthOptions)
        options.*option.value = options.*option.value ? 0 : 1;
    // 2 rather than the start-up 1, so a load or reset that skips outputType shows up.
    options.outputType = 2;
    // Both paths differ from the start-up texts, so each text box must really be loaded or
    // overwritten.
    options.browserProgram = u"/usr/bin/firefox"_s;
    options.editorProgram = u"/usr/bin/kate"_s;
    return options;
}

// The options window as the Options... command shows it, its dialogs scripted.
struct Opened {
    // Shows the window and waits until it is exposed; if that never happens, qFatal ends the run,
    // because every later click would be meaningless.
    Opened() : window(std::make_unique<SettingsWindow>(dialogs))
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the options window was not shown");
    }

    // Looks a control up by object name anywhere under the window, as a QWidget unless another
    // type is asked for.
    template <class W = QWidget>
    W *find(const QString &name) const
    {
        return child<W>(window.get(), name);
    }

    // Clicks a control as a person would: its tab first, then the control itself.
    void click(const QString &name) const
    {
        // The loop does not stop at the first match. Controls outside the tab widget, such as
        // cmdOK, match no page and leave the current tab as it is.
        QWidget *control = find(name);
        auto *tabs = find<QTabWidget>(u"tabOptions"_s);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(control))
                tabs->setCurrentIndex(tab);
        }
        // A hidden control means the tab selection did not reveal it, so the run stops instead of
        // clicking something a person could not reach.
        if (!control->isVisible())
            qFatal("control not shown: %s", qPrintable(name));
        // Check boxes and option buttons answer on their mark; a picture anywhere.
        const QPoint at = qobject_cast<QPushButton *>(control) || qobject_cast<QLabel *>(control)
            ? control->rect().center()
            : QPoint(8, control->height() / 2);
        // A check box 20 pixels high is clicked at (8, 10), over its indicator at the left; push
        // buttons and labels are clicked at their centre.
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

    // Works for check boxes and option buttons alike, since both are QAbstractButton.
    bool checked(const QString &name) const { return find<QAbstractButton>(name)->isChecked(); }

    // Declared before window so it is constructed first and is already there when the window
    // receives it; members are destroyed in reverse, so the window goes first and never outlives
    // its dialogs.
    RecordingDialogs dialogs;
    // Owned here, so each test's window is destroyed when its Opened goes out of scope.
    std::unique_ptr<SettingsWindow> window;
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // Resets the shared programOptions() before each run, so options one test stores do not leak
    // into the next.
    void init() { SetDefaultOptions(); }

    void defaultsAreTheStartUpValues();
    void controls_data();
    void controls();
    void windowLayout();
    void loadingShowsTheOptions_data();
    void loadingShowsTheOptions();
    void okStoresWhatEachControlShows_data();
    void okStoresWhatEachControlShows();
    void cancelAndClosingStoreNothing_data();
    void cancelAndClosingStoreNothing();
    void applyStoresAndKeepsTheWindowOpen();
    void resetSetsTheDefaultsAtOnce();
    void translationBoxesMirrorEachOther_data();
    void translationBoxesMirrorEachOther();
    void viewerControlsFollowTheirBoxes_data();
    void viewerControlsFollowTheirBoxes();
    void smartScrollIsStoredAtOnce();
    void clipboardWarning_data();
    void clipboardWarning();
    void browseForAProgram_data();
    void browseForAProgram();

    void optionsCommandOpensOneWindow();
    void eachOpeningLoadsTheOptionsAndWarnsAfresh();
};

void TestSettings::defaultsAreTheStartUpValues()
{
    // Starting from changed values means InitOptions must rewrite every field; one it leaves
    // untouched would show up as a differing line.
    programOptions() = changedOptions();
    InitOptions();
    // Listed in the order lines() produces, the table order followed by outputType, browser and
    // editor.
    const QStringList startUp{
        u"ckUseAll=0"_s,          u"ckAutoView=1"_s,           u"ckAutoGen=0"_s,
        u"ckShowMinorCodes=1"_s,  u"ckUseTypePrompt=1"_s,      u"ckUseSevPrompt=1"_s,
        u"ckUseKeyword=1"_s,      u"ckRemovePreComments=1"_s,  u"ckPreStop=1"_s,
        u"ckAddTimeStamps=1"_s,   u"ckAddXMLComments=1"_s,     u"ckAddTranslations=1"_s,
        u"ckAddGenTimes=0"_s,     u"ckRemovePostComments=1"_s, u"ckPostStop=1"_s,
        u"ckWriteEmpties=0"_s,    u"ckToClipboard=0"_s,        u"ckInternal_Viewer=1"_s,
        u"ckSmartScroll=1"_s,     u"ckFirst_viewer=0"_s,       u"ckSecond_viewer=0"_s,
        u"outputType=1"_s,        u"browser=C:\\Windows\\Notepad.exe"_s,
        u"editor=Select your favorite XML or TEXT Editor"_s,
    };
    QCOMPARE(lines(programOptions()), startUp);

    // SetDefaultOptions is held to the same values, again starting from every field changed.
    programOptions() = changedOptions();
    SetDefaultOptions();
    QCOMPARE(lines(programOptions()), startUp);
}

// One row per control: its object name, the tab text of the page holding it, the caption and
// tooltip it shows, its check state and whether it is enabled.
void TestSettings::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<int>("checked"); // -1: not a check box or option button
    QTest::addColumn<bool>("enabled");

    // The row tag is the control's name; enabled defaults to true, since only the viewer text
    // boxes and browse buttons start disabled.
    const auto row = [](const QString &name, const QString &tab, const QString &caption, const QString &tooltip,
                        int checked, bool enabled = true) {
        QTest::newRow(qPrintable(name)) << name << tab << caption << tooltip << checked << enabled;
    };
    // These texts must match the tab titles windowLayout checks, since controls() compares against
    // tabText().
    const QString general = u"General"_s, phrases = u"Text-Phrases"_s, comments = u"Comments"_s,
                  output = u"Output"_s, viewer = u"Viewer"_s;
    row(u"frameGenerate"_s, general, u"On Generate... "_s, {}, -1);
    row(u"ckUseAll"_s, general, u"Use Any Phrase"_s, u"All any RDS phrase to be used, regardless of length of list"_s, 0);
    row(u"ckAutoView"_s, general, u"Automactically launch Viewer after Generate"_s, {}, 1);
    row(u"ckAutoGen"_s, general,
        u"Automactically Generate Randum but syntaxically legal messages when pressed and log is empty"_s,
        u"A useful option when testing ATIS viewer SW"_s, 0);
    row(u"cmdResetOptions"_s, general, u"Reset Settings to 1st Time Use"_s, {}, -1);
    row(u"frameHelp"_s, general, u"Help file targeted for... "_s, {}, -1);
    row(u"optHelpForDevelopers"_s, general, u"For Software Developers"_s, {}, -1);
    row(u"optHelpforUsers"_s, general, u"For End Users"_s, {}, -1);
    row(u"ckShowMinorCodes"_s, general, u"Display resulting code values after text"_s,
        u"Toggles display of encoding values on/off"_s, 1);
    row(u"frameOutput"_s, phrases, u"Output as..."_s, {}, -1);
    row(u"optCodes"_s, phrases, u"Codes"_s, {}, 1);
    row(u"optText"_s, phrases, u"Text"_s, {}, 0);
    row(u"optBoth"_s, phrases, u"Both"_s, {}, 0);
    row(u"ckAddComment"_s, phrases, u"Add Text Translate Comments"_s, {}, 1);
    row(u"ckUseTypePrompt"_s, phrases, u"Use Suggeted Type When Present"_s, {}, 1);
    row(u"ckUseSevPrompt"_s, phrases, u"Use Suggested Severity When Present"_s, {}, 1);
    row(u"ckUseKeyword"_s, phrases, u"Use Suggested Filter Keyword When Present"_s, {}, 1);
    row(u"Label1"_s, comments, u"Pre File Processing"_s, {}, -1);
    row(u"Label3"_s, comments, u"Message Processing"_s, {}, -1);
    row(u"Label4"_s, comments, u"Post File Processing"_s, {}, -1);
    row(u"ckRemovePreComments"_s, comments, u"Remove Comments"_s,
        u"Removes the orginal verbose 'how it works\" text in file"_s, 1);
    row(u"ckPreStop"_s, comments, u"Stop including at <STOP> tag"_s, u"Stops copying from Pre file at this tag"_s, 1);
    row(u"ckAddTimeStamps"_s, comments, u"Add Create Time Stamps"_s, u"Adds a useful header to file"_s, 1);
    row(u"ckAddXMLComments"_s, comments, u"Add XML Tag Comments"_s, u"Provide exmplanitory Text comments"_s, 1);
    row(u"ckAddTranslations"_s, comments, u"Add text - phrase translations"_s,
        u"Add a comment which translates indexed values into full text"_s, 1);
    row(u"ckAddGenTimes"_s, comments, u"Add Generation Time Stamps"_s, u"Add a time value when suitable"_s, 0);
    row(u"ckRemovePostComments"_s, comments, u"Remove Comments"_s, u"Removes all comments from file"_s, 1);
    row(u"ckPostStop"_s, comments, u"Stop including at <STOP> tag"_s, u"Stops copying from Post file at this tag"_s, 1);
    row(u"ckWriteEmpties"_s, comments, u"Allways Write Empty Tags"_s, u"Toggle emptry tag writting on/off"_s, 0);
    // A picture label: its text and tooltip are both empty.
    row(u"imgLogo"_s, output, {}, {}, -1);
    row(u"frameFormat"_s, output, u"Select what message format will be used for output XML:"_s, {}, -1);
    row(u"Option1"_s, output, u"SAE   ATIS   J2354  Revsiosn 1.0"_s, u"Recomended"_s, -1);
    row(u"Option2"_s, output, u"SAE   ATIS   J2369  Revsion 1.0"_s, u"Recomended"_s, -1);
    row(u"Option3"_s, output, u"ITE TMDD MsgSet Revison 1.03 (Unadopted)"_s, u"Recomended for Public Sector Use"_s, -1);
    row(u"Option4"_s, output, u"IEEE  1512  Incident Management  Revision 1.0"_s,
        u"Recomended for Public Sector Use"_s, -1);
    row(u"Option5"_s, output, u"SAE   ATIS   J2354  New Generation Draft"_s, u"Not Recomended"_s, -1);
    row(u"Option6"_s, output, u"XML format #1"_s, {}, -1);
    row(u"Option7"_s, output, u"XML format #2"_s, {}, -1);
    row(u"ckToClipboard"_s, output, u"Copy Output to Clipboard"_s, {}, 0);
    row(u"Label2"_s, viewer, u"Select What Browser and Editor to use when \"VIEW\" is pressed"_s,
        u"Set your programs here"_s, -1);
    row(u"ckInternal_Viewer"_s, viewer, u"Use the Built-In View Programs"_s, u"Use an intergrated IE5 viewer"_s, 1);
    row(u"ckSmartScroll"_s, viewer, u"Smart Scroll"_s, u"Scroll to 1st message"_s, 1);
    row(u"ckFirst_viewer"_s, viewer, u"My Preferred Browser is:"_s, u"What application shall be run"_s, 0);
    // Disabled at start because ckFirst_viewer starts unchecked, as viewerControlsFollowTheirBoxes
    // shows.
    row(u"txtBrowser"_s, viewer, u"C:\\Windows\\Notepad.exe"_s, {}, -1, false);
    row(u"cmdFindBrowser"_s, viewer, u"Browse..."_s, {}, -1, false);
    row(u"Label5"_s, viewer, u"My Preferred Text / XML editor is: "_s, u"Select your Editor (such as NotePad)"_s, -1);
    row(u"ckSecond_viewer"_s, viewer, u"And also with..."_s, u"Leave UnChecked if you do not wish to run both"_s, 0);
    row(u"txtEditor"_s, viewer, u"Select your favorite XML or TEXT Editor"_s, u"Select you Text or XML Editor here"_s, -1,
        false);
    row(u"cmdFindEditor"_s, viewer, u"Browse..."_s, {}, -1, false);
    // An empty tab name: this label and the three buttons below sit outside the tab widget, so no
    // page is their ancestor.
    row(u"lb6"_s, QString(), u"These options came from another program, for now skip using them in Tessera"_s, {}, -1);
    row(u"cmdOK"_s, QString(), u"OK"_s, {}, -1);
    row(u"cmdCancel"_s, QString(), u"Cancel"_s, {}, -1);
    row(u"cmdApply"_s, QString(), u"Apply"_s, {}, -1);
}

void TestSettings::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, tab);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(int, checked);
    QFETCH(bool, enabled);

    Opened w;
    QWidget *control = w.find(name);
    QString shown;
    // QAbstractButton is tried first and covers push, check and option buttons; any other widget
    // type leaves shown empty, which only an empty caption matches.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        shown = box->title();
    else if (auto *line = qobject_cast<QLineEdit *>(control))
        shown = line->text();
    QCOMPARE(shown, caption);
    QCOMPARE(control->toolTip(), tooltip);
    // Rows marked -1 are not check boxes or option buttons, so their state is not compared.
    if (checked >= 0)
        QCOMPARE(w.checked(name), checked == 1);
    QCOMPARE(control->isEnabled(), enabled);

    auto *tabs = w.find<QTabWidget>(u"tabOptions"_s);
    QString onTab;
    // The page that is an ancestor of the control gives the tab text; if no page matches, onTab
    // stays empty, which is what the rows outside the tabs expect.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(control))
            onTab = tabs->tabText(i);
    }
    QCOMPARE(onTab, tab);
}

void TestSettings::windowLayout()
{
    Opened w;
    QCOMPARE(w.window->objectName(), u"frmSettings"_s);
    QCOMPARE(w.window->windowTitle(), u"Options"_s);
    // Non-modal, so the main window stays usable while the options are open.
    QVERIFY(!w.window->isModal());
    auto *tabs = w.find<QTabWidget>(u"tabOptions"_s);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, QStringList({u"General"_s, u"Text-Phrases"_s, u"Comments"_s, u"Output"_s, u"Viewer"_s}));
    // The window opens on the General tab.
    QCOMPARE(tabs->currentIndex(), 0);
    // The logo label must actually hold a picture, not just exist.
    QVERIFY(!w.find<QLabel>(u"imgLogo"_s)->pixmap().isNull());

    // Every control of every tab is shown whole inside its page: no caption is cut off.
    for (int i = 0; i < tabs->count(); ++i) {
        // Each page is made current first so its controls are visible and laid out before they are
        // measured.
        tabs->setCurrentIndex(i);
        QWidget *page = tabs->widget(i);
        for (QWidget *control : page->findChildren<QWidget *>()) {
            // Skips hidden widgets and unnamed ones, such as the inner parts of other widgets,
            // which no row names.
            if (!control->isVisible() || control->objectName().isEmpty())
                continue;
            // Maps the control's top-left into page coordinates; a 100x30 control at (10, 300) in
            // a 320-high page ends at y 330 and fails.
            const QRect inPage(control->mapTo(page, QPoint(0, 0)), control->size());
            QVERIFY2(page->rect().contains(inPage), qPrintable(control->objectName()));
            // A width below the minimum size hint means the caption is cut off.
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(control->objectName()));
        }
    }
}

void TestSettings::loadingShowsTheOptions_data()
{
    // Rows cover the three known types plus 0, for which no option button may be selected.
    QTest::addColumn<int>("outputType");
    QTest::addColumn<QString>("selected"); // empty: no output button

    QTest::newRow("codes") << 1 << u"optCodes"_s;
    QTest::newRow("text") << 2 << u"optText"_s;
    QTest::newRow("both") << 3 << u"optBoth"_s;
    QTest::newRow("an unknown type selects none") << 0 << QString();
}

void TestSettings::loadingShowsTheOptions()
{
    QFETCH(int, outputType);
    QFETCH(QString, selected);

    // Every flag flipped, then the row's output type on top.
    programOptions() = changedOptions();
    programOptions().outputType = outputType;
    Opened w;

    // Each box must be checked exactly when its value is 1.
    for (const TruthOption &option : kTruthOptions)
        QVERIFY2(w.checked(QString::fromLatin1(option.box)) == (programOptions().*option.value == 1), option.box);
    // ckAddComment has no field of its own and shows whatever ckAddTranslations shows.
    QCOMPARE(w.checked(u"ckAddComment"_s), w.checked(u"ckAddTranslations"_s));
    for (const QString &name : {u"optCodes"_s, u"optText"_s, u"optBoth"_s})
        QCOMPARE(w.checked(name), name == selected);
    // The window keeps the loaded type as it is, including 0, even when no button shows it.
    QCOMPARE(w.window->pendingOutputType(), outputType);
    QCOMPARE(w.find<QLineEdit>(u"txtBrowser"_s)->text(), u"/usr/bin/firefox"_s);
    QCOMPARE(w.find<QLineEdit>(u"txtEditor"_s)->text(), u"/usr/bin/kate"_s);
    // Both viewer boxes are checked and the built-in viewer is not.
    for (const QString &name : {u"txtBrowser"_s, u"cmdFindBrowser"_s, u"txtEditor"_s, u"cmdFindEditor"_s})
        QVERIFY2(w.find(name)->isEnabled(), qPrintable(name));
    // Disabled because changedOptions() switched the built-in viewer off.
    QVERIFY(!w.find(u"ckSmartScroll"_s)->isEnabled());

    // OK without a change stores the options as they were.
    const ProgramOptions before = programOptions();
    w.click(u"cmdOK"_s);
    QCOMPARE(lines(programOptions()), lines(before));
}

void TestSettings::okStoresWhatEachControlShows_data()
{
    // Each row lists controls to click and an edit that turns default options into what OK should
    // store.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Change>("change");

    for (const TruthOption &option : kTruthOptions) {
        const auto value = option.value;
        // The member pointer is captured by value, so the lambda still works after the loop
        // variable is gone; one click flips the option, so the expected value is flipped too.
        QTest::newRow(option.box) << QStringList{QString::fromLatin1(option.box)}
                                  << Change([value](ProgramOptions &o) { o.*value = o.*value ? 0 : 1; });
    }
    // ckAddComment starts checked; one click clears it and is stored through addTranslations.
    QTest::newRow("ckAddComment") << QStringList{u"ckAddComment"_s}
                                  << Change([](ProgramOptions &o) { o.addTranslations = 0; });
    QTest::newRow("optText") << QStringList{u"optText"_s} << Change([](ProgramOptions &o) { o.outputType = 2; });
    QTest::newRow("optBoth") << QStringList{u"optBoth"_s} << Change([](ProgramOptions &o) { o.outputType = 3; });
    // Back to Codes, so the stored options equal the defaults.
    QTest::newRow("optBoth then optCodes") << QStringList{u"optBoth"_s, u"optCodes"_s} << Change([](ProgramOptions &) {});
    // The box enables the browse button, which then takes the file name the test queued before the
    // clicks.
    QTest::newRow("a chosen browser")
        << QStringList{u"ckFirst_viewer"_s, u"cmdFindBrowser"_s} << Change([](ProgramOptions &o) {
               o.firstViewer = 1;
               o.browserProgram = u"/usr/bin/chromium"_s;
           });
    QTest::newRow("a chosen editor")
        << QStringList{u"ckSecond_viewer"_s, u"cmdFindEditor"_s} << Change([](ProgramOptions &o) {
               o.secondViewer = 1;
               o.editorProgram = u"/usr/bin/chromium"_s;
           });
    // Reset undoes the ckUseAll click at once, so only the later ckWriteEmpties click survives.
    QTest::newRow("Reset, then the boxes") << QStringList{u"ckUseAll"_s, u"cmdResetOptions"_s, u"ckWriteEmpties"_s}
                                           << Change([](ProgramOptions &o) { o.writeEmpties = 1; });
}

void TestSettings::okStoresWhatEachControlShows()
{
    QFETCH(QStringList, clicks);
    QFETCH(Change, change);

    Opened w;
    // Queued before any click, so a row that presses a browse button receives it; other rows leave
    // it unused.
    w.dialogs.queueFileName(u"/usr/bin/chromium"_s);
    for (const QString &name : clicks)
        w.click(name);
    w.click(u"cmdOK"_s);

    // Defaults plus the row's edit give the options OK should have stored.
    ProgramOptions expected;
    change(expected);
    QCOMPARE(lines(programOptions()), lines(expected));
    // OK also hides the window.
    QVERIFY(!w.window->isVisible());
}

void TestSettings::cancelAndClosingStoreNothing_data()
{
    // Three ways of leaving: the Cancel button, the Escape key and closing the window.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"cmdCancel"_s;
    QTest::newRow("Escape") << u"Escape"_s;
    QTest::newRow("the window's close button") << u"close"_s;
}

void TestSettings::cancelAndClosingStoreNothing()
{
    QFETCH(QString, how);

    Opened w;
    // Every box but ckSmartScroll is clicked, because smart scroll is stored at once and would
    // show in programOptions(); by then ckInternal_Viewer, earlier in the table, has also disabled
    // it.
    for (const TruthOption &option : kTruthOptions) {
        if (QLatin1StringView(option.box) != "ckSmartScroll"_L1)
            w.click(QString::fromLatin1(option.box));
    }
    w.click(u"optBoth"_s);
    // One text is set in code and the other typed key by key, so both kinds of edit must be
    // dropped.
    w.find<QLineEdit>(u"txtBrowser"_s)->setText(u"/usr/bin/firefox"_s);
    QTest::keyClicks(w.find<QLineEdit>(u"txtEditor"_s), u"/usr/bin/kate"_s);

    if (how == u"Escape"_s)
        QTest::keyClick(w.window.get(), Qt::Key_Escape);
    else if (how == u"close"_s)
        w.window->close();
    else
        w.click(how);

    QVERIFY(!w.window->isVisible());
    // Nothing changed in the window may reach the stored options, which stay at the defaults.
    QCOMPARE(lines(programOptions()), lines(ProgramOptions()));
}

void TestSettings::applyStoresAndKeepsTheWindowOpen()
{
    Opened w;
    w.click(u"ckUseAll"_s);
    w.click(u"optText"_s);
    // Apply stores the pending values but, unlike OK, leaves the window open.
    w.click(u"cmdApply"_s);
    QVERIFY(w.window->isVisible());
    ProgramOptions applied;
    applied.useAll = 1;
    applied.outputType = 2;
    QCOMPARE(lines(programOptions()), lines(applied));

    // What was applied stays; what came after it is dropped with Cancel.
    w.click(u"ckWriteEmpties"_s);
    // Cancel after Apply drops only the ckWriteEmpties click; what was applied stays stored.
    w.click(u"cmdCancel"_s);
    QCOMPARE(lines(programOptions()), lines(applied));
}

void TestSettings::resetSetsTheDefaultsAtOnce()
{
    // Every field changed and outputType 3, so Reset must overwrite each field and move the
    // selection back to optCodes.
    programOptions() = changedOptions();
    programOptions().outputType = 3;
    Opened w;
    w.click(u"ckAutoView"_s);
    // Reset stores the defaults at once, without OK; the ckAutoView click before it is lost.
    w.click(u"cmdResetOptions"_s);
    QCOMPARE(lines(programOptions()), lines(ProgramOptions()));

    // The controls show the defaults again.
    const ProgramOptions defaults;
    for (const TruthOption &option : kTruthOptions)
        QVERIFY2(w.checked(QString::fromLatin1(option.box)) == (defaults.*option.value == 1), option.box);
    QVERIFY(w.checked(u"ckAddComment"_s));
    QVERIFY(w.checked(u"optCodes"_s));
    QCOMPARE(w.window->pendingOutputType(), 1);
    QCOMPARE(w.find<QLineEdit>(u"txtBrowser"_s)->text(), defaults.browserProgram);
    // firstViewer is 0 by default, so txtBrowser is disabled; internalViewer is 1, so smart scroll
    // is enabled.
    QVERIFY(!w.find(u"txtBrowser"_s)->isEnabled());
    QVERIFY(w.find(u"ckSmartScroll"_s)->isEnabled());

    // Cancel does not undo a reset that has already been stored.
    w.click(u"cmdCancel"_s);
    QCOMPARE(lines(programOptions()), lines(ProgramOptions()));
}

void TestSettings::translationBoxesMirrorEachOther_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("mirror");
    QTest::newRow("on Text-Phrases") << u"ckAddComment"_s << u"ckAddTranslations"_s;
    QTest::newRow("on Comments") << u"ckAddTranslations"_s << u"ckAddComment"_s;
}

// Both boxes start checked: one click clears the clicked box and its mirror, and a second click
// checks the mirror again.
void TestSettings::translationBoxesMirrorEachOther()
{
    QFETCH(QString, clicked);
    QFETCH(QString, mirror);

    Opened w;
    w.click(clicked);
    QVERIFY(!w.checked(clicked));
    QVERIFY(!w.checked(mirror));
    w.click(clicked);
    QVERIFY(w.checked(mirror));
}

void TestSettings::viewerControlsFollowTheirBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("following");
    QTest::addColumn<bool>("enabledAtStart");

    QTest::newRow("preferred browser") << u"ckFirst_viewer"_s << QStringList{u"txtBrowser"_s, u"cmdFindBrowser"_s}
                                       << false;
    QTest::newRow("second editor") << u"ckSecond_viewer"_s << QStringList{u"txtEditor"_s, u"cmdFindEditor"_s} << false;
    QTest::newRow("built-in viewer") << u"ckInternal_Viewer"_s << QStringList{u"ckSmartScroll"_s} << true;
}

void TestSettings::viewerControlsFollowTheirBoxes()
{
    QFETCH(QString, box);
    QFETCH(QStringList, following);
    QFETCH(bool, enabledAtStart);

    Opened w;
    // All five dependent controls are watched, so a box that moves the wrong control fails too.
    const QStringList all{u"txtBrowser"_s, u"cmdFindBrowser"_s, u"txtEditor"_s, u"cmdFindEditor"_s, u"ckSmartScroll"_s};
    // Start states, which controls not in the row's list must keep throughout.
    QHash<QString, bool> before;
    for (const QString &name : all)
        before[name] = w.find(name)->isEnabled();

    // The first click moves the listed controls to the opposite of their start, the second brings
    // them back; for the built-in viewer row, smart scroll goes disabled, then enabled.
    for (const bool expected : {!enabledAtStart, enabledAtStart}) {
        w.click(box);
        for (const QString &name : all)
            QCOMPARE(w.find(name)->isEnabled(), following.contains(name) ? expected : before[name]);
    }
}

void TestSettings::smartScrollIsStoredAtOnce()
{
    {
        Opened w;
        w.click(u"ckSmartScroll"_s);
        // Stored without OK or Apply.
        QCOMPARE(programOptions().smartScroll, 0);
        // Switching the built-in viewer off and on shows the stored value.
        w.click(u"ckInternal_Viewer"_s);
        w.click(u"ckInternal_Viewer"_s);
        QVERIFY(!w.checked(u"ckSmartScroll"_s));
        // Cancel does not undo the stored value, which a fresh window then shows.
        w.click(u"cmdCancel"_s);
    }
    QCOMPARE(programOptions().smartScroll, 0);
    Opened again;
    QVERIFY(!again.checked(u"ckSmartScroll"_s));
}

void TestSettings::clipboardWarning_data()
{
    // Start values of the two options, the controls to click and how many warnings must appear.
    QTest::addColumn<bool>("autoGen");
    QTest::addColumn<bool>("toClipboard");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("warnings");

    const QString clip = u"ckToClipboard"_s;
    // Clicks check, clear and check the box; only the first check warns, so one warning per
    // window.
    QTest::newRow("auto-generate on: the first click warns, later ones do not")
        << true << false << QStringList{clip, clip, clip} << 1;
    QTest::newRow("auto-generate off: no click warns") << false << false << QStringList{clip, clip, clip} << 0;
    // A ckAutoGen click that OK has not stored yet still counts.
    QTest::newRow("auto-generate checked in the window, before OK")
        << false << false << QStringList{u"ckAutoGen"_s, clip} << 1;
    QTest::newRow("auto-generate cleared in the window") << true << false << QStringList{u"ckAutoGen"_s, clip} << 0;
    QTest::newRow("clearing the clipboard box does not warn") << true << true << QStringList{clip} << 0;
    // Starts checked: the first click clears it, the second checks it and warns.
    QTest::newRow("checking it again does") << true << true << QStringList{clip, clip} << 1;
    // The picture warns while the clipboard box is checked, but two clicks still give only one
    // warning.
    QTest::newRow("the picture warns while the clipboard box is checked")
        << true << true << QStringList{u"imgLogo"_s, u"imgLogo"_s} << 1;
    QTest::newRow("the picture with the clipboard box clear") << true << false << QStringList{u"imgLogo"_s} << 0;
    // Reset clears both options, yet checking them again in the same window gives no second
    // warning.
    QTest::newRow("Reset keeps the warning given")
        << true << false << QStringList{clip, u"cmdResetOptions"_s, u"ckAutoGen"_s, clip} << 1;
}

void TestSettings::clipboardWarning()
{
    QFETCH(bool, autoGen);
    QFETCH(bool, toClipboard);
    QFETCH(QStringList, clicks);
    QFETCH(int, warnings);

    // Set before the window opens, so it loads them.
    programOptions().autoGen = autoGen;
    programOptions().toClipboard = toClipboard;
    Opened w;
    for (const QString &name : clicks)
        w.click(name);

    QCOMPARE(w.dialogs.messages.size(), warnings);
    for (const RecordingDialogs::Shown &shown : std::as_const(w.dialogs.messages)) {
        QCOMPARE(shown.title, QString()); // the program's title
        QCOMPARE(shown.text, kWarning);
        // Each warning offers only an OK button.
        QCOMPARE(shown.buttons, UserDialogs::Buttons::Ok);
    }
    // The warning changes nothing.
    QCOMPARE(programOptions().toClipboard, toClipboard ? 1 : 0);
}

void TestSettings::browseForAProgram_data()
{
    // An empty chosen name stands for a cancelled dialog; startInTextFolder points the editor path
    // into a temporary folder.
    QTest::addColumn<QString>("viewerBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("textBox");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("startInTextFolder");

    const QString browser = u"Select the XML Browser Program... "_s;
    const QString editor = u"Select the XML/Text Editor Program... "_s;
    QTest::newRow("browser chosen") << u"ckFirst_viewer"_s << u"cmdFindBrowser"_s << u"txtBrowser"_s << browser
                                    << u"/usr/bin/firefox"_s << false;
    QTest::newRow("browser dialog cancelled")
        << u"ckFirst_viewer"_s << u"cmdFindBrowser"_s << u"txtBrowser"_s << browser << QString() << false;
    QTest::newRow("editor chosen") << u"ckSecond_viewer"_s << u"cmdFindEditor"_s << u"txtEditor"_s << editor
                                   << u"/usr/bin/kate"_s << false;
    QTest::newRow("editor dialog cancelled")
        << u"ckSecond_viewer"_s << u"cmdFindEditor"_s << u"txtEditor"_s << editor << QString() << false;
    QTest::newRow("starts in the folder of the program named")
        << u"ckSecond_viewer"_s << u"cmdFindEditor"_s << u"txtEditor"_s << editor << u"/usr/bin/kate"_s << true;
}

void TestSettings::browseForAProgram()
{
    QFETCH(QString, viewerBox);
    QFETCH(QString, button);
    QFETCH(QString, textBox);
    QFETCH(QString, title);
    QFETCH(QString, chosen);
    QFETCH(bool, startInTextFolder);

    // A real folder, removed when the test ends, so the start folder can be checked against its
    // path.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Set before opening, so the window loads the path and starts the dialog in its folder.
    if (startInTextFolder)
        programOptions().editorProgram = folder.filePath(u"myeditor"_s);
    Opened w;
    auto *text = w.find<QLineEdit>(textBox);
    const QString before = text->text();
    // The box is checked first because the browse button starts disabled.
    w.click(viewerBox);
    // Queued empty in the cancelled rows, which must leave the text box as it was.
    w.dialogs.queueFileName(chosen);
    w.click(button);

    // One press asks for exactly one file, with the row's title and a fixed filter.
    QCOMPARE(w.dialogs.fileRequests.size(), 1);
    const RecordingDialogs::FileRequest &request = w.dialogs.fileRequests.constFirst();
    QCOMPARE(request.title, title);
    QCOMPARE(request.filter, u"All Files (*);;Programs (*)"_s);
    QCOMPARE(request.selectedFilter, u"Programs (*)"_s);
    QCOMPARE(request.startFolder, startInTextFolder ? folder.path() : u"/usr/bin"_s);
    // A chosen name replaces the text; a cancelled dialog leaves the earlier text.
    QCOMPARE(text->text(), chosen.isEmpty() ? before : chosen);
    // Nothing is started or shown from here.
    QVERIFY(w.dialogs.shellCalls.isEmpty());
}

void TestSettings::optionsCommandOpensOneWindow()
{
    // The main-window fixture, loaded and shown, is the one that holds the Options... command
    // button.
    browser::testing::Started s({});
    QVERIFY(s.load());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));

    auto *command = s.find<QPushButton>(u"cmdOpitions"_s);
    QTest::mouseClick(command, Qt::LeftButton);
    // The options window is a child of the main window, found by object name, yet still a
    // top-level window.
    QPointer<SettingsWindow> opened = s.window->findChild<SettingsWindow *>(u"frmSettings"_s);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened.data()));
    QVERIFY(!opened->isModal());
    QVERIFY(opened->isWindow());

    // While it is open, the command brings the same window to the front.
    s.window->activateWindow();
    QTRY_VERIFY(s.window->isActiveWindow());
    QTest::mouseClick(command, Qt::LeftButton);
    // A second click opens no second window; the main window hands back the same one.
    QCOMPARE(s.window->findChildren<SettingsWindow *>().size(), 1);
    QCOMPARE(s.window->settingsWindow(), opened.data());
    QTRY_VERIFY(opened->isActiveWindow());

    // The main window stays usable while it is open.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(s.find<QPushButton>(u"cmdAbout"_s)->isEnabled());

    // Cancel destroys the window, which clears the QPointer, and the main window forgets it.
    QTest::mouseClick(child<QPushButton>(opened.data(), u"cmdCancel"_s), Qt::LeftButton);
    QTRY_VERIFY(opened.isNull());
    QVERIFY(s.window->settingsWindow() == nullptr);
}

void TestSettings::eachOpeningLoadsTheOptionsAndWarnsAfresh()
{
    browser::testing::Started s({});
    QVERIFY(s.load());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    auto *command = s.find<QPushButton>(u"cmdOpitions"_s);

    // qFatal rather than QVERIFY, because QVERIFY returns nothing, which a lambda that returns a
    // window cannot do.
    const auto open = [&] {
        QTest::mouseClick(command, Qt::LeftButton);
        SettingsWindow *window = s.window->settingsWindow();
        if (!window || !QTest::qWaitForWindowExposed(window))
            qFatal("Options... showed no window");
        return window;
    };
    // Like Opened::click, but for any window and without the visibility check; the click lands at
    // x 8, over the indicator.
    const auto click = [](SettingsWindow *window, const QString &name) {
        auto *tabs = child<QTabWidget>(window, u"tabOptions"_s);
        QWidget *control = child<QWidget>(window, name);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(control))
                tabs->setCurrentIndex(tab);
        }
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    };

    QPointer<SettingsWindow> first = open();
    // ckAutoGen is checked before the clipboard box, so checking the clipboard box warns once.
    click(first, u"ckAutoGen"_s);
    click(first, u"optBoth"_s);
    click(first, u"ckToClipboard"_s);
    QCOMPARE(s.dialogs.messages.size(), 1);
    // OK stores the pending values and destroys the window.
    QTest::mouseClick(child<QPushButton>(first, u"cmdOK"_s), Qt::LeftButton);
    QTRY_VERIFY(first.isNull());
    QCOMPARE(programOptions().autoGen, 1);
    QCOMPARE(programOptions().outputType, 3);
    QCOMPARE(programOptions().toClipboard, 1);

    // The next opening shows what OK stored, and warns again on the next click that calls for it.
    QPointer<SettingsWindow> second = open();
    QVERIFY(child<QCheckBox>(second, u"ckAutoGen"_s)->isChecked());
    QVERIFY(child<QRadioButton>(second, u"optBoth"_s)->isChecked());
    QVERIFY(child<QCheckBox>(second, u"ckToClipboard"_s)->isChecked());
    // Loading options that already call for a warning shows nothing.
    QCOMPARE(s.dialogs.messages.size(), 1); // loading warns of nothing
    // The first click clears the box and the second checks it, which warns; the warning given by
    // the first window does not count here.
    click(second, u"ckToClipboard"_s);
    click(second, u"ckToClipboard"_s);
    QCOMPARE(s.dialogs.messages.size(), 2);
    QCOMPARE(s.dialogs.messages.last().text, kWarning);
}

TESSERA_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
