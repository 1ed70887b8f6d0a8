// tessera-import: imports a Microsoft Access file (a registry, a control database or an
// ITIS list) into a new registry file.
#include "CommandLine.h"
#include "ImportCommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    tessera::CommandLine line(QStringLiteral("tessera-import"), QStringLiteral(TESSERA_VERSION),
                              QStringLiteral("Imports a Microsoft Access (.mdb) file into a new registry file."));
    line.addOption({QStringLiteral("force"), QStringLiteral("Replace REGISTRY_FILE when it exists.")});
    line.addPositional(QStringLiteral("ACCESS_FILE"), QStringLiteral("The Access file to read."));
    line.addPositional(QStringLiteral("REGISTRY_FILE"), QStringLiteral("The registry file to write."));
    // Parsing accepts up to two positionals, and the count of exactly two is checked below.
    line.setMaximumPositionals(2);
    if (const std::optional<int> done = line.parse(argc, argv))
        return *done;
    const QStringList files = line.positionals();
    // Fewer than two files is a usage error, reported before any Qt application is created.
    if (files.size() != 2)
        return line.usageError(QStringLiteral("give an Access file and a registry file"));

    QCoreApplication app(argc, argv);
    // Progress and the import log go to standard error, and the return value is the exit code.
    return tessera::import::runImportCommand(files.at(0), files.at(1), line.isSet(QStringLiteral("force")), stderr);
}
