#pragma once

#include "RunReport.h"

namespace tessera::converter {

// A run report that shows nothing and keeps only the last status, for runs that nobody
// watches (measurements, fuzzing).
class QuietReport : public RunReport {
public:
    void setStatus(const QString &text) override { m_status = text; }
    QString status() const override { return m_status; }
    void transcriptChanged(const QString &, const QString &) override {}
    void alert(const QString &, const QString &, UserDialogs::Icon) override {}
    void progress(qint64, qint64) override {}
    void setBusy(bool) override {}

private:
    QString m_status;
};

} // namespace tessera::converter
