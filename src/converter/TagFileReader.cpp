/*
 * Turns a tag file into ReaderEvents for one Renderer. process() checks the source, detects its
 * encoding and reads it with LineReader, splitting each line at its first ": " and its end marker
 * into tag, content and end part. Comment lines may set the time stamp or close a record, and an
 * entry without an end marker is joined with the lines after it. Once the file is open, a run
 * sends an opening flush first and, unless the renderer stops it or reading fails, a closing flush
 * last.
 */
#include "TagFileReader.h"

#include "LineReader.h"
#include "Renderer.h"
#include "RunReport.h"
#include "TextUtil.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessera::converter {

namespace {

// UTF-16 like the lines they are searched in, which takes the faster search.
constexpr QStringView kSpacedEndMarker(u" <End>");
constexpr QStringView kCreationStamp(u"# Date of creation: ");
constexpr QStringView kNextRecord(u"# next record");
const QLatin1StringView kCrLf("\r\n");

QString number(qint64 n)
{
    return QString::number(n);
}

// The end part of a tag line: nearly always one of two texts, which are shared rather than
// copied out of every line.
QString endPart(QStringView rest)
{
    static const QString bare = QStringLiteral("End>");
    static const QString spaced = QStringLiteral("<End>");
    // For "Title: Foo <End>" the rest is "End>" when end points at the '<' (plain marker) and
    // "<End>" when it points at the blank before it, hence these two shared texts.
    if (rest == bare)
        return bare;
    if (rest == spaced)
        return spaced;
    return rest.toString();
}

// Copies `text` into `target`, reusing target's memory when nobody else shares it.
void assignView(QString &target, QStringView text)
{
    // A target still shared with another holder is replaced, leaving that copy as it was; an
    // unshared one is resized in place, so its capacity carries over from line to line.
    if (!target.isDetached()) {
        target = text.toString();
        return;
    }
    target.resize(text.size());
    std::copy(text.begin(), text.end(), target.begin());
}

QStringView trimmedBlanks(QStringView text)
{
    // Only U+0020 counts here, unlike trimmedSmart; both return a narrower view and copy nothing.
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// TrimSmart's set: codes 7 to 32, 160, 173 and 182, which are those characters themselves.
bool inSmartTrimSet(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 7 && u <= 32) || u == 160 || u == 173 || u == 182;
}

QStringView trimmedSmart(QStringView text)
{
    while (!text.isEmpty() && inSmartTrimSet(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && inSmartTrimSet(text.back()))
        text.chop(1);
    return text;
}

// The 1-based positions of the first ": " and of the first end marker: the reader's hot path,
// run on every line of files of gigabytes.
void findMarkers(const QString &line, bool spacedEnd, qsizetype &separator, qsizetype &end)
{
    // Only the first match of each counts, so each is searched on its own: the separator
    // near the start with a plain loop, the end marker with the vectorised character search.
    const QStringView text(line);
    const qsizetype n = text.size();
    const char16_t *p = text.utf16();
    separator = 0;
    // Stops one short of the end so that p[i + 1] stays in range; separator is the colon's 1-based
    // position, 6 in "Title: Foo", and 0 when there is none.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (p[i] == u':' && p[i + 1] == u' ') {
            separator = i + 1;
            break;
        }
    }
    end = 0;
    for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i + 1)) {
        // end stays 0 when no marker qualifies; in spaced mode a marker with no blank before it is
        // passed over and the search goes on.
        if (i + 4 < n && p[i + 1] == u'E' && p[i + 2] == u'n' && p[i + 3] == u'd' && p[i + 4] == u'>') {
            if (!spacedEnd) {
                end = i + 1;
                break;
            }
            if (i > 0 && p[i - 1] == u' ') {
                end = i; // the blank before the marker
                break;
            }
        }
    }
}

// Keeps the busy pointer and the progress bar up for exactly as long as a run reads.
class BusyGuard {
public:
    explicit BusyGuard(RunReport &report) : m_report(report) { m_report.setBusy(true); }
    // Runs on every return path of process(), early ones included, hiding the bar with a negative
    // maximum.
    ~BusyGuard()
    {
        m_report.progress(0, -1);
        m_report.setBusy(false);
    }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    RunReport &m_report;
};

} // namespace

TagFileReader::TagFileReader(const ReaderOptions &options, RunReport &report,
                             std::function<void(const QString &)> toLog)
    : m_options(options), m_report(report), m_toLog(std::move(toLog))
{
}

QString TagFileReader::trimBlanks(const QString &text)
{
    return TrimBlanks(text);
}

QString TagFileReader::trimSmart(const QString &raw)
{
    return TrimSmart(raw);
}

void TagFileReader::status(const QString &text)
{
    m_report.setStatus(text);
}

void TagFileReader::log(const QString &text)
{
    if (m_verbose && m_toLog)
        m_toLog(text);
}

void TagFileReader::reportProgress(bool force)
{
    // Moving the bar on every line would cost more than reading the line.
    if (!force && m_counters.characters < m_nextProgress)
        return;
    m_report.progress(m_counters.characters, m_counters.fileSize);
    // The step is a five-hundredth of the file, at least 1: for 1,000,000 characters the bar moves
    // every 2,000, and a file under 500 characters still advances.
    m_nextProgress = m_counters.characters + std::max<qint64>(1, m_counters.fileSize / 500);
}

TagFileReader::Result TagFileReader::process(const QString &path, const QString &shownPath, Renderer &renderer)
{
    const QFileInfo info(path);
    // This check comes before the BusyGuard, so a missing source leaves the pointer and the bar
    // untouched.
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        status(QStringLiteral("You need to enter a file to process first."));
        return Result::SourceMissing;
    }
    BusyGuard busy(m_report);
    m_verbose = m_options.verbose;
    m_error.clear();

    status(QLatin1String("Processing the file :") + kCrLf + shownPath);
    m_counters = RunCounters{};
    m_counters.fileSize = info.size();
    status(m_report.status() + QLatin1String(" [") + number(m_counters.fileSize) + QLatin1String(" Chars]"));

    // An installed opener supplies the device; without one, a plain QFile reads the path.
    const std::unique_ptr<QIODevice> device = m_open ? m_open(path) : std::make_unique<QFile>(path);
    QIODevice &file = *device;
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return Result::OpenFailed;
    }
    // Detection leaves the device where the text begins, after any byte-order mark, so the
    // LineReader below starts there.
    const std::optional<LineReader::Detected> encoding = LineReader::detect(file);
    if (!encoding) {
        m_error = file.errorString();
        return Result::OpenFailed;
    }
    m_nextProgress = 0;
    reportProgress(true);
    m_timeStamp.clear();

    RunCounters &c = m_counters;
    ReaderEvent event;
    event.kind = ReaderEvent::Kind::OpeningFlush;
    // The opening flush goes out before any line is read, with cnt still 0.
    renderer.output(event);

    LineReader reader(file, encoding->encoding);
    QString line;
    QString next;
    bool fatal = false;
    while (reader.readLine(line)) {
        ++c.lineNumber;
        // Counts UTF-16 units without the line end, so the total falls short of the file size; the
        // progress call after the closing flush makes up the difference.
        c.characters += line.size();
        if (m_verbose) {
            log(QLatin1String("#####  Raw Line ") + number(c.lineNumber) + QLatin1String(" is: "));
            log(line.isEmpty() ? QStringLiteral(" Completly blank (and will be skipped).") : line);
        }
        const bool blank = line.isEmpty();
        bool skip = false;
        qsizetype separator = 0;
        qsizetype end = 0;
        if (!blank) {
            findMarkers(line, m_options.spaceInEndTag, separator, end);
            if (line.at(0) == u'#') {
                // A comment line holding both a separator and an end marker carries a tag. Without
                // doTags it is skipped; otherwise its first two characters are removed and the
                // markers are found again, this time always with the spaced end marker.
                if (separator > 0 && end > 0) {
                    const QString head = QLatin1String("Tag found inside comment on record ") + number(c.recordNumber)
                        + QLatin1String(" on line ") + number(c.lineNumber) + kCrLf;
                    if (!m_options.doTags) {
                        const QString message = head + QLatin1String(" - will be treated as comment and SKIPPED. ");
                        status(message);
                        log(message);
                        skip = true;
                    } else {
                        const QString message = head + QLatin1String(" - data will be processed ");
                        status(message);
                        log(message);
                        line.remove(0, 2);
                        findMarkers(line, true, separator, end);
                    }
                } else {
                    skip = true;
                    // The text after the stamp becomes the time stamp and restarts record
                    // numbering at 1. A line that also holds "# next record" then flushes record 1
                    // and moves on to 2.
                    const qsizetype stamp = line.indexOf(kCreationStamp);
                    if (stamp >= 0) {
                        m_timeStamp = line.mid(stamp + kCreationStamp.size());
                        c.recordNumber = 1;
                        log(QLatin1String("Using a time stamp of: ") + m_timeStamp);
                    }
                    if (line.contains(kNextRecord)) {
                        event.kind = ReaderEvent::Kind::RecordFlush;
                        assignView(event.tag, u"flush");
                        event.cnt = c.recordNumber;
                        renderer.output(event);
                        ++c.recordNumber;
                    }
                }
            }
        }
        if (!blank && !skip) {
            // An end marker before the separator, as in "a <End> b: c", makes the line bad; it is
            // counted for the closing stats and dropped.
            if (separator > end && end > 0) {
                ++c.badLines;
                const QString message = QLatin1String("Line ") + number(c.lineNumber)
                    + QLatin1String(" appears to be invaild (strange tag marks) and was skipped, it was: ") + line;
                status(message);
                log(message);
            } else if (separator > end && end == 0) {
                // A multi-line entry: only the spaced marker closes it, and it cannot span a
                // line end, so each new line is searched on its own.
                for (;;) {
                    // Running out of lines leaves the entry unfinished: fatal ends the outer loop,
                    // and the entry is never sent.
                    if (!reader.readLine(next)) {
                        fatal = true;
                        break;
                    }
                    ++c.lineNumber;
                    c.characters += next.size();
                    const qsizetype found = next.indexOf(kSpacedEndMarker);
                    const qsizetype base = line.size() + kCrLf.size();
                    line += kCrLf;
                    line += next;
                    if (found >= 0) {
                        // end follows the spaced convention, the blank's 1-based position: "Note:
                        // a" then "b <End>" gives found 1, base 9 and end 11, so the content is
                        // "a", CR LF, "b".
                        end = base + found + 1;
                        break;
                    }
                    // An entry may span many lines, so the bar moves inside this loop too.
                    reportProgress(false);
                }
                if (fatal)
                    break;
                m_report.setPassingStatus(QLatin1String("Multiple line entry processed (ending on line ")
                                          + number(c.lineNumber) + QLatin1String(")."));
                log(QLatin1String("---- Final multi-line is (line ") + number(c.lineNumber)
                    + QLatin1String("): ---- ") + kCrLf + line);
            }
            // A line with neither a separator nor an end marker fails this test as well as the two
            // above, and is dropped without being counted.
            if (end > separator) {
                event.kind = ReaderEvent::Kind::Tag;
                // Tag and content are cut and trimmed as views of the line and copied into the
                // event's own strings, whose memory serves the next line again.
                if (separator == 0) {
                    event.tag.clear();
                } else {
                    // With spaceInStartTag off, the colon stays in the tag: "Title: Foo" gives
                    // "Title:". With it on, one character fewer gives "Title".
                    QStringView tag = QStringView(line).left(m_options.spaceInStartTag ? separator - 1 : separator);
                    if (m_options.trimTags)
                        tag = trimmedBlanks(tag);
                    assignView(event.tag, tag);
                }
                qsizetype first = separator + 1;
                // For "Title: Foo <End>", separator 6 and end 12 give first 7 and length 4, that
                // is "Foo " before trimming; with the spaced marker, end is 11 and length 3.
                qsizetype length = std::max<qsizetype>(0, end - separator - 2);
                if (m_options.trimContent) {
                    // Trimming moves the bounds instead of copying; only spaces go here, and the
                    // smart set is applied afterwards.
                    while (length > 0 && line.at(first) == u' ') {
                        ++first;
                        --length;
                    }
                    while (length > 0 && line.at(first + length - 1) == u' ')
                        --length;
                }
                if (length == 0) {
                    event.content.clear();
                } else {
                    QStringView content = QStringView(line).mid(first, length);
                    if (m_options.trimContentSmart)
                        content = trimmedSmart(content);
                    assignView(event.content, content);
                }
                event.endTag = endPart(QStringView(line).mid(end));
                if (m_verbose) {
                    log(QLatin1String("Tag ->") + event.tag);
                    log(event.content.isEmpty() ? QStringLiteral("Text->   [empty]")
                                                : QLatin1String("Text->") + event.content);
                    log(QLatin1String("End ->") + event.endTag);
                }
                event.cnt = c.recordNumber;
                renderer.output(event);
            }
        }
        reportProgress(false);
        // A stopped renderer ends the run here, with no closing flush and no stats.
        if (renderer.stopped())
            return Result::Stopped;
    }

    // A failed read ends readLine just as the end of the text does, so it is tested first. It
    // outranks an unfinished entry, which then gets neither the alert nor the closing flush.
    if (reader.failed()) {
        m_error = file.errorString();
        return Result::ReadFailed;
    }
    if (fatal) {
        m_report.alert(QStringLiteral("Fatal Error"),
                       QLatin1String("Whoa! Ran out of file in what looked like the middle of a ")
                           + QLatin1String("record with a multiple-line content entry.") + kCrLf
                           + QLatin1String("This should ") + QLatin1String("never happen in a well formed export file.")
                           + kCrLf + QLatin1String("Was on line ") + number(c.lineNumber)
                           + QLatin1String(" when it occured, working on record entry ") + number(c.recordNumber),
                       UserDialogs::Icon::Critical);
    }

    // The closing flush ends the last entry, also after the fatal error, so that the output
    // is complete; the unfinished multi-line entry is not sent.
    event.kind = ReaderEvent::Kind::ClosingFlush;
    // The tag is cleared so the previous line's tag does not ride along; cnt carries the last
    // record number.
    event.tag.clear();
    event.cnt = c.recordNumber;
    renderer.output(event);
    m_report.progress(c.fileSize, c.fileSize);
    file.close();
    if (fatal)
        return Result::EndInsideEntry;

    QString stats = QLatin1String("Completed processing the file : ") + shownPath + kCrLf
        + QLatin1String("Stats: about ") + number(c.fileSize) + QLatin1String(" chars, ") + number(c.lineNumber)
        + QLatin1String(" lines containing ") + number(c.recordNumber) + QLatin1String(" records. ");
    // Bad lines are only those skipped for strange tag marks; lines dropped for lacking both
    // markers are not counted.
    if (c.badLines == 0)
        stats += QLatin1String(" No errors found. ");
    else
        stats += QLatin1String(" #ERRORS WERE FOUND#, ") + number(c.badLines) + QLatin1String(" bad lines. ");
    status(stats);
    log(stats);
    return Result::Completed;
}

} // namespace tessera::converter
