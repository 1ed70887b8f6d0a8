/*
 * Runs the modal XML editor over the rows of a data source. It loads a row's ASN.1 and XML into
 * the controls and lets the engine parse, build or create XML. It saves the XML columns back to
 * the row. The window is also the engine's ConversionHost: engine output reaches the controls
 * through the show methods, and takeValuesFromControls copies the boxes back before each command.
 * Edits set the engine's xmlChanged flag, which drives saving before a move, Cancel or close.
 * During Auto Update all Records, m_quietRun mutes the host calls so that only a throttled refresh
 * draws.
 */
#include "XmlEditWindow.h"

#include "ConversionState.h"
#include "DataSource.h"
#include "DbError.h"
#include "ProgramFolder.h"
#include "Reprocessor.h"
#include "Shell.h"
#include "SingleLevelParse.h"
#include "TemplateStore.h"
#include "TextUtil.h"
#include "UserDialogs.h"
#include "XmlConversion.h"
#include "XmlRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace tessera::editor {

using namespace Qt::StringLiterals;
using asn::EditableValues;

namespace {

const QString CrLf = u"\r\n"_s;
const QString RangeLabel = u"Min and Max RANGE Values"_s;
const QString SingleRecordView = u"Single Record View"_s;

int pixels(int twips)
{
    // Rounds to the nearest pixel: 9600 twips gives (9600 + 7) / 15 = 640, and 13000 gives 867.
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// Where a scratch file of the program goes: the program folder when it can be written,
// else the user's data folder.
QString scratchFolder()
{
    const QString folder = programFolder();
    const QFileInfo info(folder);
    if (info.isDir() && info.isWritable())
        return folder;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The data folder is made when it is missing, so the scratch file has somewhere to go.
    QDir().mkpath(data);
    return data;
}

} // namespace

XmlEditWindow::XmlEditWindow(const XmlEditContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(u"frmXML_Edit"_s);
    setWindowTitle(u"XML Editor"_s);
    setModal(true);
    // The controls are built first, since connectControls and formLoad use them; the conversion
    // takes this window as its host.
    m_c = buildXmlEditControls(this);
    m_conversion = std::make_unique<XmlConversion>(*this, m_context.registryPath);
    connectControls();
    formLoad();
}

XmlEditWindow::~XmlEditWindow()
{
    // The override cursor is application-wide, so a window closed while busy gives back the wait
    // cursor it set.
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

asn::AsnToXsd &XmlEditWindow::engine()
{
    return m_conversion->engine();
}

int XmlEditWindow::runMode() const
{
    return m_conversion->engine().state().runMode;
}

bool XmlEditWindow::xmlChanged() const
{
    return m_conversion->engine().state().xmlChanged;
}

void XmlEditWindow::connectControls()
{
    connect(m_c.cmdParseAll, &QPushButton::clicked, this, &XmlEditWindow::cmdParseAll_Click);
    connect(m_c.cmdBuildAll, &QPushButton::clicked, this, &XmlEditWindow::cmdBuildAll_Click);
    connect(m_c.cmdUpdate, &QPushButton::clicked, this, &XmlEditWindow::cmdUpdate_Click);
    connect(m_c.cmdSave, &QPushButton::clicked, this, &XmlEditWindow::cmdSave_Click);
    connect(m_c.cmdRevert, &QPushButton::clicked, this, &XmlEditWindow::cmdRevert_Click);
    connect(m_c.cmdCancel, &QPushButton::clicked, this, &XmlEditWindow::cmdCancel_Click);
    connect(m_c.cmdForward, &QPushButton::clicked, this, &XmlEditWindow::cmdForward_Click);
    connect(m_c.cmdBack, &QPushButton::clicked, this, &XmlEditWindow::cmdBack_Click);
    connect(m_c.cmdRestore, &QPushButton::clicked, this, &XmlEditWindow::cmdRestore_Click);
    connect(m_c.cmdBrowser, &QPushButton::clicked, this, &XmlEditWindow::cmdBrowser_Click);
    connect(m_c.cmdExpand, &QPushButton::clicked, this, &XmlEditWindow::cmdExpand_Click);
    connect(m_c.cmdReprocessAll, &QPushButton::clicked, this, &XmlEditWindow::cmdReprocessAll_Click);
    connect(m_c.cmdArrayToClip, &QPushButton::clicked, this, [this] { engine().cmdArrayToClip_Click(); });
    connect(m_c.cmdEnumToClip, &QPushButton::clicked, this, [this] { engine().cmdEnumToClip_Click(); });
    connect(m_c.VScrollArray, &QScrollBar::valueChanged, this, &XmlEditWindow::VScrollArray_Change);
    connect(m_c.cmdResetToLeaf, &QPushButton::clicked, this, &XmlEditWindow::cmdResetToLeaf_Click);
    connect(m_c.ckAutoUpdate, &QCheckBox::clicked, this, &XmlEditWindow::ckAutoUpdate_Click);

    // Each change to a value box marks the record changed. This includes filling by showValues,
    // which is why a load clears xmlChanged afterward.
    for (QLineEdit *edit : {m_c.txMinValue, m_c.txMaxValue, m_c.txMinSizeValue, m_c.txMaxSizeValue,
                            m_c.txFixedSizeValue})
        connect(edit, &QLineEdit::textChanged, this, &XmlEditWindow::MarkChanged);
    connect(m_c.txComments, &QPlainTextEdit::textChanged, this, &XmlEditWindow::MarkChanged);
    connect(m_c.txName, &QLineEdit::textChanged, this, [this](const QString &text) {
        MarkChanged();
        // The name NONE brings up Restore and clears the engine's longTagFlag.
        if (text == u"NONE"_s) {
            m_c.cmdRestore->setVisible(true);
            engine().state().longTagFlag = false;
        }
    });
    // textEdited fires only for the steward's typing, not for the tag that loads and showValues
    // set.
    connect(m_c.txTag, &QLineEdit::textEdited, this, &XmlEditWindow::MarkChanged);
    // Every change the steward makes to the XML text (typing, pasting, cutting) is a hand
    // edit: it must not be overwritten by the next load.
    connect(m_c.txXML->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // showXmlText sets "filling" around its setPlainText, so loaded text is not taken for a
        // hand edit. A change with nothing removed or added alters no text.
        if (m_c.txXML->property("filling").toBool() || (removed == 0 && added == 0))
            return;
        if (engine().state().building)
            return;
        MarkChanged();
        // Turning auto update off keeps the next load of this row from rebuilding over the hand
        // edit.
        m_c.ckAutoUpdate->setChecked(false);
    });
}

void XmlEditWindow::formLoad()
{
    asn::ConversionState &state = engine().state();
    const XmlWindowPlace place = m_context.place ? *m_context.place : XmlWindowPlace{};
    int height = pixels(DefaultHeightTwips);
    // A remembered place gives the position and height. Without one, the window opens 500 twips
    // (about 33 pixels) right of and below the caller's corner.
    if (place.remembered()) {
        move(pixels(place.twips.left()), pixels(place.twips.top()));
        height = pixels(place.twips.height());
    } else {
        move(pixels(m_context.callerTopLeftTwips.x() + 500), pixels(m_context.callerTopLeftTwips.y() + 500));
    }
    // The width is set shrunk first; setExpanded then resizes it to the remembered view.
    resize(pixels(ShrunkWidthTwips), height);
    setExpanded(place.expanded);

    // Read-only disables saving, converting all rows and expanding, and forces the shrunk view
    // with both auto boxes unchecked.
    if (m_context.readOnly) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_c.cmdSave, m_c.cmdUpdate, m_c.cmdReprocessAll, m_c.cmdExpand})
            w->setEnabled(false);
        m_c.VScrollArray->setVisible(false);
        m_c.cmdResetToLeaf->setVisible(false);
        setExpanded(false);
        m_c.ckAutoUpdate->setChecked(false);
        m_c.ckAutoSave->setChecked(false);
        m_c.ckAutoSave->setVisible(false);
        showStatus(u"Read Only Mode, any changes will be discarded."_s);
        m_c.txXML->setReadOnly(true);
    } else {
        m_c.txXML->setReadOnly(false);
        m_c.cmdExpand->setEnabled(true);
    }
    if (m_context.singleRecord) {
        m_c.cmdForward->setEnabled(false);
        m_c.cmdBack->setEnabled(false);
        m_c.lbState->setText(SingleRecordView);
        m_c.cmdReprocessAll->setEnabled(false);
    } else {
        m_c.cmdForward->setEnabled(true);
        m_c.cmdBack->setEnabled(true);
        m_c.lbState->clear();
    }
    m_c.txTag->setEnabled(false);
    m_c.cmdRevert->setEnabled(false);
    // The engine's used enumerations and ITIS state start empty for this window; done() resets
    // ITIS again on close.
    state.enumList.clearUsed();
    engine().resetItis();

    LoadRecordXML();
    ShowRecordPosition();
    m_c.ckAutoUpdate->setVisible(!m_context.readOnly);
    state.runMode = 0;
    // When the loaded row has auto update checked, its XML is rebuilt at once.
    if (m_c.ckAutoUpdate->isChecked())
        cmdUpdate_Click();
}

void XmlEditWindow::setExpanded(bool expanded)
{
    // Only the width changes, between 640 and 867 pixels; the height is kept.
    m_expanded = expanded;
    m_c.detailPanel->setVisible(expanded);
    m_c.cmdExpand->setText(expanded ? u"Shrink"_s : u"Expand"_s);
    resize(pixels(expanded ? ExpandedWidthTwips : ShrunkWidthTwips), height());
}

void XmlEditWindow::reportDbError(const QString &what, int number, const QString &description)
{
    // The wait cursor is dropped before the error box so the box is not shown under it.
    setBusy(false);
    dialogs().message(u"XML Editor"_s,
                      what + CrLf + u"Error "_s + QString::number(number) + u": "_s + description,
                      UserDialogs::Icon::Critical);
}

void XmlEditWindow::LoadRecordXML()
{
    asn::ConversionState &state = engine().state();
    db::DataSource &rows = *m_context.rows;
    XmlRecordView view;
    try {
        // A column the source lacks reads as a null QVariant, so readXmlRecord sees such fields as
        // empty.
        view = readXmlRecord([&rows](const QString &c) { return rows.hasColumn(c) ? rows.value(c) : QVariant(); },
                             m_context.messagesTable, m_context.readOnly);
    } catch (const db::DbException &e) {
        reportDbError(u"The XML of this record could not be read."_s, e.number(), e.description());
        return;
    }
    if (view.hasAsn) {
        m_c.txASN->setPlainText(view.asnText);
        state.asnText = view.asnText;
        state.recordName = view.recordName;
        state.recordDataType = view.recordDataType;
    } else {
        // Without ASN1-NAME there is nothing of this row to convert; the previous row's
        // ASN.1 must not be built and saved into it.
        m_c.txASN->clear();
        state.asnText.clear();
        state.recordName.clear();
        state.recordDataType.clear();
    }
    // The values first: filling their boxes counts as an edit, which stamps the time.
    state.values.tag = view.tag;
    state.values.typeName = view.typeName;
    showValues(state.values);
    m_c.txTag->setText(view.tag);
    m_c.lbDescName->setText(view.descriptiveName);
    m_c.ckAutoUpdate->setChecked(view.autoUpdate);
    // The row's own timestamp is set after the boxes, replacing the one MarkChanged stamped while
    // they were filled.
    m_c.lbXML_Timestamp->setText(view.timestamp);
    state.xmlText = view.xmlText;
    showXmlText(view.xmlText);
    // Cleared last, because filling the boxes above set it through MarkChanged.
    state.xmlChanged = false;
    AdjustBrowser();
    m_c.lbMinMax->setText(RangeLabel);
    m_c.lbState->setText(m_context.singleRecord ? SingleRecordView : QString());
    m_c.cmdRevert->setEnabled(false);
}

void XmlEditWindow::ShowRecordPosition()
{
    const db::DataSource &rows = *m_context.rows;
    // For example, "Editing XML of record 3 of 10", using the source's position and row count.
    setWindowTitle((m_context.readOnly ? u"Viewing XML of record "_s : u"Editing XML of record "_s)
                   + QString::number(rows.absolutePosition()) + u" of "_s + QString::number(rows.rowCount()));
}

bool XmlEditWindow::SaveRecordXML()
{
    setBusy(true);
    // The saved columns are the type shown, the auto-update check, the XML with QPlainTextEdit's
    // \n turned to CR LF, the tag and the timestamp label.
    const XmlColumns columns = xmlColumnsToSave(m_c.cbXMLtypes->currentText(), m_c.ckAutoUpdate->isChecked(),
                                                m_c.txXML->toPlainText().replace(u"\n"_s, CrLf), m_c.txTag->text(),
                                                m_c.lbXML_Timestamp->text());
    try {
        DataSourceRows::save(*m_context.rows, columns);
    } catch (const db::DbException &e) {
        // On a database error, xmlChanged stays set, so the record still counts as unsaved and
        // leaving asks again.
        reportDbError(u"The XML of this record was not saved."_s, e.number(), e.description());
        return false;
    }
    setBusy(false);
    m_c.cmdRevert->setEnabled(false);
    engine().state().xmlChanged = false;
    return true;
}

void XmlEditWindow::MarkChanged()
{
    asn::ConversionState &state = engine().state();
    // Ignored while the engine builds, so its own writes to the boxes are not taken for edits.
    if (state.building)
        return;
    state.xmlChanged = true;
    // In read-only mode the flag is still set, but the timestamp and buttons are left as they are.
    if (!m_context.readOnly) {
        m_c.lbXML_Timestamp->setText(asn::ConversionState::nowText());
        m_c.cmdRevert->setEnabled(true);
        m_c.cmdSave->setEnabled(true);
    }
    AdjustBrowser();
}

void XmlEditWindow::AdjustBrowser()
{
    const QString text = m_c.txXML->toPlainText();
    // Browser is offered only when the XML text holds both '<' and '>'.
    m_c.cmdBrowser->setEnabled(text.contains(u'>') && text.contains(u'<'));
}

void XmlEditWindow::takeValuesFromControls()
{
    EditableValues &v = engine().values();
    v.xmlName = m_c.txName->text();
    v.tag = m_c.txTag->text();
    v.minValue = m_c.txMinValue->text();
    v.maxValue = m_c.txMaxValue->text();
    v.minSize = m_c.txMinSizeValue->text();
    v.maxSize = m_c.txMaxSizeValue->text();
    v.fixedSize = m_c.txFixedSizeValue->text();
    // Comments get CR LF line ends. Among the radio buttons Hex wins, then Base64, else None.
    v.comments = m_c.txComments->toPlainText().replace(u"\n"_s, CrLf);
    v.optional = m_c.ckOptionalElement->isChecked();
    v.encoding = m_c.opHex->isChecked()      ? EditableValues::Encoding::Hex
        : m_c.opBase64->isChecked()          ? EditableValues::Encoding::Base64
                                             : EditableValues::Encoding::None;
    v.makeElement = m_c.ckMakeElement->isChecked();
    v.debugComments = m_c.ckDebug->isChecked();
    v.preserveWhiteSpace = m_c.ckPreserveWhiteSpace->isChecked();
    v.fixAsn = m_c.ckFixCrapASN->isChecked();
}

void XmlEditWindow::cmdParseAll_Click()
{
    takeValuesFromControls();
    // Each engine command runs on the values as the boxes hold them now.
    engine().ParseEntry();
}

void XmlEditWindow::cmdBuildAll_Click()
{
    takeValuesFromControls();
    engine().BuildSchema();
}

void XmlEditWindow::cmdUpdate_Click()
{
    takeValuesFromControls();
    engine().CreateXml();
}

void XmlEditWindow::cmdSave_Click()
{
    // Nothing is written when the record is unchanged or read-only.
    if (xmlChanged() && !m_context.readOnly)
        SaveRecordXML();
}

void XmlEditWindow::cmdRevert_Click()
{
    LoadRecordXML();
    ShowRecordPosition();
}

bool XmlEditWindow::saveBeforeLeaving()
{
    if (m_context.readOnly || !xmlChanged())
        return true;
    // Gives false only when a save was tried and failed, so the caller stays on the record. Always
    // Save or runMode 2 saves without asking, and answering No leaves without saving.
    if (m_c.ckAutoSave->isChecked() || runMode() == 2)
        return SaveRecordXML();
    if (dialogs().message(u"Save Changes..."_s, u"Save the changes made to the XML of this record?"_s,
                          UserDialogs::Icon::None, UserDialogs::Buttons::YesNo)
        == UserDialogs::Answer::Yes)
        return SaveRecordXML();
    return true;
}

void XmlEditWindow::cmdCancel_Click()
{
    if (!saveBeforeLeaving())
        return;
    // Tells done() the save question was already asked.
    m_leaveChecked = true;
    reject();
}

void XmlEditWindow::moveAndLoad(bool forward)
{
    if (!saveBeforeLeaving())
        return;
    db::DataSource &rows = *m_context.rows;
    try {
        rows.moveWrapping(forward);
    } catch (const db::DbException &e) {
        reportDbError(u"The next record could not be shown."_s, e.number(), e.description());
        return;
    }
    // The title shows the new position before the load. With auto update checked, the window is
    // repainted so the loaded row shows before the conversion runs.
    ShowRecordPosition();
    LoadRecordXML();
    if (m_c.ckAutoUpdate->isChecked()) {
        repaint();
        cmdUpdate_Click();
    }
}

void XmlEditWindow::cmdForward_Click()
{
    moveAndLoad(true);
}

void XmlEditWindow::cmdBack_Click()
{
    moveAndLoad(false);
}

void XmlEditWindow::cmdRestore_Click()
{
    m_c.txName->clear();
    m_c.txTag->clear();
    // Name and tag are cleared before the values are taken, so the parse derives the tag afresh
    // instead of keeping NONE.
    takeValuesFromControls();
    SingleLevelParse(engine());
    // SingleLevelParse ends in parseFinished, which enables Build up XML; it is disabled again
    // because no components were parsed to build.
    m_c.cmdBuildAll->setEnabled(false);
}

void XmlEditWindow::cmdBrowser_Click()
{
    asn::TemplateStore &templates = engine().state().templates;
    QString text;
    try {
        // The XML goes between the scrap_top and scrap_bottom templates after an escaped comment
        // naming the entry and time; a template read can throw a database error.
        text = templates.GetXMLTemplate(u"scrap_top"_s) + u"<!-- Exporting entry: "_s
            + XmlEscape(m_c.lbDescName->text() + u" at "_s + asn::ConversionState::nowText()) + u" -->"_s + CrLf
            + m_c.txXML->toPlainText().replace(u"\n"_s, CrLf) + templates.GetXMLTemplate(u"scrap_bottom"_s) + CrLf;
    } catch (const db::DbException &e) {
        reportDbError(u"The scratch file could not be written."_s, e.number(), e.description());
        return;
    }
    const QString path = QDir(scratchFolder()).filePath(u"scrap.xml"_s);
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // QSaveFile replaces scrap.xml only on commit, so a failed write leaves the old file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dialogs().message(u"XML Editor"_s, u"The file "_s + QDir::toNativeSeparators(path)
                              + u" could not be written: "_s + file.errorString(),
                          UserDialogs::Icon::Critical);
        return;
    }
    FileView(dialogs(), path);
}

void XmlEditWindow::cmdExpand_Click()
{
    if (m_context.readOnly)
        return;
    setExpanded(!m_expanded);
}

void XmlEditWindow::VScrollArray_Change(int value)
{
    asn::ConversionState &state = engine().state();
    // A value at or past the entry count snaps back to 0. That re-enters this slot with 0 only if
    // the value changed, and with no entries 0 stays put.
    if (value < state.setOfASN.entryCount) {
        engine().ranges().SetRangesForASN_Entry(value);
    } else {
        m_c.VScrollArray->setValue(0);
        return;
    }
    // The counter is one-based: value 2 with 5 entries reads "5 Entries, Showing 3".
    m_c.arrayTxt->setText(QString::number(state.setOfASN.entryCount) + u" Entries, Showing "_s
                          + QString::number(value + 1));
}

void XmlEditWindow::cmdResetToLeaf_Click()
{
    if (engine().state().setOfASN.entryCount < 1)
        return;
    engine().builder().ResetToRoot();
    // Setting 0 shows the first entry through VScrollArray_Change, but only when the bar was
    // elsewhere.
    m_c.VScrollArray->setValue(0);
}

void XmlEditWindow::ckAutoUpdate_Click()
{
    if (m_context.readOnly) {
        // A read-only window never keeps auto update checked.
        m_c.ckAutoUpdate->setChecked(false);
        return;
    }
    if (m_c.ckAutoUpdate->isChecked())
        showStatus(u"XML will be updated each time the record is loaded. Press 'Create XML' to update now."_s + CrLf
                   + u"(Click the 'allow updating' check box off to prevent future updating if you wish)"_s);
    else
        showStatus(u"No automatic updating to the XML will occur, (thus preserving your hand edits) for this record."_s
                   + CrLf + u"(Click check box to again allow automatic updating of the entry)"_s);
}

void XmlEditWindow::cmdReprocessAll_Click()
{
    asn::ConversionState &state = engine().state();
    const QString question = u"This will re-proces every XML entry in this table, "_s + CrLf
        + u"Updating with the most current rules and templates."_s + CrLf + CrLf
        + u"If you have created custom XML tag values they will be preserved,"_s + CrLf
        + u"However any mannualy entered XML edits to the schema will be lost."_s + CrLf + u"Do you wish to proceed?"_s;
    if (dialogs().message(u"Are you sure?"_s, question, UserDialogs::Icon::Question, UserDialogs::Buttons::YesNo)
        != UserDialogs::Answer::Yes) {
        state.runMode = 0;
        return;
    }
    // Debug comments are turned off before the values are taken, so they are not written into
    // every row.
    m_c.ckDebug->setChecked(false);
    m_c.lbAutoProcess->setVisible(true);
    state.runMode = 1;
    m_c.lbState->setText(u"Setting up to run..."_s);
    // The current record's changes are saved first, and a failed save cancels the run before any
    // row is touched.
    if (xmlChanged() && !SaveRecordXML()) {
        m_c.lbAutoProcess->setVisible(false);
        state.runMode = 0;
        return;
    }
    db::DataSource &source = *m_context.rows;
    setWindowTitle(u"Auto Processing XML for all "_s + QString::number(source.rowCount()) + u" records."_s);
    takeValuesFromControls();

    DataSourceRows rows(source);
    Reprocessor reprocessor(engine(), rows, m_context.messagesTable);
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // The controls follow the run a few times a second, not at every row: a window that is
    // redrawn for each of thousands of rows spends its time drawing.
    setBusy(true);
    m_quietRun = true;
    reprocessor.rowLoaded = [this, &sinceRepaint](const XmlRecordView &row) {
        // Refreshes at most once every 50 ms. Quiet is lifted only for this refresh so the show
        // methods draw, then set again.
        if (sinceRepaint.elapsed() < 50)
            return;
        m_quietRun = false;
        ShowRecordPosition();
        m_c.txASN->setPlainText(row.asnText);
        m_c.lbDescName->setText(row.descriptiveName);
        m_c.ckAutoUpdate->setChecked(row.autoUpdate);
        showXmlText(engine().state().xmlText);
        showValues(engine().values());
        showStatus(engine().state().status);
        m_quietRun = true;
        // Keep the window alive without letting a click start something else meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint.restart();
    };
    // A database error ends the run with earlier rows kept saved; its message is shown below.
    const ReprocessResult result = reprocessor.run();
    m_quietRun = false;
    setBusy(false);

    // runMode is 1 from setup, 3 once the run has ended, and 0 again at the end.
    state.runMode = 3;
    if (!result.error.isEmpty())
        dialogs().message(u"Auto Update all Records"_s, result.error, UserDialogs::Icon::Critical);
    // Reloads the row the source now points at, so the window matches what was saved.
    LoadRecordXML();
    ShowRecordPosition();
    m_c.lbState->setText(Reprocessor::stateLine(result));
    m_c.lbAutoProcess->setVisible(false);
    state.runMode = 0;
}

void XmlEditWindow::done(int result)
{
    // Closing the window (Escape, the close box) is leaving the record, like Cancel: a
    // changed XML is not dropped without the question.
    if (!m_leaveChecked && !saveBeforeLeaving())
        return;
    // Reset so a later close of this window asks again.
    m_leaveChecked = false;
    if (m_context.place) {
        const QRect g = geometry();
        // The geometry goes back to twips for the caller; a width of 640 pixels is stored as 9600.
        m_context.place->twips = QRect(g.x() * TwipsPerPixel, g.y() * TwipsPerPixel, g.width() * TwipsPerPixel,
                                       g.height() * TwipsPerPixel);
        m_context.place->expanded = m_expanded;
    }
    engine().resetItis();
    QDialog::done(result);
}

// ConversionHost

void XmlEditWindow::showStatus(const QString &text)
{
    // While a run is quiet, each show method returns at once and the controls keep their last
    // refresh.
    if (m_quietRun)
        return;
    m_c.lbStatus->setText(text);
}

void XmlEditWindow::showLabel(Label label, const QString &text)
{
    if (m_quietRun)
        return;
    switch (label) {
    case Label::Element: m_c.lbElement->setText(text); break;
    case Label::Type: m_c.lbType->setText(text); break;
    case Label::Links: m_c.lbLinks->setText(text); break;
    case Label::MinMax: m_c.lbMinMax->setText(text); break;
    case Label::State: m_c.lbState->setText(text); break;
    }
}

void XmlEditWindow::showRecordCounter(const QString &text)
{
    if (m_quietRun)
        return;
    m_c.arrayTxt->setText(text);
}

void XmlEditWindow::showRecordScroll(int maximum, bool visible)
{
    if (m_quietRun)
        return;
    {
        // Signals are blocked because a smaller range would clamp the value and fire
        // VScrollArray_Change; a negative maximum becomes 0.
        const QSignalBlocker quiet(m_c.VScrollArray);
        m_c.VScrollArray->setRange(0, qMax(0, maximum));
    }
    const bool shown = visible && !m_context.readOnly;
    m_c.VScrollArray->setVisible(shown);
    m_c.cmdResetToLeaf->setVisible(shown);
}

void XmlEditWindow::showValues(const EditableValues &v)
{
    if (m_quietRun)
        return;
    m_c.txName->setText(v.xmlName);
    m_c.txTag->setText(v.tag);
    m_c.txMinValue->setText(v.minValue);
    m_c.txMaxValue->setText(v.maxValue);
    m_c.txMinSizeValue->setText(v.minSize);
    m_c.txMaxSizeValue->setText(v.maxSize);
    m_c.txFixedSizeValue->setText(v.fixedSize);
    // The comments are replaced only when they differ, compared with \n line ends, so unchanged
    // text fires no textChanged and keeps its cursor.
    if (m_c.txComments->toPlainText() != QString(v.comments).replace(CrLf, u"\n"_s))
        m_c.txComments->setPlainText(v.comments);
    int index = m_c.cbXMLtypes->findText(v.typeName);
    // A type name missing from the list is added once. An empty name gives index -1, which leaves
    // no item selected.
    if (index < 0 && !v.typeName.isEmpty()) {
        m_c.cbXMLtypes->addItem(v.typeName);
        index = m_c.cbXMLtypes->count() - 1;
    }
    m_c.cbXMLtypes->setCurrentIndex(index);
    m_c.ckOptionalElement->setVisible(v.optionalVisible);
    m_c.ckOptionalElement->setChecked(v.optional);
    (v.encoding == EditableValues::Encoding::Hex        ? m_c.opHex
     : v.encoding == EditableValues::Encoding::Base64 ? m_c.opBase64
                                                       : m_c.opNone)
        ->setChecked(true);
    m_c.frmEncode->setEnabled(v.encodingEnabled);
}

void XmlEditWindow::showXmlText(const QString &text)
{
    if (m_quietRun)
        return;
    m_c.txXML->setProperty("filling", true);
    m_c.txXML->setPlainText(text);
    m_c.txXML->setProperty("filling", false);
}

void XmlEditWindow::showTimestamp(const QString &text)
{
    if (m_quietRun)
        return;
    m_c.lbXML_Timestamp->setText(text);
}

void XmlEditWindow::showMainDetails(const QString &text)
{
    if (m_context.showMainDetails)
        m_context.showMainDetails(text);
}

void XmlEditWindow::setBusy(bool busy)
{
    if (m_quietRun)
        return;
    // Override cursors stack, so m_busy keeps one wait cursor per busy period and repeated calls
    // do nothing. During a quiet run the call is ignored; the run set busy before going quiet.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void XmlEditWindow::repaint()
{
    if (m_quietRun)
        return;
    QWidget::repaint();
}

// What a parse and a build both leave in the window: their text, a changed record that
// Revert can undo and Always Save can save; a parse enables "Build up XML", a build disables it.
void XmlEditWindow::conversionFinished(bool parsed)
{
    asn::ConversionState &state = engine().state();
    if (m_quietRun)
        return;
    showXmlText(state.xmlText);
    // Marked changed even with nothing typed, so leaving asks to save or Always Save saves.
    state.xmlChanged = true;
    m_c.cmdRevert->setEnabled(true);
    if (!m_context.readOnly)
        m_c.ckAutoSave->setVisible(true);
    m_c.cmdBuildAll->setEnabled(parsed);
    // A parse checks auto update, so later loads of this row convert it again.
    if (parsed)
        m_c.ckAutoUpdate->setChecked(true);
    AdjustBrowser();
}

void XmlEditWindow::parseFinished()
{
    conversionFinished(true);
}

void XmlEditWindow::buildFinished()
{
    conversionFinished(false);
}

UserDialogs &XmlEditWindow::dialogs()
{
    return *m_context.dialogs;
}

QString XmlEditWindow::askText(const TextRequest &request)
{
    // The request's caption, four labels and offered text are passed on in the same order.
    return dialogs().textEntry({request.caption, request.labelOne, request.labelTwo, request.labelThree,
                                request.labelFour, request.offered});
}

} // namespace tessera::editor
