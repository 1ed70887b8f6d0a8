/*
 * Exercises the engine's range handling. It covers constraint text read into the editable min, max
 * and size fields, enumeration bodies collected into an EnumList, and gap detection by EnumGaps
 * within a bounded band. It also covers list growth and escaping, per-record labels, and ITIS
 * codes loaded from a database file. Most tests build an EngineFixture, parse one ASN.1
 * assignment, then read engine state or the strings the fixture's host recorded; the gap and list
 * tests drive EnumList and EnumGaps directly. Expected gap lists are written as compact run
 * strings and expanded by expandRuns before comparing.
 */
#include "EngineFixture.h"

#include "Database.h"
#include "XmlTypes.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace tessera;
using namespace tessera::asn;

namespace {

// An ITIS database of the given (phrase, code) rows.
QString makeItis(const QTemporaryDir &dir, const QList<std::pair<QString, int>> &rows)
{
    // An empty file is written at the path first, so a file exists when Database::open is called;
    // the ITIS table is then created with SQL.
    const QString path = dir.filePath(QStringLiteral("ITIS_List.mdb"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.close();
    db::Database database = db::Database::open(path);
    QSqlQuery q(database.connection()->database());
    q.exec(QStringLiteral("CREATE TABLE ITIS (Type VARCHAR(255), Code INTEGER, Use_Comment VARCHAR(255))"));
    // Each pair becomes one row, and Use_Comment is filled with "note <code>" so every row carries
    // a comment.
    for (const auto &[phrase, code] : rows) {
        q.prepare(QStringLiteral("INSERT INTO ITIS VALUES (?, ?, ?)"));
        // A null phrase is bound as a null QVariant, so the Type column holds SQL NULL rather than
        // an empty string.
        q.addBindValue(phrase.isNull() ? QVariant() : QVariant(phrase));
        q.addBindValue(code);
        q.addBindValue(QStringLiteral("note %1").arg(code));
        q.exec();
    }
    // The path is returned so a test can hand it to EngineFixture, or delete the file and write it
    // again.
    return path;
}

// Writes out "a..b" runs and single values, blank-separated, so that a long list of
// expected gaps can be read at a glance.
QVector<int> expandRuns(const QString &runs)
{
    QVector<int> values;
    // Blanks separate runs; SkipEmptyParts makes an empty string yield an empty vector, which is
    // what a row passes when no gaps are expected.
    for (const QString &run : runs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The split is on ".." rather than "-", so negative ends work: "-254..-1" has ".." at
        // index 4, giving "-254" and "-1".
        const qsizetype dots = run.indexOf(QStringLiteral(".."));
        const int first = run.left(dots < 0 ? run.size() : dots).toInt();
        // A single value is a run of one; a run whose first value exceeds its last adds nothing.
        const int last = dots < 0 ? first : run.mid(dots + 2).toInt();
        for (int v = first; v <= last; ++v)
            values.append(v);
    }
    return values;
}

} // namespace

// Each private slot is one test; a _data slot feeds rows to the slot of the same name without the
// suffix.
class TestRanges : public QObject {
    Q_OBJECT
private slots:
    void constraints_data();
    void constraints();
    void enumerationRanges_data();
    void enumerationRanges();
    void enumeratedBody();
    void commentLinesAttach();
    void gaps_data();
    void gaps();
    void listGrowth();
    void nonEnumRecordEmptiesTheList();
    void enumDump();
    void labels();
    void itisCodes();
    void itisMissingFile();
};

void TestRanges::constraints_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("expected"); // min value, max value, min size, max size, fixed size
    // Builds a row from C strings with the fields in the column order noted above, an empty string
    // for each field the constraint leaves unset.
    auto row = [](const char *name, const char *range, std::initializer_list<const char *> fields) {
        QStringList list;
        for (const char *f : fields)
            list.append(QString::fromLatin1(f));
        QTest::newRow(name) << QString::fromLatin1(range) << list;
    };
    row("value range", "(0..255) ", {"0", "255", "", "", ""});
    row("size range", "(SIZE (1..10) ) ", {"", "", "1", "10", ""});
    row("fixed size", "(SIZE (16) ) ", {"", "", "", "", "16"});
    row("MAX", "(0..MAX) ", {"0", "-1234567", "", "", ""});
    row("extension after", "(1..5, ...) ", {"1", "5", "", "", ""});
    // With an extension marker, the row expects the range written after "..." to be kept: "(1..5,
    // ..., 7..9)" gives 7 and 9.
    row("extension before range", "(1..5, ..., 7..9) ", {"7", "9", "", "", ""});
    row("size with extension", "(SIZE (1..8, ...) ) ", {"", "", "1", "8", ""});
    // Only upper-case SIZE marks a size constraint; "Size (1..8)" is read as a plain value range.
    row("lower-case size is a value range", "(Size (1..8) ) ", {"1", "8", "", "", ""});
    row("no range", "", {"", "", "", "", ""});
    row("negative", "(-2147483648..2147483647) ", {"-2147483648", "2147483647", "", "", ""});
}

void TestRanges::constraints()
{
    QFETCH(QString, range);
    QFETCH(QStringList, expected);
    EngineFixture f;
    // ReadConstraint is called on its own, without parsing an assignment, and its result is read
    // back from the engine's EditableValues.
    f.engine.ranges().ReadConstraint(range);
    const EditableValues &v = f.engine.values();
    // All five fields are compared as one list, so a failure shows every field at once.
    QCOMPARE((QStringList{v.minValue, v.maxValue, v.minSize, v.maxSize, v.fixedSize}), expected);
}

void TestRanges::enumerationRanges_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("gaps"); // "a..b" runs and single values, blank-separated
    auto row = [](const char *name, const char *asn, const char *min, const char *max, const char *label,
                  const char *gaps) {
        QTest::newRow(name) << QString::fromLatin1(asn) << QString::fromLatin1(min) << QString::fromLatin1(max)
                            << QString::fromLatin1(label) << QString::fromLatin1(gaps);
    };
    // Values 0, 1 and 4 between min 0 and max 4 leave 2 and 3 missing, so the label counts 2 gaps.
    row("enumerated on lines", "Color ::= ENUMERATED {\n red (0),\n green (1), -- go\n blue (4)\n}", "0", "4",
        "Enum Range, has 2 Gaps, 3 entries.", "2 3");
    row("bit string without constraint", "Flags ::= BIT STRING { a (1), b (2) }", "1", "2",
        "Enum Range, is Continuous, 2 entries.", "");
    // -300..300 reaches past the listed band, so only -254..-1 and 1..255 are listed, 0 is
    // skipped, and the label says Many Gaps instead of a count.
    row("values far apart", "W ::= ENUMERATED { low (-300), high (300) }", "-300", "300",
        "Enum Range, has Many Gaps, 2 entries.", "-254..-1 1..255");
    // The list's empty end entry has value 0, so with items -3 and -1 the max becomes 0; -2 is
    // then the only gap, since 0 is never counted missing.
    row("all negative ends at the empty entry's 0", "N ::= ENUMERATED { a (-3), b (-1) }", "-3", "0",
        "Enum Range, has 1 Gaps, 2 entries.", "-2");
    // A constraint (0..5) wider than the items sets min and max, and 1, 4 and 5 inside it count as
    // gaps.
    row("constraint wider than the items", "E ::= ENUMERATED { a (2), b (3) } (0..5)", "0", "5",
        "Enum Range, has 3 Gaps, 2 entries.", "1 4 5");
}

void TestRanges::enumerationRanges()
{
    QFETCH(QString, asn);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, label);
    QFETCH(QString, gaps);
    EngineFixture f;
    // min and max come from the engine values, the label from the host, and the gaps from the
    // engine state.
    QVERIFY(f.parse(asn));
    QCOMPARE(f.engine.values().minValue, min);
    QCOMPARE(f.engine.values().maxValue, max);
    QCOMPARE(f.host.minMaxLabel, label);
    QCOMPARE(f.engine.state().gaps.values(), expandRuns(gaps));
}

void TestRanges::enumeratedBody()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("Color ::= ENUMERATED {\n red (0),\n green (1), -- go\n blue (4)\n}")));
    const EnumList &list = f.engine.state().enumList;
    QCOMPARE(list.used(), 3);
    QCOMPARE(list.at(0).name, QStringLiteral("red"));
    // The "-- go" comment on green's line is stored on that entry without the dashes.
    QCOMPARE(list.at(1).comment, QStringLiteral("go"));
    QCOMPARE(list.at(2).value, 4);
    // Reading at used() is allowed and gives the empty end entry after the last item.
    QCOMPARE(list.at(3).name, QString());
    QCOMPARE(f.engine.state().xmlTypeCode, int(XmlType::Enumerated));
    // Parsing again on the same fixture replaces the type code; a BIT STRING with named bits
    // becomes BitStringComplex.
    QVERIFY(f.parse(QStringLiteral("Flags ::= BIT STRING { a (1), b (2) }")));
    QCOMPARE(f.engine.state().xmlTypeCode, int(XmlType::BitStringComplex));
}

void TestRanges::commentLinesAttach()
{
    EngineFixture f;
    // The checks below expect two behaviours for an own-line comment. After an item that already
    // has a comment, it becomes a nameless entry with value 0. After an item with no comment, it
    // attaches to that item.
    QVERIFY(f.parse(QStringLiteral("E ::= ENUMERATED {\n a (1), -- first\n -- second\n b (2),\n -- about b\n c (3)\n}")));
    const EnumList &list = f.engine.state().enumList;
    // Four entries: a, the nameless "second" entry, b and c.
    QCOMPARE(list.used(), 4);
    QCOMPARE(list.at(1).name, QString());
    QCOMPARE(list.at(1).comment, QStringLiteral("second"));
    QCOMPARE(list.at(1).value, 0);
    QCOMPARE(list.at(2).name, QStringLiteral("b"));
    QCOMPARE(list.at(2).comment, QStringLiteral("about b"));
}

void TestRanges::gaps_data()
{
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<QString>("expected"); // "a..b" runs and single values, blank-separated
    QTest::addColumn<bool>("hasGaps");
    QTest::addColumn<bool>("hasWideGaps");
    auto row = [](const char *name, QVector<int> values, qint64 min, qint64 max, const char *expected, bool any,
                  bool wide) {
        QTest::newRow(name) << values << min << max << QString::fromLatin1(expected) << any << wide;
    };
    row("continuous", {0, 1, 2}, 0, 2, "", false, false);
    row("one value", {4}, 4, 4, "", false, false);
    // min above max is an empty range, so nothing is missing.
    row("empty range", {1}, 3, 2, "", false, false);
    // A duplicate value counts once; 6, between 5 and 7, is the only gap.
    row("duplicates", {5, 5, 7}, 5, 7, "6", true, false);
    // 0 is never listed or counted, even when absent: {-2, 2} gives -1 and 1 only.
    row("zero is never missing", {-2, 2}, -2, 2, "-1 1", true, false);
    row("negative only", {-3, -1}, -3, 0, "-2", true, false);
    // Gaps are listed only within -254..255; a missing value above that only sets the wide flag:
    // 251..255 are listed, 256..259 only flagged.
    row("top of the band listed, above it only flagged", {250, 260}, 250, 260, "251..255", true, true);
    row("bottom of the band listed, below it only flagged", {-260, -250}, -260, -250, "-254..-251", true, true);
    // -255 lies below the band, so with no values -254 is listed and -255 only flagged.
    row("first value outside the band missing", {}, -255, -254, "-254", true, true);
    row("first value above the band missing", {}, 255, 256, "255", true, true);
    // Every value outside the band is present, so the wide flag stays false even though gaps
    // inside the band are listed.
    row("values outside the band all present", {-256, -255, -250, 256, 257}, -256, 257, "-254..-251 -249..-1 1..255",
        true, false);
    // Even the full int range lists only the band and sets both flags.
    row("whole 32-bit range", {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "-254..-1 1..255", true, true);
    // A range wholly above the band lists nothing, yet still reports gaps and wide gaps for the
    // missing 100001.
    row("range far above the band", {100000, 100002}, 100000, 100002, "", true, true);
}

void TestRanges::gaps()
{
    QFETCH(QVector<int>, values);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(QString, expected);
    QFETCH(bool, hasGaps);
    QFETCH(bool, hasWideGaps);
    // Values go straight into an EnumList with a fixed name and no comment; only the values matter
    // to EnumGaps.
    EnumList list;
    for (int v : values)
        list.add(QStringLiteral("v"), v, {});
    EnumGaps gaps;
    // check returns whether any gap was found, and hasGaps must agree with it afterwards.
    QCOMPARE(gaps.check(list, min, max), hasGaps);
    QCOMPARE(gaps.values(), expandRuns(expected));
    QCOMPARE(gaps.hasGaps(), hasGaps);
    QCOMPARE(gaps.hasWideGaps(), hasWideGaps);
}

void TestRanges::listGrowth()
{
    // A new list starts with room for 257 entries.
    EnumList list;
    QCOMPARE(list.upperBound(), 257);
    for (int i = 0; i < 256; ++i)
        list.add(QStringLiteral("n%1").arg(i), i, {});
    // After 256 entries the bound doubles to 514, and the entry past the last stays empty.
    QCOMPARE(list.upperBound(), 514);
    QCOMPARE(list.at(256).name, QString());
    for (int i = 256; i < 40000; ++i)
        list.add(QStringLiteral("n"), i, {});
    // Adding far more than the cap stops at MaxUsed, sets truncated, and still leaves an empty
    // entry at used().
    QCOMPARE(list.used(), EnumList::MaxUsed);
    QVERIFY(list.truncated());
    QCOMPARE(list.at(list.used()).name, QString());
    list.add(QStringLiteral("a&b"), 1, QStringLiteral("x<y"));
    // reset clears the count and restores the first bound of 257, whatever was added after
    // truncation.
    list.reset();
    QCOMPARE(list.used(), 0);
    QCOMPARE(list.upperBound(), 257);
    // add escapes names and comments for XML: & becomes &amp; and < becomes &lt;.
    list.add(QStringLiteral("a&b"), 1, QStringLiteral("x<y"));
    QCOMPARE(list.at(0).name, QStringLiteral("a&amp;b"));
    QCOMPARE(list.at(0).comment, QStringLiteral("x&lt;y"));
}

void TestRanges::nonEnumRecordEmptiesTheList()
{
    EngineFixture f;
    // Entry 0 is the SEQUENCE root, entry 1 the enumerated e with two items, and entry 2 the
    // INTEGER n.
    QVERIFY(f.parse(QStringLiteral("S ::= SEQUENCE { e ENUMERATED { a (0), b (1) }, n INTEGER (0..9) }")));
    // As the build does: the record's type name is shown before its ranges are read.
    f.engine.values().typeName = TypeDisplayName(XmlType::Enumerated);
    // Reading entry 1 fills the list with e's two items; reading the non-enumerated entry 2 must
    // empty it again.
    f.engine.ranges().SetRangesForASN_Entry(1);
    QCOMPARE(f.engine.state().enumList.used(), 2);
    f.engine.ranges().SetRangesForASN_Entry(2);
    QCOMPARE(f.engine.state().enumList.used(), 0);
    // The links label for entry 2 points back to entry 1, and entry 0 is named the root.
    QCOMPARE(f.host.linksLabel, QStringLiteral("Links:  Backward to 1 Last Leaf."));
    f.engine.ranges().SetRangesForASN_Entry(0);
    QCOMPARE(f.host.linksLabel, QStringLiteral("Links:  This is the ROOT leaf"));
}

void TestRanges::enumDump()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("E ::= ENUMERATED { a (1), -- one\n b (2)\n}")));
    // The clipboard command writes the dump through the host's recorder; only its start and end
    // are checked, since the heading continues past "at ".
    f.engine.cmdEnumToClip_Click();
    const QString dump = f.host.recorder.clipboardText();
    QVERIFY(dump.startsWith(QStringLiteral("\r\nExport of Enumeration array at ")));
    // Each item is written as name (value), followed by its comment after "--", with lines ended
    // by CRLF.
    QVERIFY(dump.endsWith(QStringLiteral("The current enumeration list is:\r\n   a (1) -- one\r\n   b (2)\r\n")));
    // After an INTEGER parse the list is empty, and EnumDump reports that instead.
    QVERIFY(f.parse(QStringLiteral("N ::= INTEGER")));
    QVERIFY(f.engine.ranges().EnumDump().endsWith(QStringLiteral("No contents exist in the enumeration array at this time.\r\n")));
}

void TestRanges::labels()
{
    EngineFixture f;
    // Entry 1 is the loose comment line, and entry 2 the element a of type A.
    QVERIFY(f.parse(QStringLiteral("S ::= SEQUENCE { -- loose\n a A OPTIONAL }")));
    f.engine.ranges().SetRangesForASN_Entry(1);
    QCOMPARE(f.host.elementLabel, QStringLiteral("A \"loose\" comment."));
    QCOMPARE(f.host.typeLabel, QStringLiteral("[a comment not part of an element]"));
    f.engine.ranges().SetRangesForASN_Entry(2);
    QCOMPARE(f.host.elementLabel, QStringLiteral("Name:  a"));
    QCOMPARE(f.host.typeLabel, QStringLiteral("Type:  A"));
    // OPTIONAL sets both the flag and its visibility in the host's values.
    QVERIFY(f.host.values.optional && f.host.values.optionalVisible);
}

void TestRanges::itisCodes()
{
    QTemporaryDir dir;
    // Rows are written out of code order, with a heading row, a null phrase sharing code 2 with
    // "two", and one code outside the range.
    const QString path = makeItis(dir, {{QStringLiteral("# heading"), 0}, {QStringLiteral("three"), 3},
                                        {QStringLiteral("one"), 1}, {QString(), 2}, {QStringLiteral("two"), 2},
                                        {QStringLiteral("far"), 900}});
    EngineFixture f(path);
    const QString xml = f.create(QStringLiteral("Codes ::= ITIScodes (1..3)"));
    // (1..3) keeps three codes, written in code order one, two, three rather than table order.
    QCOMPARE(xml.count(QStringLiteral("<xsd:enumeration")), 3);
    QVERIFY(xml.indexOf(QStringLiteral("\"one\"")) < xml.indexOf(QStringLiteral("\"two\"")));
    QVERIFY(xml.indexOf(QStringLiteral("\"two\"")) < xml.indexOf(QStringLiteral("\"three\"")));
    // Four of the six rows are kept in the engine's ITIS table.
    QCOMPARE(f.engine.state().itis.count(), 4);

    // Loaded once per window: a changed file is not read again.
    QFile::remove(path);
    // The rewritten file gives "other" for code 1, but the next create still shows "one" until
    // resetItis forces a reload.
    makeItis(dir, {{QStringLiteral("other"), 1}});
    QVERIFY(f.create(QStringLiteral("Codes ::= ITIScodes (1..3)")).contains(QStringLiteral("\"one\"")));
    f.engine.resetItis();
    QVERIFY(f.create(QStringLiteral("Codes ::= ITIScodes (1..3)")).contains(QStringLiteral("\"other\"")));

    // A range starting below 1 adds nothing.
    QCOMPARE(f.create(QStringLiteral("Codes ::= ITIScodes (0..3)")).count(QStringLiteral("<xsd:enumeration")), 0);
}

void TestRanges::itisMissingFile()
{
    // A path that cannot exist makes the ITIS load fail.
    EngineFixture f(QStringLiteral("/nonexistent/ITIS_List.mdb"));
    const QString xml = f.create(QStringLiteral("Codes ::= ITIScodes (1..3)"));
    // The failure still yields output: a WARNING enumeration appears in the list, the status
    // carries the caution line, and one beep is recorded.
    QVERIFY(xml.contains(QStringLiteral("<xsd:enumeration value=\"WARNING\"/>")));
    QVERIFY(f.engine.status().contains(QStringLiteral("    Caution! there are ## WARNINGS ## in the result.")));
    QCOMPARE(f.host.recorder.beeps, 1);
    // A second create on the same fixture adds a second details line; the first line is the
    // missing-file message with the path.
    f.create(QStringLiteral("Codes ::= ITIScodes (1..3)"));
    QCOMPARE(f.host.mainDetails.size(), 2);
    QCOMPARE(f.host.mainDetails.first(),
             QStringLiteral("Unable to find the ITIS db file, no XML productions with these codes can be created. "
                            "(need file: /nonexistent/ITIS_List.mdb)"));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRanges)
#include "tst_ranges.moc"
