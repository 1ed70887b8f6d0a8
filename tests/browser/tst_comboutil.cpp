/*
 * Data-driven checks of the combo box helpers: loading a word list from a control database into a
 * box, with or without heading rows; the arithmetic that sizes a drop-down list; fitting a real
 * box's list to its items; and finding the item that a typed text matches or begins. Each test
 * slot reads its rows from its _data twin through QFETCH. The word-list tests build a fresh file
 * in a temporary folder with makeWordList and point a DataSource at it. The width and matching
 * tests work on a QComboBox built inside the slot.
 */
#include "ComboUtil.h"
#include "DataSource.h"
#include "Database.h"
#include "SupportFiles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessera;
using namespace tessera::editor;
using namespace Qt::StringLiterals;

namespace {

// A control database with one word list whose rows are given in the order of their Id;
// they are written in the reverse order, so that only ORDER BY ID puts them right.
QString makeWordList(const QTemporaryDir &dir, const QString &table, const QVariantList &texts)
{
    const QString path = dir.filePath(u"control.mdb"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.close();
    db::Database database = db::Database::open(path);
    // The column is named Id, while loadWordList expects the selection to say ORDER BY ID, so the
    // ordering depends on that name reaching this column despite the difference in letter case.
    database.createTable(table, {{u"Id"_s, db::dbLong}, {u"text"_s, db::dbText}});
    QSqlQuery insert(database.connection()->database());
    // Walks from the last text to the first but binds i + 1 as Id, so {a, b, c} is written as
    // (3,c), (2,b), (1,a): stored order is reversed, while Id order is the order given.
    for (qsizetype i = texts.size() - 1; i >= 0; --i) {
        insert.prepare(u"INSERT INTO "_s + db::quoteName(table) + u" (Id, text) VALUES (?, ?)"_s);
        insert.addBindValue(int(i + 1));
        // A null QVariant binds SQL Null, which the null-text rows rely on.
        insert.addBindValue(texts.at(i));
        if (!insert.exec())
            qFatal("cannot write the word list fixture");
    }
    return path;
}

// Returns every item in index order, including items that were in the box before a load, so a test
// can see both kept and added items.
QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

} // namespace

class TestComboUtil : public QObject {
    Q_OBJECT

private slots:
    void loadWordList_data();
    void loadWordList();
    void missingTableRaisesAndKeepsTheList();
    void dropDownWidth_data();
    void dropDownWidth();
    void fitDropDownWidth_data();
    void fitDropDownWidth();
    void selectMatchingItem_data();
    void selectMatchingItem();
};

void TestComboUtil::loadWordList_data()
{
    // rows are the texts in Id order, skipHeadings chooses LoadWordListSkipHeadings over
    // LoadWordList, and offered is what must follow the box's existing item.
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<bool>("skipHeadings");
    QTest::addColumn<QStringList>("offered");

    const QVariant null;
    // "## Speed" and "--" are heading rows; skipping them leaves km/h and m/s.
    const QVariantList units{u"## Speed"_s, u"km/h"_s, u"--"_s, u"m/s"_s};
    QTest::newRow("units without headings") << units << true << QStringList{u"km/h"_s, u"m/s"_s};
    QTest::newRow("units as they stand") << units << false
                                         << QStringList{u"## Speed"_s, u"km/h"_s, u"--"_s, u"m/s"_s};
    // Five rows and four items: the Null row counts toward the returned number but adds nothing to
    // the box.
    QTest::newRow("null text counted, not offered")
        << QVariantList{u"Speed"_s, u"Time"_s, null, u"Date"_s, u"Lane"_s} << false
        << QStringList{u"Speed"_s, u"Time"_s, u"Date"_s, u"Lane"_s};
    QTest::newRow("null among headings") << QVariantList{u"## Speed"_s, null, u"mph"_s} << true
                                         << QStringList{u"mph"_s};
    // Only a leading "##" or "--" marks a heading: "##x" and "--y" go, while a single mark, one
    // mark plus a letter, and " ##" (blank first) all stay.
    QTest::newRow("one-character marks are no headings")
        << QVariantList{u"#"_s, u"-"_s, u"##x"_s, u"--y"_s, u"#x"_s, u"-z"_s, u" ##"_s} << true
        << QStringList{u"#"_s, u"-"_s, u"#x"_s, u"-z"_s, u" ##"_s};
    // No rows gives a count of 0 and a log ending "0 items added.".
    QTest::newRow("empty list") << QVariantList{} << false << QStringList{};
}

void TestComboUtil::loadWordList()
{
    QFETCH(QVariantList, rows);
    QFETCH(bool, skipHeadings);
    QFETCH(QStringList, offered);

    QTemporaryDir dir;
    const QString table = u"Units"_s;
    const QString path = makeWordList(dir, table, rows);
    db::DataSource work;
    work.setConnectionText(registry::files::connectionText(path));

    QComboBox box;
    // A pre-existing item shows that a load appends instead of clearing the box.
    box.addItem(u"already there"_s);
    // The log starts non-empty to show that the callback adds to the panel text instead of
    // replacing it.
    QString log = u"Loading...\r\n"_s;
    const PanelLog append = [&log](const QString &text) { log += text; };

    const int count = skipHeadings ? LoadWordListSkipHeadings(&box, table, work, append)
                                   : LoadWordList(&box, table, work, append);

    // The count is the number of rows read, headings and Null rows included, not the number of
    // items added.
    QCOMPARE(count, int(rows.size()));
    QCOMPARE(itemsOf(box), QStringList{u"already there"_s} + offered);
    QCOMPARE(log, u"Loading...\r\n\r\n    Menu CWL for: Units... "_s + QString::number(rows.size())
                      + u" items added."_s);
    // The exact selection text, two blanks before ORDER BY included, is what the DataSource is
    // left holding.
    QCOMPARE(work.selection(), u"SELECT * FROM Units  ORDER BY ID"_s);
}

void TestComboUtil::missingTableRaisesAndKeepsTheList()
{
    QTemporaryDir dir;
    const QString path = makeWordList(dir, u"Units"_s, {u"m/s"_s});
    db::DataSource work;
    work.setConnectionText(registry::files::connectionText(path));
    QComboBox box;
    // A first, successful load leaves m/s in the box.
    LoadWordList(&box, u"Units"_s, work, [](const QString &) {});

    QString log;
    // A missing table raises DbException; the box keeps its earlier item, and the log holds the
    // heading without a count, so the heading is written before the read fails.
    QVERIFY_THROWS_EXCEPTION(db::DbException,
                             LoadWordList(&box, u"Class_Names"_s, work,
                                          [&log](const QString &text) { log += text; }));
    QCOMPARE(itemsOf(box), QStringList{u"m/s"_s});
    QCOMPARE(log, u"\r\n    Menu CWL for: Class_Names... "_s);
}

void TestComboUtil::dropDownWidth_data()
{
    // Read from the rows: the width is widest + 16, plus 16 more above eight items; it is capped
    // at maxWidth when positive, else at screenWidth - 16; and it is never narrower than boxWidth.
    QTest::addColumn<int>("widestItem");
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("expected");

    QTest::newRow("one item: margins") << 100 << 1 << 40 << 0 << 800 << 116;
    QTest::newRow("eight items still fit") << 100 << 8 << 40 << 0 << 800 << 116;
    // 100 + 16 + 16 = 132, since nine items exceed eight.
    QTest::newRow("nine items: room for the scroll bar") << 100 << 9 << 40 << 0 << 800 << 132;
    QTest::newRow("empty list: the box") << 0 << 0 << 120 << 0 << 800 << 120;
    QTest::newRow("box wider than the items") << 100 << 3 << 300 << 0 << 800 << 300;
    // 300 + 16 = 316 is capped to the maximum of 100.
    QTest::newRow("maximum caps the width") << 300 << 3 << 40 << 100 << 800 << 100;
    QTest::newRow("maximum met exactly") << 84 << 3 << 40 << 100 << 800 << 100;
    // 316 is capped to 100, but the box's own 200 wins over the cap.
    QTest::newRow("box wider than the maximum") << 300 << 3 << 200 << 100 << 800 << 200;
    QTest::newRow("no maximum: the screen less 16") << 2000 << 3 << 40 << 0 << 800 << 784;
    // A negative maximum acts like zero: 2000 + 32 = 2032 is capped at 1024 - 16 = 1008.
    QTest::newRow("negative maximum: the screen less 16") << 2000 << 12 << 40 << -1 << 1024 << 1008;
    // 767 + 16 = 783 stays just below the cap of 784.
    QTest::newRow("just under the screen cap") << 767 << 3 << 40 << 0 << 800 << 783;
}

void TestComboUtil::dropDownWidth()
{
    QFETCH(int, widestItem);
    QFETCH(int, itemCount);
    QFETCH(int, boxWidth);
    QFETCH(int, maxWidth);
    QFETCH(int, screenWidth);
    QFETCH(int, expected);

    QCOMPARE(DropDownWidth(widestItem, itemCount, boxWidth, maxWidth, screenWidth), expected);
}

void TestComboUtil::fitDropDownWidth_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("expected"); // -1: as wide as the widest item asks, measured

    const QString longItem = u"Vehicle to Infrastructure Commercial Operations"_s;
    // Empty items take no width in any font.
    QTest::newRow("three empty items") << QStringList(3, QString()) << 10 << 0 << 16;
    // Nine items add the scroll-bar room: 0 + 32.
    QTest::newRow("nine empty items") << QStringList(9, QString()) << 10 << 0 << 32;
    QTest::newRow("box wider than the items") << QStringList{u"a"_s, u"b"_s} << 300 << 0 << 300;
    QTest::newRow("maximum caps a long item") << QStringList{longItem} << 40 << 100 << 100;
    // A maximum below the box width still yields the box width, 40.
    QTest::newRow("maximum below the box: the box") << QStringList{longItem} << 40 << 30 << 40;
    // The offscreen test screen is 800 pixels wide.
    QTest::newRow("no maximum: the screen less 16") << QStringList{QString(600, u'W')} << 40 << 0 << 784;
    QTest::newRow("the widest item counts, wherever it stands")
        << QStringList{u"a"_s, longItem, u"b"_s} << 40 << 0 << -1;
}

void TestComboUtil::fitDropDownWidth()
{
    QFETCH(QStringList, items);
    QFETCH(int, boxWidth);
    QFETCH(int, maxWidth);
    QFETCH(int, expected);

    QComboBox box;
    box.addItems(items);
    box.resize(boxWidth, box.sizeHint().height());
    // The expected values assume the box really took this width.
    QCOMPARE(box.width(), boxWidth);
    // The screen-capped rows are computed for an 800-pixel screen.
    QCOMPARE(box.screen()->geometry().width(), 800);

    FitDropDownWidth(&box, maxWidth);

    // A row marked -1 is computed from the widest item measured in the box's font, so it holds
    // whatever font the platform supplies.
    if (expected < 0) {
        int widest = 0;
        for (const QString &item : items)
            widest = std::max(widest, QFontMetrics(box.font()).horizontalAdvance(item));
        expected = DropDownWidth(widest, int(items.size()), boxWidth, maxWidth, 800);
        // Makes sure the row really measures items instead of falling back on the box width.
        QVERIFY(expected > boxWidth);
    }
    // The fitted width is read from the popup view's minimum width.
    QCOMPARE(box.view()->minimumWidth(), expected);
}

void TestComboUtil::selectMatchingItem_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("typed");
    // found is the returned index; current is the box's index afterwards; editText, selectedRest
    // and caret describe the line edit of an editable box.
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("selectedRest");
    QTest::addColumn<int>("caret");

    // Items: Speed, SpeedLimit, Heading, heading2; the box starts on Heading.
    QTest::newRow("empty text finds nothing") << true << QString() << true << -1 << 2 << u"Heading"_s
                                              << QString() << -1;
    QTest::newRow("no item begins so") << true << u"Lane"_s << true << -1 << 2 << u"Heading"_s
                                       << QString() << -1;
    // A whole match ignores letter case and, when asked to select, moves the box to that item and
    // shows its stored text.
    QTest::newRow("whole item, letter case aside, selected")
        << true << u"speed"_s << true << 0 << 0 << u"Speed"_s << QString() << -1;
    // Without select, the whole match is only reported, and the box stays on Heading.
    QTest::newRow("whole item, not asked to select")
        << true << u"HEADING2"_s << false << 3 << 2 << u"Heading"_s << QString() << -1;
    // A beginning keeps the typed letters, appends the rest of the first item that begins so, and
    // selects that rest; the index stays 2, even with select.
    QTest::newRow("beginning completes the first item")
        << true << u"spe"_s << true << 0 << 2 << u"speed"_s << u"ed"_s << 3;
    // "SpeedL" skips Speed, completes to SpeedLimit, and leaves the caret after the six typed
    // letters.
    QTest::newRow("longer beginning picks the later item")
        << true << u"SpeedL"_s << false << 1 << 2 << u"SpeedLimit"_s << u"imit"_s << 6;
    // A fixed list only returns the index and moves nothing.
    QTest::newRow("fixed list: index only") << false << u"Spe"_s << true << 0 << 2 << QString()
                                            << QString() << -1;
}

void TestComboUtil::selectMatchingItem()
{
    QFETCH(bool, editable);
    QFETCH(QString, typed);
    QFETCH(bool, select);
    QFETCH(int, found);
    QFETCH(int, current);
    QFETCH(QString, editText);
    QFETCH(QString, selectedRest);
    QFETCH(int, caret);

    QComboBox box;
    box.setEditable(editable);
    box.addItems({u"Speed"_s, u"SpeedLimit"_s, u"Heading"_s, u"heading2"_s});
    // Starting on index 2 shows whether a call moved the box.
    box.setCurrentIndex(2);

    QCOMPARE(SelectMatchingItem(&box, typed, select), found);
    QCOMPARE(box.currentIndex(), current);
    // A box that is not editable has no line edit to check.
    if (!editable)
        return;
    QCOMPARE(box.lineEdit()->text(), editText);
    QCOMPARE(box.lineEdit()->selectedText(), selectedRest);
    if (caret >= 0)
        QCOMPARE(box.lineEdit()->cursorPosition(), caret);
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestComboUtil)
#include "tst_comboutil.moc"
