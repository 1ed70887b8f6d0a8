#pragma once

#include "UserDialogs.h"

#include <QString>

namespace tessera::converter {

// Where a run reports: the status label, the transcript, message boxes, the progress bar
// and the busy pointer. The window shows them; batch mode writes them to standard error.
class RunReport {
public:
    virtual ~RunReport() = default;

    // Replaces the whole status text.
    virtual void setStatus(const QString &text) = 0;
    // A status that comes once per entry of the file ("Multiple line entry processed"): the
    // window shows it like any other, a script's log wants it only when asked for.
    virtual void setPassingStatus(const QString &text) { setStatus(text); }
    virtual QString status() const = 0;
    // The transcript gained `line`; `whole` is the transcript as it now stands.
    virtual void transcriptChanged(const QString &line, const QString &whole) = 0;
    virtual void alert(const QString &title, const QString &text, UserDialogs::Icon icon) = 0;
    // Progress of the run: shown with a maximum, moved, hidden (maximum < 0).
    virtual void progress(qint64 value, qint64 maximum) = 0;
    virtual void setBusy(bool busy) = 0;
};

} // namespace tessera::converter
