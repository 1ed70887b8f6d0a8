/*
 * Holds pointers to the converter window's labels, text boxes, check boxes, push buttons, progress
 * bar and log pane in one aggregate that build fills in under a parent widget. Every pointer
 * starts as null, so a default-made instance holds no controls and none of its members may be
 * dereferenced before build has run. The widget classes are only declared forward here, so code
 * that uses a member must include that class's own Qt header.
 */
#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tessera::converter {

// The controls of the converter's window, named, captioned and laid out in its four steps.
struct MainFormLayout {
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txSource = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdViewSource = nullptr;
    QLabel *Label6 = nullptr;
    QCheckBox *ckTrimTags = nullptr;
    QCheckBox *ckTrimContent = nullptr;
    QCheckBox *ckTrimContentSmart = nullptr;
    QCheckBox *ckSpaceInStartTag = nullptr;
    QCheckBox *ckSpaceInEndTag = nullptr;
    QCheckBox *ckDoTags = nullptr;
    QCheckBox *ckSkipEmptyXML = nullptr;
    QCheckBox *ckVerbose = nullptr;
    QCheckBox *ckView = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *txtOut1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdASN = nullptr;
    QLineEdit *txtOut2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *cmdXML = nullptr;
    QLineEdit *txtOut3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *cmdAccess = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *cmdViewOut = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *lbStatus = nullptr;
    QLabel *lbVerision = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPlainTextEdit *txtVerbose = nullptr;
    QPushButton *cmdQuit = nullptr;

    // Creates every control inside `form`.
    void build(QWidget *form);
};

} // namespace tessera::converter
