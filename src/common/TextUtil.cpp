/*
 * Tests and maps text by each character's Windows-1252 code. The anonymous helpers classify a code
 * (trim set, blank set, characters dropped from tag names) or map it (XML entity, ASCII spelling),
 * and the public functions build on them. XmlEscape feeds MakeTagName, and TrimSmart is
 * TrimAllLeft followed by TrimAllRight. NodeStamp formats its number through FormatNodeSerial.
 * Nothing keeps state.
 */
#include "TextUtil.h"

#include "Cp1252.h"
#include "ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/statvfs.h>

#include <utility>

namespace tessera {

using namespace Qt::StringLiterals;

namespace {

int codeOf(QChar c)
{
    return cp1252::code(c);
}

bool inTrimSet(QChar c)
{
    // The trim set is codes 7 through 32 (tab, line feed, carriage return and space among them)
    // plus 160, 173 and 182. A character the code page lacks has code 63 and is never trimmed.
    const int k = codeOf(c);
    return (k >= 7 && k <= 32) || k == 160 || k == 173 || k == 182;
}

bool inBlankTestSet(QChar c)
{
    const int k = codeOf(c);
    // Unlike the trim set, this set leaves out 8, 10, 12, 13 and 182, so a line feed or carriage
    // return is not blank.
    return k == 7 || k == 9 || k == 11 || (k >= 14 && k <= 32) || k == 160 || k == 173;
}

bool removedFromTagName(QChar c)
{
    // The labels are compared with the code, so any character outside Windows-1252 (code 63, which
    // is '?') is removed as well.
    switch (codeOf(c)) {
    case '#': case '(': case ')': case '&': case '>': case '<': case ';': case ':':
    case '!': case '@': case '$': case '%': case '^': case '*': case '?': case '/':
    case '\\': case '|': case '`': case '~': case '[': case ']': case '{': case '}':
        return true;
    default:
        return false;
    }
}

QString xmlEntity(QChar c)
{
    switch (c.unicode()) {
    case u'"': return u"&quot;"_s;
    case u'\'': return u"&apos;"_s;
    case u'&': return u"&amp;"_s;
    case u'<': return u"&lt;"_s;
    case u'>': return u"&gt;"_s;
    default: return QString(c);
    }
}

QLatin1StringView plainAscii(int k)
{
    // ToPlainAscii handles codes below 127 itself. Code 127 and any unlisted code fall through the
    // switch and the ranges to "#"; for example, 201 becomes "E" and 128 becomes "#".
    if (k < 127)
        return {};
    switch (k) {
    case 133: return "..."_L1;
    case 145: case 146: case 180: return "'"_L1;
    case 147: case 148: case 171: case 187: return "\""_L1;
    case 160: case 182: return " "_L1;
    case 162: case 169: case 231: return "c"_L1;
    case 165: return "Y"_L1;
    case 173: return "-"_L1;
    case 181: case 249: case 250: case 251: case 252: return "u"_L1;
    case 183: return "."_L1;
    case 188: return "1/4"_L1;
    case 189: return "1/2"_L1;
    case 190: return "3/4"_L1;
    case 191: return "?"_L1;
    case 198: return "AE"_L1;
    case 199: return "C"_L1;
    case 208: return "E"_L1;
    case 209: return "N"_L1;
    case 215: return "x"_L1;
    case 216: return "O"_L1;
    case 222: return "Th"_L1;
    case 223: return "S"_L1;
    case 230: return "ae"_L1;
    case 240: return "eth"_L1;
    case 241: return "n"_L1;
    case 247: return "/"_L1;
    case 248: return "o"_L1;
    case 253: case 255: return "y"_L1;
    case 254: return "th"_L1;
    default: break;
    }
    if (k >= 192 && k <= 197) return "A"_L1;
    if (k >= 200 && k <= 203) return "E"_L1;
    if (k >= 204 && k <= 207) return "I"_L1;
    if (k >= 210 && k <= 214) return "O"_L1;
    if (k >= 217 && k <= 220) return "U"_L1;
    if (k >= 224 && k <= 229) return "a"_L1;
    if (k >= 232 && k <= 235) return "e"_L1;
    if (k >= 236 && k <= 239) return "i"_L1;
    if (k >= 242 && k <= 246) return "o"_L1;
    return "#"_L1;
}

} // namespace

QString XmlEscape(const QString &text)
{
    // Most names and comments need nothing changed: hand them back shared, without a copy.
    bool unchanged = true;
    // The first pass stops at the first character that needs changing. A lone hyphen, or a hyphen
    // at the very end, does not count.
    for (qsizetype i = 0; i < text.size() && unchanged; ++i) {
        switch (text.at(i).unicode()) {
        case u'"': case u'\'': case u'&': case u'<': case u'>': unchanged = false; break;
        case u'-': unchanged = i + 1 >= text.size() || text.at(i + 1) != u'-'; break;
        default: break;
        }
    }
    if (unchanged)
        return text;
    QString out;
    out.reserve(text.size());
    // Only a hyphen written as "-" counts as the first of a pair, so in a run of hyphens
    // every second one becomes "X-" and "--" never reaches the output.
    bool previousWasPlainHyphen = false;
    // For example, "a--b" gives "a-X-b".
    for (const QChar c : text) {
        if (c == u'-') {
            if (previousWasPlainHyphen) {
                out += u"X-"_s;
                previousWasPlainHyphen = false;
            } else {
                out += c;
                previousWasPlainHyphen = true;
            }
            continue;
        }
        previousWasPlainHyphen = false;
        // Most characters need no entity: appending them directly spares a string apiece.
        switch (c.unicode()) {
        case u'"': case u'\'': case u'&': case u'<': case u'>': out += xmlEntity(c); break;
        default: out += c; break;
        }
    }
    return out;
}

QString MakeTagName(const QString &text)
{
    const QString escaped = XmlEscape(text);
    QString out;
    out.reserve(escaped.size());
    // Escaping comes first, so the entity's '&' and ';' are dropped here: "a & b" becomes "a &amp;
    // b" and then "a-amp-b".
    for (const QChar c : escaped) {
        if (c == u' ')
            out += u'-';
        else if (!removedFromTagName(c))
            out += c;
    }
    // QString::replace does not rescan what it has written, so "---" becomes "-x-".
    out.replace(u"--"_s, u"-x"_s);
    return out;
}

QString ToNamespacePrefix(const QString &text)
{
    // The order matters: "XLRMS." must go before "LRMS.", and "." last of all.
    static const std::pair<QLatin1StringView, QLatin1StringView> prefixes[] = {
        {"ATIS."_L1, "atis:"_L1},   {"TMDD."_L1, "tmdd:"_L1}, {"TCIP."_L1, "tcip:"_L1},
        {"IM."_L1, "im:"_L1},       {"DSRC."_L1, "dsrc:"_L1}, {"ITIS."_L1, "itis:"_L1},
        {"ITS."_L1, "its:"_L1},     {"XLRMS."_L1, "lrms:"_L1}, {"LRMS."_L1, "lrms:"_L1},
        {"."_L1, ":"_L1},
    };
    // Every prefix ends in ".": a name without one is left as it is, unread.
    if (!text.contains(u'.'))
        return text;
    QString out = text;
    // Each pair is applied to the whole text in turn: "XLRMS.Point" becomes "lrms:Point" before
    // the "LRMS." pair can leave an X in front, and the final pair turns every remaining dot into
    // ":".
    for (const auto &[from, to] : prefixes)
        out.replace(from, to, Qt::CaseSensitive);
    return out;
}

QString TrimAllLeft(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && inTrimSet(text.at(first)))
        ++first;
    return text.mid(first);
}

QString TrimAllRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && inTrimSet(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString TrimSmart(const QString &text)
{
    return TrimAllRight(TrimAllLeft(text));
}

QStringView TrimSmartView(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && inTrimSet(text.at(first)))
        ++first;
    while (end > first && inTrimSet(text.at(end - 1)))
        --end;
    return text.sliced(first, end - first);
}

bool IsBlankChar(const QString &oneCharacter)
{
    // Only the first character is tested; an empty text is not blank.
    return !oneCharacter.isEmpty() && inBlankTestSet(oneCharacter.at(0));
}

QString ToPlainAscii(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the 16-bit range is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const int k = codeOf(c);
        // Code 96 becomes an apostrophe, and every other code below 127 passes through as the
        // character of that code.
        if (k == 96)
            out += u'\'';
        else if (k < 127)
            out += QChar(static_cast<char16_t>(k)); // unrepresentable ones come out as "?"
        else
            out += plainAscii(k);
    }
    return out;
}

bool StartsUpperCase(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    // A character without case equals its own upper case, so "1abc" also counts as starting upper
    // case.
    return first == first.toUpper();
}

QString LowerFirstChar(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    out[0] = out.at(0).toLower();
    return out;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A folder is not a file here: for a folder FileExists gives false, and IsReadOnlyOrMissing
    // then gives true.
    return info.exists() && !info.isDir();
}

bool IsReadOnlyOrMissing(const QString &path)
{
    if (!FileExists(path))
        return true;
    // The owner's write bit stands for the read-only attribute; whether this process
    // could write anyway (as root, say) is not the question.
    return !QFileInfo(path).permission(QFileDevice::WriteOwner);
}

QString NodeStamp()
{
    const QString folder = programFolder();

    QString mountPoint = QStorageInfo(folder).rootPath();
    // rootPath is empty when QStorageInfo finds no file system for the folder.
    if (mountPoint.isEmpty())
        mountPoint = u"/"_s;

    qint32 serial = 0;
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(folder).constData(), &fs) == 0)
        serial = static_cast<qint32>(static_cast<quint32>(fs.f_fsid));

    return mountPoint + FormatNodeSerial(static_cast<qint64>(serial) * 7);
}

QString FormatNodeSerial(qint64 product)
{
    const bool negative = product < 0;
    // Negating in unsigned arithmetic keeps even the lowest qint64 from overflowing.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(product) : static_cast<quint64>(product);
    // "#" places show significant digits only and zero has none, so 0 gives "--".
    const QString digits = magnitude == 0 ? QString() : QString::number(magnitude);

    // Digits are grouped in fours from the right. For example, 123456789 gives "1-2345-6789", and
    // 12345 gives "-1-2345" with an empty front.
    const qsizetype n = digits.size();
    const QString last = digits.right(4);
    const QString middle = n > 4 ? digits.mid(qMax<qsizetype>(0, n - 8), qMin<qsizetype>(4, n - 4))
                                 : QString();
    const QString front = n > 8 ? digits.left(n - 8) : QString();

    QString out;
    if (negative)
        out += u'-';
    out += front + u'-' + middle + u'-' + last;
    return out;
}

QStringView TrimBlanksView(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text.at(first) == u' ')
        ++first;
    while (end > first && text.at(end - 1) == u' ')
        --end;
    return text.sliced(first, end - first);
}

QString TrimBlanks(const QString &text)
{
    const QStringView trimmed = TrimBlanksView(text);
    // When nothing was trimmed, the view covers the whole text and the original QString is
    // returned, sharing its data.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

} // namespace tessera
