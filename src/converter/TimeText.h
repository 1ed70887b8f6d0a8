#pragma once

#include <QDateTime>
#include <QString>

namespace tessera::converter {

// "hh:mm:ss AM/PM dddd, mmmm dd, yyyy": the run's time lines, in English whatever the
// desktop's language, as the registry's readers expect them.
QString longTimeText(const QDateTime &at);
// "mmm_d_yyyy_at_hh:mm": the name part of a new Access table.
QString tableTimeText(const QDateTime &at);

} // namespace tessera::converter
