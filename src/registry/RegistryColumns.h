#pragma once

#include <QString>
#include <QStringList>

// The names of a registry table's columns, exactly as the registry spells them. They hold
// hyphens and blanks, so query text always quotes them.
namespace tessera::registry::col {

inline const QString FaddId = QStringLiteral("FADD-ID");
inline const QString DataConceptIdentifier = QStringLiteral("DATACONCEPT-IDENTIFIER");
inline const QString DataConceptVersion = QStringLiteral("DATACONCEPT-VERSION");
inline const QString RegistrationStatus = QStringLiteral("REGISTRATION-STATUS");
inline const QString LastChangeDate = QStringLiteral("LAST-CHANGE-DATE");
inline const QString LastChangeUser = QStringLiteral("LAST-CHANGE-USER");
inline const QString StewardOrganizationName = QStringLiteral("STEWARD-ORGANIZATION-NAME");
inline const QString SubmitterOrganizationName = QStringLiteral("SUBMITTER-ORGANIZATION-NAME");
inline const QString DescriptiveName = QStringLiteral("DESCRIPTIVE-NAME");
inline const QString SynonymousDescriptiveNameContext = QStringLiteral("SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT");
inline const QString Source = QStringLiteral("source");
inline const QString DescriptiveNameContext = QStringLiteral("DESCRIPTIVE-NAME-CONTEXT");
inline const QString ClassName = QStringLiteral("CLASS-NAME");
inline const QString ConfigurationBaseLine = QStringLiteral("CONFIGURATION-BASE-LINE");
inline const QString Definition = QStringLiteral("DEFINITION");
inline const QString Asn1Name = QStringLiteral("ASN1-NAME");
inline const QString XmlTag = QStringLiteral("XML-TAG");
inline const QString DataType = QStringLiteral("DATA-TYPE");
inline const QString ValidValueRule = QStringLiteral("VALID-VALUE-RULE");
inline const QString MessageBody = QStringLiteral("MESSAGE-BODY");
inline const QString Keyword = QStringLiteral("Keyword");
inline const QString Formula = QStringLiteral("Formula");
inline const QString Remarks = QStringLiteral("REMARKS");
inline const QString HarmonizationNotes = QStringLiteral("HARMONIZATION-NOTES");
inline const QString Units = QStringLiteral("UNITS");
inline const QString DataConceptType = QStringLiteral("DATACONCEPT-TYPE");
inline const QString User = QStringLiteral("User");
inline const QString View = QStringLiteral("View");
inline const QString ReferenceValueDomain = QStringLiteral("REFERENCE-VALUE-DOMAIN");

// Written by the XML editor.
inline const QString XmlSchema = QStringLiteral("XML-SCHEMA");
inline const QString XmlTimestamp = QStringLiteral("XML-TIMESTAMP");
inline const QString OverwriteXml = QStringLiteral("OVERWRITE-XML");
inline const QString BaseType = QStringLiteral("BASE-TYPE");

// Read by the reports and exports.
inline const QString SynonymousDescriptiveName = QStringLiteral("SYNONYMOUS-DESCRIPTIVE-NAME");
inline const QString ClassificationSchemeName = QStringLiteral("CLASSIFICATION-SCHEME-NAME");
inline const QString ClassificationSchemeVersion = QStringLiteral("CLASSIFICATION-SCHEME-VERSION");
inline const QString Constraints = QStringLiteral("CONSTRAINTS");
inline const QString SecurityClass = QStringLiteral("SECURITY-CLASS");
inline const QString SymbolicName = QStringLiteral("SYMBOLIC-NAME");
inline const QString SymbolicNameUsage = QStringLiteral("SYMBOLIC-NAME-USAGE");
inline const QString RelatedDataConcept = QStringLiteral("RELATED-DATA-CONCEPT");
inline const QString RelationshipType = QStringLiteral("RELATIONSHIP-TYPE");
inline const QString RepresentationClassTerm = QStringLiteral("REPRESENTATION-CLASS-TERM");
inline const QString RepresentationLayout = QStringLiteral("REPRESENTATION-LAYOUT");
inline const QString MessageInstanceIdentifier = QStringLiteral("MESSAGE-INSTANCE-IDENTIFIER");
inline const QString DocumentOrdering = QStringLiteral("DOCUMENT-ORDERING");
inline const QString DrcccComments = QStringLiteral("DRCCC-COMMENTS");
inline const QString TimeStamp = QStringLiteral("TimeStamp");

// Bound to the main window's "(old) Fadd Id:" label; two blanks before the parenthesis.
inline const QString FaddIdExtension = QStringLiteral("FADD ID  (FADD EXTENSION)");

// The full IEEE 1489 column layout of a registry table, in the order the entry list shows it.
const QStringList &layoutColumns();
// The heading of a layout column in the entry list ("FADD ID" for the first, else the name).
QString layoutHeading(const QString &column);

} // namespace tessera::registry::col
