#pragma once

#include <QString>

namespace tessera::asn {

// Number sentinel: a bound that could not be read, or "not set".
inline constexpr int NO_NUMBER = -1234567;
inline const QString NoNumberText = QStringLiteral("-1234567");

// One parsed element of an entry's ASN.1: the root type assignment (index 0) or one
// component of a SEQUENCE, SEQUENCE OF, CHOICE or SET body.
struct AsnEntry {
    QString given;    // root only: the whole cleaned-up text that was parsed
    QString element;  // type-assignment name (root) or component name
    QString type;     // the ASN.1 type word, "SEQUENCE-OF" for a SEQUENCE OF
    QString enumText; // the braced body and the character after it (ASN.1 "enum" section)
    QString range;    // the parenthesised constraint and the character after it
    QString comment;  // the element's comments, joined with CR LF, and parser warnings
    bool optional = false;
    bool lastLeaf = false;
    int linkTo = -1;  // -1 none; first child of a complex record; 0 on the last child
    // Constrained WITH COMPONENTS: the type it refers to has components (a SEQUENCE, SET or
    // CHOICE), whether or not the lookup knows it.
    bool structured = false;
    // A component that is a braced body without a name and a type: skipped, but expanded
    // like a body so that its nesting counts against the array's limit.
    bool bodyOnly = false;

    bool operator==(const AsnEntry &) const = default;
};

// One enumeration item (ENUMERATED item, named bit or ITIS phrase).
struct EnumEntry {
    QString name;
    int value = 0;
    QString comment;
};

} // namespace tessera::asn
