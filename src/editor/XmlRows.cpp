/*
 * Two row sources for the XML re-processing run: DataSourceRows over the main window's data
 * source, and TableRows over a table of a database file. Both move to the next row, wrapping at
 * the end, give out the current row's column values, and write the five XML columns. The first
 * write opens a transaction, and it is committed after rowsPerCommit writes. finish commits
 * whatever is still pending, so a run calls it at its end.
 */
#include "XmlRows.h"

#include "Connection.h"
#include "DataSource.h"
#include "Database.h"
#include "DbError.h"
#include "RegistryColumns.h"
#include "Transaction.h"
#include "ValueConversion.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tessera::editor {

using namespace Qt::StringLiterals;
namespace col = registry::col;

namespace {
const QString kSource = u"XML re-processing"_s;
}

DataSourceRows::DataSourceRows(db::DataSource &source, int rowsPerCommit)
    : m_source(source), m_rowsPerCommit(qMax(1, rowsPerCommit))
{
}

DataSourceRows::~DataSourceRows() = default;

qint64 DataSourceRows::rowCount() const
{
    return m_source.rowCount();
}

qint64 DataSourceRows::position() const
{
    return m_source.absolutePosition();
}

void DataSourceRows::moveNextWrapping()
{
    m_source.moveWrapping(true);
}

QVariant DataSourceRows::value(const QString &column) const
{
    // A column that the source lacks reads as Null instead of failing.
    return m_source.hasColumn(column) ? m_source.value(column) : QVariant();
}

void DataSourceRows::saveXmlColumns(const XmlColumns &columns)
{
    // Without a connection no transaction is opened, and each row is stored by update alone.
    if (!m_transaction && m_source.connection())
        m_transaction = std::make_unique<db::Transaction>(m_source.connection());
    save(m_source, columns);
    // With rowsPerCommit 50, rows 1 to 49 stay in the open transaction; the 50th commits and
    // resets the count.
    if (++m_uncommitted >= m_rowsPerCommit)
        finish();
}

void DataSourceRows::finish()
{
    // When nothing has been written since the last commit this does nothing, so it may be called
    // at the end of any run.
    if (!m_transaction)
        return;
    m_transaction->commit();
    m_transaction.reset();
    m_uncommitted = 0;
}

void DataSourceRows::save(db::DataSource &source, const XmlColumns &columns)
{
    try {
        source.setValue(col::BaseType, columns.baseType);
        source.setValue(col::OverwriteXml, columns.overwrite);
        source.setValue(col::XmlSchema, columns.schema);
        source.setValue(col::XmlTag, columns.tag);
        source.setValue(col::XmlTimestamp, columns.timestamp);
        // setValue only stages the values; update stores all five together.
        source.update();
    } catch (...) {
        // A column that could not take its value must not be stored later with the others
        // of a move to another row.
        source.cancelUpdate();
        throw;
    }
}

TableRows::TableRows(const QString &databasePath, const QString &table, int rowsPerCommit)
    : m_table(table), m_rowsPerCommit(qMax(1, rowsPerCommit))
{
    const db::Database database = db::Database::open(databasePath);
    m_connection = database.connection();
    const QList<db::ColumnInfo> columns = database.columns(table); // 3078 when missing
    QHash<QString, int> types;
    for (const db::ColumnInfo &c : columns)
        types.insert(c.name.toLower(), c.type);
    QStringList missing;
    for (const QString &name : xmlWrittenColumns() + xmlReadColumns()) {
        // Written columns also appear in the read list, and the contains check keeps each name
        // listed only once.
        if (!types.contains(name.toLower()) && !missing.contains(name))
            missing.append(name);
    }
    if (!missing.isEmpty())
        throw db::DbException(db::ErrItemNotFound,
                              u"The table "_s + table + u" lacks the columns "_s + missing.join(u", "_s)
                                  + u"; the XML command of Tessera adds them."_s,
                              kSource);
    for (const QString &name : xmlWrittenColumns())
        m_writtenTypes.append(types.value(name.toLower()));
    m_readColumns = xmlReadColumns();
    for (int i = 0; i < m_readColumns.size(); ++i)
        m_columnIndex.insert(m_readColumns.at(i), i);
    // All rows are read into memory once; later reads come from this cache, which saveXmlColumns
    // keeps up to date.
    readRows();
    QStringList assignments;
    for (const QString &name : xmlWrittenColumns())
        assignments.append(db::quoteName(name) + u" = ?"_s);
    m_update = std::make_unique<QSqlQuery>(m_connection->database());
    // Five placeholders for the written columns, then the rowid as the sixth, matching the
    // bindValue indices.
    if (!m_update->prepare(u"UPDATE "_s + db::quoteName(m_table) + u" SET "_s + assignments.join(u", "_s)
                           + u" WHERE rowid = ?"_s))
        throw db::errorFrom(m_update->lastError(), kSource, m_connection->path());
}

TableRows::~TableRows()
{
    // Rows not yet committed are rolled back with the transaction: a run that stops on an
    // error keeps what it committed, and no row is left half-written.
    m_transaction.reset();
    m_update.reset();
}

void TableRows::readRows()
{
    QStringList names;
    for (const QString &c : std::as_const(m_readColumns))
        names.append(db::quoteName(c));
    QSqlQuery query(m_connection->database());
    // The result is read in one pass, so a forward-only query is enough.
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT rowid, "_s + names.join(u", "_s) + u" FROM "_s + db::quoteName(m_table)
                    + u" ORDER BY rowid"_s))
        throw db::errorFrom(query.lastError(), kSource, m_connection->path());
    while (query.next()) {
        // Column 0 is the rowid, so read column i sits at query index i + 1.
        m_ids.append(query.value(0).toLongLong());
        QVector<QVariant> row;
        row.reserve(m_readColumns.size());
        for (int i = 0; i < m_readColumns.size(); ++i)
            row.append(query.value(i + 1));
        m_values.append(std::move(row));
    }
}

void TableRows::moveNextWrapping()
{
    if (m_ids.isEmpty())
        return;
    // With 3 rows and the current index at 2, the next index is 0; an empty table keeps the index,
    // and value then returns Null.
    m_current = (m_current + 1) % m_ids.size();
}

QVariant TableRows::value(const QString &column) const
{
    const auto at = m_columnIndex.constFind(column);
    // An unknown column, or no row at all, reads as Null.
    if (at == m_columnIndex.constEnd() || m_current >= m_values.size())
        return {};
    return m_values.at(m_current).at(*at);
}

void TableRows::saveXmlColumns(const XmlColumns &columns)
{
    // An empty table has no current row to write.
    if (m_current >= m_ids.size())
        throw db::DbException(db::ErrNoCurrentRecord, u"No current record."_s, kSource);
    const QStringList names = xmlWrittenColumns();
    QVariantList values{columns.baseType, columns.overwrite, columns.schema, columns.tag, columns.timestamp};
    for (int i = 0; i < values.size(); ++i)
        values[i] = db::convertForType(m_writtenTypes.at(i), values.at(i), names.at(i));
    if (!m_transaction)
        m_transaction = std::make_unique<db::Transaction>(m_connection);
    QSqlQuery &update = *m_update;
    for (int i = 0; i < values.size(); ++i)
        update.bindValue(i, values.at(i).isNull() ? QVariant(QMetaType::fromType<QString>()) : values.at(i));
    update.bindValue(static_cast<int>(values.size()), m_ids.at(m_current));
    if (!update.exec())
        throw db::errorFrom(update.lastError(), kSource, m_connection->path());
    // No affected row means that no row with this rowid exists any more, which is reported as a
    // deleted record.
    if (update.numRowsAffected() == 0)
        throw db::DbException(db::ErrRecordDeleted, u"Record is deleted."_s, kSource);
    // The new values are what the row holds now, for a second visit.
    QVector<QVariant> &row = m_values[m_current];
    for (int i = 0; i < names.size(); ++i) {
        const auto at = m_columnIndex.constFind(names.at(i));
        if (at != m_columnIndex.constEnd())
            row[*at] = values.at(i);
    }
    // Commits are batched here the same way as in DataSourceRows.
    if (++m_uncommitted >= m_rowsPerCommit)
        finish();
}

void TableRows::finish()
{
    if (!m_transaction)
        return;
    m_transaction->commit();
    m_transaction.reset();
    m_uncommitted = 0;
}

} // namespace tessera::editor
