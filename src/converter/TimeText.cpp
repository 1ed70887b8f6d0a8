/*
 * Formats a time as US English text, so day and month names stay English whatever the desktop
 * language is.
 */
#include "TimeText.h"

#include <QLocale>

namespace tessera::converter {

namespace {
// The locale is fixed to English (United States), so the weekday and month names and the AM/PM
// marks never follow the system locale.
QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
} // namespace

QString longTimeText(const QDateTime &at)
{
    return english().toString(at, QStringLiteral("hh:mm:ss AP dddd, MMMM dd, yyyy"));
}

QString tableTimeText(const QDateTime &at)
{
    return english().toString(at, QStringLiteral("MMM_d_yyyy_'at'_HH:mm"));
}

} // namespace tessera::converter
