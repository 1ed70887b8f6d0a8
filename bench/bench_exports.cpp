// Each export of a registry table of 20,000 entries (aim: under a second each).
#include "BenchSupport.h"
#include "Database.h"
#include "Writers.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;
using namespace tessera::exports;

namespace {

// DEs gets kEntries rows; ExternalDEs gets kEntries / 10, that is 2,000.
constexpr int kEntries = 20000;

// Made once through applicationFixture and destroyed with the application; every export benchmark
// reads the same registry.
struct Fixture {
    QTemporaryDir dir;
    QString registryPath;
    QString controlPath = QStringLiteral(TESSERA_PROGRAM_DIR) + QStringLiteral("/Tessera_Settings.mdb");

    Fixture()
    {
        // The example registry has the full column layout; its DEs table is refilled, and the
        // foreign table holds a tenth as many entries over a few sources.
        registryPath = bench::writableExampleRegistry(dir, QStringLiteral("big.mdb"));
        db::Database database = db::Database::open(registryPath);
        QSqlQuery q(database.connection()->database());
        // The example rows are deleted from both tables, so only generated rows remain in them.
        q.exec(QStringLiteral("DELETE FROM DEs"));
        q.exec(QStringLiteral("DELETE FROM ExternalDEs"));
        // One transaction covers both tables and all 22,000 inserts; it is committed after the
        // loop.
        q.exec(QStringLiteral("BEGIN"));
        for (const QString &table : {QStringLiteral("DEs"), QStringLiteral("ExternalDEs")}) {
            q.prepare(QStringLiteral("INSERT INTO ") + table
                      + QStringLiteral(" (\"DESCRIPTIVE-NAME\", \"ASN1-NAME\", \"DEFINITION\", \"DATA-TYPE\", "
                                       "\"VALID-VALUE-RULE\", \"DATACONCEPT-IDENTIFIER\", \"REGISTRATION-STATUS\", "
                                       "\"DATACONCEPT-TYPE\", \"source\", \"XML-TAG\", \"XML-SCHEMA\") "
                                       "VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
            // The two tables repeat names: Entry0 to Entry1999 appear in both.
            const int count = table == QStringLiteral("DEs") ? kEntries : kEntries / 10;
            for (int i = 0; i < count; ++i) {
                // Row 5 has name "Entry5", type "INTEGER (0..6)", identifier 6 and a schema with
                // maxInclusive 6; rows whose index divides by 3 take one source, all other rows
                // another.
                const QString name = QStringLiteral("Entry%1").arg(i);
                q.addBindValue(QStringLiteral("Entry_%1_quantity").arg(i));
                q.addBindValue(name);
                q.addBindValue(QStringLiteral("The definition of entry %1,\r\na line of the length a steward writes.").arg(i));
                q.addBindValue(QStringLiteral("INTEGER (0..%1)").arg(i + 1));
                q.addBindValue(QStringLiteral("-- units of 0.1 m/s"));
                q.addBindValue(i + 1);
                q.addBindValue(QStringLiteral("Working Draft"));
                q.addBindValue(QStringLiteral("Data Element"));
                q.addBindValue(i % 3 == 0 ? QStringLiteral("SAE J2735") : QStringLiteral("ITE TMDD"));
                q.addBindValue(name);
                q.addBindValue(QStringLiteral("<xsd:simpleType name=\"%1\">\r\n  <xsd:restriction base=\"xsd:unsignedShort\">\r\n"
                                              "    <xsd:maxInclusive value=\"%2\"/>\r\n  </xsd:restriction>\r\n</xsd:simpleType>")
                                   .arg(name)
                                   .arg(i + 1));
                q.exec();
            }
        }
        q.exec(QStringLiteral("COMMIT"));
    }
};

Fixture &fixture()
{
    return bench::applicationFixture<Fixture>();
}

// The options and host are set up once, outside the timing; each iteration runs a whole export
// into dir/out, with the message table left out and the foreign table only when asked.
void exportOf(benchmark::State &state, ExportFormat format, bool foreign)
{
    Fixture &f = fixture();
    ExportOptions options;
    options.registryPath = f.registryPath;
    options.outputPath = f.dir.filePath(QStringLiteral("out"));
    options.controlDatabase = f.controlPath;
    options.stubFolder = f.dir.path();
    options.tables[MsgTable] = false;
    options.tables[ForeignTable] = foreign;
    options.sourceMap = loadSourceMap(f.controlPath);
    ExportHost host;
    qint64 reports = 0;
    // The callback keeps reports by reference; reports lives in this function, through every
    // export run.
    host.progress = [&](qint64, qint64) { ++reports; };
    for (auto _ : state) {
        const ExportResult result = runExport(format, options, host);
        // A failed export marks the benchmark with the export's own error text.
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
        benchmark::DoNotOptimize(result.counts[0]);
    }
}

void BM_ExportIEEE(benchmark::State &state) { exportOf(state, ExportFormat::Ieee, false); }
// The ASN export is the only one that includes the foreign table.
void BM_ExportASN(benchmark::State &state) { exportOf(state, ExportFormat::Asn, true); }
void BM_ExportXML(benchmark::State &state) { exportOf(state, ExportFormat::Xml, false); }
void BM_ExportSchemaChecked(benchmark::State &state) { exportOf(state, ExportFormat::Schema, false); }

} // namespace

BENCHMARK(BM_ExportIEEE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportASN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSchemaChecked)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
