#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessera::exports {

enum class ExportFormat { Ieee, Asn, Xml, Schema };

// The three registry tables an export writes, in the order of their check boxes.
enum RegistryTable { DeTable = 0, MsgTable = 1, ForeignTable = 2 };
QString tableName(RegistryTable table); // "DEs", "MSGs", "ExternalDEs"

// One row of the control database's table Source: entries whose `source` field equals
// `text` go into the ASN.1 module `module`.
struct SourceRow {
    QString module;
    QString text;
};
using SourceMap = QList<SourceRow>;

// What a writer needs, as plain values: the dialog and the command line both fill it.
struct ExportOptions {
    QString registryPath;
    QString outputPath;
    QString controlDatabase;   // templates of the schema export
    QString stubFolder;        // where the ASN.1 stub files are looked for
    bool tables[3] = {true, true, false};
    bool matchIds = false;     // IEEE: identifier and version of registered entries
    bool appendToNames = false;
    bool appendToTags = false; // schema: prefix on every declared name
    QString phrase;            // the text of "Append to Desc. Names:" as typed
    bool appendStubs = true;   // ASN.1: stub files
    SourceMap sourceMap;       // ASN.1: modules of the foreign entries
    bool validateSchema = true;
};

// How a writer reports while it runs and asks what it must ask.
struct ExportHost {
    // The status line: replaced with each step.
    std::function<void(const QString &text)> status;
    // Progress within the table being written.
    std::function<void(qint64 value, qint64 maximum)> progress;
    // The name of the local ASN.1 module (caption, four labels, offered text); the answer
    // as typed, or the offered text when the person cancels.
    std::function<QString(const QString &caption, const QStringList &labels, const QString &offered)>
        askModuleName;
};

// A problem the schema check found, with the entry whose fragment holds it.
struct SchemaProblem {
    int line = 0;
    QString entry;   // ASN1-NAME of the entry; empty outside every fragment
    QString table;
    QString message;
};

struct ExportResult {
    bool ok = false;
    QString error;             // what ended the export, naming the file, table or field
    qint64 counts[3] = {0, 0, 0};
    QString completion;        // "Output Complete.  ..."
    QString phraseUsed;        // the phrase after trimming, as written back into the box
    // Schema export: whether the written schema loads, and why not.
    bool schemaChecked = false;
    QList<SchemaProblem> schemaProblems;
};

} // namespace tessera::exports
