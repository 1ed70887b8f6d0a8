#pragma once

#include <QString>

namespace tessera::asn {

// The values the XML editor shows for the record being viewed and the builder reads back;
// without the window they live in this plain record. Empty text means "not given".
struct EditableValues {
    enum class Encoding { None, Base64, Hex };

    QString minValue;
    QString maxValue;
    QString minSize;
    QString maxSize;
    QString fixedSize;
    QString comments;
    QString xmlName;
    QString tag;
    QString typeName;
    bool optionalVisible = false;
    bool optional = false;
    Encoding encoding = Encoding::Base64;
    bool encodingEnabled = false;
    bool makeElement = false;
    bool debugComments = false;
    bool preserveWhiteSpace = false;
    bool fixAsn = false;
};

} // namespace tessera::asn
