// asn2xsd --module: whole ASN.1 module files to one XML Schema per module.
#include "ModuleMode.h"

#include "AsnModuleReader.h"
#include "AsnText.h"
#include "CommandLine.h"
#include "Cp1252.h"
#include "ModuleConverter.h"
#include "ProgramFolder.h"
#include "SupportFiles.h"
#include "TextUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace tessera::asn2xsd {

namespace {

// Prefix for every line this mode writes to standard error, through both printToStderr and
// reportProblem.
const QString Program = u"asn2xsd"_s;

// A module file may start with a UTF-8 byte-order mark.
QString decodeModuleFile(QByteArray bytes)
{
    // The three bytes are the UTF-8 byte-order mark. Removing them first keeps the mark out of the
    // text given to the module reader.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return decodeAsnText(bytes);
}

} // namespace

// Looks for the exact word --module anywhere after the program name, before any option parsing, so
// main can choose the mode first. A value of another option spelled --module counts as well, while
// "--module=x" does not.
bool isModuleMode(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--module") == 0)
            return true;
    return false;
}

// Reads every FILE into one list of modules so names can resolve across files, converts them all
// at once, and writes schemas only when no name is left undefined or --stub-missing was given. The
// status is Success only when there are no converter errors, no empty files and no reader
// problems.
int runModuleMode(const QStringList &arguments)
{
    CommandLine line(Program, QStringLiteral(TESSERA_VERSION),
                     u"Converts whole ASN.1 module files into one XML Schema per module."_s);
    line.addOptions({
        {u"module"_s, u"Read the FILEs as ASN.1 modules (one or more DEFINITIONS ... END each)."_s},
        {u"out"_s, u"Write the schemas into DIR (made when missing); default the current folder."_s, u"DIR"_s},
        {u"namespace-base"_s, u"Module M's target namespace is URI followed by M; default xMY_NAMESPACEx/."_s,
         u"URI"_s},
        {u"stub-missing"_s, u"Write a stand-in type for each name no given file defines, instead of failing."_s},
        {u"settings"_s, u"The control database with the templates."_s, u"FILE"_s},
        {u"itis"_s, u"The ITIS code database."_s, u"FILE"_s},
    });
    line.addPositional(u"FILE"_s, u"An ASN.1 module file."_s, u"FILE..."_s);
    line.setUsageLines({u"asn2xsd --module FILE... [--out DIR] [--namespace-base URI] [--stub-missing] "
                        u"[--settings FILE] [--itis FILE]"_s});
    // A returned status means parsing has already ended the run, and that status becomes the exit
    // code.
    if (const auto done = line.parse(arguments))
        return *done;
    const QStringList files = line.positionals();
    if (files.isEmpty())
        return line.usageError(u"--module needs at least one FILE"_s);
    const QString settings =
        line.isSet(u"settings"_s) ? line.value(u"settings"_s) : inProgramFolder(registry::files::ControlDatabase);
    const QString itis = line.isSet(u"itis"_s) ? line.value(u"itis"_s) : inProgramFolder(registry::files::ItisDatabase);
    // The ITIS database is needed only when it was named: without it the phrase codes are
    // not expanded, as in the window.
    QStringList databases{settings};
    // The ITIS path is still handed to the converter when it was not named; only its readability
    // check is skipped.
    if (line.isSet(u"itis"_s))
        databases.append(itis);
    // Databases are checked before any module file is read, so a bad database path stops the run
    // with WrongArguments.
    for (const QString &database : std::as_const(databases)) {
        const QString problem = readProblem(database);
        if (!problem.isEmpty()) {
            reportProblem(Program, u"cannot read "_s + database + u": "_s + problem);
            return CommandLine::WrongArguments;
        }
    }
    const QString outDir = line.isSet(u"out"_s) ? line.value(u"out"_s) : QDir::currentPath();

    QElapsedTimer clock;
    clock.start();
    QList<asn::AsnModule> modules;
    QStringList notes;
    QStringList emptyFiles;
    QStringList problems;
    // The first unreadable file stops the whole run before anything is converted, even if earlier
    // files were read.
    for (const QString &file : files) {
        QFile input(file);
        const QString problem = readProblem(file);
        if (!problem.isEmpty() || !input.open(QIODevice::ReadOnly)) {
            reportProblem(Program, u"cannot read "_s + file + u": "_s + (problem.isEmpty() ? input.errorString() : problem));
            return CommandLine::WrongArguments;
        }
        const QString text = decodeModuleFile(input.readAll());
        const QList<asn::AsnModule> read = asn::AsnModuleReader::read(text, file, &notes, &problems);
        // Counts only type assignments across all modules of this file, for the progress line.
        int types = 0;
        for (const asn::AsnModule &module : read)
            for (const asn::AsnAssignment &a : module.assignments)
                types += a.kind == asn::AsnAssignment::Kind::Type ? 1 : 0;
        printToStderr(Program + u": read "_s + file + u": "_s + QString::number(read.size()) + u" module(s), "_s
            + QString::number(types) + u" type(s)"_s);
        // A file with no module does not stop the run; it is reported later and turns the final
        // status into Failure.
        if (read.isEmpty())
            emptyFiles.append(file);
        modules += read;
    }
    // Notes and problems are collected across all files and reported only after every file has
    // been read.
    for (const QString &n : std::as_const(notes))
        printToStderr(Program + u": note: "_s + n);
    for (const QString &p : std::as_const(problems))
        reportProblem(Program, p);
    for (const QString &file : std::as_const(emptyFiles))
        reportProblem(Program, file + u": no ASN.1 module found"_s);

    asn::ModuleConverter::Options options;
    if (line.isSet(u"namespace-base"_s))
        options.namespaceBase = line.value(u"namespace-base"_s);
    options.stubMissing = line.isSet(u"stub-missing"_s);
    const asn::ModuleConverter converter(settings, itis);
    const asn::ModuleConverter::Result result =
        converter.convert(modules, options, [](const QString &text) { printToStderr(Program + u": "_s + text); });
    // A database failure is reported as wrong arguments, and its errors are printed without the
    // converter's notes.
    if (result.databaseFailed) {
        for (const QString &e : result.errors)
            reportProblem(Program, e);
        return CommandLine::WrongArguments;
    }
    for (const QString &n : result.notes)
        printToStderr(Program + u": note: "_s + n);
    for (const QString &e : result.errors)
        reportProblem(Program, e);
    // When at least one schema was produced, errors do not stop the writing; they only make the
    // final status Failure.
    if (result.schemas.isEmpty() && !result.errors.isEmpty())
        return CommandLine::WrongArguments;
    // Undefined names block all writing unless stubs were asked for. For example, two undefined
    // names print two lines, then "2 name(s) undefined", and the run exits with Failure.
    if (!result.missing.isEmpty() && !options.stubMissing) {
        for (const QString &m : result.missing)
            reportProblem(Program, u"not defined by any given file: "_s + m);
        reportProblem(Program, u"no schema written: "_s + QString::number(result.missing.size())
                                   + u" name(s) undefined; give the files that define them, or --stub-missing"_s);
        return CommandLine::Failure;
    }

    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(outDir)) {
        reportProblem(Program, u"cannot make the folder "_s + outDir);
        return CommandLine::Failure;
    }
    const QDir out(outDir);
    QStringList written;
    for (const asn::ModuleConverter::Schema &schema : result.schemas) {
        const QString path = out.filePath(schema.fileName);
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing
        // schema file untouched. The first failure ends the loop, and schemas already written stay
        // on disk.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(schema.text.toUtf8()) < 0 || !file.commit()) {
            reportProblem(Program, u"cannot write "_s + path + u": "_s + file.errorString());
            return CommandLine::Failure;
        }
        written.append(QDir::toNativeSeparators(path));
    }
    printToStderr(Program + u": converted "_s + QString::number(result.typesConverted) + u" type(s) of "_s
        + QString::number(modules.size()) + u" module(s) in "_s + QString::number(clock.elapsed()) + u" ms"_s);
    printToStderr(u"Files written: "_s + written.join(u", "_s));
    // Returns Success only when the converter had no errors, every file held a module and the
    // reader reported no problems.
    return result.errors.isEmpty() && emptyFiles.isEmpty() && problems.isEmpty() ? CommandLine::Success
                                                                                 : CommandLine::Failure;
}

} // namespace tessera::asn2xsd
