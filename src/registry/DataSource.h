#pragma once

#include "Connection.h"
#include "Database.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <memory>

namespace tessera::db {

// The rows of one selection over a database file, with a current row, as the windows use
// them: the entry list, the lookups in the control database, the link search.
//
// A selection over a single table ("SELECT cols FROM table ..." with any WHERE and ORDER BY)
// is read as the list of its row identifiers only; the values of a row are fetched when
// somebody asks for them, a page at a time, so that a table of tens of thousands of entries
// opens at once. Such a selection can be changed: values written, rows added and deleted.
// Any other selection (joins, aggregates) is read whole and cannot be changed.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    // "Provider=...;Data Source=<path>;..." ; a relative path counts from the current folder.
    void setConnectionText(const QString &text);
    const QString &connectionText() const { return m_connectionText; }
    static QString pathOfConnectionText(const QString &text);

    // The selection and the values bound to its "?" placeholders.
    void setSelection(const QString &sql, const QVariantList &boundValues = {});
    const QString &selection() const { return m_sql; }

    // Reads the rows again; the current row becomes the first. Raises DbException.
    void refresh();
    void close();
    bool isOpen() const { return m_open; }

    qint64 rowCount() const { return m_open ? rowTotal() : 0; }
    bool atEnd() const;       // past the last row (also true when there are no rows)
    bool atBeginning() const; // before the first row (also true when there are no rows)
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Next and Last of the record windows: one row on, from the last row to the first and
    // from the first to the last.
    void moveWrapping(bool forward);
    // 1-based position of the current row; -1 when there is none.
    qint64 absolutePosition() const;
    void setAbsolutePosition(qint64 position);

    QStringList columnNames() const { return m_columnNames; }
    QList<ColumnInfo> columns() const;
    int columnIndex(const QString &name) const; // without regard to case; -1 when absent
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    // The current row's value of a column: the value, or a null QVariant for Null.
    QVariant value(const QString &column) const;
    // The current row's value as text; Null gives the empty text.
    QString text(const QString &column) const;
    // Writes a value (a null QVariant writes Null) into the current or the added row; it is
    // stored by update(), or by moving to another row.
    void setValue(const QString &column, const QVariant &value);

    bool isUpdatable() const { return m_keyed; }
    // Starts a new row; a row already pending is stored first.
    void addNew();
    // Stores the pending changes of the current row, or the added row.
    void update();
    void cancelUpdate();
    bool hasPendingChanges() const { return m_pendingNew || !m_pending.isEmpty(); }
    // Deletes the current row; the row after it becomes current (the last one when the
    // deleted row was the last).
    void deleteCurrent();

    // Random access for views: the value of a column of the row at a 0-based index.
    QVariant valueAt(qint64 row, int column) const;

    const QString &tableName() const { return m_table; }
    const QString &databasePath() const;
    // The connection the rows are read and written through (empty before the first
    // refresh): writes of several rows can share one transaction on it.
    std::shared_ptr<Connection> connection() const { return m_connection; }

signals:
    // The rows were read again, or closed.
    void refreshed();
    void currentRowChanged();
    void rowChanged(qint64 row);
    void rowInserted(qint64 row);
    void rowRemoved(qint64 row);

private:
    qint64 rowTotal() const { return m_keyed ? m_rowIds.size() : m_rows.size(); }
    void ensureConnection();
    void requireCurrent(const QString &source) const;
    void storePendingIfAny();
    const QVector<QVariant> &rowValues(qint64 row) const;
    void fetchPage(qint64 row) const;
    QVariant convertForColumn(int column, const QVariant &value) const;
    void setCurrent(qint64 index);

    QString m_connectionText;
    QString m_sql;
    QVariantList m_bound;
    std::shared_ptr<Connection> m_connection;
    bool m_open = false;

    // Single-table selections.
    bool m_keyed = false;
    QString m_table;
    QString m_selectList;
    QVector<qint64> m_rowIds;
    mutable QHash<qint64, QVector<QVariant>> m_cache;

    // Other selections, read whole.
    QVector<QVector<QVariant>> m_rows;

    QStringList m_columnNames;
    QVector<int> m_columnTypes;
    QHash<QString, int> m_columnByLowerName;
    qint64 m_current = -1; // 0-based; -1 before the first, rowTotal() past the last

    QHash<int, QVariant> m_pending; // column index -> value
    bool m_pendingNew = false;
};

} // namespace tessera::db
