// tessera-import: imports a Microsoft Access file (a registry, a control database or an
// ITIS list) into a new registry file.
#include "ImportCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessera-import"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSERA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Imports a Microsoft Access (.mdb) file into a new registry file."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace REGISTRY_FILE when it exists."));
    parser.addOption(force);
    parser.addPositionalArgument(QStringLiteral("ACCESS_FILE"), QStringLiteral("The Access file to read."));
    parser.addPositionalArgument(QStringLiteral("REGISTRY_FILE"), QStringLiteral("The registry file to write."));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "tessera-import: %s\n", qUtf8Printable(parser.errorText()));
        return tessera::import::ImportUsage;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(tessera::import::ImportSucceeded);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        std::fprintf(stderr, "tessera-import: give an Access file and a registry file "
                             "(tessera-import --help tells more).\n");
        return tessera::import::ImportUsage;
    }
    return tessera::import::runImportCommand(files.at(0), files.at(1), parser.isSet(force), stderr);
}
