#pragma once

#include "ConversionHost.h"
#include "RecordingDialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace tessera::asn {

// A ConversionHost that shows nothing: it keeps the latest of every shown value, records
// dialogs and questions, and answers text requests from a queue (unscripted: the offered
// text, as a cancelled dialog gives).
class RecordingHost : public ConversionHost {
public:
    void showStatus(const QString &text) override { status = text; }
    void showLabel(Label label, const QString &text) override;
    void showRecordCounter(const QString &text) override { recordCounter = text; }
    void showRecordScroll(int maximum, bool visible) override;
    void showValues(const EditableValues &v) override { values = v; }
    void showXmlText(const QString &text) override { interimXml = text; ++interimCount; }
    void showTimestamp(const QString &text) override { timestamp = text; }
    void showMainDetails(const QString &text) override { mainDetails.append(text); }
    void setBusy(bool on) override { busy = on; }
    void repaint() override { ++repaints; }
    void parseFinished() override { ++parses; }
    void buildFinished() override { ++builds; }
    UserDialogs &dialogs() override { return recorder; }
    QString askText(const TextRequest &request) override;

    void queueText(const QString &answer) { m_answers.enqueue(answer); }

    QString status;
    QString elementLabel, typeLabel, linksLabel, minMaxLabel, stateLabel;
    QString recordCounter;
    int scrollMaximum = 0;
    bool scrollVisible = false;
    EditableValues values;
    QString interimXml;
    int interimCount = 0;
    QString timestamp;
    QStringList mainDetails;
    bool busy = false;
    int repaints = 0;
    int parses = 0;
    int builds = 0;
    QList<TextRequest> textRequests;
    RecordingDialogs recorder;

private:
    QQueue<QString> m_answers;
};

} // namespace tessera::asn
