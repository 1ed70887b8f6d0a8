/*
 * Writes the registry as ASN.1 source text in Windows-1252. The text has a header, then one local
 * module holding the MSG and DE entries, then the foreign entries grouped into modules by their
 * source field; each module can be followed by the text of a stub file. ExportASN runs inside
 * runWriter, which owns the output file. writeLocal and writeForeign each read one table, report
 * progress, and return the row count stored in the result. Foreign entries are collected into a
 * ModuleTable and written only after their whole table is read, using the mapping loadSourceMap
 * puts into the options beforehand.
 */
#include "ExportSupport.h"
#include "ModuleTable.h"
#include "Writers.h"

#include "Cp1252.h"
#include "DataSource.h"
#include "TextUtil.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {

// Separator lines: the caret line frames module headers, and the banner frames table sections.
const QString kCaretLine = u"-- ^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-^-"_s;
const QString kBanner = u"-- -_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_-_"_s;

// A stub file as text: UTF-8 when it says so with a byte-order mark or its bytes are UTF-8
// with multi-byte sequences, else Windows-1252.
std::optional<QString> readStubFile(const QString &path)
{
    QFile file(path);
    // Returns nullopt only when the file cannot be opened; an empty file yields an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Any byte of 0x80 or above sends the bytes through a strict UTF-8 decode; pure ASCII goes
    // straight to the Windows-1252 decode.
    bool multiByte = false;
    for (const char c : std::as_const(bytes)) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    }
    if (multiByte) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        // Bytes that are not valid UTF-8, such as a single high byte between ASCII letters, set
        // the error flag and fall through to Windows-1252.
        if (!decoder.hasError())
            return text;
    }
    return cp1252::decode(bytes);
}

void appendStubFile(OutputFile &out, const QString &folder, const QString &name)
{
    // The file name is the module name followed directly by stubs.txt, so module Local reads
    // Localstubs.txt in the stub folder.
    const QString file = name + u"stubs.txt"_s;
    const QString path = folder + u'/' + file;
    // A missing file and an unopenable file both end in the notice branch, so a stub never stops
    // the export.
    const std::optional<QString> content = FileExists(path) ? readStubFile(path) : std::nullopt;
    if (content) {
        out.line(QString());
        out.line(u"-- Inserting file: "_s + file + u" here."_s);
        out.line(QString());
        // An empty file puts nothing between the marker lines' blank lines.
        if (!content->isEmpty())
            out.line(*content);
        out.line(QString());
        out.line(u"-- End of inserted file "_s);
    } else {
        out.line(QString());
        out.line(u"-- Unable to find the file: "_s + file);
        out.line(u"-- Which would be be inserted at this point if present."_s);
        out.line(QString());
    }
}

// The line of an entry's assignment: name, "::=", type and body.
QString assignment(const QString &phrase, const db::TableReader &reader, const std::vector<int> &at)
{
    // Fields follow kFields order: at[1] is ASN1-NAME, at[2] DATA-TYPE, at[3] VALID-VALUE-RULE and
    // at[4] MESSAGE-BODY. The last two are joined with no space, and null fields add nothing. With
    // phrase X_ and name Speed, the line starts X_Speed ::= .
    return phrase + valueText(reader.valueAt(at[1])) + u" ::= "_s + valueText(reader.valueAt(at[2])) + u" "_s
           + valueText(reader.valueAt(at[3])) + valueText(reader.valueAt(at[4]));
}

// This order fixes the indexes every caller uses: at[0] is DESCRIPTIVE-NAME, and writeForeign
// appends source as at[5].
const QStringList kFields = {u"DESCRIPTIVE-NAME"_s, u"ASN1-NAME"_s, u"DATA-TYPE"_s, u"VALID-VALUE-RULE"_s,
                             u"MESSAGE-BODY"_s};

qint64 writeLocal(OutputFile &out, const RegistryTables &registry, RegistryTable table, const QString &phrase,
                  const ExportHost &host)
{
    // fieldIndexes throws ExportFailure for a missing field before any line of this table is
    // written.
    db::TableReader reader = registry.read(table);
    const std::vector<int> at = registry.fieldIndexes(reader, table, kFields);
    // Two more than the row count, so the bar reaches its end only at the final call; qMin below
    // keeps it in range if the reader yields more rows than were counted.
    const qint64 maximum = registry.rowCount(table) + 2;
    if (host.progress)
        host.progress(0, maximum);
    out.line(kBanner);
    out.line(u"-- "_s);
    out.line(table == MsgTable ? u"-- Start of Messages and Data Frame entries..."_s
                               : u"-- Start of Data Element (DE) entries..."_s);
    out.line(kBanner);
    out.line(u"-- "_s);
    // k numbers the records from 1 in read order and becomes this table's count in the result.
    qint64 k = 0;
    while (reader.next()) {
        ++k;
        out.line(u" "_s);
        out.line(u" "_s);
        out.line(u"-- "_s + valueText(reader.valueAt(at[0])) + u" (Desc Name)"_s + u" Record "_s
                 + QString::number(k));
        out.line(assignment(phrase, reader, at));
        out.line(u" "_s);
        if (host.progress)
            host.progress(qMin(k, maximum), maximum);
    }
    if (host.progress)
        host.progress(maximum, maximum);
    out.line(u" "_s);
    return k;
}

// Frames one module's collected text as DEFINITIONS ... BEGIN ... END, with its stub file inserted
// before END when stubs are on.
void dumpModule(OutputFile &out, const ModuleTable::Module &module, const ExportOptions &options)
{
    out.line(kCaretLine);
    out.line(u"-- "_s);
    out.line(u"-- Begin module: "_s + module.name);
    out.line(u"-- "_s);
    out.line(kCaretLine);
    out.line(module.name + u" DEFINITIONS AUTOMATIC TAGS::= BEGIN "_s);
    out.line(u" "_s);
    out.line(module.text);
    if (options.appendStubs)
        appendStubFile(out, options.stubFolder, module.name);
    out.line(u" "_s);
    out.line(u"END"_s);
    out.line(u"-- End of the "_s + module.name + u" module."_s);
    out.line(u" "_s);
}

void DumpFromArray(OutputFile &out, const ModuleTable &modules, const ExportOptions &options)
{
    // Slot 0 holds the entries with an unknown module and is written last; the other slots are
    // written in order, skipping those with no text.
    for (qsizetype slot = 1; slot < modules.count(); ++slot) {
        if (!modules.at(slot).text.isEmpty())
            dumpModule(out, modules.at(slot), options);
    }
    const ModuleTable::Module &unknown = modules.at(0);
    // An empty unknown module becomes a one-line note instead of an empty module.
    if (unknown.text.isEmpty()) {
        out.line(u" "_s);
        out.line(u"-- No entries were found with unknown module assignments."_s);
    } else {
        out.line(kCaretLine);
        out.line(u"-- "_s);
        out.line(u"-- Begin module: "_s + unknown.name);
        out.line(u"-- "_s);
        out.line(u"-- It is strongly suggested that you re-work these entries "_s);
        out.line(u"-- so that they are assigned to a proper SDO module group. "_s);
        out.line(kCaretLine);
        out.line(u"-- "_s);
        out.line(unknown.name + u" DEFINITIONS AUTOMATIC TAGS::= BEGIN "_s);
        out.line(u" "_s);
        out.line(unknown.text);
        if (options.appendStubs)
            appendStubFile(out, options.stubFolder, unknown.name);
        out.line(u" "_s);
        out.line(u"END"_s);
        out.line(u"-- End of the "_s + unknown.name + u" module."_s);
    }
    out.line(u" "_s);
}

qint64 writeForeign(OutputFile &out, const RegistryTables &registry, const QString &phrase,
                    const ExportOptions &options, const ExportHost &host)
{
    db::TableReader reader = registry.read(ForeignTable);
    // source is appended after kFields, so its index is at[5].
    const std::vector<int> at = registry.fieldIndexes(reader, ForeignTable, kFields + QStringList{u"source"_s});
    const qint64 maximum = registry.rowCount(ForeignTable) + 2;
    if (host.progress)
        host.progress(0, maximum);
    out.line(u" "_s);
    out.line(u" "_s);
    out.line(kBanner);
    out.line(u"-- "_s);
    out.line(u"-- Start of External Data entries..."_s);
    out.line(u"-- Grouped into sets of modules"_s);
    out.line(kBanner);
    out.line(u"-- "_s);

    ModuleTable modules(options.sourceMap);
    qint64 k = 0;
    while (reader.next()) {
        ++k;
        const QVariant source = reader.valueAt(at[5]);
        // A null source is shown as Unknown in the comment, but through valueText it reaches
        // PackToArray as an empty string.
        const QString shownSource = source.isNull() ? u"Unknown"_s : valueText(source);
        // One string of three lines joined by CR LF, so each record's comments stay with its
        // assignment inside the module text; OutputFile::line counts the embedded line feeds.
        const QString text = u"-- "_s + valueText(reader.valueAt(at[0])) + u" (Desc Name)"_s + u" Record "_s
                             + QString::number(k) + u"\r\n"_s + u"-- From source: "_s + shownSource + u"\r\n"_s
                             + assignment(phrase, reader, at);
        modules.PackToArray(valueText(source), text);
        if (host.progress)
            host.progress(qMin(k, maximum), maximum);
    }
    // Modules are written only after every row is read, so the foreign section follows the module
    // table's slot order rather than the rows' order.
    DumpFromArray(out, modules, options);
    if (host.progress)
        host.progress(maximum, maximum);
    out.line(u" "_s);
    return k;
}

} // namespace

// Reads the control database's Source table, ordered by its TEXT column, into module/text pairs;
// ExportCommand catches the db::DbException a failed read raises.
SourceMap loadSourceMap(const QString &controlDatabase)
{
    db::DataSource rows;
    rows.setConnectionText(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + controlDatabase
                           + u";Persist Security Info=False"_s);
    rows.setSelection(u"SELECT * FROM "_s + u"Source"_s + u"  ORDER BY TEXT"_s);
    rows.refresh();
    SourceMap map;
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
        map.append({rows.text(u"module"_s), rows.text(u"text"_s)});
    return map;
}

ExportResult ExportASN(const ExportOptions &options, const ExportHost &host)
{
    // Windows-1252 output; everything written inside the lambda is committed or discarded by
    // runWriter.
    return runWriter(options, OutputFile::Encoding::Cp1252, [&](OutputFile &out, ExportResult &result) {
        const RegistryTables registry(options.registryPath);
        // The trimmed phrase is prefixed only when appending to names was asked for.
        const QString phrase = options.appendToNames ? result.phraseUsed : QString();
        // The local module is opened whenever DE or MSG is selected, even if the registry lacks
        // those tables, so its BEGIN and END always pair.
        const bool local = options.tables[MsgTable] || options.tables[DeTable];
        QString localName;
        if (local) {
            const QString offered = u"TEST"_s;
            QString answer = offered;
            // Without a callback the offered TEST is used; an answer that trims to nothing becomes
            // Local.
            if (host.askModuleName) {
                answer = host.askModuleName(
                    u"Name your \"Local\" module..."_s,
                    {u"Entries in the External Table will be placed into modules according to thier source fields. For the local tables you must provide a name."_s,
                     u"What name for the module which the DE/DF/MSG tables will be exported into?"_s, QString(),
                     u"Looking at the source field of the first record entry suggests you should use: "_s + offered},
                    offered);
            }
            localName = TrimBlanks(answer);
            if (localName.isEmpty())
                localName = u"Local"_s;
        }
        const Stamp stamp = Stamp::now();
        out.line(u"-- "_s);
        out.line(u"-- Output of registry data into file:"_s);
        out.line(u"-- "_s + options.outputPath);
        out.line(u"-- in format need to operate on the ASN source files."_s);
        out.line(u"-- "_s);
        out.line(u"-- Run on "_s + productName() + u" Version "_s + productVersion() + u" "_s);
        out.line(u"-- From file: "_s + options.registryPath);
        out.line(u"-- This report was created on "_s + stamp.date + u"at "_s + stamp.time);
        out.line(u"-- ###################################################"_s);
        out.line(u"-- "_s);
        out.line(u"-- "_s);
        out.line(u"-- Run this file with a line like:"_s);
        out.line(u"-- asn1 source.txt -errorfile errs.txt -noun"_s);
        out.line(u"-- "_s);
        if (local) {
            out.line(u"-- The local module consisting of DEs / DFs and MSGs"_s);
            out.line(localName + u" DEFINITIONS AUTOMATIC TAGS::= BEGIN "_s);
            out.line(u" "_s);
        }
        if (options.tables[MsgTable] && registry.has(MsgTable)) {
            if (host.status)
                host.status(u"Step One, export ASN from MSGs and DFs..."_s);
            result.counts[MsgTable] = writeLocal(out, registry, MsgTable, phrase, host);
        }
        if (options.tables[DeTable] && registry.has(DeTable)) {
            if (host.status)
                host.status(u"Step Two, export ASN from DEs..."_s);
            result.counts[DeTable] = writeLocal(out, registry, DeTable, phrase, host);
            // The local stub is inserted only in the DE step, so with DEs unselected or absent the
            // local module gets none.
            if (options.appendStubs)
                appendStubFile(out, options.stubFolder, localName);
        }
        if (local) {
            out.line(u"END "_s);
            out.line(u"-- end of the "_s + localName + u" module."_s);
            out.line(u" "_s);
        }
        if (options.tables[ForeignTable] && registry.has(ForeignTable)) {
            if (host.status)
                host.status(u"Step Three, export ASN from Foreign DEs..."_s);
            result.counts[ForeignTable] = writeForeign(out, registry, phrase, options, host);
        }
        // The ASN stub file, ASNstubs.txt, comes after all modules.
        if (options.appendStubs)
            appendStubFile(out, options.stubFolder, u"ASN"_s);
        out.line(QString());
        const Stamp end = Stamp::now();
        out.line(u"-- End of file output at "_s + end.date + u" "_s + end.time);
    });
}

} // namespace tessera::exports
