#pragma once

#include <QString>

namespace tessera::converter {

// The verbose transcript (ToLog): it keeps growing across runs, and is cut back to its last
// 10000 characters whenever it has grown past 15000, so that each addition stays cheap. A
// single text longer than that limit of 15000 characters (a line of a binary file, a huge
// multi-line entry) keeps only its start, marked "...cut...": nobody reads it there, and
// the window would spend minutes laying it out.
class Transcript {
public:
    static constexpr qsizetype TrimAbove = 15000;
    static constexpr qsizetype KeepLast = 10000;
    static constexpr qsizetype LongestLine = TrimAbove;

    // Appends CR LF + text; true when the transcript was cut first.
    bool append(const QString &text);
    const QString &text() const { return m_text; }
    // How often the transcript was cut back: a view that mirrors it starts afresh when this
    // changes, and otherwise only appends.
    qint64 cuts() const { return m_cuts; }

private:
    QString m_text;
    qint64 m_cuts = 0;
};

} // namespace tessera::converter
