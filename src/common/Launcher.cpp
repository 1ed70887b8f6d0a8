/*
 * Carries out the shell's requests for the desktop. Launcher::current hands out either the
 * launcher passed to install or one function-local DesktopLauncher. DesktopLauncher::view asks
 * xdg-mime whether the file's type has a default program before it passes the path to xdg-open,
 * and start runs a program detached.
 */
#include "Launcher.h"

#include "Shell.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace tessera {

namespace {

Launcher *g_installed = nullptr;

// Whether the desktop knows a program for the file's type; true when it cannot tell.
bool hasAssociation(const QFileInfo &info)
{
    if (info.isDir())
        return true;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(info).name();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    // A query still running after three seconds is killed and counted as an association, as when
    // xdg-mime is missing, so view still tries xdg-open rather than giving 31.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    // xdg-mime prints the default program's desktop file for the type; empty output means there is
    // none.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

Launcher &Launcher::current()
{
    static DesktopLauncher desktop;
    return g_installed ? *g_installed : desktop;
}

void Launcher::install(Launcher *launcher)
{
    g_installed = launcher;
}

int DesktopLauncher::view(const QString &path, const QString &workingFolder)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty() || !hasAssociation(QFileInfo(path)))
        return shell::NoAssociation;
    // A missing xdg-open and a failed detached start both give NoAssociation (31), with no
    // separate code.
    return QProcess::startDetached(xdgOpen, {path}, workingFolder) ? shell::Started : shell::NoAssociation;
}

bool DesktopLauncher::start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace tessera
