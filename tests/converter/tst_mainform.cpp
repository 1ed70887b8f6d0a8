/*
 * Drives MainForm through its named widgets with QTest clicks and checks captions, tool tips,
 * status texts, window heights, files written, and what RecordingDialogs records: messages, file
 * requests and shell calls. init installs FixedClock before building the form, so the time in the
 * transcript is fixed. It makes a temporary folder with the support files and makes it both the
 * current folder and TESSERA_HOME, resets the recorded dialogs, then builds, loads and shows the
 * form. cleanup destroys the form first and then undoes the rest, uninstalling the clock last.
 */
#include "ConverterTestData.h"
#include "Clock.h"
#include "MainForm.h"
#include "RecordingDialogs.h"
#include "ScopedEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace tessera;
using namespace tessera::converter;
using tessera::testing::ScopedEnvironment;
using namespace Qt::StringLiterals;


class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void startUp();
    void nameTheOutput();
    void missingSource();
    void browse_data();
    void browse();
    void viewSourceWithoutFile();
    void accessViewOpensDatabase();
    void autoViewOff();
    void viewErrors();
    void verboseSwitch();
    void verboseTranscriptBox();
    void longBadLinesInTheStatus();

private:
    template <typename T>
    T *find(const char *name) const
    {
        // A missing control stops the whole run with qFatal and names it, rather than letting a
        // test dereference a null pointer.
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // The fixed time that the start line of the verbose transcript shows in verboseSwitch.
    FixedClock m_clock{QDateTime(QDate(2026, 3, 4), QTime(15, 5, 6))};
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
    std::unique_ptr<ScopedEnvironment> m_home;
    RecordingDialogs m_dialogs;
    std::unique_ptr<MainForm> m_form;
    QStringList m_extraFolders; // made by a test outside its temporary folders
};

void TestMainForm::init()
{
    // Installed before the form is built, so every time the form reads comes from m_clock.
    Clock::install(&m_clock);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(copySupportFiles(*m_dir));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    m_home = std::make_unique<ScopedEnvironment>("TESSERA_HOME", QFile::encodeName(m_dir->path()));
    // Clears whatever the previous test recorded and anything queued for it.
    m_dialogs = RecordingDialogs();
    m_form = std::make_unique<MainForm>(m_dialogs, m_dir->path());
    m_form->load();
    // The form must be shown for the isVisible checks to mean anything.
    m_form->show();
}

void TestMainForm::cleanup()
{
    // The form goes first, while the dialogs, folder and environment it was given still exist.
    m_form.reset();
    for (const QString &folder : std::as_const(m_extraFolders))
        QDir(folder).removeRecursively();
    m_extraFolders.clear();
    m_home.reset();
    QDir::setCurrent(m_previous);
    // Uninstalled only after the form that reads the clock is gone.
    Clock::install(nullptr);
}

void TestMainForm::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("checked"); // -1: not a check box

    const QString sloppy = u"Some sources do not have the danging space found in regsitry exports. "_s;
    QTest::newRow("Label5") << u"Label5"_s << u"Steps:"_s << QString() << -1;
    QTest::newRow("Label1") << u"Label1"_s << u"#1 Select Data"_s << QString() << -1;
    QTest::newRow("txSource") << u"txSource"_s << QString() << QString() << -1;
    QTest::newRow("cmdBrowse") << u"cmdBrowse"_s << u"Browse..."_s << u"Select a file to process"_s << -1;
    QTest::newRow("cmdViewSource") << u"cmdViewSource"_s << u"View Source"_s << u"View the selected file"_s << -1;
    QTest::newRow("Label6") << u"Label6"_s << u"#2 Select Options"_s << QString() << -1;
    QTest::newRow("ckTrimTags") << u"ckTrimTags"_s << u"Trim white space from Tags"_s
                                << u"Removes leading and trailing spaces from TAGs"_s << 1;
    QTest::newRow("ckTrimContent") << u"ckTrimContent"_s << u"Trim white space from Content"_s
                                   << u"Removes leading and trailing spaces from Content"_s << 1;
    QTest::newRow("ckTrimContentSmart") << u"ckTrimContentSmart"_s << u"Smart Trim Content"_s
                                        << u"Removes leading and trailing line feeds an other clutter"_s << 1;
    QTest::newRow("ckSpaceInStartTag") << u"ckSpaceInStartTag"_s << u"Presume:  \"<tag>  Data\""_s << sloppy << 0;
    QTest::newRow("ckSpaceInEndTag") << u"ckSpaceInEndTag"_s << u"Presume:  \"  <end>\""_s << sloppy << 0;
    QTest::newRow("ckDoTags") << u"ckDoTags"_s << u"Process Commented Tags too"_s
                              << u"Tags found in commented \"#\" lines will still be processed"_s << 1;
    QTest::newRow("ckSkipEmptyXML") << u"ckSkipEmptyXML"_s << u"Skip empty XML tags"_s
                                    << u"Do not bother to write empty tags out"_s << 0;
    QTest::newRow("ckVerbose") << u"ckVerbose"_s << u"Verbose (very slow)"_s
                               << u"A complete item by item transcript is shown"_s << 0;
    QTest::newRow("ckView") << u"ckView"_s << u"Auto View"_s << u"Automatically view output when done"_s << 1;
    QTest::newRow("Label7") << u"Label7"_s << u"#3 Select Output"_s << QString() << -1;
    QTest::newRow("txtOut1") << u"txtOut1"_s << u"ASN_Source"_s << u"The file name to use"_s << -1;
    QTest::newRow("Label2") << u"Label2"_s << u".TXT"_s << QString() << -1;
    QTest::newRow("cmdASN") << u"cmdASN"_s << u"Generate ASN1"_s << u"Extract just the ASN.1 code portions"_s << -1;
    QTest::newRow("txtOut2") << u"txtOut2"_s << u"XML_Source"_s << u"The file name to use"_s << -1;
    QTest::newRow("Label3") << u"Label3"_s << u".XML"_s << QString() << -1;
    QTest::newRow("cmdXML") << u"cmdXML"_s << u"Generate XML"_s << u"Render the export script into legal XML"_s << -1;
    QTest::newRow("txtOut3") << u"txtOut3"_s << u"Access_Source"_s << u"The file name to use"_s << -1;
    QTest::newRow("Label4") << u"Label4"_s << u".MDB"_s << QString() << -1;
    QTest::newRow("Label10") << u"Label10"_s << u"New Table will be appended to this file"_s << QString() << -1;
    QTest::newRow("cmdAccess") << u"cmdAccess"_s << u"Generate Access"_s
                               << u"Process the selected file into access records"_s << -1;
    QTest::newRow("Label8") << u"Label8"_s << u"#4 View Result"_s << QString() << -1;
    QTest::newRow("cmdViewOut") << u"cmdViewOut"_s << u"View Output"_s << u"View the results of the last run"_s << -1;
    QTest::newRow("Label9") << u"Label9"_s << u"Status:"_s << QString() << -1;
    QTest::newRow("cmdQuit") << u"cmdQuit"_s << u"Quit"_s << QString() << -1;
}

void TestMainForm::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(int, checked);
    QWidget *widget = m_form->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->toolTip(), toolTip);
    // Check boxes and push buttons both match QAbstractButton; a line edit's caption is its
    // starting text.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    else if (auto *box = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(box->text(), caption);
    // A row with checked at 0 or above must name a check box, or the cast yields null.
    if (checked >= 0)
        QCOMPARE(qobject_cast<QCheckBox *>(widget)->isChecked(), checked == 1);
}

void TestMainForm::startUp()
{
    QCOMPARE(m_form->windowTitle(), u"Registry Output Converter"_s);
    QCOMPARE(find<QLabel>("lbVerision")->text(), u"Rev 0.2.28"_s);
    QCOMPARE(find<QLabel>("lbStatus")->text(), u"Ready for use...\r\n    Select the data file to process, \r\n"
                                               "    Pick your options, Then press an output. "_s);
    QCOMPARE(find<QLabel>("lbStatus")->toolTip(), u"Last status message about the run"_s);
    QCOMPARE(find<QPlainTextEdit>("txtVerbose")->toolTip(), u"Detailed processing progress"_s);
    // 9075 / 15 gives 605, the height limit without the verbose box.
    QCOMPARE(m_form->maximumHeight(), 9075 / 15);
    QVERIFY(!find<QProgressBar>("ProgressBar")->isVisible());
    QVERIFY(!find<QPlainTextEdit>("txtVerbose")->isVisible());
}

void TestMainForm::nameTheOutput()
{
    find<QLineEdit>("txSource")->setText(fixture(u"upload.txt"_s));
    // With the name empty, the first click only shows the message and fills in the suggested name;
    // nothing is written or viewed.
    find<QLineEdit>("txtOut2")->clear();
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages.at(0).title, u"Name the output"_s);
    QCOMPARE(m_dialogs.messages.at(0).text,
             u"You must enter the name of the output file first. One will be suggested for you."_s);
    QCOMPARE(m_dialogs.messages.at(0).icon, UserDialogs::Icon::Information);
    QCOMPARE(find<QLineEdit>("txtOut2")->text(), u"XML_Source"_s);
    QVERIFY(!QFile::exists(m_dir->filePath(u"XML_Source.XML"_s)));
    QVERIFY(m_dialogs.shellCalls.isEmpty());

    // The second click uses the suggested name and runs.
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    QVERIFY(QFile::exists(m_dir->filePath(u"XML_Source.XML"_s)));
    QVERIFY(find<QLabel>("lbStatus")->text().startsWith(u"Completed processing the file : "_s));
    QCOMPARE(m_dialogs.shellCalls.size(), 1); // Auto View
    QCOMPARE(m_dialogs.shellCalls.at(0).file, u"XML_Source.XML"_s);
    // The output is viewed with the program folder as working folder, which is why the file name
    // can stay relative.
    QCOMPARE(m_dialogs.shellCalls.at(0).workingFolder, m_dir->path());
    QVERIFY(!find<QProgressBar>("ProgressBar")->isVisible());
}

void TestMainForm::missingSource()
{
    // The source field is empty, so the click only sets the status text.
    QTest::mouseClick(find<QPushButton>("cmdASN"), Qt::LeftButton);
    QCOMPARE(find<QLabel>("lbStatus")->text(), u"You need to enter a file to process first."_s);
    QVERIFY(!QFile::exists(m_dir->filePath(u"ASN_Source.TXT"_s)));
    QVERIFY(m_dialogs.shellCalls.isEmpty());
}

void TestMainForm::browse_data()
{
    // "<HOME>" stands for the program folder, "<CASE>" for it with its last name in other
    // letters, "<OTHER>" for a folder apart; "<PICKED>" for the picked path itself.
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("shown");
    // A file inside the program folder is shown relative to it.
    QTest::newRow("inside the program folder") << u"<HOME>/data/tags.txt"_s << u"data/tags.txt"_s;
    QTest::newRow("elsewhere") << fixture(u"upload.txt"_s) << fixture(u"upload.txt"_s);
    // A picked path that does not exist clears the field.
    QTest::newRow("does not exist") << u"<HOME>/missing.txt"_s << QString();
    // An empty pick stands for a cancelled dialog: nothing is queued and the field keeps its text.
    QTest::newRow("cancelled") << QString() << u"before"_s;
    // A sibling folder whose name begins with the program folder's name is not inside it, so the
    // full path is kept.
    QTest::newRow("beside it, its name the start of ours") << u"<HOME>2/x.txt"_s << u"<PICKED>"_s;
    QTest::newRow("same name in other letters") << u"<CASE>/x.txt"_s << u"<PICKED>"_s;
    QTest::newRow("its path inside another path") << u"<OTHER><HOME>/x.txt"_s << u"<PICKED>"_s;
}

void TestMainForm::browse()
{
    QFETCH(QString, picked);
    QFETCH(QString, shown);
    QDir(m_dir->path()).mkdir(u"data"_s);
    QFile tags(m_dir->filePath(u"data/tags.txt"_s));
    QVERIFY(tags.open(QIODevice::WriteOnly));
    tags.close();
    find<QLineEdit>("txSource")->setText(u"before"_s);

    const QDir home(m_dir->path());
    QString otherCase = home.dirName();
    // Swaps the case of each letter in the folder's last name.
    for (QChar &c : otherCase)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    // The same last name in other case, placed beside the program folder; on a case-sensitive file
    // system it is a separate folder.
    otherCase = QFileInfo(home.path()).dir().filePath(otherCase);
    QTemporaryDir other;
    picked.replace(u"<HOME>"_s, home.path()).replace(u"<CASE>"_s, otherCase).replace(u"<OTHER>"_s, other.path());
    shown.replace(u"<PICKED>"_s, picked);
    // The "/x.txt" rows need the file and its folders to exist. Folders made beside the temporary
    // folders are recorded so that cleanup removes them.
    if (picked.endsWith(u"/x.txt"_s)) {
        QVERIFY(QDir().mkpath(QFileInfo(picked).path()));
        m_extraFolders.append({home.path() + u"2"_s, otherCase});
        QFile file(picked);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!picked.isEmpty())
        m_dialogs.queueFileName(picked);
    QTest::mouseClick(find<QPushButton>("cmdBrowse"), Qt::LeftButton);
    QCOMPARE(find<QLineEdit>("txSource")->text(), shown);
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QCOMPARE(m_dialogs.fileRequests.at(0).title, u"Select the database program to use... "_s);
    QCOMPARE(m_dialogs.fileRequests.at(0).startFolder, m_dir->path());
    QCOMPARE(m_dialogs.fileRequests.at(0).filter, u"All Files (*);;Text Files (*.txt)"_s);
}

void TestMainForm::viewSourceWithoutFile()
{
    QTest::mouseClick(find<QPushButton>("cmdViewSource"), Qt::LeftButton);
    QCOMPARE(find<QLabel>("lbStatus")->text(),
             u"Opening base directory we are running in (as no file has been entered yet)."_s);
    QCOMPARE(m_dialogs.shellCalls.size(), 1);
    QCOMPARE(m_dialogs.shellCalls.at(0).file, m_dir->path());
    // Viewing the source sets no output file.
    QVERIFY(m_form->converter().outFile().isEmpty());
}

void TestMainForm::accessViewOpensDatabase()
{
    find<QLineEdit>("txSource")->setText(fixture(u"upload.txt"_s));
    QTest::mouseClick(find<QPushButton>("cmdAccess"), Qt::LeftButton);
    QVERIFY(m_dialogs.messages.isEmpty());
    // outFile ends in ".MDB", while the file handed to the shell ends in ".mdb".
    QCOMPARE(m_form->converter().outFile(), u"Access_Source.MDB"_s);
    QCOMPARE(m_dialogs.shellCalls.size(), 1);
    // The database the run wrote, not its log.
    QCOMPARE(m_dialogs.shellCalls.at(0).file, u"Access_Source.mdb"_s);
    QVERIFY(QFile::exists(m_dir->filePath(u"Access_Source_Log.txt"_s)));

    // View Output opens the same database again.
    QTest::mouseClick(find<QPushButton>("cmdViewOut"), Qt::LeftButton);
    QCOMPARE(m_dialogs.shellCalls.size(), 2);
    QCOMPARE(m_dialogs.shellCalls.at(1).file, u"Access_Source.mdb"_s);
}

void TestMainForm::autoViewOff()
{
    find<QCheckBox>("ckView")->setChecked(false);
    find<QLineEdit>("txSource")->setText(fixture(u"upload.txt"_s));
    QTest::mouseClick(find<QPushButton>("cmdASN"), Qt::LeftButton);
    QVERIFY(QFile::exists(m_dir->filePath(u"ASN_Source.TXT"_s)));
    QVERIFY(m_dialogs.shellCalls.isEmpty());
}

void TestMainForm::viewErrors()
{
    // A failing shell result makes View Output show an error message instead of carrying on
    // silently.
    m_dialogs.shellResult = 31;
    QTest::mouseClick(find<QPushButton>("cmdViewOut"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages.at(0).title, u"Error on View File "_s);
    QCOMPARE(m_dialogs.messages.at(0).text, u"No association for file extension"_s);
}

void TestMainForm::verboseSwitch()
{
    // Clicks 6 pixels from the left at half height, so the press lands on the check box's
    // indicator rather than its text.
    QTest::mouseClick(find<QCheckBox>("ckVerbose"), Qt::LeftButton, {}, QPoint(6, find<QCheckBox>("ckVerbose")->height() / 2));
    // 11640 / 15 gives 776, the taller limit that makes room for the verbose box.
    QCOMPARE(m_form->maximumHeight(), 11640 / 15);
    QVERIFY(find<QPlainTextEdit>("txtVerbose")->isVisible());
    QCOMPARE(find<QLabel>("lbStatus")->text(),
             u"Verbose process reporting enabled... \r\n    You will painfully see every line being processed.\r\n"
             "    This is only useful when hunting down a problem line."_s);

    find<QLineEdit>("txSource")->setText(fixture(u"upload.txt"_s));
    find<QCheckBox>("ckView")->setChecked(false);
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    const QString transcript = find<QPlainTextEdit>("txtVerbose")->toPlainText();
    // The time comes from m_clock and is written in 12-hour form with a weekday and month name.
    QVERIFY(transcript.contains(u"Started at: 03:05:06 PM Wednesday, March 04, 2026"_s));
    QVERIFY(transcript.contains(u"Tag ->ASN1 NAME:"_s));

    QTest::mouseClick(find<QCheckBox>("ckVerbose"), Qt::LeftButton, {}, QPoint(6, find<QCheckBox>("ckVerbose")->height() / 2));
    QCOMPARE(m_form->maximumHeight(), 9075 / 15);
    QCOMPARE(find<QLabel>("lbStatus")->text(), u"Verbose process reporting disabled."_s);
    // A run without verbose mode leaves the transcript as it was.
    const QString before = m_form->converter().transcript();
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    QCOMPARE(m_form->converter().transcript(), before);
    // The box also keeps the earlier run's transcript.
    QCOMPARE(find<QPlainTextEdit>("txtVerbose")->toPlainText(), transcript);
}

void TestMainForm::verboseTranscriptBox()
{
    auto *verbose = find<QCheckBox>("ckVerbose");
    QTest::mouseClick(verbose, Qt::LeftButton, {}, QPoint(6, verbose->height() / 2));
    find<QCheckBox>("ckView")->setChecked(false);
    QPlainTextEdit *box = find<QPlainTextEdit>("txtVerbose");
    const auto shownAs = [](QString transcript) { return transcript.replace(u"\r\n"_s, u"\n"_s); };
    // Counts every character added to the box's document; reloading the whole transcript for each
    // line would push the count far above the transcript's size.
    qsizetype entered = 0;
    connect(box->document(), &QTextDocument::contentsChange, this,
            [&entered](int, int, int added) { entered += added; });

    // Each line enters the box once: loading the whole transcript again for each new line
    // froze the window on big files.
    QByteArray lines;
    // Twenty entries make a transcript of more than 2000 characters without any cut.
    for (int i = 0; i < 20; ++i)
        lines += "DESCRIPTIVE NAME: Entry " + QByteArray::number(i) + " <End>\r\n";
    QFile small(m_dir->filePath(u"small.txt"_s));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write(lines);
    small.close();
    find<QLineEdit>("txSource")->setText(small.fileName());
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    QCOMPARE(m_form->converter().transcriptCuts(), 0);
    const QString transcript = m_form->converter().transcript();
    QVERIFY(transcript.size() > 2000);
    QVERIFY2(entered <= transcript.size(), qPrintable(QString::number(entered)));
    QCOMPARE(box->toPlainText(), shownAs(transcript));

    // After the transcript has been cut back the box shows what is left of it.
    find<QLineEdit>("txSource")->setText(fixture(u"export.txt"_s));
    // Runs the larger fixture as often as needed until the transcript has been cut back twice.
    while (m_form->converter().transcriptCuts() < 2)
        QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    QCOMPARE(box->toPlainText(), shownAs(m_form->converter().transcript()));

    // A line far longer than the transcript keeps only its start there; the output keeps
    // all of it.
    const QByteArray longContent(100000, 'w');
    QFile longLine(m_dir->filePath(u"long.txt"_s));
    QVERIFY(longLine.open(QIODevice::WriteOnly));
    longLine.write("DEFINITION: " + longContent + " <End>\r\n");
    longLine.close();
    find<QLineEdit>("txSource")->setText(longLine.fileName());
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    const QString shown = box->toPlainText();
    QCOMPARE(shown, shownAs(m_form->converter().transcript()));
    // The box keeps the line's first 1000 characters and marks the rest as cut. It holds no run of
    // 15001 w's and stays under 31000 characters in all, while the XML keeps all 100000.
    QVERIFY(shown.contains(QString(1000, u'w') + u"...cut...\n"_s));
    QVERIFY(!shown.contains(QString(15001, u'w')));
    QVERIFY2(shown.size() < 2 * 15000 + 1000, qPrintable(QString::number(shown.size())));
    QFile xml(m_dir->filePath(u"XML_Source.XML"_s));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    QVERIFY(xml.readAll().contains("<DEFINITION>" + longContent + "</DEFINITION>"));
}

void TestMainForm::longBadLinesInTheStatus()
{
    // Each skipped line is reported in the status label; a line of megabytes (a binary file)
    // laid out whole stalled the window at every repaint, so the label shows only its start.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *label = find<QLabel>("lbStatus");
    // Records, at each paint of the label, the longest text laid out and how many paints showed a
    // bad-line message; returning false lets each paint go through.
    struct PaintedTexts : QObject {
        QLabel *label = nullptr;
        qsizetype longest = 0;
        int badLinesShown = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == label && event->type() == QEvent::Paint) {
                longest = std::max(longest, label->text().size());
                if (label->text().contains(u"appears to be invaild (strange tag marks)"_s))
                    ++badLinesShown;
            }
            return false;
        }
    } painted;
    painted.label = label;
    label->installEventFilter(&painted);

    // Enough skipped lines to take far longer than the label's few repaints a second.
    QByteArray lines;
    for (int i = 0; i < 200; ++i)
        lines += "stray <End> " + QByteArray(100000, 'x') + ": mark\r\n";
    QFile source(m_dir->filePath(u"stray.txt"_s));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(lines);
    source.close();
    find<QCheckBox>("ckView")->setChecked(false);
    find<QLineEdit>("txSource")->setText(source.fileName());
    QTest::mouseClick(find<QPushButton>("cmdXML"), Qt::LeftButton);
    // Removed before painted goes out of scope, so the label keeps no filter that points to a
    // destroyed object.
    label->removeEventFilter(&painted);

    QVERIFY2(painted.badLinesShown > 0, qPrintable(label->text().left(300)));
    // No painted text exceeded 2009 characters, so a huge line is never laid out whole.
    QVERIFY2(painted.longest <= 2000 + 9, qPrintable(QString::number(painted.longest)));
    // The run's last words are shown whole.
    QVERIFY2(label->text().contains(u"#ERRORS WERE FOUND#, 200 bad lines. "_s), qPrintable(label->text()));
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
