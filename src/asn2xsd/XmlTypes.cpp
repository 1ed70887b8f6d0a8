/*
 * Keeps the type table that gives each XmlType code a display name for matching ASN.1 words and a
 * template key, with the code used as the row index. It also keeps the decimal value spaces of the
 * integer codes. WidenInteger moves an integer code to the narrowest code of its family whose
 * space holds the bound texts. It compares decimal strings, so bounds past 64 bits still work. The
 * number helpers read bound texts for classification; ClampToLong squeezes a bound into 32 bits.
 */
#include "XmlTypes.h"

#include "AsnEntry.h"
#include "AsnScanner.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

struct TypeRow {
    const char16_t *display;
    const char16_t *key;
};

// Row i belongs to code i, because TypeDisplayName and TemplateKeyFor index the table directly.
// Several codes share a display name ("INTEGER", "TypeDef"), and "VisableString" shares the
// IA5String key.
constexpr TypeRow Types[] = {
    {u"None", u"None"},
    {u"IA5String", u"IA5String"},
    {u"NumericString", u"NumericString"},
    {u"PrintableString", u"PrintableString"},
    {u"REAL", u"REAL"},
    {u"UTF8String", u"UTF8String"},
    {u"VisableString", u"IA5String"},
    {u"SEQUENCE", u"SEQUENCE"},
    {u"SEQUENCE-OF", u"SEQUENCE-OF"},
    {u"SEQUENCE-OF-RANGED", u"SEQUENCE-OF-RANGED"},
    {u"CHOICE", u"CHOICE"},
    {u"SET", u"SET"},
    {u"BIT-STRING", u"BIT STRING"},
    {u"BIT-STRING-COMPLEX", u"BIT STRING COMPLEX"},
    {u"BOOLEAN", u"BOOLEAN"},
    {u"ENUMERATED", u"ENUMERATED"},
    {u"NULL", u"NULL"},
    {u"OCTET-STRING", u"OCTET_STRING"},
    {u"OCTET-STRING", u"OCTET_STRING_RANGED"},
    {u"OID", u"OBJECT-IDENTIFIER"},
    {u"OBJECT-IDENTIFIER", u"OBJECT-IDENTIFIER"},
    {u"INTEGER", u"INTEGER_ALL"},
    {u"INTEGER", u"INTEGER_SHORT"},
    {u"INTEGER", u"INTEGER_BYTE"},
    {u"INTEGER", u"INTEGER_UNSIGNED_INT"},
    {u"INTEGER", u"INTEGER_UNSIGNED_SHORT"},
    {u"INTEGER", u"INTEGER_UNSIGNED_BYTE"},
    {u"ITIScodes", u"ITIScodes"},
    {u"TypeDef", u"TypeDef"},
    {u"TypeDef", u"TypeDef_RANGED"},
    {u"INTEGER", u"INTEGER_LONG"},
    {u"INTEGER", u"INTEGER_UNSIGNED_LONG"},
    {u"INTEGER", u"INTEGER_BIG"},
    {u"TypeDef", u"TypeDef_COMPLEX"},
    {u"TypeDef", u"TypeDef_SIMPLE_CONTENT"},
};

// The value space of an XSD integer type as decimal texts; empty means unbounded.
struct IntegerSpace {
    int code;
    QStringView min;
    QStringView max;
};

// Each family runs from narrowest to widest and ends with IntegerBig, whose empty bounds hold any
// number, so the first space that fits is the narrowest.
constexpr IntegerSpace UnsignedFamily[] = {
    {XmlType::IntegerUnsignedByte, u"0", u"255"},
    {XmlType::IntegerUnsignedShort, u"0", u"65535"},
    {XmlType::IntegerUnsignedInt, u"0", u"4294967295"},
    {XmlType::IntegerUnsignedLong, u"0", u"18446744073709551615"},
    {XmlType::IntegerBig, u"", u""},
};
constexpr IntegerSpace SignedFamily[] = {
    {XmlType::IntegerByte, u"-128", u"127"},
    {XmlType::IntegerShort, u"-32768", u"32767"},
    {XmlType::IntegerAll, u"-2147483648", u"2147483647"},
    {XmlType::IntegerLong, u"-9223372036854775808", u"9223372036854775807"},
    {XmlType::IntegerBig, u"", u""},
};

// Sign and digits without blanks, plus sign or leading zeros.
QString normalWhole(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // Example: " +007" gives "7", "-0012" gives "-12", and "-000" gives "0", so zero has one form.
    while (text.size() > 1 && text.front() == u'0')
        text = text.mid(1);
    return (negative && text != u"0" ? u"-"_s : QString()) + text.toString();
}

// Compares two whole numbers written in decimal, of any length.
int compareWhole(QStringView a, QStringView b)
{
    const QString x = normalWhole(a);
    const QString y = normalWhole(b);
    const bool xNegative = x.startsWith(u'-');
    const bool yNegative = y.startsWith(u'-');
    if (xNegative != yNegative)
        return xNegative ? -1 : 1;
    int magnitude = 0;
    const QStringView xm = xNegative ? QStringView(x).mid(1) : QStringView(x);
    const QStringView ym = yNegative ? QStringView(y).mid(1) : QStringView(y);
    // With equal signs, more digits means a larger magnitude, and equal lengths compare character
    // by character, which orders digit strings numerically. A negative sign reverses the result:
    // -300 against -25 gives -1.
    if (xm.size() != ym.size())
        magnitude = xm.size() < ym.size() ? -1 : 1;
    else
        magnitude = xm.compare(ym) < 0 ? -1 : (xm.compare(ym) > 0 ? 1 : 0);
    return xNegative ? -magnitude : magnitude;
}

bool holds(const IntegerSpace &space, const QString &bound)
{
    if (space.min.isEmpty())
        return true;
    return compareWhole(bound, space.min) >= 0 && compareWhole(bound, space.max) <= 0;
}

const IntegerSpace *spaceOf(int code)
{
    // IntegerBig is in both families, and its unsigned entry is found first with the same empty
    // bounds. Codes in neither family give nullptr, which IsIntegerCode tests.
    for (const IntegerSpace &s : UnsignedFamily) {
        if (s.code == code)
            return &s;
    }
    for (const IntegerSpace &s : SignedFamily) {
        if (s.code == code)
            return &s;
    }
    return nullptr;
}


} // namespace

namespace {

// The table's texts as strings made once: they are asked for several times per component.
struct TypeTexts {
    QString display[std::size(Types)];
    QString key[std::size(Types)];

    TypeTexts()
    {
        for (size_t i = 0; i < std::size(Types); ++i) {
            display[i] = QString::fromUtf16(Types[i].display);
            key[i] = QString::fromUtf16(Types[i].key);
        }
    }
};

const TypeTexts &typeTexts()
{
    // The static is built once on first use, and C++ makes that initialization thread-safe.
    static const TypeTexts texts;
    return texts;
}

} // namespace

QString TypeDisplayName(int code)
{
    // Codes outside the table give an empty string instead of reading past it.
    if (code < 0 || code >= static_cast<int>(std::size(Types)))
        return {};
    return typeTexts().display[code];
}

QString TemplateKeyFor(int code)
{
    if (code < 0 || code >= static_cast<int>(std::size(Types)))
        return {};
    return typeTexts().key[code];
}

bool IsIntegerCode(int code)
{
    return spaceOf(code) != nullptr;
}

int WidenInteger(int code, const QString &min, const QString &max)
{
    const IntegerSpace *current = spaceOf(code);
    if (!current)
        return code;
    QStringList bounds;
    // Only whole-number texts other than NoNumberText are checked. With none left, every space
    // holds and the code stays.
    for (const QString &bound : {min, max}) {
        if (IsWholeNumber(bound) && bound != NoNumberText)
            bounds.append(bound);
    }
    auto holdsAll = [&](const IntegerSpace &space) {
        for (const QString &bound : bounds) {
            if (!holds(space, bound))
                return false;
        }
        return true;
    };
    if (holdsAll(*current))
        return code;
    // The family follows min alone: a whole-number min of 0 or more picks the unsigned codes.
    // Example: IntegerUnsignedInt with min "1" and max "4294967296" (neither NoNumberText) fails
    // its own space, so IntegerUnsignedLong is returned.
    const bool unsignedRange = IsWholeNumber(min) && min != NoNumberText && compareWhole(min, u"0") >= 0;
    for (const IntegerSpace &space : unsignedRange ? UnsignedFamily : SignedFamily) {
        if (holdsAll(space))
            return space.code;
    }
    return XmlType::IntegerBig;
}

qint64 LeadingNumber(const QString &text, bool *ok)
{
    qsizetype i = 0;
    // Only plain spaces are skipped, and reading stops at the first non-digit. "  -12abc" gives
    // -12, and ok is false when no digit follows.
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    bool any = false;
    constexpr qint64 Limit = std::numeric_limits<qint64>::max() / 10 - 10;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        any = true;
        // Once the value reaches Limit, the remaining digits are consumed but not added, so a long
        // digit string stops growing instead of overflowing qint64.
        if (value < Limit)
            value = value * 10 + (text.at(i).unicode() - u'0');
    }
    if (ok)
        *ok = any;
    return negative ? -value : value;
}

bool IsWholeNumber(const QString &text)
{
    const QString t = AsnScanner::TrimBlanks(text);
    qsizetype i = 0;
    // After trimming there must be at most one sign, then at least one digit and nothing else: "+"
    // and "" are false, "-42" is true.
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (t.at(i) < u'0' || t.at(i) > u'9')
            return false;
    }
    return true;
}

int ClampToLong(const QString &text)
{
    constexpr qint64 Low = std::numeric_limits<qint32>::min();
    constexpr qint64 High = std::numeric_limits<qint32>::max();
    if (text.isEmpty())
        return 0;
    // A text the steward typed that is not a number only serves to classify: count it as 0.
    if (!IsWholeNumber(text))
        return 0;
    const qsizetype length = text.size();
    // Up to nine characters, or eleven with a leading minus, are read and clamped to 32 bits; the
    // length counts the sign. Example: "-2147483649" gives -2147483648.
    if (length < 10 || (length == 11 && text.startsWith(u'-'))) {
        const qint64 value = LeadingNumber(text);
        return static_cast<int>(std::clamp(value, Low, High));
    }
    const qint64 t3 = LeadingNumber(text.left(3));
    const qint64 t2 = LeadingNumber(text.left(2));
    const bool negative = text.startsWith(u'-');
    // Longer texts are judged by their first two or three characters. "2000000000" has t2 20 and
    // gives 1000000001, while "3000000000" has t2 30 and gives the 32-bit maximum.
    if (t3 >= -21 && t2 <= 21)
        return negative ? -1000000001 : 1000000001;
    return negative ? static_cast<int>(Low) : static_cast<int>(High);
}

bool IsComplexType(const QString &typeWord)
{
    const QString t = AsnScanner::TrimBlanks(typeWord);
    return t == u"SEQUENCE-OF"_s || t == u"SEQUENCE"_s || t == u"CHOICE"_s || t == u"SET"_s;
}

bool IsEnumType(const QString &typeWord)
{
    const QString t = AsnScanner::TrimBlanks(typeWord);
    return t == u"ITIScodes"_s || t == u"ENUMERATED"_s || t == u"BIT-STRING"_s;
}

} // namespace tessera::asn
