/*
 * Adds one registry entry per call to a short report document. The first call, or the first after
 * the document was closed, begins the document with a title, run information, a header and a
 * summary paragraph. Each entry is numbered by the document's paragraph counter, and each call
 * ends by saving.
 */
#include "ShortReport.h"

#include "Clock.h"
#include "DataSource.h"
#include "EntryReport.h"
#include "WordDocument.h"

namespace tessera::reports {

using namespace Qt::StringLiterals;

void MakeShortEntry(WordDocument &document, const db::DataSource &rows)
{
    EntryRecord entry = LoadEntry(rows);
    document.EndKey();
    document.InsertPageBreak();
    // The number printed is the counter before it grows, so the first entry after ShortReport
    // begins a document is 1 and the next call prints 2.
    WriteEntryReport(document, entry, document.paraCount());
    document.setParaCount(document.paraCount() + 1);
}

bool ShortReport(WordDocument &document, const db::DataSource &rows)
{
    if (!document.WordStillRunning()) {
        if (!document.StartWordDocument(ShortReportName))
            return false;
        document.HomeKey();
        document.WriteStyledParagraph(u"title"_s, u"Short Extract Report"_s);
        document.WriteRunInformation(u"first"_s);
        document.EndKey();
        // Remembered as for the bulk report, though this report has no table of contents.
        document.setInsertTOC(document.CharacterCount() - 1);
        document.SetHeaderAndFooter(u"Short Report [issued: "_s
                                    + Clock::current().now().date().toString(u"MM-dd-yy"_s) + u"]"_s);
        document.WriteStyledParagraph(u"Heading 2"_s, u"Summary"_s);
        document.WriteStyledParagraph(u"Normal"_s, u"This is a collection of extracted records in a report format. "
                                                   u"Save this file under a new name when you are done."_s);
        document.EndKey();
        // This restart happens only when a document is begun; later presses find it open, skip
        // this block, and keep counting.
        document.setParaCount(1);
    }
    MakeShortEntry(document, rows);
    return document.Save();
}

} // namespace tessera::reports
