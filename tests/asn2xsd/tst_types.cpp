/*
 * Unit tests for the conversion's type classification and its helpers. They cover ClampToLong on
 * number text, the XmlType code that parsing gives a root assignment, and DetermineType for roots
 * and components. They also cover the display names and template keys of codes, and what the
 * template store returns for a missing key or a Null text. Each slot builds its own EngineFixture,
 * so no state passes between slots, and the data-driven slots pair an input with its exact
 * expected result.
 */
#include "EngineFixture.h"

#include "Database.h"
#include "XmlTypes.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <QtTest>

using namespace tessera;
using namespace tessera::asn;

class TestTypes : public QObject {
    Q_OBJECT
private slots:
    void clampToLong_data();
    void clampToLong();
    void integerRefinement_data();
    void integerRefinement();
    void integerWithSizeWarns();
    void rootCodes_data();
    void rootCodes();
    void componentCodes_data();
    void componentCodes();
    void namesAndKeys();
    void missingTemplate();
};

void TestTypes::clampToLong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Text that is empty or not a number gives 0.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("small") << "8191" << 8191;
    QTest::newRow("nine digits") << "900000001" << 900000001;
    QTest::newRow("eleven with minus") << "-1799999999" << -1799999999;
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int, so the literal
    // -2147483648 would not have type int.
    QTest::newRow("eleven below 32 bits") << "-9999999999" << -2147483647 - 1;
    // Ten-digit values are not simply saturated: this one gives 1000000001, while "4294967295"
    // gives INT_MAX.
    QTest::newRow("ten, t2 at 21") << "2147483648" << 1000000001;
    QTest::newRow("ten, t2 above 21") << "4294967295" << 2147483647;
    QTest::newRow("ten, small lead") << "1800000001" << 1000000001;
    // This ten-character negative text gives INT_MIN even though -900000000 fits an int.
    QTest::newRow("ten negative") << "-900000000" << -2147483647 - 1;
    QTest::newRow("twelve negative small") << "-21474836480" << -1000000001;
    QTest::newRow("not a number") << "MAX" << 0;
    QTest::newRow("sentinel") << "-1234567" << -1234567;
}

void TestTypes::clampToLong()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ClampToLong(text), expected);
}

void TestTypes::integerRefinement_data()
{
    QTest::addColumn<QString>("asn");
    QTest::addColumn<int>("code");
    // A range picks the narrowest type its ends fit: 0..255 is an unsigned byte, and 0..256, one
    // more, is an unsigned short.
    QTest::newRow("0..255") << "I ::= INTEGER (0..255)" << int(XmlType::IntegerUnsignedByte);
    QTest::newRow("0..256") << "I ::= INTEGER (0..256)" << int(XmlType::IntegerUnsignedShort);
    QTest::newRow("0..65536") << "I ::= INTEGER (0..65536)" << int(XmlType::IntegerUnsignedInt);
    QTest::newRow("-1..127") << "I ::= INTEGER (-1..127)" << int(XmlType::IntegerByte);
    QTest::newRow("-129..127") << "I ::= INTEGER (-129..127)" << int(XmlType::IntegerShort);
    // A range reaching -2147483648, an unconstrained INTEGER and a MAX bound all give IntegerAll,
    // while 0..4294967295 stays IntegerUnsignedInt.
    QTest::newRow("-2147483648..0") << "I ::= INTEGER (-2147483648..0)" << int(XmlType::IntegerAll);
    QTest::newRow("no range") << "I ::= INTEGER" << int(XmlType::IntegerAll);
    QTest::newRow("0..MAX") << "I ::= INTEGER (0..MAX)" << int(XmlType::IntegerAll);
    QTest::newRow("wide unsigned") << "I ::= INTEGER (0..4294967295)" << int(XmlType::IntegerUnsignedInt);
    QTest::newRow("octet plain") << "O ::= OCTET STRING" << int(XmlType::OctetString);
    QTest::newRow("octet sized") << "O ::= OCTET STRING (SIZE (4))" << int(XmlType::OctetStringRanged);
    // A trailing comment alone already makes this octet string ranged.
    QTest::newRow("octet commented") << "O ::= OCTET STRING -- note" << int(XmlType::OctetStringRanged);
    QTest::newRow("bits named") << "B ::= BIT STRING { a (0) }" << int(XmlType::BitStringComplex);
    QTest::newRow("bits plain") << "B ::= BIT STRING (SIZE (8))" << int(XmlType::BitString);
    QTest::newRow("typedef root") << "Id ::= Other" << int(XmlType::TypeDefRanged);
    QTest::newRow("sequence of sized") << "L ::= SEQUENCE (SIZE (1..4)) OF X" << int(XmlType::SequenceOfRanged);
    QTest::newRow("sequence of") << "L ::= SEQUENCE OF X" << int(XmlType::SequenceOf);
    // ITIScodes with a range is ItisCodes; without one it is a plain TypeDefRanged.
    QTest::newRow("itis ranged") << "C ::= ITIScodes (1..9)" << int(XmlType::ItisCodes);
    QTest::newRow("itis plain root") << "C ::= ITIScodes" << int(XmlType::TypeDefRanged);
    QTest::newRow("oid") << "O ::= OID" << int(XmlType::ObjectIdentifier);
}

void TestTypes::integerRefinement()
{
    QFETCH(QString, asn);
    QFETCH(int, code);
    EngineFixture f;
    // runMode 2 keeps parsing from posting messages, as the quiet fixture in integerWithSizeWarns
    // shows.
    f.engine.state().runMode = 2;
    QVERIFY(f.parse(asn));
    QCOMPARE(f.engine.state().xmlTypeCode, code);
}

void TestTypes::integerWithSizeWarns()
{
    EngineFixture f;
    QVERIFY(f.parse(QStringLiteral("I ::= INTEGER (SIZE (4))")));
    QCOMPARE(f.engine.state().xmlTypeCode, int(XmlType::IntegerAll));
    // Outside runMode 2, a SIZE constraint on an INTEGER posts exactly one message with this title
    // and text, and the type is still IntegerAll.
    QCOMPARE(f.host.recorder.messages.size(), 1);
    QCOMPARE(f.host.recorder.messages.first().title, QStringLiteral("Bad Range"));
    QCOMPARE(f.host.recorder.messages.first().text,
             QStringLiteral("Length Values are not zero (min, max or fixed length), \r\n"
                            "This is not suitable for an INTEGER type (which should only have range limits)."));
    EngineFixture quiet;
    quiet.engine.state().runMode = 2;
    QVERIFY(quiet.parse(QStringLiteral("I ::= INTEGER (SIZE (4))")));
    QVERIFY(quiet.host.recorder.messages.isEmpty());
}

void TestTypes::rootCodes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("asn");
    QTest::addColumn<int>("code");
    QTest::newRow("first match") << " INTEGER " << "" << int(XmlType::IntegerAll);
    QTest::newRow("OID folds") << "OID" << "" << int(XmlType::ObjectIdentifier);
    // DF or an empty type makes DetermineType read the loaded assignment text. A CHOICE there is
    // classified as TypeDef, and text without "::=" gives None.
    QTest::newRow("DF reads text") << "DF" << "M ::= SEQUENCE { a A }" << int(XmlType::Sequence);
    QTest::newRow("empty reads text") << "" << "M ::= UTF8String" << int(XmlType::UTF8String);
    QTest::newRow("text CHOICE is a TypeDef") << "" << "M ::= CHOICE { a A }" << int(XmlType::TypeDef);
    QTest::newRow("text without assignment") << "" << "CHOICE" << int(XmlType::None);
    // For an unknown root the loaded text decides: "Id ::= Other" gives TypeDef, while the
    // lower-case "id ::= Other" gives None.
    QTest::newRow("unknown root parses") << "Other" << "Id ::= Other" << int(XmlType::TypeDef);
    QTest::newRow("unknown root fails") << "Other" << "id ::= Other" << int(XmlType::None);
    QTest::newRow("VisibleString") << "VisibleString" << "Id ::= VisibleString" << int(XmlType::TypeDef);
}

void TestTypes::rootCodes()
{
    QFETCH(QString, type);
    QFETCH(QString, asn);
    QFETCH(int, code);
    EngineFixture f;
    f.load(asn);
    QCOMPARE(f.engine.classifier().DetermineType(type, 0), code);
    // The type argument must come back trimmed; the first row passes " INTEGER " with its spaces.
    QCOMPARE(type, type.trimmed());
}

void TestTypes::componentCodes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("reference") << "Latitude" << int(XmlType::TypeDef);
    QTest::newRow("prefixed lower") << "dsrc:speed" << int(XmlType::TypeDef);
    // At component level a lower-case name without prefix gives None, while a prefixed name or
    // NULL gives TypeDef.
    QTest::newRow("lower case") << "speed" << int(XmlType::None);
    QTest::newRow("NULL") << "NULL" << int(XmlType::TypeDef);
}

void TestTypes::componentCodes()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    EngineFixture f;
    f.load(QStringLiteral("A ::= SEQUENCE { x X }"));
    QCOMPARE(f.engine.classifier().DetermineType(type, 1), code);

    // Octet strings select the Base64 encoding.
    QString octet = QStringLiteral("OCTET-STRING");
    f.engine.values().encoding = EditableValues::Encoding::None;
    QCOMPARE(f.engine.classifier().DetermineType(octet, 1), int(XmlType::OctetString));
    QCOMPARE(f.engine.values().encoding, EditableValues::Encoding::Base64);
    QVERIFY(f.engine.values().encodingEnabled);
}

void TestTypes::namesAndKeys()
{
    // Display name and template key differ for some codes: 6 shows "VisableString" but uses the
    // "IA5String" template, and 34 shows "TypeDef".
    QCOMPARE(TypeDisplayName(6), QStringLiteral("VisableString"));
    QCOMPARE(TemplateKeyFor(6), QStringLiteral("IA5String"));
    QCOMPARE(TemplateKeyFor(12), QStringLiteral("BIT STRING"));
    QCOMPARE(TemplateKeyFor(18), QStringLiteral("OCTET_STRING_RANGED"));
    QCOMPARE(TypeDisplayName(18), QStringLiteral("OCTET-STRING"));
    QCOMPARE(TemplateKeyFor(29), QStringLiteral("TypeDef_RANGED"));
    QCOMPARE(TemplateKeyFor(30), QStringLiteral("INTEGER_LONG"));
    QCOMPARE(TemplateKeyFor(31), QStringLiteral("INTEGER_UNSIGNED_LONG"));
    QCOMPARE(TemplateKeyFor(32), QStringLiteral("INTEGER_BIG"));
    QCOMPARE(TemplateKeyFor(33), QStringLiteral("TypeDef_COMPLEX"));
    QCOMPARE(TemplateKeyFor(34), QStringLiteral("TypeDef_SIMPLE_CONTENT"));
    QCOMPARE(TypeDisplayName(34), QStringLiteral("TypeDef"));
    // Codes outside the table, such as 35 and -1, give an empty string.
    QCOMPARE(TypeDisplayName(35), QString());
    QCOMPARE(TemplateKeyFor(-1), QString());
    // IsComplexType ignores surrounding spaces and rejects "SEQUENCE OF". IsEnumType accepts only
    // the hyphenated "BIT-STRING".
    QVERIFY(IsComplexType(QStringLiteral(" SET ")));
    QVERIFY(!IsComplexType(QStringLiteral("SEQUENCE OF")));
    QVERIFY(IsEnumType(QStringLiteral("BIT-STRING")));
    QVERIFY(!IsEnumType(QStringLiteral("BIT STRING")));
}

void TestTypes::missingTemplate()
{
    EngineFixture f;
    // A missing key yields an XML comment naming it, so the gap shows inside the generated schema
    // instead of stopping conversion.
    QCOMPARE(f.engine.state().templates.GetXMLTemplate(QStringLiteral("No'Such")),
             QStringLiteral("<!-- No Record found for XML template: No'Such Correct this by adding a record with this keyword. -->"));
    // A row whose text is Null.
    QTemporaryDir dir;
    const QString control = dir.filePath(QStringLiteral("Tessera_Settings.mdb"));
    // The database is copied so that the inserted row leaves the file in the program directory
    // unchanged. The copy is made owner-writable before it is opened.
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb"), control));
    QFile::setPermissions(control, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The enclosing block ends this Database's lifetime before TemplateStore opens the same
        // file.
        db::Database database = db::Database::open(control);
        QSqlQuery q(database.connection()->database());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO XML_Templates (tag, text) VALUES ('Nulled', NULL)")));
    }
    TemplateStore store(control);
    // A row whose text is Null gives a different comment from a key with no row.
    QCOMPARE(store.GetXMLTemplate(QStringLiteral("Nulled")),
             QStringLiteral("<!-- No ENTRY for the record: Nulled  Please provide a template match to use in db -->"));

    // Every key the classification can produce has a row.
    for (int code = 0; code <= 29; ++code)
        QVERIFY2(!f.engine.state().templates.GetXMLTemplate(TemplateKeyFor(code)).startsWith(QStringLiteral("<!-- No Record")),
                 qPrintable(TemplateKeyFor(code)));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestTypes)
#include "tst_types.moc"
