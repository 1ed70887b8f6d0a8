#pragma once

#include "AsnEntry.h"

#include <QVector>

namespace tessera::asn {

// The ITIS phrase codes, read once per window lifetime from the ITIS database. The list
// grows as needed, so no usable row of the table is dropped.
class ItisList {
public:
    enum class LoadResult { Loaded, FileMissing };

    // Reads the table ITIS of the database at `path`, in code order. Raises
    // db::DbException when the database cannot be read; the list is then left not loaded.
    LoadResult load(const QString &path);
    void add(const QString &phrase, int code, const QString &comment);
    void reset();

    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_entries.size()); }
    const EnumEntry &at(int index) const { return m_entries.at(index); }
    const QVector<EnumEntry> &entries() const { return m_entries; }

private:
    QVector<EnumEntry> m_entries;
    bool m_loaded = false;
};

} // namespace tessera::asn
