#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace tessera::import {

// Rows read so far and the rows the file says it holds, for a progress bar.
using ImportProgress = std::function<void(qint64 rowsDone, qint64 rowsTotal)>;

// Where the tables of an Access file go as they are read.
class AccessSink {
public:
    virtual ~AccessSink() = default;
    virtual void beginTable(const QString &name, const QList<db::ColumnInfo> &columns) = 0;
    virtual void insert(const QVariantList &values) = 0;
};

struct AccessReadResult {
    QString error; // empty when the whole file was read; else why not, naming the file
    QStringList log;
    int tables = 0;
    qint64 rows = 0;
};

// Reads every user table of an Access file (opened read-only) into `sink`. The file is
// checked before the Access library sees it. What the sink raises passes through.
AccessReadResult readAccessFile(const QString &accessPath, AccessSink &sink, const ImportProgress &progress = {});

// Imports an Access file into a new registry file. Nothing is created unless the whole file
// was read and stored; an existing registry file is replaced only with `replaceExisting`.
AccessReadResult importAccessFile(const QString &accessPath, const QString &registryPath, bool replaceExisting,
                                  const ImportProgress &progress = {});

} // namespace tessera::import
