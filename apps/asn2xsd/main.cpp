// asn2xsd: what "Create XML" of the XML editor does, for one entry, from a script.
#include "AsnToXsd.h"
#include "Cp1252.h"
#include "ModuleMode.h"
#include "ProgramFolder.h"
#include "RecordingHost.h"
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

constexpr int ExitOk = 0;
constexpr int ExitBadEntry = 1;
constexpr int ExitUsage = 2;

const char Usage[] =
    "usage: asn2xsd [--fix-asn] [--preserve-ws] [--debug] [--make-element]\n"
    "               [--encoding none|base64|hex] [--tag TAG] [--name ASN1NAME]\n"
    "               [--settings FILE] [--itis FILE] [--dump | --enums] [FILE]\n";

void printError(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

// UTF-8 when the bytes are valid UTF-8, else Windows-1252; line ends become CR LF and a
// final line end is not part of the text.
QString decodeEntry(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = cp1252::decode(bytes);
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

QString nameBeforeAssignment(const QString &text)
{
    const qsizetype at = text.indexOf(u"::="_s);
    if (at < 0)
        return {};
    const QStringList words = text.left(at).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (asn2xsd::isModuleMode(app.arguments()))
        return asn2xsd::runModuleMode(app.arguments());
    QStringList args = app.arguments().mid(1);

    asn::EditableValues options;
    bool encodingGiven = false;
    asn::EditableValues::Encoding encoding = asn::EditableValues::Encoding::Base64;
    QString tag, name, file;
    bool nameGiven = false;
    QString settings = inProgramFolder(registry::files::ControlDatabase);
    QString itis = inProgramFolder(registry::files::ItisDatabase);
    enum class Output { Xml, Dump, Enums } output = Output::Xml;

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto value = [&](QString *into) {
            if (i + 1 >= args.size())
                return false;
            *into = args.at(++i);
            return true;
        };
        QString encodingText;
        if (a == u"--fix-asn"_s) {
            options.fixAsn = true;
        } else if (a == u"--preserve-ws"_s) {
            options.preserveWhiteSpace = true;
        } else if (a == u"--debug"_s) {
            options.debugComments = true;
        } else if (a == u"--make-element"_s) {
            options.makeElement = true;
        } else if (a == u"--encoding"_s && value(&encodingText)) {
            encodingGiven = true;
            if (encodingText == u"none"_s)
                encoding = asn::EditableValues::Encoding::None;
            else if (encodingText == u"base64"_s)
                encoding = asn::EditableValues::Encoding::Base64;
            else if (encodingText == u"hex"_s)
                encoding = asn::EditableValues::Encoding::Hex;
            else {
                printError(u"asn2xsd: unknown encoding "_s + encodingText);
                std::fputs(Usage, stderr);
                return ExitUsage;
            }
        } else if (a == u"--tag"_s && value(&tag)) {
        } else if (a == u"--name"_s && value(&name)) {
            nameGiven = true;
        } else if (a == u"--settings"_s && value(&settings)) {
        } else if (a == u"--itis"_s && value(&itis)) {
        } else if (a == u"--dump"_s && output == Output::Xml) {
            output = Output::Dump;
        } else if (a == u"--enums"_s && output == Output::Xml) {
            output = Output::Enums;
        } else if (a == u"--help"_s || a == u"-h"_s) {
            std::fputs(Usage, stdout);
            return ExitOk;
        } else if (!a.startsWith(u"--"_s) && file.isEmpty()) {
            file = a;
        } else {
            printError(u"asn2xsd: unexpected argument "_s + a);
            std::fputs(Usage, stderr);
            return ExitUsage;
        }
    }

    QFile input;
    const bool opened = file.isEmpty() ? input.open(stdin, QIODevice::ReadOnly) : (input.setFileName(file), input.open(QIODevice::ReadOnly));
    if (!opened) {
        printError(u"asn2xsd: cannot read "_s + file);
        return ExitUsage;
    }
    const QString text = decodeEntry(input.readAll());
    if (!FileExists(settings)) {
        printError(u"asn2xsd: cannot find the control database "_s + settings);
        return ExitUsage;
    }

    asn::RecordingHost host;
    asn::AsnToXsd engine(host, settings, itis);
    asn::EditableValues &values = engine.values();
    values.fixAsn = options.fixAsn;
    values.preserveWhiteSpace = options.preserveWhiteSpace;
    values.debugComments = options.debugComments;
    values.makeElement = options.makeElement;
    // Scripts run as the re-processing of all records does: no questions asked.
    engine.state().runMode = 2;
    engine.setEntry(text, nameGiven ? name : nameBeforeAssignment(text), tag);

    const bool ok = engine.ParseEntry();
    if (!engine.failed() && output == Output::Xml) {
        if (encodingGiven)
            values.encoding = encoding;
        engine.BuildSchema();
    }
    printError(engine.status());
    if (engine.failed())
        return ExitUsage;

    QString result;
    switch (output) {
    case Output::Xml: result = engine.xmlText(); break;
    case Output::Dump: result = engine.parser().ArrayDump(); break;
    case Output::Enums: result = engine.ranges().EnumDump(); break;
    }
    QFile out;
    if (out.open(stdout, QIODevice::WriteOnly))
        out.write(result.toUtf8());
    return ok ? ExitOk : ExitBadEntry;
}
