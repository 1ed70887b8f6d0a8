#pragma once

#include <QString>

namespace tessera::asn {

struct AsnEntry;

// Notation of real ASN.1 modules that says how values are encoded or checked rather than
// what they are, made readable for the entry-by-entry parser.

// Tags ("[1]", "[APPLICATION 3] IMPLICIT") are dropped, and so are the brackets of
// extension groups ("[[ ... ]]"), whose components stay; "SET OF" and "SET (SIZE ...) OF"
// read as their SEQUENCE forms. Comments are left as they are.
QString SkipEncodingNotation(const QString &text);

// A constraint that XML Schema cannot express (CONTAINING, WITH COMPONENTS, CONSTRAINED BY,
// table constraints on object sets) leaves the record's range for its comment, so that the
// type before it is written, with a note. Returns true when it moved one.
bool MoveUnexpressedConstraint(AsnEntry &record);

} // namespace tessera::asn
