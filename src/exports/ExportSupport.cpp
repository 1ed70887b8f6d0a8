/*
 * Shared pieces of the export writers. OutputFile buffers text with CR LF line ends and encodes it
 * as UTF-8 or Windows-1252 at each flush. RegistryTables opens a registry read-only and maps the
 * three RegistryTable values to tables and field indexes, and small helpers format values, stamps
 * and XML-safe text. runWriter ties these together: it refuses an output that is one of the
 * databases being read, opens the file, runs the writer and commits. On ExportFailure or
 * db::DbException it discards the file and returns the message in the result.
 */
#include "ExportSupport.h"

#include "Clock.h"
#include "CommandLine.h"
#include "Cp1252.h"
#include "DbError.h"
#include "TextUtil.h"

#include <QFileInfo>
#include <QLocale>

namespace tessera::exports {

using namespace Qt::StringLiterals;

namespace {
const QString kLineEnd = u"\r\n"_s;
// Buffer threshold in characters, 262144; the reserve adds headroom for the text that crosses it.
constexpr qsizetype kFlushSize = 1 << 18;
} // namespace

QString tableName(RegistryTable table)
{
    switch (table) {
    case DeTable:
        return u"DEs"_s;
    case MsgTable:
        return u"MSGs"_s;
    case ForeignTable:
        break;
    }
    // Any value other than DeTable and MsgTable names the foreign table.
    return u"ExternalDEs"_s;
}

OutputFile::OutputFile(QString path, Encoding encoding)
    : m_path(std::move(path)), m_encoding(encoding), m_file(m_path)
{
    m_buffer.reserve(kFlushSize + 4096);
}

OutputFile::~OutputFile()
{
    // An OutputFile dropped without commit, for example while an exception unwinds, cancels its
    // pending write.
    if (m_file.isOpen())
        m_file.cancelWriting();
}

void OutputFile::fail(const QString &what)
{
    // The reason is read before the cancel so the message carries the failing call's error.
    QString reason = m_file.errorString();
    if (m_file.isOpen())
        m_file.cancelWriting();
    throw ExportFailure{what + m_path + u": "_s + reason};
}

void OutputFile::open()
{
    // A directory path is refused before opening, with the EISDIR reason.
    if (QFileInfo(m_path).isDir())
        throw ExportFailure{u"Cannot create the output file "_s + m_path + u": "_s + systemReason(EISDIR)};
    if (!m_file.open(QIODevice::WriteOnly))
        fail(u"Cannot create the output file "_s);
}

void OutputFile::line(const QString &text)
{
    m_buffer += text;
    m_buffer += kLineEnd;
    // Counts the line it ends plus each line feed inside text: a foreign record of three CR
    // LF-joined lines adds 3.
    m_lines += 1 + text.count(u'\n');
    if (m_buffer.size() > kFlushSize)
        flush();
}

// Like line, but adds no line end, so only embedded line feeds are counted.
void OutputFile::text(const QString &text)
{
    m_buffer += text;
    m_lines += text.count(u'\n');
    if (m_buffer.size() > kFlushSize)
        flush();
}

void OutputFile::flush()
{
    if (m_buffer.isEmpty())
        return;
    const QByteArray bytes = m_encoding == Encoding::Utf8 ? m_buffer.toUtf8() : cp1252::encode(m_buffer);
    // A short write counts as a failure, and the buffer is cleared only after a full write.
    if (m_file.write(bytes) != bytes.size())
        fail(u"Cannot write the output file "_s);
    m_buffer.clear();
}

void OutputFile::commit()
{
    flush();
    if (!m_file.commit())
        fail(u"Cannot write the output file "_s);
}

void OutputFile::discard()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    m_buffer.clear();
    // This also removes a file already at the output path, so a failed export leaves no output
    // file.
    if (QFileInfo(m_path).isFile())
        QFile::remove(m_path);
}

RegistryTables::RegistryTables(const QString &path) : m_path(path)
{
    // Checked before opening so a missing file reports readProblem's reason, or ENOENT when that
    // is empty.
    if (!QFileInfo(path).isFile()) {
        const QString reason = readProblem(path);
        throw ExportFailure{u"Cannot open the registry file "_s + path + u": "_s
                            + (reason.isEmpty() ? systemReason(ENOENT) : reason)};
    }
    try {
        m_db = std::make_unique<db::Database>(db::Database::open(path, db::Connection::Mode::ReadOnly));
        m_tables = m_db->tableNames();
    } catch (const db::DbException &e) {
        throw ExportFailure{u"Cannot open the registry file "_s + path + u": "_s + e.description()};
    }
}

bool RegistryTables::has(RegistryTable table) const
{
    // Exact comparison: the three tables have their place by their exact names.
    return m_tables.contains(tableName(table));
}

qint64 RegistryTables::rowCount(RegistryTable table) const
{
    return m_db->rowCount(tableName(table));
}

QList<db::ColumnInfo> RegistryTables::columns(RegistryTable table) const
{
    return m_db->columns(tableName(table));
}

db::TableReader RegistryTables::read(RegistryTable table) const
{
    return m_db->readTable(tableName(table));
}

std::vector<int> RegistryTables::fieldIndexes(const db::TableReader &reader, RegistryTable table,
                                              const QStringList &fields) const
{
    std::vector<int> indexes;
    indexes.reserve(fields.size());
    for (const QString &field : fields) {
        // Indexes come back in the order of fields; the first missing field throws, naming the
        // table and the file.
        const int at = reader.columnIndex(field);
        if (at < 0) {
            throw ExportFailure{u"The table "_s + tableName(table) + u" of "_s + m_path + u" has no field "_s
                                + field + u"."_s};
        }
        indexes.push_back(at);
    }
    return indexes;
}

QString valueText(const QVariant &value)
{
    // Null becomes an empty string rather than whatever toString would give.
    return value.isNull() ? QString() : value.toString();
}

Stamp Stamp::now()
{
    const QDateTime at = Clock::current().now();
    const QLocale locale = QLocale::system();
    // System locale: short date format, long time format.
    return {locale.toString(at.date(), QLocale::ShortFormat), locale.toString(at.time(), QLocale::LongFormat)};
}

QString productName()
{
    return u"Tessera"_s;
}

QString productVersion()
{
    return QStringLiteral(TESSERA_VERSION);
}

QString trimmedPhrase(const ExportOptions &options)
{
    return TrimSmart(options.phrase);
}

QString completionLine(const qint64 counts[3], const QString &outputPath)
{
    // Counts are printed in DE, MSG, foreign order whichever tables were written; an unwritten
    // table shows 0.
    return u"Output Complete.     "_s + QString::number(counts[DeTable]) + u" DEs  "_s
           + QString::number(counts[MsgTable]) + u" MSGs  "_s + QString::number(counts[ForeignTable])
           + u" Foriegn. "_s + u"Into file: "_s + outputPath;
}

QString commentText(const QString &text)
{
    QString out = text;
    // "---" needs two rounds: "- --" and then "- - -".
    while (out.contains(u"--"_s))
        out.replace(u"--"_s, u"- -"_s);
    return out;
}

namespace {

// Tests single UTF-16 code units, so a character outside the Basic Multilingual Plane never
// passes.
bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_' || (u >= 0xC0 && u <= 0xD6)
           || (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0x2FF) || (u >= 0x370 && u <= 0x37D)
           || (u >= 0x37F && u <= 0x1FFF) || u == 0x200C || u == 0x200D || (u >= 0x2070 && u <= 0x218F)
           || (u >= 0x2C00 && u <= 0x2FEF) || (u >= 0x3001 && u <= 0xD7FF) || (u >= 0xF900 && u <= 0xFDCF)
           || (u >= 0xFDF0 && u <= 0xFFFD);
}

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    // Adds hyphen, period, digits and combining ranges, which may follow but not start a name.
    return isNameStart(c) || u == u'-' || u == u'.' || (u >= u'0' && u <= u'9') || u == 0xB7
           || (u >= 0x300 && u <= 0x36F) || u == 0x203F || u == 0x2040;
}

bool isXmlChar(QChar c)
{
    const char16_t u = c.unicode();
    // Below space, only tab, line feed and carriage return are allowed.
    if (u < 0x20)
        return u == 0x9 || u == 0xA || u == 0xD;
    // Surrogates are checked as pairs by the caller.
    return u != 0xFFFE && u != 0xFFFF;
}

} // namespace

QString validXmlName(const QString &name)
{
    QString out;
    out.reserve(name.size() + 1);
    // Each invalid character becomes an underscore, and an underscore is prefixed when the result
    // is empty or starts badly: 2 lanes gives _2_lanes, and an empty name gives _.
    for (const QChar c : name)
        out += isNameChar(c) ? c : u'_';
    if (out.isEmpty() || !isNameStart(out.at(0)))
        out.prepend(u'_');
    return out;
}

QString xmlText(const QString &text)
{
    // Escaping comes first so the replacements below work on the final text. A high surrogate
    // followed by a low one is kept as a pair, and any lone surrogate or disallowed unit becomes
    // ?.
    QString escaped = XmlEscape(text);
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c.isHighSurrogate() && i + 1 < escaped.size() && escaped.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !isXmlChar(c))
            escaped[i] = u'?';
    }
    return escaped;
}

ExportResult runWriter(const ExportOptions &options, OutputFile::Encoding encoding,
                       const std::function<void(OutputFile &out, ExportResult &result)> &write)
{
    ExportResult result;
    // The phrase is trimmed even when the writer does not use it, so the box can show it.
    result.phraseUsed = trimmedPhrase(options);
    // An output named like the registry or the control database would destroy it; such a
    // file is neither written nor removed.
    const QString target = QFileInfo(options.outputPath).canonicalFilePath();
    for (const QString &kept : {options.registryPath, options.controlDatabase}) {
        if (!target.isEmpty() && !kept.isEmpty() && QFileInfo(kept).canonicalFilePath() == target) {
            result.error = u"The output file "_s + options.outputPath
                           + u" is a database the export reads; choose another output file."_s;
            return result;
        }
    }
    OutputFile out(options.outputPath, encoding);
    try {
        out.open();
        // ok and the completion line are set only after commit succeeds.
        write(out, result);
        out.commit();
        result.ok = true;
        result.completion = completionLine(result.counts, options.outputPath);
    } catch (const ExportFailure &failure) {
        out.discard();
        result.error = failure.message;
    } catch (const db::DbException &e) {
        // A database error anywhere in the writer is reported against the registry file.
        out.discard();
        result.error = u"Cannot read the registry file "_s + options.registryPath + u": "_s + e.description();
    }
    return result;
}

} // namespace tessera::exports
