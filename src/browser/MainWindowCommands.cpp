// The main window's commands on entries and its hand-over commands.
#include "MainWindow.h"

#include "AboutWindow.h"
#include "Clock.h"
#include "DetailsPanel.h"
#include "EntryListModel.h"
#include "ExportDialog.h"
#include "FieldStructure.h"
#include "ProgramFolder.h"
#include "RecordEditWindow.h"
#include "RegistryEntry.h"
#include "SettingsWindow.h"
#include "TextUtil.h"
#include "UserDialogs.h"
#include "XmlEditWindow.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QTableView>

#include <cmath>

namespace tessera::browser {

using namespace Qt::StringLiterals;
namespace col = registry::col;

namespace {

// The line end put into every message text built here, matching the CR LF line ends of the details
// panel.
const QString kLineEnd = u"\r\n"_s;

// The count reply of Add: a number that fits a 16-bit whole number, else 1.
int entryCount(const QString &reply)
{
    bool ok = false;
    // The C locale reads "3.5" the same way on any system. Text that is not a number, such as
    // "abc" or an empty reply, gives 1, as does an infinite value.
    const double number = QLocale::c().toDouble(reply.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return 1;
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(number); // halves go to the even number
    // 40000 is out of range and gives 1. Zero and negative counts such as -3 pass through
    // unchanged.
    if (rounded < -32768.0 || rounded > 32767.0)
        return 1;
    return static_cast<int>(rounded);
}

} // namespace

// The model reads m_adoDataSource, so the grid always shows what that source holds. The selection
// model only exists after setModel, so the currentRowChanged connection must come after it.
void MainWindow::connectCommands()
{
    m_model = new EntryListModel(m_adoDataSource, this);
    m_c.dgRegistry->setModel(m_model);
    connect(m_c.dgRegistry->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { onGridRowChosen(current.row()); });
    // Clicking the row that is already current raises no currentRowChanged, so a click is handled
    // here. absolutePosition counts from 1: with the source at 3, a click on grid row 2 counts as
    // a click on the current row.
    connect(m_c.dgRegistry, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.row() + 1 == m_adoDataSource.absolutePosition())
            onGridRowChosen(index.row());
    });
    // A double-click on a row does the same as the Edit command.
    connect(m_c.dgRegistry, &QTableView::doubleClicked, this, [this] { cmdEdit_Click(); });
    // Whenever the source moves to another row, for example while an editor steps through the
    // list, the bound controls are refreshed.
    connect(&m_adoDataSource, &db::DataSource::currentRowChanged, this, &MainWindow::syncBoundControls);
    // Each column as wide as its heading, within reason; measuring the cells would read
    // every entry of a big table.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        const QFontMetrics metrics(m_c.dgRegistry->horizontalHeader()->font());
        for (int column = 0; column < m_model->columnCount(); ++column) {
            const QString name = m_model->columnName(column);
            // The smallest width for each column: 240 for the descriptive name and definition, 170
            // for the ASN.1 name and 90 for the rest.
            const int wanted = name == col::DescriptiveName || name == col::Definition ? 240
                : name == col::Asn1Name                                                ? 170
                                                                                       : 90;
            const int width = metrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString()) + 24;
            // The heading width plus 24 is held between the wanted width and 260. A heading of 60
            // px on the descriptive name gives clamp(84, 240, 260) = 240. A 300 px heading gives
            // 260.
            m_c.dgRegistry->setColumnWidth(column, std::clamp(width, wanted, 260));
        }
    });

    connect(m_c.cmdSource, &QPushButton::clicked, this, &MainWindow::cmdSource_Click);
    for (QRadioButton *option : {m_c.opDE, m_c.opMsgs, m_c.opForeign, m_c.opList}) {
        // Switching options unchecks one button and checks another. Only the checked one reloads,
        // so one change reloads the list once.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                onTableChoiceChanged();
        });
    }
    // activated fires only when the user picks an item, including the item already shown. Changes
    // made in code do not fire it.
    connect(m_c.cbPickTable, &QComboBox::activated, this, [this] { onPickTableActivated(); });
    // Both sort boxes reload the table whether they are checked or unchecked.
    connect(m_c.ckSort, &QCheckBox::toggled, this, &MainWindow::onTableChoiceChanged);
    connect(m_c.ckSort2, &QCheckBox::toggled, this, &MainWindow::onTableChoiceChanged);

    // Filter and Return in the filter box both filter on the search field's current text, trimmed.
    connect(m_c.cmdFilter, &QPushButton::clicked, this,
            [this] { LoadEntryList(m_c.cbSearchField->currentText().trimmed()); });
    connect(m_c.txtFilter, &QLineEdit::returnPressed, this,
            [this] { LoadEntryList(m_c.cbSearchField->currentText().trimmed()); });
    // An empty filter lists every entry of the table.
    connect(m_c.cmdAll, &QPushButton::clicked, this, [this] { LoadEntryList(QString()); });
    // txtEntry mirrors the filter box as the user types.
    connect(m_c.txtFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_c.txtEntry->setText(text);
        m_c.txtEntry->home(false); // keywords are read from their start
    });

    // Like the table options, a view redraws the details only when its button becomes checked.
    for (QRadioButton *view : {m_c.opShowText, m_c.opShowASN, m_c.opShowXML}) {
        connect(view, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                ShowDetails();
        });
    }

    connect(m_c.cmdAdd, &QPushButton::clicked, this, &MainWindow::cmdAdd_Click);
    connect(m_c.cmdDelete, &QPushButton::clicked, this, &MainWindow::cmdDelete_Click);
    connect(m_c.cmdMakeXMLOne, &QPushButton::clicked, this, &MainWindow::cmdMakeXMLOne_Click);
    connect(m_c.cmdEdit, &QPushButton::clicked, this, &MainWindow::cmdEdit_Click);
    connect(m_c.cmdCrossLink, &QPushButton::clicked, this, &MainWindow::cmdCrossLink_Click);
    connect(m_c.cmdImport, &QPushButton::clicked, this, &MainWindow::cmdImport_Click);
    connect(m_c.cmdExport, &QPushButton::clicked, this, &MainWindow::cmdExport_Click);
    connect(m_c.cmdPublish, &QPushButton::clicked, this, &MainWindow::cmdPublish_Click);
    connect(m_c.cmdAbout, &QPushButton::clicked, this, &MainWindow::cmdAbout_Click);
    connect(m_c.cmdOpitions, &QPushButton::clicked, this, &MainWindow::cmdOpitions_Click);
    connect(m_c.cmdBulkReport, &QPushButton::clicked, this, &MainWindow::cmdBulkReport_Click);
    // Placeholder commands: they only show a message.
    connect(m_c.cmdRuleCheck, &QPushButton::clicked, this, [this] {
        m_dialogs.message(u"Not ready yet.."_s, u"This will compare the entry to CCC rules to check it for consistency."_s,
                          UserDialogs::Icon::Information);
    });
    connect(m_c.Command1, &QPushButton::clicked, this, [this] {
        m_dialogs.message(u"Feature not ready yet"_s, u"Set various user defaults..."_s, UserDialogs::Icon::Information);
    });
}

void MainWindow::reportEngineError(const db::DbException &error)
{
    // No caption. The text reads as the engine's error number, two spaces, a dash, two spaces,
    // then its description.
    m_dialogs.message(QString(), QString::number(error.number()) + u"  -  "_s + error.description(),
                      UserDialogs::Icon::Critical);
}

void MainWindow::cmdAdd_Click()
{
    try {
        // The count dialog offers the value in m_genString, so it starts at 1. The reply stays in
        // this public value.
        m_genString = u"1"_s;
        m_genString = m_dialogs.textEntry({u"Creating new entries..."_s, QString(),
                                           u"How many new records do you wish to create?"_s, QString(),
                                           u"Next you will be asked to provide a basic name for each entry."_s,
                                           m_genString});
        // A reply of "3" gives three entries; "abc" gives one.
        const int count = entryCount(m_genString);

        m_genString = u"AAAA_New"_s;
        UserDialogs::TextEntry naming;
        naming.offered = m_genString;
        // Counts below 2, including 0 and negatives, get the single-entry wording.
        if (count < 2) {
            naming.caption = u"Name the new entry..."_s;
            naming.labelTwo = u"What is the descriptive name for the entry?"_s;
        } else {
            naming.caption = u"Naming the "_s + QString::number(count) + u" new entries..."_s;
            naming.labelTwo = u"What \"base\" name would you like to use?"_s;
            naming.labelThree = u"A number will be appended for each, (_1,  _2, _3, etc.)."_s;
        }
        m_genString = m_dialogs.textEntry(naming);
        // A blank or all-space name falls back to AAAA_New.
        const QString base = m_genString.trimmed().isEmpty() ? u"AAAA_New"_s : m_genString.trimmed();

        const QString table = currentTable();
        const QDateTime now = Clock::current().now();
        // The 1-based position before any row is added, restored if the engine refuses a row.
        const qint64 before = m_adoDataSource.absolutePosition();
        try {
            // The blocker stops selection changes reaching onGridRowChosen while rows are added. A
            // count of 0 or less adds no rows, but update and the reload below still run.
            const QSignalBlocker quiet(m_c.dgRegistry->selectionModel());
            for (int i = 1; i <= count; ++i) {
                m_adoDataSource.addNew();
                // Each row takes the values registry::newEntryValues gives for its number i of
                // count. All of them use the one time taken before the loop.
                for (const auto &[column, value] : registry::newEntryValues(table, base, i, count, now))
                    m_adoDataSource.setValue(column, value);
            }
            m_adoDataSource.update();
        } catch (const db::DbException &e) {
            // The engine refused the new row. Left pending, it would be written, half built,
            // by the next move or reload of the list: drop it and stay where the list was.
            // Rows stored before the refusal stand at the end, behind the old ones.
            m_adoDataSource.cancelUpdate();
            // The position is restored only if it is still a row. A position of 0 (no row before)
            // or one past the new row count is skipped.
            if (before >= 1 && before <= m_adoDataSource.rowCount())
                m_adoDataSource.setAbsolutePosition(before);
            syncGridToSource();
            reportEngineError(e);
            return;
        }
        // Once the rows are stored, the grid and selection catch up before the list is reloaded
        // without a filter.
        syncGridToSource();
        entrySelected();
        LoadEntryList(QString());
        // LoadEntryList can end the program on an error; after that nothing may touch the window.
        if (m_ended)
            return;
        // On an empty list there is no first row to move to. cmdEdit_Click then finds no current
        // row and returns without opening the editor.
        if (m_adoDataSource.rowCount() > 0)
            m_adoDataSource.moveFirst();
        syncGridToSource();
        m_adoDataSource.update();
        cmdEdit_Click();
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

void MainWindow::cmdDelete_Click()
{
    try {
        // At either end there is no current row, so nothing is deleted and no dialog is shown.
        if (m_adoDataSource.atEnd() || m_adoDataSource.atBeginning())
            return;
        const QVariant name = m_adoDataSource.value(col::DescriptiveName);
        const QVariant asn = m_adoDataSource.value(col::Asn1Name);
        QString text = u"Delete the selected record?"_s + kLineEnd + kLineEnd;
        // A null name or null ASN.1 name gets its own wording instead of an empty value.
        text += name.isNull() ? u"an entry with not descriptive name."_s + kLineEnd
                              : u"Named: "_s + name.toString() + kLineEnd;
        text += asn.isNull() ? u"and no ASN1 name."_s : u"ASN named: "_s + asn.toString();
        // Only Yes deletes. No, or closing the dialog, leaves the row.
        if (m_dialogs.message(u"Delete Record..."_s, text, UserDialogs::Icon::None, UserDialogs::Buttons::YesNo)
            != UserDialogs::Answer::Yes)
            return;
        {
            // The grid follows the list, not the other way round, while the row goes.
            const QSignalBlocker quiet(m_c.dgRegistry->selectionModel());
            m_adoDataSource.deleteCurrent();
        }
        syncGridToSource();
        // After the last row is deleted the source can stand past the end. The details are then
        // left as they were.
        if (!m_adoDataSource.atEnd())
            ShowDetails();
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

void MainWindow::openXmlEditor()
{
    // With no current row the XML editor is not opened.
    if (m_adoDataSource.atEnd() || m_adoDataSource.atBeginning())
        return;
    editor::XmlWindowPlace place;
    // A remembered place is passed only when it has positive width and height. The all-zero
    // default lets the editor place itself. Left 1000 and right 9000 give a width of 8000 twips.
    if (m_xmlWindowPlace.right > m_xmlWindowPlace.left && m_xmlWindowPlace.bottom > m_xmlWindowPlace.top)
        place.twips = QRect(m_xmlWindowPlace.left, m_xmlWindowPlace.top, m_xmlWindowPlace.right - m_xmlWindowPlace.left,
                            m_xmlWindowPlace.bottom - m_xmlWindowPlace.top);
    place.expanded = m_xmlWindowPlace.display != 0;
    editor::XmlEditContext context;
    context.rows = &m_adoDataSource;
    context.dialogs = &m_dialogs;
    context.registryPath = m_dbFile;
    context.readOnly = isReadOnly();
    context.messagesTable = m_c.opMsgs->isChecked();
    context.singleRecord = m_noMoveXMLrecords;
    // 15 twips per pixel: a main window at x 100 is passed as 1500.
    context.callerTopLeftTwips = QPoint(x() * 15, y() * 15);
    context.place = &place;
    context.showMainDetails = [this](const QString &text) { appendPanelText(text); };
    {
        // The braces end the window's life before place is read back, so anything it writes into
        // place on closing is seen.
        editor::XmlEditWindow window(context, this);
        window.exec();
    }
    // The place is written back only when the editor remembered one. The rectangle is turned into
    // edges, with right = left + width.
    if (place.remembered()) {
        m_xmlWindowPlace.left = place.twips.left();
        m_xmlWindowPlace.top = place.twips.top();
        m_xmlWindowPlace.right = place.twips.left() + place.twips.width();
        m_xmlWindowPlace.bottom = place.twips.top() + place.twips.height();
        m_xmlWindowPlace.display = place.expanded ? 1 : 0;
    }
    // The editor moved through the list and changed rows: the grid follows.
    syncGridToSource();
}

void MainWindow::cmdMakeXMLOne_Click()
{
    try {
        // A read-only file still opens the XML editor to view entries, after the warning.
        if (isReadOnly()) {
            m_dialogs.message(u"Database is locked as Read Only.."_s,
                              u"In order to add XML content the database must be set to read-write.  "_s + kLineEnd
                                  + u"Un-Check the Read Only box first then try again.  "_s + kLineEnd
                                  + u"You only be able to view existing entries until this is done."_s,
                              UserDialogs::Icon::Information);
            openXmlEditor();
        } else {
            // The panel text goes in by reference and may also be set through the callback while
            // fields are added. Whatever the text holds on return becomes the panel.
            QString panel = panelText();
            const bool open = registry::AddXmlFields({m_dbFile, currentTable(), inProgramFolder(m_controlFileName),
                                                      &m_adoDataSource, &m_dialogs},
                                                     panel, [this](const QString &text) { setPanelText(text); });
            setPanelText(panel);
            syncGridToSource();
            // The editor opens only when AddXmlFields returns true.
            if (open)
                openXmlEditor();
        }
        // Both branches end with a fresh snapshot of the current entry.
        ShowDetails();
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

void MainWindow::cmdEdit_Click()
{
    try {
        // Needs an open source with a current row; otherwise nothing happens.
        if (!m_adoDataSource.isOpen() || m_adoDataSource.atEnd() || m_adoDataSource.atBeginning())
            return;
        editor::RecordWindowPlace place{m_editWindowPlace.top, m_editWindowPlace.left, m_editWindowPlace.bottom,
                                        m_editWindowPlace.right, m_editWindowPlace.display != 0};
        editor::RecordEditContext context;
        context.rows = &m_adoDataSource;
        context.workSource = &m_adodcTemp;
        context.dialogs = &m_dialogs;
        context.registryPath = m_dbFile;
        context.readOnly = isReadOnly();
        context.callerTopLeftTwips = QPoint(x() * 15, y() * 15);
        context.place = &place;
        context.setMainDetails = [this](const QString &text) { setPanelText(text); };
        context.appendMainDetails = [this](const QString &text) { appendPanelText(text); };
        // Build XML from the record editor keeps the XML editor on one record. The flag's earlier
        // value is put back after.
        context.buildXml = [this] {
            const bool before = m_noMoveXMLrecords;
            m_noMoveXMLrecords = true;
            cmdMakeXMLOne_Click();
            m_noMoveXMLrecords = before;
        };
        context.linkReport = [this](const std::function<void(const QString &)> &counter, QWidget *editor) {
            GetLinks(counter, editor);
        };
        context.shortReport = [this] { return MakeShortEntry(); };
        // Closing the editor finishes the short report it was adding to.
        context.closing = [this] { finishOpenReport(); };
        // On an engine error inside the editor, the grid is moved to wherever the editor left the
        // source. The error is then rethrown to the outer catch, which reports it.
        try {
            editor::RecordEditWindow window(context, this);
            window.exec();
        } catch (const db::DbException &) {
            syncGridToSource();
            throw;
        }
        // Unlike the XML editor's place, the editor's place is always written back, with its
        // verbose choice kept as display.
        m_editWindowPlace = {place.top, place.left, place.bottom, place.right, place.verbose ? 1 : 0};
        // The editor moved through the list and changed rows: the grid and snapshot follow.
        syncGridToSource();
        ShowDetails();
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

void MainWindow::cmdCrossLink_Click()
{
    try {
        GetLinks();
    } catch (const db::DbException &e) {
        reportEngineError(e);
    }
}

QString MainWindow::GetLinks(const std::function<void(const QString &)> &editorCounter, QWidget *visibleEditor)
{
    // With no current row the result is empty and neither counter is touched.
    if (m_adoDataSource.atEnd() || m_adoDataSource.atBeginning())
        return {};
    // The count goes to the main window's label and, when given, to the record editor's counter
    // too.
    const LinkCounters counters{[this](const QString &text) { m_c.lbLinkCnt->setText(text); }, editorCounter};
    return m_linkReport.GetLinks(linkEntryOf(m_adoDataSource), m_adoDataSource.connectionText(), counters,
                                 visibleEditor);
}

void MainWindow::startCompanion(const QString &program, const QString &launchText, const QString &missingText,
                                bool missingHasIcon)
{
    // The program is started only when it is found in the program folder, and only after the user
    // closes the message.
    if (FileExists(inProgramFolder(program))) {
        m_dialogs.message(u"About to launch program,.."_s,
                          launchText + kLineEnd + u"The program will be started when you exit this pop-up."_s,
                          program == u"ravel"_s ? UserDialogs::Icon::Information : UserDialogs::Icon::None);
        m_dialogs.startProgram(program, programFolder());
    } else {
        m_dialogs.message(u"Not ready yet.."_s, missingText,
                          missingHasIcon ? UserDialogs::Icon::Information : UserDialogs::Icon::None);
    }
}

void MainWindow::cmdImport_Click()
{
    const QString text = u"This will process an IEEE export file in order to produce new entries "_s + kLineEnd
        + u" and allow a steward to merge back improved data to his records."_s + kLineEnd + kLineEnd
        + u"For the present use the Ravel tool to perform this step for you."_s;
    // The same text serves whether Ravel is present or missing.
    startCompanion(u"ravel"_s, text, text, true);
}

void MainWindow::cmdExport_Click()
{
    exports::ExportDialog::Setup setup;
    setup.registryPath = m_dbFile;
    // A table's choice is enabled when the open file holds that table.
    setup.available[exports::DeTable] = m_c.opDE->isEnabled();
    setup.available[exports::MsgTable] = m_c.opMsgs->isEnabled();
    setup.available[exports::ForeignTable] = m_c.opForeign->isEnabled();
    setup.controlDatabase = inProgramFolder(m_controlFileName);
    setup.outputFolder = writableFolder();
    exports::ExportDialog dialog(m_dialogs, setup, this);
    // Form_Load runs before the dialog is shown modally.
    dialog.Form_Load();
    dialog.exec();
}

void MainWindow::cmdPublish_Click()
{
    const QString text = u"This will process the database to product a MS Word document. "_s + kLineEnd
        + u"It will follow the formatting standards of the SDO that you use."_s + kLineEnd;
    startCompanion(u"foliant"_s, text,
                   text + kLineEnd + u"You do not have this fuuction available in your installation"_s + kLineEnd
                       + u"This features has not be released outside of Korvel at this time."_s,
                   true);
}

void MainWindow::cmdAbout_Click()
{
    // Each click opens a new About window, which deletes itself when closed.
    auto *about = new AboutWindow(m_dialogs, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
}

settings::SettingsWindow *MainWindow::settingsWindow() const
{
    // The QPointer turns null once the window deletes itself on close, so this is null while no
    // options window is open.
    return m_settingsWindow;
}

void MainWindow::cmdOpitions_Click()
{
    // Only one options window exists at a time. A second click brings the open one to the front.
    if (!m_settingsWindow) {
        m_settingsWindow = new settings::SettingsWindow(m_dialogs, this);
        m_settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

} // namespace tessera::browser
