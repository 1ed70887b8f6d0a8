#pragma once

#include <QByteArrayView>
#include <QString>

namespace tessera::import {

enum class AccessFormat { NotAccess, Jet3, Jet4, Ace };

// What the first pages of a file say about it, before the file is handed to the Access
// library (which trusts the file and may crash on a damaged one).
struct AccessFileCheck {
    AccessFormat format = AccessFormat::NotAccess;
    int pageSize = 0;
    QString problem; // empty when the file may be read; else the reason, as a sentence part
};

// How many leading bytes accessFileCheck() looks at: the header page and the page that
// describes the table of objects.
constexpr qint64 kAccessCheckBytes = 3 * 4096;

// Checks the leading bytes of a file of `fileSize` bytes (at most kAccessCheckBytes of them).
AccessFileCheck accessFileCheck(QByteArrayView leadingBytes, qint64 fileSize);
// The same for a file on disk; a file that cannot be read gives the reason as its problem.
AccessFileCheck accessFileCheck(const QString &path);

// True when the file's first bytes mark a Jet or ACE database, whatever its state.
bool looksLikeAccessFile(const QString &path);

QString accessFormatName(AccessFormat format);

} // namespace tessera::import
