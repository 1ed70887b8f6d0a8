#pragma once

#include "AsnLookup.h"

#include <QHash>
#include <QString>

namespace tessera::asn {

// The name a lookup files an assignment under: the reference without its module prefix
// ("dsrc:Position3D", "DSRC.Position3D" and "Position3D" are one name), without the
// parameters of a parameterized type ("RegionalExtension {{Reg-MapData}}").
QString LookupName(const QString &name);

// A lookup over assignments held in memory: the other assignments of the module files
// given to the command, or the entries of a test.
class TextLookup : public AsnLookup {
public:
    // Files `text` ("Name ::= ...", "name Type ::= value") under the name before "::=":
    // a value assignment when that name starts in lower case. A later text of the same name
    // replaces an earlier one. Returns false when the text holds no assignment.
    bool add(const QString &text);
    void addType(const QString &name, const QString &text) { m_types.insert(LookupName(name), text); }
    void addValue(const QString &name, const QString &text) { m_values.insert(LookupName(name), text); }

    std::optional<QString> typeText(const QString &name) const override;
    std::optional<QString> valueText(const QString &name) const override;

private:
    QHash<QString, QString> m_types;
    QHash<QString, QString> m_values;
};

} // namespace tessera::asn
