// The import's write path (a new registry file from generated rows, as an Access import
// writes it) and the import of each genuine Access sample, when they are on the machine.
#include "AccessImport.h"
#include "Database.h"
#include "FieldType.h"
#include "ImportTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

// Rows written in each timed iteration; the rows/s counter multiplies this by the iteration count,
// so a change here rescales that counter too.
constexpr int kRows = 20000;
constexpr int kColumns = 40;

// A registry-like table: text, memo, numbers, dates and yes/no, with some Nulls.
QList<db::ColumnInfo> generatedColumns()
{
    // Eight types cycle over the 40 columns, so each type gets five columns: column c takes
    // types[c % 8], for example column 10 takes types[2], a memo column.
    static const int types[] = {db::dbText, db::dbText, db::dbMemo, db::dbLong, db::dbInteger,
                                db::dbDouble, db::dbDate, db::dbBoolean};
    QList<db::ColumnInfo> columns;
    for (int c = 0; c < kColumns; ++c) {
        const int type = types[c % 8];
        // Only text columns carry a size, 80; the other types pass 0.
        columns.append({QStringLiteral("COLUMN-%1").arg(c), type, type == db::dbText ? 80 : 0});
    }
    return columns;
}

// Builds every row before timing starts. A cell is Null when (r + c) % 17 == 0, so the Nulls fall
// on a diagonal and every column gets some. Row 0 has Nulls in columns 0 and 17, and row 1 in
// columns 16 and 33.
QList<QVariantList> generatedRows(const QList<db::ColumnInfo> &columns)
{
    QList<QVariantList> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QVariantList values;
        values.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c) {
            if ((r + c) % 17 == 0) {
                values.append(QVariant());
                continue;
            }
            switch (columns.at(c).type) {
            case db::dbText:
                values.append(QStringLiteral("Entry_%1_%2").arg(r).arg(c));
                break;
            case db::dbMemo:
                values.append(QStringLiteral("The definition of entry %1, a line of the length a steward writes.").arg(r));
                break;
            case db::dbDouble:
                values.append(r * 0.25);
                break;
            case db::dbDate:
                values.append(QStringLiteral("2026-12-12 13:40:00"));
                break;
            case db::dbBoolean:
                values.append(r % 2);
                break;
            default:
                // Covers the dbLong and dbInteger columns, which get r + c.
                values.append(r + c);
            }
        }
        rows.append(values);
    }
    return rows;
}

// Creates the one QCoreApplication on the first call and keeps it to the end of the process. argc
// and argv are static because Qt requires them to stay valid as long as the application object
// does.
QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_import";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void BM_WriteGeneratedRows(benchmark::State &state)
{
    application();
    // The columns and rows are generated outside the loop, so only the writing is timed.
    const QList<db::ColumnInfo> columns = generatedColumns();
    const QList<QVariantList> rows = generatedRows(columns);
    QTemporaryDir dir;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("generated.mdb"));
        // Removes the previous iteration's file, so each iteration starts with no file at that
        // path.
        QFile::remove(path);
        import::ImportTarget target(path);
        target.beginTable(QStringLiteral("DEs"), columns);
        for (const QVariantList &row : rows)
            target.insert(row);
        target.commit(true);
    }
    // kIsRate divides by elapsed time: three iterations give 60,000 rows over their total seconds.
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time, because the work is file writing rather than CPU alone.
BENCHMARK(BM_WriteGeneratedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportSample(benchmark::State &state, const char *sample)
{
    application();
    // The samples are looked for in a folder beside the source directory, under the captured file
    // name.
    const QString source = QStringLiteral(TESSERA_SOURCE_DIR "/../shared/access-samples/") + QLatin1String(sample);
    // Without the sample the benchmark is skipped before any iteration runs.
    if (!QFile::exists(source)) {
        state.SkipWithError("the Access samples are not on this machine");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        const import::AccessReadResult result =
            import::importAccessFile(source, dir.filePath(QStringLiteral("sample.mdb")), true);
        // After SkipWithError the loop ends at its next check, so a failed import stops the run.
        if (!result.error.isEmpty())
            state.SkipWithError(result.error.toUtf8().constData());
    }
}
// The second argument names the case and the third is passed to BM_ImportSample as sample.
BENCHMARK_CAPTURE(BM_ImportSample, test2V1997, "test2V1997.mdb")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportSample, testV1997, "testV1997.mdb")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportSample, test2V2003, "test2V2003.mdb")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportSample, testUnicodeCompV2003, "testUnicodeCompV2003.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
