#pragma once

#include <QString>

// Small stateless text and file functions shared by the editor's windows, exports and
// reports. Character tests use a character's Windows-1252 code (see Cp1252.h); positions
// inside the algorithms are 1-based as written, the functions themselves take and give
// whole texts.
namespace tessera {

QString XmlEscape(const QString &text);
QString MakeTagName(const QString &text);
QString ToNamespacePrefix(const QString &text);

QString TrimAllLeft(const QString &text);
QString TrimAllRight(const QString &text);
QString TrimSmart(const QString &text);
// TrimSmart without a copy: the part of `text` it would keep.
QStringView TrimSmartView(QStringView text);

// The text without the blanks (spaces only) at its ends: the plain trim, which leaves tabs
// and line ends alone. The QString form hands back the text itself when nothing is trimmed.
QStringView TrimBlanksView(QStringView text);
QString TrimBlanks(const QString &text);
bool IsBlankChar(const QString &oneCharacter);

QString ToPlainAscii(const QString &text);
bool StartsUpperCase(const QString &text);
QString LowerFirstChar(const QString &text);

bool FileExists(const QString &path);
bool IsReadOnlyOrMissing(const QString &path);

// The mount point of the program folder's file system followed by that file system's
// 32-bit identifier times 7 in the pattern "####-####-####".
QString NodeStamp();
// The formatting step of NodeStamp, apart so that it can be tested.
QString FormatNodeSerial(qint64 product);

} // namespace tessera
