#pragma once

#include <QString>

#include <functional>

class QComboBox;

namespace tessera::db {
class DataSource;
}

// Control word lists: the vocabularies of the control database (tables with the columns
// Id and text) that fill the lists of the editor's boxes.
namespace tessera::editor {

// Appends a text to the details panel, the running log of the main window.
using PanelLog = std::function<void(const QString &)>;

// Adds the texts of a word list table to the box, in the order of Id, after what the box
// already holds; Null texts are not offered. The work source must be connected to the
// control database. Logs the table name and the number of rows read; returns that number.
// Raises db::DbException when the table cannot be read.
int LoadWordList(QComboBox *box, const QString &table, db::DataSource &workSource,
                 const PanelLog &log);

// As LoadWordList, but leaves out the heading rows, whose texts start with "##" or "--".
int LoadWordListSkipHeadings(QComboBox *box, const QString &table, db::DataSource &workSource,
                             const PanelLog &log);

// Widens the box's drop-down list to its widest item (never narrower than the box itself),
// at most `maxWidth` pixels, or the screen width less 16 when `maxWidth` is 0 or less.
void FitDropDownWidth(QComboBox *box, int maxWidth = 0);

// The drop-down width FitDropDownWidth sets, from the widest item's text width (pixels), the
// number of items, the box's own width, the maximum (0 or less: the screen width less 16)
// and the screen width.
int DropDownWidth(int widestItem, int itemCount, int boxWidth, int maxWidth, int screenWidth);

void SetDropDownWidth(QComboBox *box, int width);

// The index of the first item that begins with `text` (letter case ignored), or -1. When
// the item is the text itself and `select` is true, it becomes the box's current item.
// When the item is longer, an editable box completes the typed text with the rest of the
// item and selects that rest, the caret staying after the typed text.
int SelectMatchingItem(QComboBox *box, const QString &text, bool select);

} // namespace tessera::editor
