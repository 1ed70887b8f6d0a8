#pragma once

#include <QString>

namespace tessera::browser {

// The program's name and version, as its version information gives them.
struct ProgramVersion {
    int majorNumber = TESSERA_VERSION_MAJOR;
    int minorNumber = TESSERA_VERSION_MINOR;
    int revision = TESSERA_VERSION_PATCH;

    // "major.minor.revision"
    QString text() const
    {
        return QString::number(majorNumber) + QLatin1Char('.') + QString::number(minorNumber)
               + QLatin1Char('.') + QString::number(revision);
    }
};

inline QString productName()
{
    return QStringLiteral("Tessera");
}

} // namespace tessera::browser
