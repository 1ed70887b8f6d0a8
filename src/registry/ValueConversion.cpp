/*
 * Turns a value bound for a column into the form the database layer stores, chosen by the column's
 * type code. Whole numbers become rounded qlonglong values checked against their type's range,
 * doubles must be finite, yes/no values become 1 or 0, and dates become fixed text. Text is read
 * with the C locale, and dates given as text go through parseDateText, which tries ISO first and
 * then a fixed list of formats. Every failure raises the one error built by conversionError.
 */
#include "ValueConversion.h"

#include "DbError.h"
#include "FieldType.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace tessera::db {

namespace {

const QString kSource = QStringLiteral("Tessera.DataSource");

DbException conversionError(const QVariant &value, const QString &column)
{
    return DbException(ErrTypeConversion,
                       QLatin1String("Data type conversion error: the value '") + value.toString()
                           + QLatin1String("' does not suit the field ") + column + QLatin1Char('.'),
                       kSource);
}

QDateTime parseDateText(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid())
        return dt;
    // The C locale keeps month names, AM/PM markers and the decimal point the same whatever the
    // system locale is.
    const QLocale c = QLocale::c();
    static const char *const formats[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
        "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy",
        "d MMM yyyy HH:mm:ss", "d MMM yyyy", "MMM d, yyyy",
    };
    // The first format that yields a valid date wins; text that no format accepts gives an invalid
    // QDateTime, which the caller turns into Null or an error.
    for (const char *format : formats) {
        dt = c.toDateTime(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

QVariant convertForType(int typeCode, const QVariant &value, const QString &column)
{
    // Missing and null values give Null for every type code, before any parsing.
    if (!value.isValid() || value.isNull())
        return {};
    switch (typeCode) {
    case dbInteger:
    case dbLong: {
        bool ok = false;
        double number = value.typeId() == QMetaType::QString
            ? QLocale::c().toDouble(value.toString().trimmed(), &ok)
            : value.toDouble(&ok);
        if (!ok && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        if (!ok || !std::isfinite(number))
            throw conversionError(value, column);
        // Rounding comes before the range check: for dbInteger, 32767.4 rounds to 32767 and
        // passes, while 32767.5 rounds to 32768 and is rejected, since the upper bound is
        // exclusive.
        number = std::round(number);
        const double limit = typeCode == dbInteger ? 32768.0 : 2147483648.0;
        if (number < -limit || number >= limit)
            throw conversionError(value, column);
        return static_cast<qlonglong>(number);
    }
    case dbDouble: {
        bool ok = false;
        const double number = value.typeId() == QMetaType::QString
            ? QLocale::c().toDouble(value.toString().trimmed(), &ok)
            : value.toDouble(&ok);
        // The database keeps no infinity, and a NaN would be stored as Null without a word.
        if (!ok || !std::isfinite(number))
            throw conversionError(value, column);
        return number;
    }
    // Empty text does not give Null here: it fails the number parse below and raises the error.
    case dbBoolean: {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        const QString t = value.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("on"))
            return 1;
        if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("off"))
            return 0;
        bool ok = false;
        const double number = QLocale::c().toDouble(t, &ok);
        if (!ok)
            throw conversionError(value, column);
        // Any nonzero number counts as yes: "2" and "-1" give 1, "0.0" gives 0.
        return number != 0.0 ? 1 : 0;
    }
    case dbDate: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else
            dt = parseDateText(value.toString());
        if (!dt.isValid()) {
            if (value.toString().trimmed().isEmpty())
                return {};
            throw conversionError(value, column);
        }
        // Seconds are kept and any milliseconds are dropped.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        // Any other type code stores the value's text form.
        return value.toString();
    }
}

} // namespace tessera::db
