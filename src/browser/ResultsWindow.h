#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tessera {
class UserDialogs;
}

namespace tessera::browser {

// The results window, frmTable: shows a report about one entry (the cross-link report)
// with the entry's names, a heading and the report text, which can go to the clipboard.
class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsWindow(UserDialogs &dialogs, QWidget *parent = nullptr);

    void setEntryNames(const QString &descriptiveName, const QString &asn1Name);

    // The report text (CR LF line ends). An empty report shows only the "nothing found"
    // heading in the small layout; any other text shows the results box in the tall one.
    void setReport(const QString &report);
    const QString &report() const { return m_report; }
    bool isEmptyReport() const { return m_report.isEmpty(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void copyToClipboard();
    void placeControls();

    UserDialogs &m_dialogs;
    QString m_report;

    QLabel *m_label1 = nullptr;
    QLabel *m_lbDescName = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_lbAsnName = nullptr;
    QLabel *m_lbMiscText = nullptr;
    QPlainTextEdit *m_txResults = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdClip = nullptr;
};

} // namespace tessera::browser
