#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>

struct sqlite3_stmt;

namespace tessera::db {

class Connection;

// Adds many rows to one table of a new file as fast as the engine takes them (an import
// writes tens of thousands): one statement prepared once, values handed to the engine
// directly. Use inside a Transaction; every column of every row is written, Null as Null.
class BulkInserter {
public:
    // Raises DbException when the table or a column does not exist.
    BulkInserter(std::shared_ptr<Connection> connection, const QString &table, const QStringList &columns);
    ~BulkInserter();
    BulkInserter(const BulkInserter &) = delete;
    BulkInserter &operator=(const BulkInserter &) = delete;

    // One value per column, in the order of the columns; a null QVariant stores Null.
    void insert(const QVariantList &values); // raises DbException

private:
    [[noreturn]] void fail(int code) const;

    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt *m_statement = nullptr;
    int m_columnCount = 0;
};

} // namespace tessera::db
