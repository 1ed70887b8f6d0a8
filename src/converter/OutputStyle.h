#pragma once

#include <QString>

namespace tessera::converter {

// The three renderings of a tag file, numbered as the run operations know them.
enum class OutputStyle { Asn = 1, Xml = 2, Access = 3 };

// The name a style's name box suggests ("ASN_Source", "XML_Source", "Access_Source").
QString defaultOutputName(OutputStyle style);
// The extension `outFile` gets (".TXT", ".XML", ".MDB").
QString outputExtension(OutputStyle style);

} // namespace tessera::converter
