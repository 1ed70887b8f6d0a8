/*
 * Finds the values between an enumeration's bounds that no entry carries. check() clears the last
 * result, gathers the entries' values into a sorted distinct vector, counts those lying outside
 * the narrow band with two binary-search bounds, and tests each value inside the band one by one.
 * The result stays in the object until the next check() or clear().
 */
#include "EnumGaps.h"

#include "EnumList.h"

#include <algorithm>
#include <vector>

namespace tessera::asn {

namespace {

// How many of the sorted distinct values lie in [low, high].
qint64 presentIn(const std::vector<qint64> &sorted, qint64 low, qint64 high)
{
    if (high < low)
        return 0;
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), low);
    const auto last = std::upper_bound(sorted.begin(), sorted.end(), high);
    // The values are distinct, so this count equals the range width exactly when none of them is
    // missing.
    return last - first;
}

} // namespace

void EnumGaps::clear()
{
    m_values.clear();
    m_hasGaps = false;
    m_hasWideGaps = false;
}

bool EnumGaps::check(const EnumList &list, qint64 min, qint64 max)
{
    clear();
    if (max < min)
        return false;
    // Entries 0..used() count, so the empty entry after the last makes 0 always present.
    std::vector<qint64> sorted;
    sorted.reserve(static_cast<size_t>(list.used()) + 1);
    for (int i = 0; i <= list.used(); ++i)
        sorted.push_back(list.at(i).value);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    const qint64 wideLowEnd = std::min<qint64>(max, NarrowLow - 1);
    const qint64 wideHighStart = std::max<qint64>(min, NarrowHigh + 1);
    // Example: min -300 and max 10 give a low part of -300..-255, which is 46 values wide; with
    // only 3 of them present, a wide gap is set.
    const bool wideLowMissing = wideLowEnd >= min && presentIn(sorted, min, wideLowEnd) < wideLowEnd - min + 1;
    const bool wideHighMissing = max >= wideHighStart && presentIn(sorted, wideHighStart, max) < max - wideHighStart + 1;
    m_hasWideGaps = wideLowMissing || wideHighMissing;

    const qint64 bandLow = std::max<qint64>(min, NarrowLow);
    const qint64 bandHigh = std::min<qint64>(max, NarrowHigh);
    // At most 510 values are tested here, however wide [min, max] is.
    for (qint64 v = bandLow; v <= bandHigh; ++v) {
        if (!std::binary_search(sorted.begin(), sorted.end(), v))
            m_values.append(static_cast<int>(v));
    }
    m_hasGaps = m_hasWideGaps || !m_values.isEmpty();
    return m_hasGaps;
}

} // namespace tessera::asn
