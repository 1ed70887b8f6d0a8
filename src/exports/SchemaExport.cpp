/*
 * Builds one XML Schema file from the XML-SCHEMA fields of the selected registry tables, in UTF-8
 * through runWriter. First every fragment is read into memory, leaving out rows whose XML tag is
 * Null or "NONE". A TagPrefixer is then built over all fragments when a prefix applies. Next the
 * header, the namespaces template, each fragment and the bottom template are written, and each
 * fragment's first and last output line is recorded. When the output was committed and validation
 * is asked for, the written file is read back with the placeholder namespace replaced and checked
 * with Xerces. Each error line is mapped back to the fragment whose recorded range holds it.
 */
#include "ExportSupport.h"
#include "SchemaCheck.h"
#include "Writers.h"

#include "TemplateStore.h"
#include "TextUtil.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {

// firstLine and lastLine stay 0 until the fragment is written. Only written fragments are matched
// against error lines.
struct Fragment {
    RegistryTable table;
    QString entry;   // ASN1-NAME
    QString comment; // the descriptive-name comment line
    QVariant schema;
    qint64 firstLine = 0;
    qint64 lastLine = 0;
};

// Reads the fragments of one table; returns the number of rows read, skipped ones included.
qint64 WriteSchemaRecords(const RegistryTables &registry, RegistryTable table, QList<Fragment> &fragments,
                          const ExportHost &host)
{
    db::TableReader reader = registry.read(table);
    // Only these three columns are required; ASN1-NAME is looked up separately and may be missing,
    // which leaves the entry empty.
    const std::vector<int> at = registry.fieldIndexes(
        reader, table, {u"XML-TAG"_s, u"DESCRIPTIVE-NAME"_s, u"XML-SCHEMA"_s});
    const int asnAt = reader.columnIndex(u"ASN1-NAME"_s);
    const qint64 maximum = registry.rowCount(table) + 2;
    if (host.progress)
        host.progress(0, maximum);
    qint64 k = 0;
    while (reader.next()) {
        ++k;
        // Progress is reported only while k stays below rowCount + 2, so it never reaches the
        // maximum here.
        if (host.progress && maximum > k)
            host.progress(k, maximum);
        const QVariant tag = reader.valueAt(at[0]);
        // Skipped rows still count in k, so the table's count includes them.
        if (tag.isNull() || tag.toString() == u"NONE"_s)
            continue;
        const QVariant name = reader.valueAt(at[1]);
        // The schema is kept as a QVariant so that a Null field can be told apart from empty text
        // when writing.
        Fragment fragment{table, asnAt >= 0 ? valueText(reader.valueAt(asnAt)) : QString(), {}, reader.valueAt(at[2])};
        fragment.comment = name.isNull() ? u"<!-- No descriptive name -->"_s
                                         : u"<!-- Descriptive Name: "_s + commentText(MakeTagName(name.toString()))
                                               + u" -->"_s;
        fragments.append(fragment);
    }
    return k;
}

// Needs a whitespace character before "name" and a double-quoted value; capture 2 is the declared
// name.
const QRegularExpression kNameAttribute(uR"x((\s)name="([^"]*)")x"_s);

// With "Append to XML tags" every declared name gets the prefix, joined so that it stays one
// valid name ("Draft_Speed"), and every reference to one of these names gets it too.
class TagPrefixer {
public:
    // Collects the declared names from every fragment of every table, so a reference in one table
    // to a name declared in another is prefixed too.
    TagPrefixer(QString prefix, const QList<Fragment> &fragments) : m_prefix(std::move(prefix))
    {
        for (const Fragment &f : fragments) {
            const QString text = valueText(f.schema);
            for (auto it = kNameAttribute.globalMatch(text); it.hasNext();)
                m_declared.insert(it.next().captured(2));
        }
    }

    // With prefix "Draft" and "Speed" declared, ` name="Speed" type="Speed"` becomes `
    // name="Draft_Speed" type="Draft_Speed"`, while `type="xsd:string"` is left alone. Text
    // outside matched attributes is copied unchanged.
    QString apply(const QString &text) const
    {
        QString result;
        result.reserve(text.size() + 256);
        qsizetype from = 0;
        // One pass over both kinds of attribute, in text order.
        static const QRegularExpression kEither(
            uR"x((\s)(name|type|base|ref|itemType|substitutionGroup|memberTypes)="([^"]*)")x"_s);
        for (auto it = kEither.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            result += QStringView(text).sliced(from, m.capturedStart() - from);
            const QString attribute = m.captured(2);
            QString value = m.captured(3);
            if (attribute == u"name"_s) {
                value = joined(value);
            } else {
                // memberTypes and similar values can hold several names separated by spaces; each
                // one is handled on its own and the list is joined again with single spaces.
                QStringList parts = value.split(u' ');
                for (QString &part : parts)
                    part = reference(part);
                value = parts.join(u' ');
            }
            // Rebuilds the attribute with the whitespace character that preceded it and double
            // quotes.
            result += m.captured(1) + attribute + u"=\""_s + value + u'"';
            from = m.capturedEnd();
        }
        result += QStringView(text).sliced(from);
        return result;
    }

private:
    // validXmlName repairs any character that the join of prefix and name makes invalid.
    QString joined(const QString &name) const { return validXmlName(m_prefix + u'_' + name); }

    QString reference(const QString &value) const
    {
        const qsizetype colon = value.indexOf(u':');
        const QString space = colon >= 0 ? value.left(colon) : QString();
        const QString local = colon >= 0 ? value.mid(colon + 1) : value;
        // Names with the xsd prefix, and names not declared in any fragment, are returned
        // unchanged. Any other prefix is kept: "tns:Speed" becomes "tns:Draft_Speed".
        if (space == u"xsd"_s || !m_declared.contains(local))
            return value;
        return (colon >= 0 ? space + u':' : QString()) + joined(local);
    }

    QString m_prefix;
    QSet<QString> m_declared;
};

void checkWrittenSchema(const QString &path, const QList<Fragment> &fragments, ExportResult &result)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.schemaProblems.append({0, {}, {}, u"Cannot read the written schema "_s + path + u": "_s + file.errorString()});
        return;
    }
    QByteArray xsd = file.readAll();
    // The placeholder is the same text as kPlaceholderNamespace. It is replaced only in this
    // in-memory copy, and the file on disk keeps it.
    xsd.replace(QByteArray("xMY_NAMESPACEx"), QString::fromUtf16(kCheckNamespace).toUtf8());
    result.schemaChecked = true;
    for (const SchemaError &error : checkSchema(xsd)) {
        SchemaProblem problem{error.line, {}, {}, error.message};
        for (const Fragment &f : fragments) {
            // The first fragment whose range holds the line wins. Errors in the header, namespaces
            // or bottom lines match no fragment and keep an empty entry and table.
            if (error.line >= f.firstLine && error.line <= f.lastLine) {
                problem.entry = f.entry;
                problem.table = tableName(f.table);
                break;
            }
        }
        result.schemaProblems.append(problem);
    }
}

} // namespace

// The prefix of "Append to XML tags": the phrase without "_" and "-", as a tag name.
QString schemaPrefix(const QString &phrase)
{
    // "_" and "-" are removed after TrimSmart and before MakeTagName, so "My_Draft" reaches
    // MakeTagName as "MyDraft".
    QString prefix = TrimSmart(phrase);
    prefix.remove(u'_');
    prefix.remove(u'-');
    return MakeTagName(prefix);
}

ExportResult ExportSchema(const ExportOptions &options, const ExportHost &host)
{
    // Declared outside the writer so that the check after runWriter can read the line ranges
    // recorded while writing.
    QList<Fragment> fragments;
    ExportResult result =
        runWriter(options, OutputFile::Encoding::Utf8, [&](OutputFile &out, ExportResult &run) {
            const RegistryTables registry(options.registryPath);
            asn::TemplateStore templates(options.controlDatabase);
            const QString top = templates.GetXMLTemplate(u"top"_s);
            const QString namespaces = templates.GetXMLTemplate(u"namespaces"_s);
            const QString bottom = templates.GetXMLTemplate(u"bottom"_s);

            static const QString kSteps[] = {u"Step One, export XML for DEs..."_s,
                                             u"Step Two, export XML for MSGs and DFs..."_s,
                                             u"Step Three, export XML for Foreign DEs..."_s};
            // Where the fragments of each table written end.
            QList<qsizetype> tableEnds;
            // tableEnds gets one entry per table written, in this order. The write loop below uses
            // it to put a separator line after each table's fragments.
            for (RegistryTable table : {DeTable, MsgTable, ForeignTable}) {
                // A selected table that the file lacks is left out and counts 0.
                if (options.tables[table] && registry.has(table)) {
                    if (host.status)
                        host.status(kSteps[table]);
                    run.counts[table] = WriteSchemaRecords(registry, table, fragments, host);
                    tableEnds.append(fragments.size());
                }
            }

            // The prefixer is built only after every table has been read, so its set of declared
            // names is complete before any fragment is rewritten.
            const QString prefix = options.appendToTags ? schemaPrefix(options.phrase) : QString();
            std::optional<TagPrefixer> prefixer;
            if (!prefix.isEmpty())
                prefixer.emplace(prefix, fragments);

            const Stamp stamp = Stamp::now();
            const QString hashes = u"<!-- "_s + QString(70, u'#') + u" -->"_s;
            out.line(top);
            out.line(u" "_s);
            out.line(u"<!-- Output of XML portions of the registry data into file: -->"_s);
            out.line(u"<!-- "_s + commentText(options.outputPath) + u" -->"_s);
            out.line(u"<!-- in a complete XML schama with all entires -->"_s);
            out.line(u" "_s);
            out.line(u"<!-- Run on "_s + productName() + u" [Version "_s + productVersion() + u"] -->"_s);
            out.line(u"<!-- From node "_s + commentText(NodeStamp() + u" Created on "_s + stamp.date + u"at "_s + stamp.time)
                     + u"  -->"_s);
            out.line(u" "_s);
            out.line(u" "_s);
            out.line(u"<!--  --> "_s);
            out.line(hashes);
            out.line(u"<!--     You need to do a global replace on the strings \"xMY_NAMESPACEx\"  -->"_s);
            out.line(u"<!--  to set the name space for this file, then delete these comment lines. -->"_s);
            out.line(hashes);
            out.line(namespaces);
            out.line(u" "_s);
            // index carries on across tables, because tableEnds holds cumulative positions in
            // fragments.
            qsizetype index = 0;
            for (qsizetype end : tableEnds) {
                for (; index < end; ++index) {
                    Fragment &f = fragments[index];
                    // A fragment's range starts at its blank line, includes the comment line and
                    // ends at the last line written for its schema text.
                    f.firstLine = out.linesEnded() + 1;
                    out.line(u" "_s);
                    out.line(f.comment);
                    if (!f.schema.isNull()) {
                        const QString text = f.schema.toString();
                        out.line(prefixer ? prefixer->apply(text) : text);
                    }
                    f.lastLine = out.linesEnded();
                }
                out.line(u"  "_s);
            }
            out.line(bottom);
            out.line(u"<!-- END of the output -->"_s);
        });
    // The check runs only when the export succeeded, so the file it reads is this run's committed
    // output. Its outcome is appended to the completion line, with the error count.
    if (result.ok && options.validateSchema) {
        checkWrittenSchema(options.outputPath, fragments, result);
        result.completion += result.schemaProblems.isEmpty()
                                 ? u"  The schema loads in an XML Schema processor."_s
                                 : u"  The schema does not load in an XML Schema processor: "_s
                                       + QString::number(result.schemaProblems.size())
                                       + (result.schemaProblems.size() == 1 ? u" error."_s : u" errors."_s);
    }
    return result;
}

} // namespace tessera::exports
