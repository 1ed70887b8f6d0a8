// libFuzzer target: any bytes as a module file through the module reader, and every name
// the modules import or assign through the lookup. Nothing may crash, hang or leak, and
// memory must stay bounded.
#include "AsnModuleReader.h"
#include "ModuleLookup.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tessera::asn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList notes, problems;
    const QList<AsnModule> modules = AsnModuleReader::read(text, QStringLiteral("fuzz.asn"), &notes, &problems);
    ModuleLookup lookup(modules);
    for (int m = 0; m < modules.size(); ++m) {
        lookup.setModule(m);
        for (const AsnImport &import : modules.at(m).imports)
            for (const QString &name : import.names) {
                (void)lookup.typeText(name);
                (void)lookup.valueText(import.module + QLatin1Char('.') + name);
            }
        for (const AsnAssignment &a : modules.at(m).assignments) {
            (void)lookup.typeText(a.name);
            (void)lookup.valueText(modules.at(m).name.toLower() + QLatin1Char(':') + a.name);
        }
    }
    return 0;
}
