/*
 * Answers questions about ASN.1 names through an AsnLookup: what kind of schema type a type name
 * stands for, what number a value name resolves to, and which schema type name to write. kindOf()
 * reads a type's assignment, takes the word after "::=", and follows renamed types recursively,
 * caching each answer in m_kinds; setLookup() empties that cache. resolveValues() replaces
 * lowercase names in a constraint with the whole numbers valueOf() finds for them. The free
 * functions make names valid NCNames and drop characters that XML cannot hold.
 */
#include "ReferenceResolver.h"

#include "AsnLookup.h"
#include "XmlTypes.h"

#include <QSet>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

// Deep enough for any real chain of renamed types; a cycle or a longer chain is Unknown.
constexpr int MaxDepth = 16;

bool isWordEnd(QChar c)
{
    // "-" is not a word end, so "RELATIVE-OID" stays one word.
    return c.isSpace() || QStringView(u"{}(),;[]").contains(c);
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-';
}

const QSet<QString> &simpleBuiltins()
{
    // "BIT STRING" and "OBJECT IDENTIFIER" are held as two words because assignedTypeWord() joins
    // such a keyword with the word after it.
    static const QSet<QString> words = {
        u"INTEGER"_s, u"BOOLEAN"_s, u"ENUMERATED"_s, u"BIT STRING"_s, u"NULL"_s, u"REAL"_s,
        u"OBJECT IDENTIFIER"_s, u"RELATIVE-OID"_s, u"IA5String"_s, u"UTF8String"_s, u"NumericString"_s,
        u"PrintableString"_s, u"VisibleString"_s, u"ISO646String"_s, u"GraphicString"_s, u"GeneralString"_s,
        u"TeletexString"_s, u"T61String"_s, u"VideotexString"_s, u"UniversalString"_s, u"BMPString"_s,
        u"ObjectDescriptor"_s, u"GeneralizedTime"_s, u"UTCTime"_s, u"ITIScodes"_s,
    };
    return words;
}

// The prefixes the schema's namespace declarations carry.
const QSet<QString> &declaredPrefixes()
{
    static const QSet<QString> prefixes = {u"xsd"_s, u"atis"_s, u"tmdd"_s, u"tcip"_s, u"im"_s,
                                           u"dsrc"_s, u"itis"_s, u"its"_s, u"lrms"_s};
    return prefixes;
}

// The parser stores names XML-escaped; the lookup knows them as written.
QString unescaped(const QString &word)
{
    // Most names hold no '&' and are returned unchanged.
    if (!word.contains(u'&'))
        return word;
    QString out = word;
    out.replace(u"&amp;"_s, u"&"_s);
    return out;
}

} // namespace

void ReferenceResolver::setLookup(const AsnLookup *lookup)
{
    m_lookup = lookup;
    // The cached kinds came from the old lookup, so they are dropped along with it.
    m_kinds.clear();
}

bool ReferenceResolver::isObjectField(const QString &typeWord)
{
    return typeWord.contains(u'&') || typeWord == u"ANY"_s;
}

QString ReferenceResolver::assignedTypeWord(const QString &asnText)
{
    // Example: "Foo ::= [APPLICATION 3] IMPLICIT OCTET STRING (SIZE(4))" gives "OCTET STRING": the
    // bracketed tag and IMPLICIT are skipped, and OCTET takes the next word, which stops at the
    // space.
    qsizetype i = asnText.indexOf(u"::="_s);
    if (i < 0)
        return {};
    i += 3;
    const qsizetype n = asnText.size();
    auto skipSpaceAndComments = [&] {
        for (;;) {
            while (i < n && asnText.at(i).isSpace())
                ++i;
            // Only "--" opens a comment; a lone '-' is left to the word reader.
            if (i + 1 >= n || asnText.at(i) != u'-' || asnText.at(i + 1) != u'-')
                return;
            // A comment ends at the line end or at the next "--".
            i += 2;
            while (i < n && asnText.at(i) != u'\n' && asnText.at(i) != u'\r'
                   && !(asnText.at(i) == u'-' && i + 1 < n && asnText.at(i + 1) == u'-'))
                ++i;
            // A comment closed by "--" skips those dashes too, and the loop then looks for another
            // comment right after it.
            if (i < n && asnText.at(i) == u'-')
                i += 2;
        }
    };
    auto readWord = [&] {
        skipSpaceAndComments();
        const qsizetype start = i;
        while (i < n && !isWordEnd(asnText.at(i)))
            ++i;
        return asnText.mid(start, i - start);
    };
    QString word;
    for (;;) {
        skipSpaceAndComments();
        if (i < n && asnText.at(i) == u'[') {
            const qsizetype close = asnText.indexOf(u']', i);
            // An unclosed tag gives an empty word.
            if (close < 0)
                return {};
            i = close + 1;
            continue;
        }
        word = readWord();
        if (word != u"IMPLICIT"_s && word != u"EXPLICIT"_s)
            break;
    }
    if (word == u"OCTET"_s || word == u"BIT"_s || word == u"OBJECT"_s || word == u"CHARACTER"_s) {
        const QString second = readWord();
        // When nothing follows, the single keyword is returned, as "BIT".
        if (!second.isEmpty())
            word += u' ' + second;
    }
    return word;
}

ReferenceKind ReferenceResolver::kindOf(const QString &typeWord)
{
    return kindOf(typeWord, 0);
}

ReferenceKind ReferenceResolver::kindOf(const QString &typeWord, int depth)
{
    // A bare object field is AnyType, but a named type assigned one becomes Complex below.
    if (isObjectField(typeWord))
        return ReferenceKind::AnyType;
    if (!m_lookup || depth > MaxDepth || typeWord.isEmpty())
        return ReferenceKind::Unknown;
    if (const auto known = m_kinds.constFind(typeWord); known != m_kinds.cend())
        return *known;
    // A type that refers to itself through others is left to the entry-by-entry rules.
    m_kinds.insert(typeWord, ReferenceKind::Unknown);
    ReferenceKind kind = ReferenceKind::Unknown;
    // A name the lookup does not know stays Unknown, and that answer is cached as well.
    if (const std::optional<QString> text = m_lookup->typeText(unescaped(typeWord))) {
        const QString word = assignedTypeWord(*text);
        if (word == u"SEQUENCE"_s || word == u"SET"_s || word == u"CHOICE"_s) {
            kind = ReferenceKind::Complex;
        } else if (word == u"OCTET STRING"_s) {
            kind = ReferenceKind::SimpleContent;
        } else if (isObjectField(word)) {
            // Written as a complex type that derives from xsd:anyType.
            kind = ReferenceKind::Complex;
        } else if (simpleBuiltins().contains(word)) {
            kind = ReferenceKind::Simple;
        } else {
            const ReferenceKind target = kindOf(word, depth + 1);
            // Example: Foo ::= Bar with Bar ::= SEQUENCE gives Complex for both. A rename of an
            // object field turns AnyType into Complex one level up.
            kind = target == ReferenceKind::AnyType ? ReferenceKind::Complex : target;
        }
    }
    m_kinds.insert(typeWord, kind);
    return kind;
}

std::optional<QString> ReferenceResolver::valueOf(const QString &name, int depth) const
{
    if (depth > MaxDepth)
        return std::nullopt;
    const std::optional<QString> text = m_lookup->valueText(name);
    if (!text)
        return std::nullopt;
    const qsizetype at = text->indexOf(u"::="_s);
    if (at < 0)
        return std::nullopt;
    // Only the first word after "::=" is taken: "maxItems INTEGER ::= 32" gives "32".
    qsizetype i = at + 3;
    while (i < text->size() && text->at(i).isSpace())
        ++i;
    const qsizetype start = i;
    // The word also stops at a "--" comment attached to it, so "5--max" gives "5".
    while (i < text->size() && !isWordEnd(text->at(i)) && !QStringView(*text).mid(i).startsWith(u"--"))
        ++i;
    const QString value = text->mid(start, i - start);
    if (IsWholeNumber(value))
        return value;
    // A lowercase-led word names another value and is followed; a name that points to itself is
    // not followed.
    if (!value.isEmpty() && value.at(0).isLower() && value != name)
        return valueOf(value, depth + 1);
    return std::nullopt;
}

QString ReferenceResolver::resolveValues(const QString &constraint) const
{
    if (!m_lookup)
        return constraint;
    QString out;
    qsizetype copied = 0;
    const qsizetype n = constraint.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = constraint.at(i);
        // A name starts at a letter that has no name character before it, so the letters inside
        // "x1y" are not scanned again.
        if (!c.isLetter() || (i > 0 && isNameCharacter(constraint.at(i - 1)))) {
            ++i;
            continue;
        }
        // A name, possibly with a module prefix ("DSRC.maxItems"); ".." ends it.
        qsizetype end = i;
        // A dot continues the name only when a letter follows, so in "min..max" the ".." ends
        // "min".
        while (end < n && (isNameCharacter(constraint.at(end))
                           || (constraint.at(end) == u'.' && end + 1 < n && constraint.at(end + 1).isLetter())))
            ++end;
        const QString name = constraint.mid(i, end - i);
        const QString local = name.mid(name.lastIndexOf(u'.') + 1);
        // Uppercase names, such as SIZE or type names, are skipped. "(SIZE (1..maxItems))" becomes
        // "(SIZE (1..32))" when maxItems is assigned 32.
        if (!local.isEmpty() && local.at(0).isLower()) {
            if (const std::optional<QString> value = valueOf(name, 0)) {
                out += QStringView(constraint).mid(copied, i - copied);
                out += *value;
                copied = end;
            }
        }
        i = end;
    }
    // When nothing was replaced, the constraint is returned as it came.
    if (copied == 0)
        return constraint;
    out += QStringView(constraint).mid(copied);
    return out;
}

QString ReferenceResolver::schemaTypeName(const QString &typeWord)
{
    if (isObjectField(typeWord))
        return u"xsd:anyType"_s;
    const qsizetype colon = typeWord.indexOf(u':');
    if (colon < 0)
        return ToXmlNcName(typeWord);
    const QString prefix = typeWord.left(colon);
    // Example: "dsrc:Foo" keeps its declared prefix, while "abc:Foo" becomes plain "Foo"; for
    // "a:b:c" the local part is "c".
    const QString local = ToXmlNcName(typeWord.mid(typeWord.lastIndexOf(u':') + 1));
    // A prefix the schema does not declare could never be resolved: the type is looked
    // for in the schema's own namespace instead.
    return declaredPrefixes().contains(prefix) ? prefix + u':' + local : local;
}

QString ToXmlNcName(const QString &name)
{
    // Keeps the part after the last ':' and drops characters that an NCName cannot hold; a result
    // that starts with a digit, '-' or '.' gets a '_' in front, so "3D-Pos" gives "_3D-Pos". An
    // empty result stays empty.
    const QString local = name.mid(name.lastIndexOf(u':') + 1);
    QString out;
    out.reserve(local.size());
    for (const QChar c : local) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.')
            out += c;
    }
    if (!out.isEmpty() && !out.at(0).isLetter() && out.at(0) != u'_')
        out.prepend(u'_');
    return out;
}

QString DropNonXmlCharacters(const QString &text)
{
    // Follows the XML 1.0 character rules: below 0x20 only tab, LF and CR are allowed, U+FFFE and
    // U+FFFF are excluded, and a surrogate is kept only as part of a complete pair.
    auto allowed = [&](qsizetype i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20)
            return c == u'\t' || c == u'\n' || c == u'\r';
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c))
            return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (QChar::isLowSurrogate(c))
            return i > 0 && text.at(i - 1).isHighSurrogate();
        return true;
    };
    // Nearly every text is all allowed: that is found with a plain look at each character,
    // the checks above being needed only from the first one outside printable text.
    qsizetype first = 0;
    const char16_t *const chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    while (first < n) {
        const char16_t c = chars[first];
        // Characters from 0x20 up to the surrogate range pass without calling the lambda.
        if ((c >= 0x20 && c < 0xD800) || c == u'\r' || c == u'\n' || c == u'\t')
            ++first;
        else if (allowed(first))
            ++first;
        else
            break;
    }
    // Text with nothing to drop is returned as given.
    if (first == n)
        return text;
    // Everything before the first disallowed character is kept in one piece, and each character
    // after it is tested: "a", U+0001, "b" gives "ab".
    QString out = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        if (allowed(i))
            out += text.at(i);
    }
    return out;
}

} // namespace tessera::asn
