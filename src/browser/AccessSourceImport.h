#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tessera {
class UserDialogs;
}

namespace tessera::browser {

// Source... given a Microsoft Access file: asks whether to import it into a new registry
// file, and where; imports it with a progress window. The Access file is never written.
struct AccessSourceImport {
    QString registryFile; // the new file; empty when nothing was imported
    QStringList log;      // the import log, or the reason it failed
};

// The registry file that an import of `accessFile` offers first: the same name with
// "-registry.mdb", in the same folder.
QString offeredRegistryFile(const QString &accessFile);

AccessSourceImport importAccessSource(UserDialogs &dialogs, QWidget *owner, const QString &accessFile);

} // namespace tessera::browser
