#include "XmlConversion.h"

#include "AsnLookup.h"
#include "ProgramFolder.h"
#include "SupportFiles.h"

namespace tessera::editor {

XmlConversion::XmlConversion(asn::ConversionHost &host, const QString &registryPath, const QString &controlDatabase,
                             const QString &itisDatabase)
    : m_registryPath(registryPath),
      m_engine(host, controlDatabase.isEmpty() ? inProgramFolder(registry::files::ControlDatabase) : controlDatabase,
               itisDatabase.isEmpty() ? inProgramFolder(registry::files::ItisDatabase) : itisDatabase)
{
    // The one place where a lookup over the registry file is given to the engine: set
    // m_lookup to it and pass it on; without one the engine keeps its entry-by-entry rules.
    m_engine.setLookup(m_lookup.get());
}

XmlConversion::~XmlConversion()
{
    m_engine.setLookup(nullptr);
}

} // namespace tessera::editor
