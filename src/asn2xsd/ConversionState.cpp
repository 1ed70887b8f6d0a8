#include "ConversionState.h"

#include "Clock.h"
#include "ConversionHost.h"
#include "XmlTypes.h"

namespace tessera::asn {

QString ConversionState::nowText()
{
    // Formatting a date costs more than a whole small conversion, and the text changes once
    // a second: within the same second the last text is reused.
    thread_local struct {
        QDate date;
        int second = -1;
        QString text;
    } last;
    const QDateTime now = Clock::current().now();
    const QDate date = now.date();
    const QTime time = now.time();
    const int second = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -2;
    if (last.text.isNull() || date != last.date || second != last.second) {
        last.text = now.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
        last.date = date;
        last.second = second;
    }
    return last.text;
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
