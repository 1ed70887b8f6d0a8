/*
 * Holds the registry's fixed knowledge about its columns: the full entry-list layout and headings,
 * each column's value kind, which column holds a record kind's ASN.1 body, the starting values of
 * a new entry, and the conversion of shown text into the value saved. The lookup tables are built
 * once, on first use, and kept for the life of the program. The save helpers turn an empty result
 * into Null, so a blank field is stored as Null rather than as empty text.
 */
#include "RegistryEntry.h"

#include "TextUtil.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace tessera::registry {

namespace col {

const QStringList &layoutColumns()
{
    // Built on the first call and returned by reference after that. The names here are all
    // capitals, while some col constants are not ("Formula", "Keyword", "source", "User"), so
    // matching the two needs a case-insensitive comparison.
    static const QStringList columns = {
        FaddIdExtension,
        QStringLiteral("DESCRIPTIVE-NAME"),
        QStringLiteral("DEFINITION"),
        QStringLiteral("ASN1-NAME"),
        QStringLiteral("DATA-TYPE"),
        QStringLiteral("VALID-VALUE-RULE"),
        QStringLiteral("MESSAGE-BODY"),
        QStringLiteral("REMARKS"),
        QStringLiteral("FORMULA"),
        QStringLiteral("CLASS-NAME"),
        QStringLiteral("KEYWORD"),
        QStringLiteral("DESCRIPTIVE-NAME-CONTEXT"),
        QStringLiteral("SOURCE"),
        QStringLiteral("SOURCE-STD"),
        QStringLiteral("DATACONCEPT-IDENTIFIER"),
        QStringLiteral("DATACONCEPT-VERSION"),
        QStringLiteral("REPRESENTATION-CLASS-TERM"),
        QStringLiteral("VALUE-DOMAIN"),
        QStringLiteral("RELATED-DATA-CONCEPT"),
        QStringLiteral("RELATIONSHIP-TYPE"),
        QStringLiteral("SYNONYMOUS-DESCRIPTIVE-NAME"),
        QStringLiteral("SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT"),
        QStringLiteral("CONFIGURATION-BASE-LINE"),
        QStringLiteral("VIEW(NOT REQUIRED FOR FADDS)"),
        QStringLiteral("LAST-CHANGE-DATE"),
        QStringLiteral("LAST-CHANGE-USER"),
        QStringLiteral("CLASSIFICATION-SCHEME-NAME"),
        QStringLiteral("CLASSIFICATION-SCHEME-VERSION"),
        QStringLiteral("ENTITY"),
        QStringLiteral("REGISTRAR-ORGANIZATION-NAME"),
        QStringLiteral("REGISTRAR-PHONE-NUMBER"),
        QStringLiteral("STEWARD-ORGANIZATION-NAME"),
        QStringLiteral("STEWARD-PHONE-NUMBER"),
        QStringLiteral("SUBMITTER-ORGANIZATION-NAME"),
        QStringLiteral("SUBMITTER-PHONE-NUMBER"),
        QStringLiteral("USER"),
        QStringLiteral("VALID-VALUE-LIST"),
        QStringLiteral("PROPERTY"),
        QStringLiteral("SECURITY-CLASS"),
        QStringLiteral("REGISTRATION-STATUS"),
        QStringLiteral("DATE-REGISTERED"),
        QStringLiteral("RELEVANT-GROUPS"),
        QStringLiteral("DATACONCEPT-TYPE"),
        QStringLiteral("SYMBOLIC-NAME"),
        QStringLiteral("SYMBOLIC-NAME-USAGE"),
        QStringLiteral("CONSTRAINTS"),
        QStringLiteral("EXTERNALINTERNAL-NAME"),
        QStringLiteral("PERSON-RESPONSIBLE(FADD)"),
        QStringLiteral("MESSAGE-IDENTIFIER"),
        QStringLiteral("METADATA-SOURCE"),
        QStringLiteral("REPRESENTATION-LAYOUT"),
        QStringLiteral("PRIORITY"),
        QStringLiteral("FREQUENCY"),
        QStringLiteral("MESSAGE-LENGTH"),
        QStringLiteral("COMPILATION"),
        QStringLiteral("MESSAGE-INSTANCE-IDENTIFIER"),
        QStringLiteral("MESSAGE-SUPERCEDES"),
        QStringLiteral("COST"),
        QStringLiteral("GRADE"),
        QStringLiteral("INTEGRITY"),
        QStringLiteral("LATENCY"),
        QStringLiteral("REFERENCS"),
        QStringLiteral("RETRY"),
        QStringLiteral("RETURN-RECEIPT"),
        QStringLiteral("SESSIONS"),
        QStringLiteral("MESSAGE-SUBJECT"),
        QStringLiteral("MESSAGE-KEYWORDS"),
        QStringLiteral("TIMESTAMP"),
        QStringLiteral("TIMESTAMPED-RETURN-RECEIPT"),
        QStringLiteral("TRACEABILITY"),
        QStringLiteral("TRANSMITTER"),
        QStringLiteral("VALID-TIME-PERIOD"),
        QStringLiteral("MESSAGE-MODE"),
        QStringLiteral("VALID-VALUE-RANGE(OBSOLETE)"),
        QStringLiteral("INTERNAL-REPRESENTATION-LAYOUT(OBSOLETE; NOW REPRESENTATION LAYO"),
        QStringLiteral("INTERNAL-LAYOUT-MAXIMUM-SIZE(OBSOLETE)"),
        QStringLiteral("INTERNAL-LAYOUT-MINIMUM-SIZE(OBSOLETE)"),
        QStringLiteral("EXTERNALINTERNAL-NAME(OBSOLETE REPLACED BY SYMBOLIC NAME)"),
        QStringLiteral("USAGE(OBSOLETE; REPLACED BY SYMBOLIC NAME"),
        QStringLiteral("TEMPA"),
    };
    return columns;
}

QString layoutHeading(const QString &column)
{
    // Only the exact FaddIdExtension text is renamed; every other column, in any letter case, is
    // its own heading.
    return column == FaddIdExtension ? QStringLiteral("FADD ID") : column;
}

} // namespace col

ValueKind valueKindOf(const QString &column)
{
    static const QHash<QString, ValueKind> kinds = [] {
        QHash<QString, ValueKind> k;
        for (const QString &c : {col::Definition, col::ValidValueRule, col::MessageBody, col::Keyword,
                                 col::Formula, col::Remarks, col::HarmonizationNotes, col::XmlSchema})
            k.insert(c.toUpper(), ValueKind::LongText);
        for (const QString &c : {col::DataConceptIdentifier, col::DataConceptVersion})
            k.insert(c, ValueKind::Number);
        k.insert(col::LastChangeDate, ValueKind::Date);
        k.insert(col::OverwriteXml, ValueKind::YesNo);
        return k;
    }();
    // Example: "formula" and "FORMULA" both find LongText; "UNITS", which the table lacks, gives
    // Text.
    return kinds.value(column.toUpper(), ValueKind::Text);
}

bool isValueRuleKind(const QString &kindText)
{
    // An empty kind counts as a value rule, so a record with no DATACONCEPT-TYPE keeps its body in
    // VALID-VALUE-RULE.
    return kindText.isEmpty() || kindText == kind::ValueDomain || kindText == kind::DataElement
        || kindText == kind::GenericPropertyDomain || kindText == kind::DE;
}

const QString &bodyColumnFor(const QString &kindText)
{
    // The returned reference is to a namespace constant, so it stays valid after the call.
    // Example: "Data Frame" gives MESSAGE-BODY.
    return isValueRuleKind(kindText) ? col::ValidValueRule : col::MessageBody;
}

bool isEntityType(const QString &kindText)
{
    return kindText == kind::EntityType;
}

QList<QPair<QString, QVariant>> newEntryValues(const QString &tableName, const QString &baseName,
                                               int index, int count, const QDateTime &now)
{
    // An empty base name falls back to AAAA_New.
    const QString base = baseName.isEmpty() ? QStringLiteral("AAAA_New") : baseName;
    // The suffix is added only when several entries are made at once. Example: base "Speed", index
    // 2 of 3, gives "Speed_2" and ASN.1 name "AAA_Empty_ASN_Name_2"; a single entry gets no
    // suffix.
    const QString suffix = count > 1 ? QLatin1Char('_') + QString::number(index) : QString();
    // DATACONCEPT-TYPE is Data Frame only for a table named exactly MSGs, and Data Element for any
    // other table.
    return {
        {col::DescriptiveName, base + suffix},
        {col::Asn1Name, QStringLiteral("AAA_Empty_ASN_Name") + suffix},
        {col::Definition, QStringLiteral("AAA An empty definition feild")},
        {col::LastChangeDate, now},
        {col::RegistrationStatus, QStringLiteral("Working Draft")},
        {col::ClassName, QStringLiteral("ITS")},
        {col::DataConceptType, tableName == TableMessages ? kind::DataFrame : kind::DataElement},
    };
}

QVariant textForSave(const QString &text)
{
    // The text is trimmed first, then folded.
    const QString folded = ToPlainAscii(TrimSmart(text));
    // An empty result is stored as Null, not as an empty string.
    return folded.isEmpty() ? QVariant() : QVariant(folded);
}

QVariant blankTrimmedForSave(const QString &text)
{
    const QString trimmed = TrimBlanks(text);
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

QVariant numberForSave(const QString &shownText)
{
    bool ok = false;
    // The C locale fixes the decimal point as "." whatever the system language; surrounding blanks
    // are removed first.
    const double number = QLocale::c().toDouble(shownText.trimmed(), &ok);
    // Empty or non-numeric text, infinity, NaN, or a magnitude of 2^31 or more all give 0.
    if (!ok || !std::isfinite(number) || std::fabs(number) >= 2147483648.0)
        return 0;
    // Rounded half away from zero: "2.5" gives 3, "-2.5" gives -3 and "7.4" gives 7.
    return static_cast<qlonglong>(std::round(number));
}

bool isSystemTableName(const QString &tableName)
{
    // Example: "MSysObjects" and "msysqueries" are system tables, and so is any table with those
    // four letters anywhere inside its name.
    return tableName.contains(QLatin1String("MSys"), Qt::CaseInsensitive);
}

} // namespace tessera::registry
