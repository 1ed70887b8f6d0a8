// The document builder: the package it writes (parts, content types, relationships, styles,
// fields, table of contents, properties), the run information and end block, and what
// happens when the template is missing or the report cannot be written.
#include "FileSizeLimit.h"
#include "Clock.h"
#include "EntryReport.h"
#include "ReportFixture.h"
#include "TestMain.h"
#include "WordDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace tessera;
using namespace tessera::reports;
using namespace tessera::reports::testing;

namespace {

// Opens the file for writing only and sends the whole text in one write call; it returns true only
// when the open succeeded and that single call wrote every byte, so a short write counts as
// failure. The descriptor is closed whenever the open succeeded.
bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// The exit status a child process uses to say that namespaces could not be set up. It must differ
// from the verdicts the body returns (0, 1 and 2 in failedWrite), which turns it into a skip
// rather than a failure.
constexpr int NoNamespaces = 77;

// Runs `body` in a child process that sees `folder` mounted read-only (through a mount
// namespace of its own), which stops root as it stops anyone; the child's exit status is
// `body`'s verdict, NoNamespaces when the system offers no such namespaces.
int inReadOnlyFolder(const QString &folder, const std::function<int()> &body)
{
    // The path and both ids are read in the parent before fork and unshare, because the uid and
    // gid maps must name the ids the caller has outside the new user namespace.
    const QByteArray path = QFile::encodeName(folder);
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const pid_t child = ::fork();
    if (child == 0) {
        // A new user namespace together with a new mount namespace lets an ordinary user remount
        // inside the child without touching the parent's mounts. If the system refuses, the child
        // reports NoNamespaces.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(NoNamespaces);
        // The result is not checked here; the gid_map write below is the step whose failure
        // counts.
        writeProcFile("/proc/self/setgroups", "deny");
        // Maps root inside the namespace to the caller's own uid and gid (one id each, "0 <uid>
        // 1"). It then makes the whole tree private so nothing propagates back to the parent,
        // binds the folder onto itself, and remounts that bind read-only. The read-only flag on a
        // bind takes effect only through the remount, so the order matters. Any failing step exits
        // with NoNamespaces.
        if (!writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(NoNamespaces);
        ::_exit(body());
    }
    int status = 0;
    // A fork failure, a failed wait or a child killed by a signal all give -1. No exit status can
    // be -1, so this value cannot be confused with a verdict.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    // Otherwise the result is the child's exit code, which is the body's return value cut to its
    // low 8 bits.
    return WEXITSTATUS(status);
}

// Builds one fixed EntryRecord. Only the descriptive name and the asn1 name vary with n, so every
// entry's heading is distinct. For example, n = 2 gives "Vehicle speed 2", and the table of
// contents test expects the heading "#2 Desc. Name: Vehicle speed 2  (Data Element)".
EntryRecord sampleEntry(int n)
{
    EntryRecord e;
    e.descriptiveName = u"Vehicle speed "_s + QString::number(n);
    e.dataConceptType = u"Data Element"_s;
    e.definition = u"The speed of the vehicle in units of 0.02 m/s."_s;
    e.asn1Name = u"Speed"_s + QString::number(n);
    e.dataType = u"INTEGER"_s;
    e.validValueRule = u"(0..8191)"_s;
    e.className = u"Vehicle"_s;
    e.source = u"SAE J2735"_s;
    return e;
}

} // namespace

// Tests WordDocument against a fresh temporary folder, a RecordingHost and a fixed clock. init
// sets these up before each slot and cleanup tears them down after it. Most slots write a report
// and then read the written package back to check parts, paragraphs, host messages and statuses.
class TestWordDocument : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void packageIsComplete();
    void styleIdsComeFromTheTemplate();
    void headerFooterAndFields();
    void tableOfContentsFollowsTheRunInformation();
    void properties();
    void runInformation();
    void runInformationWarnings_data();
    void runInformationWarnings();
    void endOfDocument();
    void textThatXmlCannotCarry();
    void missingTemplate_data();
    void missingTemplate();
    void failedWrite_data();
    void failedWrite();
    void twoReportsInARow();
    void shortReportPages();

private:
    // A bulk report of `entries` entries as the bulk report command builds it.
    bool writeBulkReport(WordDocument &doc, int entries);
    // The path of a report inside this test's temporary folder; by default, the bulk report.
    QString reportPath(const QString &name = BulkReportName) const { return m_dir->filePath(name); }

    // Recreated in init and dropped in cleanup, so every file a test writes disappears with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects the messages and status lines the document reports; tests compare these verbatim.
    RecordingHost m_host;
    // Held fixed so that timestamps and elapsed times in the output are predictable; tests move it
    // forward explicitly.
    FixedClock m_clock{QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6))};
};

void TestWordDocument::init()
{
    // A new folder per test, so a file left by one test (such as the earlier report in
    // missingTemplate) cannot affect another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Clears any messages and statuses recorded by the previous test.
    m_host = RecordingHost();
    // An empty registry file is enough: the run information reads its modification time, and
    // runInformationWarnings deletes it to provoke the warning.
    m_host.registry = m_dir->filePath(u"registry.mdb"_s);
    QFile registry(m_host.registry);
    QVERIFY(registry.open(QIODevice::WriteOnly));
    registry.close();
    // Resets the clock because properties and endOfDocument advance it by 7 and 65 seconds.
    m_clock.set(QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6)));
    Clock::install(&m_clock);
}

void TestWordDocument::cleanup()
{
    // Uninstalls the global clock so that no later code reads through a pointer to this fixture's
    // clock.
    Clock::install(nullptr);
    m_dir.reset();
}

// Writes the title and run information, the header and footer, the intro text and `entries`
// entries, then the table of contents, a save and the finish. It returns false at the first
// failing start, save or finish.
bool TestWordDocument::writeBulkReport(WordDocument &doc, int entries)
{
    doc.setStyleFile(BuiltTemplate);
    if (!doc.StartWordDocument(BulkReportName))
        return false;
    doc.HomeKey();
    doc.WriteStyledParagraph(u"title"_s, u"Bulk Report"_s);
    doc.WriteRunInformation(u"first"_s);
    doc.EndKey();
    // Remembers an insertion point after the title and run information but before the "Bulk
    // Report" heading. Because of this, the table built at the end lands between the two, which
    // tableOfContentsFollowsTheRunInformation checks.
    doc.setInsertTOC(doc.CharacterCount() - 1);
    doc.SetHeaderAndFooter(u"Bulk Report [issued: 03-04-26]"_s);
    doc.EndKey();
    doc.WriteStyledParagraph(u"Heading 2"_s, u"Bulk Report"_s);
    doc.WriteStyledParagraph(u"Normal"_s, u"This is a bulk report of the Extracted Items.  This is a draft format "
                                          u"style, suggestions for improvements are sought."_s);
    doc.TypeParagraph();
    doc.SetStyle(u"Normal"_s);
    for (int n = 1; n <= entries; ++n) {
        EntryRecord entry = sampleEntry(n);
        WriteEntryReport(doc, entry, n);
        // Saves after every ninth entry; the tests here use at most 3 entries, so none of these
        // intermediate saves happen.
        if (n % 9 == 0 && !doc.Save())
            return false;
    }
    doc.EndKey();
    doc.TypeParagraph();
    // Built last so that it lists every heading written, placed at the remembered position.
    doc.InsertTableOfContents(doc.insertTOC());
    if (!doc.Save())
        return false;
    return doc.FinishWordDocument();
}

// Writes a three-entry bulk report and checks the package structure: part order, content types,
// relationships, well-formed XML, the template parts that are copied, and the removal of the
// temporary file.
void TestWordDocument::packageIsComplete()
{
    WordDocument doc(m_host, m_dir->path());
    QVERIFY(writeBulkReport(doc, 3));
    // A successful run must report no messages; if any appear, they are printed as the failure
    // text.
    QVERIFY2(m_host.messages.isEmpty(), qPrintable(m_host.messages.join(u'\n')));
    const PackageParts parts = readPackageFile(reportPath());
    QVERIFY(!parts.names.empty());
    // The content types part must be the first entry of the package.
    QCOMPARE(parts.names.front(), u"[Content_Types].xml"_s);

    const auto types = ContentTypes::parse(parts.data.value(u"[Content_Types].xml"_s));
    const auto rootRels = Relationships::parse(parts.data.value(u"_rels/.rels"_s));
    const auto docRels = Relationships::parse(parts.data.value(u"word/_rels/document.xml.rels"_s));
    QVERIFY(types && rootRels && docRels);
    const QString main = u"application/vnd.openxmlformats-officedocument.wordprocessingml."_s;
    // Each row names a part, its content type, and the relationship set that must point at it: the
    // root set for the document and property parts, and the document's own set for the rest.
    const struct {
        QString part;
        QString type;
        const Relationships *rels;
        QString relType;
    } expected[] = {
        {u"word/document.xml"_s, main + u"document.main+xml"_s, &*rootRels, RelTypeOfficeDocument},
        {u"docProps/core.xml"_s, u"application/vnd.openxmlformats-package.core-properties+xml"_s, &*rootRels,
         RelTypeCoreProperties},
        {u"docProps/app.xml"_s, u"application/vnd.openxmlformats-officedocument.extended-properties+xml"_s,
         &*rootRels, RelTypeExtendedProperties},
        {u"word/styles.xml"_s, main + u"styles+xml"_s, &*docRels, RelTypeStyles},
        {u"word/settings.xml"_s, main + u"settings+xml"_s, &*docRels, RelTypeSettings},
        {u"word/header1.xml"_s, main + u"header+xml"_s, &*docRels, RelTypeHeader},
        {u"word/footer1.xml"_s, main + u"footer+xml"_s, &*docRels, RelTypeFooter},
        {u"word/fontTable.xml"_s, main + u"fontTable+xml"_s, &*docRels,
         u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable"_s},
    };
    for (const auto &e : expected) {
        QVERIFY2(parts.data.contains(e.part), qPrintable(e.part));
        QCOMPARE(types->contentTypeOf(u'/' + e.part), e.type);
        const Relationships::Relationship *rel = e.rels->ofType(e.relType);
        QVERIFY2(rel, qPrintable(e.part));
        // Root relationships resolve from the package root, while document relationships resolve
        // relative to word/document.xml. So a target of "styles.xml" becomes "word/styles.xml".
        const QString source = e.rels == &*rootRels ? QString() : u"word/document.xml"_s;
        QCOMPARE(resolvePartName(source, rel->target), e.part);
    }
    // Every part is well-formed XML, and every part has a content type.
    for (const QString &name : parts.names) {
        // Every stored part must have a content type (by override or default) and must pass
        // xmllint without complaint.
        QVERIFY2(!types->contentTypeOf(u'/' + name).isEmpty(), qPrintable(name));
        const QString problems = xmllintProblems(parts.data.value(name));
        QVERIFY2(problems.isEmpty(), qPrintable(name + u": "_s + problems));
    }
    // The template's untouched parts are copied as they are.
    const PackageParts templateParts = readPackageFile(BuiltTemplate);
    // These two parts must be byte-for-byte equal to the template's copies.
    for (const QString &name : {u"word/styles.xml"_s, u"word/fontTable.xml"_s})
        QCOMPARE(parts.data.value(name), templateParts.data.value(name));
    // No temporary file may remain after the finish.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(TempName)));
}

void TestWordDocument::styleIdsComeFromTheTemplate()
{
    // A template whose styles have other ids (as a word processor in another language
    // would name them), and one Normal that is not called "Normal" in its id either.
    PackageParts parts = readPackageFile(BuiltTemplate);
    // The renames below are plain byte replacements over the template's styles XML.
    QByteArray styles = parts.data.value(u"word/styles.xml"_s);
    const std::pair<QByteArray, QByteArray> renames[] = {
        {"w:styleId=\"Heading2\"", "w:styleId=\"Kop2\""},  {"w:styleId=\"Code\"", "w:styleId=\"Programmacode\""},
        {"w:styleId=\"Title\"", "w:styleId=\"Titel\""},    {"w:styleId=\"TOCHeading\"", "w:styleId=\"Kopinhoudsopgave\""},
        {"w:styleId=\"TOC2\"", "w:styleId=\"Inhopg2\""},    {"w:styleId=\"Normal\"", "w:styleId=\"Standaard\""},
        {"w:val=\"Normal\"/>", "w:val=\"Standaard\"/>"},
    };
    // Besides the ids, this also changes every `w:val="Normal"/>` reference, which includes the
    // Normal style's display name.
    for (const auto &[from, to] : renames)
        styles.replace(from, to);
    // Puts the display name back to "Normal", so that the style called Normal has the id
    // "Standaard" and is found by its name, not its id.
    styles.replace("<w:name w:val=\"Standaard\"/>", "<w:name w:val=\"Normal\"/>");
    parts.data.insert(u"word/styles.xml"_s, styles);
    // Keeps the template's part order. The pointers refer into parts.data, which must not change
    // while `order` is in use.
    std::vector<std::pair<QString, const QByteArray *>> order;
    for (const QString &name : parts.names)
        order.emplace_back(name, &parts.data[name]);
    QString error;
    const QByteArray package = writePackage(order, &error);
    // An empty package means writing failed, and `error` says why.
    QVERIFY2(!package.isEmpty(), qPrintable(error));
    const QString otherTemplate = m_dir->filePath(u"Other_Template.docx"_s);
    QFile file(otherTemplate);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(package);
    file.close();

    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(otherTemplate);
    QVERIFY(doc.StartWordDocument(BulkReportName));
    doc.WriteStyledParagraph(u"title"_s, u"T"_s);
    doc.WriteStyledParagraph(u"Normal"_s, u"N"_s);
    doc.WriteStyledParagraph(u"Heading 2"_s, u"H"_s);
    doc.WriteStyledParagraph(u"Code"_s, u"C"_s);
    // Position 0 puts the table before everything written above.
    doc.InsertTableOfContents(0);
    QVERIFY(doc.FinishWordDocument());
    const QStringList lines = paragraphLines(readParagraphs(readPackageFile(reportPath()).data.value(u"word/document.xml"_s)));
    // Lines have the form "style|text". Callers pass English style names, but the document must
    // use the template's ids. The Normal paragraph is expected with an empty style field, and the
    // table entry for "H" carries its page number after a tab.
    for (const QString &line : {u"Kopinhoudsopgave|Table of Contents"_s, u"Inhopg2|H\t1"_s, u"Titel|T"_s,
                                u"|N"_s, u"Kop2|H"_s, u"Programmacode|C"_s})
        QVERIFY2(lines.contains(line), qPrintable(line + u" not in:\n"_s + lines.join(u'\n')));
}

// Checks the header and footer parts, the header and footer references in the document, the page
// size and the settings flag.
void TestWordDocument::headerFooterAndFields()
{
    WordDocument doc(m_host, m_dir->path());
    QVERIFY(writeBulkReport(doc, 2));
    const PackageParts parts = readPackageFile(reportPath());
    const QList<ReadParagraph> header = readParagraphs(parts.data.value(u"word/header1.xml"_s));
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0].text, u"Bulk Report [issued: 03-04-26]"_s);
    QCOMPARE(header[0].alignment, u"right"_s);
    const QList<ReadParagraph> footer = readParagraphs(parts.data.value(u"word/footer1.xml"_s));
    QCOMPARE(footer.size(), 1);
    QCOMPARE(footer[0].alignment, u"center"_s);
    // The footer holds a PAGE field whose shown result is "- 1 -".
    QCOMPARE(footer[0].instructions, QStringList{u" PAGE "_s});
    QCOMPARE(footer[0].text, u"- 1 -"_s);
    const QByteArray document = parts.data.value(u"word/document.xml"_s);
    QVERIFY(document.contains("<w:headerReference w:type=\"default\""));
    QVERIFY(document.contains("<w:footerReference w:type=\"default\""));
    QVERIFY(document.contains("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>")); // US Letter from the template
    // With a table of contents, settings ask for fields to be updated; properties checks that the
    // flag is absent without one.
    QVERIFY(parts.data.value(u"word/settings.xml"_s).contains("<w:updateFields w:val=\"true\"/>"));
}

void TestWordDocument::tableOfContentsFollowsTheRunInformation()
{
    WordDocument doc(m_host, m_dir->path());
    QVERIFY(writeBulkReport(doc, 3));
    const QList<ReadParagraph> paragraphs =
        readParagraphs(readPackageFile(reportPath()).data.value(u"word/document.xml"_s));
    QStringList lines = paragraphLines(paragraphs);
    // The "Build" line is the last line of the run information, and the checks below count from
    // it.
    const qsizetype build = lines.indexOf(QRegularExpression(u"^\\|Build: .*"_s));
    QVERIFY(build > 0);
    // The block's own closing paragraph end, then the heading of the table.
    QCOMPARE(lines[build + 1], u"|"_s);
    QCOMPARE(lines[build + 2], u"TOCHeading|Table of Contents"_s);
    // One entry per heading of the report, linked to the heading's bookmark, in order.
    QStringList headings;
    QHash<QString, QString> headingOfBookmark;
    for (const ReadParagraph &p : paragraphs) {
        // The style id is "Heading2" even though paragraphs were written with the name "Heading
        // 2".
        if (p.style == u"Heading2"_s) {
            headings << p.text;
            QCOMPARE(p.bookmarks.size(), 1);
            QVERIFY(p.bookmarks[0].startsWith(u"_Toc"_s));
            headingOfBookmark.insert(p.bookmarks[0], p.text);
        }
    }
    // Four headings: the intro heading plus one per entry. Each entry heading reads "#n Desc.
    // Name: <name>  (<type>)" with two spaces before the parenthesis.
    QCOMPARE(headings, (QStringList{u"Bulk Report"_s, u"#1 Desc. Name: Vehicle speed 1  (Data Element)"_s,
                                    u"#2 Desc. Name: Vehicle speed 2  (Data Element)"_s,
                                    u"#3 Desc. Name: Vehicle speed 3  (Data Element)"_s}));
    QStringList entries;
    for (const ReadParagraph &p : paragraphs) {
        // Only paragraphs inside the table that carry a hyperlink anchor count as entries; the
        // table's own heading is skipped.
        if (!p.inTableOfContents || p.hyperlinkAnchor.isEmpty())
            continue;
        QCOMPARE(p.style, u"TOC2"_s);
        // An entry's text is "title<tab>page". Part 0 must match the bookmarked heading, and part
        // 1 must be a page number of at least 1.
        const QString title = p.text.section(u'\t', 0, 0);
        QCOMPARE(headingOfBookmark.value(p.hyperlinkAnchor), title);
        QVERIFY(p.instructions.contains(u" PAGEREF "_s + p.hyperlinkAnchor + u" \\h "_s));
        QVERIFY(p.text.section(u'\t', 1).toInt() >= 1);
        entries << title;
    }
    QCOMPARE(entries, headings);
    // The first entry, at the position just after the table heading, also carries the TOC field
    // instruction with its switches.
    QCOMPARE(paragraphs[build + 3].instructions.value(0), u" TOC \\o \"1-3\" \\h \\z \\u "_s);
    // The "Bulk Report" heading keeps its style after the table went in before it.
    const qsizetype after = lines.indexOf(u"Heading2|Bulk Report"_s);
    // The intro heading must come after the table, still in the Heading2 style.
    QVERIFY(after > build + 3);
    // DotMatchesEverything lets the pattern span the CRLF line breaks in the accumulated status
    // lines.
    QVERIFY(m_host.statuses.contains(QRegularExpression(u".*\r\nBuilding Table on Contents\\.\\.\\.\\.   Done\\."_s,
                                                       QRegularExpression::DotMatchesEverythingOption)));
}

// Advancing the clock by 7 seconds between start and finish makes the description end with "taking
// 7 seconds".
void TestWordDocument::properties()
{
    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(BuiltTemplate);
    QVERIFY(doc.StartWordDocument(ShortReportName));
    doc.WriteRunInformation(u"first"_s);
    m_clock.set(m_clock.now().addSecs(7));
    QVERIFY(doc.FinishWordDocument());
    const PackageParts parts = readPackageFile(reportPath(ShortReportName));
    const QByteArray core = parts.data.value(u"docProps/core.xml"_s);
    const QByteArray app = parts.data.value(u"docProps/app.xml"_s);
    QVERIFY(core.contains("<dc:title>Auto Word Std</dc:title>"));
    // The keywords come from the argument passed to WriteRunInformation.
    QVERIFY(core.contains("<cp:keywords>first</cp:keywords>"));
    // The node name depends on the machine, so only a non-space start is required.
    const QRegularExpression comments(u"<dc:description>Auto created by: \tTessera Version: 0\\.5\\.184 on node "
                                      u"\\S.* +run at 3/4/2026 3:05:06 PM taking 7 seconds\\.</dc:description>"_s);
    QVERIFY2(comments.match(QString::fromUtf8(core)).hasMatch(), core.constData());
    QVERIFY(app.contains("<Company> (content routines developed by Korvel)</Company>"));
    // Without a table of contents the word processor need not update anything.
    QVERIFY(!parts.data.value(u"word/settings.xml"_s).contains("updateFields"));
}

// Saves right after the run information and checks its exact paragraph layout, fonts and first
// status lines.
void TestWordDocument::runInformation()
{
    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(BuiltTemplate);
    QVERIFY(doc.StartWordDocument(BulkReportName));
    doc.HomeKey();
    doc.WriteStyledParagraph(u"title"_s, u"Bulk Report"_s);
    doc.WriteRunInformation(u"first"_s);
    QVERIFY(doc.Save());
    const QList<ReadParagraph> paragraphs =
        readParagraphs(readPackageFile(reportPath()).data.value(u"word/document.xml"_s));
    // There are 8 paragraphs: title, a single-space paragraph, four information lines, the block's
    // empty closing paragraph, and the document's closing paragraph.
    QCOMPARE(paragraphs.size(), 8); // the last is the document's closing paragraph
    QCOMPARE(paragraphs[0].style, u"Title"_s);
    QCOMPARE(paragraphs[1].text, u" "_s);
    // The stamp uses the registry file's real modification time in the C locale, not the fixed
    // clock, so it is computed here the same way.
    const QString stamp = u" [Mod: "_s + QLocale::c().toString(QFileInfo(m_host.registry).lastModified(),
                                                                u"M/d/yyyy h:mm:ss AP"_s)
                          + u']';
    const QStringList expected = {
        u"Create_time: \t03:05:06 PM Wednesday, March 04, 2026 "_s,
        u"Extracted from: \t"_s + m_host.registry + u'\t' + stamp,
        u"Styles from: \t"_s + BuiltTemplate + u"\t [Mod: "_s,
        u"Build: \tTessera, Ver: 0.5.184 On node "_s,
    };
    for (int i = 0; i < expected.size(); ++i) {
        const ReadParagraph &p = paragraphs[2 + i];
        QVERIFY2(p.text.startsWith(expected[i]), qPrintable(p.text));
        // Each of the four lines shares the same tab stops and the same left and hanging indent,
        // and all runs are in Courier New and not bold.
        QCOMPARE(p.tabs, (QStringList{u"2160"_s, u"4536"_s}));
        QCOMPARE(p.left, u"2160"_s);
        QCOMPARE(p.hanging, u"2160"_s);
        for (const ReadRun &run : p.runs) {
            QCOMPARE(run.font, u"Courier New"_s);
            QVERIFY(!run.bold);
        }
    }
    // paragraphs[5] is the Build line, which ends in two spaces.
    QVERIFY(paragraphs[5].text.endsWith(u"  "_s));
    QVERIFY(paragraphs[6].text.isEmpty());
    QVERIFY(m_host.messages.isEmpty());
    QCOMPARE(m_host.statuses.mid(0, 3), (QStringList{u"Checking the selected source data bases..."_s,
                                                      u"Creating an instance of Microsoft word..."_s,
                                                      u"Creating an instance of Microsoft word...  Done."_s}));
}

void TestWordDocument::runInformationWarnings_data()
{
    // Each row removes one input of the run information after the start.
    QTest::addColumn<bool>("registryGone");
    QTest::addColumn<bool>("noStyleFile");
    QTest::addColumn<QString>("line");
    QTest::newRow("registry deleted meanwhile") << true << false << u"Extracted from: "_s;
    QTest::newRow("no style file") << false << true << u"Styles from: "_s;
}

void TestWordDocument::runInformationWarnings()
{
    QFETCH(bool, registryGone);
    QFETCH(bool, noStyleFile);
    QFETCH(QString, line);
    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(BuiltTemplate);
    QVERIFY(doc.StartWordDocument(BulkReportName));
    // Deleted after a successful start, so only the run information notices that it is missing.
    if (registryGone)
        QVERIFY(QFile::remove(m_host.registry));
    if (noStyleFile)
        doc.setStyleFile(QString());
    doc.WriteRunInformation(u"first"_s);
    QVERIFY(doc.FinishWordDocument());
    const QStringList lines =
        paragraphLines(readParagraphs(readPackageFile(reportPath()).data.value(u"word/document.xml"_s)));
    // The style field of these lines is empty, so the match starts at "|" and the escaped prefix
    // follows.
    const qsizetype at = lines.indexOf(QRegularExpression(u"\\|"_s + QRegularExpression::escape(line) + u".*"_s));
    QVERIFY(at >= 0);
    if (registryGone) {
        // A missing registry replaces the stamp with a warning tag and sends exactly one message
        // to the host.
        QCOMPARE(lines[at], u"|Extracted from: \t"_s + m_host.registry + u"\t [WARNING-FILE NOT FOUND]"_s);
        QCOMPARE(m_host.messages, QStringList{u"Unable to find file | The required file: "_s + m_host.registry
                                              + u" can not be found. \r\nYou probably want abort this run.  \r\n"
                                                u"Will try to continue."_s});
    } else {
        QCOMPARE(lines[at], u"|Styles from: \tNone Selected / None Used"_s);
        QVERIFY(m_host.messages.isEmpty());
    }
}

// Adds 65 seconds between start and finish, then checks the centred end block, the closing status
// lines, and that the document no longer counts as running.
void TestWordDocument::endOfDocument()
{
    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(BuiltTemplate);
    QVERIFY(doc.StartWordDocument(ShortReportName));
    QVERIFY(doc.WordStillRunning());
    doc.WriteStyledParagraph(u"Normal"_s, u"Body"_s);
    m_clock.set(m_clock.now().addSecs(65));
    QVERIFY(doc.FinishWordDocument());
    QVERIFY(!doc.WordStillRunning());
    const QList<ReadParagraph> paragraphs =
        readParagraphs(readPackageFile(reportPath(ShortReportName)).data.value(u"word/document.xml"_s));
    QStringList texts;
    for (const ReadParagraph &p : paragraphs)
        texts << p.text;
    const qsizetype end = texts.indexOf(u"-- -- -- End of Document -- -- --"_s);
    QVERIFY(end > 0);
    QCOMPARE(paragraphs[end].alignment, u"center"_s);
    QCOMPARE(texts[end + 1], QString());
    QVERIFY(texts[end + 2].startsWith(u"Text created by Tessera Version: 0.5.184 On node "_s));
    // The finish time is the fixed start plus 65 seconds; note the lowercase "pm" here, unlike the
    // "PM" in the core properties.
    QCOMPARE(texts[end + 3], u"Run finished at: 3/4/2026 3:06:11 pm and used about 65 seconds of core automation."_s);
    // The last three statuses name the output by file name only, then report saving, quitting and
    // the total time.
    QCOMPARE(m_host.statuses.mid(m_host.statuses.size() - 3),
             (QStringList{u"Output written to: \r\nShortReport.docx"_s, u"Saving finished file... "_s,
                          u"Saving finished file... Done.  \r\nQuiting Word. \r\nTotal elapsed time around 65 seconds."_s}));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(TempName)));
}

void TestWordDocument::textThatXmlCannotCarry()
{
    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(BuiltTemplate);
    QVERIFY(doc.StartWordDocument(ShortReportName));
    // Mixes control characters, a lone surrogate and XML markup characters.
    const QString hostile = u"a\x01<b>&\"c\"\x0B"_s + QChar(0xD800) + u"d\x1F]]>"_s;
    doc.WriteStyledParagraph(u"Normal"_s, hostile);
    doc.SetHeaderAndFooter(hostile);
    QVERIFY(doc.FinishWordDocument());
    const PackageParts parts = readPackageFile(reportPath(ShortReportName));
    for (const QString &part : {u"word/document.xml"_s, u"word/header1.xml"_s}) {
        const QString problems = xmllintProblems(parts.data.value(part));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
    const QStringList lines = paragraphLines(readParagraphs(parts.data.value(u"word/document.xml"_s)));
    // Each character XML cannot hold becomes one space, while the markup characters come back
    // unchanged. For example, "\x0B" followed by U+D800 gives the two spaces between `"c"` and
    // "d".
    QVERIFY(lines.contains(u"|a <b>&\"c\"  d ]]>"_s));
}

void TestWordDocument::missingTemplate_data()
{
    QTest::addColumn<QString>("styleFile");
    // One row names a file that does not exist; the other gives no name at all.
    QTest::newRow("no such file") << u"gone/Bulk_Template.docx"_s;
    QTest::newRow("no name") << QString();
}

void TestWordDocument::missingTemplate()
{
    QFETCH(QString, styleFile);
    // An earlier report stays when no new one can be made.
    QFile old(reportPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier report");
    old.close();
    WordDocument doc(m_host, m_dir->path());
    // An empty name stays empty instead of becoming the folder path.
    doc.setStyleFile(styleFile.isEmpty() ? styleFile : m_dir->filePath(styleFile));
    QVERIFY(!doc.StartWordDocument(BulkReportName));
    QVERIFY(!doc.WordStillRunning());
    QCOMPARE(m_host.messages, QStringList{u"Can not find style template | Can not find the template document with all "
                                          u"the styles to load from.\r\nLooking for file: "_s
                                          + doc.styleFile()});
    QCOMPARE(m_host.status, u"Aborting, unable to find tempalte document to use."_s);
    // Only the earlier report and the registry remain: no temporary file and no new report.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{BulkReportName, u"registry.mdb"_s}));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier report"));
    // Writing into a document that never started does nothing.
    doc.WriteStyledParagraph(u"Normal"_s, u"x"_s);
    QVERIFY(!doc.Save());
    QVERIFY(!doc.FinishWordDocument());
}

void TestWordDocument::failedWrite_data()
{
    // Four ways the report cannot be written; each must produce exactly one "Unable to save
    // report" message.
    QTest::addColumn<QString>("how");
    QTest::newRow("disk full at the start") << u"full at start"_s;
    QTest::newRow("disk full while saving") << u"full later"_s;
    QTest::newRow("folder removed") << u"folder gone"_s;
    QTest::newRow("read-only folder") << u"read-only"_s;
}

void TestWordDocument::failedWrite()
{
    QFETCH(QString, how);
    // A subfolder can be removed or made read-only without touching the registry file next to it.
    const QString folder = m_dir->filePath(u"reports"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u'/' + BulkReportName;
    WordDocument doc(m_host, folder);
    doc.setStyleFile(BuiltTemplate);
    bool ok = true;
    if (how == u"full at start"_s) {
        FileSizeLimit limit(1000);
        QVERIFY(limit.active());
        // Under the limit for the "disk full" row, the start must fail and leave no running
        // document.
        ok = doc.StartWordDocument(BulkReportName);
        QVERIFY(!ok);
        QVERIFY(!doc.WordStillRunning());
    } else if (how == u"read-only"_s) {
        const QString expected = u"Unable to save report | The report can not be written to the file: "_s + target;
        // The lambda runs in the forked child, and its return value becomes the exit code: 0
        // passes, 1 means the start went ahead, 2 means the messages were wrong. The child's
        // changes to m_host never reach this process, which is why the next lines restore the
        // message here.
        const int verdict = inReadOnlyFolder(folder, [&] {
            if (doc.StartWordDocument(BulkReportName) || doc.WordStillRunning())
                return 1;
            return m_host.messages.size() == 1 && m_host.messages[0].startsWith(expected) ? 0 : 2;
        });
        if (verdict == NoNamespaces)
            QSKIP("this system offers no mount namespaces to make a folder read-only for root");
        QCOMPARE(verdict, 0);
        m_host.messages = QStringList{expected + u"\r\n"_s}; // the child's, checked there
    } else {
        QVERIFY(doc.StartWordDocument(BulkReportName));
        // The document part as it stood after the start: the last good save.
        const QByteArray good = readPackageFile(target).data.value(u"word/document.xml"_s);
        QVERIFY(!good.isEmpty());
        // Forty entries make the next save need far more than the file's current size plus 100
        // bytes.
        for (int n = 1; n <= 40; ++n) {
            EntryRecord entry = sampleEntry(n);
            WriteEntryReport(doc, entry, n);
        }
        if (how == u"folder gone"_s) {
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(!doc.Save());
        } else {
            FileSizeLimit limit(QFileInfo(target).size() + 100);
            QVERIFY(limit.active());
            QVERIFY(!doc.Save());
            // The last good save is still there, whole.
            QCOMPARE(readPackageFile(target).data.value(u"word/document.xml"_s), good);
        }
        QVERIFY(doc.WordStillRunning());
        // Abandon(true) ends the document and removes the report file, as the next checks show.
        doc.Abandon(true);
        QVERIFY(!doc.WordStillRunning());
        QVERIFY(!QFileInfo::exists(target));
    }
    // Every row, including the read-only one through the restored message, must end with exactly
    // one message.
    QCOMPARE(m_host.messages.size(), 1);
    QVERIFY2(m_host.messages[0].startsWith(u"Unable to save report | The report can not be written to the file: "_s
                                           + target + u"\r\n"_s),
             qPrintable(m_host.messages[0]));
    QVERIFY(!QFileInfo::exists(folder + u'/' + TempName));
    // Those two rows already checked after Abandon that the target was removed.
    if (how != u"full later"_s && how != u"folder gone"_s)
        QVERIFY(!QFileInfo::exists(target));
}

// Writes two bulk reports with the same name, first with 3 entries and then with 1. The second
// must fully replace the first, which the entry-heading count shows.
void TestWordDocument::twoReportsInARow()
{
    QStringList texts;
    for (const int entries : {3, 1}) {
        WordDocument doc(m_host, m_dir->path());
        QVERIFY(writeBulkReport(doc, entries));
        const QStringList lines =
            paragraphLines(readParagraphs(readPackageFile(reportPath()).data.value(u"word/document.xml"_s)));
        texts << QString::number(lines.filter(QRegularExpression(u"^Heading2\\|#"_s)).size());
    }
    QCOMPARE(texts, (QStringList{u"3"_s, u"1"_s}));
    // No temporary or leftover files remain between or after the two runs.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{BulkReportName, u"registry.mdb"_s}));
}

void TestWordDocument::shortReportPages()
{
    // The short report: a document that stays open, one entry per page, saved at each press.
    WordDocument doc(m_host, m_dir->path());
    // Each pass adds a page break and one entry, then saves, and the saved file is read back
    // immediately.
    doc.setStyleFile(BuiltTemplate);
    QVERIFY(doc.StartWordDocument(ShortReportName));
    doc.HomeKey();
    doc.WriteStyledParagraph(u"title"_s, u"Short Extract Report"_s);
    doc.EndKey();
    for (int n = 1; n <= 3; ++n) {
        doc.EndKey();
        doc.InsertPageBreak();
        EntryRecord entry = sampleEntry(n);
        WriteEntryReport(doc, entry, n);
        QVERIFY(doc.Save());
        const QList<ReadParagraph> paragraphs =
            readParagraphs(readPackageFile(reportPath(ShortReportName)).data.value(u"word/document.xml"_s));
        int breaks = 0;
        int headings = 0;
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            // A page break reads back as a paragraph whose text is a form feed. The paragraph
            // after the k-th break must start with "#k ", so every entry begins on a new page.
            if (paragraphs[i].text == u"\f"_s) {
                ++breaks;
                QVERIFY(paragraphs.value(i + 1).text.startsWith(u"#"_s + QString::number(breaks) + u' '));
            }
            headings += paragraphs[i].style == u"Heading2"_s ? 1 : 0;
        }
        // After pass n, there must be exactly n breaks and n entry headings, so earlier pages
        // survive each save.
        QCOMPARE(breaks, n);
        QCOMPARE(headings, n);
    }
    QVERIFY(doc.FinishWordDocument());
}

// Runs the test class without a GUI application.
TESSERA_TEST_GUILESS_MAIN(TestWordDocument)
#include "tst_worddocument.moc"
