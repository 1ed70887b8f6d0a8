#include "AsnParser.h"

#include "ConversionState.h"
#include "TextUtil.h"
#include "XmlTypes.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;

QString asnName(const QString &word)
{
    return ToNamespacePrefix(XmlEscape(word));
}

void appendLine(QString &to, const QString &text)
{
    to = to.isEmpty() ? text : to + CrLf + text;
}

// The position after a section found at or after `position`.
qsizetype after(const QString &text, qsizetype position, const QString &section)
{
    const qsizetype at = AsnScanner::InStr(position, text, section);
    return at > 0 ? at + section.size() : position;
}

QString trueFalse(bool value)
{
    return value ? u"True"_s : u"False"_s;
}

// The first `keep` characters of a long text and how many were left out.
QString shortened(const QString &text, qsizetype keep)
{
    if (text.size() <= keep)
        return text;
    const QString note = u" ... ("_s + QString::number(text.size() - keep) + u" more characters left out)"_s;
    QString out;
    out.reserve(keep + note.size());
    return out.append(QStringView(text).left(keep)).append(note);
}

// A field as the dumps show it: a very long one only in part.
QString shown(const QString &field)
{
    return shortened(field, AsnParser::DumpFieldShown);
}

// What a loss message quotes of the text at a 1-based position: its start, on one line.
// Taken from a bounded view, so that a long body is not copied for eighty characters.
QString quoted(QStringView text, qsizetype position)
{
    return text.mid(position - 1, 400).toString().simplified().left(80);
}

} // namespace

AsnParser::SequenceOf AsnParser::readSequenceOf(const QString &text, qsizetype &position)
{
    SequenceOf seqOf;
    AsnEntry &entry = m_state.currentEntry;
    if (entry.type != u"SEQUENCE"_s || entry.element.isEmpty())
        return seqOf;
    AsnScanner &scanner = m_state.scanner;
    if (AsnScanner::NextWord(text, position).startsWith(u'(')) {
        entry.type = u"SEQUENCE-OF"_s;
        seqOf.active = true;
        const QString size = scanner.GetEnclosed(text, position, u"("_s, u")"_s, false);
        if (scanner.failed(size)) {
            entry.comment = entry.comment + CrLf + u"WARNING: Error parsing SEQ OF (range) section. "_s;
        } else {
            position = after(text, position, size);
            entry.range = size;
        }
    }
    qsizetype start = 0;
    if (AsnScanner::NextWord(text, position, &start) == u"OF"_s) {
        entry.type = u"SEQUENCE-OF"_s;
        seqOf.active = true;
        position = start + 2;
        seqOf.itemType = AsnScanner::NextWord(text, position, &start);
        if (start > 0)
            position = start + seqOf.itemType.size();
    }
    if (seqOf.active)
        seqOf.itemName = MakeTagName(LowerFirstChar(entry.element + u"-item"_s));
    return seqOf;
}

qsizetype AsnParser::readSections(QString &text, qsizetype &position, SequenceOf &seqOf, bool skipLeading)
{
    AsnScanner &scanner = m_state.scanner;
    AsnEntry &entry = m_state.currentEntry;
    qsizetype cut = 0;
    const AsnScanner::Span braces = scanner.EnclosedSpan(text, position, u"{"_s, u"}"_s, skipLeading);
    if (!scanner.failed(braces)) {
        QString &body = seqOf.active ? seqOf.itemBraces : entry.enumText;
        const qsizetype end = braces.start + braces.length;
        if (braces.length * 2 >= text.size() && text.isDetached()) {
            // Deeply nested input is one body inside the next: cut in place, the text is held
            // once, not once more per level being read.
            QString rest = text.mid(end);
            body = std::move(text);
            body.truncate(end);
            body.remove(0, braces.start);
            text = std::move(rest);
            cut = end;
            position = 1;
        } else {
            body = text.mid(braces.start, braces.length);
            position = end + 1;
        }
    } else {
        noteUnclosed(u"{"_s, u"}"_s, u"body"_s);
    }
    const QString range = scanner.GetEnclosed(text, position, u"("_s, u")"_s, skipLeading);
    if (!scanner.failed(range)) {
        (seqOf.active ? seqOf.itemRange : entry.range) = range;
        position = after(text, position, range);
    } else {
        noteUnclosed(u"("_s, u")"_s, u"constraint"_s);
    }
    return cut;
}

void AsnParser::noteUnclosed(const QString &open, const QString &close, const QString &what)
{
    if (!m_noteLosses)
        return;
    const QString &warning = m_state.scanner.lastScanWarning();
    // The section opens and never closes: everything from its opening on is lost.
    if (AsnScanner::Find(warning, u"does not resolve") < 0 && AsnScanner::Find(warning, u"no ending char") < 0)
        return;
    if (AsnScanner::Find(warning, u"Order of chars") >= 0)
        return;
    const QString &element = m_state.currentEntry.element;
    m_state.addLoss(u"A \""_s + open + u"\" has no matching \""_s + close + u"\": the "_s + what + u" of "_s
                    + (element.isEmpty() ? u"an element"_s : element) + u" is not converted."_s);
}

void AsnParser::readComments(const QString &text, qsizetype &position, SequenceOf &seqOf)
{
    AsnScanner &scanner = m_state.scanner;
    for (;;) {
        const QString section = scanner.GetEnclosed(text, position, u"--"_s, u"\r"_s, true);
        if (scanner.failed(section))
            break;
        position = after(text, position, section);
        const QString comment = AsnScanner::CleanComment(TrimSmart(section), m_state.values.preserveWhiteSpace);
        appendLine(seqOf.active ? seqOf.itemComment : m_state.currentEntry.comment, comment);
    }
}

QString AsnParser::synthesisedBody(const SequenceOf &seqOf)
{
    QString body = u"{ "_s + seqOf.itemName + u" "_s + seqOf.itemType + u" "_s + seqOf.itemBraces
        + u" "_s + seqOf.itemRange;
    QString comment = seqOf.itemComment;
    comment.replace(CrLf, u" "_s);
    body += u" -- "_s + comment + CrLf + u" }"_s;
    return body;
}

bool AsnParser::ParseTypeDef(QString text, bool noteLosses)
{
    m_noteLosses = noteLosses;
    AsnEntry &entry = m_state.currentEntry;
    entry = AsnEntry{};
    // Read from a text of its own, so that the body can take its buffer; the entry keeps
    // what the parse dump shows of it.
    QString given = TrimSmart(text);
    text = QString();
    entry.given = shortened(given, ExpandedBodyKept);
    if (given.isEmpty())
        return false;

    entry.element = AsnScanner::NextWord(given, 1);
    qsizetype p = AsnScanner::InStr(1, given, u"::="_s) + 3;
    qsizetype start = 0;
    entry.type = AsnScanner::NextWord(given, p, &start);
    if (start > 0)
        p = start + entry.type.size();

    SequenceOf seqOf = readSequenceOf(given, p);
    readSections(given, p, seqOf, true);
    readComments(given, p, seqOf);
    if (noteLosses) {
        qsizetype restStart = 0;
        AsnScanner::NextWord(given, p, &restStart);
        if (restStart > 0)
            m_state.addLoss(u"The text after the type assignment is not converted: "_s + quoted(given, restStart));
    }
    m_noteLosses = false;

    bool ok = false;
    if (!entry.element.isEmpty() && !entry.type.isEmpty()) {
        if (StartsUpperCase(entry.element)) {
            ok = true;
            if (!StartsUpperCase(entry.type)) {
                entry.type = u"Invalid: "_s + entry.type;
                ok = false;
            }
        } else {
            entry.element = u"Invalid Name: "_s + entry.element + u"  must to start with a CAP first letter"_s;
        }
        if (seqOf.active)
            entry.enumText = synthesisedBody(seqOf);
    }
    entry.element = asnName(entry.element);
    entry.type = asnName(entry.type);
    return ok;
}

qsizetype AsnParser::ParseComponent(QString &body, qsizetype position)
{
    AsnEntry &entry = m_state.currentEntry;
    entry = AsnEntry{};
    qsizetype w1Start = 0;
    const QString w1 = AsnScanner::NextWord(body, position, &w1Start);
    if (w1.isEmpty())
        return 0;
    qsizetype p2 = w1Start + w1.size();
    qsizetype w2Start = 0;
    const QString w2 = AsnScanner::NextWord(body, p2, &w2Start);
    if (w2Start > 0)
        p2 = w2Start + w2.size();

    const qsizetype bodyOnly = w1.startsWith(u'{') ? m_state.scanner.EnclosedLength(body, w1Start, u"{"_s, u"}"_s) : 0;
    if (bodyOnly > 0) {
        // A body without a name and a type: taken whole, and expanded as a nested body is,
        // so that nesting of any kind ends at the array's limit. Nothing of it is converted.
        // (A "{" that never closes is read word by word, as any other stray word is.)
        p2 = w1Start;
        entry.bodyOnly = true;
        if (m_noteLosses)
            m_state.addLoss(u"A body without a name and a type is not converted: \""_s
                            + quoted(QStringView(body).left(w1Start - 1 + bodyOnly), w1Start).trimmed() + u"\""_s);
    } else if (w1 == u"--"_s) {
        // A comment-only record reads its comment from where the comment starts, so that a
        // blank line before it cannot stall the walk on the same position.
        p2 = w1Start;
    } else if (StartsUpperCase(w1) || !StartsUpperCase(w2)) {
        // Not a component: skipped, name and type stay empty. An extension marker, a stray
        // comma and a default value lose nothing; anything else is a component lost.
        // A comment right after the word is the comment of this record, not a next component.
        if (w2.startsWith(u"--"_s))
            p2 = w1Start + w1.size();
        if (m_noteLosses && w1 != u"..."_s && w1 != u","_s && w1 != u"DEFAULT"_s)
            m_state.addLoss(u"\""_s + (w2.startsWith(u"--"_s) ? w1 : w1 + u' ' + w2).simplified().left(80)
                            + u"\" is not read as a component "_s
                            + u"(a name in lower case and a type in upper case): it is skipped."_s);
    } else {
        entry.element = asnName(w1);
        entry.type = asnName(w2);
    }

    SequenceOf seqOf = readSequenceOf(body, p2);
    const qsizetype cut = readSections(body, p2, seqOf, false);

    qsizetype start = 0;
    QString w = AsnScanner::NextWord(body, p2, &start);
    auto advance = [&] {
        p2 = start + w.size();
        w = AsnScanner::NextWord(body, p2, &start);
    };
    // OPTIONAL belongs to the component, also when it is a list of items.
    if (w == u"OPTIONAL"_s) {
        entry.optional = true;
        advance();
    }
    if (w == u","_s)
        advance();
    if (w == u"..."_s) {
        advance();
        // The comma after an extension marker goes with it, or the next component is lost.
        if (w == u","_s)
            advance();
    }

    readComments(body, p2, seqOf);
    if (seqOf.active)
        entry.enumText = synthesisedBody(seqOf);

    qsizetype restStart = 0;
    AsnScanner::NextWord(body, p2, &restStart);
    if (restStart == 0)
        return 0;
    // The walk must move on; a position that does not is the end of the body.
    if (p2 < body.size() && p2 + cut > position)
        return p2;
    m_state.addLoss(u"The components from \""_s + quoted(body, restStart) + u"\" on are not converted."_s);
    return 0;
}

void AsnParser::ExpandASN_Entry(int index)
{
    ParseArray &array = m_state.setOfASN;
    if (array.entryCount >= ParseArray::Capacity)
        return;
    const AsnEntry saved = m_state.currentEntry;
    m_noteLosses = true;
    // The body is taken out of the record rather than copied: the components become records
    // of their own, and the record keeps only the start of its body for the parse dump.
    // Deeply nested input would otherwise hold a copy of nearly all of itself per level.
    QString body = std::move(array[index].enumText);
    array[index].enumText.clear();
    AsnScanner::TrimBody(body);
    array[index].enumText = shortened(body, ExpandedBodyKept);
    AsnScanner::InsideBrackets(body);
    body += u"\r\r"_s;
    qsizetype p = 1;
    do {
        qsizetype next = ParseComponent(body, p);
        array[array.entryCount] = m_state.currentEntry;
        ++array.entryCount;
        if (array.entryCount > ParseArray::ExpansionLimit)
            next = 0;
        p = next;
    } while (p != 0);
    m_noteLosses = false;
    m_state.currentEntry = saved;
}

void AsnParser::keepForDump(QString &body)
{
    body = shortened(body, ExpandedBodyKept);
}

QString AsnParser::ArrayDump() const
{
    const ParseArray &array = m_state.setOfASN;
    QString out = CrLf + u"Export of ASN.1 parsed results array at "_s + ConversionState::nowText() + CrLf;
    if (array.entryCount == 0) {
        out += u"No contents exist in the array at this time."_s + CrLf;
    } else {
        out += u"The contents of the array fill up "_s + QString::number(array.entryCount) + u" entries."_s + CrLf + CrLf;
        auto parts = [&out](const AsnEntry &e) {
            out += u"    element     : "_s + shown(e.element) + CrLf;
            out += u"    type        : "_s + shown(e.type) + CrLf;
            out += u"    enumeration : "_s + shown(e.enumText) + CrLf;
            out += u"    ranges      : "_s + shown(e.range) + CrLf;
            out += u"    comment     : "_s + shown(e.comment) + CrLf;
            out += u"    optional    : "_s + trueFalse(e.optional) + CrLf + CrLf;
        };
        for (int i = 0; i < array.entryCount && i < ParseArray::Capacity; ++i) {
            const AsnEntry &e = array[i];
            out += CrLf + u"** Entry Index # "_s + QString::number(i);
            if (e.linkTo != -1)
                out += u" which is linked to "_s + QString::number(e.linkTo);
            if (e.lastLeaf)
                out += u" last leaf of the branch. "_s;
            out += CrLf;
            if (!e.given.isEmpty())
                out += u"Contents follow (all): ****************"_s + CrLf + shown(e.given) + CrLf
                    + u"***************************************"_s + CrLf;
            if (e.element.isEmpty() && (!e.type.isEmpty() || e.comment.isEmpty())) {
                out += u"Not sure how to class this entry. "_s + CrLf;
                parts(e);
            } else if (e.element.isEmpty()) {
                out += u"Only a comment. "_s + CrLf + u"    comment     : "_s + shown(e.comment) + CrLf;
            } else {
                out += u"Which is broken down into the following parts. "_s + CrLf;
                parts(e);
            }
        }
    }
    return out + CrLf;
}

QString AsnParser::FailureDump() const
{
    const AsnEntry &e = m_state.currentEntry;
    QString out = u"Unable to extract vaild ASN.1 from this "_s + CrLf + u"Given    --> "_s + shown(m_state.asnText)
        + CrLf + CrLf + u"------------We found --------- "_s + CrLf + CrLf;
    out += u"Element  --> "_s + shown(e.element) + CrLf;
    out += u"type     --> "_s + shown(e.type) + CrLf;
    out += u"enum     --> "_s + shown(e.enumText) + CrLf;
    out += u"range    --> "_s + shown(e.range) + CrLf;
    out += u"comment  --> "_s + shown(e.comment) + CrLf;
    out += u"optional --> "_s + trueFalse(e.optional) + CrLf;
    out += u"lastLeaf --> "_s + trueFalse(e.lastLeaf) + CrLf;
    out += u"linkTo   --> "_s + QString::number(e.linkTo) + CrLf;
    return out;
}

} // namespace tessera::asn
