#pragma once

// A launcher that starts nothing: it records what the shell asked of the desktop. While one
// exists it is the process-wide launcher.
#include "Launcher.h"
#include "RecordingDialogs.h"
#include "Shell.h"

#include <QList>
#include <QtTest>

namespace tessera::testing {

class RecordingLauncher : public Launcher {
public:
    struct Call {
        QString path;
        QStringList arguments;
        QString workingFolder;
        bool operator==(const Call &) const = default;
    };

    RecordingLauncher() { Launcher::install(this); }
    ~RecordingLauncher() override { Launcher::install(nullptr); }
    RecordingLauncher(const RecordingLauncher &) = delete;
    RecordingLauncher &operator=(const RecordingLauncher &) = delete;

    int view(const QString &path, const QString &workingFolder) override
    {
        views.append({path, {}, workingFolder});
        return viewResult;
    }
    bool start(const QString &program, const QStringList &arguments, const QString &workingFolder) override
    {
        starts.append({program, arguments, workingFolder});
        return startSucceeds;
    }

    QList<Call> views;
    QList<Call> starts;
    int viewResult = shell::Started;
    bool startSucceeds = true;
};

// How QCOMPARE shows a call.
inline char *toString(const RecordingLauncher::Call &call)
{
    return QTest::toString(call.path + QStringLiteral(" (") + call.arguments.join(QLatin1Char(' '))
                           + QStringLiteral(") in ") + call.workingFolder);
}

// Dialogs that record messages but hand shell requests to the real shell (and so to the
// installed launcher), to follow a window's request down to what the desktop is asked.
class ShellPassingDialogs : public RecordingDialogs {
public:
    int startDoc(const QString &file, const QString &workingFolder) override
    {
        RecordingDialogs::startDoc(file, workingFolder);
        results.append(shell::open(file, workingFolder));
        return results.last();
    }
    int startProgram(const QString &program, const QString &workingFolder) override
    {
        RecordingDialogs::startProgram(program, workingFolder);
        results.append(shell::startProgram(program, {}, workingFolder));
        return results.last();
    }

    QList<int> results; // what the shell answered, one per request
};

} // namespace tessera::testing
