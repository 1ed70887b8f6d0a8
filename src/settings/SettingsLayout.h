/*
 * Declares the controls of the options window as one struct of widget pointers, grouped by tab,
 * and the two functions that make them. buildSettingsControls creates the controls inside a window
 * and hands back the filled struct, which SettingsWindow keeps and reads from then on. A
 * default-built SettingsControls holds only null pointers, so it is usable only once that function
 * has filled it. Only forward declarations are needed, since the struct holds pointers and nothing
 * else.
 */
#pragma once

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace tessera::settings {

// The controls of the options window, each under its documented name (also its objectName).
struct SettingsControls {
    QTabWidget *tabs = nullptr;

    // General
    QGroupBox *frameGenerate = nullptr;
    QCheckBox *ckUseAll = nullptr;
    QCheckBox *ckAutoView = nullptr;
    QCheckBox *ckAutoGen = nullptr;
    QPushButton *cmdResetOptions = nullptr;
    QGroupBox *frameHelp = nullptr;
    // SettingsWindow checks optHelpforUsers when it opens; the two help buttons drive no behaviour
    // there.
    QRadioButton *optHelpForDevelopers = nullptr;
    QRadioButton *optHelpforUsers = nullptr;
    QCheckBox *ckShowMinorCodes = nullptr;

    // Text-Phrases
    QGroupBox *frameOutput = nullptr;
    // SettingsWindow maps optCodes, optText and optBoth to output types 1, 2 and 3, and OK or
    // Apply stores the one chosen.
    QRadioButton *optCodes = nullptr;
    QRadioButton *optText = nullptr;
    QRadioButton *optBoth = nullptr;
    // Shows the same option as ckAddTranslations: a click on either checks or clears the other.
    QCheckBox *ckAddComment = nullptr;
    QCheckBox *ckUseTypePrompt = nullptr;
    QCheckBox *ckUseSevPrompt = nullptr;
    QCheckBox *ckUseKeyword = nullptr;

    // Comments
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QCheckBox *ckRemovePreComments = nullptr;
    QCheckBox *ckPreStop = nullptr;
    QCheckBox *ckAddTimeStamps = nullptr;
    QCheckBox *ckAddXMLComments = nullptr;
    QCheckBox *ckAddTranslations = nullptr;
    QCheckBox *ckAddGenTimes = nullptr;
    QCheckBox *ckRemovePostComments = nullptr;
    QCheckBox *ckPostStop = nullptr;
    QCheckBox *ckWriteEmpties = nullptr;

    // Output
    QLabel *imgLogo = nullptr;
    QGroupBox *frameFormat = nullptr;
    // SettingsWindow checks Option1 when it opens, and none of the seven drives behaviour there.
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    QRadioButton *Option6 = nullptr;
    QRadioButton *Option7 = nullptr;
    QCheckBox *ckToClipboard = nullptr;

    // Viewer
    QLabel *Label2 = nullptr;
    QCheckBox *ckInternal_Viewer = nullptr;
    // Enabled only while ckInternal_Viewer is checked; a click stores the option at once, without
    // waiting for OK.
    QCheckBox *ckSmartScroll = nullptr;
    QCheckBox *ckFirst_viewer = nullptr;
    // txtBrowser and cmdFindBrowser are enabled only while ckFirst_viewer is checked, as txtEditor
    // and cmdFindEditor follow ckSecond_viewer.
    QLineEdit *txtBrowser = nullptr;
    QPushButton *cmdFindBrowser = nullptr;
    QLabel *Label5 = nullptr;
    QCheckBox *ckSecond_viewer = nullptr;
    QLineEdit *txtEditor = nullptr;
    QPushButton *cmdFindEditor = nullptr;

    // Below the tabs
    QLabel *lb6 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;
};

// The program's mosaic picture, `size` pixels square.
QPixmap logoPicture(int size);

// Creates the controls, with their captions and tooltips, and lays them out in `window`.
SettingsControls buildSettingsControls(QWidget *window);

} // namespace tessera::settings
