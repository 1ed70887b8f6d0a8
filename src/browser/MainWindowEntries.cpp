// The main window's registry file and entry list: Source..., the table choice, the list
// with its filter and order, the current entry and its snapshot.
#include "MainWindow.h"

#include "AccessFileCheck.h"
#include "AccessSourceImport.h"
#include "ComboUtil.h"
#include "Database.h"
#include "DetailsPanel.h"
#include "EntryListModel.h"
#include "FieldStructure.h"
#include "ProgramFolder.h"
#include "ProgramVersion.h"
#include "RegistryEntry.h"
#include "SupportFiles.h"
#include "TextUtil.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace tessera::browser {

using namespace Qt::StringLiterals;
namespace files = registry::files;
namespace col = registry::col;

namespace {

// Every panel text and dialog message built here ends its lines with CR LF.
const QString kLineEnd = u"\r\n"_s;

// The hourglass for as long as a long step runs.
class BusyCursor {
public:
    // The override cursor is set on construction and restored in the destructor, so a BusyCursor
    // on the stack lifts the hourglass on every way out, a thrown DbException included. Copying is
    // deleted so each set is matched by exactly one restore.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Filter text is bound as a value and matched literally: "%" and "_" are no wildcards.
QString likePattern(const QString &filter)
{
    QString escaped = filter;
    // The backslash is escaped first; done later, it would double the backslashes just put before
    // % and _. Example: 50%_a becomes 50\%\_a, and the return adds the outer wildcards: %50\%\_a%.
    // This pairs with the ESCAPE '\' clause in LoadEntryList.
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
    return u"%"_s + escaped + u"%"_s;
}

// A file inside the program folder is kept by its path relative to that folder, else by its
// full path. File names differ by letter case here, and /x/bin2 is no part of /x/bin: the
// folder must match exactly, up to a separator.
QString keptPathOf(const QString &chosenPath)
{
    // Made absolute and cleaned so "." or ".." segments cannot defeat the prefix test below.
    const QString full = QDir::cleanPath(QFileInfo(chosenPath).absoluteFilePath());
    QString folder = QDir::cleanPath(programFolder());
    // The trailing separator makes the prefix end at a folder boundary. Example: folder /x/bin/
    // gives /x/bin/sub/r.db the kept path sub/r.db, while /x/bin2/r.db stays full.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Strictly longer, so the folder itself is never kept as an empty path.
    if (full.size() > folder.size() && full.startsWith(folder, Qt::CaseSensitive))
        return full.mid(folder.size());
    return full;
}

} // namespace

void MainWindow::cmdSource_Click()
{
    // The panel is replaced, not appended to, so the messages of the open that follows start on a
    // fresh panel.
    setPanelText(u"User is selecting a new file to open...  "_s + kLineEnd);
    const QString chosen = m_dialogs.openFileName(u"Select the database program to use... "_s, programFolder(),
                                                  u"All Files (*);;Access Files (*.mdb)"_s,
                                                  u"Access Files (*.mdb)"_s);
    // An empty name means the dialog was canceled; nothing changes and the open file stays open.
    if (chosen.isEmpty())
        return;
    openRegistryFile(chosen);
}

void MainWindow::openRegistryFile(const QString &chosenPath)
{
    if (!FileExists(chosenPath)) {
        appendPanelText(u"... canceled action."_s + kLineEnd);
        return;
    }

    // The checks and m_dbFile below use the kept form; the Access test and import use the path as
    // chosen.
    const QString kept = keptPathOf(chosenPath);

    // A substring test on the kept path: any path containing the control database's name is
    // refused.
    if (kept.contains(files::ControlDatabase)) {
        m_dialogs.message(u"Control file is not a suitable choice... "_s,
                          u"You can not open the program master control file as if it were a registry file."_s
                              + kLineEnd + u"Select another file and try again. "_s);
        appendPanelText(u"the master control file is not a suitable file,"_s + kLineEnd
                        + u" ... open file canceled."_s);
        return;
    }
    // The new registry file is opened through this same method, so it passes the same checks; the
    // import log is appended after whatever that nested open wrote to the panel.
    if (import::looksLikeAccessFile(chosenPath)) {
        // An Access file is imported into a new registry file, which is then opened.
        const AccessSourceImport imported = importAccessSource(m_dialogs, this, chosenPath);
        if (!imported.registryFile.isEmpty())
            openRegistryFile(imported.registryFile);
        appendPanelText(kLineEnd + kLineEnd + imported.log.join(kLineEnd));
        return;
    }
    if (IsReadOnlyOrMissing(kept)) {
        m_dialogs.message(u"Unable to Open a READ-ONLY file... "_s,
                          u"The file you have selected: "_s + kLineEnd + kept + kLineEnd + u"is set to READ-ONLY.  "_s
                              + kLineEnd + kLineEnd + u"Change it to READ-WRITE and try again. "_s);
        appendPanelText(u"files are required to be read-write in order to open,,"_s + kLineEnd
                        + u" ... open file canceled."_s);
        return;
    }

    m_dbFile = kept;
    if (!FileExists(m_dbFile))
        return;

    appendPanelText(u"... selected file being opened and examined."_s);
    // Cleared before the options and pick list change below, so the handlers those changes fire
    // see no loaded file and do not call LoadEntryList on a half-set state.
    m_fileLoaded = false;
    m_adoDataSource.close();
    m_c.dgRegistry->hide();
    // Every file opens in read-only mode; the window title says so too.
    m_c.ckReadOnly->setChecked(true);
    m_adoDataSource.setConnectionText(m_connectionHead + m_dbFile + m_connectionTail);
    m_adodc3.setConnectionText(QString());
    appendPanelText(kLineEnd + u"Loading database entries from file: "_s + m_dbFile);
    setWindowTitle(productName() + u"     [file in read only mode]"_s);
    m_c.frameDisplay->setEnabled(true);
    m_c.cbPickTable->clear();
    appendPanelText(kLineEnd + u"The following tables were found to contain registry records... "_s);

    try {
        // examineTables enables only the table options this file has; a DbException from it means
        // the file could not be read at all.
        examineTables(m_dbFile);
    } catch (const db::DbException &e) {
        // The file could not be read as a database at all: say why, and show nothing of the
        // file that was open before, which is closed by now.
        appendPanelText(kLineEnd + e.description());
        showNoFile();
        return;
    }
    if (!m_c.opDE->isEnabled() && !m_c.opMsgs->isEnabled() && !m_c.opForeign->isEnabled()
        && !m_c.opList->isEnabled()) {
        // Nothing to list: the entry commands would work on the rows of no table.
        showNoFile();
        return;
    }

    try {
        // The first enabled option in the order DE, Msgs, Foreign, List is checked. If only opList
        // is enabled, the pick list shows no name, so currentTable is empty and the load below
        // only asks the steward to pick a table.
        for (QRadioButton *option : {m_c.opDE, m_c.opMsgs, m_c.opForeign, m_c.opList}) {
            if (option->isEnabled()) {
                option->setChecked(true);
                break;
            }
        }
        if (m_c.opList->isEnabled())
            editor::FitDropDownWidth(m_c.cbPickTable, 0);

        SetCommandState(u"on"_s);
        for (QWidget *w : std::initializer_list<QWidget *>{m_c.dgRegistry, m_c.regCode, m_c.regStatus, m_c.faddCode,
                                                            m_c.lbReg, m_c.lbFadd, m_c.lbSelect})
            w->show();
        m_c.lbStartUp->hide();

        // Set only once the list controls are shown, right before the one load this open does.
        m_fileLoaded = true;
        LoadEntryList(QString());
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

bool MainWindow::isRegistryTableOfFile(const QString &table, const QStringList &columns) const
{
    // System tables are refused outright. Any other table is accepted only when allPresent holds
    // for what DoFieldsExist reports on its columns against the control file's ASN_List.
    if (registry::isSystemTableName(table))
        return false;
    try {
        return registry::allPresent(
            registry::DoFieldsExist(columns, u"ASN_List"_s, inProgramFolder(m_controlFileName)));
    } catch (const db::DbException &) {
        // Without a readable control list the test cannot say no.
        return true;
    }
}

void MainWindow::examineTables(const QString &path)
{
    db::Database structure = db::Database::open(path);
    // Disabled first, so only the tables found below enable their option again.
    for (QRadioButton *option : {m_c.opDE, m_c.opMsgs, m_c.opForeign, m_c.opList})
        option->setEnabled(false);

    QString found;
    int count = 0;
    QStringList tables;
    // If the names cannot be listed, the file counts as having no tables.
    try {
        tables = structure.tableNames();
    } catch (const db::DbException &) {
    }
    for (const QString &table : std::as_const(tables)) {
        if (registry::isSystemTableName(table))
            continue;
        QStringList columns;
        // A table whose columns cannot be read is judged with an empty column list.
        try {
            for (const db::ColumnInfo &c : structure.columns(table))
                columns.append(c.name);
        } catch (const db::DbException &) {
        }
        if (!isRegistryTableOfFile(table, columns))
            continue;
        // The three known table names each enable their own option; any other accepted table goes
        // into the pick list and enables opList.
        if (table == registry::TableDataElements)
            m_c.opDE->setEnabled(true);
        else if (table == registry::TableMessages)
            m_c.opMsgs->setEnabled(true);
        else if (table == registry::TableForeign)
            m_c.opForeign->setEnabled(true);
        else {
            m_c.opList->setEnabled(true);
            m_c.cbPickTable->addItem(table);
        }
        found += u"    "_s + table + kLineEnd;
        ++count;
    }

    // The pick list shows no name until the steward picks one.
    m_c.cbPickTable->setCurrentIndex(-1);

    // No option selected: each one is cleared by itself, outside its exclusive group.
    for (QRadioButton *option : {m_c.opDE, m_c.opMsgs, m_c.opForeign, m_c.opList}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // Each file starts sorted by descriptive name only.
    m_c.ckSort->setChecked(true);
    m_c.ckSort2->setChecked(false);

    if (count > 0) {
        appendPanelText(kLineEnd + u"Extracted "_s + QString::number(count) + u" tables from the file as follows:  "_s
                        + kLineEnd + found);
    } else {
        appendPanelText(kLineEnd + u"No suitable tables were found in this file."_s);
        for (QRadioButton *option : {m_c.opDE, m_c.opMsgs, m_c.opForeign, m_c.opList})
            option->setEnabled(false);
    }
    structure.close();
}

QString MainWindow::currentTable() const
{
    // Empty when no option is checked, or when opList is checked and no table is picked;
    // LoadEntryList treats empty as nothing to load.
    if (m_c.opDE->isChecked())
        return registry::TableDataElements;
    if (m_c.opMsgs->isChecked())
        return registry::TableMessages;
    if (m_c.opForeign->isChecked())
        return registry::TableForeign;
    if (m_c.opList->isChecked())
        return m_c.cbPickTable->currentText();
    return {};
}

void MainWindow::onTableChoiceChanged()
{
    // Guarded so option changes made while a file opens or closes do not start a load.
    if (m_fileLoaded)
        LoadEntryList(QString());
}

void MainWindow::onPickTableActivated()
{
    // Ignored while the pick list shows no name.
    if (m_c.cbPickTable->currentText().isEmpty())
        return;
    // The picked name is used only while opList is checked, since currentTable returns it only
    // then.
    m_c.opList->setEnabled(true);
    if (m_fileLoaded)
        LoadEntryList(QString());
}

void MainWindow::LoadEntryList(const QString &filter)
{
    if (!m_fileLoaded)
        return;
    const QString table = currentTable();
    if (table.isEmpty()) {
        if (m_c.opList->isChecked())
            appendPanelText(kLineEnd + u"Pick one of the tables from the list box to be displayed."_s);
        return;
    }

    try {
        setPanelText(u"Now Examining structures of the table:  "_s + table);
        // Declared after the panel text so the hourglass covers the structure check, the select
        // and the refresh, and is lifted on the catch path as well.
        BusyCursor busy;
        const QString report = registry::MakeFeildsExist(m_dbFile, table, u"Registry_Name_Mappings"_s, m_adodcTemp);
        appendPanelText(kLineEnd + report);

        // The table name is quoted by db::quoteName and the filter is bound as a parameter, never
        // spliced into the SQL. Example: filter a_b binds %a\_b%, which matches xa_bz but not
        // xaxbz.
        QString sql = u"SELECT * FROM "_s + db::quoteName(table) + u" "_s;
        QVariantList bound;
        if (!filter.isEmpty()) {
            sql += u"WHERE "_s + db::quoteName(table) + u".[DESCRIPTIVE-NAME] Like ? ESCAPE '\\' "_s;
            bound.append(likePattern(filter));
            // All is enabled only while a filter narrows the list; an empty filter loads the whole
            // table.
            m_c.cmdAll->setEnabled(true);
        } else {
            m_c.cmdAll->setEnabled(false);
        }
        // Both boxes sort by the two names joined, with a missing name taken as empty; one box
        // sorts by its own name; neither adds no ORDER BY. NOCASE makes the order ignore letter
        // case.
        if (m_c.ckSort->isChecked()) {
            sql += m_c.ckSort2->isChecked()
                ? u"ORDER BY IFNULL([DESCRIPTIVE-NAME], '') || IFNULL([ASN1-NAME], '') COLLATE NOCASE"_s
                : u"ORDER BY [DESCRIPTIVE-NAME] COLLATE NOCASE"_s;
        } else if (m_c.ckSort2->isChecked()) {
            sql += u"ORDER BY [ASN1-NAME] COLLATE NOCASE"_s;
        }
        m_adoDataSource.setSelection(sql, bound);
        m_adoDataSource.refresh();

        // The code labels and their tooltips stay hidden until a row is chosen; entrySelected
        // fills and shows them.
        m_c.faddCode->setToolTip(QString());
        m_c.regCode->setToolTip(QString());
        m_c.faddCode->hide();
        m_c.regCode->hide();
        syncBoundControls();
        // This comes after syncBoundControls, so txtEntry copies the keyword of the new current
        // row, not of the list before.
        m_c.txtEntry->setText(m_c.txtFilter->text());
        m_c.txtEntry->home(false);
        syncGridToSource();

        appendPanelText(u"Loaded "_s + QString::number(m_adoDataSource.rowCount()) + u" entries from the "_s + table
                        + u" table."_s + kLineEnd + kLineEnd
                        + u"Select an entry above to see futher information about it."_s);
    } catch (const db::DbException &e) {
        // Only the registry file's own absence closes it; a missing support file is a load
        // error like any other.
        if (e.number() == db::ErrFileNotFound && !FileExists(m_dbFile)) {
            returnToNoFile(e.description());
            return;
        }
        endProgram(u"Unexpected Error during db Select/load: "_s + QString::number(e.number()) + u"  -  "_s
                   + e.description() + u" ["_s + e.source() + u"]"_s);
    }
}

void MainWindow::returnToNoFile(const QString &reason)
{
    // The message uses m_dbFile before showNoFile clears it, so this must come first.
    m_dialogs.message(u"Registry file not found"_s,
                      u"The registry file "_s + m_dbFile + u" can no longer be found."_s + kLineEnd
                          + u"It may have been moved, renamed or deleted; open it again with Source..."_s + kLineEnd
                          + kLineEnd + reason,
                      UserDialogs::Icon::Warning);
    setPanelText(u"The registry file "_s + m_dbFile + u" could not be found.  Please select a file to begin. "_s
                 + kLineEnd);
    showNoFile();
}

void MainWindow::showNoFile()
{
    // Cleared first so the option changes below start no load.
    m_fileLoaded = false;
    m_dbFile.clear();
    m_adoDataSource.close();
    m_adoDataSource.setConnectionText(QString());
    showWaitingForFile();
    SetCommandState(u"Off"_s);
    for (QRadioButton *option : {m_c.opDE, m_c.opMsgs, m_c.opForeign, m_c.opList}) {
        // A checked auto-exclusive radio button cannot be unchecked, so exclusivity is turned off
        // around setChecked(false).
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setEnabled(false);
    }
    m_c.cbPickTable->clear();
    m_c.frameDisplay->setEnabled(false);
    m_c.faddCode->setToolTip(QString());
    m_c.regCode->setToolTip(QString());
    syncBoundControls(); // the list is closed: every bound control shows nothing
    m_c.txtEntry->clear();
    // The title shows the revision in place of the read-only marker.
    setWindowTitle(productName() + u"   [Revision "_s + ProgramVersion().text() + u"]"_s);
}

void MainWindow::endProgram(const QString &message)
{
    m_dialogs.message(QString(), message);
    // Set before close() and exit, which ends with status 1.
    m_ended = true;
    close();
    QCoreApplication::exit(1);
}

QString MainWindow::currentText(const QString &column) const
{
    // No current row (closed, or before the first or past the last row) or an absent column gives
    // empty text, so callers need not check.
    if (!m_adoDataSource.isOpen() || m_adoDataSource.atEnd() || m_adoDataSource.atBeginning()
        || !m_adoDataSource.hasColumn(column))
        return {};
    return m_adoDataSource.text(column);
}

void MainWindow::syncBoundControls()
{
    m_c.regCode->setText(currentText(col::DataConceptIdentifier));
    m_c.regStatus->setText(currentText(col::RegistrationStatus));
    m_c.faddCode->setText(currentText(col::FaddIdExtension));
    m_c.txtFilter->setText(currentText(col::Keyword));
    // setText leaves the cursor at the end, so long keywords would otherwise show only their tail.
    m_c.txtFilter->home(false); // keywords are read from their start
}

void MainWindow::syncGridToSource()
{
    // The position is 1-based; values below 1 mean no current row. Example: position 3 selects
    // model row 2, keeping the grid's current column, or column 0 if there is none.
    const qint64 position = m_adoDataSource.absolutePosition();
    // Set while the grid is moved, so onGridRowChosen ignores the row change this causes and does
    // not move the source back.
    m_syncingGrid = true;
    if (position >= 1) {
        const QModelIndex current = m_c.dgRegistry->currentIndex();
        m_c.dgRegistry->setCurrentIndex(
            m_model->index(static_cast<int>(position - 1), current.isValid() ? current.column() : 0));
    } else {
        m_c.dgRegistry->clearSelection();
    }
    m_syncingGrid = false;
}

void MainWindow::onGridRowChosen(int row)
{
    if (m_syncingGrid || row < 0)
        return;
    try {
        // Grid rows are 0-based and positions 1-based: row 0 is position 1. The source is moved
        // only when it differs.
        if (m_adoDataSource.absolutePosition() != row + 1)
            m_adoDataSource.setAbsolutePosition(row + 1);
        entrySelected();
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

void MainWindow::entrySelected()
{
    const QModelIndex cell = m_c.dgRegistry->currentIndex();
    // The tooltips name the text of the current cell, whatever column it is in.
    const QString cellText = cell.isValid() ? cell.data().toString() : QString();
    m_c.faddCode->setToolTip(u"Fadd# for "_s + cellText);
    m_c.faddCode->show();
    m_c.regCode->setToolTip(u"Reg# for "_s + cellText);
    m_c.regCode->show();
    ShowDetails();
}

void MainWindow::ShowDetails()
{
    // With no current row the panel keeps its previous text.
    if (!m_adoDataSource.isOpen() || m_adoDataSource.atEnd() || m_adoDataSource.atBeginning())
        return;
    // Each field is read through currentText, so a column missing from this table shows as empty
    // text.
    auto t = [this](const QString &column) { return currentText(column); };
    QString text = u"Entry: "_s + t(col::DescriptiveName) + u"  ASN.1: "_s + t(col::Asn1Name) + kLineEnd
        + u"Fadd Reg: "_s + t(col::FaddId) + u"  IEEE Reg: "_s + t(col::DataConceptIdentifier) + u"/"_s
        + t(col::DataConceptVersion) + u"  By: "_s + t(col::LastChangeUser) + u"  on "_s + t(col::LastChangeDate)
        + kLineEnd + kLineEnd;
    if (m_c.opShowASN->isChecked()) {
        text += u"_____  ASN.1: "_s + kLineEnd + t(col::Asn1Name) + u" ::= "_s + t(col::DataType) + u" "_s
            + t(col::ValidValueRule) + t(col::MessageBody);
    } else if (m_c.opShowXML->isChecked()) {
        // A missing column or a NULL value reads as not entered; an empty but non-NULL schema is
        // shown under its heading as empty.
        const bool none = !m_adoDataSource.hasColumn(col::XmlSchema)
            || m_adoDataSource.value(col::XmlSchema).isNull();
        if (none)
            text += u"_____  XML Schema: "_s + kLineEnd + u"Not yet entered."_s;
        else
            text += u"__________ XML Schema: "_s + kLineEnd + t(col::XmlSchema);
    } else {
        text += u"_____  Description: "_s + kLineEnd + t(col::Definition) + kLineEnd + u"_____  Remarks: "_s
            + kLineEnd + t(col::Remarks) + kLineEnd + u"_____  Harminzation: "_s + kLineEnd + u"None yet. "_s;
    }
    setPanelText(text);
    // Cleared on each new snapshot, so it never shows a count left from another entry.
    m_c.lbLinkCnt->clear();
}

} // namespace tessera::browser
