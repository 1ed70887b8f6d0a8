/*
 * Re-processes every row of one registry table from the command line. The arguments and files are
 * checked first; then a conversion engine tied to a standard-error host drives a Reprocessor over
 * the table's rows. Progress, unparsable names and errors go to standard error, and only the final
 * state line goes to standard output. A database exception anywhere in the run ends it with the
 * failure code.
 */
#include "RegistryMode.h"

#include "DbError.h"
#include "Reprocessor.h"
#include "StderrHost.h"
#include "TextUtil.h"
#include "XmlConversion.h"
#include "XmlRows.h"

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tessera;

namespace {
constexpr int ExitOk = 0;
constexpr int ExitUnparsable = 1;
constexpr int ExitFailed = 2;
// Progress lines while the run lasts: often enough to see it move, seldom enough to read.
constexpr qint64 ProgressEvery = 500;
} // namespace

// The checks run in order: table name, registry present, registry writable, control database
// present. The first one that fails returns ExitFailed before any database is opened.
int runRegistryMode(const QString &registryFile, const QString &table, const QString &controlDatabase,
                    const QString &itisDatabase)
{
    using editor::printToStderr;
    if (table.isEmpty()) {
        printToStderr(u"asn2xsd: --registry needs --table NAME"_s);
        return ExitFailed;
    }
    if (!FileExists(registryFile)) {
        printToStderr(u"asn2xsd: cannot find the registry file "_s + registryFile);
        return ExitFailed;
    }
    if (IsReadOnlyOrMissing(registryFile)) {
        printToStderr(u"asn2xsd: the registry file "_s + registryFile + u" is read-only; nothing was changed"_s);
        return ExitFailed;
    }
    if (!FileExists(controlDatabase)) {
        printToStderr(u"asn2xsd: cannot find the control database "_s + controlDatabase);
        return ExitFailed;
    }
    try {
        editor::StderrHost host;
        editor::XmlConversion conversion(host, registryFile, controlDatabase, itisDatabase);
        editor::TableRows rows(registryFile, table);
        editor::Reprocessor reprocessor(conversion.engine(), rows, table == u"MSGs"_s);
        reprocessor.progress = [](qint64 done, qint64 total) {
            // Prints every 500th row and the last one. For example, with 1234 rows it prints at
            // 500, 1000 and 1234.
            if (done % ProgressEvery == 0 || done == total)
                printToStderr(u"Processed "_s + QString::number(done) + u" of "_s + QString::number(total)
                              + u" records"_s);
        };
        const editor::ReprocessResult result = reprocessor.run();
        for (const QString &name : result.unparsable)
            printToStderr(u"Could not parse the ASN.1 of "_s + name);
        if (result.withoutAsn > 0)
            printToStderr(QString::number(result.withoutAsn) + u" records without an ASN1-NAME were left as they were"_s);
        if (!result.error.isEmpty()) {
            printToStderr(u"asn2xsd: "_s + result.error);
            return ExitFailed;
        }
        // The state line is written only when the run ended without an error; unparsable rows
        // still get it, with exit code 1.
        const QByteArray line = (editor::Reprocessor::stateLine(result) + u'\n').toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        return result.unparsable.isEmpty() ? ExitOk : ExitUnparsable;
    } catch (const db::DbException &e) {
        printToStderr(u"asn2xsd: "_s + registryFile + u": "_s + e.description() + u" ("_s + QString::number(e.number())
                      + u")"_s);
        return ExitFailed;
    }
}
