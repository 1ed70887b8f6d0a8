/*
 * Converts between QString and Windows-1252 bytes, one byte for each character. code and character
 * map a single character each way: codes below 0x80 and from 0xA0 to 0xFF equal their Unicode
 * values, and the 32 codes in between go through the table. encode and decode loop over these two,
 * and the file helpers read and write whole files through them.
 */
#include "Cp1252.h"

#include <QFile>

#include <array>

namespace tessera::cp1252 {

namespace {

// Codes 0x80..0x9F. The five codes Windows-1252 leaves undefined keep their C1 control
// character, so that every byte survives a decode and encode.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr int kUnrepresentable = 63; // "?", as an 8-bit conversion writes it

} // namespace

int code(QChar c)
{
    const char16_t u = c.unicode();
    // In these two ranges the code and the Unicode value are the same.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // A linear search of the 32 entries; entry i stands for code 0x80 + i.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return 0x80 + static_cast<int>(i);
    }
    // Any other character, a lone surrogate among them, becomes "?".
    return kUnrepresentable;
}

QChar character(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHighControls[static_cast<std::size_t>(code - 0x80)]);
    if (code >= 0 && code <= 0xFF)
        return QChar(static_cast<char16_t>(code));
    // Codes below 0 or above 0xFF also give "?".
    return QChar(static_cast<char16_t>(kUnrepresentable));
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the 16-bit range is one character, so one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(static_cast<char>(code(c)));
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    // The cast keeps bytes from 0x80 upward from turning negative, which character() would map to
    // "?".
    for (const char b : bytes)
        text.append(character(static_cast<unsigned char>(b)));
    return text;
}

} // namespace tessera::cp1252

namespace tessera {

QString readTextFile(const QString &path, bool *ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    QString text;
    // The text stays empty on any open or read failure; ok, when given, tells which case happened.
    bool good = opened;
    if (opened) {
        const QByteArray bytes = file.readAll();
        good = file.error() == QFileDevice::NoError;
        if (good)
            text = cp1252::decode(bytes);
    }
    if (ok)
        *ok = good;
    return text;
}

bool writeTextFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = cp1252::encode(text);
    // A short write fails, and so does a failed flush.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.flush();
}

} // namespace tessera
