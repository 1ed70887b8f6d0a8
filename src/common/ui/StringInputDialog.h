#pragma once

#include "UserDialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

// frmStringInput, the small text-entry dialog: four labels, an entry box with the count of
// its characters, OK and Cancel. Cancel gives back the offered text, so a caller is never
// aborted by it.
class StringInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit StringInputDialog(const UserDialogs::TextEntry &request, QWidget *parent = nullptr);

    // The entry box's text after OK, the offered text otherwise.
    const QString &reply() const { return m_reply; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySelection();
    void accept() override;
    void reject() override;

    QString m_offered;
    QString m_reply;
    QLineEdit *m_entry = nullptr;
    QLabel *m_length = nullptr;
};

} // namespace tessera
