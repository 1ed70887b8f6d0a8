#pragma once

#include <QString>

#include <cstdio>

namespace tessera::import {

enum ImportExit : int { ImportSucceeded = 0, ImportFailed = 1, ImportUsage = 2 };

// tessera-import's work once its arguments are read: imports `accessFile` into
// `registryFile`, writing progress and the import log to `messages`.
int runImportCommand(const QString &accessFile, const QString &registryFile, bool force, std::FILE *messages);

} // namespace tessera::import
