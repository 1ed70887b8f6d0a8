/*
 * Declares the command-line conversion host. Every display call of the engine is an empty body,
 * and the host serves as its own UserDialogs through private inheritance, so those members are
 * reached only through dialogs().
 */
#pragma once

#include "CommandLine.h"
#include "ConversionHost.h"
#include "UserDialogs.h"

namespace tessera::editor {

// The conversion host of the command line: nothing is shown but the messages, which go to
// standard error; questions get their first answer and the text-entry dialog its offer.
class StderrHost : public asn::ConversionHost, private UserDialogs {
public:
    void showStatus(const QString &) override {}
    void showLabel(Label, const QString &) override {}
    void showRecordCounter(const QString &) override {}
    void showRecordScroll(int, bool) override {}
    void showValues(const asn::EditableValues &) override {}
    void showXmlText(const QString &) override {}
    void showTimestamp(const QString &) override {}
    void showMainDetails(const QString &text) override;
    void setBusy(bool) override {}
    void repaint() override {}
    void parseFinished() override {}
    void buildFinished() override {}
    // Hands itself out as the dialogs; the private base is reachable only through this reference.
    UserDialogs &dialogs() override { return *this; }
    // The text request is answered with the offered text, so a run never waits on input.
    QString askText(const TextRequest &request) override { return request.offered; }

private:
    Answer message(const QString &title, const QString &text, Icon icon, Buttons buttons) override;
    // File dialogs give an empty name, and startDoc and startProgram do nothing and give 0, so
    // nothing is chosen, opened or started from the command line.
    QString openFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString textEntry(const TextEntry &request) override { return request.offered; }
    void setClipboardText(const QString &) override {}
    QString clipboardText() override { return {}; }
    void beep() override {}
    int startDoc(const QString &, const QString &) override { return 0; }
    int startProgram(const QString &, const QString &) override { return 0; }
};

using tessera::printToStderr;

} // namespace tessera::editor
