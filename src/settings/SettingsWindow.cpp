#include "SettingsWindow.h"

#include "ProgramOptions.h"
#include "UserDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <utility>
#include <vector>

namespace tessera::settings {

using namespace Qt::StringLiterals;

namespace {

// The check boxes that show an option of their own. ckAddComment is not among them: it
// shows the same option as ckAddTranslations.
std::vector<std::pair<QCheckBox *, int ProgramOptions::*>> optionBoxes(const SettingsControls &c)
{
    return {
        {c.ckUseAll, &ProgramOptions::useAll},
        {c.ckAutoView, &ProgramOptions::autoView},
        {c.ckAutoGen, &ProgramOptions::autoGen},
        {c.ckShowMinorCodes, &ProgramOptions::showMinorCodes},
        {c.ckUseTypePrompt, &ProgramOptions::useTypePrompt},
        {c.ckUseSevPrompt, &ProgramOptions::useSevPrompt},
        {c.ckUseKeyword, &ProgramOptions::useKeyword},
        {c.ckRemovePreComments, &ProgramOptions::removePreComments},
        {c.ckPreStop, &ProgramOptions::preStop},
        {c.ckAddTimeStamps, &ProgramOptions::addTimeStamps},
        {c.ckAddXMLComments, &ProgramOptions::addXmlComments},
        {c.ckAddTranslations, &ProgramOptions::addTranslations},
        {c.ckAddGenTimes, &ProgramOptions::addGenTimes},
        {c.ckRemovePostComments, &ProgramOptions::removePostComments},
        {c.ckPostStop, &ProgramOptions::postStop},
        {c.ckWriteEmpties, &ProgramOptions::writeEmpties},
        {c.ckToClipboard, &ProgramOptions::toClipboard},
        {c.ckInternal_Viewer, &ProgramOptions::internalViewer},
        {c.ckSmartScroll, &ProgramOptions::smartScroll},
        {c.ckFirst_viewer, &ProgramOptions::firstViewer},
        {c.ckSecond_viewer, &ProgramOptions::secondViewer},
    };
}

int truthValue(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// Windows programs carry the .exe extension; programs here carry none, so the Programs
// entry shows every file, as its Windows counterpart showed every program.
const QString kProgramFilter = u"Programs (*)"_s;
const QString kProgramFilters = u"All Files (*);;"_s + kProgramFilter;

// Where the desktop keeps the programs a person would pick as a browser or an editor.
const QString kProgramsFolder = u"/usr/bin"_s;

} // namespace

SettingsWindow::SettingsWindow(UserDialogs &dialogs, QWidget *parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(u"frmSettings"_s);
    setWindowTitle(u"Options"_s);
    setModal(false);
    m_c = buildSettingsControls(this);

    // The option buttons without behaviour start on the steward's own choices.
    m_c.optHelpforUsers->setChecked(true);
    m_c.Option1->setChecked(true);

    const SettingsControls &c = m_c;
    connect(c.ckAddComment, &QCheckBox::clicked, this, [this](bool on) { m_c.ckAddTranslations->setChecked(on); });
    connect(c.ckAddTranslations, &QCheckBox::clicked, this, [this](bool on) { m_c.ckAddComment->setChecked(on); });
    connect(c.ckAutoGen, &QCheckBox::clicked, this, [this](bool on) { m_autoGenState = on; });
    connect(c.ckFirst_viewer, &QCheckBox::clicked, this, [this] { enableViewerControls(); });
    connect(c.ckSecond_viewer, &QCheckBox::clicked, this, [this] { enableViewerControls(); });
    connect(c.ckInternal_Viewer, &QCheckBox::clicked, this, [this] { ckInternal_Viewer_Click(); });
    // Smart Scroll is stored at once, not only on OK.
    connect(c.ckSmartScroll, &QCheckBox::clicked, this, [](bool on) { programOptions().smartScroll = on ? 1 : 0; });
    connect(c.ckToClipboard, &QCheckBox::clicked, this, [this] { ckToClipboard_Click(); });
    c.imgLogo->installEventFilter(this);

    const std::pair<QRadioButton *, int> outputTypes[] = {{c.optCodes, 1}, {c.optText, 2}, {c.optBoth, 3}};
    for (const auto &[button, type] : outputTypes)
        connect(button, &QRadioButton::clicked, this, [this, type = type] { m_pendingOutputType = type; });

    connect(c.cmdFindBrowser, &QPushButton::clicked, this,
            [this] { chooseProgram(m_c.txtBrowser, u"Select the XML Browser Program... "_s); });
    connect(c.cmdFindEditor, &QPushButton::clicked, this,
            [this] { chooseProgram(m_c.txtEditor, u"Select the XML/Text Editor Program... "_s); });
    connect(c.cmdResetOptions, &QPushButton::clicked, this, &SettingsWindow::cmdResetOptions_Click);
    connect(c.cmdOK, &QPushButton::clicked, this, &SettingsWindow::cmdOK_Click);
    connect(c.cmdCancel, &QPushButton::clicked, this, &SettingsWindow::cmdCancel_Click);
    connect(c.cmdApply, &QPushButton::clicked, this, &SettingsWindow::cmdApply_Click);

    m_clipboardWarned = false;
    loadControls();
    setFixedSize(sizeHint());
}

void SettingsWindow::loadControls()
{
    const ProgramOptions &options = programOptions();
    for (const auto &[box, value] : optionBoxes(m_c))
        box->setChecked(options.*value != 0);
    m_c.ckAddComment->setChecked(m_c.ckAddTranslations->isChecked());

    m_autoGenState = options.autoGen != 0;

    m_pendingOutputType = options.outputType;
    QRadioButton *const outputTypes[] = {m_c.optCodes, m_c.optText, m_c.optBoth};
    for (int type = 1; type <= 3; ++type) {
        QRadioButton *button = outputTypes[type - 1];
        // Exclusive buttons cannot all be cleared; an unknown type selects none.
        button->setAutoExclusive(false);
        button->setChecked(type == m_pendingOutputType);
        button->setAutoExclusive(true);
    }

    m_c.txtBrowser->setText(options.browserProgram);
    m_c.txtEditor->setText(options.editorProgram);

    enableViewerControls();
    m_c.ckSmartScroll->setChecked(options.smartScroll != 0);
}

void SettingsWindow::storeControls()
{
    ProgramOptions &options = programOptions();
    for (const auto &[box, value] : optionBoxes(m_c))
        options.*value = truthValue(box);
    options.outputType = m_pendingOutputType;
    options.browserProgram = m_c.txtBrowser->text();
    options.editorProgram = m_c.txtEditor->text();
}

void SettingsWindow::enableViewerControls()
{
    const bool browser = m_c.ckFirst_viewer->isChecked();
    m_c.txtBrowser->setEnabled(browser);
    m_c.cmdFindBrowser->setEnabled(browser);
    const bool editor = m_c.ckSecond_viewer->isChecked();
    m_c.txtEditor->setEnabled(editor);
    m_c.cmdFindEditor->setEnabled(editor);
    m_c.ckSmartScroll->setEnabled(m_c.ckInternal_Viewer->isChecked());
}

void SettingsWindow::ckInternal_Viewer_Click()
{
    enableViewerControls();
    m_c.ckSmartScroll->setChecked(programOptions().smartScroll != 0);
}

void SettingsWindow::ckToClipboard_Click()
{
    // The warning speaks of output placed on the clipboard: it is due only while the box
    // is checked, and once per opening.
    if (!m_autoGenState || m_clipboardWarned || !m_c.ckToClipboard->isChecked())
        return;
    m_dialogs.message(QString(),
                      u"You have selected to place the XML output on the clipboard and to allow auto message "_s
                      u"generation.  This combination can produce large amounts of data and may be slow. "_s,
                      UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    m_clipboardWarned = true;
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c.imgLogo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ckToClipboard_Click();
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::chooseProgram(QLineEdit *target, const QString &title)
{
    const QFileInfo current(target->text());
    const QString startFolder =
        current.isAbsolute() && current.dir().exists() ? current.absolutePath() : kProgramsFolder;
    const QString chosen = m_dialogs.openFileName(title, startFolder, kProgramFilters, kProgramFilter);
    if (!chosen.isEmpty())
        target->setText(chosen);
}

void SettingsWindow::cmdResetOptions_Click()
{
    // The defaults hold at once: a later Cancel keeps them.
    SetDefaultOptions();
    loadControls();
}

void SettingsWindow::cmdOK_Click()
{
    storeControls();
    accept();
}

void SettingsWindow::cmdCancel_Click()
{
    reject();
}

void SettingsWindow::cmdApply_Click()
{
    // Stores what the window shows and leaves it open, so that a later Cancel or closing
    // the window keeps what was applied.
    storeControls();
}

} // namespace tessera::settings
