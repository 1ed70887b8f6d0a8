#pragma once

#include "ReaderEvent.h"
#include "ReaderOptions.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace tessera::converter {

class Renderer;
class RunReport;

// ProcessSourceFile: reads a registry tag file line by line, cuts its tag lines into tag,
// content and end part, and hands every tag line and every entry boundary to a rendering.
class TagFileReader {
public:
    enum class Result {
        Completed,
        SourceMissing,  // nothing was read or sent
        OpenFailed,     // nothing was sent; errorString() says why
        ReadFailed,     // reading stopped part-way; errorString() says why
        EndInsideEntry, // the file ended inside a multi-line entry (the fatal error)
        Stopped,        // the rendering's output could not be written; reading stopped
    };
    // Gives the (not yet opened) device to read the file at `path` from.
    using SourceOpener = std::function<std::unique_ptr<QIODevice>(const QString &path)>;

    // `toLog` receives the transcript lines; it is called only in verbose mode.
    TagFileReader(const ReaderOptions &options, RunReport &report, std::function<void(const QString &)> toLog);

    // `path` is opened as given; `shownPath` is how the messages name it.
    Result process(const QString &path, const QString &shownPath, Renderer &renderer);
    // Reads the files from elsewhere than the file system (a QFile unless set).
    void setOpener(SourceOpener opener) { m_open = std::move(opener); }

    const RunCounters &counters() const { return m_counters; }
    const QString &timeStamp() const { return m_timeStamp; }
    const QString &errorString() const { return m_error; }

    // Blanks (code 32 only) off both ends, as the trimming options and the Access fields want.
    static QString trimBlanks(const QString &text);
    // TrimSmart: characters of codes 7 to 32, 160, 173 and 182 dropped from both ends.
    static QString trimSmart(const QString &raw);

private:
    void status(const QString &text);
    void log(const QString &text);
    void reportProgress(bool force);

    const ReaderOptions &m_options;
    RunReport &m_report;
    std::function<void(const QString &)> m_toLog;
    SourceOpener m_open;
    bool m_verbose = false;
    RunCounters m_counters;
    QString m_timeStamp;
    QString m_error;
    qint64 m_nextProgress = 0;
};

} // namespace tessera::converter
