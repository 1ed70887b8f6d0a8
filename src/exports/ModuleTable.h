#pragma once

#include "ExportOptions.h"

#include <QList>
#include <QString>

namespace tessera::exports {

// The modules the foreign entries of an ASN.1 listing are gathered into: slot 0 is always
// UNKNOWN, the named modules follow in the order their first entry was met. There is no
// fixed number of modules.
class ModuleTable {
public:
    struct Module {
        QString name;
        QString text;
    };

    explicit ModuleTable(SourceMap map) : m_map(std::move(map)) { ZeroOutArrays(); }

    // Empties every slot; slot 0 is UNKNOWN.
    void ZeroOutArrays();
    // The slot of a source value, adding its module when it is new.
    qsizetype MapSource(const QString &source);
    // Appends an entry's text to the module of its source.
    void PackToArray(const QString &source, const QString &text);

    qsizetype count() const { return m_modules.size(); }
    const Module &at(qsizetype slot) const { return m_modules.at(slot); }

private:
    SourceMap m_map;
    QList<Module> m_modules;
};

} // namespace tessera::exports
