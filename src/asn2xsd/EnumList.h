#pragma once

#include "AsnEntry.h"

#include <QVector>

namespace tessera::asn {

// The enumeration list of the record being converted. It always holds a cleared entry at
// index used(); the capacity grows in steps of 257 slots. The count is 16-bit, so items
// beyond 32767 are not taken (the schema would be unusable long before).
class EnumList {
public:
    static constexpr int StepSize = 257;
    static constexpr int MaxUsed = 32767;

    EnumList() { reset(); }

    void reset();
    // Appends one item; name and comment are stored XML-escaped. False when the list is full.
    bool add(const QString &name, int value, const QString &comment);
    // Sets the comment of entry 0 (the reason why no enumeration applies) as written.
    void setReason(const QString &comment) { m_entries[0].comment = comment; }
    // Sets the comment of the last item added, as written.
    void setLastComment(const QString &comment);
    // Empties the list without shrinking it: count 0 and entry 0 cleared.
    void clearUsed();

    int used() const { return m_used; }
    int growthSteps() const { return m_growthSteps; }
    // Highest valid index (the list's upper bound).
    int upperBound() const { return static_cast<int>(m_entries.size()) - 1; }
    // Entries 0 to used() inclusive may be read.
    const EnumEntry &at(int index) const { return m_entries.at(index); }
    bool truncated() const { return m_truncated; }

    // Largest value over entries 0..used() (the trailing empty entry included) and smallest
    // over 0..used()-1; NO_NUMBER when the list is empty.
    int maxValue() const;
    int minValue() const;

private:
    QVector<EnumEntry> m_entries;
    int m_used = 0;
    int m_growthSteps = 1;
    bool m_truncated = false;
};

} // namespace tessera::asn
