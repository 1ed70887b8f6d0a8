/*
 * Loads the ITIS phrase codes from a database file. load() empties the list first, reads every row
 * of the table in code order, skips rows whose phrase is empty or starts with '#', and marks the
 * list loaded only after the last row.
 */
#include "ItisList.h"

#include "Connection.h"
#include "TextUtil.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace tessera::asn {

using namespace Qt::StringLiterals;

void ItisList::reset()
{
    m_entries.clear();
    m_loaded = false;
}

void ItisList::add(const QString &phrase, int code, const QString &comment)
{
    m_entries.append(EnumEntry{phrase, code, comment});
}

ItisList::LoadResult ItisList::load(const QString &path)
{
    if (!FileExists(path)) {
        reset();
        return LoadResult::FileMissing;
    }
    reset();
    const auto connection = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    QSqlQuery query(connection->database());
    query.setForwardOnly(true);
    const QString sql = u"SELECT Type, Code, Use_Comment "_s + u" FROM ITIS ORDER BY CODE"_s;
    // reset() has already run, so a failed query leaves the list empty and not loaded.
    if (!query.exec(sql))
        throw db::errorFrom(query.lastError(), u"LoadITIS"_s, path);
    while (query.next()) {
        const QString phrase = query.value(0).isNull() ? QString() : query.value(0).toString();
        // A null code becomes 0, and codes outside the 32-bit range are clamped to the nearest int
        // limit.
        const qint64 code = query.value(1).isNull() ? 0 : query.value(1).toLongLong();
        const QString comment = query.value(2).isNull() ? QString() : query.value(2).toString();
        if (phrase.isEmpty() || phrase.startsWith(u'#'))
            continue;
        add(phrase, static_cast<int>(std::clamp<qint64>(code, std::numeric_limits<qint32>::min(),
                                                        std::numeric_limits<qint32>::max())),
            comment);
    }
    m_loaded = true;
    return LoadResult::Loaded;
}

} // namespace tessera::asn
