#include "AccessFileCheck.h"

#include <QDir>
#include <QFile>

#include <array>

namespace tessera::import {

namespace {

constexpr qsizetype kVersionOffset = 0x14;
constexpr qsizetype kPasswordOffset = 0x42;

// The header bytes that hold the database password are stored masked; with no password
// they hold the mask itself. Jet 3 masks with these bytes; Jet 4 with the same bytes, and
// every other pair of them is masked once more with a value that differs from file to file.
constexpr std::array<unsigned char, 4> kPasswordMask = {0x86, 0xfb, 0xec, 0x37};
constexpr std::array<unsigned char, 2> kPasswordMaskThirdPair = {0x5d, 0x44};

unsigned char byteAt(QByteArrayView bytes, qsizetype offset)
{
    return static_cast<unsigned char>(bytes.at(offset));
}

AccessFormat formatOf(QByteArrayView bytes)
{
    static const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    static const QByteArray ace = QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    if (bytes.size() < kVersionOffset + 4)
        return AccessFormat::NotAccess;
    const QByteArrayView head = bytes.first(20);
    if (head != QByteArrayView(jet) && head != QByteArrayView(ace))
        return AccessFormat::NotAccess;
    switch (byteAt(bytes, kVersionOffset)) {
    case 0:
        return AccessFormat::Jet3;
    case 1:
        return AccessFormat::Jet4;
    default:
        return AccessFormat::Ace;
    }
}

bool hasPassword(QByteArrayView bytes, AccessFormat format)
{
    if (bytes.size() < kPasswordOffset + 8)
        return false;
    const auto at = [&](qsizetype i) { return byteAt(bytes, kPasswordOffset + i); };
    if (format == AccessFormat::Jet3)
        return at(0) != kPasswordMask[0];
    if (format == AccessFormat::Jet4) {
        // The second character is masked plainly; the first and third share the extra mask,
        // which cancels out when both are empty.
        if (at(2) != kPasswordMask[2] || at(3) != kPasswordMask[3])
            return true;
        return (at(0) ^ at(4)) != (kPasswordMask[0] ^ kPasswordMaskThirdPair[0])
            || (at(1) ^ at(5)) != (kPasswordMask[1] ^ kPasswordMaskThirdPair[1]);
    }
    return false; // ACE keeps its password elsewhere; such files are encrypted and fail later
}

} // namespace

QString accessFormatName(AccessFormat format)
{
    switch (format) {
    case AccessFormat::Jet3:
        return QStringLiteral("Jet 3 (Access 97)");
    case AccessFormat::Jet4:
        return QStringLiteral("Jet 4 (Access 2000-2003)");
    case AccessFormat::Ace:
        return QStringLiteral("ACE (Access 2007 or later)");
    case AccessFormat::NotAccess:
        break;
    }
    return QStringLiteral("not an Access database");
}

AccessFileCheck accessFileCheck(QByteArrayView bytes, qint64 fileSize)
{
    AccessFileCheck check;
    if (fileSize <= 0) {
        check.problem = QStringLiteral("the file is empty");
        return check;
    }
    check.format = formatOf(bytes);
    if (check.format == AccessFormat::NotAccess) {
        check.problem = QStringLiteral("it is not a Microsoft Access database (its first bytes do not mark a Jet or ACE database)");
        return check;
    }
    const int version = byteAt(bytes, kVersionOffset);
    if (version > 6 || byteAt(bytes, kVersionOffset + 1) != 0 || byteAt(bytes, kVersionOffset + 2) != 0
        || byteAt(bytes, kVersionOffset + 3) != 0) {
        check.problem = QStringLiteral("it is an Access database of a version this program does not know (%1)").arg(version);
        return check;
    }
    check.pageSize = check.format == AccessFormat::Jet3 ? 2048 : 4096;
    const qint64 pages = fileSize / check.pageSize;
    if (fileSize % check.pageSize != 0) {
        check.problem = QStringLiteral("the file is cut short (%1 bytes, not a whole number of %2-byte pages)")
                            .arg(fileSize)
                            .arg(check.pageSize);
        return check;
    }
    // Page 2 describes the table of the database's objects; without it nothing can be read.
    const qsizetype catalogPage = 2 * check.pageSize;
    if (pages < 3 || bytes.size() < catalogPage + 2) {
        check.problem = QStringLiteral("the file is too short to hold an Access database (%1 bytes)").arg(fileSize);
        return check;
    }
    if (byteAt(bytes, catalogPage) != 0x02 || byteAt(bytes, catalogPage + 1) != 0x01) {
        check.problem = QStringLiteral("it is damaged: the description of its table of objects is missing");
        return check;
    }
    if (hasPassword(bytes, check.format)) {
        check.problem = QStringLiteral("it is protected by a database password");
        return check;
    }
    return check;
}

AccessFileCheck accessFileCheck(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AccessFileCheck check;
        check.problem = file.exists() ? QStringLiteral("the file cannot be read (%1)").arg(file.errorString())
                                      : QStringLiteral("the file does not exist");
        return check;
    }
    const QByteArray bytes = file.read(kAccessCheckBytes);
    return accessFileCheck(bytes, file.size());
}

bool looksLikeAccessFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return formatOf(file.read(kVersionOffset + 4)) != AccessFormat::NotAccess;
}

} // namespace tessera::import
