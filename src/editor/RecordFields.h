#pragma once

#include "DbError.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace tessera::db {
class DataSource;
}

// The record editor's work on one registry row, without widgets: what the boxes show of a
// row, what a save writes, and the keyword list's hand-over of data-type text to the body.
namespace tessera::editor {

// The texts of the record editor's controls, one per column it saves.
struct RecordText {
    QString faddId;
    QString identifier;     // DATACONCEPT-IDENTIFIER as shown
    QString version;        // DATACONCEPT-VERSION as shown
    QString status;
    QString lastChange;     // the "Changed" label
    QString lastChangeUser;
    QString steward;
    QString descriptiveName;
    QString synonymousContext;
    QString source;
    QString descriptiveNameContext;
    QString className;
    QString configurationBaseline;
    QString definition;
    QString asnName;
    QString xmlTag;         // the held XML tag, never shown
    QString dataType;
    QString body;
    QString keywords;
    QString formula;
    QString remarks;
    QString harmonization;
    QString units;
    QString kind;           // DATACONCEPT-TYPE
    QString user;
    QString view;
    QString referenceValueDomain;
};

using ColumnValues = QList<QPair<QString, QVariant>>;

// The columns a save writes, in the order it writes them, with the values normalised for
// storing: texts trimmed and folded (Null when nothing is left), FADD-ID only trimmed of
// blanks, the two registry numbers 0 when the shown text is not a number, the body in the
// column of the kind and Null in the other.
ColumnValues SaveValues(const RecordText &text);

// A save that the database refused: the column whose value it would not take (empty when
// the row as a whole was refused) and the engine's error.
struct SaveRefused {
    QString column;
    db::DbError error;
};

// Writes the record into the current row of `rows` as one transaction. When the database
// refuses a value, nothing of the row changes and SaveRefused is raised.
void StoreRecord(db::DataSource &rows, const RecordText &text);

// The text of the body box for a row: the body column of the kind, and when the other body
// column holds text as well, a blank and that text.
QString MergedBody(bool valueRuleKind, const QVariant &validValueRule, const QVariant &messageBody);

// A date and time as the registry's Windows tools showed them ("M/d/yyyy h:mm:ss AM"); a
// midnight shows the date alone. A stored value that is not a date is shown as it is.
QString GeneralDateText(const QDateTime &at);
QString GeneralDateText(const QVariant &stored);

// Choosing keyword `keyword` of the keyword list with the data type box holding `dataType`:
// the data type becomes the keyword and, when `moveContent` is set, whatever followed the
// keyword in the old data type goes on a line of its own before the body.
struct KeywordChoice {
    QString dataType;
    QString body;
};
KeywordChoice ChooseKeyword(const QString &dataType, const QString &keyword, const QString &body,
                            bool moveContent);

// The login name of the person running the program.
QString LoginName();

} // namespace tessera::editor
