#pragma once

#include "UserDialogs.h"

#include <QPointer>
#include <QWidget>

namespace tessera {

// The UserDialogs that people see: Qt message boxes and file dialogs, the system clipboard.
// Texts may hold CR LF line ends, as the program builds them; the boxes show plain line ends.
class QtUserDialogs : public UserDialogs {
public:
    // Dialogs are shown over `owner`, or over the active window when there is none.
    explicit QtUserDialogs(QWidget *owner = nullptr) : m_owner(owner) {}

    void setOwner(QWidget *owner) { m_owner = owner; }

    Answer message(const QString &title, const QString &text, Icon icon = Icon::None,
                   Buttons buttons = Buttons::Ok) override;
    QString openFileName(const QString &title, const QString &startFolder,
                         const QString &filter, const QString &selectedFilter) override;
    QString saveFileName(const QString &title, const QString &startFolder,
                         const QString &filter, const QString &selectedFilter) override;
    QString textEntry(const TextEntry &request) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;
    void beep() override;
    int startDoc(const QString &file, const QString &workingFolder) override;
    int startProgram(const QString &program, const QString &workingFolder) override;

private:
    QWidget *owner() const;

    QPointer<QWidget> m_owner;
};

} // namespace tessera
