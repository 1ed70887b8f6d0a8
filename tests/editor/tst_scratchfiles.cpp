// The "E" buttons: long texts handed to an outside editor through scratch files.
#include "Cp1252.h"
#include "RecordEditorFixture.h"
#include "ScratchFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>

using namespace tessera;
using namespace tessera::editor;
using namespace tessera::editor::testing;

namespace {

// The rule mixes a lone LF with CR LF and holds an é, so the scratch file shows how line ends and
// characters outside ASCII are written.
Entry longEntry()
{
    return {{u"DESCRIPTIVE-NAME"_s, u"Lane"_s},
            {u"ASN1-NAME"_s, u"Lane"_s},
            {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
            {u"CONFIGURATION-BASE-LINE"_s, u"IEEE 1489-1999"_s},
            {u"DATA-TYPE"_s, u"SEQUENCE"_s},
            {u"VALID-VALUE-RULE"_s, u"{\n  width INTEGER,\r\n  name IA5String -- caf\u00e9\n}"_s},
            {u"DEFINITION"_s, u"One lane.\nOf a road."_s},
            {u"Formula"_s, u"w = a * b"_s},
            {u"Keyword"_s, u"lane, road"_s}};
}

// A missing file yields a marker text instead of an empty array, so a failed comparison shows that
// the file was never written.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Every scratch file must begin with exactly these bytes, CR LF line ends included, since the
// checks compare whole files byte for byte.
const QByteArray kHeader = "This is a temp file created on 3/14/2026 3:09:26 PM\r\nWhen you are done with editing it,\r\n";

} // namespace

class TestScratchFiles : public QObject {
    Q_OBJECT
private slots:
    void asnScratchFile();
    void fieldScratchFiles_data();
    void fieldScratchFiles();
    void secondUseOverwrites();
    void unwritableFileIsReported();
};

void TestScratchFiles::asnScratchFile()
{
    RecordEditorFixture f({longEntry()});
    f.open();
    f.click(u"cmdEditASN"_s);
    const QString path = f.folder.dir.filePath(u"scrap.ASN"_s);
    // Both kinds of line end in the rule come out as CR LF, and é is the single Windows-1252 byte
    // E9 rather than two UTF-8 bytes.
    QCOMPARE(fileBytes(path),
             kHeader + "copy and paste the bottom portion it back into Tessera\r\n\r\n\r\nLane ::= SEQUENCE \r\n\r\n"
                       "______________\r\n\r\n{\r\n  width INTEGER,\r\n  name IA5String -- caf\xe9\r\n}\r\n");
    // The file is handed to the shell exactly once, with no program set.
    QCOMPARE(f.dialogs.shellCalls.size(), 1);
    QCOMPARE(f.dialogs.shellCalls[0].file, path);
    QVERIFY(!f.dialogs.shellCalls[0].program);
    // Writing the scratch file leaves the record unchanged.
    QVERIFY(!f.window->isDirty());
}

// Every field button writes the same scrap.doc; only the line naming the source field and the text
// after the rule differ.
void TestScratchFiles::fieldScratchFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("definition") << u"cmdEditDesc"_s << false
                                << QByteArray("Taken from the Description field\r\n______________\r\n\r\n"
                                              "One lane.\r\nOf a road.\r\n");
    // The Formula and Keywords rows click cmdVerbose first.
    QTest::newRow("formula") << u"cmdEditFormula"_s << true
                             << QByteArray("Taken from the Formula field\r\n______________\r\n\r\nw = a * b\r\n");
    QTest::newRow("keywords") << u"cmdEditKeywords"_s << true
                              << QByteArray("Taken from the Keywords field\r\n______________\r\n\r\nlane, road\r\n");
    // An empty field still ends with CR LF after the blank line, so the file ends on an empty
    // line.
    QTest::newRow("empty remarks end on an empty line")
        << u"cmdEditRemarks"_s << false << QByteArray("Taken from the Remarks field\r\n______________\r\n\r\n\r\n");
}

void TestScratchFiles::fieldScratchFiles()
{
    QFETCH(QString, button);
    QFETCH(bool, verbose);
    QFETCH(QByteArray, tail);
    RecordEditorFixture f({longEntry()});
    f.open();
    if (verbose)
        f.click(u"cmdVerbose"_s);
    f.click(button);
    const QString path = f.folder.dir.filePath(u"scrap.doc"_s);
    QCOMPARE(fileBytes(path),
             kHeader + "copy and paste the bottom portion of it back into Tessera\r\n\r\n\r\n" + tail);
    QCOMPARE(f.dialogs.shellCalls.size(), 1);
    QCOMPARE(f.dialogs.shellCalls[0].file, path);
}

// A 5000-byte file of 'x' made read-only sits at the scratch path first; each later use must
// replace the whole file, so no 'x' and no text from the Description use may survive.
void TestScratchFiles::secondUseOverwrites()
{
    RecordEditorFixture f({longEntry()});
    f.open();
    const QString path = f.folder.dir.filePath(u"scrap.doc"_s);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    f.click(u"cmdEditDesc"_s);
    // Remarks get their text only after the first use, so the second file must carry "second".
    f.type(u"txRemarks"_s, u"second"_s);
    f.click(u"cmdEditRemarks"_s);
    const QByteArray bytes = fileBytes(path);
    QVERIFY2(bytes.endsWith("Taken from the Remarks field\r\n______________\r\n\r\nsecond\r\n"), bytes.constData());
    QVERIFY(!bytes.contains("Description"));
    QVERIFY(!bytes.contains('x'));
    QCOMPARE(f.dialogs.shellCalls.size(), 2);
}

// A folder holds the scratch file's name, so writing fails: the window warns once, names the file
// with the reason on its last line, opens nothing, leaves the folder's content alone and keeps the
// unsaved remarks.
void TestScratchFiles::unwritableFileIsReported()
{
    RecordEditorFixture f({longEntry()});
    f.open();
    f.type(u"txRemarks"_s, u"keep me"_s);
    // Something that is not a file holds the scratch file's name.
    QVERIFY(QDir(f.folder.dir.path()).mkdir(u"scrap.doc"_s));
    // The copied file keeps the folder from being empty.
    QVERIFY(QFile::copy(f.registry.path, f.folder.dir.filePath(u"scrap.doc/inside"_s)));
    f.click(u"cmdEditRemarks"_s);
    QCOMPARE(f.dialogs.messages.size(), 1);
    const RecordingDialogs::Shown &shown = f.dialogs.messages[0];
    QVERIFY2(shown.text.contains(u"scrap.doc"_s), qPrintable(shown.text));
    QCOMPARE(shown.icon, UserDialogs::Icon::Warning);
    // Lines are split on CR LF; the reason is the last one and must be longer than three
    // characters.
    QVERIFY2(shown.text.split(u"\r\n"_s).last().size() > 3, qPrintable(shown.text)); // the reason
    QVERIFY(f.dialogs.shellCalls.isEmpty());
    QVERIFY(QFileInfo(f.folder.dir.filePath(u"scrap.doc/inside"_s)).isFile());
    QCOMPARE(f.text(u"txRemarks"_s), u"keep me"_s);
    QVERIFY(f.window->isDirty());
}

TESSERA_TEST_MAIN(TestScratchFiles)
#include "tst_scratchfiles.moc"
