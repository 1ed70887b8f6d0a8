#pragma once

#include "WordDocument.h"

#include <QElapsedTimer>

namespace tessera {
class UserDialogs;
}

namespace tessera::browser {

class DetailsPanel;

// The reports' status text is the main window's details panel, repainted at once so that a
// long report shows how far it got while it runs; their messages are the window's.
class ReportStatus : public reports::ReportHost {
public:
    ReportStatus(DetailsPanel &panel, UserDialogs &dialogs, const QString &registryPath)
        : m_panel(panel), m_dialogs(dialogs), m_registryPath(registryPath)
    {
    }

    void setStatus(const QString &text) override;
    void appendStatus(const QString &text) override;
    void critical(const QString &title, const QString &text) override;
    QString registryPath() const override { return m_registryPath; }

private:
    void repaint();

    DetailsPanel &m_panel;
    UserDialogs &m_dialogs;
    const QString &m_registryPath; // the window's open registry file, as it changes
    QElapsedTimer m_sinceRepaint;
};

} // namespace tessera::browser
