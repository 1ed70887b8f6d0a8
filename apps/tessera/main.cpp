/*
 * Starts the registry editor window. It parses the command line, makes an optional REGISTRY_FILE
 * absolute before start-up changes the current folder, claims the single-instance lock, loads and
 * shows the window, then opens the file. An environment variable can instead capture a screenshot
 * and quit.
 */
#include "CommandLine.h"
#include "MainWindow.h"
#include "ProgramVersion.h"
#include "QtUserDialogs.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char *argv[])
{
    tessera::CommandLine line(QStringLiteral("tessera"), tessera::browser::ProgramVersion().text(),
                              QStringLiteral("The registry editor: browse and edit the entries of a registry file."));
    line.addPositional(QStringLiteral("REGISTRY_FILE"), QStringLiteral("A registry file to open, as Source... does."),
                       QStringLiteral("[REGISTRY_FILE]"));
    line.setMaximumPositionals(1);
    if (const std::optional<int> done = line.parse(argc, argv))
        return *done;
    if (!tessera::displayAvailable())
        return tessera::reportNoDisplay(line.program());
    // Taken from the folder the command was given in: start-up makes the program folder the
    // current folder.
    const QString registryFile =
        line.positionals().isEmpty() ? QString() : QFileInfo(line.positionals().constFirst()).absoluteFilePath();
    // An unreadable file is only reported; the window still starts and tries to open it.
    if (!registryFile.isEmpty()) {
        if (const QString problem = tessera::readProblem(registryFile); !problem.isEmpty())
            tessera::reportProblem(line.program(), QStringLiteral("cannot open ") + line.positionals().constFirst()
                                                       + QStringLiteral(": ") + problem);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(tessera::browser::productName());
    QApplication::setApplicationVersion(tessera::browser::ProgramVersion().text());

    tessera::QtUserDialogs dialogs;
    tessera::SingleInstance instance(tessera::browser::productName(),
                                     tessera::SingleInstance::lockPathFor(QStringLiteral("tessera.lock")));
    // When the lock cannot be claimed, the program exits with 0 and shows no window.
    if (!instance.claim(dialogs))
        return 0;

    tessera::browser::MainWindow window(dialogs);
    // A failed load ends the program with 1 before the window is shown.
    if (!window.load())
        return 1;
    window.show();
    if (!registryFile.isEmpty())
        window.openRegistryFile(registryFile);

    // TESSERA_SCREENSHOT=<file>: save a picture of the started window and quit, for the
    // documentation and for checking the layout on a headless machine.
    const QString screenshot = qEnvironmentVariable("TESSERA_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        // The 500 ms delay lets the window lay itself out before it is grabbed and closed.
        QTimer::singleShot(500, &window, [&window, screenshot] {
            window.grab().save(screenshot);
            window.close();
        });
    }
    return QApplication::exec();
}
