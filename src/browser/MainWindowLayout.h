#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace tessera::browser {

class DetailsPanel;

// The controls of the main window, each under its documented name (also its objectName).
struct MainWindowControls {
    // Commands
    QPushButton *cmdSource = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdCrossLink = nullptr;
    QPushButton *cmdMakeXMLOne = nullptr;
    QPushButton *cmdRuleCheck = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdPublish = nullptr;
    QPushButton *cmdBulkReport = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdOpitions = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdAbout = nullptr;
    QPushButton *cmdDone = nullptr;

    // Table choice and order
    QGroupBox *frameDisplay = nullptr;
    QRadioButton *opDE = nullptr;
    QRadioButton *opMsgs = nullptr;
    QRadioButton *opForeign = nullptr;
    QRadioButton *opList = nullptr;
    QComboBox *cbPickTable = nullptr;
    QLabel *Label4 = nullptr;
    QCheckBox *ckSort = nullptr;
    QCheckBox *ckSort2 = nullptr;

    // Filter and read-only guard
    QLabel *lbFilter = nullptr;
    QComboBox *cbSearchField = nullptr;
    QPushButton *cmdFilter = nullptr;
    QPushButton *cmdAll = nullptr;
    QCheckBox *ckReadOnly = nullptr;

    // Entry list
    QLabel *lbStartUp = nullptr;
    QLabel *lbSelect = nullptr;
    QTableView *dgRegistry = nullptr;
    QLabel *lbReg = nullptr;
    QLabel *regCode = nullptr;
    QLabel *regStatus = nullptr;
    QLabel *lbFadd = nullptr;
    QLabel *faddCode = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLineEdit *txtFilter = nullptr;
    QLabel *lbLinkCnt = nullptr;
    QProgressBar *ProgressBar = nullptr;

    // Snapshot of the selected entry
    QGroupBox *Frame1 = nullptr;
    QRadioButton *opShowText = nullptr;
    QRadioButton *opShowASN = nullptr;
    QRadioButton *opShowXML = nullptr;
    DetailsPanel *lbMiscText = nullptr;

    QLabel *lbRev = nullptr;

    // The column right of the commands; the progress bar lies over it when shown.
    QWidget *listArea = nullptr;
};

// Creates the controls, with their captions and tooltips, and lays them out in `window`.
void buildMainWindowLayout(QMainWindow *window, MainWindowControls &c);

} // namespace tessera::browser
