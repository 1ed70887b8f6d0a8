#pragma once

#include "XmlRecord.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QSqlQuery;

namespace tessera::db {
class Connection;
class DataSource;
class Transaction;
} // namespace tessera::db

namespace tessera::editor {

// The rows of a registry table in list order, with a current row, as re-processing walks
// them. Each row's XML columns are written all at once or not at all.
class XmlRows {
public:
    virtual ~XmlRows() = default;

    virtual qint64 rowCount() const = 0;
    virtual qint64 position() const = 0; // 1-based; the row being worked on
    // The next row; the first one after the last.
    virtual void moveNextWrapping() = 0;
    virtual QVariant value(const QString &column) const = 0;
    virtual void saveXmlColumns(const XmlColumns &columns) = 0;
    // Stores whatever is still held back; called once at the end of a run.
    virtual void finish() {}
};

// Over the entry list source of the main window: what the window shows is what is walked.
// Saves are committed a batch of rows at a time (each row whole), as for a table.
class DataSourceRows : public XmlRows {
public:
    explicit DataSourceRows(db::DataSource &source, int rowsPerCommit = 1000);
    ~DataSourceRows() override;

    qint64 rowCount() const override;
    qint64 position() const override;
    void moveNextWrapping() override;
    QVariant value(const QString &column) const override;
    void saveXmlColumns(const XmlColumns &columns) override;
    void finish() override;

    // Writes the columns into the current row of `source` in one statement; on a failure
    // nothing of them stays pending.
    static void save(db::DataSource &source, const XmlColumns &columns);

private:
    db::DataSource &m_source;
    int m_rowsPerCommit;
    std::unique_ptr<db::Transaction> m_transaction;
    int m_uncommitted = 0;
};

// A whole table of a registry file, for the command line: the rows are read once in their
// stored order, and the written columns are committed a batch of rows at a time, so that a
// run that is killed leaves every row with either its old or its new columns.
class TableRows : public XmlRows {
public:
    // Raises DbException when the file or table cannot be read or lacks a column.
    TableRows(const QString &databasePath, const QString &table, int rowsPerCommit = 1000);
    ~TableRows() override;

    qint64 rowCount() const override { return m_ids.size(); }
    qint64 position() const override { return m_current + 1; }
    void moveNextWrapping() override;
    QVariant value(const QString &column) const override;
    void saveXmlColumns(const XmlColumns &columns) override;
    void finish() override;

private:
    void readRows();

    std::shared_ptr<db::Connection> m_connection;
    QString m_table;
    int m_rowsPerCommit;
    QStringList m_readColumns;
    QHash<QString, int> m_columnIndex;
    QVector<qint64> m_ids;
    QVector<QVector<QVariant>> m_values;
    qint64 m_current = 0;
    QVector<int> m_writtenTypes;
    std::unique_ptr<QSqlQuery> m_update;
    std::unique_ptr<db::Transaction> m_transaction;
    int m_uncommitted = 0;
};

} // namespace tessera::editor
