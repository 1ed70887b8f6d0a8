/*
 * Checks the converter's outputs: whole XML and ASN.1 files compared byte for byte with expected
 * files, the element-name and escape rules of XmlRenderer, well-formedness through xmllint, and
 * the bytes each style writes for Windows-1252 input. It also checks what one Converter keeps
 * between runs, that a fatal end still closes the XML document, the alert for an output that
 * cannot be written, and OutputText's buffered writing across its buffer's edges. Before each test
 * function init() installs the fixed clock and makes a fresh temporary folder the current
 * directory, so relative output names like "out" land there; cleanup() undoes both.
 */
#include "ConverterTestData.h"
#include "Clock.h"
#include "Converter.h"
#include "Cp1252.h"
#include "OutputText.h"
#include "RecordingReport.h"
#include "XmlRenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::converter;
using namespace Qt::StringLiterals;

namespace {


// Compares a whole output file with the expected one; on a difference the actual file is
// kept beside the build for review.
void compareWithExpected(const QString &actualPath, const QString &expectedName)
{
    // Both files are read whole and compared as raw bytes, so line endings and encoding must match
    // exactly.
    const QByteArray actual = readAll(actualPath);
    const QByteArray expected = readAll(fixture(u"expected/"_s + expectedName));
    if (actual != expected) {
        // init() makes the temporary folder current, so the copy goes to that folder's parent,
        // where it outlives the folder's removal.
        const QString kept = QDir::currentPath() + u"/../actual_"_s + expectedName;
        // QFile::copy does not overwrite an existing file, so an older copy from an earlier
        // failure is removed first.
        QFile::remove(kept);
        QFile::copy(actualPath, kept);
        // QFAIL returns only from this helper; every caller calls it last, so nothing runs after a
        // failure.
        QFAIL(qPrintable(u"output differs from expected/"_s + expectedName + u"; actual kept as "_s + kept));
    }
}

} // namespace

class TestRenderings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeOutputs_data();
    void wholeOutputs();
    void elementNames_data();
    void elementNames();
    void escaping();
    void xmlIsWellFormed();
    void outputBytesOfTheEncodings_data();
    void outputBytesOfTheEncodings();
    void stateCarriesAcrossRuns();
    void fatalEndStillClosesDocument();
    void unwritableOutput();
    void outputAcrossBufferBoundaries_data();
    void outputAcrossBufferBoundaries();

private:
    // Installed as the clock in init(), so any time the converter asks for is the same on every
    // run.
    FixedClock m_clock{QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6))};
    std::unique_ptr<QTemporaryDir> m_dir;
    // The current directory before init() changed it, restored in cleanup() so later tests resolve
    // paths as before.
    QString m_previous;
};

void TestRenderings::init()
{
    Clock::install(&m_clock);
    m_dir = std::make_unique<QTemporaryDir>();
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void TestRenderings::cleanup()
{
    QDir::setCurrent(m_previous);
    Clock::install(nullptr);
}

void TestRenderings::wholeOutputs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("skipEmpty");
    QTest::addColumn<QString>("expected");

    QTest::newRow("export as XML") << u"export.txt"_s << int(OutputStyle::Xml) << false << u"export.xml"_s;
    QTest::newRow("export as XML, empty tags skipped")
        << u"export.txt"_s << int(OutputStyle::Xml) << true << u"export_skip.xml"_s;
    QTest::newRow("export as ASN.1") << u"export.txt"_s << int(OutputStyle::Asn) << false << u"export_asn.txt"_s;
    QTest::newRow("upload file as XML: one element") << u"upload.txt"_s << int(OutputStyle::Xml) << false
                                                     << u"upload.xml"_s;
    QTest::newRow("upload file as ASN.1") << u"upload.txt"_s << int(OutputStyle::Asn) << false << u"upload_asn.txt"_s;
    QTest::newRow("last line a record separator")
        << u"trailing_separator.txt"_s << int(OutputStyle::Xml) << false << u"trailing_separator.xml"_s;
}

// Rows are fed as an int style and cast back; each row runs on a fresh converter, and the output
// name gets the style's extension, e.g. "out" with Xml gives "out.XML".
void TestRenderings::wholeOutputs()
{
    QFETCH(QString, source);
    QFETCH(int, style);
    QFETCH(bool, skipEmpty);
    QFETCH(QString, expected);
    RecordingReport report;
    Converter converter(report, m_dir->path());
    converter.options.skipEmptyXml = skipEmpty;
    const auto outputStyle = static_cast<OutputStyle>(style);
    QCOMPARE(converter.run(outputStyle, fixture(source), u"out"_s), Converter::Outcome::Finished);
    QCOMPARE(converter.outFile(), u"out"_s + outputExtension(outputStyle));
    // A finished run of these fixtures must raise no alert at all.
    QVERIFY(report.alerts.isEmpty());
    compareWithExpected(m_dir->filePath(converter.outFile()), expected);
}

void TestRenderings::elementNames_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("element");
    QTest::newRow("colon kept by the reader") << u"DESCRIPTIVE NAME:"_s << u"DESCRIPTIVE-NAME"_s;
    QTest::newRow("plain") << u"DESCRIPTIVE NAME"_s << u"DESCRIPTIVE-NAME"_s;
    QTest::newRow("underscore stays") << u"FADD_ID"_s << u"FADD_ID"_s;
    QTest::newRow("blanks") << u"UNIT OF MEASURE"_s << u"UNIT-OF-MEASURE"_s;
    QTest::newRow("empty") << QString() << u"NullTag"_s;
    // Every character here is dropped, leaving an empty name, which becomes NullTag just as an
    // empty tag does.
    QTest::newRow("only dropped characters") << u"#:^=|!@<>&()[]/\\"_s << u"NullTag"_s;
    QTest::newRow("kept characters") << u"a-_.;*%$\"b"_s << u"a-_.;*%$\"b"_s;
}

// Besides each row, one fixed case traces a tag event: "OWNER'S NAME" becomes "OWNER'S-NAME" (the
// apostrophe is kept), escape turns it into "OWNER&apos;S-NAME", and a second makeElementName
// drops the '&', giving "OWNERapos;S-NAME".
void TestRenderings::elementNames()
{
    QFETCH(QString, tag);
    QFETCH(QString, element);
    QCOMPARE(XmlRenderer::makeElementName(tag), element);
    // As a tag event names its element: an apostrophe ends up as "apos;".
    QCOMPARE(XmlRenderer::makeElementName(XmlRenderer::escape(XmlRenderer::makeElementName(u"OWNER'S NAME"_s))),
             u"OWNERapos;S-NAME"_s);
}

void TestRenderings::escaping()
{
    QCOMPARE(XmlRenderer::escape(u"A < B & C"_s), u"A &lt; B &amp; C"_s);
    // All five XML special characters are replaced, while CR, LF and hyphens pass through
    // unchanged.
    QCOMPARE(XmlRenderer::escape(u"\"x\" 'y' >--z\r\n"_s), u"&quot;x&quot; &apos;y&apos; &gt;--z\r\n"_s);
}

void TestRenderings::xmlIsWellFormed()
{
    const QString xmllint = QStandardPaths::findExecutable(u"xmllint"_s);
    // xmllint is used only when installed; without it the test is skipped rather than failed.
    if (xmllint.isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed");
    RecordingReport report;
    Converter converter(report, m_dir->path());
    // One converter serves all three sources; each run overwrites out.XML, which is checked before
    // the next run.
    for (const QString &source : {u"export.txt"_s, u"upload.txt"_s, u"trailing_separator.txt"_s}) {
        QCOMPARE(converter.run(OutputStyle::Xml, fixture(source), u"out"_s), Converter::Outcome::Finished);
        QProcess lint;
        // --noout only parses the file; a nonzero exit code means it is not well-formed XML, and
        // its standard error names the fault.
        lint.start(xmllint, {u"--noout"_s, m_dir->filePath(u"out.XML"_s)});
        QVERIFY2(lint.waitForFinished(30000), qPrintable(lint.errorString()));
        QCOMPARE(lint.exitStatus(), QProcess::NormalExit);
        QVERIFY2(lint.exitCode() == 0, qPrintable(source + u": "_s + QString::fromUtf8(lint.readAllStandardError())));
    }
}

void TestRenderings::outputBytesOfTheEncodings_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<bool>("validUtf8");
    // export.txt spells the two names in Windows-1252: "Caf\xe9", "Jos\xe9".
    QTest::newRow("XML declares UTF-8 and is UTF-8")
        << int(OutputStyle::Xml)
        << QByteArrayList{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n",
                          "<DESCRIPTIVE-NAME>Caf\xc3\xa9 Location</DESCRIPTIVE-NAME>\r\n",
                          "<STEWARD-ORGANIZATION-NAME>Jos\xc3\xa9 &amp; Sons</STEWARD-ORGANIZATION-NAME>\r\n"}
        << true;
    // ASN.1 output keeps the source's single byte 0xE9, which is why this row expects the UTF-8
    // check to fail.
    QTest::newRow("ASN.1 stays Windows-1252") << int(OutputStyle::Asn)
                                              << QByteArrayList{"-- Caf\xe9 Location [From record number: 3]\r\n"}
                                              << false;
}

void TestRenderings::outputBytesOfTheEncodings()
{
    QFETCH(int, style);
    QFETCH(QByteArrayList, present);
    QFETCH(bool, validUtf8);
    RecordingReport report;
    Converter converter(report, m_dir->path());
    const auto outputStyle = static_cast<OutputStyle>(style);
    QCOMPARE(converter.run(outputStyle, fixture(u"export.txt"_s), u"out"_s), Converter::Outcome::Finished);
    const QByteArray bytes = readAll(m_dir->filePath(u"out"_s + outputExtension(outputStyle)));
    for (const QByteArray &piece : present)
        QVERIFY2(bytes.contains(piece), piece.constData());
    // Stateless so that hasError() reflects only this one decode of the whole file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    // Guards against an empty or missing file passing the validity check.
    QVERIFY(!decoded.isEmpty());
    // XML must decode without error; ASN.1 must not, because a lone 0xE9 followed by a space is
    // not valid UTF-8.
    QCOMPARE(!utf8.hasError(), validUtf8);
}

void TestRenderings::stateCarriesAcrossRuns()
{
    RecordingReport report;
    Converter converter(report, m_dir->path());
    // The orphan descriptive name of the upload file's second entry waits for an ASN.1 name.
    QCOMPARE(converter.run(OutputStyle::Asn, fixture(u"upload.txt"_s), u"first"_s), Converter::Outcome::Finished);
    QCOMPARE(converter.run(OutputStyle::Asn, fixture(u"trailing_separator.txt"_s), u"second"_s),
             Converter::Outcome::Finished);
    const QByteArray second = readAll(m_dir->filePath(u"second.TXT"_s));
    // The entry is found in the second run's output, so the name pending at the end of the first
    // run was finished in the next.
    QVERIFY(second.contains("-- Lane Count [From record number: 0]\r\nLaneCount ::= INTEGER (0..15) \r\n\r\n"));

    // Each XML run opens its first element afresh.
    QCOMPARE(converter.run(OutputStyle::Xml, fixture(u"upload.txt"_s), u"x1"_s), Converter::Outcome::Finished);
    QCOMPARE(converter.run(OutputStyle::Xml, fixture(u"export.txt"_s), u"x2"_s), Converter::Outcome::Finished);
    // The second XML run starts with the root element and record number 1, despite the XML run
    // before it.
    QVERIFY(readAll(m_dir->filePath(u"x2.XML"_s)).contains("<IEEE_Registry_Export>\r\n<element><!-- From record #: 1 -->"));
}

void TestRenderings::fatalEndStillClosesDocument()
{
    QFile source(m_dir->filePath(u"broken.txt"_s));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // The first record is closed, then a separator starts a second whose DEFINITION never reaches
    // <End>.
    source.write("DESCRIPTIVE NAME: A <End>\r\n# next record\r\nDEFINITION: never closed\r\n");
    source.close();
    RecordingReport report;
    Converter converter(report, m_dir->path());
    QCOMPARE(converter.run(OutputStyle::Xml, source.fileName(), u"out"_s), Converter::Outcome::FinishedAtFatal);
    // The fatal end raises exactly one alert.
    QCOMPARE(report.alerts.size(), 1);
    const QByteArray xml = readAll(m_dir->filePath(u"out.XML"_s));
    // The open element is closed right before the root's end tag, and the unclosed definition's
    // text is not written.
    QVERIFY(xml.contains("<element><!-- From record #: 1 -->\r\n</element>\r\n</IEEE_Registry_Export>"));
    QVERIFY(!xml.contains("never closed"));
}

void TestRenderings::unwritableOutput()
{
    RecordingReport report;
    Converter converter(report, m_dir->path());
    // The folders in the path do not exist, so the output file cannot be created.
    const QString name = m_dir->filePath(u"no/such/folder/out"_s);
    QCOMPARE(converter.run(OutputStyle::Xml, fixture(u"upload.txt"_s), name), Converter::Outcome::Failed);
    QCOMPARE(report.alerts.size(), 1);
    QCOMPARE(report.alerts.at(0).title, u"Output File Error"_s);
    // The alert text names the full path with the XML extension added.
    QVERIFY(report.alerts.at(0).text.startsWith(u"The file: "_s + name + u".XML could not be written.\r\n"_s));
}

void TestRenderings::outputAcrossBufferBoundaries_data()
{
    // The output is collected in a buffer of 64 KiB and copied eight characters at a time while
    // they are ASCII: texts that fill it exactly, overrun it or are larger than it, with other
    // characters just before, at and just after an eight-character step.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QStringList>("texts");
    // 65531 'a' characters followed by "12345" fill 65536 characters, exactly the buffer's size in
    // ASCII.
    const QString fill = QString(65536 - 5, u'a');
    // The non-ASCII characters sit at the start of a piece right after a full buffer, after 7
    // ASCII characters (one before a step ends), after 8 (at a step's start), after 9, and after
    // 200000 characters, more than three buffers.
    const QStringList pieces{
        fill,
        u"12345"_s,
        u"\u00e9"_s + QString(30000, u'b'),
        QString(7, u'c') + u"\u20ac"_s + QString(40000, u'd'),
        QString(8, u'e') + u"\u00fc"_s + QString(9, u'f') + u"\u2019"_s,
        QString(200000, u'g') + u"caf\u00e9"_s,
        u"\u0160"_s + QString(70000, u'h') + u"\r\n"_s,
        u"x"_s,
    };
    // Each case runs once per encoding, three rows each, six rows in all.
    for (const auto &[name, encoding] :
         {std::pair{"UTF-8", OutputText::Encoding::Utf8}, std::pair{"Windows-1252", OutputText::Encoding::Cp1252}}) {
        QTest::addRow("%s, pieces in order", name) << int(encoding) << pieces;
        // The same characters as one text, so a single write must span several buffers.
        QTest::addRow("%s, one large text", name) << int(encoding) << QStringList{pieces.join(QString())};
        QTest::addRow("%s, small after large", name)
            << int(encoding) << QStringList{QString(100000, u'i'), u"\u00e9"_s, u"j"_s, fill, u"\u00e9k"_s};
    }
}

void TestRenderings::outputAcrossBufferBoundaries()
{
    QFETCH(int, encoding);
    QFETCH(QStringList, texts);
    const auto chosen = static_cast<OutputText::Encoding>(encoding);
    const QString path = m_dir->filePath(u"buffered.txt"_s);
    OutputText out(path, chosen);
    // open() must succeed before writing; commit() is what finishes the file, and both results are
    // checked.
    QVERIFY(out.open());
    for (const QString &text : texts)
        out.write(text);
    // line() adds CR LF after its text, as the expected string below shows.
    out.line(u"\u00e9nd"_s);
    QVERIFY(out.commit());
    const QString all = texts.join(QString()) + u"\u00e9nd\r\n"_s;
    // Every non-ASCII character used here exists in Windows-1252, so the Cp1252 rows compare
    // against a complete encoding.
    QCOMPARE(readAll(path), chosen == OutputText::Encoding::Utf8 ? all.toUtf8() : cp1252::encode(all));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestRenderings)
#include "tst_renderings.moc"
