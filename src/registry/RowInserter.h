#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace tessera::db {

class Connection;

// Adds rows to one table through a statement prepared once, for writing many rows fast
// (inside a Transaction).
class RowInserter {
public:
    // Raises DbException when the table or a column does not exist.
    RowInserter(std::shared_ptr<Connection> connection, const QString &table, const QStringList &columns);

    // One value per column, in the order of the columns; a null QVariant stores Null.
    void insert(const QVariantList &values); // raises DbException

private:
    std::shared_ptr<Connection> m_connection;
    QSqlQuery m_query;
    qsizetype m_columnCount = 0;
};

} // namespace tessera::db
