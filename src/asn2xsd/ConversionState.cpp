#include "ConversionState.h"

#include "Clock.h"
#include "ConversionHost.h"
#include "XmlTypes.h"

namespace tessera::asn {

QString ConversionState::nowText()
{
    return Clock::current().now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

void ConversionState::setStatus(const QString &text)
{
    status = text;
    host.showStatus(status);
}

void ConversionState::setTypeName(int code)
{
    values.typeName = TypeDisplayName(code);
    host.showValues(values);
}

void ConversionState::showValues()
{
    host.showValues(values);
}

} // namespace tessera::asn
