/*
 * Turns a span of whole seconds into the status-bar wording and appends it to the host's status
 * text, measuring from a given start to the shared clock's current time.
 */
#include "RunningTime.h"

#include "Clock.h"
#include "WordDocument.h"

namespace tessera::reports {

using namespace Qt::StringLiterals;

namespace {

QString twoDigits(qint64 value)
{
    return u"%1"_s.arg(value, 2, 10, QChar(u'0'));
}

} // namespace

QString RunningTimeText(qint64 seconds)
{
    const qint64 s = std::max<qint64>(seconds, 0);
    if (s < 60)
        return twoDigits(s) + u" seconds."_s;
    // The minutes ignore whole hours: 3661 s gives (3661 / 60) % 60 = 1 minute, 1 second and 1
    // hour, shown as "1:01:01 hours.", while 61 s gives "01:01 minutes.".
    const qint64 minutes = (s / 60) % 60;
    if (s < 3600)
        return twoDigits(minutes) + u':' + twoDigits(s % 60) + u" minutes."_s;
    return QString::number(s / 3600) + u':' + twoDigits(minutes) + u':' + twoDigits(s % 60) + u" hours."_s;
}

void ShowRunningTime(ReportHost &host, const QDateTime &startTime)
{
    host.appendStatus(u"\r\nRunning for: "_s + RunningTimeText(startTime.secsTo(Clock::current().now())));
}

} // namespace tessera::reports
