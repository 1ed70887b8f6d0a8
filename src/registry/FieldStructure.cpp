/*
 * Checks a registry table's columns against the field lists held in the control database, and adds
 * the columns a table lacks. DoFieldsExist reads one list, ASN_Fields or XML_Fields, and builds a
 * text report; isRegistryTable and AddXmlFields decide by whether that report carries the "
 * ALL_PRESENT " marker. MakeFeildsExist instead walks a mapping table through the caller's
 * DataSource and creates each missing column with the type its keyword names. AddXmlFields runs
 * the ASN check, then the XML check, then the column creation, and writes its progress into the
 * steward's details panel.
 */
#include "FieldStructure.h"

#include "Database.h"
#include "RegistryEntry.h"

namespace tessera::registry {

namespace {

// Report and panel lines end in carriage return plus line feed.
const QString kLineEnd = QStringLiteral("\r\n");

// The column names in table order, with their type codes dropped.
QStringList namesOf(const QList<db::ColumnInfo> &columns)
{
    QStringList names;
    names.reserve(columns.size());
    for (const db::ColumnInfo &c : columns)
        names.append(c.name);
    return names;
}

} // namespace

// The keyword must match one of these six exactly, letter case included; any other keyword, an
// empty one included, falls through to the text code.
int ToFieldType(const QString &keyword)
{
    if (keyword == QLatin1String("dbText"))
        return db::dbText;
    if (keyword == QLatin1String("dbDate"))
        return db::dbDate;
    if (keyword == QLatin1String("dbInteger"))
        return db::dbInteger;
    if (keyword == QLatin1String("dbLong"))
        return db::dbLong;
    if (keyword == QLatin1String("dbMemo"))
        return db::dbMemo;
    if (keyword == QLatin1String("dbBoolean"))
        return db::dbBoolean;
    return db::dbText;
}

// Only the marker decides; the name lines before it are not examined.
bool allPresent(const QString &report)
{
    return report.contains(QLatin1String("ALL_PRESENT"));
}

// The name test runs first, so a system table is rejected without opening the control database.
bool isRegistryTable(const QString &tableName, const QStringList &columnNames,
                     const QString &controlDatabasePath)
{
    return !isSystemTableName(tableName)
        && allPresent(DoFieldsExist(columnNames, QStringLiteral("ASN_List"), controlDatabasePath));
}

QString DoFieldsExist(const QStringList &columnNames, const QString &listSelector,
                      const QString &controlDatabasePath)
{
    // Any selector other than exactly "ASN_List" reads XML_Fields, so "XML_List" and a misspelt
    // selector both do.
    const QString list = listSelector == QLatin1String("ASN_List") ? QStringLiteral("ASN_Fields")
                                                                   : QStringLiteral("XML_Fields");
    // The control database is opened read-only on every call; its connection is dropped when
    // control and rows go out of scope at return.
    const db::Database control = db::Database::open(controlDatabasePath, db::Connection::Mode::ReadOnly);
    db::TableReader rows = control.readTable(list);
    bool everyOnePresent = true;
    QString report;
    while (rows.next()) {
        const QVariant value = rows.value(QStringLiteral("FIELD-NAME"));
        // A Null FIELD-NAME becomes an empty name, which only an empty column name can match.
        const QString wanted = value.isNull() ? QString() : value.toString();
        bool found = false;
        // The comparison is exact, letter case included, and every equal entry of columnNames adds
        // a line, so a name given twice is reported twice.
        for (const QString &name : columnNames) {
            if (name == wanted) {
                report += QLatin1Char(' ') + name + QLatin1Char(' ') + kLineEnd;
                found = true;
            }
        }
        // A single listed name that is missing is enough to withhold the marker.
        if (!found)
            everyOnePresent = false;
    }
    // The flag starts true, so an empty list yields " ALL_PRESENT " alone. Example: columns A and
    // B checked against list A, C give " A " plus a line end and no marker; against list A, B they
    // give both lines and then the marker. The report is empty only when a non-empty list had none
    // of its names found.
    if (everyOnePresent)
        report += QStringLiteral(" ALL_PRESENT ");
    return report;
}

QString MakeFeildsExist(const QString &databasePath, const QString &table, const QString &mappingTable,
                        db::DataSource &workSource)
{
    // Opened in the default read-write mode because columns are created on it.
    db::Database registry = db::Database::open(databasePath);
    // Raises 3078 when the table does not exist, before the work source is touched.
    const QStringList existing = namesOf(registry.columns(table));

    // The work source's selection is replaced here and stays replaced after the call.
    workSource.setSelection(QLatin1String("SELECT * FROM ") + mappingTable);
    workSource.refresh();

    int added = 0;
    QString list;
    QStringList present = existing;
    while (!workSource.atEnd()) {
        // Both fields are read before moveNext, because the move changes the current row.
        const QString field = workSource.text(QStringLiteral("ACCESS_FIELD_NAME"));
        const QString type = workSource.text(QStringLiteral("VarType"));
        workSource.moveNext();
        // A row without a name names no column. A name that differs from a column only in
        // letter case is that column to the database, so it counts as present.
        if (field.isEmpty() || present.contains(field, Qt::CaseInsensitive))
            continue;
        list += field + QLatin1String(" [") + type + QLatin1String("]       ");
        registry.createColumn(table, field, ToFieldType(type));
        // Recording the new name means a mapping table that lists a field twice creates that
        // column only once.
        present.append(field);
        ++added;
    }
    registry.close();

    // Example: two added fields give "--> The following 2 feild(s) were added: ", a line end, then
    // "A [dbText]       B [dbMemo]       " and two line ends.
    if (added == 0)
        return QStringLiteral("--> All Key Fields Present (no structural changes needed). ") + kLineEnd + kLineEnd;
    return QLatin1String("--> The following ") + QString::number(added) + QLatin1String(" feild(s) were added: ")
        + kLineEnd + list + kLineEnd + kLineEnd;
}

bool AddXmlFields(const XmlFieldsRequest &request, QString &panel,
                  const std::function<void(const QString &)> &showPanel)
{
    // Assignment rather than appending, so whatever the panel held before is replaced.
    panel = QStringLiteral("Checking database structures for suitable feilds to hold results...") + kLineEnd;
    db::DataSource *entryList = request.entryList;
    // Taken before any change so that the steward's row can be found again after the refresh; -1
    // stands for no list.
    const qint64 position = entryList ? entryList->absolutePosition() : -1;

    db::Database registry = db::Database::open(request.databasePath);
    // The same list of names serves both checks below.
    const QStringList columns = namesOf(registry.columns(request.table));

    const QString asn = DoFieldsExist(columns, QStringLiteral("ASN_List"), request.controlDatabasePath);
    // Without every ASN_Fields column the table is not treated as a registry table and nothing is
    // changed. The panel is shown before the box so the reason is visible while the box is up.
    if (!allPresent(asn)) {
        panel += QStringLiteral(" ...Run aborted, the table does not seem to have vaild ASN.1 in it.") + kLineEnd;
        if (showPanel)
            showPanel(panel);
        if (request.dialogs)
            request.dialogs->message(
                QStringLiteral("Unable to continue"),
                QLatin1String("Unable to process the table [") + request.table + QLatin1String("]. ") + kLineEnd
                    + QLatin1String("Can not find vaild ASN.1 in correct columns to use.") + kLineEnd + kLineEnd
                    + QLatin1String("Are you sure this is a vaild registry database?"),
                UserDialogs::Icon::Information);
        return false;
    }

    bool openEditor = false;
    const QString xml = DoFieldsExist(columns, QStringLiteral("XML_List"), request.controlDatabasePath);
    // There are three outcomes. If some but not all XML columns are found, the run stops and the
    // editor stays closed. If all are found, the editor opens. If none are found (an empty
    // report), every column is added. An empty XML_Fields list reports all present.
    if (!xml.isEmpty() && !allPresent(xml)) {
        panel += QLatin1String(" Run aborted, the following feilds were found in the db: ") + xml + kLineEnd;
        if (showPanel)
            showPanel(panel);
        if (request.dialogs)
            request.dialogs->message(
                QStringLiteral("Unable to continue"),
                QLatin1String("When adding the feilds used by the XML portions of the [") + request.table
                    + QLatin1String("] ") + kLineEnd
                    + QLatin1String("table we expect to not find any of the feilds allready existing.") + kLineEnd
                    + kLineEnd
                    + QLatin1String("For this database we found some (but not all) the feilds.  You probably want to")
                    + kLineEnd + QLatin1String("rename or remove the following feilds and try again: ") + kLineEnd
                    + xml,
                UserDialogs::Icon::Information);
    } else if (allPresent(xml)) {
        panel += QStringLiteral(" ...all needed feilds are present... ");
        openEditor = true;
    } else {
        panel += kLineEnd + QLatin1String(" ...adding new fields to structure of database: ") + request.table
            + QLatin1String(" to hold the XML data... ");
        // A second read-only pass over XML_Fields supplies each column's type, which the
        // DoFieldsExist report does not carry.
        const db::Database control =
            db::Database::open(request.controlDatabasePath, db::Connection::Mode::ReadOnly);
        db::TableReader rows = control.readTable(QStringLiteral("XML_Fields"));
        while (rows.next()) {
            const QVariant name = rows.value(QStringLiteral("FIELD-NAME"));
            const QVariant type = rows.value(QStringLiteral("VarType"));
            // A Null FIELD-NAME creates a column literally named ERROR; a Null VarType gives text,
            // as an unknown keyword would.
            registry.createColumn(request.table, name.isNull() ? QStringLiteral("ERROR") : name.toString(),
                                  type.isNull() ? int(db::dbText) : ToFieldType(type.toString()));
        }
        openEditor = true;
    }

    panel += kLineEnd + QLatin1String(" ...done.");
    registry.close();
    // Only a list that exists and is open is refreshed.
    if (entryList && entryList->isOpen()) {
        entryList->refresh();
        // The saved position is restored only when it is at least 1 and not past the refreshed row
        // count; otherwise the list stays where the refresh left it.
        if (position >= 1 && position <= entryList->rowCount())
            entryList->setAbsolutePosition(position);
    }
    return openEditor;
}

} // namespace tessera::registry
