// The built programs as a script or a person at a terminal meets them: the argument
// convention, the messages of the command-line modes, start-up without a display, and the
// README and manual pages that describe them.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What run() collected from one start of a program.
struct Run {
    int exitCode = -1; // -1: did not start, crashed or hung (the reason is in `err`)
    QString out, err;
};

// How to start a program: arguments, bytes for standard input, working folder and changes to the
// environment.
struct Start {
    QStringList arguments;
    QByteArray input;
    QString folder;                                        // working folder; the test's own when empty
    QMap<QString, QString> environment;                    // added; an empty value removes the variable
};

// The program is started from TESSERA_PROGRAM_DIR with the test's environment plus the changes in
// start. Its input is written and standard input closed, and it gets up to two minutes to finish
// before it is killed. Whatever it wrote is kept in every case.
Run run(const QString &program, const Start &start)
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = start.environment.cbegin(); it != start.environment.cend(); ++it) {
        // An empty value means "remove", which withoutDisplay uses to clear DISPLAY and the other
        // display variables.
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    p.setProcessEnvironment(environment);
    if (!start.folder.isEmpty())
        p.setWorkingDirectory(start.folder);
    p.start(QStringLiteral(TESSERA_PROGRAM_DIR "/") + program, start.arguments);
    // A program that does not start within a minute gives exit code -1 and the reason on err.
    if (!p.waitForStarted(60000))
        return {-1, {}, program + u" did not start: "_s + p.errorString()};
    p.write(start.input);
    // Closing standard input lets a program that reads it to the end see that end, instead of
    // waiting until the timeout.
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(120000);
    if (!finished)
        p.kill();
    // Both streams are decoded as UTF-8. exitCode stays -1 unless the program ended normally, and
    // the reason is then added to err.
    Run done{-1, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    if (!finished)
        done.err += program + u" did not finish"_s;
    else if (p.exitStatus() != QProcess::NormalExit)
        done.err += program + u" crashed"_s;
    else
        done.exitCode = p.exitCode();
    return done;
}

// Runs in the test's own working folder with the environment unchanged.
Run run(const QString &program, const QStringList &arguments)
{
    return run(program, Start{arguments, {}, {}, {}});
}

// The three main programs. allPrograms adds the tessera-* tools found beside them.
const QStringList Programs{u"tessera"_s, u"ravel"_s, u"asn2xsd"_s};

// The three programs and the tools added beside them (tessera-*), which keep the same
// convention.
QStringList allPrograms()
{
    QStringList programs = Programs;
    // Only executable files match, sorted by name so the generated test rows keep a stable order.
    programs += QDir(QStringLiteral(TESSERA_PROGRAM_DIR)).entryList({u"tessera-*"_s}, QDir::Files | QDir::Executable,
                                                                    QDir::Name);
    return programs;
}

// The version each program is expected to print: ravel has its own, and every other program,
// tessera-* tools included, shares one.
QString versionOf(const QString &program)
{
    return program == u"ravel"_s ? u"0.2.28"_s : u"0.5.184"_s;
}

// Second line of every mistake message, after the "program: problem" line.
QString hint(const QString &program)
{
    return u"Try '"_s + program + u" --help' for more information.\n"_s;
}

// The options a program's help lists: the long name and the value name ("" for a flag).
QList<std::pair<QString, QString>> documentedOptions(const QString &help)
{
    QList<std::pair<QString, QString>> options;
    const qsizetype start = help.indexOf(u"\nOptions:\n"_s);
    if (start < 0)
        return options;
    // A line has a two-space indent, an optional "-x, " short form, the captured long name, an
    // optional captured value name, then two or more spaces before the description. "  -t, --tag
    // TAG  The entry's tag." gives ("tag", "TAG"); "  --dump         Print..." gives ("dump", "").
    static const QRegularExpression line(u"^  (?:-\\w, )?--([\\w-]+)(?: (\\S+))?  +\\S"_s);
    // start + 10 skips the 10 characters of "\nOptions:\n" (a line end, eight letters and colon, a
    // line end).
    for (const QString &text : help.mid(start + 10).split(u'\n')) {
        if (text.isEmpty())
            break;
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            options.append({match.captured(1), match.captured(2)});
        else
            options.append({u"(unreadable) "_s + text, QString()});
    }
    return options;
}

} // namespace

class TestPrograms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void convention_data();
    void convention();
    void documentedOptionsWork_data();
    void documentedOptionsWork();
    void withoutDisplay_data();
    void withoutDisplay();
    void tesseraOpensTheNamedFile();
    void scriptMessages_data();
    void scriptMessages();
    void readmeShowsTheHelp();
    void manualPagesNameEveryOption();

private:
    // Shared working folder for the runs: it holds tags.txt and adir, and the files ravel writes.
    QTemporaryDir m_dir;
    // Each program's --help output, captured once before any data function runs, since the data
    // functions build rows from it.
    QMap<QString, QString> m_help;
};

void TestPrograms::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const QString &program : allPrograms()) {
        const Run help = run(program, {u"--help"_s});
        QVERIFY2(help.exitCode == 0, qPrintable(help.err));
        m_help.insert(program, help.out);
    }
    QFile tags(m_dir.filePath(u"tags.txt"_s));
    QVERIFY(tags.open(QIODevice::WriteOnly));
    // One record with CRLF line ends, used as the SOURCE for ravel and as a file given to tessera.
    tags.write("# next record\r\nDESCRIPTIVE NAME: Vehicle Speed <End>\r\nASN1 NAME: VehicleSpeed <End>\r\n");
    // A folder to give where a file is expected.
    QVERIFY(QDir(m_dir.path()).mkdir(u"adir"_s));
}

void TestPrograms::convention_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the start of standard output
    QTest::addColumn<QString>("err"); // all of standard error

    for (const QString &p : allPrograms()) {
        const QByteArray name = p.toUtf8();
        // The --help row checks only the start. The -h row expects the whole captured --help text,
        // so both spellings must print the same.
        QTest::newRow(name + " --help") << p << QStringList{u"--help"_s} << 0 << u"Usage: "_s + p + u" [options]"_s
                                        << QString();
        QTest::newRow(name + " -h") << p << QStringList{u"-h"_s} << 0 << m_help.value(p) << QString();
        QTest::newRow(name + " --version") << p << QStringList{u"--version"_s} << 0
                                           << p + u" "_s + versionOf(p) + u"\n"_s << QString();
        QTest::newRow(name + " --bogus") << p << QStringList{u"--bogus"_s} << 2 << QString()
                                         << p + u": unknown option --bogus\n"_s + hint(p);
        // An unknown option is still named when it comes after a file.
        QTest::newRow(name + " -x after a file") << p << QStringList{u"file"_s, u"-x"_s} << 2 << QString()
                                                 << p + u": unknown option -x\n"_s + hint(p);
        if (Programs.contains(p)) {
            // ravel takes two positionals (SOURCE and NAME), so "c" is the first one too many. The
            // other programs take one, so "b" is.
            const QString extra = p == u"ravel"_s ? u"c"_s : u"b"_s; // ravel takes SOURCE and NAME
            QTest::newRow(name + " too many arguments") << p << QStringList{u"a"_s, u"b"_s, u"c"_s} << 2 << QString()
                                                        << p + u": unexpected argument "_s + extra + u"\n"_s + hint(p);
        }
        // Every option that takes a value, left without one.
        for (const auto &[option, value] : documentedOptions(m_help.value(p))) {
            if (value.isEmpty())
                continue;
            QTest::newRow(name + " --" + option.toUtf8() + " without a value")
                << p << QStringList{u"--"_s + option} << 2 << QString()
                << p + u": --"_s + option + u" needs a value\n"_s + hint(p);
        }
    }
    // The word after --tag names an option, so it is refused as the value.
    QTest::newRow("asn2xsd --tag before an option") << u"asn2xsd"_s << QStringList{u"--tag"_s, u"--dump"_s} << 2
                                                     << QString() << u"asn2xsd: --tag needs a value\n"_s + hint(u"asn2xsd"_s);
    // Mistakes the programs find beyond the declared options still follow the same two-line form
    // and exit 2.
    QTest::newRow("ravel reading option without --batch") << u"ravel"_s << QStringList{u"--verbose"_s} << 2 << QString()
                                                            << u"ravel: --verbose needs --batch\n"_s + hint(u"ravel"_s);
    QTest::newRow("ravel unknown style") << u"ravel"_s << QStringList{u"--batch"_s, u"pdf"_s, u"tags.txt"_s} << 2
                                         << QString()
                                         << u"ravel: unknown style pdf (asn, xml or access)\n"_s + hint(u"ravel"_s);
    QTest::newRow("ravel --batch without a source") << u"ravel"_s << QStringList{u"--batch"_s, u"xml"_s} << 2
                                                    << QString()
                                                    << u"ravel: --batch needs a SOURCE file\n"_s + hint(u"ravel"_s);
    QTest::newRow("asn2xsd unknown encoding") << u"asn2xsd"_s << QStringList{u"--encoding=rot13"_s} << 2 << QString()
                                              << u"asn2xsd: unknown encoding rot13 (none, base64 or hex)\n"_s
                                                     + hint(u"asn2xsd"_s);
}

// Help and version on standard output with nothing on standard error; a mistake named on
// standard error with the hint, nothing on standard output, exit status 2.
void TestPrograms::convention()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The run happens in m_dir, so relative names such as tags.txt and adir resolve there.
    const Run done = run(program, Start{arguments, {}, m_dir.path(), {}});
    QVERIFY2(done.exitCode == exitCode, qPrintable(QString::number(done.exitCode) + u" "_s + done.err));
    QCOMPARE(done.err, err);
    // An empty expected output means nothing at all on standard output; otherwise it is a prefix.
    if (out.isEmpty())
        QCOMPARE(done.out, QString());
    else
        QVERIFY2(done.out.startsWith(out), qPrintable(done.out));
}

void TestPrograms::documentedOptionsWork_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("valueName");
    // Only the three main programs; the tessera-* tools are checked by the convention rows alone.
    for (const QString &p : Programs) {
        for (const auto &[option, value] : documentedOptions(m_help.value(p))) {
            QTest::addRow("%s --%s", qPrintable(p), qPrintable(option)) << p << option << value;
        }
    }
}

// Every option the help lists is taken by a run that does real work.
void TestPrograms::documentedOptionsWork()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, valueName);
    // Each option line names the option and says what it does.
    QVERIFY2(!option.startsWith(u"(unreadable)"_s), qPrintable(option));
    // A value for each option that takes one. --settings and --itis point at files beside the
    // built programs.
    static const QMap<QString, QString> samples{
        {u"encoding"_s, u"hex"_s},
        {u"tag"_s, u"Speed"_s},
        {u"name"_s, u"Speed"_s},
        {u"settings"_s, QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb")},
        {u"itis"_s, QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb")},
        {u"batch"_s, u"xml"_s},
    };
    QStringList arguments{u"--"_s + option};
    if (!valueName.isEmpty()) {
        QVERIFY2(samples.contains(option), qPrintable(u"no sample value for --"_s + option));
        arguments.append(samples.value(option));
    }
    Start start{arguments, {}, m_dir.path(), {}};
    // Help and version need no setup; the run below only checks that they exit 0.
    if (option == u"help"_s || option == u"version"_s) {
        // Shown by the convention test.
    } else if (program == u"asn2xsd"_s) {
        // asn2xsd is given one ASN.1 entry on standard input and no file.
        start.input = "Speed ::= INTEGER (0..10)";
    } else if (program == u"ravel"_s) {
        // Every ravel option other than --batch needs --batch (see the "needs --batch" convention
        // row), so it is put in front. SOURCE tags.txt and NAME out_<option> follow.
        if (option != u"batch"_s)
            start.arguments = QStringList{u"--batch"_s, u"xml"_s} + start.arguments;
        start.arguments += {u"tags.txt"_s, u"out_"_s + option};
    } else {
        // Any tessera option beyond --help and --version fails here until this test can run it.
        QFAIL("tessera has no option beyond --help and --version to run here");
    }
    const Run done = run(program, start);
    QVERIFY2(done.exitCode == 0, qPrintable(QString::number(done.exitCode) + u" "_s + done.err));
    // With the xml style, ravel writes NAME plus ".XML" into the working folder.
    if (program == u"ravel"_s && option != u"help"_s && option != u"version"_s)
        QVERIFY(QFile::exists(m_dir.filePath(u"out_"_s + option + u".XML"_s)));
    if (program == u"asn2xsd"_s && option != u"help"_s && option != u"version"_s)
        QVERIFY2(!done.out.isEmpty(), qPrintable(done.err));
}

void TestPrograms::withoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the start of standard output
    QTest::addColumn<QString>("err"); // all of standard error

    // The two programs that open a window; each is run below with the three display variables
    // removed.
    for (const QString &p : {u"tessera"_s, u"ravel"_s}) {
        const QByteArray name = p.toUtf8();
        QTest::newRow(name + " --help") << p << QStringList{u"--help"_s} << 0 << m_help.value(p) << QString();
        QTest::newRow(name + " --version") << p << QStringList{u"--version"_s} << 0 << p + u" "_s + versionOf(p)
                                           << QString();
        // Without a display and without a command-line mode, the program exits 1 after one line on
        // standard error.
        QTest::newRow(name) << p << QStringList{} << 1 << QString()
                            << p + u": cannot open a window: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM "
                                   "are not set); --help lists what runs without one\n"_s;
    }
    QTest::newRow("tessera with a file") << u"tessera"_s << QStringList{u"tags.txt"_s} << 1 << QString()
                                         << u"tessera: cannot open a window: no display (DISPLAY, WAYLAND_DISPLAY and "
                                            "QT_QPA_PLATFORM are not set); --help lists what runs without one\n"_s;
    // Batch mode needs no display: exit 0, with its "Files written" line checked below instead of
    // exact error text.
    QTest::newRow("ravel batch needs none") << u"ravel"_s
                                            << QStringList{u"--batch"_s, u"xml"_s, u"tags.txt"_s, u"headless"_s} << 0
                                            << QString() << QString();
}

// Started from a terminal without a display: no platform plug-in abort, one line instead.
void TestPrograms::withoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Empty values remove the three variables from the environment.
    const Start start{arguments, {}, m_dir.path(),
                      {{u"DISPLAY"_s, QString()}, {u"WAYLAND_DISPLAY"_s, QString()}, {u"QT_QPA_PLATFORM"_s, QString()}}};
    const Run done = run(program, start);
    QVERIFY2(done.exitCode == exitCode, qPrintable(QString::number(done.exitCode) + u" "_s + done.err));
    // An empty expected output is a prefix that always matches, so only the help and version rows
    // check output here.
    QVERIFY2(done.out.startsWith(out), qPrintable(done.out));
    if (arguments.contains(u"--batch"_s))
        QVERIFY2(done.err.contains(u"Files written: "_s + m_dir.filePath(u"headless.XML"_s)), qPrintable(done.err));
    else
        QCOMPARE(done.err, err);
}

// tessera FILE opens the file as Source... would: a relative path from the folder the
// command was given in. The window shows the file's entries then, which a start without a
// file does not.
void TestPrograms::tesseraOpensTheNamedFile()
{
    // A folder of its own, so the relative name mine.mdb resolves against it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/ATIS_EXAMPLES.mdb"), folder.filePath(u"mine.mdb"_s)));
    // Owner read and write on the copy, so tessera can change it; the copy may keep the source
    // file's permissions.
    QVERIFY(QFile::setPermissions(folder.filePath(u"mine.mdb"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A runtime folder open to the owner alone, for XDG_RUNTIME_DIR.
    QVERIFY(QDir(folder.path()).mkdir(u"runtime"_s));
    QVERIFY(QFile::setPermissions(folder.filePath(u"runtime"_s),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Runs tessera offscreen with TESSERA_SCREENSHOT naming where the window's picture goes. It
    // returns the run and the loaded picture, which is null when none was written.
    auto picture = [&](const QStringList &arguments, const QString &name) {
        const Start start{arguments, {}, folder.path(),
                          {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s},
                           {u"TESSERA_SCREENSHOT"_s, folder.filePath(name)},
                           {u"XDG_RUNTIME_DIR"_s, folder.filePath(u"runtime"_s)}}};
        const Run done = run(u"tessera"_s, start);
        if (done.exitCode != 0)
            qWarning("%s", qPrintable(done.err));
        return std::make_pair(done, QImage(folder.filePath(name)));
    };
    // Opening a file gives it the columns it lacks: the pictures compared show the file after.
    QCOMPARE(picture({folder.filePath(u"mine.mdb"_s)}, u"first.png"_s).first.exitCode, 0);
    const auto [plain, withoutFile] = picture({}, u"none.png"_s);
    QCOMPARE(plain.exitCode, 0);
    const auto [relativeRun, relative] = picture({u"mine.mdb"_s}, u"relative.png"_s);
    QCOMPARE(relativeRun.exitCode, 0);
    QVERIFY2(!relativeRun.err.contains(u"tessera:"_s), qPrintable(relativeRun.err));
    const auto [absoluteRun, absolute] = picture({folder.filePath(u"mine.mdb"_s)}, u"absolute.png"_s);
    QCOMPARE(absoluteRun.exitCode, 0);
    // Both pictures must exist, or the inequality below would pass on two null images.
    QVERIFY(!withoutFile.isNull() && !relative.isNull());
    QVERIFY2(relative != withoutFile, "the window looks as if no file had been opened");
    // A relative and an absolute path to the same file give the same window.
    QCOMPARE(relative, absolute);

    // A file that cannot be opened is named with the reason; the window starts all the same.
    const auto missingRun = picture({u"gone.mdb"_s}, u"missing.png"_s).first;
    QCOMPARE(missingRun.exitCode, 0);
    QVERIFY2(missingRun.err.startsWith(u"tessera: cannot open gone.mdb: No such file or directory\n"_s),
             qPrintable(missingRun.err));
}

void TestPrograms::scriptMessages_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // all of standard error ("*" ends a prefix)
    QTest::addColumn<QString>("out"); // the start of standard output

    // A folder given as the file is a usage problem for asn2xsd: exit 2 and the system's reason.
    QTest::newRow("asn2xsd, a folder") << u"asn2xsd"_s << QStringList{u"adir"_s} << QByteArray() << 2
                                       << u"asn2xsd: cannot read adir: Is a directory\n"_s << QString();
    QTest::newRow("asn2xsd, no file") << u"asn2xsd"_s << QStringList{u"nothing.asn"_s} << QByteArray() << 2
                                      << u"asn2xsd: cannot read nothing.asn: No such file or directory\n"_s << QString();
    // "-" reads standard input; only the start of the progress text is fixed.
    QTest::newRow("asn2xsd, standard input as -") << u"asn2xsd"_s << QStringList{u"-"_s} << QByteArray("B ::= BOOLEAN")
                                                  << 0 << u"Parsing ASN.1 for this entry...*"_s
                                                  << u"<xsd:simpleType name=\"B\">"_s;
    // An ill-formed entry exits 1 and still writes XML, starting with a comment that names the bad
    // name.
    QTest::newRow("asn2xsd, bad entry") << u"asn2xsd"_s << QStringList{} << QByteArray("b ::= BOOLEAN") << 1
                                        << u"The ASN.1 seems to be ill formed or bad. Run with --dump to print the "
                                           "parsed results on standard output.  Done.\nBuilding XML for this entry... "
                                           " Done.\n"_s
                                        << u"<!-- Invalid Name: b "_s;
    QTest::newRow("asn2xsd, bad entry's dump") << u"asn2xsd"_s << QStringList{u"--dump"_s} << QByteArray("b ::= BOOLEAN")
                                               << 1
                                               << u"The ASN.1 seems to be ill formed or bad. The parsed results are on "
                                                  "standard output.  Done.\n"_s
                                               << u"Unable to extract vaild ASN.1 from this \r\nGiven    --> b ::= BOOLEAN"_s;
    // 60 members, each a SEQUENCE of two INTEGERs, which is well over the 100 entries the message
    // names. The first member follows " ", the others ", ".
    QByteArray big = "Big ::= SEQUENCE {";
    for (int i = 0; i < 60; ++i)
        big += (i ? ", a" : " a") + QByteArray::number(i) + " SEQUENCE { b INTEGER, c INTEGER }";
    big += " }";
    // Too complex is a warning only: exit 0, and the XSD is still written.
    QTest::newRow("asn2xsd, too complex") << u"asn2xsd"_s << QStringList{} << big << 0
                                          << u"Parsing ASN.1 for this entry...  Done.\nBuilding XML for this entry...  "
                                             "Done.\nasn2xsd: Unable to Parse the ASN.1: This ASN entry is way too "
                                             "complex, with over 100 entries found. Simplifiy it, or correct it and try "
                                             "again. Run with --dump to print the parsed results on standard output.\n"_s
                                          << u"<xsd:complexType name=\"Big\">"_s;
    // For ravel a folder as SOURCE exits 1, not 2 as for asn2xsd.
    QTest::newRow("ravel, a folder") << u"ravel"_s << QStringList{u"--batch"_s, u"xml"_s, u"adir"_s} << QByteArray() << 1
                                     << u"ravel: cannot read adir: Is a directory\n"_s << QString();
    // The asn style adds ".TXT" to NAME; a missing output folder gives exit 1 and the system's
    // reason.
    QTest::newRow("ravel, output folder missing")
        << u"ravel"_s << QStringList{u"--batch"_s, u"asn"_s, u"tags.txt"_s, u"no/such/out"_s} << QByteArray() << 1
        << u"Output File Error: The file: no/such/out.TXT could not be written. No such file or directory\n"_s
        << QString();
}

// Command-line modes name the file and the system's reason, one line per problem, and
// speak of standard output where the window speaks of the clipboard.
void TestPrograms::scriptMessages()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(QString, out);
    const Run done = run(program, Start{arguments, input, m_dir.path(), {}});
    QVERIFY2(done.exitCode == exitCode, qPrintable(QString::number(done.exitCode) + u" "_s + done.err));
    if (err.endsWith(u'*'))
        QVERIFY2(done.err.startsWith(err.chopped(1)), qPrintable(done.err));
    else
        QCOMPARE(done.err, err);
    // No command-line message may speak of the clipboard.
    QVERIFY(!done.err.contains(u"clipboard"_s));
    if (out.isEmpty())
        QCOMPARE(done.out, QString());
    else
        QVERIFY2(done.out.startsWith(out), qPrintable(done.out));
}

// The README's "Command line" section shows each program's help as the program prints it.
void TestPrograms::readmeShowsTheHelp()
{
    QFile file(QStringLiteral(TESSERA_SOURCE_DIR "/README.md"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll());
    // The section runs from its heading to the next "## " heading, or to the end of the file.
    const qsizetype start = readme.indexOf(u"\n## Command line\n"_s);
    QVERIFY2(start >= 0, "README.md has no \"Command line\" section");
    const qsizetype end = readme.indexOf(u"\n## "_s, start + 1);
    const QString section = readme.mid(start, end < 0 ? -1 : end - start);
    for (const QString &p : allPrograms()) {
        // The README shows each help as an indented code block: a "$ program --help" line, then
        // every help line indented by four spaces, with empty lines left empty.
        QString block = u"\n    $ "_s + p + u" --help\n"_s;
        for (const QString &line : m_help.value(p).split(u'\n')) {
            if (!line.isEmpty())
                block += u"    "_s + line;
            block += u'\n';
        }
        // The help ends with a line end, so splitting gives a last empty piece and one '\n' too
        // many. "A\nB\n" becomes "    A\n    B\n\n" before the chop.
        block.chop(1); // the help's last line end
        QVERIFY2(section.contains(block),
                 qPrintable(u"README.md's \"Command line\" section should show (scripts/readme-help writes it):"_s
                            + block));
    }
}

// Each manual page documents every option its program's help lists.
void TestPrograms::manualPagesNameEveryOption()
{
    for (const QString &p : allPrograms()) {
        // One manual page per program, named program.1.
        QFile file(QStringLiteral(TESSERA_SOURCE_DIR "/data/man/") + p + u".1"_s);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString page = QString::fromUtf8(file.readAll());
        for (const auto &[option, value] : documentedOptions(m_help.value(p))) {
            // Manual page source writes each hyphen as "\-", so "--tag" is looked for as
            // "\-\-tag", and hyphens inside a name are escaped too.
            const QString spelled = QString(u"--"_s + option).replace(u"-"_s, u"\\-"_s);
            QVERIFY2(page.contains(spelled),
                     qPrintable(p + u".1 does not document --"_s + option));
        }
    }
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
