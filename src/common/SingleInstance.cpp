#include "SingleInstance.h"

#include "UserDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessera {

namespace {

// How long a lock file may stay unreadable while its copy is still writing it.
constexpr qint64 kUnreadableLockSeconds = 10;

} // namespace

QString SingleInstance::lockPathFor(const QString &lockName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + lockName;
}

SingleInstance::SingleInstance(const QString &programTitle, const QString &lockPath)
    : m_programTitle(programTitle), m_lockPath(lockPath), m_lock(lockPath)
{
    // A copy may run for days: only a lock whose process has gone counts as stale.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::claim(UserDialogs &dialogs)
{
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return true;
    // A lock file that cannot be written at all must not keep the steward out.
    if (m_lock.error() != QLockFile::LockFailedError)
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock.getLockInfo(&pid, &host, &application)) {
        // Nothing a running copy wrote: a file left empty by a crash or a full disk, or a
        // folder in its place. A copy that is just writing its lock leaves it unreadable for
        // a moment only, so a fresh one still counts as a running copy.
        const QFileInfo info(m_lockPath);
        const bool fresh =
            info.isFile() && info.lastModified().secsTo(QDateTime::currentDateTime()) < kUnreadableLockSeconds;
        if (!fresh) {
            // When it cannot be cleared, run unguarded rather than keep the steward out.
            if (m_lock.removeStaleLockFile())
                m_lock.tryLock(0);
            return true;
        }
    }
    dialogs.message(QString(), QLatin1String("Please do not try and run more than one copy of ") + m_programTitle
                                   + QLatin1String(" at a time."));
    return false;
}

} // namespace tessera
