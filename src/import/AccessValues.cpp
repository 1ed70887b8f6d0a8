/*
 * Turns Access column types and stored bytes into registry types and values. importedTypeOf and
 * accessTypeName describe a column for the new table and the import log. fixedValueOf decodes one
 * fixed-size value, passing dates to dateFromStored and Singles to singleAsShown. Each decoder
 * gives a null QVariant instead of failing when the size or the value does not fit.
 */
#include "AccessValues.h"

#include "FieldType.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstring>

namespace tessera::import {

namespace {

// The caller must have checked that sizeof(T) bytes are there.
template <typename T> T littleEndian(const unsigned char *bytes)
{
    // Access files are little-endian, as is every machine this program runs on; the copy
    // keeps unaligned reads well-defined.
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

ImportedType importedTypeOf(int accessType, int textSize)
{
    // Byte and Integer share one registry type, and all four fractional kinds become doubles; any
    // other code maps to a skipped text column.
    switch (accessType) {
    case AccessBoolean:
        return {db::dbBoolean, 0, false};
    case AccessByte:
    case AccessInteger:
        return {db::dbInteger, 0, false};
    case AccessLong:
        return {db::dbLong, 0, false};
    case AccessCurrency:
    case AccessSingle:
    case AccessDouble:
    case AccessDecimal:
        return {db::dbDouble, 0, false};
    case AccessDateTime:
        return {db::dbDate, 0, false};
    case AccessText:
        // A text column with no known size (textSize 0 or below) gets 255 characters.
        return {db::dbText, textSize > 0 ? textSize : 255, false};
    case AccessMemo:
        return {db::dbMemo, 0, false};
    case AccessReplicationId:
        return {db::dbText, 38, false}; // shown as {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}
    default:
        return {db::dbText, 0, true}; // OLE objects, binary, attachments and anything unknown
    }
}

QString accessTypeName(int accessType)
{
    switch (accessType) {
    case AccessBoolean:
        return QStringLiteral("Yes/No");
    case AccessByte:
        return QStringLiteral("Byte");
    case AccessInteger:
        return QStringLiteral("Integer");
    case AccessLong:
        return QStringLiteral("Long Integer");
    case AccessCurrency:
        return QStringLiteral("Currency");
    case AccessSingle:
        return QStringLiteral("Single");
    case AccessDouble:
        return QStringLiteral("Double");
    case AccessDateTime:
        return QStringLiteral("Date/Time");
    case AccessBinary:
        return QStringLiteral("Binary");
    case AccessText:
        return QStringLiteral("Text");
    case AccessOle:
        return QStringLiteral("OLE Object");
    case AccessMemo:
        return QStringLiteral("Memo");
    case AccessReplicationId:
        return QStringLiteral("Replication ID");
    case AccessDecimal:
        return QStringLiteral("Decimal");
    case AccessComplex:
        return QStringLiteral("Attachment or multi-valued field");
    default:
        // Unknown codes show their number: 0x11 gives "type 17".
        return QStringLiteral("type %1").arg(accessType);
    }
}

QVariant dateFromStored(double stored)
{
    // 1 January 100 and 31 December 9999, the first and last days Access accepts.
    if (!std::isfinite(stored) || stored < -657434.0 || stored >= 2958466.0)
        return {};
    // The whole days count from the epoch in either direction, while the fraction is always
    // the time after midnight: -1.25 is 29 December 1899, 06:00.
    const double days = std::trunc(stored);
    // 2.5 gives 43200 seconds, so 1 January 1900 12:00. A fraction within half a second of a whole
    // day rounds to 86400, which addSecs carries into the next midnight.
    const qint64 seconds = std::llround(std::fabs(stored - days) * 86400.0);
    // UTC has no daylight-saving gaps, so the added days and seconds never skip or repeat an hour.
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime value = epoch.addDays(static_cast<qint64>(days)).addSecs(seconds);
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

double singleAsShown(float value)
{
    char text[32];
    // This is the shortest text that reads back as the same float: 0.1f, exactly
    // 0.100000001490116..., becomes "0.1", which parses to the double 0.1 instead of the widened
    // float.
    const auto result = std::to_chars(text, text + sizeof text, value);
    double shown = 0;
    std::from_chars(text, result.ptr, shown);
    return shown;
}

QVariant fixedValueOf(int accessType, const unsigned char *bytes, int length)
{
    // Each type has one exact width; a shorter or longer length gives null, never a partial read.
    const auto fits = [length](int size) { return length == size; };
    // Types without a case, Boolean among them, give null.
    switch (accessType) {
    case AccessByte:
        return fits(1) ? QVariant(int(bytes[0])) : QVariant();
    case AccessInteger:
        return fits(2) ? QVariant(int(littleEndian<qint16>(bytes))) : QVariant();
    case AccessLong:
        return fits(4) ? QVariant(int(littleEndian<qint32>(bytes))) : QVariant();
    case AccessCurrency:
        // Ten-thousandths held as a whole number; a double keeps every amount of up to
        // fifteen digits exactly as Access shows it.
        return fits(8) ? QVariant(double(littleEndian<qint64>(bytes)) / 10000.0) : QVariant();
    case AccessSingle: {
        if (!fits(4))
            return {};
        const float value = littleEndian<float>(bytes);
        return std::isfinite(value) ? QVariant(singleAsShown(value)) : QVariant();
    }
    case AccessDouble: {
        if (!fits(8))
            return {};
        const double value = littleEndian<double>(bytes);
        return std::isfinite(value) ? QVariant(value) : QVariant();
    }
    case AccessDateTime:
        return fits(8) ? dateFromStored(littleEndian<double>(bytes)) : QVariant();
    default:
        return {};
    }
}

} // namespace tessera::import
