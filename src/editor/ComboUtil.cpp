/*
 * Fills the editor's combo boxes from word list tables, then sizes and completes their drop-down
 * lists. loadList reads the table through the shared DataSource cursor and appends each usable
 * text. It then calls FitDropDownWidth, which measures the items and passes the width that
 * DropDownWidth chooses to SetDropDownWidth. Each load replaces the work source's selection, so
 * the query it held before is lost to any other code that uses it.
 */
#include "ComboUtil.h"

#include "DataSource.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace tessera::editor {

namespace {

// Tells loadList whether to offer heading rows or drop them.
enum class Headings { Offer, Skip };

// A text counts as a heading only when it begins with "##" or "--"; texts such as "#1" or "-5"
// stay ordinary items.
bool isHeading(const QString &text)
{
    return text.size() > 1
           && (text.startsWith(QLatin1String("##")) || text.startsWith(QLatin1String("--")));
}

int loadList(QComboBox *box, const QString &table, db::DataSource &workSource,
             const PanelLog &log, Headings headings)
{
    log(QLatin1String("\r\n    Menu CWL for: ") + table + QLatin1String("... "));
    // The table name is pasted into the query text as given, so it has to be a plain table name;
    // the rows come back ordered by ID.
    workSource.setSelection(QLatin1String("SELECT * FROM ") + table + QLatin1String("  ORDER BY ID"));
    workSource.refresh();

    int rows = 0;
    // rows counts every row read, including Null texts and skipped headings, so the returned and
    // logged number can be larger than the number of items added.
    for (workSource.moveFirst(); !workSource.atEnd(); workSource.moveNext()) {
        ++rows;
        const QVariant value = workSource.value(QStringLiteral("text"));
        if (value.isNull())
            continue;
        const QString text = value.toString();
        if (headings == Headings::Skip && isHeading(text))
            continue;
        box->addItem(text);
    }
    // Fitted only after all items are in, and it measures every item the box holds, including any
    // that were there before this load.
    FitDropDownWidth(box, 0);
    log(QString::number(rows) + QLatin1String(" items added."));
    return rows;
}

} // namespace

int LoadWordList(QComboBox *box, const QString &table, db::DataSource &workSource,
                 const PanelLog &log)
{
    return loadList(box, table, workSource, log, Headings::Offer);
}

int LoadWordListSkipHeadings(QComboBox *box, const QString &table, db::DataSource &workSource,
                             const PanelLog &log)
{
    return loadList(box, table, workSource, log, Headings::Skip);
}

void FitDropDownWidth(QComboBox *box, int maxWidth)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));

    // When the box is on no screen, a 1024-pixel screen width is assumed.
    const QScreen *screen = box->screen();
    SetDropDownWidth(box, DropDownWidth(widest, box->count(), box->width(), maxWidth,
                                        screen ? screen->geometry().width() : 1024));
}

int DropDownWidth(int widestItem, int itemCount, int boxWidth, int maxWidth, int screenWidth)
{
    // Room for the item margins, and for the scroll bar once the list scrolls.
    int width = widestItem + 8;
    // Example: a widest item of 100 pixels among 10 items gives 100 + 8 + 24 = 132; with 8 items
    // or fewer it gives 100 + 8 + 8 = 116.
    width += itemCount > 8 ? 24 : 8;

    if (maxWidth <= 0)
        maxWidth = screenWidth - 16;
    width = std::min(width, maxWidth);
    // The box's own width is applied last and wins even over maxWidth: a 200-pixel box keeps a
    // 200-pixel list when the cap is 150.
    return std::max(width, boxWidth);
}

void SetDropDownWidth(QComboBox *box, int width)
{
    box->view()->setMinimumWidth(width);
}

int SelectMatchingItem(QComboBox *box, const QString &text, bool select)
{
    if (text.isEmpty())
        return -1;
    int found = -1;
    for (int i = 0; i < box->count(); ++i) {
        // Takes the first match in list order, not the closest one: with "Byte" listed before "B",
        // typing "b" finds "Byte".
        if (box->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return -1;

    const QString item = box->itemText(found);
    // A prefix match of equal length means the item equals the text apart from letter case.
    if (item.size() == text.size()) {
        if (select)
            box->setCurrentIndex(found);
    } else if (QLineEdit *edit = box->lineEdit()) {
        const qsizetype restLength = item.size() - text.size();
        // The typed text keeps its own letter case and only the rest comes from the item, so "int"
        // against "INTEGER" becomes "intEGER" with "EGER" selected.
        edit->setText(text + item.right(restLength));
        // Selecting backwards from the end leaves the caret after the typed text.
        edit->setSelection(int(item.size()), -int(restLength));
    }
    return found;
}

} // namespace tessera::editor
