/*
 * Maps each output style to its suggested output name and its file extension.
 */
#include "OutputStyle.h"

namespace tessera::converter {

QString defaultOutputName(OutputStyle style)
{
    switch (style) {
    case OutputStyle::Asn:
        return QStringLiteral("ASN_Source");
    case OutputStyle::Xml:
        return QStringLiteral("XML_Source");
    case OutputStyle::Access:
        // Access leaves the switch to share the final return, which also answers any value outside
        // the enum, such as one cast from a stray number.
        break;
    }
    return QStringLiteral("Access_Source");
}

QString outputExtension(OutputStyle style)
{
    switch (style) {
    case OutputStyle::Asn:
        return QStringLiteral(".TXT");
    case OutputStyle::Xml:
        return QStringLiteral(".XML");
    case OutputStyle::Access:
        break;
    }
    return QStringLiteral(".MDB");
}

} // namespace tessera::converter
