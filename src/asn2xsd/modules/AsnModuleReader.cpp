/*
 * Splits an ASN.1 source text into modules, each with its tagging mode, its EXPORTS and IMPORTS
 * lists and the source text of every assignment, and reports faults as "file:line: text" lines.
 * AsnModuleReader::read builds a one-shot Reader whose run calls readAll: the text is tokenized,
 * brackets are paired and structural tokens counted, then each DEFINITIONS header is read and
 * readModule collects the body. readModule finds every "::=", works back to its left side through
 * unitBack, reads the lists through readList and hands each span to addAssignment, which decides
 * its kind. The token list, the bracket partners, the structural counts and the set of class names
 * are shared by these steps, and the class names carry over from one module to the next.
 */
#include "AsnModuleReader.h"

#include <QFileInfo>
#include <QSet>

#include <cstdint>
#include <vector>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

// Word is an ASCII letter followed by letters, digits, underscores and inner hyphens; Number is a
// run of digits; Assign is "::="; Text is a quoted string with its B/H suffix; Other is any single
// character or a run of up to three dots.
enum class Kind : std::uint8_t { Word, Number, Assign, Open, Close, Other, Text };

// Positions are 32-bit: the reader refuses inputs that would not fit, and the token list of
// a large module stays small.
struct Token {
    // A half-open range [start, end) of offsets into the source text; word() cuts the token out
    // with it.
    std::int32_t start = 0;
    std::int32_t end = 0;
    // The line where the token starts, counted from 1; a quoted string that spans lines keeps the
    // line of its opening quote.
    std::int32_t line = 0;
    // Set for both partners by pairBrackets; a closer with no opener of its own kind, or an opener
    // closed over by another kind, keeps -1.
    std::int32_t match = -1; // the partner of a bracket, -1 when it has none
    Kind kind = Kind::Other;
    // True when no earlier token stands on the same line; comments and blanks before it do not
    // count.
    bool firstOnLine = false;
};

// ASCII only: an accented letter ends a word and becomes a one-character Other token.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_';
}

// Vertical tab and form feed advance the line count as well; a CR LF pair is folded into one break
// by newline() in tokenize.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x0B) || c == QChar(0x0C);
}

// Reserved words of ASN.1 that can never name an assignment.
const QSet<QString> &reservedWords()
{
    // Built once on first use. Any left side that readModule finds to be one of these words is
    // refused as a name.
    static const QSet<QString> words = {
        u"ABSENT"_s, u"ABSTRACT-SYNTAX"_s, u"ALL"_s, u"APPLICATION"_s, u"AUTOMATIC"_s, u"BEGIN"_s, u"BIT"_s,
        u"BMPString"_s, u"BOOLEAN"_s, u"BY"_s, u"CHARACTER"_s, u"CHOICE"_s, u"CLASS"_s, u"COMPONENT"_s,
        u"COMPONENTS"_s, u"CONSTRAINED"_s, u"CONTAINING"_s, u"DATE"_s, u"DATE-TIME"_s, u"DEFAULT"_s,
        u"DEFINITIONS"_s, u"DURATION"_s, u"EMBEDDED"_s, u"ENCODED"_s, u"END"_s, u"ENUMERATED"_s, u"EXCEPT"_s,
        u"EXPLICIT"_s, u"EXPORTS"_s, u"EXTENSIBILITY"_s, u"EXTERNAL"_s, u"FALSE"_s, u"FROM"_s,
        u"IDENTIFIER"_s, u"IMPLICIT"_s, u"IMPLIED"_s, u"IMPORTS"_s, u"INCLUDES"_s, u"INSTANCE"_s,
        u"INTEGER"_s, u"INTERSECTION"_s, u"MAX"_s, u"MIN"_s, u"MINUS-INFINITY"_s, u"NOT-A-NUMBER"_s, u"NULL"_s,
        u"OBJECT"_s, u"OCTET"_s, u"OF"_s, u"OID-IRI"_s, u"OPTIONAL"_s, u"PATTERN"_s, u"PDV"_s,
        u"PLUS-INFINITY"_s, u"PRESENT"_s, u"PRIVATE"_s, u"REAL"_s, u"RELATIVE-OID"_s, u"RELATIVE-OID-IRI"_s,
        u"SEQUENCE"_s, u"SET"_s, u"SETTINGS"_s, u"SIZE"_s, u"STRING"_s, u"SYNTAX"_s, u"TAGS"_s, u"TIME"_s,
        u"TIME-OF-DAY"_s, u"TRUE"_s, u"TYPE-IDENTIFIER"_s, u"UNION"_s, u"UNIQUE"_s, u"UNIVERSAL"_s, u"WITH"_s,
    };
    return words;
}

// Built-in types written in capitals, which must not be taken for a class name.
const QSet<QString> &capitalTypes()
{
    // addAssignment uses this set so that a governor such as "INTEGER" or "BIT", which has no
    // lower-case letter, is read as a type and not as a class.
    static const QSet<QString> words = {
        u"BOOLEAN"_s, u"INTEGER"_s, u"BIT"_s, u"OCTET"_s, u"NULL"_s, u"OBJECT"_s, u"REAL"_s,
        u"ENUMERATED"_s, u"SEQUENCE"_s, u"SET"_s, u"CHOICE"_s, u"EXTERNAL"_s, u"EMBEDDED"_s,
        u"CHARACTER"_s, u"RELATIVE-OID"_s, u"ANY"_s, u"TIME"_s, u"DATE"_s, u"DATE-TIME"_s,
        u"DURATION"_s, u"TIME-OF-DAY"_s, u"OID-IRI"_s, u"RELATIVE-OID-IRI"_s, u"STRING"_s,
        u"IDENTIFIER"_s, u"PDV"_s,
    };
    return words;
}

// ASCII case test on the first character; an empty view gives false here and in startsUpper.
bool startsLower(QStringView word)
{
    return !word.isEmpty() && word.front() >= u'a' && word.front() <= u'z';
}

bool startsUpper(QStringView word)
{
    return !word.isEmpty() && word.front() >= u'A' && word.front() <= u'Z';
}

// A governor word without any lower-case letter (such as "MY-CLASS") is taken as a class name by
// addAssignment.
bool hasLowerCase(QStringView word)
{
    for (const QChar c : word)
        if (c >= u'a' && c <= u'z')
            return true;
    return false;
}

// Used once per text. The text is held by reference, so the caller's string must outlive the
// reader.
class Reader {
public:
    Reader(const QString &text, const QString &fileName, QStringList *notes, QStringList *problems)
        : m_text(text), m_file(fileName), m_notes(notes), m_problems(problems)
    {
    }

    QList<AsnModule> run();

private:
    QList<AsnModule> readAll();
    void tokenize();
    void pairBrackets();
    // No bounds check: i must index an existing token. The view points into the source text.
    QStringView word(qsizetype i) const
    {
        const Token &t = m_tokens[static_cast<size_t>(i)];
        return QStringView(m_text).mid(t.start, t.end - t.start);
    }
    // Bounds checked, and quoted strings never match, so a quoted "END" or "::=" is never taken
    // for the keyword.
    bool is(qsizetype i, QStringView what) const
    {
        return i >= 0 && i < size() && m_tokens[static_cast<size_t>(i)].kind != Kind::Text && word(i) == what;
    }
    bool isWord(qsizetype i) const { return i >= 0 && i < size() && tok(i).kind == Kind::Word; }
    const Token &tok(qsizetype i) const { return m_tokens[static_cast<size_t>(i)]; }
    qsizetype size() const { return static_cast<qsizetype>(m_tokens.size()); }
    // Past the last token it gives the last token's line, or 1 when there are no tokens, so a
    // missing END is reported at the end of the file.
    int lineOf(qsizetype i) const { return i < size() ? tok(i).line : (m_tokens.empty() ? 1 : m_tokens.back().line); }
    // Hostile input could give a note per token: past a limit they are only counted.
    void note(int line, const QString &text) { add(m_notes, line, text); }
    // A fault of the source (unbalanced braces, a missing END): the text around it was read
    // as well as it could be, but the result may not be what the author meant.
    void problem(int line, const QString &text) { add(m_problems, line, text); }
    // One counter serves notes and problems together, so at most 100 messages are stored in all;
    // run reports how many more there were.
    void add(QStringList *list, int line, const QString &text)
    {
        if (++m_noteCount <= MaxNotes)
            list->append(m_file + u':' + QString::number(line) + u": "_s + text);
    }
    static constexpr int MaxNotes = 100;
    qsizetype m_noteCount = 0;

    // A bracket pair with nothing between that belongs to the module structure (another
    // assignment, BEGIN, END): stepping over it whole is safe.
    bool canJump(qsizetype i) const
    {
        const std::int32_t m = tok(i).match;
        return tok(i).kind == Kind::Open && m > i && m_structural[static_cast<size_t>(m)] == m_structural[static_cast<size_t>(i)];
    }
    qsizetype unitBack(qsizetype last, qsizetype low) const;
    qsizetype headerStart(qsizetype definitions, qsizetype low) const;
    void readModule(AsnModule &module, qsizetype bodyStart, qsizetype *next);
    qsizetype readList(AsnModule &module, qsizetype pos, qsizetype limit, bool imports);
    void addAssignment(AsnModule &module, qsizetype lhs, qsizetype assign, qsizetype last, bool macro);
    QString textOf(qsizetype first, qsizetype last) const;

    const QString &m_text;
    QString m_file;
    QStringList *m_notes;
    QStringList *m_problems;
    std::vector<Token> m_tokens;
    // m_structural[i]: how many tokens before i are "::=", BEGIN, END or DEFINITIONS.
    std::vector<std::int32_t> m_structural;
    // While set, readModule does not report a missing END, since a text without a header has none
    // to miss.
    bool m_headerless = false;
    // Kept across modules of the same text, so "Alias ::= MY-CLASS" is a class only when MY-CLASS
    // was assigned a class earlier in the text.
    QSet<QString> m_classes; // names assigned a class so far
};

// One pass over the text: blanks and comments give no token, and every other character ends up in
// exactly one token.
void Reader::tokenize()
{
    const qsizetype n = m_text.size();
    std::int32_t line = 1;
    bool lineStart = true;
    qsizetype i = 0;
    bool unterminatedComment = false;
    // The casts to 32 bits rely on readAll having refused texts longer than
    // AsnModuleReader::MaxInputLength.
    auto push = [&](qsizetype start, qsizetype end, Kind kind) {
        Token t;
        t.start = static_cast<std::int32_t>(start);
        t.end = static_cast<std::int32_t>(end);
        t.line = line;
        t.kind = kind;
        t.firstOnLine = lineStart;
        lineStart = false;
        m_tokens.push_back(t);
    };
    auto newline = [&](qsizetype at) {
        // CR LF counts once.
        if (m_text.at(at) == u'\r' && at + 1 < n && m_text.at(at + 1) == u'\n')
            return;
        ++line;
        lineStart = true;
    };
    while (i < n) {
        const QChar c = m_text.at(i);
        if (isLineBreak(c)) {
            newline(i);
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && m_text.at(i + 1) == u'-') {
            // "--" comment: to the end of the line or the next "--".
            i += 2;
            while (i < n && !isLineBreak(m_text.at(i))) {
                if (m_text.at(i) == u'-' && i + 1 < n && m_text.at(i + 1) == u'-') {
                    i += 2;
                    break;
                }
                ++i;
            }
        } else if (c == u'/' && i + 1 < n && m_text.at(i + 1) == u'*') {
            // Block comments nest.
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                const QChar d = m_text.at(i);
                if (d == u'/' && i + 1 < n && m_text.at(i + 1) == u'*') {
                    ++depth;
                    i += 2;
                } else if (d == u'*' && i + 1 < n && m_text.at(i + 1) == u'/') {
                    --depth;
                    i += 2;
                } else {
                    // Breaks inside the comment still advance the line, so later tokens keep their
                    // true line numbers.
                    if (isLineBreak(d))
                        newline(i);
                    ++i;
                }
            }
            // The loop left with depth above zero only by reaching the end of the text.
            if (depth > 0)
                unterminatedComment = true;
        } else if (isAsciiLetter(c)) {
            const qsizetype start = i;
            ++i;
            // A hyphen belongs to the word unless it starts a comment or ends the word.
            while (i < n) {
                const QChar d = m_text.at(i);
                if (isWordChar(d)) {
                    ++i;
                } else if (d == u'-' && i + 1 < n && isWordChar(m_text.at(i + 1))) {
                    i += 2;
                } else {
                    break;
                }
            }
            push(start, i, Kind::Word);
        } else if (isAsciiDigit(c)) {
            const qsizetype start = i;
            while (i < n && isAsciiDigit(m_text.at(i)))
                ++i;
            push(start, i, Kind::Number);
        } else if (c == u'"' || c == u'\'') {
            // A character string ("" inside is a quote) or a 'bits'B / 'hex'H string.
            const qsizetype start = i;
            const std::int32_t startLine = line;
            const bool first = lineStart;
            ++i;
            while (i < n) {
                const QChar d = m_text.at(i);
                if (d == c) {
                    if (c == u'"' && i + 1 < n && m_text.at(i + 1) == u'"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (isLineBreak(d))
                    newline(i);
                ++i;
            }
            // One letter after a closing single quote belongs to the string, as in 'FF'H or
            // '0101'B.
            if (c == u'\'' && i < n && isAsciiLetter(m_text.at(i)))
                ++i;
            // The token gets the line and first-on-line flag of its opening quote, after which the
            // counters are set to where the string ended.
            const std::int32_t endLine = line;
            const bool endStart = lineStart;
            line = startLine;
            lineStart = first;
            push(start, i, Kind::Text);
            line = endLine;
            lineStart = endStart;
        } else if (c == u':' && m_text.mid(i, 3) == u"::="_s) {
            push(i, i + 3, Kind::Assign);
            i += 3;
        } else if (c == u'{' || c == u'(' || c == u'[') {
            push(i, i + 1, Kind::Open);
            ++i;
        } else if (c == u'}' || c == u')' || c == u']') {
            push(i, i + 1, Kind::Close);
            ++i;
        } else if (c == u'.') {
            const qsizetype start = i;
            while (i < n && m_text.at(i) == u'.' && i - start < 3)
                ++i;
            push(start, i, Kind::Other);
        } else {
            push(i, i + 1, Kind::Other);
            ++i;
        }
    }
    // Reported once, after the pass, at the last line reached.
    if (unterminatedComment)
        problem(line, u"a /* comment is not closed; the rest of the file is comment"_s);
}

// Afterwards every matched bracket knows its partner, and m_structural is filled for canJump.
void Reader::pairBrackets()
{
    // One stack per kind of bracket: a closer takes the innermost opener of its kind, and
    // openers of other kinds opened after that one stay unmatched. Every opener leaves its
    // stack once, so hostile nesting costs linear time.
    std::vector<std::int32_t> open[3];
    // 0 for braces, 1 for parentheses, 2 for square brackets; the same index is used for the
    // opener and the closer.
    auto kindOf = [](QChar c) { return (c == u'{' || c == u'}') ? 0 : (c == u'(' || c == u')') ? 1 : 2; };
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(m_tokens.size()); ++i) {
        Token &t = m_tokens[static_cast<size_t>(i)];
        if (t.kind == Kind::Open) {
            open[kindOf(m_text.at(t.start))].push_back(i);
        } else if (t.kind == Kind::Close) {
            std::vector<std::int32_t> &same = open[kindOf(m_text.at(t.start))];
            // A closer with nothing open of its kind stays unmatched with match -1.
            if (same.empty())
                continue;
            const std::int32_t o = same.back();
            same.pop_back();
            // Example: in "{ ( }" the "}" takes the "{" and the "(" is dropped from its stack, so
            // it stays unmatched.
            for (std::vector<std::int32_t> &other : open)
                while (!other.empty() && other.back() > o)
                    other.pop_back();
            m_tokens[static_cast<size_t>(o)].match = i;
            t.match = o;
        }
    }
    // readAll reads the total in the last entry to tell whether a text without any DEFINITIONS
    // holds assignments at all.
    m_structural.resize(m_tokens.size() + 1);
    std::int32_t count = 0;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        m_structural[i] = count;
        const Token &t = m_tokens[i];
        if (t.kind == Kind::Assign)
            ++count;
        else if (t.kind == Kind::Word) {
            const QStringView w = word(static_cast<qsizetype>(i));
            // Only Word tokens count, so a quoted "END" or a comment never shifts the counts.
            if (w == u"BEGIN" || w == u"END" || w == u"DEFINITIONS")
                ++count;
        }
    }
    m_structural[m_tokens.size()] = count;
}

// The first token of a reference that ends at `last`: a word, "Module.word", a two-word
// built-in type ("OCTET STRING"), each with an optional "{...}" after it. -1 when none.
qsizetype Reader::unitBack(qsizetype last, qsizetype low) const
{
    qsizetype t = last;
    if (t < low)
        return -1;
    if (tok(t).kind == Kind::Close && word(t) == u"}" && tok(t).match >= low)
        t = tok(t).match - 1;
    if (t < low || !isWord(t))
        return -1;
    qsizetype s = t;
    // Each step back needs a "." and a word before it, both at or after low.
    while (s - 2 >= low && is(s - 1, u".") && isWord(s - 2))
        s -= 2;
    static const QSet<QString> second = {u"STRING"_s, u"IDENTIFIER"_s, u"PDV"_s};
    static const QSet<QString> first = {u"OCTET"_s, u"BIT"_s, u"CHARACTER"_s, u"OBJECT"_s, u"EMBEDDED"_s};
    // Only these pairs join: "OCTET STRING", "BIT STRING", "CHARACTER STRING", "OBJECT
    // IDENTIFIER", "EMBEDDED PDV" and their mixes; "STRING" alone stays a unit.
    if (s - 1 >= low && isWord(s - 1) && second.contains(word(s).toString()) && first.contains(word(s - 1).toString()))
        --s;
    return s;
}

// Where the header "Name {oid} DEFINITIONS" starts.
qsizetype Reader::headerStart(qsizetype definitions, qsizetype low) const
{
    // Example: "M {1 2} DEFINITIONS" gives the index of M. When no word precedes, definitions
    // itself comes back, and readAll treats the module as nameless.
    qsizetype s = definitions - 1;
    if (s >= low && tok(s).kind == Kind::Close && tok(s).match >= low)
        s = tok(s).match - 1;
    return (s >= low && isWord(s)) ? s : definitions;
}

// Runs from the first character of the first token to the end of the last one, so comments between
// the tokens are kept.
QString Reader::textOf(qsizetype first, qsizetype last) const
{
    const qsizetype start = tok(first).start;
    qsizetype end = tok(last).end;
    // A "--" comment on the line of the last token belongs to it.
    qsizetype i = end;
    const qsizetype limit = last + 1 < size() ? tok(last + 1).start : m_text.size();
    while (i < limit && (m_text.at(i) == u' ' || m_text.at(i) == u'\t'))
        ++i;
    if (i + 1 < limit && m_text.at(i) == u'-' && m_text.at(i + 1) == u'-') {
        while (i < limit && !isLineBreak(m_text.at(i)))
            ++i;
        end = i;
    }
    return m_text.mid(start, end - start);
}

void Reader::addAssignment(AsnModule &module, qsizetype lhs, qsizetype assign, qsizetype last, bool macro)
{
    AsnAssignment a;
    a.name = word(lhs).toString();
    a.line = tok(lhs).line;
    a.text = textOf(lhs, last);
    // Parameterized only when "{" directly follows the name, as in "Pair{T} ::= SEQUENCE {...}".
    a.parameterized = is(lhs + 1, u"{");
    // A governor stands between the name (and its parameters) and "::=".
    qsizetype afterName = lhs + 1;
    // When the parameter list has its partner, the governor check starts after the closing brace.
    if (a.parameterized && tok(lhs + 1).match > lhs + 1)
        afterName = tok(lhs + 1).match + 1;
    // Tokens remain between the name and "::="; example: "maxSize INTEGER ::= 10" has INTEGER
    // there.
    const bool governed = afterName < assign;
    const bool braceValue = is(assign + 1, u"{");
    QString governorWord;
    if (governed) {
        // The last word of the governor ("DSRC.MY-CLASS" is a class, "DSRC.Count" a type).
        qsizetype g = assign - 1;
        if (tok(g).kind == Kind::Close && tok(g).match > afterName)
            g = tok(g).match - 1;
        if (isWord(g))
            governorWord = word(g).toString();
        // "NAME MACRO ::=" is a macro even when the right side does not start with BEGIN.
        if (g >= afterName && isWord(afterName) && word(afterName) == u"MACRO")
            governorWord = u"MACRO"_s;
    }
    // Examples: "MY-CLASS" is a class governor; "INTEGER" is in capitalTypes and "Count" has
    // lower-case letters, so neither is.
    const bool classGovernor = !governorWord.isEmpty() && !hasLowerCase(governorWord)
                               && !capitalTypes().contains(governorWord);
    if (macro || governorWord == u"MACRO") {
        a.kind = AsnAssignment::Kind::Macro;
    } else if (!governed) {
        // The text of the token after "::=", whatever its kind; empty when the assignment ends at
        // "::=".
        const QString rhs = assign + 1 <= last ? word(assign + 1).toString() : QString();
        const bool classText = rhs == u"CLASS" || rhs == u"TYPE-IDENTIFIER" || rhs == u"ABSTRACT-SYNTAX";
        // Only a right side made of the one known class name counts, as in "Alias ::= MY-CLASS".
        const bool knownClass = assign + 1 == last && m_classes.contains(rhs);
        a.kind = (classText || knownClass) ? AsnAssignment::Kind::Class : AsnAssignment::Kind::Type;
        if (a.kind == AsnAssignment::Kind::Class)
            m_classes.insert(a.name);
        // Example: "foo ::= 5" has a lower-case name and no type, so it is kept as a value with a
        // problem.
        if (a.kind == AsnAssignment::Kind::Type && startsLower(a.name)) {
            problem(a.line, u"\""_s + a.name + u"\" has no type before \"::=\"; read as a value"_s);
            a.kind = AsnAssignment::Kind::Value;
        }
    } else if (startsLower(a.name)) {
        a.kind = classGovernor ? AsnAssignment::Kind::Object : AsnAssignment::Kind::Value;
    } else {
        // Examples: "Sizes INTEGER ::= {1 | 2}" is a value set, "Objs MY-CLASS ::= {...}" an
        // object set.
        a.kind = classGovernor ? AsnAssignment::Kind::ObjectSet : AsnAssignment::Kind::ValueSet;
    }
    Q_UNUSED(braceValue);
    // The assignment is still added, with its text ending at "::=".
    if (last <= assign)
        problem(a.line, u"\""_s + a.name + u"\" has nothing after \"::=\""_s);
    module.assignments.append(std::move(a));
}

// EXPORTS or IMPORTS from `pos` (the keyword) to ";" or `limit`. Returns where reading goes on.
qsizetype Reader::readList(AsnModule &module, qsizetype pos, qsizetype limit, bool imports)
{
    const int line = tok(pos).line;
    const QString keyword = word(pos).toString();
    ++pos;
    QStringList names;
    bool closed = false;
    bool strayNoted = false;
    // Any EXPORTS clause, even an empty "EXPORTS;", clears the export-all flag; only "ALL" sets it
    // back.
    if (!imports)
        module.exportsAll = false;
    while (pos < limit) {
        if (is(pos, u";")) {
            closed = true;
            ++pos;
            break;
        }
        if (imports && is(pos, u"FROM")) {
            AsnImport import;
            import.line = tok(pos).line;
            ++pos;
            if (pos < limit && isWord(pos)) {
                import.module = word(pos).toString();
                ++pos;
                // The object identifier after the module name is skipped only when it holds no
                // structural token and closes before the limit.
                if (pos < limit && is(pos, u"{") && canJump(pos) && tok(pos).match < limit) {
                    pos = tok(pos).match + 1;
                } else if (pos < limit && isWord(pos) && startsLower(word(pos)) && !is(pos + 1, u",")
                           && !is(pos + 1, u"FROM") && !is(pos + 1, u"{") && pos + 1 < limit) {
                    ++pos; // a value naming the module, not an imported name
                }
                // "WITH SUCCESSORS" and "WITH DESCENDANTS" after the module reference are passed
                // over.
                if (is(pos, u"WITH") && (is(pos + 1, u"SUCCESSORS") || is(pos + 1, u"DESCENDANTS")) && pos + 1 < limit)
                    pos += 2;
            } else {
                problem(import.line, u"FROM without a module name"_s);
            }
            import.names = names;
            names.clear();
            if (!import.module.isEmpty())
                module.imports.append(import);
            continue;
        }
        if (isWord(pos)) {
            const QString w = word(pos).toString();
            if (!imports && w == u"ALL")
                module.exportsAll = true;
            else if (imports)
                names.append(w);
            else
                module.exports.append(w);
            ++pos;
            // A parameterized reference is written "Name{}".
            if (pos < limit && is(pos, u"{") && tok(pos).match > pos && tok(pos).match < limit)
                pos = tok(pos).match + 1;
            continue;
        }
        // Commas pass silently; of other stray tokens only the first in a list is reported.
        if (!is(pos, u",") && !strayNoted) {
            problem(tok(pos).line, u"unexpected \""_s + word(pos).toString() + u"\" in "_s + keyword + u"; ignored"_s);
            strayNoted = true;
        }
        ++pos;
    }
    // The list ran into the limit, which is the left side of the first assignment, without a ";".
    if (!closed)
        problem(line, keyword + u" is not closed by \";\""_s);
    // Names after the last FROM have no module and are dropped.
    if (!names.isEmpty())
        problem(line, u"imported names without FROM: "_s + names.join(u", "_s));
    return pos;
}

// The body of a module from `bodyStart`; *next receives where the next module may start.
void Reader::readModule(AsnModule &module, qsizetype bodyStart, qsizetype *next)
{
    // The "::=" of every assignment, and the end of the body.
    std::vector<qsizetype> assigns;
    // Parallel to assigns: the END of a macro body, or -1.
    std::vector<qsizetype> macroEnds;
    qsizetype end = -1;
    qsizetype i = bodyStart;
    *next = size();
    while (i < size()) {
        const Token &t = tok(i);
        // Only groups without any structural token are jumped, so no "::=", END or DEFINITIONS is
        // passed over.
        if (t.kind == Kind::Open && canJump(i)) {
            i = t.match + 1;
            continue;
        }
        if (t.kind == Kind::Assign) {
            assigns.push_back(i);
            macroEnds.push_back(-1);
            // "::= BEGIN" opens a macro body, and the next END closes it, not the module.
            if (is(i + 1, u"BEGIN")) {
                // A macro's body runs to its own END.
                qsizetype k = i + 2;
                while (k < size() && !is(k, u"END"))
                    ++k;
                // Without an END the macro runs to the last token, and i moves past the end, so
                // the loop stops.
                macroEnds.back() = k < size() ? k : size() - 1;
                i = k + 1;
                continue;
            }
        } else if (t.kind == Kind::Word) {
            const QStringView w = word(i);
            // The first END outside a macro body ends the module.
            if (w == u"END") {
                end = i;
                *next = i + 1;
                break;
            }
            if (w == u"DEFINITIONS") {
                // A DEFINITIONS before any END starts the next module; the body ends where that
                // header starts, and every "::=" from there on is dropped.
                end = headerStart(i, bodyStart);
                while (!assigns.empty() && assigns.back() >= end) {
                    assigns.pop_back();
                    macroEnds.pop_back();
                }
                *next = end;
                problem(lineOf(end), u"module "_s + module.name + u" has no END before the next module"_s);
                break;
            }
        }
        ++i;
    }
    // The tokens ran out without an END.
    if (end < 0) {
        end = size();
        if (!m_headerless)
            problem(lineOf(size()), u"module "_s + module.name + u" has no END"_s);
    }

    // Where each assignment's left side starts.
    std::vector<qsizetype> starts(assigns.size(), -1);
    qsizetype pos = bodyStart;
    // EXPORTS and IMPORTS come first; they end at ";" or at the first assignment.
    const auto lhsOf = [&](size_t j, qsizetype low) -> qsizetype {
        const qsizetype a = assigns[j];
        const qsizetype u1 = unitBack(a - 1, low);
        if (u1 < 0)
            return -1;
        const bool macro = isWord(u1) && word(u1) == u"MACRO";
        const qsizetype u0 = unitBack(u1 - 1, low);
        // "name Type ::=" (a value or an object), "Name Type ::= { ... }" (a set) or a macro.
        // A value never starts with a type ("SEQUENCE", "Foo"): then the lower-case word
        // before the name ends the assignment before.
        const bool braceValue = is(a + 1, u"{");
        static const QSet<QString> capitalValues = {u"TRUE"_s, u"FALSE"_s, u"NULL"_s, u"PLUS-INFINITY"_s,
                                                    u"MINUS-INFINITY"_s, u"NOT-A-NUMBER"_s};
        // A type is an upper-case word after "::=" that is not followed by "." and not one of the
        // capital values, with an upper-case unit before "::="; example: "x BOOLEAN ::= TRUE" is
        // still a value.
        const bool typeFollows = isWord(a + 1) && startsUpper(word(a + 1)) && !is(a + 2, u".")
                                 && !capitalValues.contains(word(a + 1).toString()) && startsUpper(word(u1));
        // u0 is taken for a macro, for a lower-case name when no type follows, or for an
        // upper-case name before a brace value when u1 is not lower-case, as in "Sizes INTEGER ::=
        // {1 | 2}".
        if (u0 >= 0 && !reservedWords().contains(word(u0).toString())
            && (macro || (startsLower(word(u0)) && !typeFollows)
                || (braceValue && startsUpper(word(u0)) && !startsLower(word(u1)))))
            return u0;
        // A keyword is no name: "SEQUENCE ::=" is the remains of something broken.
        return reservedWords().contains(word(u1).toString()) ? -1 : u1;
    };
    // The lists end at the first left side, or at the first "::=" when it has no name.
    const qsizetype firstLhs = assigns.empty() ? end : lhsOf(0, bodyStart);
    const qsizetype listLimit = firstLhs < 0 ? assigns.front() : firstLhs;
    // Each pass reads one EXPORTS or IMPORTS clause; a repeated clause is read again into the same
    // module.
    while (pos < listLimit && (is(pos, u"EXPORTS") || is(pos, u"IMPORTS")))
        pos = readList(module, pos, listLimit, is(pos, u"IMPORTS"));

    // Each left side is searched only after the previous "::=" (or the previous macro's END), so
    // it never reaches back into the assignment before.
    qsizetype low = pos;
    for (size_t j = 0; j < assigns.size(); ++j) {
        starts[j] = lhsOf(j, low);
        low = macroEnds[j] >= 0 ? macroEnds[j] + 1 : assigns[j] + 1;
    }
    // Text between the lists and the first assignment, or an assignment without a name.
    const qsizetype firstStart = assigns.empty() ? end : (starts[0] < 0 ? assigns[0] : starts[0]);
    // Only the first stray token is reported; the tokens up to the first assignment are not read.
    if (pos < firstStart)
        problem(tok(pos).line, u"unexpected \""_s + word(pos).toString() + u"\" before the first assignment; ignored"_s);

    QSet<QString> seen;
    for (size_t j = 0; j < assigns.size(); ++j) {
        const qsizetype a = assigns[j];
        if (starts[j] < 0) {
            problem(tok(a).line, u"\"::=\" without a name before it; skipped"_s);
            continue;
        }
        // The last token is the macro's END, the token before the next left side (or before the
        // next "::=" when that has no name), or the token before the module's END.
        qsizetype last;
        if (macroEnds[j] >= 0)
            last = macroEnds[j];
        else if (j + 1 < assigns.size())
            last = (starts[j + 1] >= 0 ? starts[j + 1] : assigns[j + 1]) - 1;
        else
            last = end - 1;
        // An empty right side still gets a span that ends at "::=", and addAssignment reports it.
        last = std::max(last, a);
        addAssignment(module, starts[j], a, last, macroEnds[j] >= 0);
        AsnAssignment &added = module.assignments.last();
        // An opener without its partner in this assignment: the text is handed on as
        // written (the engine reports it), but the module around it is still read.
        for (qsizetype k = a + 1; k <= last; ++k) {
            const Token &t = tok(k);
            if ((t.kind == Kind::Open || t.kind == Kind::Close) && (t.match < a || t.match > last)) {
                problem(t.line, u"unbalanced \""_s + word(k).toString() + u"\" in "_s + added.name);
                break;
            }
        }
        const QString key = added.name;
        // Duplicates are dropped only among types and values and only within one module; later
        // classes, objects and sets of a repeated name are kept.
        if (added.kind == AsnAssignment::Kind::Type || added.kind == AsnAssignment::Kind::Value) {
            if (seen.contains(key)) {
                problem(added.line, key + u" is assigned again in module "_s + module.name
                                     + u"; the first assignment is kept"_s);
                module.assignments.removeLast();
                continue;
            }
            seen.insert(key);
        }
        // These kinds stay in module.assignments; the note only tells the caller they are not
        // converted.
        switch (added.kind) {
        case AsnAssignment::Kind::Class:
            note(added.line, u"information object class "_s + key + u" skipped"_s);
            break;
        case AsnAssignment::Kind::Object:
            note(added.line, u"information object "_s + key + u" skipped"_s);
            break;
        case AsnAssignment::Kind::ObjectSet:
            note(added.line, u"information object set "_s + key + u" skipped"_s);
            break;
        case AsnAssignment::Kind::ValueSet:
            note(added.line, u"value set "_s + key + u" skipped"_s);
            break;
        case AsnAssignment::Kind::Macro:
            note(added.line, u"macro "_s + key + u" skipped"_s);
            break;
        case AsnAssignment::Kind::Type:
        case AsnAssignment::Kind::Value:
            break;
        }
    }
}

// The overflow line is appended directly, so it is neither counted nor cut off by the limit.
QList<AsnModule> Reader::run()
{
    QList<AsnModule> modules = readAll();
    if (m_noteCount > MaxNotes)
        m_problems->append(m_file + u": "_s + QString::number(m_noteCount - MaxNotes) + u" more notes not shown"_s);
    return modules;
}

QList<AsnModule> Reader::readAll()
{
    QList<AsnModule> modules;
    // Checked before tokenizing, so an over-long text gives no modules and no tokens.
    if (m_text.size() > AsnModuleReader::MaxInputLength) {
        problem(1, u"the file is too large to read ("_s + QString::number(m_text.size()) + u" characters)"_s);
        return modules;
    }
    tokenize();
    pairBrackets();

    qsizetype i = 0;
    while (i < size()) {
        // The next header at this level.
        qsizetype d = i;
        // A linear search; a quoted "DEFINITIONS" does not count.
        while (d < size() && !is(d, u"DEFINITIONS"))
            ++d;
        if (d >= size()) {
            // Only when no module came before and the text holds at least one "::=", BEGIN, END or
            // DEFINITIONS. Example: "dir/foo.v2.asn" gives a module named "foo.v2".
            if (modules.isEmpty() && m_structural[static_cast<size_t>(size())] > 0) {
                // Loose assignments without a header: one module named after the file.
                AsnModule module;
                module.name = QFileInfo(m_file).completeBaseName();
                module.file = m_file;
                module.line = 1;
                note(1, u"no module header; the assignments are read as module "_s + module.name);
                qsizetype next = 0;
                m_headerless = true;
                readModule(module, i, &next);
                m_headerless = false;
                modules.append(std::move(module));
                i = next;
                continue;
            }
            // Reached when a module has been read or nothing structural is left; the remaining
            // tokens are ignored.
            if (i < size())
                problem(tok(i).line, u"text after the last module ignored"_s);
            break;
        }
        const qsizetype h = headerStart(d, i);
        if (h > i)
            problem(tok(i).line, u"text before module header ignored"_s);
        AsnModule module;
        module.file = m_file;
        module.line = tok(d).line;
        // The name must start with an upper-case letter; otherwise the module is named after its
        // line, as "Module12".
        if (h < d && startsUpper(word(h))) {
            module.name = word(h).toString();
        } else {
            module.name = u"Module"_s + QString::number(module.line);
            problem(module.line, u"a module without a name; called "_s + module.name);
        }
        qsizetype k = d + 1;
        // "[EXPLICIT|IMPLICIT|AUTOMATIC TAGS] [EXTENSIBILITY IMPLIED] ::= BEGIN"
        while (k < size() && k < d + 8 && tok(k).kind == Kind::Word && !is(k, u"BEGIN")
               && !is(k, u"DEFINITIONS")) {
            const QStringView w = word(k);
            if (w == u"EXPLICIT" || w == u"IMPLICIT" || w == u"AUTOMATIC")
                module.tagging = w.toString();
            ++k;
        }
        // A missing "::=" or BEGIN is reported, and the body is read from wherever the header
        // stopped.
        if (is(k, u"::="))
            ++k;
        else
            problem(module.line, u"\"::=\" missing after DEFINITIONS of "_s + module.name);
        if (is(k, u"BEGIN"))
            ++k;
        else
            problem(module.line, u"BEGIN missing in the header of "_s + module.name);
        qsizetype next = size();
        readModule(module, k, &next);
        modules.append(std::move(module));
        // The larger of the two keeps i from moving back before the body just read.
        i = std::max(next, k);
    }
    return modules;
}

} // namespace

// With null notes, notes are discarded. With null problems, problems go to the notes list when
// there is one and are discarded otherwise.
QList<AsnModule> AsnModuleReader::read(const QString &text, const QString &fileName, QStringList *notes,
                                       QStringList *problems)
{
    QStringList ignored, ignoredProblems;
    QStringList *n = notes ? notes : &ignored;
    Reader reader(text, fileName, n, problems ? problems : notes ? notes : &ignoredProblems);
    return reader.run();
}

} // namespace tessera::asn
