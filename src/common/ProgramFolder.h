#pragma once

#include <QString>

namespace tessera {

// The folder that holds the support files (and, in a build tree, the programs): the folder
// named by the environment variable TESSERA_HOME when it is set, else ../share/tessera
// beside an installed program, else the folder of the running program.
QString programFolder();

// Joins a folder and a file name with "/" (the registry's Windows texts write "\").
QString inProgramFolder(const QString &fileName);

// Where a program writes what belongs into the program folder (converter outputs, logs,
// scratch files, reports): the program folder when this process may write there, else the
// user's data folder (QStandardPaths::AppDataLocation, created when missing). An installed
// program folder is read-only to its users.
QString writableFolder();
// The same for a given folder.
QString writableFolderFor(const QString &folder);

} // namespace tessera
