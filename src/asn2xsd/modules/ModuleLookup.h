#pragma once

#include "AsnLookup.h"
#include "AsnModule.h"

#include <QHash>
#include <QList>

namespace tessera::asn {

// The assignments of a set of modules as the engine's lookup. Names resolve as in the module
// being converted: its own assignments, then its IMPORTS (followed into the module named),
// and a prefixed name ("DSRC.Foo", "dsrc:Foo") in the module of that name.
class ModuleLookup : public AsnLookup {
public:
    struct Target {
        int module = -1;
        int assignment = -1;
        bool found() const { return module >= 0; }
    };

    explicit ModuleLookup(const QList<AsnModule> &modules);

    // The module whose names resolve first.
    void setModule(int index) { m_current = index; }

    std::optional<QString> typeText(const QString &name) const override;
    std::optional<QString> valueText(const QString &name) const override;

    // Where `name`, used in module `from`, is assigned: a type (Type, ValueSet) when
    // `types`, else a value. Follows imports through the given modules.
    Target resolve(int from, const QString &name, bool types) const;
    // resolve(), and for a name without a prefix that neither the module nor its imports
    // define, the one given module that does: the engine drops a module prefix the schema
    // cannot declare ("NTCIP.EssPrecipRate" becomes "EssPrecipRate"), and some modules
    // use names of others without importing them. Nothing when several define it.
    Target resolveLoosely(int from, const QString &name, bool types) const;
    // The given module of this name: exact, else the only one that matches without regard
    // to case (the engine writes "DSRC." as "dsrc:"). -1 when none.
    int moduleIndex(const QString &name) const;
    // The module an unprefixed name is imported from in module `from` (empty when none).
    QString importedFrom(int from, const QString &name) const;

    const QList<AsnModule> &modules() const { return m_modules; }

private:
    Target resolveIn(int module, const QString &name, bool types, int depth) const;

    const QList<AsnModule> &m_modules;
    // Per module: name -> assignment index, types and values apart.
    QList<QHash<QString, int>> m_types;
    QList<QHash<QString, int>> m_values;
    QList<QHash<QString, QString>> m_imports;
    QHash<QString, int> m_byName;
    QHash<QString, QList<int>> m_byFoldedName;
    // Name -> the modules that assign it, types and values apart.
    QHash<QString, QList<int>> m_typeOwners;
    QHash<QString, QList<int>> m_valueOwners;
    int m_current = 0;
};

} // namespace tessera::asn
