/*
 * Inserts rows into one table for a fixed list of columns, leaving out each Null value so that its
 * column takes its default. One prepared INSERT is cached for each pattern of filled and Null
 * values, keyed by one byte per column. Later rows with the same pattern reuse that statement.
 */
#include "RowInserter.h"

#include "Connection.h"

namespace tessera::db {

namespace {
const QString kSource = QStringLiteral("Tessera.RowInserter");
}

RowInserter::RowInserter(std::shared_ptr<Connection> connection, const QString &table, const QStringList &columns)
    : m_connection(std::move(connection)), m_table(table), m_columns(columns)
{
    // Prepare the empty row's statement now, so that a missing table or column shows at once.
    statementFor(QByteArray(m_columns.size(), '\0'));
    // Preparing the all-filled form names every column, so a column the table lacks raises here.
    statementFor(QByteArray(m_columns.size(), '\1'));
}

QSqlQuery &RowInserter::statementFor(const QByteArray &filled)
{
    auto found = m_statements.find(filled);
    if (found != m_statements.end())
        return *found;
    QStringList names;
    QStringList marks;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (filled.at(i)) {
            names.append(quoteName(m_columns.at(i)));
            marks.append(QStringLiteral("?"));
        }
    }
    // When every value is Null, no column is named and the row takes all its defaults. Example:
    // columns A, B, C with values x, Null, y give the key 1,0,1 and "INSERT INTO t (A, C) VALUES
    // (?, ?)".
    const QString sql = names.isEmpty()
        ? QLatin1String("INSERT INTO ") + quoteName(m_table) + QLatin1String(" DEFAULT VALUES")
        : QLatin1String("INSERT INTO ") + quoteName(m_table) + QLatin1String(" (") + names.join(QLatin1String(", "))
            + QLatin1String(") VALUES (") + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    QSqlQuery query(m_connection->database());
    // A failed prepare raises before anything is cached, so the next call with that pattern tries
    // again.
    if (!query.prepare(sql))
        throw errorFrom(query.lastError(), kSource, m_connection->path());
    return *m_statements.insert(filled, query);
}

void RowInserter::insert(const QVariantList &values)
{
    if (values.size() != m_columns.size())
        throw DbException(ErrGeneral, QStringLiteral("The number of values does not match the number of fields."),
                          kSource);
    QByteArray filled(values.size(), '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        filled[i] = values.at(i).isNull() ? '\0' : '\1';
    QSqlQuery &query = statementFor(filled);
    int bound = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Placeholder positions count only the filled columns, which matches the order of the
        // marks built in statementFor.
        if (filled.at(i))
            query.bindValue(bound++, values.at(i));
    }
    if (!query.exec())
        throw errorFrom(query.lastError(), kSource, m_connection->path());
}

} // namespace tessera::db
