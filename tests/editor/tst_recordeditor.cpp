// The record editor as a steward uses it: load, change, save, move, and what it must never do
// to a stored entry.
#include "RecordEditorFixture.h"
#include "TestMain.h"

#include <QCheckBox>

using namespace tessera;
using namespace tessera::editor;
using namespace tessera::editor::testing;

namespace {

// An entry that loads clean: a baseline, no "_" in its ASN.1 name.
Entry cleanEntry(const QString &name, const QString &kind = u"Data Element"_s)
{
    // The identifier and version are numbers, read back as "1500" and "2" in the registration
    // labels, and XML-TAG is "Tag-" plus the name, so each entry's held tag is predictable.
    return {{u"DESCRIPTIVE-NAME"_s, name},
            {u"ASN1-NAME"_s, name},
            {u"DATACONCEPT-TYPE"_s, kind},
            {u"CONFIGURATION-BASE-LINE"_s, u"IEEE 1489-1999"_s},
            {u"DATA-TYPE"_s, u"INTEGER"_s},
            {u"VALID-VALUE-RULE"_s, u"(0..255)"_s},
            {u"XML-TAG"_s, u"Tag-"_s + name},
            {u"DATACONCEPT-IDENTIFIER"_s, 1500},
            {u"DATACONCEPT-VERSION"_s, 2}};
}

// Takes the entry by value and returns it with one column set or replaced, so calls nest to change
// several columns.
Entry with(Entry entry, const QString &column, const QVariant &value)
{
    entry.insert(column, value);
    return entry;
}

} // namespace

class TestRecordEditor : public QObject {
    Q_OBJECT
private slots:
    void loadLogsWordLists();
    void cleanEntryLoadsClean();
    void defaultsMakeEntryDirty();
    void asnNameChangeClearsXmlTag_data();
    void asnNameChangeClearsXmlTag();
    void bodyMergedAndSavedIntoKindColumn_data();
    void bodyMergedAndSavedIntoKindColumn();
    void navigationWrapsAround();
    void navigationAsksToSave_data();
    void navigationAsksToSave();
    void entityTypeHidesAsnButSavesBody();
    void keywordChoice_data();
    void keywordChoice();
    void saveRoundTrip();
    void refusedValueStoresNothing();
    void readOnlyLocksEverything();
    void verboseAndPlaceRemembered();
    void activationReloadsAfterXmlEditor();
    void linkReportAsksBeforeReplacingChanges_data();
    void linkReportAsksBeforeReplacingChanges();
    void revertBringsBackStoredValues();
    void notReadyMessages_data();
    void notReadyMessages();
    void rawOpensRegistryFile();
};

void TestRecordEditor::loadLogsWordLists()
{
    RecordEditorFixture f({cleanEntry(u"Speed"_s)});
    // Opened read-only so the log ends with the read-only notice checked below.
    f.open(1, true);
    // The log text is compared exactly, spelling, spacing and CRLF line ends included, because the
    // main window's panel shows it as is.
    QVERIFY2(f.panel.startsWith(u"\r\nBuilding Primary Editing enviroment...    Loading the current Control Word "
                                "Lists (CWL)... \r\n    Menu CWL for: ASN_keywords... "_s),
             qPrintable(f.panel));
    // Each word-list table must have its own line in the log; only presence is checked here, not
    // order.
    for (const QString &table : {u"Classification_Scheme_Items"_s, u"Descriptive_Name_Context"_s,
                                 u"Data_Concept_Type"_s, u"Units"_s, u"Source"_s, u"RefValueDomain"_s,
                                 u"Config_Baseline"_s})
        QVERIFY2(f.panel.contains(u"\r\n    Menu CWL for: "_s + table + u"... "_s), qPrintable(table));
    QVERIFY(f.panel.endsWith(u" items added.\r\n    ... CWL menus set up.  Edit enviroment active.\r\n\r\n"
                             "Operating in READ-ONLY mode. No changes will be made to the data.\r\n"_s));
    // Headings of the units list are not offered; the kinds come in their order.
    auto *units = f.find<QComboBox>(u"cbUnits"_s);
    for (int i = 0; i < units->count(); ++i)
        QVERIFY(!units->itemText(i).startsWith(u"##"_s));
    QCOMPARE(f.find<QComboBox>(u"cbDataConceptType"_s)->itemText(0), u"Data Element"_s);
    // cbVaildASN holds the keyword list that keywordChoice picks from; INTEGER comes first.
    QCOMPARE(f.find<QComboBox>(u"cbVaildASN"_s)->itemText(0), u"INTEGER"_s);
}

void TestRecordEditor::cleanEntryLoadsClean()
{
    RecordEditorFixture f({cleanEntry(u"Alpha"_s), cleanEntry(u"Beta"_s)});
    // Opening at position 2 of two entries checks both the 1-based position and the "record 2 of
    // 2" title.
    RecordEditWindow &w = f.open(2);
    // Nothing in this entry needs correcting on load, so it starts clean and Save and Revert stay
    // disabled.
    QVERIFY(!w.isDirty());
    QVERIFY(!f.button(u"cmdSave"_s)->isEnabled());
    QVERIFY(!f.button(u"cmdRevert"_s)->isEnabled());
    QCOMPARE(w.windowTitle(), u"Editing record 2 of 2 a Data Element entry"_s);
    QCOMPARE(f.text(u"txASN_Name"_s), u"Beta"_s);
    QCOMPARE(f.text(u"lbREGID"_s), u"1500"_s);
    QCOMPARE(f.text(u"lbRegRev"_s), u"2"_s);
    QCOMPARE(f.text(u"lblASN_Body"_s), u"Valid Value Rule"_s);
    QCOMPARE(f.find<QComboBox>(u"cbVaildASN"_s)->currentText(), u"INTEGER"_s);
    // The user label shows the login name, and the next line makes sure that comparison is not
    // between two empty strings.
    QCOMPARE(f.text(u"lbToolUserName"_s), LoginName());
    QVERIFY(!LoginName().isEmpty());
    // Moving content into the body is on by default.
    QVERIFY(f.find<QCheckBox>(u"ckMoveContent"_s)->isChecked());
    // Leaving an unchanged entry asks nothing.
    f.click(u"cmdForward"_s);
    QVERIFY(f.dialogs.messages.isEmpty());
}

void TestRecordEditor::defaultsMakeEntryDirty()
{
    // An underscore in the ASN.1 name and a Null baseline are both corrected on load, which makes
    // the entry dirty before any typing.
    RecordEditorFixture f({with(with(cleanEntry(u"A"_s), u"ASN1-NAME"_s, u"Speed_Limit_Value"_s),
                                u"CONFIGURATION-BASE-LINE"_s, QVariant())});
    RecordEditWindow &w = f.open();
    QVERIFY(w.isDirty());
    QVERIFY(f.button(u"cmdSave"_s)->isEnabled());
    // Underscores are shown as hyphens, and the empty baseline takes the default from the list.
    QCOMPARE(f.text(u"txASN_Name"_s), u"Speed-Limit-Value"_s);
    QCOMPARE(f.text(u"cbConfigBaseline"_s), u"IEEE 1489-1999"_s);
    // The last change label shows the fixed clock in M/D/YYYY h:mm:ss AM/PM form.
    QCOMPARE(f.text(u"lbLastChange"_s), u"3/14/2026 3:09:26 PM"_s);
    // Answering No to the save prompt leaves the stored name with its underscores: corrections
    // made on load are not written unless the steward saves.
    f.dialogs.queueAnswer(UserDialogs::Answer::No);
    f.click(u"cmdForward"_s);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].title, u"Save Changes..."_s);
    QCOMPARE(f.dialogs.messages[0].text, u"Save the changes made to this record?"_s);
    QCOMPARE(f.storedTexts(u"ASN1-NAME"_s), QStringList{u"Speed_Limit_Value"_s});
}

void TestRecordEditor::asnNameChangeClearsXmlTag_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("storedTag");
    // A changed ASN.1 name clears the stored XML tag to Null; an unchanged name keeps the tag.
    QTest::newRow("name changed") << u"Other"_s << u"<Null>"_s;
    QTest::newRow("name kept") << QString() << u"Tag-Speed"_s;
}

void TestRecordEditor::asnNameChangeClearsXmlTag()
{
    QFETCH(QString, newName);
    QFETCH(QString, storedTag);
    RecordEditorFixture f({cleanEntry(u"Speed"_s)});
    f.open();
    // An empty newName means the ASN.1 name is left untouched.
    if (!newName.isEmpty())
        f.type(u"txASN_Name"_s, newName);
    // The description is changed in both rows so there is always something to save.
    f.type(u"txDescName"_s, u"Speed of travel"_s);
    f.click(u"cmdSave"_s);
    QCOMPARE(f.storedTexts(u"XML-TAG"_s), QStringList{storedTag});
    QCOMPARE(f.storedTexts(u"DESCRIPTIVE-NAME"_s), QStringList{u"Speed of travel"_s});
    // A successful save leaves the entry clean, so Save is disabled again.
    QVERIFY(!f.button(u"cmdSave"_s)->isEnabled());
}

void TestRecordEditor::bodyMergedAndSavedIntoKindColumn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bodyLabel");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedRule");
    QTest::addColumn<QString>("storedBody");
    // VALID-VALUE-RULE holds "stray", MESSAGE-BODY holds "SEQUENCE {a A}".
    QTest::newRow("data frame") << u"Data Frame"_s << u"ASN.1 Body"_s << u"SEQUENCE {a A} stray"_s << u"<Null>"_s
                                << u"SEQUENCE {a A} stray"_s;
    // For a value-rule kind the rule comes first and the body after, and saving writes the merged
    // text to VALID-VALUE-RULE with MESSAGE-BODY Null; other kinds put the body first and save it
    // into MESSAGE-BODY.
    QTest::newRow("value domain") << u"Value Domain"_s << u"Valid Value Rule"_s << u"stray SEQUENCE {a A}"_s
                                  << u"stray SEQUENCE {a A}"_s << u"<Null>"_s;
    // Kind matching is case-sensitive, so a lower-case "data element" is handled as a body kind.
    QTest::newRow("lower-case kind is not a value rule")
        << u"data element"_s << u"ASN.1 Body"_s << u"SEQUENCE {a A} stray"_s << u"<Null>"_s
        << u"SEQUENCE {a A} stray"_s;
    // A Null kind is handled as a value rule.
    QTest::newRow("empty kind is a value rule") << QString() << u"Valid Value Rule"_s << u"stray SEQUENCE {a A}"_s
                                                << u"stray SEQUENCE {a A}"_s << u"<Null>"_s;
}

void TestRecordEditor::bodyMergedAndSavedIntoKindColumn()
{
    QFETCH(QString, kind);
    QFETCH(QString, bodyLabel);
    QFETCH(QString, shown);
    QFETCH(QString, storedRule);
    QFETCH(QString, storedBody);
    Entry entry = cleanEntry(u"Frame"_s, kind);
    // An empty kind is stored as Null rather than as an empty string.
    entry.insert(u"DATACONCEPT-TYPE"_s, kind.isEmpty() ? QVariant() : QVariant(kind));
    entry.insert(u"VALID-VALUE-RULE"_s, u"stray"_s);
    entry.insert(u"MESSAGE-BODY"_s, u"SEQUENCE {a A}"_s);
    RecordEditorFixture f({entry});
    RecordEditWindow &w = f.open();
    QCOMPARE(f.text(u"txASN_Body"_s), shown);
    QCOMPARE(f.text(u"lblASN_Body"_s), bodyLabel);
    const bool valueRule = bodyLabel == u"Valid Value Rule"_s;
    // The type box, the keyword list and the move check box are shown only for value-rule kinds.
    QCOMPARE(f.shown(u"txASN_Type"_s), valueRule);
    QCOMPARE(f.shown(u"cbVaildASN"_s), valueRule);
    QCOMPARE(f.shown(u"ckMoveContent"_s), valueRule);
    // Merging the two columns on load does not make the entry dirty, so MarkDirty forces the save
    // that writes the merged text.
    QVERIFY(!w.isDirty());
    w.MarkDirty();
    f.click(u"cmdSave"_s);
    QCOMPARE(f.storedTexts(u"VALID-VALUE-RULE"_s), QStringList{storedRule});
    QCOMPARE(f.storedTexts(u"MESSAGE-BODY"_s), QStringList{storedBody});
}

void TestRecordEditor::navigationWrapsAround()
{
    RecordEditorFixture f({cleanEntry(u"One"_s), cleanEntry(u"Two"_s), cleanEntry(u"Three"_s, u"Data Frame"_s)});
    RecordEditWindow &w = f.open(3);
    QCOMPARE(w.windowTitle(), u"Editing record 3 of 3 a Data Frame entry"_s);
    // A link count set by hand must be cleared when the editor moves to another entry.
    f.find<QLabel>(u"lbLinkCnt"_s)->setText(u"7"_s);
    // Forward from the last entry wraps to the first, and Back from the first wraps to the last.
    f.click(u"cmdForward"_s);
    QCOMPARE(f.rows.absolutePosition(), 1);
    QCOMPARE(f.text(u"txDescName"_s), u"One"_s);
    QCOMPARE(w.windowTitle(), u"Editing record 1 of 3 a Data Element entry"_s);
    QCOMPARE(f.text(u"lbLinkCnt"_s), QString());
    f.click(u"cmdBack"_s);
    QCOMPARE(f.rows.absolutePosition(), 3);
    QCOMPARE(f.text(u"txDescName"_s), u"Three"_s);
    f.click(u"cmdBack"_s);
    QCOMPARE(f.text(u"txDescName"_s), u"Two"_s);
}

void TestRecordEditor::navigationAsksToSave_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("yes saves") << true;
    QTest::newRow("no drops the change") << false;
}

void TestRecordEditor::navigationAsksToSave()
{
    QFETCH(bool, save);
    RecordEditorFixture f({cleanEntry(u"One"_s), cleanEntry(u"Two"_s)});
    f.open();
    f.type(u"txDescName"_s, u"Changed name"_s);
    // The answer is queued before the click so that the save prompt takes it.
    f.dialogs.queueAnswer(save ? UserDialogs::Answer::Yes : UserDialogs::Answer::No);
    // Back from the first of two entries wraps to the second.
    f.click(u"cmdBack"_s);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.text(u"txDescName"_s), u"Two"_s);
    QCOMPARE(f.storedTexts(u"DESCRIPTIVE-NAME"_s),
             (QStringList{save ? u"Changed name"_s : u"One"_s, u"Two"_s}));
    // With either answer the editor arrives clean on the entry it moved to.
    QVERIFY(!f.window->isDirty());
}

void TestRecordEditor::entityTypeHidesAsnButSavesBody()
{
    RecordEditorFixture f({cleanEntry(u"Thing"_s)});
    RecordEditWindow &w = f.open();
    // A body typed while the kind is Data Element must still be saved after the kind changes.
    f.type(u"txASN_Body"_s, u"(1..9)"_s);
    const QStringList asnControls{u"txASN_Name"_s, u"txASN_Type"_s, u"txASN_Body"_s, u"lblASN_Name"_s,
                                  u"lblASN_Type"_s, u"lblASN_Body"_s, u"lbSeperator"_s, u"cbVaildASN"_s,
                                  u"ckMoveContent"_s, u"cmdEditASN"_s};
    for (const QString &name : asnControls)
        QVERIFY2(f.shown(name), qPrintable(name));
    // Verbose mode shows the kind combo box, which terse mode hides.
    f.click(u"cmdVerbose"_s);
    // Typing Entity Type as the kind hides every ASN.1 control listed above.
    f.type(u"cbDataConceptType"_s, u"Entity Type"_s);
    for (const QString &name : asnControls)
        QVERIFY2(!f.shown(name), qPrintable(name));
    QCOMPARE(w.windowTitle(), u"Editing record 1 of 1 a Entity Type entry"_s);
    QVERIFY(w.isValueRuleKind() == false);
    f.click(u"cmdSave"_s);
    // For a kind that is not a value rule, the body goes to MESSAGE-BODY and VALID-VALUE-RULE is
    // cleared to Null.
    QCOMPARE(f.storedTexts(u"DATACONCEPT-TYPE"_s), QStringList{u"Entity Type"_s});
    QCOMPARE(f.storedTexts(u"MESSAGE-BODY"_s), QStringList{u"(1..9)"_s});
    QCOMPARE(f.storedTexts(u"VALID-VALUE-RULE"_s), QStringList{u"<Null>"_s});
}

void TestRecordEditor::keywordChoice_data()
{
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("newType");
    QTest::addColumn<QString>("newBody");
    // Choosing a keyword replaces the data type with it; with move on, what followed the keyword
    // in the old type is put on its own line above the existing body.
    QTest::newRow("range moved") << u"INTEGER (0..255)"_s << u"INTEGER"_s << true << u"INTEGER"_s
                                 << u"(0..255)\n-- body"_s;
    QTest::newRow("not moved when cleared") << u"INTEGER (0..255)"_s << u"INTEGER"_s << false << u"INTEGER"_s
                                            << u"-- body"_s;
    // When the old type does not start with the chosen keyword, the whole old type moves into the
    // body.
    QTest::newRow("type without the keyword moved whole")
        << u"SEQUENCE OF Lane"_s << u"BOOLEAN"_s << true << u"BOOLEAN"_s << u"SEQUENCE OF Lane\n-- body"_s;
    // The match ignores the run of spaces between the keyword's words.
    QTest::newRow("keyword of two words") << u"OCTET  STRING (SIZE(4))"_s << u"OCTET STRING"_s << true
                                          << u"OCTET STRING"_s << u"(SIZE(4))\n-- body"_s;
    // The match ignores case, and a type that is only the keyword adds nothing to the body.
    QTest::newRow("nothing after the keyword") << u"integer"_s << u"INTEGER"_s << true << u"INTEGER"_s
                                               << u"-- body"_s;
}

void TestRecordEditor::keywordChoice()
{
    QFETCH(QString, dataType);
    QFETCH(QString, keyword);
    QFETCH(bool, move);
    QFETCH(QString, newType);
    QFETCH(QString, newBody);
    // The stored rule "-- body" is what any moved text is put in front of.
    RecordEditorFixture f({with(cleanEntry(u"K"_s), u"VALID-VALUE-RULE"_s, u"-- body"_s)});
    RecordEditWindow &w = f.open();
    f.type(u"txASN_Type"_s, dataType);
    // The check box is set directly; its value matters only once the keyword is chosen.
    f.find<QCheckBox>(u"ckMoveContent"_s)->setChecked(move);
    auto *list = f.find<QComboBox>(u"cbVaildASN"_s);
    const int index = list->findText(keyword);
    QVERIFY(index >= 0);
    // The handler is called with the index directly rather than through a click on the list.
    w.cbVaildASN_Click(index);
    QCOMPARE(f.text(u"txASN_Type"_s), newType);
    QCOMPARE(f.text(u"txASN_Body"_s), newBody);
    QCOMPARE(list->currentText(), keyword);
    QVERIFY(w.isDirty());
}

void TestRecordEditor::saveRoundTrip()
{
    Entry entry = cleanEntry(u"Round"_s);
    // A Null identifier and version are saved as 0.
    entry.insert(u"DATACONCEPT-IDENTIFIER"_s, QVariant());
    entry.insert(u"DATACONCEPT-VERSION"_s, QVariant());
    entry.insert(u"FADD-ID"_s, u"  F-12\t "_s);
    entry.insert(u"SUBMITTER-ORGANIZATION-NAME"_s, u"  Submitter  "_s);
    entry.insert(u"HARMONIZATION-NOTES"_s, u"\u201cnoted\u201d\r\nline two  "_s);
    entry.insert(u"LAST-CHANGE-USER"_s, u"jdoe"_s);
    RecordEditorFixture f({entry});
    f.open();
    f.click(u"cmdVerbose"_s);
    // Each value tests one cleanup rule on save. Surrounding spaces and tabs are trimmed, and a
    // text of blanks only becomes Null. Accented and typographic characters are reduced to plain
    // ones, and newlines in multi-line boxes are stored as CRLF.
    const QList<QPair<QString, QString>> typed = {
        {u"txDescName"_s, u"  Caf\u00e9 speed\t"_s},
        {u"txSynDescName"_s, u"   "_s},
        {u"cbSource"_s, u"SAE J2735 \u2013 2016 "_s},
        {u"cbDescNameContext"_s, u"context"_s},
        {u"cbClassName"_s, u"ITS"_s},
        {u"cbConfigBaseline"_s, u"Base"_s},
        {u"txDef"_s, u"The speed.\n\nIn km/h.  "_s},
        {u"txASN_Name"_s, u" Speed "_s},
        {u"txASN_Type"_s, u"INTEGER"_s},
        {u"txASN_Body"_s, u"(0..8191)\n"_s},
        {u"txKeywords"_s, u"speed, limit"_s},
        {u"txFormula"_s, QString()},
        {u"txRemarks"_s, u"\u2018quoted\u2019"_s},
        {u"cbUnits"_s, u"km/h"_s},
        {u"txUser"_s, u"ATIS"_s},
        {u"txView"_s, u"traveller"_s},
        {u"cbReferenceValueDomain"_s, u"Speed"_s},
    };
    for (const auto &[name, text] : typed)
        f.type(name, text);
    f.click(u"cmdSave"_s);

    // Columns with no typed value are checked too. FADD-ID loses its spaces but keeps its tab, and
    // the submitter name keeps its spaces. The notes lose curly quotes and trailing spaces, and
    // the last change user keeps its stored value while the date takes the fixed clock. XML-TAG is
    // Null because the ASN.1 name changed.
    const QList<QPair<QString, QString>> expected = {
        {u"FADD-ID"_s, u"F-12\t"_s},
        {u"DATACONCEPT-IDENTIFIER"_s, u"0"_s},
        {u"DATACONCEPT-VERSION"_s, u"0"_s},
        {u"REGISTRATION-STATUS"_s, u"<Null>"_s},
        {u"LAST-CHANGE-DATE"_s, u"2026-03-14 15:09:26"_s},
        {u"LAST-CHANGE-USER"_s, u"jdoe"_s},
        {u"SUBMITTER-ORGANIZATION-NAME"_s, u"  Submitter  "_s},
        {u"DESCRIPTIVE-NAME"_s, u"Cafe speed"_s},
        {u"SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT"_s, u"<Null>"_s},
        {u"source"_s, u"SAE J2735 # 2016"_s}, // an en dash has no plain form,
        {u"DESCRIPTIVE-NAME-CONTEXT"_s, u"context"_s},
        {u"CLASS-NAME"_s, u"ITS"_s},
        {u"CONFIGURATION-BASE-LINE"_s, u"Base"_s},
        {u"DEFINITION"_s, u"The speed.\r\n\r\nIn km/h."_s},
        {u"ASN1-NAME"_s, u"Speed"_s},
        {u"XML-TAG"_s, u"<Null>"_s},
        {u"DATA-TYPE"_s, u"INTEGER"_s},
        {u"VALID-VALUE-RULE"_s, u"(0..8191)"_s},
        {u"MESSAGE-BODY"_s, u"<Null>"_s},
        {u"Keyword"_s, u"speed, limit"_s},
        {u"Formula"_s, u"<Null>"_s},
        {u"REMARKS"_s, u"'quoted'"_s},
        {u"HARMONIZATION-NOTES"_s, u"\"noted\"\r\nline two"_s},
        {u"UNITS"_s, u"km/h"_s},
        {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
        {u"User"_s, u"ATIS"_s},
        {u"View"_s, u"traveller"_s},
        {u"REFERENCE-VALUE-DOMAIN"_s, u"Speed"_s},
    };
    for (const auto &[column, value] : expected)
        QCOMPARE(f.storedTexts(column), QStringList{value});
    // A complete save leaves the entry clean.
    QVERIFY(!f.window->isDirty());
}

void TestRecordEditor::refusedValueStoresNothing()
{
    // A file made elsewhere keeps UNITS as a whole number: "km/h" cannot go there.
    RecordEditorFixture f({cleanEntry(u"One"_s), cleanEntry(u"Two"_s)}, u"DEs"_s,
                          {{u"UNITS"_s, db::declaredTypeOf(db::dbInteger)}});
    RecordEditWindow &w = f.open();
    f.click(u"cmdVerbose"_s);
    f.type(u"txDescName"_s, u"Renamed"_s);
    f.type(u"cbUnits"_s, u"km/h"_s);
    // The save fails as a whole: neither the new name nor a change date is stored. The typed
    // values stay in the controls, and the entry stays dirty so Save can be tried again.
    f.click(u"cmdSave"_s);
    QCOMPARE(f.dialogs.messages.size(), 1);
    // The refusal is a single critical message that names the column it could not store.
    QVERIFY2(f.dialogs.messages[0].text.contains(u"UNITS"_s), qPrintable(f.dialogs.messages[0].text));
    QCOMPARE(f.dialogs.messages[0].icon, UserDialogs::Icon::Critical);
    QCOMPARE(f.storedTexts(u"DESCRIPTIVE-NAME"_s), (QStringList{u"One"_s, u"Two"_s}));
    QCOMPARE(f.storedTexts(u"LAST-CHANGE-DATE"_s), (QStringList{u"<Null>"_s, u"<Null>"_s}));
    QCOMPARE(f.text(u"txDescName"_s), u"Renamed"_s);
    QCOMPARE(f.text(u"cbUnits"_s), u"km/h"_s);
    QVERIFY(w.isDirty());
    QVERIFY(f.button(u"cmdSave"_s)->isEnabled());

    // Leaving without saving must not store what was taken before the refusal.
    f.dialogs.queueAnswer(UserDialogs::Answer::No);
    // Answering No on the way out drops the typed values, showing that nothing from the failed
    // save was left pending in the data source.
    f.click(u"cmdForward"_s);
    QCOMPARE(f.text(u"txDescName"_s), u"Two"_s);
    QCOMPARE(f.storedTexts(u"DESCRIPTIVE-NAME"_s), (QStringList{u"One"_s, u"Two"_s}));

    // Saving on the way out is refused the same way, and the entry stays.
    f.type(u"cbUnits"_s, u"m/s"_s);
    // Yes makes the save fail again, and the editor then stays on the second entry instead of
    // moving on.
    f.dialogs.queueAnswer(UserDialogs::Answer::Yes);
    f.click(u"cmdForward"_s);
    QCOMPARE(f.rows.absolutePosition(), 2);
    QCOMPARE(f.text(u"cbUnits"_s), u"m/s"_s);
    QCOMPARE(f.storedTexts(u"UNITS"_s), (QStringList{u"<Null>"_s, u"<Null>"_s}));
}

void TestRecordEditor::readOnlyLocksEverything()
{
    // The underscore in the ASN.1 name is corrected on load in edit mode; read-only shows it as
    // stored and leaves the entry clean.
    RecordEditorFixture f({with(with(cleanEntry(u"View"_s), u"ASN1-NAME"_s, u"A_B"_s), u"XML-TAG"_s, u"NONE"_s)});
    RecordEditWindow &w = f.open(1, true);
    QCOMPARE(w.windowTitle(), u"Viewing record 1 of 1 a Data Element entry"_s);
    QVERIFY(!w.isDirty());
    QCOMPARE(f.text(u"txASN_Name"_s), u"A_B"_s);
    QCOMPARE(f.button(u"cmdXML"_s)->text(), u"View XML"_s);
    // The save, revert and raw commands, the keyword list, the move check box and the helper
    // buttons are all hidden, while lbWarn is shown.
    for (const QString &name : {u"cmdSave"_s, u"cmdRevert"_s, u"cmdRaw"_s, u"cbVaildASN"_s, u"ckMoveContent"_s,
                                u"lbXMLstate"_s, u"cmdNameHelp"_s, u"cmdEditASN"_s, u"cmdEditDesc"_s,
                                u"cmdEditRemarks"_s})
        QVERIFY2(!f.shown(name), qPrintable(name));
    QVERIFY(f.shown(u"lbWarn"_s));
    // Every text box in the window's control lists is read-only, and every word-list combo is
    // disabled.
    for (QLineEdit *box : w.controls().lineEdits())
        QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
    for (QPlainTextEdit *box : w.controls().textEdits())
        QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
    for (QComboBox *box : w.controls().wordListCombos())
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    // Verbose shows the Keywords and Formula "E" buttons even here.
    f.click(u"cmdVerbose"_s);
    QVERIFY(f.shown(u"cmdEditKeywords"_s));
    QVERIFY(f.shown(u"cmdEditFormula"_s));
    // Moving on never asks to save.
    f.click(u"cmdForward"_s);
    QVERIFY(f.dialogs.messages.isEmpty());
}

void TestRecordEditor::verboseAndPlaceRemembered()
{
    RecordEditorFixture f({cleanEntry(u"One"_s)});
    RecordEditWindow &w = f.open();
    // With no remembered place the window opens 200 twips right of and below the caller's corner
    // at 15 twips per pixel: (1700 / 15, 3200 / 15) gives (113, 213).
    QCOMPARE(w.pos(), QPoint((1500 + 200) / 15, (3000 + 200) / 15));
    QCOMPARE(f.button(u"cmdVerbose"_s)->text(), u"Verbose"_s);
    QVERIFY(!f.shown(u"txKeywords"_s));
    QVERIFY(!f.shown(u"cmdEditKeywords"_s));
    QVERIFY(f.shown(u"cmdEditRemarks"_s));
    f.click(u"cmdVerbose"_s);
    QCOMPARE(f.button(u"cmdVerbose"_s)->text(), u"Terse"_s);
    for (const QString &name : {u"txSynDescName"_s, u"cbSource"_s, u"txKeywords"_s, u"txFormula"_s, u"txHarm"_s,
                                u"cbClassName"_s, u"cbConfigBaseline"_s, u"cbDescNameContext"_s,
                                u"cbDataConceptType"_s, u"txView"_s, u"txUser"_s, u"cbReferenceValueDomain"_s,
                                u"cbUnits"_s, u"cmdEditKeywords"_s, u"cmdEditFormula"_s})
        QVERIFY2(f.shown(name), qPrintable(name));
    // The harmonization notes box is read-only even in edit mode.
    QVERIFY(f.find<QPlainTextEdit>(u"txHarm"_s)->isReadOnly());
    w.move(40, 60);
    w.resize(1000, 760);
    // Cancel closes the window, runs the closing callback once, and stores verbose mode and
    // geometry in place in twips. The pixels 40, 60, 1000 and 760 become 600, 900, 15000 and
    // 11400.
    f.click(u"cmdCancel"_s);
    QCOMPARE(f.closings, 1);
    QVERIFY(f.place.verbose);
    QCOMPARE(QRect(f.place.left, f.place.top, f.place.right - f.place.left, f.place.bottom - f.place.top),
             QRect(40 * 15, 60 * 15, 1000 * 15, 760 * 15));

    // A second open reads the same place, so the window comes back at the same pixels and in
    // verbose mode.
    RecordEditWindow &again = f.open();
    QCOMPARE(again.pos(), QPoint(40, 60));
    QCOMPARE(again.size(), QSize(1000, 760));
    QCOMPARE(f.button(u"cmdVerbose"_s)->text(), u"Terse"_s);
    QVERIFY(f.shown(u"txKeywords"_s));
}

void TestRecordEditor::activationReloadsAfterXmlEditor()
{
    RecordEditorFixture f({cleanEntry(u"One"_s)});
    RecordEditWindow &w = f.open();
    QVERIFY(!f.shown(u"lbXMLstate"_s));
    f.type(u"txDescName"_s, u"Edited"_s);
    // The XML editor stores its own columns into the row while it is open.
    f.xmlCommand = [&f] {
        f.rows.setValue(u"XML-TAG"_s, u"NONE"_s);
        f.rows.update();
    };
    // The queued Yes answers the prompt to save pending edits before the XML command runs.
    f.dialogs.queueAnswer(UserDialogs::Answer::Yes);
    f.click(u"cmdXML"_s);
    QCOMPARE(f.xmlRuns, 1);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].text, u"Save changes made to this record before editing the XML?"_s);
    QCOMPARE(f.storedTexts(u"DESCRIPTIVE-NAME"_s), QStringList{u"Edited"_s});
    // After the XML command the editor reloads the row, so it holds the NONE tag written
    // meanwhile, shows lbXMLstate and is clean again.
    QCOMPARE(w.heldXmlTag(), u"NONE"_s);
    QVERIFY(f.shown(u"lbXMLstate"_s));
    QVERIFY(!w.isDirty());
    // The tag the XML editor stored survives the next save.
    w.MarkDirty();
    f.click(u"cmdSave"_s);
    QCOMPARE(f.storedTexts(u"XML-TAG"_s), QStringList{u"NONE"_s});
}

void TestRecordEditor::linkReportAsksBeforeReplacingChanges_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QString>("storedAfter");
    // A clean entry reloads without a prompt; a dirty one asks first, saving on Yes and dropping
    // the edit on No. In every case the form is reloaded from the stored row.
    QTest::newRow("clean entry reloads") << false << true << u"One"_s << u"One"_s;
    QTest::newRow("changes saved") << true << true << u"Edited"_s << u"Edited"_s;
    QTest::newRow("changes dropped") << true << false << u"One"_s << u"One"_s;
}

void TestRecordEditor::linkReportAsksBeforeReplacingChanges()
{
    QFETCH(bool, dirty);
    QFETCH(bool, yes);
    QFETCH(QString, shownAfter);
    QFETCH(QString, storedAfter);
    RecordEditorFixture f({cleanEntry(u"One"_s)});
    RecordEditWindow &w = f.open();
    if (dirty)
        f.type(u"txDescName"_s, u"Edited"_s);
    f.dialogs.queueAnswer(yes ? UserDialogs::Answer::Yes : UserDialogs::Answer::No);
    f.click(u"cmdLink"_s);
    // The link report runs once whatever the answer.
    QCOMPARE(f.linkRuns, 1);
    QCOMPARE(f.dialogs.messages.size(), dirty ? 1 : 0);
    QCOMPARE(f.text(u"txDescName"_s), shownAfter);
    QCOMPARE(f.storedTexts(u"DESCRIPTIVE-NAME"_s), QStringList{storedAfter});
    QCOMPARE(f.text(u"lbLinkCnt"_s), QString()); // the reload empties the counter
    QVERIFY(!w.isDirty());
}

void TestRecordEditor::revertBringsBackStoredValues()
{
    RecordEditorFixture f({cleanEntry(u"One"_s)});
    RecordEditWindow &w = f.open();
    f.type(u"txASN_Name"_s, u"Changed"_s);
    f.type(u"txASN_Body"_s, u"(1..2)"_s);
    // Editing the ASN.1 name clears the held tag at once; Revert brings the stored tag back with
    // every other stored value.
    QVERIFY(w.heldXmlTag().isEmpty());
    f.click(u"cmdRevert"_s);
    QCOMPARE(f.text(u"txASN_Name"_s), u"One"_s);
    // The body returns to the stored value rule of this Data Element entry.
    QCOMPARE(f.text(u"txASN_Body"_s), u"(0..255)"_s);
    QCOMPARE(w.heldXmlTag(), u"Tag-One"_s);
    QVERIFY(!w.isDirty());
    QVERIFY(!f.button(u"cmdRevert"_s)->isEnabled());
}

void TestRecordEditor::notReadyMessages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::newRow("rule check") << u"cmdValidate"_s << u"Provide a gross set of rules checking on the entry."_s;
    QTest::newRow("name help") << u"cmdNameHelp"_s
                               << u"This will provide a set of helper buttons to get the multi-part naming to work "
                                  "(if ever we can agree on how this gets formated)."_s;
}

void TestRecordEditor::notReadyMessages()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    RecordEditorFixture f({cleanEntry(u"One"_s)});
    f.open();
    // Both commands only show an information message and leave the entry clean.
    f.click(command);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].title, u"Not ready yet.."_s);
    QCOMPARE(f.dialogs.messages[0].text, text);
    QCOMPARE(f.dialogs.messages[0].icon, UserDialogs::Icon::Information);
    QVERIFY(!f.window->isDirty());
}

void TestRecordEditor::rawOpensRegistryFile()
{
    RecordEditorFixture f({cleanEntry(u"One"_s)});
    f.open();
    f.click(u"cmdRaw"_s);
    // The raw command asks the dialogs to open the registry file itself, with no program given.
    QCOMPARE(f.dialogs.shellCalls.size(), 1);
    QCOMPARE(f.dialogs.shellCalls[0].file, f.registry.path);
    QVERIFY(!f.dialogs.shellCalls[0].program);
    // Without a report builder the short report cannot run.
    QVERIFY(!f.button(u"cmdReport"_s)->isEnabled());
}

TESSERA_TEST_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
