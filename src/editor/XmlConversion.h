#pragma once

#include "AsnToXsd.h"

#include <QString>

#include <memory>

namespace tessera::asn {
class AsnLookup;
class ConversionHost;
} // namespace tessera::asn

namespace tessera::editor {

// The conversion engine of the XML editor and of re-processing, made in one place so that
// the window, "Auto Update all Records" and the command line convert alike: the control and
// ITIS databases of the program folder, and the references of an entry looked up in the
// registry file it comes from.
class XmlConversion {
public:
    // The control and ITIS databases are those of the program folder unless named.
    XmlConversion(asn::ConversionHost &host, const QString &registryPath, const QString &controlDatabase = {},
                  const QString &itisDatabase = {});
    ~XmlConversion();
    XmlConversion(const XmlConversion &) = delete;
    XmlConversion &operator=(const XmlConversion &) = delete;

    asn::AsnToXsd &engine() { return m_engine; }
    const QString &registryPath() const { return m_registryPath; }

private:
    QString m_registryPath;
    std::unique_ptr<asn::AsnLookup> m_lookup; // outlives the engine's use of it
    asn::AsnToXsd m_engine;
};

} // namespace tessera::editor
