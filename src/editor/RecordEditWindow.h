#pragma once

#include "RecordEditLayout.h"
#include "RecordFields.h"

#include <QDialog>
#include <QPoint>

#include <functional>

namespace tessera {
class UserDialogs;
}
namespace tessera::db {
class DataSource;
}

namespace tessera::editor {

// Where the record editor stood when it was last closed (twips) and whether it was verbose;
// kept by the main window from one opening to the next.
struct RecordWindowPlace {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool verbose = false;
};

// What the window works on: the main window's entry list source, its work source over the
// control database, and the main window's commands it hands work to.
struct RecordEditContext {
    db::DataSource *rows = nullptr;       // the entry list; its current row is edited
    db::DataSource *workSource = nullptr; // over the control database, for the word lists
    UserDialogs *dialogs = nullptr;
    QString registryPath;                 // dbFile, for Raw
    bool readOnly = true;
    QPoint callerTopLeftTwips;            // the main window, for the first placement
    RecordWindowPlace *place = nullptr;
    // The main details panel: replace its text, append to it.
    std::function<void(const QString &)> setMainDetails;
    std::function<void(const QString &)> appendMainDetails;
    // The main window's XML command for the current entry, kept to that one record.
    std::function<void()> buildXml;
    // The cross-link report of the current entry: the editor's link counter, and the
    // editor over which the results are shown.
    std::function<void(const std::function<void(const QString &)> &, QWidget *)> linkReport;
    // Appends the current entry to the short report; false when that failed (the steward
    // has been told). Without it the command is off.
    std::function<bool()> shortReport;
    // Called as the window closes (a report document still open is finished there).
    std::function<void()> closing;
};

// frmEdit: every column of the current entry, shown and edited; the same window views an
// entry of a read-only registry.
class RecordEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecordEditWindow(const RecordEditContext &context, QWidget *parent = nullptr);
    ~RecordEditWindow() override;

    const RecordEditControls &controls() const { return m_c; }
    bool isDirty() const { return m_dirty; }
    const QString &heldXmlTag() const { return m_heldXmlTag; }
    bool isValueRuleKind() const { return m_valueRule; }

    // Each time the window becomes active: placement, verbose mode, read-only locking and
    // the current row loaded afresh. `askFirst`: unsaved changes are offered for saving
    // before they are replaced.
    void activate(bool askFirst = false);

    void LoadRecord();
    void SetBodyPlacement(const QString &kind);
    void LayoutForKind();
    void UpdateEditorCaption();
    void ApplyEditDefaults();
    void MarkDirty();
    // Stores the controls into the current row; false (after a message naming the field)
    // when the database refused a value: then nothing is stored and the controls keep
    // the steward's text.
    bool SaveRecord();
    void HideVerboseControls();

    void cbVaildASN_Click(int index);
    void cmdSave_Click();
    void cmdRevert_Click();
    void cmdCancel_Click();
    void cmdForward_Click();
    void cmdBack_Click();
    void cmdVerbose_Click();
    void cmdXML_Click();
    void cmdLink_Click();
    void cmdReport_Click();
    void cmdRaw_Click();
    void cmdValidate_Click();
    void cmdNameHelp_Click();
    void cmdEditASN_Click();
    // Writes one long field into "scrap.doc" and opens it.
    void EditInOutsideEditor(const QString &text, const QString &fieldName);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void formLoad();
    void connectControls();
    void lockForReadOnly();
    void afterLoad();
    bool askToSave(const QString &question);
    void step(bool forward);
    RecordText controlTexts() const;
    void openScratch(const QString &fileName, const QString &text);
    void setVerboseVisible(bool visible);

    RecordEditContext m_context;
    RecordEditControls m_c;
    bool m_loading = false;
    bool m_dirty = false;
    bool m_valueRule = true;
    bool m_activated = false;
    bool m_closed = false;
    QString m_heldXmlTag;
};

} // namespace tessera::editor
