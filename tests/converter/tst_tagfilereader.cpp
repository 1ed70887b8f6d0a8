/*
 * Drives the tag-file reader over small byte fixtures written to a temporary directory and checks
 * what it hands a renderer, a report and a log. readBytes writes the bytes and runs
 * TagFileReader::process with options that optionsOf builds from bit flags. It then gathers the
 * strings an EventRecorder made of the events, the counters, the RecordingReport and the verbose
 * log into one Run. Other slots test trimSmart and Transcript on their own and the result for a
 * missing file. BoundaryFile fixtures sized from LineReader::ChunkSize check that a line end split
 * across read chunks yields the same lines through the Converter's XML output and through
 * LineReader directly.
 */
#include "Converter.h"
#include "LineReader.h"
#include "RecordingReport.h"
#include "Renderer.h"
#include "TagFileReader.h"
#include "Transcript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera::converter;
using namespace Qt::StringLiterals;

namespace {

// Writes every event as one line: "open 0", "tag [T] [C] [E] 3", "record 1", "close 2".
class EventRecorder : public Renderer {
public:
    // start and end always succeed so a run is never cut short here; the events are gathered in
    // output.
    bool start() override { return true; }
    bool end() override { return true; }
    // Turns each event into one string so a whole run compares as a QStringList. A record flush
    // also carries its tag, which the rows expect as "flush", e.g. "record 1 flush".
    void output(const ReaderEvent &e) override
    {
        switch (e.kind) {
        case ReaderEvent::Kind::OpeningFlush:
            events.append(u"open "_s + QString::number(e.cnt));
            break;
        case ReaderEvent::Kind::RecordFlush:
            events.append(u"record "_s + QString::number(e.cnt) + u" "_s + e.tag);
            break;
        case ReaderEvent::Kind::ClosingFlush:
            events.append(u"close "_s + QString::number(e.cnt));
            break;
        case ReaderEvent::Kind::Tag:
            events.append(u"tag ["_s + e.tag + u"] ["_s + e.content + u"] ["_s + e.endTag + u"] "_s
                          + QString::number(e.cnt));
            break;
        }
    }
    // Filled in delivery order; readBytes copies it into Run after process returns.
    QStringList events;
};

// Bits that move reader options away from what flags 0 gives in optionsOf: no blank presumed in
// start or end tag, commented tags processed, tag, content and smart trimming on, not verbose.
// Flags combine by OR, e.g. StartSpace | EndSpace is 3.
enum Option : int {
    StartSpace = 1,
    EndSpace = 2,
    NoCommentTags = 4,
    NoTrimTags = 8,
    NoTrimContent = 16,
    NoSmartTrim = 32,
    Verbose = 64,
};

// The Start, End and Verbose bits switch a setting on, the No bits switch one off. E.g. NoTrimTags
// | Verbose (72) leaves doTags, trimContent and trimContentSmart on, turns trimTags off and
// verbose on.
ReaderOptions optionsOf(int flags)
{
    ReaderOptions o;
    o.spaceInStartTag = flags & StartSpace;
    o.spaceInEndTag = flags & EndSpace;
    o.doTags = !(flags & NoCommentTags);
    o.trimTags = !(flags & NoTrimTags);
    o.trimContent = !(flags & NoTrimContent);
    o.trimContentSmart = !(flags & NoSmartTrim);
    o.verbose = flags & Verbose;
    return o;
}

// Everything one reader run leaves behind; the unique_ptr makes Run move-only, so readBytes hands
// it back by move.
struct Run {
    TagFileReader::Result result;
    QStringList events;
    RunCounters counters;
    std::unique_ptr<RecordingReport> report;
    QStringList log;
};

// Writes the bytes to tags.txt in a fresh temporary directory and runs one reader over it with the
// given flags. A short write stops the whole test binary, since no row could mean anything without
// its file. The directory is removed on return, after the reader is done with it.
Run readBytes(const QByteArray &bytes, int flags)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tags.txt"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    file.close();
    Run run;
    run.report = std::make_unique<RecordingReport>();
    const ReaderOptions options = optionsOf(flags);
    QStringList log;
    // The log callback appends to a local list captured by reference; the reader lives only inside
    // this function, so the reference never outlives the list.
    TagFileReader reader(options, *run.report, [&log](const QString &t) { log.append(t); });
    EventRecorder recorder;
    run.result = reader.process(path, u"tags.txt"_s, recorder);
    run.events = recorder.events;
    // Read only after process returns, so the counters hold the totals for the whole file.
    run.counters = reader.counters();
    run.log = log;
    return run;
}

// A tag file of a little over two read chunks whose multi-line DEFINITION has the line end
// of its first line at byte `lineEndAt`; filler entries before and after it.
struct BoundaryFile {
    QByteArray bytes;
    QStringList lines; // as the reader must deliver them
};

// Appends REMARKS lines until bytes reaches upTo exactly: a line of size bytes holds size - 17
// x's, so its text is size - 2 bytes plus CR LF. Lines are 100 bytes while at least 200 remain,
// then one line takes the whole rest, e.g. 250 left gives 100 then 150. The rest must be at least
// 17, which the assert checks. lines gets each text without its line end.
void appendFiller(BoundaryFile &file, qint64 upTo)
{
    // "REMARKS: " + x... + " <End>" CR LF: 17 bytes besides the x's.
    while (file.bytes.size() < upTo) {
        const qint64 left = upTo - file.bytes.size();
        const qint64 size = left >= 200 ? 100 : left;
        Q_ASSERT(size >= 17);
        const QByteArray text = "REMARKS: " + QByteArray(size - 17, 'x') + " <End>";
        file.bytes += text + "\r\n";
        file.lines.append(QString::fromLatin1(text));
    }
}

// Places the DEFINITION's first line so its line end starts at byte lineEndAt: fillers run up to
// lineEndAt minus the 22 bytes of first. E.g. lineEndAt = ChunkSize - 1 makes the line end's first
// byte the last byte of the first chunk. Fillers then pad the file to 2 * ChunkSize + 65536 bytes,
// so a third chunk is read too.
BoundaryFile definitionAcross(qint64 lineEndAt, const QByteArray &lineEnd)
{
    BoundaryFile file;
    const QByteArray first = "DEFINITION: first part";
    appendFiller(file, lineEndAt - first.size());
    file.bytes += first + lineEnd + "second part <End>\r\n";
    // Expected lines carry no line ends, whichever of CR, LF or CR LF the fixture used.
    file.lines += {QString::fromLatin1(first), u"second part <End>"_s};
    appendFiller(file, 2 * LineReader::ChunkSize + 65536);
    return file;
}

} // namespace

class TestTagFileReader : public QObject {
    Q_OBJECT

private slots:
    void events_data();
    void events();
    void statistics_data();
    void statistics();
    void missingFile();
    void fatalEndInsideEntry();
    void commentedTagMessages();
    void verboseTranscript();
    void trimSmart_data();
    void trimSmart();
    void transcriptTrimming();
    void hostileInput_data();
    void hostileInput();
    void lineEndAtAChunkBoundary_data();
    void lineEndAtAChunkBoundary();
};

// Each row gives file bytes, option flags and the expected event strings. Without EndSpace the end
// part of a one-line entry comes out as End>, with it or in a multi-line entry as <End>. A start
// tag keeps its colon unless StartSpace is set.
void TestTagFileReader::events_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty file") << QByteArray() << 0 << QStringList{u"open 0"_s, u"close 0"_s};
    QTest::newRow("defaults keep the colon, end part End>")
        << QByteArray("DATA TYPE: INTEGER (0..255) <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [DATA TYPE:] [INTEGER (0..255)] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("both presume options")
        << QByteArray("DATA TYPE: INTEGER (0..255) <End>\r\n") << int(StartSpace | EndSpace)
        << QStringList{u"open 0"_s, u"tag [DATA TYPE] [INTEGER (0..255)] [<End>] 0"_s, u"close 0"_s};
    QTest::newRow("empty field") << QByteArray("DATA TYPE:  <End>\r\n") << 0
                                 << QStringList{u"open 0"_s, u"tag [DATA TYPE:] [] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("only the first separator counts")
        << QByteArray("REMARKS: see 3: below <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [REMARKS:] [see 3: below] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("multi-line entry, last line of file")
        << QByteArray("DEFINITION: first\r\nsecond <End>") << 0
        << QStringList{u"open 0"_s, u"tag [DEFINITION:] [first\r\nsecond] [<End>] 0"_s, u"close 0"_s};
    QTest::newRow("lone LF and lone CR end lines")
        << QByteArray("A: 1 <End>\nDEFINITION: x\ry <End>\n") << 0
        << QStringList{u"open 0"_s, u"tag [A:] [1] [End>] 0"_s, u"tag [DEFINITION:] [x\r\ny] [<End>] 0"_s,
                       u"close 0"_s};
    QTest::newRow("end marker without blank opens an entry under presume end")
        << QByteArray("DATA TYPE: INTEGER<End>\r\nmore <End>\r\n") << int(EndSpace)
        << QStringList{u"open 0"_s, u"tag [DATA TYPE:] [INTEGER<End>\r\nmore] [<End>] 0"_s, u"close 0"_s};
    QTest::newRow("bad line skipped")
        << QByteArray("text <End> text: text\r\nA: 1 <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [A:] [1] [End>] 0"_s, u"close 0"_s};
    // With no blank after the separator no tag is split off, and the expected content starts one
    // character into the line.
    QTest::newRow("end marker without separator: empty tag (VIEW:)")
        << QByteArray("VIEW:Roadside <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [] [IEW:Roadside] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("commented tag processed")
        << QByteArray("# DATA TYPE: INTEGER <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [DATA TYPE:] [INTEGER] [<End>] 0"_s, u"close 0"_s};
    QTest::newRow("commented tag skipped") << QByteArray("# DATA TYPE: INTEGER <End>\r\n") << int(NoCommentTags)
                                           << QStringList{u"open 0"_s, u"close 0"_s};
    QTest::newRow("commented tag without blank drops a letter")
        << QByteArray("#DATA CONCEPT VERSION: 1 <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [ATA CONCEPT VERSION:] [1] [<End>] 0"_s, u"close 0"_s};
    QTest::newRow("commented tag with bare marker opens an entry")
        << QByteArray("# REMARKS: note<End>\r\nlater <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [REMARKS:] [note<End>\r\nlater] [<End>] 0"_s, u"close 0"_s};
    // The cnt values expected here: after a creation stamp the first record's tags carry 1, and
    // the separator's record flush raises it to 2. Without a stamp, as in the row below the next,
    // counting starts at 0.
    QTest::newRow("creation stamp and record separators")
        << QByteArray("# Date of creation: 1/2/2003\r\nA: 1 <End>\r\n# next record\r\nB: 2 <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [A:] [1] [End>] 1"_s, u"record 1 flush"_s, u"tag [B:] [2] [End>] 2"_s,
                       u"close 2"_s};
    QTest::newRow("stamp and separator on one line")
        << QByteArray("# Date of creation: x # next record\r\nA: 1 <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"record 1 flush"_s, u"tag [A:] [1] [End>] 2"_s, u"close 2"_s};
    QTest::newRow("separator inside a longer comment, file ends with it")
        << QByteArray("A: 1 <End>\r\n## end # next record here\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [A:] [1] [End>] 0"_s, u"record 0 flush"_s, u"close 1"_s};
    QTest::newRow("blank, blanks-only and plain lines ignored")
        << QByteArray("\r\n \r\nheading\r\n#comment\r\nA: 1 <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [A:] [1] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("blank content trimmed away")
        << QByteArray("A:     <End>\r\n") << 0 << QStringList{u"open 0"_s, u"tag [A:] [] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("no trimming at all")
        << QByteArray(" A :  x\t  <End>\r\n") << int(NoTrimTags | NoTrimContent | NoSmartTrim)
        << QStringList{u"open 0"_s, u"tag [ A :] [ x\t  ] [End>] 0"_s, u"close 0"_s};
    QTest::newRow("smart trim drops tabs, blank trim alone does not")
        << QByteArray("A: \tx\t <End>\r\n") << int(NoSmartTrim)
        << QStringList{u"open 0"_s, u"tag [A:] [\tx\t] [End>] 0"_s, u"close 0"_s};
    // The bytes are read as Windows-1252, so 0xE9 arrives as é and 0x80 as the euro sign.
    QTest::newRow("Windows-1252 text")
        << QByteArray("NAME: caf\xe9 \x80 5 <End>\r\n") << 0
        << QStringList{u"open 0"_s, u"tag [NAME:] [caf\u00e9 \u20ac 5] [End>] 0"_s, u"close 0"_s};
}

// Beyond its events, every row must complete with no alert raised and the report no longer busy.
void TestTagFileReader::events()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, flags);
    QFETCH(QStringList, expected);
    const Run run = readBytes(bytes, flags);
    QCOMPARE(run.result, TagFileReader::Result::Completed);
    QCOMPARE(run.events, expected);
    QVERIFY(run.report->alerts.isEmpty());
    QVERIFY(!run.report->busyNow);
    QCOMPARE(run.report->lastMaximum, -1); // progress hidden again
}

void TestTagFileReader::statistics_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray()
                           << u"Completed processing the file : tags.txt\r\nStats: about 0 chars, 0 lines containing 0 "
                              "records.  No errors found. "_s;
    // The 43 chars are the 14 + 15 + 14 bytes of the three lines.
    QTest::newRow("two bad lines")
        << QByteArray("a <End> b: c\r\n# next record\r\nd <End> e: f\r\n")
        << u"Completed processing the file : tags.txt\r\nStats: about 43 chars, 3 lines containing 1 records.  "
           "#ERRORS WERE FOUND#, 2 bad lines. "_s;
}

// The final status must count chars, lines and records, fileSize must equal the byte count, and
// one progress status must name the file with its size in chars.
void TestTagFileReader::statistics()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const Run run = readBytes(bytes, 0);
    QCOMPARE(run.report->status(), expected);
    QCOMPARE(run.counters.fileSize, bytes.size());
    QVERIFY(run.report->statuses.contains(u"Processing the file :\r\ntags.txt ["_s + QString::number(bytes.size())
                                          + u" Chars]"_s));
}

// No callback is given, as nothing is logged. The reader must stop before any renderer event, not
// even the opening flush.
void TestTagFileReader::missingFile()
{
    RecordingReport report;
    ReaderOptions options;
    TagFileReader reader(options, report, {});
    EventRecorder recorder;
    QCOMPARE(reader.process(u"/nonexistent/tags.txt"_s, u"tags.txt"_s, recorder),
             TagFileReader::Result::SourceMissing);
    QVERIFY(recorder.events.isEmpty());
    QCOMPARE(report.status(), u"You need to enter a file to process first."_s);
}

void TestTagFileReader::fatalEndInsideEntry()
{
    const Run run = readBytes("A: 1 <End>\r\n# next record\r\nDEFINITION: never\r\nclosed\r\n", 0);
    QCOMPARE(run.result, TagFileReader::Result::EndInsideEntry);
    // The unfinished entry is not sent; the closing flush still ends the output.
    QCOMPARE(run.events, (QStringList{u"open 0"_s, u"tag [A:] [1] [End>] 0"_s, u"record 0 flush"_s, u"close 1"_s}));
    QCOMPARE(run.report->alerts.size(), 1);
    QCOMPARE(run.report->alerts.at(0).title, u"Fatal Error"_s);
    QCOMPARE(run.report->alerts.at(0).icon, tessera::UserDialogs::Icon::Critical);
    QCOMPARE(run.report->alerts.at(0).text,
             u"Whoa! Ran out of file in what looked like the middle of a record with a multiple-line content entry.\r\n"
             "This should never happen in a well formed export file.\r\n"
             "Was on line 4 when it occured, working on record entry 1"_s);
}

void TestTagFileReader::commentedTagMessages()
{
    const QByteArray bytes("A: 1 <End>\r\n# next record\r\n# REMARKS: note <End>\r\n");
    const Run processed = readBytes(bytes, 0);
    QVERIFY(processed.report->statuses.contains(
        u"Tag found inside comment on record 1 on line 3\r\n - data will be processed "_s));
    const Run skipped = readBytes(bytes, NoCommentTags);
    QVERIFY(skipped.report->statuses.contains(
        u"Tag found inside comment on record 1 on line 3\r\n - will be treated as comment and SKIPPED. "_s));
}

// A verbose run echoes each raw line after its header and notes blank lines. It logs a multi-line
// entry whole once its last line is read, and ends with the report's final status text. The 62
// chars are the 25 + 2 + 15 + 9 + 11 bytes of the five lines.
void TestTagFileReader::verboseTranscript()
{
    const Run run = readBytes("# Date of creation: now\r\n\r\nDEFINITION: a\r\nb <End>\r\nX:  <End>\r\n", Verbose);
    const QStringList expected{
        u"#####  Raw Line 1 is: "_s,
        u"# Date of creation: now"_s,
        u"Using a time stamp of: now"_s,
        u"#####  Raw Line 2 is: "_s,
        u" Completly blank (and will be skipped)."_s,
        u"#####  Raw Line 3 is: "_s,
        u"DEFINITION: a"_s,
        u"---- Final multi-line is (line 4): ---- \r\nDEFINITION: a\r\nb <End>"_s,
        u"Tag ->DEFINITION:"_s,
        u"Text->a\r\nb"_s,
        u"End -><End>"_s,
        u"#####  Raw Line 5 is: "_s,
        u"X:  <End>"_s,
        u"Tag ->X:"_s,
        u"Text->   [empty]"_s,
        u"End ->End>"_s,
        u"Completed processing the file : tags.txt\r\nStats: about 62 chars, 5 lines containing 1 records.  No "
        "errors found. "_s,
    };
    QCOMPARE(run.log, expected);
    QVERIFY(run.report->statuses.contains(u"Multiple line entry processed (ending on line 4)."_s));
    // Without Verbose the callback is never called.
    QVERIFY(readBytes("A: 1 <End>\r\n", 0).log.isEmpty());
}

// Rows expect codes 7 to 32 and the no-break space, soft hyphen and pilcrow to go from both ends,
// while anything inside and the brackets stay.
void TestTagFileReader::trimSmart_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only codes 7 to 32") << u"\a\t\r\n \x1f"_s << QString();
    QTest::newRow("both ends") << u"\r\n\u00a0 text \u00ad\u00b6\r\n"_s << u"text"_s;
    QTest::newRow("inside kept") << u" a \r\n b "_s << u"a \r\n b"_s;
    QTest::newRow("brackets stay") << u"  [x] "_s << u"[x]"_s;
}

void TestTagFileReader::trimSmart()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);
    QCOMPARE(TagFileReader::trimSmart(raw), expected);
}

// Each append puts CR LF before the text, so 14998 x's give 15000 characters. At exactly 15000 the
// next append does not cut and returns false. At 15001 it returns true, and the text becomes the
// cut notice, 10000 x's of the old text and the new line.
void TestTagFileReader::transcriptTrimming()
{
    Transcript exact;
    exact.append(QString(14998, u'x')); // CR LF + 14998 = 15000 characters
    QCOMPARE(exact.text().size(), 15000);
    QVERIFY(!exact.append(u"y"_s));
    QCOMPARE(exact.text().size(), 15003);

    Transcript over;
    over.append(QString(14999, u'x')); // 15001 characters
    QVERIFY(over.append(u"new"_s));
    QCOMPARE(over.text(), u" -- -- Prior Log Text has been Cut -- -- \r\n"_s + QString(10000, u'x') + u"\r\nnew"_s);
}

// The garbage is 200000 bytes from a fixed-seed linear congruential generator, taking the top byte
// of each state, so every run sees the same bytes. An expectedResult of -1 accepts any result.
void TestTagFileReader::hostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expectedResult");
    QByteArray garbage;
    quint32 seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.append(static_cast<char>(seed >> 24));
    }
    QTest::newRow("binary garbage") << garbage << -1;
    QTest::newRow("50 MB single line") << QByteArray(50 * 1024 * 1024, 'x') << int(TagFileReader::Result::Completed);
    QTest::newRow("lines with only markers") << QByteArray(": \r\n<End>\r\n <End>: \r\n: <End>\r\n#: <End>\r\n")
                                             << int(TagFileReader::Result::Completed);
    QTest::newRow("ends inside a multi-line entry") << QByteArray("A: open\r\n\r\n\x01\x02")
                                                    << int(TagFileReader::Result::EndInsideEntry);
}

// Whatever the input, the output must still open and close with a flush, and the characters
// counted must not exceed the file's bytes.
void TestTagFileReader::hostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expectedResult);
    const Run run = readBytes(bytes, 0);
    if (expectedResult >= 0)
        QCOMPARE(int(run.result), expectedResult);
    QVERIFY(run.events.size() >= 2);
    QVERIFY(run.events.first().startsWith(u"open"_s));
    QVERIFY(run.events.last().startsWith(u"close"_s));
    QCOMPARE(run.counters.characters <= bytes.size(), true);
}

// Each row puts the fixture's first line end around the end of a read chunk. They cover a CR LF
// split across chunks, ending or opening one, and a lone CR or LF at the edges; the last row
// repeats the split at the second boundary.
void TestTagFileReader::lineEndAtAChunkBoundary_data()
{
    QTest::addColumn<qint64>("lineEndAt");
    QTest::addColumn<QByteArray>("lineEnd");
    const qint64 chunk = LineReader::ChunkSize;
    QTest::newRow("CR last byte of the first chunk, its LF first of the second") << chunk - 1 << QByteArray("\r\n");
    QTest::newRow("CR LF ends the first chunk") << chunk - 2 << QByteArray("\r\n");
    QTest::newRow("CR LF opens the second chunk") << chunk << QByteArray("\r\n");
    QTest::newRow("lone CR last byte of the first chunk") << chunk - 1 << QByteArray("\r");
    QTest::newRow("lone LF first byte of the second chunk") << chunk << QByteArray("\n");
    QTest::newRow("CR last byte of the second chunk, its LF first of the third") << 2 * chunk - 1
                                                                                 << QByteArray("\r\n");
}

void TestTagFileReader::lineEndAtAChunkBoundary()
{
    QFETCH(qint64, lineEndAt);
    QFETCH(QByteArray, lineEnd);
    const BoundaryFile fixture = definitionAcross(lineEndAt, lineEnd);
    // Guards the fixture itself: the line end really sits at lineEndAt.
    QCOMPARE(fixture.bytes.mid(lineEndAt, lineEnd.size()), lineEnd);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"boundary.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(fixture.bytes), fixture.bytes.size());
    file.close();

    // The entry reaches the XML output as its two lines, with no blank line between them.
    RecordingReport report;
    // Runs the full conversion, which writes boundary.XML into the temporary directory.
    Converter converter(report, dir.path());
    QCOMPARE(converter.run(OutputStyle::Xml, path, dir.filePath(u"boundary"_s)), Converter::Outcome::Finished);
    QFile xml(dir.filePath(u"boundary.XML"_s));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray rendered = xml.readAll();
    const qsizetype at = rendered.indexOf("<DEFINITION>");
    QVERIFY(at >= 0);
    // Takes the text from <DEFINITION> through the line end after "second part". A split CR LF
    // taken as two line ends would put an empty line between the parts and fail this.
    QCOMPARE(rendered.mid(at, rendered.indexOf('\n', rendered.indexOf("second part", at)) + 1 - at),
             QByteArray("<DEFINITION>first part\r\nsecond part</DEFINITION>\r\n"));
    // The status's line count must equal the fixture's, so the converter counted each line once.
    QVERIFY(report.status().contains(u" "_s + QString::number(fixture.lines.size()) + u" lines containing"_s));

    // And every line as it is, none lost, none added.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads the same file with LineReader alone; failed() must still be false after the last line.
    LineReader lines(file);
    QStringList read;
    for (QString line; lines.readLine(line);)
        read.append(line);
    QVERIFY(!lines.failed());
    QCOMPARE(read, fixture.lines);
    file.close();
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestTagFileReader)
#include "tst_tagfilereader.moc"
