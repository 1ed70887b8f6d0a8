#pragma once

#include "Connection.h"
#include "FieldType.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace tessera::db {

struct ColumnInfo {
    QString name;
    int type = dbText; // a type code of FieldType
    int size = 0;      // characters of a text column; 0 for the default
};

// A table's rows read once from first to last.
class TableReader {
public:
    TableReader(std::shared_ptr<Connection> connection, const QString &table);

    // Moves to the next row; false at the end.
    bool next();
    // The current row's value of a column (name without regard to case); a null QVariant
    // for Null. Raises 3265 for a name the table does not have.
    QVariant value(const QString &column) const;
    QStringList columnNames() const { return m_names; }
    // The position of a column (name without regard to case); -1 when the table lacks it.
    // With valueAt, for readers that take the same columns from many rows.
    int columnIndex(const QString &column) const;
    QVariant valueAt(int index) const;

private:
    std::shared_ptr<Connection> m_connection;
    QSqlQuery m_query;
    QStringList m_names;
    QString m_table;
};

// A database file opened for structure work: its tables, their columns, new columns and
// new tables.
class Database {
public:
    static Database open(const QString &path, Connection::Mode mode = Connection::Mode::ReadWrite);

    const QString &path() const;
    bool isOpen() const { return m_connection != nullptr; }
    void close() { m_connection.reset(); }

    // The tables, in the order the file holds them; SQLite's own tables are not listed.
    QStringList tableNames() const;
    bool hasTable(const QString &table) const;
    // The number of rows of a table.
    qint64 rowCount(const QString &table) const;
    // A table's columns in their order, with their type codes. Raises 3078 when there is
    // no such table.
    QList<ColumnInfo> columns(const QString &table) const;
    TableReader readTable(const QString &table) const;

    // Creates a column of a type code and appends it to the table.
    void createColumn(const QString &table, const QString &column, int typeCode);
    // Creates a table with the given columns.
    void createTable(const QString &table, const QList<ColumnInfo> &columns);

    // For a new file that is thrown away when writing it fails: no rollback journal and no
    // waiting for the disk at each commit. The caller makes the finished file durable.
    void writeAsScratchFile();

    std::shared_ptr<Connection> connection() const { return m_connection; }

private:
    explicit Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}
    void requireOpen(const QString &source) const;

    std::shared_ptr<Connection> m_connection;
};

} // namespace tessera::db
