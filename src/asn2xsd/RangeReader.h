#pragma once

#include "EnumList.h"

#include <QString>

namespace tessera::asn {

struct ConversionState;

// Reads one parse-array record's constraint into the editable values and its braced body
// into the enumeration list, and labels the enumeration's range and gaps.
class RangeReader {
public:
    explicit RangeReader(ConversionState &state) : m_state(state) {}

    void ClearEditableValues();
    void SetRangesForASN_Entry(int leaf);
    // Reads a constraint text into the five value and size fields.
    void ReadConstraint(const QString &range);
    void BuildEnumList(const QString &typeName, QString &body);
    void ExtractArray(const QString &body);
    void BoundArray();
    // Adds the ITIS codes in [min, max] to the enumeration list.
    void ExpandENUMS(qint64 min, qint64 max);

    // The text "Enums To Clip" puts on the clipboard.
    QString EnumDump() const;

private:
    ConversionState &m_state;
    // The last body read into items, as given and as broken into lines, and the items: the
    // build reads the root's body once more on its way back to the root.
    struct ReadBody {
        QString given;
        QString broken;
        EnumList items;
    };
    ReadBody m_lastRead;
};

} // namespace tessera::asn
