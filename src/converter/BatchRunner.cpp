#include "BatchRunner.h"

#include "ConsoleReport.h"
#include "Converter.h"

namespace tessera::converter {

QString BatchRunner::usage()
{
    return QStringLiteral(
        "Usage: ravel --batch asn|xml|access SOURCE [NAME] [options]\n"
        "  NAME defaults to ASN_Source, XML_Source or Access_Source; it may be a path, relative to\n"
        "  the current folder. The output (NAME.TXT, NAME.XML, or NAME.mdb and NAME_Log.txt) is\n"
        "  written there.\n"
        "Options:\n"
        "  --presume-start-space  --presume-end-space  --no-commented-tags\n"
        "  --no-trim-tags  --no-trim-content  --no-smart-trim  --skip-empty-xml  --verbose\n");
}

int BatchRunner::run(const QStringList &arguments, const QString &programFolder, QTextStream &err)
{
    ReaderOptions options;
    QStringList positional;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--presume-start-space"))
            options.spaceInStartTag = true;
        else if (argument == QLatin1String("--presume-end-space"))
            options.spaceInEndTag = true;
        else if (argument == QLatin1String("--no-commented-tags"))
            options.doTags = false;
        else if (argument == QLatin1String("--no-trim-tags"))
            options.trimTags = false;
        else if (argument == QLatin1String("--no-trim-content"))
            options.trimContent = false;
        else if (argument == QLatin1String("--no-smart-trim"))
            options.trimContentSmart = false;
        else if (argument == QLatin1String("--skip-empty-xml"))
            options.skipEmptyXml = true;
        else if (argument == QLatin1String("--verbose"))
            options.verbose = true;
        else if (argument.startsWith(QLatin1String("--"))) {
            err << "Unknown option: " << argument << '\n' << usage();
            return WrongArguments;
        } else
            positional.append(argument);
    }
    if (positional.size() < 2 || positional.size() > 3) {
        err << usage();
        return WrongArguments;
    }
    OutputStyle style;
    if (positional.at(0) == QLatin1String("asn"))
        style = OutputStyle::Asn;
    else if (positional.at(0) == QLatin1String("xml"))
        style = OutputStyle::Xml;
    else if (positional.at(0) == QLatin1String("access"))
        style = OutputStyle::Access;
    else {
        err << "Unknown style: " << positional.at(0) << '\n' << usage();
        return WrongArguments;
    }
    const QString name = positional.size() == 3 ? positional.at(2) : defaultOutputName(style);
    if (name.isEmpty()) {
        err << "The output name must not be empty.\n";
        return WrongArguments;
    }

    ConsoleReport report(err, options.verbose);
    Converter converter(report, programFolder);
    converter.options = options;
    converter.databaseBesideOutputs = true;
    const Converter::Outcome outcome = converter.run(style, positional.at(1), name);
    if (!converter.writtenFiles().isEmpty())
        err << "Files written: " << converter.writtenFiles().join(QLatin1String(", ")) << '\n';
    err.flush();
    switch (outcome) {
    case Converter::Outcome::Finished:
        return Finished;
    // The program's own files are missing or broken: no run can succeed until they are mended.
    case Converter::Outcome::MissingSupportFile:
    case Converter::Outcome::UnusableControlFile:
        return WrongArguments;
    default:
        return Failed;
    }
}

} // namespace tessera::converter
