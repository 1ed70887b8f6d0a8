#include "XmlTypes.h"

#include "AsnScanner.h"

#include <algorithm>
#include <limits>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

struct TypeRow {
    const char16_t *display;
    const char16_t *key;
};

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
};


} // namespace

QString TypeDisplayName(int code)
{
    if (code < 0 || code >= static_cast<int>(std::size(Types)))
        return {};
    return QString::fromUtf16(Types[code].display);
}

QString TemplateKeyFor(int code)
{
    if (code < 0 || code >= static_cast<int>(std::size(Types)))
        return {};
    return QString::fromUtf16(Types[code].key);
}

qint64 LeadingNumber(const QString &text, bool *ok)
{
    qsizetype i = 0;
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
    if (length < 10 || (length == 11 && text.startsWith(u'-'))) {
        const qint64 value = LeadingNumber(text);
        return static_cast<int>(std::clamp(value, Low, High));
    }
    const qint64 t3 = LeadingNumber(text.left(3));
    const qint64 t2 = LeadingNumber(text.left(2));
    const bool negative = text.startsWith(u'-');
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
