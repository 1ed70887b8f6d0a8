#pragma once

#include <QString>

namespace tessera::asn {

struct ConversionState;
class RangeReader;
class TagNamer;
class TypeClassifier;

// Turns the parse array and the root template left by the parse into the entry's XML
// Schema fragment: fills the tokens, builds the components depth-first and tidies.
class SchemaBuilder {
public:
    SchemaBuilder(ConversionState &state, TypeClassifier &classifier, RangeReader &ranges, TagNamer &tags)
        : m_state(state), m_classifier(classifier), m_ranges(ranges), m_tags(tags)
    {
    }

    void BuildSchema();
    QString BuildEntryXML(int code, const QString &text, int leaf);
    QString BuildBranch(const QString &text, int firstLeaf, qsizetype indent);

    QString FillValueRange(const QString &text, const QString &min, const QString &max, const QString &key) const;
    QString FillLengths(const QString &text, const QString &minSize, const QString &maxSize,
                        const QString &fixedSize) const;
    QString FillOccursRange(const QString &text, const QString &minSize, const QString &maxSize,
                            const QString &fixedSize) const;
    QString InsertENUMS(const QString &text) const;
    QString InsertAPP_INFO(const QString &text) const;
    void AdjustOctetSizes();

    // The window's reset to the root record: record 0 back in the editable values.
    void ResetToRoot();

private:
    bool isComplexRecord(int leaf) const;
    // What a reference written as a plain reference leaves out, for a comment beside it.
    QString referenceNote(int code);

    // Sets how much of the text being filled in is known to hold no token, for one step.
    struct TokenFreeScope {
        TokenFreeScope(qsizetype &value, qsizetype now) : m_value(value), m_before(value) { m_value = now; }
        ~TokenFreeScope() { m_value = m_before; }
        TokenFreeScope(const TokenFreeScope &) = delete;
        TokenFreeScope &operator=(const TokenFreeScope &) = delete;

    private:
        qsizetype &m_value;
        qsizetype m_before;
    };

    ConversionState &m_state;
    TypeClassifier &m_classifier;
    RangeReader &m_ranges;
    TagNamer &m_tags;
    // The start of the text BuildEntryXML fills in that no token can lie in (see BuildBranch).
    qsizetype m_tokenFree = 0;
};

} // namespace tessera::asn
