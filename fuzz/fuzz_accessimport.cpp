// libFuzzer target: any bytes as an Access file, read by the importer (the check of the
// file, then libmdb) into a sink that keeps nothing.
#include "AccessImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace tessera;
using namespace tessera::import;

namespace {

QTemporaryDir &folder()
{
    static int argc = 1;
    static char name[] = "fuzz_accessimport";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    return dir;
}

// Touches every value, so that a value the library handed over wrongly shows.
class CountingSink : public AccessSink {
public:
    void beginTable(const QString &name, const QList<db::ColumnInfo> &columns) override
    {
        m_count += name.size() + columns.size();
    }
    void insert(const QVariantList &values) override
    {
        for (const QVariant &value : values)
            m_count += value.toString().size();
    }

private:
    qint64 m_count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir &dir = folder();
    const QString source = dir.filePath(QStringLiteral("in.mdb"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    CountingSink sink;
    readAccessFile(source, sink);
    return 0;
}
