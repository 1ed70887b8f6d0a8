#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace tessera {
class UserDialogs;
}

namespace tessera::browser {

// The known system-information programs of Linux desktops, in the order they are tried.
const QStringList &systemInfoPrograms();

// The full path of the first known system-information program found in `folders`, or on
// the PATH when `folders` is empty; the empty text when there is none.
QString findSystemInfoProgram(const QStringList &folders = {});

// The About window, frmAbout: program name and version, and a way to the desktop's
// system information.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(UserDialogs &dialogs, QWidget *parent = nullptr);

    // Where System Info... looks for the programs; empty (the default) means the PATH.
    void setProgramSearchPath(const QStringList &folders) { m_searchPath = folders; }

private:
    void startSystemInfo();

    UserDialogs &m_dialogs;
    QStringList m_searchPath;

    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblDisclaimer = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdSysInfo = nullptr;
};

} // namespace tessera::browser
