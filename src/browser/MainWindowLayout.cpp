/*
 * Creates every control of the main window, stores each pointer in its field of
 * MainWindowControls, and lays them out: a top row with Source..., the table choice, the sort
 * choice and the read-only guard, then a body with the command column on the left and the list
 * area on the right. Each helper both fills its fields and returns its piece of layout, so those
 * fields stay null until buildMainWindowLayout has run, and no other code should read them before
 * then. Widgets are reparented to the widget whose layout they join. The progress bar alone
 * belongs to no layout and starts hidden.
 */
#include "MainWindowLayout.h"

#include "DetailsPanel.h"
#include "NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace tessera::browser {

using namespace Qt::StringLiterals;

namespace {

// Minimum width shared by the command buttons so the left column lines up; filterRow narrows its
// two buttons afterwards.
constexpr int kCommandWidth = 112;

QPushButton *command(const QString &name, const QString &caption, const QString &tooltip = {})
{
    // The minimum width is set after commandButton returns, so it applies whatever that helper
    // set.
    QPushButton *button = commandButton(name, caption, tooltip);
    button->setMinimumWidth(kCommandWidth);
    return button;
}

// A label that shows a value of the current entry, framed like a read-only field.
QLabel *valueLabel(const QString &name, const QString &accessibleName, const QString &tooltip = {})
{
    // The sunken panel frame makes the value look like a read-only field, and selectable text lets
    // the steward copy it. The accessible name is passed in separately because the label's text is
    // the changing value, not a caption.
    auto *label = named(new QLabel, name, tooltip);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(90);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleName(accessibleName);
    return label;
}

void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // With retainSizeWhenHidden the layout keeps the widget's space while it is hidden, so the
    // hide and show calls made when a file opens, closes or reloads do not reflow the row.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QWidget *commandColumn(MainWindowControls &c)
{
    // Each field is filled here before the buttons are placed; the layout below gives the order on
    // screen.
    c.cmdEdit = command(u"cmdEdit"_s, u"&View"_s, u"Edit (or just view) the selected entry"_s);
    c.cmdCrossLink = command(u"cmdCrossLink"_s, u"Links"_s,
                             u"Detect and list other entries which use this record"_s);
    c.cmdMakeXMLOne = command(u"cmdMakeXMLOne"_s, u"&XML"_s,
                              u"Edit or view the XML schema from the ASN of the entry"_s);
    c.cmdRuleCheck = command(u"cmdRuleCheck"_s, u"&Rules"_s,
                             u"Check the selected entry for various CCC rules and conventions"_s);
    c.cmdAdd = command(u"cmdAdd"_s, u"&Add"_s, u"Add a new record"_s);
    c.cmdDelete = command(u"cmdDelete"_s, u"&Delete"_s, u"Delete a record"_s);
    c.cmdExport = command(u"cmdExport"_s, u"Export..."_s, u"Export your data for registry or other uses"_s);
    c.cmdPublish = command(u"cmdPublish"_s, u"Publish..."_s,
                           u"Start the Foliant publishing tool suite to create printed SDO standards"_s);
    c.cmdBulkReport = command(u"cmdBulkReport"_s, u"Bulk Rprt..."_s,
                              u"Generate a Word Document of the current table."_s);
    c.cmdImport = command(u"cmdImport"_s, u"Import..."_s,
                          u"Import new data entries; used to merge data and keep in sync."_s);
    c.cmdOpitions = command(u"cmdOpitions"_s, u"Options..."_s, u"Set various processing options"_s);
    c.Command1 = command(u"Command1"_s, u"User"_s, u"Edit user defaults"_s);
    c.cmdAbout = command(u"cmdAbout"_s, u"About..."_s, u"Use info screen"_s);
    c.cmdDone = command(u"cmdDone"_s, u"Exit"_s);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // Work on the selected entry, then on the whole table, then the program itself.
    for (QPushButton *button : {c.cmdEdit, c.cmdCrossLink, c.cmdMakeXMLOne, c.cmdRuleCheck})
        layout->addWidget(button);
    layout->addSpacing(10);
    layout->addWidget(c.cmdAdd);
    layout->addWidget(c.cmdDelete);
    layout->addSpacing(10);
    for (QPushButton *button : {c.cmdExport, c.cmdPublish, c.cmdBulkReport, c.cmdImport})
        layout->addWidget(button);
    // The stretch pushes Options, User, About and Exit to the bottom of the column, whatever the
    // window's height.
    layout->addStretch(1);
    for (QPushButton *button : {c.cmdOpitions, c.Command1, c.cmdAbout})
        layout->addWidget(button);
    layout->addSpacing(10);
    layout->addWidget(c.cmdDone);
    return column;
}

QWidget *tableChoice(MainWindowControls &c)
{
    // The four radio buttons share this group box as parent, so Qt makes them one auto-exclusive
    // group. That is why the main window turns autoExclusive off for a moment when it must leave
    // none of them checked.
    c.frameDisplay = named(new QGroupBox(u"Table to View"_s), u"frameDisplay"_s);
    c.opDE = named(new QRadioButton(u"Data Elements"_s), u"opDE"_s);
    c.opMsgs = named(new QRadioButton(u"Messages, DFs"_s), u"opMsgs"_s);
    c.opForeign = named(new QRadioButton(u"Foreign Elements"_s), u"opForeign"_s);
    c.opList = named(new QRadioButton(u"Select a Table"_s), u"opList"_s);
    c.cbPickTable = named(new QComboBox, u"cbPickTable"_s, u"Select the table to view"_s);
    c.cbPickTable->setAccessibleName(u"cbPickTable"_s);
    c.cbPickTable->setMinimumWidth(160);

    // Grid cells: Data Elements (0,0), Messages (1,0), Foreign (0,1), Select a Table (1,1), with
    // the pick list under it at (2,1).
    auto *grid = new QGridLayout(c.frameDisplay);
    grid->addWidget(c.opDE, 0, 0);
    grid->addWidget(c.opMsgs, 1, 0);
    grid->addWidget(c.opForeign, 0, 1);
    grid->addWidget(c.opList, 1, 1);
    grid->addWidget(c.cbPickTable, 2, 1);
    return c.frameDisplay;
}

QWidget *sortChoice(MainWindowControls &c)
{
    c.Label4 = named(new QLabel(u"Sort By"_s), u"Label4"_s);
    const QString tooltip = u"Sort the list, will become a pop-up"_s;
    // The two sort boxes are plain checkboxes, not exclusive, so the entry list can take four
    // orders: either name, both names joined, or none.
    c.ckSort = named(new QCheckBox(u"Descriptive Name"_s), u"ckSort"_s, tooltip);
    c.ckSort2 = named(new QCheckBox(u"ASN.1 Name"_s), u"ckSort2"_s, tooltip);
    // The start state, by descriptive name only, is the same default that examineTables sets again
    // for each file it opens.
    c.ckSort->setChecked(true);

    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(c.Label4);
    layout->addWidget(c.ckSort);
    layout->addWidget(c.ckSort2);
    layout->addStretch(1);
    return box;
}

QLayout *topRow(MainWindowControls &c)
{
    c.lbStartUp = named(new QLabel(u"Select a file to open   ->"_s), u"lbStartUp"_s);
    QFont emphasis = c.lbStartUp->font();
    emphasis.setBold(true);
    c.lbStartUp->setFont(emphasis);
    // The window must not shift under the steward's hand when the hint goes away.
    keepPlaceWhenHidden(c.lbStartUp);

    c.cmdSource = command(u"cmdSource"_s, u"Source..."_s, u"Select the data source to use"_s);

    c.ckReadOnly = named(new QCheckBox(u"Read Only"_s), u"ckReadOnly"_s,
                         u"If checked, no changes can be made to database"_s);
    // Checked at start, as it is again each time openRegistryFile opens a file.
    c.ckReadOnly->setChecked(true);
    // Starts empty; its text is set outside this file.
    c.lbRev = named(new QLabel, u"lbRev"_s);
    c.lbRev->setAlignment(Qt::AlignRight | Qt::AlignBottom);

    auto *source = new QHBoxLayout;
    source->addWidget(c.lbStartUp);
    source->addWidget(c.cmdSource);

    // Read-only at the top right and the revision label at the bottom right, with a stretch
    // between them.
    auto *guard = new QVBoxLayout;
    guard->addWidget(c.ckReadOnly, 0, Qt::AlignRight);
    guard->addStretch(1);
    guard->addWidget(c.lbRev, 0, Qt::AlignRight);

    auto *row = new QHBoxLayout;
    row->addLayout(source);
    row->addSpacing(8);
    row->addWidget(tableChoice(c));
    row->addSpacing(12);
    row->addWidget(sortChoice(c));
    row->addStretch(1);
    row->addLayout(guard);
    return row;
}

QLayout *filterRow(MainWindowControls &c)
{
    c.lbFilter = named(new QLabel(u"Find entries with:"_s), u"lbFilter"_s);
    c.cbSearchField = named(new QComboBox, u"cbSearchField"_s, u"What feild will be searched"_s);
    // Not editable: the searched field can only be picked from the list's items.
    c.cbSearchField->setEditable(false);
    c.cbSearchField->setMinimumWidth(200);
    c.cbSearchField->setAccessibleName(c.lbFilter->text());
    c.lbFilter->setBuddy(c.cbSearchField);
    const QString tooltip = u"Extract Phrases Matching the Keyword"_s;
    c.cmdFilter = command(u"cmdFilter"_s, u"Filter"_s, tooltip);
    c.cmdAll = command(u"cmdAll"_s, u"All"_s, tooltip);
    // These calls come after command(), so they replace kCommandWidth (112) with 72 for the two
    // short captions.
    c.cmdFilter->setMinimumWidth(72);
    c.cmdAll->setMinimumWidth(72);

    auto *row = new QHBoxLayout;
    row->addWidget(c.lbFilter);
    row->addWidget(c.cbSearchField);
    row->addWidget(c.cmdFilter);
    row->addWidget(c.cmdAll);
    row->addStretch(1);
    return row;
}

QLayout *entryRow(MainWindowControls &c)
{
    c.lbReg = named(new QLabel(u"Registry Id:"_s), u"lbReg"_s);
    // The code labels take their caption label's text as accessible name, so screen readers
    // announce "Registry Id:" rather than the changing value.
    c.regCode = valueLabel(u"regCode"_s, c.lbReg->text());
    c.regStatus = valueLabel(u"regStatus"_s, u"regStatus"_s, u"Registration status"_s);
    c.lbFadd = named(new QLabel(u"(old) Fadd Id:"_s), u"lbFadd"_s);
    c.faddCode = valueLabel(u"faddCode"_s, c.lbFadd->text());
    c.txtEntry = named(new QLineEdit, u"txtEntry"_s, u"Enter a single word to search on"_s);
    c.txtEntry->setAccessibleName(u"txtEntry"_s);
    c.txtEntry->setMinimumWidth(160);
    c.txtFilter = named(new QLineEdit, u"txtFilter"_s);
    c.txtFilter->setAccessibleName(u"txtFilter"_s);
    // The keyword box is capped at 70 pixels, so txtEntry, which has stretch factor 1, takes the
    // row's spare width.
    c.txtFilter->setMaximumWidth(70);
    c.lbLinkCnt = named(new QLabel, u"lbLinkCnt"_s);
    c.lbLinkCnt->setAccessibleName(u"lbLinkCnt"_s);
    c.lbLinkCnt->setMinimumWidth(110);

    // The entry's values come and go with the open file; the boxes beside them stay put.
    for (QWidget *w : std::initializer_list<QWidget *>{c.lbReg, c.regCode, c.regStatus, c.lbFadd, c.faddCode})
        keepPlaceWhenHidden(w);

    auto *row = new QHBoxLayout;
    row->addWidget(c.lbReg);
    row->addWidget(c.regCode);
    row->addWidget(c.regStatus);
    row->addSpacing(12);
    row->addWidget(c.lbFadd);
    row->addWidget(c.faddCode);
    row->addSpacing(12);
    row->addWidget(c.txtEntry, 1);
    row->addWidget(c.txtFilter);
    row->addWidget(c.lbLinkCnt);
    return row;
}

QLayout *snapshotRow(MainWindowControls &c)
{
    c.Frame1 = named(new QGroupBox(u"Snapshot of... "_s), u"Frame1"_s);
    const QString tooltip = u"What to display in the window at right"_s;
    c.opShowText = named(new QRadioButton(u"Description Text"_s), u"opShowText"_s, tooltip);
    c.opShowASN = named(new QRadioButton(u"ASN.1 Code"_s), u"opShowASN"_s, tooltip);
    c.opShowXML = named(new QRadioButton(u"XML Schema"_s), u"opShowXML"_s, tooltip);
    // Description text is the default view; ShowDetails falls through to that view when neither
    // ASN.1 nor XML is checked.
    c.opShowText->setChecked(true);
    auto *views = new QVBoxLayout(c.Frame1);
    views->addWidget(c.opShowText);
    views->addWidget(c.opShowASN);
    views->addWidget(c.opShowXML);
    views->addStretch(1);

    c.lbMiscText = named(new DetailsPanel, u"lbMiscText"_s, u"Clcik on for full display"_s);
    c.lbMiscText->setPanelText(u"Details...."_s);
    c.lbMiscText->setContentsMargins(6, 4, 6, 4);
    c.lbMiscText->setBackgroundRole(QPalette::Base);
    c.lbMiscText->setAutoFillBackground(true);
    // widgetResizable makes the panel follow the scroller's width and scroll only when its text is
    // taller; the Base role keeps the area behind the panel the same color.
    auto *scroller = named(new QScrollArea, u"lbMiscTextScroller"_s);
    scroller->setWidget(c.lbMiscText);
    scroller->setWidgetResizable(true);
    scroller->setBackgroundRole(QPalette::Base);
    scroller->setMinimumHeight(150);

    auto *row = new QHBoxLayout;
    row->addWidget(c.Frame1, 0, Qt::AlignTop);
    row->addWidget(scroller, 1);
    return row;
}

QWidget *listArea(MainWindowControls &c)
{
    c.lbSelect = named(new QLabel(u"Select an Entry"_s), u"lbSelect"_s);
    c.dgRegistry = named(new QTableView, u"dgRegistry"_s);
    c.dgRegistry->setAccessibleName(c.lbSelect->text());
    // One whole row at a time, to match the single current entry of the data source behind the
    // grid.
    c.dgRegistry->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.dgRegistry->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height is the font height plus 6 pixels, e.g. 16 + 6 = 22, so rows stay compact without
    // wrapping.
    c.dgRegistry->verticalHeader()->setDefaultSectionSize(c.dgRegistry->fontMetrics().height() + 6);
    c.dgRegistry->setWordWrap(false);
    c.dgRegistry->setTextElideMode(Qt::ElideRight);
    c.lbSelect->setBuddy(c.dgRegistry);

    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filterRow(c));
    layout->addWidget(c.lbSelect);
    // The grid and the snapshot share spare height 3 to 2; the filter and entry rows keep their
    // natural height.
    layout->addWidget(c.dgRegistry, 3);
    layout->addLayout(entryRow(c));
    layout->addLayout(snapshotRow(c), 2);
    return area;
}

} // namespace

void buildMainWindowLayout(QMainWindow *window, MainWindowControls &c)
{
    window->setObjectName(u"frmMain"_s);
    // The central widget is created with the window as parent and handed to setCentralWidget,
    // which makes the window its owner.
    auto *central = new QWidget(window);
    window->setCentralWidget(central);

    auto *outer = new QVBoxLayout(central);
    outer->addLayout(topRow(c));

    auto *body = new QHBoxLayout;
    body->addWidget(commandColumn(c));
    body->addSpacing(6);
    c.listArea = listArea(c);
    body->addWidget(c.listArea, 1);
    outer->addLayout(body, 1);

    // The bulk report's progress bar is placed by the window, over the list.
    c.ProgressBar = named(new QProgressBar(central), u"ProgressBar"_s);
    c.ProgressBar->setAccessibleName(u"ProgressBar"_s);
    c.ProgressBar->hide();

    // Initial size only; the layouts decide the minimum.
    window->resize(1040, 720);
}

} // namespace tessera::browser
