#include "XmlConversion.h"

#include "Connection.h"
#include "DbError.h"
#include "ProgramFolder.h"
#include "RegistryLookup.h"
#include "SupportFiles.h"

namespace tessera::editor {

XmlConversion::XmlConversion(asn::ConversionHost &host, const QString &registryPath, const QString &controlDatabase,
                             const QString &itisDatabase)
    : m_registryPath(registryPath),
      m_engine(host, controlDatabase.isEmpty() ? inProgramFolder(registry::files::ControlDatabase) : controlDatabase,
               itisDatabase.isEmpty() ? inProgramFolder(registry::files::ItisDatabase) : itisDatabase)
{
    // References resolve through the registry file the entry comes from, read once through a
    // read-only connection of its own. A file that cannot be read that way leaves the engine
    // its entry-by-entry rules rather than stopping the conversion.
    if (!m_registryPath.isEmpty()) {
        try {
            auto lookup = std::make_unique<asn::RegistryLookup>(
                db::Connection::open(m_registryPath, db::Connection::Mode::ReadOnly));
            lookup->tables(); // reads the tables now, so that a failure is met here
            m_lookup = std::move(lookup);
        } catch (const db::DbException &) {
            m_lookup.reset();
        }
    }
    m_engine.setLookup(m_lookup.get());
}

XmlConversion::~XmlConversion()
{
    m_engine.setLookup(nullptr);
}

} // namespace tessera::editor
