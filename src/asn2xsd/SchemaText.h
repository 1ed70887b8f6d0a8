#pragma once

#include <QString>

namespace tessera::asn {

// Line operations on template texts whose lines are separated by CR LF. Searches are
// case-sensitive; a token on the first line is handled as if a line break stood before it.
// A caller that knows no token starts within the first `tokenFree` characters (a branch
// already built, ahead of the component being filled in) says so, and the search starts there.
class SchemaText {
public:
    // Every occurrence replaced, then the text trimmed of blanks.
    static QString ReplaceToken(const QString &text, const QString &token, const QString &value,
                                qsizetype tokenFree = 0);
    // The line holding the first occurrence replaced by `lines`; the text trimmed of blanks.
    static QString ReplaceTokenLine(const QString &text, const QString &token, const QString &lines,
                                    qsizetype tokenFree = 0);
    // The line holding the first occurrence at or after `start` (1-based) removed with its
    // line break; the text trimmed of blanks.
    static QString RemoveTokenLine(const QString &text, const QString &token, qsizetype start = 1,
                                   qsizetype tokenFree = 0);
    // The blank characters that open the token's line ("" when the token is absent).
    static QString IndentOfToken(const QString &text, const QString &token, qsizetype tokenFree = 0);
    // The token's column: characters between the line break before it and the token; for a
    // token on the first line its position; 3 when absent.
    static qsizetype ColumnOf(const QString &text, const QString &token, qsizetype tokenFree = 0);
    // Puts a branch of component declarations in place of "$INSERT_HERE$", every line after
    // the first indented by `indent`; an empty branch removes the token's line.
    static QString InsertBranch(const QString &text, const QString &branch, const QString &indent);
    // Drops blank lines, unused token lines and empty elements.
    static QString TidySchema(const QString &text);
    // Whether "WARNING" is in the text in any letter case.
    static bool HoldsWarning(QStringView text);
};

} // namespace tessera::asn
