// The main window on a registry table of 50,000 entries: loading the list, filtering it and
// painting the grid, as a steward waits for them.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Database.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

// After an unfiltered load the grid must show kEntries rows plus 40 more that the copied example
// registry already holds.
constexpr int kEntries = 50000;

// Made once through applicationFixture, so the window and its database connections are destroyed
// with the application.
struct Fixture {
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<browser::MainWindow> window;

    Fixture()
    {
        // Copies the settings, ITIS and example databases into dir, then the example registry
        // again as the writable big.mdb that gets the generated rows.
        const QString registry = bench::writableExampleRegistry(
            dir, QStringLiteral("big.mdb"), {"Tessera_Settings.mdb", "ITIS_List.mdb", "ATIS_EXAMPLES.mdb"});
        {
            db::Database database = db::Database::open(registry);
            QSqlQuery q(database.connection()->database());
            // Counts i from 1 to 50000; (i * 7919) % 50000 puts the names out of insert order,
            // e.g. i = 1 gives "Entry_07919_quantity", and every tenth row ends in "Speed" (i = 10
            // gives "Entry_29190_Speed"), so the "Speed" filter has at least 5,000 names to match.
            q.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                "INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DEFINITION\", \"DATA-TYPE\", "
                "\"DATACONCEPT-IDENTIFIER\", \"REGISTRATION-STATUS\") "
                "SELECT printf('Entry_%05d_%s', (i * 7919) % 50000, CASE WHEN i % 10 = 0 THEN 'Speed' ELSE 'quantity' END), "
                "printf('Entry%d', i), 'A definition of the length a steward writes, on one line.', "
                "'INTEGER (0..255)', i, 'Working Draft' FROM n"));
        }
        // Set before the window is built, pointing the program's home at dir, where the support
        // databases were copied.
        qputenv("TESSERA_HOME", QFile::encodeName(dir.path()));
        window = std::make_unique<browser::MainWindow>(dialogs);
        window->load();
        window->resize(1200, 800);
        window->show();
        window->openRegistryFile(registry);
    }
};

Fixture &fixture()
{
    return bench::applicationFixture<Fixture>();
}

void BM_LoadEntryList(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.window->LoadEntryList(QString());
        if (f.window->adoDataSource().rowCount() != kEntries + 40)
            state.SkipWithError("wrong row count");
    }
}

void BM_FilterEntryList(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.window->LoadEntryList(QStringLiteral("Speed"));
        benchmark::DoNotOptimize(f.window->adoDataSource().rowCount());
    }
}

void BM_LoadAndPaintGrid(benchmark::State &state)
{
    Fixture &f = fixture();
    // The grid is found by its object name; grab() renders it into a pixmap, so painting falls
    // inside the timing.
    auto *grid = f.window->findChild<QTableView *>(QStringLiteral("dgRegistry"));
    for (auto _ : state) {
        f.window->LoadEntryList(QString());
        benchmark::DoNotOptimize(grid->grab());
    }
}

} // namespace

BENCHMARK(BM_LoadEntryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterEntryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndPaintGrid)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QApplication>(argc, argv);
}
