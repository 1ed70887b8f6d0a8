#pragma once

#include "DataSource.h"
#include "UserDialogs.h"

#include <QString>
#include <QStringList>

#include <functional>

// The checks of a table's columns against the control database's lists, and the repairs
// that give a table the columns the editor needs.
namespace tessera::registry {

// Reports which columns of the control list are among `columnNames`: one " name " line per
// found column, and " ALL_PRESENT " when every listed column was found (compared exactly).
// The selector "ASN_List" chooses the list ASN_Fields, any other XML_Fields.
QString DoFieldsExist(const QStringList &columnNames, const QString &listSelector,
                      const QString &controlDatabasePath);

// Gives the table every column named in the mapping table that it lacks, and reports what
// was added. `workSource` is the data source over the control database; its selection is
// changed to the mapping table.
QString MakeFeildsExist(const QString &databasePath, const QString &table, const QString &mappingTable,
                        db::DataSource &workSource);

// The column type code of a type keyword ("dbText", "dbMemo", ...); text for anything else.
int ToFieldType(const QString &keyword);

// True when `report` of DoFieldsExist says every listed column is present.
bool allPresent(const QString &report);

// A registry table: not a system table, and holding every column of the list ASN_Fields.
bool isRegistryTable(const QString &tableName, const QStringList &columnNames,
                     const QString &controlDatabasePath);

// The XML column check of the XML command. `panel` is the details panel's text, which the
// check replaces and extends; `showPanel`, when given, is handed that text before each
// message box, so that the steward reads why while the box is up. Returns true when the
// XML editor is to be opened.
struct XmlFieldsRequest {
    QString databasePath;
    QString table;
    QString controlDatabasePath;
    db::DataSource *entryList = nullptr; // refreshed afterwards, its position kept
    UserDialogs *dialogs = nullptr;
};
bool AddXmlFields(const XmlFieldsRequest &request, QString &panel,
                  const std::function<void(const QString &)> &showPanel = {});

} // namespace tessera::registry
