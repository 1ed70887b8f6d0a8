/*
 * Builds a throwaway program folder and a small registry file for tests, then opens an XML edit
 * window over one table of that registry. ProgramFolder copies the control and ITIS databases into
 * a temporary directory and sets TESSERA_HOME to it through a ScopedEnvironment member.
 * EditorFixture writes the registry table in its constructor. open() then points the shared data
 * source at that table, moves it to a row, and builds the window from a context holding pointers
 * to the fixture's own members. The free helpers reopen the registry file by path to read a
 * column, run SQL or check integrity, apart from the window.
 */
#pragma once

// A program folder with the control and ITIS databases, a registry file written by the
// test, and an XML editor window over one of its tables with scripted dialogs.
#include "DataSource.h"
#include "RecordingDialogs.h"
#include "ScopedEnvironment.h"
#include "WindowControl.h"
#include "SupportFiles.h"
#include "XmlEditWindow.h"
#include "browser/SmallRegistry.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace tessera::editor::testing {

using browser::testing::Entry;
using browser::testing::SmallRegistry;
using namespace Qt::StringLiterals;

// The values of one column of a table, in stored order.
inline QVariantList columnValues(const QString &path, const QString &table, const QString &column)
{
    // Each call opens the file by path instead of going through the fixture's data source, so it
    // reads what is stored in the file, not what a window holds in its controls.
    db::Database database = db::Database::open(path);
    QSqlQuery query(database.connection()->database());
    // Rows come back in rowid order, which for rows inserted in sequence is their insertion order,
    // so index 0 is the first entry given to the registry table. A failing query ends the run
    // through qFatal rather than returning an empty list.
    if (!query.exec(u"SELECT "_s + db::quoteName(column) + u" FROM "_s + db::quoteName(table) + u" ORDER BY rowid"_s))
        qFatal("cannot read a fixture column");
    QVariantList values;
    while (query.next())
        values.append(query.value(0));
    return values;
}

// Column values as texts, Null as "<Null>", for comparisons that tell Null from empty.
inline QStringList texts(const QVariantList &values)
{
    QStringList list;
    // A null QVariant and an empty string both give an empty toString(), so Null is spelled out;
    // tests compare against "<Null>" to see that a column was cleared to Null rather than to "".
    for (const QVariant &v : values)
        list.append(v.isNull() ? u"<Null>"_s : v.toString());
    return list;
}

// Runs one statement against the file at path; a failure ends the run with the driver's error
// text.
inline void execSql(const QString &path, const QString &sql)
{
    db::Database database = db::Database::open(path);
    QSqlQuery query(database.connection()->database());
    if (!query.exec(sql))
        qFatal("fixture SQL failed: %s", qPrintable(query.lastError().text()));
}

// Returns the first row of SQLite's integrity_check, which is "ok" for a sound file. A query that
// cannot run or yields no row returns a sentence instead of ending the run, so callers just
// compare the result to "ok".
inline QString integrityCheck(const QString &path)
{
    db::Database database = db::Database::open(path);
    QSqlQuery query(database.connection()->database());
    if (!query.exec(u"PRAGMA integrity_check"_s) || !query.next())
        return u"integrity_check could not run"_s;
    return query.value(0).toString();
}

class ProgramFolder {
public:
    // m_home reads dir.path() here, which works because dir is declared before m_home and so is
    // constructed first; reordering the two members would read an unconstructed directory.
    ProgramFolder() : m_home("TESSERA_HOME", QFile::encodeName(dir.path()))
    {
        // Each fixture copies the built databases into its own fresh directory, so writes during a
        // test never touch the built copies.
        for (const QString &name : {registry::files::ControlDatabase, registry::files::ItisDatabase}) {
            if (!QFile::copy(browser::testing::builtSupportFile(name), dir.filePath(name)))
                qFatal("cannot copy a support file; is the program folder built?");
        }
    }

    QTemporaryDir dir;

private:
    tessera::testing::ScopedEnvironment m_home;
};

class EditorFixture {
public:
    // registry is built from folder.dir, which works only because folder is declared before
    // registry; the table is written at once so it exists before open().
    explicit EditorFixture(const QList<Entry> &entries, const QString &table = u"DEs"_s)
        : registry(folder.dir.filePath(u"Registry.mdb"_s)), m_table(table)
    {
        registry.table(table, entries);
    }

    // Opens the window on the row at `position` (1-based).
    XmlEditWindow &open(qint64 position = 1, bool readOnly = false, bool singleRecord = false)
    {
        // The data source is pointed at the registry file and at every row of the chosen table,
        // then moved to the 1-based position before the window reads the current row.
        rows.setConnectionText(registry::files::connectionText(registry.path));
        rows.setSelection(u"SELECT * FROM "_s + db::quoteName(m_table));
        rows.refresh();
        rows.setAbsolutePosition(position);
        XmlEditContext context;
        context.rows = &rows;
        context.dialogs = &dialogs;
        context.registryPath = registry.path;
        context.readOnly = readOnly;
        // Only a table named exactly MSGs is treated as a messages table.
        context.messagesTable = m_table == u"MSGs"_s;
        context.singleRecord = singleRecord;
        context.place = &place;
        // The context holds raw pointers to fixture members; window is declared last, so it is
        // destroyed before the members it points to. A second open() builds the new window before
        // the old one is destroyed.
        window = std::make_unique<XmlEditWindow>(context);
        return *window;
    }

    QVariantList stored(const QString &column) const { return columnValues(registry.path, m_table, column); }
    QStringList storedTexts(const QString &column) const { return texts(stored(column)); }

    template <class W>
    W *find(const QString &name) const
    {
        // Looks the name up among the current window's children; before open() the window pointer
        // is null.
        return ::tessera::testing::child<W>(window.get(), name);
    }

    ProgramFolder folder;
    SmallRegistry registry;
    RecordingDialogs dialogs;
    db::DataSource rows;
    XmlWindowPlace place;
    std::unique_ptr<XmlEditWindow> window;

private:
    QString m_table;
};

} // namespace tessera::editor::testing
