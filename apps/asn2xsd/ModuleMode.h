#pragma once

#include <QStringList>

// asn2xsd --module FILE... [--out DIR] [--namespace-base URI] [--stub-missing]
//          [--settings FILE] [--itis FILE]
namespace tessera::asn2xsd {

// Whether the arguments (argv, program first) ask for module mode.
bool isModuleMode(int argc, char *argv[]);
// Runs module mode and returns the exit status: 0 all written, 1 a type could not be
// converted or a name is defined by no given file, 2 wrong arguments or an unreadable input.
int runModuleMode(const QStringList &arguments);

} // namespace tessera::asn2xsd
