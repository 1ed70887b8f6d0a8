#pragma once

#include "ConversionHost.h"
#include "XmlEditLayout.h"
#include "XmlRecord.h"

#include <QDialog>
#include <QRect>

#include <functional>
#include <memory>

namespace tessera {
class UserDialogs;
}
namespace tessera::db {
class DataSource;
}
namespace tessera::asn {
class AsnToXsd;
}

namespace tessera::editor {

class XmlConversion;

// Where the window stood when it was last closed, in twips; empty when never.
struct XmlWindowPlace {
    QRect twips;
    bool expanded = false;
    bool remembered() const { return twips.width() > 0 && twips.height() > 0; }
};

// What the window works on: the main window's entry list source and its state.
struct XmlEditContext {
    db::DataSource *rows = nullptr;   // the entry list source; its current row is edited
    UserDialogs *dialogs = nullptr;
    QString registryPath;
    bool readOnly = true;
    bool messagesTable = false;       // the option "Messages, DFs"
    bool singleRecord = false;        // noMoveXMLrecords
    QPoint callerTopLeftTwips;        // the main window, for the first placement
    XmlWindowPlace *place = nullptr;  // remembered between openings
    std::function<void(const QString &)> showMainDetails;
};

// frmXML_Edit: the XML Schema fragment of the current entry, made from its ASN.1, edited and
// stored, and the same for all entries of the list.
class XmlEditWindow : public QDialog, public asn::ConversionHost {
    Q_OBJECT
public:
    explicit XmlEditWindow(const XmlEditContext &context, QWidget *parent = nullptr);
    ~XmlEditWindow() override;

    const XmlEditControls &controls() const { return m_c; }
    asn::AsnToXsd &engine();
    int runMode() const;
    bool xmlChanged() const;

    void LoadRecordXML();
    void ShowRecordPosition();
    // Stores the five XML columns into the current row; false (after a message) on a
    // database error, with nothing stored.
    bool SaveRecordXML();
    void MarkChanged();
    void AdjustBrowser();

    void cmdParseAll_Click();
    void cmdBuildAll_Click();
    void cmdUpdate_Click();
    void cmdSave_Click();
    void cmdRevert_Click();
    void cmdCancel_Click();
    void cmdForward_Click();
    void cmdBack_Click();
    void cmdRestore_Click();
    void cmdBrowser_Click();
    void cmdExpand_Click();
    void cmdReprocessAll_Click();
    void VScrollArray_Change(int value);
    void cmdResetToLeaf_Click();
    void ckAutoUpdate_Click();

    // ConversionHost
    void showStatus(const QString &text) override;
    void showLabel(Label label, const QString &text) override;
    void showRecordCounter(const QString &text) override;
    void showRecordScroll(int maximum, bool visible) override;
    void showValues(const asn::EditableValues &values) override;
    void showXmlText(const QString &text) override;
    void showTimestamp(const QString &text) override;
    void showMainDetails(const QString &text) override;
    void setBusy(bool busy) override;
    void repaint() override;
    void parseFinished() override;
    void buildFinished() override;
    UserDialogs &dialogs() override;
    QString askText(const TextRequest &request) override;

public:
    void done(int result) override;

private:
    void formLoad();
    void connectControls();
    void takeValuesFromControls();
    void setExpanded(bool expanded);
    // The save check before leaving a row; false when a save failed and the row must stay.
    bool saveBeforeLeaving();
    void moveAndLoad(bool forward);
    void reportDbError(const QString &what, int number, const QString &description);
    void showNoAsnRow();

    XmlEditContext m_context;
    XmlEditControls m_c;
    std::unique_ptr<XmlConversion> m_conversion;
    bool m_busy = false;
    bool m_expanded = false;
    bool m_quietRun = false; // a run over all rows: the controls follow only now and then
    bool m_closing = false;
    bool m_leaveChecked = false;
};

} // namespace tessera::editor
