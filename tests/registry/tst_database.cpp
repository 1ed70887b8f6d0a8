/*
 * Tests the registry data layer, which runs on SQLite through Qt's QSQLITE driver. DataSource is a
 * cursor over a selection. It is given a connection text and a selection, then refresh() runs the
 * selection, and after that it moves through rows, reads and writes values, and stores pending
 * changes on update() or on moving to another row. Database opens a file for schema work: tables,
 * columns, forward-only TableReader reads, and RowInserter and Transaction writes. convertForType
 * and errorFrom are tested directly. Almost every test builds a fresh four-row registry file with
 * makeRegistry inside its own QTemporaryDir, so no test depends on another. Failures are raised as
 * DbException, whose number, description and source are checked.
 */
#include "DataSource.h"
#include "Database.h"
#include "RowInserter.h"
#include "Transaction.h"
#include "SupportFiles.h"
#include "ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <optional>

using namespace tessera;
using namespace tessera::db;

namespace {

// A small registry file: one table with text, memo, number, date and yes/no columns.
QString makeRegistry(const QTemporaryDir &dir, const QString &name = QStringLiteral("reg.mdb"))
{
    // The file is created empty inside the temporary directory, so it disappears with the
    // directory.
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly); // an empty file is an empty database
    file.close();
    // Opening the empty file gives a database with no tables, which createTable then fills. The
    // type codes fix the conversions that later writes go through.
    Database db = Database::open(path);
    db.createTable(QStringLiteral("DEs"), {{QStringLiteral("DESCRIPTIVE-NAME"), dbText},
                                           {QStringLiteral("ASN1-NAME"), dbText},
                                           {QStringLiteral("DEFINITION"), dbMemo},
                                           {QStringLiteral("DATACONCEPT-IDENTIFIER"), dbLong},
                                           {QStringLiteral("LAST-CHANGE-DATE"), dbDate},
                                           {QStringLiteral("OVERWRITE-XML"), dbBoolean}});
    QSqlQuery q(db.connection()->database());
    // Four rows with only the two names set, so every other column is Null. O'Brien Road carries
    // an apostrophe for the quoting tests.
    const char *const rows[][2] = {{"Speed", "Speed"}, {"Heading", "Heading"}, {"Acceleration", "Accel"},
                                   {"O'Brien Road", "OBrien"}};
    for (const auto &row : rows) {
        // Placeholders carry the apostrophe without escaping. The results of exec are not checked
        // here.
        q.prepare(QStringLiteral("INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\") VALUES (?, ?)"));
        q.addBindValue(QString::fromLatin1(row[0]));
        q.addBindValue(QString::fromLatin1(row[1]));
        q.exec();
    }
    return path;
}

// Opens the data elements of the registry at `path`, in name order.
void openDataElements(DataSource &source, const QString &path)
{
    // Each call to refresh runs the selection again against the file named in the connection text.
    source.setConnectionText(registry::files::connectionText(path));
    source.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    source.refresh();
}


// Reads from the first row up to the end, so the cursor is left at the end. The lower-case column
// name only works because column lookup ignores case.
QStringList namesInOrder(DataSource &source)
{
    QStringList names;
    for (source.moveFirst(); !source.atEnd(); source.moveNext())
        names.append(source.text(QStringLiteral("descriptive-name")));
    return names;
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void connectionTextGivesThePath();
    void selectNavigateAndCount();
    void boundFilterTakesAnApostrophe();
    void writeValuesAndNull();
    void conversionsOnWrite_data();
    void conversionsOnWrite();
    void numberRanges_data();
    void numberRanges();
    void addAndDelete();
    void pendingAddIsStoredByTheNextAdd();
    void createColumnsOfEachTypeCode();
    void caseOfColumnNames();
    void joinedSelectionIsReadOnly();
    void errors_data();
    void errors();
    void engineFailures_data();
    void engineFailures();
    void errorNumbersOfEngineCodes_data();
    void errorNumbersOfEngineCodes();
    void cancelUpdate();
    void updateOfARowDeletedElsewhere();
    void manyRowsArePagedIn();
};

void TestDatabase::connectionTextGivesThePath()
{
    // Round trip: the path inside the connection text comes back unchanged, spaces and folder
    // included.
    QCOMPARE(DataSource::pathOfConnectionText(registry::files::connectionText(QStringLiteral("sub/My File.mdb"))),
             QStringLiteral("sub/My File.mdb"));
    // A connection text written by hand is read too. The lower-case data source key is found after
    // the other parts.
    QCOMPARE(DataSource::pathOfConnectionText(QStringLiteral("Provider=x;data source=a.mdb")), QStringLiteral("a.mdb"));
}

void TestDatabase::selectNavigateAndCount()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    DataSource source;
    openDataElements(source, path);
    // Four rows, with the cursor on the first row. Positions count from 1, and in name order the
    // first row is Acceleration.
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.absolutePosition(), 1);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Acceleration"));
    QCOMPARE(namesInOrder(source),
             (QStringList{QStringLiteral("Acceleration"), QStringLiteral("Heading"), QStringLiteral("O'Brien Road"),
                          QStringLiteral("Speed")}));
    // After the last row the position reads -1, and moving on again raises.
    QVERIFY(source.atEnd());
    QCOMPARE(source.absolutePosition(), -1);
    QVERIFY_THROWS_EXCEPTION(DbException, source.moveNext());

    // Position 3 in the order Acceleration, Heading, O'Brien Road, Speed is O'Brien Road.
    source.setAbsolutePosition(3);
    QCOMPARE(source.text(QStringLiteral("ASN1-NAME")), QStringLiteral("OBrien"));
    // Only positions 1 to 4 exist.
    QVERIFY_THROWS_EXCEPTION(DbException, source.setAbsolutePosition(5));
    // DEFINITION was never written, so it reads as Null.
    QVERIFY(source.value(QStringLiteral("DEFINITION")).isNull());

    // No name contains zzz. An empty result is at its end and at its beginning at the same time,
    // and reading any value raises.
    source.setSelection(QStringLiteral("SELECT [ASN1-NAME] FROM DEs WHERE [DESCRIPTIVE-NAME] Like '%zzz%'"));
    source.refresh();
    QCOMPARE(source.rowCount(), 0);
    QVERIFY(source.atEnd());
    QVERIFY(source.atBeginning());
    QVERIFY_THROWS_EXCEPTION(DbException, source.value(QStringLiteral("ASN1-NAME")));
}

void TestDatabase::boundFilterTakesAnApostrophe()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    // The filter value is bound as a parameter, so o'b needs no quoting. The match shows that Like
    // ignores case here (o'b finds O'Brien) and that || joins the wildcards.
    source.setSelection(QStringLiteral("SELECT * FROM [DEs] WHERE [DEs].[DESCRIPTIVE-NAME] Like '%' || ? || '%' "),
                        {QStringLiteral("o'b")});
    source.refresh();
    QCOMPARE(source.rowCount(), 1);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("O'Brien Road"));
}

void TestDatabase::writeValuesAndNull()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    {
        DataSource source;
        openDataElements(source, path);
        source.setValue(QStringLiteral("DEFINITION"), QStringLiteral("Rate of change\r\nof speed"));
        // An invalid QVariant is stored as Null.
        source.setValue(QStringLiteral("ASN1-NAME"), QVariant());
        QCOMPARE(source.text(QStringLiteral("DEFINITION")), QStringLiteral("Rate of change\r\nof speed"));
        source.moveNext(); // moving stores the pending change
        source.setValue(QStringLiteral("DEFINITION"), QStringLiteral("0012"));
        // Stores the change to the second row, Heading.
        source.update();
    }
    DataSource again;
    again.setConnectionText(registry::files::connectionText(path));
    again.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    again.refresh();
    // The first row, Acceleration, kept its CRLF line break.
    QCOMPARE(again.text(QStringLiteral("DEFINITION")), QStringLiteral("Rate of change\r\nof speed"));
    QVERIFY(again.value(QStringLiteral("ASN1-NAME")).isNull());
    again.moveNext();
    // A memo keeps its text exactly, leading zeros included.
    QCOMPARE(again.value(QStringLiteral("DEFINITION")), QVariant(QStringLiteral("0012")));
}

void TestDatabase::conversionsOnWrite_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("stored"); // invalid: the write is refused

    const QString id = QStringLiteral("DATACONCEPT-IDENTIFIER");
    const QString date = QStringLiteral("LAST-CHANGE-DATE");
    const QString flag = QStringLiteral("OVERWRITE-XML");
    // Spaces around the number are trimmed before it is converted.
    QTest::newRow("number from text") << id << QVariant(QStringLiteral(" 1234 ")) << QVariant(1234);
    // The <null> marker stands for an expected Null, because an invalid stored value already means
    // the write is refused.
    QTest::newRow("number from empty text is Null") << id << QVariant(QString()) << QVariant(QStringLiteral("<null>"));
    QTest::newRow("number from words refused") << id << QVariant(QStringLiteral("twelve")) << QVariant();
    // Month/day/year text with a 12-hour clock: 3:04:05 PM is stored as 15:04:05 on 2026-12-01.
    QTest::newRow("date from text") << date << QVariant(QStringLiteral("12/1/2026 3:04:05 PM"))
                                    << QVariant(QStringLiteral("2026-12-01 15:04:05"));
    QTest::newRow("date from date time") << date << QVariant(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)))
                                         << QVariant(QStringLiteral("2026-02-03 04:05:06"));
    QTest::newRow("date from nonsense refused") << date << QVariant(QStringLiteral("soon")) << QVariant();
    // True and -1 are both stored as 1. The text False is stored as 0.
    QTest::newRow("yes/no from true") << flag << QVariant(true) << QVariant(1);
    QTest::newRow("yes/no from -1") << flag << QVariant(-1) << QVariant(1);
    QTest::newRow("yes/no from False text") << flag << QVariant(QStringLiteral("False")) << QVariant(0);
}

void TestDatabase::conversionsOnWrite()
{
    QFETCH(QString, column);
    QFETCH(QVariant, written);
    QFETCH(QVariant, stored);
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    // There is no ORDER BY, so each row writes to whichever row comes first. Only that row's value
    // is read back.
    source.setSelection(QStringLiteral("SELECT * FROM DEs"));
    source.refresh();
    if (!stored.isValid()) {
        try {
            source.setValue(column, written);
            QFAIL("the write was accepted");
        } catch (const DbException &e) {
            // Each refused write raises ErrTypeConversion as soon as setValue is called, before
            // anything is stored.
            QCOMPARE(e.number(), int(ErrTypeConversion));
        }
        return;
    }
    source.setValue(column, written);
    // Update and then refresh, so the value read comes from the file and not from the cursor.
    source.update();
    source.refresh();
    const QVariant read = source.value(column);
    if (stored == QVariant(QStringLiteral("<null>")))
        QVERIFY(read.isNull());
    else
        QCOMPARE(read.toString(), stored.toString());
}

void TestDatabase::numberRanges_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("stored"); // invalid: refused with 3421

    const QVariant refused;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto text = [](const char *t) { return QVariant(QString::fromLatin1(t)); };

    // Integer results are expected as qlonglong (the LL literals). Because typeIds are compared,
    // the 16-bit and 32-bit conversions must give 64-bit variants.
    QTest::newRow("16-bit smallest") << int(dbInteger) << text("-32768") << QVariant(-32768LL);
    QTest::newRow("16-bit largest") << int(dbInteger) << text("32767") << QVariant(32767LL);
    QTest::newRow("16-bit one below") << int(dbInteger) << text("-32769") << refused;
    QTest::newRow("16-bit one above") << int(dbInteger) << text("32768") << refused;
    // 32767.4 rounds to 32767, which is in range. The negative row does the same with -32768.4
    // giving -32768.
    QTest::newRow("16-bit fraction rounds inside") << int(dbInteger) << text("32767.4") << QVariant(32767LL);
    QTest::newRow("16-bit fraction rounds inside, negative") << int(dbInteger) << text("-32768.4")
                                                             << QVariant(-32768LL);
    // A plain int is checked against the 16-bit range too: 40000 is refused.
    QTest::newRow("16-bit from a 32-bit number") << int(dbInteger) << QVariant(40000) << refused;
    QTest::newRow("16-bit from a huge double") << int(dbInteger) << QVariant(1e300) << refused;

    QTest::newRow("32-bit smallest") << int(dbLong) << text("-2147483648") << QVariant(-2147483648LL);
    QTest::newRow("32-bit largest") << int(dbLong) << text("2147483647") << QVariant(2147483647LL);
    QTest::newRow("32-bit one below") << int(dbLong) << text("-2147483649") << refused;
    QTest::newRow("32-bit one above") << int(dbLong) << text("2147483648") << refused;
    QTest::newRow("32-bit from a 64-bit number") << int(dbLong) << QVariant(2147483648LL) << refused;
    QTest::newRow("32-bit from a 64-bit number inside") << int(dbLong) << QVariant(-2147483648LL)
                                                        << QVariant(-2147483648LL);
    // Text in exponent form is refused for a 32-bit column. 1e10 is above the range as well.
    QTest::newRow("32-bit from exponent text") << int(dbLong) << text("1e10") << refused;
    // Twenty digits do not fit in 64 bits either, and are still refused with the conversion error.
    QTest::newRow("32-bit from text beyond 64 bits") << int(dbLong) << text("99999999999999999999") << refused;
    QTest::newRow("32-bit from inf text") << int(dbLong) << text("inf") << refused;
    QTest::newRow("32-bit from -inf text") << int(dbLong) << text("-inf") << refused;
    QTest::newRow("32-bit from nan text") << int(dbLong) << text("nan") << refused;
    // 1e400 overflows a double.
    QTest::newRow("32-bit from text beyond a double") << int(dbLong) << text("1e400") << refused;
    QTest::newRow("32-bit from infinity") << int(dbLong) << QVariant(inf) << refused;
    QTest::newRow("32-bit from NaN") << int(dbLong) << QVariant(nan) << refused;

    // Double columns accept a huge finite value but refuse infinity, NaN and overflowing text.
    QTest::newRow("double huge but finite") << int(dbDouble) << text("1e300") << QVariant(1e300);
    QTest::newRow("double negative fraction") << int(dbDouble) << text("-1.5") << QVariant(-1.5);
    QTest::newRow("double from text beyond a double") << int(dbDouble) << text("1e400") << refused;
    QTest::newRow("double from inf text") << int(dbDouble) << text("inf") << refused;
    QTest::newRow("double from nan text") << int(dbDouble) << text("nan") << refused;
    // This row uses negative infinity.
    QTest::newRow("double from infinity") << int(dbDouble) << QVariant(-inf) << refused;
    QTest::newRow("double from NaN") << int(dbDouble) << QVariant(nan) << refused;
}

void TestDatabase::numberRanges()
{
    QFETCH(int, typeCode);
    QFETCH(QVariant, written);
    QFETCH(QVariant, stored);
    if (!stored.isValid()) {
        try {
            // Called directly, without any database. The field name SPEED must appear at the end
            // of the refusal description.
            const QVariant accepted = convertForType(typeCode, written, QStringLiteral("SPEED"));
            QFAIL(qPrintable(QStringLiteral("accepted as ") + accepted.toString()));
        } catch (const DbException &e) {
            QCOMPARE(e.number(), int(ErrTypeConversion));
            QVERIFY2(e.description().endsWith(QStringLiteral("' does not suit the field SPEED.")),
                     qPrintable(e.description()));
        }
        return;
    }
    const QVariant converted = convertForType(typeCode, written, QStringLiteral("SPEED"));
    QCOMPARE(converted.typeId(), stored.typeId());
    QCOMPARE(converted, stored);
}

void TestDatabase::addAndDelete()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    source.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    source.refresh();

    // addNew gives a current row straight away, so the source is not at its end.
    source.addNew();
    QVERIFY(!source.atEnd());
    source.setValue(QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("AAAA_New"));
    source.update();
    QCOMPARE(source.rowCount(), 5);
    QCOMPARE(source.absolutePosition(), 5); // an added row stays at the end until a refresh
    // After a refresh the name order puts AAAA_New at position 1, the current row.
    source.refresh();
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("AAAA_New"));

    source.setAbsolutePosition(2); // Acceleration
    // Deleting moves the cursor to the next row, Heading, and the count drops to 4.
    source.deleteCurrent();
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Heading"));
    source.moveLast();
    source.deleteCurrent(); // the last row: the one before becomes current
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("O'Brien Road"));
    // The refresh re-reads the file, which shows that both deletes were stored.
    source.refresh();
    QCOMPARE(namesInOrder(source),
             (QStringList{QStringLiteral("AAAA_New"), QStringLiteral("Heading"), QStringLiteral("O'Brien Road")}));
}

void TestDatabase::pendingAddIsStoredByTheNextAdd()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    source.setSelection(QStringLiteral("SELECT * FROM DEs"));
    source.refresh();
    // No update runs between the adds. Each addNew stores the row added before it, and the update
    // afterwards stores the last one.
    for (int i = 1; i <= 3; ++i) {
        source.addNew();
        source.setValue(QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("Speed_%1").arg(i));
    }
    source.update();
    // In Like, _ matches exactly one character, so the original Speed row, which has nothing after
    // Speed, is not counted.
    source.setSelection(QStringLiteral("SELECT * FROM DEs WHERE [DESCRIPTIVE-NAME] Like 'Speed_%'"));
    source.refresh();
    QCOMPARE(source.rowCount(), 3);
}

void TestDatabase::createColumnsOfEachTypeCode()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    Database db = Database::open(path);
    const QList<int> codes = {dbBoolean, dbInteger, dbLong, dbDate, dbText, dbMemo};
    // Each new column is named after its type code and added to DEs in the order of codes.
    for (int code : codes)
        db.createColumn(QStringLiteral("DEs"), QStringLiteral("NEW %1").arg(code), code);
    const QList<ColumnInfo> columns = Database::open(path).columns(QStringLiteral("DEs"));
    // The six columns from makeRegistry come first, and the new ones follow in the order they were
    // made.
    QCOMPARE(columns.size(), 6 + codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(columns.at(6 + i).name, QStringLiteral("NEW %1").arg(codes.at(i)));
        QCOMPARE(columns.at(6 + i).type, codes.at(i));
    }
    // Forward-only read of a table sees the new columns, Null in every old row.
    TableReader reader = db.readTable(QStringLiteral("DEs"));
    int rows = 0;
    while (reader.next()) {
        // One of the new columns, looked up in lower case. It reads Null in each of the four
        // existing rows.
        QVERIFY(reader.value(QStringLiteral("new 12")).isNull());
        ++rows;
    }
    QCOMPARE(rows, 4);
    // A new column whose name differs only in case from one just made.
    try {
        db.createColumn(QStringLiteral("DEs"), QStringLiteral("new 12"), dbText);
        QFAIL("a column was created twice");
    } catch (const DbException &e) {
        // Column names are compared without case, so the second creation raises ErrDuplicateField.
        QCOMPARE(e.number(), int(ErrDuplicateField));
    }
}

void TestDatabase::caseOfColumnNames()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    // Table and column names are written in lower case, and the sort is on a column that is not
    // selected.
    source.setSelection(QStringLiteral("select [descriptive-name] from des order by [ASN1-NAME]"));
    source.refresh();
    QCOMPARE(source.text(QStringLiteral("Descriptive-Name")), QStringLiteral("Acceleration"));
    // hasColumn only knows the selected columns, in any case. ASN1-NAME exists in the table but
    // not in this selection.
    QVERIFY(source.hasColumn(QStringLiteral("DESCRIPTIVE-NAME")));
    QVERIFY(!source.hasColumn(QStringLiteral("ASN1-NAME")));
    try {
        source.value(QStringLiteral("ASN1-NAME"));
        QFAIL("a column outside the selection was read");
    } catch (const DbException &e) {
        QCOMPARE(e.number(), int(ErrItemNotFound));
    }
}

void TestDatabase::joinedSelectionIsReadOnly()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    source.setSelection(QStringLiteral("SELECT count(*) AS n FROM DEs"));
    source.refresh();
    // The alias n is read as N, in another case.
    QCOMPARE(source.value(QStringLiteral("N")).toInt(), 4);
    // A count has no row to write back to, so the source is not updatable and setValue raises.
    QVERIFY(!source.isUpdatable());
    QVERIFY_THROWS_EXCEPTION(DbException, source.setValue(QStringLiteral("n"), 1));
}

void TestDatabase::errors_data()
{
    QTest::addColumn<QString>("fileContent"); // empty: no file at all
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("number");

    QTest::newRow("missing file") << QString() << QStringLiteral("SELECT * FROM DEs") << int(ErrFileNotFound);
    // Text repeated 200 times fills a file that has content but no database header.
    QTest::newRow("not a database") << QStringLiteral("DATA TYPE: INTEGER <End>\r\n") << QStringLiteral("SELECT * FROM DEs")
                                    << int(ErrNotADatabase);
    // The <damaged> and <registry> markers are handled in errors() rather than written as file
    // content.
    QTest::newRow("damaged file") << QStringLiteral("<damaged>") << QStringLiteral("SELECT * FROM DEs")
                                  << int(ErrCannotOpen);
    QTest::newRow("missing table") << QStringLiteral("<registry>") << QStringLiteral("SELECT * FROM MSGs")
                                   << int(ErrTableNotFound);
    // The string literal is never closed.
    QTest::newRow("bad selection") << QStringLiteral("<registry>") << QStringLiteral("SELECT * FROM DEs WHERE 'x")
                                   << int(ErrSyntax);
}

void TestDatabase::errors()
{
    QFETCH(QString, fileContent);
    QFETCH(QString, selection);
    QFETCH(int, number);
    QTemporaryDir dir;
    // This path is used as is only for the missing-file row, and nothing creates it.
    QString path = dir.filePath(QStringLiteral("missing.mdb"));
    if (fileContent == QLatin1String("<registry>")) {
        path = makeRegistry(dir);
    } else if (fileContent == QLatin1String("<damaged>")) {
        // A real database whose schema page has been overwritten after its header.
        path = makeRegistry(dir);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The first 100 bytes are kept and the next 900 are overwritten with 0xA5.
        file.seek(100);
        file.write(QByteArray(900, '\xA5'));
    } else if (!fileContent.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContent.toLatin1().repeated(200));
    }
    DataSource source;
    source.setConnectionText(registry::files::connectionText(path));
    source.setSelection(selection);
    try {
        source.refresh();
        QFAIL("no error");
    } catch (const DbException &e) {
        QCOMPARE(e.number(), number);
        QVERIFY(!e.description().isEmpty());
        QVERIFY(!e.source().isEmpty());
    }
    // A failed refresh leaves the source closed.
    QVERIFY(!source.isOpen());
}

void TestDatabase::engineFailures_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description"); // its beginning

    // Descriptions are matched by their start, because the locked, full and cannot-open texts go
    // on with details after the text shown here.
    const QString readOnly = QStringLiteral("Cannot update. Database or object is read-only.");
    const QString locked = QStringLiteral("Could not update; currently locked by another user (");
    const QString duplicate = QStringLiteral("Cannot define field more than once: ");
    QTest::newRow("read-only connection: new table") << QStringLiteral("read-only table") << int(ErrCannotUpdateReadOnly)
                                                     << readOnly;
    QTest::newRow("read-only connection: new column") << QStringLiteral("read-only column")
                                                      << int(ErrCannotUpdateReadOnly) << readOnly;
    QTest::newRow("read-only connection: new row") << QStringLiteral("read-only row") << int(ErrCannotUpdateReadOnly)
                                                   << readOnly;
    QTest::newRow("another connection holds the file: update") << QStringLiteral("locked update") << int(ErrLocked)
                                                               << locked;
    QTest::newRow("another connection holds the file: refresh") << QStringLiteral("locked refresh") << int(ErrLocked)
                                                                << locked;
    QTest::newRow("another connection reads the file: commit") << QStringLiteral("locked commit") << int(ErrLocked)
                                                                << locked;
    QTest::newRow("disk full: the page limit is reached") << QStringLiteral("full") << int(ErrDiskFull)
                                                           << QStringLiteral("Not enough space on disk (");
    QTest::newRow("the journal cannot be created") << QStringLiteral("no journal") << int(ErrCannotOpen)
                                                   << QStringLiteral("Cannot open database '");
    QTest::newRow("a column named twice: new column") << QStringLiteral("duplicate column") << int(ErrDuplicateField)
                                                      << duplicate + QStringLiteral("definition");
    QTest::newRow("a column named twice: new table") << QStringLiteral("duplicate in table") << int(ErrDuplicateField)
                                                     << duplicate;
}

void TestDatabase::engineFailures()
{
    QFETCH(QString, condition);
    QFETCH(int, number);
    QFETCH(QString, description);
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    const QString lockName = QStringLiteral("tst_database_lock");

    DataSource source;
    openDataElements(source, path);
    // A pending change on the first row. Whatever the condition, it must not reach the file before
    // the retry at the end, as the Null check on DEFINITION shows.
    source.setValue(QStringLiteral("DEFINITION"), QStringLiteral("kept for later"));

    // The exception is returned instead of thrown, so the lock holder below can still roll back
    // and be removed before the checks run.
    const auto fail = [&]() -> std::optional<DbException> {
        try {
            if (condition.startsWith(QLatin1String("read-only"))) {
                // Each write through this read-only connection must be refused.
                Database db = Database::open(path, Connection::Mode::ReadOnly);
                if (condition == QLatin1String("read-only table"))
                    db.createTable(QStringLiteral("MSGs"), {{QStringLiteral("DESCRIPTIVE-NAME"), dbText}});
                else if (condition == QLatin1String("read-only column"))
                    db.createColumn(QStringLiteral("DEs"), QStringLiteral("REMARKS"), dbMemo);
                else
                    RowInserter(db.connection(), QStringLiteral("DEs"), {QStringLiteral("ASN1-NAME")})
                        .insert({QStringLiteral("Extra")});
            } else if (condition.startsWith(QLatin1String("locked"))) {
                // Waits out the layer's busy timeout before giving up.
                if (condition == QLatin1String("locked update")) {
                    // Tries to store the pending DEFINITION change while the holder keeps an
                    // exclusive lock.
                    source.update();
                } else if (condition == QLatin1String("locked commit")) {
                    // The insert itself can wait in the journal. It is the commit that cannot
                    // finish while the holder's read transaction is open.
                    Database db = Database::open(path);
                    Transaction transaction(db.connection());
                    RowInserter(db.connection(), QStringLiteral("DEs"), {QStringLiteral("ASN1-NAME")})
                        .insert({QStringLiteral("Extra")});
                    transaction.commit();
                } else {
                    // Even a read is blocked while the holder keeps its exclusive lock.
                    source.refresh();
                }
            } else if (condition == QLatin1String("full")) {
                Database db = Database::open(path);
                QSqlQuery q(db.connection()->database());
                if (!q.exec(QStringLiteral("PRAGMA page_count")) || !q.next())
                    qFatal("page count");
                // Capping max_page_count at the current page count means any write that needs a
                // new page fails. A 200000-character memo does.
                const int pages = q.value(0).toInt();
                q.finish();
                if (!q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)))
                    qFatal("page limit");
                RowInserter(db.connection(), QStringLiteral("DEs"), {QStringLiteral("DEFINITION")})
                    .insert({QString(200000, QLatin1Char('x'))});
            } else if (condition == QLatin1String("no journal")) {
                // Tries to store the pending change while a folder sits where the journal must go.
                source.update();
            } else if (condition == QLatin1String("duplicate column")) {
                // definition differs only in case from the existing DEFINITION column.
                Database::open(path).createColumn(QStringLiteral("DEs"), QStringLiteral("definition"), dbText);
            } else {
                // NAME and Name in one new table count as the same column.
                Database::open(path).createTable(QStringLiteral("MSGs"), {{QStringLiteral("NAME"), dbText},
                                                                          {QStringLiteral("Name"), dbMemo}});
            }
        } catch (const DbException &e) {
            return e;
        }
        return std::nullopt;
    };

    std::optional<DbException> error;
    if (condition.startsWith(QLatin1String("locked"))) {
        {
            // The holder gets its own connection name. The inner block destroys the QSqlDatabase
            // and QSqlQuery before removeDatabase, as Qt requires.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
            holder.setDatabaseName(path);
            QVERIFY(holder.open());
            QSqlQuery q(holder);
            if (condition == QLatin1String("locked commit")) {
                // A reader keeps the file as it is until it is done: writes wait in the
                // journal and cannot be committed.
                QVERIFY(q.exec(QStringLiteral("BEGIN")));
                QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DEs")) && q.next());
            } else {
                QVERIFY2(q.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(q.lastError().text()));
            }
            error = fail();
            // The query is finished before ROLLBACK, which ends the holder's transaction and frees
            // the file.
            q.finish();
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(lockName);
    } else if (condition == QLatin1String("no journal")) {
        // Where the engine keeps its journal there is a folder, so no write can begin.
        QVERIFY(QDir().mkdir(path + QStringLiteral("-journal")));
        error = fail();
        // The folder is removed so that the checks below, and the retry, can write.
        QVERIFY(QDir().rmdir(path + QStringLiteral("-journal")));
    } else {
        error = fail();
    }
    QVERIFY2(error.has_value(), "no error");
    QCOMPARE(error->number(), number);
    QVERIFY2(error->description().startsWith(description), qPrintable(error->description()));
    QVERIFY(!error->source().isEmpty());

    // Nothing stored was lost or changed, and nothing was half written.
    {
        Database db = Database::open(path);
        // Reopened fresh: still one table, six columns and four rows with DEFINITION Null.
        QCOMPARE(db.tableNames(), QStringList{QStringLiteral("DEs")});
        QCOMPARE(db.columns(QStringLiteral("DEs")).size(), 6);
        TableReader rows = db.readTable(QStringLiteral("DEs"));
        int count = 0;
        while (rows.next()) {
            QVERIFY(rows.value(QStringLiteral("DEFINITION")).isNull());
            ++count;
        }
        QCOMPARE(count, 4);
    }
    // A refused update keeps its change pending; once the file is free it is stored.
    if (condition == QLatin1String("locked update") || condition == QLatin1String("no journal")) {
        QVERIFY(source.hasPendingChanges());
        // The retry runs once the lock is released or the journal folder is gone, and the pending
        // change is stored.
        source.update();
        source.refresh();
        QCOMPARE(source.text(QStringLiteral("DEFINITION")), QStringLiteral("kept for later"));
    }
}

void TestDatabase::errorNumbersOfEngineCodes_data()
{
    // The engine's result codes (extended codes carry the primary code in their low byte)
    // and texts, and the numbers the callers test.
    QTest::addColumn<QString>("nativeCode");
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<int>("number");
    QTest::newRow("read-only") << QStringLiteral("8") << QStringLiteral("attempt to write a readonly database")
                               << int(ErrCannotUpdateReadOnly);
    // 1032 = 4 * 256 + 8, so its low byte is 8, the same as the plain read-only code.
    QTest::newRow("read-only, extended") << QStringLiteral("1032") << QStringLiteral("attempt to write a readonly database")
                                         << int(ErrCannotUpdateReadOnly);
    QTest::newRow("no permission") << QStringLiteral("3") << QStringLiteral("access permission denied")
                                   << int(ErrCannotUpdateReadOnly);
    QTest::newRow("busy") << QStringLiteral("5") << QStringLiteral("database is locked") << int(ErrLocked);
    QTest::newRow("locked table") << QStringLiteral("6") << QStringLiteral("database table is locked") << int(ErrLocked);
    QTest::newRow("disk full") << QStringLiteral("13") << QStringLiteral("database or disk is full") << int(ErrDiskFull);
    QTest::newRow("I/O error") << QStringLiteral("10") << QStringLiteral("disk I/O error") << int(ErrCannotOpen);
    // 266 = 256 + 10, so its low byte is 10, the I/O error code.
    QTest::newRow("I/O error while reading, extended") << QStringLiteral("266") << QStringLiteral("disk I/O error")
                                                       << int(ErrCannotOpen);
    QTest::newRow("cannot open") << QStringLiteral("14") << QStringLiteral("unable to open database file")
                                 << int(ErrCannotOpen);
    QTest::newRow("damaged") << QStringLiteral("11") << QStringLiteral("database disk image is malformed")
                             << int(ErrCannotOpen);
    QTest::newRow("not a database") << QStringLiteral("26") << QStringLiteral("file is not a database")
                                    << int(ErrNotADatabase);
    // Code 1 alone does not tell these cases apart. The number is chosen from the engine text: no
    // such table, no such column, duplicate column name or syntax error.
    QTest::newRow("no such table") << QStringLiteral("1") << QStringLiteral("no such table: MSGs") << int(ErrTableNotFound);
    QTest::newRow("no such column") << QStringLiteral("1") << QStringLiteral("no such column: X") << int(ErrUnknownColumn);
    QTest::newRow("duplicate column") << QStringLiteral("1") << QStringLiteral("duplicate column name: X")
                                      << int(ErrDuplicateField);
    QTest::newRow("syntax") << QStringLiteral("1") << QStringLiteral("near \"x\": syntax error") << int(ErrSyntax);
    // A code that is not mapped gives ErrGeneral and keeps the engine's text as its description.
    QTest::newRow("anything else") << QStringLiteral("19") << QStringLiteral("NOT NULL constraint failed: T.A")
                                   << int(ErrGeneral);
}

void TestDatabase::errorNumbersOfEngineCodes()
{
    QFETCH(QString, nativeCode);
    QFETCH(QString, engineText);
    QFETCH(int, number);
    // errorFrom builds the exception from a QSqlError whose native code is text, plus a source
    // name and a file path. The source name is kept as given.
    const DbException e = errorFrom(QSqlError(QStringLiteral("driver"), engineText, QSqlError::StatementError, nativeCode),
                                    QStringLiteral("Test"), QStringLiteral("/x/reg.mdb"));
    QCOMPARE(e.number(), number);
    QCOMPARE(e.source(), QStringLiteral("Test"));
    if (number == ErrGeneral)
        QCOMPARE(e.description(), engineText);
}

void TestDatabase::cancelUpdate()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    DataSource source;
    openDataElements(source, path);

    // A changed row goes back to what is stored, and moving on stores nothing.
    source.setAbsolutePosition(2);
    source.setValue(QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("Changed"));
    source.cancelUpdate();
    QVERIFY(!source.hasPendingChanges());
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Heading"));
    QCOMPARE(source.absolutePosition(), 2);
    // Moving on after the cancel stores nothing, as the final refresh shows.
    source.moveNext();

    // An added row is dropped; the last row becomes current.
    source.addNew();
    source.setValue(QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("AAAA_New"));
    source.cancelUpdate();
    QVERIFY(!source.hasPendingChanges());
    QCOMPARE(source.rowCount(), 4);
    // Dropping the added row makes position 4, the last row Speed, current.
    QCOMPARE(source.absolutePosition(), 4);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Speed"));
    // An update with nothing pending, which must not raise.
    source.update();
    source.moveFirst();

    // The refresh shows that the file still holds the four original names.
    source.refresh();
    QCOMPARE(namesInOrder(source), (QStringList{QStringLiteral("Acceleration"), QStringLiteral("Heading"),
                                                QStringLiteral("O'Brien Road"), QStringLiteral("Speed")}));
}

void TestDatabase::updateOfARowDeletedElsewhere()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    DataSource source;
    openDataElements(source, path);
    source.setAbsolutePosition(2);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Heading"));
    {
        // A second connection deletes Heading behind the source's back. The block closes it before
        // the update.
        Database other = Database::open(path);
        QSqlQuery q(other.connection()->database());
        QVERIFY(q.exec(QStringLiteral("DELETE FROM DEs WHERE \"ASN1-NAME\" = 'Heading'")));
    }
    source.setValue(QStringLiteral("DEFINITION"), QStringLiteral("lost?"));
    try {
        source.update();
        QFAIL("a change to a deleted row was taken as stored");
    } catch (const DbException &e) {
        // The update finds no stored row to change and raises ErrRecordDeleted.
        QCOMPARE(e.number(), int(ErrRecordDeleted));
        QCOMPARE(e.description(), QStringLiteral("Record is deleted."));
    }
    // The list goes on: the row reads as empty and moving away does not raise again.
    QVERIFY(!source.hasPendingChanges());
    QVERIFY(source.value(QStringLiteral("DESCRIPTIVE-NAME")).isNull());
    source.moveNext();
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("O'Brien Road"));
    source.refresh();
    // The refresh sees the deletion: three rows are left.
    QCOMPARE(source.rowCount(), 3);
}

void TestDatabase::manyRowsArePagedIn()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    {
        Database db = Database::open(path);
        QSqlQuery q(db.connection()->database());
        // A recursive CTE inserts 3000 rows, Entry 00001 to Entry 03000, with identifiers 1 to
        // 3000. The four original rows have a Null identifier.
        q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"DATACONCEPT-IDENTIFIER\") "
                              "SELECT printf('Entry %05d', i), i FROM n"));
    }
    DataSource source;
    source.setConnectionText(registry::files::connectionText(path));
    // The > 0 condition leaves out the four original rows, and the descending order puts
    // identifier 3000 first.
    source.setSelection(QStringLiteral("SELECT * FROM DEs WHERE [DATACONCEPT-IDENTIFIER] > 0 "
                                       "ORDER BY [DATACONCEPT-IDENTIFIER] DESC"));
    source.refresh();
    QCOMPARE(source.rowCount(), 3000);
    const int idColumn = source.columnIndex(QStringLiteral("DATACONCEPT-IDENTIFIER"));
    // valueAt counts rows from 0. Row 255 reads 2745, row 256 reads 2744 and row 2999 reads 1,
    // each away from the cursor.
    for (qint64 row : {0LL, 255LL, 256LL, 1999LL, 2999LL})
        QCOMPARE(source.valueAt(row, idColumn).toLongLong(), 3000 - row);
    qint64 seen = 0;
    for (source.moveFirst(); !source.atEnd(); source.moveNext())
        seen += source.value(QStringLiteral("DATACONCEPT-IDENTIFIER")).toLongLong();
    // The cursor walk must visit each row once: 1 + 2 + ... + 3000 = 3000 * 3001 / 2 = 4501500.
    QCOMPARE(seen, 3000LL * 3001 / 2);
}

#include "TestMain.h"
// A main without a GUI, because no test here makes a window.
TESSERA_TEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
