#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QSqlQuery;

namespace tessera::db {
class Connection;
}

namespace tessera::asn {

// The XML Schema templates of the control database's table XML_Templates, one row per key.
// Every lookup reads the table (the steward maintains the rows); the connection and the
// query are prepared once, as a build looks up one template per component.
class TemplateStore {
public:
    // `controlDatabase` is the path of the control database.
    explicit TemplateStore(QString controlDatabase);
    ~TemplateStore();

    // The template of a key, or a comment naming what is missing. Raises db::DbException
    // when the database cannot be read.
    QString GetXMLTemplate(const QString &key);

    // A batch run (module mode) converts thousands of types while nobody edits the rows:
    // it may keep what it read. Off by default, so that the window sees every edit.
    void setCaching(bool on)
    {
        m_caching = on;
        if (!on)
            m_cache.clear();
    }

private:
    QString m_path;
    std::shared_ptr<db::Connection> m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_caching = false;
    QHash<QString, QString> m_cache;
};

} // namespace tessera::asn
