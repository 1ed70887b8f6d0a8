#pragma once

#include <QList>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tessera::editor {

// The controls of the record editor, each carrying its documented name.
struct RecordEditControls {
    QLineEdit *txDescName = nullptr;
    QPlainTextEdit *txDef = nullptr;
    QLineEdit *txASN_Name = nullptr;
    QLabel *lbSeperator = nullptr;
    QLineEdit *txASN_Type = nullptr;
    QComboBox *cbVaildASN = nullptr;
    QCheckBox *ckMoveContent = nullptr;
    QPlainTextEdit *txASN_Body = nullptr;
    QLineEdit *txSynDescName = nullptr;
    QComboBox *cbSource = nullptr;
    QComboBox *cbDescNameContext = nullptr;
    QComboBox *cbClassName = nullptr;
    QComboBox *cbConfigBaseline = nullptr;
    QComboBox *cbDataConceptType = nullptr;
    QComboBox *cbUnits = nullptr;
    QComboBox *cbReferenceValueDomain = nullptr;
    QPlainTextEdit *txKeywords = nullptr;
    QPlainTextEdit *txFormula = nullptr;
    QPlainTextEdit *txRemarks = nullptr;
    QPlainTextEdit *txHarm = nullptr;
    QLineEdit *txUser = nullptr;
    QLineEdit *txView = nullptr;

    QLabel *lbFADDID = nullptr;
    QLabel *lbREGID = nullptr;
    QLabel *lbRegRev = nullptr;
    QLabel *lbStatus = nullptr;
    QLabel *lbLastChange = nullptr;
    QLabel *lbLastChangeUser = nullptr;
    QLabel *lbSteward = nullptr;
    QLabel *lbSubmitter = nullptr;
    QLabel *lbToolUser = nullptr;     // caption "User & Role:"
    QLabel *lbToolUserName = nullptr; // the person running the program
    QLabel *lb4 = nullptr;
    QLabel *lbXMLstate = nullptr;
    QLabel *lbWarn = nullptr;
    QLabel *lbLinkCnt = nullptr;

    // Captions of the boxes that are hidden with them.
    QLabel *lblASN_Name = nullptr;
    QLabel *lblASN_Type = nullptr;
    QLabel *lblASN_Body = nullptr;

    QPushButton *cmdSave = nullptr;
    QPushButton *cmdRevert = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdForward = nullptr;
    QPushButton *cmdVerbose = nullptr;
    QPushButton *cmdXML = nullptr;
    QPushButton *cmdLink = nullptr;
    QPushButton *cmdReport = nullptr;
    QPushButton *cmdValidate = nullptr;
    QPushButton *cmdRaw = nullptr;
    QPushButton *cmdNameHelp = nullptr;
    QPushButton *cmdEditASN = nullptr;
    QPushButton *cmdEditDesc = nullptr;
    QPushButton *cmdEditFormula = nullptr;
    QPushButton *cmdEditKeywords = nullptr;
    QPushButton *cmdEditRemarks = nullptr;

    // Shown only in verbose mode: the boxes, their captions and two "E" buttons.
    QList<QWidget *> verboseControls;
    QWidget *verboseArea = nullptr;

    QList<QLineEdit *> lineEdits() const;
    QList<QPlainTextEdit *> textEdits() const;
    QList<QComboBox *> wordListCombos() const; // every combo but the keyword list
};

// Builds the controls into the window.
RecordEditControls buildRecordEditLayout(QDialog *window);

} // namespace tessera::editor
