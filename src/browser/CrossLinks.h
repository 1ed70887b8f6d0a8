#pragma once

#include "ResultsWindow.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace tessera {
class UserDialogs;
}

namespace tessera::db {
class DataSource;
}

namespace tessera::browser {



// Whether the ASN.1 `text` uses `name`: on some line the name follows a blank, a dot or a
// tab, outside an ASN.1 comment ("--"), and is followed by a tab, "(", "," or a blank.
// Names must start with an upper-case letter A to Z; comparisons are case-sensitive.
// When no line uses the name the result is `force`.
bool IsReferencedIn(const QString &name, const QString &text, bool force);

// Where the link counts are shown while the search runs. `editor` is the record editor's
// counter and is given only while that window is visible.
struct LinkCounters {
    std::function<void(const QString &)> main;
    std::function<void(const QString &)> editor;
};

// The texts of an entry that the cross-link report reads; Null columns read as empty text.
struct LinkEntry {
    QString asn1Name;
    QString definition;
    QString descriptiveName;
    QString remarks;
    QString dataConceptType;
};

// The current row of an entry list, as the report reads it. A column the table lacks reads
// as empty text.
LinkEntry linkEntryOf(const db::DataSource &entryList);

// The search of the cross-link report: every row of MSGs whose MESSAGE-BODY uses `sASN`,
// apart from the entry's own row, one report line each. `linkSource` is repointed to
// `connectionText` (the entry list's) for the search. Returns the empty text when nothing
// uses the name, and also when the file has no MSGs table. Other engine errors are raised
// as db::DbException.
QString ReturnLinks(db::DataSource &linkSource, const QString &connectionText, const QString &sASN,
                    const LinkCounters &counters);

// The cross-link report of the main window and the record editor (GetLinks): it searches,
// fills the results window and shows it. The results window is made on first use and kept.
class LinkReport {
public:
    // `linkSource` is the main window's link search source; `owner` the main window, over
    // which the results window stands when it is not modal.
    LinkReport(UserDialogs &dialogs, db::DataSource &linkSource, QWidget *owner);
    ~LinkReport();
    LinkReport(const LinkReport &) = delete;
    LinkReport &operator=(const LinkReport &) = delete;

    // Reports on `entry` and returns the report text. `connectionText` is the entry list's.
    // `visibleEditor` is the record editor when it is visible: the results window is then
    // modal over it and this call returns when the window closes; otherwise (null) the
    // window is shown without blocking.
    QString GetLinks(const LinkEntry &entry, const QString &connectionText, const LinkCounters &counters,
                     QWidget *visibleEditor = nullptr);

    // The results window; null before the first report.
    ResultsWindow *resultsWindow() const { return m_window; }

private:
    ResultsWindow *windowOver(QWidget *parent);

    UserDialogs &m_dialogs;
    db::DataSource &m_linkSource;
    QPointer<QWidget> m_owner;
    QPointer<ResultsWindow> m_window;
};

} // namespace tessera::browser
