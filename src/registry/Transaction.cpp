#include "Transaction.h"

#include "Connection.h"

#include <QSqlQuery>

namespace tessera::db {

namespace {

const QString kSource = QStringLiteral("Tessera.Transaction");

// The driver's own transaction calls drop the engine's result code, which tells a locked
// file or a full disk from other failures; the statements run here keep it.
void run(const QSqlDatabase &db, const QString &statement, const QString &path)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw errorFrom(query.lastError(), kSource, path);
}

} // namespace

Transaction::Transaction(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{
    run(m_connection->database(), QStringLiteral("BEGIN"), m_connection->path());
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active) {
        QSqlQuery query(m_connection->database());
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    try {
        run(m_connection->database(), QStringLiteral("COMMIT"), m_connection->path());
    } catch (const DbException &) {
        // A failed COMMIT leaves the transaction open: nothing of it is stored.
        QSqlQuery query(m_connection->database());
        query.exec(QStringLiteral("ROLLBACK"));
        m_active = false;
        throw;
    }
    m_active = false;
}

} // namespace tessera::db
