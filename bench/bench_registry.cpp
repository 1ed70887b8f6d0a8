// Opening, repairing and reading a registry table of 20,000 entries, as the main window does
// when a steward loads a big table.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Database.h"
#include "FieldStructure.h"
#include "RegistryColumns.h"
#include "SupportFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

// Also the row count that BM_OpenTable expects on each open.
constexpr int kEntries = 20000;

struct Fixture {
    QTemporaryDir dir;
    QString registryPath;
    // Points at the program folder's settings file, not at a copy in dir. It is used only as the
    // work connection of BM_MakeFieldsExistNothingToAdd.
    QString controlPath = QStringLiteral(TESSERA_PROGRAM_DIR) + QStringLiteral("/Tessera_Settings.mdb");

    Fixture()
    {
        // The example registry's DEs table has the full column layout; fill a copy of it.
        registryPath = bench::writableExampleRegistry(dir, QStringLiteral("big.mdb"));
        db::Database database = db::Database::open(registryPath);
        QSqlQuery q(database.connection()->database());
        // Empties the copied table so that it holds exactly kEntries rows afterwards.
        q.exec(QStringLiteral("DELETE FROM DEs"));
        // One transaction around all 20,000 inserts; without it SQLite would commit each insert on
        // its own.
        q.exec(QStringLiteral("BEGIN"));
        // Prepared once and bound again for each row.
        q.prepare(QStringLiteral("INSERT INTO DEs (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DEFINITION\", \"DATA-TYPE\", "
                                 "\"VALID-VALUE-RULE\", \"DATACONCEPT-IDENTIFIER\", \"REGISTRATION-STATUS\", "
                                 "\"DATACONCEPT-TYPE\", \"LAST-CHANGE-DATE\") VALUES (?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < kEntries; ++i) {
            // Names in scattered order, so that the sort has work to do.
            const int key = static_cast<int>((static_cast<long long>(i) * 7919) % kEntries);
            // Zero-padded to five digits, so the sort by name matches numeric key order.
            q.addBindValue(QStringLiteral("Entry_%1_quantity").arg(key, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("Entry%1").arg(key));
            q.addBindValue(QStringLiteral("The definition of entry %1, a line of the length a steward writes.").arg(key));
            q.addBindValue(QStringLiteral("INTEGER (0..%1)").arg(key + 1));
            q.addBindValue(QStringLiteral("-- units of 0.1 m/s"));
            // The identifier, unlike the name, runs 1 to 20000 in insertion order.
            q.addBindValue(i + 1);
            q.addBindValue(QStringLiteral("Working Draft"));
            q.addBindValue(QStringLiteral("Data Element"));
            q.addBindValue(QStringLiteral("2026-12-12 13:40:00"));
            q.exec();
        }
        q.exec(QStringLiteral("COMMIT"));
    }
};

Fixture &fixture()
{
    return bench::applicationFixture<Fixture>();
}

// A new DataSource in each iteration, so the timing covers connecting, selecting and the first
// field read.
void BM_OpenTable(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::DataSource source;
        source.setConnectionText(registry::files::connectionText(f.registryPath));
        source.setSelection(QStringLiteral("SELECT * FROM [DEs] "));
        source.refresh();
        // DoNotOptimize keeps the read in the timed code.
        benchmark::DoNotOptimize(source.text(registry::col::DescriptiveName));
        if (source.rowCount() != kEntries)
            state.SkipWithError("wrong row count");
    }
}

// The work source is opened once, outside the loop. The fixture copy already has the full layout,
// so any report other than all-present means a repair ran.
void BM_MakeFieldsExistNothingToAdd(benchmark::State &state)
{
    Fixture &f = fixture();
    db::DataSource work;
    work.setConnectionText(registry::files::connectionText(f.controlPath));
    for (auto _ : state) {
        const QString report = registry::MakeFeildsExist(f.registryPath, QStringLiteral("DEs"),
                                                         QStringLiteral("Registry_Name_Mappings"), work);
        if (!report.startsWith(QLatin1String("--> All Key Fields Present")))
            state.SkipWithError("the table needed repair");
    }
}

// One source for all iterations; each refresh runs the sorted select again.
void BM_SelectOrderedToRowCount(benchmark::State &state)
{
    Fixture &f = fixture();
    db::DataSource source;
    source.setConnectionText(registry::files::connectionText(f.registryPath));
    source.setSelection(QStringLiteral("SELECT * FROM [DEs] ORDER BY [DESCRIPTIVE-NAME]"));
    for (auto _ : state) {
        source.refresh();
        benchmark::DoNotOptimize(source.rowCount());
    }
}

void BM_ReadEveryRowInOrder(benchmark::State &state)
{
    Fixture &f = fixture();
    db::DataSource source;
    source.setConnectionText(registry::files::connectionText(f.registryPath));
    source.setSelection(QStringLiteral("SELECT * FROM [DEs] ORDER BY [DESCRIPTIVE-NAME]"));
    for (auto _ : state) {
        source.refresh();
        // Sums ASN.1 name lengths from the refreshed position to the end, so that every row is
        // read and the reads stay in the timed code.
        qint64 total = 0;
        for (; !source.atEnd(); source.moveNext())
            total += source.text(registry::col::Asn1Name).size();
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeFieldsExistNothingToAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectOrderedToRowCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryRowInOrder)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
