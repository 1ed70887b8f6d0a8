/*
 * Builds a modal dialog in which the user picks one of four export formats, the tables and the
 * naming options, then runs the export and shows its outcome. buildControls creates, lays out and
 * wires the widgets; Form_Load then disables the table boxes for tables the open file lacks and
 * loads the module mapping into m_sourceMap. Each format button goes through chooseFormat, which
 * sets the table boxes, a default file name and a status text. cmdDoIt_Click copies the control
 * states into ExportOptions and calls runExport synchronously with an ExportHost whose callbacks
 * drive the status label, the progress bar and the text-entry dialog, then shows the completion
 * line, any schema problems and, with AutoView, the written file.
 */
#include "ExportDialog.h"

#include "DbError.h"
#include "Shell.h"
#include "TextUtil.h"
#include "UserDialogs.h"
#include "Writers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {

// Status and message texts join their lines with CR LF; shown() turns each one back into a single
// line feed for the label.
const QString kLineEnd = u"\r\n"_s;

// Sets the object name and, only when one is given, the tool tip, and returns the same widget so
// creating, naming and storing fit in one expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &name, const QString &toolTip = {})
{
    widget->setObjectName(name);
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}

// Status texts hold CR LF as the program writes them; a label breaks at line feeds.
QString shown(QString text)
{
    // The replace works on the by-value copy, so the caller's text is untouched; for example
    // "a\r\nb" is shown as "a\nb".
    return text.replace(kLineEnd, u"\n"_s);
}

} // namespace

// m_dialogs is held by reference, so the UserDialogs object must outlive the dialog.
ExportDialog::ExportDialog(UserDialogs &dialogs, Setup setup, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_setup(std::move(setup))
{
    setObjectName(u"frmExport"_s);
    setWindowTitle(u"Export Formating"_s);
    setModal(true);
    // Only the widgets are made here; table availability and the module mapping are applied by
    // Form_Load.
    buildControls();
}

void ExportDialog::buildControls()
{
    // Only the two group boxes get the dialog as parent; the other widgets are created without one
    // and are reparented when their layouts are installed on a widget.
    m_formatFrame = named(new QGroupBox(u"Select a format to use..."_s, this), u"frameFormat"_s);
    opIEEE = named(new QRadioButton(u"IEEE Registry Upload File"_s), u"opIEEE"_s,
                   u"Use to create output for loading to IEEE regsitry"_s);
    opASN = named(new QRadioButton(u"ASN.1 Source Listing"_s), u"opASN"_s, u"Use to create ASN1 output to check syntax"_s);
    opXML = named(new QRadioButton(u" XML version of exporting each record"_s), u"opXML"_s,
                  u"Use to create a simple XML output for further prcoessing"_s);
    opXMLschema = named(new QRadioButton(u" XML Schema"_s), u"opXMLschema"_s, u"Exports the XML schema of a table's ASN.1"_s);
    // IEEE starts checked, but the file name stays Output.txt until a format button is clicked.
    opIEEE->setChecked(true);
    ckMatchIDs = named(new QCheckBox(u"Match Registry Record IDs"_s), u"ckMatchIDs"_s,
                       u"To overwrite an IEEE entry with updated content, check this."_s);
    ckAppendFile = named(new QCheckBox(u"Append ASN.1 stubs"_s), u"ckAppendFile"_s,
                         u"If checked, the file ASNstubs.txt will be added at the end"_s);
    ckAppendFile->setChecked(true);
    ckAppend = named(new QCheckBox(u"Append to Desc. Names:"_s), u"ckAppend"_s,
                     u"When checked the names are mangled on export"_s);
    txAppend = named(new QLineEdit(u"Draft_"_s), u"txAppend"_s, u"This phrase will be appended to each decriptive name"_s);
    txAppend->setAccessibleName(u"Append to Desc. Names:"_s);
    ckAppendtoTags = named(new QCheckBox(u"Append to XML tags"_s), u"ckAppendtoTags"_s,
                           u"When checked the schema tags are mangled"_s);

    // Column 0 holds the formats and column 1 the option beside each one; column 1 takes the spare
    // width.
    auto *formats = new QGridLayout(m_formatFrame);
    formats->addWidget(opIEEE, 0, 0);
    formats->addWidget(ckMatchIDs, 0, 1);
    formats->addWidget(opASN, 1, 0);
    formats->addWidget(ckAppendFile, 1, 1);
    formats->addWidget(opXML, 2, 0);
    // The phrase check box and its text share one grid cell, with the line edit taking the spare
    // width.
    auto *phrase = new QHBoxLayout;
    phrase->addWidget(ckAppend);
    phrase->addWidget(txAppend, 1);
    formats->addLayout(phrase, 2, 1);
    formats->addWidget(opXMLschema, 3, 0);
    formats->addWidget(ckAppendtoTags, 3, 1);
    formats->setColumnStretch(1, 1);

    m_tablesFrame = named(new QGroupBox(u"What Tables to Output..."_s, this), u"frameTables"_s);
    ckDE = named(new QCheckBox(u"Data Elements"_s), u"ckDE"_s);
    ckMSG = named(new QCheckBox(u"Messages and Data Frames"_s), u"ckMSG"_s);
    ckFOR = named(new QCheckBox(u"Foriegn Data Elements"_s), u"ckFOR"_s);
    // DE and MSG start checked and FOR unchecked, the same choice opIEEE_Click makes.
    ckDE->setChecked(true);
    ckMSG->setChecked(true);
    auto *tables = new QHBoxLayout(m_tablesFrame);
    tables->addWidget(ckDE);
    tables->addWidget(ckMSG);
    tables->addWidget(ckFOR);
    tables->addStretch(1);

    Label1 = named(new QLabel(u"Output file:"_s), u"Label1"_s);
    txFileName = named(new QLineEdit(u"Output.txt"_s), u"txFileName"_s);
    txFileName->setAccessibleName(u"Output file:"_s);
    Label1->setBuddy(txFileName);
    ckAuto = named(new QCheckBox(u"AutoView"_s), u"ckAuto"_s, u"Launch viewer when done"_s);
    ckAuto->setChecked(true);
    auto *file = new QHBoxLayout;
    file->addWidget(Label1);
    file->addWidget(txFileName, 1);
    file->addWidget(ckAuto);

    ProgressBar1 = named(new QProgressBar, u"ProgressBar1"_s);
    ProgressBar1->setAccessibleName(u"ProgressBar1"_s);
    ProgressBar1->hide();
    lbText = named(new QLabel, u"lbText"_s);
    lbText->setWordWrap(true);
    // Reserves four lines of height for the status text, aligned to the top-left corner.
    lbText->setMinimumHeight(lbText->fontMetrics().lineSpacing() * 4);
    lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The problem list stays hidden until an export reports schema problems; with no wrapping each
    // problem stays on one line.
    txLog = named(new QPlainTextEdit, u"txLog"_s);
    txLog->setAccessibleName(u"Schema problems"_s);
    txLog->setReadOnly(true);
    txLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    txLog->hide();

    cmdDoIt = named(new QPushButton(u"Do It"_s), u"cmdDoIt"_s);
    cmdCancel = named(new QPushButton(u"Cancel"_s), u"cmdCancel"_s);
    cmdView = named(new QPushButton(u"View"_s), u"cmdView"_s, u"View the output"_s);
    cmdDoIt->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDoIt);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_formatFrame);
    layout->addWidget(m_tablesFrame);
    layout->addLayout(file);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lbText);
    layout->addWidget(txLog, 1);
    layout->addLayout(buttons);
    resize(640, 360);

    // clicked is emitted only by user interaction, not by setChecked, so the defaults set above
    // and the boxes set by chooseFormat run no handler.
    connect(opIEEE, &QRadioButton::clicked, this, &ExportDialog::opIEEE_Click);
    connect(opASN, &QRadioButton::clicked, this, &ExportDialog::opASN_Click);
    connect(opXML, &QRadioButton::clicked, this, &ExportDialog::opXML_Click);
    connect(opXMLschema, &QRadioButton::clicked, this, &ExportDialog::opXMLschema_Click);
    // The status explains the state the box has just been put in.
    connect(ckMatchIDs, &QCheckBox::clicked, this, [this](bool checked) {
        setStatus(checked ? u"The record ID and revision number used by the IEEE regsitry "_s
                                + u"will also be output (if known).  This causes your export to overwrite the old entry "_s
                                + u"in the registry with this new data, replacing the old with a new revision."_s + kLineEnd
                                + u"WARNING: However, the IEEE registry does not allow upgrading anything but draft level entries right now."_s
                          : u"No record ID and revision number will be output. "_s
                                + u"This means that every entry exported will create a new record "_s
                                + u"in the registry using this new data (and any older versions will remain)."_s);
    });
    connect(ckAppendFile, &QCheckBox::clicked, this, [this](bool checked) {
        setStatus((checked ? u"At the end of the ASN source file the "_s
                           : u"No file wil be added at the end of the ASN source file the "_s)
                  + u"file ASNstubs.txt will be appended if it is found. "_s);
    });
    connect(cmdDoIt, &QPushButton::clicked, this, &ExportDialog::cmdDoIt_Click);
    connect(cmdView, &QPushButton::clicked, this, &ExportDialog::cmdView_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportDialog::setStatus(const QString &text)
{
    lbText->setText(shown(text));
    // repaint draws at once; setStatus is also called through host.status while runExport blocks
    // this thread, when queued updates would not be painted.
    lbText->repaint();
}

void ExportDialog::Form_Load()
{
    setStatus(u"Setting up enviroment..."_s);
    ProgressBar1->hide();
    cmdView->setEnabled(false);
    // The boxes are in the same order as Setup::available.
    QCheckBox *boxes[3] = {ckDE, ckMSG, ckFOR};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        if (!m_setup.available[i]) {
            boxes[i]->setChecked(false);
            boxes[i]->setEnabled(false);
        }
        // any ends true when at least one of the three tables is present.
        any = any || m_setup.available[i];
    }
    // With no table, Do It stays disabled and the mapping is not loaded; the answer to the
    // OkCancel message is not used.
    if (!any) {
        cmdDoIt->setEnabled(false);
        setStatus(u"This file does not have any suitable tables to export from, rename a table and try again."_s);
        m_dialogs.message(u"Change your table names and try again."_s,
                          u"You do not have any table to export from.  "_s + kLineEnd
                              + u"The export routines will ONLY export from the three tables called "_s + kLineEnd
                              + u"DEs  MSGs or ExternalDEs and not from the tables in the pop up list."_s + kLineEnd
                              + kLineEnd + u"SUGESTION: Go into access, copy and paste to create one of the above tables,"_s
                              + kLineEnd + u"then re-open the file again to allow the tool to see the new table names"_s
                              + kLineEnd + u"and try this step again."_s,
                          UserDialogs::Icon::None, UserDialogs::Buttons::OkCancel);
        return;
    }
    setStatus(u"Builing module mapping table..."_s);
    try {
        // On a db::DbException the map is emptied and the status keeps the error text instead of
        // the closing "Select a format" prompt.
        m_sourceMap = loadSourceMap(m_setup.controlDatabase);
    } catch (const db::DbException &e) {
        // The listing still works: every foreign entry then goes to UNKNOWN.
        m_sourceMap.clear();
        setStatus(u"The module mapping could not be read from "_s + m_setup.controlDatabase + u": "_s
                  + e.description());
        return;
    }
    setStatus(u"Select a format to use..."_s);
}

// Box i is checked only when boxes[i] is 1; with forced false a disabled box keeps the state
// Form_Load gave it, with forced true every box is set; View is disabled because the new file name
// has no output yet.
void ExportDialog::chooseFormat(const QString &fileName, const QString &status, const int boxes[3], bool forced)
{
    QCheckBox *checks[3] = {ckDE, ckMSG, ckFOR};
    for (int i = 0; i < 3; ++i) {
        if (forced || checks[i]->isEnabled())
            checks[i]->setChecked(boxes[i] == 1);
    }
    txFileName->setText(fileName);
    cmdView->setEnabled(false);
    setStatus(status);
}

void ExportDialog::opIEEE_Click()
{
    // DE and MSG checked, FOR cleared, on whichever of them are enabled.
    const int boxes[3] = {1, 1, 0};
    chooseFormat(u"IEEE_OUT.txt"_s, u"Will create output in a format suitable for uploading to the IEEE regsitry."_s,
                 boxes, false);
}

void ExportDialog::opASN_Click()
{
    const int boxes[3] = {1, 1, 1};
    chooseFormat(u"Source.txt"_s, u"Will output the vaild ASN.1 portions of the data for syntax checking."_s, boxes,
                 false);
}

void ExportDialog::opXML_Click()
{
    const int boxes[3] = {1, 1, 1};
    chooseFormat(u"XML_OUT.xml"_s, u"Will output each record into a simple XML a format, skipping empty feilds."_s,
                 boxes, false);
}

void ExportDialog::opXMLschema_Click()
{
    // Only DE is checked, and forced sets all three boxes even when disabled.
    const int boxes[3] = {1, 0, 0};
    chooseFormat(u"XML_Schema.xsd"_s,
                 u"Produce a complete schema from the XML feilds of each record."_s + kLineEnd
                     + u"Use a text editor to read this file if you do not have an XML schema editor"_s,
                 boxes, true);
}

// Tested in button order; Schema is the fallback when none of the first three is checked.
ExportFormat ExportDialog::selectedFormat() const
{
    if (opIEEE->isChecked())
        return ExportFormat::Ieee;
    if (opASN->isChecked())
        return ExportFormat::Asn;
    if (opXML->isChecked())
        return ExportFormat::Xml;
    return ExportFormat::Schema;
}

QString ExportDialog::outputPath() const
{
    // A relative name is joined under outputFolder, e.g. "C:/out" and "Source.txt" give
    // "C:/out/Source.txt"; an absolute name is returned unchanged.
    return QDir(m_setup.outputFolder).filePath(txFileName->text());
}

void ExportDialog::cmdDoIt_Click()
{
    setStatus(u"Preparing to output..."_s);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // Problems from an earlier run are cleared before this one starts.
    txLog->clear();
    txLog->hide();

    ExportOptions options;
    options.registryPath = m_setup.registryPath;
    options.outputPath = outputPath();
    options.controlDatabase = m_setup.controlDatabase;
    options.stubFolder = m_setup.outputFolder;
    options.tables[DeTable] = ckDE->isChecked();
    options.tables[MsgTable] = ckMSG->isChecked();
    options.tables[ForeignTable] = ckFOR->isChecked();
    options.matchIds = ckMatchIDs->isChecked();
    options.appendToNames = ckAppend->isChecked();
    options.appendToTags = ckAppendtoTags->isChecked();
    options.phrase = txAppend->text();
    options.appendStubs = ckAppendFile->isChecked();
    // The map as Form_Load left it: empty if loading failed or Form_Load was not called.
    options.sourceMap = m_sourceMap;
    // options.phrase keeps the text as typed; only the field is replaced by the TrimSmart result.
    txAppend->setText(TrimSmart(options.phrase));

    ExportHost host;
    host.status = [this](const QString &text) { setStatus(text); };
    host.progress = [this](qint64 value, qint64 maximum) {
        // QProgressBar takes int, so the maximum is clamped to int's range and the value to that
        // maximum; a maximum of 5,000,000,000 becomes 2,147,483,647.
        const int top = int(qMin<qint64>(maximum, std::numeric_limits<int>::max()));
        if (ProgressBar1->maximum() != top)
            ProgressBar1->setMaximum(top);
        ProgressBar1->setValue(int(qMin<qint64>(value, top)));
    };
    host.askModuleName = [this](const QString &caption, const QStringList &labels, const QString &offered) {
        // QStringList::value gives an empty string past the end, so a list of fewer than four
        // labels fills the rest with empty ones.
        return m_dialogs.textEntry({caption, labels.value(0), labels.value(1), labels.value(2), labels.value(3), offered});
    };

    // The wait cursor covers the blocking run and is restored before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExportResult result = runExport(selectedFormat(), options, host);
    QApplication::restoreOverrideCursor();

    ProgressBar1->hide();
    // A failure is shown both in the status and in a critical message box; View stays disabled and
    // the problem list hidden.
    if (!result.ok) {
        setStatus(u"The export was stopped: "_s + result.error);
        m_dialogs.message(windowTitle(), result.error, UserDialogs::Icon::Critical);
        return;
    }
    setStatus(result.completion);
    if (!result.schemaProblems.isEmpty()) {
        QStringList lines;
        for (const SchemaProblem &p : result.schemaProblems) {
            lines << u"line "_s + QString::number(p.line) + u": "_s
                         + (p.entry.isEmpty() ? QString() : p.table + u" entry "_s + p.entry + u": "_s) + p.message;
        }
        txLog->setPlainText(lines.join(u'\n'));
        txLog->show();
    }
    cmdView->setEnabled(true);
    // With AutoView checked, the file is opened right after a successful export.
    if (ckAuto->isChecked())
        cmdView_Click();
}

void ExportDialog::cmdView_Click()
{
    // The path is built from the current file name, so a name edited after the export points at a
    // different file.
    FileView(m_dialogs, outputPath());
}

} // namespace tessera::exports
