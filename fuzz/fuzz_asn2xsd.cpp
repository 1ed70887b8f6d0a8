// libFuzzer target: any bytes as an entry's ASN.1 text through parse and build ("Create
// XML"), with the options taken from the first byte. Nothing may crash, hang or leak.
#include "AsnToXsd.h"
#include "RecordingHost.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

using namespace tessera::asn;

namespace {

struct Engine {
    RecordingHost host;
    AsnToXsd engine{host, QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb"),
                    QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb")};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_asn2xsd";
    static char *argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's SQL connections must not be torn down after Qt.
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    static Engine &e = *new Engine;
    Q_UNUSED(app);
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    EditableValues &v = e.engine.values();
    v.fixAsn = options & 1;
    v.preserveWhiteSpace = options & 2;
    v.debugComments = options & 4;
    v.makeElement = options & 8;
    e.engine.setEntry(text, text.section(QStringLiteral("::="), 0, 0).trimmed(), (options & 16) ? QStringLiteral("Tag") : QString());
    // Interactive mode asks (recorded, answered with the offered text); re-processing does not.
    e.engine.state().runMode = (options & 32) ? 0 : 2;
    e.engine.ParseEntry();
    v.encoding = static_cast<EditableValues::Encoding>((options >> 6) % 3);
    e.engine.BuildSchema();
    e.engine.cmdArrayToClip_Click();
    e.engine.cmdEnumToClip_Click();
    // What the host records is per input: kept, it would grow with the run, and its counters
    // would overflow (undefined behaviour, so a false finding) in a run of a few days.
    e.host.recorder.clipboardWrites.clear();
    e.host.recorder.messages.clear();
    e.host.recorder.beeps = 0;
    e.host.textRequests.clear();
    e.host.mainDetails.clear();
    e.host.interimCount = 0;
    e.host.repaints = 0;
    e.host.parses = 0;
    e.host.builds = 0;
    return 0;
}
