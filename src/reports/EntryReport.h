#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace tessera::db {
class DataSource;
}

namespace tessera::reports {

class WordDocument;

// The fields of one registry entry that a report prints, as text; empty for Null.
struct EntryRecord {
    QString descriptiveName;                 // DESCRIPTIVE-NAME
    QString descriptiveNameContext;          // DESCRIPTIVE-NAME-CONTEXT
    QString definition;                      // DEFINITION
    QString asn1Name;                        // ASN1-NAME
    QString remarks;                         // REMARKS
    QString dataType;                        // DATA-TYPE
    QString formula;                         // Formula
    QString synonymousDescriptiveName;       // SYNONYMOUS-DESCRIPTIVE-NAME
    QString synonymousDescriptiveNameContext; // SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT
    QString representationLayout;            // REPRESENTATION-LAYOUT
    QString representationClassTerm;         // REPRESENTATION-CLASS-TERM
    QString xmlSchema;                       // XML-SCHEMA
    QString xmlTag;                          // XML-TAG
    QString xmlTimestamp;                    // XML-TIMESTAMP
    QString units;                           // UNITS
    QString dataConceptIdentifier;           // DATACONCEPT-IDENTIFIER
    QString dataConceptVersion;              // DATACONCEPT-VERSION
    QString registrationStatus;              // REGISTRATION-STATUS
    QString drcccComments;                   // DRCCC-COMMENTS
    QString harmonizationNotes;              // HARMONIZATION-NOTES
    QString documentOrdering;                // DOCUMENT-ORDERING
    QString dataConceptType;                 // DATACONCEPT-TYPE
    QString faddId;                          // FADD-ID
    QString baseType;                        // BASE-TYPE
    QString classificationSchemeName;        // CLASSIFICATION-SCHEME-NAME
    QString classificationSchemeVersion;     // CLASSIFICATION-SCHEME-VERSION
    QString className;                       // CLASS-NAME
    QString configurationBaseLine;           // CONFIGURATION-BASE-LINE
    QString constraints;                     // CONSTRAINTS
    QString keyword;                         // Keyword
    QString lastChangeDate;                  // LAST-CHANGE-DATE
    QString lastChangeUser;                  // LAST-CHANGE-USER
    QString messageBody;                     // MESSAGE-BODY
    QString validValueRule;                  // VALID-VALUE-RULE
    QString messageInstanceIdentifier;       // MESSAGE-INSTANCE-IDENTIFIER
    QString overwriteXml;                    // OVERWRITE-XML
    QString referenceValueDomain;            // REFERENCE-VALUE-DOMAIN
    QString relatedDataConcept;              // RELATED-DATA-CONCEPT
    QString relationshipType;                // RELATIONSHIP-TYPE
    QString securityClass;                   // SECURITY-CLASS
    QString source;                          // source
    QString stewardOrganizationName;         // STEWARD-ORGANIZATION-NAME
    QString submitterOrganizationName;       // SUBMITTER-ORGANIZATION-NAME
    QString symbolicName;                    // SYMBOLIC-NAME
    QString symbolicNameUsage;               // SYMBOLIC-NAME-USAGE
    QString timeStamp;                       // TimeStamp
    QString user;                            // User
    QString view;                            // View

    // The 48 registry columns, in the order of the members above.
    static const QStringList &columnNames();
    // The member of a column (exact registry spelling); nullptr for any other name.
    QString *field(const QString &column);
};

// The record of the entry that is current in an entry list; a column the list lacks, or a
// Null, gives the empty text.
EntryRecord LoadEntry(const db::DataSource &list);
// The same from any row: `valueOf` gives a column's value (a null QVariant for Null).
EntryRecord LoadEntry(const std::function<QVariant(const QString &column)> &valueOf);

// One labelled line at the end of the document: nothing when `text` is empty and `force` is
// off; a colour other than wdColor::Automatic adds a swatch of that colour.
void AppendData(WordDocument &doc, const QString &title, const QString &text, bool twoLine, bool force,
                int colour);
// The entry numbered `n` at the end of the document. An empty descriptive name becomes
// "Descriptive Name Missing", in `entry` as well.
void WriteEntryReport(WordDocument &doc, EntryRecord &entry, int n);

} // namespace tessera::reports
