#include "SchemaText.h"

#include "AsnScanner.h"

#include "TextUtil.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <deque>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;


// 0-based start of the line holding `at`, and the 0-based index of the CR LF before it
// (-1 on the first line).
qsizetype lineStart(const QString &text, qsizetype at, qsizetype *breakBefore)
{
    const qsizetype lf = text.lastIndexOf(u'\n', at);
    if (lf < 0) {
        *breakBefore = -1;
        return 0;
    }
    *breakBefore = (lf > 0 && text.at(lf - 1) == u'\r') ? lf - 1 : lf;
    return lf + 1;
}

// AsnScanner::TrimBlanks on a text of our own, done in place: schema texts can be megabytes.
QString trimmedBlanks(QString &&text)
{
    const QStringView kept = TrimBlanksView(text);
    if (kept.isEmpty()) {
        text.truncate(0);
        return std::move(text);
    }
    const qsizetype first = kept.data() - text.constData();
    text.truncate(first + kept.size());
    text.remove(0, first);
    return std::move(text);
}

// Text before `cut`, then `middle`, then text from `resume` on, in one string.
QString spliced(const QString &text, qsizetype cut, QStringView middle, qsizetype resume)
{
    QString out;
    out.reserve(cut + middle.size() + (text.size() - resume));
    out += QStringView(text).first(cut);
    out += middle;
    out += QStringView(text).sliced(resume);
    return out;
}

// What AsnScanner::TrimBlanks would leave empty.
bool isOnlySpaces(QStringView line)
{
    for (const QChar c : line) {
        if (c != u' ')
            return false;
    }
    return true;
}

qsizetype lineEnd(const QString &text, qsizetype at)
{
    const qsizetype cr = text.indexOf(u'\r', at);
    const qsizetype lf = text.indexOf(u'\n', at);
    if (cr < 0)
        return lf < 0 ? text.size() : lf;
    return lf < 0 ? cr : std::min(cr, lf);
}

const char16_t *const TokenLinesToDrop[] = {
    u"$APP_INFO$", u"$ENUM_STRING_VALUE$", u"$INSERT_HERE$", u"$ASN_COMMENTS$", u"$OCCURS$",
    u"$MIN_VALUE$", u"$MAX_VALUE$", u"$MIN_LENGTH$", u"$MAX_LENGTH$",
};
// An element that TidySchema drops when it is empty, as its opening and closing lines.
struct ElementLines {
    QStringView open;
    QStringView close;
};
constexpr ElementLines EmptyElements[] = {
    {u"<xsd:documentation>", u"</xsd:documentation>"}, {u"<xsd:appinfo>", u"</xsd:appinfo>"},
    {u"<xsd:annotation>", u"</xsd:annotation>"},       {u"<xsd:restriction>", u"</xsd:restriction>"},
    {u"<xsd:simpleType>", u"</xsd:simpleType>"},       {u"<xsd:complexType>", u"</xsd:complexType>"},
};
// An element that TidySchema closes in its opening tag when nothing is inside: the start of
// that tag and the closing line.
constexpr ElementLines SelfClosing[] = {
    {u"<xsd:restriction ", u"</xsd:restriction>"},
    {u"<xsd:element ", u"</xsd:element>"},
    {u"<xsd:simpleType ", u"</xsd:simpleType>"},
    {u"<xsd:complexType ", u"</xsd:complexType>"},
};

} // namespace

QString SchemaText::ReplaceToken(const QString &text, const QString &token, const QString &value,
                                 qsizetype tokenFree)
{
    if (token.isEmpty()) {
        QString out = text;
        out.replace(token, value, Qt::CaseSensitive);
        return trimmedBlanks(std::move(out));
    }
    qsizetype at = AsnScanner::Find(text, token, tokenFree);
    // An absent token leaves the text shared rather than copied for the replace.
    if (at < 0)
        return AsnScanner::TrimBlanks(text);
    // One pass into one string of the exact size: the text can be megabytes, the token far
    // into it, and the value (a whole branch) nearly as long as the text.
    QVarLengthArray<qsizetype, 8> found;
    for (; at >= 0; at = AsnScanner::Find(text, token, at + token.size()))
        found.append(at);
    QString out;
    out.reserve(text.size() + (value.size() - token.size()) * found.size());
    qsizetype from = 0;
    for (const qsizetype each : found) {
        out += QStringView(text).sliced(from, each - from);
        out += value;
        from = each + token.size();
    }
    out += QStringView(text).sliced(from);
    return trimmedBlanks(std::move(out));
}

QString SchemaText::ReplaceTokenLine(const QString &text, const QString &token, const QString &lines,
                                     qsizetype tokenFree)
{
    const qsizetype at = AsnScanner::Find(text, token, tokenFree);
    if (at < 0)
        return AsnScanner::TrimBlanks(text);
    qsizetype breakBefore = -1;
    const qsizetype start = lineStart(text, at, &breakBefore);
    const qsizetype end = lineEnd(text, at);
    return trimmedBlanks(spliced(text, start, lines, end));
}

QString SchemaText::RemoveTokenLine(const QString &text, const QString &token, qsizetype start,
                                    qsizetype tokenFree)
{
    const qsizetype at = AsnScanner::Find(text, token, std::max(std::max<qsizetype>(start, 1) - 1, tokenFree));
    if (at < 0)
        return AsnScanner::TrimBlanks(text);
    qsizetype breakBefore = -1;
    const qsizetype first = lineStart(text, at, &breakBefore);
    qsizetype end = lineEnd(text, at);
    if (breakBefore >= 0)
        return trimmedBlanks(spliced(text, breakBefore, {}, end));
    // First line: the line goes with the break after it.
    if (end < text.size() && text.at(end) == u'\r')
        ++end;
    if (end < text.size() && text.at(end) == u'\n')
        ++end;
    return trimmedBlanks(spliced(text, first, {}, end));
}

QString SchemaText::IndentOfToken(const QString &text, const QString &token, qsizetype tokenFree)
{
    const qsizetype at = AsnScanner::Find(text, token, tokenFree);
    if (at < 0)
        return {};
    qsizetype breakBefore = -1;
    const qsizetype start = lineStart(text, at, &breakBefore);
    qsizetype i = start;
    while (i < at && IsBlankChar(QString(text.at(i))))
        ++i;
    return text.mid(start, i - start);
}

qsizetype SchemaText::ColumnOf(const QString &text, const QString &token, qsizetype tokenFree)
{
    const qsizetype at = AsnScanner::Find(text, token, tokenFree);
    if (at < 0)
        return 3;
    const qsizetype lf = text.lastIndexOf(u'\n', at);
    if (lf < 0)
        return at + 1;
    return at - (lf + 1);
}

QString SchemaText::InsertBranch(const QString &text, const QString &branch, const QString &indent)
{
    if (branch.isEmpty())
        return RemoveTokenLine(text, u"$INSERT_HERE$"_s, 1);
    QString indented = branch;
    indented.replace(CrLf, CrLf + indent);
    return ReplaceToken(text, u"$INSERT_HERE$"_s, indented);
}

bool SchemaText::HoldsWarning(QStringView text)
{
    // Only "W" and "w" fold to "w", so a match can start nowhere else; the folding search
    // over a whole schema costs far more than this look at its letters.
    static constexpr QStringView Word = u"WARNING";
    for (qsizetype at = 0; at + Word.size() <= text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if ((c == u'W' || c == u'w') && text.sliced(at, Word.size()).compare(Word, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString SchemaText::TidySchema(const QString &text)
{
    // The lines are views into `text` (or into `edited` for lines given a "/"), each with its
    // TrimSmart part worked out once, so a schema of tens of thousands of lines is not
    // copied or trimmed again for each pass.
    struct Line {
        QStringView text;
        QStringView trimmed;
    };
    const QStringView whole(text);
    QList<Line> lines;
    lines.reserve(whole.size() / 32 + 8);
    for (qsizetype from = 0;;) {
        qsizetype at = AsnScanner::FindChar(whole, u'\r', from);
        while (at >= 0 && (at + 1 >= whole.size() || whole.at(at + 1) != u'\n'))
            at = AsnScanner::FindChar(whole, u'\r', at + 1);
        const QStringView line = whole.sliced(from, (at < 0 ? whole.size() : at) - from);
        if (!isOnlySpaces(line))
            lines.append(Line{line, TrimSmartView(line)});
        if (at < 0)
            break;
        from = at + CrLf.size();
    }
    // Every token holds a "$": without one in the text no line can hold a token.
    const bool mayHoldTokens = AsnScanner::FindChar(whole, u'$') >= 0;
    for (const char16_t *token : TokenLinesToDrop) {
        const QStringView t(token);
        if (!mayHoldTokens || AsnScanner::Find(whole, t) < 0)
            continue;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (AsnScanner::Find(lines.at(i).text, t) >= 0) {
                lines.removeAt(i);
                break;
            }
        }
    }
    for (const auto &[open, close] : EmptyElements) {
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (lines.at(i).trimmed == open && lines.at(i + 1).trimmed == close) {
                lines.remove(i, 2);
                // The element around this one may have become empty: look again from before it.
                i = std::max<qsizetype>(i - 2, -1);
            }
        }
    }
    std::deque<QString> edited;
    // Every opening looked for starts "<xsd:" and a closing "</": a line that cannot be one
    // is passed over without comparing it to each of them.
    auto mayOpen = [](QStringView line) {
        return line.size() > 5 && line[0] == u'<' && line[1] == u'x' && line.back() == u'>';
    };
    for (const auto &[open, close] : SelfClosing) {
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QStringView opening = lines.at(i).trimmed;
            if (mayOpen(opening) && opening.size() >= open.size()
                && std::equal(open.begin(), open.end(), opening.begin()) && !opening.endsWith(u"/>")
                && lines.at(i + 1).trimmed == close) {
                QString &line = edited.emplace_back(lines.at(i).text.toString());
                line.insert(line.lastIndexOf(u'>'), u'/');
                lines[i] = Line{line, TrimSmartView(line)};
                lines.removeAt(i + 1);
            }
        }
    }
    qsizetype size = 0;
    for (const Line &line : lines)
        size += line.text.size() + CrLf.size();
    QString out(size, Qt::Uninitialized);
    QChar *to = out.data();
    for (const Line &line : lines) {
        to = std::copy(line.text.begin(), line.text.end(), to);
        *to++ = u'\r';
        *to++ = u'\n';
    }
    return out;
}

} // namespace tessera::asn
