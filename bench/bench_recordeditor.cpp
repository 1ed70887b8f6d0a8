// The record editor on a registry table of 50,000 entries: opening it (word lists, the first
// load) and stepping through the list with Next and Last, as a steward waits for them.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Database.h"
#include "RecordEditWindow.h"
#include "RecordingDialogs.h"
#include "SupportFiles.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

// Must match the 50000 limit in the recursive query below and stay above 50, because step starts
// 50 rows from either end.
constexpr int kEntries = 50000;

struct Fixture {
    QTemporaryDir dir;
    // Records what the windows ask; step checks its messages afterwards.
    RecordingDialogs dialogs;
    db::DataSource rows;
    db::DataSource work;
    // Shared by every window through the context pointer.
    editor::RecordWindowPlace place;
    // Receives the main details text through the two lambdas in context().
    QString panel;

    Fixture()
    {
        const QString registry = bench::writableExampleRegistry(dir, QStringLiteral("big.mdb"),
                                                               {"Tessera_Settings.mdb", "ATIS_EXAMPLES.mdb"});
        {
            // The block ends database and q before rows opens the same file.
            db::Database database = db::Database::open(registry);
            QSqlQuery q(database.connection()->database());
            // Creates i = 1 to 50000. Names come from (i * 7919) % 50000. 7919 shares no factor
            // with 50000, so each key appears once, scattered: i = 1 gives Entry_07919 and i =
            // 50000 gives Entry_00000. Every third row is a Data Frame.
            q.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                "INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DEFINITION\", \"DATA-TYPE\", "
                "\"VALID-VALUE-RULE\", \"DATACONCEPT-TYPE\", \"CONFIGURATION-BASE-LINE\", \"UNITS\", "
                "\"DATACONCEPT-IDENTIFIER\", \"REGISTRATION-STATUS\", \"LAST-CHANGE-DATE\", \"REMARKS\") "
                "SELECT printf('Entry_%05d_quantity', (i * 7919) % 50000), printf('Entry%d', i), "
                "'A definition of the length a steward writes, on one line.', 'INTEGER', '(0..255)', "
                "CASE WHEN i % 3 = 0 THEN 'Data Frame' ELSE 'Data Element' END, 'IEEE 1489-1999', 'km/h', i, "
                "'Working Draft', '2024-05-01 10:00:00', 'Remarks of a few words.' FROM n"));
        }
        qputenv("TESSERA_HOME", QFile::encodeName(dir.path()));
        rows.setConnectionText(registry::files::connectionText(registry));
        // Sorted by name, so the list order follows the scattered keys rather than insertion
        // order.
        rows.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
        rows.refresh();
        work.setConnectionText(registry::files::connectionText(dir.filePath(QStringLiteral("Tessera_Settings.mdb"))));
    }

    // A new context for each window, pointing into the fixture, so the fixture must outlive every
    // window built from it.
    editor::RecordEditContext context()
    {
        editor::RecordEditContext c;
        c.rows = &rows;
        c.workSource = &work;
        c.dialogs = &dialogs;
        c.readOnly = false;
        c.place = &place;
        c.setMainDetails = [this](const QString &text) { panel = text; };
        c.appendMainDetails = [this](const QString &text) { panel += text; };
        return c;
    }
};

Fixture &fixture()
{
    return bench::applicationFixture<Fixture>();
}

void BM_OpenWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    // Opens each window at the middle of the list, row 25,000.
    f.rows.setAbsolutePosition(kEntries / 2);
    for (auto _ : state) {
        // Construction, first paint and closing are all inside the timed loop.
        editor::RecordEditWindow window(f.context());
        window.show();
        QApplication::processEvents();
        window.reject();
    }
}

void step(benchmark::State &state, bool forward)
{
    Fixture &f = fixture();
    // Forward starts 50 rows before the end and Last 50 after the start. With 2000 iterations each
    // direction passes its end after about 50 steps.
    f.rows.setAbsolutePosition(forward ? kEntries - 50 : 50);
    // Built once, outside the loop, so only the steps are timed.
    editor::RecordEditWindow window(f.context());
    window.show();
    for (auto _ : state) {
        if (forward)
            window.cmdForward_Click();
        else
            window.cmdBack_Click();
        QApplication::processEvents();
    }
    // A recorded message means a step stopped to ask, so its timings are not those of a plain
    // step.
    if (!f.dialogs.messages.isEmpty())
        state.SkipWithError("a step asked a question");
    state.counters["position"] = static_cast<double>(f.rows.absolutePosition());
}

void BM_NextStep(benchmark::State &state)
{
    step(state, true);
}

void BM_LastStep(benchmark::State &state)
{
    step(state, false);
}

} // namespace

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
// Runs past the end and the start of the list, so the wrap-around steps are measured too.
BENCHMARK(BM_NextStep)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_LastStep)->Unit(benchmark::kMillisecond)->Iterations(2000);

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QApplication>(argc, argv);
}
