/*
 * Tests the command-line converter by calling BatchRunner::run with argument lists, then reading
 * the files it leaves and the messages it writes into m_err. init gives each test function a new
 * temporary folder holding the support files and makes it the current folder, so relative output
 * names land there; cleanup restores the previous current folder. The cases cover exit statuses,
 * reader options, tag files in several byte encodings as they come out in the XML, ASN.1 and
 * database styles, where outputs are placed, status lines shown only in verbose mode, and reading
 * from a named pipe. namesIn reads back the database the access style writes.
 */
#include "ConverterTestData.h"
#include "BatchRunner.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tessera::converter;
using namespace Qt::StringLiterals;

namespace {

// Returns true only if the file opened and every byte was written; opening WriteOnly truncates a
// file that already exists.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The DESCRIPTIVE-NAME values of the only table of a database.
QStringList namesIn(const QString &databasePath)
{
    // The connection and query live in an inner scope so that both are destroyed before
    // removeDatabase runs, since removing a connection still in use draws a warning from Qt.
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tst_batch_names"_s);
        db.setDatabaseName(databasePath);
        // Yields an empty list when the file cannot be opened or holds other than exactly one
        // table, so callers that check the size also check the table count.
        if (db.open() && db.tables().size() == 1) {
            QSqlQuery query(db);
            // ORDER BY rowid returns the names in the order the rows were inserted.
            query.exec(u"SELECT \"DESCRIPTIVE-NAME\" FROM \""_s + db.tables().at(0) + u"\" ORDER BY rowid"_s);
            while (query.next())
                names.append(query.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(u"tst_batch_names"_s);
    return names;
}

} // namespace


class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exitCodes_data();
    void exitCodes();
    void optionsReachTheReader();
    void tagFileEncodings_data();
    void tagFileEncodings();
    void asnCommentsStayComments();
    void outputPlaces_data();
    void outputPlaces();
    void entryStatusesOnlyWhenVerbose();
    void readsFromAPipe();

private:
    // Sends everything BatchRunner reports into m_err and passes the temporary folder as the
    // program folder.
    int run(const QStringList &arguments);

    // Held by pointer so that each init replaces the folder; the previous one is deleted along
    // with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
    // Collects messages across runs until a test clears it.
    QString m_err;
};

void TestBatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(copySupportFiles(*m_dir));
    m_previous = QDir::currentPath();
    // Makes relative output names such as "mine" resolve inside the temporary folder.
    QDir::setCurrent(m_dir->path());
    m_err.clear();
}

void TestBatch::cleanup()
{
    QDir::setCurrent(m_previous);
}

int TestBatch::run(const QStringList &arguments)
{
    QTextStream err(&m_err);
    // The stream writes into m_err and is flushed when it goes out of scope at the end of run, so
    // m_err is complete by the time a test reads it.
    return BatchRunner::run(arguments, m_dir->path(), err);
}

void TestBatch::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written"); // a file the run leaves, or ""

    // Without a third argument the style's default base name is used, and the style adds its
    // extension.
    QTest::newRow("xml, default name") << QStringList{u"xml"_s, fixture(u"export.txt"_s)} << 0 << u"XML_Source.XML"_s;
    QTest::newRow("asn, own name") << QStringList{u"asn"_s, fixture(u"upload.txt"_s), u"mine"_s} << 0 << u"mine.TXT"_s;
    QTest::newRow("access") << QStringList{u"access"_s, fixture(u"upload.txt"_s)} << 0 << u"Access_Source.mdb"_s;
    // Status 1 marks a run that could not read its source or write its output.
    QTest::newRow("missing source") << QStringList{u"xml"_s, u"nothing.txt"_s} << 1 << QString();
    QTest::newRow("unwritable output") << QStringList{u"xml"_s, fixture(u"upload.txt"_s), u"no/such/dir/x"_s} << 1
                                       << QString();
    // Status 2 marks a usage error: an unknown style or option, or too few or too many positional
    // arguments.
    QTest::newRow("unknown style") << QStringList{u"pdf"_s, fixture(u"upload.txt"_s)} << 2 << QString();
    QTest::newRow("unknown option") << QStringList{u"xml"_s, fixture(u"upload.txt"_s), u"--fast"_s} << 2
                                    << QString();
    QTest::newRow("too few") << QStringList{u"xml"_s} << 2 << QString();
    // Style, source and at most one output name are accepted, so a fourth positional argument is
    // rejected.
    QTest::newRow("too many") << QStringList{u"xml"_s, u"a"_s, u"b"_s, u"c"_s} << 2 << QString();
}

void TestBatch::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QCOMPARE(run(arguments), exitCode);
    if (!written.isEmpty())
        QVERIFY(QFile::exists(m_dir->filePath(written)));
    // Each usage error ends with the hint line, which the check compares exactly, newlines
    // included.
    if (exitCode == 2)
        QVERIFY2(m_err.endsWith(u"\nTry 'ravel --help' for more information.\n"_s), qPrintable(m_err));
    if (exitCode == 0)
        QVERIFY(m_err.contains(u"Completed processing the file : "_s));
}

void TestBatch::optionsReachTheReader()
{
    QFile source(m_dir->filePath(u"t.txt"_s));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // One commented tag, one descriptive name with empty content, and one entry whose content
    // spans two lines.
    source.write("# A: commented <End>\r\nDESCRIPTIVE NAME:  <End>\r\nB: two\r\nlines <End>\r\n");
    source.close();
    // With --no-commented-tags the "#" line is skipped, and with --skip-empty-xml the empty
    // DESCRIPTIVE NAME leaves no element in the output.
    QCOMPARE(run({u"xml"_s, source.fileName(), u"out"_s, u"--presume-start-space"_s, u"--presume-end-space"_s,
                  u"--no-commented-tags"_s, u"--skip-empty-xml"_s, u"--verbose"_s}),
             0);
    QFile out(m_dir->filePath(u"out.XML"_s));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray xml = out.readAll();
    QVERIFY(!xml.contains("<A>"));
    QVERIFY(!xml.contains("DESCRIPTIVE-NAME"));
    // The two-line content keeps its CRLF inside the element.
    QVERIFY(xml.contains("<B>two\r\nlines</B>"));
    QVERIFY(m_err.contains(u"will be treated as comment and SKIPPED."_s));
    QVERIFY(m_err.contains(u"#####  Raw Line 1 is: "_s)); // the transcript

    // The fatal end of a file still writes a complete file, and says so by the exit status.
    QVERIFY(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An entry that never reaches <End>, so the reader runs out of file partway through.
    source.write("B: never\r\nclosed\r\n");
    source.close();
    m_err.clear();
    // The run reports failure even though the output file exists.
    QCOMPARE(run({u"xml"_s, source.fileName(), u"fatal"_s}), 1);
    QVERIFY(m_err.contains(u"Fatal Error: Whoa! Ran out of file"_s));
    QVERIFY(QFile::exists(m_dir->filePath(u"fatal.XML"_s)));
}

void TestBatch::tagFileEncodings_data()
{
    QTest::addColumn<QByteArray>("start"); // before the first line
    QTest::addColumn<QByteArray>("name");  // the bytes of the descriptive name
    QTest::addColumn<QByteArray>("later"); // the bytes of a remark further down
    QTest::addColumn<QString>("read");     // the name as read
    QTest::addColumn<QByteArray>("asn");   // the name as the 8-bit ASN.1 output holds it

    const QByteArray bom = "\xef\xbb\xbf";
    const QByteArray utf8 = "Caf\xc3\xa9 \xce\xa9";
    // The 8-bit ASN.1 output keeps é as a single byte and writes "?" for the character it cannot
    // hold.
    QTest::newRow("byte-order mark") << bom << utf8 << QByteArray("plain") << u"Caf\u00e9 \u03a9"_s
                                     << QByteArray("Caf\xe9 ?");
    QTest::newRow("byte-order mark, then only ASCII") << bom << QByteArray("Cafe") << QByteArray("plain") << u"Cafe"_s
                                                      << QByteArray("Cafe");
    QTest::newRow("UTF-8 without the mark") << QByteArray() << utf8 << QByteArray("r\xc3\xa9sum\xc3\xa9")
                                            << u"Caf\u00e9 \u03a9"_s << QByteArray("Caf\xe9 ?");
    QTest::newRow("Windows-1252") << QByteArray() << QByteArray("Caf\xe9 \x80") << QByteArray("plain")
                                  << u"Caf\u00e9 \u20ac"_s << QByteArray("Caf\xe9 \x80");
    QTest::newRow("only ASCII") << QByteArray() << QByteArray("Cafe") << QByteArray("plain") << u"Cafe"_s
                                << QByteArray("Cafe");
    // One byte that cannot be UTF-8, far below, makes the whole file Windows-1252.
    QTest::newRow("UTF-8 until a Windows-1252 remark") << QByteArray() << QByteArray("Caf\xc3\xa9")
                                                       << QByteArray("\xe9t\xe9") << u"Caf\u00c3\u00a9"_s
                                                       << QByteArray("Caf\xc3\xa9");
    // An overlong sequence is not valid UTF-8, so the file is read as Windows-1252, one character
    // per byte.
    QTest::newRow("overlong form") << QByteArray() << QByteArray("A\xc0\xaf" "B") << QByteArray("plain")
                                   << u"A\u00c0\u00afB"_s << QByteArray("A\xc0\xaf" "B");
    // An encoded surrogate is rejected in the same way; byte 0x80 reads as U+20AC under
    // Windows-1252.
    QTest::newRow("encoded surrogate") << QByteArray() << QByteArray("A\xed\xa0\x80" "B") << QByteArray("plain")
                                       << u"A\u00ed\u00a0\u20acB"_s << QByteArray("A\xed\xa0\x80" "B");
    // A lead byte at the end of a remark, with no continuation byte after it, is enough to rule
    // out UTF-8 for the whole file.
    QTest::newRow("lead byte without its continuation") << QByteArray() << QByteArray("Caf\xc3\xa9")
                                                         << QByteArray("x\xc3") << u"Caf\u00c3\u00a9"_s
                                                         << QByteArray("Caf\xc3\xa9");
}

void TestBatch::tagFileEncodings()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, later);
    QFETCH(QString, read);
    QFETCH(QByteArray, asn);
    // The mark stands before the comment line that would otherwise lose its "#".
    QVERIFY(writeFile(m_dir->filePath(u"tags.txt"_s),
                      start + "# Date of creation: 2026-03-04\r\nDESCRIPTIVE NAME: " + name
                          + " <End>\r\nASN1 NAME: Cafe <End>\r\nDATA TYPE: INTEGER <End>\r\nREMARKS: " + later
                          + " <End>"));
    const QString source = m_dir->filePath(u"tags.txt"_s);

    // The same source goes through all three styles, and each output is checked for the same name.
    QCOMPARE(run({u"xml"_s, source, u"x"_s}), 0);
    const QByteArray xml = readAll(m_dir->filePath(u"x.XML"_s));
    // The XML is written as UTF-8 whatever the source encoding, so the expected text is the read
    // name encoded with toUtf8.
    QVERIFY2(xml.contains("<element><!-- From record #: 1 -->\r\n<DESCRIPTIVE-NAME>" + read.toUtf8()
                          + "</DESCRIPTIVE-NAME>\r\n"),
             xml.constData());
    // Reading to the end checks that the whole output is well-formed XML, not only the part
    // matched above.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));

    QCOMPARE(run({u"asn"_s, source, u"a"_s}), 0);
    const QByteArray text = readAll(m_dir->filePath(u"a.TXT"_s));
    QVERIFY2(text.contains("\r\n-- " + asn + " [From record number: 1]\r\nCafe ::= INTEGER \r\n"), text.constData());

    QCOMPARE(run({u"access"_s, source, u"d"_s}), 0);
    // The database holds the name as read, one row.
    QCOMPARE(namesIn(m_dir->filePath(u"d.mdb"_s)), QStringList{read});
}

void TestBatch::asnCommentsStayComments()
{
    const QString source = m_dir->filePath(u"multi.txt"_s);
    // A multi-line DEFINITION with a blank middle line, and REMARKS whose second line already
    // starts with "--".
    QVERIFY(writeFile(source, "DESCRIPTIVE NAME: Speed <End>\r\nASN1 NAME: Speed <End>\r\n"
                              "DATA TYPE: INTEGER (0..255) <End>\r\nDEFINITION: First line\r\n\r\nthird line <End>\r\n"
                              "REMARKS: one\r\n-- two <End>\r\n"));
    QCOMPARE(run({u"asn"_s, source, u"a"_s}), 0);
    const QByteArray text = readAll(m_dir->filePath(u"a.TXT"_s));
    // Each source line gets its own "--  " prefix, the blank one included. The header names record
    // 0 here, where no "#" line comes first; in tagFileEncodings it names record 1.
    QVERIFY2(text.contains("\r\n-- Speed [From record number: 0]\r\nSpeed ::= INTEGER (0..255) \r\n"
                           "--  Description: First line\r\n--  \r\n--  third line\r\n"
                           "--  Remarks: one\r\n--  -- two\r\n\r\n"),
             text.constData());
}

void TestBatch::outputPlaces_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("name"); // <ABS> stands for a folder apart from the current one
    QTest::addColumn<QStringList>("written"); // in the order the status line names them

    // A relative name resolves against the current folder, not the program folder.
    QTest::newRow("ASN.1, relative") << u"asn"_s << u"sub/out"_s << QStringList{u"sub/out.TXT"_s};
    QTest::newRow("XML, absolute") << u"xml"_s << u"<ABS>/out"_s << QStringList{u"<ABS>/out.XML"_s};
    // The access style writes the database and a log named after it, in the same folder.
    QTest::newRow("Access, relative") << u"access"_s << u"sub/out"_s
                                      << QStringList{u"sub/out.mdb"_s, u"sub/out_Log.txt"_s};
    QTest::newRow("Access, absolute") << u"access"_s << u"<ABS>/out"_s
                                      << QStringList{u"<ABS>/out.mdb"_s, u"<ABS>/out_Log.txt"_s};
    QTest::newRow("Access, bare name") << u"access"_s << u"out"_s << QStringList{u"out.mdb"_s, u"out_Log.txt"_s};
}

void TestBatch::outputPlaces()
{
    QFETCH(QString, style);
    QFETCH(QString, name);
    QFETCH(QStringList, written);
    // The current folder is not the program folder.
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    QVERIFY(QDir(work.path()).mkdir(u"sub"_s));
    // Overrides the current folder set by init; cleanup still restores the one saved there.
    QDir::setCurrent(work.path());
    name.replace(u"<ABS>"_s, elsewhere.path());

    QCOMPARE(run({style, fixture(u"upload.txt"_s), name}), 0);
    QStringList expected;
    for (QString file : std::as_const(written)) {
        file.replace(u"<ABS>"_s, elsewhere.path());
        // absoluteFilePath leaves absolute paths unchanged and puts relative ones under work,
        // which matches how the status line names the files.
        file = QDir(work.path()).absoluteFilePath(file);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        expected.append(file);
    }
    QVERIFY2(m_err.endsWith(u"\nFiles written: "_s + expected.join(u", "_s) + u"\n"_s), qPrintable(m_err));
    // Nothing went into the program folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{u"Blank.dat"_s, u"Tessera_Settings.mdb"_s}));
    if (style == u"access"_s)
        QCOMPARE(namesIn(expected.at(0)).size(), 1);
}

void TestBatch::entryStatusesOnlyWhenVerbose()
{
    const QString source = m_dir->filePath(u"multi.txt"_s);
    QVERIFY(writeFile(source, "DEFINITION: one\r\ntwo <End>\r\n# next record\r\nREMARKS: three\r\nfour <End>\r\n"));
    QCOMPARE(run({u"xml"_s, source, u"quiet"_s}), 0);
    // Without --verbose, the per-entry messages are left out but the completion line is still
    // written.
    QVERIFY2(!m_err.contains(u"Multiple line entry processed"_s), qPrintable(m_err));
    QVERIFY(m_err.contains(u"Completed processing the file : "_s));

    m_err.clear();
    QCOMPARE(run({u"xml"_s, source, u"told"_s, u"--verbose"_s}), 0);
    QVERIFY(m_err.contains(u"\nMultiple line entry processed (ending on line 2).\n"_s));
    QVERIFY(m_err.contains(u"\nMultiple line entry processed (ending on line 5).\n"_s));
}

void TestBatch::readsFromAPipe()
{
    // A pipe can be read only once: its byte-order mark alone tells UTF-8.
    const QString fifo = m_dir->filePath(u"pipe"_s);
    // Creates a named pipe that only the owner can read and write.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer must run on its own
    // thread while run reads.
    std::thread writer([fifo] {
        QFile pipe(fifo);
        if (pipe.open(QIODevice::WriteOnly))
            pipe.write("\xef\xbb\xbf# next record\r\nDESCRIPTIVE NAME: Caf\xc3\xa9 <End>\r\n");
    });
    const int status = run({u"xml"_s, fifo, u"piped"_s});
    // Should the run not have read the pipe, the writer still waits for a reader: give it
    // one, so that the test fails instead of hanging.
    std::signal(SIGPIPE, SIG_IGN);
    // A non-blocking open for reading returns at once and lets a writer still blocked in open go
    // on, so join cannot hang.
    const int release = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (release >= 0)
        ::close(release);
    writer.join();
    // Restores the default handler only after the writer has finished.
    std::signal(SIGPIPE, SIG_DFL);
    QCOMPARE(status, 0);
    // The name reaches the XML as UTF-8 because the byte-order mark settled the encoding without a
    // second read.
    QVERIFY(readAll(m_dir->filePath(u"piped.XML"_s)).contains("<DESCRIPTIVE-NAME>Caf\xc3\xa9</DESCRIPTIVE-NAME>"));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
