#pragma once

// Registry files of a few entries, written by the test that reads them, so that what a test
// asserts is what it wrote and no edit of the shipped example touches it.
#include "Database.h"
#include "FieldType.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QVariantMap>

namespace tessera::browser::testing {

using namespace Qt::StringLiterals;

// One entry: column name and value; a column left out is Null.
using Entry = QVariantMap;

// The columns that the control database's mapping names, with their types, in its order.
// A table of these columns needs no repair when the editor loads it.
inline QList<db::ColumnInfo> mappedColumns()
{
    static const QList<db::ColumnInfo> columns = [] {
        QList<db::ColumnInfo> list;
        const db::Database control =
            db::Database::open(builtSupportFile(u"Tessera_Settings.mdb"_s), db::Connection::Mode::ReadOnly);
        QSqlQuery rows(control.connection()->database());
        if (!rows.exec(u"SELECT ACCESS_FIELD_NAME, VarType FROM Registry_Name_Mappings ORDER BY Number"_s))
            qFatal("cannot read the mapping of the built control database");
        while (rows.next()) {
            const QString type = rows.value(1).toString();
            list.append({rows.value(0).toString(),
                         type == u"dbMemo"_s     ? int(db::dbMemo)
                             : type == u"dbLong"_s ? int(db::dbLong)
                             : type == u"dbDate"_s ? int(db::dbDate)
                             : type == u"dbBoolean"_s ? int(db::dbBoolean)
                                                       : int(db::dbText)});
        }
        return list;
    }();
    return columns;
}

// The number of rows of a table as stored in the file at `path`.
inline int rowsIn(const QString &path, const QString &table)
{
    db::Database database = db::Database::open(path);
    QSqlQuery query(database.connection()->database());
    if (!query.exec(u"SELECT count(*) FROM "_s + db::quoteName(table)) || !query.next())
        qFatal("cannot count the rows of a fixture table");
    return query.value(0).toInt();
}

// A registry file at `path`, made empty; tables and entries are added by the test.
class SmallRegistry {
public:
    explicit SmallRegistry(const QString &filePath) : path(filePath)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot create a registry fixture");
    }

    // A registry table with every mapped column. `declarations` gives some columns another
    // declaration than their mapped type ("INTEGER", "VARCHAR(255) NOT NULL").
    // Columns named in `without` are left out.
    SmallRegistry &table(const QString &name, const QList<Entry> &entries = {},
                         const QHash<QString, QString> &declarations = {}, const QStringList &without = {})
    {
        QStringList parts;
        for (const db::ColumnInfo &c : mappedColumns()) {
            if (!without.contains(c.name))
                parts.append(db::quoteName(c.name) + u' ' + declarations.value(c.name, db::declaredTypeOf(c.type)));
        }
        exec(u"CREATE TABLE "_s + db::quoteName(name) + u" ("_s + parts.join(u", "_s) + u')');
        return add(name, entries);
    }

    SmallRegistry &add(const QString &table, const QList<Entry> &entries)
    {
        db::Database database = db::Database::open(path);
        for (const Entry &entry : entries) {
            QStringList names;
            QStringList marks;
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
                names.append(db::quoteName(it.key()));
                marks.append(u"?"_s);
            }
            QSqlQuery insert(database.connection()->database());
            insert.prepare(u"INSERT INTO "_s + db::quoteName(table) + u" ("_s + names.join(u',') + u") VALUES ("_s
                           + marks.join(u',') + u')');
            for (const QVariant &value : entry)
                insert.addBindValue(value);
            if (!insert.exec())
                qFatal("cannot write a registry fixture entry: %s", qPrintable(insert.lastError().text()));
        }
        return *this;
    }

    SmallRegistry &exec(const QString &sql)
    {
        db::Database database = db::Database::open(path);
        QSqlQuery query(database.connection()->database());
        if (!query.exec(sql))
            qFatal("registry fixture SQL failed: %s", qPrintable(query.lastError().text()));
        return *this;
    }

    int count(const QString &table) const { return rowsIn(path, table); }

    QString path;
};

} // namespace tessera::browser::testing
