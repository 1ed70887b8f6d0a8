/*
 * Builds the XML fragment for Restore from the root of an entry only. It resets the editable
 * values and derives the tag from the XML name. It then reads the root's first type word,
 * classifies it, and reads its constraint, enumeration and comments. Finally it appends the
 * template for the refined type code. Every input and output passes through the engine's shared
 * conversion state. The host is marked busy for the run and gets parseFinished at the end.
 */
#include "SingleLevelParse.h"

#include "AsnToXsd.h"
#include "ConversionHost.h"
#include "TemplateStore.h"
#include "XmlTypes.h"

#include <QStringList>

namespace tessera::editor {

using namespace Qt::StringLiterals;
using asn::EditableValues;

namespace {

const QString CrLf = u"\r\n"_s;

// The comments of "--" lines; those inside braces only when `insideToo`.
QString commentLines(const QString &text, bool insideToo)
{
    QStringList found;
    int depth = 0;
    const QStringList lines = QString(text).replace(CrLf, u"\n"_s).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype dash = line.indexOf(u"--"_s);
        const QString code = dash < 0 ? line : line.left(dash);
        const int depthBefore = depth;
        // Braces are counted only in the code before "--", so a brace inside a comment does not
        // change the depth. Keeping depthBefore lets a line that opens or closes a brace count as
        // outside. For example, "X ::= SEQUENCE { -- top" starts at depth 0, so its comment is
        // kept even when insideToo is false. "} -- end" goes from 1 to 0 and is kept too.
        depth += static_cast<int>(code.count(u'{')) - static_cast<int>(code.count(u'}'));
        if (dash < 0)
            continue;
        if (depthBefore > 0 && depth > 0 && !insideToo)
            continue;
        QString comment = line.mid(dash + 2);
        // A trailing "--" closes an ASN.1 comment and is dropped, so "-- note --" gives "note";
        // empty comments are skipped.
        if (comment.endsWith(u"--"_s))
            comment.chop(2);
        comment = comment.trimmed();
        if (!comment.isEmpty())
            found.append(comment);
    }
    return found.join(CrLf);
}

} // namespace

void SingleLevelParse(asn::AsnToXsd &engine)
{
    asn::ConversionState &s = engine.state();
    asn::ConversionHost &host = s.host;
    EditableValues &v = s.values;
    host.setBusy(true);
    s.setStatus(u"Parsing ASN.1 for this entry..."_s);
    s.xmlText = v.debugComments ? u"<!-- Starting auto parse at: "_s + asn::ConversionState::nowText() + u" -->"_s
                                : QString();
    engine.ranges().ClearEditableValues();
    v.encoding = EditableValues::Encoding::None;
    v.encodingEnabled = false;
    engine.tags().CreateTagName();
    v.tag = v.xmlName;

    QString fixable = s.recordDataType;
    // Only the first word of the record's type is kept, with keywords repaired first when Fix ASN
    // is on. That single word is what the classifier and the debug comment see.
    s.recordDataType = asn::AsnScanner::FirstWord(asn::AsnScanner::FixKeyWords(fixable, v.fixAsn)).trimmed();
    QString word = s.recordDataType;
    int code = engine.classifier().DetermineType(word, 0);
    // A SEQUENCE root has no constraint read from the whole text, since that text also holds its
    // components' constraints.
    if (code != asn::XmlType::Sequence)
        engine.ranges().ReadConstraint(s.asnText);
    QString body = s.asnText;
    engine.ranges().BuildEnumList(v.typeName, body);
    const bool noEnums = s.enumList.used() == 0;
    // Comments inside braces are kept only when there is no enumeration and the root is not a
    // SEQUENCE. In those cases the braces hold the root's own values, not components or enumerated
    // items.
    v.comments = commentLines(s.asnText, noEnums && code != asn::XmlType::Sequence);
    // The code is refined after the enumeration and constraint are read. The values found can
    // therefore change both the template key and the type name shown.
    code = engine.classifier().RefineFromValues(code);
    s.xmlTypeCode = code;
    s.setTypeName(code);
    if (v.debugComments)
        s.xmlText += CrLf + u"<!--"_s + u"  name: "_s + s.recordName + u"  ASN: "_s + s.recordDataType + u"  XML: "_s
            + v.typeName + u"  Tmplt: "_s + asn::TemplateKeyFor(code) + u"  -->"_s + CrLf;
    s.xmlText += s.templates.GetXMLTemplate(asn::TemplateKeyFor(code));
    s.showValues();

    s.xmlChanged = true;
    s.appendStatus(u"  Done."_s);
    host.showTimestamp(asn::ConversionState::nowText());
    host.setBusy(false);
    host.parseFinished();
}

} // namespace tessera::editor
