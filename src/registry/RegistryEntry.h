#pragma once

#include "RegistryColumns.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>

namespace tessera::registry {

// The three tables that have their own place in the main window.
inline const QString TableDataElements = QStringLiteral("DEs");
inline const QString TableMessages = QStringLiteral("MSGs");
inline const QString TableForeign = QStringLiteral("ExternalDEs");

enum class ValueKind { Text, LongText, Number, Date, YesNo };

// The value kind of a registry column; text for any column the registry layout does not
// give another kind.
ValueKind valueKindOf(const QString &column);

// Record kinds: the texts of DATACONCEPT-TYPE that the editor gives a meaning to.
namespace kind {
inline const QString DataElement = QStringLiteral("Data Element");
inline const QString DataFrame = QStringLiteral("Data Frame");
inline const QString ValueDomain = QStringLiteral("Value Domain");
inline const QString GenericPropertyDomain = QStringLiteral("Generic Property Domain");
inline const QString DE = QStringLiteral("DE");
inline const QString EntityType = QStringLiteral("Entity Type");
} // namespace kind

// A value-rule kind keeps its ASN.1 body in VALID-VALUE-RULE; every other kind in
// MESSAGE-BODY. Compared exactly: "data element" is not a value-rule kind.
bool isValueRuleKind(const QString &kindText);
const QString &bodyColumnFor(const QString &kindText);
bool isEntityType(const QString &kindText);

// The column values of an entry added in the main window: `index` counts from 1 among
// `count` entries added at once.
QList<QPair<QString, QVariant>> newEntryValues(const QString &tableName, const QString &baseName,
                                               int index, int count, const QDateTime &now);

// The text written into a text column on save: trimmed of blank-like characters and folded
// to plain characters; Null when nothing is left.
QVariant textForSave(const QString &text);
// FADD-ID is only trimmed of blanks; Null when nothing is left.
QVariant blankTrimmedForSave(const QString &text);
// A number column gets the shown number, or 0 when the shown text is not numeric.
QVariant numberForSave(const QString &shownText);

// An Access-style system table ("MSys" anywhere in its name, any case).
bool isSystemTableName(const QString &tableName);

} // namespace tessera::registry
