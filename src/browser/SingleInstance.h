#pragma once

#include <QLockFile>
#include <QString>

namespace tessera {
class UserDialogs;
}

namespace tessera::browser {

// Keeps a second copy of the program from running for the same user: the first copy holds
// a lock file for as long as it runs.
class SingleInstance {
public:
    // The lock file of the running user.
    static QString defaultLockPath();

    explicit SingleInstance(const QString &lockPath = defaultLockPath());

    // Takes the lock. When another running copy holds it, tells the person so and returns
    // false; the caller then ends the program.
    bool claim(UserDialogs &dialogs);

private:
    QLockFile m_lock;
};

} // namespace tessera::browser
