/*
 * Runs an import once the arguments are known. It refuses to replace an existing registry file
 * unless forced, reports progress in steps of one tenth, then prints the importer's log and any
 * error, each as a flushed UTF-8 line.
 */
#include "ImportCommand.h"

#include "AccessImport.h"

#include <QDir>
#include <QFileInfo>

namespace tessera::import {

namespace {

void say(std::FILE *out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fputc('\n', out);
    std::fflush(out);
}

} // namespace

int runImportCommand(const QString &accessFile, const QString &registryFile, bool force, std::FILE *messages)
{
    if (QFileInfo::exists(registryFile) && !force) {
        say(messages, QLatin1String("tessera-import: ") + QDir::toNativeSeparators(registryFile)
                          + QLatin1String(" exists; give --force to replace it."));
        return ImportFailed;
    }
    // One line for each tenth of the rows, so a log of a long import stays readable.
    int shownTenth = -1;
    // shownTenth starts at -1, so the first call always prints.
    const ImportProgress progress = [&](qint64 done, qint64 total) {
        // With 250 rows and 26 done, 26*10/250 gives 1, printed as "10% (26 of 250 rows)". A zero
        // total counts as 100%.
        const int tenth = total > 0 ? static_cast<int>(done * 10 / total) : 10;
        if (tenth == shownTenth)
            return;
        shownTenth = tenth;
        say(messages, QStringLiteral("tessera-import: %1% (%2 of %3 rows)").arg(tenth * 10).arg(done).arg(total));
    };
    const AccessReadResult result = importAccessFile(accessFile, registryFile, force, progress);
    for (const QString &line : result.log)
        say(messages, line);
    if (!result.error.isEmpty()) {
        say(messages, QLatin1String("tessera-import: ") + result.error);
        return ImportFailed;
    }
    return ImportSucceeded;
}

} // namespace tessera::import
