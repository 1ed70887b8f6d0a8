// Times one verbose run of Ravel's window on a tag file whose one content line is
// RAVEL_LINE_MB megabytes long (1 unless set), as a steward hunting a problem line would
// start it: the seconds from pressing Generate XML until the window is idle again.
#include "MainForm.h"
#include "RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace tessera;
using namespace tessera::converter;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 megabytes =
        qEnvironmentVariableIsSet("RAVEL_LINE_MB") ? qEnvironmentVariableIntValue("RAVEL_LINE_MB") : 1;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("long.txt"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return EXIT_FAILURE;
        file.write("DESCRIPTIVE NAME: Long <End>\r\nDEFINITION: ");
        const QByteArray block(1024 * 1024, 'x');
        for (qint64 i = 0; i < megabytes; ++i)
            file.write(block);
        file.write(" <End>\r\n# next record\r\nASN1 NAME: After <End>\r\n");
    }
    RecordingDialogs dialogs;
    MainForm form(dialogs, dir.path());
    form.load();
    form.show();
    form.findChild<QCheckBox *>(QStringLiteral("ckVerbose"))->click();
    form.findChild<QCheckBox *>(QStringLiteral("ckView"))->setChecked(false);
    form.findChild<QLineEdit *>(QStringLiteral("txSource"))->setText(source);
    form.findChild<QLineEdit *>(QStringLiteral("txtOut2"))->setText(dir.filePath(QStringLiteral("out")));

    QElapsedTimer timer;
    timer.start();
    form.findChild<QPushButton *>(QStringLiteral("cmdXML"))->click();
    QApplication::processEvents(); // the window paints what the run left in it
    const double seconds = double(timer.elapsed()) / 1000.0;
    std::printf("line of %lld MB: %.2f s, transcript box %lld characters\n", static_cast<long long>(megabytes),
                seconds,
                static_cast<long long>(
                    form.findChild<QPlainTextEdit *>(QStringLiteral("txtVerbose"))->toPlainText().size()));
    return EXIT_SUCCESS;
}
