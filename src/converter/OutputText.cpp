#include "OutputText.h"

#include "Cp1252.h"

#include <cerrno>

namespace tessera::converter {

namespace {
constexpr qsizetype kBufferSize = 1 << 16;

// The file's own error text, or the system's when the file only knows that something failed
// (a full disk shows up so when the buffered data is stored).
QString reasonOf(const QFileDevice &file, int systemError)
{
    const QString reason = file.errorString();
    if (systemError != 0 && (reason.isEmpty() || reason == QLatin1String("Unknown error")))
        return qt_error_string(systemError);
    return reason;
}
} // namespace

OutputText::OutputText(const QString &path, Encoding encoding) : m_path(path), m_encoding(encoding), m_file(path)
{
}

bool OutputText::open()
{
    m_failed = !m_file.open(QIODevice::WriteOnly);
    if (m_failed) {
        m_error = reasonOf(m_file, errno);
        return false;
    }
    m_buffer.resize(kBufferSize);
    m_data = m_buffer.data();
    m_used = 0;
    return true;
}

char *OutputText::room(qsizetype count)
{
    if (m_used + count > m_buffer.size()) {
        flushBuffer();
        if (count > m_buffer.size()) {
            m_buffer.resize(count);
            m_data = m_buffer.data();
        }
    }
    return m_data + m_used;
}

void OutputText::writeBytes(const char *bytes, qsizetype count)
{
    if (m_failed)
        return;
    std::memcpy(room(count), bytes, static_cast<std::size_t>(count));
    m_used += count;
}

void OutputText::write(QStringView text)
{
    if (m_failed)
        return;
    // Most of the text is ASCII: copy it byte by byte, eight characters at a time while they
    // are all ASCII, and let the encoders handle the rest.
    const qsizetype n = text.size();
    char *out = room(n);
    const char16_t *in = text.utf16();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        char16_t any = 0;
        for (int k = 0; k < 8; ++k)
            any |= in[i + k];
        if (any >= 0x80)
            break;
        for (int k = 0; k < 8; ++k)
            out[i + k] = static_cast<char>(in[i + k]);
    }
    for (; i < n && in[i] < 0x80; ++i)
        out[i] = static_cast<char>(in[i]);
    m_used += i;
    if (i < n) {
        const QStringView rest = text.sliced(i);
        const QByteArray bytes = m_encoding == Encoding::Utf8 ? rest.toUtf8() : cp1252::encode(rest.toString());
        writeBytes(bytes.constData(), bytes.size());
    }
}

void OutputText::flushBuffer()
{
    errno = 0;
    if (m_used > 0 && !m_failed && m_file.write(m_data, m_used) != m_used) {
        m_failed = true;
        m_error = reasonOf(m_file, errno);
    }
    m_used = 0;
}

bool OutputText::commit()
{
    flushBuffer();
    if (m_failed) {
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    errno = 0;
    if (!m_file.commit()) {
        m_failed = true;
        m_error = reasonOf(m_file, errno);
        return false;
    }
    return true;
}

void OutputText::discard()
{
    m_used = 0;
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
}

QString OutputText::errorString() const
{
    return m_error;
}

} // namespace tessera::converter
