#pragma once

// What the benchmark programs share: their main, and a writable copy of the shipped example
// registry to fill with generated entries.

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <type_traits>

namespace tessera::bench {

// Runs the benchmarks the command line selects inside an application of type App:
// QCoreApplication, or QApplication (on the offscreen platform) for benchmarks of windows.
template <class App>
int runBenchmarks(int argc, char **argv)
{
    if constexpr (!std::is_same_v<App, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The benchmark's fixture, made on first use and destroyed with the application: its windows
// and database connections must not outlive it (a function's static would).
template <class Fixture>
Fixture &applicationFixture()
{
    static Fixture *fixture = nullptr;
    if (!fixture) {
        fixture = new Fixture;
        qAddPostRoutine([] {
            delete fixture;
            fixture = nullptr;
        });
    }
    return *fixture;
}

// Copies the named support files from the program folder into `dir`, then the example registry
// as the writable file `copyName` there; returns that copy's path.
inline QString writableExampleRegistry(const QTemporaryDir &dir, const QString &copyName,
                                       std::initializer_list<const char *> supportFiles = {})
{
    for (const char *name : supportFiles)
        QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
    const QString copy = dir.filePath(copyName);
    QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/ATIS_EXAMPLES.mdb"), copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

} // namespace tessera::bench
