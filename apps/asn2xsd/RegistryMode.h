#pragma once

#include <QString>

// asn2xsd --registry FILE --table NAME: what "Auto Update all Records" does, over every row
// of a table. Progress and problems go to standard error, the final state line to standard
// output. Returns the exit code: 0 done, 1 when some rows could not be parsed, 2 when the
// run could not be made or was stopped by an error.
int runRegistryMode(const QString &registryFile, const QString &table, const QString &controlDatabase,
                    const QString &itisDatabase);
