#pragma once

#include "AsnModule.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessera::asn {

// Reads whole ASN.1 module files: one or more "Name DEFINITIONS [tagging] ::= BEGIN ... END",
// their EXPORTS and IMPORTS, and the text of every assignment. It is forgiving, as the
// engine is: a fault in one assignment (an unbalanced brace, a missing END or ";") is noted
// and the rest of the file is still read. Time and memory grow linearly with the input.
class AsnModuleReader {
public:
    // Files larger than this (in characters) are refused with a note.
    static constexpr qsizetype MaxInputLength = 64 * 1024 * 1024;

    // The modules of one file's text. `fileName` names the file in notes and, for a file
    // without a module header, gives the module its name. Notes ("FILE:LINE: text") say what
    // was skipped (classes, objects, value sets, macros); problems say what is wrong with the
    // source (unbalanced brackets, a missing END or ";", stray text, a name assigned twice).
    // Without a list for problems they go with the notes.
    static QList<AsnModule> read(const QString &text, const QString &fileName, QStringList *notes,
                                 QStringList *problems = nullptr);
};

} // namespace tessera::asn
