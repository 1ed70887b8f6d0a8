/*
 * Writes the bulk report into a WordDocument: a title and run information, a header, an
 * introduction, then one numbered entry per row of the list, and last a table of contents at a
 * position recorded after the run information. ListPlace remembers the list's current row before
 * anything moves it, and it is put back at the end. Every way out before the finish runs the stop
 * lambda, which abandons the document, hides the bar if it is shown and restores the list;
 * exceptions are rethrown after it.
 */
#include "BulkReport.h"

#include "Clock.h"
#include "DataSource.h"
#include "EntryReport.h"
#include "RunningTime.h"
#include "WordDocument.h"

namespace tessera::reports {

using namespace Qt::StringLiterals;

namespace {

const QString kLineEnd = u"\r\n"_s;

// Entries between two saves: a failure late in a long run loses no more than these.
constexpr int kEntriesPerSave = 9;

// Puts the list back where the steward left it, whatever became of the report.
class ListPlace {
public:
    explicit ListPlace(db::DataSource &rows) : m_rows(rows), m_position(rows.absolutePosition()) {}
    qint64 position() const { return m_position; }
    void restore() const
    {
        // A position outside 1 to rowCount, such as when the reloaded list has fewer rows, leaves
        // the list where it is.
        if (m_position >= 1 && m_position <= m_rows.rowCount())
            m_rows.setAbsolutePosition(m_position);
    }

private:
    db::DataSource &m_rows;
    qint64 m_position;
};

} // namespace

QString BulkReport(WordDocument &document, ReportHost &host, db::DataSource &rows, const QString &fileName,
                   const BulkReportProgress &progress)
{
    if (!document.StartWordDocument(fileName))
        return {};

    // Taken before moveFirst and refresh change the current row.
    const ListPlace remembered(rows);
    bool progressShown = false;
    // Ends a report that cannot go on: what was saved of it goes, the list and the bar are
    // put back, and the status says so.
    const auto stop = [&] {
        document.Abandon(true);
        if (progressShown && progress.hide)
            progress.hide();
        host.appendStatus(kLineEnd + u"The report "_s + fileName + u" was stopped and not finished."_s);
        remembered.restore();
    };

    try {
        document.HomeKey();
        document.WriteStyledParagraph(u"title"_s, u"Bulk Report"_s);
        document.WriteRunInformation(u"first"_s);
        document.EndKey();
        // The position just before the document's last character, saved now and later handed to
        // InsertTableOfContents, so the contents land after the run information rather than at the
        // end of the report.
        document.setInsertTOC(document.CharacterCount() - 1);
        document.SetHeaderAndFooter(u"Bulk Report [issued: "_s + Clock::current().now().date().toString(u"MM-dd-yy"_s)
                                    + u"]"_s);
        host.setStatus(u"Building Bulk Report Format"_s);
        document.SetStatusBar(u"Building Bulk Report Format"_s);

        document.EndKey();
        document.WriteStyledParagraph(u"Heading 2"_s, u"Bulk Report"_s);
        document.WriteStyledParagraph(
            u"Normal"_s,
            u"This is a bulk report of the Extracted Items.  This is a draft format style, suggestions for improvements are sought."_s);

        // moveFirst runs only when rows exist, ahead of the refresh that reloads the list.
        if (rows.rowCount() > 0)
            rows.moveFirst();
        rows.refresh();

        // The count is taken after the reload; the loop also checks atEnd, so a list that changes
        // size during the run is not read past its end.
        const int total = static_cast<int>(rows.rowCount());
        if (progress.show)
            progress.show(total);
        // Set even when no show callback is given, so stop still calls hide whenever one exists.
        progressShown = true;

        document.TypeParagraph();
        document.SetStyle(u"Normal"_s);
        // Entries are numbered from paraCount, which starts at 1 and rises after each entry: the
        // first entry gets 1, the second 2.
        document.setParaCount(1);

        for (int done = 0; done < total && !rows.atEnd();) {
            EntryRecord entry = LoadEntry(rows);
            WriteEntryReport(document, entry, document.paraCount());
            document.setParaCount(document.paraCount() + 1);
            rows.moveNext();
            ++done;
            if (progress.setValue)
                progress.setValue(done);
            host.setStatus(u"Building Bulk Report Format, working on entries... item."_s + QString::number(done)
                           + u" of "_s + QString::number(total) + u" completed."_s);
            // With kEntriesPerSave at 9, saves fall after entries 9, 18, 27 and so on; any entries
            // after the last of these are stored by the final save.
            if (done % kEntriesPerSave == 0) {
                host.appendStatus(kLineEnd + u"Pausing to save file to disk."_s);
                if (!document.Save()) {
                    stop();
                    return {};
                }
            }
            ShowRunningTime(host, document.startTime());
            if (progress.keepAlive)
                progress.keepAlive();
        }

        document.EndKey();
        document.TypeParagraph();
        if (progress.hide)
            progress.hide();
        // Cleared so that a later stop does not hide the bar a second time.
        progressShown = false;
        host.setStatus(u"Building Bulk Report Format... All Entries Done."_s);

        document.InsertTableOfContents(document.insertTOC());
        if (!document.Save()) {
            stop();
            return {};
        }
        document.SetStatusBar(u"Finishing up..."_s);
        const QString path = document.outPath();
        if (!document.FinishWordDocument()) {
            stop();
            return {};
        }

        host.appendStatus(kLineEnd + u"Finishing up last details of document. "_s + kLineEnd
                          + u" Reloading prior table point (record "_s + QString::number(remembered.position())
                          + u")."_s);
        remembered.restore();
        return path;
    } catch (...) {
        stop();
        throw;
    }
}

} // namespace tessera::reports
