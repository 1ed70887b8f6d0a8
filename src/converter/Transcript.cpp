/*
 * Adds lines to the verbose transcript, cutting old text back when it grows large and shortening
 * any overlong line.
 */
#include "Transcript.h"

namespace tessera::converter {

bool Transcript::append(const QString &text)
{
    bool cut = false;
    // The size is checked before appending, so the text can grow by one line past the limit until
    // the next call cuts it.
    if (m_text.size() > TrimAbove) {
        m_text = QLatin1String(" -- -- Prior Log Text has been Cut -- -- \r\n") + m_text.right(KeepLast);
        ++m_cuts;
        cut = true;
    }
    m_text += QLatin1String("\r\n");
    if (text.size() > LongestLine) {
        m_text += QStringView(text).left(LongestLine);
        m_text += QLatin1String("...cut...");
    } else {
        m_text += text;
    }
    return cut;
}

} // namespace tessera::converter
