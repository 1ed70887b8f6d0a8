// The layout of one entry in a report: the heading, every labelled line and its rule, the
// ASN.1 code line, the XML representation, the registration sentence and the swatches;
// and LoadEntry from an entry list.
#include "Clock.h"
#include "DataSource.h"
#include "Database.h"
#include "EntryReport.h"
#include "FieldType.h"
#include "ReportFixture.h"
#include "SupportFiles.h"
#include "TestMain.h"
#include "WordDocument.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace tessera;
using namespace tessera::reports;
using namespace tessera::reports::testing;

namespace {

// Hands LoadEntry a column lookup over the map. A column the map lacks gives an invalid QVariant,
// so each test names only the columns it needs.
EntryRecord recordOf(const QVariantMap &fields)
{
    return LoadEntry([&fields](const QString &column) { return fields.value(column); });
}

} // namespace

// Each test writes entries into a fresh document in its own temporary folder and checks the
// paragraphs read back from the saved file.
class TestEntryReport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyEntry();
    void lines_data();
    void lines();
    void formats();
    void loadEntryFromList();

private:
    // The paragraphs one entry gives, from its heading on (the document's closing paragraph
    // left off).
    QList<ReadParagraph> written(EntryRecord &entry, int n = 1);

    // Made anew in init and deleted in cleanup, which removes the written report with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingHost m_host;
};

void TestEntryReport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The host is reset so statuses and messages from an earlier test function are gone.
    m_host = RecordingHost();
}

void TestEntryReport::cleanup()
{
    m_dir.reset();
}

QList<ReadParagraph> TestEntryReport::written(EntryRecord &entry, int n)
{
    // A failed start or save gives an empty list; callers catch that through their non-empty
    // checks or through the comparison itself.
    WordDocument doc(m_host, m_dir->path());
    doc.setStyleFile(BuiltTemplate);
    if (!doc.StartWordDocument(ShortReportName))
        return {};
    WriteEntryReport(doc, entry, n);
    if (!doc.Save())
        return {};
    // Only the main part is read; page headers and footers are not looked at.
    QList<ReadParagraph> paragraphs =
        readParagraphs(readPackageFile(doc.outPath()).data.value(u"word/document.xml"_s));
    // removeLast runs only on a non-empty list, since an unreadable file yields no paragraphs.
    if (!paragraphs.isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

// Only the kind is given. The heading takes n, here 7, as its number and a placeholder for the
// name. Missing texts show as "[ No text entered. ]", while joined pairs such as steward and
// submitter keep their fixed words with nothing between.
void TestEntryReport::emptyEntry()
{
    EntryRecord entry = recordOf({{u"DATACONCEPT-TYPE"_s, u"Data Element"_s}});
    const QStringList expected = {
        u"Heading2|#7 Desc. Name: Descriptive Name Missing  (Data Element)"_s,
        u"|Descriptive Name Context: [ No text entered. ]"_s,
        u"|Last Change:  by ."_s,
        u"|Definition: [ No text entered. ]"_s,
        u"|ASN.1 Representation: [Name, Data Type, Valid Value Rule or Body]"_s,
        u"Code|ANS1 Name MISSING ::=   "_s,
        u"|Clase Name: [ No text entered. ]  ____"_s,
        u"|Class Schema:  and Version   ____"_s,
        u"|Steward and Submitter:  and   ____"_s,
        u"|Configuration Baseline: [ No text entered. ]"_s,
        u"|Remarks: [ No text entered. ]"_s,
        u"|Source: [ No text entered. ]"_s,
    };
    QCOMPARE(paragraphLines(written(entry, 7)), expected);
    // After writing, the record itself holds the placeholder name, not just the heading; written
    // takes the entry by non-const reference.
    QCOMPARE(entry.descriptiveName, u"Descriptive Name Missing"_s);
}

// Each row adds fields to base. It names lines that must appear in the given order, with other
// lines allowed between them, and prefixes that no line may start with.
void TestEntryReport::lines_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("present"); // in this order, among the entry's lines
    QTest::addColumn<QStringList>("absent");  // no line starts with these

    const QVariantMap base = {{u"DESCRIPTIVE-NAME"_s, u"Speed"_s}, {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
                              {u"ASN1-NAME"_s, u"Speed"_s}};
    // QVariantMap::insert of a map overwrites existing keys, so a row's ASN1-NAME "Msg" replaces
    // "Speed".
    const auto with = [&base](const QVariantMap &more) {
        QVariantMap fields = base;
        fields.insert(more);
        return fields;
    };
    const QString xml = u"<xs:simpleType name=\"Speed\"/>"_s;

    // The expected code lines follow the pattern name, " ::= ", data type, a space, rule, a space,
    // body. "Speed" with INTEGER, "(0..255)" and no body therefore ends in one space, while "Msg"
    // with no type and no rule leaves three spaces before its body.
    QTest::newRow("INTEGER with a range")
        << with({{u"DATA-TYPE"_s, u"INTEGER"_s}, {u"VALID-VALUE-RULE"_s, u"(0..255)"_s}})
        << QStringList{u"Code|Speed ::= INTEGER (0..255) "_s} << QStringList{};
    QTest::newRow("message without data type")
        << with({{u"ASN1-NAME"_s, u"Msg"_s}, {u"MESSAGE-BODY"_s, u"SEQUENCE { a A }"_s}})
        << QStringList{u"Code|Msg ::=   SEQUENCE { a A }"_s} << QStringList{};
    // A body with CRLF breaks gives one Code paragraph per line, with leading spaces kept.
    QTest::newRow("body over several lines")
        << with({{u"ASN1-NAME"_s, u"Msg"_s}, {u"MESSAGE-BODY"_s, u"SEQUENCE {\r\n  a A\r\n}"_s}})
        << QStringList{u"Code|Msg ::=   SEQUENCE {"_s, u"Code|  a A"_s, u"Code|}"_s} << QStringList{};
    // Values come out exactly as stored, the date text included.
    QTest::newRow("stored values as they are")
        << with({{u"DESCRIPTIVE-NAME-CONTEXT"_s, u"ITS"_s}, {u"LAST-CHANGE-DATE"_s, u"3/4/2026"_s},
                 {u"LAST-CHANGE-USER"_s, u"kv"_s}, {u"DEFINITION"_s, u"Metres per second."_s},
                 {u"CLASS-NAME"_s, u"Vehicle"_s}, {u"CLASSIFICATION-SCHEME-NAME"_s, u"ITS"_s},
                 {u"CLASSIFICATION-SCHEME-VERSION"_s, u"2"_s}, {u"STEWARD-ORGANIZATION-NAME"_s, u"SAE"_s},
                 {u"SUBMITTER-ORGANIZATION-NAME"_s, u"DSRC"_s}, {u"CONFIGURATION-BASE-LINE"_s, u"B1"_s},
                 {u"REMARKS"_s, u"None."_s}, {u"source"_s, u"J2735"_s}})
        << QStringList{u"Heading2|#1 Desc. Name: Speed  (Data Element)"_s, u"|Descriptive Name Context: ITS"_s,
                       u"|Last Change: 3/4/2026 by kv."_s, u"|Definition: Metres per second."_s,
                       u"|Clase Name: Vehicle  ____"_s, u"|Class Schema: ITS and Version 2  ____"_s,
                       u"|Steward and Submitter: SAE and DSRC  ____"_s, u"|Configuration Baseline: B1"_s,
                       u"|Remarks: None."_s, u"|Source: J2735"_s}
        << QStringList{};
    QTest::newRow("XML representation")
        << with({{u"XML-TAG"_s, u"Speed"_s}, {u"XML-SCHEMA"_s, xml}})
        << QStringList{u"|Configuration Baseline: [ No text entered. ]"_s, u"|XML Representation: "_s,
                       u"Code|"_s + xml, u"|Remarks: [ No text entered. ]"_s}
        << QStringList{};
    // These three rows keep a schema text yet expect no XML Representation line: the tag "NONE"
    // and the two comment-only schemas each leave it out.
    QTest::newRow("XML tag NONE") << with({{u"XML-TAG"_s, u"NONE"_s}, {u"XML-SCHEMA"_s, xml}}) << QStringList{}
                                  << QStringList{u"|XML Representation"_s};
    QTest::newRow("entry is not complete")
        << with({{u"XML-SCHEMA"_s, u"<!-- entry is not complete -->"_s}}) << QStringList{}
        << QStringList{u"|XML Representation"_s};
    QTest::newRow("template is not yet ready")
        << with({{u"XML-SCHEMA"_s, u"<!-- template is not yet ready -->"_s}}) << QStringList{}
        << QStringList{u"|XML Representation"_s};
    QTest::newRow("optional lines when given")
        << with({{u"Formula"_s, u"v = d / t"_s}, {u"UNITS"_s, u"m/s"_s}, {u"REFERENCE-VALUE-DOMAIN"_s, u"RVD"_s},
                 {u"CONSTRAINTS"_s, u"none"_s}, {u"User"_s, u"all"_s}, {u"View"_s, u"logical"_s},
                 {u"RELATED-DATA-CONCEPT"_s, u"Heading"_s}, {u"Keyword"_s, u"motion"_s},
                 {u"SYNONYMOUS-DESCRIPTIVE-NAME"_s, u"Velocity"_s}, {u"HARMONIZATION-NOTES"_s, u"Agreed."_s}})
        << QStringList{u"|Configuration Baseline: [ No text entered. ]"_s, u"|Formula: v = d / t"_s,
                       u"|Unit of Measure: m/s"_s, u"|Reference Value Domain: RVD"_s, u"|Constraints: none"_s,
                       u"|User: all"_s, u"|View: logical"_s, u"|Related Data: Heading"_s, u"|Keywords: motion"_s,
                       u"|Synonymous Descriptive Names: Velocity"_s, u"|Remarks: [ No text entered. ]"_s,
                       u"|Source: [ No text entered. ]"_s, u"|Harmonization Notes: Agreed."_s}
        << QStringList{};
    // With base alone every optional line is missing, and so are the comments and registration
    // lines.
    QTest::newRow("optional lines left out when empty")
        << base << QStringList{}
        << QStringList{u"|Formula"_s, u"|Unit of Measure"_s, u"|Reference Value Domain"_s, u"|Constraints"_s,
                       u"|User"_s, u"|View"_s, u"|Related Data"_s, u"|Keywords"_s, u"|Synonymous"_s,
                       u"|Comments Submitted"_s, u"|Harmonization"_s, u"|Registration"_s};
    // Comments take two paragraphs: the label line, then the comment text on a line of its own.
    QTest::newRow("comments on two lines")
        << with({{u"DRCCC-COMMENTS"_s, u"Please widen the range."_s}})
        << QStringList{u"|Source: [ No text entered. ]"_s, u"|Comments Submitted were: "_s,
                       u"|Please widen the range."_s}
        << QStringList{};
    // Both "0" as text and 0 as a number count as no registration, so the line is left out.
    QTest::newRow("no registration for zeros")
        << with({{u"FADD-ID"_s, u"0"_s}, {u"DATACONCEPT-IDENTIFIER"_s, 0}}) << QStringList{}
        << QStringList{u"|Registration"_s};
    QTest::newRow("ITS registry without status")
        << with({{u"DATACONCEPT-IDENTIFIER"_s, 12}, {u"DATACONCEPT-VERSION"_s, 2}})
        << QStringList{u"|Remarks: [ No text entered. ]"_s,
                       u"|Registration: In the ITS registry: 12 with revision 2. "_s,
                       u"|Source: [ No text entered. ]"_s}
        << QStringList{};
    // A status of "0" reads as no status: the sentence is the same as in the row above and ends
    // after the revision.
    QTest::newRow("ITS registry with status 0")
        << with({{u"DATACONCEPT-IDENTIFIER"_s, 12}, {u"DATACONCEPT-VERSION"_s, 2}, {u"REGISTRATION-STATUS"_s, u"0"_s}})
        << QStringList{u"|Registration: In the ITS registry: 12 with revision 2. "_s} << QStringList{};
    // A real status adds the registration-level clause, and the SDO part comes first when FADD-ID
    // is set.
    QTest::newRow("both registries with status")
        << with({{u"FADD-ID"_s, u"J2735-17"_s}, {u"DATACONCEPT-IDENTIFIER"_s, 12}, {u"DATACONCEPT-VERSION"_s, 2},
                 {u"REGISTRATION-STATUS"_s, u"Preferred"_s}})
        << QStringList{u"|Registration: In the SDO registry: J2735-17. In the ITS registry: 12 with revision 2, "
                       u"at a registraton level of Preferred. "_s}
        << QStringList{};
    // An identifier of 0 drops the ITS part, leaving only the SDO sentence.
    QTest::newRow("SDO registry only")
        << with({{u"FADD-ID"_s, u"J2735-17"_s}, {u"DATACONCEPT-IDENTIFIER"_s, 0}})
        << QStringList{u"|Registration: In the SDO registry: J2735-17. "_s} << QStringList{};
}

void TestEntryReport::lines()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    EntryRecord entry = recordOf(fields);
    const QStringList lines = paragraphLines(written(entry));
    QVERIFY(!lines.isEmpty());
    // from moves just past each match, so present lines must occur in order while lines not listed
    // may lie between them.
    qsizetype from = 0;
    for (const QString &line : present) {
        const qsizetype at = lines.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(u"missing or out of order: "_s + line + u"\nin:\n"_s + lines.join(u'\n')));
        from = at + 1;
    }
    // Each absent prefix is tried against every line, so one prefix can rule out several lines.
    for (const QString &start : absent) {
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith(start), qPrintable(line));
    }
}

void TestEntryReport::formats()
{
    EntryRecord entry = recordOf({{u"DESCRIPTIVE-NAME"_s, u"Speed"_s}, {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
                                  {u"XML-TAG"_s, u"Speed"_s}, {u"XML-SCHEMA"_s, u"<a/>"_s}});
    // written uses n = 1 and drops the closing paragraph, so paragraphs[0] is the entry heading.
    const QList<ReadParagraph> paragraphs = written(entry);
    QVERIFY(!paragraphs.isEmpty());
    // The heading: bordered, on grey 10 per cent; the lines after it are not.
    const ReadParagraph &heading = paragraphs[0];
    QVERIFY(heading.border);
    for (const ReadRun &run : heading.runs)
        QCOMPARE(run.fill, u"E6E6E6"_s);
    QVERIFY(!paragraphs[1].border);
    // Labels bold, values not; the swatches in bright green, bright green and light blue
    // (Word's blue-green-red values as RGB), nothing after them.
    QHash<QString, QString> swatchOf;
    for (const ReadParagraph &p : paragraphs) {
        // Only unstyled paragraphs with runs are checked; the Heading2 heading and the Code lines
        // are skipped.
        if (p.style != QString() || p.runs.isEmpty())
            continue;
        // The first run is the bold label and the second, if there is one, the plain value.
        QVERIFY2(p.runs[0].bold, qPrintable(p.text));
        QVERIFY2(p.runs.size() < 2 || !p.runs[1].bold, qPrintable(p.text));
        // A line ending in a "____" run has a swatch. The run before it must not also end in
        // "____", so the swatch stands as its own run, and its fill is stored under the label's
        // text.
        if (p.runs.last().text == u"____"_s) {
            QVERIFY(!p.runs[p.runs.size() - 2].text.endsWith(u"____"_s));
            swatchOf.insert(p.runs[0].text, p.runs.last().fill);
        } else {
            // Lines without a swatch carry no fill on their last run.
            QCOMPARE(p.runs.last().fill, QString());
        }
    }
    // Exactly three lines have a swatch, each under a different label.
    QCOMPARE(swatchOf.size(), 3);
    QCOMPARE(swatchOf.value(u"Clase Name: "_s), u"00FF00"_s);
    QCOMPARE(swatchOf.value(u"Class Schema: "_s), u"00FF00"_s);
    QCOMPARE(swatchOf.value(u"Steward and Submitter: "_s), u"3366FF"_s);
}

void TestEntryReport::loadEntryFromList()
{
    // A table without some of the columns (reported empty) and with Nulls, numbers and dates.
    const QString path = m_dir->filePath(u"reg.mdb"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    {
        // The inner block ends the lifetime of database before the DataSource connects to the same
        // file.
        db::Database database = db::Database::open(path);
        // Only six of the entry's columns exist; every other column must load as an empty string.
        database.createTable(u"DEs"_s, {{u"DESCRIPTIVE-NAME"_s, db::dbText},
                                        {u"DEFINITION"_s, db::dbMemo},
                                        {u"DATACONCEPT-IDENTIFIER"_s, db::dbLong},
                                        {u"source"_s, db::dbText},
                                        {u"REMARKS"_s, db::dbText},
                                        {u"LAST-CHANGE-DATE"_s, db::dbDate}});
        QSqlQuery q(database.connection()->database());
        QVERIFY(q.exec(u"INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"DEFINITION\", \"DATACONCEPT-IDENTIFIER\", source) "
                       u"VALUES ('Speed', 'Metres per second.', 12, 'J2735')"_s));
        // The date is stored as ISO text in a separate statement; the check below expects it back
        // in month/day/year form with a 12-hour clock.
        QVERIFY(q.exec(u"UPDATE DEs SET \"LAST-CHANGE-DATE\" = '2026-03-04 15:05:06'"_s));
    }
    db::DataSource list;
    list.setConnectionText(registry::files::connectionText(path));
    list.setSelection(u"SELECT * FROM DEs"_s);
    // The table holds one row, so the record LoadEntry reads is the inserted one.
    list.refresh();
    const EntryRecord entry = LoadEntry(list);
    QCOMPARE(entry.descriptiveName, u"Speed"_s);
    QCOMPARE(entry.definition, u"Metres per second."_s);
    // A dbLong column comes back as its decimal text.
    QCOMPARE(entry.dataConceptIdentifier, u"12"_s);
    QCOMPARE(entry.source, u"J2735"_s);
    QCOMPARE(entry.remarks, QString()); // Null
    QCOMPARE(entry.lastChangeDate, u"3/4/2026 3:05:06 PM"_s); // as the record editor shows it
    QCOMPARE(entry.asn1Name, QString()); // no such column
    // Every one of the 48 columns has its own member.
    QCOMPARE(EntryRecord::columnNames().size(), 48);
    // field(column) points at the member for a column; 48 distinct non-null pointers mean every
    // column is mapped and no two columns share a member.
    EntryRecord probe;
    QSet<QString *> members;
    for (const QString &column : EntryRecord::columnNames())
        members.insert(probe.field(column));
    QCOMPARE(members.size(), 48);
    QVERIFY(!members.contains(nullptr));
}

TESSERA_TEST_GUILESS_MAIN(TestEntryReport)
#include "tst_entryreport.moc"
