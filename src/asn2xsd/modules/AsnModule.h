#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessera::asn {

// One assignment of a module body, with its source text as written (comments included, so
// that the engine carries them into the schema).
struct AsnAssignment {
    enum class Kind {
        Type,      // Name ::= Type
        Value,     // name Type ::= value
        ValueSet,  // Name Type ::= { ... }
        Class,     // NAME ::= CLASS { ... }
        Object,    // name CLASS ::= { ... }
        ObjectSet, // Name CLASS ::= { ... }
        Macro,     // NAME MACRO ::= BEGIN ... END
    };

    Kind kind = Kind::Type;
    QString name; // the first word; a parameterized assignment is named by it too
    QString text;
    int line = 0;
    bool parameterized = false;
};

// "name, other FROM Module {oid}"
struct AsnImport {
    QString module;
    QStringList names; // as written, without a "{}" of a parameterized reference
    int line = 0;
};

// One "Name DEFINITIONS ... ::= BEGIN ... END".
struct AsnModule {
    QString name;
    QString file;
    int line = 0;
    QString tagging; // "AUTOMATIC", "IMPLICIT", "EXPLICIT" or empty
    bool exportsAll = true;
    QStringList exports;
    QList<AsnImport> imports;
    QList<AsnAssignment> assignments;
};

} // namespace tessera::asn
