#pragma once

// The genuine Access files that tests read (kept outside the repository, see the folder's
// README) and the reference tools that show their contents.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tessera::testing {

inline QString accessSamplesFolder()
{
    return QDir::cleanPath(QStringLiteral(TESSERA_SOURCE_DIR) + QStringLiteral("/../shared/access-samples"));
}

inline QString accessSample(const QString &name)
{
    return accessSamplesFolder() + QLatin1Char('/') + name;
}

// Standard output of a reference tool, or an empty text when it failed.
inline QByteArray referenceOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace tessera::testing
