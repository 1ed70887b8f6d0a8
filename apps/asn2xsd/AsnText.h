#pragma once

#include <QByteArray>
#include <QString>

namespace tessera::asn2xsd {

// ASN.1 text read from a file: UTF-8 when the bytes are valid UTF-8, else Windows-1252;
// line ends become CR LF, as registry texts hold them.
QString decodeAsnText(const QByteArray &bytes);

} // namespace tessera::asn2xsd
