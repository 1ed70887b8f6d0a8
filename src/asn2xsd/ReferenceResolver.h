#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tessera::asn {

class AsnLookup;

// What a referenced type becomes in the schema, as far as the entries that refer to it
// need to know to write a valid reference.
enum class ReferenceKind {
    Unknown,       // no lookup, or the lookup does not know it: the entry-by-entry rules hold
    Simple,        // a simple type, which a reference may restrict
    Complex,       // a complex type with element content (SEQUENCE, SET, CHOICE, SEQUENCE OF)
    SimpleContent, // a complex type with simple content (OCTET STRING)
    AnyType,       // an information object field or open type: anything goes
};

// Resolves the type and value references of an entry through the lookup the engine was
// given. Answers are kept until forget(), which every parse calls, so that a build sees
// one state of the registry and an edit of it is seen by the next parse.
class ReferenceResolver {
public:
    void setLookup(const AsnLookup *lookup);
    const AsnLookup *lookup() const { return m_lookup; }
    void forget() { m_kinds.clear(); }

    // What the type word of a record (as the parser stored it: "dsrc:Position3D") is.
    // Information object fields ("CLASS.&Type") are AnyType even without a lookup.
    ReferenceKind kindOf(const QString &typeWord);
    // The constraint text with every value reference the lookup knows replaced by its
    // number: "(SIZE (1..maxItems))" with "maxItems INTEGER ::= 16" reads "(SIZE (1..16))".
    QString resolveValues(const QString &constraint) const;
    // The name to write where the schema refers to the type: "xsd:anyType" for an
    // information object field, no prefix the schema does not declare, a valid QName.
    QString schemaTypeName(const QString &typeWord);

    // The type word on the right of "::=": tags and IMPLICIT/EXPLICIT skipped, two-word
    // types joined ("OCTET STRING"), a reference without its parameters or constraint.
    static QString assignedTypeWord(const QString &asnText);
    // An information object field or open type written as a type word.
    static bool isObjectField(const QString &typeWord);

private:
    ReferenceKind kindOf(const QString &typeWord, int depth);
    std::optional<QString> valueOf(const QString &name, int depth) const;

    const AsnLookup *m_lookup = nullptr;
    QHash<QString, ReferenceKind> m_kinds;
};

// Names as XML allows them: an NCName for a declaration ("its:Speed" names "Speed"), and
// the text with the characters XML 1.0 does not allow (control characters) dropped.
QString ToXmlNcName(const QString &name);
QString DropNonXmlCharacters(const QString &text);

} // namespace tessera::asn
