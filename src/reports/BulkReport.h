#pragma once

#include <QString>

#include <functional>

namespace tessera::db {
class DataSource;
}

namespace tessera::reports {

class ReportHost;
class WordDocument;

// What the window that runs a bulk report shows of it besides the status text.
struct BulkReportProgress {
    std::function<void(int maximum)> show;  // the bar gets the maximum and the value 0, and is shown
    std::function<void(int value)> setValue;
    std::function<void()> hide;             // the bar is filled and hidden
    std::function<void()> keepAlive;        // between entries: the window may repaint
};

// The bulk report: every entry of `rows` (the main window's list, with its filter and order)
// numbered from 1 into the new document `fileName`, with a table of contents after the run
// information. The list is reloaded and ends on the entry that was current before.
//
// Returns the finished report's path. An empty path means the report stopped: the reason has
// been reported through the host, nothing more was written, and no report of that name is
// left behind as if it were finished. A database error while reading the entries ends the
// report the same way and is passed on.
QString BulkReport(WordDocument &document, ReportHost &host, db::DataSource &rows, const QString &fileName,
                   const BulkReportProgress &progress = {});

} // namespace tessera::reports
