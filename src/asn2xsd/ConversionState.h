#pragma once

#include "AsnScanner.h"
#include "EditableValues.h"
#include "EnumGaps.h"
#include "EnumList.h"
#include "ItisList.h"
#include "ParseArray.h"
#include "ReferenceResolver.h"

#include <QString>
#include <QStringList>

namespace tessera::asn {

class ConversionHost;
class TemplateStore;

// The state of one conversion window: the parse array, the working record, the
// enumeration and gap lists, the ITIS list, the current type code and the editable values,
// with the host that shows them and the template store. The engine's parts share it.
struct ConversionState {
    ConversionState(ConversionHost &conversionHost, TemplateStore &templateStore, QString itisDatabase)
        : host(conversionHost), templates(templateStore), itisPath(std::move(itisDatabase))
    {
    }

    ConversionHost &host;
    TemplateStore &templates;
    QString itisPath;

    ParseArray setOfASN;
    AsnEntry currentEntry;
    EnumList enumList;
    EnumGaps gaps;
    ItisList itis;
    AsnScanner scanner;
    int xmlTypeCode = 0;
    EditableValues values;
    // The types and values references resolve through (none: entry-by-entry rules).
    ReferenceResolver references;

    QString asnText;        // the entry's ASN.1 as the window shows it
    QString xmlText;        // the XML text of the window
    QString status;         // the status label's text
    QString recordName;     // ASN1-NAME
    QString recordDataType; // DATA-TYPE, or "DF" for the messages table
    bool longTagFlag = false;
    bool xmlChanged = false;
    bool building = false;
    bool resultWarns = false; // the last build's XML text holds a "WARNING"
    int runMode = 0; // 0 interactive; re-processing: 1 setting up, 2 running, 3 finished
    // What the last parse and build could not convert (components, records, a body, a
    // constraint), one sentence each, so that no caller takes a partial result for whole.
    QStringList losses;

    void addLoss(const QString &text)
    {
        if (!losses.contains(text))
            losses.append(text);
    }

    // "Now" as the conversion writes it into status, dumps and comments.
    static QString nowText();

    void setStatus(const QString &text);
    void appendStatus(const QString &text) { setStatus(status + text); }
    void setTypeName(int code);
    void showValues();
};

} // namespace tessera::asn
