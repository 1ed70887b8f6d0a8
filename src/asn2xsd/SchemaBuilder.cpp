/*
 * Turns one parsed entry into its XML Schema fragment by filling template tokens with the values
 * in the shared ConversionState. BuildSchema fills the root template through BuildEntryXML with
 * record 0. For a complex entry it then calls BuildBranch, which walks the sibling records and
 * reclassifies each one. BuildBranch appends each record's template, fills it, and recurses into
 * the children at the column of $INSERT_HERE$. Reclassifying a leaf overwrites the editable
 * values, the type code and the enum list, so ResetToRoot restores record 0 once the build ends.
 * m_tokenFree tells every token search how much of the text's start it may skip.
 */
#include "SchemaBuilder.h"

#include "ConversionHost.h"
#include "ConversionState.h"
#include "RangeReader.h"
#include "SchemaText.h"
#include "TagNamer.h"
#include "TemplateStore.h"
#include "TextUtil.h"
#include "TypeClassifier.h"
#include "UserDialogs.h"
#include "XmlTypes.h"

#include <QStringList>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

// The line break used for every line this builder writes into the schema.
const QString CrLf = u"\r\n"_s;
// The text length above which the enumeration and app-info inserts add warning comments.
constexpr qsizetype LargeText = 65535;

// A bound that could not be read is not written into the schema.
bool given(const QString &bound)
{
    // NoNumberText marks a bound the range reader could not turn into a number; it counts as
    // absent, just as an empty bound does.
    return !bound.isEmpty() && bound != NoNumberText;
}

// A bound that is given replaces its token; otherwise the whole template line holding the token
// goes. For example, an empty min removes the $MIN_VALUE$ line, so no empty facet is written.
QString fillOrDelete(const QString &text, const QString &token, const QString &value, qsizetype tokenFree)
{
    return given(value) ? SchemaText::ReplaceToken(text, token, value, tokenFree)
                        : SchemaText::RemoveTokenLine(text, token, 1, tokenFree);
}

// The decimal digits of `value`, as QString::number writes them, without a string.
QStringView decimal(int value, char16_t (&buffer)[16])
{
    // The digits are written backwards from the end of the buffer. For -305 the magnitude 305 puts
    // '5', '0' and '3' at 15, 14 and 13, then '-' at 12, and the view has length 4; eleven
    // characters at most, so 16 is enough.
    qsizetype at = 16;
    // Negated as 64 bits so that the smallest int has a magnitude too.
    qint64 magnitude = value < 0 ? -static_cast<qint64>(value) : value;
    do {
        buffer[--at] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        buffer[--at] = u'-';
    return QStringView(buffer + at, 16 - at);
}

} // namespace

bool SchemaBuilder::isComplexRecord(int leaf) const
{
    return IsComplexType(m_state.setOfASN[leaf].type);
}

void SchemaBuilder::BuildSchema()
{
    ConversionState &s = m_state;
    s.host.setBusy(true);
    s.building = true;
    s.resultWarns = false;
    s.appendStatus(CrLf + u"Building XML for this entry..."_s);
    if (s.values.debugComments)
        s.xmlText += CrLf + u"<!-- Starting XML build from parse array at: "_s
            + ConversionState::nowText() + u" -->"_s;
    // The better tag is worked out only when long tags are on and in run mode 0.
    if (s.longTagFlag && s.runMode == 0)
        m_tags.GetBetterTag();
    s.values.tag = s.values.xmlName;

    // An XML name of "NONE" means the entry gets a message instead of a schema.
    if (s.values.tag != u"NONE"_s) {
        QString text = s.xmlText;
        // The element declaration is placed before the type and uses the same NCName for its name
        // and its type.
        if (s.values.makeElement) {
            const QString name = ToXmlNcName(MakeTagName(s.values.tag));
            text = u"<xsd:element name=\""_s + name + u"\" type=\""_s + name + u"\"/>"_s + CrLf + text;
        }
        text = BuildEntryXML(s.xmlTypeCode, text, 0);
        // Only a complex root with a first child in the array gets components. They are inserted
        // at the column of $INSERT_HERE$, so nested lines line up under it.
        if (IsComplexType(s.currentEntry.type) && s.setOfASN[0].linkTo > 0) {
            const qsizetype c = SchemaText::ColumnOf(text, u"$INSERT_HERE$"_s);
            text = BuildBranch(text, s.setOfASN[0].linkTo, c);
        }
        // The whole result is tidied first and then has any characters XML 1.0 rejects dropped, so
        // no control character from comments or names reaches the schema.
        s.xmlText = DropNonXmlCharacters(SchemaText::TidySchema(text));
    } else {
        s.xmlText = u"No XML will be written for this entry."_s;
    }
    s.xmlChanged = true;
    s.appendStatus(u"  Done."_s);
    s.resultWarns = SchemaText::HoldsWarning(s.xmlText);
    if (s.resultWarns) {
        s.appendStatus(u"    Caution! there are ## WARNINGS ## in the result."_s);
        s.host.dialogs().beep();
    }
    s.host.showTimestamp(ConversionState::nowText());
    s.host.setBusy(false);
    // BuildBranch leaves the last leaf's classification and ranges in the state; resetting to
    // record 0 brings back the root's values before building is marked false.
    ResetToRoot();
    s.building = false;
    s.host.buildFinished();
}

void SchemaBuilder::ResetToRoot()
{
    // An empty parse array has no root to go back to.
    if (m_state.setOfASN.entryCount < 1)
        return;
    // The type goes through DetermineType on a copy, and the result is written back into record 0,
    // as BuildBranch does for each leaf.
    QString type = m_state.setOfASN[0].type;
    m_state.xmlTypeCode = m_classifier.DetermineType(type, 0);
    m_state.setOfASN[0].type = type;
    m_state.setTypeName(m_state.xmlTypeCode);
    m_ranges.SetRangesForASN_Entry(0);
}

// Walks the records from firstLeaf onward as siblings. It stops at the end of the array, at a
// record whose linkTo is 0 or at one marked lastLeaf. Each component is built into one branch
// string, which is then inserted into text at $INSERT_HERE$ with indent spaces.
QString SchemaBuilder::BuildBranch(const QString &text, int firstLeaf, qsizetype indent)
{
    ConversionState &s = m_state;
    const QString indentText = AsnScanner::ToSpaces(indent);
    QString branch;
    int leaf = firstLeaf;
    while (leaf > 0 && leaf < s.setOfASN.entryCount) {
        // The branch so far is built: when it holds no "$" (nor a leading blank that a trim
        // would take away), no token can be found in it, and this component's tokens are
        // looked for after it. The result is the same; only the search is shorter.
        const qsizetype built = (!branch.isEmpty() && branch.front() != u' ' && !branch.contains(u'$')) ? branch.size() : 0;
        // Components are separated by line breaks; the first component starts the branch with no
        // leading break.
        if (!branch.isEmpty())
            branch += CrLf;
        QString type = s.setOfASN[leaf].type;
        // The record is classified, its ranges are read into the editable values, and then the
        // code is refined and resolved as a reference. The type name is set again afterwards so
        // that it matches the final code.
        s.xmlTypeCode = m_classifier.DetermineType(type, leaf);
        s.setOfASN[leaf].type = type;
        s.setTypeName(s.xmlTypeCode);
        m_ranges.SetRangesForASN_Entry(leaf);
        s.xmlTypeCode = m_classifier.RefineFromValues(s.xmlTypeCode);
        s.xmlTypeCode = m_classifier.ResolveReference(s.xmlTypeCode, leaf);
        s.setTypeName(s.xmlTypeCode);
        const AsnEntry &record = s.setOfASN[leaf];
        // A record without an element name or a type adds no template, but BuildEntryXML still
        // runs on the branch built so far.
        if (!record.element.isEmpty() && !record.type.isEmpty())
            branch += s.templates.GetXMLTemplate(TemplateKeyFor(s.xmlTypeCode));
        s.host.repaint();
        {
            // The scope sets m_tokenFree to the built prefix for this one fill and restores it
            // afterwards, also when the fill throws. A nested BuildBranch therefore starts from
            // its caller's value.
            const TokenFreeScope scope(m_tokenFree, built);
            branch = BuildEntryXML(s.xmlTypeCode, branch, leaf);
        }
        // A complex record whose children did not fit in the array gets no branch.
        const int firstChild = s.setOfASN[leaf].linkTo;
        // The child must come after this record, so a link can never lead the recursion back to an
        // earlier record.
        if (isComplexRecord(leaf) && firstChild > leaf && firstChild < s.setOfASN.entryCount) {
            // The search for $INSERT_HERE$ starts after the built prefix, where this component's
            // template begins.
            const qsizetype c = SchemaText::ColumnOf(branch, u"$INSERT_HERE$"_s, built);
            branch = BuildBranch(branch, firstChild, c);
        }
        branch = SchemaText::TidySchema(branch);
        s.host.showXmlText(u"<!-- Interim results of the build up to leaf "_s + QString::number(leaf) + u" of "_s
                           + QString::number(s.setOfASN.entryCount) + u" are: -->"_s + CrLf + branch);
        const AsnEntry &done = s.setOfASN[leaf];
        // A record's linkTo is 0 or its lastLeaf flag is set when it is the last of its siblings,
        // which ends this level of the walk.
        if (done.linkTo == 0 || done.lastLeaf)
            break;
        ++leaf;
    }
    return SchemaText::InsertBranch(text, branch, indentText);
}

QString SchemaBuilder::BuildEntryXML(int code, const QString &input, int leaf)
{
    ConversionState &s = m_state;
    EditableValues &v = s.values;
    const AsnEntry &record = s.setOfASN[leaf];
    QString text = input;

    // The root is named after the entry's XML name and a leaf after its element; an empty NCName
    // falls back to the TEMP_XML_TAG_NAME placeholder.
    QString name = ToXmlNcName(leaf > 0 ? record.element : v.xmlName);
    if (name.isEmpty())
        name = u"TEMP_XML_TAG_NAME"_s;
    text = SchemaText::ReplaceToken(text, u"$NAME$"_s, name, m_tokenFree);

    if (leaf == 0) {
        if (v.comments.isEmpty()) {
            text = SchemaText::RemoveTokenLine(text, u"$ASN_COMMENTS$"_s, 1, m_tokenFree);
        } else {
            QString comments = v.comments;
            // Each line break in the root's comments gets spaces up to the token's column, so the
            // continuation lines line up under the first.
            comments.replace(CrLf, CrLf + AsnScanner::ToSpaces(SchemaText::ColumnOf(text, u"$ASN_COMMENTS$"_s, m_tokenFree)));
            comments = XmlEscape(AsnScanner::CleanComment(comments, v.preserveWhiteSpace));
            text = SchemaText::ReplaceToken(text, u"$ASN_COMMENTS$"_s, comments, m_tokenFree);
        }
    } else {
        text = SchemaText::RemoveTokenLine(text, u"$ASN_COMMENTS$"_s, 1, m_tokenFree);
        // A leaf's own comment becomes an XML comment after its lines, with " ," closed up to ",".
        if (!record.comment.isEmpty()) {
            QString comment = record.comment;
            comment.replace(u" ,"_s, u","_s);
            text += CrLf + u"<!-- "_s + XmlEscape(comment) + u" -->"_s;
        }
    }
    s.host.dialogs().setClipboardText(text);

    // OCTET STRING and the typedefs of complex or simple-content types are written as complex
    // types, just as SEQUENCE, SET and CHOICE are.
    const bool complexOrOctet = IsComplexType(record.type) || code == XmlType::OctetString
        || code == XmlType::OctetStringRanged || code == XmlType::TypeDefComplex
        || code == XmlType::TypeDefSimpleContent;
    const QString kind = complexOrOctet ? u"complexType"_s : u"simpleType"_s;
    // The root's template is the type itself: $TYPE$ takes the kind, and two $SUBTYPE$ lines are
    // removed. A leaf is an element, and its nested type takes the kind instead.
    if (leaf == 0) {
        text = SchemaText::ReplaceToken(text, u"$TYPE$"_s, kind, m_tokenFree);
        text = SchemaText::RemoveTokenLine(text, u"$SUBTYPE$"_s, 1, m_tokenFree);
        text = SchemaText::RemoveTokenLine(text, u"$SUBTYPE$"_s, 1, m_tokenFree);
    } else {
        text = SchemaText::ReplaceToken(text, u"$TYPE$"_s, u"element"_s, m_tokenFree);
        text = SchemaText::ReplaceToken(text, u"$SUBTYPE$"_s, kind, m_tokenFree);
    }
    s.host.dialogs().setClipboardText(text);

    // An OPTIONAL component gets minOccurs="0"; any other keeps the schema default by filling the
    // token with nothing.
    text = SchemaText::ReplaceToken(text, u"$OCCURS$"_s, record.optional ? u" minOccurs=\"0\""_s : QString(), m_tokenFree);

    // The template key picks which tokens this kind of record has; each branch fills only those.
    const QString key = TemplateKeyFor(code);
    if (key == u"None"_s || key == u"NULL"_s || key == u"BOOLEAN"_s) {
        // nothing more
    } else if (key == u"REAL"_s) {
        text = FillValueRange(text, v.minValue, v.maxValue, key);
    } else if (key == u"IA5String"_s || key == u"NumericString"_s || key == u"PrintableString"_s
               || key == u"UTF8String"_s || key == u"OBJECT-IDENTIFIER"_s) {
        text = FillLengths(text, v.minSize, v.maxSize, v.fixedSize);
    } else if (key.startsWith(u"INTEGER_"_s)) {
        text = FillValueRange(text, v.minValue, v.maxValue, key);
    } else if (key == u"BIT STRING"_s || key == u"BIT STRING COMPLEX"_s) {
        text = FillLengths(text, v.minSize, v.maxSize, v.fixedSize);
        text = InsertENUMS(text);
        text = InsertAPP_INFO(text);
        if (key == u"BIT STRING COMPLEX"_s)
            text = FillValueRange(text, v.minValue, v.maxValue, key);
    } else if (key == u"OCTET_STRING"_s || key == u"OCTET_STRING_RANGED"_s) {
        // The sizes are turned from octets into characters of the chosen encoding before the
        // length facets are filled.
        AdjustOctetSizes();
        // Indexed by the encoding's enum value. With no encoding chosen, the schema names an
        // encoding that tells the user to pick one.
        static const QString encodings[] = {u"no-Encoding-Selected-Fix-And-Try-Again"_s, u"base64Binary"_s,
                                            u"hexBinary"_s};
        text = SchemaText::ReplaceToken(text, u"$ENCODING$"_s, encodings[static_cast<int>(v.encoding)], m_tokenFree);
        text = FillLengths(text, v.minSize, v.maxSize, v.fixedSize);
    } else if (key == u"ENUMERATED"_s) {
        text = InsertENUMS(text);
        text = InsertAPP_INFO(text);
        text = FillValueRange(text, v.minValue, v.maxValue, u"ENUMERATED"_s);
    } else if (key == u"ITIScodes"_s) {
        // Both bounds are needed before the range can be expanded into enumeration items, which
        // InsertENUMS then writes.
        if (!v.minValue.isEmpty() && !v.maxValue.isEmpty())
            m_ranges.ExpandENUMS(LeadingNumber(v.minValue), LeadingNumber(v.maxValue));
        text = InsertENUMS(text);
        text = InsertAPP_INFO(text);
        text = FillValueRange(text, v.minValue, v.maxValue, u"ENUMERATED"_s);
    } else if (key.startsWith(u"TypeDef"_s)) {
        // The reference is resolved from the entry being converted, and the resolver gives a valid
        // QName for it or xsd:anyType for an object field.
        QString referenced = s.references.schemaTypeName(s.currentEntry.type);
        if (referenced.isEmpty())
            referenced = u"TEMP_XML_TYPE_VALUE"_s;
        text = SchemaText::ReplaceToken(text, u"$DEF_TYPE$"_s, referenced, m_tokenFree);
        text = InsertENUMS(text);
        text = InsertAPP_INFO(text);
        text = FillLengths(text, v.minSize, v.maxSize, v.fixedSize);
        text = FillValueRange(text, v.minValue, v.maxValue, u"ENUMERATED"_s);
    } else if (key == u"SEQUENCE"_s || key == u"CHOICE"_s || key == u"SET"_s) {
        text = FillValueRange(text, v.minValue, v.maxValue, u"ENUMERATED"_s);
        text = InsertAPP_INFO(text);
    } else if (key == u"SEQUENCE-OF"_s) {
        text = InsertAPP_INFO(text);
    } else if (key == u"SEQUENCE-OF-RANGED"_s) {
        text = FillOccursRange(text, v.minSize, v.maxSize, v.fixedSize);
        text = InsertAPP_INFO(text);
    } else if (leaf == 0) {
        text += CrLf + u"<!-- Warning: Not able to process this entry: "_s + XmlEscape(v.xmlName)
            + u" (no template pattern match) -->"_s;
    } else {
        text += CrLf + u"<!-- Warning: Not able to process this leaf entry: "_s + XmlEscape(record.element)
            + u" within root: "_s + XmlEscape(v.xmlName) + u" (no template pattern match) -->"_s;
    }
    // A comment from referenceNote is appended only for typedef codes that have something to say.
    const QString note = referenceNote(code);
    if (!note.isEmpty())
        text += CrLf + u"<!-- "_s + XmlEscape(note) + u" -->"_s;
    return text;
}

// Explains what a plain reference to another type cannot carry. An information object field allows
// any content. A constraint on a complex or simple-content type cannot be written as a facet. Any
// other case gives no note.
QString SchemaBuilder::referenceNote(int code)
{
    if (code != XmlType::TypeDef && code != XmlType::TypeDefComplex && code != XmlType::TypeDefSimpleContent)
        return {};
    const AsnEntry &record = m_state.currentEntry;
    QString type = record.type;
    // The "&amp;" is turned back into "&" because the caller escapes the note with XmlEscape;
    // without this, the text would read "&amp;amp;".
    type.replace(u"&amp;"_s, u"&"_s);
    if (ReferenceResolver::isObjectField(record.type))
        return u"Information object field "_s + type + u": any content is allowed here."_s;
    const QString range = TrimSmart(record.range);
    if (range.isEmpty())
        return {};
    switch (m_state.references.kindOf(record.type)) {
    case ReferenceKind::Complex:
    case ReferenceKind::SimpleContent:
        return u"The constraint "_s + range + u" is not expressed: "_s + type + u" is a complex type."_s;
    default:
        return {};
    }
}

// A bound equal to the limit of the integer type's own range is dropped, because the base type
// already enforces it. For example, key "INTEGER_BYTE" with min "-128" and max "100" loses the
// $MIN_VALUE$ line, and $MAX_VALUE$ becomes 100. Once a line is removed, fillOrDelete finds no
// token left to fill.
QString SchemaBuilder::FillValueRange(const QString &input, const QString &min, const QString &max,
                                      const QString &key) const
{
    QString text = input;
    if (min == u"0"_s && key.contains(u"UNSIGNED_"_s))
        text = SchemaText::RemoveTokenLine(text, u"$MIN_VALUE$"_s, 1, m_tokenFree);
    if ((min == u"-32768"_s && key.contains(u"INTEGER_SHORT"_s))
        || (min == u"-9223372036854775808"_s && key == u"INTEGER_LONG"_s)
        || (min == u"-2147483648"_s && key.contains(u"INTEGER_ALL"_s))
        || (min == u"-128"_s && key.contains(u"INTEGER_BYTE"_s)))
        text = SchemaText::RemoveTokenLine(text, u"$MIN_VALUE$"_s, 1, m_tokenFree);
    if ((max == u"32767"_s && key.contains(u"INTEGER_SHORT"_s))
        || (max == u"2147483647"_s && key.contains(u"INTEGER_ALL"_s))
        || (max == u"127"_s && key.contains(u"INTEGER_BYTE"_s))
        || (max == u"4294967295"_s && key.contains(u"INTEGER_UNSIGNED_INT"_s))
        || (max == u"65535"_s && key.contains(u"INTEGER_UNSIGNED_SHORT"_s))
        || (max == u"255"_s && key.contains(u"INTEGER_UNSIGNED_BYTE"_s))
        || (max == u"9223372036854775807"_s && key == u"INTEGER_LONG"_s)
        || (max == u"18446744073709551615"_s && key == u"INTEGER_UNSIGNED_LONG"_s))
        text = SchemaText::RemoveTokenLine(text, u"$MAX_VALUE$"_s, 1, m_tokenFree);
    text = fillOrDelete(text, u"$MIN_VALUE$"_s, min, m_tokenFree);
    return fillOrDelete(text, u"$MAX_VALUE$"_s, max, m_tokenFree);
}

// A fixed size writes only the exact-length facet. Otherwise min and max are filled or dropped one
// by one; for example, SIZE (1..MAX) keeps a minimum length of 1 and drops the maximum line.
QString SchemaBuilder::FillLengths(const QString &input, const QString &minSize, const QString &maxSize,
                                   const QString &fixedSize) const
{
    QString text = input;
    if (fixedSize.isEmpty()) {
        text = SchemaText::RemoveTokenLine(text, u"$ONLY_LENGTH$"_s, 1, m_tokenFree);
        text = fillOrDelete(text, u"$MIN_LENGTH$"_s, minSize, m_tokenFree);
        return fillOrDelete(text, u"$MAX_LENGTH$"_s, maxSize, m_tokenFree);
    }
    text = fillOrDelete(text, u"$ONLY_LENGTH$"_s, fixedSize, m_tokenFree);
    text = SchemaText::RemoveTokenLine(text, u"$MIN_LENGTH$"_s, 1, m_tokenFree);
    return SchemaText::RemoveTokenLine(text, u"$MAX_LENGTH$"_s, 1, m_tokenFree);
}

// The size of a SEQUENCE OF becomes occurrence bounds. A fixed size sets both, and an unreadable
// fixed size gives 0 to unbounded. A missing min or max removes its whole attribute, which leaves
// the XML Schema default of 1.
QString SchemaBuilder::FillOccursRange(const QString &input, const QString &minSize, const QString &maxSize,
                                       const QString &fixedSize) const
{
    QString text = input;
    const QString minAttribute = u"minOccurs=\"$MIN_LENGTH$\""_s;
    const QString maxAttribute = u"maxOccurs=\"$MAX_LENGTH$\""_s;
    if (!fixedSize.isEmpty()) {
        text = SchemaText::ReplaceToken(text, u"$MIN_LENGTH$"_s, given(fixedSize) ? fixedSize : u"0"_s, m_tokenFree);
        return SchemaText::ReplaceToken(text, u"$MAX_LENGTH$"_s, given(fixedSize) ? fixedSize : u"unbounded"_s, m_tokenFree);
    }
    text = given(minSize) ? SchemaText::ReplaceToken(text, u"$MIN_LENGTH$"_s, minSize, m_tokenFree)
                          : SchemaText::ReplaceToken(text, minAttribute, QString(), m_tokenFree);
    if (given(maxSize))
        return SchemaText::ReplaceToken(text, u"$MAX_LENGTH$"_s, maxSize, m_tokenFree);
    // An upper bound that could not be read (SIZE (1..MAX)) has no limit.
    if (maxSize == NoNumberText)
        return SchemaText::ReplaceToken(text, u"$MAX_LENGTH$"_s, u"unbounded"_s, m_tokenFree);
    return SchemaText::ReplaceToken(text, maxAttribute, QString(), m_tokenFree);
}

// Writes one enumeration facet per named item in place of the token's line, each indented as the
// token was; items with no name are skipped.
QString SchemaBuilder::InsertENUMS(const QString &text) const
{
    const EnumList &list = m_state.enumList;
    if (list.used() == 0)
        return SchemaText::RemoveTokenLine(text, u"$ENUM_STRING_VALUE$"_s, 1, m_tokenFree);
    const QString indent = SchemaText::IndentOfToken(text, u"$ENUM_STRING_VALUE$"_s, m_tokenFree);
    static constexpr QStringView Open = u"<xsd:enumeration value=\"";
    static constexpr QStringView Close = u"\"/>";
    // One string sized up front: a list of tens of thousands of items is built without
    // a string per line and without regrowing.
    qsizetype size = 0;
    // The first pass adds up the exact length of every line, so the second pass appends into one
    // reserved string.
    for (int i = 0; i < list.used(); ++i) {
        const EnumEntry &e = list.at(i);
        if (!e.name.isEmpty())
            size += CrLf.size() + indent.size() + Open.size() + e.name.size() + Close.size();
    }
    QString joined;
    joined.reserve(size);
    for (int i = 0; i < list.used(); ++i) {
        const EnumEntry &e = list.at(i);
        if (e.name.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += CrLf;
        joined += indent;
        joined += Open;
        joined += e.name;
        joined += Close;
    }
    // The list stops at its 16-bit count; say so rather than drop items silently.
    if (list.truncated())
        m_state.addLoss(u"The enumeration items after "_s + QString::number(EnumList::MaxUsed) + u" are not written."_s);
    // The cut-off is reported in two places: in the losses and as a comment at the end of the
    // list.
    if (list.truncated())
        joined += CrLf + indent + u"<!-- WARNING - ENUMERATION LIST IS FULL, ITEMS AFTER "_s
            + QString::number(EnumList::MaxUsed) + u" ARE NOT WRITTEN -->"_s;
    // A list longer than LargeText gets a warning comment above it; a whole result longer than
    // LargeText is wrapped in a warning before and after.
    if (joined.size() > LargeText)
        joined.prepend(indent + u"<!-- WARNING - VERY LARGE ENUM SET FOLLOWS -->"_s + CrLf);
    QString out = SchemaText::ReplaceTokenLine(text, u"$ENUM_STRING_VALUE$"_s, joined, m_tokenFree);
    if (out.size() > LargeText) {
        const QString warning = u" <!-- WARNING, Text is larger than 65k in length, truncated! --> "_s;
        QString framed;
        framed.reserve(out.size() + 2 * (warning.size() + CrLf.size()));
        framed += warning;
        framed += CrLf;
        framed += out;
        framed += CrLf;
        framed += warning;
        out = std::move(framed);
    }
    return out;
}

// Writes one line per item, named or not, as "name (value) -- comment". For example, "red" with
// value 3 and comment "stop" reads "red (3) -- stop", and an item with no name writes only its
// comment part.
QString SchemaBuilder::InsertAPP_INFO(const QString &text) const
{
    const EnumList &list = m_state.enumList;
    if (list.used() == 0)
        return SchemaText::RemoveTokenLine(text, u"$APP_INFO$"_s, 1, m_tokenFree);
    const QString indent = SchemaText::IndentOfToken(text, u"$APP_INFO$"_s, m_tokenFree);
    static constexpr QStringView Separator = u" -- ";
    // Sized up front, as in InsertENUMS; a value takes at most 11 characters.
    qsizetype size = 0;
    for (int i = 0; i < list.used(); ++i) {
        const EnumEntry &e = list.at(i);
        // 14 covers " (", up to eleven digits and sign, and ")". Every item is counted, because
        // the second pass writes a line for each.
        size += CrLf.size() + indent.size() + e.name.size() + 14 + Separator.size() + e.comment.size();
    }
    QString lines;
    lines.reserve(size);
    // One digit buffer serves every item, because decimal() writes into it and the view is
    // appended before the next call.
    char16_t number[16];
    for (int i = 0; i < list.used(); ++i) {
        const EnumEntry &e = list.at(i);
        if (i > 0)
            lines += CrLf;
        lines += indent;
        if (!e.name.isEmpty()) {
            lines += e.name;
            lines += u" (";
            lines += decimal(e.value, number);
            lines += u')';
        }
        if (!e.comment.isEmpty()) {
            lines += Separator;
            lines += e.comment;
        }
    }
    QString out = SchemaText::ReplaceTokenLine(text, u"$APP_INFO$"_s, lines, m_tokenFree);
    if (out.size() > LargeText)
        out.prepend(u" <!-- ERROR WARNING: Text is huge (~"_s + QString::number(out.size())
                    + u" char in length), truncated! --> "_s + CrLf);
    return out;
}

// Turns the octet sizes into the character counts of the chosen encoding: two per octet for hex,
// and 4*(n/3) plus (n%3)+1 for any partial group. For 5 octets that is 10 in hex and 4+3=7
// otherwise. Sizes that are absent or not whole numbers are left as they are.
void SchemaBuilder::AdjustOctetSizes()
{
    EditableValues &v = m_state.values;
    if (v.encoding == EditableValues::Encoding::None)
        return;
    for (QString *size : {&v.minSize, &v.maxSize, &v.fixedSize}) {
        if (!given(*size) || !IsWholeNumber(*size))
            continue;
        const qint64 n = LeadingNumber(*size);
        const bool hex = v.encoding == EditableValues::Encoding::Hex;
        if (n >= 0) {
            // Unsigned: twice the largest size that can be read still fits, where the signed
            // product of a 19-digit size would overflow.
            const quint64 octets = static_cast<quint64>(n);
            *size = QString::number(hex ? octets * 2 : 4 * (octets / 3) + (octets % 3 != 0 ? octets % 3 + 1 : 0));
            continue;
        }
        // A negative size is left as the formula makes it, as far as it can be worked out.
        qint64 characters = 0;
        const qint64 remainder = n % 3 != 0 ? n % 3 + 1 : 0;
        // The overflow builtins report whether the signed product or sum wrapped; in that case the
        // size is left unchanged rather than written as a wrong number.
        if (hex ? __builtin_mul_overflow(n, qint64(2), &characters)
                : (__builtin_mul_overflow(n / 3, qint64(4), &characters)
                   || __builtin_add_overflow(characters, remainder, &characters)))
            continue;
        *size = QString::number(characters);
    }
}

} // namespace tessera::asn
