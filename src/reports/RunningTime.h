#pragma once

#include <QDateTime>
#include <QString>

namespace tessera::reports {

class ReportHost;

// The elapsed time of a report run as the status text shows it: "59 seconds.",
// "01:01 minutes.", "1:30:00 hours.". Whole seconds, never rounded; a negative span (the
// clock set back during the run) counts as none.
QString RunningTimeText(qint64 seconds);

// Appends CR LF + "Running for: " + the time since `startTime` to the host's status text.
void ShowRunningTime(ReportHost &host, const QDateTime &startTime);

} // namespace tessera::reports
