/*
 * Turns an ASN.1 type word into an XmlType code by matching it against the type table's display
 * names. Failing that, it reads the word after "::=" in the assignment text or asks the parser
 * whether the text is a reference. RefineType narrows a code by its bounds, sizes, comments, enum
 * list and entry count. RefineFromValues feeds RefineType the editable values and widens integer
 * codes. ResolveReference fits references to complex targets. Matching an OCTET STRING also
 * switches the editable encoding to Base64.
 */
#include "TypeClassifier.h"

#include "AsnScanner.h"

#include "AsnParser.h"
#include "ConversionHost.h"
#include "ConversionState.h"
#include "TextUtil.h"
#include "UserDialogs.h"
#include "XmlTypes.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;
using namespace XmlType;

namespace {


} // namespace

// Tries the codes in `order` and returns the first whose display name equals the word, or -1 if
// none does. The order matters because table rows can share a display name.
int TypeClassifier::matchDisplayName(const QString &word, std::initializer_list<int> order)
{
    for (const int code : order) {
        if (word != TypeDisplayName(code))
            continue;
        // A match on Oid is reported as ObjectIdentifier.
        if (code == Oid)
            return ObjectIdentifier;
        if (code == OctetString) {
            m_state.values.encoding = EditableValues::Encoding::Base64;
            m_state.values.encodingEnabled = true;
        }
        return code;
    }
    return -1;
}

int TypeClassifier::DetermineType(QString &typeWord, int leaf)
{
    typeWord = AsnScanner::TrimBlanks(typeWord);
    const int code = matchDisplayName(typeWord, {IA5String, NumericString, PrintableString, Real, IntegerAll,
                                                 BitString, Boolean, OctetString, Enumerated, ObjectIdentifier,
                                                 Oid, UTF8String, ItisCodes, Sequence, SequenceOf, Choice, Set});
    if (code >= 0)
        return code;
    // An empty word or "DF" names no type, so the type is read from the record's whole ASN.1 text
    // instead.
    if (typeWord.isEmpty() || typeWord == u"DF"_s)
        return DetermineTypeFromText(m_state.asnText);
    // Below the root the word is not parsed. A qualified word ("dsrc:Position3D") or one starting
    // in upper case counts as a reference; anything else gives None.
    if (leaf != 0)
        return (typeWord.contains(u':') || StartsUpperCase(typeWord)) ? TypeDef : None;
    return m_parser.ParseTypeDef(m_state.asnText) ? TypeDef : None;
}

int TypeClassifier::DetermineTypeFromText(const QString &text)
{
    const qsizetype at = AsnScanner::InStr(1, text, u"::="_s);
    if (at == 0)
        return None;
    const QString word = AsnScanner::NextWord(text, at + 3);
    if (word.isEmpty())
        return None;
    const int code = matchDisplayName(word, {Sequence, SequenceOf, IA5String, NumericString, PrintableString, Real,
                                             IntegerAll, BitString, Boolean, OctetString, Enumerated,
                                             ObjectIdentifier, Oid, UTF8String, ItisCodes});
    if (code >= 0)
        return code;
    return m_parser.ParseTypeDef(text) ? TypeDef : None;
}

int TypeClassifier::RefineType(int code, int min, int max, int minSize, int maxSize, int fixedSize)
{
    // ClampToLong gives 0 for empty or non-numeric texts, so a bound of exactly 0 counts as not
    // given here.
    const bool anySize = minSize != 0 || maxSize != 0 || fixedSize != 0;
    const bool anyNumber = anySize || min != 0 || max != 0;
    const bool hasComments = !m_state.values.comments.isEmpty();
    switch (code) {
    case SequenceOf:
        return anySize ? SequenceOfRanged : code;
    case BitString:
        return m_state.enumList.used() >= 1 ? BitStringComplex : code;
    case OctetString:
        return (hasComments || anyNumber) ? OctetStringRanged : code;
    case IntegerAll:
        if (anySize) {
            // Outside runMode 2 the host's dialogs show a warning; the code is kept either way.
            if (m_state.runMode != 2)
                m_state.host.dialogs().message(u"Bad Range"_s,
                                               u"Length Values are not zero (min, max or fixed length), \r\n"
                                               u"This is not suitable for an INTEGER type (which should only have range limits)."_s,
                                               UserDialogs::Icon::Warning);
            return code;
        }
        // Example: min "0" with max "200" gives IntegerUnsignedByte. If either text is empty, or
        // max is below min, the result is IntegerAll and the wider unsigned cases are not tried.
        if (0 <= min && max <= 255) {
            const bool bothGiven = !m_state.values.minValue.isEmpty() && !m_state.values.maxValue.isEmpty();
            return (bothGiven && max >= min) ? IntegerUnsignedByte : IntegerAll;
        }
        // Example: 0..1000 gives IntegerUnsignedShort and 0..70000 gives IntegerUnsignedInt. A
        // negative min such as -1000..1000 reaches IntegerShort.
        if (min >= 0 && max <= 65535)
            return IntegerUnsignedShort;
        if (min >= 0)
            return IntegerUnsignedInt;
        if (-128 <= min && max <= 127)
            return IntegerByte;
        if (-32768 <= min && max <= 32767)
            return IntegerShort;
        return IntegerAll;
    case ItisCodes:
        if (min != 0 || max != 0)
            return code;
        // Without bounds, ITIScodes becomes a plain reference unless it has comments or the set
        // holds exactly one entry.
        return (!hasComments && m_state.setOfASN.entryCount != 1) ? TypeDef : TypeDefRanged;
    case TypeDef:
        // A comment is no constraint: a reference with only a comment stays a reference
        // (its comment is written beside it), so that a complex target stays valid.
        if (m_state.setOfASN.entryCount == 1 || anyNumber)
            return TypeDefRanged;
        return code;
    default:
        return code;
    }
}

int TypeClassifier::RefineFromValues(int code)
{
    const EditableValues &v = m_state.values;
    const int refined = RefineType(code, ClampToLong(v.minValue), ClampToLong(v.maxValue), ClampToLong(v.minSize),
                                   ClampToLong(v.maxSize), ClampToLong(v.fixedSize));
    // The 32-bit classification folds wide bounds; a bound must still lie in its base type.
    return WidenInteger(refined, v.minValue, v.maxValue);
}

int TypeClassifier::ResolveReference(int code, int leaf)
{
    if (code != TypeDef && code != TypeDefRanged)
        return code;
    const AsnEntry &record = m_state.currentEntry;
    // A structured entry counts as complex without consulting the known references.
    const ReferenceKind kind = record.structured ? ReferenceKind::Complex : m_state.references.kindOf(record.type);
    switch (kind) {
    case ReferenceKind::Complex:
    case ReferenceKind::AnyType:
        // A complex type cannot be restricted as a simple type: a component refers to it,
        // an assignment derives from it.
        return leaf == 0 ? TypeDefComplex : TypeDef;
    case ReferenceKind::SimpleContent:
        // Below the root a ranged reference loses its range: the component simply refers to its
        // target.
        return leaf == 0 ? TypeDefSimpleContent : TypeDef;
    case ReferenceKind::Simple:
    case ReferenceKind::Unknown:
        break;
    }
    return code;
}

} // namespace tessera::asn
