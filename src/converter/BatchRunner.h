#pragma once

#include "CommandLine.h"

#include <QCommandLineOption>
#include <QList>
#include <QStringList>
#include <QTextStream>

namespace tessera::converter {

// ravel --batch STYLE SOURCE [NAME] [options]: runs what the window's output button of
// STYLE (asn, xml, access) runs, reporting on standard error.
class BatchRunner {
public:
    // WrongArguments also when a support database of the program folder is missing or
    // cannot be read.
    enum ExitCode { Finished = 0, Failed = 1, WrongArguments = 2 };

    // Ravel's command line: --batch and the reading options, SOURCE and NAME.
    static void declare(CommandLine &line);
    // The reading options (the window's check boxes), which need --batch.
    static QList<QCommandLineOption> readingOptions();

    // A run for a parsed command line that has --batch.
    static int run(const CommandLine &line, const QString &programFolder, QTextStream &err);
    // `arguments` are those after --batch.
    static int run(const QStringList &arguments, const QString &programFolder, QTextStream &err);
};

} // namespace tessera::converter
