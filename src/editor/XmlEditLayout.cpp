/*
 * Builds the XML editor's controls in code. On the left is a main column: the ASN.1 text, names
 * and type, the XML text, check boxes, status lines and a three-by-four button grid. On the right
 * is a detail panel of values and options that only the expanded view shows. Each stored widget
 * gets its object name, most get a tooltip or accessible name, and every pointer goes into the
 * returned XmlEditControls. The starting states set here are what the window starts from before a
 * row is loaded: Base64 chosen, Optional, Restore and the auto-processing label hidden, and the
 * type list locked.
 */
#include "XmlEditLayout.h"

#include "FixedPitchFont.h"
#include "XmlTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tessera::editor {

using namespace Qt::StringLiterals;

namespace {

// Sets the object name and, when one is given, the tooltip. It hands the same pointer back, so
// creating and naming fit in one expression.
template <class Widget>
Widget *named(Widget *widget, const QString &name, const QString &tooltip = {})
{
    widget->setObjectName(name);
    if (!tooltip.isEmpty())
        widget->setToolTip(tooltip);
    return widget;
}

// Auto-default is off because in a dialog a focused auto-default button becomes the default one,
// and Enter in a text box would press it.
QPushButton *command(const QString &name, const QString &caption, const QString &tooltip = {})
{
    auto *button = named(new QPushButton(caption), name, tooltip);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *field(const QString &name, const QString &tooltip, const QString &accessibleName)
{
    auto *edit = named(new QLineEdit, name, tooltip);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// Value labels can be selected with the mouse so their text can be copied; their accessible name
// is their object name.
QLabel *valueLabel(const QString &name)
{
    auto *label = named(new QLabel, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleName(name);
    return label;
}

// Creates the expanded-view panel and stores its controls into c, which already holds the main
// column's controls when this is called.
QWidget *detailPanel(XmlEditControls &c)
{
    auto *panel = new QWidget;
    panel->setObjectName(u"detailPanel"_s);
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(6, 0, 0, 0);

    c.lbElement = valueLabel(u"lbElement"_s);
    c.lbType = valueLabel(u"lbType"_s);
    c.lbLinks = valueLabel(u"lbLinks"_s);
    // Word wrap lets long element, type and link texts grow downward inside the panel's fixed
    // width.
    for (QLabel *label : {c.lbElement, c.lbType, c.lbLinks}) {
        label->setWordWrap(true);
        box->addWidget(label);
    }

    auto *scrollRow = new QHBoxLayout;
    c.VScrollArray = named(new QScrollBar(Qt::Vertical), u"VScrollArray"_s);
    // The range is empty until the window's showRecordScroll sets its maximum.
    c.VScrollArray->setRange(0, 0);
    c.VScrollArray->setFixedHeight(48);
    c.VScrollArray->setAccessibleName(u"VScrollArray"_s);
    c.cmdResetToLeaf = command(u"cmdResetToLeaf"_s, u"R"_s, u"Reset display to base entry"_s);
    c.cmdResetToLeaf->setFixedWidth(28);
    c.arrayTxt = valueLabel(u"arrayTxt"_s);
    c.arrayTxt->setWordWrap(true);
    scrollRow->addWidget(c.VScrollArray);
    // The R button stays at the top of the row, and the counter label takes the spare width.
    scrollRow->addWidget(c.cmdResetToLeaf, 0, Qt::AlignTop);
    scrollRow->addWidget(c.arrayTxt, 1);
    box->addLayout(scrollRow);

    c.lbMinMax = valueLabel(u"lbMinMax"_s);
    box->addWidget(c.lbMinMax);
    auto *values = new QHBoxLayout;
    c.txMinValue = field(u"txMinValue"_s, u"min value"_s, u"min value"_s);
    c.txMaxValue = field(u"txMaxValue"_s, u"max value"_s, u"max value"_s);
    values->addWidget(c.txMinValue);
    values->addWidget(c.txMaxValue);
    box->addLayout(values);

    box->addWidget(new QLabel(u"Min and Max SIZE Values"_s));
    auto *sizes = new QHBoxLayout;
    c.txMinSizeValue = field(u"txMinSizeValue"_s, u"min SIZE value"_s, u"min SIZE value"_s);
    c.txMaxSizeValue = field(u"txMaxSizeValue"_s, u"max SIZE value"_s, u"max SIZE value"_s);
    c.txFixedSizeValue = field(u"txFixedSizeValue"_s, u"fixed SIZE value"_s, u"fixed SIZE value"_s);
    sizes->addWidget(c.txMinSizeValue);
    sizes->addWidget(c.txMaxSizeValue);
    sizes->addWidget(c.txFixedSizeValue);
    box->addLayout(sizes);

    box->addWidget(new QLabel(u"Comments"_s));
    c.txComments = named(new QPlainTextEdit, u"txComments"_s, u"comments"_s);
    c.txComments->setAccessibleName(u"Comments"_s);
    c.txComments->setMinimumHeight(60);
    // Stretch 1 gives the comments box all of the panel's spare height.
    box->addWidget(c.txComments, 1);

    c.ckOptionalElement = named(new QCheckBox(u"Optional"_s), u"ckOptionalElement"_s);
    // Hidden until showValues sets it from the values' optionalVisible.
    c.ckOptionalElement->setVisible(false);
    box->addWidget(c.ckOptionalElement);

    c.frmEncode = named(new QGroupBox(u"OCTET Encoding Style"_s), u"frmEncode"_s, u"Encoding for OCTET strings"_s);
    auto *encodings = new QHBoxLayout(c.frmEncode);
    c.opNone = named(new QRadioButton(u"None"_s), u"opNone"_s);
    c.opBase64 = named(new QRadioButton(u"Base64"_s), u"opBase64"_s);
    c.opHex = named(new QRadioButton(u"Hex"_s), u"opHex"_s);
    // Base64 is the starting choice; showValues later checks the button that matches the values'
    // encoding.
    c.opBase64->setChecked(true);
    for (QRadioButton *option : {c.opNone, c.opBase64, c.opHex})
        encodings->addWidget(option);
    box->addWidget(c.frmEncode);

    c.ckMakeElement = named(new QCheckBox(u"Make an Element for this entry"_s), u"ckMakeElement"_s,
                            u"Create a top level XML tag for this type (use on messages)"_s);
    c.ckFixCrapASN = named(new QCheckBox(u"Fix ASN"_s), u"ckFixCrapASN"_s, u"Enable to try and fix poor ASN entries"_s);
    c.ckPreserveWhiteSpace = named(new QCheckBox(u"Preserve Whitespace"_s), u"ckPreserveWhiteSpace"_s,
                                   u"Use to preserve multi-line comment spacing"_s);
    c.ckDebug = named(new QCheckBox(u"Debug Comments"_s), u"ckDebug"_s);
    for (QCheckBox *option : {c.ckMakeElement, c.ckFixCrapASN, c.ckPreserveWhiteSpace, c.ckDebug})
        box->addWidget(option);

    auto *clips = new QHBoxLayout;
    c.cmdArrayToClip = command(u"cmdArrayToClip"_s, u"Array To Clip"_s, u"Put parse results on the clipboard"_s);
    c.cmdEnumToClip = command(u"cmdEnumToClip"_s, u"Enums To Clip"_s, u"Put parse results on the clipboard"_s);
    clips->addWidget(c.cmdArrayToClip);
    clips->addWidget(c.cmdEnumToClip);
    box->addLayout(clips);
    return panel;
}

} // namespace

XmlEditControls buildXmlEditControls(QWidget *window)
{
    XmlEditControls c;
    // One fixed-pitch font is shared by the ASN.1 and XML texts so their columns line up.
    const QFont fixed = fixedPitchFont();

    auto *outer = new QHBoxLayout(window);
    auto *main = new QVBoxLayout;
    outer->addLayout(main, 1);

    main->addWidget(new QLabel(u"Given the ASN.1 of this entry consisting of:"_s));
    c.txASN = named(new QPlainTextEdit, u"txASN"_s, u"The ASN.1 for this record"_s);
    c.txASN->setReadOnly(true);
    c.txASN->setFont(fixed);
    c.txASN->setAccessibleName(u"Given the ASN.1 of this entry consisting of:"_s);
    c.txASN->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With stretch 2 against the XML text's 5, the XML box gets most of the column's height.
    main->addWidget(c.txASN, 2);

    auto *names = new QGridLayout;
    names->addWidget(new QLabel(u"Descriptive Name:"_s), 0, 0);
    c.lbDescName = valueLabel(u"lbDescName"_s);
    // The descriptive name spans the five columns after its caption.
    names->addWidget(c.lbDescName, 0, 1, 1, 5);
    names->addWidget(new QLabel(u"XML name"_s), 1, 0);
    c.txName = field(u"txName"_s, u"The name of the element in XML"_s, u"XML name"_s);
    names->addWidget(c.txName, 1, 1);
    names->addWidget(new QLabel(u"Tag:"_s), 1, 2);
    c.txTag = field(u"txTag"_s, {}, u"Tag:"_s);
    c.txTag->setEnabled(false);
    names->addWidget(c.txTag, 1, 3);
    names->addWidget(new QLabel(u"Basic type:"_s), 1, 4);
    c.cbXMLtypes = named(new QComboBox, u"cbXMLtypes"_s);
    c.cbXMLtypes->setAccessibleName(u"Basic type:"_s);
    // Lists the names of type codes 0 to 29, skipping empty and repeated names, so each name
    // appears once. showValues adds any other name it is given.
    for (int code = 0; code <= 29; ++code) {
        const QString name = asn::TypeDisplayName(code);
        if (!name.isEmpty() && c.cbXMLtypes->findText(name) < 0)
            c.cbXMLtypes->addItem(name);
    }
    // A locked list: it shows the type the conversion chose and takes no choice.
    c.cbXMLtypes->setFocusPolicy(Qt::NoFocus);
    c.cbXMLtypes->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps the list twelve characters wide whatever name it currently shows.
    c.cbXMLtypes->setMinimumContentsLength(12);
    names->addWidget(c.cbXMLtypes, 1, 5);
    names->setColumnStretch(1, 2);
    names->setColumnStretch(3, 2);
    main->addLayout(names);

    auto *xmlHead = new QHBoxLayout;
    xmlHead->addWidget(new QLabel(u"The recommended XML schema fragment would be:"_s), 1);
    xmlHead->addWidget(new QLabel(u"Updated:"_s));
    c.lbXML_Timestamp = valueLabel(u"lbXML_Timestamp"_s);
    xmlHead->addWidget(c.lbXML_Timestamp);
    main->addLayout(xmlHead);
    c.txXML = named(new QPlainTextEdit, u"txXML"_s);
    c.txXML->setFont(fixed);
    c.txXML->setAccessibleName(u"The recommended XML schema fragment would be:"_s);
    c.txXML->setLineWrapMode(QPlainTextEdit::NoWrap);
    main->addWidget(c.txXML, 5);

    c.ckAutoUpdate = named(new QCheckBox(u"Allow updating the XML of this record to occur on reload"_s), u"ckAutoUpdate"_s,
                           u"If checked, then tool will apply conversion rules each THIS record is loaded."_s);
    c.ckAutoSave = named(new QCheckBox(u"Always Save"_s), u"ckAutoSave"_s, u"When checked will skip save reminders"_s);
    auto *checks = new QHBoxLayout;
    checks->addWidget(c.ckAutoUpdate, 1);
    checks->addWidget(c.ckAutoSave);
    main->addLayout(checks);

    c.lbStatus = valueLabel(u"lbStatus"_s);
    c.lbStatus->setWordWrap(true);
    // At least three lines tall, so one to three lines of status do not make the layout jump.
    c.lbStatus->setMinimumHeight(c.lbStatus->fontMetrics().lineSpacing() * 3);
    c.lbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    main->addWidget(c.lbStatus);
    auto *stateRow = new QHBoxLayout;
    c.lbState = valueLabel(u"lbState"_s);
    c.lbAutoProcess = named(new QLabel(u"Auto Processing Records"_s), u"lbAutoProcess"_s);
    // Shown only while all records are being reprocessed.
    c.lbAutoProcess->setVisible(false);
    stateRow->addWidget(c.lbState, 1);
    stateRow->addWidget(c.lbAutoProcess);
    main->addLayout(stateRow);

    c.cmdParseAll = command(u"cmdParseAll"_s, u"Parse out ASN.1"_s, u"Parse the ASN.1 into parts"_s);
    c.cmdBuildAll = command(u"cmdBuildAll"_s, u"Build up XML"_s);
    c.cmdUpdate = command(u"cmdUpdate"_s, u"Create XML"_s, u"Using the ASN, make and XML entry"_s);
    c.cmdRestore = command(u"cmdRestore"_s, u"Restore"_s, u"Allow this XML entry to exist again"_s);
    c.cmdBack = command(u"cmdBack"_s, u"<- Last"_s, u"Last record in list"_s);
    c.cmdForward = command(u"cmdForward"_s, u"Next ->"_s, u"Next record in list"_s);
    c.cmdBrowser = command(u"cmdBrowser"_s, u"Browser"_s);
    c.cmdExpand = command(u"cmdExpand"_s, u"Expand"_s, u"Togle expanded detail view"_s);
    c.cmdSave = command(u"cmdSave"_s, u"Save"_s);
    c.cmdRevert = command(u"cmdRevert"_s, u"Revert"_s, u"Restore last saved entry"_s);
    c.cmdCancel = command(u"cmdCancel"_s, u"Cancel"_s);
    c.cmdReprocessAll = command(u"cmdReprocessAll"_s, u"Auto Update all Records"_s,
                                u"Process XML for all records in the table with current rules"_s);
    auto *buttons = new QGridLayout;
    // Each button's row and column in the grid are its positions in these lists: three rows of
    // four.
    const QList<QList<QPushButton *>> rows{{c.cmdParseAll, c.cmdBuildAll, c.cmdUpdate, c.cmdRestore},
                                           {c.cmdBack, c.cmdForward, c.cmdBrowser, c.cmdExpand},
                                           {c.cmdSave, c.cmdRevert, c.cmdCancel, c.cmdReprocessAll}};
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows.at(r).size(); ++i)
            buttons->addWidget(rows.at(r).at(i), r, i);
    // Restore comes and goes with the "NONE" name; the buttons around it stay put.
    QSizePolicy keep = c.cmdRestore->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    c.cmdRestore->setSizePolicy(keep);
    c.cmdRestore->setVisible(false);
    main->addLayout(buttons);

    c.detailPanel = detailPanel(c);
    // (13000 - 9600) / 15 - 12 = 214 pixels: the width the expanded window adds, less a margin.
    c.detailPanel->setFixedWidth((ExpandedWidthTwips - ShrunkWidthTwips) / TwipsPerPixel - 12);
    outer->addWidget(c.detailPanel);
    return c;
}

} // namespace tessera::editor
