// The argument convention shared by every program, on a small declared command.
#include "CommandLine.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using tessera::CommandLine;

namespace {

// What parse() collected: the exit code, the text written to each stream, and the parsed values.
// The parsed values are filled only when parsing lets the program go on.
struct Parsed {
    int exitCode = -1; // -1: the program goes on
    QString out, err;
    QStringList positionals;
    QString tag;
    bool dump = false;
};

// A command shaped like the real ones: a flag, an option with a value, one optional file.
Parsed parse(const QStringList &arguments)
{
    CommandLine line(u"conv"_s, u"1.2.3"_s, u"Converts one thing."_s);
    line.addOption({u"dump"_s, u"Print the parse array instead."_s});
    // Name, version and description feed the "Usage:" line, the "conv 1.2.3" version line and the
    // "conv: " prefix of every message, which the tests below compare word for word.
    line.addOption({{u"t"_s, u"tag"_s}, u"The entry's tag."_s, u"TAG"_s});
    line.addPositional(u"FILE"_s, u"The entry; standard input when left out."_s, u"[FILE]"_s);
    // With one positional at most, a second file is a mistake ("unexpected argument b" in
    // mistakes_data), not a second entry.
    line.setMaximumPositionals(1);
    Parsed parsed;
    QTextStream out(&parsed.out);
    QTextStream err(&parsed.err);
    // The first element stands for the program path, as in argv, so the test's own arguments
    // follow it. parse returns an exit code when the program must stop (help, version or a
    // mistake), and nothing when it goes on.
    const std::optional<int> done = line.parse(QStringList{u"/usr/bin/conv"_s} + arguments, out, err);
    parsed.exitCode = done.value_or(-1);
    // The values are read only after a parse that lets the program go on; after a stop they keep
    // their defaults.
    if (!done) {
        parsed.positionals = line.positionals();
        parsed.tag = line.value(u"tag"_s);
        parsed.dump = line.isSet(u"dump"_s);
    }
    return parsed;
}

// The second line of every mistake message. It starts with a line end, so it also ends the "conv:
// problem" line.
const QString Hint = u"\nTry 'conv --help' for more information.\n"_s;

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void mistakes_data();
    void mistakes();
    void accepted_data();
    void accepted();
    void helpAndVersion();
    void programFoundMistake();
    void readProblems_data();
    void readProblems();
};

// Each row gives the arguments and the problem text expected after "conv: " on standard error.
void TestCommandLine::mistakes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    QTest::newRow("unknown long") << QStringList{u"--bogus"_s} << u"unknown option --bogus"_s;
    // The unknown option is named without its "=3", and the file after it changes nothing.
    QTest::newRow("unknown with value") << QStringList{u"--bogus=3"_s, u"f"_s} << u"unknown option --bogus"_s;
    QTest::newRow("unknown single dash word") << QStringList{u"-bogus"_s} << u"unknown option -bogus"_s;
    QTest::newRow("unknown after known") << QStringList{u"--dump"_s, u"-x"_s} << u"unknown option -x"_s;
    QTest::newRow("value missing at the end") << QStringList{u"f"_s, u"--tag"_s} << u"--tag needs a value"_s;
    QTest::newRow("short value missing") << QStringList{u"-t"_s} << u"-t needs a value"_s;
    // Unlike the accepted row where "--tag -x" takes -x as its value, the word after --tag here is
    // the declared --dump, and it is refused as a value.
    QTest::newRow("option where the value goes") << QStringList{u"--tag"_s, u"--dump"_s, u"f"_s}
                                                 << u"--tag needs a value"_s;
    QTest::newRow("value given to a flag") << QStringList{u"--dump=yes"_s} << u"--dump takes no value"_s;
    QTest::newRow("second file") << QStringList{u"a"_s, u"b"_s} << u"unexpected argument b"_s;
    // A mistake is reported even when --help comes first, so help never hides a bad command.
    QTest::newRow("help does not hide a mistake") << QStringList{u"--help"_s, u"--bogus"_s}
                                                  << u"unknown option --bogus"_s;
}

// One line naming the mistake, one pointing to --help, nothing on standard output, exit 2.
void TestCommandLine::mistakes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const Parsed parsed = parse(arguments);
    // Exit status 2 marks a usage mistake: help and version exit 0.
    QCOMPARE(parsed.exitCode, 2);
    QCOMPARE(parsed.err, u"conv: "_s + problem + Hint);
    QCOMPARE(parsed.out, QString());
}

void TestCommandLine::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("positionals");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("dump");

    // No arguments at all: no file (standard input is meant), an empty tag and no --dump, and the
    // program goes on.
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QString() << false;
    QTest::newRow("value apart") << QStringList{u"--tag"_s, u"T1"_s, u"f"_s} << QStringList{u"f"_s} << u"T1"_s << false;
    QTest::newRow("value attached") << QStringList{u"--tag=T 2"_s} << QStringList{} << u"T 2"_s << false;
    QTest::newRow("short option") << QStringList{u"-t"_s, u"T3"_s} << QStringList{} << u"T3"_s << false;
    QTest::newRow("value that looks like an option") << QStringList{u"--tag"_s, u"-x"_s} << QStringList{} << u"-x"_s
                                                     << false;
    QTest::newRow("options after the file") << QStringList{u"f"_s, u"--dump"_s} << QStringList{u"f"_s} << QString()
                                            << true;
    // A lone "-" is a positional (standard input), not an option.
    QTest::newRow("standard input") << QStringList{u"-"_s} << QStringList{u"-"_s} << QString() << false;
    // "--" ends the options: every word after it is a file, even one spelled like a declared
    // option.
    QTest::newRow("file named like an option") << QStringList{u"--"_s, u"--dump"_s} << QStringList{u"--dump"_s}
                                               << QString() << false;
}

void TestCommandLine::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, positionals);
    QFETCH(QString, tag);
    QFETCH(bool, dump);
    const Parsed parsed = parse(arguments);
    // On failure the captured standard error is printed, so the unexpected message shows.
    QVERIFY2(parsed.exitCode == -1, qPrintable(parsed.err));
    QCOMPARE(parsed.err, QString());
    QCOMPARE(parsed.positionals, positionals);
    QCOMPARE(parsed.tag, tag);
    QCOMPARE(parsed.dump, dump);
}

void TestCommandLine::helpAndVersion()
{
    // Both spellings give the same text, and a --dump before them does not stop help. The built-in
    // --help and --version are listed before the declared options.
    for (const QString &help : {u"--help"_s, u"-h"_s}) {
        const Parsed parsed = parse({u"--dump"_s, help});
        QCOMPARE(parsed.exitCode, 0);
        QCOMPARE(parsed.err, QString());
        // Option names are padded to the widest entry ("-t, --tag TAG") plus two spaces, and the
        // argument column lines up with them.
        QCOMPARE(parsed.out, u"Usage: conv [options] [FILE]\n"
                             "Converts one thing.\n"
                             "\n"
                             "Options:\n"
                             "  -h, --help     Show this help and exit.\n"
                             "  --version      Show the program's name and version and exit.\n"
                             "  --dump         Print the parse array instead.\n"
                             "  -t, --tag TAG  The entry's tag.\n"
                             "\n"
                             "Arguments:\n"
                             "  FILE           The entry; standard input when left out.\n"_s);
    }
    // The version line is the name, one space and the version.
    const Parsed version = parse({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, u"conv 1.2.3\n"_s);
    QCOMPARE(version.err, QString());
}

void TestCommandLine::programFoundMistake()
{
    CommandLine line(u"conv"_s, u"1"_s, u"x"_s);
    // Several usage lines replace the single generated one. The lines after the first are indented
    // by seven spaces so they line up under "Usage: ".
    line.setUsageLines({u"conv [options]"_s, u"conv --batch STYLE SOURCE"_s});
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // Only the program path, with nothing to stop on, so parse returns no exit code.
    QVERIFY(!line.parse({u"conv"_s}, outStream, errStream));
    // usageError serves mistakes the program finds after parsing. It writes to the error stream
    // given to parse, in the same two-line form, and returns 2.
    QCOMPARE(line.usageError(u"unknown style pdf"_s), 2);
    QCOMPARE(err, u"conv: unknown style pdf"_s + Hint);
    QVERIFY(line.helpText().startsWith(u"Usage: conv [options]\n       conv --batch STYLE SOURCE\nx\n"_s));
}

// readProblem returns an empty string for a readable file and the system's reason otherwise.
void TestCommandLine::readProblems_data()
{
    QTest::addColumn<QString>("name"); // in a temporary folder
    QTest::addColumn<QString>("problem");

    QTest::newRow("readable") << u"file"_s << QString();
    QTest::newRow("missing") << u"nothing"_s << u"No such file or directory"_s;
    QTest::newRow("folder") << u"folder"_s << u"Is a directory"_s;
    // A path that goes through a regular file as if it were a folder.
    QTest::newRow("below a file") << u"file/x"_s << u"Not a directory"_s;
    QTest::newRow("unreadable") << u"locked"_s << u"Permission denied"_s;
}

void TestCommandLine::readProblems()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    // Opening for writing creates each file empty.
    for (const QString &file : {u"file"_s, u"locked"_s}) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Only the owner's write permission is left, so reading "locked" fails with "Permission
    // denied".
    QVERIFY(QFile::setPermissions(dir.filePath(u"locked"_s), QFileDevice::WriteOwner));
    // A user who can read the file anyway would make the row fail for a reason the code under test
    // cannot change.
    if (name == u"locked"_s && QFile(dir.filePath(name)).open(QIODevice::ReadOnly))
        QSKIP("This user reads every file (root): no file can be unreadable to it.");
    QCOMPARE(tessera::readProblem(dir.filePath(name)), problem);
}

#include "TestMain.h"
TESSERA_TEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
