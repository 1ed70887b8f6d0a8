// Re-processing all records of a 5,000-entry table: from the command line's code path and
// in the XML editor window, as "Auto Update all Records" runs them.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Database.h"
#include "RecordingDialogs.h"
#include "Reprocessor.h"
#include "StderrHost.h"
#include "SupportFiles.h"
#include "XmlConversion.h"
#include "XmlEditWindow.h"
#include "XmlRows.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace tessera;
using namespace Qt::StringLiterals;

namespace {

// The row count the fixture tops the table up to.
constexpr int kEntries = 5000;

// The example registry's data elements repeated, under new names, to 5,000 rows.
struct Fixture {
    QTemporaryDir dir;
    QString master;

    Fixture()
    {
        // The master is never run on; each iteration works on freshCopy().
        master = bench::writableExampleRegistry(dir, u"master.mdb"_s,
                                                {"Tessera_Settings.mdb", "ITIS_List.mdb", "ATIS_EXAMPLES.mdb"});
        {
            db::Database database = db::Database::open(master);
            QSqlQuery q(database.connection()->database());
            q.exec(u"SELECT count(*) FROM DEs"_s);
            q.next();
            const int existing = q.value(0).toInt();
            // Adds kEntries - existing rows. Row i copies the row with rowid 1 + (i % existing),
            // under a name with _i appended: with 40 rows, i = 41 copies rowid 2. Source rows
            // without an ASN.1 name add nothing.
            q.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   u"INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DATA-TYPE\", \"VALID-VALUE-RULE\", "
                   u"\"MESSAGE-BODY\", \"DATACONCEPT-TYPE\") "
                   u"SELECT d.\"DESCRIPTIVE-NAME\" || '_' || n.i, d.\"ASN1-NAME\" || n.i, d.\"DATA-TYPE\", "
                   u"d.\"VALID-VALUE-RULE\", d.\"MESSAGE-BODY\", d.\"DATACONCEPT-TYPE\" "
                   u"FROM n JOIN DEs d ON d.rowid = 1 + (n.i % %2) WHERE d.\"ASN1-NAME\" IS NOT NULL"_s
                       .arg(kEntries - existing)
                       .arg(existing));
        }
        qputenv("TESSERA_HOME", QFile::encodeName(dir.path()));
    }

    // Removes the old run file first, because QFile::copy does not overwrite an existing file.
    // Owner read and write make the copy writable even if the master is not.
    QString freshCopy()
    {
        const QString path = dir.filePath(u"run.mdb"_s);
        QFile::remove(path);
        QFile::copy(master, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

Fixture &fixture()
{
    return bench::applicationFixture<Fixture>();
}

void BM_ReprocessHeadless(benchmark::State &state)
{
    Fixture &f = fixture();
    qint64 rows = 0;
    for (auto _ : state) {
        // Copying is left out of the timing.
        state.PauseTiming();
        const QString path = f.freshCopy();
        state.ResumeTiming();
        // The host, conversion, table and reprocessor are built inside the timed part.
        editor::StderrHost host;
        editor::XmlConversion conversion(host, path);
        editor::TableRows table(path, u"DEs"_s);
        editor::Reprocessor reprocessor(conversion.engine(), table, false);
        const editor::ReprocessResult result = reprocessor.run();
        if (!result.error.isEmpty())
            state.SkipWithError(result.error.toUtf8().constData());
        // The sum feeds SetItemsProcessed, which reports rows per second.
        rows += result.rows;
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_ReprocessHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReprocessWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    qint64 rows = 0;
    int ticks = 0;
    QStringList captions;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = f.freshCopy();
        // The source, dialogs and window are prepared while timing is paused.
        db::DataSource source;
        source.setConnectionText(registry::files::connectionText(path));
        source.setSelection(u"SELECT * FROM DEs"_s);
        source.refresh();
        RecordingDialogs dialogs;
        editor::XmlEditContext context;
        context.rows = &source;
        context.dialogs = &dialogs;
        context.registryPath = path;
        context.readOnly = false;
        editor::XmlEditWindow window(context);
        window.show();
        // A timer of the window's own event loop: it only fires when the run lets events through.
        QTimer watch;
        // Each firing counts one tick and records the title at that moment.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++ticks;
            captions.append(window.windowTitle());
        });
        watch.start(100);
        // Queued before the click, so a question the run asks gets Yes rather than stopping it.
        dialogs.queueAnswer(UserDialogs::Answer::Yes);
        state.ResumeTiming();
        // Only the click is timed.
        window.cmdReprocessAll_Click();
        state.PauseTiming();
        rows += source.rowCount();
        // Keeps one copy of each title, so distinct_captions counts different titles seen across
        // all ticks.
        captions.removeDuplicates();
        window.hide();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(rows);
    state.counters["timer_ticks"] = ticks;
    state.counters["distinct_captions"] = static_cast<double>(captions.size());
}
// One iteration, because each one copies and re-processes all 5,000 rows.
BENCHMARK(BM_ReprocessWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QApplication>(argc, argv);
}
