/*
 * Drives the converter's only window. The button handlers read the options from the check boxes
 * and hand a run to the Converter, which reports back through this form's RunReport overrides:
 * status, transcript, alerts, progress and busy state. Status text is stored on every call, but
 * while a run is busy it is painted at most once per 50 milliseconds, and it is painted once more
 * when the run ends. The verbose box mirrors the transcript incrementally, tracking how much text
 * and how many cuts it has already shown. Heights are given in twips and divided by 15 to get
 * pixels.
 */
#include "MainForm.h"

#include "ConverterVersion.h"
#include "FileView.h"
#include "ProgramFolder.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace tessera::converter {

namespace {
const QLatin1StringView kCrLf("\r\n");
// The progress bar always uses the range 0 to 10000, and any qint64 maximum is scaled into it.
constexpr int kProgressSteps = 10000;
// The status label shows no more of a message than fits a few lines of the window: laying
// out a skipped line of megabytes (a binary file) would stall the window at every repaint.
constexpr qsizetype kShownStatus = 2000;
} // namespace

// The converter receives this form as the target of its reports.
MainForm::MainForm(UserDialogs &dialogs, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs), m_converter(*this, programFolder)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("Registry Output Converter"));
    m_ui.build(this);
    setFixedWidth(600);

    connect(m_ui.cmdBrowse, &QPushButton::clicked, this, &MainForm::cmdBrowse_Click);
    connect(m_ui.cmdViewSource, &QPushButton::clicked, this, &MainForm::cmdViewSource_Click);
    connect(m_ui.cmdViewOut, &QPushButton::clicked, this, &MainForm::cmdViewOut_Click);
    connect(m_ui.cmdASN, &QPushButton::clicked, this, [this] { runOutput(OutputStyle::Asn); });
    connect(m_ui.cmdXML, &QPushButton::clicked, this, [this] { runOutput(OutputStyle::Xml); });
    connect(m_ui.cmdAccess, &QPushButton::clicked, this, [this] { runOutput(OutputStyle::Access); });
    connect(m_ui.ckVerbose, &QCheckBox::clicked, this, &MainForm::ckVerbose_Click);
    connect(m_ui.cmdQuit, &QPushButton::clicked, this, &QWidget::close);

    // An installed program folder is read-only: the outputs go to the user's data folder.
    const QString writable = writableFolderFor(programFolder);
    // outputFolder is set only when the writable folder differs from the program folder; load()
    // mentions it in the greeting only when it is set.
    if (writable != programFolder)
        m_converter.outputFolder = writable;
}

void MainForm::load()
{
    m_ui.lbVerision->setText(QLatin1String("Rev ") + ConverterVersion().text());
    // Twips are converted to pixels by integer division: 100/15 and 700/15 give 6 and 46.
    move(100 / TwipsPerPixel, 700 / TwipsPerPixel);
    m_ui.ckVerbose->setChecked(false);
    // Starting at the normal height also hides the transcript box.
    setHeightTwips(NormalHeightTwips);
    setStatus(QLatin1String("Ready for use...") + kCrLf + QLatin1String("    Select the data file to process, ") + kCrLf
              + QLatin1String("    Pick your options, Then press an output. ")
              + (m_converter.outputFolder.isEmpty()
                     ? QString()
                     : kCrLf + QLatin1String("    The program folder is read-only; outputs go to: ")
                           + m_converter.outputFolder));
}

// The transcript box is visible only at the verbose height. 9075 twips give 605 pixels and 11640
// give 776.
void MainForm::setHeightTwips(int twips)
{
    m_ui.txtVerbose->setVisible(twips == VerboseHeightTwips);
    setFixedHeight(twips / TwipsPerPixel);
}

// runOutput reads these values afresh at every button press, so changes made between runs take
// effect.
ReaderOptions MainForm::currentOptions() const
{
    ReaderOptions o;
    o.trimTags = m_ui.ckTrimTags->isChecked();
    o.trimContent = m_ui.ckTrimContent->isChecked();
    o.trimContentSmart = m_ui.ckTrimContentSmart->isChecked();
    o.spaceInStartTag = m_ui.ckSpaceInStartTag->isChecked();
    o.spaceInEndTag = m_ui.ckSpaceInEndTag->isChecked();
    o.doTags = m_ui.ckDoTags->isChecked();
    o.skipEmptyXml = m_ui.ckSkipEmptyXML->isChecked();
    o.verbose = m_ui.ckVerbose->isChecked();
    return o;
}

void MainForm::cmdBrowse_Click()
{
    const QString folder = m_converter.programFolder();
    const QString picked = m_dialogs.openFileName(QStringLiteral("Select the database program to use... "), folder,
                                                  QStringLiteral("All Files (*);;Text Files (*.txt)"),
                                                  QStringLiteral("All Files (*)"));
    // An empty pick leaves the source box as it is; a picked path that does not exist clears the
    // box.
    if (picked.isEmpty())
        return;
    if (!QFileInfo::exists(picked)) {
        m_ui.txSource->clear();
        return;
    }
    // Inside the program folder the path is kept relative to it, so that it still works
    // when the folder moves.
    m_ui.txSource->setText(pathRelativeToFolder(picked, folder));
}

void MainForm::cmdViewSource_Click()
{
    const QString source = m_ui.txSource->text();
    setStatus(source.isEmpty()
                  ? QStringLiteral("Opening base directory we are running in (as no file has been entered yet).")
                  : QLatin1String("Opening file: ") + source + QLatin1String(" for viewing."));
    // With an empty source, FileView receives the empty path together with the program folder.
    FileView(m_dialogs, source, m_converter.programFolder());
}

void MainForm::cmdViewOut_Click()
{
    // This message is set only when there is no status yet, so the last run's message stays on
    // screen.
    if (m_status.isEmpty())
        setStatus(QLatin1String("Opening file: ") + m_converter.outFile() + QLatin1String(" for viewing."));
    FileView(m_dialogs, m_converter.outFile(), m_converter.programFolder());
}

void MainForm::ckVerbose_Click()
{
    if (m_ui.ckVerbose->isChecked()) {
        setStatus(QLatin1String("Verbose process reporting enabled... ") + kCrLf
                  + QLatin1String("    You will painfully see every line being processed.") + kCrLf
                  + QLatin1String("    This is only useful when hunting down a problem line."));
        setHeightTwips(VerboseHeightTwips);
    } else {
        setStatus(QStringLiteral("Verbose process reporting disabled."));
        setHeightTwips(NormalHeightTwips);
    }
    // repaint() paints the label immediately instead of waiting for the event loop.
    m_ui.lbStatus->repaint();
}

void MainForm::runOutput(OutputStyle style)
{
    // Each style has its own name box: ASN uses txtOut1, XML uses txtOut2 and Access uses txtOut3.
    QLineEdit *nameBox = style == OutputStyle::Asn ? m_ui.txtOut1 : style == OutputStyle::Xml ? m_ui.txtOut2 : m_ui.txtOut3;
    m_converter.options = currentOptions();
    const Converter::Outcome outcome = m_converter.run(style, m_ui.txSource->text(), nameBox->text());
    // showStatus bypasses setStatus's throttle, so the final message is painted even when it
    // arrived within 50 ms of the previous paint.
    showStatus(); // the run's last words
    switch (outcome) {
    case Converter::Outcome::SourceMissing:
        m_ui.txSource->setFocus();
        return;
    case Converter::Outcome::NeedsName:
        m_dialogs.message(QStringLiteral("Name the output"),
                          QStringLiteral("You must enter the name of the output file first. One will be suggested for you."),
                          UserDialogs::Icon::Information);
        nameBox->setText(defaultOutputName(style));
        return;
    case Converter::Outcome::Failed:
    case Converter::Outcome::UnusableControlFile:
        // Nothing finished to look at.
        return;
    // These outcomes leave an output file behind, so Auto View may open it.
    case Converter::Outcome::Finished:
    case Converter::Outcome::FinishedAtFatal:
    case Converter::Outcome::MissingSupportFile:
        break;
    }
    if (m_ui.ckView->isChecked())
        cmdViewOut_Click();
}

void MainForm::setStatus(const QString &text)
{
    m_status = text;
    // During a run the label shows the newest message a few times a second, which is all an
    // eye can follow; a file of a million entries sends a message for each of them.
    if (m_running && m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < 50)
        return;
    // Outside a run, or before the first paint, every message is painted at once.
    showStatus();
}

void MainForm::showStatus()
{
    // Only the first 2000 characters are shown, marked "...cut..."; m_status keeps the whole text
    // for status().
    m_ui.lbStatus->setText(m_status.size() > kShownStatus ? m_status.left(kShownStatus) + QLatin1String("...cut...")
                                                         : m_status);
    m_ui.lbStatus->repaint();
    // Restarts the 50 ms window that setStatus checks.
    m_sinceRepaint.start();
}

QString MainForm::status() const
{
    return m_status;
}

void MainForm::transcriptChanged(const QString &, const QString &whole)
{
    // Loading the whole transcript again for every line made a verbose run crawl: the box
    // gains only the new text, and is filled afresh (with at most a cut-back transcript)
    // only after the transcript was cut.
    QPlainTextEdit *box = m_ui.txtVerbose;
    // The box is reloaded when the cut count has changed or the transcript is now shorter than
    // what the box shows. Otherwise only the text after m_shownTranscript is inserted: with 12000
    // characters shown and 12040 now, 40 characters are appended.
    if (m_converter.transcriptCuts() != m_shownCuts || whole.size() < m_shownTranscript) {
        box->setPlainText(whole);
        m_shownCuts = m_converter.transcriptCuts();
    } else {
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        end.insertText(whole.sliced(m_shownTranscript));
    }
    m_shownTranscript = whole.size();
    // Keeps the newest line in view.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}

void MainForm::alert(const QString &title, const QString &text, UserDialogs::Icon icon)
{
    m_dialogs.message(title, text, icon, UserDialogs::Buttons::Ok);
}

void MainForm::progress(qint64 value, qint64 maximum)
{
    // A negative maximum hides the bar. The range is set only when the bar becomes visible.
    if (maximum < 0) {
        m_ui.ProgressBar->setVisible(false);
        return;
    }
    if (!m_ui.ProgressBar->isVisible()) {
        m_ui.ProgressBar->setRange(0, kProgressSteps);
        m_ui.ProgressBar->setVisible(true);
    }
    // A maximum of zero shows a full bar. Otherwise the value is scaled to 10000 steps, so 250 of
    // 1000 gives 2500.
    const int step = maximum <= 0 ? kProgressSteps : static_cast<int>(value * kProgressSteps / maximum);
    // Repainting only when the step changes keeps frequent calls cheap.
    if (step != m_ui.ProgressBar->value()) {
        m_ui.ProgressBar->setValue(step);
        m_ui.ProgressBar->repaint();
    }
}

// The final status is painted when the run ends. Qt's override cursor works as a stack, so each
// busy call needs a matching not-busy call to restore the cursor.
void MainForm::setBusy(bool busy)
{
    m_running = busy;
    if (!busy)
        showStatus();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace tessera::converter
