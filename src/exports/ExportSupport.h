#pragma once

#include "Database.h"
#include "ExportOptions.h"

#include <QSaveFile>
#include <QString>

#include <memory>
#include <vector>

// What the four writers share: the output file, the registry tables they read, the header
// stamp, the completion line and the texts that keep XML well-formed.
namespace tessera::exports {

// Ends an export; the message names the file, table or field.
struct ExportFailure {
    QString message;
};

// The output, written in pieces through a temporary file that replaces the named file only
// when the whole export succeeded: a failed export leaves no partial file behind.
class OutputFile {
public:
    enum class Encoding { Cp1252, Utf8 };
    OutputFile(QString path, Encoding encoding);
    ~OutputFile();

    // Raise ExportFailure when the file cannot be created or written.
    void open();
    void line(const QString &text);
    void text(const QString &text); // written as it is (it brings its own line ends)
    void commit();
    // Drops what was written, and an older file of the same name: it is not this run's output.
    void discard();

    // Lines ended so far; the next line written is number linesEnded() + 1.
    qint64 linesEnded() const { return m_lines; }
    const QString &path() const { return m_path; }

private:
    void flush();
    [[noreturn]] void fail(const QString &what);

    QString m_path;
    Encoding m_encoding;
    QSaveFile m_file;
    QString m_buffer;
    qint64 m_lines = 0;
};

// A registry file opened for reading whole tables.
class RegistryTables {
public:
    explicit RegistryTables(const QString &path);
    bool has(RegistryTable table) const;
    qint64 rowCount(RegistryTable table) const;
    QList<db::ColumnInfo> columns(RegistryTable table) const;
    db::TableReader read(RegistryTable table) const;
    // Positions of fields every row is read for; raises ExportFailure naming the first field
    // the table lacks.
    std::vector<int> fieldIndexes(const db::TableReader &reader, RegistryTable table,
                                  const QStringList &fields) const;
    const QString &path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<db::Database> m_db;
    QStringList m_tables;
};

// A value as text: Null is the empty text.
QString valueText(const QVariant &value);

// The date and time of the headers: the system's short date and long time formats.
struct Stamp {
    QString date;
    QString time;
    static Stamp now();
};

QString productName();
QString productVersion(); // "major.minor.revision"

// The phrase of "Append to Desc. Names:" after TrimSmart, and whether it applies.
QString trimmedPhrase(const ExportOptions &options);

// "Output Complete.     2 DEs  ..." for the counts of a run.
QString completionLine(const qint64 counts[3], const QString &outputPath);

// Text for inside an XML comment: every "--" is broken up, so that the comment stays one.
QString commentText(const QString &text);
// A valid XML name made from a name: characters a name cannot hold become "_" (a colon
// among them: no prefix is declared for it), and a name that cannot start as it does gets
// a leading "_".
QString validXmlName(const QString &name);
// Element content and attribute values: XmlEscape, and characters XML 1.0 cannot carry at
// all (control characters other than tab, line feed and carriage return) become "?".
QString xmlText(const QString &text);

// The frame every writer runs in: opens the output, runs `write`, and commits, or on any
// failure discards the output and reports what ended the export.
ExportResult runWriter(const ExportOptions &options, OutputFile::Encoding encoding,
                       const std::function<void(OutputFile &out, ExportResult &result)> &write);

} // namespace tessera::exports
