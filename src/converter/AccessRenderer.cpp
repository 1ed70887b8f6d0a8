/*
 * Writes the records of a tag file into a new table of a database copied from a blank template,
 * using the tag-to-field rules of a read-only control database. prepare() finds the blank and
 * control files, copies the blank to the output when needed, opens both and loads the mappings.
 * start() creates a uniquely named table with one column per distinct field inside a transaction,
 * then builds the inserter. output() takes each reader event: a flush stores the pending record
 * and begins the next, and other events fill fields. end() commits only when nothing stopped the
 * run and the log could be flushed, otherwise it rolls back and removes an output it created.
 * abandon() gives up at any point.
 */
#include "AccessRenderer.h"

#include "Clock.h"
#include "Connection.h"
#include "ConverterVersion.h"
#include "Database.h"
#include "FieldStructure.h"
#include "OutputText.h"
#include "RowInserter.h"
#include "RunReport.h"
#include "SupportFiles.h"
#include "TagFileReader.h"
#include "TimeText.h"
#include "Transaction.h"
#include "ValueConversion.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cerrno>

namespace tessera::converter {

namespace {

const QLatin1StringView kCrLf("\r\n");
const QString kNameField = QStringLiteral("DESCRIPTIVE-NAME");
const QString kPlaceholder = QStringLiteral("A New Working Entry");

// Formats "number: description"; a full disk also gets the system's wording for ENOSPC, so the
// steward sees what to free.
QString dbMessage(const db::DbException &e)
{
    QString message = QString::number(e.number()) + QLatin1String(": ") + e.description();
    // The steward must learn what to do about it: free room on the disk.
    if (e.number() == db::ErrDiskFull)
        message += QLatin1String("\r\nThe disk is full: ") + qt_error_string(ENOSPC) + QLatin1Char('.');
    return message;
}

} // namespace

// The log, report, counters and warning count are held by reference and must outlive the renderer;
// the warning count is shared with the caller, and warnings raised here add to it.
AccessRenderer::AccessRenderer(OutputText &log, RunReport &report, std::function<void(const QString &)> toLog,
                               const RunCounters &counters, qint64 &warnings, Setup setup)
    : m_log(log), m_report(report), m_toLog(std::move(toLog)), m_counters(counters), m_warnings(warnings),
      m_setup(std::move(setup))
{
}

AccessRenderer::~AccessRenderer() = default;

// Every failure goes to the run's log as well as to a critical alert.
void AccessRenderer::failure(const QString &title, const QString &text)
{
    m_log.line(text);
    m_report.alert(title, text, UserDialogs::Icon::Critical);
}

AccessRenderer::Preparation AccessRenderer::prepare(const QString &outputName)
{
    const QString blankPath = m_setup.programFolder + QLatin1Char('/') + registry::files::BlankDatabase;
    m_controlPath = m_setup.programFolder + QLatin1Char('/') + registry::files::ControlDatabase;
    // With no output database set, outputName "Results" gives "<programFolder>/Results.mdb".
    m_outputPath = m_setup.outputDatabase.isEmpty()
        ? m_setup.programFolder + QLatin1Char('/') + outputName + QLatin1String(".mdb")
        : m_setup.outputDatabase;

    // The blank template is checked before the control file, so with both missing only the
    // template is reported.
    if (!QFileInfo::exists(blankPath)) {
        m_report.alert(QStringLiteral("Missing File"),
                       QLatin1String("The file: ") + blankPath + QLatin1String("can not be found.") + kCrLf
                           + QLatin1String("This file is a blank db used to create the access files.") + kCrLf
                           + QLatin1String("Unable to continue until this file is found."),
                       UserDialogs::Icon::Critical);
        return Preparation::MissingFile;
    }
    if (!QFileInfo::exists(m_controlPath)) {
        m_report.alert(QStringLiteral("Missing File"),
                       QLatin1String("The file: ") + m_controlPath + QLatin1String("can not be found.") + kCrLf
                           + QLatin1String("This file contains the translation rules used to create the access files.")
                           + kCrLf + QLatin1String("Unable to continue until this file is found."),
                       UserDialogs::Icon::Critical);
        return Preparation::MissingFile;
    }
    if (!QFileInfo::exists(m_outputPath)) {
        QFile blank(blankPath);
        if (!blank.copy(m_outputPath)) {
            failure(QStringLiteral("Output File Error"),
                    QLatin1String("The file: ") + m_outputPath + QLatin1String(" could not be created.") + kCrLf
                        + blank.errorString());
            return Preparation::Failed;
        }
        // Only an output this run created is ever deleted by dropOutput().
        m_createdOutput = true;
        // A copy of a read-only template must still take the new table.
        QFile::setPermissions(m_outputPath, QFile::permissions(m_outputPath) | QFile::WriteOwner);
    }
    // Tells which open failed: an exception while the output database opens is a Failed run. Any
    // exception from the control open, the outputOpened callback or the mapping query counts
    // against the control file.
    bool atOutput = false;
    try {
        m_report.setStatus(QLatin1String("Opening control file: ") + m_controlPath);
        m_control = db::Connection::open(m_controlPath, db::Connection::Mode::ReadOnly);
        m_report.setStatus(QLatin1String("Opening output file: ") + m_outputPath);
        atOutput = true;
        m_output = std::make_unique<db::Database>(db::Database::open(m_outputPath));
        atOutput = false;
        if (m_setup.outputOpened)
            m_setup.outputOpened(*m_output->connection());

        QSqlQuery query(m_control->database());
        query.setForwardOnly(true);
        // Rows come in their Number order, and that order decides which row wins for a tag or a
        // field named twice.
        if (!query.exec(QStringLiteral("SELECT * FROM Registry_Name_Mappings ORDER BY Number")))
            throw db::errorFrom(query.lastError(), QStringLiteral("Ravel"), m_controlPath);
        m_mappings.clear();
        while (query.next()) {
            Mapping m;
            m.registryName = query.value(QStringLiteral("REGISTRY_FIELD_NAME")).toString();
            m.fieldName = query.value(QStringLiteral("ACCESS_FIELD_NAME")).toString();
            m.varType = query.value(QStringLiteral("VarType")).toString();
            m.typeCode = registry::ToFieldType(m.varType);
            m_mappings.append(m);
        }
    } catch (const db::DbException &e) {
        failure(QStringLiteral("Database Error"),
                QLatin1String("The control or output database could not be opened.") + kCrLf + dbMessage(e));
        dropOutput();
        // The control connection, and any output opened before the exception, are closed by
        // dropOutput() before returning.
        return atOutput ? Preparation::Failed : Preparation::UnusableControlFile;
    }
    m_report.setStatus(QLatin1String("Found ") + QString::number(m_mappings.size())
                       + QLatin1String(" feild/tag control instruction records. "));
    return Preparation::Ready;
}

void AccessRenderer::logProperties(bool afterAppending)
{
    // RecordCount is logged only after appending, and always as 0, because the table is new.
    QList<std::pair<QString, QString>> properties = {
        {QStringLiteral("Name"), m_tableName},
        {QStringLiteral("Updatable"), QStringLiteral("True")},
        {QStringLiteral("Attributes"), QStringLiteral("0")},
    };
    if (afterAppending)
        properties.append({QStringLiteral("RecordCount"), QStringLiteral("0")});
    for (const auto &[name, value] : properties) {
        const QString line = QLatin1String("  ") + name + QLatin1String(" = ") + value;
        m_log.line(line);
        // Only the before-appending list is echoed to the verbose log.
        if (!afterAppending && m_setup.verbose)
            m_toLog(line);
    }
}

bool AccessRenderer::start()
{
    const QString now = longTimeText(Clock::current().now());
    m_report.setStatus(QStringLiteral("Formating the access file internal tables to fit... "));
    m_log.line(QStringLiteral("This is a log of the steps in the creation a new access db file "));
    m_log.line(QLatin1String("It was created by: ") + programTitle() + QLatin1String(" Rev ") + ConverterVersion().text());
    m_log.line(QLatin1String("Run started at: ") + now);
    m_log.line();
    m_log.line();
    const QString rows = QString::number(m_mappings.size());
    const QString m = QLatin1String("Processing file: ") + m_setup.sourcePath + kCrLf + QLatin1String("Into output file: ")
        + m_setup.outFile + kCrLf + QLatin1String("Using Control file: ") + m_controlPath + kCrLf
        + QLatin1String("Which has: ") + rows + QLatin1String(" feild/tag control record entires. ") + kCrLf
        + QLatin1String("Data will translated into an Access file set of records using these field names.");
    m_report.setStatus(m);
    m_log.line(m);
    if (m_setup.verbose) {
        m_toLog(m + kCrLf + QLatin1String("Started at: ") + now);
        m_log.line(QStringLiteral("Log file is recording in the verbode mode."));
        m_log.line(m);
    }
    m_log.line(QStringLiteral("Processing table creation formating..."));
    m_report.setStatus(QLatin1String("Processing table creation formating...  ") + kCrLf
                       + QLatin1String("   adding new table and feilds."));

    try {
        // A second run in the same minute must not meet the first run's table.
        const QString base = QLatin1String("Run_") + tableTimeText(Clock::current().now());
        m_tableName = base;
        for (int n = 2; m_output->hasTable(m_tableName); ++n)
            m_tableName = base + QLatin1Char('_') + QString::number(n);

        m_report.setStatus(QLatin1String("There are ") + rows + QLatin1String(" feilds to build"));
        QList<db::ColumnInfo> columns;
        m_indexOfTag.clear();
        m_nameField = -1;
        // Each mapping gets a column position; m_indexOfTag keeps, for each tag, the index of the
        // first row that names a field.
        for (int i = 0; i < m_mappings.size(); ++i) {
            Mapping &mapping = m_mappings[i];
            // A row that names no field would make a column called "": its tag stays
            // unmapped instead.
            if (TagFileReader::trimBlanks(mapping.fieldName).isEmpty()) {
                m_log.line(QLatin1String("   Warning: The control row for the tag ") + mapping.registryName
                           + QLatin1String(" names no field; it was skipped."));
                continue;
            }
            // A field named twice is created once; both rows fill it.
            for (int k = 0; k < columns.size(); ++k) {
                if (columns.at(k).name.compare(mapping.fieldName, Qt::CaseInsensitive) == 0)
                    mapping.position = k;
            }
            if (mapping.position < 0) {
                columns.append({mapping.fieldName, mapping.typeCode});
                mapping.position = static_cast<int>(columns.size()) - 1;
            }
            // The exact field name DESCRIPTIVE-NAME is matched case-sensitively; the first mapping
            // to it marks the column that gets the placeholder.
            if (mapping.fieldName == kNameField && m_nameField < 0)
                m_nameField = mapping.position;
            // A tag listed twice keeps its first usable row; a row skipped for a blank field name
            // leaves the tag to a later row.
            if (!m_indexOfTag.contains(mapping.registryName))
                m_indexOfTag.insert(mapping.registryName, i);
        }
        m_report.setStatus(QLatin1String("Processing table creation formating...  ") + kCrLf
                           + QLatin1String("   new table now created, ") + rows + QLatin1String(" fields,") + kCrLf
                           + QLatin1String("   now merging with file.    (please wait a moment)"));
        const QString before = QStringLiteral("Properties of new TableDef object before appending to collection:");
        m_log.line(before);
        if (m_setup.verbose)
            m_toLog(m + kCrLf + before);
        logProperties(false);
        m_log.line();

        // The table and all its records are stored in one transaction: a run that breaks
        // off leaves no half table behind.
        m_transaction = std::make_unique<db::Transaction>(m_output->connection());
        // This is checked after the transaction begins, so the catch below rolls it back like any
        // other failure.
        if (columns.isEmpty())
            throw db::DbException(db::ErrGeneral, QStringLiteral("The control table maps no fields."),
                                  QStringLiteral("Ravel"));
        m_output->createTable(m_tableName, columns);
        QStringList names;
        for (const db::ColumnInfo &c : std::as_const(columns))
            names.append(c.name);
        // The inserter's column order is the order in which the columns were created, matching
        // each mapping's position.
        m_inserter = std::make_unique<db::RowInserter>(m_output->connection(), m_tableName, names);
        m_columnCount = columns.size();
        m_log.line(QLatin1String("Properties of new TableDef object ") + QLatin1String("after appending to collection:"));
        logProperties(true);
    } catch (const db::DbException &e) {
        // The rollback runs without closing the databases; m_inserter stays null, so output()
        // ignores every event.
        m_transaction.reset();
        failure(QStringLiteral("Database Error"), QLatin1String("The table ") + m_tableName
                    + QLatin1String(" could not be created in ") + m_outputPath + QLatin1Char('.') + kCrLf + dbMessage(e));
        return false;
    }
    m_log.line();
    m_log.line();
    m_report.setStatus(QStringLiteral("Formating the access file internal tables to fit...  Done."));
    return true;
}

// Used only for the verbose log line: it queries the control database on each call, ignoring case,
// and gives "NOT_FOUND" when no row matches or its field is null.
QString AccessRenderer::translateRegTag(const QString &keyword) const
{
    QSqlQuery query(m_control->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM Registry_Name_Mappings  WHERE REGISTRY_FIELD_NAME = ? COLLATE NOCASE"
                                 " ORDER BY Number"));
    query.addBindValue(keyword);
    if (query.exec() && query.next()) {
        const QVariant field = query.value(QStringLiteral("ACCESS_FIELD_NAME"));
        if (!field.isNull())
            return field.toString();
    }
    return QStringLiteral("NOT_FOUND");
}

void AccessRenderer::output(const ReaderEvent &event)
{
    if (!m_inserter)
        return;
    // The lambdas read the counters when called, so messages show the line and record at that
    // moment.
    const auto line = [this] { return QString::number(m_counters.lineNumber); };
    const auto record = [this] { return QString::number(m_counters.recordNumber); };
    // A flush ends the pending record and starts the next; the first flush of a run finds no
    // record and only starts one. For flush, A, B, flush, one record holding A and B is stored and
    // a new one is begun.
    if (event.flush()) {
        if (m_record) {
            try {
                m_inserter->insert(*m_record);
            } catch (const db::DbException &e) {
                // The database takes no more (a full disk, above all): what follows would
                // fail alike, and the engine may already have dropped the whole transaction.
                m_stopped = true;
                m_record.reset();
                failure(QStringLiteral("Database Error"),
                        QLatin1String("The record ending on line ") + line() + QLatin1String(" of record: ") + record()
                            + QLatin1String(" could not be stored in ") + m_outputPath
                            + QLatin1String("; the run was stopped and nothing was stored.") + kCrLf + dbMessage(e));
                return;
            }
        }
        // Every column starts null, and the name column starts with the placeholder until a tag
        // fills it.
        m_record = QVariantList(m_columnCount);
        if (m_nameField >= 0)
            (*m_record)[m_nameField] = kPlaceholder;
        if (m_setup.verbose)
            m_log.line(QStringLiteral("<!-- Flush Event (new record) -->"));
        return;
    }
    const auto found = m_indexOfTag.constFind(event.tag);
    if (m_setup.verbose)
        m_log.line(QLatin1String("   ") + event.tag + QLatin1Char(' ') + event.content + QLatin1String(" into ")
                   + translateRegTag(event.tag));
    // The lookup is exact, while the verbose line above ignores case, so the two can disagree
    // about a tag.
    if (found == m_indexOfTag.constEnd()) {
        m_log.line(QLatin1String("   Warning:") + event.tag + QLatin1Char(' ') + event.content
                   + QLatin1String(" could not be mapped to a feild, line: ") + line() + QLatin1String(" of record: ")
                   + record());
        return;
    }
    // A tag seen twice in one record overwrites the earlier value unless the later content is
    // blank.
    storeValue(m_mappings.at(*found), event);
}

void AccessRenderer::storeValue(const Mapping &mapping, const ReaderEvent &event)
{
    // Blank content never overwrites a field, and content arriving before the first flush has no
    // record to go into.
    QString content = TagFileReader::trimBlanks(event.content);
    if (content.isEmpty() || !m_record)
        return;
    const auto line = [this] { return QString::number(m_counters.lineNumber); };
    const auto record = [this] { return QString::number(m_counters.recordNumber); };
    // Every field created as text holds 255 characters, also one whose type keyword is not
    // known (and so makes a text field).
    if (mapping.typeCode == db::dbText && content.size() > 255) {
        m_log.line(QLatin1String("   WARNING:  The tag ") + event.tag + QLatin1String("  [")
                   + TagFileReader::trimBlanks(content.left(45)) + kCrLf
                   + QLatin1String("...cut..]   Was too long and was truncated, line: ") + line()
                   + QLatin1String(" of record: ") + record());
        // A 300-character value keeps its first 255 characters, trimmed again in case the cut left
        // trailing blanks, and counts one warning; memo fields are never cut.
        content = TagFileReader::trimBlanks(content.left(255));
        ++m_warnings;
    }
    if (mapping.typeCode == db::dbText || mapping.typeCode == db::dbMemo) {
        (*m_record)[mapping.position] = content;
        return;
    }
    // Other types are converted; when conversion throws, the field keeps whatever it held before
    // this tag.
    try {
        (*m_record)[mapping.position] = db::convertForType(mapping.typeCode, content, mapping.fieldName);
    } catch (const db::DbException &e) {
        // The database would refuse this value for the field: say so and go on.
        m_log.line(QLatin1String("   WARNING:  The tag ") + event.tag + QLatin1String("  [")
                   + TagFileReader::trimBlanks(content.left(45)) + QLatin1String("]   Was refused by the field ")
                   + mapping.fieldName + QLatin1String(", line: ") + line() + QLatin1String(" of record: ") + record());
        ++m_warnings;
    }
}

bool AccessRenderer::stopped() const
{
    // A log that failed to write also stops the run.
    return m_stopped || m_log.failed();
}

void AccessRenderer::writeTail()
{
    m_log.line();
    m_log.line();
    // The banner appears only when at least one warning was counted, including any the caller
    // added.
    if (m_warnings > 0) {
        const QString banner = QStringLiteral("-- WARNING --  -- WARNING --  -- WARNING --  -- WARNING --  ");
        m_log.line(banner);
        m_log.line(QLatin1String("   WARNING: There were ") + QString::number(m_warnings)
                   + QLatin1String(" warnings generated in this run. "));
        m_log.line(banner);
    }
    m_log.line(QLatin1String("Run completed at: ") + longTimeText(Clock::current().now()));
    m_log.line(QStringLiteral("End of Log File"));
}

void AccessRenderer::dropOutput()
{
    // The record and inserter are released first, then the transaction is rolled back, then the
    // databases are closed; the inserter and transaction work on the output's connection.
    m_record.reset();
    m_inserter.reset();
    m_transaction.reset(); // rolls back
    m_output.reset();
    m_control.reset();
    // An empty copy of the blank database is no output; one that was there before keeps
    // the tables of its earlier runs.
    if (m_createdOutput && QFile::remove(m_outputPath)) {
        m_createdOutput = false;
        // A journal left by a write that failed half-way belongs to the removed file.
        for (const char *companion : {"-journal", "-wal", "-shm"})
            QFile::remove(m_outputPath + QLatin1String(companion));
    }
}

// An empty reason writes nothing before the output is dropped; the log tail is always written.
void AccessRenderer::abandon(const QString &why)
{
    if (!why.isEmpty())
        m_log.line(why);
    dropOutput();
    writeTail();
}

bool AccessRenderer::end()
{
    // The closing flush has started one more record with only the placeholder in it: it
    // holds nothing from the file and is not stored.
    m_record.reset();
    // The last record may have been the one that could not be stored: it has been said.
    bool stored = m_transaction != nullptr && !m_stopped;
    m_inserter.reset();
    if (stored) {
        // Records whose log cannot be written are not stored: the log is how the steward
        // learns what happened to them. (The run reports the log it could not write.)
        if (!m_log.flush()) {
            stored = false;
        } else {
            try {
                // The commit runs only after the log is safely flushed.
                m_transaction->commit();
            } catch (const db::DbException &e) {
                stored = false;
                failure(QStringLiteral("Database Error"), QLatin1String("The records could not be stored in ")
                            + m_outputPath + QLatin1Char('.') + kCrLf + dbMessage(e));
            }
        }
        m_transaction.reset();
    }
    if (stored) {
        m_output.reset();
        m_control.reset();
    } else {
        // Any unstored outcome rolls back and deletes an output this run created; one that existed
        // before keeps its earlier tables.
        dropOutput();
    }
    // The tail is written whether the records were stored or not.
    writeTail();
    return stored;
}

} // namespace tessera::converter
