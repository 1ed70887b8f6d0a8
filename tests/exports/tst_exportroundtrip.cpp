// What one program writes the other reads: the IEEE upload file of the example registry read
// back by ravel, the ASN.1 listing checked by asn1c, and tessera-export's exit codes.
#include "ExportFixture.h"
#include "TestMain.h"

#include "Database.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace tessera;
using namespace tessera::exports;
using namespace tessera::exports::testing;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TESSERA_HOME"_s, QStringLiteral(TESSERA_PROGRAM_DIR));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Every row of a table, each as column name -> text (Null as the empty text).
QList<QHash<QString, QString>> rowsOf(const QString &path, const QString &table, const QStringList &columns)
{
    QList<QHash<QString, QString>> rows;
    const db::Database database = db::Database::open(path, db::Connection::Mode::ReadOnly);
    db::TableReader reader = database.readTable(table);
    while (reader.next()) {
        QHash<QString, QString> row;
        for (const QString &column : columns) {
            const QVariant value = reader.value(column);
            row.insert(column, value.isNull() ? QString() : value.toString());
        }
        rows.append(row);
    }
    return rows;
}

// The names assigned in an ASN.1 text ("Name ::= ..." at the start of a line), in order.
QStringList assignedNames(const QString &text)
{
    static const QRegularExpression assignment(u"^([A-Za-z][\\w-]*)\\s*::="_s, QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = assignment.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

const QStringList kMappedFields = {
    u"DATACONCEPT-IDENTIFIER"_s, u"DATACONCEPT-TYPE"_s, u"DESCRIPTIVE-NAME"_s, u"DESCRIPTIVE-NAME-CONTEXT"_s,
    u"SYNONYMOUS-DESCRIPTIVE-NAME"_s, u"SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT"_s, u"CLASS-NAME"_s,
    u"CLASSIFICATION-SCHEME-NAME"_s, u"CLASSIFICATION-SCHEME-VERSION"_s, u"Keyword"_s, u"REMARKS"_s, u"User"_s,
    u"FADD-ID"_s, u"DEFINITION"_s, u"ASN1-NAME"_s, u"DATA-TYPE"_s, u"MESSAGE-BODY"_s, u"VALID-VALUE-RULE"_s,
    u"SECURITY-CLASS"_s, u"STEWARD-ORGANIZATION-NAME"_s, u"UNITS"_s, u"HARMONIZATION-NOTES"_s,
    u"REFERENCE-VALUE-DOMAIN"_s, u"CONFIGURATION-BASE-LINE"_s, u"Formula"_s, u"source"_s,
    u"SYMBOLIC-NAME-USAGE"_s, u"CONSTRAINTS"_s};

} // namespace

class ExportRoundTripTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    const QString m_example = builtFile(u"ATIS_EXAMPLES.mdb"_s);

    QString exportFile(ExportFormat format, const QString &name, bool matchIds = false)
    {
        ExportOptions o;
        o.registryPath = m_example;
        o.outputPath = m_dir.filePath(name);
        o.controlDatabase = builtFile(u"Tessera_Settings.mdb"_s);
        o.stubFolder = m_dir.path();
        o.matchIds = matchIds;
        o.tables[ForeignTable] = false;
        const ExportResult result = runExport(format, o, {});
        if (!result.ok)
            qWarning("%s", qPrintable(result.error));
        return result.ok ? o.outputPath : QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // ravel --batch access: one record per entry, holding the entry's values. The reader
    // joins the last entry of a section with the first of the next (no "# next record"
    // between them), writes the version as a comment it skips, and reads "VIEW:" + value
    // as a line without a tag; so those differ, and nothing else.
    void ieeeFileReadByRavel()
    {
        const QString ieee = exportFile(ExportFormat::Ieee, u"IEEE_OUT.txt"_s, true);
        QVERIFY(!ieee.isEmpty());
        const Run ravel = run(builtFile(u"ravel"_s), {u"--batch"_s, u"access"_s, ieee, u"back"_s, u"--no-trim-content"_s, u"--no-smart-trim"_s}, m_dir.path());
        QVERIFY2(ravel.code == 0, qPrintable(ravel.err + ravel.out));
        const db::Database back = db::Database::open(m_dir.filePath(u"back.mdb"_s), db::Connection::Mode::ReadOnly);
        const QStringList tables = back.tableNames();
        QCOMPARE(tables.size(), 1);

        QList<QHash<QString, QString>> entries = rowsOf(m_example, u"DEs"_s, kMappedFields);
        const qsizetype lastDe = entries.size() - 1;
        entries += rowsOf(m_example, u"MSGs"_s, kMappedFields);
        const QList<QHash<QString, QString>> records = rowsOf(back.path(), tables[0], kMappedFields);
        QCOMPARE(records.size(), entries.size() - 1);

        for (qsizetype e = 0, r = 0; e < entries.size(); ++e, ++r) {
            if (e == lastDe) {
                // The joined record: each field holds the value of one of the two entries.
                for (const QString &field : kMappedFields) {
                    const QString value = records[r][field];
                    QVERIFY2(value == entries[e][field] || value == entries[e + 1][field],
                             qPrintable(field + u": "_s + value));
                }
                ++e;
                continue;
            }
            for (const QString &field : kMappedFields) {
                QString expected = entries[e][field];
                if (field == u"DATACONCEPT-IDENTIFIER"_s && expected == u"0"_s)
                    expected.clear(); // not written for an entry without an identifier
                QVERIFY2(records[r][field] == expected,
                         qPrintable(u"entry "_s + QString::number(e + 1) + u' ' + field + u": "_s + records[r][field]
                                    + u" | "_s + expected));
            }
        }
    }

    // ravel --batch asn on the upload file assigns the names the ASN.1 listing assigns.
    void ieeeFileAsAsnMatchesTheListing()
    {
        const QString ieee = exportFile(ExportFormat::Ieee, u"IEEE_ASN.txt"_s);
        const QString listing = exportFile(ExportFormat::Asn, u"Source.txt"_s);
        QVERIFY(!ieee.isEmpty() && !listing.isEmpty());
        const Run ravel = run(builtFile(u"ravel"_s), {u"--batch"_s, u"asn"_s, ieee, u"fromIeee"_s}, m_dir.path());
        QVERIFY2(ravel.code == 0, qPrintable(ravel.err + ravel.out));
        const QStringList fromRavel = assignedNames(readTextFile(m_dir.filePath(u"fromIeee.TXT"_s)));
        QStringList fromListing = assignedNames(readTextFile(listing));
        QVERIFY(!fromRavel.isEmpty());
        // The listing puts the messages before the data elements; the upload file the reverse.
        std::sort(fromListing.begin(), fromListing.end());
        QStringList sortedRavel = fromRavel;
        std::sort(sortedRavel.begin(), sortedRavel.end());
        QCOMPARE(sortedRavel, fromListing);
    }

    // asn1c -E reads the listing of the example registry; the one line it cannot read is the
    // entry that has no ASN.1 at all (an Entity Type), which the listing writes as " ::=  ".
    void listingParsesWithAsn1c()
    {
        const QString asn1c = QStandardPaths::findExecutable(u"asn1c"_s);
        if (asn1c.isEmpty())
            QSKIP("asn1c is not installed (scripts/install-deps installs it)");
        const QString listing = exportFile(ExportFormat::Asn, u"Check.txt"_s);
        QVERIFY(!listing.isEmpty());
        QString text = readTextFile(listing);
        const QString withoutAsn = u"\r\n ::=  \r\n"_s;
        QCOMPARE(text.count(withoutAsn), 1);
        text.replace(withoutAsn, u"\r\n--  ::=  \r\n"_s);
        QVERIFY(writeTextFile(listing, text));
        const Run check = run(asn1c, {u"-E"_s, listing}, m_dir.path());
        QVERIFY2(check.code == 0, qPrintable(check.err));
        QCOMPARE(assignedNames(check.out).size(), assignedNames(text).size());
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stderrHas");
        QTest::newRow("xml") << QStringList{u"xml"_s, m_example, u"out.xml"_s} << 0
                             << u"Step Three, create XML for Foreign DEs..."_s;
        QTest::newRow("registry missing") << QStringList{u"ieee"_s, u"nothere.mdb"_s, u"out.txt"_s} << 1
                                          << u"nothere.mdb: No such file or directory"_s;
        QTest::newRow("unknown format") << QStringList{u"pdf"_s, m_example, u"out.pdf"_s} << 2
                                        << u"unknown format pdf"_s;
        QTest::newRow("missing output") << QStringList{u"asn"_s, m_example} << 2 << u"are needed"_s;
        QTest::newRow("unknown table") << QStringList{u"ieee"_s, m_example, u"o.txt"_s, u"--tables"_s, u"de,x"_s}
                                       << 2 << u"unknown table x"_s;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, stderrHas);
        const Run result = run(builtFile(u"tessera-export"_s), arguments, m_dir.path());
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(stderrHas), qPrintable(result.err));
        if (code == 0)
            QVERIFY(result.out.startsWith(u"Output Complete."_s));
        else
            QVERIFY(result.out.isEmpty());
    }

    // A schema that does not load: the problems named by entry, exit status 1.
    void commandLineSchemaProblems()
    {
        const QString registry = m_dir.filePath(u"bad.mdb"_s);
        Registry(registry).table(u"DEs"_s, {{{u"ASN1-NAME"_s, u"Broken"_s}, {u"XML-TAG"_s, u"Broken"_s},
                                             {u"XML-SCHEMA"_s, u"<xsd:simpleType name=\"Broken\">\r\n<xsd:restriction base=\"Gone\"/>\r\n</xsd:simpleType>"_s}}});
        const Run result = run(builtFile(u"tessera-export"_s), {u"schema"_s, registry, u"bad.xsd"_s}, m_dir.path());
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains(u"DEs entry Broken: "_s), qPrintable(result.err));
        QVERIFY(QFileInfo::exists(m_dir.filePath(u"bad.xsd"_s)));
    }
};

TESSERA_TEST_GUILESS_MAIN(ExportRoundTripTest)
#include "tst_exportroundtrip.moc"
