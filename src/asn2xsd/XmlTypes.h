#pragma once

#include <QString>

namespace tessera::asn {

// The type codes of a converted element, their display names and template keys, and the
// pure classification helpers. Codes 30 and up are the integer types wider than 32 bits and
// the references to complex types, which the codes 0..29 cannot write validly.
namespace XmlType {
enum Code : int {
    None = 0, IA5String = 1, NumericString = 2, PrintableString = 3, Real = 4, UTF8String = 5,
    VisableString = 6, Sequence = 7, SequenceOf = 8, SequenceOfRanged = 9, Choice = 10, Set = 11,
    BitString = 12, BitStringComplex = 13, Boolean = 14, Enumerated = 15, Null = 16,
    OctetString = 17, OctetStringRanged = 18, Oid = 19, ObjectIdentifier = 20, IntegerAll = 21,
    IntegerShort = 22, IntegerByte = 23, IntegerUnsignedInt = 24, IntegerUnsignedShort = 25,
    IntegerUnsignedByte = 26, ItisCodes = 27, TypeDef = 28, TypeDefRanged = 29,
    IntegerLong = 30, IntegerUnsignedLong = 31, IntegerBig = 32, TypeDefComplex = 33,
    TypeDefSimpleContent = 34,
};
// The integer codes, narrowest first within each family.
bool IsIntegerCode(int code);
}

QString TypeDisplayName(int code);
QString TemplateKeyFor(int code);

// A bound as a 32-bit number for classification only: wide texts are folded to markers
// that keep their side of the 16-bit and 32-bit limits.
int ClampToLong(const QString &text);

// The integer code of the narrowest XSD integer type that holds both bounds (whole numbers
// of any length; an empty bound is not given), or `code` when it holds them already.
int WidenInteger(int code, const QString &min, const QString &max);

bool IsComplexType(const QString &typeWord);
bool IsEnumType(const QString &typeWord);

// The number a text starts with (sign and digits, as a loose conversion reads it), or
// *ok false when it does not start with one. Saturates instead of overflowing.
qint64 LeadingNumber(const QString &text, bool *ok = nullptr);
// True when the whole text (blanks around it aside) is a whole number.
bool IsWholeNumber(const QString &text);

} // namespace tessera::asn
