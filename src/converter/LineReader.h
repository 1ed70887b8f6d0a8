#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace tessera::converter {

// Reads text one line at a time, whatever its size, as Windows-1252 or as UTF-8. A line ends
// at CR LF, at a lone CR or at a lone LF; the line end is not part of the line, and a file's
// last line needs none.
class LineReader {
public:
    // Bytes asked of the device at a time; a CR LF may be split between two reads.
    static constexpr qint64 ChunkSize = qint64(1) << 20;

    enum class Encoding { Cp1252, Utf8 };
    struct Detected {
        Encoding encoding = Encoding::Cp1252;
        qint64 start = 0; // where the text begins: after a byte-order mark
    };

    // How a tag file is written: UTF-8 when it begins with the UTF-8 byte-order mark, or
    // when all its bytes are valid UTF-8 and some of them form multi-byte sequences (files
    // from newer tools); every other file is Windows-1252. Reads the whole device once and
    // leaves it where the text begins; nothing when reading failed. Of a pipe, which cannot
    // be read twice, only the byte-order mark counts.
    static std::optional<Detected> detect(QIODevice &device);

    explicit LineReader(QIODevice &device, Encoding encoding = Encoding::Cp1252);

    // False when the text has ended (or reading failed: see failed()).
    bool readLine(QString &line);
    bool failed() const { return m_failed; }

private:
    bool refill();
    void appendDecoded(QString &line, const char *bytes, qsizetype count);

    QIODevice &m_device;
    Encoding m_encoding;
    // Keeps a character whose bytes are split between two reads.
    QStringDecoder m_utf8{QStringDecoder::Utf8};
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_skipLineFeed = false; // the last line ended with a CR at the end of a buffer
    bool m_atEnd = false;
    bool m_failed = false;
};

} // namespace tessera::converter
