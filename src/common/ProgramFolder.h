#pragma once

#include <QString>

namespace tessera {

// The folder that holds the programs and their support files: the folder named by the
// environment variable TESSERA_HOME when it is set, else the folder of the running program.
QString programFolder();

// Joins a folder and a file name with "/" (the registry's Windows texts write "\").
QString inProgramFolder(const QString &fileName);

} // namespace tessera
