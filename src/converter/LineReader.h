#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tessera::converter {

// Reads Windows-1252 text one line at a time, whatever its size. A line ends at CR LF, at a
// lone CR or at a lone LF; the line end is not part of the line, and a file's last line
// needs none.
class LineReader {
public:
    // Bytes asked of the device at a time; a CR LF may be split between two reads.
    static constexpr qint64 ChunkSize = qint64(1) << 20;

    explicit LineReader(QIODevice &device);

    // False when the text has ended (or reading failed: see failed()).
    bool readLine(QString &line);
    bool failed() const { return m_failed; }

private:
    bool refill();

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_skipLineFeed = false; // the last line ended with a CR at the end of a buffer
    bool m_atEnd = false;
    bool m_failed = false;
};

} // namespace tessera::converter
