// The bulk report of a 1,000-entry table, start to finish: template copied, every entry
// written with its XML Schema fragment, a save after every ninth entry, the table of
// contents, the finished file. Once as the main window runs it (status text repainted for
// each entry, progress bar), once through the report code alone.
#include "BenchSupport.h"
#include "BulkReport.h"
#include "DataSource.h"
#include "Database.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "SupportFiles.h"
#include "WordDocument.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

constexpr int kEntries = 1000;

// A fragment of the size the XML editor stores for an enumerated data element.
const char *const kFragment =
    "<xs:simpleType name=\"Incident-Severity\">\r\n"
    "  <xs:annotation><xs:appinfo>minor (1) moderate (2) major (3) extreme (4)</xs:appinfo></xs:annotation>\r\n"
    "  <xs:restriction base=\"xs:unsignedByte\">\r\n"
    "    <xs:minInclusive value=\"0\"/>\r\n"
    "    <xs:maxInclusive value=\"255\"/>\r\n"
    "  </xs:restriction>\r\n"
    "</xs:simpleType>";

class QuietHost : public reports::ReportHost {
public:
    explicit QuietHost(QString path) : m_path(std::move(path)) {}
    void setStatus(const QString &) override {}
    void appendStatus(const QString &) override {}
    void critical(const QString &, const QString &text) override { failures.append(text); }
    QString registryPath() const override { return m_path; }
    QStringList failures;

private:
    QString m_path;
};

struct Fixture {
    QTemporaryDir dir;
    QString registry;
    RecordingDialogs dialogs;
    std::unique_ptr<browser::MainWindow> window;

    Fixture()
    {
        registry = bench::writableExampleRegistry(
            dir, QStringLiteral("big.mdb"),
            {"Tessera_Settings.mdb", "ITIS_List.mdb", "ATIS_EXAMPLES.mdb", "Bulk_Template.docx"});
        {
            // The example's 40 data elements 25 times over, each with a fragment and a
            // name of its own.
            db::Database database = db::Database::open(registry);
            QSqlQuery q(database.connection()->database());
            q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24) "
                                  "INSERT INTO DEs SELECT DEs.* FROM DEs, n"));
            q.prepare(QStringLiteral("UPDATE DEs SET \"DESCRIPTIVE-NAME\" = \"DESCRIPTIVE-NAME\" || '_' || rowid, "
                                     "\"XML-SCHEMA\" = ?, \"XML-TAG\" = 'Incident-Severity'"));
            q.addBindValue(QString::fromLatin1(kFragment));
            q.exec();
        }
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

void BM_BulkReportInMainWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    if (f.window->adoDataSource().rowCount() != kEntries) {
        state.SkipWithError("the table does not hold 1,000 entries");
        return;
    }
    for (auto _ : state) {
        const qsizetype shown = f.dialogs.shellCalls.size();
        f.window->cmdBulkReport_Click();
        if (f.dialogs.shellCalls.size() != shown + 1 || !f.dialogs.messages.isEmpty()) {
            state.SkipWithError("the report was not finished");
            return;
        }
    }
}

void BM_BulkReportAlone(benchmark::State &state)
{
    Fixture &f = fixture();
    db::DataSource rows;
    rows.setConnectionText(registry::files::connectionText(f.registry));
    rows.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    rows.refresh();
    QuietHost host(f.registry);
    reports::WordDocument document(host, f.dir.path());
    document.setStyleFile(f.dir.filePath(reports::TemplateName));
    for (auto _ : state) {
        if (reports::BulkReport(document, host, rows, reports::BulkReportName).isEmpty()) {
            state.SkipWithError(qPrintable(host.failures.join(QLatin1Char('\n'))));
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFile(f.dir.filePath(reports::BulkReportName)).size());
}

} // namespace

BENCHMARK(BM_BulkReportInMainWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BulkReportAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QApplication>(argc, argv);
}
