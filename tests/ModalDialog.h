#pragma once

// Works on a modal dialog from inside its own event loop. A QVERIFY there would only leave
// the handler and leave the dialog open, so that the test hung until CTest killed it; here
// the handler returns what was wrong instead, the dialog is closed whatever happened, and the
// test checks problem() once the code that showed the dialog has returned.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tessera::testing {

class ModalDialog {
public:
    // `handle` runs once, on the first modal widget shown; it returns an empty text when all
    // was as expected, else what was wrong.
    explicit ModalDialog(std::function<QString(QWidget *)> handle) : m_handle(std::move(handle))
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { check(); });
        m_poll.start();
    }
    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    // Empty when a dialog was shown and the handler found nothing wrong.
    QString problem() const { return m_handled ? m_problem : QStringLiteral("no modal dialog was shown"); }

private:
    void check()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        m_poll.stop();
        m_handled = true;
        m_problem = m_handle(dialog);
        if (!m_problem.isEmpty() || dialog->isVisible()) {
            if (auto *box = qobject_cast<QDialog *>(dialog))
                box->done(QDialog::Rejected);
            else
                dialog->close();
        }
    }

    std::function<QString(QWidget *)> m_handle;
    QTimer m_poll;
    bool m_handled = false;
    QString m_problem;
};

} // namespace tessera::testing
