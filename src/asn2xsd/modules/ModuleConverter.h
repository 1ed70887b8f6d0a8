#pragma once

#include "AsnModule.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessera::asn {

// Converts whole modules: every type assignment through the engine, with the assignments
// of all given modules as its lookup, and one complete schema per module ("top",
// "namespaces", the fragments, stand-ins, element declarations, "bottom").
//
// References to a type of another given module become prefixed names with an xsd:import of
// that module's schema. Every type that no other type refers to is declared as an element
// of the same name, so that documents can be written and validated against it.
class ModuleConverter {
public:
    struct Options {
        // Module M's target namespace is the base followed by M ("/" put between unless the
        // base ends in "/", ":" or "#").
        QString namespaceBase = QStringLiteral("xMY_NAMESPACEx/");
        // Names that no given module defines get a stand-in type instead of failing.
        bool stubMissing = false;
    };

    struct Schema {
        QString module;
        QString fileName; // module name + ".xsd"
        QString targetNamespace;
        QString text;     // CR LF line ends
    };

    struct Result {
        QList<Schema> schemas;
        // Problems that make the run fail: parse failures, the engine's messages, names
        // without a definition (unless stand-ins were asked for), duplicate modules.
        QStringList errors;
        // Names that no given module defines ("Module: Name ..."); with stubMissing each
        // got a stand-in, otherwise the schemas do not load.
        QStringList missing;
        // Worth saying, not a failure: warnings in a result, stand-ins written.
        QStringList notes;
        int typesConverted = 0;
        // True when the control database could not be read: nothing is converted.
        bool databaseFailed = false;
    };

    using Progress = std::function<void(const QString &)>;

    ModuleConverter(QString controlDatabase, QString itisDatabase);

    Result convert(const QList<AsnModule> &modules, const Options &options, const Progress &progress = {}) const;

    static QString namespaceFor(const QString &base, const QString &module);

private:
    QString m_controlDatabase;
    QString m_itisDatabase;
};

} // namespace tessera::asn
