#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tessera::converter {

// The output stream of a run: a text file written in Windows-1252 (or UTF-8 where the file
// declares it) with CR LF line ends. Nothing reaches the file's name until commit(), so a
// run that fails half-way leaves the earlier file as it was.
class OutputText {
public:
    enum class Encoding { Cp1252, Utf8 };

    OutputText(const QString &path, Encoding encoding);

    bool open();
    void write(const QString &text);
    void line(const QString &text = QString())
    {
        write(text);
        write(QStringLiteral("\r\n"));
    }
    // Stores the file under its name; false when anything could not be written.
    bool commit();
    void discard();

    const QString &path() const { return m_path; }
    // Why opening, writing or storing failed.
    QString errorString() const;

private:
    void flushBuffer();

    QString m_path;
    Encoding m_encoding;
    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
    QString m_error;
};

} // namespace tessera::converter
