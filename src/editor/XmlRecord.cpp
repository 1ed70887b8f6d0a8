/*
 * Turns one registry row, read through a column reader, into what the XML editor shows, and turns
 * the editor's values back into the five column values to be written. readXmlRecord builds the
 * ASN.1 text from the name, type, rule and body columns and puts defaults in place of Null
 * columns. xmlColumnsToSave folds texts to plain characters and writes empty ones as Null. The two
 * column lists name the columns a row source reads and writes, and their order fixes positions
 * used elsewhere.
 */
#include "XmlRecord.h"

#include "RegistryColumns.h"
#include "TextUtil.h"

namespace tessera::editor {

using namespace Qt::StringLiterals;
namespace col = registry::col;

namespace {

QString textOf(const QVariant &value)
{
    // A Null column reads as an empty QString.
    return value.isNull() ? QString() : value.toString();
}

QVariant plainOrNull(const QString &text)
{
    const QString plain = ToPlainAscii(TrimSmart(text));
    // Text that is empty after trimming and folding becomes a null QVariant typed as a string, so
    // the column is stored as Null and not as an empty text; for example "   " gives Null.
    return plain.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(plain);
}

} // namespace

XmlRecordView readXmlRecord(const ColumnReader &row, bool messagesTable, bool readOnly)
{
    XmlRecordView view;
    const QVariant name = row(col::Asn1Name);
    if (!name.isNull()) {
        view.hasAsn = true;
        view.recordName = name.toString();
        if (messagesTable) {
            const QVariant body = row(col::MessageBody);
            // Data frames keep their type word ("SEQUENCE") in DATA-TYPE and only the braces
            // in the body; without the word the ASN.1 cannot be read at all.
            const QString type = textOf(row(col::DataType)).trimmed();
            const QString bodyText = body.isNull() ? QString() : body.toString();
            // With DATA-TYPE "SEQUENCE" and body "{ a INTEGER }" the text is "Name ::=  SEQUENCE {
            // a INTEGER }"; a body that already starts with "SEQUENCE" gets no second type word.
            const QString typeWord = type.isEmpty() || bodyText.trimmed().startsWith(type) ? QString() : type + u' ';
            view.asnText = view.recordName
                + (body.isNull() ? u" ::=  "_s + typeWord + u"-- No Body Present"_s : u" ::=  "_s + typeWord + bodyText);
            view.recordDataType = u"DF"_s;
        } else {
            const QVariant type = row(col::DataType);
            if (type.isNull()) {
                // With a Null DATA-TYPE, recordDataType stays empty and only one space follows
                // "::=".
                view.asnText = view.recordName + u" ::= "_s;
            } else {
                view.asnText = view.recordName + u" ::=  "_s + type.toString();
                view.recordDataType = type.toString();
            }
            // The rule is always appended after a space, so a Null rule leaves a trailing space.
            view.asnText += u' ' + textOf(row(col::ValidValueRule));
            const QVariant body = row(col::MessageBody);
            if (!body.isNull())
                view.asnText += u' ' + body.toString();
        }
    }
    view.tag = textOf(row(col::XmlTag));
    view.descriptiveName = textOf(row(col::DescriptiveName));
    const QVariant overwrite = row(col::OverwriteXml);
    // A Null overwrite flag counts as true and read-only forces false, but a Null schema below
    // turns it back on.
    view.autoUpdate = (overwrite.isNull() || overwrite.toBool()) && !readOnly;
    view.timestamp = textOf(row(col::XmlTimestamp));
    const QVariant baseType = row(col::BaseType);
    view.typeName = baseType.isNull() ? u"Unknown"_s : baseType.toString();
    const QVariant schema = row(col::XmlSchema);
    if (schema.isNull()) {
        // With no stored fragment the placeholder is shown and auto update is on, even for a
        // read-only registry.
        view.xmlText = NoXmlYet;
        view.autoUpdate = true;
    } else {
        view.xmlText = schema.toString();
    }
    return view;
}

XmlColumns xmlColumnsToSave(const QString &typeName, bool autoUpdate, const QString &xmlText, const QString &tag,
                            const QString &timestamp)
{
    XmlColumns columns;
    columns.baseType = plainOrNull(typeName);
    columns.overwrite = autoUpdate;
    columns.schema = plainOrNull(xmlText);
    columns.tag = plainOrNull(tag);
    // The timestamp skips plainOrNull, so an empty one is stored as an empty text, not Null.
    columns.timestamp = ToPlainAscii(TrimSmart(timestamp));
    return columns;
}

QStringList xmlReadColumns()
{
    // TableRows keeps each cached row in this order, so a column's position here is its index in
    // that row.
    return {col::Asn1Name,     col::DataType,        col::ValidValueRule, col::MessageBody, col::XmlTag,
            col::DescriptiveName, col::OverwriteXml, col::XmlTimestamp,   col::BaseType,    col::XmlSchema};
}

QStringList xmlWrittenColumns()
{
    // This order must match the value order in TableRows::saveXmlColumns and the SET placeholders
    // built from it.
    return {col::BaseType, col::OverwriteXml, col::XmlSchema, col::XmlTag, col::XmlTimestamp};
}

} // namespace tessera::editor
