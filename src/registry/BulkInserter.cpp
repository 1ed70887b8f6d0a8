/*
 * Writes rows into one table through a single prepared SQLite statement run on the connection's
 * engine handle, bypassing Qt's query layer. The constructor builds and prepares the INSERT. Each
 * insert binds one row, steps the statement once and resets it for the next. Engine failures go
 * through fail, which raises DbException with the connection's path.
 */
#include "BulkInserter.h"

#include "Connection.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace tessera::db {

namespace {

const QString kSource = QStringLiteral("Tessera.BulkInserter");

sqlite3 *handleOf(const Connection &connection)
{
    // The engine's own handle of the connection that Qt opened; the statements run on it
    // take part in the connection's transaction.
    const QVariant handle = connection.database().driver()->handle();
    // Any handle that is not an sqlite3 pointer gives null, which the constructor reports as a
    // closed database.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

BulkInserter::BulkInserter(std::shared_ptr<Connection> connection, const QString &table, const QStringList &columns)
    : m_connection(std::move(connection)), m_columnCount(static_cast<int>(columns.size()))
{
    sqlite3 *db = handleOf(*m_connection);
    if (!db)
        throw DbException(ErrNotOpen, QLatin1String("Operation is not allowed when the database is closed."), kSource);
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names.append(quoteName(column));
        marks.append(QStringLiteral("?"));
    }
    // For table People and columns Name and Age, this is INSERT INTO "People" ("Name", "Age")
    // VALUES (?, ?).
    const QString sql = QLatin1String("INSERT INTO ") + quoteName(table) + QLatin1String(" (")
        + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") + marks.join(QLatin1String(", "))
        + QLatin1Char(')');
    // Length -1 reads up to the zero terminator of the UTF-16 text. A missing table or column
    // fails here, and fail maps the engine message.
    const int code = sqlite3_prepare16_v2(db, sql.utf16(), -1, &m_statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

BulkInserter::~BulkInserter()
{
    sqlite3_finalize(m_statement);
}

void BulkInserter::fail(int code) const
{
    sqlite3 *db = handleOf(*m_connection);
    // The connection's own message names the cause; without a handle, only the code's generic text
    // is left.
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    // The code rides in the native error code so errorFrom can sort it.
    throw errorFrom(QSqlError(text, text, QSqlError::StatementError, QString::number(code)), kSource,
                    m_connection->path());
}

void BulkInserter::insert(const QVariantList &values)
{
    if (values.size() != m_columnCount)
        throw DbException(ErrGeneral, QStringLiteral("The number of values does not match the number of fields."),
                          kSource);
    // Every column is bound again below, so no binding from the previous row survives into this
    // one.
    sqlite3_reset(m_statement);
    for (int i = 0; i < m_columnCount; ++i) {
        const QVariant &value = values.at(i);
        const int position = i + 1;
        int code = SQLITE_OK;
        if (value.isNull()) {
            code = sqlite3_bind_null(m_statement, position);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                code = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                break;
            case QMetaType::Double:
                code = sqlite3_bind_double(m_statement, position, value.toDouble());
                break;
            case QMetaType::QString: {
                // The text lives in `values` until the row is stored.
                const QString &text = *static_cast<const QString *>(value.constData());
                // SQLITE_STATIC skips a copy. The length is in bytes, two per UTF-16 unit.
                code = sqlite3_bind_text16(m_statement, position, text.utf16(),
                                           static_cast<int>(text.size() * 2), SQLITE_STATIC);
                break;
            }
            default: {
                // Other types are stored as their text. The bytes die with `text`, so
                // SQLITE_TRANSIENT makes the engine copy them.
                const QByteArray text = value.toString().toUtf8();
                code = sqlite3_bind_text(m_statement, position, text.constData(), static_cast<int>(text.size()),
                                         SQLITE_TRANSIENT);
            }
            }
        }
        if (code != SQLITE_OK)
            fail(code);
    }
    const int code = sqlite3_step(m_statement);
    // An INSERT that succeeds ends in SQLITE_DONE; anything else, such as a constraint failure, is
    // an error.
    if (code != SQLITE_DONE) {
        sqlite3_reset(m_statement);
        fail(code);
    }
}

} // namespace tessera::db
