#pragma once

#include <QString>

namespace tessera::asn {

class AsnParser;
struct ConversionState;

// Chooses a record's type code from its ASN.1 type word and refines it by its constraints.
class TypeClassifier {
public:
    TypeClassifier(ConversionState &state, AsnParser &parser) : m_state(state), m_parser(parser) {}

    // `typeWord` is trimmed of blanks in place. `leaf` 0 is the root.
    int DetermineType(QString &typeWord, int leaf);
    int DetermineTypeFromText(const QString &text);
    // Numbers come from ClampToLong of the five editable values.
    int RefineType(int code, int min, int max, int minSize, int maxSize, int fixedSize);
    // RefineType on the editable values as they stand.
    int RefineFromValues(int code);
    // A reference (TypeDef, TypeDef_RANGED) of the record in currentEntry in the form its
    // target allows, when the target is known to be complex; `leaf` 0 is the root.
    int ResolveReference(int code, int leaf);

private:
    int matchDisplayName(const QString &word, std::initializer_list<int> order);

    ConversionState &m_state;
    AsnParser &m_parser;
};

} // namespace tessera::asn
