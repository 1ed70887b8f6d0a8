/*
 * Turns one registry entry into a section of a Word report. fieldSlots pairs each database column
 * name with a string member of EntryRecord, and that one table drives columnNames, lookup by
 * column, and LoadEntry. LoadEntry fills a record from any column-to-value function, printing null
 * as empty text and dates in an M/d/yyyy form. WriteEntryReport then types the record into a
 * WordDocument in a fixed order: a numbered, bordered heading, labelled paragraphs through
 * AppendData, the ASN.1 code line, an optional XML representation, the optional fields that have
 * text, and the registration line. Each writer first moves to the end with EndKey and sets its own
 * style, so each appends after the last.
 */
#include "EntryReport.h"

#include "DataSource.h"
#include "RegistryEntry.h"
#include "WordDocument.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace tessera::reports {

namespace {

// The pointer-to-member lets one table both read and write the field of any record.
struct FieldSlot {
    QString column;
    QString EntryRecord::*member;
};

const std::vector<FieldSlot> &fieldSlots()
{
    // Built once on first use. field compares these names exactly, so lookups must use the same
    // spelling, mixed case included.
    static const std::vector<FieldSlot> table = {
        {u"DESCRIPTIVE-NAME"_s, &EntryRecord::descriptiveName},
        {u"DESCRIPTIVE-NAME-CONTEXT"_s, &EntryRecord::descriptiveNameContext},
        {u"DEFINITION"_s, &EntryRecord::definition},
        {u"ASN1-NAME"_s, &EntryRecord::asn1Name},
        {u"REMARKS"_s, &EntryRecord::remarks},
        {u"DATA-TYPE"_s, &EntryRecord::dataType},
        {u"Formula"_s, &EntryRecord::formula},
        {u"SYNONYMOUS-DESCRIPTIVE-NAME"_s, &EntryRecord::synonymousDescriptiveName},
        {u"SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT"_s, &EntryRecord::synonymousDescriptiveNameContext},
        {u"REPRESENTATION-LAYOUT"_s, &EntryRecord::representationLayout},
        {u"REPRESENTATION-CLASS-TERM"_s, &EntryRecord::representationClassTerm},
        {u"XML-SCHEMA"_s, &EntryRecord::xmlSchema},
        {u"XML-TAG"_s, &EntryRecord::xmlTag},
        {u"XML-TIMESTAMP"_s, &EntryRecord::xmlTimestamp},
        {u"UNITS"_s, &EntryRecord::units},
        {u"DATACONCEPT-IDENTIFIER"_s, &EntryRecord::dataConceptIdentifier},
        {u"DATACONCEPT-VERSION"_s, &EntryRecord::dataConceptVersion},
        {u"REGISTRATION-STATUS"_s, &EntryRecord::registrationStatus},
        {u"DRCCC-COMMENTS"_s, &EntryRecord::drcccComments},
        {u"HARMONIZATION-NOTES"_s, &EntryRecord::harmonizationNotes},
        {u"DOCUMENT-ORDERING"_s, &EntryRecord::documentOrdering},
        {u"DATACONCEPT-TYPE"_s, &EntryRecord::dataConceptType},
        {u"FADD-ID"_s, &EntryRecord::faddId},
        {u"BASE-TYPE"_s, &EntryRecord::baseType},
        {u"CLASSIFICATION-SCHEME-NAME"_s, &EntryRecord::classificationSchemeName},
        {u"CLASSIFICATION-SCHEME-VERSION"_s, &EntryRecord::classificationSchemeVersion},
        {u"CLASS-NAME"_s, &EntryRecord::className},
        {u"CONFIGURATION-BASE-LINE"_s, &EntryRecord::configurationBaseLine},
        {u"CONSTRAINTS"_s, &EntryRecord::constraints},
        {u"Keyword"_s, &EntryRecord::keyword},
        {u"LAST-CHANGE-DATE"_s, &EntryRecord::lastChangeDate},
        {u"LAST-CHANGE-USER"_s, &EntryRecord::lastChangeUser},
        {u"MESSAGE-BODY"_s, &EntryRecord::messageBody},
        {u"VALID-VALUE-RULE"_s, &EntryRecord::validValueRule},
        {u"MESSAGE-INSTANCE-IDENTIFIER"_s, &EntryRecord::messageInstanceIdentifier},
        {u"OVERWRITE-XML"_s, &EntryRecord::overwriteXml},
        {u"REFERENCE-VALUE-DOMAIN"_s, &EntryRecord::referenceValueDomain},
        {u"RELATED-DATA-CONCEPT"_s, &EntryRecord::relatedDataConcept},
        {u"RELATIONSHIP-TYPE"_s, &EntryRecord::relationshipType},
        {u"SECURITY-CLASS"_s, &EntryRecord::securityClass},
        {u"source"_s, &EntryRecord::source},
        {u"STEWARD-ORGANIZATION-NAME"_s, &EntryRecord::stewardOrganizationName},
        {u"SUBMITTER-ORGANIZATION-NAME"_s, &EntryRecord::submitterOrganizationName},
        {u"SYMBOLIC-NAME"_s, &EntryRecord::symbolicName},
        {u"SYMBOLIC-NAME-USAGE"_s, &EntryRecord::symbolicNameUsage},
        {u"TimeStamp"_s, &EntryRecord::timeStamp},
        {u"User"_s, &EntryRecord::user},
        {u"View"_s, &EntryRecord::view},
    };
    return table;
}

// A date as the record editor shows it, as the registry's Windows tools wrote a date as
// text ("M/d/yyyy h:mm:ss AM", the date alone at midnight); text that is no date stays.
QString generalDateText(const QVariant &value)
{
    // A QDateTime value is used as is and a QDate becomes its midnight. Any other value is tried
    // as text, first as "yyyy-MM-dd HH:mm:ss" and then as ISO 8601.
    QDateTime at = value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
    if (value.typeId() == QMetaType::QDate)
        at = value.toDate().startOfDay();
    const QString text = value.toString();
    if (!at.isValid())
        at = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return text;
    const QLocale c = QLocale::c();
    // The C locale keeps the month-first order and the AM/PM marker independent of the user's
    // locale. Month, day and hour carry no leading zeros, so a time of 14:07:09 prints as "2:07:09
    // PM", and a value at exactly midnight prints its date alone.
    return at.time() == QTime(0, 0) ? c.toString(at.date(), u"M/d/yyyy"_s) : c.toString(at, u"M/d/yyyy h:mm:ss AP"_s);
}

// A stored value as the report prints it: Null is the empty text.
QString valueText(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    // Only columns the registry marks as dates get date formatting; every other value prints as
    // QVariant's text.
    if (registry::valueKindOf(column) == registry::ValueKind::Date)
        return generalDateText(value);
    return value.toString();
}

// Neither empty nor the number zero as text: an identifier that was actually given.
bool isGiven(const QString &value)
{
    // "" and "0" count as absent, while "00" or " 0" count as given.
    return !value.isEmpty() && value != u"0"_s;
}

void writeHeading(WordDocument &doc, const EntryRecord &entry, int n)
{
    // The heading is three typed runs in one paragraph, "#<n> Desc. Name: <name>  (<type>)".
    // Border and background are switched back after the paragraph end, so they are not left on for
    // what the next writer types.
    doc.EndKey();
    doc.SetStyle(u"Heading 2"_s);
    doc.SetParagraphBorder(true);
    doc.SetCharacterBackground(wdColor::Gray10);
    doc.TypeText(u"#"_s + QString::number(n) + u' ');
    doc.TypeText(u"Desc. Name: "_s + entry.descriptiveName);
    doc.TypeText(u"  ("_s + entry.dataConceptType + u')');
    doc.TypeParagraph();
    doc.SetCharacterBackground(wdColor::Automatic);
    doc.SetParagraphBorder(false);
}

void writeBoldParagraph(WordDocument &doc, const QString &boldText)
{
    doc.EndKey();
    doc.SetStyle(u"Normal"_s);
    doc.SetBold(true);
    doc.TypeText(boldText);
    doc.SetBold(false);
    doc.TypeParagraph();
}

void writeCodeLine(WordDocument &doc, const EntryRecord &entry)
{
    // Builds "<asn1Name> ::= <dataType> <validValueRule> <body>". A missing name gets a
    // placeholder, and with no data type a blank stands in and validValueRule is left out. For
    // "Speed", "INTEGER", "(0..100)" and no body this gives "Speed ::= INTEGER (0..100) ",
    // trailing blank included.
    QString code = entry.asn1Name.isEmpty() ? u"ANS1 Name MISSING"_s : entry.asn1Name;
    code += u" ::= "_s;
    code += entry.dataType.isEmpty() ? u" "_s : entry.dataType + u' ' + entry.validValueRule;
    code += u' ';
    if (!entry.messageBody.isEmpty())
        code += entry.messageBody;
    doc.EndKey();
    doc.SetStyle(u"Code"_s);
    doc.TypeText(code);
    doc.TypeParagraph();
}

bool showsXml(const EntryRecord &entry)
{
    // Shown only when the tag is not exactly "NONE" and the schema text is present and contains
    // neither marker phrase.
    return entry.xmlTag != u"NONE"_s && !entry.xmlSchema.isEmpty()
           && !entry.xmlSchema.contains(u"template is not yet ready"_s)
           && !entry.xmlSchema.contains(u"entry is not complete"_s);
}

void writeRegistration(WordDocument &doc, const EntryRecord &entry)
{
    const bool inSdo = isGiven(entry.faddId);
    const bool inIts = isGiven(entry.dataConceptIdentifier);
    // Nothing is written when neither identifier is given; otherwise one paragraph holds a bold
    // label followed by the SDO part, the ITS part, or both.
    if (!inSdo && !inIts)
        return;
    doc.EndKey();
    doc.SetStyle(u"Normal"_s);
    doc.SetBold(true);
    doc.TypeText(u"Registration: "_s);
    doc.SetBold(false);
    if (inSdo)
        doc.TypeText(u"In the SDO registry: "_s + entry.faddId + u". "_s);
    if (inIts) {
        doc.TypeText(u"In the ITS registry: "_s + entry.dataConceptIdentifier + u" with revision "_s
                     + entry.dataConceptVersion);
        // The ITS sentence ends with the status when one is given, else with a bare full stop.
        if (isGiven(entry.registrationStatus))
            doc.TypeText(u", at a registraton level of "_s + entry.registrationStatus + u". "_s);
        else
            doc.TypeText(u". "_s);
    }
    doc.TypeParagraph();
}

} // namespace

const QStringList &EntryRecord::columnNames()
{
    // Built once from the table, so the order of column names follows fieldSlots.
    static const QStringList names = [] {
        QStringList list;
        for (const FieldSlot &slot : fieldSlots())
            list << slot.column;
        return list;
    }();
    return names;
}

QString *EntryRecord::field(const QString &column)
{
    // Matches the exact column name; nullptr for an unknown column. The pointer refers into this
    // record and is valid while the record lives.
    for (const FieldSlot &slot : fieldSlots()) {
        if (slot.column == column)
            return &(this->*slot.member);
    }
    return nullptr;
}

EntryRecord LoadEntry(const std::function<QVariant(const QString &column)> &valueOf)
{
    EntryRecord entry;
    // valueOf is asked for every column once per call, and each answer goes through valueText.
    for (const FieldSlot &slot : fieldSlots())
        entry.*slot.member = valueText(slot.column, valueOf(slot.column));
    return entry;
}

EntryRecord LoadEntry(const db::DataSource &list)
{
    return LoadEntry([&list](const QString &column) {
        // Columns the data source lacks read as a null QVariant, and so become empty text.
        return list.hasColumn(column) ? list.value(column) : QVariant();
    });
}

void AppendData(WordDocument &doc, const QString &title, const QString &text, bool twoLine, bool force, int colour)
{
    // Nothing is written for empty text unless force is set; a forced empty value prints "[ No
    // text entered. ]".
    if (text.isEmpty() && !force)
        return;
    doc.EndKey();
    doc.SetStyle(u"Normal"_s);
    doc.SetBold(true);
    doc.TypeText(title + u": "_s);
    doc.SetBold(false);
    // twoLine ends the paragraph after the bold title, so the text starts a paragraph of its own.
    if (twoLine)
        doc.TypeParagraph();
    doc.TypeText(text.isEmpty() ? u"[ No text entered. ]"_s : text);
    // A colour other than Automatic adds two blanks and a four-underscore swatch in that
    // background; the background is reset before the paragraph end.
    if (colour != wdColor::Automatic) {
        doc.TypeText(u"  "_s);
        doc.SetCharacterBackground(colour);
        doc.TypeText(u"____"_s);
        doc.SetCharacterBackground(wdColor::Automatic);
    }
    doc.TypeParagraph();
}

void WriteEntryReport(WordDocument &doc, EntryRecord &entry, int n)
{
    // Replaced in the caller's record itself, since entry is taken by reference.
    if (entry.descriptiveName.isEmpty())
        entry.descriptiveName = u"Descriptive Name Missing"_s;
    writeHeading(doc, entry, n);

    AppendData(doc, u"Descriptive Name Context"_s, entry.descriptiveNameContext, false, true, wdColor::Automatic);
    // Forced, so the line always appears; with neither date nor user it reads " by .".
    AppendData(doc, u"Last Change"_s, entry.lastChangeDate + u" by "_s + entry.lastChangeUser + u'.', false, true,
               wdColor::Automatic);
    AppendData(doc, u"Definition"_s, entry.definition, false, true, wdColor::Automatic);

    writeBoldParagraph(doc, u"ASN.1 Representation: [Name, Data Type, Valid Value Rule or Body]"_s);
    writeCodeLine(doc, entry);

    AppendData(doc, u"Clase Name"_s, entry.className, false, true, wdColor::BrightGreen);
    AppendData(doc, u"Class Schema"_s,
               entry.classificationSchemeName + u" and Version "_s + entry.classificationSchemeVersion, false, true,
               wdColor::BrightGreen);
    AppendData(doc, u"Steward and Submitter"_s,
               entry.stewardOrganizationName + u" and "_s + entry.submitterOrganizationName, false, true,
               wdColor::LightBlue);
    AppendData(doc, u"Configuration Baseline"_s, entry.configurationBaseLine, false, true, wdColor::Automatic);

    if (showsXml(entry)) {
        doc.EndKey();
        doc.WriteXmlRepresentation(entry.xmlSchema);
    }

    const std::pair<QString, const QString *> optional[] = {
        {u"Formula"_s, &entry.formula},
        {u"Unit of Measure"_s, &entry.units},
        {u"Reference Value Domain"_s, &entry.referenceValueDomain},
        {u"Constraints"_s, &entry.constraints},
        {u"User"_s, &entry.user},
        {u"View"_s, &entry.view},
        {u"Related Data"_s, &entry.relatedDataConcept},
        {u"Keywords"_s, &entry.keyword},
        {u"Synonymous Descriptive Names"_s, &entry.synonymousDescriptiveName},
    };
    // Optional fields appear in this order and only when they hold text (force is false).
    for (const auto &[title, value] : optional)
        AppendData(doc, title, *value, false, false, wdColor::Automatic);

    // Remarks and Source always appear. Comments and harmonization notes appear only when they
    // have text, and the comments start a paragraph of their own.
    AppendData(doc, u"Remarks"_s, entry.remarks, false, true, wdColor::Automatic);
    writeRegistration(doc, entry);
    AppendData(doc, u"Source"_s, entry.source, false, true, wdColor::Automatic);
    AppendData(doc, u"Comments Submitted were"_s, entry.drcccComments, true, false, wdColor::Automatic);
    AppendData(doc, u"Harmonization Notes"_s, entry.harmonizationNotes, false, false, wdColor::Automatic);
}

} // namespace tessera::reports
