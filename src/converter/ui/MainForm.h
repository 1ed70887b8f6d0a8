#pragma once

#include "Converter.h"
#include "MainFormLayout.h"
#include "RunReport.h"

#include <QElapsedTimer>
#include <QWidget>

namespace tessera {
class UserDialogs;
}

namespace tessera::converter {

// Ravel's only window, "Registry Output Converter": pick a tag file, set the options, press
// an output button, view the result.
class MainForm : public QWidget, private RunReport {
    Q_OBJECT
public:
    static constexpr int NormalHeightTwips = 9075;
    static constexpr int VerboseHeightTwips = 11640;
    static constexpr int TwipsPerPixel = 15;

    MainForm(UserDialogs &dialogs, const QString &programFolder, QWidget *parent = nullptr);

    // Form_Load: version, position, height and the greeting.
    void load();

    const Converter &converter() const { return m_converter; }

private:
    void cmdBrowse_Click();
    void cmdViewSource_Click();
    void cmdViewOut_Click();
    void ckVerbose_Click();
    void runOutput(OutputStyle style);
    void setHeightTwips(int twips);
    ReaderOptions currentOptions() const;

    // RunReport
    void setStatus(const QString &text) override;
    QString status() const override;
    void transcriptChanged(const QString &line, const QString &whole) override;
    void alert(const QString &title, const QString &text, UserDialogs::Icon icon) override;
    void progress(qint64 value, qint64 maximum) override;
    void setBusy(bool busy) override;

    UserDialogs &m_dialogs;
    MainFormLayout m_ui;
    Converter m_converter;
    void showStatus();

    QString m_status; // the newest status, shown on lbStatus
    // How much of the transcript txtVerbose shows, and after how many cuts: the box only
    // gains what was added, and starts afresh after a cut.
    qsizetype m_shownTranscript = 0;
    qint64 m_shownCuts = 0;
    bool m_running = false;
    QElapsedTimer m_sinceRepaint;
};

} // namespace tessera::converter
