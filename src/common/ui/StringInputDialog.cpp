/*
 * Builds the text-entry dialog from a TextEntry: labels one to three above an entry box with a
 * live character count, label four below it, then OK and Cancel. The reply starts as the offered
 * text; accept() replaces it with the box's text and reject() puts the offered text back, so only
 * OK or Enter changes it. The selection is set once during construction and again after the box's
 * first focus-in, through an event filter that removes itself.
 */
#include "StringInputDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

// The offered text is selected from this character position on, so that a long name
// keeps its first part and the steward types over the rest.
constexpr int kSelectionStart = 10;

// Carriage returns are stripped for display. A label with empty text is hidden, so unused labels
// take no room in the layout.
QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(QString(text).remove(QLatin1Char('\r')), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setVisible(!text.isEmpty());
    return label;
}

} // namespace

StringInputDialog::StringInputDialog(const UserDialogs::TextEntry &request, QWidget *parent)
    : QDialog(parent), m_offered(request.offered), m_reply(request.offered)
{
    setObjectName(QStringLiteral("frmStringInput"));
    // An empty caption gets a default title.
    setWindowTitle(request.caption.isEmpty() ? QStringLiteral("Please Fix:") : request.caption);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(QStringLiteral("labelOne"), request.labelOne, this));
    layout->addWidget(namedLabel(QStringLiteral("labelTwo"), request.labelTwo, this));
    layout->addWidget(namedLabel(QStringLiteral("labelThree"), request.labelThree, this));

    auto *row = new QHBoxLayout;
    m_entry = new QLineEdit(request.offered, this);
    m_entry->setObjectName(QStringLiteral("txEntry"));
    // Screen readers announce the question label for the box, falling back to the box's object
    // name.
    m_entry->setAccessibleName(request.labelTwo.isEmpty() ? QStringLiteral("txEntry") : request.labelTwo);
    m_entry->setMinimumWidth(320);
    // The count starts at the offered text's length and is kept current by the textChanged handler
    // below.
    m_length = new QLabel(QString::number(request.offered.size()), this);
    m_length->setObjectName(QStringLiteral("txLen"));
    m_length->setMinimumWidth(32);
    m_length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_entry, 1);
    row->addWidget(m_length);
    layout->addLayout(row);
    layout->addWidget(namedLabel(QStringLiteral("labelFour"), request.labelFour, this));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    // OK is the default button; returnPressed below also accepts, so Enter in the box means OK.
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &StringInputDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StringInputDialog::reject);
    connect(m_entry, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_length->setText(QString::number(text.size())); });
    connect(m_entry, &QLineEdit::returnPressed, this, &StringInputDialog::accept);

    // Selection is applied before the first focus-in, which later re-applies it.
    applySelection();
    m_entry->setFocus();
    m_entry->installEventFilter(this);
    // Pops one level of the application's override cursor, so a busy cursor set by the caller does
    // not stay over the dialog.
    QApplication::restoreOverrideCursor();
}

void StringInputDialog::applySelection()
{
    // With a 14-character offer, characters 10 to 13 are selected; with an offer of 10 characters
    // or fewer nothing is selected and the cursor sits at the end.
    const int length = static_cast<int>(m_entry->text().size());
    if (length > kSelectionStart)
        m_entry->setSelection(kSelectionStart, length - kSelectionStart);
    else
        m_entry->setCursorPosition(length);
}

bool StringInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The box would select its whole text when it first gets the focus; the offered
    // selection must win, so the box handles the event first and the selection follows.
    if (watched == m_entry && event->type() == QEvent::FocusIn) {
        // The filter is removed before the event is forwarded, so sendEvent does not re-enter it
        // and the fix runs only on the first focus-in.
        m_entry->removeEventFilter(this);
        QApplication::sendEvent(m_entry, event);
        applySelection();
        // The event has already been delivered by sendEvent, so it is consumed here.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void StringInputDialog::accept()
{
    // The box's text is kept whether or not it differs from the offer.
    m_reply = m_entry->text();
    QDialog::accept();
}

void StringInputDialog::reject()
{
    // Any rejection, including Escape or closing the window, gives back the offered text.
    m_reply = m_offered;
    QDialog::reject();
}

} // namespace tessera
