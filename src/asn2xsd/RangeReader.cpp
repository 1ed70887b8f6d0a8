/*
 * Fills the editable values and the enumeration list from one parse-array record.
 * SetRangesForASN_Entry() copies the record and shows its labels. It then resolves named values in
 * the constraint before ReadConstraint() splits that into value or size bounds. For enumerated
 * types, BuildEnumList() breaks the braced body into lines, ExtractArray() turns each line into
 * items and comments, and BoundArray() widens the bounds to the items and labels the gaps EnumGaps
 * finds. The last body read is cached, so the same body read again reuses its items.
 */
#include "RangeReader.h"

#include "ConversionHost.h"
#include "ConversionState.h"
#include "TextUtil.h"
#include "XmlTypes.h"

#include <algorithm>
#include <limits>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;
const QString DefaultRangeLabel = u"Min and Max RANGE Values"_s;

// Clamps to the 32-bit range, so an oversized item number becomes the nearest int limit instead of
// wrapping.
int toInt32(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                               std::numeric_limits<qint32>::max()));
}

// A previous bound of a value field: NO_NUMBER when empty, its number when numeric, else 0.
qint64 previousBound(const QString &field)
{
    if (field.isEmpty())
        return NO_NUMBER;
    // A non-numeric previous bound, such as a name left unresolved, counts as 0.
    return IsWholeNumber(field) ? LeadingNumber(field) : 0;
}

} // namespace

void RangeReader::ClearEditableValues()
{
    EditableValues &v = m_state.values;
    v.xmlName.clear();
    v.minValue.clear();
    v.maxValue.clear();
    v.minSize.clear();
    v.maxSize.clear();
    v.fixedSize.clear();
    v.typeName.clear();
    v.comments.clear();
    v.encoding = EditableValues::Encoding::None;
    v.encodingEnabled = false;
    v.optional = false;
    m_state.host.showLabel(ConversionHost::Label::MinMax, DefaultRangeLabel);
    m_state.host.showLabel(ConversionHost::Label::State, QString());
    m_state.enumList.clearUsed();
    m_state.showValues();
}

void RangeReader::SetRangesForASN_Entry(int leaf)
{
    ConversionHost &host = m_state.host;
    EditableValues &v = m_state.values;
    const AsnEntry &record = m_state.setOfASN[leaf];
    // The record is copied here because BuildEnumList() below may rewrite this copy's enumText
    // through its reference, which leaves the parse array unchanged.
    m_state.currentEntry = record;

    v.minValue.clear();
    v.maxValue.clear();
    v.minSize.clear();
    v.maxSize.clear();
    v.fixedSize.clear();
    // Only the value and size fields are cleared; v.typeName is not set in this method and is
    // passed to BuildEnumList() as it stands.
    v.optional = record.optional;
    v.optionalVisible = record.optional;
    host.showLabel(ConversionHost::Label::MinMax, DefaultRangeLabel);
    host.showLabel(ConversionHost::Label::State, QString());

    v.comments = record.comment;
    // Drops the space before each comma, so "a , b" becomes "a, b".
    v.comments.replace(u" ,"_s, u","_s);

    if (!record.element.isEmpty()) {
        host.showLabel(ConversionHost::Label::Element, u"Name:  "_s + record.element);
        host.showLabel(ConversionHost::Label::Type, u"Type:  "_s + record.type);
    } else {
        host.showLabel(ConversionHost::Label::Element, u"A \"loose\" comment."_s);
        host.showLabel(ConversionHost::Label::Type, u"[a comment not part of an element]"_s);
    }
    QString links;
    if (leaf == 0) {
        links = u"Links:  This is the ROOT leaf"_s;
    } else if (record.linkTo != -1) {
        // linkTo is zero-based but shown one-based: leaf 3 with linkTo 7 reads "Forward to 8". A
        // record with linkTo -1 gets an empty links label.
        links = (leaf < record.linkTo ? u"Links:  Forward to "_s : u"Links:  Backward to "_s)
            + QString::number(record.linkTo + 1);
        if (record.lastLeaf)
            links += u" Last Leaf."_s;
    }
    host.showLabel(ConversionHost::Label::Links, links);

    // Named values are replaced by their numbers first, so "(0..maxItems)" can yield a numeric
    // maximum.
    ReadConstraint(m_state.references.resolveValues(record.range));

    if (IsEnumType(record.type)) {
        BuildEnumList(v.typeName, m_state.currentEntry.enumText);
    } else {
        // A record without an enumeration must not carry the items of the one before it.
        m_state.enumList.clearUsed();
    }
    m_state.showValues();
}

void RangeReader::ReadConstraint(const QString &r)
{
    EditableValues &v = m_state.values;
    if (!r.contains(u"SIZE"_s)) {
        // AsnScanner positions are 1-based, with 0 meaning not found. A range written after an
        // extension marker takes the place of the first one: in "(0..7, ..., 0..15)" d moves to
        // the second range, while "(0..7, ...)" keeps the first.
        qsizetype d = AsnScanner::InStr(1, r, u".."_s);
        const qsizetype ellipsis = AsnScanner::InStr(1, r, u"..."_s);
        if (ellipsis > 0) {
            const qsizetype afterMarker = AsnScanner::InStr(ellipsis + 3, r, u".."_s);
            if (afterMarker > 0)
                d = afterMarker;
        }
        if (d > 0) {
            // The minimum is read at the ".." and the maximum two characters on, past both dots.
            v.minValue = AsnScanner::ExtractNumber(r, d, -1);
            v.maxValue = AsnScanner::ExtractNumber(r, d + 2, 1);
            v.minSize.clear();
            v.maxSize.clear();
            v.fixedSize.clear();
        } else {
            // Without a range, all five fields are emptied, so nothing of the previous record
            // remains.
            v.minValue.clear();
            v.maxValue.clear();
            v.minSize.clear();
            v.maxSize.clear();
            v.fixedSize.clear();
        }
        return;
    }
    const qsizetype ellipsis = AsnScanner::InStr(1, r, u"..."_s);
    // For SIZE the search starts past an extension marker, so "(SIZE (0..3, ..., 0..9))" takes
    // 0..9.
    qsizetype d = AsnScanner::InStr(ellipsis > 0 ? ellipsis + 3 : 1, r, u".."_s);
    // "(SIZE (1..8, ...))": with nothing after the marker, the first ".." holds, as for values.
    if (d == 0 && ellipsis > 0)
        d = AsnScanner::InStr(1, r, u".."_s);
    if (d == 0) {
        // Without a range, SIZE holds one fixed length, read at the first ")" after "SIZE", as 4
        // in "(SIZE (4))".
        const qsizetype p = AsnScanner::InStr(AsnScanner::InStr(1, r, u"SIZE"_s), r, u")"_s);
        if (p > 0) {
            v.fixedSize = AsnScanner::ExtractNumber(r, p, -1);
            v.minValue.clear();
            v.maxValue.clear();
            v.minSize.clear();
            v.maxSize.clear();
        }
        return;
    }
    v.minSize = AsnScanner::ExtractNumber(r, d, -1);
    v.maxSize = AsnScanner::ExtractNumber(r, d + 2, 1);
    v.minValue.clear();
    v.maxValue.clear();
    v.fixedSize.clear();
}

void RangeReader::BuildEnumList(const QString &typeName, QString &body)
{
    EnumList &list = m_state.enumList;
    // The list starts empty at one step; types other than the three named here get only a reason
    // in entry 0.
    list.reset();
    if (typeName != u"BIT-STRING"_s && typeName != u"ENUMERATED"_s && typeName != u"ITIScodes"_s) {
        list.setReason(u"This ASN type does not use enumerations."_s);
        return;
    }
    // A body without "(" has no numbered items, so only the reason is set.
    if (body.contains(u'(')) {
        // A repeated body is recognised by its text as given, and the isNull() test keeps an unset
        // cache from matching. On both paths body ends up holding the broken-into-lines text.
        if (!m_lastRead.given.isNull() && body == m_lastRead.given) {
            list = m_lastRead.items;
            body = m_lastRead.broken;
        } else {
            m_lastRead.given = body;
            body = AsnScanner::BreakLines(body);
            ExtractArray(body);
            m_lastRead.broken = body;
            m_lastRead.items = list;
        }
        // Bounds and the range label are worked out again even for a cached body, because they
        // depend on the current value fields.
        BoundArray();
        return;
    }
    list.setReason(u"The ASN does not appear to have vaild enumeration entries."_s);
}

void RangeReader::ExtractArray(const QString &body)
{
    EnumList &list = m_state.enumList;
    bool inside = false;
    QString lastComment;
    qsizetype position = 1;
    // GetLine hands back the next position through next, which is 0 at the end; an empty line with
    // no next position stops the loop.
    while (position > 0) {
        qsizetype next = 0;
        QString line = AsnScanner::GetLine(body, position, &next);
        position = next;
        if (next == 0 && line.isEmpty())
            break;
        // A brace counts only before a "--" comment, so a "{" inside a comment does not open the
        // list.
        const qsizetype k = AsnScanner::Find(line, u"--");
        const qsizetype limit = k < 0 ? line.size() : k;
        const qsizetype open = line.indexOf(u'{');
        if (open >= 0 && open < limit)
            inside = true;
        const qsizetype close = line.indexOf(u'}');
        if (close >= 0 && close < limit)
            inside = false;

        line = TrimSmart(line);
        const qsizetype g = AsnScanner::Find(line, u"--");
        const qsizetype paren = line.indexOf(u'(');
        QString name;
        QString valueText = NoNumberText;
        // A "(" makes an item only when it comes before the comment; the item's name is the line's
        // first word.
        if (paren >= 0 && (g < 0 || paren < g)) {
            name = AsnScanner::FirstWord(line);
            valueText = AsnScanner::ExtractNumber(line, paren + 2, 1);
        }
        // Lines that lack either a name or a number, such as "..." or a bare comment, are not
        // items.
        const bool isItem = valueText != NoNumberText && !name.isEmpty();
        const bool hasComment = g >= 0;
        QString comment;
        if (hasComment)
            comment = TrimSmart(line.mid(g + 3));
        // Lines are parsed before this test, but only lines inside the braces change the list.
        if (!inside)
            continue;
        QString cleaned = comment;
        if (AsnScanner::Find(cleaned, u"--") >= 0)
            cleaned.remove(u"--"_s);
        if (isItem) {
            list.add(name, toInt32(LeadingNumber(valueText)), hasComment ? cleaned : QString());
            lastComment = hasComment ? comment : QString();
        } else if (hasComment) {
            if (!lastComment.isEmpty() || list.used() == 0)
                list.add(QString(), 0, cleaned);
            else
                list.setLastComment(XmlEscape(cleaned));
            lastComment = comment;
        }
    }
}

void RangeReader::BoundArray()
{
    EditableValues &v = m_state.values;
    EnumList &list = m_state.enumList;
    // The bounds from the constraint can only widen the range of the items: items 1..5 under a
    // constraint of 0..3 give min 0 and max 5. With no items, the previous bounds are taken as
    // they are.
    const qint64 a = previousBound(v.maxValue);
    const qint64 b = previousBound(v.minValue);

    qint64 newMax = list.maxValue();
    if (newMax != NO_NUMBER) {
        if (a != NO_NUMBER && a > newMax)
            newMax = a;
    } else {
        newMax = a;
    }
    qint64 newMin = list.minValue();
    if (newMin != NO_NUMBER) {
        if (b != NO_NUMBER && b < newMin)
            newMin = b;
    } else {
        newMin = b;
    }
    v.maxValue = QString::number(newMax);
    v.minValue = QString::number(newMin);

    EnumGaps &gaps = m_state.gaps;
    gaps.check(list, newMin, newMax);
    // Example with no constraint bounds: items 0, 1 and 3 give the range 0..3 with 2 missing, so
    // the label reads "Enum Range, has 1 Gaps, 3 entries.". Wide gaps give "Many Gaps", except for
    // ITIScodes, which keep the default label.
    QString label;
    if (!gaps.hasGaps())
        label = u"Enum Range, is Continuous"_s;
    else if (!gaps.hasWideGaps())
        label = u"Enum Range, has "_s + QString::number(gaps.count()) + u" Gaps"_s;
    else if (m_state.currentEntry.type != u"ITIScodes"_s)
        label = u"Enum Range, has Many Gaps"_s;
    else
        label = DefaultRangeLabel;
    label += u", "_s + QString::number(list.used()) + u" entries."_s;
    m_state.host.showLabel(ConversionHost::Label::MinMax, label);
}

void RangeReader::ExpandENUMS(qint64 min, qint64 max)
{
    // Only positive ranges are expanded; an empty or inverted range adds nothing.
    if (max < min || min < 1)
        return;
    ItisList &itis = m_state.itis;
    // The table is read at most once after a successful load; a missing file is reported again on
    // each call, since loaded() stays false.
    if (!itis.loaded()) {
        if (itis.load(m_state.itisPath) == ItisList::LoadResult::FileMissing)
            m_state.host.showMainDetails(u"Unable to find the ITIS db file, no XML productions with these codes can be created. (need file: "_s
                                         + m_state.itisPath + u")"_s);
    }
    if (!itis.loaded()) {
        // Without the table, one WARNING item goes into the list and the range that was not
        // written is recorded as a loss.
        m_state.enumList.add(u"WARNING"_s, 1234, u"### Unable to Add ITIS codes to the list ###"_s);
        m_state.addLoss(u"The ITIS codes "_s + QString::number(min) + u".."_s + QString::number(max)
                        + u" are not written: the ITIS database "_s + m_state.itisPath + u" could not be read."_s);
        return;
    }
    // Codes are appended in the table's code order; add() drops any beyond the list's capacity and
    // sets the truncated flag.
    for (const EnumEntry &code : itis.entries()) {
        if (code.value >= min && code.value <= max)
            m_state.enumList.add(code.name, code.value, code.comment);
    }
}

QString RangeReader::EnumDump() const
{
    const EnumList &list = m_state.enumList;
    QString out = CrLf + u"Export of Enumeration array at "_s + ConversionState::nowText() + CrLf;
    // Items are joined by CRLF and indented three spaces each; an unnamed entry shows only " -- "
    // followed by its comment.
    if (list.used() == 0)
        return out + u"No contents exist in the enumeration array at this time."_s + CrLf;
    out += u"The current enumeration list is:"_s + CrLf;
    for (int i = 0; i < list.used(); ++i) {
        if (i > 0)
            out += CrLf;
        const EnumEntry &e = list.at(i);
        out += u"   "_s;
        if (!e.name.isEmpty())
            out += e.name + u" ("_s + QString::number(e.value) + u")"_s;
        if (!e.comment.isEmpty())
            out += u" -- "_s + e.comment;
    }
    return out + CrLf;
}

} // namespace tessera::asn
