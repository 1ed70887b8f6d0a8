#include "Transaction.h"

#include "Connection.h"

namespace tessera::db {

namespace {
const QString kSource = QStringLiteral("Tessera.Transaction");
}

Transaction::Transaction(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{
    QSqlDatabase db = m_connection->database();
    if (!db.transaction())
        throw errorFrom(db.lastError(), kSource, m_connection->path());
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        m_connection->database().rollback();
}

void Transaction::commit()
{
    QSqlDatabase db = m_connection->database();
    if (!db.commit()) {
        const DbException error = errorFrom(db.lastError(), kSource, m_connection->path());
        db.rollback();
        m_active = false;
        throw error;
    }
    m_active = false;
}

} // namespace tessera::db
