#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What a run left in an output database, read through a connection of the test's own.

// The rows of a table, each as field name -> value, in the order they were stored.
inline QList<QVariantMap> rowsOf(const QString &databasePath, const QString &table)
{
    const QString connection = QStringLiteral("test_output_rows");
    QList<QVariantMap> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT * FROM \"") + table + QStringLiteral("\" ORDER BY rowid"));
            while (query.next()) {
                QVariantMap row;
                const QSqlRecord record = query.record();
                for (int i = 0; i < record.count(); ++i)
                    row.insert(record.fieldName(i), query.value(i));
                rows.append(row);
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The names of a database's tables, sorted.
inline QStringList tablesOf(const QString &databasePath)
{
    const QString connection = QStringLiteral("test_output_tables");
    QStringList tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        if (db.open())
            tables = db.tables();
    }
    QSqlDatabase::removeDatabase(connection);
    tables.sort();
    return tables;
}
