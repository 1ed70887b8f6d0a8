#pragma once

#include <QLockFile>
#include <QString>

namespace tessera {

class UserDialogs;

// Keeps a second copy of a program from running for the same user: the first copy holds
// a lock file for as long as it runs.
class SingleInstance {
public:
    // The lock file of the running user for a program, e.g. "tessera.lock".
    static QString lockPathFor(const QString &lockName);

    SingleInstance(const QString &programTitle, const QString &lockPath);

    // Takes the lock. When another running copy holds it, tells the person so and returns
    // false; the caller then ends the program. A lock that cannot be written or read, and so
    // shows no running copy, does not keep the program from starting.
    bool claim(UserDialogs &dialogs);

private:
    QString m_programTitle;
    QString m_lockPath;
    QLockFile m_lock;
};

} // namespace tessera
