#pragma once

namespace tessera::converter {

// The reading and output options of the window's step 2, as one run sees them.
struct ReaderOptions {
    bool trimTags = true;         // ckTrimTags
    bool trimContent = true;      // ckTrimContent
    bool trimContentSmart = true; // ckTrimContentSmart
    bool spaceInStartTag = false; // ckSpaceInStartTag: the tag stops before the colon
    bool spaceInEndTag = false;   // ckSpaceInEndTag: a fresh line's end marker is " <End>"
    bool doTags = true;           // ckDoTags: tags inside comment lines are processed
    bool skipEmptyXml = false;    // ckSkipEmptyXML
    bool verbose = false;         // ckVerbose, read once when a run starts
};

} // namespace tessera::converter
