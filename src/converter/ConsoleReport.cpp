#include "ConsoleReport.h"

namespace tessera::converter {

namespace {
// Terminals and log files want the plain line ends of the system.
QString plainLines(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return out;
}
} // namespace

void ConsoleReport::setStatus(const QString &text)
{
    // The status sometimes only grows (the character count, the warning report): print
    // just what was added then.
    if (!m_status.isEmpty() && text.startsWith(m_status) && text.size() > m_status.size())
        m_err << plainLines(text.mid(m_status.size())).trimmed() << '\n';
    else
        m_err << plainLines(text) << '\n';
    m_status = text;
}

void ConsoleReport::setPassingStatus(const QString &text)
{
    if (m_verbose)
        setStatus(text);
    else
        m_status = text;
}

void ConsoleReport::transcriptChanged(const QString &line, const QString &)
{
    m_err << plainLines(line) << '\n';
}

void ConsoleReport::alert(const QString &title, const QString &text, UserDialogs::Icon)
{
    // One problem, one line: a script reads standard error line by line.
    QString line = plainLines(text).trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_err << plainLines(title).trimmed() << ": " << line << '\n';
    m_err.flush();
}

} // namespace tessera::converter
