/*
 * Turns shell requests into checks and a launcher call. open and startProgram resolve the name
 * against the working folder and give 2 or 5 from their own checks. Only after that do they pass
 * the absolute path to Launcher::current(). ShellErrorText maps result codes to message texts.
 * FileView goes through UserDialogs::startDoc instead, and shows any code of 32 or below in a
 * message box.
 */
#include "Shell.h"

#include "Launcher.h"
#include "ProgramFolder.h"
#include "UserDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace tessera {

namespace shell {

int open(const QString &file, const QString &workingFolder)
{
    if (file.isEmpty())
        return FileNotFound;
    // QDir::filePath leaves an absolute name unchanged, so only a relative name is joined to the
    // working folder.
    const QFileInfo info(QDir(workingFolder).filePath(file));
    if (!info.exists())
        return FileNotFound;
    if (!info.isReadable())
        return AccessDenied;
    return Launcher::current().view(info.absoluteFilePath(), workingFolder);
}

int startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    if (program.isEmpty())
        return FileNotFound;
    const QFileInfo info(QDir(workingFolder).filePath(program));
    if (!info.exists())
        return FileNotFound;
    // A folder, or a file without run permission, gives AccessDenied (5); an existing program that
    // fails to start gives InvalidProgram (11).
    if (!info.isFile() || !info.isExecutable())
        return AccessDenied;
    return Launcher::current().start(info.absoluteFilePath(), arguments, workingFolder) ? Started : InvalidProgram;
}

} // namespace shell

QString ShellErrorText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Access denied");
    case 8:
        return QStringLiteral("Out of memory");
    case 11:
        return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26:
        return QStringLiteral("A sharing violation occurred");
    case 27:
        return QStringLiteral("Incomplete or invalid file association");
    case 28:
        return QStringLiteral("DDE Time out");
    case 29:
        return QStringLiteral("DDE transaction failed");
    case 30:
        return QStringLiteral("DDE busy");
    case 31:
        return QStringLiteral("No association for file extension");
    case 32:
        return QStringLiteral("DLL not found");
    default:
        return QStringLiteral("Unknown error");
    }
}

void FileView(UserDialogs &dialogs, const QString &file)
{
    const int result = dialogs.startDoc(file, programFolder());
    // 32 itself counts as a failure, as in ShellErrorText's table, while Started is 42.
    if (result <= 32)
        dialogs.message(QStringLiteral("Error on View File "), ShellErrorText(result), UserDialogs::Icon::None,
                        UserDialogs::Buttons::Ok);
}

} // namespace tessera
