/*
 * Writes the selected registry tables as plain XML in UTF-8 through runWriter. One root element
 * holds a wrapper element per table, and each wrapper holds one `element` per row, with one child
 * per non-Null column. WriteXMLRecords derives the child tag names once per table from its column
 * names and then writes the rows. ExportXML writes the header comments, each section's lead-in
 * lines and wrapper, and stores each section's row count.
 */
#include "ExportSupport.h"
#include "Writers.h"

#include "TextUtil.h"

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {

qint64 WriteXMLRecords(OutputFile &out, const RegistryTables &registry, RegistryTable table, const QString &phrase,
                       const ExportHost &host)
{
    db::TableReader reader = registry.read(table);
    // Only DESCRIPTIVE-NAME is required; a table without it raises ExportFailure and ends the
    // export.
    const std::vector<int> nameAt = registry.fieldIndexes(reader, table, {u"DESCRIPTIVE-NAME"_s});
    const QStringList names = reader.columnNames();
    QStringList openTags;
    QStringList closeTags;
    for (const QString &field : names) {
        // Built once per column: MakeTagName and ToNamespacePrefix first, then validXmlName, so
        // any column name yields a valid element name.
        const QString tag = validXmlName(ToNamespacePrefix(MakeTagName(field)));
        openTags.append(u"<"_s + tag + u">"_s);
        closeTags.append(u"</"_s + tag + u">"_s);
    }
    const qint64 maximum = registry.rowCount(table) + 2;
    if (host.progress)
        host.progress(0, maximum);
    qint64 k = 0;
    // Reused for every field line to avoid building a new string each time.
    QString line;
    while (reader.next()) {
        ++k;
        // qMin keeps the reported value from passing the maximum, even if more rows are read than
        // rowCount reported.
        if (host.progress)
            host.progress(qMin(k, maximum), maximum);
        out.line(u" "_s);
        // The phrase is joined to the name before escaping, so characters in either are made safe
        // for the attribute. RECORD is the 1-based row number within this table.
        out.line(u"<element  NAME=\""_s + xmlText(phrase + valueText(reader.valueAt(nameAt[0]))) + u"\" RECORD=\""_s
                 + QString::number(k) + u"\">"_s);
        for (int i = 0; i < names.size(); ++i) {
            const QVariant value = reader.valueAt(i);
            // A Null column writes no element at all, while empty text writes an empty element
            // pair.
            if (value.isNull())
                continue;
            line = openTags.at(i);
            line += xmlText(value.toString());
            line += closeTags.at(i);
            out.line(line);
        }
        out.line(u"</element>"_s);
    }
    out.line(u"  "_s);
    return k;
}

} // namespace

ExportResult ExportXML(const ExportOptions &options, const ExportHost &host)
{
    return runWriter(options, OutputFile::Encoding::Utf8, [&](OutputFile &out, ExportResult &result) {
        const RegistryTables registry(options.registryPath);
        const QString phrase = options.appendToNames ? result.phraseUsed : QString();
        const Stamp stamp = Stamp::now();
        out.line(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
        out.line(u" "_s);
        out.line(u"<!-- Output of registry data into file: -->"_s);
        out.line(u"<!-- "_s + commentText(options.outputPath) + u" -->"_s);
        out.line(u"<!-- in a simple XML format -->"_s);
        out.line(u" "_s);
        out.line(u"<!-- Taken from the orginal export script by Veltry  Dec 29th, 1999 -->"_s);
        out.line(u"<!-- Run on "_s + productName() + u" [Version "_s + productVersion() + u"] -->"_s);
        out.line(u"<!-- This report was created on "_s + commentText(stamp.date + u"at "_s + stamp.time) + u"  -->"_s);
        out.line(u"<!-- ################################################### -->"_s);
        out.line(u"<IEEE_Registry_Export>"_s);
        out.line(u" "_s);
        struct Section {
            RegistryTable table;
            QString step;
            QStringList before;
            QString open;
            QString close;
        };
        const Section sections[] = {
            {DeTable, u"Step One, create XML for DEs..."_s,
             {u" "_s, u"<!-- Start of Data Element (DE) entries...  -->"_s, u" "_s, u" "_s}, u"<DataElements> "_s,
             u"</DataElements> "_s},
            {MsgTable, u"Step Two, create XML for MSGs and DFs..."_s,
             {u"  "_s, u"<!-- Start of Messages and Data Frame entries...  -->"_s, u"  "_s, u" "_s},
             u"<MESSAGESandDFs> "_s, u"</MESSAGESandDFs> "_s},
            {ForeignTable, u"Step Three, create XML for Foreign DEs..."_s,
             {u" "_s, u"<!-- Start of Foriegn Data entries...  -->"_s, u" "_s, u" "_s}, u"<ForiegnElement> "_s,
             u"</ForiegnElement> "_s},
        };
        for (const Section &section : sections) {
            // A selected table that the file lacks is left out and counts 0.
            if (!options.tables[section.table] || !registry.has(section.table))
                continue;
            if (host.status)
                host.status(section.step);
            for (const QString &text : section.before)
                out.line(text);
            out.line(section.open);
            result.counts[section.table] = WriteXMLRecords(out, registry, section.table, phrase, host);
            out.line(u" "_s);
            out.line(section.close);
        }
        out.line(u"</IEEE_Registry_Export>"_s);
        out.line(u"<!-- END of the output -->"_s);
    });
}

} // namespace tessera::exports
