#include "MainWindow.h"
#include "ProgramVersion.h"
#include "QtUserDialogs.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(tessera::browser::productName());
    QApplication::setApplicationVersion(tessera::browser::ProgramVersion().text());

    tessera::QtUserDialogs dialogs;
    tessera::SingleInstance instance(tessera::browser::productName(),
                                     tessera::SingleInstance::lockPathFor(QStringLiteral("tessera.lock")));
    if (!instance.claim(dialogs))
        return 0;

    tessera::browser::MainWindow window(dialogs);
    if (!window.load())
        return 1;
    window.show();

    // TESSERA_SCREENSHOT=<file>: save a picture of the started window and quit, for the
    // documentation and for checking the layout on a headless machine.
    const QString screenshot = qEnvironmentVariable("TESSERA_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(500, &window, [&window, screenshot] {
            window.grab().save(screenshot);
            window.close();
        });
    }
    return QApplication::exec();
}
