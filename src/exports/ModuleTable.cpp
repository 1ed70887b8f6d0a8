/*
 * Gathers entry texts by module. MapSource turns a source value into a slot through an exact match
 * in the source map, adding a module slot on first use. PackToArray appends an entry's text to
 * that slot.
 */
#include "ModuleTable.h"

#include "TextUtil.h"

namespace tessera::exports {

using namespace Qt::StringLiterals;

void ModuleTable::ZeroOutArrays()
{
    m_modules = {Module{u"UNKNOWN"_s, QString()}};
}

qsizetype ModuleTable::MapSource(const QString &source)
{
    const QString trimmed = TrimBlanks(source);
    // A blank source goes straight to slot 0, UNKNOWN.
    if (trimmed.isEmpty())
        return 0;
    QString module = u"UNKNOWN"_s;
    for (const SourceRow &row : m_map) {
        // Exact: a source that matches only when letter case is ignored does not match.
        if (row.text == trimmed) {
            // A source missing from the map, or mapped to an empty module, also falls to UNKNOWN.
            if (!row.module.isEmpty())
                module = row.module;
            break;
        }
    }
    for (qsizetype slot = 0; slot < m_modules.size(); ++slot) {
        if (m_modules.at(slot).name == module)
            return slot;
    }
    m_modules.append({module, QString()});
    return m_modules.size() - 1;
}

void ModuleTable::PackToArray(const QString &source, const QString &text)
{
    Module &module = m_modules[MapSource(source)];
    // Each entry is preceded by two CRLF line ends, so a module's text starts with that separator.
    module.text += u"\r\n\r\n"_s + text;
}

} // namespace tessera::exports
