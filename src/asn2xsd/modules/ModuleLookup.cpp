/*
 * Indexes the assignments of all given modules by name, so a type or value name can be resolved as
 * seen from one module. The constructor builds per-module tables of types (value sets included),
 * values and imported names, plus lists of the modules owning each name. resolve tries a module's
 * own definitions and then its IMPORTS; resolveLoosely falls back on the one module that defines
 * the name. typeText and valueText answer for m_current.
 */
#include "ModuleLookup.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

// Imports may pass a name on through a chain of modules; a cycle must not loop.
constexpr int MaxImportDepth = 16;

} // namespace

ModuleLookup::ModuleLookup(const QList<AsnModule> &modules) : m_modules(modules)
{
    for (int m = 0; m < m_modules.size(); ++m) {
        const AsnModule &module = m_modules.at(m);
        QHash<QString, int> types, values;
        for (int a = 0; a < module.assignments.size(); ++a) {
            const AsnAssignment &assignment = module.assignments.at(a);
            switch (assignment.kind) {
            case AsnAssignment::Kind::Type:
            // Value sets share the type names so that a reference to one resolves; typeText then
            // refuses it.
            case AsnAssignment::Kind::ValueSet:
                types.insert(assignment.name, a);
                break;
            case AsnAssignment::Kind::Value:
                values.insert(assignment.name, a);
                break;
            default:
                break;
            }
        }
        QHash<QString, QString> imports;
        for (const AsnImport &import : module.imports)
            for (const QString &name : import.names)
                imports.insert(name, import.module);
        m_types.append(types);
        m_values.append(values);
        m_imports.append(imports);
        for (auto it = types.cbegin(); it != types.cend(); ++it)
            m_typeOwners[it.key()].append(m);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_valueOwners[it.key()].append(m);
        m_byName.insert(module.name, m);
        // Lower-cased so that "dsrc" can find a module "DSRC"; kept as a list because several
        // modules may fold to the same name.
        m_byFoldedName[module.name.toLower()].append(m);
    }
}

int ModuleLookup::moduleIndex(const QString &name) const
{
    const auto exact = m_byName.constFind(name);
    if (exact != m_byName.constEnd())
        return *exact;
    const QList<int> folded = m_byFoldedName.value(name.toLower());
    // A folded name is used only when it is unambiguous; none or several give -1.
    return folded.size() == 1 ? folded.front() : -1;
}

QString ModuleLookup::importedFrom(int from, const QString &name) const
{
    return from >= 0 && from < m_imports.size() ? m_imports.at(from).value(name) : QString();
}

ModuleLookup::Target ModuleLookup::resolveIn(int module, const QString &name, bool types, int depth) const
{
    if (module < 0 || module >= m_modules.size() || depth > MaxImportDepth)
        return {};
    const QHash<QString, int> &own = types ? m_types.at(module) : m_values.at(module);
    const auto local = own.constFind(name);
    // Own definitions win over imports.
    if (local != own.constEnd())
        return {module, *local};
    const auto import = m_imports.at(module).constFind(name);
    if (import == m_imports.at(module).constEnd())
        return {};
    // An import naming no known module gives -1, which the bounds check turns into not found.
    return resolveIn(moduleIndex(*import), name, types, depth + 1);
}

ModuleLookup::Target ModuleLookup::resolve(int from, const QString &name, bool types) const
{
    // A qualified name is split at its last "." or ":", so "DSRC.Foo" looks up Foo in DSRC only,
    // ignoring `from`. A leading separator (cut 0) counts as unqualified.
    const qsizetype cut = std::max(name.lastIndexOf(u'.'), name.lastIndexOf(u':'));
    if (cut > 0) {
        const int module = moduleIndex(name.left(cut));
        return module < 0 ? Target{} : resolveIn(module, name.mid(cut + 1), types, 0);
    }
    return resolveIn(from, name, types, 0);
}

ModuleLookup::Target ModuleLookup::resolveLoosely(int from, const QString &name, bool types) const
{
    const Target t = resolve(from, name, types);
    if (t.found() || name.contains(u'.') || name.contains(u':'))
        return t;
    // An unqualified name that IMPORTS do not resolve is taken from the single module defining it;
    // none or several give not found.
    const QList<int> owners = (types ? m_typeOwners : m_valueOwners).value(name);
    if (owners.size() != 1)
        return {};
    return {owners.front(), (types ? m_types : m_values).at(owners.front()).value(name)};
}

std::optional<QString> ModuleLookup::typeText(const QString &name) const
{
    const Target t = resolveLoosely(m_current, name.trimmed(), true);
    // Value sets resolve as types but have no type text, so they count as absent.
    if (!t.found() || m_modules.at(t.module).assignments.at(t.assignment).kind != AsnAssignment::Kind::Type)
        return std::nullopt;
    return m_modules.at(t.module).assignments.at(t.assignment).text;
}

std::optional<QString> ModuleLookup::valueText(const QString &name) const
{
    const Target t = resolveLoosely(m_current, name.trimmed(), false);
    if (!t.found())
        return std::nullopt;
    return m_modules.at(t.module).assignments.at(t.assignment).text;
}

} // namespace tessera::asn
