#pragma once

#include "SettingsLayout.h"

#include <QDialog>

namespace tessera {
class UserDialogs;
}

namespace tessera::settings {

// frmSettings, the options window: shows the program options on five tabs and stores them on
// OK (or Apply). Shown without being modal; every opening loads the current options.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(UserDialogs &dialogs, QWidget *parent = nullptr);

    const SettingsControls &controls() const { return m_c; }

    // The output type that OK will store, as the option buttons chose it.
    int pendingOutputType() const { return m_pendingOutputType; }

    // The three buttons and Reset.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdResetOptions_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the current options into the controls.
    void loadControls();
    // Copies the controls into the options.
    void storeControls();
    void enableViewerControls();

    void ckToClipboard_Click();
    void ckInternal_Viewer_Click();
    void chooseProgram(QLineEdit *target, const QString &title);

    UserDialogs &m_dialogs;
    SettingsControls m_c;

    int m_pendingOutputType = 1;
    bool m_autoGenState = false;
    bool m_clipboardWarned = false;
};

} // namespace tessera::settings
