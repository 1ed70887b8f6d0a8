/*
 * Declares the struct of control pointers that the layout builder fills, and the window sizes in
 * twips that the window turns into pixels.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace tessera::editor {

// The controls of the XML editor window, by their documented names.
struct XmlEditControls {
    // Every pointer is null until buildXmlEditControls sets it. The widgets belong to the window
    // they are built into, not to this struct.
    QPlainTextEdit *txASN = nullptr;
    QPlainTextEdit *txXML = nullptr;
    QLabel *lbDescName = nullptr;
    QLineEdit *txName = nullptr;
    QLineEdit *txTag = nullptr;
    QComboBox *cbXMLtypes = nullptr;
    QLineEdit *txMinValue = nullptr;
    QLineEdit *txMaxValue = nullptr;
    QLineEdit *txMinSizeValue = nullptr;
    QLineEdit *txMaxSizeValue = nullptr;
    QLineEdit *txFixedSizeValue = nullptr;
    QPlainTextEdit *txComments = nullptr;
    QCheckBox *ckOptionalElement = nullptr;
    QGroupBox *frmEncode = nullptr;
    QRadioButton *opNone = nullptr;
    QRadioButton *opBase64 = nullptr;
    QRadioButton *opHex = nullptr;
    QCheckBox *ckMakeElement = nullptr;
    QCheckBox *ckFixCrapASN = nullptr;
    QCheckBox *ckPreserveWhiteSpace = nullptr;
    QCheckBox *ckDebug = nullptr;
    QCheckBox *ckAutoUpdate = nullptr;
    QCheckBox *ckAutoSave = nullptr;
    QPushButton *cmdParseAll = nullptr;
    QPushButton *cmdBuildAll = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdRevert = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdRestore = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdForward = nullptr;
    QPushButton *cmdBrowser = nullptr;
    QPushButton *cmdExpand = nullptr;
    QPushButton *cmdReprocessAll = nullptr;
    QPushButton *cmdArrayToClip = nullptr;
    QPushButton *cmdEnumToClip = nullptr;
    QScrollBar *VScrollArray = nullptr;
    QPushButton *cmdResetToLeaf = nullptr;
    QLabel *arrayTxt = nullptr;
    QLabel *lbElement = nullptr;
    QLabel *lbType = nullptr;
    QLabel *lbLinks = nullptr;
    QLabel *lbMinMax = nullptr;
    QLabel *lbState = nullptr;
    QLabel *lbStatus = nullptr;
    QLabel *lbXML_Timestamp = nullptr;
    QLabel *lbAutoProcess = nullptr;
    // The part of the window that only the expanded view shows.
    QWidget *detailPanel = nullptr;
};

// Width of the window in twips, shrunk and expanded.
constexpr int ShrunkWidthTwips = 9600;
// The expanded width minus the shrunk width is the detail panel's room: 3400 twips, about 226
// pixels.
constexpr int ExpandedWidthTwips = 13000;
constexpr int DefaultHeightTwips = 9000;
// 1440 twips to the inch at 96 pixels to the inch gives 15 twips to a pixel.
constexpr int TwipsPerPixel = 15;

// Builds the controls into `window` and returns them.
XmlEditControls buildXmlEditControls(QWidget *window);

} // namespace tessera::editor
