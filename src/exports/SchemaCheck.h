#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tessera::exports {

struct SchemaError {
    int line = 0;
    QString message;
};

// The namespace a schema is checked under while it still holds the placeholder that the
// steward replaces by hand.
inline constexpr char16_t kPlaceholderNamespace[] = u"xMY_NAMESPACEx";
inline constexpr char16_t kCheckNamespace[] = u"urn:tessera:schema-check";

// Loads an XML Schema in Xerces-C with full schema checking; every problem with its line.
// Empty when the schema loads.
QList<SchemaError> checkSchema(const QByteArray &xsd);

} // namespace tessera::exports
