/*
 * Derives the current entry's XML name from its record name, keeping a non-empty stored tag that
 * differs from it, and flags names of LongTagLength characters or more. GetBetterTag asks the host
 * for a shorter name. Both write the shared ConversionState values and end by showing them.
 */
#include "TagNamer.h"

#include "AsnScanner.h"
#include "ConversionHost.h"
#include "ConversionState.h"
#include "TextUtil.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

QString tagFrom(const QString &text)
{
    return ToNamespacePrefix(MakeTagName(AsnScanner::TrimBlanks(text)));
}

} // namespace

void TagNamer::CreateTagName()
{
    EditableValues &v = m_state.values;
    const QString name = tagFrom(m_state.recordName);
    v.xmlName = (!v.tag.isEmpty() && v.tag != name) ? v.tag : name;
    // With LongTagLength 21, a name of 21 characters sets the flag and one of 20 clears it.
    m_state.longTagFlag = v.xmlName.size() >= LongTagLength;
    if (v.tag.isEmpty())
        v.tag = v.xmlName;
    m_state.showValues();
}

void TagNamer::GetBetterTag()
{
    EditableValues &v = m_state.values;
    m_state.longTagFlag = false;
    ConversionHost::TextRequest request;
    request.caption = u"Please provider a better tag name: "_s;
    request.labelOne = u"The ASN.1 name below will produce a very long XML tag name, which makes the XML schame hard to read and slower to send. "_s;
    request.labelTwo = v.xmlName;
    request.labelThree = u"Can you provide a shorter name?"_s;
    request.labelFour = u"Try to choose a name less than about ~10 charectors in length."_s;
    request.offered = v.xmlName;
    const QString answer = m_state.host.askText(request);
    v.xmlName = tagFrom(answer);
    // An answer that tagFrom reduces to nothing falls back to the record name; the stored tag is
    // left unchanged.
    if (v.xmlName.isEmpty())
        v.xmlName = tagFrom(m_state.recordName);
    m_state.showValues();
}

} // namespace tessera::asn
