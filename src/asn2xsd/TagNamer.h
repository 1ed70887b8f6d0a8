#pragma once

namespace tessera::asn {

struct ConversionState;

// The XML name of an entry: derived from its ASN1-NAME, a stored tag winning, and a
// shorter one asked for when it is long.
class TagNamer {
public:
    static constexpr int LongTagLength = 21;

    explicit TagNamer(ConversionState &state) : m_state(state) {}

    void CreateTagName();
    void GetBetterTag();

private:
    ConversionState &m_state;
};

} // namespace tessera::asn
