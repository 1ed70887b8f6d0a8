#pragma once

#include "AsnRenderer.h"
#include "OutputStyle.h"
#include "ReaderOptions.h"
#include "TagFileReader.h"
#include "Transcript.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tessera::converter {

class RunReport;
}

namespace tessera::db {
class Connection;
}

namespace tessera::converter {

// What the window keeps between runs (the last output file, the open-element flag of the
// XML rendering, the ASN.1 working entry, the transcript) and the run flow that each of
// the three output buttons starts. Batch mode runs the same flow.
class Converter {
public:
    enum class Outcome {
        Finished,         // bad lines included
        FinishedAtFatal,  // the file ended inside a multi-line entry; the output is complete
        SourceMissing,    // nothing was written
        NeedsName,        // the name box is empty; nothing was written
        MissingSupportFile,
        UnusableControlFile, // the control database is there but cannot be read; nothing was converted
        Failed,           // a file could not be read or written; the person has been told
    };

    Converter(RunReport &report, QString programFolder);

    ReaderOptions options;
    // Batch mode: the Access database goes where the name says, relative to the current
    // folder, as the text outputs do; the window puts it into the program folder.
    bool databaseBesideOutputs = false;
    // The window's outputs go here when it is set and the name is relative (a read-only
    // program folder sends them to the user's data folder), the Access database included;
    // when empty, they go to the current folder and the database into the program folder.
    QString outputFolder;
    // Where the source is read from (the file system unless set; tests plant failures).
    TagFileReader::SourceOpener openSource;
    // Called with the Access output database's connection once it is open.
    std::function<void(db::Connection &)> outputDatabaseOpened;

    // The run of one output button: `source` as the source box holds it, `name` as the
    // style's name box holds it.
    Outcome run(OutputStyle style, const QString &source, const QString &name);

    // ToLog: one line more in the transcript.
    void toLog(const QString &text);

    // The files the last run wrote and kept, with their full paths.
    const QStringList &writtenFiles() const { return m_written; }

    const QString &outFile() const { return m_outFile; }
    void setOutFile(const QString &file) { m_outFile = file; }
    const QString &transcript() const { return m_transcript.text(); }
    qint64 transcriptCuts() const { return m_transcript.cuts(); }
    qint64 warnings() const { return m_warnings; }
    const QString &programFolder() const { return m_programFolder; }

private:
    RunReport &m_report;
    QString m_programFolder;
    QString m_outFile;
    QStringList m_written;
    Transcript m_transcript;
    bool m_elementOpen = false;
    AsnRecord m_asnRecord;
    qint64 m_warnings = 0;
};

} // namespace tessera::converter
