/*
 * Runs one conversion for the window or batch mode. It checks the source and the name and works
 * out the target path. It then opens an OutputText, which is the output itself for ASN.1 and XML
 * and a "_Log.txt" beside the target for Access. It picks a renderer and lets TagFileReader feed
 * it. Finally it decides what to commit, discard or roll back and which files to list in
 * writtenFiles. The transcript, the XML open-element flag, the ASN.1 working record and the last
 * output file persist across runs. The warning count is reset at the start of each run.
 */
#include "Converter.h"

#include "AccessRenderer.h"
#include "AsnRenderer.h"
#include "Clock.h"
#include "OutputText.h"
#include "RunReport.h"
#include "TagFileReader.h"
#include "TimeText.h"
#include "XmlRenderer.h"

#include <QFileInfo>

#include <memory>

namespace tessera::converter {

namespace {

const QLatin1StringView kCrLf("\r\n");

// For Access the switch falls through to the shared tail, which names the log from `name`. run()
// passes the target path there.
QString statusMessage(OutputStyle style, const QString &source, const QString &outFile, const QString &name)
{
    switch (style) {
    case OutputStyle::Asn:
        return QLatin1String("Procssing file: ") + source + kCrLf + QLatin1String("Into output file: ") + outFile + kCrLf
            + QLatin1String("Data will be translated into an ASN.1 set of ebntries in this file.");
    case OutputStyle::Xml:
        return QLatin1String("Procssing file: ") + source + kCrLf + QLatin1String("Into output file: ") + outFile + kCrLf
            + QLatin1String("Data will translated into valid / legal XML encodings.");
    case OutputStyle::Access:
        break;
    }
    return QLatin1String("Processing file: ") + source + kCrLf + QLatin1String("Into output file: ") + outFile + kCrLf
        + QLatin1String("[A log files is being created as: ") + name + QLatin1String("_Log.txt ]") + kCrLf
        + QLatin1String("Data will be translated into an Access file set of records.");
}

} // namespace

Converter::Converter(RunReport &report, QString programFolder)
    : m_report(report), m_programFolder(std::move(programFolder))
{
}

// append returns true when it trimmed the transcript. Every line is still passed on together with
// the whole transcript.
void Converter::toLog(const QString &text)
{
    if (m_transcript.append(text))
        m_report.setStatus(QStringLiteral("Log file has been trimmed back... "));
    m_report.transcriptChanged(text, m_transcript.text());
}

Converter::Outcome Converter::run(OutputStyle style, const QString &source, const QString &name)
{
    // Cleared first, so a run that stops early lists no files.
    m_written.clear();
    const QFileInfo sourceInfo(source);
    // A directory or a path that does not exist counts as no source.
    if (source.isEmpty() || !sourceInfo.exists() || sourceInfo.isDir()) {
        m_report.setStatus(QStringLiteral("You need to enter a file to process first."));
        return Outcome::SourceMissing;
    }
    if (name.isEmpty())
        return Outcome::NeedsName;

    // Example: with outputFolder "/data" and name "Out" the target is "/data/Out". An absolute
    // name is kept as it stands.
    const QString target =
        !outputFolder.isEmpty() && QFileInfo(name).isRelative() ? outputFolder + QLatin1Char('/') + name : name;
    m_outFile = target + outputExtension(style);
    const bool access = style == OutputStyle::Access;
    // XML is written as UTF-8 and the other styles as Cp1252.
    OutputText out(access ? target + QLatin1String("_Log.txt") : m_outFile,
                   style == OutputStyle::Xml ? OutputText::Encoding::Utf8 : OutputText::Encoding::Cp1252);
    // Reports the path and the error text and yields Failed, so callers can return its result
    // directly.
    const auto cannotWrite = [this, &out] {
        m_report.alert(QStringLiteral("Output File Error"),
                       QLatin1String("The file: ") + out.path() + QLatin1String(" could not be written.") + kCrLf
                           + out.errorString(),
                       UserDialogs::Icon::Critical);
        return Outcome::Failed;
    };
    // The log of a broken-off Access run is kept: it says what went wrong.
    const auto keepLog = [this, &out, &cannotWrite] {
        if (!out.commit())
            return cannotWrite();
        m_written.append(QFileInfo(out.path()).absoluteFilePath());
        return Outcome::Failed;
    };
    if (!out.open())
        return cannotWrite();

    const bool verbose = options.verbose;
    const QString message = statusMessage(style, source, m_outFile, target);
    m_report.setStatus(message);
    if (verbose)
        toLog(message + kCrLf + QLatin1String("Started at: ") + longTimeText(Clock::current().now()));

    // Reset before the renderers are built, because they read this count through a reference.
    m_warnings = 0;
    TagFileReader reader(options, m_report, [this](const QString &text) { toLog(text); });
    if (openSource)
        reader.setOpener(openSource);
    std::unique_ptr<Renderer> renderer;
    AccessRenderer *accessRenderer = nullptr;
    if (style == OutputStyle::Asn) {
        renderer = std::make_unique<AsnRenderer>(out, m_asnRecord, m_warnings);
    } else if (style == OutputStyle::Xml) {
        renderer = std::make_unique<XmlRenderer>(out, options, m_elementOpen, m_warnings);
    } else {
        // An empty outputDatabase lets AccessRenderer place the .mdb in the program folder. Batch
        // mode, or a set output folder, makes it the absolute target path plus ".mdb".
        AccessRenderer::Setup setup{m_programFolder, source, m_outFile, verbose, QString(), outputDatabaseOpened};
        if (databaseBesideOutputs || !outputFolder.isEmpty())
            setup.outputDatabase = QFileInfo(target + QLatin1String(".mdb")).absoluteFilePath();
        auto created = std::make_unique<AccessRenderer>(out, m_report, [this](const QString &text) { toLog(text); },
                                                        reader.counters(), m_warnings, setup);
        const AccessRenderer::Preparation prepared = created->prepare(name);
        if (prepared != AccessRenderer::Preparation::Ready) {
            // With a support file missing the run names no output file, yet its log is still
            // committed.
            if (prepared == AccessRenderer::Preparation::MissingFile)
                m_outFile.clear();
            if (!out.commit())
                return cannotWrite();
            if (prepared == AccessRenderer::Preparation::MissingFile)
                return Outcome::MissingSupportFile;
            return prepared == AccessRenderer::Preparation::UnusableControlFile ? Outcome::UnusableControlFile
                                                                                : Outcome::Failed;
        }
        accessRenderer = created.get();
        renderer = std::move(created);
    }

    // A failed start rolls back the Access table before the log is kept.
    if (!renderer->start()) {
        if (accessRenderer)
            accessRenderer->abandon(QString());
        return keepLog();
    }
    const TagFileReader::Result read = reader.process(source, source, *renderer);
    if (read == TagFileReader::Result::OpenFailed || read == TagFileReader::Result::ReadFailed
        || read == TagFileReader::Result::Stopped) {
        // Half an output is no output: the text output is dropped, the Access records are
        // rolled back, and the next XML run must not inherit the element this one left open.
        m_elementOpen = false;
        // OpenFailed and ReadFailed concern the source. Stopped means the renderer stopped, so for
        // text styles the output's own write error is reported.
        const bool readFailed = read != TagFileReader::Result::Stopped;
        if (readFailed) {
            m_report.alert(QStringLiteral("Source File Error"),
                           QLatin1String("The file: ") + source + QLatin1String(" could not be read.") + kCrLf
                               + reader.errorString(),
                           UserDialogs::Icon::Critical);
        }
        if (!accessRenderer) {
            out.discard();
            return readFailed ? Outcome::Failed : cannotWrite();
        }
        accessRenderer->abandon(readFailed ? QLatin1String("The file: ") + source
                                                 + QLatin1String(" could not be read. ") + reader.errorString()
                                           : QString());
        return keepLog();
    }
    // A false result from end() keeps the log and fails the run. Any warnings are first appended
    // to the current status.
    const bool stored = renderer->end();
    if (m_warnings > 0) {
        m_report.setStatus(m_report.status() + kCrLf + QLatin1String("   WARNING: There were ")
                           + QString::number(m_warnings) + QLatin1String(" warnings generated in this run. "));
    }
    if (!stored)
        return keepLog();
    // For Access the records are already stored when the log fails to commit, so the database
    // stays listed even though the run fails.
    if (!out.commit()) {
        if (!access)
            return cannotWrite();
        // The records are stored; only their log is lost.
        cannotWrite();
        m_written.append(accessRenderer->outputDatabasePath());
        return Outcome::Failed;
    }
    if (accessRenderer)
        m_written.append(QFileInfo(accessRenderer->outputDatabasePath()).absoluteFilePath());
    m_written.append(QFileInfo(out.path()).absoluteFilePath());
    // A source that ended inside an entry still yields complete output, but the outcome tells the
    // caller.
    return read == TagFileReader::Result::EndInsideEntry ? Outcome::FinishedAtFatal : Outcome::Finished;
}

} // namespace tessera::converter
