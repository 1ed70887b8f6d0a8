#pragma once

#include "DbError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <memory>

namespace tessera::db {

// One open SQLite connection to a database file. Several may be open on the same file at
// once (the entry list, the structure work and the control lookups each hold their own).
class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens `path` and checks that it is a database; raises DbException (3024 when the file
    // does not exist, 3343 when it is not a database, 3049 when it cannot be opened).
    static std::shared_ptr<Connection> open(const QString &path, Mode mode = Mode::ReadWrite);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase database() const;
    const QString &path() const { return m_path; }
    Mode mode() const { return m_mode; }

private:
    Connection(QString name, QString path, Mode mode);

    QString m_name;
    QString m_path;
    Mode m_mode;
};

// Quotes a table or column name for SQL text; names may hold blanks, hyphens, brackets
// and semicolons.
QString quoteName(const QString &name);

// Turns a failed statement into the layer's error: a number, a description and a source.
DbException errorFrom(const QSqlError &error, const QString &source, const QString &path = {});

} // namespace tessera::db
