#include "BatchRunner.h"
#include "ConverterVersion.h"
#include "MainForm.h"
#include "ProgramFolder.h"
#include "QtUserDialogs.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

int runBatch(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(tessera::converter::programTitle());
    QStringList arguments = QCoreApplication::arguments().mid(1);
    arguments.removeFirst(); // --batch
    QTextStream err(stderr);
    return tessera::converter::BatchRunner::run(arguments, tessera::programFolder(), err);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1) {
        if (qstrcmp(argv[1], "--batch") == 0)
            return runBatch(argc, argv);
        std::fputs(qPrintable(tessera::converter::BatchRunner::usage()), stderr);
        return tessera::converter::BatchRunner::WrongArguments;
    }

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
