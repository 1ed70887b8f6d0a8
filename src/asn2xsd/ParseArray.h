#pragma once

#include "AsnEntry.h"

#include <algorithm>
#include <array>

namespace tessera::asn {

// The fixed parse array of one conversion: record 0 is the root, records 1 and up the
// components in expansion order. Expansion stops appending once the count passes 99, so no
// record is ever written beyond index 100.
class ParseArray {
public:
    static constexpr int Capacity = 101;
    static constexpr int ExpansionLimit = 99;

    // Writes a cleared record into every slot; the count is left to the caller.
    void zero();

    AsnEntry &operator[](int index)
    {
        AsnEntry &record = m_records.at(static_cast<size_t>(index));
        m_touched = std::max(m_touched, index + 1);
        return record;
    }
    const AsnEntry &operator[](int index) const { return m_records.at(static_cast<size_t>(index)); }

    int entryCount = 0;

private:
    std::array<AsnEntry, Capacity> m_records;
    // Slots from here on have not been handed out for writing since the last zero(), so
    // they are still cleared: a conversion of a few records does not clear all 101.
    int m_touched = 0;
};

} // namespace tessera::asn
