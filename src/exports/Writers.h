#pragma once

#include "ExportOptions.h"

// The four whole-table writers. Each writes the file named in the options, reports through
// the host, and returns the counts and the completion line, or what ended the export (then
// no output file is left behind).
namespace tessera::exports {

ExportResult ExportIEEE(const ExportOptions &options, const ExportHost &host);
ExportResult ExportASN(const ExportOptions &options, const ExportHost &host);
ExportResult ExportXML(const ExportOptions &options, const ExportHost &host);
ExportResult ExportSchema(const ExportOptions &options, const ExportHost &host);

ExportResult runExport(ExportFormat format, const ExportOptions &options, const ExportHost &host);

// The control database's table Source in ascending order of its text column; raises
// db::DbException when it cannot be read.
SourceMap loadSourceMap(const QString &controlDatabase);

// The prefix of "Append to XML tags" made from the phrase as typed.
QString schemaPrefix(const QString &phrase);

} // namespace tessera::exports
