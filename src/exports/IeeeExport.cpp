/*
 * Writes the registry tables as a tagged text listing, one "TAG: value <End>" line per field, in
 * CP1252 through runWriter. ExportIEEE writes a commented header, then visits the DE, message and
 * foreign tables in that order. For each one that is both selected and present it calls
 * writeSection, which writes the section's comment header and then one block per row and returns
 * the number of rows. writeSection finds its field positions in kTags order followed by the
 * identifier and the version, so the indexes it uses depend on that order. runExport picks the
 * writer for a format.
 */
#include "ExportSupport.h"
#include "Writers.h"

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {

// The tag lines of an entry in their order, with the field each is written from.
struct TagField {
    const char16_t *tag;
    const char16_t *field;
};
// The order here is both the output order of the tag lines and the order of positions in
// writeSection's `at`. writeSection reads index 1 as DESCRIPTIVE-NAME and index 13 as ASN1-NAME,
// so inserting or moving an entry ahead of those breaks the name lines and where the phrase goes.
constexpr TagField kTags[] = {
    {u"DATA CONCEPT TYPE: ", u"DATACONCEPT-TYPE"},
    {u"DESCRIPTIVE NAME: ", u"DESCRIPTIVE-NAME"},
    {u"DESCRIPTIVE NAME CONTEXT: ", u"DESCRIPTIVE-NAME-CONTEXT"},
    {u"SYNONYMOUS DESCRIPTIVE NAME: ", u"SYNONYMOUS-DESCRIPTIVE-NAME"},
    {u"SYNONYMOUS DESCRIPTIVE NAME CONTEXT: ", u"SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT"},
    {u"CLASS NAME: ", u"CLASS-NAME"},
    {u"CLASSIFICATION SCHEME NAME: ", u"CLASSIFICATION-SCHEME-NAME"},
    {u"CLASSIFICATION SCHEME VERSION: ", u"CLASSIFICATION-SCHEME-VERSION"},
    {u"KEYWORD: ", u"Keyword"},
    {u"REMARKS: ", u"REMARKS"},
    {u"USER: ", u"User"},
    {u"FADD_ID: ", u"FADD-ID"},
    {u"DEFINITION: ", u"DEFINITION"},
    {u"ASN1 NAME: ", u"ASN1-NAME"},
    {u"DATA TYPE: ", u"DATA-TYPE"},
    {u"MESSAGE BODY: ", u"MESSAGE-BODY"},
    {u"VALID VALUE RULE: ", u"VALID-VALUE-RULE"},
    {u"SECURITY CLASS: ", u"SECURITY-CLASS"},
    {u"STEWARD ORGANIZATION NAME: ", u"STEWARD-ORGANIZATION-NAME"},
    {u"VIEW:", u"View"},
    {u"UNIT OF MEASURE: ", u"UNITS"},
    {u"HARMONIZATION NOTES: ", u"HARMONIZATION-NOTES"},
    {u"REFERENCE VALUE DOMAIN: ", u"REFERENCE-VALUE-DOMAIN"},
    {u"CONFIGURATION BASELINE: ", u"CONFIGURATION-BASE-LINE"},
    {u"FORMULA: ", u"Formula"},
    {u"SOURCE: ", u"source"},
    {u"SYMBOLIC NAME USAGE: ", u"SYMBOLIC-NAME-USAGE"},
    {u"CONSTRAINTS: ", u"CONSTRAINTS"},
};
// Also the position in `at` where the identifier field sits; the version field follows at
// kTagCount + 1.
constexpr int kTagCount = int(std::size(kTags));

// A registry identifier as a whole number; an empty or non-numeric one counts as 0.
qint64 identifierOf(const QVariant &value)
{
    bool ok = false;
    // Surrounding blanks are trimmed before parsing: " 42 " gives 42, while "12abc" or an empty
    // value fails to parse and gives 0.
    const qint64 number = valueText(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// kTitles is indexed by the table value, so the table must be one of the three values 0 to 2.
// Returns the rows read, which is the section's count.
qint64 writeSection(OutputFile &out, const RegistryTables &registry, RegistryTable table,
                    const ExportOptions &options, const QString &phrase, const ExportHost &host)
{
    static const QString kTitles[] = {u"# Start of Data Element (DE) entries..."_s,
                                      u"# Start of Messages and Data Frame entries..."_s,
                                      u"# Start of Foriegn Data entries..."_s};
    db::TableReader reader = registry.read(table);
    QStringList fields;
    for (const TagField &t : kTags)
        fields.append(QString::fromUtf16(t.field));
    const QString kIdentifier = u"DATACONCEPT-IDENTIFIER"_s;
    fields << kIdentifier << u"DATACONCEPT-VERSION"_s;
    // Every tag field, the identifier and the version must exist. One missing column raises
    // ExportFailure and ends the whole export, not just this section.
    const std::vector<int> at = registry.fieldIndexes(reader, table, fields);
    const int nameAt = at[1];
    const int asnAt = at[13];

    // The maximum is one more than the row count, but this function only reports the starting
    // point 0.
    if (host.progress)
        host.progress(0, registry.rowCount(table) + 1);

    if (table == ForeignTable) {
        out.line(u"# WARNING"_s);
        out.line(u"# In general you should not load other stewards registry entires this way"_s);
        out.line(u"# If an element is foreign, then it is registered elsewhere and you are"_s);
        out.line(u"# re-using it in your own work.  There is no need to add to the regsitry"_s);
        out.line(u"# as the entry will already be present. "_s);
        out.line(u"# WARNING"_s);
    }
    out.line(u"# "_s);
    out.line(kTitles[table]);
    out.line(u"# "_s);
    // Lists every column of the table, including columns that no tag line writes.
    for (const QString &name : reader.columnNames())
        out.line(u"# Field Name "_s + name);
    out.line(u" "_s);

    qint64 k = 0;
    while (reader.next()) {
        ++k;
        // The "# next record" separator goes only between records, never before the first one.
        if (k > 1) {
            out.line(u" "_s);
            out.line(u"# next record"_s);
        }
        out.line(u" "_s);
        out.line(u" "_s);
        const QString name = valueText(reader.valueAt(nameAt));
        out.line(u"# Name ---> "_s + name + u" (Desc Name)"_s);
        out.line(u"# Name ---> "_s + valueText(reader.valueAt(asnAt)) + u" (ASN1),  Record "_s + QString::number(k));
        // The identifier lines are written only when matchIds is set and the identifier parses to
        // a non-zero number. The version line is written with a leading "#", as a comment.
        if (options.matchIds) {
            const QVariant id = reader.valueAt(at[kTagCount]);
            if (identifierOf(id) != 0) {
                out.line(u"DATA CONCEPT IDENTIFIER: "_s + valueText(id) + u" <End>"_s);
                out.line(u"#DATA CONCEPT VERSION: "_s + valueText(reader.valueAt(at[kTagCount + 1])) + u" <End>"_s);
            }
        }
        for (int i = 0; i < kTagCount; ++i) {
            QString value = valueText(reader.valueAt(at[i]));
            // Only the descriptive name (index 1) gets the phrase. An empty phrase leaves every
            // value unchanged.
            if (i == 1 && !phrase.isEmpty())
                value.prepend(phrase);
            // A Null field becomes empty text, so every tag line is written for every row, even
            // when its field is empty.
            out.line(QString::fromUtf16(kTags[i].tag) + value + u" <End>"_s);
        }
    }
    out.line(u"# "_s);
    return k;
}

} // namespace

ExportResult ExportIEEE(const ExportOptions &options, const ExportHost &host)
{
    return runWriter(options, OutputFile::Encoding::Cp1252, [&](OutputFile &out, ExportResult &result) {
        const RegistryTables registry(options.registryPath);
        // The phrase comes from the result that runWriter passes in, and only when appendToNames
        // is set; otherwise it is empty and writeSection adds nothing.
        const QString phrase = options.appendToNames ? result.phraseUsed : QString();
        const Stamp stamp = Stamp::now();
        out.line(u"# "_s);
        out.line(u"# Output of registry data into file:"_s);
        out.line(u"# "_s + options.outputPath);
        out.line(u"# in the File format needed for uploading to the IEEE ITS DR"_s);
        out.line(u"# "_s);
        out.line(u"# Revised to use the Rev 0.4.xx access feild names"_s);
        out.line(u" "_s);
        out.line(u"# Run on "_s + productName() + u" [Version "_s + productVersion() + u"] "_s);
        out.line(u"# "_s);
        out.line(u"# --- "_s);
        out.line(u"# This report was created on "_s + stamp.date + u"at "_s + stamp.time);
        out.line(u"# ###################################################"_s);
        for (int i = 0; i < 3; ++i)
            out.line(u"# "_s);
        static const QString kSteps[] = {u"Step One, export DEs..."_s,
                                         u"Step Two, export Messages and Data Frames..."_s,
                                         u"Step Three, export foriegn elements..."_s};
        // A table that is unselected or absent from the file gets no section, and this loop writes
        // no count for it.
        for (RegistryTable table : {DeTable, MsgTable, ForeignTable}) {
            if (!options.tables[table] || !registry.has(table))
                continue;
            if (host.status)
                host.status(kSteps[table]);
            result.counts[table] = writeSection(out, registry, table, options, phrase, host);
        }
        out.line(u"# "_s);
        out.line(u"# "_s);
        out.line(u"# END of the output"_s);
    });
}

// The Schema case breaks out to the call after the switch, so any value the switch does not list
// also goes to ExportSchema.
ExportResult runExport(ExportFormat format, const ExportOptions &options, const ExportHost &host)
{
    switch (format) {
    case ExportFormat::Ieee:
        return ExportIEEE(options, host);
    case ExportFormat::Asn:
        return ExportASN(options, host);
    case ExportFormat::Xml:
        return ExportXML(options, host);
    case ExportFormat::Schema:
        break;
    }
    return ExportSchema(options, host);
}

} // namespace tessera::exports
