#pragma once

namespace tessera::db {
class DataSource;
}

namespace tessera::reports {

class WordDocument;

// One press of the record editor's Short Report: begins "ShortReport.docx" when no report
// document is open, appends the current entry of `rows` on a page of its own with the next
// number, and saves. False when the document could not be begun or saved; the reason has
// been reported through the document's host. A document that could not be saved stays open,
// so that the next press or its finishing saves it again.
bool ShortReport(WordDocument &document, const db::DataSource &rows);

// The current entry of `rows` at the end of the document, after a page break, numbered
// `paraCount`, which then grows by one.
void MakeShortEntry(WordDocument &document, const db::DataSource &rows);

} // namespace tessera::reports
