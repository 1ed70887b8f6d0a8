/*
 * Exercises the registry helpers in two groups: pure functions (entry kinds, default values for
 * new entries, save normalisation, type keywords, system table names) checked straight from data
 * rows, and schema checks and repairs run against throwaway databases. For the second group the
 * helpers build, inside a QTemporaryDir, a control database holding ASN_Fields, XML_Fields and
 * Registry_Name_Mappings, plus a registry file with one table holding two rows. DoFieldsExist,
 * MakeFeildsExist and AddXmlFields then run against these files, and the tests compare report
 * text, recorded dialogs and the columns left behind. The last test applies the same checks to the
 * database files found under TESSERA_PROGRAM_DIR.
 */
#include "Database.h"
#include "FieldStructure.h"
#include "RecordingDialogs.h"
#include "RegistryEntry.h"
#include "SupportFiles.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::registry;
using db::Database;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Leaves a file at the path and returns the path unchanged, so the result can feed straight into
// Database::open.
QString emptyDatabase(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

void run(Database &db, const QString &sql)
{
    // The query runs on the Database's own connection, so it sees the same tables that createTable
    // made through it.
    QSqlQuery q(db.connection()->database());
    // A failing statement is reported with its own SQL text; QVERIFY2 returns only from run, so
    // the calling test carries on past it.
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// A control database with short lists, so each case shows its rule.
QString makeControl(const QTemporaryDir &dir, const QStringList &asnFields, const QString &xmlRows,
                    const QString &mappingRows)
{
    // The file takes the name of the shipped control database, and the helper returns its path so
    // tests can pass it wherever a control file is expected.
    const QString path = emptyDatabase(dir.filePath(QStringLiteral("Tessera_Settings.mdb")));
    Database db = Database::open(path);
    // Names with hyphens must be double-quoted to be valid column identifiers; each ASN field name
    // then becomes one row, spliced between single quotes.
    run(db, QStringLiteral("CREATE TABLE ASN_Fields (\"FIELD-NAME\" VARCHAR(255))"));
    for (const QString &f : asnFields)
        run(db, QStringLiteral("INSERT INTO ASN_Fields VALUES ('%1')").arg(f));
    run(db, QStringLiteral("CREATE TABLE XML_Fields (\"FIELD-NAME\" VARCHAR(255), VarType VARCHAR(255))"));
    // xmlRows and mappingRows are raw tuple lists such as "(1,'A:','A','dbText')" appended after
    // VALUES; an empty string skips the INSERT, since VALUES with no tuples is not valid SQL.
    if (!xmlRows.isEmpty())
        run(db, QStringLiteral("INSERT INTO XML_Fields VALUES ") + xmlRows);
    // As the tests below show, Number orders the mappings, ACCESS_FIELD_NAME is the column
    // MakeFeildsExist looks for, and VarType is the keyword for its type.
    run(db, QStringLiteral("CREATE TABLE Registry_Name_Mappings (Number INTEGER, REGISTRY_FIELD_NAME VARCHAR(255), "
                           "ACCESS_FIELD_NAME VARCHAR(255), VarType VARCHAR(255))"));
    if (!mappingRows.isEmpty())
        run(db, QStringLiteral("INSERT INTO Registry_Name_Mappings VALUES ") + mappingRows);
    return path;
}

QString makeRegistryFile(const QTemporaryDir &dir, const QStringList &columns)
{
    const QString path = emptyDatabase(dir.filePath(QStringLiteral("reg.mdb")));
    Database db = Database::open(path);
    // Every column is created as dbText in the order given, so tests can predict positions and
    // types.
    QList<db::ColumnInfo> infos;
    for (const QString &c : columns)
        infos.append({c, db::dbText});
    db.createTable(TableDataElements, infos);
    // Two rows, Speed and Heading, go into the first column; the statement names DEs literally, so
    // it relies on TableDataElements being that table, and it needs at least one column.
    run(db, QStringLiteral("INSERT INTO DEs (\"%1\") VALUES ('Speed'), ('Heading')").arg(columns.first()));
    return path;
}

// Returns the names in the order Database::columns reports them, so tests can compare whole
// layouts, order included.
QStringList columnNames(const QString &path, const QString &table = TableDataElements)
{
    QStringList names;
    for (const db::ColumnInfo &c : Database::open(path).columns(table))
        names.append(c.name);
    return names;
}

// Five XML fields with their type keywords, ready as a VALUES tail for makeControl; the "no XML
// columns" case shows AddXmlFields appends them in this same order.
const QString kXmlRows = QStringLiteral("('XML-SCHEMA','dbMemo'),('XML-TAG','dbText'),('XML-TIMESTAMP','dbText'),"
                                        "('OVERWRITE-XML','dbBoolean'),('BASE-TYPE','dbText')");

} // namespace

// QtTest runs each private slot as its own test, and a slot ending in _data supplies the rows for
// the slot of the same name.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void valueRuleKinds_data();
    void valueRuleKinds();
    void newEntries();
    void saveNormalisation_data();
    void saveNormalisation();
    void fieldTypeKeywords_data();
    void fieldTypeKeywords();
    void systemTables();

    void doFieldsExist_data();
    void doFieldsExist();
    void makeFieldsExistAddsWhatIsMissing();
    void makeFieldsExistWithNothingToAdd();
    void addXmlFieldsBranches_data();
    void addXmlFieldsBranches();
    void addXmlFieldsKeepsThePosition();

    void shippedSupportFilesAgree();
};

void TestRegistry::valueRuleKinds_data()
{
    // Kind text must match exactly: letter case and a trailing blank both change the answer, while
    // an empty kind counts as a value rule.
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<bool>("valueRule");
    QTest::newRow("Data Element") << QStringLiteral("Data Element") << true;
    QTest::newRow("Value Domain") << QStringLiteral("Value Domain") << true;
    QTest::newRow("Generic Property Domain") << QStringLiteral("Generic Property Domain") << true;
    QTest::newRow("DE") << QStringLiteral("DE") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("lower-case data element") << QStringLiteral("data element") << false;
    QTest::newRow("Data Frame") << QStringLiteral("Data Frame") << false;
    QTest::newRow("Message") << QStringLiteral("Message") << false;
    QTest::newRow("trailing blank") << QStringLiteral("DE ") << false;
}

void TestRegistry::valueRuleKinds()
{
    QFETCH(QString, kindText);
    QFETCH(bool, valueRule);
    QCOMPARE(isValueRuleKind(kindText), valueRule);
    // A value-rule kind keeps its body in ValidValueRule and every other kind in MessageBody, so
    // both functions must agree on each row.
    QCOMPARE(bodyColumnFor(kindText), valueRule ? col::ValidValueRule : col::MessageBody);
}

void TestRegistry::newEntries()
{
    // A fixed time lets the created-date value be compared exactly.
    const QDateTime now(QDate(2026, 12, 12), QTime(13, 40));
    // With no name and both counters at 1 the entry gets placeholder names without a suffix; the
    // seven pairs come in a fixed order, descriptive name first and data concept type last.
    const auto single = newEntryValues(TableDataElements, QString(), 1, 1, now);
    QCOMPARE(single.size(), 7);
    QCOMPARE(single.at(0), qMakePair(col::DescriptiveName, QVariant(QStringLiteral("AAAA_New"))));
    QCOMPARE(single.at(1), qMakePair(col::Asn1Name, QVariant(QStringLiteral("AAA_Empty_ASN_Name"))));
    QCOMPARE(single.at(2).second, QVariant(QStringLiteral("AAA An empty definition feild")));
    QCOMPARE(single.at(3).second, QVariant(now));
    QCOMPARE(single.at(4).second, QVariant(QStringLiteral("Working Draft")));
    QCOMPARE(single.at(5).second, QVariant(QStringLiteral("ITS")));
    QCOMPARE(single.at(6), qMakePair(col::DataConceptType, QVariant(QStringLiteral("Data Element"))));

    // With both counters at 3 a "_3" suffix goes on both names, the given name Speed replaces the
    // placeholder, and the messages table yields a Data Frame.
    const auto third = newEntryValues(TableMessages, QStringLiteral("Speed"), 3, 3, now);
    QCOMPARE(third.at(0).second, QVariant(QStringLiteral("Speed_3")));
    QCOMPARE(third.at(1).second, QVariant(QStringLiteral("AAA_Empty_ASN_Name_3")));
    QCOMPARE(third.at(6).second, QVariant(QStringLiteral("Data Frame")));
    // "Select a Table" tables and the foreign table take the data element kind.
    QCOMPARE(newEntryValues(QStringLiteral("msgs"), QString(), 1, 1, now).at(6).second,
             QVariant(QStringLiteral("Data Element")));
}

void TestRegistry::saveNormalisation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("saved");
    // A default QVariant is null; rows that expect Null put it in the saved column.
    const QVariant null;
    // Trimming drops the tab, the spaces and the no-break space, é folds to e and curly quotes
    // become straight ones, giving Cafe "quoted".
    QTest::newRow("text trimmed and folded") << "text" << QStringLiteral("\t Caf\u00e9 \u201cquoted\u201d\u00a0")
                                            << QVariant(QStringLiteral("Cafe \"quoted\""));
    QTest::newRow("text keeps a leading bracket") << "text" << QStringLiteral(" [see note]")
                                                 << QVariant(QStringLiteral("[see note]"));
    // The pilcrow counts as a blank here, so nothing is left and the result is Null rather than an
    // empty string.
    QTest::newRow("text of blanks is Null") << "text" << QStringLiteral(" \t\u00b6 ") << null;
    QTest::newRow("empty text is Null") << "text" << QString() << null;
    // Only spaces are cut at the ends: "  12\t " loses two leading spaces and one trailing space,
    // and the tab, now last, stays.
    QTest::newRow("FADD-ID only loses blanks") << "fadd" << QStringLiteral("  12\t ") << QVariant(QStringLiteral("12\t"));
    QTest::newRow("FADD-ID of blanks is Null") << "fadd" << QStringLiteral("   ") << null;
    // Numbers are trimmed before parsing; empty or unparseable text saves as 0, never as Null.
    QTest::newRow("number") << "number" << QStringLiteral(" 4021 ") << QVariant(4021);
    QTest::newRow("number from nothing is 0") << "number" << QString() << QVariant(0);
    QTest::newRow("number from words is 0") << "number" << QStringLiteral("n/a") << QVariant(0);
}

void TestRegistry::saveNormalisation()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QVariant, saved);
    QVariant result;
    if (kind == QLatin1String("text"))
        result = textForSave(shown);
    else if (kind == QLatin1String("fadd"))
        result = blankTrimmedForSave(shown);
    else
        result = numberForSave(shown);
    // Null-ness is compared first and then only the text form, so variant types are not compared:
    // an int 4021 and a string "4021" count as equal.
    QCOMPARE(result.isNull(), saved.isNull());
    if (!saved.isNull())
        QCOMPARE(result.toString(), saved.toString());
}

void TestRegistry::fieldTypeKeywords_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("code");
    // Known keywords map to fixed numeric codes; matching is case-sensitive, and DBMEMO, an
    // unknown keyword or an empty one all fall back to 10, the dbText code.
    QTest::newRow("dbText") << QStringLiteral("dbText") << 10;
    QTest::newRow("dbDate") << QStringLiteral("dbDate") << 8;
    QTest::newRow("dbInteger") << QStringLiteral("dbInteger") << 3;
    QTest::newRow("dbLong") << QStringLiteral("dbLong") << 4;
    QTest::newRow("dbMemo") << QStringLiteral("dbMemo") << 12;
    QTest::newRow("dbBoolean") << QStringLiteral("dbBoolean") << 1;
    QTest::newRow("case differs") << QStringLiteral("DBMEMO") << 10;
    QTest::newRow("unknown") << QStringLiteral("dbCurrency") << 10;
    QTest::newRow("missing") << QString() << 10;
}

void TestRegistry::fieldTypeKeywords()
{
    QFETCH(QString, keyword);
    QFETCH(int, code);
    QCOMPARE(ToFieldType(keyword), code);
}

void TestRegistry::systemTables()
{
    // The msys match ignores letter case and position, so prefix, middle and end all count, while
    // MSGs, sharing only the M and S, does not.
    QVERIFY(isSystemTableName(QStringLiteral("MSysObjects")));
    QVERIFY(isSystemTableName(QStringLiteral("tblMSysLike")));
    QVERIFY(isSystemTableName(QStringLiteral("oldmsys")));
    QVERIFY(!isSystemTableName(QStringLiteral("MSGs")));
}

void TestRegistry::doFieldsExist_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("report");
    const QStringList asn = {QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("ASN1-NAME")};
    // The report lists each listed field that was found as " NAME \r\n", in listed order rather
    // than column order, and ends with " ALL_PRESENT " only when every field was found.
    QTest::newRow("all present") << asn << QStringList{QStringLiteral("ASN1-NAME"), QStringLiteral("X"), QStringLiteral("DESCRIPTIVE-NAME")}
                                 << QStringLiteral(" DESCRIPTIVE-NAME \r\n ASN1-NAME \r\n ALL_PRESENT ");
    // A missing field is simply left out of the report, and the marker is dropped.
    QTest::newRow("one missing") << asn << QStringList{QStringLiteral("ASN1-NAME")} << QStringLiteral(" ASN1-NAME \r\n");
    // Column names must match in case, so descriptive-name does not satisfy DESCRIPTIVE-NAME.
    QTest::newRow("letter case counts") << asn << QStringList{QStringLiteral("descriptive-name"), QStringLiteral("ASN1-NAME")}
                                        << QStringLiteral(" ASN1-NAME \r\n");
    // An empty list finds nothing missing, so the report is only the marker.
    QTest::newRow("empty list passes every table") << QStringList() << QStringList{QStringLiteral("A")}
                                                   << QStringLiteral(" ALL_PRESENT ");
}

void TestRegistry::doFieldsExist()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, columns);
    QFETCH(QString, report);
    QTemporaryDir dir;
    // Only ASN_Fields gets rows; XML_Fields and the mappings table stay empty.
    const QString control = makeControl(dir, listed, QString(), QString());
    QCOMPARE(DoFieldsExist(columns, QStringLiteral("ASN_List"), control), report);
    // A table counts as a registry table exactly when its report carries ALL_PRESENT, and a name
    // containing msys is refused even with the same columns.
    QCOMPARE(isRegistryTable(QStringLiteral("DEs"), columns, control), report.contains(QLatin1String("ALL_PRESENT")));
    QVERIFY(!isRegistryTable(QStringLiteral("tblMSysLike"), columns, control));
    // Any other selector reads XML_Fields, empty here.
    QCOMPARE(DoFieldsExist(columns, QStringLiteral("XML_List"), control), QStringLiteral(" ALL_PRESENT "));
}

void TestRegistry::makeFieldsExistAddsWhatIsMissing()
{
    QTemporaryDir dir;
    // The mapping rows cover each rule of MakeFeildsExist: an existing column, a new one, a
    // case-only difference, a NULL column name, an unknown type keyword and a NULL type.
    const QString control = makeControl(
        dir, {}, QString(),
        QStringLiteral("(1,'DESCRIPTIVE NAME:','DESCRIPTIVE-NAME','dbText'),"
                       "(2,'REMARKS:','REMARKS','dbMemo'),"
                       "(3,'KEYWORD:','Keyword','dbMemo'),"  // differs from KEYWORD only in case
                       "(4,'NOTHING:',NULL,'dbText'),"       // names no column
                       "(5,'ODD:','ODD-ONE','dbCurrency'),"
                       "(6,'VIEW:','View',NULL)"));
    const QString path = makeRegistryFile(dir, {QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("KEYWORD")});
    db::DataSource work;
    // The work source points at the control database, where MakeFeildsExist reads the mapping
    // table named in its third argument.
    work.setConnectionText(files::connectionText(control));

    const QString report = MakeFeildsExist(path, TableDataElements, QStringLiteral("Registry_Name_Mappings"), work);
    // Three columns are added in mapping order: KEYWORD already exists, so this match ignores case
    // unlike DoFieldsExist, and the NULL name is skipped. Each added name is shown with its
    // keyword in brackets (an empty pair for a NULL type), followed by seven spaces.
    QCOMPARE(report, QStringLiteral("--> The following 3 feild(s) were added: \r\n"
                                    "REMARKS [dbMemo]       ODD-ONE [dbCurrency]       View []       \r\n\r\n"));
    const QList<db::ColumnInfo> columns = Database::open(path).columns(TableDataElements);
    // The two original columns keep positions 0 and 1; ODD-ONE, with the unknown dbCurrency, and
    // View, with no type, are both created as dbText.
    QCOMPARE(columns.size(), 5);
    QCOMPARE(columns.at(2).name, QStringLiteral("REMARKS"));
    QCOMPARE(columns.at(2).type, int(db::dbMemo));
    QCOMPARE(columns.at(3).type, int(db::dbText));
    QCOMPARE(columns.at(4).type, int(db::dbText));
}

void TestRegistry::makeFieldsExistWithNothingToAdd()
{
    QTemporaryDir dir;
    const QString control = makeControl(dir, {}, QString(), QStringLiteral("(1,'DESCRIPTIVE NAME:','DESCRIPTIVE-NAME','dbText')"));
    const QString path = makeRegistryFile(dir, {QStringLiteral("DESCRIPTIVE-NAME")});
    db::DataSource work;
    work.setConnectionText(files::connectionText(control));
    // When every mapped column already exists, the report is the fixed no-change line.
    QCOMPARE(MakeFeildsExist(path, TableDataElements, QStringLiteral("Registry_Name_Mappings"), work),
             QStringLiteral("--> All Key Fields Present (no structural changes needed). \r\n\r\n"));
    // A registry file that does not exist raises DbException instead of producing a report.
    QVERIFY_THROWS_EXCEPTION(db::DbException,
                             MakeFeildsExist(dir.filePath(QStringLiteral("gone.mdb")), TableDataElements,
                                             QStringLiteral("Registry_Name_Mappings"), work));
}

void TestRegistry::addXmlFieldsBranches_data()
{
    QTest::addColumn<QStringList>("tableColumns");
    QTest::addColumn<QString>("xmlRows");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("panelAfterHead");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<QStringList>("columnsAfter");

    // core holds the two ASN fields the control lists, and xml holds the five from kXmlRows.
    const QStringList core = {QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("ASN1-NAME")};
    const QStringList xml = {QStringLiteral("XML-SCHEMA"), QStringLiteral("XML-TAG"), QStringLiteral("XML-TIMESTAMP"),
                             QStringLiteral("OVERWRITE-XML"), QStringLiteral("BASE-TYPE")};
    // The table must pass the ASN check first; lacking ASN1-NAME, the run stops before the XML
    // check and adds nothing.
    QTest::newRow("no ASN.1 columns") << QStringList{QStringLiteral("DESCRIPTIVE-NAME")} << kXmlRows << false
                                      << QStringLiteral(" ...Run aborted, the table does not seem to have vaild ASN.1 in it.\r\n")
                                      << QStringLiteral("Unable to process the table [DEs]. \r\nCan not find vaild ASN.1 in correct columns to use.\r\n\r\nAre you sure this is a vaild registry database?")
                                      << QStringList{QStringLiteral("DESCRIPTIVE-NAME")};
    // Finding some but not all XML columns also stops the run, naming the ones found and leaving
    // the table alone.
    QTest::newRow("some XML columns") << (core + QStringList{QStringLiteral("XML-TAG")}) << kXmlRows << false
                                      << QStringLiteral(" Run aborted, the following feilds were found in the db:  XML-TAG \r\n\r\n\r\n ...done.")
                                      << QStringLiteral("When adding the feilds used by the XML portions of the [DEs] \r\n"
                                                        "table we expect to not find any of the feilds allready existing.\r\n\r\n"
                                                        "For this database we found some (but not all) the feilds.  You probably want to\r\n"
                                                        "rename or remove the following feilds and try again: \r\n XML-TAG \r\n")
                                      << (core + QStringList{QStringLiteral("XML-TAG")});
    // With all five present the call returns true, adds nothing and shows no dialog.
    QTest::newRow("all XML columns") << (core + xml) << kXmlRows << true
                                     << QStringLiteral(" ...all needed feilds are present... \r\n ...done.") << QString()
                                     << (core + xml);
    // With none present the five are appended in XML_Fields order, and the extra row with a NULL
    // name yields a column named ERROR.
    QTest::newRow("no XML columns") << core << (kXmlRows + QStringLiteral(",(NULL,'dbMemo')")) << true
                                    << QStringLiteral("\r\n ...adding new fields to structure of database: DEs to hold the XML data... \r\n ...done.")
                                    << QString() << (core + xml + QStringList{QStringLiteral("ERROR")});
}

void TestRegistry::addXmlFieldsBranches()
{
    QFETCH(QStringList, tableColumns);
    QFETCH(QString, xmlRows);
    QFETCH(bool, opens);
    QFETCH(QString, panelAfterHead);
    QFETCH(QString, messageStart);
    QFETCH(QStringList, columnsAfter);

    QTemporaryDir dir;
    const QString control = makeControl(dir, {QStringLiteral("DESCRIPTIVE-NAME"), QStringLiteral("ASN1-NAME")},
                                        xmlRows, QString());
    const QString path = makeRegistryFile(dir, tableColumns);
    RecordingDialogs dialogs;
    QString panel = QStringLiteral("old text");
    // The panel text is replaced rather than appended to, so "old text" never survives; no record
    // list is passed here.
    const bool result = AddXmlFields({path, TableDataElements, control, nullptr, &dialogs}, panel);
    QCOMPARE(result, opens);
    QCOMPARE(panel, QStringLiteral("Checking database structures for suitable feilds to hold results...\r\n") + panelAfterHead);
    if (messageStart.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
    } else {
        // Each abort shows exactly one information dialog titled Unable to continue.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Unable to continue"));
        QCOMPARE(dialogs.messages.first().text, messageStart);
        QCOMPARE(dialogs.messages.first().icon, UserDialogs::Icon::Information);
    }
    // The full column list, order included, shows what was added or that nothing changed.
    QCOMPARE(columnNames(path), columnsAfter);
}

void TestRegistry::addXmlFieldsKeepsThePosition()
{
    QTemporaryDir dir;
    const QString control = makeControl(dir, {QStringLiteral("DESCRIPTIVE-NAME")}, kXmlRows, QString());
    const QString path = makeRegistryFile(dir, {QStringLiteral("DESCRIPTIVE-NAME")});
    db::DataSource list;
    list.setConnectionText(files::connectionText(path));
    // The list is sorted by name, so Heading comes first and absolute position 2 is the Speed row,
    // which shows that positions count from 1.
    list.setSelection(QStringLiteral("SELECT * FROM DEs ORDER BY [DESCRIPTIVE-NAME]"));
    list.refresh();
    list.setAbsolutePosition(2);
    RecordingDialogs dialogs;
    QString panel;
    // Adding columns under an open list must leave it on the same row and expose the new columns.
    QVERIFY(AddXmlFields({path, TableDataElements, control, &list, &dialogs}, panel));
    QCOMPARE(list.absolutePosition(), 2);
    QCOMPARE(list.text(QStringLiteral("DESCRIPTIVE-NAME")), QStringLiteral("Speed"));
    QVERIFY(list.value(QStringLiteral("XML-SCHEMA")).isNull()); // the new columns are readable
}

// The shipped control database and example registry must fit each other: every example
// table is a registry table and loads without repair, and the XML columns are either all
// among the mapped columns or none of them.
void TestRegistry::shippedSupportFilesAgree()
{
    // TESSERA_PROGRAM_DIR expands to a string literal naming the folder that holds the shipped
    // files.
    const QString folder = QStringLiteral(TESSERA_PROGRAM_DIR);
    const QString control = folder + QStringLiteral("/Tessera_Settings.mdb");
    const QString example = folder + QStringLiteral("/ATIS_EXAMPLES.mdb");
    QVERIFY(QFile::exists(control));
    QVERIFY(QFile::exists(example));
    // Blank.dat must open as a database with no tables.
    QVERIFY(Database::open(folder + QStringLiteral("/Blank.dat")).tableNames().isEmpty());

    QTemporaryDir dir;
    // The example is copied because MakeFeildsExist could add columns to the file it is given.
    const QString copy = dir.filePath(QStringLiteral("ATIS_EXAMPLES.mdb"));
    QVERIFY(QFile::copy(example, copy));
    db::DataSource work;
    work.setConnectionText(files::connectionText(control));
    // Each of the three example tables must pass both the ASN and the XML check and need no mapped
    // column added.
    for (const QString &table : {TableDataElements, TableMessages, TableForeign}) {
        const QStringList columns = columnNames(copy, table);
        QVERIFY2(allPresent(DoFieldsExist(columns, QStringLiteral("ASN_List"), control)), qPrintable(table));
        QVERIFY2(allPresent(DoFieldsExist(columns, QStringLiteral("XML_List"), control)), qPrintable(table));
        QCOMPARE(MakeFeildsExist(copy, table, QStringLiteral("Registry_Name_Mappings"), work),
                 QStringLiteral("--> All Key Fields Present (no structural changes needed). \r\n\r\n"));
    }

    QStringList mapped;
    // Mapped column names are collected from the control database in Number order.
    work.setSelection(QStringLiteral("SELECT * FROM Registry_Name_Mappings ORDER BY Number"));
    for (work.refresh(); !work.atEnd(); work.moveNext())
        mapped.append(work.text(QStringLiteral("ACCESS_FIELD_NAME")));
    // Every layout column must be mapped, ignoring case, while XmlSchema and DATA-TYPE must appear
    // with exact case.
    for (const QString &column : col::layoutColumns())
        QVERIFY2(mapped.contains(column, Qt::CaseInsensitive), qPrintable(column));
    QVERIFY(mapped.contains(col::XmlSchema));
    QVERIFY(mapped.contains(QStringLiteral("DATA-TYPE")));
}

#include "TestMain.h"
// The moc include after this line is needed because TestRegistry, a Q_OBJECT class, is declared in
// this .cpp file.
TESSERA_TEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
