/*
 * Text tools the entry parser reads ASN.1 with: finding substrings and words, splitting lines,
 * reading numbers, normalising keywords and line ends, trimming bodies, and locating enclosed
 * sections. Most positions are 1-based with 0 meaning "none", as callers test them with > 0, while
 * Find and FindChar are 0-based with -1. The enclosed-section scan records its last warning in the
 * scanner, and failed() reads that warning, so a result must be checked before the next scan
 * replaces it.
 */
#include "AsnScanner.h"

#include "AsnEntry.h"
#include "TextUtil.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

bool isSeparator(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\t' || c == u' ';
}

bool isWhite(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}


const QString CrLf = u"\r\n"_s;

// The spacing FixKeyWords gives, in one pass: two-word types joined, blanks around the
// punctuation, "::=", "...", and "OPTIONAL". No pattern overlaps another or is made by
// another's replacement, so one left-to-right pass gives what replacing each in turn gives.
QString spacedKeyWords(const QString &text)
{
    struct Spacing {
        QStringView from;
        QStringView to;
    };
    static constexpr Spacing words[] = {
        {u"BIT STRING", u"BIT-STRING"},       {u"OCTET STRING", u"OCTET-STRING"},
        {u"OBJECT IDENTIFIER", u"OBJECT-IDENTIFIER"}, {u"::=", u" ::= "},
        {u"...", u" ... "},                   {u"OPTIONAL", u" OPTIONAL "},
    };
    // What a character may start: a blank before it, a blank after it, " , ", one of the words.
    enum Kind : unsigned char { Plain, BlankBefore, BlankAfter, Comma, Word };
    // Only ASCII characters have a kind; anything at 128 or above is Plain. Word marks a possible
    // first character of a pattern, and wordAt decides whether one really starts there.
    static constexpr auto kinds = [] {
        std::array<Kind, 128> k{};
        k['('] = k['{'] = BlankBefore;
        k[')'] = k['}'] = BlankAfter;
        k[','] = Comma;
        k['B'] = k['O'] = k[':'] = k['.'] = Word;
        return k;
    }();
    const QStringView in(text);
    const char16_t *const chars = in.utf16();
    const qsizetype n = in.size();
    auto kindAt = [&](qsizetype i) { return chars[i] < 128 ? kinds[chars[i]] : Plain; };
    auto wordAt = [&](qsizetype i) -> const Spacing * {
        for (const Spacing &w : words) {
            // Patterns are tried in table order and the first that fits wins; the length test
            // keeps the comparison inside the text.
            if (n - i >= w.from.size() && std::equal(w.from.begin(), w.from.end(), in.begin() + i))
                return &w;
        }
        return nullptr;
    };
    // Counted first, so that a long text is built in one buffer of the right size.
    qsizetype grown = 0;
    bool changed = false;
    // Counting pass: "a,b" grows by 2 to "a , b", and "{x}" grows by 2 to " {x} ". It must
    // classify exactly as the writing pass below, which fills the uninitialised buffer to its
    // counted size.
    for (qsizetype i = 0; i < n;) {
        switch (kindAt(i)) {
        case Plain:
            ++i;
            break;
        case BlankBefore:
        case BlankAfter:
            grown += 1;
            changed = true;
            ++i;
            break;
        case Comma:
            grown += 2;
            changed = true;
            ++i;
            break;
        case Word:
            if (const Spacing *w = wordAt(i)) {
                grown += w->to.size() - w->from.size();
                changed = true;
                i += w->from.size();
            } else {
                ++i;
            }
            break;
        }
    }
    // Nothing to space: the caller's text comes back as it is, with no new buffer.
    if (!changed)
        return text;
    QString out(n + grown, Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < n;) {
        const QChar c = in[i];
        switch (kindAt(i)) {
        case BlankBefore:
            *to++ = u' ';
            *to++ = c;
            ++i;
            continue;
        case BlankAfter:
            *to++ = c;
            *to++ = u' ';
            ++i;
            continue;
        case Comma:
            *to++ = u' ';
            *to++ = c;
            *to++ = u' ';
            ++i;
            continue;
        case Word:
            if (const Spacing *w = wordAt(i)) {
                to = std::copy(w->to.begin(), w->to.end(), to);
                i += w->from.size();
                continue;
            }
            break;
        case Plain:
            break;
        }
        *to++ = c;
        ++i;
    }
    return out;
}

} // namespace

// 1-based search: a start below 1 reads as 1, a start more than one past the end finds nothing.
// InStr(1, "a::=b", "::=") finds index 1 and returns 2.
qsizetype AsnScanner::InStr(qsizetype start, const QString &text, const QString &what)
{
    if (start < 1)
        start = 1;
    if (start > text.size() + 1)
        return 0;
    const qsizetype at = Find(text, what, start - 1);
    return at < 0 ? 0 : at + 1;
}

qsizetype AsnScanner::FindChar(QStringView text, QChar c, qsizetype from)
{
    // A negative start is left to QStringView::indexOf.
    if (from < 0)
        return text.indexOf(c, from);
    if (from >= text.size())
        return -1;
    const char16_t *const begin = text.utf16();
    // The view is sliced from `from`, so its end is the end of `text` and a match is measured back
    // from the start of `text`.
    const char16_t *const found = QtPrivate::qustrchr(text.sliced(from), c.unicode());
    return found == begin + text.size() ? -1 : found - begin;
}

// Finds the first character with FindChar, then compares the rest; a candidate past `last` can no
// longer hold `what`. For "a--b" and "--", last is 2, the first '-' is at 1 and text[2] matches,
// giving 1.
qsizetype AsnScanner::Find(QStringView text, QStringView what, qsizetype from)
{
    if (what.isEmpty() || from < 0)
        return text.indexOf(what, from);
    const QChar first = what.front();
    const qsizetype last = text.size() - what.size();
    while (from <= last) {
        const qsizetype at = FindChar(text, first, from);
        if (at < 0 || at > last)
            return -1;
        if (std::equal(what.begin() + 1, what.end(), text.begin() + at + 1))
            return at;
        from = at + 1;
    }
    return -1;
}

// The caller's text is fixed in place but left untrimmed; only the returned copy is trimmed.
QString AsnScanner::FixKeyWords(QString &text, bool fixAsn)
{
    fixKeyWordsUntrimmed(text, fixAsn);
    return AsnScanner::TrimBlanks(text);
}

void AsnScanner::fixKeyWordsUntrimmed(QString &text, bool fixAsn)
{
    if (fixAsn) {
        // Each repair runs over the whole text in table order, case-sensitively. The leading blank
        // on the short type names means they are replaced only where a word begins with them.
        static const std::pair<QString, QString> repairs[] = {
            {u"::="_s, u" ::= "_s},
            {u"BITSTRING"_s, u"BIT STRING"_s},
            {u"BitString"_s, u"BIT STRING"_s},
            {u"Bitstring"_s, u"BIT STRING"_s},
            {u"Bit String"_s, u"BIT STRING"_s},
            {u"IA5 String"_s, u"IA5String"_s},
            {u"IA5string"_s, u"IA5String"_s},
            {u"Integer"_s, u"INTEGER"_s},
            {u"integer"_s, u"INTEGER"_s},
            {u"Enumerated"_s, u"ENUMERATED"_s},
            {u"enumerated"_s, u"ENUMERATED"_s},
            {u"Optional"_s, u" OPTIONAL "_s},
            {u"optional"_s, u" OPTIONAL "_s},
            {u"Numeric String"_s, u"NumericString"_s},
            {u"Numeric string"_s, u"NumericString"_s},
            {u"numeric string"_s, u"NumericString"_s},
            {u"OCTETSTRING"_s, u"OCTET STRING"_s},
            {u"UTF8 String"_s, u"UTF8String"_s},
            {u"UTF8 string"_s, u"UTF8String"_s},
            {u"UTF8STRING"_s, u"UTF8String"_s},
            {u" BYTE"_s, u" INTEGER (-128..127)"_s},
            {u" DURTIME"_s, u" INTEGER (0..4294967295)"_s},
            {u" FOOTNOTE"_s, u" UTF8String (SIZE (0..255)) "_s},
            {u" IDENS"_s, u" INTEGER (0..65535)"_s},
            {u" LONG"_s, u" INTEGER (-2147483648..2147483648)"_s},
            {u" MEMSHORT"_s, u" UTF8String (SIZE (1..2000000))"_s},
            {u" MEMLONG"_s, u" OCTET STRING (SIZE (1..2048))"_s},
            {u" NAME"_s, u" UTF8String (SIZE (1..30))"_s},
            {u" NAME8"_s, u" UTF8String (Size (1..8))"_s},
            {u" SCHTIME"_s, u" INTEGER (0..4294967295)"_s},
            {u" USHORT"_s, u" INTEGER (0..65535)"_s},
            {u" SHORT"_s, u" INTEGER (-32768..32767)"_s},
            {u" UBYTE"_s, u" INTEGER (0..255)"_s},
            {u" ULONG"_s, u" INTEGER (0..4294967296)"_s},
        };
        for (const auto &[from, to] : repairs)
            text.replace(from, to, Qt::CaseSensitive);
    }
    // Spacing is applied whether or not the repairs ran.
    text = spacedKeyWords(text);
}

QString AsnScanner::FixedKeyWords(QString text, bool fixAsn)
{
    fixKeyWordsUntrimmed(text, fixAsn);
    // Trimmed where it lies: a long entry is not copied once more for two blanks.
    const QStringView trimmed = TrimBlanksView(text);
    // The offset is taken before the text changes, while the view still points into its buffer;
    // truncating first leaves less for remove to shift.
    const qsizetype first = trimmed.data() - text.constData();
    if (trimmed.size() != text.size()) {
        text.truncate(first + trimmed.size());
        text.remove(0, first);
    }
    return text;
}

// The text itself is trimmed but keeps its braces; what is returned is a copy of the inside.
QString AsnScanner::TrimBrackets(QString &text)
{
    TrimBody(text);
    QString inside = text;
    InsideBrackets(inside);
    return inside;
}

// Trims blanks, then chops line ends from the back one character at a time, trimming again after
// each, until the text ends in neither.
void AsnScanner::TrimBody(QString &text)
{
    auto trimBlanks = [&text] {
        const QStringView trimmed = TrimBlanksView(text);
        if (trimmed.size() == text.size())
            return;
        const qsizetype first = trimmed.data() - text.constData();
        text.truncate(first + trimmed.size());
        text.remove(0, first);
    };
    trimBlanks();
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n')) {
        text.chop(1);
        trimBlanks();
    }
}

void AsnScanner::InsideBrackets(QString &text)
{
    // Only a text that both opens with '{' and closes with '}' is cut; any other is left alone.
    if (text.isEmpty() || text.front() != u'{' || text.back() != u'}')
        return;
    // Cut where it lies: a very long body is not copied to lose two characters.
    const QStringView inside = TrimSmartView(QStringView(text).mid(1, text.size() - 2));
    const qsizetype first = inside.data() - text.constData();
    text.truncate(first + inside.size());
    text.remove(0, first);
}

QString AsnScanner::WithCrLf(QString text)
{
    const QStringView in(text);
    const qsizetype n = in.size();
    // Counted from line end to line end: a CR without an LF after it, or an LF without a CR
    // before it, each gains a character.
    qsizetype added = 0;
    // A CR LF pair adds nothing in either loop. For "a\rb\nc\r\n" the lone CR and the lone LF each
    // add one, so added is 2 and the result is "a\r\nb\r\nc\r\n".
    for (qsizetype at = FindChar(in, u'\r'); at >= 0; at = FindChar(in, u'\r', at + 1)) {
        if (at + 1 >= n || in[at + 1] != u'\n')
            ++added;
    }
    for (qsizetype at = FindChar(in, u'\n'); at >= 0; at = FindChar(in, u'\n', at + 1)) {
        if (at == 0 || in[at - 1] != u'\r')
            ++added;
    }
    if (added == 0)
        return text;
    QString out(n + added, Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        if (c == u'\r' || c == u'\n') {
            // The LF of a CR LF pair is skipped, so the pair is written once.
            if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                ++i;
            *to++ = u'\r';
            *to++ = u'\n';
        } else {
            *to++ = c;
        }
    }
    return out;
}

QString AsnScanner::BreakLines(const QString &text)
{
    static constexpr qsizetype Far = std::numeric_limits<qsizetype>::max();
    auto firstOr = [](const QString &line, const QString &what) {
        const qsizetype at = Find(line, what);
        return at < 0 ? Far : at;
    };
    QString out;
    qsizetype position = 1;
    while (position > 0) {
        qsizetype next = 0;
        QString line = GetLine(text, position, &next);
        // No line left to read: GetLine found no CR and there was no text after the position.
        if (next == 0 && line.isEmpty())
            break;
        const qsizetype d = firstOr(line, u"--"_s);
        // Only the first brace is compared with the comment start; when it comes first, every
        // brace of the line, the comment's too, is put on a line of its own.
        if (firstOr(line, u"{"_s) < d)
            line.replace(u"{"_s, CrLf + u"{"_s + CrLf);
        if (firstOr(line, u"}"_s) < d)
            line.replace(u"}"_s, CrLf + u"}"_s + CrLf);
        // A comma before any comment ends its line: the line is trimmed, then a CR LF follows each
        // comma.
        if (firstOr(line, u","_s) < firstOr(line, u"--"_s)) {
            line = TrimSmart(line);
            line.replace(u","_s, u","_s + CrLf);
        }
        out += TrimSmart(line) + CrLf;
        position = next;
    }
    return out;
}

QString AsnScanner::TrimBlanks(const QString &text)
{
    return tessera::TrimBlanks(text);
}

QString AsnScanner::ToSpaces(qsizetype count)
{
    // A zero or negative count gives an empty string.
    return count > 0 ? QString(count, u' ') : QString();
}

QString AsnScanner::NextWord(const QString &text, qsizetype position, qsizetype *wordStart)
{
    if (wordStart)
        *wordStart = 0;
    if (text.isEmpty())
        return {};
    // Words are split only at blanks, tabs, CR and LF, so "INTEGER(0..7)" is one word. One
    // trailing comma is dropped unless the word is just ",". NextWord("a INTEGER, b", 2) gives
    // "INTEGER" with wordStart 3; moving on by start + size lands on the comma, which the next
    // call returns alone.
    qsizetype i = std::max<qsizetype>(position, 1) - 1;
    while (i < text.size() && isSeparator(text.at(i)))
        ++i;
    if (i >= text.size())
        return {};
    const qsizetype start = i;
    while (i < text.size() && !isSeparator(text.at(i)))
        ++i;
    QString word = text.mid(start, i - start);
    if (word.size() >= 2 && word.back() == u',')
        word.chop(1);
    if (wordStart)
        *wordStart = start + 1;
    return word;
}

QString AsnScanner::GetLine(const QString &text, qsizetype position, qsizetype *next)
{
    // The line runs to the next CR, and *next skips that CR and the character after it. For
    // "ab\r\ncd" from 1, the CR is at 3, the line is "ab" and next is 5, at 'c'. Without a CR the
    // rest of the text is the line and next is 0. `next` must not be null.
    const qsizetype c = InStr(position, text, u"\r"_s);
    if (c > 0) {
        *next = c + 2;
        return text.mid(position - 1, c - position);
    }
    *next = 0;
    if (position >= 1 && position <= text.size())
        return text.mid(position - 1);
    return {};
}

QString AsnScanner::FirstWord(const QString &text)
{
    if (text.isEmpty())
        return {};
    // '(', '~', tab, '&' and '*' count as blanks, so "INTEGER(0..7)" gives "INTEGER"; a text with
    // no blank at all comes back whole.
    QString work = text;
    for (QChar &c : work) {
        if (c == u'(' || c == u'~' || c == u'\t' || c == u'&' || c == u'*')
            c = u' ';
    }
    const qsizetype blank = work.indexOf(u' ');
    return blank >= 0 ? work.left(blank) : text;
}

QString AsnScanner::ExtractNumber(const QString &text, qsizetype position, int direction)
{
    // Enough for any bound an XSD integer type can hold (20 digits and a sign) and more, so
    // that a wide bound is read whole rather than cut to a different number.
    static constexpr int MaxDigits = 40;
    QString digits;
    // Forward, a sign is taken only as the first character: ExtractNumber("0..255", 4, 1) reads
    // "255".
    if (direction > 0) {
        for (qsizetype i = std::max<qsizetype>(position, 1) - 1; i < text.size() && digits.size() < MaxDigits; ++i) {
            const QChar c = text.at(i);
            const bool sign = digits.isEmpty() && (c == u'+' || c == u'-');
            if (!sign && !(c >= u'0' && c <= u'9'))
                break;
            digits += c;
        }
    } else {
        // Backward reading starts at the character before `position` and accepts signs anywhere:
        // ExtractNumber("0..255", 2, -1) reads "0". Nothing read gives NoNumberText.
        for (qsizetype i = std::min<qsizetype>(position - 1, text.size()) - 1; i >= 0 && digits.size() < MaxDigits; --i) {
            const QChar c = text.at(i);
            if (!(c >= u'0' && c <= u'9') && c != u'+' && c != u'-')
                break;
            digits.prepend(c);
        }
    }
    return digits.isEmpty() ? NoNumberText : digits;
}

QString AsnScanner::CleanComment(const QString &comment, bool preserveWhiteSpace)
{
    QString out = comment;
    // Every "--" is removed, wherever it stands in the text, not only at its ends.
    if (Find(out, u"--") >= 0)
        out.remove(u"--"_s);
    return preserveWhiteSpace ? out : AsnScanner::TrimBlanks(out);
}

bool AsnScanner::failed(const QString &section) const
{
    // A section that opens and never closes comes back empty; its warning has no "WARNING:", so it
    // fails only through that emptiness.
    return section.isEmpty() || m_lastScanWarning.contains(u"WARNING:"_s, Qt::CaseInsensitive);
}

bool AsnScanner::failed(Span section) const
{
    return section.length == 0 || m_lastScanWarning.contains(u"WARNING:"_s, Qt::CaseInsensitive);
}

QString AsnScanner::GetEnclosed(const QString &text, qsizetype &position, const QString &open,
                                const QString &close, bool skipLeading)
{
    const Span span = enclosedSpan(text, position, open, close, skipLeading);
    // The section includes its delimiters and the character after the closing one; `position` may
    // have moved past leading blanks.
    return span.length > 0 ? text.mid(span.start, span.length) : QString();
}

qsizetype AsnScanner::EnclosedLength(const QString &text, qsizetype position, const QString &open,
                                     const QString &close)
{
    // The probe keeps the previous scan's warning, so a failed() check that follows still sees
    // that scan.
    const QString warning = m_lastScanWarning;
    const qsizetype length = enclosedSpan(text, position, open, close, false).length;
    m_lastScanWarning = warning;
    return length;
}

AsnScanner::Span AsnScanner::enclosedSpan(const QString &text, qsizetype &position, const QString &open,
                                          const QString &close, bool skipLeading)
{
    // Cleared at every scan, so the warning describes this scan alone.
    m_lastScanWarning.clear();
    const qsizetype length = text.size();
    if (position < 1)
        position = 1;
    if (skipLeading) {
        // Passes blanks and tabs but stops at the last character, then one CR LF pair.
        while (position < length && (text.at(position - 1) == u' ' || text.at(position - 1) == u'\t'))
            ++position;
        if (position + 1 <= length && text.at(position - 1) == u'\r' && text.at(position) == u'\n')
            position += 2;
    }
    const qsizetype a = InStr(position, text, open);
    qsizetype b = InStr(position, text, close);
    // A comment on the last line has no CR; the end of the text closes it.
    if (close == u"\r"_s && b == 0)
        b = length;

    // The first opening must come before the first closing at or after `position`.
    if (a > 0 && a < b) {
        // Depth is counted only for one-character delimiters. For a comment ("--" to CR) it never
        // rises, so the scan returns at the opening itself, spanning to one past the CR.
        const bool singleOpen = open.size() == 1;
        const bool singleClose = close.size() == 1;
        int depth = 0;
        bool inComment = false;
        bool previousDash = false;
        for (qsizetype i = position; i <= length; ++i) {
            const QChar c = text.at(i - 1);
            // A "--" inside a braced section starts a comment that runs to the next CR, and braces
            // within it are not counted.
            if (inComment) {
                if (c == u'\r')
                    inComment = false;
                continue;
            }
            if (i < a) {
                // Only white space may stand between `position` and the opening.
                if (!isWhite(c)) {
                    m_lastScanWarning = u" WARNING:, found other ASN.1 before start."_s;
                    return {0, 0};
                }
                continue;
            }
            if (c == u'-' && previousDash) {
                inComment = true;
                previousDash = false;
            } else {
                previousDash = c == u'-';
                if (singleOpen && c == open.at(0)) {
                    ++depth;
                } else if (singleClose && c == close.at(0)) {
                    --depth;
                    if (depth == 0)
                        b = i;
                }
            }
            // Start and length are 0-based and take in one character after the closing. For "{ a
            // }x" from 1, the opening is at 1 and the matching brace at 5, giving start 0 and
            // length 6: "{ a }x". At the end of the text, mid stops at the last character.
            if (depth == 0)
                return {a - 1, b - a + 2};
        }
        // The text ended with a section still open.
        m_lastScanWarning = u" Order of enclosing "_s + open + u" "_s + close + u" does not resolve."_s;
        return {0, 0};
    }
    // No opening, no closing, or the closing came before the opening; the result is empty in each
    // case.
    if (a == 0)
        m_lastScanWarning = u" WARNING: no starting char "_s + open + u" found."_s;
    else if (b == 0)
        m_lastScanWarning = u" WARNING: no ending char "_s + close + u" found."_s;
    else if (position < b)
        m_lastScanWarning = u" WARNING: Order of chars does not resolve."_s;
    return {0, 0};
}

} // namespace tessera::asn
