/*
 * Finds the rows of the registry's MSGs table whose ASN.1 body uses an entry's ASN.1 name, and
 * shows them in a results window. ReturnLinks first narrows the rows with an SQL substring match
 * on MESSAGE-BODY. IsReferencedIn then checks each candidate by its token rules, and the entry's
 * own row is skipped. Counts go to the optional counters as the search runs. LinkReport keeps one
 * ResultsWindow, reparents it to the visible editor or else the owner, and shows it modal over the
 * editor or modeless over the owner.
 */
#include "CrossLinks.h"

#include "DataSource.h"
#include "DbError.h"
#include "RegistryColumns.h"
#include "ResultsWindow.h"

#include <QGuiApplication>
#include <QWidget>

namespace tessera::browser {

using namespace Qt::StringLiterals;
namespace col = registry::col;

namespace {

// The hourglass for the length of the search, also when the engine raises an error.
class WaitCursor {
public:
    // The destructor restores the cursor even when a DbException leaves ReturnLinks.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

void showCount(const std::function<void(const QString &)> &counter, const QString &text)
{
    // A counter may be an empty std::function. Calling one would throw, so empty counters are
    // skipped.
    if (counter)
        counter(text);
}

bool isNameCharacterAfter(QChar c)
{
    return c == u'\t' || c == u'(' || c == u',' || c == u' ';
}

} // namespace

bool IsReferencedIn(const QString &name, const QString &text, bool force)
{
    // A name that does not start with A to Z never matches. It returns false even when force is
    // true.
    if (name.isEmpty() || name.at(0) < u'A' || name.at(0) > u'Z' || text.isEmpty())
        return false;

    const QString lineEnd = u"\r\n"_s;
    // Lines are split at CR LF only. A "--" therefore ends the search for the rest of that CR LF
    // line.
    const QStringList lines = (text + lineEnd).split(lineEnd);
    const QString afterBlank = u' ' + name;
    const QString afterDot = u'.' + name;
    const QString afterTab = u'\t' + name;

    for (const QString &line : lines) {
        // The blank lets a name at the very end of a line count.
        const QString l = line + u' ';
        const qsizetype comment = l.indexOf(u"--"_s);
        qsizetype from = 0;
        for (;;) {
            // Each step takes the next blank-led occurrence from `from`. It looks for dot-led and
            // then tab-led ones only when no blank-led one remains.
            qsizetype at = l.indexOf(afterBlank, from);
            if (at < 0)
                at = l.indexOf(afterDot, from);
            if (at < 0)
                at = l.indexOf(afterTab, from);
            if (at < 0)
                break;
            if (comment >= 0 && at >= comment)
                break;
            // `next` is the character after the name. For name "Foo" in "a Foo, ", the match is at
            // 1, so next = 1+1+3 = 5, which is ',' and counts. In "a FooBar " the character at 5
            // is 'B', so the search goes on from 5.
            const qsizetype next = at + 1 + name.size();
            if (next < l.size() && isNameCharacterAfter(l.at(next)))
                return true;
            from = next;
        }
    }
    // `force` is the result only when no line of the text uses the name.
    return force;
}

LinkEntry linkEntryOf(const db::DataSource &entryList)
{
    auto read = [&entryList](const QString &column) {
        // A column missing from the table reads as empty text, not as an error.
        return entryList.hasColumn(column) ? entryList.text(column) : QString();
    };
    return {read(col::Asn1Name), read(col::Definition), read(col::DescriptiveName), read(col::Remarks),
            read(col::DataConceptType)};
}

QString ReturnLinks(db::DataSource &linkSource, const QString &connectionText, const QString &sASN,
                    const LinkCounters &counters)
{
    // The hourglass stays until this function returns or throws.
    const WaitCursor hourglass;
    showCount(counters.main, u"Parse..."_s);

    // The name is bound, not written into the text, so that any character in it is safe;
    // the rows are those of "Like '%name%'".
    linkSource.setConnectionText(connectionText);
    // In the SQL, `||` joins the bound name into a '%name%' pattern. Rows are sorted by
    // descriptive name without regard to case.
    linkSource.setSelection(u" SELECT [DESCRIPTIVE-NAME],[ASN1-NAME],[MESSAGE-BODY]  FROM MSGs "_s
                                + u" WHERE [MESSAGE-BODY] Like "_s + u" '%' || ? || '%'  "_s
                                + u" ORDER BY [DESCRIPTIVE-NAME] COLLATE NOCASE "_s,
                            {sASN});
    qint64 candidates = 0;
    try {
        // Only a missing table is absorbed. Closing the source makes isOpen false, so the loop
        // below is skipped and the candidate count stays 0.
        linkSource.refresh();
        candidates = linkSource.rowCount();
    } catch (const db::DbException &e) {
        // A file without a messages table has nothing that could use the entry.
        if (e.number() != db::ErrTableNotFound)
            throw;
        linkSource.close();
    }
    // The editor first sees the number of substring matches, before the token check filters them.
    showCount(counters.editor, QString::number(candidates) + u" Possible"_s);

    QString report;
    int matches = 0;
    if (linkSource.isOpen()) {
        for (; !linkSource.atEnd(); linkSource.moveNext()) {
            const QString name = linkSource.text(col::DescriptiveName);
            const QString body = linkSource.text(col::MessageBody);
            const QString asn1 = linkSource.text(col::Asn1Name);
            // A row is dropped when it is the entry's own row, or when the substring match is not
            // a real use. For example, "FooBar" contains "Foo" but does not use it.
            if (asn1 == sASN || !IsReferencedIn(sASN, body, false))
                continue;
            if (matches == 0)
                report = u"In the Messages and Data Frames table: "_s;
            // Each report line starts with CR LF and a blank, and carries the source's record
            // position.
            report += u"\r\n"_s + u' ' + name + u"  [ASN.1: "_s + asn1 + u"]  (rec "_s
                      + QString::number(linkSource.absolutePosition()) + u") "_s;
            ++matches;
        }
    }

    // Both counters end with the same text, for example "2 out of 5".
    const QString count = QString::number(matches) + u" out of "_s + QString::number(candidates);
    showCount(counters.editor, count);
    showCount(counters.main, count);
    return report;
}

LinkReport::LinkReport(UserDialogs &dialogs, db::DataSource &linkSource, QWidget *owner)
    : m_dialogs(dialogs), m_linkSource(linkSource), m_owner(owner)
{
}

LinkReport::~LinkReport()
{
    // m_window is a QPointer, so it is null if the window's parent already destroyed it, and
    // deleting null does nothing.
    delete m_window;
}

ResultsWindow *LinkReport::windowOver(QWidget *parent)
{
    if (!m_window) {
        // The window is created on first use. setParent hides a widget, and passing its own flags
        // keeps it a separate top-level window.
        m_window = new ResultsWindow(m_dialogs, parent);
    } else if (m_window->parentWidget() != parent) {
        m_window->hide();
        m_window->setParent(parent, m_window->windowFlags());
    }
    return m_window;
}

QString LinkReport::GetLinks(const LinkEntry &entry, const QString &connectionText, const LinkCounters &counters,
                             QWidget *visibleEditor)
{
    // An entry without an ASN.1 name skips the search, but the window is still shown with an empty
    // report.
    const QString report = entry.asn1Name.isEmpty() ? QString()
                                                    : ReturnLinks(m_linkSource, connectionText, entry.asn1Name, counters);

    // m_owner is a QPointer, so a destroyed main window leaves the results window without a
    // parent.
    ResultsWindow *window = windowOver(visibleEditor ? visibleEditor : m_owner.data());
    window->setReport(report);
    window->setEntryNames(entry.descriptiveName, entry.asn1Name);
    window->setWindowTitle(u"Link Cross-Link report.."_s);

    if (visibleEditor) {
        // A window already shown without blocking must be shown again to become modal.
        window->hide();
        // exec blocks until the window closes, so GetLinks returns only then.
        window->exec();
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return report;
}

} // namespace tessera::browser
