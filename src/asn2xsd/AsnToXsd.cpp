/*
 * Runs the conversion steps of one window over the shared ConversionState. ParseEntry and
 * BuildSchema each catch database and standard exceptions and turn them into a status line through
 * reportFailure, which sets m_failed. parseSteps cleans the ASN.1 text, parses the type assignment
 * into record 0 of the parse array, and expands complex records into records appended after it. It
 * then classifies the type, reads ranges from record 0 and appends the matching XML template to
 * the window's text. CreateXml chains the parse and the build.
 */
#include "AsnToXsd.h"

#include "AsnNotation.h"
#include "ConversionHost.h"
#include "DbError.h"
#include "TextUtil.h"
#include "UserDialogs.h"
#include "XmlTypes.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {
const QString CrLf = u"\r\n"_s;
}

// The members are built in their header declaration order, not the order written here. m_state
// takes m_templates, and the later parts take m_state, so that declaration order must stay as it
// is.
AsnToXsd::AsnToXsd(ConversionHost &host, const QString &controlDatabase, const QString &itisDatabase)
    : m_templates(controlDatabase),
      m_state(host, m_templates, itisDatabase),
      m_parser(m_state),
      m_ranges(m_state),
      m_classifier(m_state, m_parser),
      m_tags(m_state),
      m_builder(m_state, m_classifier, m_ranges, m_tags)
{
}

void AsnToXsd::setEntry(const QString &asnText, const QString &recordName, const QString &tag)
{
    m_state.asnText = asnText;
    m_state.recordName = recordName;
    m_state.values.tag = tag;
}

// Clears the busy and building flags, so a failed step does not leave the window locked for the
// next one.
void AsnToXsd::reportFailure(const QString &what)
{
    m_failed = true;
    m_state.building = false;
    m_state.host.setBusy(false);
    m_state.appendStatus(CrLf + u"The conversion stopped on a problem: "_s + what);
}

bool AsnToXsd::ParseEntry()
{
    m_failed = false;
    try {
        return parseSteps();
    } catch (const db::DbException &e) {
        reportFailure(e.description() + u" ("_s + QString::number(e.number()) + u")"_s);
    } catch (const std::exception &e) {
        reportFailure(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool AsnToXsd::parseSteps()
{
    ConversionState &s = m_state;
    ConversionHost &host = s.host;
    ParseArray &array = s.setOfASN;
    host.setBusy(true);
    s.setStatus(u"Parsing ASN.1 for this entry..."_s);
    // The XML text starts over on each parse, holding only the debug header when debug comments
    // are on.
    s.xmlText = s.values.debugComments ? u"<!-- Starting auto parse at: "_s + ConversionState::nowText() + u" -->"_s : QString();

    // Resets what a previous entry left behind: editable values, tag name, parse array, remembered
    // references and losses.
    m_ranges.ClearEditableValues();
    m_tags.CreateTagName();
    array.zero();
    s.references.forget();
    s.losses.clear();

    // Only the parse of the assignment needs the cleaned-up text whole; past it, record 0
    // keeps what the parse dump shows, so a very long entry is not held twice more.
    // Its own statement, so that no temporary shares the cleaned-up text while it is parsed.
    QString cleaned = SkipEncodingNotation(AsnScanner::FixedKeyWords(s.asnText, s.values.fixAsn));
    const bool ok = m_parser.ParseTypeDef(std::move(cleaned), true);
    if (ok) {
        // The array is cleared again before record 0 is filled, so it then holds only the parsed
        // assignment.
        array.zero();
        // Moved, not shared: the expansion takes the body out of record 0, and a copy left
        // in the working record would keep the whole of it alive.
        array[0] = std::exchange(s.currentEntry, AsnEntry{});
        array.entryCount = 1;
        if (array[0].element.contains(u"Invalid:"_s, Qt::CaseInsensitive)) {
            s.currentEntry = array[0];
            s.setStatus(u"The ASN.1 basic type was not found, check the source. "_s
                        + u"The parsed array has been placed on the clipboard to assit you."_s);
            host.dialogs().setClipboardText(m_parser.ArrayDump());
        } else {
            // entryCount grows while this loop runs, because ExpandASN_Entry appends records. The
            // loop therefore also visits records it appended itself. The Capacity check stops
            // expansion once the array is full.
            for (int h = 0; h < array.entryCount; ++h) {
                if ((IsComplexType(array[h].type) || array[h].bodyOnly) && array.entryCount < ParseArray::Capacity) {
                    // The expanded record links to the index its first child will take. The last
                    // record appended is then closed with linkTo 0 and marked as the last leaf.
                    array[h].linkTo = array.entryCount;
                    m_parser.ExpandASN_Entry(h);
                    array[array.entryCount - 1].linkTo = 0;
                    array[array.entryCount - 1].lastLeaf = true;
                }
                // The check is on the record index. With a limit of L, it first holds at h = L,
                // and later records are left unexpanded. Setting h to entryCount ends the loop.
                if (h + 1 > ParseArray::ExpansionLimit) {
                    s.addLoss(u"The entry has more than "_s + QString::number(ParseArray::ExpansionLimit)
                              + u" elements: the ones after that are not converted."_s);
                    host.dialogs().setClipboardText(m_parser.ArrayDump());
                    host.dialogs().message(u"Unable to Parse the ASN.1"_s,
                                           u"This ASN entry is way too complex, with over "_s + QString::number(100)
                                               + u" entries found. "_s + CrLf
                                               + u"Simplifiy it, or correct it and try again. "_s + CrLf
                                               + u"The parsed results are on the clipboard for your review. "_s,
                                           UserDialogs::Icon::Critical);
                    // Bodies that will not be expanded are kept only for the dump.
                    for (int rest = h + 1; rest < array.entryCount; ++rest)
                        if (IsComplexType(array[rest].type) || array[rest].bodyOnly)
                            m_parser.keepForDump(array[rest].enumText);
                    h = array.entryCount;
                }
                // The scroll bar is updated on each pass, so it follows the growing record count.
                host.showRecordScroll(array.entryCount, array.entryCount != 1);
            }
            // Runs only after every expansion, so appended records are handled as well.
            for (int h = 0; h < array.entryCount; ++h)
                MoveUnexpressedConstraint(array[h]);
            s.currentEntry = array[0];
            if (s.values.debugComments) {
                const QString dump = m_parser.ArrayDump();
                host.dialogs().setClipboardText(dump);
                s.xmlText = u"<!-- Debugging, results of parsing ASN.1: "_s + CrLf + XmlEscape(dump) + u" -->"_s + CrLf;
            }
            if (array.entryCount == 1) {
                host.showRecordCounter(u"One entry found."_s);
                host.showRecordScroll(array.entryCount, false);
            } else {
                host.showRecordCounter(QString::number(array.entryCount) + u" Entries, Showing First"_s);
                host.showRecordScroll(array.entryCount, true);
            }
        }
    } else {
        // On a failed parse, record 0 takes the working record as it was left, so the classifier
        // and dumps below see it. The type code is reset to 0.
        s.setStatus(u"The ASN.1 seems to be ill formed or bad. "_s
                    + u"The parsed results have been placed on the clipboard to assit you."_s);
        s.xmlText += CrLf + u"<!-- "_s + XmlEscape(s.currentEntry.element) + u" -->"_s + CrLf;
        host.showRecordCounter(u"Bad entry."_s);
        host.dialogs().setClipboardText(m_parser.FailureDump());
        array[0] = s.currentEntry;
        s.xmlTypeCode = 0;
        array.entryCount = 1;
    }

    // The type comes from the working record, is refined once the ranges of record 0 are read, and
    // then has its references resolved. The template is chosen by that final code.
    s.xmlTypeCode = m_classifier.DetermineType(s.currentEntry.type, 0);
    s.setTypeName(s.xmlTypeCode);
    if (array.entryCount > 0)
        m_ranges.SetRangesForASN_Entry(0);
    s.xmlTypeCode = m_classifier.RefineFromValues(s.xmlTypeCode);
    s.xmlTypeCode = m_classifier.ResolveReference(s.xmlTypeCode, 0);
    s.setTypeName(s.xmlTypeCode);
    s.xmlText += s.templates.GetXMLTemplate(TemplateKeyFor(s.xmlTypeCode));
    // Applies to the whole text, the debug dump included.
    s.xmlText = DropNonXmlCharacters(s.xmlText);

    s.xmlChanged = true;
    s.appendStatus(u"  Done."_s);
    host.showTimestamp(ConversionState::nowText());
    host.setBusy(false);
    host.parseFinished();
    return ok;
}

void AsnToXsd::BuildSchema()
{
    m_failed = false;
    try {
        m_builder.BuildSchema();
    } catch (const db::DbException &e) {
        reportFailure(e.description() + u" ("_s + QString::number(e.number()) + u")"_s);
    } catch (const std::exception &e) {
        reportFailure(QString::fromLocal8Bit(e.what()));
    }
}

bool AsnToXsd::CreateXml()
{
    // The build is skipped only when the parse threw. A parse that returned false still goes on to
    // the build.
    const bool ok = ParseEntry();
    if (m_failed)
        return false;
    BuildSchema();
    return ok;
}

// Puts the current parse array dump on the clipboard.
void AsnToXsd::cmdArrayToClip_Click()
{
    m_state.host.dialogs().setClipboardText(m_parser.ArrayDump());
}

// Puts the enumeration list's dump on the clipboard.
void AsnToXsd::cmdEnumToClip_Click()
{
    m_state.host.dialogs().setClipboardText(m_ranges.EnumDump());
}

} // namespace tessera::asn
