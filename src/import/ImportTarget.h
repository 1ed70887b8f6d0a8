#pragma once

#include "Database.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace tessera::db {
class BulkInserter;
class Transaction;
} // namespace tessera::db

namespace tessera::import {

// A new registry file written in one transaction into a temporary file beside its place,
// and put in its place only by commit(): an import that fails half-way leaves nothing.
class ImportTarget {
public:
    // Raises DbException when the folder does not take a new file.
    explicit ImportTarget(const QString &path);
    ~ImportTarget();
    ImportTarget(const ImportTarget &) = delete;
    ImportTarget &operator=(const ImportTarget &) = delete;

    // Creates a table; the following rows go into it.
    void beginTable(const QString &name, const QList<db::ColumnInfo> &columns);
    // One value per column of the current table; a null QVariant is Null.
    void insert(const QVariantList &values);

    // Stores everything and moves the file into its place, replacing a file there only when
    // `replaceExisting` is set. Raises DbException; the target is then untouched.
    void commit(bool replaceExisting);

private:
    void discard();

    QString m_path;
    QString m_temporaryPath;
    std::optional<db::Database> m_database;
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::BulkInserter> m_inserter;
};

} // namespace tessera::import
