#include "SingleInstance.h"

#include "UserDialogs.h"

#include <QDir>
#include <QStandardPaths>

namespace tessera {

QString SingleInstance::lockPathFor(const QString &lockName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + lockName;
}

SingleInstance::SingleInstance(const QString &programTitle, const QString &lockPath)
    : m_programTitle(programTitle), m_lock(lockPath)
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
    dialogs.message(QString(), QLatin1String("Please do not try and run more than one copy of ") + m_programTitle
                                   + QLatin1String(" at a time."));
    return false;
}

} // namespace tessera
