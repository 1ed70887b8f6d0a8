#pragma once

#include <QString>
#include <QVariant>

namespace tessera::import {

// The column types of an Access file, by the codes the file stores.
enum AccessType : int {
    AccessBoolean = 0x01,
    AccessByte = 0x02,
    AccessInteger = 0x03,
    AccessLong = 0x04,
    AccessCurrency = 0x05,
    AccessSingle = 0x06,
    AccessDouble = 0x07,
    AccessDateTime = 0x08,
    AccessBinary = 0x09,
    AccessText = 0x0a,
    AccessOle = 0x0b,
    AccessMemo = 0x0c,
    AccessReplicationId = 0x0f,
    AccessDecimal = 0x10,
    AccessComplex = 0x12,
};

// The registry column an Access column becomes.
struct ImportedType {
    int typeCode = 0;   // a type code of FieldType
    int size = 0;       // characters of a text column
    bool skipped = false;
};

// `textSize` is the Access column's size in characters (text columns only).
ImportedType importedTypeOf(int accessType, int textSize);
// "Text", "Long Integer", ...: the names Access gives its column types, for the import log.
QString accessTypeName(int accessType);

// A stored date/time value (days since 30 December 1899, the fraction the time of day, also
// below zero) as the registry's date text "yyyy-MM-dd HH:mm:ss", to the nearest second.
// Null for a value outside the years 100 to 9999, which Access does not store.
QVariant dateFromStored(double stored);

// The registry value of a fixed-size Access value, from its stored little-endian bytes.
// Null when the bytes do not have the size of the type.
QVariant fixedValueOf(int accessType, const unsigned char *bytes, int length);

// A Single as Access shows it: its shortest decimal form, held as a double.
double singleAsShown(float value);

} // namespace tessera::import
