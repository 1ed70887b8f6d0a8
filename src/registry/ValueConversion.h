#pragma once

#include <QString>
#include <QVariant>

namespace tessera::db {

// Converts a value for a column of a type code the way the database engine does on a write:
// text into numbers, yes/no and dates. Empty text into a number or date gives Null. A value
// that does not suit the column raises DbException 3421 naming `column`.
QVariant convertForType(int typeCode, const QVariant &value, const QString &column);

} // namespace tessera::db
