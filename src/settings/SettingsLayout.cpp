/*
 * Builds the settings window: buildSettingsControls creates the tab widget and fills five pages,
 * then adds a note and the OK, Cancel and Apply row under the tabs and installs all of it as the
 * window's layout. Each page builder creates its controls, stores them in the shared
 * SettingsControls so the caller can reach them by field afterwards, and places them in nested
 * layouts. Every control is created through named() with its object name and, where one is given,
 * a tooltip. Controls are created without a parent and become children of the window when the
 * layouts holding them are installed. logoPicture draws the mosaic shown on the Output page at any
 * square size.
 */
#include "SettingsLayout.h"

#include "NamedWidget.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessera::settings {

using namespace Qt::StringLiterals;

namespace {

// The tooltip defaults to empty, so most controls are created from a name and a caption only.
QCheckBox *checkBox(const QString &name, const QString &caption, const QString &tooltip = {})
{
    return named(new QCheckBox(caption), name, tooltip);
}

QRadioButton *option(const QString &name, const QString &caption, const QString &tooltip = {})
{
    return named(new QRadioButton(caption), name, tooltip);
}

QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = named(new QPushButton(caption), name);
    // In a dialog, an auto-default button becomes the default when it takes focus. Turning this
    // off keeps Enter on the button marked default, which is cmdOK in buildSettingsControls.
    b->setAutoDefault(false);
    return b;
}

// A heading over a group of check boxes, set off in bold.
QLabel *heading(const QString &name, const QString &caption)
{
    auto *label = named(new QLabel(caption), name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A tab page whose controls stand in one column from the top.
QVBoxLayout *page(QTabWidget *tabs, const QString &title)
{
    auto *widget = new QWidget;
    // The title is copied before removing hyphens, because title is const. For example,
    // "Text-Phrases" gives the object name "tabTextPhrases".
    widget->setObjectName(u"tab"_s + QString(title).remove(u'-'));
    auto *column = new QVBoxLayout(widget);
    tabs->addTab(widget, title);
    return column;
}

// A check box that belongs to the one above it, shown indented under it.
QHBoxLayout *indented(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    // A fixed 24-pixel gap makes the indent. Stretch 1 then lets the widget take the rest of the
    // row's width.
    row->addSpacing(24);
    row->addWidget(widget, 1);
    return row;
}

// The pages appear in the order their builders are called from buildSettingsControls, so this one
// is the first tab.
void buildGeneral(SettingsControls &c)
{
    QVBoxLayout *column = page(c.tabs, u"General"_s);

    c.frameGenerate = named(new QGroupBox(u"On Generate... "_s), u"frameGenerate"_s);
    c.ckUseAll = checkBox(u"ckUseAll"_s, u"Use Any Phrase"_s,
                          u"All any RDS phrase to be used, regardless of length of list"_s);
    c.ckAutoView = checkBox(u"ckAutoView"_s, u"Automactically launch Viewer after Generate"_s);
    c.ckAutoGen = checkBox(
        u"ckAutoGen"_s,
        u"Automactically Generate Randum but syntaxically legal messages when pressed and log is empty"_s,
        u"A useful option when testing ATIS viewer SW"_s);
    // Constructing the layout with the group box as its parent installs it as the box's layout, so
    // the three check boxes are drawn inside the frame.
    auto *generate = new QVBoxLayout(c.frameGenerate);
    generate->addWidget(c.ckUseAll);
    generate->addWidget(c.ckAutoView);
    generate->addWidget(c.ckAutoGen);
    column->addWidget(c.frameGenerate);

    // Both help options share this group box as their parent, which makes them exclusive with each
    // other and not with radio buttons on other pages.
    c.frameHelp = named(new QGroupBox(u"Help file targeted for... "_s), u"frameHelp"_s);
    c.optHelpForDevelopers = option(u"optHelpForDevelopers"_s, u"For Software Developers"_s);
    c.optHelpforUsers = option(u"optHelpforUsers"_s, u"For End Users"_s);
    auto *help = new QHBoxLayout(c.frameHelp);
    help->addWidget(c.optHelpForDevelopers);
    help->addWidget(c.optHelpforUsers);
    // The trailing stretch keeps the two options packed at the left instead of spread across the
    // frame.
    help->addStretch(1);
    column->addWidget(c.frameHelp);

    c.ckShowMinorCodes = checkBox(u"ckShowMinorCodes"_s, u"Display resulting code values after text"_s,
                                  u"Toggles display of encoding values on/off"_s);
    column->addWidget(c.ckShowMinorCodes);
    // The stretch sits above the reset button, which pushes the button to the bottom of the page.
    column->addStretch(1);

    c.cmdResetOptions = button(u"cmdResetOptions"_s, u"Reset Settings to 1st Time Use"_s);
    auto *reset = new QHBoxLayout;
    reset->addWidget(c.cmdResetOptions);
    reset->addStretch(1);
    column->addLayout(reset);
}

void buildTextPhrases(SettingsControls &c)
{
    QVBoxLayout *column = page(c.tabs, u"Text-Phrases"_s);

    // Codes, Text and Both share frameOutput as their parent, so checking one clears the other
    // two.
    c.frameOutput = named(new QGroupBox(u"Output as..."_s), u"frameOutput"_s);
    c.optCodes = option(u"optCodes"_s, u"Codes"_s);
    c.optText = option(u"optText"_s, u"Text"_s);
    c.optBoth = option(u"optBoth"_s, u"Both"_s);
    c.ckAddComment = checkBox(u"ckAddComment"_s, u"Add Text Translate Comments"_s);
    auto *output = new QVBoxLayout(c.frameOutput);
    auto *kinds = new QHBoxLayout;
    for (QRadioButton *kind : {c.optCodes, c.optText, c.optBoth})
        kinds->addWidget(kind);
    kinds->addStretch(1);
    output->addLayout(kinds);
    output->addWidget(c.ckAddComment);
    column->addWidget(c.frameOutput);

    c.ckUseTypePrompt = checkBox(u"ckUseTypePrompt"_s, u"Use Suggeted Type When Present"_s);
    c.ckUseSevPrompt = checkBox(u"ckUseSevPrompt"_s, u"Use Suggested Severity When Present"_s);
    c.ckUseKeyword = checkBox(u"ckUseKeyword"_s, u"Use Suggested Filter Keyword When Present"_s);
    for (QCheckBox *box : {c.ckUseTypePrompt, c.ckUseSevPrompt, c.ckUseKeyword})
        column->addWidget(box);
    column->addStretch(1);
}

void buildComments(SettingsControls &c)
{
    QVBoxLayout *column = page(c.tabs, u"Comments"_s);

    c.Label1 = heading(u"Label1"_s, u"Pre File Processing"_s);
    c.ckRemovePreComments = checkBox(u"ckRemovePreComments"_s, u"Remove Comments"_s,
                                     u"Removes the orginal verbose 'how it works\" text in file"_s);
    c.ckPreStop = checkBox(u"ckPreStop"_s, u"Stop including at <STOP> tag"_s, u"Stops copying from Pre file at this tag"_s);

    c.Label3 = heading(u"Label3"_s, u"Message Processing"_s);
    c.ckAddTimeStamps = checkBox(u"ckAddTimeStamps"_s, u"Add Create Time Stamps"_s, u"Adds a useful header to file"_s);
    c.ckAddXMLComments = checkBox(u"ckAddXMLComments"_s, u"Add XML Tag Comments"_s, u"Provide exmplanitory Text comments"_s);
    c.ckAddTranslations = checkBox(u"ckAddTranslations"_s, u"Add text - phrase translations"_s,
                                   u"Add a comment which translates indexed values into full text"_s);
    c.ckAddGenTimes = checkBox(u"ckAddGenTimes"_s, u"Add Generation Time Stamps"_s, u"Add a time value when suitable"_s);
    c.ckWriteEmpties = checkBox(u"ckWriteEmpties"_s, u"Allways Write Empty Tags"_s, u"Toggle emptry tag writting on/off"_s);

    c.Label4 = heading(u"Label4"_s, u"Post File Processing"_s);
    c.ckRemovePostComments = checkBox(u"ckRemovePostComments"_s, u"Remove Comments"_s, u"Removes all comments from file"_s);
    c.ckPostStop = checkBox(u"ckPostStop"_s, u"Stop including at <STOP> tag"_s, u"Stops copying from Post file at this tag"_s);

    // The three stages of a run side by side, each heading over its boxes.
    auto *grid = new QGridLayout;
    // Each stage is a grid column and each control's index in its list is its row, so every
    // heading lands in row 0. The 24-pixel horizontal spacing keeps the columns apart.
    grid->setHorizontalSpacing(24);
    const QList<QList<QWidget *>> stages{
        {c.Label1, c.ckRemovePreComments, c.ckPreStop},
        {c.Label3, c.ckAddTimeStamps, c.ckAddXMLComments, c.ckAddTranslations, c.ckAddGenTimes, c.ckWriteEmpties},
        {c.Label4, c.ckRemovePostComments, c.ckPostStop},
    };
    for (int stage = 0; stage < stages.size(); ++stage) {
        for (int row = 0; row < stages[stage].size(); ++row)
            grid->addWidget(stages[stage][row], row, stage, Qt::AlignTop | Qt::AlignLeft);
    }
    // The middle stage is the longest, with six widgets in rows 0 to 5, so row 6 is the first
    // empty row. Stretching it takes the spare height and keeps all three columns packed at the
    // top.
    grid->setRowStretch(6, 1);
    column->addLayout(grid, 1);
}

void buildOutput(SettingsControls &c)
{
    QVBoxLayout *column = page(c.tabs, u"Output"_s);

    c.imgLogo = named(new QLabel, u"imgLogo"_s);
    // At 64 pixels, logoPicture scales its 48-unit drawing by 64/48, about 1.33.
    c.imgLogo->setPixmap(logoPicture(64));
    c.imgLogo->setAccessibleName(u"imgLogo"_s);
    c.imgLogo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The seven format options all have this frame as their parent, so they form one exclusive
    // choice.
    c.frameFormat = named(new QGroupBox(u"Select what message format will be used for output XML:"_s),
                          u"frameFormat"_s);
    const QString recommended = u"Recomended"_s;
    const QString publicSector = u"Recomended for Public Sector Use"_s;
    c.Option1 = option(u"Option1"_s, u"SAE   ATIS   J2354  Revsiosn 1.0"_s, recommended);
    c.Option2 = option(u"Option2"_s, u"SAE   ATIS   J2369  Revsion 1.0"_s, recommended);
    c.Option3 = option(u"Option3"_s, u"ITE TMDD MsgSet Revison 1.03 (Unadopted)"_s, publicSector);
    c.Option4 = option(u"Option4"_s, u"IEEE  1512  Incident Management  Revision 1.0"_s, publicSector);
    c.Option5 = option(u"Option5"_s, u"SAE   ATIS   J2354  New Generation Draft"_s, u"Not Recomended"_s);
    c.Option6 = option(u"Option6"_s, u"XML format #1"_s);
    c.Option7 = option(u"Option7"_s, u"XML format #2"_s);
    auto *formats = new QVBoxLayout(c.frameFormat);
    for (QRadioButton *format : {c.Option1, c.Option2, c.Option3, c.Option4, c.Option5, c.Option6, c.Option7})
        formats->addWidget(format);

    auto *row = new QHBoxLayout;
    // Stretch 1 gives all spare width to the format frame, so the logo keeps only the width of its
    // pixmap.
    row->addWidget(c.frameFormat, 1);
    row->addWidget(c.imgLogo);
    column->addLayout(row);

    c.ckToClipboard = checkBox(u"ckToClipboard"_s, u"Copy Output to Clipboard"_s);
    column->addWidget(c.ckToClipboard);
    column->addStretch(1);
}

void buildViewer(SettingsControls &c)
{
    QVBoxLayout *column = page(c.tabs, u"Viewer"_s);

    c.Label2 = named(new QLabel(u"Select What Browser and Editor to use when \"VIEW\" is pressed"_s), u"Label2"_s,
                     u"Set your programs here"_s);
    c.ckInternal_Viewer = checkBox(u"ckInternal_Viewer"_s, u"Use the Built-In View Programs"_s,
                                   u"Use an intergrated IE5 viewer"_s);
    c.ckSmartScroll = checkBox(u"ckSmartScroll"_s, u"Smart Scroll"_s, u"Scroll to 1st message"_s);
    column->addWidget(c.Label2);
    column->addSpacing(6);
    column->addWidget(c.ckInternal_Viewer);
    // Smart Scroll is indented under the built-in viewer box it belongs to.
    column->addLayout(indented(c.ckSmartScroll));
    column->addSpacing(6);

    c.ckFirst_viewer = checkBox(u"ckFirst_viewer"_s, u"My Preferred Browser is:"_s, u"What application shall be run"_s);
    c.txtBrowser = named(new QLineEdit, u"txtBrowser"_s);
    c.txtBrowser->setAccessibleName(u"My Preferred Browser is:"_s);
    c.cmdFindBrowser = button(u"cmdFindBrowser"_s, u"Browse..."_s);

    c.Label5 = named(new QLabel(u"My Preferred Text / XML editor is: "_s), u"Label5"_s,
                     u"Select your Editor (such as NotePad)"_s);
    c.ckSecond_viewer = checkBox(u"ckSecond_viewer"_s, u"And also with..."_s,
                                 u"Leave UnChecked if you do not wish to run both"_s);
    c.txtEditor = named(new QLineEdit, u"txtEditor"_s, u"Select you Text or XML Editor here"_s);
    c.txtEditor->setAccessibleName(u"My Preferred Text / XML editor is:"_s);
    // Makes txtEditor the label's buddy, which ties the label to the editor field.
    c.Label5->setBuddy(c.txtEditor);
    c.cmdFindEditor = button(u"cmdFindEditor"_s, u"Browse..."_s);

    auto *programs = new QGridLayout;
    // The grid has five rows: the first check box across both columns, the browser field with its
    // button, the editor label, the second check box, and then the editor field with its button.
    programs->addWidget(c.ckFirst_viewer, 0, 0, 1, 2);
    programs->addWidget(c.txtBrowser, 1, 0);
    programs->addWidget(c.cmdFindBrowser, 1, 1);
    programs->addWidget(c.Label5, 2, 0, 1, 2);
    programs->addWidget(c.ckSecond_viewer, 3, 0, 1, 2);
    programs->addWidget(c.txtEditor, 4, 0);
    programs->addWidget(c.cmdFindEditor, 4, 1);
    // Only column 0 stretches, so the path fields widen with the window while the Browse buttons
    // keep their size.
    programs->setColumnStretch(0, 1);
    programs->setVerticalSpacing(4);
    // The minimum height on the label row leaves a visible gap between the browser and editor
    // groups.
    programs->setRowMinimumHeight(2, 28);
    column->addLayout(programs);
    column->addStretch(1);
}

} // namespace

// Produces a size-by-size pixmap. The drawing is laid out in 48-unit coordinates and scaled to
// fit, so any size gives the same picture.
QPixmap logoPicture(int size)
{
    // The mosaic of the program's icon: nine tiles of registry entries, the middle one picked
    // out, drawn on a 48-unit grid.
    QPixmap picture(size, size);
    // A transparent fill lets the background show through outside the rounded corners of the
    // backdrop.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);
    // The backdrop is filled with no outline. The pen set further down is used only for the tile
    // edges.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x26, 0x3a, 0x4f));
    painter.drawRoundedRect(QRectF(2, 2, 44, 44), 6, 6);
    const QColor blue(0x4f, 0x8f, 0xc9);
    const QColor green(0x6f, 0xb0, 0xa0);
    const QColor picked(0xf2, 0xb8, 0x4b);
    painter.setPen(QPen(QColor(0x1b, 0x2a, 0x3a), 0.5));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool middle = row == 1 && column == 1;
            painter.setBrush(middle ? picked : (row + column) % 2 == 0 ? blue : green);
            // Tiles are 10 units wide at a pitch of 13, starting at 6, 19 and 32. The last one
            // ends at 42, which leaves a 4-unit margin inside the 2-to-46 backdrop. Cells where
            // row plus column is even are blue and the others green, except the middle cell, which
            // uses the picked colour.
            painter.drawRoundedRect(QRectF(6 + 13 * column, 6 + 13 * row, 10, 10), 1.5, 1.5);
        }
    }
    return picture;
}

// The tab widget must exist before the page builders run, because each builder adds its page to
// c.tabs.
SettingsControls buildSettingsControls(QWidget *window)
{
    SettingsControls c;
    c.tabs = named(new QTabWidget, u"tabOptions"_s);
    buildGeneral(c);
    buildTextPhrases(c);
    buildComments(c);
    buildOutput(c);
    buildViewer(c);

    c.lb6 = named(new QLabel(u"These options came from another program, for now skip using them in Tessera"_s),
                  u"lb6"_s);
    c.lb6->setWordWrap(true);

    c.cmdOK = button(u"cmdOK"_s, u"OK"_s);
    // Making OK the default means Enter activates it, since every button from button() has
    // auto-default turned off.
    c.cmdOK->setDefault(true);
    c.cmdCancel = button(u"cmdCancel"_s, u"Cancel"_s);
    c.cmdApply = button(u"cmdApply"_s, u"Apply"_s);
    auto *buttons = new QHBoxLayout;
    // The note gets stretch 1 and word wrap, so it takes the width left over by the three buttons.
    buttons->addWidget(c.lb6, 1);
    buttons->addSpacing(12);
    // Bottom alignment keeps the buttons level with the bottom line of the note when it wraps onto
    // several lines.
    for (QPushButton *b : {c.cmdOK, c.cmdCancel, c.cmdApply})
        buttons->addWidget(b, 0, Qt::AlignBottom);

    // Creating the layout with the window as parent installs it as the window's layout, which
    // reparents every control built above into the window.
    auto *layout = new QVBoxLayout(window);
    // The tabs take all spare height, so the button row keeps its natural height at the bottom.
    layout->addWidget(c.tabs, 1);
    layout->addLayout(buttons);
    return c;
}

} // namespace tessera::settings
