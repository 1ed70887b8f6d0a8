#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tessera::db {

// Error numbers of the database layer. They keep the numbers that stewards and callers know
// from the registry's Access days; callers test some of them (3024 above all).
enum ErrorNumber : int {
    ErrFileNotFound = 3024,        // the file named in a request does not exist
    ErrCannotUpdateReadOnly = 3027,
    ErrDiskFull = 3026,
    ErrCannotOpen = 3049,          // damaged, or not a database this program recognises
    ErrSyntax = 3075,
    ErrTableNotFound = 3078,
    ErrGeneral = 3001,
    ErrNoCurrentRecord = 3021,
    ErrRecordDeleted = 3167,       // the row was deleted since it was read
    ErrDuplicateField = 3191,
    ErrLocked = 3218,
    ErrNotUpdatable = 3251,
    ErrItemNotFound = 3265,
    ErrNotADatabase = 3343,
    ErrTypeConversion = 3421,
    ErrUnknownColumn = 3061,
    ErrNotOpen = 3704,
};

struct DbError {
    int number = 0;
    QString description;
    QString source;
};

// Raised by every database operation that fails; the callers decide what the steward sees.
class DbException : public std::exception {
public:
    explicit DbException(DbError error)
        : m_error(std::move(error)), m_what(m_error.description.toStdString())
    {
    }
    DbException(int number, const QString &description, const QString &source)
        : DbException(DbError{number, description, source})
    {
    }

    const DbError &error() const noexcept { return m_error; }
    int number() const noexcept { return m_error.number; }
    const QString &description() const noexcept { return m_error.description; }
    const QString &source() const noexcept { return m_error.source; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    DbError m_error;
    std::string m_what;
};

} // namespace tessera::db
