#pragma once

#include <QString>

namespace tessera::converter {

// What the reader hands to a rendering: a tag line, or a flush at an entry boundary.
// The kind tells the three flushes apart, so that the end of the file is never taken for
// a record separator.
struct ReaderEvent {
    enum class Kind { Tag, OpeningFlush, RecordFlush, ClosingFlush };

    Kind kind = Kind::Tag;
    QString tag;     // "flush" on a record flush
    QString content; // no meaning on a flush
    QString endTag;
    qint64 cnt = 0; // the record number; 0 on the opening flush

    bool flush() const { return kind != Kind::Tag; }
};

// The reader's counters, which the renderings quote in their messages.
struct RunCounters {
    qint64 lineNumber = 0;
    qint64 recordNumber = 0;
    qint64 badLines = 0;
    qint64 characters = 0;
    qint64 fileSize = 0;
};

} // namespace tessera::converter
