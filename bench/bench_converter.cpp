// Ravel on a generated registry export of about 200 MB (about 400,000 entries), beside a plain
// `cat` and an `awk` reading the same file. RAVEL_BENCH_MB sets another size, RAVEL_BENCH_UTF8
// writes it in UTF-8.
#include "BenchSupport.h"
#include "Converter.h"
#include "LineReader.h"
#include "QuietReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace tessera;
using namespace tessera::converter;

namespace {

// Built once, on the first call to tagFile; entries ends as the number of records written.
struct TagFile {
    QTemporaryDir dir;
    QString path;
    qint64 entries = 0;

    TagFile()
    {
        // Default size is 200 MB; a value that does not parse as a number reads as 0, which leaves
        // the file with only its header line.
        const qint64 megabytes = qEnvironmentVariableIsSet("RAVEL_BENCH_MB")
            ? qEnvironmentVariableIntValue("RAVEL_BENCH_MB") : 200;
        path = dir.filePath(QStringLiteral("export.txt"));
        // The support files sit beside the export, in the folder that runStyle makes current and
        // hands to the converter.
        for (const char *name : {"Blank.dat", "Tessera_Settings.mdb"})
            QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        QFile file(path);
        // Without the file no benchmark can run.
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray chunk;
        // RAVEL_BENCH_UTF8 writes the file in UTF-8, which the reader must look at whole
        // before it reads it.
        const QByteArray accented = qEnvironmentVariableIsSet("RAVEL_BENCH_UTF8") ? QByteArray("caf\xc3\xa9 r\xc3\xa9sum\xc3\xa9")
                                                                                 : QByteArray("caf\xe9 r\xe9sum\xe9");
        file.write("# Date of creation: 2003-07-14 10:22:31\r\n");
        // Only written chunks count towards the size, so the file ends up to one chunk past the
        // target, and entries includes every record of the last chunk.
        while (file.size() < megabytes * 1024 * 1024) {
            // The record number doubles as identifier and name suffix: record 0 is identifier 0
            // with "VehicleSpeed0".
            const QByteArray n = QByteArray::number(entries);
            chunk += "# next record\r\n"
                     "DATA CONCEPT IDENTIFIER: " + n + " <End>\r\n"
                     "DATA CONCEPT TYPE: Data Element <End>\r\n"
                     "DESCRIPTIVE NAME: Vehicle Speed " + n + " <End>\r\n"
                     "ASN1 NAME: VehicleSpeed" + n + " <End>\r\n"
                     "DATA TYPE: INTEGER (0..255) <End>\r\n"
                     "VALID VALUE RULE:  <End>\r\n"
                     "DEFINITION: The speed of the vehicle in kilometers per hour, as measured by the\r\n"
                     "roadside unit; values above 250 mean \"unknown\" (" + accented + "). <End>\r\n"
                     "REMARKS: See the annex for the measuring method & its tolerances. <End>\r\n"
                     "UNIT OF MEASURE: kilometers per hour <End>\r\n"
                     "STEWARD ORGANIZATION NAME: ITS Registry Stewards <End>\r\n";
            ++entries;
            // A chunk is written once it passes 1 << 20 bytes (1,048,576), so memory stays near
            // one megabyte whatever the file size.
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        // Writes the records still held after the loop.
        file.write(chunk);
    }
};

TagFile &tagFile()
{
    static TagFile file;
    return file;
}

void counters(benchmark::State &state)
{
    const TagFile &f = tagFile();
    const double bytes = double(QFileInfo(f.path).size());
    // kIsRate divides by elapsed time: a 200 MB file handled in 0.5 s shows 400 MB/s, and 400,000
    // entries in 2 s show 200,000 entries/s.
    state.counters["MB/s"] = benchmark::Counter(bytes / (1024.0 * 1024.0), benchmark::Counter::kIsRate);
    state.counters["entries/s"] = benchmark::Counter(double(f.entries), benchmark::Counter::kIsRate);
}

void BM_Cat(benchmark::State &state)
{
    // Output goes to /dev/null, so only the reading and the shell's start are timed.
    const QByteArray command = "cat '" + tagFile().path.toLocal8Bit() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("cat failed");
    }
    counters(state);
}

void BM_Awk(benchmark::State &state)
{
    // awk splits every line into fields, as a simple line reader would.
    const QByteArray command = "awk -F': ' '{ n += NF } END { print n > \"/dev/null\" }' '"
        + tagFile().path.toLocal8Bit() + "'";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("awk failed");
    }
    counters(state);
}

void runStyle(benchmark::State &state, OutputStyle style)
{
    TagFile &f = tagFile();
    // With dir as current folder, the run's output lands in dir, where each iteration removes it;
    // the previous folder is restored after the loop.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(f.dir.path());
    for (auto _ : state) {
        QuietReport report;
        Converter converter(report, f.dir.path());
        if (converter.run(style, f.path, QStringLiteral("bench_out")) != Converter::Outcome::Finished)
            state.SkipWithError("the run did not finish");
        // Removing the output is kept out of the timing, and each iteration starts without the
        // last one's database.
        state.PauseTiming();
        QFile::remove(f.dir.filePath(QStringLiteral("bench_out.mdb")));
        state.ResumeTiming();
    }
    QDir::setCurrent(previous);
    counters(state);
}

// The look over the file that tells UTF-8 from Windows-1252 before the reading. A
// Windows-1252 file ends it at its first accented letter; a UTF-8 one (RAVEL_BENCH_UTF8) is
// looked at whole, the worst case.
void BM_DetectEncoding(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(tagFile().path);
        // Only detect's success is checked; the encoding it finds is not compared.
        if (!file.open(QIODevice::ReadOnly) || !LineReader::detect(file))
            state.SkipWithError("the file could not be read");
    }
    counters(state);
}

void BM_Asn(benchmark::State &state)
{
    runStyle(state, OutputStyle::Asn);
}
void BM_Xml(benchmark::State &state)
{
    runStyle(state, OutputStyle::Xml);
}
void BM_Access(benchmark::State &state)
{
    runStyle(state, OutputStyle::Access);
}

} // namespace

// One iteration each, timed on the wall clock: cat and awk run in child processes, whose CPU time
// this process does not count, and a 200 MB file makes each run long.
BENCHMARK(BM_Cat)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Awk)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetectEncoding)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Asn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Xml)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Access)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
