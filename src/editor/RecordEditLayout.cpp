/*
 * Creates the record editor's controls, names them and lays them out in its dialog. The layout has
 * an identity grid of read-only registry values, a form for name, definition, ASN.1 text and
 * remarks, a framed verbose block, and a column of command buttons on the right.
 * buildRecordEditLayout fills a RecordEditControls and returns it by value. The widgets end up
 * owned by the window through the layouts installed on it. Small helpers give each kind of box a
 * shared setup, and the three list accessors let the window treat its edits and combos as groups.
 */
#include "RecordEditLayout.h"

#include "NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera::editor {

using namespace Qt::StringLiterals;

namespace {

// Shortens calls that need no tooltip by giving it an empty default.
QPushButton *command(const QString &name, const QString &caption, const QString &tooltip = {})
{
    return commandButton(name, caption, tooltip);
}

// The narrow square "E" button placed beside a text box; the fixed 28 pixels keep it from taking
// grid width.
QPushButton *editButton(const QString &name)
{
    auto *button = command(name, u"E"_s, u"Place text into an edtor"_s);
    button->setFixedWidth(28);
    return button;
}

// The buddy link makes the label's mnemonic move focus to the box. The box's accessible name is
// the caption without surrounding blanks, so "Valid Value Rule " is announced without the trailing
// space. An object name is set only when one is passed, as it is for the captions that are kept so
// they can be hidden later.
QLabel *caption(const QString &text, QWidget *buddy, const QString &name = {})
{
    auto *label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text.trimmed());
    return label;
}

QLineEdit *lineBox(const QString &name)
{
    return named(new QLineEdit, name);
}

// Height is counted in text lines plus 12 pixels: with 16-pixel line spacing, 4 lines give a
// 76-pixel minimum. Boxes of two lines or fewer are also capped at that height, so only the taller
// boxes grow with the window. Tab moves focus instead of typing a tab character.
QPlainTextEdit *textBox(const QString &name, int lines)
{
    auto *box = named(new QPlainTextEdit, name);
    box->setTabChangesFocus(true);
    const int lineHeight = box->fontMetrics().lineSpacing();
    box->setMinimumHeight(lineHeight * lines + 12);
    if (lines <= 2)
        box->setMaximumHeight(lineHeight * lines + 12);
    return box;
}

// Editable, so a value outside the word list can be typed, while NoInsert keeps typed text out of
// the list itself. The width follows 14 characters rather than the longest item, so a long list
// does not widen the form.
QComboBox *comboBox(const QString &name)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(14);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

// A framed, mouse-selectable label for a value the registry supplies. Its minimum width fits
// "Working Draft" plus 12 pixels, and its accessible name is its object name.
QLabel *valueLabel(const QString &name)
{
    auto *label = named(new QLabel, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(u"Working Draft"_s) + 12);
    label->setAccessibleName(name);
    return label;
}

} // namespace

// The accessors collect the controls that connectControls and lockForReadOnly treat alike; each
// entry is null until buildRecordEditLayout has filled the struct.
QList<QLineEdit *> RecordEditControls::lineEdits() const
{
    return {txDescName, txASN_Name, txASN_Type, txSynDescName, txUser, txView};
}

QList<QPlainTextEdit *> RecordEditControls::textEdits() const
{
    return {txDef, txASN_Body, txKeywords, txFormula, txRemarks, txHarm};
}

QList<QComboBox *> RecordEditControls::wordListCombos() const
{
    return {cbSource, cbDescNameContext, cbClassName, cbConfigBaseline, cbDataConceptType, cbUnits,
            cbReferenceValueDomain};
}

RecordEditControls buildRecordEditLayout(QDialog *window)
{
    RecordEditControls c;
    window->setObjectName(u"frmEdit"_s);
    window->setWindowTitle(u"Edit this entry..."_s);

    // The registry's own values, which the steward does not edit.
    c.lbFADDID = valueLabel(u"lbFADDID"_s);
    c.lbREGID = valueLabel(u"lbREGID"_s);
    c.lbRegRev = valueLabel(u"lbRegRev"_s);
    c.lbStatus = valueLabel(u"lbStatus"_s);
    c.lbLastChange = valueLabel(u"lbLastChange"_s);
    // Wide enough for the longest date and time it shows.
    c.lbLastChange->setMinimumWidth(c.lbLastChange->fontMetrics().horizontalAdvance(u"12/31/2026 12:59:59 PM"_s) + 12);
    c.lbLastChangeUser = valueLabel(u"lbLastChangeUser"_s);
    c.lbSteward = valueLabel(u"lbSteward"_s);
    c.lbSubmitter = valueLabel(u"lbSubmitter"_s);
    c.lbToolUser = named(new QLabel(u"User & Role:"_s), u"lbToolUser"_s);
    c.lbToolUser->setTextFormat(Qt::PlainText);
    c.lbToolUserName = valueLabel(u"lbToolUserName"_s);
    c.lb4 = named(new QLabel(u"Registry does not give back FADD#"_s), u"lb4"_s);

    auto *identity = new QGridLayout;
    const QList<QPair<QString, QLabel *>> values = {
        {u"FADD ID"_s, c.lbFADDID},   {u"Reg ID"_s, c.lbREGID},         {u"Revision"_s, c.lbRegRev},
        {u"Status"_s, c.lbStatus},    {u"Changed"_s, c.lbLastChange},   {u"Last User"_s, c.lbLastChangeUser},
        {u"Steward"_s, c.lbSteward},  {u"Submitter"_s, c.lbSubmitter},
    };
    for (int i = 0; i < values.size(); ++i) {
        // The eight pairs fill rows 0 and 1, four to a row. For example, i = 5 ("Last User") gives
        // row 1, caption column (5 % 4) * 2 = 2 and value column 3. Only the value columns
        // stretch.
        const int row = i / 4;
        const int column = (i % 4) * 2;
        identity->addWidget(caption(values[i].first, values[i].second), row, column, Qt::AlignRight);
        identity->addWidget(values[i].second, row, column + 1);
        identity->setColumnStretch(column + 1, 1);
    }
    // Row 2, under the eight pairs, holds the tool user across columns 1 to 3 and lb4 across
    // columns 4 to 7.
    identity->addWidget(c.lbToolUser, 2, 0, Qt::AlignRight);
    identity->addWidget(c.lbToolUserName, 2, 1, 1, 3);
    identity->addWidget(c.lb4, 2, 4, 1, 4);

    // The entry's name, definition and ASN.1.
    c.txDescName = lineBox(u"txDescName"_s);
    // Fixed at 28 pixels like the "E" buttons, so the right-hand button column keeps one width.
    c.cmdNameHelp = command(u"cmdNameHelp"_s, u"H"_s, u"A helper function for descriptive names"_s);
    c.cmdNameHelp->setFixedWidth(28);
    c.txDef = textBox(u"txDef"_s, 4);
    c.cmdEditDesc = editButton(u"cmdEditDesc"_s);
    c.txASN_Name = lineBox(u"txASN_Name"_s);
    c.lbSeperator = named(new QLabel(u"::="_s), u"lbSeperator"_s);
    c.txASN_Type = lineBox(u"txASN_Type"_s);
    // Made here rather than with comboBox, so this list stays non-editable and gets a tooltip
    // through named.
    c.cbVaildASN = named(new QComboBox, u"cbVaildASN"_s, u"Select valid ASN.1 keywords to use"_s);
    c.cbVaildASN->setAccessibleName(u"cbVaildASN"_s);
    c.cbVaildASN->setMinimumContentsLength(12);
    c.cbVaildASN->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.ckMoveContent = named(new QCheckBox(u"Move to -->"_s), u"ckMoveContent"_s,
                            u"Move extra data type content to Valid Value Rule entry"_s);
    // Starts checked; the window passes its state to ChooseKeyword each time a keyword is picked.
    c.ckMoveContent->setChecked(true);
    c.txASN_Body = textBox(u"txASN_Body"_s, 7);
    c.cmdEditASN = editButton(u"cmdEditASN"_s);
    // Created visible; LoadRecord decides whether it shows for each record.
    c.lbXMLstate = named(new QLabel(u"Set to NONE"_s), u"lbXMLstate"_s);
    c.lbXMLstate->setStyleSheet(u"color: #b00000; font-weight: bold"_s);
    c.txRemarks = textBox(u"txRemarks"_s, 3);
    c.cmdEditRemarks = editButton(u"cmdEditRemarks"_s);

    // Column 0 holds the captions, columns 1 to 5 the boxes and column 6 the side buttons; the
    // last widget of each row takes row++ so the next row starts below it.
    auto *form = new QGridLayout;
    int row = 0;
    form->addWidget(caption(u"Descriptive Name"_s, c.txDescName), row, 0);
    form->addWidget(c.txDescName, row, 1, 1, 5);
    form->addWidget(c.cmdNameHelp, row++, 6);
    form->addWidget(caption(u"Definition"_s, c.txDef), row, 0, Qt::AlignTop);
    form->addWidget(c.txDef, row, 1, 1, 5);
    form->addWidget(c.cmdEditDesc, row++, 6, Qt::AlignTop);
    // These captions are kept because LayoutForKind hides them with their boxes and rewrites the
    // body caption.
    c.lblASN_Name = caption(u"ASN.1 Name"_s, c.txASN_Name, u"lblASN_Name"_s);
    c.lblASN_Type = caption(u"Data Type"_s, c.txASN_Type, u"lblASN_Type"_s);
    form->addWidget(c.lblASN_Name, row, 0);
    form->addWidget(c.txASN_Name, row, 1);
    // The ASN.1 row splits the box columns: name in 1, "::=" in 2, type caption in 3, and type
    // across 4 and 5.
    form->addWidget(c.lbSeperator, row, 2);
    form->addWidget(c.lblASN_Type, row, 3, Qt::AlignRight);
    form->addWidget(c.txASN_Type, row++, 4, 1, 2);
    // The leading stretch pushes the keyword list and the move box to the right, under the type
    // box.
    auto *keywordRow = new QHBoxLayout;
    keywordRow->addStretch(1);
    keywordRow->addWidget(c.cbVaildASN);
    keywordRow->addWidget(c.ckMoveContent);
    form->addLayout(keywordRow, row++, 1, 1, 5);
    c.lblASN_Body = caption(u"Valid Value Rule "_s, c.txASN_Body, u"lblASN_Body"_s);
    // The body caption and the XML state warning are stacked over a stretch, so both stay at the
    // top beside the tall body box.
    auto *bodyCaption = new QVBoxLayout;
    bodyCaption->addWidget(c.lblASN_Body);
    bodyCaption->addWidget(c.lbXMLstate);
    bodyCaption->addStretch(1);
    form->addLayout(bodyCaption, row, 0);
    form->addWidget(c.txASN_Body, row, 1, 1, 5);
    form->addWidget(c.cmdEditASN, row++, 6, Qt::AlignTop);
    form->addWidget(caption(u"Remarks"_s, c.txRemarks), row, 0, Qt::AlignTop);
    form->addWidget(c.txRemarks, row, 1, 1, 5);
    form->addWidget(c.cmdEditRemarks, row++, 6, Qt::AlignTop);
    // Column 4 takes more spare width than column 1, so on the ASN.1 row the type box grows faster
    // than the name box.
    form->setColumnStretch(1, 2);
    form->setColumnStretch(4, 3);

    // The verbose controls.
    c.txSynDescName = lineBox(u"txSynDescName"_s);
    c.cbSource = comboBox(u"cbSource"_s);
    c.cbDescNameContext = comboBox(u"cbDescNameContext"_s);
    c.cbClassName = comboBox(u"cbClassName"_s);
    c.cbConfigBaseline = comboBox(u"cbConfigBaseline"_s);
    c.cbDataConceptType = comboBox(u"cbDataConceptType"_s);
    c.cbUnits = comboBox(u"cbUnits"_s);
    c.cbReferenceValueDomain = comboBox(u"cbReferenceValueDomain"_s);
    c.txKeywords = textBox(u"txKeywords"_s, 2);
    c.cmdEditKeywords = editButton(u"cmdEditKeywords"_s);
    c.txFormula = textBox(u"txFormula"_s, 2);
    c.cmdEditFormula = editButton(u"cmdEditFormula"_s);
    c.txHarm = textBox(u"txHarm"_s, 2);
    c.txUser = lineBox(u"txUser"_s);
    c.txView = lineBox(u"txView"_s);

    // The verbose block sits in its own frame so it can be hidden as a whole. Its grid gives each
    // side three columns: caption, box and "E" button.
    c.verboseArea = new QFrame;
    c.verboseArea->setObjectName(u"verboseArea"_s);
    auto *verbose = new QGridLayout(c.verboseArea);
    verbose->setContentsMargins(0, 6, 0, 0);
    // Places a caption, a box and an optional button in row at on side column, where side 1 starts
    // at grid column 3. Multi-line boxes get top-aligned captions. Every widget placed is added to
    // verboseControls.
    auto place = [&](const QString &text, QWidget *box, int at, int column, QPushButton *edit = nullptr) {
        QLabel *label = caption(text, box);
        verbose->addWidget(label, at, column * 3, box->inherits("QPlainTextEdit") ? Qt::AlignTop : Qt::Alignment());
        verbose->addWidget(box, at, column * 3 + 1);
        c.verboseControls << label << box;
        if (edit) {
            verbose->addWidget(edit, at, column * 3 + 2, Qt::AlignTop);
            c.verboseControls << edit;
        }
    };
    place(u"Synonmous Desc Name"_s, c.txSynDescName, 0, 0);
    place(u"Source"_s, c.cbSource, 0, 1);
    place(u"Desc. Name Context"_s, c.cbDescNameContext, 1, 0);
    place(u"Class Name"_s, c.cbClassName, 1, 1);
    place(u"Configuration Baseline"_s, c.cbConfigBaseline, 2, 0);
    place(u"Data Concept"_s, c.cbDataConceptType, 2, 1);
    place(u"Units"_s, c.cbUnits, 3, 0);
    place(u"Reference Value Domain"_s, c.cbReferenceValueDomain, 3, 1);
    place(u"User"_s, c.txUser, 4, 0);
    place(u"View"_s, c.txView, 4, 1);
    place(u"Keywords"_s, c.txKeywords, 5, 0, c.cmdEditKeywords);
    place(u"Formula"_s, c.txFormula, 5, 1, c.cmdEditFormula);
    // Harmonization Notes spans both sides (columns 1 to 5), so it is placed by hand and added to
    // verboseControls the same way.
    QLabel *harmCaption = caption(u"Harmonization Notes"_s, c.txHarm);
    verbose->addWidget(harmCaption, 6, 0, Qt::AlignTop);
    verbose->addWidget(c.txHarm, 6, 1, 1, 5);
    c.verboseControls << harmCaption << c.txHarm;
    // Only the two box columns stretch; the caption and button columns keep their natural width.
    verbose->setColumnStretch(1, 1);
    verbose->setColumnStretch(4, 1);

    // Hidden from the start; lockForReadOnly shows it.
    c.lbWarn = named(new QLabel(u"Saving is disabled in read only mode"_s), u"lbWarn"_s);
    c.lbWarn->setStyleSheet(u"color: #b00000; font-weight: bold"_s);
    c.lbWarn->hide();

    // The commands.
    c.cmdSave = command(u"cmdSave"_s, u"Save"_s, u"Save changes into the data base"_s);
    c.cmdRevert = command(u"cmdRevert"_s, u"Revert"_s, u"Revert to last saved entry"_s);
    c.cmdCancel = command(u"cmdCancel"_s, u"Cancel"_s, u"Cancel changes and exit"_s);
    c.cmdBack = command(u"cmdBack"_s, u"<- Last"_s, u"Last record in list"_s);
    c.cmdForward = command(u"cmdForward"_s, u"Next ->"_s, u"Next record in list"_s);
    c.cmdVerbose = command(u"cmdVerbose"_s, u"Verbose"_s, u"Toggle for addtional controls"_s);
    c.cmdXML = command(u"cmdXML"_s, u"Build XML"_s, u"Start the XML translator helper"_s);
    c.cmdLink = command(u"cmdLink"_s, u"Link Report"_s, u"Link to other records that use this entry"_s);
    c.lbLinkCnt = named(new QLabel, u"lbLinkCnt"_s);
    c.lbLinkCnt->setAlignment(Qt::AlignCenter);
    c.lbLinkCnt->setAccessibleName(u"lbLinkCnt"_s);
    // Has no tooltip; the window enables it only when a short report handler is given.
    c.cmdReport = command(u"cmdReport"_s, u"Short Report"_s);
    c.cmdValidate = command(u"cmdValidate"_s, u"Rule Check"_s, u"Check this entry for various errors"_s);
    c.cmdRaw = command(u"cmdRaw"_s, u"Raw"_s, u"Will launch actual db when still needed"_s);

    // Save, Revert and Cancel come first, then Back and Next side by side, then the other
    // commands. The final stretch keeps the column packed at the top.
    auto *buttons = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{c.cmdSave, c.cmdRevert, c.cmdCancel})
        buttons->addWidget(w);
    buttons->addSpacing(10);
    auto *moves = new QHBoxLayout;
    moves->addWidget(c.cmdBack);
    moves->addWidget(c.cmdForward);
    buttons->addLayout(moves);
    buttons->addSpacing(10);
    // lbLinkCnt sits directly under Link Report, where the link count appears.
    for (QWidget *w : std::initializer_list<QWidget *>{c.cmdVerbose, c.cmdXML, c.cmdLink, c.lbLinkCnt, c.cmdReport,
                                                       c.cmdValidate, c.cmdRaw})
        buttons->addWidget(w);
    buttons->addStretch(1);

    // Identity values, form, verbose frame and read-only warning are stacked; only the form takes
    // extra height.
    auto *left = new QVBoxLayout;
    left->addLayout(identity);
    left->addLayout(form, 1);
    left->addWidget(c.verboseArea);
    left->addWidget(c.lbWarn);

    // Installing the outer layout on the window makes every widget in the nested layouts a child
    // of the window, which then owns and deletes them.
    auto *outer = new QHBoxLayout(window);
    outer->addLayout(left, 1);
    outer->addLayout(buttons);
    return c;
}

} // namespace tessera::editor
