#pragma once

#include <QString>
#include <QStringList>

namespace tessera {

// How the shell hands a file to the desktop or starts a program. The shell decides which of
// the two a request is; a launcher only carries it out. Tests install a recording one, so
// that no viewer or program really starts.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Asks the desktop's viewer to show `path` (absolute; a document or a folder). Returns a
    // shell result code: above 32 when the viewer was started, 31 when the desktop has no
    // program for the file's type.
    virtual int view(const QString &path, const QString &workingFolder) = 0;

    // Starts `program` (absolute) as a detached process; false when it could not be started.
    virtual bool start(const QString &program, const QStringList &arguments, const QString &workingFolder) = 0;

    // The process-wide launcher; the desktop's unless a test installed another.
    static Launcher &current();
    static void install(Launcher *launcher); // nullptr restores the desktop's
};

// xdg-open for documents and folders, QProcess for programs.
class DesktopLauncher : public Launcher {
public:
    int view(const QString &path, const QString &workingFolder) override;
    bool start(const QString &program, const QStringList &arguments, const QString &workingFolder) override;
};

} // namespace tessera
