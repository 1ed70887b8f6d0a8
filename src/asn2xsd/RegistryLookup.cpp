/*
 * Answers the lookup's type and value questions from the registry database behind the connection.
 * On the first question, load() picks every non-system table that has an ASN1-NAME column and at
 * least one ASN.1 column. It ranks those tables and reads each row into one of two maps keyed by
 * LookupName: values for names that start lowercase, types for the rest. Both the maps and the
 * questions use LookupName, so a question finds the key that load() stored. reload() only empties
 * the caches, and the next question reads the database again.
 */
#include "RegistryLookup.h"

#include "Connection.h"
#include "RegistryColumns.h"
#include "RegistryEntry.h"
#include "TextLookup.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

// The registry's own tables first, foreign entries last: a name both define is the
// registry's own.
int tableRank(const QString &table)
{
    // The ranks are DEs 0, MSGs 1, any other table 2 and ExternalDEs 3; the sort that uses them is
    // stable, so tables of equal rank keep the order the database listed them in.
    if (table == u"DEs"_s)
        return 0;
    if (table == u"MSGs"_s)
        return 1;
    if (table == u"ExternalDEs"_s)
        return 3;
    return 2;
}

// A column the table lacks and an SQL NULL both give a null QString, so a row without MESSAGE-BODY
// adds no body to its type text.
QString textOf(const QSqlRecord &row, const QString &column)
{
    const int index = row.indexOf(column);
    return index < 0 || row.isNull(index) ? QString() : row.value(index).toString();
}

} // namespace

RegistryLookup::RegistryLookup(std::shared_ptr<db::Connection> connection) : m_connection(std::move(connection)) {}

RegistryLookup::~RegistryLookup() = default;

// Nothing is queried here: the next call to tables(), typeText() or valueText() runs load() again.
void RegistryLookup::reload()
{
    m_loaded = false;
    m_tables.clear();
    m_types.clear();
    m_values.clear();
}

QStringList RegistryLookup::tables() const
{
    load();
    return m_tables;
}

std::optional<QString> RegistryLookup::typeText(const QString &name) const
{
    load();
    const auto it = m_types.constFind(LookupName(name));
    return it == m_types.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> RegistryLookup::valueText(const QString &name) const
{
    load();
    const auto it = m_values.constFind(LookupName(name));
    return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
}

void RegistryLookup::load() const
{
    // The members are mutable so that the const lookup methods can fill the caches lazily on first
    // use.
    if (m_loaded)
        return;
    using namespace registry;
    const QSqlDatabase db = m_connection->database();
    QStringList tables;
    for (const QString &table : db.tables(QSql::Tables)) {
        if (isSystemTableName(table))
            continue;
        const QSqlRecord columns = db.record(table);
        if (columns.contains(col::Asn1Name)
            && (columns.contains(col::DataType) || columns.contains(col::ValidValueRule) || columns.contains(col::MessageBody)))
            tables.append(table);
    }
    std::stable_sort(tables.begin(), tables.end(), [](const QString &a, const QString &b) { return tableRank(a) < tableRank(b); });

    QHash<QString, QString> types;
    QHash<QString, QString> values;
    for (const QString &table : std::as_const(tables)) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // A failed SELECT throws before any member is assigned, so m_loaded stays false and the
        // next question tries the whole load again.
        if (!query.exec(u"SELECT * FROM "_s + db::quoteName(table)))
            throw db::errorFrom(query.lastError(), u"RegistryLookup"_s, m_connection->path());
        while (query.next()) {
            const QSqlRecord row = query.record();
            const QString name = textOf(row, col::Asn1Name).trimmed();
            if (name.isEmpty())
                continue;
            const QString dataType = textOf(row, col::DataType);
            const QString rule = textOf(row, col::ValidValueRule);
            const QString body = textOf(row, col::MessageBody);
            const QString key = LookupName(name);
            // An ASN.1 value reference starts lowercase and a type reference uppercase, so the
            // first letter of the name picks the map.
            if (name.at(0).isLower()) {
                // A value: "maxItems" of DATA-TYPE "INTEGER" and rule "16", or a whole
                // "maxItems INTEGER ::= 16" kept in one column.
                QString text = name + u' ' + dataType;
                // With DATA-TYPE "INTEGER" and rule "16", the text is "maxItems INTEGER ::= 16"; a
                // blank rule takes the body instead, and a text that already holds "::=" gets no
                // second one.
                const QString value = rule.trimmed().isEmpty() ? body : rule;
                text += (dataType + value).contains(u"::="_s) ? u" "_s + value : u" ::= "_s + value;
                // Tables are read in rank order and only the first insert of a key is kept, so the
                // higher-ranked table's definition of a name wins.
                if (!values.contains(key))
                    values.insert(key, text);
                continue;
            }
            // As the XML editor assembles an entry.
            QString text = name + u" ::=  "_s + dataType + u' ' + rule;
            // The body is appended only when it is non-null, so a table without a MESSAGE-BODY
            // column adds nothing after the rule.
            if (!body.isNull())
                text += u' ' + body;
            if (!types.contains(key))
                types.insert(key, text);
        }
    }
    // The members are replaced only after every table has been read, so a load never leaves
    // half-filled maps behind.
    m_tables = tables;
    m_types = std::move(types);
    m_values = std::move(values);
    m_loaded = true;
}

} // namespace tessera::asn
