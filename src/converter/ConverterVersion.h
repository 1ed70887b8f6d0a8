#pragma once

#include <QString>

namespace tessera::converter {

// Ravel's title and version, as its version information gives them.
inline QString programTitle()
{
    return QStringLiteral("Ravel");
}

struct ConverterVersion {
    int majorNumber = 0;
    int minorNumber = 2;
    int revision = 28;

    // "major.minor.revision"
    QString text() const
    {
        return QString::number(majorNumber) + QLatin1Char('.') + QString::number(minorNumber)
               + QLatin1Char('.') + QString::number(revision);
    }
};

} // namespace tessera::converter
