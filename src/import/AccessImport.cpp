#include "AccessImport.h"

#include "AccessFileCheck.h"
#include "AccessValues.h"
#include "DbError.h"
#include "FieldType.h"
#include "ImportTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <mdbtools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace tessera::import {

namespace {

struct HandleCloser {
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};
struct TableFreer {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
struct TextFreer {
    void operator()(char *text) const { g_free(text); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;
using Table = std::unique_ptr<MdbTableDef, TableFreer>;
using Text = std::unique_ptr<char, TextFreer>;

QString cannotImport(const QString &path, const QString &reason)
{
    return QLatin1String("Cannot import ") + QDir::toNativeSeparators(path) + QLatin1String(": ") + reason
        + QLatin1Char('.');
}

// A table's description with its columns, or null when it cannot be read. The library
// follows the map of a table's pages without looking at it first; a missing or cut map
// (a damaged file) would make it read from nowhere.
Table readTableDefinition(MdbCatalogEntry *entry)
{
    Table table(mdb_read_table(entry));
    if (!table || !table->usage_map || table->map_sz < 5 || !mdb_read_columns(table.get()))
        return nullptr;
    return table;
}

struct KeptColumn {
    MdbColumn *column;
    int number; // from 1, as the library counts columns
    int accessType;
    char boolean[8]; // the library writes a yes/no value here as "0" or "1"
};

class TableCopier {
public:
    TableCopier(MdbHandle *mdb, MdbTableDef *table, qint64 fileSize) : m_mdb(mdb), m_table(table), m_fileSize(fileSize)
    {
        m_page.resize(static_cast<size_t>(m_mdb->fmt->pg_size));
    }

    // The columns that are kept, in their order; the others are named in the log.
    QList<db::ColumnInfo> keptColumns(QStringList &log)
    {
        QList<db::ColumnInfo> columns;
        const bool jet3 = m_mdb->f->jet_version == MDB_VER_JET3;
        m_kept.reserve(m_table->num_cols);
        for (unsigned i = 0; i < m_table->num_cols; ++i) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, i));
            const QString name = QString::fromUtf8(column->name);
            // Text sizes are stored in bytes, two to a character from Jet 4 on.
            const int textSize = jet3 ? column->col_size : column->col_size / 2;
            const ImportedType type = importedTypeOf(column->col_type, textSize);
            if (type.skipped) {
                log.append(QLatin1String("    column ") + name + QLatin1String(" (") + accessTypeName(column->col_type)
                           + QLatin1String(") left out: its contents cannot be kept in a registry file"));
                continue;
            }
            m_kept.push_back({column, static_cast<int>(i) + 1, column->col_type, {}});
            columns.append({name, type.typeCode, type.typeCode == db::dbText ? type.size : 0});
        }
        for (KeptColumn &kept : m_kept) {
            if (kept.accessType == AccessBoolean)
                mdb_bind_column(m_table, kept.number, kept.boolean, nullptr);
        }
        return columns;
    }

    // Reads the next row into `values`; false after the last row.
    bool next(QVariantList &values)
    {
        if (!mdb_fetch_row(m_table))
            return false;
        // The values are read from a copy of the row's page: following a memo turns the
        // library's page buffer to other pages.
        std::copy_n(m_mdb->pg_buf, m_page.size(), m_page.begin());
        values.clear();
        for (KeptColumn &kept : m_kept)
            values.append(valueOf(kept));
        restorePage();
        return true;
    }

private:
    // The row's page back in the library's buffer, for the next row and for the library's
    // decoders that read only from there.
    void restorePage() { std::copy_n(m_page.begin(), m_page.size(), m_mdb->pg_buf); }

    QVariant valueOf(KeptColumn &kept)
    {
        MdbColumn *column = kept.column;
        if (kept.accessType == AccessBoolean)
            return kept.boolean[0] == '1' ? 1 : 0;
        const int start = column->cur_value_start;
        const int length = column->cur_value_len;
        if (length <= 0 || start < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > m_page.size())
            return {};
        switch (kept.accessType) {
        case AccessText:
        case AccessReplicationId:
            return textOf(start, length, kept.accessType);
        case AccessMemo:
            return memoOf(start, length);
        case AccessDecimal: {
            restorePage();
            const Text text(mdb_numeric_to_string(m_mdb, start, column->col_scale, column->col_prec));
            bool ok = false;
            const double value = QString::fromUtf8(text.get()).toDouble(&ok);
            return ok ? QVariant(value) : QVariant();
        }
        default:
            return fixedValueOf(kept.accessType, m_page.data() + start, length);
        }
    }

    QVariant textOf(int start, int length, int type)
    {
        const Text text(mdb_col_to_string(m_mdb, m_page.data(), start, type, length));
        if (!text)
            return {};
        const QString value = QString::fromUtf8(text.get());
        return value.isEmpty() ? QVariant() : QVariant(value);
    }

    QVariant memoOf(int start, int length)
    {
        if (length < MDB_MEMO_OVERHEAD)
            return {};
        // The text is converted into a buffer of the library's bind size; make room for the
        // whole memo (each stored byte gives at most three bytes of UTF-8), so nothing is cut.
        const qint64 stored = std::min<qint64>(mdb_get_int32(m_page.data(), start) & 0x3fffffff, m_fileSize);
        mdb_set_bind_size(m_mdb, static_cast<size_t>(std::max<qint64>(MDB_BIND_SIZE, 3 * stored + 16)));
        return textOf(start, length, MDB_MEMO);
    }

    MdbHandle *m_mdb;
    MdbTableDef *m_table;
    qint64 m_fileSize;
    std::vector<unsigned char> m_page;
    std::vector<KeptColumn> m_kept;
};

QString counted(qint64 count, const char *thing)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(thing) + (count == 1 ? QString() : QStringLiteral("s"));
}

// Object types and flags of the database's table of objects (MSysObjects).
constexpr int kObjectTable = 1;
constexpr int kObjectLinkedOdbcTable = 4;
constexpr int kObjectQuery = 5;
constexpr int kObjectLinkedTable = 6;
constexpr unsigned long kSystemObjectFlags = 0x80000002UL;

// Reads the table of objects: names, types, flags and where each table is described.
// The library's own catalogue reader also decodes every object's properties, and on a
// damaged file that decoding can run away with all memory; the import needs none of them.
bool readCatalog(MdbHandle *mdb, std::vector<std::unique_ptr<MdbCatalogEntry>> &catalog)
{
    mdb_set_bind_size(mdb, MDB_BIND_SIZE);
    // The library writes each bound value into a buffer of the bind size.
    std::vector<char> id(MDB_BIND_SIZE), name(MDB_BIND_SIZE), type(MDB_BIND_SIZE), flags(MDB_BIND_SIZE);
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    std::strcpy(objects.object_name, "MSysObjects");
    Table table = readTableDefinition(&objects);
    if (!table)
        return false;
    char idName[] = "Id", nameName[] = "Name", typeName[] = "Type", flagsName[] = "Flags";
    if (mdb_bind_column_by_name(table.get(), idName, id.data(), nullptr) < 0
        || mdb_bind_column_by_name(table.get(), nameName, name.data(), nullptr) < 0
        || mdb_bind_column_by_name(table.get(), typeName, type.data(), nullptr) < 0
        || mdb_bind_column_by_name(table.get(), flagsName, flags.data(), nullptr) < 0)
        return false;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        auto entry = std::make_unique<MdbCatalogEntry>();
        *entry = MdbCatalogEntry{};
        entry->mdb = mdb;
        std::snprintf(entry->object_name, sizeof entry->object_name, "%s", name.data());
        entry->object_type = static_cast<int>(std::strtol(type.data(), nullptr, 10) & 0x7f);
        entry->table_pg = static_cast<unsigned long>(std::strtol(id.data(), nullptr, 10) & 0x00ffffff);
        entry->flags = static_cast<int>(std::strtol(flags.data(), nullptr, 10));
        catalog.push_back(std::move(entry));
    }
    return true;
}

// A damaged table description gives columns without names or with one name twice.
QString namingDamage(const QList<db::ColumnInfo> &columns)
{
    QSet<QString> seen;
    for (const db::ColumnInfo &column : columns) {
        if (column.name.trimmed().isEmpty())
            return QStringLiteral("a column has no name");
        if (seen.contains(column.name.toCaseFolded()))
            return QLatin1String("two columns are named ") + column.name;
        seen.insert(column.name.toCaseFolded());
    }
    return {};
}

QString listed(const QStringList &names)
{
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1String(", "));
}

} // namespace

AccessReadResult readAccessFile(const QString &accessPath, AccessSink &sink, const ImportProgress &progress)
{
    AccessReadResult result;
    const AccessFileCheck check = accessFileCheck(accessPath);
    if (!check.problem.isEmpty()) {
        result.error = cannotImport(accessPath, check.problem);
        return result;
    }
    const qint64 fileSize = QFileInfo(accessPath).size();
    // Read-only: the library opens the file for reading and never writes it.
    Handle mdb(mdb_open(QFile::encodeName(accessPath).constData(), MDB_NOFLAGS));
    if (!mdb) {
        result.error = cannotImport(accessPath, QStringLiteral("the Access library cannot open it"));
        return result;
    }
    std::vector<std::unique_ptr<MdbCatalogEntry>> catalog;
    if (!readCatalog(mdb.get(), catalog) || catalog.empty()) {
        result.error = cannotImport(accessPath,
                                    QStringLiteral("its list of tables cannot be read (the file is damaged or encrypted)"));
        return result;
    }

    result.log.append(QLatin1String("Importing ") + QDir::toNativeSeparators(accessPath) + QLatin1String(" (")
                      + accessFormatName(check.format) + QLatin1String(")"));
    std::vector<MdbCatalogEntry *> userTables;
    QStringList systemTables;
    QStringList queries;
    QStringList linkedTables;
    for (const auto &entry : catalog) {
        const QString name = QString::fromUtf8(entry->object_name);
        if (entry->object_type == kObjectTable) {
            if (static_cast<unsigned>(entry->flags) & kSystemObjectFlags)
                systemTables.append(name);
            else
                userTables.push_back(entry.get());
        } else if (entry->object_type == kObjectQuery) {
            queries.append(name);
        } else if (entry->object_type == kObjectLinkedTable || entry->object_type == kObjectLinkedOdbcTable) {
            linkedTables.append(name);
        }
    }

    // Read every table definition first: the row counts give the progress its end.
    std::vector<std::pair<QString, Table>> tables;
    qint64 total = 0;
    for (MdbCatalogEntry *entry : userTables) {
        const QString name = QString::fromUtf8(entry->object_name);
        Table table = readTableDefinition(entry);
        if (!table) {
            result.error = cannotImport(accessPath, QLatin1String("its table ") + name + QLatin1String(" cannot be read"));
            return result;
        }
        total += table->num_rows;
        tables.emplace_back(name, std::move(table));
    }

    qint64 done = 0;
    if (progress)
        progress(0, total);
    QVariantList values;
    for (auto &[name, table] : tables) {
        QStringList notes;
        TableCopier copier(mdb.get(), table.get(), fileSize);
        const QList<db::ColumnInfo> columns = copier.keptColumns(notes);
        if (const QString damage = namingDamage(columns); !damage.isEmpty()) {
            result.error = cannotImport(accessPath, QLatin1String("its table ") + name + QLatin1String(" is damaged (")
                                                        + damage + QLatin1Char(')'));
            return result;
        }
        if (columns.isEmpty()) {
            result.log.append(QLatin1String("Table ") + name + QLatin1String(" left out: none of its columns can be kept"));
            result.log.append(notes);
            continue;
        }
        sink.beginTable(name, columns);
        mdb_rewind_table(table.get());
        qint64 rows = 0;
        while (copier.next(values)) {
            sink.insert(values);
            ++rows;
            if (progress && (++done % 256) == 0)
                progress(std::min(done, total), total);
        }
        // The table's description counts its rows; fewer rows mean pages that could not be
        // read (a file cut short or damaged), which must not pass as a smaller table.
        if (rows < static_cast<qint64>(table->num_rows)) {
            result.error = cannotImport(accessPath, QLatin1String("its table ") + name + QLatin1String(" holds ")
                                                        + counted(table->num_rows, "row") + QLatin1String(", of which only ")
                                                        + QString::number(rows)
                                                        + QLatin1String(" can be read (the file is damaged or cut short)"));
            return result;
        }
        result.log.append(QLatin1String("Table ") + name + QLatin1String(": ") + counted(columns.size(), "column")
                          + QLatin1String(", ") + counted(rows, "row"));
        result.log.append(notes);
        result.rows += rows;
        ++result.tables;
    }
    if (progress)
        progress(total, total);
    result.log.append(QLatin1String("Left out, system tables: ") + listed(systemTables));
    result.log.append(QLatin1String("Left out, saved queries: ") + listed(queries));
    if (!linkedTables.isEmpty())
        result.log.append(QLatin1String("Left out, linked tables (their rows live in other files): ")
                          + listed(linkedTables));
    return result;
}

namespace {

class TargetSink : public AccessSink {
public:
    explicit TargetSink(ImportTarget &target) : m_target(target) {}
    void beginTable(const QString &name, const QList<db::ColumnInfo> &columns) override
    {
        m_target.beginTable(name, columns);
    }
    void insert(const QVariantList &values) override { m_target.insert(values); }

private:
    ImportTarget &m_target;
};

} // namespace

AccessReadResult importAccessFile(const QString &accessPath, const QString &registryPath, bool replaceExisting,
                                  const ImportProgress &progress)
{
    AccessReadResult result;
    const QFileInfo source(accessPath);
    const QFileInfo target(registryPath);
    if (source.exists() && target.exists() && source.canonicalFilePath() == target.canonicalFilePath()) {
        result.error = cannotImport(accessPath, QStringLiteral("the new registry file would replace the Access file itself"));
        return result;
    }
    if (target.exists() && !replaceExisting) {
        result.error = cannotImport(accessPath, QLatin1String("the registry file ")
                                                    + QDir::toNativeSeparators(registryPath)
                                                    + QLatin1String(" exists and is not to be replaced"));
        return result;
    }
    // The Access file is checked before anything is created.
    const AccessFileCheck check = accessFileCheck(accessPath);
    if (!check.problem.isEmpty()) {
        result.error = cannotImport(accessPath, check.problem);
        return result;
    }
    try {
        ImportTarget out(registryPath);
        TargetSink sink(out);
        result = readAccessFile(accessPath, sink, progress);
        if (!result.error.isEmpty())
            return result;
        out.commit(replaceExisting);
    } catch (const db::DbException &e) {
        result.error = cannotImport(accessPath, QLatin1String("the registry file ") + QDir::toNativeSeparators(registryPath)
                                                    + QLatin1String(" cannot be written: ") + e.description());
        return result;
    }
    result.log.append(QLatin1String("Imported ") + counted(result.tables, "table") + QLatin1String(" with ")
                      + counted(result.rows, "row") + QLatin1String(" into ")
                      + QDir::toNativeSeparators(registryPath));
    return result;
}

} // namespace tessera::import
