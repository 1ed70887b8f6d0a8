// The bulk report of the shipped example registry, built through the main window as a
// steward builds it, then opened by LibreOffice and turned into PDF: the text of the PDF
// must hold the title, the header with the date, a page number in every footer, every entry
// heading and a table of contents listing them. Text is compared, never pixels, so that the
// fonts a machine happens to have do not matter.
#include "TestMain.h"
#include "WindowFixture.h"

#include <QDate>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tessera;
using namespace tessera::browser::testing;
using namespace Qt::StringLiterals;

namespace {

// Runs a tool and returns its standard output; a failure stops the test with what it said.
struct Run {
    bool ok = false;
    QByteArray out;
    QString problem;
};

Run run(const QString &program, const QStringList &arguments, int timeoutMs = 60'000)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted()) {
        result.problem = program + u" did not start: "_s + process.errorString();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.problem = program + u" did not finish in time"_s;
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok)
        result.problem = program + u" failed: "_s + QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Runs of blanks, tabs and line ends become one blank: lines may wrap anywhere in a PDF.
QString flat(const QString &text)
{
    static const QRegularExpression space(u"\\s+"_s);
    return QString(text).replace(space, u" "_s).trimmed();
}

} // namespace

class TestReportPdf : public QObject {
    Q_OBJECT
private slots:
    void bulkReportOfTheExampleRegistry();
};

void TestReportPdf::bulkReportOfTheExampleRegistry()
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice Writer is not installed (scripts/install-deps installs libreoffice-writer-nogui)");
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("pdftotext and pdfinfo are not installed (scripts/install-deps installs poppler-utils)");

    Started s({u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s, u"Bulk_Template.docx"_s});
    QVERIFY(s.load());
    s.window->show();
    s.dialogs.queueFileName(s.dir.filePath(u"ATIS_EXAMPLES.mdb"_s));
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);
    db::DataSource &rows = s.window->adoDataSource();
    QVERIFY2(rows.rowCount() > 20, "the example registry's data elements are not listed");

    // The headings the entries must get, in the order of the list.
    QStringList headings;
    rows.moveFirst();
    for (int n = 1; !rows.atEnd(); ++n, rows.moveNext()) {
        const QString name = rows.text(u"DESCRIPTIVE-NAME"_s);
        headings.append(u"#"_s + QString::number(n) + u" Desc. Name: "_s
                        + (name.isEmpty() ? u"Descriptive Name Missing"_s : name) + u"  ("_s
                        + rows.text(u"DATACONCEPT-TYPE"_s) + u")"_s);
    }
    rows.setAbsolutePosition(5);

    const QDate before = QDate::currentDate();
    QTest::mouseClick(s.find<QPushButton>(u"cmdBulkReport"_s), Qt::LeftButton);
    const QDate after = QDate::currentDate();
    QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.value(0).text));
    QCOMPARE(rows.absolutePosition(), 5);
    QCOMPARE(s.dialogs.shellCalls.size(), 1);
    const QString docx = s.dialogs.shellCalls[0].file;
    QVERIFY2(docx.endsWith(u"/Bulk_Report.docx"_s), qPrintable(docx));

    // LibreOffice with a profile of its own: it runs as any user, beside other runs.
    QTemporaryDir work;
    const Run converted = run(soffice,
                              {u"-env:UserInstallation=file://"_s + work.filePath(u"profile"_s), u"--headless"_s,
                               u"--norestore"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, work.path(), docx},
                              240'000);
    QVERIFY2(converted.ok, qPrintable(converted.problem));
    const QString pdf = work.filePath(u"Bulk_Report.pdf"_s);
    QVERIFY2(QFile::exists(pdf), "LibreOffice wrote no PDF");

    // Not a check: the first pages as pictures for a person to look at, when asked for.
    const QByteArray pictures = qgetenv("TESSERA_SCREENSHOT_DIR");
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    if (!pictures.isEmpty() && !pdftoppm.isEmpty()) {
        QFile::copy(pdf, QString::fromLocal8Bit(pictures) + u"/Bulk_Report.pdf"_s);
        const Run png = run(pdftoppm, {u"-png"_s, u"-r"_s, u"60"_s, u"-f"_s, u"1"_s, u"-l"_s, u"4"_s, pdf,
                                       QString::fromLocal8Bit(pictures) + u"/bulk-report"_s});
        QVERIFY2(png.ok, qPrintable(png.problem));
    }

    const Run info = run(pdfinfo, {pdf});
    QVERIFY2(info.ok, qPrintable(info.problem));
    const QRegularExpressionMatch pagesLine =
        QRegularExpression(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.out));
    QVERIFY(pagesLine.hasMatch());
    const int pages = pagesLine.captured(1).toInt();
    QVERIFY2(pages >= 3, "a report of this many entries fills more than two pages");

    // Every page: the header with the date of the run, the footer with its number.
    QStringList pageTexts;
    for (int page = 1; page <= pages; ++page) {
        const QString number = QString::number(page);
        const Run text = run(pdftotext, {u"-f"_s, number, u"-l"_s, number, u"-layout"_s, pdf, u"-"_s});
        QVERIFY2(text.ok, qPrintable(text.problem));
        pageTexts.append(QString::fromUtf8(text.out));
        const QString &t = pageTexts.last();
        QVERIFY2(t.contains(u"Bulk Report [issued: "_s + before.toString(u"MM-dd-yy"_s) + u']')
                     || t.contains(u"Bulk Report [issued: "_s + after.toString(u"MM-dd-yy"_s) + u']'),
                 qPrintable(u"page "_s + number + u" has no header:\n"_s + t));
        // "- 2 -"; the layout text may close the narrow blanks up.
        const QRegularExpression footer(u"^\\s*- ?"_s + number + u" ?-\\s*$"_s, QRegularExpression::MultilineOption);
        QVERIFY2(footer.match(t).hasMatch(), qPrintable(u"page "_s + number + u" has no page number:\n"_s + t));
    }

    const Run whole = run(pdftotext, {pdf, u"-"_s});
    QVERIFY2(whole.ok, qPrintable(whole.problem));
    const QString text = flat(QString::fromUtf8(whole.out));
    QVERIFY2(flat(pageTexts[0]).contains(u"Bulk Report"_s), "no title on the first page");
    QVERIFY(text.contains(u"Create_time:"_s));
    QVERIFY(text.contains(u"Extracted from:"_s));

    // The table of contents stands after the run information and before the report's own
    // heading, and lists every entry in order with a page number.
    const qsizetype tocStart = text.indexOf(u"Table of Contents"_s);
    const qsizetype body = text.indexOf(u"This is a bulk report of the Extracted Items."_s);
    QVERIFY2(tocStart > text.indexOf(u"Build:"_s) && tocStart > 0, "no table of contents after the run information");
    QVERIFY2(body > tocStart, "the report's introduction is missing or before the table of contents");
    const QString toc = text.mid(tocStart, body - tocStart);
    qsizetype at = 0;
    int lastListed = 1;
    for (const QString &heading : headings) {
        const QString wanted = flat(heading);
        const qsizetype found = toc.indexOf(wanted, at);
        QVERIFY2(found >= 0, qPrintable(u"the table of contents lacks "_s + wanted));
        at = found + wanted.size();
        const QRegularExpressionMatch page =
            QRegularExpression(u"\\G[ .]*(\\d+)"_s).match(toc, at);
        QVERIFY2(page.hasMatch(), qPrintable(u"no page number after "_s + wanted + u" in the table of contents"_s));
        const int listed = page.captured(1).toInt();
        // The numbers are the builder's estimate until a word processor refreshes the table
        // (LibreOffice converting without a window does not); they still run in order.
        QVERIFY2(listed >= lastListed, qPrintable(wanted));
        lastListed = listed;
    }

    // Every entry heading in the body, in order.
    at = body;
    for (const QString &heading : headings) {
        const qsizetype found = text.indexOf(flat(heading), at);
        QVERIFY2(found >= 0, qPrintable(u"the report lacks the entry "_s + heading));
        at = found;
    }
    QVERIFY(flat(pageTexts.last()).contains(u"-- -- -- End of Document -- -- --"_s));

}

TESSERA_TEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
