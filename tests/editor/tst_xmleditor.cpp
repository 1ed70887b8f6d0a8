// The XML editor window over a registry table: loading, editing, saving and moving.
#include "EditorFixture.h"
#include "XmlRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace tessera;
using namespace tessera::editor;
using namespace tessera::editor::testing;
using namespace Qt::StringLiterals;

namespace {

// Fills the three columns every row needs; more is applied last, so it can add columns or replace
// these three.
Entry element(const QString &name, const QString &type, const QVariantMap &more = {})
{
    Entry e{{u"DESCRIPTIVE-NAME"_s, name + u"_quantity"_s}, {u"ASN1-NAME"_s, name}, {u"DATA-TYPE"_s, type}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

// A fixed fragment standing for hand-kept XML: finding it unchanged shows that a row was not
// rebuilt.
const QString HandXml = u"<xsd:simpleType name=\"Hand\"><!-- kept by hand --></xsd:simpleType>"_s;

// Rows 1 to 3 are Speed, Heading and LaneCount; none has any XML columns yet.
QList<Entry> threeElements()
{
    return {element(u"Speed"_s, u"INTEGER (0..8191)"_s), element(u"Heading"_s, u"INTEGER (0..28800)"_s),
            element(u"LaneCount"_s, u"INTEGER (0..15)"_s)};
}

} // namespace

// Qt Test runs the slots in the order declared, each data slot feeding the slot after it; each
// test builds its own fixture, so no state passes between tests.
class TestXmlEditor : public QObject {
    Q_OBJECT
private slots:
    void readsARow_data();
    void readsARow();
    void savedColumns();
    void nullSchemaIsCreatedOnOpen();
    void lockedRowKeepsItsXml();
    void typingIsAHandEdit();
    void movesWrapAround_data();
    void movesWrapAround();
    void leavingAChangedRow_data();
    void leavingAChangedRow();
    void readOnlyNeverWrites();
    void singleRecordView();
    void browserWritesScrapFile();
    void bitStringTypeNameAfterBuild();
    void failedSaveStoresNothing();
    void rowWithoutAsnNameGetsNoOtherFragment();
    void rememberedPlace();
    void reprocessAll();
    void reprocessAllAnsweredNo();
    void reprocessStopsOnAnError();
    void restoreAfterNone();
};

void TestXmlEditor::readsARow_data()
{
    // Each row is read as a map from column name to value; messages and readOnly are the two flags
    // passed to readXmlRecord.
    QTest::addColumn<Entry>("row");
    QTest::addColumn<bool>("messages");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("asn");
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("typeName");

    // Every case but one starts from a stored fragment and base type, which is why typeName is
    // INTEGER there.
    const Entry stored{{u"XML-SCHEMA"_s, HandXml}, {u"BASE-TYPE"_s, u"INTEGER"_s}};
    // Takes e by value, so each case gets its own copy with more laid over it.
    auto with = [](Entry e, const Entry &more) {
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            e.insert(it.key(), it.value());
        return e;
    };
    // The ASN text is name, " ::= ", type, a space and rule, so an empty rule leaves a trailing
    // space ("X ::=  BOOLEAN ") and an empty type puts three spaces before the body.
    QTest::newRow("type and rule")
        << with(stored, {{u"ASN1-NAME"_s, u"Speed"_s}, {u"DATA-TYPE"_s, u"INTEGER"_s}, {u"VALID-VALUE-RULE"_s, u"(0..10)"_s}})
        << false << false << u"Speed ::=  INTEGER (0..10)"_s << u"INTEGER"_s << true << HandXml << u"INTEGER"_s;
    QTest::newRow("no type, no rule, a body")
        << with(stored, {{u"ASN1-NAME"_s, u"X"_s}, {u"MESSAGE-BODY"_s, u"SEQUENCE {}"_s}})
        << false << false << u"X ::=   SEQUENCE {}"_s << QString() << true << HandXml << u"INTEGER"_s;
    // OVERWRITE-XML 0 locks the row, so autoUpdate is off.
    QTest::newRow("locked")
        << with(stored, {{u"ASN1-NAME"_s, u"X"_s}, {u"DATA-TYPE"_s, u"BOOLEAN"_s}, {u"OVERWRITE-XML"_s, 0}})
        << false << false << u"X ::=  BOOLEAN "_s << u"BOOLEAN"_s << false << HandXml << u"INTEGER"_s;
    // Read-only mode turns autoUpdate off even on an unlocked row.
    QTest::newRow("read-only never updates")
        << with(stored, {{u"ASN1-NAME"_s, u"X"_s}, {u"DATA-TYPE"_s, u"BOOLEAN"_s}, {u"OVERWRITE-XML"_s, 1}})
        << false << true << u"X ::=  BOOLEAN "_s << u"BOOLEAN"_s << false << HandXml << u"INTEGER"_s;
    // With no fragment stored, autoUpdate is on despite the lock and read-only mode; typeName is
    // Unknown because no BASE-TYPE is set.
    QTest::newRow("no fragment yet: updated even when locked and read-only")
        << Entry{{u"ASN1-NAME"_s, u"X"_s}, {u"DATA-TYPE"_s, u"BOOLEAN"_s}, {u"OVERWRITE-XML"_s, 0}}
        << false << true << u"X ::=  BOOLEAN "_s << u"BOOLEAN"_s << true << NoXmlYet << u"Unknown"_s;
    // With messages set the data type shows as DF, and the type word and body are joined by one
    // space.
    QTest::newRow("frame: type word and braces")
        << with(stored, {{u"ASN1-NAME"_s, u"F"_s}, {u"DATA-TYPE"_s, u"SEQUENCE"_s}, {u"MESSAGE-BODY"_s, u"{ a A }"_s}})
        << true << false << u"F ::=  SEQUENCE { a A }"_s << u"DF"_s << true << HandXml << u"INTEGER"_s;
    // A body that already opens with the type word gives the same text, so the word is not
    // doubled.
    QTest::newRow("frame: the body holds the type word")
        << with(stored, {{u"ASN1-NAME"_s, u"F"_s}, {u"DATA-TYPE"_s, u"SEQUENCE"_s}, {u"MESSAGE-BODY"_s, u"SEQUENCE { a A }"_s}})
        << true << false << u"F ::=  SEQUENCE { a A }"_s << u"DF"_s << true << HandXml << u"INTEGER"_s;
    // No type and no body: the text ends in a placeholder comment.
    QTest::newRow("frame without body")
        << with(stored, {{u"ASN1-NAME"_s, u"F"_s}}) << true << false << u"F ::=  -- No Body Present"_s << u"DF"_s
        << true << HandXml << u"INTEGER"_s;
}

void TestXmlEditor::readsARow()
{
    QFETCH(Entry, row);
    QFETCH(bool, messages);
    QFETCH(bool, readOnly);
    // The lambda captures row by reference, which holds because the view is built before row goes
    // out of scope; a column not in the row yields an empty QVariant.
    const XmlRecordView view = readXmlRecord([&row](const QString &c) { return row.value(c); }, messages, readOnly);
    // Each case has an ASN1-NAME, so every view has ASN text.
    QVERIFY(view.hasAsn);
    QTEST(view.asnText, "asn");
    QTEST(view.recordDataType, "dataType");
    QTEST(view.autoUpdate, "autoUpdate");
    QTEST(view.xmlText, "xml");
    QTEST(view.typeName, "typeName");
}

void TestXmlEditor::savedColumns()
{
    // Texts are trimmed of blank-like characters and folded to plain characters; empty ones
    // are Null, except the timestamp.
    const XmlColumns c = xmlColumnsToSave(u" \u00A0BIT-STRING\t"_s, false, u"\r\n<a>\u201Cx\u201D</a>\r\n"_s, QString(), QString());
    QCOMPARE(c.baseType, QVariant(u"BIT-STRING"_s));
    QCOMPARE(c.overwrite, QVariant(false));
    QCOMPARE(c.schema, QVariant(u"<a>\"x\"</a>"_s));
    // An empty tag is stored as Null.
    QVERIFY(c.tag.isNull());
    QCOMPARE(c.timestamp, QVariant(QString()));
    QVERIFY(!c.timestamp.isNull());
    // A schema of only spaces becomes Null too.
    QVERIFY(xmlColumnsToSave(QString(), true, u"  "_s, u"T"_s, u"t"_s).schema.isNull());
}

void TestXmlEditor::nullSchemaIsCreatedOnOpen()
{
    EditorFixture f(threeElements());
    // Row 2 has no fragment, so opening builds one from INTEGER (0..28800), giving maxInclusive
    // 28800, and marks the row changed.
    XmlEditWindow &w = f.open(2);
    QVERIFY(f.find<QCheckBox>(u"ckAutoUpdate"_s)->isChecked());
    const QString xml = f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText();
    QVERIFY2(xml.contains(u"<xsd:simpleType name=\"Heading\">"_s), qPrintable(xml));
    QVERIFY2(xml.contains(u"<xsd:maxInclusive value=\"28800\"/>"_s), qPrintable(xml));
    QVERIFY(w.xmlChanged());
    QCOMPARE(w.windowTitle(), u"Editing XML of record 2 of 3"_s);
    // Nothing is stored until Save.
    QVERIFY(f.stored(u"XML-SCHEMA"_s).at(1).isNull());
    QTest::mouseClick(f.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    // Stored with the registry's CR LF line ends, trimmed.
    QCOMPARE(f.stored(u"XML-SCHEMA"_s).at(1).toString(), QString(xml).replace(u"\n"_s, u"\r\n"_s).trimmed());
    QVERIFY(f.stored(u"XML-SCHEMA"_s).at(1).toString().contains(u"\">\r\n"_s));
    // After Save the row is unlocked with 1, the tag is the name, the base type comes from the
    // type combo, and Revert is off because nothing differs from storage.
    QCOMPARE(f.stored(u"OVERWRITE-XML"_s).at(1).toInt(), 1);
    QCOMPARE(f.stored(u"XML-TAG"_s).at(1).toString(), u"Heading"_s);
    QCOMPARE(f.stored(u"BASE-TYPE"_s).at(1).toString(), f.find<QComboBox>(u"cbXMLtypes"_s)->currentText());
    QVERIFY(!f.find<QPushButton>(u"cmdRevert"_s)->isEnabled());
}

void TestXmlEditor::lockedRowKeepsItsXml()
{
    QList<Entry> rows = threeElements();
    rows[0].insert(u"XML-SCHEMA"_s, HandXml);
    rows[0].insert(u"OVERWRITE-XML"_s, 0);
    EditorFixture f(rows);
    // A No is queued before opening and again before Back, so any Save question is answered No;
    // the final check then shows nothing was written.
    f.dialogs.queueAnswer(UserDialogs::Answer::No);
    XmlEditWindow &w = f.open(1);
    // Row 1 is locked, so its stored fragment is shown and not rebuilt.
    QCOMPARE(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText(), HandXml);
    QVERIFY(!f.find<QCheckBox>(u"ckAutoUpdate"_s)->isChecked());
    QVERIFY(!w.xmlChanged());
    // Away and back: loaded again, still as stored.
    f.find<QCheckBox>(u"ckAutoSave"_s)->setChecked(false);
    QTest::mouseClick(f.find<QPushButton>(u"cmdForward"_s), Qt::LeftButton); // row 2 is created, unsaved
    f.dialogs.queueAnswer(UserDialogs::Answer::No);
    QTest::mouseClick(f.find<QPushButton>(u"cmdBack"_s), Qt::LeftButton);
    QCOMPARE(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText(), HandXml);
    // Row 2's built fragment was discarded, so rows 2 and 3 stay Null.
    QCOMPARE(f.storedTexts(u"XML-SCHEMA"_s), (QStringList{HandXml, u"<Null>"_s, u"<Null>"_s}));
}

void TestXmlEditor::typingIsAHandEdit()
{
    QList<Entry> rows = threeElements();
    rows[0].insert(u"XML-SCHEMA"_s, HandXml);
    // Unlocked with a stored fragment, so automatic update starts on.
    rows[0].insert(u"OVERWRITE-XML"_s, 1);
    EditorFixture f(rows);
    XmlEditWindow &w = f.open(1);
    auto *xml = f.find<QPlainTextEdit>(u"txXML"_s);
    QVERIFY(f.find<QCheckBox>(u"ckAutoUpdate"_s)->isChecked());
    xml->moveCursor(QTextCursor::End);
    QTest::keyClicks(xml, u"<!-- mine -->"_s);
    // Typing into the XML turns automatic update off, marks the row changed, enables Revert and
    // fills the time label.
    QVERIFY(!f.find<QCheckBox>(u"ckAutoUpdate"_s)->isChecked());
    QVERIFY(w.xmlChanged());
    QVERIFY(f.find<QPushButton>(u"cmdRevert"_s)->isEnabled());
    QVERIFY(!f.find<QLabel>(u"lbXML_Timestamp"_s)->text().isEmpty());
    QTest::mouseClick(f.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    // Saving a hand edit locks the row with OVERWRITE-XML 0, which keeps it from being rebuilt
    // when it is loaded again.
    QCOMPARE(f.stored(u"OVERWRITE-XML"_s).at(0).toInt(), 0);
    QVERIFY(f.stored(u"XML-SCHEMA"_s).at(0).toString().endsWith(u"<!-- mine -->"_s));
    // Loaded again, the hand edit is kept and not rebuilt.
    QTest::mouseClick(f.find<QPushButton>(u"cmdRevert"_s), Qt::LeftButton);
    QVERIFY(xml->toPlainText().endsWith(u"<!-- mine -->"_s));
}

void TestXmlEditor::movesWrapAround_data()
{
    // Positions are 1-based: Next on row 3 goes to 1 and Back on row 1 goes to 3.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("name");
    QTest::newRow("next on the last row") << 3 << u"cmdForward"_s << 1 << u"Speed"_s;
    QTest::newRow("last on the first row") << 1 << u"cmdBack"_s << 3 << u"LaneCount"_s;
    QTest::newRow("next in the middle") << 2 << u"cmdForward"_s << 3 << u"LaneCount"_s;
}

void TestXmlEditor::movesWrapAround()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, end);
    QFETCH(QString, name);
    EditorFixture f(threeElements());
    XmlEditWindow &w = f.open(start);
    // Always Save is on, so the row left behind, whose fragment was built on opening, is stored
    // without a question.
    f.find<QCheckBox>(u"ckAutoSave"_s)->setChecked(true);
    QTest::mouseClick(f.find<QPushButton>(button), Qt::LeftButton);
    QCOMPARE(f.rows.absolutePosition(), qint64(end));
    QCOMPARE(w.windowTitle(), u"Editing XML of record %1 of 3"_s.arg(end));
    // Both panes show the row reached: its ASN text and a fragment carrying its name.
    QVERIFY(f.find<QPlainTextEdit>(u"txASN"_s)->toPlainText().startsWith(name + u" ::=  INTEGER"_s));
    QVERIFY(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText().contains(u"name=\""_s + name + u'"'));
    // Always Save stored the row that was left, without a question.
    QVERIFY(f.dialogs.messages.isEmpty());
    // start - 1 turns the 1-based row into the index of the stored list.
    QVERIFY(f.stored(u"XML-SCHEMA"_s).at(start - 1).toString().contains(u"<xsd:simpleType"_s));
}

void TestXmlEditor::leavingAChangedRow_data()
{
    // An empty button stands for pressing Escape.
    QTest::addColumn<QString>("button");
    QTest::addColumn<UserDialogs::Answer>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("next, no") << u"cmdForward"_s << UserDialogs::Answer::No << false;
    QTest::newRow("next, yes") << u"cmdForward"_s << UserDialogs::Answer::Yes << true;
    QTest::newRow("cancel, no") << u"cmdCancel"_s << UserDialogs::Answer::No << false;
    QTest::newRow("cancel, yes") << u"cmdCancel"_s << UserDialogs::Answer::Yes << true;
    QTest::newRow("escape, yes") << QString() << UserDialogs::Answer::Yes << true;
}

void TestXmlEditor::leavingAChangedRow()
{
    QFETCH(QString, button);
    QFETCH(UserDialogs::Answer, answer);
    QFETCH(bool, stored);
    QList<Entry> rows = threeElements();
    rows[0].insert(u"XML-SCHEMA"_s, HandXml);
    // Rows 1 and 2 are locked with a stored fragment, so nothing is built on opening or arriving;
    // only the typed "x" makes a change, so exactly one question follows.
    rows[0].insert(u"OVERWRITE-XML"_s, 0);
    rows[1].insert(u"XML-SCHEMA"_s, HandXml);
    rows[1].insert(u"OVERWRITE-XML"_s, 0);
    EditorFixture f(rows);
    f.open(1);
    QTest::keyClicks(f.find<QPlainTextEdit>(u"txXML"_s), u"x"_s);
    f.dialogs.queueAnswer(answer);
    if (button.isEmpty())
        QTest::keyClick(f.window.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(f.find<QPushButton>(button), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages.first().title, u"Save Changes..."_s);
    QCOMPARE(f.dialogs.messages.first().text, u"Save the changes made to the XML of this record?"_s);
    QCOMPARE(f.dialogs.messages.first().buttons, UserDialogs::Buttons::YesNo);
    // The stored fragment differs from HandXml exactly when the answer was Yes.
    QCOMPARE(f.stored(u"XML-SCHEMA"_s).at(0).toString() != HandXml, stored);
    // Next moves on to row 2 whichever answer was given.
    if (button == u"cmdForward"_s)
        QCOMPARE(f.rows.absolutePosition(), qint64(2));
}

void TestXmlEditor::readOnlyNeverWrites()
{
    QList<Entry> rows = threeElements();
    rows[1].insert(u"XML-SCHEMA"_s, HandXml);
    EditorFixture f(rows);
    // The second argument opens the window read-only.
    XmlEditWindow &w = f.open(2, true);
    QCOMPARE(w.windowTitle(), u"Viewing XML of record 2 of 3"_s);
    QCOMPARE(f.find<QLabel>(u"lbStatus"_s)->text(), u"Read Only Mode, any changes will be discarded."_s);
    // Every button that could write or resize is disabled, and the update and save boxes are
    // hidden and unchecked.
    for (const QString &name : {u"cmdSave"_s, u"cmdUpdate"_s, u"cmdReprocessAll"_s, u"cmdExpand"_s})
        QVERIFY2(!f.find<QPushButton>(name)->isEnabled(), qPrintable(name));
    QVERIFY(f.find<QCheckBox>(u"ckAutoUpdate"_s)->isHidden());
    QVERIFY(!f.find<QCheckBox>(u"ckAutoUpdate"_s)->isChecked());
    QVERIFY(f.find<QCheckBox>(u"ckAutoSave"_s)->isHidden());
    QVERIFY(f.find<QPlainTextEdit>(u"txXML"_s)->isReadOnly());
    QVERIFY(f.find<QScrollBar>(u"VScrollArray"_s)->isHidden());
    QCOMPARE(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText(), HandXml);
    // The read-only window stays 640 wide; rememberedPlace expects 867 once expanded.
    QCOMPARE(w.width(), 640);
    // A row without a fragment is converted for viewing; leaving and closing store nothing.
    QTest::mouseClick(f.find<QPushButton>(u"cmdForward"_s), Qt::LeftButton);
    QVERIFY(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText().contains(u"name=\"LaneCount\""_s));
    QTest::mouseClick(f.find<QPushButton>(u"cmdCancel"_s), Qt::LeftButton);
    QVERIFY(f.dialogs.messages.isEmpty());
    // Nothing is stored: row 2 keeps HandXml and every OVERWRITE-XML stays Null.
    QCOMPARE(f.storedTexts(u"XML-SCHEMA"_s), (QStringList{u"<Null>"_s, HandXml, u"<Null>"_s}));
    QCOMPARE(f.storedTexts(u"OVERWRITE-XML"_s), (QStringList{u"<Null>"_s, u"<Null>"_s, u"<Null>"_s}));
}

void TestXmlEditor::singleRecordView()
{
    QList<Entry> rows = threeElements();
    rows[1].insert(u"XML-SCHEMA"_s, HandXml);
    rows[1].insert(u"OVERWRITE-XML"_s, 0);
    EditorFixture f(rows);
    // The third argument opens a single record view, which disables moving and reprocessing but
    // still allows Save.
    f.open(2, false, true);
    QCOMPARE(f.find<QLabel>(u"lbState"_s)->text(), u"Single Record View"_s);
    for (const QString &name : {u"cmdForward"_s, u"cmdBack"_s, u"cmdReprocessAll"_s})
        QVERIFY2(!f.find<QPushButton>(name)->isEnabled(), qPrintable(name));
    QVERIFY(f.find<QPushButton>(u"cmdSave"_s)->isEnabled());
}

void TestXmlEditor::browserWritesScrapFile()
{
    QList<Entry> rows = threeElements();
    rows[0].insert(u"XML-SCHEMA"_s, u"no markup here"_s);
    rows[0].insert(u"OVERWRITE-XML"_s, 0);
    EditorFixture f(rows);
    f.open(1);
    // The browser button is off while the text holds no markup; replacing it with an xsd element
    // turns it on.
    auto *browser = f.find<QPushButton>(u"cmdBrowser"_s);
    QVERIFY(!browser->isEnabled());
    auto *xml = f.find<QPlainTextEdit>(u"txXML"_s);
    xml->selectAll();
    QTest::keyClicks(xml, u"<xsd:element name=\"a&b\"/>"_s);
    QVERIFY(browser->isEnabled());
    QTest::mouseClick(browser, Qt::LeftButton);
    // The preview goes to scrap.xml in the fixture folder and is handed to the shell with no
    // program set.
    const QString scrap = f.folder.dir.filePath(u"scrap.xml"_s);
    QCOMPARE(f.dialogs.shellCalls.size(), 1);
    QCOMPARE(f.dialogs.shellCalls.first().file, scrap);
    QVERIFY(!f.dialogs.shellCalls.first().program);
    QFile file(scrap);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The file opens with an XML declaration, names the entry's descriptive name in a comment, and
    // puts the fragment just before the closing xsd:schema tag and a final CR LF.
    QVERIFY2(text.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s), qPrintable(text));
    QVERIFY(text.contains(u"<!-- Exporting entry: Speed_quantity at "_s));
    QVERIFY(text.contains(u"<xsd:element name=\"a&b\"/></xsd:schema>\r\n"_s));
}

void TestXmlEditor::bitStringTypeNameAfterBuild()
{
    // The ASN.1 type is written with a space; the type combo and the stored BASE-TYPE use the
    // hyphenated BIT-STRING.
    EditorFixture f({element(u"Lights"_s, u"BIT STRING"_s,
                             {{u"VALID-VALUE-RULE"_s, u"{ lowBeam (0), highBeam (1), fog (2) }"_s}})});
    f.open(1);
    QCOMPARE(f.find<QComboBox>(u"cbXMLtypes"_s)->currentText(), u"BIT-STRING"_s);
    QTest::mouseClick(f.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    QCOMPARE(f.stored(u"BASE-TYPE"_s).at(0).toString(), u"BIT-STRING"_s);
}

void TestXmlEditor::failedSaveStoresNothing()
{
    EditorFixture f(threeElements());
    XmlEditWindow &w = f.open(1);
    // The trigger aborts every update of DEs, so Save fails inside the database with the text
    // refused.
    f.registry.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON DEs BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    QTest::mouseClick(f.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages.first().text.contains(u"refused"_s), qPrintable(f.dialogs.messages.first().text));
    QVERIFY(f.dialogs.messages.first().text.contains(u"Error "_s));
    // Neither column is stored, so a failed save writes no part of the row, and the row stays
    // changed.
    QVERIFY(f.stored(u"XML-SCHEMA"_s).at(0).isNull());
    QVERIFY(f.stored(u"XML-TAG"_s).at(0).isNull());
    QVERIFY(w.xmlChanged());
    // Next refuses to leave a row it could not save.
    f.find<QCheckBox>(u"ckAutoSave"_s)->setChecked(true);
    QTest::mouseClick(f.find<QPushButton>(u"cmdForward"_s), Qt::LeftButton);
    // With Always Save on, Next tries to save, fails, and stays on row 1.
    QCOMPARE(f.rows.absolutePosition(), qint64(1));
    // Once the file takes writes again, the row is saved whole.
    f.registry.exec(u"DROP TRIGGER refuse"_s);
    QTest::mouseClick(f.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    QVERIFY(f.stored(u"XML-SCHEMA"_s).at(0).toString().contains(u"name=\"Speed\""_s));
    QCOMPARE(f.stored(u"XML-TAG"_s).at(0).toString(), u"Speed"_s);
}

void TestXmlEditor::rowWithoutAsnNameGetsNoOtherFragment()
{
    QList<Entry> rows = threeElements();
    // Row 2 has no name to build from.
    rows[1].remove(u"ASN1-NAME"_s);
    EditorFixture f(rows);
    f.open(1);
    f.find<QCheckBox>(u"ckAutoSave"_s)->setChecked(true);
    QTest::mouseClick(f.find<QPushButton>(u"cmdForward"_s), Qt::LeftButton);
    QCOMPARE(f.find<QPlainTextEdit>(u"txASN"_s)->toPlainText(), QString());
    QTest::mouseClick(f.find<QPushButton>(u"cmdForward"_s), Qt::LeftButton);
    // Leaving row 2 with Always Save on stores it; its fragment must not be row 1's carried over.
    QVERIFY(!f.stored(u"XML-SCHEMA"_s).at(1).toString().contains(u"Speed"_s));
}

void TestXmlEditor::rememberedPlace()
{
    // The fixture keeps f.place across windows, so the second open sees what the first window
    // stored.
    EditorFixture f(threeElements());
    {
        // The braces end use of the first window's reference before open is called again.
        XmlEditWindow &w = f.open(1);
        QCOMPARE(f.find<QPushButton>(u"cmdExpand"_s)->text(), u"Expand"_s);
        QTest::mouseClick(f.find<QPushButton>(u"cmdExpand"_s), Qt::LeftButton);
        QCOMPARE(f.find<QPushButton>(u"cmdExpand"_s)->text(), u"Shrink"_s);
        // Expand widens the window to 867 and relabels the button Shrink.
        QCOMPARE(w.width(), 867);
        w.move(120, 90);
        // Always Save lets Cancel close the window without a question.
        f.find<QCheckBox>(u"ckAutoSave"_s)->setChecked(true);
        QTest::mouseClick(f.find<QPushButton>(u"cmdCancel"_s), Qt::LeftButton);
    }
    // Closing stored the window's place, including the expanded state.
    QVERIFY(f.place.remembered());
    QVERIFY(f.place.expanded);
    XmlEditWindow &again = f.open(1);
    QCOMPARE(again.width(), 867);
    QCOMPARE(again.pos(), QPoint(120, 90));
    QCOMPARE(f.find<QPushButton>(u"cmdExpand"_s)->text(), u"Shrink"_s);
}

// Ten rows, the 2nd, 5th and 9th locked with a hand-made fragment; the 4th has a tag of its own.
QList<Entry> tenRows()
{
    QList<Entry> rows;
    for (int i = 1; i <= 10; ++i) {
        // Row i is Item i with range 0..i*10, so Item3 gets INTEGER (0..30) and its fragment
        // maxInclusive 30.
        Entry e = element(u"Item%1"_s.arg(i), u"INTEGER (0..%1)"_s.arg(i * 10));
        // Locked rows carry hand values in all five XML columns, so the tests can show that none
        // of them changed.
        if (i == 2 || i == 5 || i == 9) {
            e.insert(u"XML-SCHEMA"_s, HandXml + QString::number(i));
            e.insert(u"OVERWRITE-XML"_s, 0);
            e.insert(u"XML-TIMESTAMP"_s, u"1/2/2003 4:05:06 AM"_s);
            e.insert(u"BASE-TYPE"_s, u"Hand"_s);
            e.insert(u"XML-TAG"_s, u"HandTag"_s);
        }
        // A tag of its own on an unlocked row; reprocessing must keep it as the fragment's name.
        if (i == 4)
            e.insert(u"XML-TAG"_s, u"Fourth"_s);
        // Unlocked with a stale fragment, so a reprocess must replace "old".
        if (i == 7) {
            e.insert(u"XML-SCHEMA"_s, u"old"_s);
            e.insert(u"OVERWRITE-XML"_s, 1);
        }
        rows.append(e);
    }
    return rows;
}

void TestXmlEditor::reprocessAll()
{
    EditorFixture f(tenRows());
    // Starting on the last row shows the window comes back to where it was once the run ends.
    XmlEditWindow &w = f.open(10);
    f.dialogs.queueAnswer(UserDialogs::Answer::Yes);
    // Debug is switched on before the run; it comes back unchecked afterwards and no debug
    // comments appear.
    f.find<QCheckBox>(u"ckDebug"_s)->setChecked(true);
    QTest::mouseClick(f.find<QPushButton>(u"cmdReprocessAll"_s), Qt::LeftButton);

    QCOMPARE(f.dialogs.messages.size(), 1);
    const RecordingDialogs::Shown &question = f.dialogs.messages.first();
    QCOMPARE(question.title, u"Are you sure?"_s);
    QVERIFY(question.text.startsWith(u"This will re-proces every XML entry in this table, \r\n"_s));
    QVERIFY(question.text.endsWith(u"will be lost.\r\nDo you wish to proceed?"_s));
    QCOMPARE(question.icon, UserDialogs::Icon::Question);
    QCOMPARE(question.buttons, UserDialogs::Buttons::YesNo);

    // The summary goes to lbState: 10 rows, any number of seconds, and the three locked rows 2, 5
    // and 9.
    QVERIFY(QRegularExpression(u"^10 Records \\(\\d+ seconds\\) with 3 locked\\.$"_s)
                .match(f.find<QLabel>(u"lbState"_s)->text())
                .hasMatch());
    QVERIFY(f.find<QLabel>(u"lbAutoProcess"_s)->isHidden());
    // runMode back at 0 and the progress label hidden show the run has finished.
    QCOMPARE(w.runMode(), 0);
    QCOMPARE(f.rows.absolutePosition(), qint64(10));
    QCOMPARE(w.windowTitle(), u"Editing XML of record 10 of 10"_s);
    QVERIFY(!f.find<QCheckBox>(u"ckDebug"_s)->isChecked());

    const QStringList schemas = f.storedTexts(u"XML-SCHEMA"_s);
    const QStringList tags = f.storedTexts(u"XML-TAG"_s);
    for (int i = 1; i <= 10; ++i) {
        const int r = i - 1;
        // Locked rows keep every column exactly as tenRows set them.
        if (i == 2 || i == 5 || i == 9) {
            QCOMPARE(schemas.at(r), HandXml + QString::number(i));
            QCOMPARE(tags.at(r), u"HandTag"_s);
            QCOMPARE(f.storedTexts(u"XML-TIMESTAMP"_s).at(r), u"1/2/2003 4:05:06 AM"_s);
            QCOMPARE(f.storedTexts(u"BASE-TYPE"_s).at(r), u"Hand"_s);
            QCOMPARE(f.storedTexts(u"OVERWRITE-XML"_s).at(r), u"0"_s);
            continue;
        }
        // Row 4's own tag names its fragment and the others use ItemN; row i's maximum is i*10, so
        // row 7 gets 70 in place of "old".
        const QString tag = i == 4 ? u"Fourth"_s : u"Item%1"_s.arg(i);
        QVERIFY2(schemas.at(r).startsWith(u"<xsd:simpleType name=\""_s + tag + u'"'), qPrintable(schemas.at(r)));
        QVERIFY2(schemas.at(r).contains(u"<xsd:maxInclusive value=\"%1\"/>"_s.arg(i * 10)), qPrintable(schemas.at(r)));
        QVERIFY(!schemas.at(r).contains(u"<!--"_s)); // debug comments were switched off
        QCOMPARE(tags.at(r), tag);
        QCOMPARE(f.storedTexts(u"OVERWRITE-XML"_s).at(r), u"1"_s);
    }
}

void TestXmlEditor::reprocessAllAnsweredNo()
{
    EditorFixture f(tenRows());
    // Row 7 is unlocked and holds a stale fragment.
    XmlEditWindow &w = f.open(7);
    const QString caption = w.windowTitle();
    const QString xml = f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText();
    const QStringList before = f.storedTexts(u"XML-SCHEMA"_s);
    // Answering No changes nothing: storage, caption, editor text, position, progress label and
    // run mode all stay as before.
    f.dialogs.queueAnswer(UserDialogs::Answer::No);
    QTest::mouseClick(f.find<QPushButton>(u"cmdReprocessAll"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.storedTexts(u"XML-SCHEMA"_s), before);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText(), xml);
    QCOMPARE(f.rows.absolutePosition(), qint64(7));
    QVERIFY(f.find<QLabel>(u"lbAutoProcess"_s)->isHidden());
    QCOMPARE(w.runMode(), 0);
}

void TestXmlEditor::reprocessStopsOnAnError()
{
    EditorFixture f(tenRows());
    XmlEditWindow &w = f.open(1);
    // The trigger refuses only Item6's update, the sixth row.
    f.registry.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON DEs WHEN OLD.\"ASN1-NAME\" = 'Item6' "
                    u"BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"_s);
    f.dialogs.queueAnswer(UserDialogs::Answer::Yes);
    QTest::mouseClick(f.find<QPushButton>(u"cmdReprocessAll"_s), Qt::LeftButton);
    // Two messages: the question, then the error naming the row and carrying the database's text.
    QCOMPARE(f.dialogs.messages.size(), 2);
    const QString text = f.dialogs.messages.at(1).text;
    QVERIFY2(text.startsWith(u"The re-processing stopped at the record Item6: "_s) && text.contains(u"disk trouble"_s),
             qPrintable(text));
    QCOMPARE(w.runMode(), 0);
    const QStringList schemas = f.storedTexts(u"XML-SCHEMA"_s);
    // Rows before the one that failed stay saved; it and the rows after it are as they were.
    QVERIFY(schemas.at(0).contains(u"name=\"Item1\""_s));
    QVERIFY(schemas.at(3).contains(u"name=\"Fourth\""_s));
    // Row 6 failed and stays Null; row 7 keeps "old" because the run stopped before it, while rows
    // 1 to 5 were stored as the run went.
    QCOMPARE(schemas.at(5), u"<Null>"_s);
    QCOMPARE(schemas.at(6), u"old"_s);
    // The window is usable for the next question-asking navigation.
    QTest::keyClicks(f.find<QPlainTextEdit>(u"txXML"_s), u"x"_s);
    f.dialogs.queueAnswer(UserDialogs::Answer::No);
    QTest::mouseClick(f.find<QPushButton>(u"cmdForward"_s), Qt::LeftButton);
    // After the stop, a changed row brings the Save question again, so the window has left its
    // run.
    QCOMPARE(f.dialogs.messages.last().title, u"Save Changes..."_s);
}

void TestXmlEditor::restoreAfterNone()
{
    // The rule gives 8191 as the maximum, and the text after "--" becomes the comment.
    EditorFixture f({element(u"Speed"_s, u"INTEGER"_s, {{u"VALID-VALUE-RULE"_s, u"(0..8191) -- units of 0.02 m/s"_s}})});
    f.open(1);
    auto *restore = f.find<QPushButton>(u"cmdRestore"_s);
    // Restore stays hidden until the name is changed to NONE.
    QVERIFY(restore->isHidden());
    QTest::mouseClick(f.find<QPushButton>(u"cmdParseAll"_s), Qt::LeftButton);
    auto *name = f.find<QLineEdit>(u"txName"_s);
    name->clear();
    QTest::keyClicks(name, u"NONE"_s);
    QVERIFY(!restore->isHidden());
    QTest::mouseClick(f.find<QPushButton>(u"cmdBuildAll"_s), Qt::LeftButton);
    // A NONE name builds no fragment, only the fixed sentence, and the tag becomes NONE.
    QCOMPARE(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText(), u"No XML will be written for this entry."_s);
    QCOMPARE(f.find<QLineEdit>(u"txTag"_s)->text(), u"NONE"_s);

    // Restore brings back the parsed name, tag, maximum and comment, rebuilds the fragment and
    // leaves Build All disabled.
    QTest::mouseClick(restore, Qt::LeftButton);
    QCOMPARE(name->text(), u"Speed"_s);
    QCOMPARE(f.find<QLineEdit>(u"txTag"_s)->text(), u"Speed"_s);
    QCOMPARE(f.find<QLineEdit>(u"txMaxValue"_s)->text(), u"8191"_s);
    QCOMPARE(f.find<QPlainTextEdit>(u"txComments"_s)->toPlainText(), u"units of 0.02 m/s"_s);
    QVERIFY(f.find<QPlainTextEdit>(u"txXML"_s)->toPlainText().contains(u"<xsd:"_s));
    QVERIFY(!f.find<QPushButton>(u"cmdBuildAll"_s)->isEnabled());
    QVERIFY(f.find<QLabel>(u"lbStatus"_s)->text().startsWith(u"Parsing ASN.1 for this entry...  Done."_s));
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestXmlEditor)
#include "tst_xmleditor.moc"
