/*
 * Builds the window's widgets and layouts in one pass. Each widget gets an object name equal to
 * its member field's name, along with its tool tip and starting state. The form is laid out top to
 * bottom as four numbered steps (source, options, output, result) separated by sunken lines. Below
 * them come the status label, the progress bar, a version-and-quit row and the verbose transcript
 * box. The progress bar and the transcript box start hidden, and MainForm shows them when needed.
 * All widgets end up in layouts installed on `form`, so Qt makes the form their owner.
 */
#include "MainFormLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera::converter {

namespace {

// Sets the object name, and the tool tip only when one is given. The same widget is returned, so a
// widget can be created and named in one expression.
template <typename Widget>
Widget *named(Widget *widget, const char *name, const QString &toolTip = QString())
{
    widget->setObjectName(QLatin1String(name));
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}

// A step heading is a label shown in a bold copy of its default font.
QLabel *stepLabel(const char *name, const QString &caption)
{
    QLabel *label = named(new QLabel(caption), name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Each check box gets its starting state here; MainForm reads the boxes again at every run.
QCheckBox *checkBox(const char *name, const QString &caption, const QString &toolTip, bool on)
{
    QCheckBox *box = named(new QCheckBox(caption), name, toolTip);
    box->setChecked(on);
    return box;
}

// A text box without a caption of its own is found by the name of what it holds.
QLineEdit *textBox(const char *name, const QString &text, const QString &toolTip, const QString &accessibleName)
{
    QLineEdit *box = named(new QLineEdit(text), name, toolTip);
    box->setAccessibleName(accessibleName);
    return box;
}

// Builds a horizontal sunken line; the layout it is added to gives it the form as its owner.
QFrame *separator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

void MainFormLayout::build(QWidget *form)
{
    // The two space-presumption check boxes share this tool tip.
    const QString sloppySpace = QStringLiteral("Some sources do not have the danging space found in regsitry exports. ");
    const QString fileNameTip = QStringLiteral("The file name to use");

    Label5 = stepLabel("Label5", QStringLiteral("Steps:"));
    Label1 = stepLabel("Label1", QStringLiteral("#1 Select Data"));
    // The source box has no caption and no tool tip, so its accessible name is the only name it
    // carries.
    txSource = textBox("txSource", QString(), QString(), QStringLiteral("txSource"));
    cmdBrowse = named(new QPushButton(QStringLiteral("Browse...")), "cmdBrowse", QStringLiteral("Select a file to process"));
    cmdViewSource = named(new QPushButton(QStringLiteral("View Source")), "cmdViewSource",
                          QStringLiteral("View the selected file"));

    Label6 = stepLabel("Label6", QStringLiteral("#2 Select Options"));
    // The three trimming boxes, the commented-tags box and Auto View start checked. The two space
    // presumptions, skip-empty and verbose start unchecked.
    ckTrimTags = checkBox("ckTrimTags", QStringLiteral("Trim white space from Tags"),
                          QStringLiteral("Removes leading and trailing spaces from TAGs"), true);
    ckTrimContent = checkBox("ckTrimContent", QStringLiteral("Trim white space from Content"),
                             QStringLiteral("Removes leading and trailing spaces from Content"), true);
    ckTrimContentSmart = checkBox("ckTrimContentSmart", QStringLiteral("Smart Trim Content"),
                                  QStringLiteral("Removes leading and trailing line feeds an other clutter"), true);
    ckSpaceInStartTag = checkBox("ckSpaceInStartTag", QStringLiteral("Presume:  \"<tag>  Data\""), sloppySpace, false);
    ckSpaceInEndTag = checkBox("ckSpaceInEndTag", QStringLiteral("Presume:  \"  <end>\""), sloppySpace, false);
    ckDoTags = checkBox("ckDoTags", QStringLiteral("Process Commented Tags too"),
                        QStringLiteral("Tags found in commented \"#\" lines will still be processed"), true);
    ckSkipEmptyXML = checkBox("ckSkipEmptyXML", QStringLiteral("Skip empty XML tags"),
                              QStringLiteral("Do not bother to write empty tags out"), false);
    // Starts unchecked, which matches the normal height that MainForm::load sets; ticking it makes
    // MainForm enlarge the window and show the transcript box.
    ckVerbose = checkBox("ckVerbose", QStringLiteral("Verbose (very slow)"),
                         QStringLiteral("A complete item by item transcript is shown"), false);
    ckView = checkBox("ckView", QStringLiteral("Auto View"), QStringLiteral("Automatically view output when done"), true);

    Label7 = stepLabel("Label7", QStringLiteral("#3 Select Output"));
    // Each output row holds a default name, a label showing the extension, and the button that
    // starts that style.
    txtOut1 = textBox("txtOut1", QStringLiteral("ASN_Source"), fileNameTip, QStringLiteral("txtOut1"));
    Label2 = named(new QLabel(QStringLiteral(".TXT")), "Label2");
    cmdASN = named(new QPushButton(QStringLiteral("Generate ASN1")), "cmdASN",
                   QStringLiteral("Extract just the ASN.1 code portions"));
    txtOut2 = textBox("txtOut2", QStringLiteral("XML_Source"), fileNameTip, QStringLiteral("txtOut2"));
    Label3 = named(new QLabel(QStringLiteral(".XML")), "Label3");
    cmdXML = named(new QPushButton(QStringLiteral("Generate XML")), "cmdXML",
                   QStringLiteral("Render the export script into legal XML"));
    txtOut3 = textBox("txtOut3", QStringLiteral("Access_Source"), fileNameTip, QStringLiteral("txtOut3"));
    Label4 = named(new QLabel(QStringLiteral(".MDB")), "Label4");
    // This note sits on its own row under the Access row, spanning all three columns.
    Label10 = named(new QLabel(QStringLiteral("New Table will be appended to this file")), "Label10");
    cmdAccess = named(new QPushButton(QStringLiteral("Generate Access")), "cmdAccess",
                      QStringLiteral("Process the selected file into access records"));

    Label8 = stepLabel("Label8", QStringLiteral("#4 View Result"));
    cmdViewOut = named(new QPushButton(QStringLiteral("View Output")), "cmdViewOut",
                       QStringLiteral("View the results of the last run"));
    Label9 = named(new QLabel(QStringLiteral("Status:")), "Label9");
    // Plain-text format shows angle brackets in messages literally. Word wrap, top alignment and a
    // minimum height of 110 pixels let a long message fill the label.
    lbStatus = named(new QLabel, "lbStatus", QStringLiteral("Last status message about the run"));
    lbStatus->setAccessibleName(QStringLiteral("Status:"));
    lbStatus->setWordWrap(true);
    lbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbStatus->setFrameShape(QFrame::StyledPanel);
    lbStatus->setFrameShadow(QFrame::Sunken);
    lbStatus->setMinimumHeight(110);
    lbStatus->setTextFormat(Qt::PlainText);
    lbVerision = named(new QLabel, "lbVerision");
    // The bar is hidden and shows no percentage text until MainForm::progress makes it visible.
    ProgressBar = named(new QProgressBar, "ProgressBar");
    ProgressBar->setAccessibleName(QStringLiteral("ProgressBar"));
    ProgressBar->setVisible(false);
    ProgressBar->setTextVisible(false);
    // Read-only and hidden until verbose mode raises the window height.
    txtVerbose = named(new QPlainTextEdit, "txtVerbose", QStringLiteral("Detailed processing progress"));
    txtVerbose->setAccessibleName(QStringLiteral("txtVerbose"));
    txtVerbose->setReadOnly(true);
    txtVerbose->setVisible(false);
    cmdQuit = named(new QPushButton(QStringLiteral("Quit")), "cmdQuit");

    // Every button gets the same minimum width of 120 pixels, so the button columns line up.
    for (QPushButton *button : {cmdBrowse, cmdViewSource, cmdASN, cmdXML, cmdAccess, cmdViewOut, cmdQuit})
        button->setMinimumWidth(120);

    auto *top = new QVBoxLayout(form);
    top->addWidget(Label5);

    // Step 1 grid: the heading spans three columns, and below it sit the source box, Browse and
    // View Source. Column 0 stretches, so the box takes the spare width.
    auto *step1 = new QGridLayout;
    step1->addWidget(Label1, 0, 0, 1, 3);
    step1->addWidget(txSource, 1, 0);
    step1->addWidget(cmdBrowse, 1, 1);
    step1->addWidget(cmdViewSource, 1, 2);
    step1->setColumnStretch(0, 1);
    top->addLayout(step1);
    top->addWidget(separator());

    // The options sit in two columns of up to five rows, with Auto View alone in the last row.
    auto *step2 = new QGridLayout;
    step2->addWidget(Label6, 0, 0, 1, 2);
    step2->addWidget(ckTrimTags, 1, 0);
    step2->addWidget(ckSpaceInStartTag, 1, 1);
    step2->addWidget(ckTrimContent, 2, 0);
    step2->addWidget(ckSpaceInEndTag, 2, 1);
    step2->addWidget(ckTrimContentSmart, 3, 0);
    step2->addWidget(ckDoTags, 3, 1);
    step2->addWidget(ckSkipEmptyXML, 4, 0);
    step2->addWidget(ckVerbose, 4, 1);
    step2->addWidget(ckView, 5, 0);
    top->addLayout(step2);
    top->addWidget(separator());

    // Each output style has one row of name box, extension label and button, and column 0
    // stretches, as in step 1.
    auto *step3 = new QGridLayout;
    step3->addWidget(Label7, 0, 0, 1, 3);
    step3->addWidget(txtOut1, 1, 0);
    step3->addWidget(Label2, 1, 1);
    step3->addWidget(cmdASN, 1, 2);
    step3->addWidget(txtOut2, 2, 0);
    step3->addWidget(Label3, 2, 1);
    step3->addWidget(cmdXML, 2, 2);
    step3->addWidget(txtOut3, 3, 0);
    step3->addWidget(Label4, 3, 1);
    step3->addWidget(cmdAccess, 3, 2);
    step3->addWidget(Label10, 4, 0, 1, 3);
    step3->setColumnStretch(0, 1);
    top->addLayout(step3);
    top->addWidget(separator());

    // The heading sits on the left and the stretch pushes View Output to the right edge.
    auto *step4 = new QHBoxLayout;
    step4->addWidget(Label8);
    step4->addStretch(1);
    step4->addWidget(cmdViewOut);
    top->addLayout(step4);

    top->addWidget(Label9);
    // The status label gets stretch 1 against the transcript box's 2, so extra height goes mostly
    // to the transcript when it is shown.
    top->addWidget(lbStatus, 1);
    top->addWidget(ProgressBar);

    // The version label and Quit sit at opposite ends of this row.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lbVerision);
    bottom->addStretch(1);
    bottom->addWidget(cmdQuit);
    top->addLayout(bottom);
    // Added last, so it sits below the Quit row; while hidden it takes no space.
    top->addWidget(txtVerbose, 2);
}

} // namespace tessera::converter
