/*
 * Looks up template texts by key in XML_Templates. The first lookup opens a read-only connection
 * and prepares one query, which later lookups reuse. A missing row or a null text yields an
 * explanatory comment instead of a template. With caching on, every result is kept by key, those
 * comments included.
 */
#include "TemplateStore.h"

#include "Connection.h"

#include <QSqlQuery>
#include <QVariant>

namespace tessera::asn {

using namespace Qt::StringLiterals;

TemplateStore::TemplateStore(QString controlDatabase) : m_path(std::move(controlDatabase)) {}

TemplateStore::~TemplateStore()
{
    // The query goes before the connection it runs on.
    m_query.reset();
}

QString TemplateStore::GetXMLTemplate(const QString &key)
{
    if (m_caching) {
        const auto kept = m_cache.constFind(key);
        if (kept != m_cache.constEnd())
            return *kept;
    }
    if (!m_query) {
        m_connection = db::Connection::open(m_path, db::Connection::Mode::ReadOnly);
        m_query = std::make_unique<QSqlQuery>(m_connection->database());
        m_query->setForwardOnly(true);
        // The key is bound, not pasted: a key holding an apostrophe must not break the query.
        if (!m_query->prepare(u"SELECT text FROM XML_Templates WHERE tag = ?"_s)) {
            const db::DbException error = db::errorFrom(m_query->lastError(), u"GetXMLTemplate"_s, m_path);
            // Dropping the query makes the next lookup open and prepare again, rather than run an
            // unprepared query.
            m_query.reset();
            throw error;
        }
    }
    m_query->bindValue(0, key);
    if (!m_query->exec())
        throw db::errorFrom(m_query->lastError(), u"GetXMLTemplate"_s, m_path);
    QString result;
    if (!m_query->next()) {
        result = u"<!-- No Record found for XML template: "_s + key
            + u" Correct this by adding a record with this keyword. -->"_s;
    } else {
        const QVariant value = m_query->value(0);
        result = value.isNull()
            ? u"<!-- No ENTRY for the record: "_s + key + u"  Please provide a template match to use in db -->"_s
            : value.toString();
    }
    // Releases the result so the same prepared query can be bound and run for the next key.
    m_query->finish();
    if (m_caching)
        m_cache.insert(key, result);
    return result;
}

} // namespace tessera::asn
