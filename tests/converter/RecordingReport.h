/*
 * Implements every RunReport callback by storing what it receives in public fields that a test
 * reads after the run. Statuses and transcript lines pile up in call order, while the transcript,
 * progress pair and busy flag keep only the latest values. status() hands back the text of the
 * last setStatus call, which is what the end-of-run warning checks read.
 */
#pragma once

#include "RunReport.h"

#include <QStringList>

// A run report that keeps everything it is told, for checking messages and the order of
// events in tests.
class RecordingReport : public tessera::converter::RunReport {
public:
    struct Alert {
        QString title;
        QString text;
        tessera::UserDialogs::Icon icon;
    };

    void setStatus(const QString &text) override
    {
        m_status = text;
        statuses.append(text);
    }
    QString status() const override { return m_status; }
    void transcriptChanged(const QString &line, const QString &whole) override
    {
        transcriptLines.append(line);
        transcript = whole;
    }
    void alert(const QString &title, const QString &text, tessera::UserDialogs::Icon icon) override
    {
        alerts.append({title, text, icon});
    }
    void progress(qint64 value, qint64 maximum) override
    {
        lastProgress = value;
        lastMaximum = maximum;
    }
    void setBusy(bool busy) override { busyNow = busy; }

    QStringList statuses;
    QStringList transcriptLines;
    QString transcript;
    QList<Alert> alerts;
    qint64 lastProgress = 0;
    qint64 lastMaximum = 0;
    bool busyNow = false;

private:
    // Backs status(), kept apart from statuses so that reading the current status needs no list
    // lookup.
    QString m_status;
};
