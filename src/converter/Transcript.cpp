#include "Transcript.h"

namespace tessera::converter {

bool Transcript::append(const QString &text)
{
    bool cut = false;
    if (m_text.size() > TrimAbove) {
        m_text = QLatin1String(" -- -- Prior Log Text has been Cut -- -- \r\n") + m_text.right(KeepLast);
        cut = true;
    }
    m_text += QLatin1String("\r\n") + text;
    return cut;
}

} // namespace tessera::converter
