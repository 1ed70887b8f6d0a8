/*
 * Wraps one Qt SQLite connection per opened file and maps engine errors to the program's
 * DbException codes. open checks the path, registers a Qt connection under a fresh name, opens it
 * read-write or read-only and probes it with a query, so a file that is not a database fails at
 * once. The Connection holds only that name and drops the registration when destroyed. errorFrom
 * sorts a QSqlError first by SQLite's primary result code, then by the wording of the engine's
 * message, and quoteName quotes identifiers for SQL text.
 */
#include "Connection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlQuery>

namespace tessera::db {

namespace {

// Counts up across all opens, so each Qt connection name is unique. It is atomic so that opens on
// several threads never share a name.
QAtomicInt s_connectionCounter;

// SQLite's primary result codes that the layer tells apart.
enum SqliteCode { SqliteError = 1, SqlitePerm = 3, SqliteBusy = 5, SqliteLocked = 6,
                  SqliteReadOnly = 8, SqliteIoErr = 10, SqliteCorrupt = 11, SqliteFull = 13,
                  SqliteCantOpen = 14, SqliteNotADb = 26 };

} // namespace

QString quoteName(const QString &name)
{
    QString quoted = name;
    // Inner quotes are doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

DbException errorFrom(const QSqlError &error, const QString &source, const QString &path)
{
    // The engine's own message is preferred over Qt's wrapped text.
    const QString engineText = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    bool numeric = false;
    // Extended result codes keep the primary code in their low byte: 266 & 0xff = 10, an I/O
    // error. A code that is not a number leaves only the message checks below.
    const int nativeCode = error.nativeErrorCode().toInt(&numeric) & 0xff;
    const QString where = path.isEmpty() ? QString() : QLatin1String(" '") + path + QLatin1Char('\'');

    if (numeric) {
        switch (nativeCode) {
        case SqliteNotADb:
            return DbException(ErrNotADatabase,
                               QLatin1String("Unrecognized database format") + where
                                   + QLatin1String(". The file is not a database this program can read."),
                               source);
        case SqliteCorrupt:
            return DbException(ErrCannotOpen,
                               QLatin1String("The database") + where
                                   + QLatin1String(" is damaged and cannot be read (") + engineText
                                   + QLatin1String(")."),
                               source);
        case SqliteReadOnly:
        case SqlitePerm:
            return DbException(ErrCannotUpdateReadOnly,
                               QLatin1String("Cannot update. Database or object is read-only."),
                               source);
        case SqliteFull:
            return DbException(ErrDiskFull,
                               QLatin1String("Not enough space on disk (") + engineText
                                   + QLatin1String(")."),
                               source);
        case SqliteBusy:
        case SqliteLocked:
            return DbException(ErrLocked,
                               QLatin1String("Could not update; currently locked by another user (")
                                   + engineText + QLatin1String(")."),
                               source);
        case SqliteCantOpen:
        case SqliteIoErr:
            return DbException(ErrCannotOpen,
                               QLatin1String("Cannot open database") + where + QLatin1String(" (")
                                   + engineText + QLatin1String(")."),
                               source);
        default:
            break;
        }
    }
    // The name follows a colon and a space: "no such table: t" gives mid(14) = " t", trimmed to t.
    if (engineText.startsWith(QLatin1String("no such table")))
        return DbException(ErrTableNotFound,
                           QLatin1String("The database engine cannot find the input table or query ")
                               + engineText.mid(14).trimmed()
                               + QLatin1String(". Make sure it exists and that its name is spelled correctly."),
                           source);
    // The same holds for columns: "no such column: c" gives c.
    if (engineText.startsWith(QLatin1String("no such column")))
        return DbException(ErrUnknownColumn,
                           QLatin1String("Unknown field name in the query: ") + engineText.mid(15).trimmed()
                               + QLatin1Char('.'),
                           source);
    if (engineText.startsWith(QLatin1String("duplicate column name")))
        return DbException(ErrDuplicateField,
                           QLatin1String("Cannot define field more than once: ")
                               + engineText.mid(22).trimmed() + QLatin1Char('.'),
                           source);
    if (engineText.contains(QLatin1String("syntax error")) || engineText.contains(QLatin1String("unrecognized token")))
        return DbException(ErrSyntax, QLatin1String("Syntax error in query expression (") + engineText
                                          + QLatin1String(")."),
                           source);
    return DbException(ErrGeneral, engineText.isEmpty() ? QLatin1String("Unknown database error.") : engineText,
                       source);
}

Connection::Connection(QString name, QString path, Mode mode)
    : m_name(std::move(name)), m_path(std::move(path)), m_mode(mode)
{
}

Connection::~Connection()
{
    {
        // false fetches the connection without opening it. Qt expects no QSqlDatabase copy to be
        // alive when removeDatabase runs, so the inner scope destroys this one first.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

std::shared_ptr<Connection> Connection::open(const QString &path, Mode mode)
{
    const QString source = QStringLiteral("Tessera.Database.Open");
    const QFileInfo info(path);
    // An empty path, a missing file or a folder is refused here. Otherwise the engine, which
    // creates a missing file when opening for writing, could make an empty one.
    if (path.isEmpty() || !info.exists() || info.isDir())
        throw DbException(ErrFileNotFound, QLatin1String("Could not find file '") + path + QLatin1String("'."),
                          source);

    const QString name = QStringLiteral("tessera-db-%1").arg(s_connectionCounter.fetchAndAddRelaxed(1));
    // The Connection exists before the Qt connection is added, so if opening throws below, its
    // destructor still removes the registered name.
    std::shared_ptr<Connection> connection(new Connection(name, info.absoluteFilePath(), mode));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(info.absoluteFilePath());
        // A locked file is retried for up to 3000 milliseconds before the engine reports it busy.
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000");
        if (mode == Mode::ReadOnly)
            options += QLatin1String(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        // Errors carry the path as given, not the absolute one the connection stores.
        if (!db.open())
            throw errorFrom(db.lastError(), source, path);
        // SQLite opens anything lazily; the first read tells whether this is a database.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throw errorFrom(probe.lastError(), source, path);
    }
    return connection;
}

} // namespace tessera::db
