#pragma once

#include <QVector>

namespace tessera::asn {

class EnumList;

// The values between an enumeration's minimum and maximum that no entry carries. Only the
// missing values within -254..255 are listed (ascending); a missing value outside that
// band only sets the wide-gap flag.
class EnumGaps {
public:
    static constexpr int NarrowLow = -254;
    static constexpr int NarrowHigh = 255;

    // Works from the sorted distinct values of the list, so the cost grows with the number
    // of entries and the narrow band, not with the width of [min, max].
    bool check(const EnumList &list, qint64 min, qint64 max);
    void clear();

    bool hasGaps() const { return m_hasGaps; }
    bool hasWideGaps() const { return m_hasWideGaps; }
    const QVector<int> &values() const { return m_values; }
    int count() const { return static_cast<int>(m_values.size()); }

private:
    QVector<int> m_values;
    bool m_hasGaps = false;
    bool m_hasWideGaps = false;
};

} // namespace tessera::asn
