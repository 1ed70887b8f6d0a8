/*
 * Keeps the process-wide options in one function-local static; resetting assigns a
 * default-constructed ProgramOptions.
 */
#include "ProgramOptions.h"

namespace tessera {

ProgramOptions &programOptions()
{
    static ProgramOptions options;
    return options;
}

void SetDefaultOptions()
{
    programOptions() = ProgramOptions();
}

void InitOptions()
{
    SetDefaultOptions();
}

} // namespace tessera
