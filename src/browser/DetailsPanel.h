#pragma once

#include <QLabel>

namespace tessera::browser {

// The details panel: a multi-line label that is the running log of start-up and file
// opening, and later the snapshot of the selected entry. Its text keeps CR LF line ends,
// as the program builds it and as other windows read it back; the label shows plain ones.
class DetailsPanel : public QLabel {
    Q_OBJECT
public:
    explicit DetailsPanel(QWidget *parent = nullptr);

    const QString &panelText() const { return m_text; }
    void setPanelText(const QString &text);
    void appendPanelText(const QString &text);

private:
    QString m_text;
};

} // namespace tessera::browser
