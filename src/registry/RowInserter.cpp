#include "RowInserter.h"

#include "Connection.h"

namespace tessera::db {

namespace {
const QString kSource = QStringLiteral("Tessera.RowInserter");
}

RowInserter::RowInserter(std::shared_ptr<Connection> connection, const QString &table, const QStringList &columns)
    : m_connection(std::move(connection)), m_query(m_connection->database()), m_columnCount(columns.size())
{
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names.append(quoteName(column));
        marks.append(QStringLiteral("?"));
    }
    const QString sql = QLatin1String("INSERT INTO ") + quoteName(table) + QLatin1String(" (")
        + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") + marks.join(QLatin1String(", "))
        + QLatin1Char(')');
    if (!m_query.prepare(sql))
        throw errorFrom(m_query.lastError(), kSource, m_connection->path());
}

void RowInserter::insert(const QVariantList &values)
{
    if (values.size() != m_columnCount)
        throw DbException(ErrGeneral, QStringLiteral("The number of values does not match the number of fields."),
                          kSource);
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(static_cast<int>(i), values.at(i));
    if (!m_query.exec())
        throw errorFrom(m_query.lastError(), kSource, m_connection->path());
}

} // namespace tessera::db
