#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace tessera {

QString programFolder()
{
    const QString home = qEnvironmentVariable("TESSERA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QFileInfo(home).absoluteFilePath());
    if (QCoreApplication::instance()) {
        const QString programs = QCoreApplication::applicationDirPath();
        // Installed: the programs in PREFIX/bin, the support files in PREFIX/share/tessera.
        const QString installed = QDir::cleanPath(programs + QLatin1String("/" TESSERA_SHARE_FROM_BIN));
        if (QFileInfo(installed).isDir())
            return installed;
        return QDir::cleanPath(programs);
    }
    return QDir::cleanPath(QDir::currentPath());
}

QString inProgramFolder(const QString &fileName)
{
    return programFolder() + QLatin1Char('/') + fileName;
}

QString writableFolder()
{
    return writableFolderFor(programFolder());
}

QString writableFolderFor(const QString &folder)
{
    // Asked of the system, so that a read-only mount counts even for root, who may write
    // into any folder of a writable one.
    if (QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return folder;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return QDir::cleanPath(data);
}

} // namespace tessera
