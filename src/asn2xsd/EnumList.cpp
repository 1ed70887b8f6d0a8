/*
 * Keeps the items in a vector that is always longer than the count, so index used() can hold a
 * cleared entry. add() writes an item, clears the next slot, and grows the vector by one more step
 * once the count comes within two of the step capacity.
 */
#include "EnumList.h"

#include "TextUtil.h"

#include <algorithm>

namespace tessera::asn {

void EnumList::reset()
{
    m_entries.clear();
    m_growthSteps = 1;
    m_entries.resize(StepSize + 1);
    m_used = 0;
    m_truncated = false;
}

void EnumList::clearUsed()
{
    m_used = 0;
    m_entries[0] = EnumEntry{};
    m_truncated = false;
}

bool EnumList::add(const QString &name, int value, const QString &comment)
{
    if (m_used >= MaxUsed) {
        m_truncated = true;
        return false;
    }
    m_entries[m_used] = EnumEntry{XmlEscape(name), value, XmlEscape(comment)};
    ++m_used;
    m_entries[m_used] = EnumEntry{};
    // Example: at one step (258 slots), the 256th item makes 256 > 255, so the vector grows to 515
    // slots.
    if (m_used > StepSize * m_growthSteps - 2) {
        ++m_growthSteps;
        m_entries.resize(StepSize * m_growthSteps + 1);
    }
    return true;
}

void EnumList::setLastComment(const QString &comment)
{
    if (m_used > 0)
        m_entries[m_used - 1].comment = comment;
}

int EnumList::maxValue() const
{
    if (m_used < 1)
        return NO_NUMBER;
    int result = m_entries[0].value;
    for (int i = 1; i <= m_used; ++i)
        result = std::max(result, m_entries[i].value);
    return result;
}

int EnumList::minValue() const
{
    if (m_used < 1)
        return NO_NUMBER;
    int result = m_entries[0].value;
    for (int i = 1; i < m_used; ++i)
        result = std::min(result, m_entries[i].value);
    return result;
}

} // namespace tessera::asn
