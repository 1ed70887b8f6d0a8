/*
 * Drives the converter without a window. declare() builds the command line, and the list-taking
 * run() parses the words that follow --batch as if --batch had been typed. The CommandLine-taking
 * run() turns the reading flags into ReaderOptions and checks the style, the source and the name.
 * It then runs a Converter that reports through a ConsoleReport on `err` and maps the Converter's
 * outcome onto the process exit code.
 */
#include "BatchRunner.h"

#include "ConsoleReport.h"
#include "Converter.h"

namespace tessera::converter {

namespace {

const QString Program = QStringLiteral("ravel");
const QString Batch = QStringLiteral("batch");

} // namespace

QList<QCommandLineOption> BatchRunner::readingOptions()
{
    // The "no-" options switch off reader defaults, so run() sets those fields to the negation of
    // isSet.
    return {
        {QStringLiteral("presume-start-space"), QStringLiteral("Presume \"<tag>  Data\": a tag ends before its colon.")},
        {QStringLiteral("presume-end-space"), QStringLiteral("Presume \"  <end>\": only \" <End>\" ends a line's content.")},
        {QStringLiteral("no-commented-tags"), QStringLiteral("Skip the tags of commented \"#\" lines.")},
        {QStringLiteral("no-trim-tags"), QStringLiteral("Keep the blanks around tags.")},
        {QStringLiteral("no-trim-content"), QStringLiteral("Keep the blanks around contents.")},
        {QStringLiteral("no-smart-trim"), QStringLiteral("Keep line feeds and clutter around contents.")},
        {QStringLiteral("skip-empty-xml"), QStringLiteral("Write no empty XML elements.")},
        {QStringLiteral("verbose"), QStringLiteral("Also report every entry and the whole transcript.")},
    };
}

void BatchRunner::declare(CommandLine &line)
{
    line.setUsageLines({Program + QStringLiteral(" [options]"),
                        Program + QStringLiteral(" --batch asn|xml|access SOURCE [NAME] [options]")});
    line.addOption({Batch, QStringLiteral("Convert SOURCE without a window, to STYLE asn, xml or access."),
                    QStringLiteral("STYLE")});
    line.addOptions(readingOptions());
    line.addPositional(QStringLiteral("SOURCE"), QStringLiteral("The tag file to convert."));
    line.addPositional(QStringLiteral("NAME"),
                       QStringLiteral("Output name or path; STYLE_Source (ASN, XML, Access) by default."),
                       QStringLiteral("[NAME]"));
    // Only SOURCE and an optional NAME are accepted.
    line.setMaximumPositionals(2);
}

int BatchRunner::run(const QStringList &arguments, const QString &programFolder, QTextStream &err)
{
    CommandLine line(Program, QString(), QString());
    declare(line);
    QString out;
    QTextStream outStream(&out);
    // Putting the program name and --batch in front lets `arguments` be parsed by the same
    // declaration as a full command line. When parse returns a code, that code ends the run.
    const std::optional<int> done =
        line.parse(QStringList{Program, QLatin1String("--") + Batch} + arguments, outStream, err);
    if (done)
        return *done;
    return run(line, programFolder, err);
}

int BatchRunner::run(const CommandLine &line, const QString &programFolder, QTextStream &err)
{
    ReaderOptions options;
    options.spaceInStartTag = line.isSet(QStringLiteral("presume-start-space"));
    options.spaceInEndTag = line.isSet(QStringLiteral("presume-end-space"));
    options.doTags = !line.isSet(QStringLiteral("no-commented-tags"));
    options.trimTags = !line.isSet(QStringLiteral("no-trim-tags"));
    options.trimContent = !line.isSet(QStringLiteral("no-trim-content"));
    options.trimContentSmart = !line.isSet(QStringLiteral("no-smart-trim"));
    options.skipEmptyXml = line.isSet(QStringLiteral("skip-empty-xml"));
    options.verbose = line.isSet(QStringLiteral("verbose"));

    const QStringList positional = line.positionals();
    if (positional.isEmpty())
        return line.usageError(QStringLiteral("--batch needs a SOURCE file"));
    // The style comes from the value of --batch, and only the three listed words are accepted.
    OutputStyle style;
    const QString styleName = line.value(Batch);
    if (styleName == QLatin1String("asn"))
        style = OutputStyle::Asn;
    else if (styleName == QLatin1String("xml"))
        style = OutputStyle::Xml;
    else if (styleName == QLatin1String("access"))
        style = OutputStyle::Access;
    else
        return line.usageError(QStringLiteral("unknown style ") + styleName + QStringLiteral(" (asn, xml or access)"));
    const QString source = positional.at(0);
    // Without a NAME the style's default name is used. An explicitly empty NAME is refused below.
    const QString name = positional.size() == 2 ? positional.at(1) : defaultOutputName(style);
    if (name.isEmpty())
        return line.usageError(QStringLiteral("The output name must not be empty."));
    // The window's own words ("You need to enter a file to process first.") would not tell
    // a script what is wrong with the file.
    if (const QString problem = readProblem(source); !problem.isEmpty()) {
        err << Program << ": cannot read " << source << ": " << problem << '\n';
        err.flush();
        // No Converter is built, so nothing is written and no file list is printed.
        return Failed;
    }

    ConsoleReport report(err, options.verbose);
    Converter converter(report, programFolder);
    converter.options = options;
    // This puts the .mdb next to NAME instead of into the program folder.
    converter.databaseBesideOutputs = true;
    const Converter::Outcome outcome = converter.run(style, source, name);
    // The list is printed even after a failure, for example the log kept by a broken-off Access
    // run.
    if (!converter.writtenFiles().isEmpty())
        err << "Files written: " << converter.writtenFiles().join(QLatin1String(", ")) << '\n';
    err.flush();
    // Only Finished exits 0. FinishedAtFatal, SourceMissing, NeedsName and Failed all exit 1.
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
