/*
 * Checks the Access importer against genuine sample files and against the output of the mdbtools
 * reference programs, and also drives its parts directly. init gives each test function a fresh
 * temporary work folder for imports to write into. Several tests then list that folder to prove
 * that a failed or refused import leaves no target and no temporary file behind. The sample-based
 * tests skip when the samples are absent. samplesEqualReference reads mdb-schema and mdb-export
 * output through referenceColumns and parseCsv, then brings both sides into agreedForm before
 * comparing them. The other tests feed hand-built bytes and rows to importedTypeOf, fixedValueOf,
 * ImportTarget and BulkInserter.
 */
#include "AccessFileCheck.h"
#include "AccessImport.h"
#include "AccessSamples.h"
#include "AccessValues.h"
#include "BulkInserter.h"
#include "Database.h"
#include "FieldType.h"
#include "ImportTarget.h"
#include "Transaction.h"
#include "TestMain.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace tessera;
using namespace tessera::import;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

namespace {

// Marks Null in the reference export; no sample holds this character.
constexpr char kNullMark = '\x01';

// SHA-256 of the whole file, or an empty array when it cannot be opened; samplesEqualReference
// compares it before and after an import to show the source file is not written to.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Rows of the reference tool's CSV: fields in double quotes may hold commas, doubled quotes
// and line ends; an unquoted field holding only kNullMark is Null.
QList<QVariantList> parseCsv(const QString &text)
{
    QList<QVariantList> rows;
    QVariantList row;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    // Closes the current field: only an unquoted field that is exactly kNullMark becomes a Null
    // QVariant, so a quoted mark or an empty field stays text; wasQuoted is reset so the next
    // field starts as unquoted.
    const auto endField = [&] {
        if (!wasQuoted && field == QString(QLatin1Char(kNullMark)))
            row.append(QVariant());
        else
            row.append(field);
        field.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and its second half is skipped,
            // while a single quote ends the quoted part; for example the line a,"b,""c""" yields
            // the two fields a and b,"c".
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field.append(u'"');
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == u'"') {
            quoted = true;
            wasQuoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endField();
            rows.append(row);
            row.clear();
        } else {
            field.append(c);
        }
    }
    // Keeps a last row that has no closing line end; when the text ends with a line end both are
    // empty and no extra row is added, and empty text yields no rows at all.
    if (!field.isEmpty() || !row.isEmpty()) {
        endField();
        rows.append(row);
    }
    return rows;
}

struct ReferenceColumn {
    QString name;
    QString accessType; // as the schema tool prints it: "Text (50)", "Long Integer", ...
};

// Runs mdb-schema for one table without indexes or relations and keeps every line shaped like
// [name] type, in printed order; when the tool fails its output is empty, the list is empty, and
// the caller fails with the table's name.
QList<ReferenceColumn> referenceColumns(const QString &file, const QString &table)
{
    const QString schema = QString::fromUtf8(
        referenceOutput(u"mdb-schema"_s, {u"-T"_s, table, u"--no-indexes"_s, u"--no-relations"_s, file, u"access"_s}));
    // The lazy type capture stops before an optional NOT NULL and a trailing comma, so the line
    // "[ID] Long Integer NOT NULL," gives the name ID and the type Long Integer.
    static const QRegularExpression line(u"^\\s*\\[(.*)\\]\\s+(.*?)(?: NOT NULL)?,?\\s*$"_s);
    QList<ReferenceColumn> columns;
    for (const QString &text : schema.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            columns.append({m.captured(1), m.captured(2).trimmed()});
    }
    return columns;
}

// The declared type a column of the reference schema becomes; empty for one that is left out.
QString expectedDeclaredType(const QString &accessType)
{
    // "Text (50)" becomes VARCHAR(50), keeping the printed size; a type that none of the checks
    // below matches returns empty, and the column is then expected to be missing from the import.
    static const QRegularExpression text(u"^Text \\((\\d+)\\)$"_s);
    const QRegularExpressionMatch m = text.match(accessType);
    if (m.hasMatch())
        return u"VARCHAR(%1)"_s.arg(m.captured(1));
    if (accessType.startsWith(u"Memo"_s))
        return u"LONGTEXT"_s;
    if (accessType == u"Byte"_s || accessType == u"Integer"_s)
        return u"SMALLINT"_s;
    if (accessType == u"Long Integer"_s)
        return u"INTEGER"_s;
    if (accessType == u"Single"_s || accessType == u"Double"_s || accessType == u"Currency"_s
        || accessType.startsWith(u"Numeric"_s))
        return u"DOUBLE"_s;
    if (accessType == u"DateTime"_s)
        return u"DATETIME"_s;
    if (accessType == u"Boolean"_s)
        return u"BOOLEAN"_s;
    if (accessType == u"Replication ID"_s)
        return u"VARCHAR(38)"_s;
    return {};
}

// The one form in which both sides' values are compared: text as it is, numbers by their
// value to the digits the reference prints, Null as Null.
QVariant agreedForm(const QVariant &value, const QString &declaredType)
{
    // Null on either side stays Null, so a Null never equals an empty text.
    if (value.isNull())
        return {};
    if (declaredType == u"DOUBLE"_s)
        return QString::number(value.toString().toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

// QtTest runs each private slot as a test function, and each _data slot supplies the rows for the
// slot of the same name without that suffix.
class TestAccessImport : public QObject {
    Q_OBJECT

private slots:
    void init();

    void samplesEqualReference_data();
    void samplesEqualReference();
    void unicodeTextIntact();
    void logNamesWhatIsLeftOut();

    void typeMapping_data();
    void typeMapping();

    void badInput_data();
    void badInput();
    void damagedSample_data();
    void damagedSample();
    void damagedPropertiesDoNotStopImport();
    void existingTargetKeptWithoutConsent();
    void unfinishedImportLeavesNothing();
    void bulkInserterKeepsValueKinds();

private:
    void requireSamples();
    QString copyOfSample(const QString &name);
    QStringList filesInWorkFolder() const;

    // Replaced in init, so every test function and every data row starts with an empty folder, and
    // the previous folder is removed along with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAccessImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestAccessImport::requireSamples()
{
    // Only the presence of testV1997.mdb is checked; when it is absent the test is skipped rather
    // than failed.
    if (!QFileInfo::exists(accessSample(u"testV1997.mdb"_s)))
        QSKIP("The genuine Access samples (../shared/access-samples) are not on this machine.");
}

QString TestAccessImport::copyOfSample(const QString &name)
{
    const QString copy = m_dir->filePath(u"source-"_s + name);
    QFile::copy(accessSample(name), copy);
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copy;
}

QStringList TestAccessImport::filesInWorkFolder() const
{
    // Hidden files are listed too and the list is sorted by name, so a leftover hidden temporary
    // file shows up in the exact comparisons.
    return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void TestAccessImport::samplesEqualReference_data()
{
    QTest::addColumn<QString>("sample");
    QTest::newRow("Jet 3, every common type") << u"test2V1997.mdb"_s;
    QTest::newRow("Jet 3, empty and wide tables") << u"testV1997.mdb"_s;
    QTest::newRow("Jet 4, every common type") << u"test2V2003.mdb"_s;
    QTest::newRow("Jet 4, compressed Unicode") << u"testUnicodeCompV2003.mdb"_s;
}

void TestAccessImport::samplesEqualReference()
{
    QFETCH(QString, sample);
    requireSamples();
    // Unlike missing samples, a missing mdb-export fails the test instead of skipping it.
    QVERIFY2(!QStandardPaths::findExecutable(u"mdb-export"_s).isEmpty(),
             "mdb-export (Debian package mdbtools, installed by scripts/install-deps) is needed");
    const QString source = accessSample(sample);
    const QByteArray before = fileHash(source);
    const QString target = m_dir->filePath(u"imported.mdb"_s);

    // False means an existing target is not to be replaced; the work folder is fresh, so no target
    // exists yet.
    const AccessReadResult result = importAccessFile(source, target, false);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(fileHash(source), before);

    // mdb-tables -1 prints one table name per line; the import must create exactly these tables,
    // in the same order, and report their number in result.tables.
    const QStringList referenceTables =
        QString::fromUtf8(referenceOutput(u"mdb-tables"_s, {u"-1"_s, source})).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!referenceTables.isEmpty());
    db::Database imported = db::Database::open(target, db::Connection::Mode::ReadOnly);
    QCOMPARE(imported.tableNames(), referenceTables);
    QCOMPARE(result.tables, referenceTables.size());

    qint64 rowsSeen = 0;
    for (const QString &table : referenceTables) {
        // Columns: the reference's, less those left out, with the mapped declared types.
        const QList<ReferenceColumn> reference = referenceColumns(source, table);
        QVERIFY2(!reference.isEmpty(), qPrintable(table));
        QList<int> keptReference;
        QStringList expectedColumns;
        QStringList declared;
        // keptReference holds the reference positions of the kept columns and declared their
        // mapped types in the same order, so the k-th kept column is
        // reference.at(keptReference.at(k)) with the type declared.at(k).
        for (int i = 0; i < reference.size(); ++i) {
            const QString type = expectedDeclaredType(reference.at(i).accessType);
            if (type.isEmpty())
                continue;
            keptReference.append(i);
            expectedColumns.append(reference.at(i).name + u' ' + type);
            declared.append(type);
        }
        QSqlQuery info(imported.connection()->database());
        QVERIFY(info.exec(u"PRAGMA table_info("_s + db::quoteName(table) + u')'));
        QStringList actualColumns;
        while (info.next())
            actualColumns.append(info.value(1).toString() + u' ' + info.value(2).toString());
        QCOMPARE(actualColumns, expectedColumns);

        // Rows and values, in the file's order.
        const QList<QVariantList> expectedRows = parseCsv(QString::fromUtf8(referenceOutput(
            u"mdb-export"_s, {u"-H"_s, u"-b"_s, u"strip"_s, u"-0"_s, QString(QLatin1Char(kNullMark)), u"-T"_s,
                              u"%Y-%m-%d %H:%M:%S"_s, source, table})));
        // The mdb-export arguments ask for no header row, stripped binary data, Null written as
        // kNullMark and dates in a fixed text form, so each parsed row lines up with one imported
        // row.
        db::TableReader rows = imported.readTable(table);
        int rowNumber = 0;
        while (rows.next()) {
            // Checked before at(), so a surplus of imported rows fails with a message instead of
            // reading past the list.
            QVERIFY2(rowNumber < expectedRows.size(), qPrintable(table + u": more rows than the reference"_s));
            const QVariantList &expected = expectedRows.at(rowNumber);
            // A CSV row holds every reference column, left-out ones included, which is why it is
            // indexed by reference position and not by k.
            QCOMPARE(expected.size(), reference.size());
            for (int k = 0; k < keptReference.size(); ++k) {
                const QString column = reference.at(keptReference.at(k)).name;
                // Both values are normalised with the same declared type, so a DOUBLE column
                // compares by value and every other column by its text.
                const QVariant want = agreedForm(expected.at(keptReference.at(k)), declared.at(k));
                const QVariant got = agreedForm(rows.value(column), declared.at(k));
                if (got != want)
                    QFAIL(qPrintable(u"%1, row %2, column %3: %4 instead of %5"_s.arg(table)
                                         .arg(rowNumber + 1)
                                         .arg(column, got.isNull() ? u"Null"_s : got.toString(),
                                              want.isNull() ? u"Null"_s : want.toString())));
            }
            ++rowNumber;
        }
        // Catches an import with fewer rows than the reference, which the loop above cannot
        // detect.
        QCOMPARE(rowNumber, expectedRows.size());
        rowsSeen += rowNumber;
    }
    // result.rows must equal the rows counted over all tables together.
    QCOMPARE(result.rows, rowsSeen);
}

void TestAccessImport::unicodeTextIntact()
{
    requireSamples();
    const QString target = m_dir->filePath(u"unicode.mdb"_s);
    const AccessReadResult result = importAccessFile(accessSample(u"testUnicodeCompV2003.mdb"_s), target, false);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    db::Database imported = db::Database::open(target, db::Connection::Mode::ReadOnly);
    // texts.mid(1, 4) takes the second to fifth rows in file order, and the QString comparison is
    // by code point, so any change of form on the way fails it.
    QStringList texts;
    db::TableReader rows = imported.readTable(u"Table"_s);
    while (rows.next())
        texts.append(rows.value(u"Unicode"_s).toString());
    // Polytonic Greek as stored (oxia, not tonos): no normalisation on the way.
    QCOMPARE(texts.mid(1, 4), QStringList({u"ääkkösiä"_s, u"Мир"_s, u"\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C \u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1"_s, u"漢字仮名交じり文"_s}));
}

void TestAccessImport::logNamesWhatIsLeftOut()
{
    requireSamples();
    const AccessReadResult result =
        importAccessFile(accessSample(u"test2V2003.mdb"_s), m_dir->filePath(u"log.mdb"_s), false);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // The log lines are joined so each phrase can match anywhere; the phrases must match word for
    // word, counts included.
    const QString log = result.log.join(u'\n');
    QVERIFY2(log.contains(u"Left out, system tables: MSysObjects, MSysACEs"_s), qPrintable(log));
    QVERIFY2(log.contains(u"Left out, saved queries: none"_s), qPrintable(log));
    QVERIFY2(log.contains(u"column RESERVED_BINARY_DATA (OLE Object) left out"_s), qPrintable(log));
    QVERIFY2(log.contains(u"Table MSP_PROJECTS: 73 columns, 1 row"_s), qPrintable(log));
}

void TestAccessImport::typeMapping_data()
{
    // Each row gives an Access type code and text size, the declared type expected for it, and
    // optionally raw stored bytes with the value fixedValueOf must make of them; rows without
    // bytes test only the mapping.
    QTest::addColumn<int>("accessType");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QString>("declared"); // empty: the column is left out
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QVariant>("value");

    // An empty declared type marks a column that importedTypeOf must skip.
    const QString none;
    QTest::newRow("Text keeps its size") << int(AccessText) << 50 << u"VARCHAR(50)"_s << QByteArray() << QVariant();
    QTest::newRow("Memo") << int(AccessMemo) << 0 << u"LONGTEXT"_s << QByteArray() << QVariant();
    QTest::newRow("Yes/No") << int(AccessBoolean) << 0 << u"BOOLEAN"_s << QByteArray() << QVariant();
    QTest::newRow("Byte: 0 to 255") << int(AccessByte) << 0 << u"SMALLINT"_s << QByteArray::fromHex("ff")
                                    << QVariant(255);
    QTest::newRow("Integer: signed") << int(AccessInteger) << 0 << u"SMALLINT"_s << QByteArray::fromHex("feff")
                                     << QVariant(-2);
    QTest::newRow("Long Integer") << int(AccessLong) << 0 << u"INTEGER"_s << QByteArray::fromHex("153e2a13")
                                  << QVariant(321535509);
    QTest::newRow("Currency: ten-thousandths") << int(AccessCurrency) << 0 << u"DOUBLE"_s
                                               << QByteArray::fromHex("b888000000000000") << QVariant(3.5);
    QTest::newRow("Currency: cents stay exact") << int(AccessCurrency) << 0 << u"DOUBLE"_s
                                                << QByteArray::fromHex("e803000000000000") << QVariant(0.1);
    QTest::newRow("Single: as Access shows it") << int(AccessSingle) << 0 << u"DOUBLE"_s
                                                << QByteArray::fromHex("cdcccc3d") << QVariant(0.1);
    QTest::newRow("Double") << int(AccessDouble) << 0 << u"DOUBLE"_s << QByteArray::fromHex("3d0ad7a3707d7c40")
                            << QVariant(455.84);
    QTest::newRow("Decimal") << int(AccessDecimal) << 0 << u"DOUBLE"_s << QByteArray() << QVariant();
    QTest::newRow("Date/Time") << int(AccessDateTime) << 0 << u"DATETIME"_s << QByteArray::fromHex("00000000203bdd40")
                               << QVariant(u"1981-12-12 12:00:00"_s);
    // Before the epoch the days count down while the time of day still counts up.
    QTest::newRow("Date/Time before 1900") << int(AccessDateTime) << 0 << u"DATETIME"_s
                                           << QByteArray::fromHex("000000000000f4bf") << QVariant(u"1899-12-29 06:00:00"_s);
    QTest::newRow("Date/Time in 1800") << int(AccessDateTime) << 0 << u"DATETIME"_s
                                       << QByteArray::fromHex("0000000040d5e1c0") << QVariant(u"1800-01-01 00:00:00"_s);
    QTest::newRow("Date/Time rounds to the next day") << int(AccessDateTime) << 0 << u"DATETIME"_s
                                                      << QByteArray::fromHex("6490fcffffff0740")
                                                      << QVariant(u"1900-01-02 00:00:00"_s);
    QTest::newRow("Date/Time out of range is Null") << int(AccessDateTime) << 0 << u"DATETIME"_s
                                                    << QByteArray::fromHex("00000000d01263c1") << QVariant();
    QTest::newRow("Double not a number is Null") << int(AccessDouble) << 0 << u"DOUBLE"_s
                                                 << QByteArray::fromHex("000000000000f87f") << QVariant();
    // Two bytes offered for a Long Integer: a length that does not fit the type must give Null.
    QTest::newRow("a value of the wrong size is Null") << int(AccessLong) << 0 << u"INTEGER"_s
                                                       << QByteArray::fromHex("0102") << QVariant();
    QTest::newRow("Replication ID as its text") << int(AccessReplicationId) << 0 << u"VARCHAR(38)"_s << QByteArray()
                                                << QVariant();
    QTest::newRow("OLE Object left out") << int(AccessOle) << 0 << none << QByteArray() << QVariant();
    QTest::newRow("Binary left out") << int(AccessBinary) << 0 << none << QByteArray() << QVariant();
    QTest::newRow("attachments left out") << int(AccessComplex) << 0 << none << QByteArray() << QVariant();
}

void TestAccessImport::typeMapping()
{
    QFETCH(int, accessType);
    QFETCH(int, textSize);
    QFETCH(QString, declared);
    QFETCH(QByteArray, stored);
    QFETCH(QVariant, value);

    // skipped must be set exactly when the row expects no declared type, and only a kept column's
    // code and size are turned into text by db::declaredTypeOf.
    const ImportedType type = importedTypeOf(accessType, textSize);
    QCOMPARE(type.skipped, declared.isEmpty());
    if (!type.skipped)
        QCOMPARE(db::declaredTypeOf(type.typeCode, type.size), declared);
    if (stored.isEmpty())
        return;
    // The bytes are passed with their exact length, so any size check is up to fixedValueOf.
    const QVariant got =
        fixedValueOf(accessType, reinterpret_cast<const unsigned char *>(stored.constData()), int(stored.size()));
    QCOMPARE(got.isNull(), value.isNull());
    if (!value.isNull()) {
        // Compared as text so numbers and dates are checked alike; the Double row, for example,
        // must print as 455.84.
        QCOMPARE(got.toString(), value.toString());
        // The kind of value the column declares: a number stays a number.
        QCOMPARE(got.typeId() == QMetaType::QString, value.typeId() == QMetaType::QString);
    }
}

void TestAccessImport::badInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // The length 24 is given explicitly because the literal holds zero bytes; without it the
    // QByteArray would stop at the first byte, which is zero, and be empty.
    QByteArray jetHeader = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    // Three 4096-byte pages of filler computed from the index, identical on every run, so a
    // failure can be reproduced.
    QByteArray garbage(3 * 4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("empty file") << QByteArray() << u"the file is empty"_s;
    QTest::newRow("not an Access file") << QByteArray("Standard Jet DB? no, a letter.\n") << u"not a Microsoft Access database"_s;
    // The header takes the place of the filler's first 24 bytes, keeping the file three pages
    // long.
    QTest::newRow("Jet header, then garbage") << jetHeader + garbage.mid(24) << u"it is damaged"_s;
    QTest::newRow("Jet header alone") << jetHeader << u"cut short"_s;
    QTest::newRow("unknown version") << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00\x09\x00\x00\x00", 24)
                                            + garbage.mid(24)
                                     << u"version this program does not know (9)"_s;
}

void TestAccessImport::badInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // Only the content changes between rows; the target never exists beforehand.
    const QString source = m_dir->filePath(u"bad.mdb"_s);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString target = m_dir->filePath(u"bad-registry.mdb"_s);

    const AccessReadResult result = importAccessFile(source, target, false);
    // The message must carry the row's reason after a fixed prefix that names the source file.
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY2(result.error.startsWith(u"Cannot import "_s + source + u": "_s), qPrintable(result.error));
    // A failed import must leave only the input behind: no target and no temporary file.
    QCOMPARE(filesInWorkFolder(), QStringList{u"bad.mdb"_s});
}

void TestAccessImport::damagedSample_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("keptBytes");    // the bytes kept from the start; 0 for all
    QTest::addColumn<int>("garbageFrom");  // from here on the bytes are garbage; 0 for none
    QTest::addColumn<QByteArray>("passwordMask"); // XORed into the stored password
    QTest::addColumn<int>("patchAt");
    QTest::addColumn<QByteArray>("patch"); // written over the bytes from patchAt on
    QTest::addColumn<QString>("reason");

    // Each row alters a copy of a genuine sample in one way: cutting it, overwriting its tail with
    // filler, masking stored password bytes, or patching bytes at an offset; columns a row does
    // not use are 0 or empty.
    QTest::newRow("Jet 3 cut inside a page") << u"testV1997.mdb"_s << 10000 << 0 << QByteArray() << 0 << QByteArray()
                                             << u"cut short (10000 bytes, not a whole number of 2048-byte pages)"_s;
    QTest::newRow("Jet 3 cut before its list of tables") << u"testV1997.mdb"_s << 8 * 2048 << 0 << QByteArray() << 0 << QByteArray()
                                                         << u"its list of tables cannot be read"_s;
    QTest::newRow("Jet 3 cut inside a table") << u"testV1997.mdb"_s << 30 * 2048 << 0 << QByteArray() << 0 << QByteArray()
                                              << u"its table Table2 cannot be read"_s;
    QTest::newRow("Jet 4 cut before the rows") << u"test2V2003.mdb"_s << 30 * 4096 << 0 << QByteArray() << 0 << QByteArray()
                                               << u"its table MSP_PROJECTS holds 1 row, of which only 0 can be read"_s;
    QTest::newRow("Jet 4 cut inside the columns") << u"test2V2003.mdb"_s << 16 * 4096 << 0 << QByteArray() << 0 << QByteArray()
                                                  << u"its table MSP_PROJECTS is damaged"_s;
    QTest::newRow("Jet 4 header, then garbage") << u"test2V2003.mdb"_s << 0 << 3 * 4096 << QByteArray() << 0 << QByteArray()
                                                << u"its list of tables cannot be read"_s;
    QTest::newRow("Jet 3 with a password") << u"testV1997.mdb"_s << 0 << 0 << QByteArray("\x55", 1) << 0 << QByteArray()
                                           << u"it is protected by a database password"_s;
    QTest::newRow("Jet 4 with a one-letter password") << u"test2V2003.mdb"_s << 0 << 0 << QByteArray("\x61\x00", 2) << 0 << QByteArray()
                                                      << u"it is protected by a database password"_s;
    QTest::newRow("Jet 4 with a longer password") << u"test2V2003.mdb"_s << 0 << 0
                                                  << QByteArray("\x61\x00\x62\x00\x63\x00", 6) << 0 << QByteArray()
                                                  << u"it is protected by a database password"_s;
    // The description of the table of objects pointing its page map nowhere: libmdb
    // would follow it into a null pointer.
    QTest::newRow("Jet 3 table of objects without its page map")
        << u"test2V1997.mdb"_s << 0 << 0 << QByteArray() << 0x101f << QByteArray::fromHex("feffffffff")
        << u"its list of tables cannot be read"_s;
}

void TestAccessImport::damagedSample()
{
    QFETCH(QString, sample);
    QFETCH(int, keptBytes);
    QFETCH(int, garbageFrom);
    QFETCH(QByteArray, passwordMask);
    QFETCH(int, patchAt);
    QFETCH(QByteArray, patch);
    QFETCH(QString, reason);
    requireSamples();
    QFile original(accessSample(sample));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // The changes apply in this order to the bytes read from the sample: cut, filler from
    // garbageFrom to the end, password mask, then the patch; with a row's zero or empty values
    // each step does nothing.
    if (keptBytes > 0)
        bytes.truncate(keptBytes);
    // The loop condition also tests garbageFrom, so a value of 0 leaves the bytes alone.
    for (qsizetype i = garbageFrom; garbageFrom > 0 && i < bytes.size(); ++i)
        bytes[i] = char((i * 7919 + 13) % 251);
    // Each mask byte is XORed into the byte at offset 0x42 plus its index.
    for (qsizetype i = 0; i < passwordMask.size(); ++i)
        bytes[0x42 + i] = char(bytes.at(0x42 + i) ^ passwordMask.at(i));
    // With patchAt 0 and an empty patch this replaces zero bytes and leaves the array unchanged.
    bytes.replace(patchAt, patch.size(), patch);
    // The altered bytes go to a new file in the work folder, so the sample itself is only read.
    const QString source = m_dir->filePath(u"damaged.mdb"_s);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const AccessReadResult result = importAccessFile(source, m_dir->filePath(u"damaged-registry.mdb"_s), false);
    QVERIFY2(result.error.startsWith(u"Cannot import "_s + source + u": "_s), qPrintable(result.error));
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(filesInWorkFolder(), QStringList{u"damaged.mdb"_s});
}

void TestAccessImport::damagedPropertiesDoNotStopImport()
{
    // One byte of the stored properties of an object, cleared: the library's catalogue
    // reader then allocates without end. The properties are not needed for the import.
    requireSamples();
    QFile original(accessSample(u"testV1997.mdb"_s));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // The byte must still hold its known value before it is cleared, so a changed sample fails
    // here and not with a misleading result.
    QCOMPARE(int(bytes.at(0xa74b)), 0x66);
    bytes[0xa74b] = 0;
    const QString source = m_dir->filePath(u"properties.mdb"_s);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const QString target = m_dir->filePath(u"properties-registry.mdb"_s);
    const AccessReadResult result = importAccessFile(source, target, false);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // The import still succeeds and counts all four tables of the sample.
    QCOMPARE(result.tables, 4);
    db::Database imported = db::Database::open(target, db::Connection::Mode::ReadOnly);
    db::TableReader rows = imported.readTable(u"Table1"_s);
    QStringList names;
    while (rows.next())
        names.append(rows.value(u"A"_s).toString());
    QCOMPARE(names, QStringList({u"a"_s, u"abcdefg"_s}));
}

void TestAccessImport::existingTargetKeptWithoutConsent()
{
    requireSamples();
    // The target already exists with known content before any import runs.
    const QString target = m_dir->filePath(u"taken.mdb"_s);
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();

    // With false the import is refused, and the four bytes written above must be unchanged.
    const AccessReadResult refused = importAccessFile(accessSample(u"testV1997.mdb"_s), target, false);
    QVERIFY2(refused.error.contains(u"exists and is not to be replaced"_s), qPrintable(refused.error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    file.close();

    // With true the same call replaces the file with the imported tables.
    const AccessReadResult replaced = importAccessFile(accessSample(u"testV1997.mdb"_s), target, true);
    QVERIFY2(replaced.error.isEmpty(), qPrintable(replaced.error));
    QCOMPARE(db::Database::open(target).tableNames(), QStringList({u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}));
    // No temporary file is left beside the replaced target.
    QCOMPARE(filesInWorkFolder(), QStringList{u"taken.mdb"_s});
}

void TestAccessImport::unfinishedImportLeavesNothing()
{
    const QString target = m_dir->filePath(u"new.mdb"_s);
    {
        // The checks below require that, while the import runs, the target does not exist and
        // every file in the folder starts with new.mdb.importing-.
        ImportTarget out(target);
        out.beginTable(u"DEs"_s, {{u"DESCRIPTIVE-NAME"_s, db::dbText, 80}});
        out.insert({u"written, never committed"_s});
        // Only temporary files meanwhile.
        QVERIFY(!QFileInfo::exists(target));
        const QStringList meanwhile = filesInWorkFolder();
        QVERIFY(!meanwhile.isEmpty());
        for (const QString &name : meanwhile)
            QVERIFY2(name.startsWith(u"new.mdb.importing-"_s), qPrintable(name));
    }
    // Leaving the block destroys the ImportTarget without a commit, which must remove every
    // temporary file it made.
    QCOMPARE(filesInWorkFolder(), QStringList());

    // A file that takes the name while the import runs is not replaced.
    {
        ImportTarget out(target);
        out.beginTable(u"DEs"_s, {{u"DESCRIPTIVE-NAME"_s, db::dbText, 80}});
        out.insert({u"imported"_s});
        QFile other(target);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("theirs");
        other.close();
        // commit(false) must throw because the target now exists, even though that file appeared
        // after the import began.
        QVERIFY_THROWS_EXCEPTION(db::DbException, out.commit(false));
    }
    // Only the other file is left, and its content is intact.
    QCOMPARE(filesInWorkFolder(), QStringList{u"new.mdb"_s});
    QFile other(target);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("theirs"));
}

void TestAccessImport::bulkInserterKeepsValueKinds()
{
    // The file is created empty before Database::open; the table mixes text, whole-number, real,
    // Yes/No and date columns to show how each kind of value is stored.
    const QString path = m_dir->filePath(u"bulk.mdb"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    db::Database database = db::Database::open(path);
    database.createTable(u"T"_s, {{u"TEXT-1"_s, db::dbText, 20}, {u"N"_s, db::dbLong}, {u"X"_s, db::dbDouble},
                                  {u"B"_s, db::dbBoolean}, {u"D"_s, db::dbDate}});
    {
        db::Transaction transaction(database.connection());
        // The good inserts run inside one transaction; the throwing insert between them must not
        // undo them, since the commit below keeps all three rows.
        db::BulkInserter rows(database.connection(), u"T"_s, {u"TEXT-1"_s, u"N"_s, u"X"_s, u"B"_s, u"D"_s});
        rows.insert({u"it's \u00e4 \U0001F600"_s, 7, 0.1, true, u"1899-12-29 06:00:00"_s});
        rows.insert({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // "0012" must stay text with its zeros, and 1 shifted left by 40 must stay a whole number
        // too big for 32 bits.
        rows.insert({u"0012"_s, qlonglong(1) << 40, -2.5, false, QVariant()});
        // A row with fewer values than columns throws instead of being padded.
        QVERIFY_THROWS_EXCEPTION(db::DbException, rows.insert({u"too few"_s}));
        transaction.commit();
    }
    // Unknown column names and unknown tables are rejected as soon as the inserter is built.
    QVERIFY_THROWS_EXCEPTION(db::DbException, db::BulkInserter(database.connection(), u"T"_s, {u"NO-SUCH"_s}));
    QVERIFY_THROWS_EXCEPTION(db::DbException, db::BulkInserter(database.connection(), u"NoSuch"_s, {u"N"_s}));

    QSqlQuery query(database.connection()->database());
    // typeof reports the SQLite storage class of each value, showing whether text, integer and
    // real values kept their kind; ordering by rowid gives the insertion order.
    QVERIFY(query.exec(u"SELECT typeof(\"TEXT-1\"), \"TEXT-1\", typeof(N), N, typeof(X), X, B, D FROM T ORDER BY rowid"_s));
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        // Eight result columns per row; Null is shown as <Null> so it differs from empty text.
        for (int i = 0; i < 8; ++i)
            fields.append(query.value(i).isNull() ? u"<Null>"_s : query.value(i).toString());
        rows.append(fields.join(u'|'));
    }
    // Booleans come back as 1 and 0, and dates as the exact text inserted.
    QCOMPARE(rows, QStringList({u"text|it's \u00e4 \U0001F600|integer|7|real|0.1|1|1899-12-29 06:00:00"_s,
                                u"null|<Null>|null|<Null>|null|<Null>|<Null>|<Null>"_s,
                                u"text|0012|integer|1099511627776|real|-2.5|0|<Null>"_s}));
}

TESSERA_TEST_GUILESS_MAIN(TestAccessImport)
#include "tst_accessimport.moc"
