/*
 * Decodes ASN.1 file bytes as UTF-8, or as Windows-1252 when the UTF-8 decoder reports any error,
 * then normalises line ends through the scanner.
 */
#include "AsnText.h"

#include "AsnScanner.h"
#include "Cp1252.h"

#include <QStringDecoder>

namespace tessera::asn2xsd {

QString decodeAsnText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = cp1252::decode(bytes);
    return asn::AsnScanner::WithCrLf(std::move(text));
}

} // namespace tessera::asn2xsd
