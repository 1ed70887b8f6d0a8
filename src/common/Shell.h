#pragma once

#include <QString>
#include <QStringList>

namespace tessera {

class UserDialogs;

// Opening files with the desktop's program for them, and starting companion programs.
// Result codes keep the values the stewards' messages are keyed to: above 32 is success;
// 2 the file does not exist, 5 access denied, 11 a program that cannot be started,
// 31 no program for the file's type.
namespace shell {
constexpr int Started = 42;
constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;
constexpr int InvalidProgram = 11;
constexpr int NoAssociation = 31;

// Shows `file` (relative to `workingFolder` when not absolute) with the desktop's viewer
// (xdg-open). A document is never run, whatever its mode bits or first line: a tag file
// copied from a Windows share is often mode 755. Reports the result code and never waits.
int open(const QString &file, const QString &workingFolder);

// Starts `program` (relative to `workingFolder` when not absolute) as a detached process in
// that folder. Only for the companion programs in the program folder and the programs the
// options or the desktop name; a file without permission to run gives AccessDenied.
int startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder);
} // namespace shell

// The message text of a failed result code.
QString ShellErrorText(int code);

// Opens a file, a bare name meaning a file in the program folder; a failure is shown in a
// message box titled "Error on View File ".
void FileView(UserDialogs &dialogs, const QString &file);

} // namespace tessera
