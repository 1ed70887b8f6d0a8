#pragma once

#include <QString>

namespace tessera::asn {

// Clean-up of hand-written ASN.1 and the scanning steps the parser and the enumeration
// reader use. Positions are 1-based, as the scanning algorithms are written; 0 means
// "none". Scanning never fails loudly: an empty result, NO_NUMBER, or lastScanWarning().
class AsnScanner {
public:
    // Normalises keywords and spacing so that words split on white space. `text` receives
    // the replaced text; the result is the same trimmed of blanks.
    static QString FixKeyWords(QString &text, bool fixAsn);
    // The same, trimmed, without keeping the untrimmed text.
    static QString FixedKeyWords(QString text, bool fixAsn);
    // The inside of a braced body (the caller's text is trimmed in place), or the text.
    static QString TrimBrackets(QString &text);
    // The two steps of TrimBrackets, each done in place: the trim it makes to the caller's
    // text (blanks, and line ends at the end), and from such a text to the inside.
    static void TrimBody(QString &text);
    static void InsideBrackets(QString &text);
    static QString BreakLines(const QString &text);
    // Every line end (CR LF, CR or LF) made CR LF, in one pass; a text that has only CR LF
    // comes back as it is.
    static QString WithCrLf(QString text);
    static QString ToSpaces(qsizetype count);
    // Leading and trailing blanks removed (blanks only, not tabs or line breaks).
    static QString TrimBlanks(const QString &text);
    // The next word at or after `position`; *wordStart receives where it starts (0 when none).
    static QString NextWord(const QString &text, qsizetype position, qsizetype *wordStart = nullptr);
    // The line that starts at `position`; *next receives the next line's position (0 when none).
    static QString GetLine(const QString &text, qsizetype position, qsizetype *next);
    static QString FirstWord(const QString &text);
    // Forwards (direction > 0) from `position`, or backwards from just before it.
    static QString ExtractNumber(const QString &text, qsizetype position, int direction);
    static QString CleanComment(const QString &comment, bool preserveWhiteSpace);

    // The section from `open` through its matching `close` and one character more.
    // With skipLeading, blanks, tabs and one line break are first skipped (the only change
    // made to `position`).
    QString GetEnclosed(const QString &text, qsizetype &position, const QString &open,
                        const QString &close, bool skipLeading);
    struct Span {
        qsizetype start = 0; // 0-based
        qsizetype length = 0; // 0: no section
    };
    // Where the section GetEnclosed returns lies in `text`, for a caller that takes it
    // without a copy.
    Span EnclosedSpan(const QString &text, qsizetype &position, const QString &open, const QString &close,
                      bool skipLeading)
    {
        return enclosedSpan(text, position, open, close, skipLeading);
    }
    const QString &lastScanWarning() const { return m_lastScanWarning; }
    // The length of the section GetEnclosed (no skipping) would find at `position`, 0 for
    // none; nothing is copied and the last warning stays as it was.
    qsizetype EnclosedLength(const QString &text, qsizetype position, const QString &open, const QString &close);
    // A section result counts as failed when empty or when the warning holds "WARNING:".
    bool failed(const QString &section) const;
    bool failed(Span section) const;

    // 1-based search helpers shared with the readers of the scanned text.
    static qsizetype InStr(qsizetype start, const QString &text, const QString &what);
    // QString::indexOf (case-sensitive, `from` 0-based), by a vector search for the first
    // character and a compare there: the texts are searched hundreds of thousands of times for
    // short words whose first character is rare ("$NAME$", "--", "::="), where setting up a
    // general string search costs more than the search.
    static qsizetype Find(QStringView text, QStringView what, qsizetype from = 0);
    // QStringView::indexOf for one character, straight to the vector search (the view's own
    // goes through the general string search first).
    static qsizetype FindChar(QStringView text, QChar c, qsizetype from = 0);

private:
    Span enclosedSpan(const QString &text, qsizetype &position, const QString &open, const QString &close,
                      bool skipLeading);
    static void fixKeyWordsUntrimmed(QString &text, bool fixAsn);

    QString m_lastScanWarning;
};

} // namespace tessera::asn
