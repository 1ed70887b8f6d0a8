#include "ConverterTestData.h"
#include "BatchRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera::converter;
using namespace Qt::StringLiterals;


class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exitCodes_data();
    void exitCodes();
    void optionsReachTheReader();

private:
    int run(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
    QString m_err;
};

void TestBatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(copySupportFiles(*m_dir));
    m_previous = QDir::currentPath();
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
    return BatchRunner::run(arguments, m_dir->path(), err);
}

void TestBatch::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written"); // a file the run leaves, or ""

    QTest::newRow("xml, default name") << QStringList{u"xml"_s, fixture(u"export.txt"_s)} << 0 << u"XML_Source.XML"_s;
    QTest::newRow("asn, own name") << QStringList{u"asn"_s, fixture(u"upload.txt"_s), u"mine"_s} << 0 << u"mine.TXT"_s;
    QTest::newRow("access") << QStringList{u"access"_s, fixture(u"upload.txt"_s)} << 0 << u"Access_Source.mdb"_s;
    QTest::newRow("missing source") << QStringList{u"xml"_s, u"nothing.txt"_s} << 1 << QString();
    QTest::newRow("unwritable output") << QStringList{u"xml"_s, fixture(u"upload.txt"_s), u"no/such/dir/x"_s} << 1
                                       << QString();
    QTest::newRow("unknown style") << QStringList{u"pdf"_s, fixture(u"upload.txt"_s)} << 2 << QString();
    QTest::newRow("unknown option") << QStringList{u"xml"_s, fixture(u"upload.txt"_s), u"--fast"_s} << 2
                                    << QString();
    QTest::newRow("too few") << QStringList{u"xml"_s} << 2 << QString();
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
    if (exitCode == 2)
        QVERIFY(m_err.contains(u"Usage: ravel --batch"_s));
    if (exitCode == 0)
        QVERIFY(m_err.contains(u"Completed processing the file : "_s));
}

void TestBatch::optionsReachTheReader()
{
    QFile source(m_dir->filePath(u"t.txt"_s));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("# A: commented <End>\r\nDESCRIPTIVE NAME:  <End>\r\nB: two\r\nlines <End>\r\n");
    source.close();
    QCOMPARE(run({u"xml"_s, source.fileName(), u"out"_s, u"--presume-start-space"_s, u"--presume-end-space"_s,
                  u"--no-commented-tags"_s, u"--skip-empty-xml"_s, u"--verbose"_s}),
             0);
    QFile out(m_dir->filePath(u"out.XML"_s));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray xml = out.readAll();
    QVERIFY(!xml.contains("<A>"));
    QVERIFY(!xml.contains("DESCRIPTIVE-NAME"));
    QVERIFY(xml.contains("<B>two\r\nlines</B>"));
    QVERIFY(m_err.contains(u"will be treated as comment and SKIPPED."_s));
    QVERIFY(m_err.contains(u"#####  Raw Line 1 is: "_s)); // the transcript

    // The fatal end of a file still writes a complete file, and says so by the exit status.
    QVERIFY(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write("B: never\r\nclosed\r\n");
    source.close();
    m_err.clear();
    QCOMPARE(run({u"xml"_s, source.fileName(), u"fatal"_s}), 1);
    QVERIFY(m_err.contains(u"Fatal Error: Whoa! Ran out of file"_s));
    QVERIFY(QFile::exists(m_dir->filePath(u"fatal.XML"_s)));
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
