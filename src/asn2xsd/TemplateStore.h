#pragma once

#include <QString>

#include <memory>

namespace tessera::db {
class DataSource;
}

namespace tessera::asn {

// The XML Schema templates of the control database's table XML_Templates, one row per key.
class TemplateStore {
public:
    // `controlDatabase` is the path of the control database.
    explicit TemplateStore(const QString &controlDatabase);
    ~TemplateStore();

    // The template of a key, or a comment naming what is missing. Raises db::DbException
    // when the database cannot be read.
    QString GetXMLTemplate(const QString &key);

private:
    std::unique_ptr<db::DataSource> m_source;
};

} // namespace tessera::asn
