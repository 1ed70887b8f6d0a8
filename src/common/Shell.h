#pragma once

#include <QString>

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

// Opens `file` (relative to `workingFolder` when not absolute): an executable file is
// started directly as a detached process in that folder, anything else is handed to
// xdg-open. Reports the result code and never waits for the program.
int open(const QString &file, const QString &workingFolder);
} // namespace shell

// The message text of a failed result code.
QString ShellErrorText(int code);

// Opens a file, a bare name meaning a file in the program folder; a failure is shown in a
// message box titled "Error on View File ".
void FileView(UserDialogs &dialogs, const QString &file);

} // namespace tessera
