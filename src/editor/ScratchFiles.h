#pragma once

#include <QDateTime>
#include <QString>

// Scratch files that hand an entry's long texts to an outside editor. Nothing is read back:
// the steward copies the edited part into the record editor by hand, as the header says.
namespace tessera::editor {

inline const QString ScrapAsnFile = QStringLiteral("scrap.ASN");
inline const QString ScrapDocFile = QStringLiteral("scrap.doc");

// The text of "scrap.ASN": a header, then the entry's ASN.1 (name, type, body).
QString ScrapAsnText(const QDateTime &now, const QString &asnName, const QString &dataType, const QString &body);

// The text of "scrap.doc": a header naming the field, then the field's text.
QString ScrapFieldText(const QDateTime &now, const QString &text, const QString &fieldName);

// Replaces the scratch file `fileName` in the writable program folder with `text` as
// Windows-1252 with CR LF line ends. Gives the path written; on failure an empty path and
// the reason in *error.
QString WriteScratchFile(const QString &fileName, const QString &text, QString *error);

} // namespace tessera::editor
