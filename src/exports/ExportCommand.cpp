/*
 * Declares and runs the command-line export. It turns the three positionals and the options into
 * ExportOptions, loads the ASN.1 module mapping when the format needs it, and hands a
 * non-interactive ExportHost to runExport. Argument mistakes return through usageError before any
 * file is touched. Export and schema problems go to err, prefixed by the program name, and the
 * completion line goes to out.
 */
#include "ExportCommand.h"

#include "CommandLine.h"
#include "DbError.h"
#include "ProgramFolder.h"
#include "Writers.h"

#include <QDir>
#include <QFileInfo>

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {

// The position of the typed name is cast to ExportFormat, so this order must match Ieee, Asn, Xml,
// Schema; names are matched case-sensitively.
const QStringList kFormats = {u"ieee"_s, u"asn"_s, u"xml"_s, u"schema"_s};

// The tables each format selects by default: the dialog's choice for the format.
void defaultTables(ExportFormat format, bool tables[3])
{
    // Schema selects DE only, ieee selects DE and MSG, and asn and xml select all three.
    tables[DeTable] = true;
    tables[MsgTable] = format != ExportFormat::Schema;
    tables[ForeignTable] = format == ExportFormat::Asn || format == ExportFormat::Xml;
}

} // namespace

void declareExportCommand(CommandLine &line)
{
    line.addOptions({
        {u"tables"_s, u"The tables to write, from de, msg and foreign (comma-separated); the format's choice by default."_s,
         u"LIST"_s},
        {u"match-ids"_s, u"ieee: write the registry identifier and version of registered entries."_s},
        {u"append"_s, u"Put PHRASE in front of every descriptive name (ieee, asn, xml)."_s, u"PHRASE"_s},
        {u"tag-prefix"_s, u"schema: put PHRASE in front of every declared name and its references."_s, u"PHRASE"_s},
        {u"module"_s, u"asn: the name of the local module; TEST by default."_s, u"NAME"_s},
        {u"no-stubs"_s, u"asn: insert no stub files."_s},
        {u"stubs"_s, u"asn: the folder of the stub files; the output's folder by default."_s, u"DIR"_s},
        {u"settings"_s, u"The control database (Tessera_Settings.mdb)."_s, u"FILE"_s},
        {u"no-check"_s, u"schema: do not check that the written schema loads."_s},
    });
    line.addPositional(u"FORMAT"_s, u"ieee, asn, xml or schema."_s);
    line.addPositional(u"REGISTRY"_s, u"The registry file to export from."_s);
    line.addPositional(u"OUTPUT"_s, u"The file to write."_s);
    line.setMaximumPositionals(3);
    line.setUsageLines({u"tessera-export [options] FORMAT REGISTRY OUTPUT"_s});
}

int runExportCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QStringList args = line.positionals();
    if (args.size() < 3)
        return line.usageError(u"FORMAT, REGISTRY and OUTPUT are needed"_s);
    // For example asn is at 1 and becomes ExportFormat::Asn.
    const qsizetype formatAt = kFormats.indexOf(args.at(0));
    if (formatAt < 0)
        return line.usageError(u"unknown format "_s + args.at(0) + u" (ieee, asn, xml or schema)"_s);
    const auto format = static_cast<ExportFormat>(formatAt);
    if (line.isSet(u"append"_s) && line.isSet(u"tag-prefix"_s))
        return line.usageError(u"--append and --tag-prefix cannot be used together"_s);

    ExportOptions options;
    options.registryPath = QFileInfo(args.at(1)).absoluteFilePath();
    options.outputPath = QFileInfo(args.at(2)).absoluteFilePath();
    // Paths are made absolute here so runWriter's same-file check and every message see full
    // paths.
    options.controlDatabase = line.isSet(u"settings"_s) ? QFileInfo(line.value(u"settings"_s)).absoluteFilePath()
                                                        : inProgramFolder(u"Tessera_Settings.mdb"_s);
    // Without --stubs, stub files are looked for beside the output file.
    options.stubFolder = line.isSet(u"stubs"_s) ? QFileInfo(line.value(u"stubs"_s)).absoluteFilePath()
                                                : QFileInfo(options.outputPath).absolutePath();
    defaultTables(format, options.tables);
    if (line.isSet(u"tables"_s)) {
        // A --tables list replaces the format's choice rather than adding to it, and the indexes
        // of de, msg and foreign are the RegistryTable values. A list of only commas selects no
        // table.
        options.tables[0] = options.tables[1] = options.tables[2] = false;
        for (const QString &name : line.value(u"tables"_s).split(u',', Qt::SkipEmptyParts)) {
            const qsizetype at = QStringList{u"de"_s, u"msg"_s, u"foreign"_s}.indexOf(name.trimmed());
            if (at < 0)
                return line.usageError(u"unknown table "_s + name + u" (de, msg or foreign)"_s);
            options.tables[at] = true;
        }
    }
    options.matchIds = line.isSet(u"match-ids"_s);
    options.appendToNames = line.isSet(u"append"_s);
    options.appendToTags = line.isSet(u"tag-prefix"_s);
    // At most one of the two is set (checked above), so a single phrase serves both.
    options.phrase = options.appendToTags ? line.value(u"tag-prefix"_s) : line.value(u"append"_s);
    options.appendStubs = !line.isSet(u"no-stubs"_s);
    options.validateSchema = !line.isSet(u"no-check"_s);

    const QString program = line.program();
    auto problem = [&](const QString &text) { err << program << u": "_s << text << Qt::endl; };
    // Loaded before the output is opened, so an unreadable control database ends the run without
    // creating a file.
    if (format == ExportFormat::Asn) {
        try {
            options.sourceMap = loadSourceMap(options.controlDatabase);
        } catch (const db::DbException &e) {
            problem(u"cannot read the module mapping of "_s + options.controlDatabase + u": "_s + e.description());
            return CommandLine::Failure;
        }
    }

    ExportHost host;
    // Status goes to err so out carries only the completion line; progress is left unset, and the
    // writers skip it.
    host.status = [&](const QString &text) { err << program << u": "_s << text << Qt::endl; };
    const QString moduleName = line.isSet(u"module"_s) ? line.value(u"module"_s) : u"TEST"_s;
    // Every prompt gets the --module value or TEST; ExportASN still turns a blank answer into
    // Local.
    host.askModuleName = [&](const QString &, const QStringList &, const QString &) { return moduleName; };

    const ExportResult result = runExport(format, options, host);
    if (!result.ok) {
        problem(result.error);
        return CommandLine::Failure;
    }
    // Each problem prints as OUTPUT:line:, then table entry NAME: when it lies inside a fragment,
    // then the message.
    for (const SchemaProblem &p : result.schemaProblems) {
        QString where = options.outputPath + u':' + QString::number(p.line) + u": "_s;
        if (!p.entry.isEmpty())
            where += p.table + u" entry "_s + p.entry + u": "_s;
        problem(where + p.message);
    }
    out << result.completion << Qt::endl;
    // A written schema that does not load still fails the command, though the file stays.
    return result.schemaProblems.isEmpty() ? CommandLine::Success : CommandLine::Failure;
}

} // namespace tessera::exports
