// asn2xsd --registry: re-processing a whole table from the command line.
#include "EditorFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

using namespace tessera;
using namespace tessera::editor::testing;
using namespace Qt::StringLiterals;

namespace {

// Built from a compile-time folder macro, so every test here starts the real built executable as a
// child process instead of calling its code in this process.
const QString Program = QStringLiteral(TESSERA_PROGRAM_DIR "/asn2xsd");
// Order matters: xmlRows lays values out in this order, so index 0 is the schema, 1 the tag, 2 the
// timestamp, 3 the overwrite flag and 4 the base type, and the checks below index rows that way.
const QStringList XmlColumns{u"XML-SCHEMA"_s, u"XML-TAG"_s, u"XML-TIMESTAMP"_s, u"OVERWRITE-XML"_s, u"BASE-TYPE"_s};

// exitCode keeps -1 for a crashed or killed run, which never equals the 0, 1 or 2 that the tests
// expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the child ends; after 240000 ms, four minutes, qFatal aborts the whole test binary
// instead of failing one case, so a hung child stops the run right there.
Run runProgram(const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(Program, arguments);
    if (!process.waitForFinished(240000))
        qFatal("asn2xsd did not finish");
    // Output is read only after the child has finished, so everything it wrote is taken at once
    // and decoded as UTF-8.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Every row's five XML columns, as texts.
QList<QStringList> xmlRows(const QString &path, const QString &table)
{
    QList<QStringList> rows;
    for (const QString &column : XmlColumns) {
        // One column at a time: its r-th value goes to row r, so each row ends up as one list in
        // XmlColumns order, schema first and base type last.
        const QStringList values = texts(columnValues(path, table, column));
        for (int r = 0; r < values.size(); ++r) {
            // Rows are created while the first column is read; later columns find them already
            // there.
            if (rows.size() <= r)
                rows.append(QStringList());
            rows[r].append(values.at(r));
        }
    }
    return rows;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestRegistryMode : public QObject {
    Q_OBJECT
private slots:
    void exampleRegistry_data();
    void exampleRegistry();
    void refusesBadInput_data();
    void refusesBadInput();
    void killedRunLeavesNoHalfRow();
};

void TestRegistryMode::exampleRegistry_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("unparsable"); // rows added without any ASN.1 after the name
    QTest::newRow("data elements") << u"DEs"_s << QStringList();
    QTest::newRow("messages and frames") << u"MSGs"_s << QStringList();
    QTest::newRow("foreign elements") << u"ExternalDEs"_s << QStringList();
    // The same table plus two rows that hold only a name, so their conversion must fail to parse
    // and the exit code must become 1.
    QTest::newRow("data elements, two unreadable") << u"DEs"_s << QStringList{u"Broken"_s, u"Empty"_s};
}

void TestRegistryMode::exampleRegistry()
{
    QFETCH(QString, table);
    QFETCH(QStringList, unparsable);
    ProgramFolder folder;
    const QString path = folder.dir.filePath(u"Copy.mdb"_s);
    // The run edits this copy in place, so the built example file is never touched; the owner is
    // given write permission whatever permissions the copy carried.
    QVERIFY(QFile::copy(browser::testing::builtSupportFile(registry::files::ExampleRegistry), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Lock the 2nd and 5th rows with fragments made by hand.
    execSql(path, 
        u"UPDATE "_s + db::quoteName(table)
        + u" SET \"XML-SCHEMA\" = 'hand ' || rowid || char(13) || char(10) || '<x/>', \"OVERWRITE-XML\" = 0, "
          u"\"XML-TAG\" = 'Hand' || rowid, \"XML-TIMESTAMP\" = '1/1/2001', \"BASE-TYPE\" = 'Mine' "
          u"WHERE rowid IN (SELECT rowid FROM "_s + db::quoteName(table) + u" ORDER BY rowid LIMIT 2 OFFSET 1) "
          u"OR rowid IN (SELECT rowid FROM "_s + db::quoteName(table) + u" ORDER BY rowid LIMIT 1 OFFSET 4)"_s);
    // Only ASN1-NAME is set, so OVERWRITE-XML stays null rather than "0": these rows are
    // converted, not treated as locked.
    for (const QString &name : unparsable)
        execSql(path, u"INSERT INTO "_s + db::quoteName(table) + u" (\"ASN1-NAME\") VALUES ('"_s + name + u"')"_s);
    // Snapshots are taken after the hand edits and inserts, so they describe exactly what the run
    // starts from.
    const QList<QStringList> before = xmlRows(path, table);
    // Kept as variants so that a row with no name can be recognised by isNull further down.
    const QVariantList names = columnValues(path, table, u"ASN1-NAME"_s);
    // "0" marks a locked row; the same list gives the locked count for the expected summary line.
    const QStringList overwrite = texts(columnValues(path, table, u"OVERWRITE-XML"_s));

    const Run run = runProgram({u"--registry"_s, path, u"--table"_s, table}, folder.dir.path());

    // 1 when any row could not be parsed, otherwise 0; the refusal cases below expect 2.
    QCOMPARE(run.exitCode, unparsable.isEmpty() ? 0 : 1);
    // The whole of stdout must be this one line: for 40 rows with 3 locked it reads "40 Records (5
    // seconds) with 3 locked." plus a newline, with any number of seconds accepted.
    QVERIFY2(QRegularExpression(u"^%1 Records \\(\\d+ seconds\\) with %2 locked\\.\\n$"_s.arg(before.size()).arg(overwrite.count(u"0"_s)))
                 .match(run.out).hasMatch(),
             qPrintable(run.out));
    // Both %1 take the row count, so a run that stops before the last row does not match.
    QVERIFY2(run.err.contains(u"Processed %1 of %1 records"_s.arg(before.size())), qPrintable(run.err));
    for (const QString &name : unparsable)
        QVERIFY2(run.err.contains(u"Could not parse the ASN.1 of "_s + name + u'\n'), qPrintable(run.err));
    // Exactly one parse message per inserted name; any other row reported as unparsable makes the
    // counts differ.
    QCOMPARE(run.err.count(u"Could not parse"_s), unparsable.size());

    const QList<QStringList> after = xmlRows(path, table);
    // The run neither adds nor deletes rows.
    QCOMPARE(after.size(), before.size());
    int converted = 0;
    for (int r = 0; r < after.size(); ++r) {
        // Locked rows and rows without a name must come back with all five columns unchanged.
        if (overwrite.at(r) == u"0"_s || names.at(r).isNull()) {
            QCOMPARE(after.at(r), before.at(r)); // byte for byte
            continue;
        }
        ++converted;
        const QString &schema = after.at(r).at(0);
        // An unreadable row gets the comments that say why, as in the window.
        const bool expected = unparsable.contains(names.at(r).toString())
            ? schema.startsWith(u"<!-- "_s + names.at(r).toString() + u" -->"_s)
            : schema.contains(u"<xsd:"_s) || schema == u"No XML will be written for this entry."_s;
        QVERIFY2(expected,
                 qPrintable(names.at(r).toString() + u": "_s + schema));
        // A frame keeps its type word: its braces are never taken for a base type.
        QVERIFY2(!schema.contains(u"base=\"{\""_s), qPrintable(schema));
        // Index 3 is OVERWRITE-XML: each converted row must end up unlocked, with 1.
        QCOMPARE(after.at(r).at(3), u"1"_s);
        // Index 2 is the timestamp, which each conversion must fill.
        QVERIFY(after.at(r).at(2) != u"<Null>"_s);
    }
    // Guards against a pass in which every row was skipped and no conversion was checked at all.
    QVERIFY(converted > 0);
    // The file must still pass the database integrity check after another process has written it.
    QCOMPARE(integrityCheck(path), u"ok"_s);
}

// Each case must end with exit code 2, print nothing on stdout, put the message text on stderr and
// leave the file's bytes as they were.
void TestRegistryMode::refusesBadInput_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << u"Gone.mdb"_s << u"DEs"_s << u"cannot find the registry file"_s;
    QTest::newRow("missing table") << u"Reg.mdb"_s << u"Nope"_s << u"Nope"_s;
    QTest::newRow("table without XML columns") << u"Reg.mdb"_s << u"Bare"_s << u"The table Bare lacks the columns BASE-TYPE, OVERWRITE-XML, XML-SCHEMA"_s;
    // An empty table name leaves out the --table option altogether, and the message only has to
    // name that option.
    QTest::newRow("no table named") << u"Reg.mdb"_s << QString() << u"--table"_s;
    QTest::newRow("read-only file") << u"ReadOnly.mdb"_s << u"DEs"_s << u"read-only"_s;
    // A file that is not a database; only the bracketed text of the error is checked.
    QTest::newRow("not a database") << u"Text.mdb"_s << u"DEs"_s << u"(3343)"_s;
}

void TestRegistryMode::refusesBadInput()
{
    QFETCH(QString, fileName);
    QFETCH(QString, table);
    QFETCH(QString, message);
    ProgramFolder folder;
    const QString path = folder.dir.filePath(fileName);
    // Gone.mdb is never made and Text.mdb is filled below; every other name gets a small registry
    // with one DEs row and a table Bare that has a name column only.
    if (fileName != u"Gone.mdb"_s && fileName != u"Text.mdb"_s) {
        SmallRegistry registry(path);
        registry.table(u"DEs"_s, {{{u"ASN1-NAME"_s, u"A"_s}, {u"DATA-TYPE"_s, u"BOOLEAN"_s}}});
        registry.exec(u"CREATE TABLE Bare (\"ASN1-NAME\" TEXT)"_s);
    }
    if (fileName == u"Text.mdb"_s) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a database at all, just some words in a file\n");
    }
    // Permission is dropped only after the file is built, so the registry could still be written
    // while setting it up.
    if (fileName == u"ReadOnly.mdb"_s)
        QFile(path).setPermissions(QFile::ReadOwner);
    // Snapshot for the last check; for the missing file both opens fail and that comparison is
    // skipped.
    QByteArray bytes;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        bytes = file.readAll();

    QStringList arguments{u"--registry"_s, path};
    if (!table.isEmpty())
        arguments << u"--table"_s << table;
    const Run run = runProgram(arguments, folder.dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        QCOMPARE(file.readAll(), bytes);
}

void TestRegistryMode::killedRunLeavesNoHalfRow()
{
    // Enough rows that the run is still going after its first 1000, so it can be killed part way
    // through.
    constexpr int Rows = 5000;
    ProgramFolder folder;
    SmallRegistry registry(folder.dir.filePath(u"Big.mdb"_s));
    registry.table(u"DEs"_s);
    // Old values that no conversion writes: a row holds either all of them or none.
    registry.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  u"INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DATA-TYPE\", \"VALID-VALUE-RULE\", "
                  u"\"XML-SCHEMA\", \"XML-TIMESTAMP\", \"BASE-TYPE\") "
                  u"SELECT 'Item_' || i, 'Item' || i, 'INTEGER', '(0..' || i || ')', 'OLD', 'old', 'OLD' FROM n"_s
                      .arg(Rows));

    // A QProcess of its own instead of runProgram, because the child has to be killed while it is
    // running.
    QProcess process;
    process.setWorkingDirectory(folder.dir.path());
    process.start(Program, {u"--registry"_s, registry.path, u"--table"_s, u"DEs"_s});
    QVERIFY(process.waitForStarted());
    QByteArray err;
    // Killed once it has committed some rows and has more to go.
    while (!err.contains("Processed 1000 of") && process.state() == QProcess::Running) {
        // Polls stderr in steps of at most one second and appends, so a progress line split over
        // two reads is still found.
        process.waitForReadyRead(1000);
        err += process.readAllStandardError();
    }
    // If the child ended before the kill, the test fails here rather than checking a finished run.
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished(30000));
    // SIGKILL gives the child no chance to finish, so Qt reports a crash exit.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    QCOMPARE(integrityCheck(registry.path), u"ok"_s);
    const QList<QStringList> rows = xmlRows(registry.path, u"DEs"_s);
    QCOMPARE(rows.size(), Rows);
    // The values the insert wrote, in XmlColumns order; tag and overwrite were left null and read
    // back as "<Null>".
    const QStringList old{u"OLD"_s, u"<Null>"_s, u"old"_s, u"<Null>"_s, u"OLD"_s};
    int newRows = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        if (row == old)
            continue;
        ++newRows;
        // Rows come back in insert order, so row r holds Item(r+1); r = 0 is Item1.
        const QString name = u"Item%1"_s.arg(r + 1);
        // A changed row must be changed in all five columns; a row with some old and some new
        // values fails here.
        QVERIFY2(row.at(0).startsWith(u"<xsd:simpleType name=\""_s + name + u'"') && row.at(1) == name
                     && row.at(2) != u"old"_s && row.at(3) == u"1"_s && row.at(4) != u"OLD"_s,
                 qPrintable(row.join(u" | "_s)));
    }
    // The progress line for 1000 was seen before the kill, so at least that many rows must be
    // stored; fewer than all shows the kill came part way through.
    QVERIFY(newRows >= 1000);
    QVERIFY(newRows < Rows);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRegistryMode)
#include "tst_registrymode.moc"
