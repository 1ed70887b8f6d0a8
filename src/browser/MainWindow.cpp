/*
 * Main browser window. The constructor builds the layout, points both data sources at the example
 * registry, and wires the read-only box and buttons. load() prepares start-up in a fixed order. It
 * sets options and version, places the progress bar, and makes the program folder current, failing
 * if it cannot. It hides the grid and turns commands off, sets the report template and connection
 * pieces, and checks the support files. Each step appends to the details panel log. Database
 * errors and LoadError are shown as a message and make load() return false. The read-only box
 * governs grid editing, the edit button's text and whether Add and Delete are shown.
 */
#include "MainWindow.h"

#include "ComboUtil.h"
#include "DetailsPanel.h"
#include "ProgramFolder.h"
#include "ProgramOptions.h"
#include "ProgramVersion.h"
#include "ReportStatus.h"
#include "SupportFiles.h"
#include "TextUtil.h"
#include "UserDialogs.h"
#include "WordDocument.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace tessera::browser {

using namespace Qt::StringLiterals;
namespace files = registry::files;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips)
{
    // Integer division: the progress bar's 3720 twips become 248 pixels.
    return twips / kTwipsPerPixel;
}

// The bulk report's progress bar stands at this height over the list.
constexpr int kProgressBarTopTwips = 3720;

// An error of start-up that did not come from the database layer.
struct LoadError {
    // LoadError is thrown and caught only within load().
    int number = 0;
    QString description;
};

} // namespace

MainWindow::MainWindow(UserDialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs)
{
    buildMainWindowLayout(this, m_c);
    createReportDocument();

    // Both sources are laid out over the example registry; loading repoints them.
    for (db::DataSource *source : {&m_adoDataSource, &m_adodcTemp}) {
        source->setConnectionText(files::connectionText(files::ExampleRegistry));
        source->setSelection(u"SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"_s);
    }

    connect(m_c.ckReadOnly, &QCheckBox::toggled, this, &MainWindow::applyReadOnlyBox);
    connect(m_c.cmdDone, &QPushButton::clicked, this, &MainWindow::close);
    connectCommands();
}

MainWindow::~MainWindow() = default;

bool MainWindow::load()
{
    try {
        InitOptions();
        m_c.lbRev->setText(ProgramVersion().text());

        m_fileLoaded = false;
        m_editWindowPlace = {};
        m_xmlWindowPlace = {};
        placeProgressBar();

        // Support files are found relative to the program folder, so load() fails if it cannot
        // become the current folder.
        if (!QDir::setCurrent(programFolder()))
            throw LoadError{76, u"Path not found"_s};

        showWaitingForFile();
        SetCommandState(u"Off"_s);

        m_bulkTemplateName = reports::TemplateName;
        m_bulkReportName = reports::BulkReportName;
        // The bulk report's style file is taken from the program folder.
        m_wordDocument->setStyleFile(inProgramFolder(m_bulkTemplateName));

        m_connectionHead = files::ConnectionHead;
        m_connectionTail = files::ConnectionTail;
        m_controlFileName = files::ControlDatabase;
        // The entry list source is cleared, so no registry counts as open until one is chosen.
        m_adoDataSource.setConnectionText(QString());

        // With the box unchecked this shows the caution message during load. The text it writes to
        // the panel is then replaced by checkSupportFiles.
        applyReadOnlyBox();
        m_c.frameDisplay->setEnabled(false);

        // checkSupportFiles begins with setPanelText, so the log starts fresh here and the lines
        // below are appended after it.
        checkSupportFiles();

        setWindowTitle(productName() + u"   [Revision "_s + ProgramVersion().text() + u"]"_s);

        appendPanelText(u"  Checking for updated application release...  "_s
                        u" ... internet ping disabled.\r\n"_s);
        appendPanelText(u"  Checking for updated template control file... "_s
                        u" ... internet ping disabled.\r\n"_s);
    } catch (const db::DbException &e) {
        // Both kinds of error are shown as "number  -  description" after the same heading.
        m_dialogs.message(QString(), u"Unexpected Error during main form load: "_s
                                         + QString::number(e.number()) + u"  -  "_s + e.description());
        return false;
    } catch (const LoadError &e) {
        m_dialogs.message(QString(), u"Unexpected Error during main form load: "_s
                                         + QString::number(e.number) + u"  -  "_s + e.description);
        return false;
    }
    return true;
}

void MainWindow::showWaitingForFile()
{
    // Until a file is chosen, only the start-up label shows in place of the grid, codes and their
    // labels.
    for (QWidget *w : std::initializer_list<QWidget *>{m_c.dgRegistry, m_c.regCode, m_c.regStatus, m_c.faddCode,
                                                        m_c.lbReg, m_c.lbFadd, m_c.lbSelect})
        w->hide();
    m_c.lbStartUp->show();
}

void MainWindow::checkSupportFiles()
{
    setPanelText(u"Loading application files...\r\n"_s);

    appendPanelText(u"  Checking for template control file... "_s);
    const QString controlPath = inProgramFolder(m_controlFileName);
    if (FileExists(controlPath)) {
        // The template source is pointed at the control file before its Find_Fields words fill the
        // search-field list. Log lines from loading the list go to the panel.
        m_adodcTemp.setConnectionText(m_connectionHead + controlPath + m_connectionTail);
        editor::LoadWordList(m_c.cbSearchField, u"Find_Fields"_s, m_adodcTemp,
                             [this](const QString &text) { appendPanelText(text); });
        // A choice-only list shows nothing until the steward picks a word.
        m_c.cbSearchField->setCurrentIndex(-1);
        appendPanelText(u"  ... templates linked for use.\r\n"_s);
    } else {
        appendPanelText(u" ... FILE NOT FOUND ["_s + m_controlFileName
                        + u"]  Suggest you fix this. \r\n\r\n"_s);
    }

    appendPanelText(u"  Checking for ITIS phase data base file... "_s);
    // Only the file's presence is checked here; it is not opened.
    if (FileExists(inProgramFolder(files::ItisDatabase))) {
        appendPanelText(u" ... file found.  Loaded as READ-ONLY. \r\n"_s);
    } else {
        appendPanelText(u" ... file not found ["_s + files::ItisDatabase + u"].  \r\n"_s
                        + u"       Will not be able to make XML expressions that use these codes. \r\n"_s);
    }

    appendPanelText(u"  Checking for primary data base file... "_s);
    if (FileExists(inProgramFolder(files::ExampleRegistry))) {
        appendPanelText(u" ... file found.  Loaded as READ-ONLY. \r\n"_s);
    } else {
        // A missing example registry is reported with its full path under the program folder.
        appendPanelText(u" ... file not found ["_s + programFolder() + u"/"_s + files::ExampleRegistry
                        + u"].  Please select a file to begin. \r\n"_s);
    }
}

void MainWindow::SetCommandState(const QString &state)
{
    // Only the exact lowercase "on" enables the commands. "Off", or even "On", disables them.
    const bool on = state == u"on"_s;
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_c.cmdEdit, m_c.cmdCrossLink, m_c.cmdExport, m_c.cmdPublish, m_c.cmdFilter,
             m_c.cmdMakeXMLOne, m_c.cmdRuleCheck, m_c.cmdBulkReport, m_c.ckReadOnly, m_c.cmdAdd,
             m_c.cmdDelete})
        w->setEnabled(on);
    // All comes on only while a filter is in force.
    if (!on)
        m_c.cmdAll->setEnabled(false);
    // Any change of command state clears the link count.
    m_c.lbLinkCnt->clear();
}

bool MainWindow::isReadOnly() const
{
    return m_c.ckReadOnly->isChecked();
}

void MainWindow::applyReadOnlyBox()
{
    if (isReadOnly()) {
        // Read-only mode turns off grid editing, relabels Edit as View and hides Add and Delete.
        m_c.dgRegistry->setEditTriggers(QAbstractItemView::NoEditTriggers);
        setPanelText(u"Database is in READ-OLNY mode.  \r\n\r\nChanges NOT allowed to db"_s);
        m_c.cmdEdit->setText(u"&View"_s);
        setWindowTitle(productName() + u"     [file in read only mode]"_s);
        m_c.cmdAdd->hide();
        m_c.cmdDelete->hide();
    } else {
        setPanelText(u"Database is in READ-WRITE mode. \r\n\r\nChanges now allowed to db"_s);
        m_c.cmdEdit->setText(u"&Edit"_s);
        // The caution message blocks, and it appears each time read-write mode is applied.
        m_dialogs.message(u"Caution:"_s,
                          u"Be very careful not to mung your own data. There is no undo feature.\r\n"_s
                          u"Changes are saved to the database as they occur.\r\n"_s
                          u"We suggest you always make a backup copy of your file first."_s,
                          UserDialogs::Icon::Warning, UserDialogs::Buttons::Ok);
        setWindowTitle(productName() + u"     [file in EDIT MODE]"_s);
        m_c.cmdAdd->show();
        m_c.cmdDelete->show();
    }
}

QString MainWindow::panelText() const
{
    return m_c.lbMiscText->panelText();
}

void MainWindow::setPanelText(const QString &text)
{
    m_c.lbMiscText->setPanelText(text);
}

void MainWindow::appendPanelText(const QString &text)
{
    m_c.lbMiscText->appendPanelText(text);
}

void MainWindow::placeProgressBar()
{
    const QRect list = m_c.listArea->geometry();
    // The bar spans the list's width at a fixed height of 248 pixels. raise() keeps it above the
    // list.
    m_c.ProgressBar->setGeometry(list.left(), twipsToPixels(kProgressBarTopTwips), list.width(),
                                 m_c.ProgressBar->sizeHint().height());
    m_c.ProgressBar->raise();
}

void MainWindow::changeEvent(QEvent *event)
{
    // Support files are found by name in the program folder, the current folder while
    // this window is active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QDir::setCurrent(programFolder());
    // The event is always passed on to QMainWindow, whatever the activation state.
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A bulk report keeps the window until it ends: the document would go half written.
    if (m_bulkReportRunning) {
        event->ignore();
        return;
    }
    // An open report is finished before the window closes.
    finishOpenReport();
    QMainWindow::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The list's geometry changes with the window, so the bar is placed again.
    placeProgressBar();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Geometry is final only once the window is shown, so the bar is placed again here.
    placeProgressBar();
}

} // namespace tessera::browser
