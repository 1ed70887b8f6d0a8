/*
 * Clears only the slots handed out since the last zero(), then restarts that mark.
 */
#include "ParseArray.h"

namespace tessera::asn {

void ParseArray::zero()
{
    std::fill(m_records.begin(), m_records.begin() + m_touched, AsnEntry{});
    m_touched = 0;
}

} // namespace tessera::asn
