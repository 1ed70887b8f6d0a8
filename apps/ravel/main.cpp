#include "BatchRunner.h"
#include "CommandLine.h"
#include "ConverterVersion.h"
#include "MainForm.h"
#include "ProgramFolder.h"
#include "QtUserDialogs.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>

using tessera::converter::BatchRunner;

int main(int argc, char *argv[])
{
    tessera::CommandLine line(QStringLiteral("ravel"), tessera::converter::ConverterVersion().text(),
                              QStringLiteral("Renders a registry tag file as ASN.1, simple XML or database records."));
    BatchRunner::declare(line);
    if (const std::optional<int> done = line.parse(argc, argv))
        return *done;
    if (line.isSet(QStringLiteral("batch"))) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(tessera::converter::programTitle());
        QTextStream err(stderr);
        return BatchRunner::run(line, tessera::programFolder(), err);
    }
    // The window has its own source box and check boxes.
    if (!line.positionals().isEmpty())
        return line.usageError(QStringLiteral("SOURCE and NAME need --batch"));
    for (const QCommandLineOption &option : BatchRunner::readingOptions()) {
        if (line.isSet(option.names().constFirst()))
            return line.usageError(QStringLiteral("--") + option.names().constFirst() + QStringLiteral(" needs --batch"));
    }
    if (!tessera::displayAvailable())
        return tessera::reportNoDisplay(line.program());

    QApplication app(argc, argv);
    QApplication::setApplicationName(tessera::converter::programTitle());
    QApplication::setApplicationVersion(tessera::converter::ConverterVersion().text());

    tessera::QtUserDialogs dialogs;
    tessera::SingleInstance instance(tessera::converter::programTitle(),
                                     tessera::SingleInstance::lockPathFor(QStringLiteral("ravel.lock")));
    if (!instance.claim(dialogs))
        return 0;

    // The source box holds paths relative to the program folder.
    QDir::setCurrent(tessera::programFolder());
    tessera::converter::MainForm window(dialogs, tessera::programFolder());
    window.load();
    window.show();

    // RAVEL_SCREENSHOT=<file>: save a picture of the started window and quit, for checking
    // the layout on a headless machine; a file name with "verbose" in it shows the window
    // at its verbose height.
    const QString screenshot = qEnvironmentVariable("RAVEL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        if (screenshot.contains(QLatin1String("verbose"))) {
            if (auto *verbose = window.findChild<QCheckBox *>(QStringLiteral("ckVerbose")))
                verbose->click();
        }
        QTimer::singleShot(500, &window, [&window, screenshot] {
            window.grab().save(screenshot);
            window.close();
        });
    }
    return QApplication::exec();
}
