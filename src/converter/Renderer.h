#pragma once

#include "ReaderEvent.h"

namespace tessera::converter {

// One rendering of a tag file: its head, one call per reader event, its tail
// (CreateOutputStart, CreateOutput, CreateOutputEnd).
class Renderer {
public:
    virtual ~Renderer() = default;

    // False when the rendering cannot go on (it has told the person why).
    virtual bool start() = 0;
    virtual void output(const ReaderEvent &event) = 0;
    // True once the rendering cannot go on (its output cannot be written); the reader then
    // stops at once instead of reading the rest of the file for nothing.
    virtual bool stopped() const { return false; }
    // False when the finished output could not be stored.
    virtual bool end() = 0;
};

} // namespace tessera::converter
