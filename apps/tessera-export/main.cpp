/*
 * Command-line entry point of the registry export. The export module declares its options, they
 * are parsed before any Qt application exists, and runExportCommand does the work with standard
 * output and standard error as text streams.
 */
#include "CommandLine.h"
#include "ExportCommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    tessera::CommandLine line(QStringLiteral("tessera-export"), QStringLiteral(TESSERA_VERSION),
                              QStringLiteral("Writes the tables of a registry file as an IEEE upload file, an ASN.1 "
                                             "listing, a simple XML file or an XML Schema."));
    tessera::exports::declareExportCommand(line);
    if (const std::optional<int> done = line.parse(argc, argv))
        return *done;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tessera::exports::runExportCommand(line, out, err);
}
