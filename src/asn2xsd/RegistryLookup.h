#pragma once

#include "AsnLookup.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace tessera::db {
class Connection;
}

namespace tessera::asn {

// The lookup of the open registry file: every table that holds ASN1-NAME and an ASN.1
// column (DATA-TYPE, VALID-VALUE-RULE, MESSAGE-BODY): DEs, MSGs, ExternalDEs and any other
// registry table. Each entry's ASN.1 is assembled as the XML editor assembles it. The
// tables are read once, one query each, at the first question; reload() reads them again
// after the entries changed. Database errors are raised as db::DbException.
class RegistryLookup : public AsnLookup {
public:
    explicit RegistryLookup(std::shared_ptr<db::Connection> connection);
    ~RegistryLookup() override;

    std::optional<QString> typeText(const QString &name) const override;
    std::optional<QString> valueText(const QString &name) const override;

    void reload();
    // The tables read, in the order a name is looked for in them (the first holds).
    QStringList tables() const;

private:
    void load() const;

    std::shared_ptr<db::Connection> m_connection;
    mutable bool m_loaded = false;
    mutable QStringList m_tables;
    mutable QHash<QString, QString> m_types;
    mutable QHash<QString, QString> m_values;
};

} // namespace tessera::asn
