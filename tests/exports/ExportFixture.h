#pragma once

// Small registry files written by the test that reads them, a fixed clock, and the writers
// run with plain options.
#include "Clock.h"
#include "Connection.h"
#include "Cp1252.h"
#include "Writers.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

namespace tessera::exports::testing {

using namespace Qt::StringLiterals;

// One entry: column name and value; a column left out is Null.
using Entry = QVariantMap;

// The columns of a registry table that the exports read, in an order of their own (the
// field-name comments and the XML elements follow the table's order).
inline QStringList registryColumns()
{
    return {u"FADD-ID"_s, u"DESCRIPTIVE-NAME"_s, u"ASN1-NAME"_s, u"DATACONCEPT-IDENTIFIER"_s,
            u"DATACONCEPT-VERSION"_s, u"DATACONCEPT-TYPE"_s, u"DESCRIPTIVE-NAME-CONTEXT"_s,
            u"SYNONYMOUS-DESCRIPTIVE-NAME"_s, u"SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT"_s, u"CLASS-NAME"_s,
            u"CLASSIFICATION-SCHEME-NAME"_s, u"CLASSIFICATION-SCHEME-VERSION"_s, u"Keyword"_s, u"REMARKS"_s,
            u"User"_s, u"DEFINITION"_s, u"DATA-TYPE"_s, u"MESSAGE-BODY"_s, u"VALID-VALUE-RULE"_s,
            u"SECURITY-CLASS"_s, u"STEWARD-ORGANIZATION-NAME"_s, u"View"_s, u"UNITS"_s,
            u"HARMONIZATION-NOTES"_s, u"REFERENCE-VALUE-DOMAIN"_s, u"CONFIGURATION-BASE-LINE"_s,
            u"Formula"_s, u"source"_s, u"SYMBOLIC-NAME-USAGE"_s, u"CONSTRAINTS"_s, u"XML-TAG"_s,
            u"XML-SCHEMA"_s};
}

class Registry {
public:
    explicit Registry(QString filePath) : path(std::move(filePath))
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot create a registry fixture");
    }

    Registry &table(const QString &name, const QList<Entry> &entries = {}, const QStringList &without = {})
    {
        QStringList parts;
        for (const QString &column : registryColumns()) {
            if (!without.contains(column))
                parts.append(db::quoteName(column)
                             + (column.startsWith(u"DATACONCEPT-I"_s) || column == u"DATACONCEPT-VERSION"_s
                                    ? u" INTEGER"_s
                                    : u" TEXT"_s));
        }
        exec(u"CREATE TABLE "_s + db::quoteName(name) + u" ("_s + parts.join(u", "_s) + u')', {});
        for (const Entry &entry : entries) {
            QStringList names;
            QStringList marks;
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
                names.append(db::quoteName(it.key()));
                marks.append(u"?"_s);
            }
            exec(u"INSERT INTO "_s + db::quoteName(name) + u" ("_s + names.join(u',') + u") VALUES ("_s
                     + marks.join(u',') + u')',
                 entry.values());
        }
        return *this;
    }

    void exec(const QString &sql, const QVariantList &values)
    {
        const auto connection = db::Connection::open(path);
        QSqlQuery query(connection->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("registry fixture SQL failed: %s", qPrintable(query.lastError().text()));
    }

    QString path;
};

// Runs with a fixed "now" so that the headers' date and time lines are known.
class FixedNow {
public:
    FixedNow() { Clock::install(&m_clock); }
    ~FixedNow() { Clock::install(nullptr); }

private:
    FixedClock m_clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
};

inline QString builtFile(const QString &name)
{
    return QStringLiteral(TESSERA_PROGRAM_DIR) + u'/' + name;
}

inline QString expectedFile(const QString &name)
{
    return QStringLiteral(TESSERA_TEST_DATA) + u"/expected/"_s + name;
}

// A written file as text, with the folder it was written in shown as "<DIR>" and
// `masks` (line starts) cut to their start, so that it compares with a stored file.
inline QString normalised(const QByteArray &bytes, bool utf8, const QString &dir, const QStringList &masks = {})
{
    QString text = utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
    text.replace(dir, u"<DIR>"_s);
    QStringList lines = text.split(u"\r\n"_s);
    for (QString &line : lines) {
        for (const QString &mask : masks) {
            if (line.startsWith(mask))
                line = mask + u"<MASKED>"_s;
        }
    }
    return lines.join(u"\r\n"_s);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Compares with the stored file; with TESSERA_WRITE_EXPECTED set the stored file is written
// instead (for review before committing), and the comparison fails so that it is noticed.
inline bool matchesExpected(const QString &actual, const QString &name, bool utf8)
{
    const QString path = expectedFile(name);
    if (qEnvironmentVariableIsSet("TESSERA_WRITE_EXPECTED")) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(utf8 ? actual.toUtf8() : cp1252::encode(actual));
        qWarning("wrote %s", qPrintable(path));
        return false;
    }
    const QByteArray stored = readBytes(path);
    const QString expected = utf8 ? QString::fromUtf8(stored) : cp1252::decode(stored);
    if (expected == actual)
        return true;
    const QStringList a = actual.split(u"\r\n"_s);
    const QStringList e = expected.split(u"\r\n"_s);
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QString al = a.value(i, u"<none>"_s);
        const QString el = e.value(i, u"<none>"_s);
        if (al != el) {
            qWarning("%s line %lld:\n  actual:   %s\n  expected: %s", qPrintable(name), static_cast<long long>(i + 1),
                     qPrintable(al), qPrintable(el));
            break;
        }
    }
    return false;
}

} // namespace tessera::exports::testing
