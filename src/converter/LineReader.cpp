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

void appendDecoded(QString &line, const char *bytes, qsizetype count)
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

} // namespace

LineReader::LineReader(QIODevice &device) : m_device(device) {}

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
