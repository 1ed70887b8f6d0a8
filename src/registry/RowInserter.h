#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace tessera::db {

class Connection;

// Adds rows to one table, for writing many rows fast (inside a Transaction). Null values are
// left to the table's default, so that each row binds only what it holds; a statement is
// prepared once for each set of filled columns.
class RowInserter {
public:
    // Raises DbException when the table or a column does not exist.
    RowInserter(std::shared_ptr<Connection> connection, const QString &table, const QStringList &columns);

    // One value per column, in the order of the columns; a null QVariant stores Null.
    void insert(const QVariantList &values); // raises DbException

private:
    QSqlQuery &statementFor(const QByteArray &filled);

    std::shared_ptr<Connection> m_connection;
    QString m_table;
    QStringList m_columns;
    QHash<QByteArray, QSqlQuery> m_statements; // by the filled columns, one byte per column
};

} // namespace tessera::db
