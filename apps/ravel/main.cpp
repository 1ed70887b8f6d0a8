#include "BatchRunner.h"
#include "ConverterVersion.h"
#include "MainForm.h"
#include "ProgramFolder.h"
#include "QtUserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

QString lockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1String("/ravel.lock");
}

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
    // One running copy per user; a lock file that cannot be written keeps nobody out.
    QLockFile lock(lockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
        dialogs.message(QString(), QLatin1String("Please do not try and run more than one copy of ")
                                       + tessera::converter::programTitle() + QLatin1String(" at a time."));
        return 0;
    }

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
