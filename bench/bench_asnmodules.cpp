// Speed of module mode on a generated module of 800 type assignments (about 700 KB) in the
// style of an ITS message set: start to finish as the command runs (CPU time of the child
// process), the reader and converter in this process, the reader alone, and, when it is
// installed, `asn1c -E` parsing the same text for comparison.
#include "BenchSupport.h"
#include "AsnModuleReader.h"
#include "ModuleConverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace tessera::asn;

namespace {

const QString ControlPath = QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb");
const QString ItisPath = QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb");
constexpr int TypeCount = 800;

QString comment(int i)
{
    static const char *const words[] = {"the", "reported", "value", "of", "a", "vehicle", "lane", "approach", "signal",
                                        "units", "when", "unavailable", "per", "second", "measured", "from"};
    QString text = QStringLiteral(" -- ");
    for (int w = 0; w < 13; ++w)
        text += QString::fromLatin1(words[(i * 7 + w * 3) % 16]) + QLatin1Char(' ');
    return text;
}

// One module of TypeCount types whose kinds repeat in a fixed pattern; every reference goes
// to a type defined earlier, so that the module is complete.
QString generatedModule()
{
    QString t = QStringLiteral("Generated {iso(1) identified-organization(3) example(999) generated(7)}\n"
                               "DEFINITIONS AUTOMATIC TAGS ::= BEGIN\n\nEXPORTS ALL;\n\n"
                               "maxItems INTEGER ::= 32\nmaxText INTEGER ::= 63\n\n");
    auto name = [](int i) { return QStringLiteral("Type%1").arg(i); };
    for (int i = 0; i < TypeCount; ++i) {
        t += QStringLiteral("-- Type %1: generated for the benchmark of module mode\n").arg(i);
        switch (i % 8) {
        case 0:
            t += name(i) + QStringLiteral(" ::= INTEGER (0..%1)").arg(1000 + i) + comment(i) + QLatin1Char('\n');
            break;
        case 1:
            t += name(i) + QStringLiteral(" ::= ENUMERATED {\n");
            for (int e = 0; e < 24; ++e)
                t += QStringLiteral("   state%1-%2 (%2),").arg(i).arg(e) + comment(e) + QLatin1Char('\n');
            t += QStringLiteral("   ...\n}\n");
            break;
        case 2:
            t += name(i) + QStringLiteral(" ::= IA5String (SIZE (1..maxText))") + comment(i) + QLatin1Char('\n');
            break;
        case 3:
            t += name(i) + QStringLiteral(" ::= BIT STRING {\n");
            for (int b = 0; b < 8; ++b)
                t += QStringLiteral("   flag%1 (%1),").arg(b) + comment(b) + QLatin1Char('\n');
            t += QStringLiteral("   spare (8)\n} (SIZE (9))\n");
            break;
        case 4:
        case 5:
            t += name(i) + QStringLiteral(" ::= SEQUENCE {\n");
            for (int c = 1; c <= 12; ++c)
                t += QStringLiteral("   item%1 %2%3,").arg(c).arg(name(i - c % 4 - 1)).arg(c % 3 == 0 ? QStringLiteral(" OPTIONAL") : QString())
                     + comment(c) + QLatin1Char('\n');
            t += QStringLiteral("   ...\n}\n");
            break;
        case 6:
            t += name(i) + QStringLiteral(" ::= SEQUENCE (SIZE (1..maxItems)) OF ") + name(i - 2) + comment(i) + QLatin1Char('\n');
            break;
        case 7:
            t += name(i) + QStringLiteral(" ::= CHOICE {\n");
            for (int c = 1; c <= 6; ++c)
                t += QStringLiteral("   alt%1 %2,").arg(c).arg(name(i - c)) + comment(c) + QLatin1Char('\n');
            t += QStringLiteral("   ...\n}\n");
            break;
        }
        t += QLatin1Char('\n');
    }
    t += QStringLiteral("END\n");
    return t;
}

// The generated module as a file (CR LF, as the stewards' files are), once per run.
QString moduleFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Generated.asn"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(generatedModule().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8());
        return p;
    }();
    return path;
}

// Runs a program and returns the CPU time (user + system) it used, or -1.
double childCpuSeconds(const QString &program, const QStringList &arguments, const QString &folder)
{
    std::vector<QByteArray> args{program.toLocal8Bit()};
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray where = folder.toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(where.constData()) != 0)
            _exit(127);
        // Only the timing matters: the program's messages would drown the report.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runChild(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QTemporaryDir out;
    for (auto _ : state) {
        const double seconds = childCpuSeconds(program, arguments, out.path());
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["bytes"] = double(QFileInfo(moduleFile()).size());
}

// The command as a script runs it: start, read, convert, write, exit.
void BM_ModuleModeCommand(benchmark::State &state)
{
    runChild(state, QStringLiteral(TESSERA_PROGRAM_DIR "/asn2xsd"), {QStringLiteral("--module"), moduleFile()});
}
BENCHMARK(BM_ModuleModeCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// asn1c parsing the same text and printing it back (-E); skipped when it is not installed.
void BM_Asn1cParse(benchmark::State &state)
{
    const QString asn1c = QStandardPaths::findExecutable(QStringLiteral("asn1c"));
    if (asn1c.isEmpty()) {
        state.SkipWithError("asn1c is not installed (Debian: apt-get install asn1c)");
        return;
    }
    runChild(state, asn1c, {QStringLiteral("-E"), moduleFile()});
}
BENCHMARK(BM_Asn1cParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Reader and converter in this process (the schemas in memory).
void BM_ModuleConvert(benchmark::State &state)
{
    QFile f(moduleFile());
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the generated module");
        return;
    }
    const QString text = QString::fromUtf8(f.readAll());
    const ModuleConverter converter(ControlPath, ItisPath);
    for (auto _ : state) {
        const QList<AsnModule> modules = AsnModuleReader::read(text, QStringLiteral("Generated.asn"), nullptr);
        const ModuleConverter::Result result = converter.convert(modules, {});
        if (result.typesConverted != TypeCount || !result.errors.isEmpty() || !result.missing.isEmpty()) {
            state.SkipWithError("the generated module did not convert cleanly");
            return;
        }
        benchmark::DoNotOptimize(result.schemas.front().text.size());
    }
}
BENCHMARK(BM_ModuleConvert)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ModuleReader(benchmark::State &state)
{
    const QString text = generatedModule();
    for (auto _ : state) {
        const QList<AsnModule> modules = AsnModuleReader::read(text, QStringLiteral("Generated.asn"), nullptr);
        benchmark::DoNotOptimize(modules.front().assignments.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ModuleReader)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
