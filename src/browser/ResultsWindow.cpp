/*
 * Builds the results dialog and lays it out by hand from design sizes in twips turned into pixels.
 * The constructor creates every control and then calls setReport with an empty text, so the dialog
 * starts in the small layout. setReport stores the text first, because placeControls chooses
 * between the two layouts by asking whether the stored report is empty. setReport then sets the
 * heading's font and text, shows or hides the results box, and sets the window height.
 * placeControls runs again on every resize, which keeps the buttons at the layout's distance from
 * the bottom edge. The clipboard button copies the stored report, not the text the box shows.
 */
#include "ResultsWindow.h"

#include "FixedPitchFont.h"
#include "UserDialogs.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace tessera::browser {

using namespace Qt::StringLiterals;

namespace {

// Integer division, so values are truncated: px(9000) is 600, px(375) is 25, px(120) is 8.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// The window's design, in twips of its inside area.
constexpr int kWidth = 9000;
constexpr int kMinWidth = 6000;
constexpr int kMargin = 120;
constexpr int kGap = 120;
constexpr int kNameLabelWidth = 1800;
constexpr int kLineHeight = 300;
constexpr int kDescTop = 120;
constexpr int kAsnTop = 480;
constexpr int kHeadingTop = 900;
constexpr int kHeadingMinHeight = 300;
constexpr int kButtonHeight = 375;
constexpr int kOkWidth = 1200;
constexpr int kClipWidth = 1500;

// The two layouts of a report: where OK stands and how tall the window is.
struct ReportLayout {
    int okTop;
    int height;
    bool headingBold;
    int headingPoints;
};
// The small layout has OK 950 twips above the bottom, which is px(3500) - px(2550) = 233 - 170 =
// 63 pixels, and a bold 10-point heading; the tall one has px(7215) - px(6120) = 481 - 408 = 73
// pixels and a plain 8-point heading.
constexpr ReportLayout kEmptyLayout{2550, 3500, true, 10};
constexpr ReportLayout kFilledLayout{6120, 7215, false, 8};

const QString kNothingFound = u"No places were found in the db where this is entry is used. "_s
                              + u"\r\n"_s + u"You might want to check the exact spelling of the ASN.1"_s;
const QString kPlacesFound = u"Below are all the places in the db where this is entry is used by other records: "_s;

// Labels show plain line ends; the texts keep CR LF.
QString shown(const QString &text)
{
    // Only the CR goes, so each CR LF becomes a single LF line end.
    return QString(text).remove(u'\r');
}

} // namespace

ResultsWindow::ResultsWindow(UserDialogs &dialogs, QWidget *parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(u"frmTable"_s);
    setWindowTitle(u"Results"_s);

    m_label1 = new QLabel(u"Descriptive Name:"_s, this);
    m_label1->setObjectName(u"label1"_s);
    m_lbDescName = new QLabel(this);
    m_lbDescName->setObjectName(u"lbDesc_Name"_s);
    m_label2 = new QLabel(u"ASN.1 Name:"_s, this);
    m_label2->setObjectName(u"label2"_s);
    m_lbAsnName = new QLabel(this);
    m_lbAsnName->setObjectName(u"lbASN_Name"_s);
    // Plain text keeps an entry's name from being read as rich text; the mouse can select it for
    // copying.
    for (QLabel *name : {m_lbDescName, m_lbAsnName}) {
        name->setTextFormat(Qt::PlainText);
        name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    m_lbMiscText = new QLabel(this);
    m_lbMiscText->setObjectName(u"lbMiscText"_s);
    m_lbMiscText->setTextFormat(Qt::PlainText);
    m_lbMiscText->setWordWrap(true);
    m_lbMiscText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_txResults = new QPlainTextEdit(this);
    m_txResults->setObjectName(u"txResults"_s);
    m_txResults->setReadOnly(true);
    m_txResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With no wrapping and a fixed-pitch font, each report line stays on one row and every
    // character takes the same width.
    m_txResults->setFont(fixedPitchFont());

    m_cmdOk = new QPushButton(u"OK"_s, this);
    m_cmdOk->setObjectName(u"cmdOk"_s);
    m_cmdOk->setDefault(true);
    m_cmdClip = new QPushButton(u"To Clipboard"_s, this);
    m_cmdClip->setObjectName(u"cmdClip"_s);
    m_cmdClip->setToolTip(u"Place window contents on the clipboard"_s);

    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdClip, &QPushButton::clicked, this, &ResultsWindow::copyToClipboard);

    setMinimumWidth(px(kMinWidth));
    // The start size is the small layout's height; the setReport call that follows also sets the
    // matching minimum height.
    resize(px(kWidth), px(kEmptyLayout.height));
    setReport(QString());
}

void ResultsWindow::setEntryNames(const QString &descriptiveName, const QString &asn1Name)
{
    m_lbDescName->setText(descriptiveName);
    m_lbAsnName->setText(asn1Name);
}

void ResultsWindow::setReport(const QString &report)
{
    // Stored before anything else, because placeControls reads isEmptyReport() to choose its
    // layout.
    m_report = report;
    const bool empty = report.isEmpty();
    const ReportLayout &layout = empty ? kEmptyLayout : kFilledLayout;

    QFont heading = font();
    heading.setBold(layout.headingBold);
    heading.setPointSize(layout.headingPoints);
    m_lbMiscText->setFont(heading);
    m_lbMiscText->setText(shown(empty ? kNothingFound : kPlacesFound));

    m_txResults->setPlainText(shown(report));
    // The heading text, trimmed, also names the results box for accessibility tools.
    m_txResults->setAccessibleName(m_lbMiscText->text().trimmed());
    m_txResults->setVisible(!empty);

    // The window keeps the width the steward gave it; the height is the layout's.
    setMinimumHeight(px(layout.height));
    resize(width(), px(layout.height));
    // Called directly, because no resize event arrives when the size stays the same, yet the
    // heading font and the results box's visibility may have changed.
    placeControls();
}

void ResultsWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void ResultsWindow::placeControls()
{
    const ReportLayout &layout = isEmptyReport() ? kEmptyLayout : kFilledLayout;
    const int w = width();
    const int inner = w - 2 * px(kMargin);
    // The name values start at px(120 + 1800 + 120) = px(2040) = 136 pixels and stretch to the
    // right margin.
    const int valueLeft = px(kMargin + kNameLabelWidth + kGap);

    m_label1->setGeometry(px(kMargin), px(kDescTop), px(kNameLabelWidth), px(kLineHeight));
    m_lbDescName->setGeometry(valueLeft, px(kDescTop), w - valueLeft - px(kMargin), px(kLineHeight));
    m_label2->setGeometry(px(kMargin), px(kAsnTop), px(kNameLabelWidth), px(kLineHeight));
    m_lbAsnName->setGeometry(valueLeft, px(kAsnTop), w - valueLeft - px(kMargin), px(kLineHeight));
    // The heading takes the lines its text needs in its font; the results follow it.
    const int headingHeight = std::max(px(kHeadingMinHeight), m_lbMiscText->heightForWidth(inner));
    m_lbMiscText->setGeometry(px(kMargin), px(kHeadingTop), inner, headingHeight);

    // The buttons keep the layout's distance from the bottom when the window grows.
    const int okTop = height() - (px(layout.height) - px(layout.okTop));
    const int okLeft = w - px(kMargin + kOkWidth);
    m_cmdOk->setGeometry(okLeft, okTop, px(kOkWidth), px(kButtonHeight));
    // To Clipboard stands px(120 + 1500) = 108 pixels left of OK's left edge, on the same row.
    m_cmdClip->setGeometry(okLeft - px(kGap + kClipWidth), okTop, px(kClipWidth), px(kButtonHeight));

    // The results box fills the space from a gap below the heading down to a gap above the
    // buttons; in the small layout it is hidden but still placed.
    const int resultsTop = px(kHeadingTop) + headingHeight + px(kGap);
    m_txResults->setGeometry(px(kMargin), resultsTop, inner, okTop - px(kGap) - resultsTop);
}

void ResultsWindow::copyToClipboard()
{
    // One CR LF is added after the report, so the copied text ends with a line end.
    m_dialogs.setClipboardText(m_report + u"\r\n"_s);
}

} // namespace tessera::browser
