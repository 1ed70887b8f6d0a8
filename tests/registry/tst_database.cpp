#include "DataSource.h"
#include "Database.h"
#include "SupportFiles.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::db;

namespace {

// A small registry file: one table with text, memo, number, date and yes/no columns.
QString makeRegistry(const QTemporaryDir &dir, const QString &name = QStringLiteral("reg.mdb"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly); // an empty file is an empty database
    file.close();
    Database db = Database::open(path);
    db.createTable(QStringLiteral("DEs"), {{QStringLiteral("DESCRIPTIVE-NAME"), dbText},
                                           {QStringLiteral("ASN1-NAME"), dbText},
                                           {QStringLiteral("DEFINITION"), dbMemo},
                                           {QStringLiteral("DATACONCEPT-IDENTIFIER"), dbLong},
                                           {QStringLiteral("LAST-CHANGE-DATE"), dbDate},
                                           {QStringLiteral("OVERWRITE-XML"), dbBoolean}});
    QSqlQuery q(db.connection()->database());
    const char *const rows[][2] = {{"Speed", "Speed"}, {"Heading", "Heading"}, {"Acceleration", "Accel"},
                                   {"O'Brien Road", "OBrien"}};
    for (const auto &row : rows) {
        q.prepare(QStringLiteral("INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\") VALUES (?, ?)"));
        q.addBindValue(QString::fromLatin1(row[0]));
        q.addBindValue(QString::fromLatin1(row[1]));
        q.exec();
    }
    return path;
}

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
    void addAndDelete();
    void pendingAddIsStoredByTheNextAdd();
    void createColumnsOfEachTypeCode();
    void caseOfColumnNames();
    void joinedSelectionIsReadOnly();
    void errors_data();
    void errors();
    void manyRowsArePagedIn();
};

void TestDatabase::connectionTextGivesThePath()
{
    QCOMPARE(DataSource::pathOfConnectionText(registry::files::connectionText(QStringLiteral("sub/My File.mdb"))),
             QStringLiteral("sub/My File.mdb"));
    QCOMPARE(DataSource::pathOfConnectionText(QStringLiteral("Provider=x;data source=a.mdb")), QStringLiteral("a.mdb"));
}

void TestDatabase::selectNavigateAndCount()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    DataSource source;
    source.setConnectionText(registry::files::connectionText(path));
    source.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    source.refresh();
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.absolutePosition(), 1);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Acceleration"));
    QCOMPARE(namesInOrder(source),
             (QStringList{QStringLiteral("Acceleration"), QStringLiteral("Heading"), QStringLiteral("O'Brien Road"),
                          QStringLiteral("Speed")}));
    QVERIFY(source.atEnd());
    QCOMPARE(source.absolutePosition(), -1);
    QVERIFY_THROWS_EXCEPTION(DbException, source.moveNext());

    source.setAbsolutePosition(3);
    QCOMPARE(source.text(QStringLiteral("ASN1-NAME")), QStringLiteral("OBrien"));
    QVERIFY_THROWS_EXCEPTION(DbException, source.setAbsolutePosition(5));
    QVERIFY(source.value(QStringLiteral("DEFINITION")).isNull());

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
        source.setConnectionText(registry::files::connectionText(path));
        source.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
        source.refresh();
        source.setValue(QStringLiteral("DEFINITION"), QStringLiteral("Rate of change\r\nof speed"));
        source.setValue(QStringLiteral("ASN1-NAME"), QVariant());
        QCOMPARE(source.text(QStringLiteral("DEFINITION")), QStringLiteral("Rate of change\r\nof speed"));
        source.moveNext(); // moving stores the pending change
        source.setValue(QStringLiteral("DEFINITION"), QStringLiteral("0012"));
        source.update();
    }
    DataSource again;
    again.setConnectionText(registry::files::connectionText(path));
    again.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    again.refresh();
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
    QTest::newRow("number from text") << id << QVariant(QStringLiteral(" 1234 ")) << QVariant(1234);
    QTest::newRow("number from empty text is Null") << id << QVariant(QString()) << QVariant(QStringLiteral("<null>"));
    QTest::newRow("number from words refused") << id << QVariant(QStringLiteral("twelve")) << QVariant();
    QTest::newRow("date from text") << date << QVariant(QStringLiteral("12/1/2026 3:04:05 PM"))
                                    << QVariant(QStringLiteral("2026-12-01 15:04:05"));
    QTest::newRow("date from date time") << date << QVariant(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)))
                                         << QVariant(QStringLiteral("2026-02-03 04:05:06"));
    QTest::newRow("date from nonsense refused") << date << QVariant(QStringLiteral("soon")) << QVariant();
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
    source.setSelection(QStringLiteral("SELECT * FROM DEs"));
    source.refresh();
    if (!stored.isValid()) {
        try {
            source.setValue(column, written);
            QFAIL("the write was accepted");
        } catch (const DbException &e) {
            QCOMPARE(e.number(), int(ErrTypeConversion));
        }
        return;
    }
    source.setValue(column, written);
    source.update();
    source.refresh();
    const QVariant read = source.value(column);
    if (stored == QVariant(QStringLiteral("<null>")))
        QVERIFY(read.isNull());
    else
        QCOMPARE(read.toString(), stored.toString());
}

void TestDatabase::addAndDelete()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    source.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    source.refresh();

    source.addNew();
    QVERIFY(!source.atEnd());
    source.setValue(QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("AAAA_New"));
    source.update();
    QCOMPARE(source.rowCount(), 5);
    QCOMPARE(source.absolutePosition(), 5); // an added row stays at the end until a refresh
    source.refresh();
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("AAAA_New"));

    source.setAbsolutePosition(2); // Acceleration
    source.deleteCurrent();
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Heading"));
    source.moveLast();
    source.deleteCurrent(); // the last row: the one before becomes current
    QCOMPARE(source.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("O'Brien Road"));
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
    for (int i = 1; i <= 3; ++i) {
        source.addNew();
        source.setValue(QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("Speed_%1").arg(i));
    }
    source.update();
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
    for (int code : codes)
        db.createColumn(QStringLiteral("DEs"), QStringLiteral("NEW %1").arg(code), code);
    const QList<ColumnInfo> columns = Database::open(path).columns(QStringLiteral("DEs"));
    QCOMPARE(columns.size(), 6 + codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(columns.at(6 + i).name, QStringLiteral("NEW %1").arg(codes.at(i)));
        QCOMPARE(columns.at(6 + i).type, codes.at(i));
    }
    // Forward-only read of a table sees the new columns, Null in every old row.
    TableReader reader = db.readTable(QStringLiteral("DEs"));
    int rows = 0;
    while (reader.next()) {
        QVERIFY(reader.value(QStringLiteral("new 12")).isNull());
        ++rows;
    }
    QCOMPARE(rows, 4);
    QVERIFY_THROWS_EXCEPTION(DbException, db.createColumn(QStringLiteral("DEs"), QStringLiteral("new 12"), dbText));
}

void TestDatabase::caseOfColumnNames()
{
    QTemporaryDir dir;
    DataSource source;
    source.setConnectionText(registry::files::connectionText(makeRegistry(dir)));
    source.setSelection(QStringLiteral("select [descriptive-name] from des order by [ASN1-NAME]"));
    source.refresh();
    QCOMPARE(source.text(QStringLiteral("Descriptive-Name")), QStringLiteral("Acceleration"));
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
    QCOMPARE(source.value(QStringLiteral("N")).toInt(), 4);
    QVERIFY(!source.isUpdatable());
    QVERIFY_THROWS_EXCEPTION(DbException, source.setValue(QStringLiteral("n"), 1));
}

void TestDatabase::errors_data()
{
    QTest::addColumn<QString>("fileContent"); // empty: no file at all
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("number");

    QTest::newRow("missing file") << QString() << QStringLiteral("SELECT * FROM DEs") << int(ErrFileNotFound);
    QTest::newRow("not a database") << QStringLiteral("DATA TYPE: INTEGER <End>\r\n") << QStringLiteral("SELECT * FROM DEs")
                                    << int(ErrNotADatabase);
    QTest::newRow("damaged file") << QStringLiteral("<damaged>") << QStringLiteral("SELECT * FROM DEs")
                                  << int(ErrCannotOpen);
    QTest::newRow("missing table") << QStringLiteral("<registry>") << QStringLiteral("SELECT * FROM MSGs")
                                   << int(ErrTableNotFound);
    QTest::newRow("bad selection") << QStringLiteral("<registry>") << QStringLiteral("SELECT * FROM DEs WHERE 'x")
                                   << int(ErrSyntax);
}

void TestDatabase::errors()
{
    QFETCH(QString, fileContent);
    QFETCH(QString, selection);
    QFETCH(int, number);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("missing.mdb"));
    if (fileContent == QLatin1String("<registry>")) {
        path = makeRegistry(dir);
    } else if (fileContent == QLatin1String("<damaged>")) {
        // A real database whose schema page has been overwritten after its header.
        path = makeRegistry(dir);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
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
    QVERIFY(!source.isOpen());
}

void TestDatabase::manyRowsArePagedIn()
{
    QTemporaryDir dir;
    const QString path = makeRegistry(dir);
    {
        Database db = Database::open(path);
        QSqlQuery q(db.connection()->database());
        q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"DATACONCEPT-IDENTIFIER\") "
                              "SELECT printf('Entry %05d', i), i FROM n"));
    }
    DataSource source;
    source.setConnectionText(registry::files::connectionText(path));
    source.setSelection(QStringLiteral("SELECT * FROM DEs WHERE [DATACONCEPT-IDENTIFIER] > 0 "
                                       "ORDER BY [DATACONCEPT-IDENTIFIER] DESC"));
    source.refresh();
    QCOMPARE(source.rowCount(), 3000);
    const int idColumn = source.columnIndex(QStringLiteral("DATACONCEPT-IDENTIFIER"));
    for (qint64 row : {0LL, 255LL, 256LL, 1999LL, 2999LL})
        QCOMPARE(source.valueAt(row, idColumn).toLongLong(), 3000 - row);
    qint64 seen = 0;
    for (source.moveFirst(); !source.atEnd(); source.moveNext())
        seen += source.value(QStringLiteral("DATACONCEPT-IDENTIFIER")).toLongLong();
    QCOMPARE(seen, 3000LL * 3001 / 2);
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
