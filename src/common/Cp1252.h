#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of the registry's exports and of the stewards' files.
namespace tessera::cp1252 {

// The Windows-1252 code of a character; 63 ("?") when the code page cannot represent it.
int code(QChar c);
// The character of a Windows-1252 code (0..255). The five codes that Windows-1252 leaves
// undefined (129, 141, 143, 144, 157) map to the C1 control characters of the same value.
QChar character(int code);

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

} // namespace tessera::cp1252

namespace tessera {

// The system's 8-bit text files (tag files, upload files, listings, logs, scratch files),
// read and written as Windows-1252. Reading gives "" and sets *ok to false when the file
// cannot be read. Writing replaces the file with the text as it is: callers write their
// own CR LF line ends.
QString readTextFile(const QString &path, bool *ok = nullptr);
bool writeTextFile(const QString &path, const QString &text);

} // namespace tessera
