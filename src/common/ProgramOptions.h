#pragma once

#include <QString>

namespace tessera {

// The options for generating and viewing XML messages. They live in memory only, from
// start-up to the end of the program; the options window edits them. A truth value is 1
// for checked and 0 for unchecked, as the window's check boxes store it. Each member names
// the control of the options window that shows it.
struct ProgramOptions {
    // General
    int useAll = 0;         // ckUseAll
    int autoView = 1;       // ckAutoView
    int autoGen = 0;        // ckAutoGen
    int showMinorCodes = 1; // ckShowMinorCodes

    // Text-Phrases; ckAddComment has no value of its own, it mirrors addTranslations.
    int outputType = 1; // 1 codes (optCodes), 2 text (optText), 3 both (optBoth)
    int useTypePrompt = 1; // ckUseTypePrompt
    int useSevPrompt = 1;  // ckUseSevPrompt
    int useKeyword = 1;    // ckUseKeyword

    // Comments
    int removePreComments = 1;  // ckRemovePreComments
    int preStop = 1;            // ckPreStop
    int addTimeStamps = 1;      // ckAddTimeStamps
    int addXmlComments = 1;     // ckAddXMLComments
    int addTranslations = 1;    // ckAddTranslations
    int addGenTimes = 0;        // ckAddGenTimes
    int removePostComments = 1; // ckRemovePostComments
    int postStop = 1;           // ckPostStop
    int writeEmpties = 0;       // ckWriteEmpties

    // Output
    int toClipboard = 0; // ckToClipboard

    // Viewer
    int internalViewer = 1; // ckInternal_Viewer
    int smartScroll = 1;    // ckSmartScroll
    int firstViewer = 0;    // ckFirst_viewer
    int secondViewer = 0;   // ckSecond_viewer
    QString browserProgram = QStringLiteral("C:\\Windows\\Notepad.exe");           // txtBrowser
    QString editorProgram = QStringLiteral("Select your favorite XML or TEXT Editor"); // txtEditor

    bool operator==(const ProgramOptions &) const = default;
};

// The process-wide options.
ProgramOptions &programOptions();

// Sets every option to its start-up value; the options window's Reset calls it too.
void SetDefaultOptions();

// Called once at start-up.
void InitOptions();

} // namespace tessera
