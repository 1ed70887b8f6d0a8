#pragma once

#include "Renderer.h"
#include "ReaderOptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace tessera::db {
class Connection;
class Database;
class RowInserter;
class Transaction;
} // namespace tessera::db

namespace tessera::converter {

class OutputText;
class RunReport;

// The Access rendering: every entry becomes one record of a new table whose fields come
// from the control table Registry_Name_Mappings; the run log records what happened.
class AccessRenderer : public Renderer {
public:
    struct Setup {
        QString programFolder;
        QString sourcePath; // as the messages name it
        QString outFile;
        bool verbose = false;
        // Where the output database goes: `programFolder` + "/" + name + ".mdb" when empty
        // (the window), else this path (batch mode, where the name may be a path).
        QString outputDatabase;
        // Called with the output database's connection once it is open (tests use it to
        // make the database run out of room).
        std::function<void(db::Connection &)> outputOpened;
    };
    // How prepare() ended.
    enum class Preparation { Ready, MissingFile, UnusableControlFile, Failed };

    AccessRenderer(OutputText &log, RunReport &report, std::function<void(const QString &)> toLog,
                   const RunCounters &counters, qint64 &warnings, Setup setup);
    ~AccessRenderer() override;

    // Checks the blank and control databases, creates the output database when needed,
    // opens both and reads the mapping rows.
    Preparation prepare(const QString &outputName);

    bool start() override; // BuildNewTable
    void output(const ReaderEvent &event) override;
    // True after the first record that could not be written, or when the log cannot be.
    bool stopped() const override;
    bool end() override;
    // Ends a run that broke off: `why` (when not empty) goes into the log, the table and its
    // records are rolled back, an output database that this run created is removed, and
    // the log gets its tail.
    void abandon(const QString &why);

    const QString &tableName() const { return m_tableName; }
    const QString &outputDatabasePath() const { return m_outputPath; }
    // The run created the output database (and removes it again when nothing is stored).
    bool createdOutput() const { return m_createdOutput; }

private:
    struct Mapping {
        QString registryName;
        QString fieldName;
        QString varType;
        int typeCode = 10;
        int position = -1;
    };

    void failure(const QString &title, const QString &text);
    QString translateRegTag(const QString &keyword) const;
    void logProperties(bool afterAppending);
    void storeValue(const Mapping &mapping, const ReaderEvent &event);
    void writeTail();
    void dropOutput();

    OutputText &m_log;
    RunReport &m_report;
    std::function<void(const QString &)> m_toLog;
    const RunCounters &m_counters;
    qint64 &m_warnings;
    Setup m_setup;

    QString m_controlPath;
    QString m_outputPath;
    std::shared_ptr<db::Connection> m_control;
    std::unique_ptr<db::Database> m_output;
    qsizetype m_columnCount = 0;
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::RowInserter> m_inserter;
    QList<Mapping> m_mappings;
    QHash<QString, int> m_indexOfTag; // registry name -> index into m_mappings (first row wins)
    QString m_tableName;
    int m_nameField = -1; // position of DESCRIPTIVE-NAME
    std::optional<QVariantList> m_record;
    bool m_createdOutput = false;
    bool m_stopped = false;
};

} // namespace tessera::converter
