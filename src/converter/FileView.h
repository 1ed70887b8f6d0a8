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

} // namespace tessera::converter
