#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace tessera {

// The argument convention every program of the tool set follows, on QCommandLineParser:
//
//   --help, -h   the usage, one line per option, on standard output; exit 0
//   --version    "<program> <version>" on standard output; exit 0
//   a mistake    "<program>: unknown option --bogus", "<program>: --tag needs a value" or
//                "<program>: unexpected argument X" and one line pointing to --help, on
//                standard error; exit 2
//
// A program declares its options and arguments, calls parse() before it creates its
// application object (so that --help works without a display), and ends with the returned
// code when there is one:
//
//     CommandLine line(u"asn2xsd"_s, version, u"Converts one entry's ASN.1 ..."_s);
//     line.addOption({u"tag"_s, u"The entry's tag."_s, u"TAG"_s});
//     line.addPositional(u"FILE"_s, u"The entry; standard input when left out."_s, u"[FILE]"_s);
//     line.setMaximumPositionals(1);
//     if (const auto done = line.parse(arguments))
//         return *done;
//     const QString tag = line.value(u"tag"_s);
//
// Further mistakes the program finds itself (a bad value, a missing argument) go through
// usageError(), so that they read and end the same way.
class CommandLine {
public:
    enum ExitCode { Success = 0, Failure = 1, WrongArguments = 2 };

    // `program` is the command's name ("ravel"), `version` its "major.minor.revision",
    // `description` one sentence on what the program does.
    CommandLine(QString program, QString version, QString description);

    void addOption(const QCommandLineOption &option);
    void addOptions(const QList<QCommandLineOption> &options);
    // A positional argument as the help lists it: its name, what it is, and how the usage
    // line writes it ("[FILE]"; the name when left empty).
    void addPositional(const QString &name, const QString &description, const QString &syntax = {});
    // More positional arguments than this are a mistake ("unexpected argument X"); -1: any number.
    void setMaximumPositionals(int count);
    // Usage lines written after "Usage: " (one per form of the command); by default one line
    // made of the program name, "[options]" and the positional arguments' syntax.
    void setUsageLines(const QStringList &lines);

    // Parses the arguments, the first being the program's own path (as argv gives them).
    // Returns the exit code when the program should end now: help or version printed (0), or
    // a mistake reported (2). Returns nothing when the program should go on.
    std::optional<int> parse(const QStringList &arguments);
    std::optional<int> parse(const QStringList &arguments, QTextStream &out, QTextStream &err);
    // The same for main()'s arguments, before any application object exists.
    std::optional<int> parse(int argc, char *argv[]);

    bool isSet(const QString &name) const;
    QString value(const QString &name) const;
    QStringList values(const QString &name) const;
    QStringList positionals() const;

    QString program() const;
    QString helpText() const;
    QString versionText() const;

    // Reports a mistake in the arguments the program found itself, with the hint to --help,
    // on the error stream of the last parse (standard error before any); returns
    // WrongArguments.
    int usageError(const QString &problem) const;

private:
    std::optional<QString> missingValue(const QStringList &arguments) const;
    QString unknownOption(const QStringList &arguments) const;
    bool isDeclaredOption(const QString &argument) const;
    const QCommandLineOption *optionNamed(const QString &name) const;

    QString m_program;
    QString m_version;
    QString m_description;
    QList<QCommandLineOption> m_options;
    struct Positional {
        QString name, description, syntax;
    };
    QList<Positional> m_positionals;
    int m_maximumPositionals = -1;
    QStringList m_usageLines;
    QCommandLineParser m_parser;
    QTextStream *m_err = nullptr;
};

// Writes one line on standard error: progress and texts a program passes on as they are.
void printToStderr(const QString &line);

// Writes "<program>: <problem>" as one line on standard error: how every program reports a
// problem to a script.
void reportProblem(const QString &program, const QString &problem);

// Whether a window can be opened, judged as Qt judges it before it loads its platform
// plug-in: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not empty.
bool displayAvailable();

// For a window program started without a display: says so in one line on standard error
// and returns the exit code 1, instead of letting the platform plug-in abort the program.
int reportNoDisplay(const QString &program);

// The operating system's reason why `path` cannot be read as a file ("No such file or
// directory", "Is a directory", "Permission denied"); empty when it can.
QString readProblem(const QString &path);

// The operating system's text for an error number (errno).
QString systemReason(int errorNumber);

} // namespace tessera
