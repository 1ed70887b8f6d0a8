/*
 * Wraps QCommandLineParser with a fixed convention: help and version options, messages that name
 * the argument as it was typed, and fixed exit codes. Every declared option is kept both in
 * m_options and in the parser, so the class's own scans (missing values, lookup by name, the help
 * text) see the same declarations the parser uses. parse first scans for options that lack a value
 * or should not have one, then lets Qt parse, then handles help, version and the count of
 * positional arguments, in that order. m_err points at the error stream during parse, and
 * usageError writes to it, falling back to standard error when it is null. The free functions
 * write single lines to standard error or ask the operating system why a file cannot be read.
 */
#include "CommandLine.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

namespace {

// Used both when the two options are declared and when parse checks whether they were given.
const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");

// "-h" for a one-letter name, "--help" for a word, as a person types them.
QString spelled(const QString &name)
{
    // spelled("h") gives "-h" and spelled("tag") gives "--tag".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The option name an argument spells, without dashes and value ("--tag=x" gives "tag"); empty
// when the argument is not an option.
QString optionName(const QString &argument)
{
    // A lone "-", a lone "--" and anything not starting with a dash are not options.
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--"))
        return {};
    // One dash or two are stripped, matching the long-option mode set for single dashes: "-bogus"
    // and "--bogus" both give "bogus", and "-h" gives "h".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0)
        name.truncate(equals);
    return name;
}

// The argument as typed, without an attached value.
QString withoutValue(const QString &argument)
{
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    // "--tag=x" gives "--tag"; an argument without "=" comes back unchanged.
    return equals < 0 ? argument : argument.left(equals);
}

void writeLine(FILE *stream, const QString &text)
{
    // Encoded as UTF-8 with a newline and flushed at once, so the line reaches the stream before
    // any later output.
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine::CommandLine(QString program, QString version, QString description)
    : m_program(std::move(program)), m_version(std::move(version)), m_description(std::move(description))
{
    // "-bogus" is one unknown option, not six unknown letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help has a short and a long name; version has only the long one.
    addOption({{QStringLiteral("h"), HelpName}, QStringLiteral("Show this help and exit.")});
    addOption({VersionName, QStringLiteral("Show the program's name and version and exit.")});
}

void CommandLine::addOption(const QCommandLineOption &option)
{
    // The copy in m_options is what missingValue, optionNamed and helpText walk through.
    m_options.append(option);
    m_parser.addOption(option);
}

void CommandLine::addOptions(const QList<QCommandLineOption> &options)
{
    for (const QCommandLineOption &option : options)
        addOption(option);
}

void CommandLine::addPositional(const QString &name, const QString &description, const QString &syntax)
{
    // The usage line falls back to the name when no syntax is given; the parser gets the syntax
    // exactly as passed, even when it is empty.
    m_positionals.append({name, description, syntax.isEmpty() ? name : syntax});
    m_parser.addPositionalArgument(name, description, syntax);
}

void CommandLine::setMaximumPositionals(int count)
{
    m_maximumPositionals = count;
}

void CommandLine::setUsageLines(const QStringList &lines)
{
    m_usageLines = lines;
}

std::optional<int> CommandLine::parse(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}

std::optional<int> CommandLine::parse(const QStringList &arguments)
{
    // The streams are local to this call, so m_err is cleared afterwards; otherwise a later
    // usageError would write through a pointer to a stream that no longer exists.
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<int> done = parse(arguments, out, err);
    out.flush();
    err.flush();
    m_err = nullptr;
    return done;
}

std::optional<int> CommandLine::parse(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Set first, so every usageError during this parse writes to the caller's error stream.
    m_err = &err;
    // Qt would take the next option as the value ("--tag --dump" as the tag "--dump"), or
    // speak of the value in its own words: find a missing value first.
    if (const std::optional<QString> problem = missingValue(arguments))
        return usageError(*problem);
    // When Qt fails, an unknown option is reported in the program's own words; any other failure
    // uses Qt's error text.
    if (!m_parser.parse(arguments)) {
        const QString unknown = unknownOption(arguments);
        return usageError(unknown.isEmpty() ? m_parser.errorText() : QStringLiteral("unknown option ") + unknown);
    }
    // Help and version are checked before the positional count, so "--help extra" still prints the
    // help and returns 0.
    if (m_parser.isSet(HelpName)) {
        out << helpText();
        out.flush();
        return Success;
    }
    if (m_parser.isSet(VersionName)) {
        out << versionText() << '\n';
        out.flush();
        return Success;
    }
    const QStringList given = m_parser.positionalArguments();
    // Example: with a maximum of 1 and the positionals "a" and "b", the message is "unexpected
    // argument b".
    if (m_maximumPositionals >= 0 && given.size() > m_maximumPositionals)
        return usageError(QStringLiteral("unexpected argument ") + given.at(m_maximumPositionals));
    return std::nullopt;
}

std::optional<QString> CommandLine::missingValue(const QStringList &arguments) const
{
    // Starts at 1 to skip the program's own path, and stops at "--", after which every argument is
    // positional.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        // Unknown options are skipped here; Qt's parse reports them.
        const QCommandLineOption *option = optionNamed(optionName(argument));
        if (!option)
            continue;
        const bool attached = argument.contains(QLatin1Char('='));
        // An option without a value name takes no value: "--help=x" gives "--help takes no value".
        if (option->valueName().isEmpty()) {
            if (attached)
                return withoutValue(argument) + QStringLiteral(" takes no value");
            continue;
        }
        if (attached)
            continue;
        // A value is missing when the option is the last argument or the next argument is a
        // declared option: "--tag --dump" fails, but "--tag -x" takes "-x" as the tag when no
        // option is named "x".
        if (i + 1 >= arguments.size() || isDeclaredOption(arguments.at(i + 1)))
            return argument + QStringLiteral(" needs a value");
        // The value is skipped so it is never read as an option itself.
        ++i; // the value
    }
    return std::nullopt;
}

QString CommandLine::unknownOption(const QStringList &arguments) const
{
    // Only the first unknown name is reported.
    const QStringList unknown = m_parser.unknownOptionNames();
    if (unknown.isEmpty())
        return {};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        // The argument is found as typed, so "-bogus=1" is reported as "-bogus", not "--bogus";
        // spelled() is used only when no argument matches.
        if (optionName(argument) == unknown.first())
            return withoutValue(argument);
    }
    return spelled(unknown.first());
}

bool CommandLine::isDeclaredOption(const QString &argument) const
{
    return optionNamed(optionName(argument)) != nullptr;
}

const QCommandLineOption *CommandLine::optionNamed(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const QCommandLineOption &option : m_options) {
        // A linear search over all names; the pointer returned points into m_options and is only
        // good until that list changes.
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

bool CommandLine::isSet(const QString &name) const
{
    return m_parser.isSet(name);
}

QString CommandLine::value(const QString &name) const
{
    return m_parser.value(name);
}

QStringList CommandLine::values(const QString &name) const
{
    return m_parser.values(name);
}

QStringList CommandLine::positionals() const
{
    return m_parser.positionalArguments();
}

QString CommandLine::program() const
{
    return m_program;
}

QString CommandLine::versionText() const
{
    return m_program + QLatin1Char(' ') + m_version;
}

QString CommandLine::helpText() const
{
    // Without given usage lines, one is built, for example "ravel [options] [FILE]".
    QStringList usage = m_usageLines;
    if (usage.isEmpty()) {
        QString line = m_program + QStringLiteral(" [options]");
        for (const Positional &positional : m_positionals)
            line += QLatin1Char(' ') + positional.syntax;
        usage.append(line);
    }

    // One line per option and argument: the names, then what it does in a column.
    QList<std::pair<QString, QString>> options;
    for (const QCommandLineOption &option : m_options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        QStringList names;
        for (const QString &name : option.names())
            names.append(spelled(name));
        QString left = names.join(QStringLiteral(", "));
        // A row's left column looks like "-h, --help" or "--tag TAG".
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        options.append({left, option.description()});
    }
    QList<std::pair<QString, QString>> positionals;
    for (const Positional &positional : m_positionals)
        positionals.append({positional.name, positional.description});
    // One width covers both sections, so the descriptions of options and arguments line up in one
    // column.
    qsizetype width = 0;
    for (const auto &row : std::as_const(options))
        width = std::max(width, row.first.size());
    for (const auto &row : std::as_const(positionals))
        width = std::max(width, row.first.size());

    QString text;
    // Later usage lines are indented seven spaces, the length of "Usage: ", so every form of the
    // command lines up under the first.
    for (qsizetype i = 0; i < usage.size(); ++i)
        text += (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + usage.at(i) + QLatin1Char('\n');
    text += m_description + QLatin1Char('\n');
    auto section = [&](const QString &title, const QList<std::pair<QString, QString>> &rows) {
        if (rows.isEmpty())
            return;
        text += QLatin1Char('\n') + title + QLatin1Char('\n');
        for (const auto &row : rows)
            text += QStringLiteral("  ") + row.first.leftJustified(width + 2) + row.second + QLatin1Char('\n');
    };
    section(QStringLiteral("Options:"), options);
    section(QStringLiteral("Arguments:"), positionals);
    return text;
}

int CommandLine::usageError(const QString &problem) const
{
    // Two lines: the problem, then the hint to run --help.
    const QString text = m_program + QStringLiteral(": ") + problem + QLatin1Char('\n') + QStringLiteral("Try '")
                         + m_program + QStringLiteral(" --help' for more information.");
    if (m_err) {
        *m_err << text << '\n';
        m_err->flush();
    } else {
        writeLine(stderr, text);
    }
    return WrongArguments;
}

void printToStderr(const QString &line)
{
    writeLine(stderr, line);
}

void reportProblem(const QString &program, const QString &problem)
{
    writeLine(stderr, program + QStringLiteral(": ") + problem);
}

bool displayAvailable()
{
    // Any one of the three being set and not empty is enough.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int reportNoDisplay(const QString &program)
{
    reportProblem(program, QStringLiteral("cannot open a window: no display (DISPLAY, WAYLAND_DISPLAY and "
                                          "QT_QPA_PLATFORM are not set); --help lists what runs without one"));
    return CommandLine::Failure;
}

QString systemReason(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString readProblem(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Zero-initialised, so no field is read uninitialised.
    struct stat status {};
    // A path that does not exist, or cannot be reached, gives the errno that stat sets.
    if (::stat(name.constData(), &status) != 0)
        return systemReason(errno);
    // A folder opens for reading but gives no bytes: name the real reason.
    if (S_ISDIR(status.st_mode))
        return systemReason(EISDIR);
    // Asked, not tried: opening a named pipe would stand in for its reader.
    if (::access(name.constData(), R_OK) != 0)
        return systemReason(errno);
    // Empty means the path exists, is not a folder and may be read.
    return {};
}

} // namespace tessera
