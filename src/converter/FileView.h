#pragma once

#include <QString>

namespace tessera {
class UserDialogs;
}

namespace tessera::converter {

// The converter's FileView: opens `outFile` with the desktop's program for it, relative to
// the program folder; an empty name opens the program folder itself. Failures are shown in
// the "Error on View File " message box.
void FileView(UserDialogs &dialogs, const QString &outFile, const QString &programFolder);

// The name of an existing file in `folder` that matches `file` without regard to case (the
// output names were made for file systems that ignore case: "Access_Source.MDB" names the
// database "Access_Source.mdb"); `file` itself when nothing else matches.
QString matchingFileName(const QString &file, const QString &folder);

// A picked file as the source box shows it: relative to `folder` when it lies inside it,
// else the full path. "Inside" means below the folder itself (/x/bin2/x.txt is not inside
// /x/bin), with letter case counted, as the file system counts it.
QString pathRelativeToFolder(const QString &path, const QString &folder);

} // namespace tessera::converter
