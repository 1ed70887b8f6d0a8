#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cstring>

namespace tessera::converter {

// The output stream of a run: a text file written in Windows-1252 (or UTF-8 where the file
// declares it) with CR LF line ends. Nothing reaches the file's name until commit(), so a
// run that fails half-way leaves the earlier file as it was.
class OutputText {
public:
    enum class Encoding { Cp1252, Utf8 };

    OutputText(const QString &path, Encoding encoding);

    bool open();
    void write(QStringView text);
    // ASCII text only, such as the renderings' own marks: copied as it is.
    void write(QLatin1StringView ascii)
    {
        if (m_used + ascii.size() > m_buffer.size()) {
            writeBytes(ascii.data(), ascii.size());
            return;
        }
        std::memcpy(m_data + m_used, ascii.data(), static_cast<std::size_t>(ascii.size()));
        m_used += ascii.size();
    }
    void line(const QString &text = QString())
    {
        write(text);
        write(QLatin1StringView("\r\n"));
    }
    // Writes out what is buffered; false when anything could not be written.
    bool flush()
    {
        flushBuffer();
        return !m_failed;
    }
    // True once anything could not be written: nothing more will be.
    bool failed() const { return m_failed; }
    // Stores the file under its name; false when anything could not be written.
    bool commit();
    void discard();

    const QString &path() const { return m_path; }
    // Why opening, writing or storing failed.
    QString errorString() const;

private:
    void flushBuffer();
    void writeBytes(const char *bytes, qsizetype count);
    // Room for `count` more bytes, storing what the buffer holds when it has too little.
    char *room(qsizetype count);

    QString m_path;
    Encoding m_encoding;
    QSaveFile m_file;
    // Filled up to m_used; written out when the next text does not fit, so that the file
    // gets few large writes rather than one per line.
    QByteArray m_buffer;
    char *m_data = nullptr;
    qsizetype m_used = 0;
    bool m_failed = false;
    QString m_error;
};

} // namespace tessera::converter
