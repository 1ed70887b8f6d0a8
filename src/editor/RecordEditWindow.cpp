/*
 * Runs the modal dialog that shows one registry row at a time and lets a steward edit, save,
 * revert and step through the rows of the context's DataSource. Construction builds the controls,
 * fills the word lists in formLoad and then wires the signals. The first show calls activate,
 * which places the window, sets terse or verbose mode, locks a read-only registry and loads the
 * current row. m_loading marks load paths so that filling boxes is not counted as an edit; real
 * edits reach MarkDirty, which enables Save and Revert. Saving gathers the control texts with
 * controlTexts, and closing writes the window's place back into the context.
 */
#include "RecordEditWindow.h"

#include "Clock.h"
#include "ComboUtil.h"
#include "DataSource.h"
#include "RegistryEntry.h"
#include "ScratchFiles.h"
#include "Shell.h"
#include "TextUtil.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace tessera::editor {

using namespace Qt::StringLiterals;
namespace col = registry::col;

namespace {

// The CR LF line end used in the main window's log and in dialog texts.
const QString kLineEnd = u"\r\n"_s;
// Window places are kept in twips at 15 per pixel, so a stored left of 3000 puts the window at x =
// 200.
constexpr int kTwipsPerPixel = 15;

QString rowText(const db::DataSource &rows, const QString &column)
{
    // A registry file made elsewhere may lack a column: its box shows nothing.
    return rows.hasColumn(column) ? rows.text(column) : QString();
}

QVariant rowValue(const db::DataSource &rows, const QString &column)
{
    return rows.hasColumn(column) ? rows.value(column) : QVariant();
}

// The registry's numbers are whole numbers; a stored 7.0 is shown as 7.
QString numberText(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The round trip through qlonglong detects a whole number: 7.0 gives "7", while 7.5 or a
    // non-numeric value is shown through toString.
    if (ok && number == static_cast<double>(static_cast<qlonglong>(number)))
        return QString::number(static_cast<qlonglong>(number));
    return value.toString();
}

} // namespace

// m_c is built in the initializer list, so every control exists before the body runs. The report
// button is enabled only when a shortReport handler is present.
RecordEditWindow::RecordEditWindow(const RecordEditContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_c(buildRecordEditLayout(this))
{
    setModal(true);
    m_c.lbToolUserName->setText(LoginName());
    m_c.cmdReport->setEnabled(static_cast<bool>(m_context.shortReport));
    // formLoad runs before connectControls, so filling the word lists triggers none of the edit
    // handlers.
    formLoad();
    connectControls();
}

RecordEditWindow::~RecordEditWindow() = default;

void RecordEditWindow::formLoad()
{
    const auto log = [this](const QString &text) {
        if (m_context.appendMainDetails)
            m_context.appendMainDetails(text);
    };
    if (m_context.setMainDetails)
        m_context.setMainDetails(kLineEnd + u"Building Primary Editing enviroment..."_s);
    log(u"    Loading the current Control Word Lists (CWL)... "_s);
    m_loading = true;
    // The context must supply a work source. A DbException from any table stops the remaining
    // lists from being filled and propagates out of the constructor.
    db::DataSource &work = *m_context.workSource;
    LoadWordList(m_c.cbVaildASN, u"ASN_keywords"_s, work, log);
    LoadWordList(m_c.cbClassName, u"Classification_Scheme_Items"_s, work, log);
    LoadWordList(m_c.cbDescNameContext, u"Descriptive_Name_Context"_s, work, log);
    LoadWordList(m_c.cbDataConceptType, u"Data_Concept_Type"_s, work, log);
    // Units is the only list loaded without its heading rows.
    LoadWordListSkipHeadings(m_c.cbUnits, u"Units"_s, work, log);
    LoadWordList(m_c.cbSource, u"Source"_s, work, log);
    LoadWordList(m_c.cbReferenceValueDomain, u"RefValueDomain"_s, work, log);
    LoadWordList(m_c.cbConfigBaseline, u"Config_Baseline"_s, work, log);
    m_loading = false;
    log(kLineEnd + u"    ... CWL menus set up.  Edit enviroment active."_s + kLineEnd);
    if (m_context.readOnly)
        log(kLineEnd + u"Operating in READ-ONLY mode. No changes will be made to the data."_s + kLineEnd);
}

void RecordEditWindow::connectControls()
{
    // Every change to a line box, multi-line box or word list combo goes through MarkDirty.
    // cbVaildASN is not in wordListCombos; cbVaildASN_Click marks the record itself.
    for (QLineEdit *box : m_c.lineEdits())
        connect(box, &QLineEdit::textChanged, this, [this] { MarkDirty(); });
    for (QPlainTextEdit *box : m_c.textEdits())
        connect(box, &QPlainTextEdit::textChanged, this, [this] { MarkDirty(); });
    for (QComboBox *box : m_c.wordListCombos())
        connect(box, &QComboBox::editTextChanged, this, [this] { MarkDirty(); });

    connect(m_c.txASN_Name, &QLineEdit::textChanged, this, [this] {
        // Skipped during LoadRecord, so loading a record keeps its stored tag and its warning.
        if (m_loading)
            return;
        // A new name needs a new tag: the next save clears the stored one.
        m_heldXmlTag.clear();
        m_c.lbXMLstate->hide();
    });
    // A new data concept type decides again whether the body is a value rule, lays out the ASN.1
    // controls again and retitles the window. While a record loads, LoadRecord does these steps
    // itself.
    connect(m_c.cbDataConceptType, &QComboBox::editTextChanged, this, [this](const QString &kind) {
        if (m_loading)
            return;
        SetBodyPlacement(kind);
        LayoutForKind();
        UpdateEditorCaption();
    });
    // Typing a data type selects the same keyword, ignoring case and surrounding blanks; a longer
    // prefix match such as "INTEGER" for "INT" leaves the list alone. With select false and a
    // non-editable list, SelectMatchingItem only searches. The blocker keeps the index change from
    // reaching cbVaildASN's signals.
    connect(m_c.txASN_Type, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString wanted = text.trimmed().toUpper();
        const int found = SelectMatchingItem(m_c.cbVaildASN, wanted, false);
        if (found >= 0 && m_c.cbVaildASN->itemText(found).compare(wanted, Qt::CaseInsensitive) == 0) {
            const QSignalBlocker quiet(m_c.cbVaildASN);
            m_c.cbVaildASN->setCurrentIndex(found);
        }
    });
    // activated fires only for the user's own choice, so the index set above never rewrites the
    // type and body.
    connect(m_c.cbVaildASN, &QComboBox::activated, this, &RecordEditWindow::cbVaildASN_Click);

    connect(m_c.cmdSave, &QPushButton::clicked, this, &RecordEditWindow::cmdSave_Click);
    connect(m_c.cmdRevert, &QPushButton::clicked, this, &RecordEditWindow::cmdRevert_Click);
    connect(m_c.cmdCancel, &QPushButton::clicked, this, &RecordEditWindow::cmdCancel_Click);
    connect(m_c.cmdForward, &QPushButton::clicked, this, &RecordEditWindow::cmdForward_Click);
    connect(m_c.cmdBack, &QPushButton::clicked, this, &RecordEditWindow::cmdBack_Click);
    connect(m_c.cmdVerbose, &QPushButton::clicked, this, &RecordEditWindow::cmdVerbose_Click);
    connect(m_c.cmdXML, &QPushButton::clicked, this, &RecordEditWindow::cmdXML_Click);
    connect(m_c.cmdLink, &QPushButton::clicked, this, &RecordEditWindow::cmdLink_Click);
    connect(m_c.cmdReport, &QPushButton::clicked, this, &RecordEditWindow::cmdReport_Click);
    connect(m_c.cmdRaw, &QPushButton::clicked, this, &RecordEditWindow::cmdRaw_Click);
    connect(m_c.cmdValidate, &QPushButton::clicked, this, &RecordEditWindow::cmdValidate_Click);
    connect(m_c.cmdNameHelp, &QPushButton::clicked, this, &RecordEditWindow::cmdNameHelp_Click);
    connect(m_c.cmdEditASN, &QPushButton::clicked, this, &RecordEditWindow::cmdEditASN_Click);
    connect(m_c.cmdEditDesc, &QPushButton::clicked, this,
            [this] { EditInOutsideEditor(m_c.txDef->toPlainText(), u"Description"_s); });
    connect(m_c.cmdEditFormula, &QPushButton::clicked, this,
            [this] { EditInOutsideEditor(m_c.txFormula->toPlainText(), u"Formula"_s); });
    connect(m_c.cmdEditKeywords, &QPushButton::clicked, this,
            [this] { EditInOutsideEditor(m_c.txKeywords->toPlainText(), u"Keywords"_s); });
    connect(m_c.cmdEditRemarks, &QPushButton::clicked, this,
            [this] { EditInOutsideEditor(m_c.txRemarks->toPlainText(), u"Remarks"_s); });
}

// activate runs only on the first show; later shows keep the window as the steward left it.
void RecordEditWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

// cmdLink_Click passes true: an editable, dirty record then prompts to save first, and a refused
// save stops the reload. Other callers reload at once, which drops unsaved edits.
void RecordEditWindow::activate(bool askFirst)
{
    if (askFirst && m_dirty && !m_context.readOnly
        && askToSave(u"Save the changes made to this record?"_s) && !SaveRecord())
        return; // the refused text stays for the steward to mend

    // Everything verbose is hidden first; the toggle below then shows it again if the saved mode
    // asks for it.
    HideVerboseControls();

    const RecordWindowPlace *place = m_context.place;
    // A place whose right and bottom are both zero counts as never saved. The window then opens
    // 200 twips right of and below the caller's corner, so a caller at (3000, 1500) twips puts it
    // at (213, 113) pixels.
    if (place && (place->right != 0 || place->bottom != 0)) {
        move(place->left / kTwipsPerPixel, place->top / kTwipsPerPixel);
        resize((place->right - place->left) / kTwipsPerPixel, (place->bottom - place->top) / kTwipsPerPixel);
    } else {
        move((m_context.callerTopLeftTwips.x() + 200) / kTwipsPerPixel,
             (m_context.callerTopLeftTwips.y() + 200) / kTwipsPerPixel);
    }

    // The caption is set to the opposite of the wanted mode because cmdVerbose_Click flips it. A
    // saved verbose place sets "Verbose", and the click shows the controls and changes the caption
    // to "Terse".
    m_c.cmdVerbose->setText(place && place->verbose ? u"Verbose"_s : u"Terse"_s);
    cmdVerbose_Click();

    if (m_context.readOnly)
        lockForReadOnly();
    // Harmonization notes are read-only in every mode.
    m_c.txHarm->setReadOnly(true);

    LoadRecord();
    UpdateEditorCaption();
    // m_dirty is cleared after LoadRecord but before ApplyEditDefaults. Any default that changes a
    // box therefore marks the record dirty and enables Save.
    m_dirty = false;
    ApplyEditDefaults();
}

// Leaves only navigation, Verbose, Link, Report, Cancel and the XML button, renamed "View XML".
// Text boxes become read-only and the word list combos are disabled.
void RecordEditWindow::lockForReadOnly()
{
    m_c.cmdXML->setText(u"View XML"_s);
    for (QPushButton *button : {m_c.cmdSave, m_c.cmdRevert, m_c.cmdRaw}) {
        button->setEnabled(false);
        button->hide();
    }
    m_c.lbWarn->show();
    for (QWidget *w : std::initializer_list<QWidget *>{m_c.cbVaildASN, m_c.ckMoveContent, m_c.lbXMLstate,
                                                       m_c.cmdNameHelp, m_c.cmdEditASN, m_c.cmdEditDesc,
                                                       m_c.cmdEditFormula, m_c.cmdEditKeywords, m_c.cmdEditRemarks})
        w->hide();
    for (QLineEdit *box : m_c.lineEdits())
        box->setReadOnly(true);
    for (QPlainTextEdit *box : m_c.textEdits())
        box->setReadOnly(true);
    for (QComboBox *box : m_c.wordListCombos())
        box->setEnabled(false);
}

void RecordEditWindow::LoadRecord()
{
    // The context must supply rows. Every box is filled from the current row while m_loading is
    // set, so none of these changes counts as an edit.
    const db::DataSource &rows = *m_context.rows;
    m_loading = true;
    m_c.lbLinkCnt->clear();
    m_c.lbFADDID->setText(rowText(rows, col::FaddId));
    m_c.lbREGID->setText(numberText(rowValue(rows, col::DataConceptIdentifier)));
    m_c.lbRegRev->setText(numberText(rowValue(rows, col::DataConceptVersion)));
    // The kind is set, and SetBodyPlacement run, before the body is merged below, because
    // MergedBody reads m_valueRule.
    m_c.cbDataConceptType->setCurrentText(rowText(rows, col::DataConceptType));
    SetBodyPlacement(m_c.cbDataConceptType->currentText());
    m_c.lbStatus->setText(rowText(rows, col::RegistrationStatus));
    m_c.lbLastChange->setText(GeneralDateText(rowValue(rows, col::LastChangeDate)));
    m_c.lbLastChangeUser->setText(rowText(rows, col::LastChangeUser));
    m_c.lbSteward->setText(rowText(rows, col::StewardOrganizationName));
    m_c.lbSubmitter->setText(rowText(rows, col::SubmitterOrganizationName));
    m_c.txDescName->setText(rowText(rows, col::DescriptiveName));
    m_c.txSynDescName->setText(rowText(rows, col::SynonymousDescriptiveNameContext));
    m_c.cbSource->setCurrentText(rowText(rows, col::Source));
    m_c.cbDescNameContext->setCurrentText(rowText(rows, col::DescriptiveNameContext));
    m_c.cbClassName->setCurrentText(rowText(rows, col::ClassName));
    m_c.cbConfigBaseline->setCurrentText(rowText(rows, col::ConfigurationBaseLine));
    m_c.txDef->setPlainText(rowText(rows, col::Definition));
    m_c.txASN_Name->setText(rowText(rows, col::Asn1Name));
    // The stored XML tag is held aside and written back on save; editing the ASN.1 name clears it.
    m_heldXmlTag = rowText(rows, col::XmlTag);
    m_c.txASN_Type->setText(rowText(rows, col::DataType));
    m_c.txASN_Body->setPlainText(
        MergedBody(m_valueRule, rowValue(rows, col::ValidValueRule), rowValue(rows, col::MessageBody)));
    m_c.txKeywords->setPlainText(rowText(rows, col::Keyword));
    m_c.txFormula->setPlainText(rowText(rows, col::Formula));
    m_c.txRemarks->setPlainText(rowText(rows, col::Remarks));
    m_c.txHarm->setPlainText(rowText(rows, col::HarmonizationNotes));
    m_c.cbUnits->setCurrentText(rowText(rows, col::Units));
    m_c.txUser->setText(rowText(rows, col::User));
    m_c.txView->setText(rowText(rows, col::View));
    m_c.cbReferenceValueDomain->setCurrentText(rowText(rows, col::ReferenceValueDomain));
    // The "Set to NONE" warning shows only when the stored tag is exactly NONE and the registry is
    // editable.
    m_c.lbXMLstate->setVisible(m_heldXmlTag == u"NONE"_s && !m_context.readOnly);
    LayoutForKind();
    m_loading = false;
    // Save and Revert start disabled; the first edit enables them.
    m_c.cmdSave->setEnabled(false);
    m_c.cmdRevert->setEnabled(false);
}

void RecordEditWindow::SetBodyPlacement(const QString &kind)
{
    // Only records the placement; LayoutForKind and MergedBody read m_valueRule later.
    m_valueRule = registry::isValueRuleKind(kind);
}

void RecordEditWindow::LayoutForKind()
{
    const QString kind = m_c.cbDataConceptType->currentText();
    // Entity types hide the whole ASN.1 block; cmdEditASN also stays hidden in read-only mode.
    const bool asn = !registry::isEntityType(kind);
    for (QWidget *w : std::initializer_list<QWidget *>{m_c.lblASN_Name, m_c.lblASN_Type, m_c.lblASN_Body,
                                                       m_c.lbSeperator, m_c.txASN_Name, m_c.txASN_Type,
                                                       m_c.txASN_Body, m_c.cbVaildASN, m_c.ckMoveContent,
                                                       m_c.cmdEditASN})
        w->setVisible(asn && (w != m_c.cmdEditASN || !m_context.readOnly));
    if (!asn)
        return;
    // Within the ASN.1 block, the type, its caption, the keyword list and the move box show only
    // for value rule kinds.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_c.txASN_Type, m_c.lblASN_Type, m_c.ckMoveContent, m_c.cbVaildASN})
        w->setVisible(m_valueRule);
    m_c.lblASN_Body->setText(m_valueRule ? u"Valid Value Rule"_s : u"ASN.1 Body"_s);
    // The keyword list and "Move to -->" are never offered for a read-only registry.
    if (m_context.readOnly) {
        m_c.cbVaildASN->hide();
        m_c.ckMoveContent->hide();
    }
}

void RecordEditWindow::UpdateEditorCaption()
{
    const db::DataSource &rows = *m_context.rows;
    // Example: absolutePosition 3 of rowCount 40 with kind "Message" gives "Editing record 3 of 40
    // a Message entry".
    QString caption = m_context.readOnly ? u"Viewing record "_s : u"Editing record "_s;
    caption += QString::number(rows.absolutePosition()) + u" of "_s + QString::number(rows.rowCount());
    const QString kind = m_c.cbDataConceptType->currentText();
    if (!kind.isEmpty())
        caption += u" a "_s + kind + u" entry"_s;
    setWindowTitle(caption);
}

void RecordEditWindow::ApplyEditDefaults()
{
    if (m_context.readOnly)
        return;
    // Defaults apply only to an editable registry. An empty baseline gets "IEEE 1489-1999", and
    // underscores in the ASN.1 name become hyphens, so "speed_limit" becomes "speed-limit".
    if (m_c.cbConfigBaseline->currentText().isEmpty())
        m_c.cbConfigBaseline->setCurrentText(u"IEEE 1489-1999"_s);
    const QString name = m_c.txASN_Name->text();
    if (name.contains(u'_')) {
        QString hyphened = name;
        m_c.txASN_Name->setText(hyphened.replace(u'_', u'-'));
    }
}

void RecordEditWindow::MarkDirty()
{
    // Changes made while loading are ignored. Each real edit stamps the Changed label with the
    // current time, and controlTexts saves that label's text as the last change.
    if (m_loading)
        return;
    m_dirty = true;
    m_c.lbLastChange->setText(GeneralDateText(Clock::current().now()));
    if (!m_context.readOnly) {
        m_c.cmdSave->setEnabled(true);
        m_c.cmdRevert->setEnabled(true);
    }
}

void RecordEditWindow::cbVaildASN_Click(int index)
{
    // A negative index means no item was picked. ChooseKeyword derives the new type and body from
    // the current ones and the move box. The body is rewritten only when it differs, so an
    // unchanged body fires no extra textChanged.
    if (index < 0 || m_loading)
        return;
    const KeywordChoice choice = ChooseKeyword(m_c.txASN_Type->text(), m_c.cbVaildASN->itemText(index),
                                               m_c.txASN_Body->toPlainText(), m_c.ckMoveContent->isChecked());
    m_c.txASN_Type->setText(choice.dataType);
    if (choice.body != m_c.txASN_Body->toPlainText())
        m_c.txASN_Body->setPlainText(choice.body);
    MarkDirty();
}

namespace {

// A multi-line box gives its lines joined by bare line feeds; the registry's long texts keep
// the CR LF line ends its Windows tools and exports use.
QString storedLines(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    // Reducing CR LF to LF first keeps existing CR LF pairs from doubling: "a\r\nb" and "a\nb"
    // both end as "a\r\nb".
    text.replace(u"\r\n"_s, u"\n"_s);
    return text.replace(u'\n', u"\r\n"_s);
}

} // namespace

RecordText RecordEditWindow::controlTexts() const
{
    RecordText t;
    // Labels are read along with boxes, so the time MarkDirty stamped and the held XML tag are
    // saved exactly as shown; multi-line texts pass through storedLines.
    t.faddId = m_c.lbFADDID->text();
    t.identifier = m_c.lbREGID->text();
    t.version = m_c.lbRegRev->text();
    t.status = m_c.lbStatus->text();
    t.lastChange = m_c.lbLastChange->text();
    t.lastChangeUser = m_c.lbLastChangeUser->text();
    t.steward = m_c.lbSteward->text();
    t.descriptiveName = m_c.txDescName->text();
    t.synonymousContext = m_c.txSynDescName->text();
    t.source = m_c.cbSource->currentText();
    t.descriptiveNameContext = m_c.cbDescNameContext->currentText();
    t.className = m_c.cbClassName->currentText();
    t.configurationBaseline = m_c.cbConfigBaseline->currentText();
    t.definition = storedLines(m_c.txDef);
    t.asnName = m_c.txASN_Name->text();
    t.xmlTag = m_heldXmlTag;
    t.dataType = m_c.txASN_Type->text();
    t.body = storedLines(m_c.txASN_Body);
    t.keywords = storedLines(m_c.txKeywords);
    t.formula = storedLines(m_c.txFormula);
    t.remarks = storedLines(m_c.txRemarks);
    t.harmonization = storedLines(m_c.txHarm);
    t.units = m_c.cbUnits->currentText();
    t.kind = m_c.cbDataConceptType->currentText();
    t.user = m_c.txUser->text();
    t.view = m_c.txView->text();
    t.referenceValueDomain = m_c.cbReferenceValueDomain->currentText();
    return t;
}

bool RecordEditWindow::SaveRecord()
{
    // A read-only registry returns false with no dialog. On SaveRefused, the wait cursor is
    // restored before the message box, m_dirty stays set, and the message names the refused column
    // or else the entry as a whole.
    if (m_context.readOnly)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        StoreRecord(*m_context.rows, controlTexts());
    } catch (const SaveRefused &refused) {
        QGuiApplication::restoreOverrideCursor();
        const QString where = refused.column.isEmpty() ? u"The entry"_s : u"The field "_s + refused.column;
        m_context.dialogs->message(u"Entry not saved"_s,
                                   where + u" could not be stored, so nothing of this entry was saved."_s + kLineEnd
                                       + kLineEnd + QString::number(refused.error.number) + u"  -  "_s
                                       + refused.error.description,
                                   UserDialogs::Icon::Critical);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    m_dirty = false;
    return true;
}

void RecordEditWindow::cmdSave_Click()
{
    // Save and Revert are disabled only after a save succeeds.
    if (m_context.readOnly || !SaveRecord())
        return;
    m_c.cmdSave->setEnabled(false);
    m_c.cmdRevert->setEnabled(false);
}

// Reloads in the same order as the end of activate, so a default still marks the record dirty.
void RecordEditWindow::afterLoad()
{
    LoadRecord();
    UpdateEditorCaption();
    m_dirty = false;
    ApplyEditDefaults();
}

void RecordEditWindow::cmdRevert_Click()
{
    // Revert reloads the current row without asking, which discards every unsaved edit.
    afterLoad();
}

void RecordEditWindow::cmdCancel_Click()
{
    reject();
}

bool RecordEditWindow::askToSave(const QString &question)
{
    return m_context.dialogs->message(u"Save Changes..."_s, question, UserDialogs::Icon::None,
                                      UserDialogs::Buttons::YesNo)
        == UserDialogs::Answer::Yes;
}

void RecordEditWindow::step(bool forward)
{
    // A Yes answer whose save is refused stays on the record; a No answer moves on, and the edits
    // are lost. An empty row set does nothing.
    if (!m_context.readOnly && m_dirty && askToSave(u"Save the changes made to this record?"_s) && !SaveRecord())
        return; // stay on the entry whose save was refused
    db::DataSource &rows = *m_context.rows;
    if (rows.rowCount() == 0)
        return;
    // The cursor moves before afterLoad, so the reload shows the new row.
    rows.moveWrapping(forward);
    afterLoad();
}

void RecordEditWindow::cmdForward_Click()
{
    step(true);
}

void RecordEditWindow::cmdBack_Click()
{
    step(false);
}

void RecordEditWindow::HideVerboseControls()
{
    setVerboseVisible(false);
}

void RecordEditWindow::setVerboseVisible(bool visible)
{
    // std::as_const keeps the range loop from detaching the list.
    for (QWidget *w : std::as_const(m_c.verboseControls))
        w->setVisible(visible);
    m_c.verboseArea->setVisible(visible);
}

void RecordEditWindow::cmdVerbose_Click()
{
    // The caption names the mode a click switches to, so "Verbose" means the controls are hidden
    // now.
    const bool show = m_c.cmdVerbose->text() == u"Verbose"_s;
    setVerboseVisible(show);
    m_c.cmdVerbose->setText(show ? u"Terse"_s : u"Verbose"_s);
}

void RecordEditWindow::cmdXML_Click()
{
    // The helper runs after an optional save. activate then reloads the row, which drops any edits
    // the steward chose not to save.
    if (!m_context.readOnly && m_dirty && askToSave(u"Save changes made to this record before editing the XML?"_s)
        && !SaveRecord())
        return;
    if (m_context.buildXml)
        m_context.buildXml();
    // The XML editor may have stored a new tag; what it left is shown.
    activate();
}

void RecordEditWindow::cmdLink_Click()
{
    if (m_context.linkReport)
        m_context.linkReport([this](const QString &count) { m_c.lbLinkCnt->setText(count); }, this);
    activate(true);
}

void RecordEditWindow::cmdReport_Click()
{
    // The main log gets its line only when the short report handler returns true.
    if (!m_context.shortReport || !m_context.shortReport())
        return;
    if (m_context.appendMainDetails)
        m_context.appendMainDetails(kLineEnd + u"Short Report Format...  Done."_s);
}

void RecordEditWindow::cmdRaw_Click()
{
    // Shows the registry file itself through FileView.
    FileView(*m_context.dialogs, m_context.registryPath);
}

void RecordEditWindow::cmdValidate_Click()
{
    m_context.dialogs->message(u"Not ready yet.."_s, u"Provide a gross set of rules checking on the entry."_s,
                               UserDialogs::Icon::Information);
}

void RecordEditWindow::cmdNameHelp_Click()
{
    m_context.dialogs->message(u"Not ready yet.."_s,
                               u"This will provide a set of helper buttons to get the multi-part naming to work (if ever we can agree on how this gets formated)."_s,
                               UserDialogs::Icon::Information);
}

void RecordEditWindow::cmdEditASN_Click()
{
    // Writes the ASN.1 name, type and body, stamped with the current time, to a scratch file and
    // shows it.
    openScratch(ScrapAsnFile, ScrapAsnText(Clock::current().now(), m_c.txASN_Name->text(), m_c.txASN_Type->text(),
                                           m_c.txASN_Body->toPlainText()));
}

void RecordEditWindow::EditInOutsideEditor(const QString &text, const QString &fieldName)
{
    openScratch(ScrapDocFile, ScrapFieldText(Clock::current().now(), text, fieldName));
}

void RecordEditWindow::openScratch(const QString &fileName, const QString &text)
{
    QString error;
    const QString path = WriteScratchFile(fileName, text, &error);
    // An empty path means the write failed, with the reason in error; the steward is warned and
    // nothing opens.
    if (path.isEmpty()) {
        m_context.dialogs->message(u"Scratch file not written"_s,
                                   u"The scratch file "_s + fileName + u" could not be written:"_s + kLineEnd + error,
                                   UserDialogs::Icon::Warning);
        return;
    }
    FileView(*m_context.dialogs, path);
}

void RecordEditWindow::done(int result)
{
    // done can run more than once, so m_closed makes the place saving and the closing callback
    // happen only once. Pixels become twips: a window at x 200 and 600 wide stores left 3000 and
    // right 12000. verbose is stored as true when the caption reads "Terse", meaning the controls
    // are showing.
    if (!m_closed) {
        m_closed = true;
        if (RecordWindowPlace *place = m_context.place) {
            place->left = x() * kTwipsPerPixel;
            place->top = y() * kTwipsPerPixel;
            place->right = (x() + width()) * kTwipsPerPixel;
            place->bottom = (y() + height()) * kTwipsPerPixel;
            place->verbose = m_c.cmdVerbose->text() != u"Verbose"_s;
        }
        if (m_context.closing)
            m_context.closing();
    }
    QDialog::done(result);
}

} // namespace tessera::editor
