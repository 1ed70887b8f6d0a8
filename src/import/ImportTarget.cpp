/*
 * Builds a registry file out of sight and publishes it in one step. The constructor reserves a
 * uniquely named temporary file beside the target and opens it inside a transaction. beginTable
 * and insert fill it through a BulkInserter, and commit stores, flushes and renames it. Until
 * commit succeeds, discard deletes the temporary file; the destructor and every failure path run
 * it, so a partial import never touches the target name.
 */
#include "ImportTarget.h"

#include "DbError.h"
#include "BulkInserter.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tessera::import {

namespace {

const QString kSource = QStringLiteral("Tessera.Import");

// A file's or folder's contents onto the disk; a failure here loses nothing that is not
// lost with the machine itself, so it is not reported.
void syncToDisk(const QString &path)
{
    // Opening a folder read-only and fsyncing it is how POSIX makes a rename or link inside it
    // durable.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

ImportTarget::ImportTarget(const QString &path) : m_path(QFileInfo(path).absoluteFilePath())
{
    const QFileInfo info(m_path);
    QTemporaryFile reserved(info.absolutePath() + QLatin1Char('/') + info.fileName()
                            + QLatin1String(".importing-XXXXXX"));
    // The file outlives close, so its unique name stays reserved for the database opened on it
    // below.
    reserved.setAutoRemove(false);
    if (!reserved.open())
        throw db::DbException(db::ErrCannotOpen,
                              QLatin1String("Cannot create a new file in the folder ") + info.absolutePath()
                                  + QLatin1String(" (") + reserved.errorString() + QLatin1String(")."),
                              kSource);
    m_temporaryPath = reserved.fileName();
    // QTemporaryFile creates owner-only files; the finished registry is made readable by group and
    // others too.
    reserved.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther);
    reserved.close();
    try {
        m_database = db::Database::open(m_temporaryPath);
        m_database->writeAsScratchFile();
        m_transaction = std::make_unique<db::Transaction>(m_database->connection());
    } catch (...) {
        // A throwing constructor skips the destructor, so the file is removed here before
        // rethrowing.
        discard();
        throw;
    }
}

ImportTarget::~ImportTarget()
{
    discard();
}

void ImportTarget::discard()
{
    // The statement and the transaction depend on the connection, so they go before the database
    // closes and its files are removed.
    m_inserter.reset();
    m_transaction.reset();
    m_database.reset();
    if (!m_temporaryPath.isEmpty()) {
        QFile::remove(m_temporaryPath);
        // SQLite's rollback journal carries the "-journal" suffix. Clearing the path makes later
        // calls do nothing.
        QFile::remove(m_temporaryPath + QLatin1String("-journal"));
        m_temporaryPath.clear();
    }
}

void ImportTarget::beginTable(const QString &name, const QList<db::ColumnInfo> &columns)
{
    m_inserter.reset();
    m_database->createTable(name, columns);
    QStringList names;
    for (const db::ColumnInfo &column : columns)
        names.append(column.name);
    m_inserter = std::make_unique<db::BulkInserter>(m_database->connection(), name, names);
}

void ImportTarget::insert(const QVariantList &values)
{
    m_inserter->insert(values);
}

void ImportTarget::commit(bool replaceExisting)
{
    // The connection is closed before syncing and renaming, so every write is already in the file.
    m_inserter.reset();
    m_transaction->commit();
    m_transaction.reset();
    m_database.reset();

    // Written without syncing: the file reaches the disk once, before it takes its name.
    syncToDisk(m_temporaryPath);

    std::error_code error;
    const std::filesystem::path from(QFile::encodeName(m_temporaryPath).toStdString());
    const std::filesystem::path to(QFile::encodeName(m_path).toStdString());
    if (replaceExisting) {
        std::filesystem::rename(from, to, error);
    } else {
        // A hard link fails when the name is taken, so a file that appeared meanwhile is kept.
        std::filesystem::create_hard_link(from, to, error);
        if (!error) {
            std::error_code ignored;
            std::filesystem::remove(from, ignored);
        } else if (error != std::errc::file_exists) {
            error.clear();
            if (std::filesystem::exists(to))
                error = std::make_error_code(std::errc::file_exists);
            else
                std::filesystem::rename(from, to, error);
        }
    }
    if (error) {
        const QString reason = error == std::errc::file_exists
            ? QStringLiteral("a file of that name exists")
            : QString::fromLocal8Bit(error.message().c_str());
        discard();
        throw db::DbException(db::ErrCannotOpen,
                              QLatin1String("Cannot put the new registry file in its place: ") + m_path
                                  + QLatin1String(" (") + reason + QLatin1String(")."),
                              kSource);
    }
    // The file now bears its final name, so the destructor must not delete anything.
    m_temporaryPath.clear();
    syncToDisk(QFileInfo(m_path).absolutePath());
}

} // namespace tessera::import
