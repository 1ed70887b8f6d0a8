/*
 * Presents the rows of one SQL selection over a SQLite file with a movable current row, and writes
 * changes back when the selection is a plain single-table one. refresh() decides between two
 * storage modes: keyed selections keep only the rowid list in m_rowIds and fetch values page by
 * page into m_cache, while every other selection is read whole into m_rows. Reads go through
 * valueAt() and value(), which overlay m_pending (the current row's unsaved writes). Moving to
 * another row, refreshing or adding a row first stores the pending changes through update(). Every
 * SQL failure becomes a DbException tagged with kSource.
 */
#include "DataSource.h"
#include "ValueConversion.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace tessera::db {

namespace {

// Source tag placed on every DbException this file raises.
const QString kSource = QStringLiteral("Tessera.DataSource");
// Rows are fetched in aligned blocks of 256 row indices.
constexpr qint64 kPageSize = 256;
// Once the cache holds more than this many rows, it is dropped whole before the next page is read.
constexpr int kCacheLimit = 40000;

// Strips one layer of SQL quoting from a table token taken out of the selection. Bracketed names
// are returned as they stand, for example "[My Table]" gives "My Table". Double-quoted names also
// undo doubled quotes, so "a""b" gives a"b. Anything else is returned unchanged.
QString unquoteName(const QString &token)
{
    if (token.size() >= 2 && token.startsWith(QLatin1Char('[')) && token.endsWith(QLatin1Char(']')))
        return token.mid(1, token.size() - 2);
    if (token.size() >= 2 && token.startsWith(QLatin1Char('"')) && token.endsWith(QLatin1Char('"')))
        return token.mid(1, token.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return token;
}

// Prepares `sql` as a forward-only query, binds `bound` to its "?" marks in order, and executes
// it. A failure at either step raises through errorFrom with `path`. The query comes back
// positioned before its first row.
QSqlQuery prepared(const QSqlDatabase &db, const QString &sql, const QVariantList &bound,
                   const QString &path)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw errorFrom(query.lastError(), kSource, path);
    for (const QVariant &v : bound)
        query.addBindValue(v);
    if (!query.exec())
        throw errorFrom(query.lastError(), kSource, path);
    return query;
}

} // namespace

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource() = default;

QString DataSource::pathOfConnectionText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("Data Source=([^;]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

void DataSource::setConnectionText(const QString &text)
{
    // Only a change of text drops the connection; setting the same text again keeps the open rows
    // and the connection.
    if (text != m_connectionText) {
        close();
        m_connection.reset();
    }
    m_connectionText = text;
}

void DataSource::setSelection(const QString &sql, const QVariantList &boundValues)
{
    m_sql = sql;
    m_bound = boundValues;
}

// The static empty string keeps the returned reference valid when there is no connection.
const QString &DataSource::databasePath() const
{
    static const QString none;
    return m_connection ? m_connection->path() : none;
}

void DataSource::ensureConnection()
{
    const QString path = pathOfConnectionText(m_connectionText);
    // Reuses the connection only when the path resolves to the same absolute file and that file
    // still exists; otherwise a fresh connection is opened.
    if (m_connection && QFileInfo(path).absoluteFilePath() == m_connection->path()
        && QFileInfo::exists(path))
        return;
    // The old connection is released before opening, so a failed open leaves none behind.
    m_connection.reset();
    m_connection = Connection::open(path);
}

void DataSource::close()
{
    // Clears all row, column and pending state. The refreshed signal is emitted only when rows
    // were actually open, so closing a closed source is silent.
    const bool wasOpen = m_open;
    m_open = false;
    m_keyed = false;
    m_rowIds.clear();
    m_rows.clear();
    m_cache.clear();
    m_pending.clear();
    m_pendingNew = false;
    m_current = -1;
    m_columnNames.clear();
    m_columnTypes.clear();
    m_columnByLowerName.clear();
    if (wasOpen)
        emit refreshed();
}

void DataSource::refresh()
{
    // Unsaved changes are written before close() would discard them; this may raise, which leaves
    // the old rows open.
    if (m_open)
        storePendingIfAny();
    close();
    ensureConnection();
    const QSqlDatabase db = m_connection->database();
    const QString path = m_connection->path();

    // Splits "SELECT list FROM table rest" into group 1 (select list), group 2 (the table token,
    // bare, [bracketed] or "quoted") and group 3 (everything after the table). DISTINCT selections
    // do not match.
    static const QRegularExpression single(
        QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b)(.+?)\s+FROM\s+(\[[^\]]+\]|"(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_$]*)(\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Anything in the rest that joins another source, renames the table or aggregates rows makes
    // the selection unkeyed.
    static const QRegularExpression joined(
        QStringLiteral(R"(^\s*(,|(NATURAL|INNER|LEFT|RIGHT|CROSS|FULL|JOIN|AS)\b)|\b(GROUP\s+BY|UNION|HAVING|INTERSECT|EXCEPT)\b)"),
        QRegularExpression::CaseInsensitiveOption);

    const QRegularExpressionMatch match = single.match(m_sql);
    const QString selectList = match.hasMatch() ? match.captured(1).trimmed() : QString();
    const QString rest = match.hasMatch() ? match.captured(3) : QString();
    // A keyed selection needs a match, no parenthesis in the select list (no function calls), and
    // a rest without joins or grouping. For example "SELECT Name, Id FROM [Entries] WHERE Id > ?
    // ORDER BY Name" is keyed on table Entries with rest " WHERE Id > ? ORDER BY Name".
    m_keyed = match.hasMatch() && !selectList.contains(QLatin1Char('(')) && !joined.match(rest).hasMatch();

    if (m_keyed) {
        m_table = unquoteName(match.captured(2));
        m_selectList = selectList;
        // The selection's own columns, in its order.
        QSqlQuery head = prepared(db, QLatin1String("SELECT ") + selectList + QLatin1String(" FROM ")
                                          + quoteName(m_table) + QLatin1String(" LIMIT 0"),
                                  {}, path);
        const QSqlRecord record = head.record();
        QList<ColumnInfo> tableColumns;
        QSqlQuery info = prepared(db, QLatin1String("PRAGMA table_info(") + quoteName(m_table) + QLatin1Char(')'),
                                  {}, path);
        while (info.next())
            tableColumns.append({info.value(1).toString(), typeCodeOfDeclared(info.value(2).toString())});
        // Each result column takes the declared type of the table column with the same name,
        // compared without regard to case. Columns with no match, such as aliases, count as
        // dbText.
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            int type = dbText;
            for (const ColumnInfo &c : tableColumns) {
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    type = c.type;
            }
            m_columnNames.append(name);
            m_columnTypes.append(type);
        }
        // The original WHERE and ORDER BY are reused on a rowid-only query, with the same bound
        // values, so m_rowIds keeps the selection's filter and order.
        QSqlQuery ids = prepared(db, QLatin1String("SELECT rowid FROM ") + quoteName(m_table) + rest,
                                 m_bound, path);
        while (ids.next())
            m_rowIds.append(ids.value(0).toLongLong());
        // The loop also stops when a step fails; the error is checked so that a partial list is
        // not taken for the whole.
        if (ids.lastError().isValid())
            throw errorFrom(ids.lastError(), kSource, path);
    } else {
        m_table.clear();
        QSqlQuery query = prepared(db, m_sql, m_bound, path);
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) {
            m_columnNames.append(record.fieldName(i));
            m_columnTypes.append(dbText);
        }
        while (query.next()) {
            QVector<QVariant> row(record.count());
            for (int i = 0; i < record.count(); ++i) {
                const QVariant v = query.value(i);
                // Null values are stored as invalid QVariants, the form valueAt() and value() hand
                // out for Null.
                row[i] = v.isNull() ? QVariant() : v;
            }
            m_rows.append(std::move(row));
        }
        if (query.lastError().isValid())
            throw errorFrom(query.lastError(), kSource, path);
    }
    // Lower-cased names back the case-insensitive columnIndex(). With duplicate names, the later
    // column wins.
    for (int i = 0; i < m_columnNames.size(); ++i)
        m_columnByLowerName.insert(m_columnNames.at(i).toLower(), i);
    m_open = true;
    // With no rows, index 0 equals rowTotal(), so both atEnd() and atBeginning() report true.
    m_current = 0; // the first row, or the end when there is none
    emit refreshed();
    emit currentRowChanged();
}

QList<ColumnInfo> DataSource::columns() const
{
    QList<ColumnInfo> list;
    for (int i = 0; i < m_columnNames.size(); ++i)
        list.append({m_columnNames.at(i), m_columnTypes.at(i)});
    return list;
}

int DataSource::columnIndex(const QString &name) const
{
    return m_columnByLowerName.value(name.toLower(), -1);
}

bool DataSource::atEnd() const
{
    if (!m_open)
        return true;
    // An added row being written sits at index rowTotal() but still counts as a current row.
    if (m_pendingNew)
        return false;
    return m_current >= rowTotal() || rowTotal() == 0;
}

bool DataSource::atBeginning() const
{
    if (!m_open)
        return true;
    return m_current < 0 || rowTotal() == 0;
}

void DataSource::setCurrent(qint64 index)
{
    m_current = index;
    emit currentRowChanged();
}

// Raises the not-open error when closed, and the no-current-record error when the position is
// outside the rows. The one exception is an added row, which passes.
void DataSource::requireCurrent(const QString &source) const
{
    if (!m_open)
        throw DbException(ErrNotOpen, QLatin1String("Operation is not allowed when the object is closed."), source);
    if (!m_pendingNew && (m_current < 0 || m_current >= rowTotal()))
        throw DbException(ErrNoCurrentRecord,
                          QLatin1String("Either BOF or EOF is True, or the current record has been deleted."),
                          source);
}

void DataSource::storePendingIfAny()
{
    if (hasPendingChanges())
        update();
}

void DataSource::moveFirst()
{
    storePendingIfAny();
    setCurrent(0);
}

void DataSource::moveLast()
{
    storePendingIfAny();
    // An empty selection parks at 0, where both atEnd() and atBeginning() hold.
    setCurrent(rowTotal() > 0 ? rowTotal() - 1 : 0);
}

void DataSource::moveNext()
{
    // Moving further from the end raises the appropriate error through requireCurrent(), instead
    // of running past the end.
    if (atEnd())
        requireCurrent(kSource);
    storePendingIfAny();
    setCurrent(m_current + 1);
}

void DataSource::movePrevious()
{
    if (atBeginning())
        requireCurrent(kSource);
    storePendingIfAny();
    setCurrent(m_current - 1);
}

// Wraps around the ends. For example, with 3 rows and the current row at 2, going forward moves to
// 3, which is atEnd(), so it lands on 0. Going backward from 0 reaches -1 and lands on row 2.
void DataSource::moveWrapping(bool forward)
{
    if (forward) {
        moveNext();
        if (atEnd())
            moveFirst();
    } else {
        movePrevious();
        if (atBeginning())
            moveLast();
    }
}

qint64 DataSource::absolutePosition() const
{
    // An added row has no position until update() stores it.
    if (!m_open || m_pendingNew || m_current < 0 || m_current >= rowTotal())
        return -1;
    return m_current + 1;
}

void DataSource::setAbsolutePosition(qint64 position)
{
    // When closed, this raises the not-open error.
    if (!m_open)
        requireCurrent(kSource);
    if (position < 1 || position > rowTotal())
        throw DbException(ErrGeneral,
                          QLatin1String("The position ") + QString::number(position)
                              + QLatin1String(" is out of the range of the rows (1 to ")
                              + QString::number(rowTotal()) + QLatin1String(")."),
                          kSource);
    storePendingIfAny();
    setCurrent(position - 1);
}

void DataSource::fetchPage(qint64 row) const
{
    if (m_cache.size() > kCacheLimit)
        m_cache.clear();
    // Aligns to the page holding `row`. For example, row 600 gives first 512 and last min(total,
    // 768). Only rowids not already cached are requested, so an up-to-date page costs no query.
    const qint64 first = row - row % kPageSize;
    const qint64 last = std::min<qint64>(rowTotal(), first + kPageSize);
    QVariantList ids;
    QString marks;
    for (qint64 i = first; i < last; ++i) {
        if (m_cache.contains(m_rowIds.at(i)))
            continue;
        ids.append(m_rowIds.at(i));
        marks += marks.isEmpty() ? QLatin1String("?") : QLatin1String(",?");
    }
    if (ids.isEmpty())
        return;
    // Column 0 of each result row is the rowid. Values are stored shifted by one so that they line
    // up with m_columnNames.
    QSqlQuery query = prepared(m_connection->database(),
                               QLatin1String("SELECT rowid, ") + m_selectList + QLatin1String(" FROM ")
                                   + quoteName(m_table) + QLatin1String(" WHERE rowid IN (") + marks
                                   + QLatin1Char(')'),
                               ids, m_connection->path());
    const int count = m_columnNames.size();
    while (query.next()) {
        QVector<QVariant> values(count);
        for (int i = 0; i < count; ++i) {
            const QVariant v = query.value(i + 1);
            values[i] = v.isNull() ? QVariant() : v;
        }
        m_cache.insert(query.value(0).toLongLong(), std::move(values));
    }
    // A row deleted behind our back reads as all Null rather than failing the view.
    for (const QVariant &id : std::as_const(ids)) {
        if (!m_cache.contains(id.toLongLong()))
            m_cache.insert(id.toLongLong(), QVector<QVariant>(count));
    }
}

// Unkeyed rows come straight from m_rows. Keyed rows are looked up in m_cache and, on a miss, the
// whole page around the row is fetched. The returned reference points into m_cache, and callers
// here copy the value they need at once.
const QVector<QVariant> &DataSource::rowValues(qint64 row) const
{
    if (!m_keyed)
        return m_rows.at(row);
    const qint64 id = m_rowIds.at(row);
    auto it = m_cache.constFind(id);
    if (it == m_cache.constEnd()) {
        fetchPage(row);
        it = m_cache.constFind(id);
    }
    return *it;
}

QVariant DataSource::valueAt(qint64 row, int column) const
{
    // Out-of-range rows or columns and a closed source give a null QVariant rather than an error,
    // as views expect.
    if (!m_open || row < 0 || row >= rowTotal() || column < 0 || column >= m_columnNames.size())
        return {};
    // Unsaved writes are shown only on the existing current row. An added row is not among
    // 0..rowTotal()-1, so its values never appear here.
    if (row == m_current && !m_pendingNew) {
        const auto pending = m_pending.constFind(column);
        if (pending != m_pending.constEnd())
            return *pending;
    }
    return rowValues(row).at(column);
}

QVariant DataSource::value(const QString &column) const
{
    requireCurrent(kSource);
    const int index = columnIndex(column);
    if (index < 0)
        throw DbException(ErrItemNotFound,
                          QLatin1String("Item cannot be found in the collection corresponding to the requested name: ")
                              + column + QLatin1Char('.'),
                          kSource);
    // Pending values are checked before m_pendingNew, so an added row shows the values written to
    // it. Its unwritten columns read as Null.
    const auto pending = m_pending.constFind(index);
    if (pending != m_pending.constEnd())
        return *pending;
    if (m_pendingNew)
        return {};
    return rowValues(m_current).at(index);
}

QString DataSource::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

// Converts through convertForType, using the column's type code and name.
QVariant DataSource::convertForColumn(int column, const QVariant &value) const
{
    return convertForType(m_columnTypes.at(column), value, m_columnNames.at(column));
}

void DataSource::setValue(const QString &column, const QVariant &value)
{
    // The current-row check comes first, so a closed source reports not-open before not-updatable.
    requireCurrent(kSource);
    if (!m_keyed)
        throw DbException(ErrNotUpdatable, QLatin1String("Current Recordset does not support updating."), kSource);
    const int index = columnIndex(column);
    if (index < 0)
        throw DbException(ErrItemNotFound,
                          QLatin1String("Item cannot be found in the collection corresponding to the requested name: ")
                              + column + QLatin1Char('.'),
                          kSource);
    // A second write to the same column replaces the first. Nothing reaches the file until
    // update().
    m_pending.insert(index, convertForColumn(index, value));
}

void DataSource::addNew()
{
    if (!m_open)
        requireCurrent(kSource);
    if (!m_keyed)
        throw DbException(ErrNotUpdatable, QLatin1String("Current Recordset does not support updating."), kSource);
    storePendingIfAny();
    m_pendingNew = true;
    // The added row sits one past the last row until update() gives it a rowid.
    m_current = rowTotal();
    emit currentRowChanged();
}

void DataSource::cancelUpdate()
{
    const bool wasNew = m_pendingNew;
    m_pending.clear();
    m_pendingNew = false;
    // Abandoning an added row returns to the last row, or to 0 when there are none.
    if (wasNew)
        setCurrent(rowTotal() > 0 ? rowTotal() - 1 : 0);
}

void DataSource::update()
{
    if (!hasPendingChanges())
        return;
    if (!m_keyed)
        throw DbException(ErrNotUpdatable, QLatin1String("Current Recordset does not support updating."), kSource);
    const QSqlDatabase db = m_connection->database();
    QVariantList bound;
    QStringList names;
    // Column names and values are collected in the same iteration order, so each "?" lines up with
    // its column.
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it) {
        names.append(quoteName(m_columnNames.at(it.key())));
        // A Null written by setValue is bound as a QString-typed QVariant instead of an invalid
        // one.
        bound.append(it.value().isValid() ? it.value() : QVariant(QMetaType::fromType<QString>()));
    }
    if (m_pendingNew) {
        // An added row with no written columns is inserted with the table's defaults.
        const QString sql = names.isEmpty()
            ? QLatin1String("INSERT INTO ") + quoteName(m_table) + QLatin1String(" DEFAULT VALUES")
            : QLatin1String("INSERT INTO ") + quoteName(m_table) + QLatin1String(" (") + names.join(QLatin1Char(','))
                + QLatin1String(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))
                + QLatin1Char(')');
        QSqlQuery query = prepared(db, sql, bound, m_connection->path());
        // The new rowid is appended, so the row is listed last until the next refresh, whatever
        // the ORDER BY. Its values are fetched on demand like any other row.
        const qint64 id = query.lastInsertId().toLongLong();
        m_pending.clear();
        m_pendingNew = false;
        m_rowIds.append(id);
        m_current = m_rowIds.size() - 1;
        emit rowInserted(m_current);
        emit currentRowChanged();
        return;
    }
    QStringList assignments;
    for (const QString &name : std::as_const(names))
        assignments.append(name + QLatin1String(" = ?"));
    const qint64 id = m_rowIds.at(m_current);
    // The rowid is bound last, to match the "?" in the WHERE clause after the SET values.
    bound.append(id);
    const QSqlQuery done = prepared(db,
                                    QLatin1String("UPDATE ") + quoteName(m_table) + QLatin1String(" SET ")
                                        + assignments.join(QLatin1String(", ")) + QLatin1String(" WHERE rowid = ?"),
                                    bound, m_connection->path());
    const int changed = done.numRowsAffected();
    m_pending.clear();
    // The cached copy is dropped so the next read fetches the stored values.
    m_cache.remove(id);
    // Somebody else deleted the row since it was read: the change went nowhere, and saying
    // nothing would pass that off as stored.
    if (changed == 0)
        throw DbException(ErrRecordDeleted, QStringLiteral("Record is deleted."), kSource);
    emit rowChanged(m_current);
}

void DataSource::deleteCurrent()
{
    requireCurrent(kSource);
    if (!m_keyed)
        throw DbException(ErrNotUpdatable, QLatin1String("Current Recordset does not support updating."), kSource);
    // Deleting an added row just abandons it, since nothing has been written yet.
    if (m_pendingNew) {
        cancelUpdate();
        return;
    }
    m_pending.clear();
    const qint64 id = m_rowIds.at(m_current);
    prepared(m_connection->database(),
             QLatin1String("DELETE FROM ") + quoteName(m_table) + QLatin1String(" WHERE rowid = ?"), {id},
             m_connection->path());
    m_cache.remove(id);
    const qint64 removed = m_current;
    m_rowIds.removeAt(removed);
    emit rowRemoved(removed);
    // The following row slides into the deleted index and becomes current. Only when the last row
    // was deleted does the position step back to the new last row, or to 0 when none remain.
    if (m_current >= rowTotal())
        m_current = rowTotal() > 0 ? rowTotal() - 1 : 0;
    emit currentRowChanged();
}

} // namespace tessera::db
