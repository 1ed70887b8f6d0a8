#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessera {

QString programFolder()
{
    const QString home = qEnvironmentVariable("TESSERA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QFileInfo(home).absoluteFilePath());
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QDir::currentPath());
}

QString inProgramFolder(const QString &fileName)
{
    return programFolder() + QLatin1Char('/') + fileName;
}

} // namespace tessera
