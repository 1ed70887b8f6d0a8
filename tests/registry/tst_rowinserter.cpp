/*
 * Checks RowInserter inside a Transaction on a fresh database: rows inserted through it stay after
 * commit, vanish when the Transaction goes out of scope uncommitted, and an unknown column or
 * table is refused when the inserter is built. QtTest runs init before each test, so each one
 * starts with a new temporary folder and an empty table T with a text column and a long column.
 */
#include "Database.h"
#include "RowInserter.h"
#include "Transaction.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera::db;
using namespace Qt::StringLiterals;

class TestRowInserter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void committedRowsStay();
    void rolledBackRowsGo();
    void unknownColumnRefused();

private:
    int rowCount();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
};

void TestRowInserter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString path = m_dir->filePath(u"t.mdb"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_db = std::make_unique<Database>(Database::open(path));
    m_db->createTable(u"T"_s, {{u"NAME-1"_s, dbText}, {u"N"_s, dbLong}});
}

int TestRowInserter::rowCount()
{
    QSqlQuery q(m_db->connection()->database());
    q.exec(u"SELECT COUNT(*) FROM T"_s);
    // -1 marks a count that could not be read, keeping it apart from a real 0.
    return q.next() ? q.value(0).toInt() : -1;
}

void TestRowInserter::committedRowsStay()
{
    Transaction transaction(m_db->connection());
    RowInserter rows(m_db->connection(), u"T"_s, {u"NAME-1"_s, u"N"_s});
    // A default QVariant goes in as SQL Null, in either column.
    rows.insert({u"x"_s, QVariant()});
    rows.insert({QVariant(), 5});
    // The single quote in y'z must come back unchanged.
    rows.insert({u"y'z"_s, 6});
    transaction.commit();
    QCOMPARE(rowCount(), 3);
    QSqlQuery q(m_db->connection()->database());
    QVERIFY(q.exec(u"SELECT \"NAME-1\", N FROM T ORDER BY rowid"_s));
    QVERIFY(q.next());
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.next());
    QVERIFY(q.value(0).isNull());
    QCOMPARE(q.value(1).toInt(), 5);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), u"y'z"_s);
    // A value list shorter than the column list throws DbException.
    QVERIFY_THROWS_EXCEPTION(DbException, rows.insert({u"too few"_s}));
}

void TestRowInserter::rolledBackRowsGo()
{
    {
        Transaction transaction(m_db->connection());
        RowInserter rows(m_db->connection(), u"T"_s, {u"NAME-1"_s, u"N"_s});
        rows.insert({u"x"_s, 1});
        // Before the rollback, the row is visible on the same connection.
        QCOMPARE(rowCount(), 1);
    } // no commit: a run that broke off
    // Leaving the block destroys the uncommitted Transaction, and the row is gone.
    QCOMPARE(rowCount(), 0);
}

void TestRowInserter::unknownColumnRefused()
{
    // A missing column and a missing table both throw already in the constructor.
    QVERIFY_THROWS_EXCEPTION(DbException, RowInserter(m_db->connection(), u"T"_s, {u"NOPE"_s}));
    QVERIFY_THROWS_EXCEPTION(DbException, RowInserter(m_db->connection(), u"Missing"_s, {u"N"_s}));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRowInserter)
#include "tst_rowinserter.moc"
