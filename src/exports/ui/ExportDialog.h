#pragma once

#include "ExportOptions.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tessera {
class UserDialogs;
}

namespace tessera::exports {

// frmExport, "Export Formating": chooses a format, the tables and the options, runs the
// writer, shows its progress and completion line, and shows the written file.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString registryPath;
        // Which of DEs, MSGs and ExternalDEs the open file holds.
        bool available[3] = {true, true, true};
        QString controlDatabase;
        // Where the outputs are written and the stub files looked for.
        QString outputFolder;
    };

    ExportDialog(UserDialogs &dialogs, Setup setup, QWidget *parent = nullptr);

    // Form_Load: the table boxes, the no-table warning and the module mapping.
    void Form_Load();

    void opIEEE_Click();
    void opASN_Click();
    void opXML_Click();
    void opXMLschema_Click();
    void cmdDoIt_Click();
    void cmdView_Click();

    // The output file of the current file name.
    QString outputPath() const;
    const SourceMap &sourceMap() const { return m_sourceMap; }

private:
    void buildControls();
    void chooseFormat(const QString &fileName, const QString &status, const int boxes[3], bool forced);
    void setStatus(const QString &text);
    ExportFormat selectedFormat() const;

    UserDialogs &m_dialogs;
    Setup m_setup;
    SourceMap m_sourceMap;

    QGroupBox *m_formatFrame = nullptr;
    QRadioButton *opIEEE = nullptr;
    QRadioButton *opASN = nullptr;
    QRadioButton *opXML = nullptr;
    QRadioButton *opXMLschema = nullptr;
    QCheckBox *ckMatchIDs = nullptr;
    QCheckBox *ckAppendFile = nullptr;
    QCheckBox *ckAppend = nullptr;
    QLineEdit *txAppend = nullptr;
    QCheckBox *ckAppendtoTags = nullptr;
    QGroupBox *m_tablesFrame = nullptr;
    QCheckBox *ckDE = nullptr;
    QCheckBox *ckMSG = nullptr;
    QCheckBox *ckFOR = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txFileName = nullptr;
    QCheckBox *ckAuto = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lbText = nullptr;
    QPlainTextEdit *txLog = nullptr;
    QPushButton *cmdDoIt = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdView = nullptr;
};

} // namespace tessera::exports
