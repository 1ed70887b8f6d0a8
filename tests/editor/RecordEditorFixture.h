/*
 * Sets up a record edit window for tests: the same program folder and registry file as the XML
 * fixture, a second data source on the copied control database, and a fixed clock installed for
 * the fixture's lifetime. open() fills a RecordEditContext with pointers to fixture members and
 * with lambdas that take the place of the main window. These lambdas write the details panel into
 * panel and count XML builds, link reports and closings, and the window is then shown. type() and
 * text() drive and read controls by object name, so tests cause the same change events a user
 * would.
 */
#pragma once

// A program folder with the control database, a registry file written by the test, and a
// record editor over one of its tables with scripted dialogs, a fixed clock and the main
// window's details panel kept as text.
#include "Clock.h"
#include "EditorFixture.h"
#include "RecordEditWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace tessera::editor::testing {

// The one instant the fixed clock reports, so change dates written on save can be compared
// exactly.
inline const QDateTime kNow(QDate(2026, 3, 14), QTime(15, 9, 26));

class RecordEditorFixture {
public:
    explicit RecordEditorFixture(const QList<Entry> &entries, const QString &table = u"DEs"_s,
                                 const QHash<QString, QString> &declarations = {})
        : registry(folder.dir.filePath(u"Registry.mdb"_s)), m_table(table)
    {
        registry.table(table, entries, declarations);
        // The clock is installed after the registry is written and taken out again in the
        // destructor.
        Clock::install(&clock);
    }
    ~RecordEditorFixture()
    {
        // The window goes first so anything it does while being destroyed still runs with the
        // fixed clock installed.
        window.reset();
        Clock::install(nullptr);
    }

    // Opens the window on the row at `position` (1-based) and shows it, which activates it.
    RecordEditWindow &open(qint64 position = 1, bool readOnly = false)
    {
        // The old window is destroyed before the data sources are repointed, so it never sees the
        // new selection or position.
        window.reset();
        rows.setConnectionText(registry::files::connectionText(registry.path));
        rows.setSelection(u"SELECT * FROM "_s + db::quoteName(m_table));
        rows.refresh();
        rows.setAbsolutePosition(position);
        // work points at the control database copied into the program folder, not at the registry
        // file.
        work.setConnectionText(
            registry::files::connectionText(folder.dir.filePath(registry::files::ControlDatabase)));
        RecordEditContext context;
        context.rows = &rows;
        context.workSource = &work;
        context.dialogs = &dialogs;
        context.registryPath = registry.path;
        context.readOnly = readOnly;
        // The caller's top-left corner in twips; the tests derive the window's first position from
        // it by adding 200 and dividing by 15.
        context.callerTopLeftTwips = QPoint(1500, 3000);
        context.place = &place;
        // setMainDetails replaces and appendMainDetails extends panel, which is where tests read
        // the load log.
        context.setMainDetails = [this](const QString &text) { panel = text; };
        context.appendMainDetails = [this](const QString &text) { panel += text; };
        // Counts each XML build request and then runs xmlCommand, if a test set one, so a test can
        // store columns while the build runs.
        context.buildXml = [this] {
            ++xmlRuns;
            if (xmlCommand)
                xmlCommand();
        };
        // The link report always passes the count "3" to the callback the window supplies.
        context.linkReport = [this](const std::function<void(const QString &)> &counter, QWidget *) {
            ++linkRuns;
            counter(u"3"_s);
        };
        context.closing = [this] { ++closings; };
        window = std::make_unique<RecordEditWindow>(context);
        window->show();
        return *window;
    }

    QVariantList stored(const QString &column) const { return columnValues(registry.path, m_table, column); }
    QStringList storedTexts(const QString &column) const { return texts(stored(column)); }

    template <class W>
    W *find(const QString &name) const
    {
        return ::tessera::testing::child<W>(window.get(), name);
    }
    QPushButton *button(const QString &name) const { return find<QPushButton>(name); }
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Replaces a box's text the way typing or pasting does: through the box's editing, so
    // that every change is a change event.
    void type(const QString &name, const QString &text) const
    {
        QWidget *w = find<QWidget>(name);
        // An editable combo box is typed into through its line edit; a combo without one gives a
        // null line edit and falls through to qFatal.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            w = combo->lineEdit();
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // With everything selected, one insert replaces the whole text as a single edit; empty
            // text deletes the selection instead.
            line->selectAll();
            if (text.isEmpty())
                line->del();
            else
                line->insert(text);
        } else if (auto *box = qobject_cast<QPlainTextEdit *>(w)) {
            box->selectAll();
            if (text.isEmpty())
                box->textCursor().removeSelectedText();
            else
                box->insertPlainText(text);
        } else {
            qFatal("not a text control: %s", qPrintable(name));
        }
    }
    QString text(const QString &name) const
    {
        QWidget *w = find<QWidget>(name);
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->text();
        if (auto *box = qobject_cast<QPlainTextEdit *>(w))
            return box->toPlainText();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        // A widget of any other type ends the run.
        qFatal("not a text control: %s", qPrintable(name));
    }
    // isVisibleTo(window) ignores whether the window itself is on screen, so a control counts as
    // shown if it would be visible once its window is.
    bool shown(const QString &name) const { return find<QWidget>(name)->isVisibleTo(window.get()); }

    ProgramFolder folder;
    SmallRegistry registry;
    RecordingDialogs dialogs;
    FixedClock clock{kNow};
    db::DataSource rows;
    db::DataSource work;
    RecordWindowPlace place;
    QString panel;
    int xmlRuns = 0;
    int linkRuns = 0;
    int closings = 0;
    std::function<void()> xmlCommand;
    std::unique_ptr<RecordEditWindow> window;

private:
    QString m_table;
};

} // namespace tessera::editor::testing
