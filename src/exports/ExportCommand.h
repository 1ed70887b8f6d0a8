#pragma once

#include <QTextStream>

namespace tessera {
class CommandLine;
}

namespace tessera::exports {

// tessera-export [options] FORMAT REGISTRY OUTPUT: the dialog's writers for scripts.
void declareExportCommand(CommandLine &line);
// Runs the parsed command: progress and problems on `err`, the completion line on `out`.
// Exit code 0 when the file was written (and a schema loads), 1 when it was not or the
// schema does not load, 2 for a mistake in the arguments.
int runExportCommand(const CommandLine &line, QTextStream &out, QTextStream &err);

} // namespace tessera::exports
