#include "ParseArray.h"

namespace tessera::asn {

void ParseArray::zero()
{
    m_records.fill(AsnEntry{});
}

} // namespace tessera::asn
