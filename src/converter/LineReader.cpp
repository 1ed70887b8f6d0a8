#include "LineReader.h"

#include "Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tessera::converter {

namespace {

const std::array<char16_t, 256> &decodeTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] = cp1252::character(i).unicode();
        return t;
    }();
    return table;
}

void appendCp1252(QString &line, const char *bytes, qsizetype count)
{
    const auto &table = decodeTable();
    const qsizetype start = line.size();
    line.resize(start + count);
    char16_t *out = reinterpret_cast<char16_t *>(line.data()) + start;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
    // Nearly all of a tag file is ASCII: eight bytes at a time widen without the table.
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) {
            for (int k = 0; k < 8; ++k)
                out[i + k] = in[i + k];
        } else {
            for (int k = 0; k < 8; ++k)
                out[i + k] = table[in[i + k]];
        }
    }
    for (; i < count; ++i)
        out[i] = table[in[i]];
}

// Checks bytes for valid UTF-8 as they come, across reads: shortest forms only, no
// surrogates, nothing above U+10FFFF.
class Utf8Check {
public:
    // False as soon as the bytes cannot be UTF-8.
    bool feed(const unsigned char *p, qsizetype n)
    {
        qsizetype i = 0;
        while (i < n) {
            if (m_needed == 0) {
                // Most of a tag file is ASCII: eight bytes at a time while they are.
                for (; i + 8 <= n; i += 8) {
                    std::uint64_t word;
                    std::memcpy(&word, p + i, sizeof word);
                    if ((word & 0x8080808080808080ULL) != 0)
                        break;
                }
                if (i >= n)
                    break;
                const unsigned char b = p[i++];
                if (b < 0x80)
                    continue;
                m_multiByte = true;
                m_low = 0x80;
                m_high = 0xBF;
                if (b >= 0xC2 && b <= 0xDF) {
                    m_needed = 1;
                } else if (b >= 0xE0 && b <= 0xEF) {
                    m_needed = 2;
                    if (b == 0xE0)
                        m_low = 0xA0; // shorter forms exist
                    else if (b == 0xED)
                        m_high = 0x9F; // surrogates
                } else if (b >= 0xF0 && b <= 0xF4) {
                    m_needed = 3;
                    if (b == 0xF0)
                        m_low = 0x90;
                    else if (b == 0xF4)
                        m_high = 0x8F; // above U+10FFFF
                } else {
                    return false;
                }
            } else {
                const unsigned char b = p[i++];
                if (b < m_low || b > m_high)
                    return false;
                m_low = 0x80;
                m_high = 0xBF;
                --m_needed;
            }
        }
        return true;
    }
    // All bytes seen were UTF-8, the last character is complete, and some were not ASCII.
    bool utf8() const { return m_needed == 0 && m_multiByte; }

private:
    int m_needed = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
    bool m_multiByte = false;
};

} // namespace

std::optional<LineReader::Detected> LineReader::detect(QIODevice &device)
{
    if (device.isSequential()) {
        // A pipe cannot be read twice: only its byte-order mark can tell.
        Detected detected;
        if (device.peek(3) == QByteArrayView("\xef\xbb\xbf")) {
            device.skip(3);
            detected.encoding = Encoding::Utf8;
        }
        return detected;
    }
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    Utf8Check check;
    bool possible = true;
    bool first = true;
    Detected detected;
    for (;;) {
        const qint64 got = device.read(buffer.data(), ChunkSize);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        const auto *bytes = reinterpret_cast<const unsigned char *>(buffer.constData());
        if (first && got >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            detected.encoding = Encoding::Utf8;
            detected.start = 3;
            break;
        }
        first = false;
        // Windows-1252 text nearly always fails at its first accented letter, so the
        // whole file is read only when it really is UTF-8 (or plain ASCII).
        if (!check.feed(bytes, got)) {
            possible = false;
            break;
        }
    }
    if (detected.start == 0 && possible && check.utf8())
        detected.encoding = Encoding::Utf8;
    if (!device.seek(detected.start))
        return std::nullopt;
    return detected;
}

LineReader::LineReader(QIODevice &device, Encoding encoding) : m_device(device), m_encoding(encoding) {}

void LineReader::appendDecoded(QString &line, const char *bytes, qsizetype count)
{
    if (m_encoding == Encoding::Cp1252) {
        appendCp1252(line, bytes, count);
        return;
    }
    // UTF-8 never takes more UTF-16 units than it has bytes.
    const qsizetype start = line.size();
    line.resize(start + count);
    QChar *end = m_utf8.appendToBuffer(line.data() + start, QByteArrayView(bytes, count));
    line.resize(end - line.constData());
}

bool LineReader::refill()
{
    if (m_atEnd)
        return false;
    m_buffer.resize(ChunkSize);
    const qint64 got = m_device.read(m_buffer.data(), ChunkSize);
    if (got < 0) {
        m_failed = true;
        m_atEnd = true;
        m_buffer.clear();
        m_pos = 0;
        return false;
    }
    m_buffer.resize(got);
    m_pos = 0;
    if (got == 0)
        m_atEnd = true;
    return got > 0;
}

bool LineReader::readLine(QString &line)
{
    line.resize(0); // keeps the capacity for the next line
    bool any = false;
    for (;;) {
        if (m_pos >= m_buffer.size() && !refill())
            return any;
        if (m_skipLineFeed) {
            m_skipLineFeed = false;
            if (m_buffer.at(m_pos) == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char *begin = m_buffer.constData() + m_pos;
        const char *end = m_buffer.constData() + m_buffer.size();
        // memchr is vectorised: find the first LF, then any CR before it.
        const auto *lf = static_cast<const char *>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        const char *stop = lf ? lf : end;
        const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', static_cast<std::size_t>(stop - begin)));
        const char *p = cr ? cr : stop;
        appendDecoded(line, begin, p - begin);
        any = true;
        if (p == end) {
            m_pos = m_buffer.size();
            continue;
        }
        m_pos = (p - m_buffer.constData()) + 1;
        if (*p == '\r') {
            if (m_pos < m_buffer.size()) {
                if (m_buffer.at(m_pos) == '\n')
                    ++m_pos;
            } else {
                m_skipLineFeed = true;
            }
        }
        return true;
    }
}

} // namespace tessera::converter
