#pragma once

#include "CrossLinks.h"
#include "DataSource.h"
#include "MainWindowLayout.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace tessera {
class UserDialogs;
}
namespace tessera::settings {
class SettingsWindow;
}
namespace tessera::reports {
class WordDocument;
}

namespace tessera::browser {

class EntryListModel;
class ReportStatus;

// Where an editor window stood when it was last closed (twips), and its display choice.
struct RememberedWindow {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int display = 0;
};

// The main window, frmMain: start-up and its log, the entry list, the read-only guard and
// the commands. Other windows read and write the public values it keeps.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(UserDialogs &dialogs, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Loads the window: option defaults, checks of the support files with their log, and
    // the waiting state with every entry command off. False when an unexpected error ended
    // start-up; the steward has been told, and the program must end.
    bool load();

    // "on" switches the commands that need an entry on; any other text switches them off.
    void SetCommandState(const QString &state);

    // Whether the read-only box is checked: then nothing may be written to the file.
    bool isReadOnly() const;

    // Source...: the steward picks a registry file, which is examined and its first
    // registry table loaded. `openRegistryFile` is the part after the file dialog.
    void cmdSource_Click();
    void openRegistryFile(const QString &chosenPath);

    // Fills the entry list with the current table's entries whose descriptive name holds
    // `filter` (all of them when it is empty), after giving the table its missing columns.
    void LoadEntryList(const QString &filter);
    // The table of the selected option ("DEs", "MSGs", "ExternalDEs" or the picked name);
    // empty when none is chosen.
    QString currentTable() const;

    // The snapshot of the current entry in the details panel, in the chosen view.
    void ShowDetails();

    // The commands that work on entries.
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdMakeXMLOne_Click();
    void cmdEdit_Click();
    void cmdCrossLink_Click();
    void cmdImport_Click();
    // Export...: the export dialog over the open registry file.
    void cmdExport_Click();
    void cmdPublish_Click();
    void cmdAbout_Click();
    // Options...: opens the options window, or brings it to the front when it is open.
    void cmdOpitions_Click();
    // Bulk Rprt...: every entry of the list into a new report document, which is then shown.
    void cmdBulkReport_Click();
    // The record editor's Short Report: the current entry into the short report document,
    // begun first when none is open. False when the document could not be begun or saved.
    bool MakeShortEntry();
    // The open options window; null while none is open.
    settings::SettingsWindow *settingsWindow() const;

    // Links from the record editor: its link counter, and the editor over which the
    // results window is modal.
    QString GetLinks(const std::function<void(const QString &)> &editorCounter = {},
                     QWidget *visibleEditor = nullptr);

    // True once an error has ended the program (the window closes and the event loop ends).
    bool hasEnded() const { return m_ended; }

    // The details panel; its text has CR LF line ends.
    QString panelText() const;
    void setPanelText(const QString &text);
    void appendPanelText(const QString &text);

    // Values the other windows exchange with this one.
    const QString &dbFile() const { return m_dbFile; }
    void setDbFile(const QString &path) { m_dbFile = path; }
    const QString &genString() const { return m_genString; }
    void setGenString(const QString &text) { m_genString = text; }
    // The report document of the bulk and short reports; appWdStarted while one is open.
    reports::WordDocument &wordDocument() { return *m_wordDocument; }
    bool appWdStarted() const;
    RememberedWindow &editWindowPlace() { return m_editWindowPlace; }
    RememberedWindow &xmlWindowPlace() { return m_xmlWindowPlace; }
    // Set by the record editor's Build XML: the XML editor stays on the one record.
    bool noMoveXMLrecords() const { return m_noMoveXMLrecords; }
    void setNoMoveXMLrecords(bool single) { m_noMoveXMLrecords = single; }

    bool isFileLoaded() const { return m_fileLoaded; }
    const QString &controlFileName() const { return m_controlFileName; }
    const QString &connectionHead() const { return m_connectionHead; }
    const QString &connectionTail() const { return m_connectionTail; }
    const QString &bulkTemplateName() const { return m_bulkTemplateName; }
    const QString &bulkReportName() const { return m_bulkReportName; }

    // The entry list source (over the current table) and the work source (over the
    // control database).
    db::DataSource &adoDataSource() { return m_adoDataSource; }
    db::DataSource &adodcTemp() { return m_adodcTemp; }
    db::DataSource &adodc3() { return m_adodc3; }

    const MainWindowControls &controls() const { return m_c; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showWaitingForFile();
    void applyReadOnlyBox();
    void checkSupportFiles();
    void placeProgressBar();
    void createReportDocument();
    void finishOpenReport();

    void connectCommands();
    bool isRegistryTableOfFile(const QString &table, const QStringList &columns) const;
    void examineTables(const QString &path);
    void onTableChoiceChanged();
    void onPickTableActivated();
    void onGridRowChosen(int row);
    void entrySelected();
    void syncBoundControls();
    void syncGridToSource();
    void returnToNoFile(const QString &reason);
    void showNoFile();
    void endProgram(const QString &message);
    void reportEngineError(const db::DbException &error);
    void openXmlEditor();
    QString currentText(const QString &column) const;
    void startCompanion(const QString &program, const QString &launchText, const QString &missingText,
                        bool missingHasIcon);

    UserDialogs &m_dialogs;
    MainWindowControls m_c;

    db::DataSource m_adoDataSource;
    db::DataSource m_adodcTemp;
    db::DataSource m_adodc3; // link search
    LinkReport m_linkReport{m_dialogs, m_adodc3, this};
    EntryListModel *m_model = nullptr;
    bool m_syncingGrid = false;
    bool m_ended = false;

    QString m_dbFile;
    QString m_genString;
    std::unique_ptr<ReportStatus> m_reportStatus;
    std::unique_ptr<reports::WordDocument> m_wordDocument;
    bool m_bulkReportRunning = false;
    bool m_fileLoaded = false;
    QString m_controlFileName;
    QString m_connectionHead;
    QString m_connectionTail;
    QString m_bulkTemplateName;
    QString m_bulkReportName;
    RememberedWindow m_editWindowPlace;
    RememberedWindow m_xmlWindowPlace;
    bool m_noMoveXMLrecords = false;
    QPointer<settings::SettingsWindow> m_settingsWindow;
};

} // namespace tessera::browser
