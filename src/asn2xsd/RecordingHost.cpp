/*
 * Keeps each label's text in its own field and logs every text request, answering from the queued
 * replies in order and, once they run out, with the offered text.
 */
#include "RecordingHost.h"

namespace tessera::asn {

void RecordingHost::showLabel(Label label, const QString &text)
{
    switch (label) {
    case Label::Element: elementLabel = text; break;
    case Label::Type: typeLabel = text; break;
    case Label::Links: linksLabel = text; break;
    case Label::MinMax: minMaxLabel = text; break;
    case Label::State: stateLabel = text; break;
    }
}

void RecordingHost::showRecordScroll(int maximum, bool visible)
{
    scrollMaximum = maximum;
    scrollVisible = visible;
}

QString RecordingHost::askText(const TextRequest &request)
{
    textRequests.append(request);
    return m_answers.isEmpty() ? request.offered : m_answers.dequeue();
}

} // namespace tessera::asn
