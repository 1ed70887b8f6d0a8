// Speed of the ASN.1 to XML Schema conversion: typical entries as "Create XML" converts them
// during re-processing, an ITIScodes entry over the whole code range with a full ITIS table,
// and the enumeration gap check of a wide range.
#include "BenchSupport.h"
#include "AsnToXsd.h"
#include "Database.h"
#include "RecordingHost.h"
#include "RegistryLookup.h"
#include "TextLookup.h"
#include "Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessera;
using namespace tessera::asn;

namespace {

// Both databases are read from the program folder as shipped; every engine below uses ItisPath
// except the ones itisEntry makes, which read the generated full ITIS table instead.
const QString ControlPath = QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb");
const QString ItisPath = QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb");

// Entries of the kinds a registry holds, with CR LF line ends.
const QStringList &typicalEntries()
{
    // The lambda runs once, on the first call, and the static keeps its result, so the timing
    // loops that call typicalEntries() pay nothing for building or converting the texts.
    static const QStringList entries = [] {
        const char *texts[] = {
            "Speed ::= INTEGER (0..8191) -- Units of 0.02 m/s\n-- The value 8191 indicates that the speed is unavailable",
            "Latitude ::= INTEGER (-900000000..900000001) -- Units of 1/10 micro degree",
            "Elevation ::= INTEGER (-4096..61439) -- Units of 10 cm",
            "LaneStatus ::= ENUMERATED {\n   open (0),\n   closed (1),\n   shoulderUse (2), -- shoulder open\n   hovOnly (3),\n"
            "   reversed (4),\n   blocked (5),\n   ...\n}",
            "AdvisoryFlags ::= BIT STRING {\n   weatherAlert (0),\n   incidentAhead (1),\n   workZoneAhead (2),\n"
            "   congestionAhead (3)\n} (SIZE (8))",
            "TemporaryID ::= OCTET STRING (SIZE (4)) -- random value, changed periodically",
            "RoadName ::= IA5String (SIZE (1..63)) -- the name as signed",
            "WorkersPresent ::= BOOLEAN -- TRUE when workers are present",
            "IncidentDescription ::= ITIScodes (513..767) -- accidents and incidents",
            "Position3D ::= SEQUENCE {\n   lat Latitude,\n   long Longitude,\n   elevation Elevation OPTIONAL,\n   ...\n}",
            "LocationChoice ::= CHOICE {\n   position Position3D,\n   roadName RoadName,\n   linkId LinkID,\n   ...\n}",
            "ITISPhraseList ::= SEQUENCE (SIZE(1..32)) OF ITISItem",
            "IncidentReport ::= SEQUENCE {\n   agency AgencyIdentifier,\n   eventId EventIdentifier, -- by IEEE 1512\n"
            "   reportTime DateTimeOfDay,\n   description IncidentDescription,\n   severity IncidentSeverity,\n"
            "   location LocationChoice,\n   lanesBlocked LaneCount OPTIONAL,\n   equipment SEQUENCE (SIZE(1..8)) OF ResponseEquipment OPTIONAL,\n"
            "   crc MsgCRC OPTIONAL,\n   ...\n}",
            "LinkID ::= VisibleString (SIZE (1..32))",
        };
        QStringList list;
        // The texts carry only bare "\n", so each line end becomes a single "\r\n"; the LaneStatus
        // entry, for example, gets one CR LF after each of its nine lines but the last.
        for (const char *t : texts)
            list.append(QString::fromUtf8(t).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        return list;
    }();
    return entries;
}

// Takes the text before the first "::=" and trims it: "Speed ::= INTEGER (0..8191) -- ..." gives
// "Speed", and "ITISPhraseList ::= SEQUENCE ..." gives "ITISPhraseList".
QString nameOf(const QString &asn)
{
    return asn.section(QStringLiteral("::="), 0, 0).trimmed();
}

void convert(AsnToXsd &engine, RecordingHost &host, const QString &asn)
{
    // The entry's name comes from nameOf; state().runMode is set again on every call, after
    // setEntry, so each conversion starts from the same mode.
    engine.setEntry(asn, nameOf(asn), QString());
    engine.state().runMode = 2;
    engine.CreateXml();
    // Whatever CreateXml recorded as clipboard writes is dropped here, so the recorder's list does
    // not grow over the thousands of conversions a run makes.
    host.recorder.clipboardWrites.clear();
}

void BM_TypicalEntries(benchmark::State &state)
{
    RecordingHost host;
    AsnToXsd engine(host, ControlPath, ItisPath);
    const QStringList &entries = typicalEntries();
    // One engine and host serve every iteration; each iteration converts 1000 entries, cycling
    // through the 14 typical ones, so i = 15 picks entries.at(1), the Latitude entry.
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            convert(engine, host, entries.at(i % entries.size()));
        // Reading the size of the last conversion's XML after the batch keeps the work from being
        // treated as unused.
        benchmark::DoNotOptimize(engine.xmlText().size());
    }
    // Items are single conversions, 1000 per iteration, so the reported rate is conversions per
    // second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TypicalEntries)->Unit(benchmark::kMillisecond);

// The same entries with the others as the lookup: what resolving references costs.
void BM_TypicalEntriesWithLookup(benchmark::State &state)
{
    RecordingHost host;
    AsnToXsd engine(host, ControlPath, ItisPath);
    TextLookup lookup;
    const QStringList &entries = typicalEntries();
    // The lookup holds every typical entry, so references such as "lat Latitude" or "description
    // IncidentDescription" can be found in it, plus a maxItems value assignment.
    for (const QString &asn : entries)
        lookup.add(asn);
    lookup.add(QStringLiteral("maxItems INTEGER ::= 32"));
    // The engine gets the lookup's address; lookup is declared in this function and stays alive
    // through the whole timing loop.
    engine.setLookup(&lookup);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            convert(engine, host, entries.at(i % entries.size()));
        benchmark::DoNotOptimize(engine.xmlText().size());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TypicalEntriesWithLookup)->Unit(benchmark::kMillisecond);

// The registry lookup's first question on a registry of 20,000 entries in two tables: both
// tables read, one query each.
void BM_RegistryLookupFirstQuestion(benchmark::State &state)
{
    // The static folder keeps the generated database for the rest of the process, so the 20,000
    // rows are written only once and the exists check skips the build on later runs.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.mdb"));
    if (!QFile::exists(path)) {
        {
            // The connection has its own name and lives in the inner block, so the database and
            // query objects are gone before removeDatabase, which wants no copy of the connection
            // still in use.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-registry"));
            database.setDatabaseName(path);
            database.open();
            QSqlQuery q(database);
            for (const QString &table : {QStringLiteral("DEs"), QStringLiteral("MSGs")}) {
                q.exec(QStringLiteral("CREATE TABLE %1 (\"ASN1-NAME\" TEXT, \"DATA-TYPE\" TEXT, \"VALID-VALUE-RULE\" TEXT, "
                                      "\"MESSAGE-BODY\" TEXT)").arg(table));
                // One transaction per table, so the 10,000 inserts are committed together rather
                // than each on its own.
                q.exec(QStringLiteral("BEGIN"));
                q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?)").arg(table));
                for (int i = 0; i < 10000; ++i) {
                    const bool de = table == QStringLiteral("DEs");
                    // Row 7 of DEs is "DEsEntry7" with "INTEGER (0..7)" and no message body; row 7
                    // of MSGs is "MSGsEntry7", a SEQUENCE whose body names DEsEntry7 and
                    // DEsEntry8.
                    q.addBindValue(QStringLiteral("%1Entry%2").arg(table).arg(i));
                    q.addBindValue(de ? QStringLiteral("INTEGER (0..%1)").arg(i) : QStringLiteral("SEQUENCE"));
                    q.addBindValue(QStringLiteral("-- units of entry %1").arg(i));
                    q.addBindValue(de ? QVariant() : QVariant(QStringLiteral("{\r\n  a DEsEntry%1,\r\n  b DEsEntry%2\r\n}").arg(i).arg(i + 1)));
                    q.exec();
                }
                q.exec(QStringLiteral("COMMIT"));
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-registry"));
    }
    // The read-only connection is opened once; each iteration builds a new RegistryLookup on it,
    // so every timed question is that lookup's first, here for the last MSGs row.
    const auto connection = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    for (auto _ : state) {
        RegistryLookup lookup(connection);
        benchmark::DoNotOptimize(lookup.typeText(QStringLiteral("MSGsEntry9999")));
    }
    // Items are the 20,000 rows of both tables per question.
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_RegistryLookupFirstQuestion)->Unit(benchmark::kMillisecond);

// An ITIS table with a phrase for every code from 1 to 65535.
struct FullItis {
    QTemporaryDir dir;
    // dir is declared before path, so it is already constructed when filePath is called here.
    QString path = dir.filePath(QStringLiteral("ITIS_List.mdb"));
    FullItis()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.close();
        db::Database database = db::Database::open(path);
        QSqlQuery q(database.connection()->database());
        // Every code from 1 to 65535 gets its own row, e.g. code 513 gets "phrase-513" and "use
        // 513"; the inserts share one transaction.
        q.exec(QStringLiteral("CREATE TABLE ITIS (Type VARCHAR(255), Code INTEGER, Use_Comment VARCHAR(255))"));
        q.exec(QStringLiteral("BEGIN"));
        q.prepare(QStringLiteral("INSERT INTO ITIS VALUES (?, ?, ?)"));
        for (int code = 1; code <= 65535; ++code) {
            q.addBindValue(QStringLiteral("phrase-%1").arg(code));
            q.addBindValue(code);
            q.addBindValue(QStringLiteral("use %1").arg(code));
            q.exec();
        }
        q.exec(QStringLiteral("COMMIT"));
    }
};

void itisEntry(benchmark::State &state, const QString &asn)
{
    // Static, so the 65,535-row table is built by whichever ITIS benchmark runs first and shared
    // by both.
    static FullItis itis;
    RecordingHost host;
    AsnToXsd engine(host, ControlPath, itis.path);
    convert(engine, host, asn); // the list is read once per window
    for (auto _ : state) {
        convert(engine, host, asn);
        benchmark::DoNotOptimize(engine.xmlText().size());
    }
}

void BM_ItisWholeRangeFromZero(benchmark::State &state)
{
    // Code 0 has no row in the table, which starts at 1; this range includes it, the next one does
    // not.
    itisEntry(state, QStringLiteral("AllCodes ::= ITIScodes (0..65535)"));
}
BENCHMARK(BM_ItisWholeRangeFromZero)->Unit(benchmark::kMillisecond);

void BM_ItisWholeRangeFromOne(benchmark::State &state)
{
    itisEntry(state, QStringLiteral("AllCodes ::= ITIScodes (1..65535)"));
}
BENCHMARK(BM_ItisWholeRangeFromOne)->Unit(benchmark::kMillisecond);

void BM_EnumGapsOverWideRange(benchmark::State &state)
{
    EnumList list;
    // Items sit at 0, 3, 6, up to 59,997, so two values lie between each pair of neighbours (1 and
    // 2 between 0 and 3), and the checked range is the full 32-bit signed one.
    for (int i = 0; i < 20000; ++i)
        list.add(QStringLiteral("item"), i * 3, QString());
    EnumGaps gaps;
    for (auto _ : state)
        benchmark::DoNotOptimize(gaps.check(list, -2147483648LL, 2147483647LL));
}
BENCHMARK(BM_EnumGapsOverWideRange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return tessera::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
