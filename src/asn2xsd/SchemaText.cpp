#include "SchemaText.h"

#include "AsnScanner.h"

#include "TextUtil.h"

#include <QStringList>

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
const char16_t *const EmptyElements[] = {
    u"xsd:documentation", u"xsd:appinfo", u"xsd:annotation", u"xsd:restriction", u"xsd:simpleType",
    u"xsd:complexType",
};
const char16_t *const SelfClosing[] = {
    u"xsd:restriction", u"xsd:element", u"xsd:simpleType", u"xsd:complexType",
};

} // namespace

QString SchemaText::ReplaceToken(const QString &text, const QString &token, const QString &value)
{
    QString out = text;
    out.replace(token, value, Qt::CaseSensitive);
    return AsnScanner::TrimBlanks(out);
}

QString SchemaText::ReplaceTokenLine(const QString &text, const QString &token, const QString &lines)
{
    const qsizetype at = text.indexOf(token, 0, Qt::CaseSensitive);
    if (at < 0)
        return AsnScanner::TrimBlanks(text);
    qsizetype breakBefore = -1;
    const qsizetype start = lineStart(text, at, &breakBefore);
    const qsizetype end = lineEnd(text, at);
    return AsnScanner::TrimBlanks(text.left(start) + lines + text.mid(end));
}

QString SchemaText::RemoveTokenLine(const QString &text, const QString &token, qsizetype start)
{
    const qsizetype at = text.indexOf(token, std::max<qsizetype>(start, 1) - 1, Qt::CaseSensitive);
    if (at < 0)
        return AsnScanner::TrimBlanks(text);
    qsizetype breakBefore = -1;
    const qsizetype first = lineStart(text, at, &breakBefore);
    qsizetype end = lineEnd(text, at);
    if (breakBefore >= 0)
        return AsnScanner::TrimBlanks(text.left(breakBefore) + text.mid(end));
    // First line: the line goes with the break after it.
    if (end < text.size() && text.at(end) == u'\r')
        ++end;
    if (end < text.size() && text.at(end) == u'\n')
        ++end;
    return AsnScanner::TrimBlanks(text.left(first) + text.mid(end));
}

QString SchemaText::IndentOfToken(const QString &text, const QString &token)
{
    const qsizetype at = text.indexOf(token, 0, Qt::CaseSensitive);
    if (at < 0)
        return {};
    qsizetype breakBefore = -1;
    const qsizetype start = lineStart(text, at, &breakBefore);
    qsizetype i = start;
    while (i < at && IsBlankChar(QString(text.at(i))))
        ++i;
    return text.mid(start, i - start);
}

qsizetype SchemaText::ColumnOf(const QString &text, const QString &token)
{
    const qsizetype at = text.indexOf(token, 0, Qt::CaseSensitive);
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

QString SchemaText::TidySchema(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(CrLf)) {
        if (!AsnScanner::TrimBlanks(line).isEmpty())
            lines.append(line);
    }
    for (const char16_t *token : TokenLinesToDrop) {
        const QString t = QString::fromUtf16(token);
        if (!text.contains(t))
            continue;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(t)) {
                lines.removeAt(i);
                break;
            }
        }
    }
    for (const char16_t *name : EmptyElements) {
        const QString open = u"<"_s + QString::fromUtf16(name) + u">"_s;
        const QString close = u"</"_s + QString::fromUtf16(name) + u">"_s;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            // The cheap search first: most lines are not this element's tags.
            if (lines.at(i).contains(open) && TrimSmart(lines.at(i)) == open && TrimSmart(lines.at(i + 1)) == close) {
                lines.remove(i, 2);
                // The element around this one may have become empty: look again from before it.
                i = std::max<qsizetype>(i - 2, -1);
            }
        }
    }
    for (const char16_t *name : SelfClosing) {
        const QString open = u"<"_s + QString::fromUtf16(name) + u" "_s;
        const QString close = u"</"_s + QString::fromUtf16(name) + u">"_s;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (!lines.at(i).contains(open))
                continue;
            const QString opening = TrimSmart(lines.at(i));
            if (opening.startsWith(open) && opening.endsWith(u'>') && !opening.endsWith(u"/>"_s)
                && TrimSmart(lines.at(i + 1)) == close) {
                QString &line = lines[i];
                line.insert(line.lastIndexOf(u'>'), u'/');
                lines.removeAt(i + 1);
            }
        }
    }
    QString out;
    for (const QString &line : lines)
        out += line + CrLf;
    return out;
}

} // namespace tessera::asn
