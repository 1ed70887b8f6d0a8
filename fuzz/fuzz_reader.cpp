// libFuzzer target: any bytes as a tag file, read with the reader's options taken from the
// first byte and rendered as XML.
#include "Converter.h"
#include "QuietReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace tessera;
using namespace tessera::converter;

namespace {

// Creates the application and one temporary folder on the first input; every later input reuses
// them and overwrites in.txt.
QTemporaryDir &folder()
{
    static int argc = 1;
    static char name[] = "fuzz_reader";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir &dir = folder();
    const QString source = dir.filePath(QStringLiteral("in.txt"));
    // The first byte holds the options; an empty input gives no options and an empty file.
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        // The bytes after the first form the tag file, so a one-byte input leaves it empty.
        if (size > 1)
            file.write(reinterpret_cast<const char *>(data + 1), static_cast<qint64>(size - 1));
    }
    QuietReport report;
    Converter converter(report, dir.path());
    // Each of the eight bits sets one option: 0x05 sets spaceInStartTag and doTags.
    converter.options.spaceInStartTag = flags & 1;
    converter.options.spaceInEndTag = flags & 2;
    converter.options.doTags = flags & 4;
    converter.options.trimTags = flags & 8;
    converter.options.trimContent = flags & 16;
    converter.options.trimContentSmart = flags & 32;
    converter.options.skipEmptyXml = flags & 64;
    converter.options.verbose = flags & 128;
    const Converter::Outcome outcome = converter.run(OutputStyle::Xml, source, dir.filePath(QStringLiteral("out")));
    // Any other outcome traps, so the fuzzer reports it as a crash.
    if (outcome != Converter::Outcome::Finished && outcome != Converter::Outcome::FinishedAtFatal)
        __builtin_trap();
    return 0;
}
