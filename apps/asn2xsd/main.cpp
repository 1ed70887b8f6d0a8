// asn2xsd: what "Create XML" of the XML editor does, for one entry, from a script.
#include "AsnText.h"
#include "AsnToXsd.h"
#include "CommandLine.h"
#include "Cp1252.h"
#include "ModuleMode.h"
#include "ProgramFolder.h"
#include "RecordingHost.h"
#include "RegistryMode.h"
#include "SupportFiles.h"
#include "TextUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tessera;

namespace {

// Exit codes of single-entry mode: 0 converted fully, 1 converted with a parse failure or losses,
// 2 usage errors, unreadable input or databases, or an engine failure.
constexpr int ExitOk = 0;
constexpr int ExitBadEntry = 1;
constexpr int ExitUsage = 2;

// What goes to standard output: the schema, the parse dump (--dump) or the enumeration dump
// (--enums).
enum class Output { Xml, Dump, Enums };

// The engine's texts speak to a person at the window: the dumps it puts on the clipboard
// are what --dump prints here, and a terminal wants plain line ends.
QString forScripts(QString text, bool dumpPrinted)
{
    // The replacement text depends on whether the dump is the thing being printed, so the message
    // never points to output the run does not give.
    const QString instead = dumpPrinted ? u"The parsed results are on standard output."_s
                                        : u"Run with --dump to print the parsed results on standard output."_s;
    // Each phrase must match the engine's text character for character, misspelling included; any
    // other wording passes through unchanged.
    for (const QString &clipboard : {u"The parsed array has been placed on the clipboard to assit you."_s,
                                     u"The parsed results have been placed on the clipboard to assit you."_s,
                                     u"The parsed results are on the clipboard for your review. "_s})
        text.replace(clipboard, instead);
    // Engine texts use CR LF, and the terminal gets LF only.
    text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}

// A message box of the engine as one line: its title and text.
QString oneLine(const QString &title, const QString &text)
{
    // For example, title " Error " and text "Bad\r\nname" give "Error: Bad name". simplified()
    // also collapses runs of spaces left by the line ends.
    QString line = title.trimmed() + u": "_s + text;
    line.replace(u"\r\n"_s, u" "_s);
    line.replace(u'\n', u' ');
    return line.simplified();
}

// An entry as the registry holds it; a final line end is not part of the text.
QString decodeEntry(const QByteArray &bytes)
{
    QString text = asn2xsd::decodeAsnText(bytes);
    // decodeAsnText has already turned every line end into CR LF, so a file ending in LF also
    // loses its last line end here. Only one is removed.
    if (text.endsWith(u"\r\n"_s))
        text.chop(2);
    return text;
}

// The first word before "::=", as a registry names the entry: "RegionalExtension" for
// "RegionalExtension {Set} ::= ...".
QString nameBeforeAssignment(const QString &text)
{
    // Without "::=" the name is empty, and the engine gets no derived name.
    const qsizetype at = text.indexOf(u"::="_s);
    if (at < 0)
        return {};
    // Splitting on whitespace and "{" gives, for "RegionalExtension {Set} ::=", the words
    // "RegionalExtension" and "Set}", and the first word is taken.
    const QStringList words = text.left(at).split(QRegularExpression(u"[\\s{]+"_s), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// An XML name as a tag must be one: a letter or "_" first, then letters, digits, ".",
// "-", "_" and a prefix colon.
bool isXmlName(const QString &text)
{
    // isLetter accepts any Unicode letter. A colon is allowed anywhere after the first character,
    // so more than one colon also passes.
    if (text.isEmpty() || !(text.at(0).isLetter() || text.at(0) == u'_'))
        return false;
    for (const QChar c : text) {
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':'))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Module mode is checked before this parser is built, so module options such as --out never
    // reach it.
    if (asn2xsd::isModuleMode(argc, argv)) {
        QCoreApplication app(argc, argv);
        return asn2xsd::runModuleMode(app.arguments());
    }
    CommandLine line(u"asn2xsd"_s, QStringLiteral(TESSERA_VERSION),
                     u"Converts one registry entry's ASN.1 to its XML Schema fragment (Create XML)."_s);
    line.addOptions({
        {u"fix-asn"_s, u"Repair common ASN.1 misspellings first (Fix ASN)."_s},
        {u"preserve-ws"_s, u"Keep multi-line comment spacing (Preserve Whitespace)."_s},
        {u"debug"_s, u"Add progress comments to the output (Debug Comments)."_s},
        {u"make-element"_s, u"Add a top-level element for the type (Make an Element)."_s},
        {u"encoding"_s, u"OCTET Encoding Style; base64 by default."_s, u"none|base64|hex"_s},
        {u"tag"_s, u"The XML tag; made from the name by default."_s, u"TAG"_s},
        {u"name"_s, u"The ASN.1 name; the one before ::= by default."_s, u"ASN1NAME"_s},
        {u"settings"_s, u"The control database (Tessera_Settings.mdb)."_s, u"FILE"_s},
        {u"itis"_s, u"The ITIS code database (ITIS_List.mdb)."_s, u"FILE"_s},
        {u"dump"_s, u"Print the parse array, not the schema (Array To Clip)."_s},
        {u"enums"_s, u"Print the enumerations, not the schema (Enums To Clip)."_s},
        {u"registry"_s, u"Re-process every entry of a table of this registry file (Auto Update all Records)."_s, u"FILE"_s},
        {u"table"_s, u"The table to re-process with --registry (the main window's table choice)."_s, u"NAME"_s},
    });
    line.setUsageLines({u"asn2xsd [options] [FILE]"_s,
                        u"asn2xsd --registry FILE --table NAME [--settings FILE] [--itis FILE]"_s,
                        u"asn2xsd --module FILE... [options]   (whole modules; asn2xsd --module --help)"_s});
    line.addPositional(u"FILE"_s, u"The ASN.1 text; standard input when absent or -."_s, u"[FILE]"_s);
    line.setMaximumPositionals(1);
    if (const std::optional<int> done = line.parse(argc, argv))
        return *done;
    if (line.isSet(u"dump"_s) && line.isSet(u"enums"_s))
        return line.usageError(u"--dump and --enums cannot be used together"_s);

    // Registry mode needs both options and no FILE. Entry options such as --fix-asn or --tag are
    // parsed but not passed on.
    if (line.isSet(u"registry"_s) || line.isSet(u"table"_s)) {
        if (!line.isSet(u"registry"_s) || !line.isSet(u"table"_s))
            return line.usageError(u"--registry FILE and --table NAME go together"_s);
        if (!line.positionals().isEmpty())
            return line.usageError(u"unexpected argument "_s + line.positionals().constFirst() + u" with --registry"_s);
        QCoreApplication app(argc, argv);
        return runRegistryMode(line.value(u"registry"_s), line.value(u"table"_s),
                               line.isSet(u"settings"_s) ? line.value(u"settings"_s)
                                                         : inProgramFolder(registry::files::ControlDatabase),
                               line.isSet(u"itis"_s) ? line.value(u"itis"_s)
                                                     : inProgramFolder(registry::files::ItisDatabase));
    }

    QCoreApplication app(argc, argv);
    asn::EditableValues options;
    options.fixAsn = line.isSet(u"fix-asn"_s);
    options.preserveWhiteSpace = line.isSet(u"preserve-ws"_s);
    options.debugComments = line.isSet(u"debug"_s);
    options.makeElement = line.isSet(u"make-element"_s);
    // Whether an encoding was given is kept, because it is applied only after parsing and only
    // when the schema is built.
    const bool encodingGiven = line.isSet(u"encoding"_s);
    asn::EditableValues::Encoding encoding = asn::EditableValues::Encoding::Base64;
    if (encodingGiven) {
        const QString encodingText = line.value(u"encoding"_s);
        if (encodingText == u"none"_s)
            encoding = asn::EditableValues::Encoding::None;
        else if (encodingText == u"base64"_s)
            encoding = asn::EditableValues::Encoding::Base64;
        else if (encodingText == u"hex"_s)
            encoding = asn::EditableValues::Encoding::Hex;
        else
            return line.usageError(u"unknown encoding "_s + encodingText + u" (none, base64 or hex)"_s);
    }
    const QString tag = line.value(u"tag"_s);
    // Only a tag that was given is checked; without --tag an empty tag goes to the engine.
    if (line.isSet(u"tag"_s) && !isXmlName(tag))
        return line.usageError(u"--tag "_s + tag + u" is not a valid XML name"_s);
    const bool nameGiven = line.isSet(u"name"_s);
    const QString name = line.value(u"name"_s);
    const QString settings = line.isSet(u"settings"_s) ? line.value(u"settings"_s)
                                                       : inProgramFolder(registry::files::ControlDatabase);
    const QString itis = line.isSet(u"itis"_s) ? line.value(u"itis"_s) : inProgramFolder(registry::files::ItisDatabase);
    const Output output = line.isSet(u"dump"_s) ? Output::Dump : line.isSet(u"enums"_s) ? Output::Enums : Output::Xml;
    // No FILE and "-" both read standard input.
    QString file = line.positionals().value(0);
    if (file == u"-"_s)
        file.clear();

    // A folder would open and read as an empty entry: say why it cannot be read instead.
    const QString unreadable = file.isEmpty() ? QString() : readProblem(file);
    QFile input;
    if (unreadable.isEmpty()) {
        if (file.isEmpty()) {
            input.open(stdin, QIODevice::ReadOnly);
        } else {
            input.setFileName(file);
            input.open(QIODevice::ReadOnly);
        }
    }
    // The message covers both a readProblem result and a failed open, and names standard input
    // when no file was given.
    if (!input.isOpen()) {
        reportProblem(u"asn2xsd"_s, u"cannot read "_s + (file.isEmpty() ? u"standard input"_s : file) + u": "_s
                                        + (unreadable.isEmpty() ? input.errorString() : unreadable));
        return ExitUsage;
    }
    // The entry is read before the database checks, so standard input is consumed even when a
    // database then fails.
    const QString text = decodeEntry(input.readAll());
    if (const QString problem = readProblem(settings); !problem.isEmpty()) {
        reportProblem(u"asn2xsd"_s, u"cannot read the control database "_s + settings + u": "_s + problem);
        return ExitUsage;
    }
    // A named ITIS database must be there; the default one is only needed for ITIS codes.
    if (const QString problem = line.isSet(u"itis"_s) ? readProblem(itis) : QString(); !problem.isEmpty()) {
        reportProblem(u"asn2xsd"_s, u"cannot read the ITIS database "_s + itis + u": "_s + problem);
        return ExitUsage;
    }

    asn::RecordingHost host;
    asn::AsnToXsd engine(host, settings, itis);
    // The parsed options are copied into the engine's own values. Encoding is left out here and
    // set later only when the schema is built.
    asn::EditableValues &values = engine.values();
    values.fixAsn = options.fixAsn;
    values.preserveWhiteSpace = options.preserveWhiteSpace;
    values.debugComments = options.debugComments;
    values.makeElement = options.makeElement;
    // Scripts run as the re-processing of all records does: no questions asked.
    engine.state().runMode = 2;
    // A --name value is used even when it is empty; otherwise the name comes from the text before
    // "::=".
    engine.setEntry(text, nameGiven ? name : nameBeforeAssignment(text), tag);

    // The parse result is kept for the exit code. The schema is built only for XML output and only
    // when the engine has not failed.
    const bool ok = engine.ParseEntry();
    if (!engine.failed() && output == Output::Xml) {
        // Without --encoding the engine's own encoding value stays as it is; the Base64 default
        // above is applied only when the option was given.
        if (encodingGiven)
            values.encoding = encoding;
        engine.BuildSchema();
    }
    // Status and recorded message boxes are printed before the failure check, so a failed run
    // still explains itself on standard error.
    printToStderr(forScripts(engine.status(), output == Output::Dump));
    for (const RecordingDialogs::Shown &shown : std::as_const(host.recorder.messages))
        reportProblem(u"asn2xsd"_s, oneLine(shown.title, forScripts(shown.text, output == Output::Dump)));
    // An engine failure exits with 2 and writes nothing to standard output.
    if (engine.failed())
        return ExitUsage;
    // What the result is missing: such a result is no success.
    for (const QString &loss : std::as_const(engine.state().losses))
        reportProblem(u"asn2xsd"_s, u"not converted: "_s + loss);

    QString result;
    switch (output) {
    case Output::Xml: result = engine.xmlText(); break;
    // What the window would have put on the clipboard: the failure dump of a bad entry.
    case Output::Dump:
        // A failed parse leaves its dump as the last clipboard write, and that dump is preferred.
        // Otherwise the parser's own array dump is used.
        result = host.recorder.clipboardWrites.isEmpty() ? engine.parser().ArrayDump()
                                                         : host.recorder.clipboardWrites.constLast();
        break;
    case Output::Enums: result = engine.ranges().EnumDump(); break;
    }
    QFile out;
    // The result is written even when the exit code will be 1, so a script gets partial output
    // along with the status.
    if (out.open(stdout, QIODevice::WriteOnly))
        out.write(result.toUtf8());
    // For example, a parse that returns true but records one loss exits with 1, not 0.
    return ok && engine.state().losses.isEmpty() ? ExitOk : ExitBadEntry;
}
