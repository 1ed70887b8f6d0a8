/*
 * Translates between the registry's column type codes and the declared column types written to and
 * read back from SQLite, so that a column created from a code reports that same code when its
 * structure is read.
 */
#include "FieldType.h"

namespace tessera::db {

QString declaredTypeOf(int typeCode, int textSize)
{
    // Each declaration picks the SQLite affinity that keeps the value kind: LONGTEXT and
    // VARCHAR keep text as text (a memo "0012" must not become the number 12).
    switch (typeCode) {
    case dbBoolean:
        return QStringLiteral("BOOLEAN");
    case dbInteger:
        return QStringLiteral("SMALLINT");
    case dbLong:
        return QStringLiteral("INTEGER");
    case dbDouble:
        return QStringLiteral("DOUBLE");
    case dbDate:
        return QStringLiteral("DATETIME");
    case dbMemo:
        return QStringLiteral("LONGTEXT");
    case dbText:
    default:
        // An unknown code is declared as text; a size of 0 or less gives VARCHAR(255).
        return QStringLiteral("VARCHAR(%1)").arg(textSize > 0 ? textSize : 255);
    }
}

int typeCodeOfDeclared(const QString &declaredType)
{
    // The order of the tests matters. LONGTEXT is caught before the TEXT test, and SMALLINT before
    // INT, so LONGTEXT reads back as memo and SMALLINT as 16-bit rather than text and 32-bit.
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("LONGTEXT")) || t.contains(QLatin1String("MEMO"))
        || t.contains(QLatin1String("CLOB")))
        return dbMemo;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")))
        return dbText;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return dbDate;
    if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT")
        || t.contains(QLatin1String("YESNO")))
        return dbBoolean;
    if (t.contains(QLatin1String("SMALLINT")) || t.contains(QLatin1String("TINYINT")))
        return dbInteger;
    if (t.contains(QLatin1String("INT")))
        return dbLong;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("NUMERIC"))
        || t.contains(QLatin1String("DECIMAL")))
        return dbDouble;
    return dbText;
}

} // namespace tessera::db
