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
    m_buffer.reserve(kBufferSize + kBufferSize / 2);
    m_failed = !m_file.open(QIODevice::WriteOnly);
    if (m_failed)
        m_error = reasonOf(m_file, errno);
    return !m_failed;
}

void OutputText::write(const QString &text)
{
    if (m_failed)
        return;
    // Most of the text is ASCII: copy it byte by byte and let the encoders handle the rest.
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + text.size());
    char *out = m_buffer.data() + start;
    const QChar *in = text.constData();
    qsizetype i = 0;
    for (; i < text.size() && in[i].unicode() < 0x80; ++i)
        out[i] = static_cast<char>(in[i].unicode());
    if (i < text.size()) {
        m_buffer.resize(start + i);
        const QString rest = text.mid(i);
        m_buffer += m_encoding == Encoding::Utf8 ? rest.toUtf8() : cp1252::encode(rest);
    }
    if (m_buffer.size() >= kBufferSize)
        flushBuffer();
}

void OutputText::flushBuffer()
{
    errno = 0;
    if (!m_buffer.isEmpty() && !m_failed && m_file.write(m_buffer) != m_buffer.size()) {
        m_failed = true;
        m_error = reasonOf(m_file, errno);
    }
    m_buffer.resize(0); // keeps the memory for the next round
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
    m_buffer.clear();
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
