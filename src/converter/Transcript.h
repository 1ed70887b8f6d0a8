#pragma once

#include <QString>

namespace tessera::converter {

// The verbose transcript (ToLog): it keeps growing across runs, and is cut back to its last
// 10000 characters whenever it has grown past 15000, so that each addition stays cheap.
class Transcript {
public:
    static constexpr qsizetype TrimAbove = 15000;
    static constexpr qsizetype KeepLast = 10000;

    // Appends CR LF + text; true when the transcript was cut first.
    bool append(const QString &text);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace tessera::converter
