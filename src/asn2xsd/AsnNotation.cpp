/*
 * Makes real-module ASN.1 readable for the entry parser in two independent steps.
 * SkipEncodingNotation walks the text once, copying comments whole, putting one blank where a tag
 * or an extension-group bracket was, and rewriting SET OF forms as SEQUENCE.
 * MoveUnexpressedConstraint instead works on one parsed record, moving a constraint XML Schema
 * cannot hold from its range to its comment.
 */
#include "AsnNotation.h"

#include "AsnEntry.h"
#include "AsnScanner.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

qsizetype skipBlanks(const QString &text, qsizetype i)
{
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// True only for a whole word: a neighbouring character, where there is one, must not be a letter,
// digit, '-' or '_', so "SET" is not found inside "SETTING" or "X-SET".
bool wordAt(const QString &text, qsizetype i, QStringView word)
{
    if (!QStringView(text).mid(i).startsWith(word))
        return false;
    const qsizetype end = i + word.size();
    return (i == 0 || !isNameCharacter(text.at(i - 1))) && (end >= text.size() || !isNameCharacter(text.at(end)));
}

} // namespace

QString SkipEncodingNotation(const QString &text)
{
    // "SET" is matched here as a plain substring, so "OFFSET" still takes the full walk, which
    // then copies it unchanged.
    if (!text.contains(u'[') && AsnScanner::Find(text, u"SET") < 0)
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            // A comment runs to the line end or to the next "--", and is copied unchanged.
            qsizetype end = i + 2;
            while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n'
                   && !(text.at(end) == u'-' && end + 1 < n && text.at(end + 1) == u'-'))
                ++end;
            // The closing "--" goes out with the comment, so it is not read again as the start of
            // another comment.
            if (end < n && text.at(end) == u'-')
                end += 2;
            out += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'[' && i + 1 < n && text.at(i + 1) == u'[') {
            // An extension group may carry its version: "[[2: a INTEGER ]]".
            qsizetype after = skipBlanks(text, i + 2);
            qsizetype digits = after;
            while (digits < n && text.at(digits).isDigit())
                ++digits;
            digits = skipBlanks(text, digits);
            // With a version, as in "[[2: a", the walk resumes after the colon; with none, as in
            // "[[ a", only the two brackets go. The blank keeps the words on either side apart.
            i = digits > after && digits < n && text.at(digits) == u':' ? digits + 1 : i + 2;
            out += u' ';
            continue;
        }
        if (c == u']' && i + 1 < n && text.at(i + 1) == u']') {
            out += u' ';
            i += 2;
            continue;
        }
        if (c == u'[') {
            const qsizetype close = text.indexOf(u']', i);
            if (close < 0) {
                out += c;
                ++i;
                continue;
            }
            i = skipBlanks(text, close + 1);
            // Both keywords are eight characters, so one step passes either.
            if (wordAt(text, i, u"IMPLICIT") || wordAt(text, i, u"EXPLICIT"))
                i += 8;
            out += u' ';
            continue;
        }
        if (c == u'S' && wordAt(text, i, u"SET")) {
            const qsizetype next = skipBlanks(text, i + 3);
            // Any parenthesis after SET qualifies, so "SET (SIZE (1..4)) OF X" becomes "SEQUENCE
            // (SIZE (1..4)) OF X"; a SET with a braced body stays SET.
            if (wordAt(text, next, u"OF") || (next < n && text.at(next) == u'(')) {
                out += u"SEQUENCE"_s;
                i += 3;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

bool MoveUnexpressedConstraint(AsnEntry &record)
{
    const QString &range = record.range;
    if (range.isEmpty())
        return false;
    static const QString markers[] = {u"CONTAINING"_s, u"WITH COMPONENT"_s, u"CONSTRAINED BY"_s,
                                      u"ENCODED BY"_s, u"{"_s, u"@"_s};
    bool unexpressed = false;
    for (const QString &marker : markers)
        unexpressed = unexpressed || range.contains(marker);
    if (!unexpressed)
        return false;
    // Only a SEQUENCE, SET or CHOICE has components to constrain.
    record.structured = range.contains(u"WITH COMPONENT"_s);
    // `range` refers to the record's own field, so the note is built before that field is cleared.
    const QString note = u"Constraint not expressed in XML Schema: "_s + range.simplified();
    record.comment = record.comment.isEmpty() ? note : record.comment + u"\r\n"_s + note;
    record.range.clear();
    return true;
}

} // namespace tessera::asn
