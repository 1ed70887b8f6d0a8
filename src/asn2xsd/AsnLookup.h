#pragma once

#include <QString>

#include <optional>

namespace tessera::asn {

// Where the engine looks up the types and values an entry refers to: the open registry
// file in Tessera, the other assignments of the given module files in the command. A name
// may carry a module prefix ("dsrc:Position3D", "DSRC.Position3D"); implementations strip it.
class AsnLookup {
public:
    virtual ~AsnLookup() = default;

    // The ASN.1 text of the type assignment `name` ("Name ::= SEQUENCE { ... }"), or nothing
    // when it is not known.
    virtual std::optional<QString> typeText(const QString &name) const = 0;
    // The ASN.1 text of the value assignment `name` ("maxItems INTEGER ::= 16"), or nothing.
    virtual std::optional<QString> valueText(const QString &name) const = 0;
};

} // namespace tessera::asn
