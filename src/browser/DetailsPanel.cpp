/*
 * Stores the text with its CR LF line ends and shows a copy with every CR removed. Appends build
 * on the stored text, never on what the label shows.
 */
#include "DetailsPanel.h"

namespace tessera::browser {

DetailsPanel::DetailsPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void DetailsPanel::setPanelText(const QString &text)
{
    m_text = text;
    setText(QString(m_text).remove(QLatin1Char('\r')));
}

void DetailsPanel::appendPanelText(const QString &text)
{
    setPanelText(m_text + text);
}

} // namespace tessera::browser
