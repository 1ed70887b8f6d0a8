/*
 * Table-level access to a SQLite file over one shared Connection. It lists tables, counts rows,
 * reads declared columns, streams a whole table through TableReader, and adds tables and columns.
 * Each Database query method calls requireOpen() before touching the connection. hasTable() goes
 * through tableNames(), which does the same. Table and column names are always passed through
 * quoteName(). SQL failures become DbExceptions through errorFrom with the source tag
 * "Tessera.Database".
 */
#include "Database.h"

#include <QSqlRecord>

namespace tessera::db {

namespace {

const QString kSource = QStringLiteral("Tessera.Database");

QList<ColumnInfo> columnsOf(const QSqlDatabase &db, const QString &table, const QString &path)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String("PRAGMA table_info(") + quoteName(table) + QLatin1Char(')')))
        throw errorFrom(query.lastError(), kSource, path);
    QList<ColumnInfo> columns;
    while (query.next())
        columns.append({query.value(1).toString(), typeCodeOfDeclared(query.value(2).toString())});
    if (columns.isEmpty())
        throw DbException(ErrTableNotFound,
                          QLatin1String("The database engine cannot find the input table or query '")
                              + table + QLatin1String("'. Make sure it exists and that its name is spelled correctly."),
                          kSource);
    return columns;
}

} // namespace

// m_query is built from m_connection after the shared pointer has been moved in, which relies on
// m_connection being declared ahead of m_query. Holding the pointer keeps the connection alive for
// as long as the reader lives.
TableReader::TableReader(std::shared_ptr<Connection> connection, const QString &table)
    : m_connection(std::move(connection)), m_query(m_connection->database()), m_table(table)
{
    m_query.setForwardOnly(true);
    if (!m_query.exec(QLatin1String("SELECT * FROM ") + quoteName(table)))
        throw errorFrom(m_query.lastError(), kSource, m_connection->path());
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i)
        m_names.append(record.fieldName(i));
}

// Returns false at the end of the rows. A step that failed is told apart from the end by
// lastError() and raised.
bool TableReader::next()
{
    if (m_query.next())
        return true;
    if (m_query.lastError().isValid())
        throw errorFrom(m_query.lastError(), kSource, m_connection->path());
    return false;
}

// Linear, case-insensitive search; the first matching name wins, and -1 means absent.
int TableReader::columnIndex(const QString &column) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TableReader::valueAt(int index) const
{
    const QVariant v = m_query.value(index);
    return v.isNull() ? QVariant() : v;
}

// Unlike valueAt(), an unknown column raises ErrItemNotFound, naming both the column and the
// table.
QVariant TableReader::value(const QString &column) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(column, Qt::CaseInsensitive) == 0) {
            const QVariant v = m_query.value(i);
            return v.isNull() ? QVariant() : v;
        }
    }
    throw DbException(ErrItemNotFound,
                      QLatin1String("Item not found in this collection: ") + column
                          + QLatin1String(" (table ") + m_table + QLatin1String(")."),
                      kSource);
}

// Raises whatever Connection::open raises.
Database Database::open(const QString &path, Connection::Mode mode)
{
    return Database(Connection::open(path, mode));
}

const QString &Database::path() const
{
    static const QString none;
    return m_connection ? m_connection->path() : none;
}

void Database::requireOpen(const QString &source) const
{
    if (!m_connection)
        throw DbException(ErrNotOpen, QLatin1String("Operation is not allowed when the database is closed."),
                          source);
}

QStringList Database::tableNames() const
{
    requireOpen(kSource);
    QSqlQuery query(m_connection->database());
    query.setForwardOnly(true);
    // Skips SQLite's own sqlite_ tables. The underscore is escaped because "_" is a LIKE wildcard.
    // Tables come back in the order of their rows in sqlite_master.
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        throw errorFrom(query.lastError(), kSource, path());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// The comparison ignores case, and each call reads the full list of names again.
bool Database::hasTable(const QString &table) const
{
    const QStringList names = tableNames();
    for (const QString &name : names) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

qint64 Database::rowCount(const QString &table) const
{
    requireOpen(kSource);
    QSqlQuery query(m_connection->database());
    query.setForwardOnly(true);
    // A count query that yields no row is reported as a failure too.
    if (!query.exec(QLatin1String("SELECT COUNT(*) FROM ") + quoteName(table)) || !query.next())
        throw errorFrom(query.lastError(), kSource, path());
    return query.value(0).toLongLong();
}

QList<ColumnInfo> Database::columns(const QString &table) const
{
    requireOpen(kSource);
    return columnsOf(m_connection->database(), table, path());
}

TableReader Database::readTable(const QString &table) const
{
    requireOpen(kSource);
    return TableReader(m_connection, table);
}

void Database::createColumn(const QString &table, const QString &column, int typeCode)
{
    requireOpen(kSource);
    // A read-only connection is refused before any ALTER TABLE is sent.
    if (m_connection->mode() == Connection::Mode::ReadOnly)
        throw DbException(ErrCannotUpdateReadOnly, QLatin1String("Cannot update. Database or object is read-only."),
                          kSource);
    QSqlQuery query(m_connection->database());
    const QString sql = QLatin1String("ALTER TABLE ") + quoteName(table) + QLatin1String(" ADD COLUMN ")
        + quoteName(column) + QLatin1Char(' ') + declaredTypeOf(typeCode);
    if (!query.exec(sql))
        throw errorFrom(query.lastError(), kSource, path());
}

void Database::createTable(const QString &table, const QList<ColumnInfo> &columns)
{
    requireOpen(kSource);
    QStringList parts;
    // The declared type text comes from declaredTypeOf, using each column's type code and size.
    for (const ColumnInfo &c : columns)
        parts.append(quoteName(c.name) + QLatin1Char(' ') + declaredTypeOf(c.type, c.size));
    QSqlQuery query(m_connection->database());
    if (!query.exec(QLatin1String("CREATE TABLE ") + quoteName(table) + QLatin1String(" (")
                    + parts.join(QLatin1String(", ")) + QLatin1Char(')')))
        throw errorFrom(query.lastError(), kSource, path());
}

void Database::writeAsScratchFile()
{
    requireOpen(kSource);
    QSqlQuery query(m_connection->database());
    for (const char *pragma : {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF"}) {
        if (!query.exec(QLatin1String(pragma)))
            throw errorFrom(query.lastError(), kSource, path());
    }
}

} // namespace tessera::db
