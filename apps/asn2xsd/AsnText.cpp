#include "AsnText.h"

#include "Cp1252.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace tessera::asn2xsd {

QString decodeAsnText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = cp1252::decode(bytes);
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

} // namespace tessera::asn2xsd
