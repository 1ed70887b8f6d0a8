#pragma once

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

    // `arguments` are those after --batch.
    static int run(const QStringList &arguments, const QString &programFolder, QTextStream &err);
    static QString usage();
};

} // namespace tessera::converter
