#pragma once

#include "RunReport.h"

#include <QTextStream>

namespace tessera::converter {

// A run's report on standard error, for batch mode: every status message, every message
// box (title and text) and, in verbose mode, every transcript line.
class ConsoleReport : public RunReport {
public:
    // `verbose`: also the statuses that come once per entry.
    ConsoleReport(QTextStream &err, bool verbose) : m_err(err), m_verbose(verbose) {}

    void setStatus(const QString &text) override;
    void setPassingStatus(const QString &text) override;
    QString status() const override { return m_status; }
    void transcriptChanged(const QString &line, const QString &whole) override;
    void alert(const QString &title, const QString &text, UserDialogs::Icon icon) override;
    void progress(qint64, qint64) override {}
    void setBusy(bool) override {}

private:
    QTextStream &m_err;
    bool m_verbose;
    QString m_status;
};

} // namespace tessera::converter
