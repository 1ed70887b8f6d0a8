/*
 * Fixes up file names against what the disk holds. matchingFileName corrects letter case before
 * FileView hands a name on to tessera::FileView. pathRelativeToFolder shortens a picked path for
 * display.
 */
#include "FileView.h"

#include "Shell.h"

#include <QDir>
#include <QFileInfo>

namespace tessera::converter {

QString matchingFileName(const QString &file, const QString &folder)
{
    const QFileInfo info(QDir(folder).filePath(file));
    if (info.exists())
        return file;
    // Only the last path part is matched. A parent folder whose case differs lists nothing, so the
    // name comes back unchanged.
    const QDir parent = info.dir();
    const QStringList names = parent.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return QFileInfo(file).isAbsolute() ? parent.filePath(name) : QDir(folder).relativeFilePath(parent.filePath(name));
    }
    return file;
}

QString pathRelativeToFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return path;
    QString base = QDir::cleanPath(folder);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString cleaned = QDir::cleanPath(path);
    // A path outside the folder comes back as given, not cleaned. Folder /x/bin gives base
    // /x/bin/, so /x/bin/sub/a.txt becomes sub/a.txt.
    if (!cleaned.startsWith(base, Qt::CaseSensitive) || cleaned.size() == base.size())
        return path;
    return cleaned.sliced(base.size());
}

void FileView(UserDialogs &dialogs, const QString &outFile, const QString &programFolder)
{
    tessera::FileView(dialogs, outFile.isEmpty() ? programFolder : matchingFileName(outFile, programFolder));
}

} // namespace tessera::converter
