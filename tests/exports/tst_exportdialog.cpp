// frmExport as a person uses it: the load, the format choices, Do It with its completion
// line, the viewer, and an export that fails.
#include "ExportFixture.h"
#include "TestMain.h"

#include "ExportDialog.h"
#include "RecordingDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace tessera;
using namespace tessera::exports;
using namespace tessera::exports::testing;

class ExportDialogTest : public QObject {
    Q_OBJECT

private:
    // Holds the registry and every output file; QTemporaryDir removes the folder and its contents
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_registry;
    // As a member, the fixed clock stays installed for every test function and is removed only
    // when the object is destroyed.
    FixedNow m_now;

    // Flags fill s.available from index 0, as DE, MSG and foreign, which the data rows' box
    // strings confirm; with fewer than three flags the rest keep the value Setup gives them.
    ExportDialog::Setup setup(std::initializer_list<bool> available = {true, true, true}) const
    {
        ExportDialog::Setup s;
        s.registryPath = m_registry;
        int i = 0;
        for (bool on : available)
            s.available[i++] = on;
        // The control database comes from the built program folder, while every output goes to the
        // temporary folder.
        s.controlDatabase = builtFile(u"Tessera_Settings.mdb"_s);
        s.outputFolder = m_dir.path();
        return s;
    }

    template <typename T>
    static T *control(QWidget &dialog, const char *name)
    {
        // findChild searches all descendants by object name; a missing control ends the whole run
        // with qFatal instead of failing a single test.
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // A radio button takes clicks on its circle and caption, at its left.
    static void chooseOption(QRadioButton *option)
    {
        // For a button 20 pixels high the click lands at (6, 10), on the indicator whatever the
        // button's width.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

    // lbText is the dialog's status line, which the checks read after each action.
    static QString status(QWidget &dialog) { return control<QLabel>(dialog, "lbText")->text(); }

    static QString boxes(QWidget &dialog)
    {
        QString out;
        for (const char *name : {"ckDE", "ckMSG", "ckFOR"}) {
            const QCheckBox *box = control<QCheckBox>(dialog, name);
            // Each box adds two characters: 1 or 0 for checked, then e for enabled or d for
            // disabled; "1e1e0e" means DE and MSG checked, foreign unchecked, all three enabled.
            out += QString::number(box->isChecked()) + (box->isEnabled() ? u'e' : u'd');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_registry = m_dir.filePath(u"registry.mdb"_s);
        // Built once for all tests: a DEs table with two entries, the first with a schema fragment
        // whose restriction base is a type that is never defined, and an empty MSGs table.
        Registry(m_registry)
            .table(u"DEs"_s,
                   {{{u"DESCRIPTIVE-NAME"_s, u"Vehicle Speed"_s}, {u"ASN1-NAME"_s, u"Speed"_s},
                     {u"XML-TAG"_s, u"Speed"_s},
                     {u"XML-SCHEMA"_s, u"<xsd:simpleType name=\"Speed\">\r\n  <xsd:restriction base=\"Nowhere\"/>\r\n</xsd:simpleType>"_s}},
                    {{u"DESCRIPTIVE-NAME"_s, u"Heading"_s}, {u"ASN1-NAME"_s, u"Heading"_s}}})
            .table(u"MSGs"_s);
    }

    // Each row gives the available flags, the expected box string, whether Do It is enabled and
    // how many messages are shown.
    void loadDisablesMissingTables_data()
    {
        QTest::addColumn<QList<bool>>("available");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<bool>("doIt");
        QTest::addColumn<int>("messages");
        QTest::newRow("all tables") << QList<bool>{true, true, true} << u"1e1e0e"_s << true << 0;
        QTest::newRow("only MSGs") << QList<bool>{false, true, false} << u"0d1e0d"_s << true << 0;
        // With no table available, Do It is disabled and exactly one message is shown; in the
        // other rows no message appears.
        QTest::newRow("none") << QList<bool>{false, false, false} << u"0d0d0d"_s << false << 1;
    }

    void loadDisablesMissingTables()
    {
        QFETCH(QList<bool>, available);
        QFETCH(QString, boxes);
        QFETCH(bool, doIt);
        QFETCH(int, messages);
        RecordingDialogs dialogs;
        // The row's QList is unpacked into three flags because setup takes an initializer_list.
        ExportDialog dialog(dialogs, setup({available[0], available[1], available[2]}));
        // Form_Load is called by hand before show; every check below depends on what it set.
        dialog.Form_Load();
        dialog.show();
        QCOMPARE(ExportDialogTest::boxes(dialog), boxes);
        QCOMPARE(control<QPushButton>(dialog, "cmdDoIt")->isEnabled(), doIt);
        // View stays disabled until an export has completed in this dialog.
        QVERIFY(!control<QPushButton>(dialog, "cmdView")->isEnabled());
        QCOMPARE(dialogs.messages.size(), messages);
        if (messages) {
            QCOMPARE(dialogs.messages[0].title, u"Change your table names and try again."_s);
            QCOMPARE(dialogs.messages[0].buttons, UserDialogs::Buttons::OkCancel);
            QVERIFY(dialogs.messages[0].text.startsWith(u"You do not have any table to export from.  \r\n"_s));
            QCOMPARE(status(dialog),
                     u"This file does not have any suitable tables to export from, rename a table and try again."_s);
        } else {
            QCOMPARE(status(dialog), u"Select a format to use..."_s);
            // A successful load leaves a non-empty source map.
            QVERIFY(!dialog.sourceMap().isEmpty());
        }
    }

    // Each row names a radio button and gives the default file name, box string and start of
    // status text it should produce.
    void formatChoices_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QList<bool>>("available");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("statusStart");
        QTest::newRow("IEEE unchecks foreign") << u"opIEEE"_s << QList<bool>{true, true, true} << u"IEEE_OUT.txt"_s
                                               << u"1e1e0e"_s << u"Will create output in a format suitable"_s;
        // ASN checks the enabled foreign box and leaves the disabled DE box unchecked, while the
        // schema row below checks the disabled DE box and unchecks the enabled MSG and foreign
        // boxes.
        QTest::newRow("ASN leaves a disabled box alone") << u"opASN"_s << QList<bool>{false, true, true}
                                                         << u"Source.txt"_s << u"0d1e1e"_s
                                                         << u"Will output the vaild ASN.1 portions"_s;
        QTest::newRow("XML") << u"opXML"_s << QList<bool>{true, true, true} << u"XML_OUT.xml"_s << u"1e1e1e"_s
                             << u"Will output each record into a simple XML a format, skipping empty feilds."_s;
        QTest::newRow("schema sets disabled boxes too")
            << u"opXMLschema"_s << QList<bool>{false, true, true} << u"XML_Schema.xsd"_s << u"1d0e0e"_s
            << u"Produce a complete schema from the XML feilds of each record.\nUse a text editor"_s;
    }

    void formatChoices()
    {
        QFETCH(QString, option);
        QFETCH(QList<bool>, available);
        QFETCH(QString, file);
        QFETCH(QString, boxes);
        QFETCH(QString, statusStart);
        RecordingDialogs dialogs;
        ExportDialog dialog(dialogs, setup({available[0], available[1], available[2]}));
        dialog.Form_Load();
        dialog.show();
        // ckFOR is set to match its flag before the option is chosen, so the IEEE row can show
        // that option unchecking it.
        control<QCheckBox>(dialog, "ckFOR")->setChecked(available[2]);
        // The option name from the row is turned into the char pointer that control takes.
        chooseOption(control<QRadioButton>(dialog, option.toLatin1().constData()));
        // Each format writes its own default file name into txFileName.
        QCOMPARE(control<QLineEdit>(dialog, "txFileName")->text(), file);
        QCOMPARE(ExportDialogTest::boxes(dialog), boxes);
        QVERIFY2(status(dialog).startsWith(statusStart), qPrintable(status(dialog)));
        QVERIFY(!control<QPushButton>(dialog, "cmdView")->isEnabled());
    }

    void doItWritesAndShows()
    {
        RecordingDialogs dialogs;
        // Foreign is not available, so the completion line counts 0 Foriegn; the two DEs come from
        // initTestCase and MSGs is empty.
        ExportDialog dialog(dialogs, setup({true, true, false}));
        dialog.Form_Load();
        dialog.show();
        chooseOption(control<QRadioButton>(dialog, "opXML"));
        control<QCheckBox>(dialog, "ckAppend")->setChecked(true);
        // The padding shows that the text is trimmed, both in the field and in the prefix that
        // reaches the NAME attribute.
        control<QLineEdit>(dialog, "txAppend")->setText(u"  Draft_ "_s);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdDoIt"), Qt::LeftButton);
        const QString output = m_dir.filePath(u"XML_OUT.xml"_s);
        QCOMPARE(status(dialog),
                 u"Output Complete.     2 DEs  0 MSGs  0 Foriegn. Into file: "_s + output);
        QCOMPARE(control<QLineEdit>(dialog, "txAppend")->text(), u"Draft_"_s);
        QVERIFY(control<QPushButton>(dialog, "cmdView")->isEnabled());
        QVERIFY(control<QProgressBar>(dialog, "ProgressBar1")->isHidden());
        QVERIFY(QString::fromUtf8(readBytes(output)).contains(u"NAME=\"Draft_Vehicle Speed\""_s));
        // AutoView shows the file, never runs it.
        QCOMPARE(dialogs.shellCalls.size(), 1);
        QCOMPARE(dialogs.shellCalls[0].file, output);
        QVERIFY(!dialogs.shellCalls[0].program);
        // Choosing another format disables View again.
        chooseOption(control<QRadioButton>(dialog, "opIEEE"));
        QVERIFY(!control<QPushButton>(dialog, "cmdView")->isEnabled());
    }

    void schemaProblemsAreListed()
    {
        RecordingDialogs dialogs;
        ExportDialog dialog(dialogs, setup());
        dialog.Form_Load();
        dialog.show();
        // With ckAuto off no viewer is opened, which the empty shellCalls at the end confirms.
        control<QCheckBox>(dialog, "ckAuto")->setChecked(false);
        chooseOption(control<QRadioButton>(dialog, "opXMLschema"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdDoIt"), Qt::LeftButton);
        // The undefined restriction base in the Speed entry makes the written schema fail to load,
        // and the status says so.
        QVERIFY2(status(dialog).contains(u"The schema does not load in an XML Schema processor"_s), qPrintable(status(dialog)));
        const QPlainTextEdit *log = control<QPlainTextEdit>(dialog, "txLog");
        // The log is shown here and names the failing entry by its table and its name.
        QVERIFY(!log->isHidden());
        QVERIFY2(log->toPlainText().contains(u": DEs entry Speed: "_s), qPrintable(log->toPlainText()));
        QVERIFY(dialogs.shellCalls.isEmpty());
    }

    // A failed write must leave Do It usable, so a second run in the same dialog can succeed.
    void failedExportKeepsTheDialogUsable()
    {
        RecordingDialogs dialogs;
        ExportDialog dialog(dialogs, setup());
        dialog.Form_Load();
        dialog.show();
        // The relative name is joined to the output folder, as the message check on the full path
        // shows; the subfolder does not exist, so the write fails.
        control<QLineEdit>(dialog, "txFileName")->setText(u"missing-folder/IEEE_OUT.txt"_s);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdDoIt"), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        // The failure comes as one critical message that holds the full output path.
        QCOMPARE(dialogs.messages[0].icon, UserDialogs::Icon::Critical);
        QVERIFY(dialogs.messages[0].text.contains(m_dir.filePath(u"missing-folder/IEEE_OUT.txt"_s)));
        QVERIFY(status(dialog).startsWith(u"The export was stopped: "_s));
        QVERIFY(!control<QPushButton>(dialog, "cmdView")->isEnabled());
        QVERIFY(dialogs.shellCalls.isEmpty());
        // Do It stays enabled after the failure, and the run below with a writable name completes
        // in the same dialog.
        QVERIFY(control<QPushButton>(dialog, "cmdDoIt")->isEnabled());

        control<QLineEdit>(dialog, "txFileName")->setText(u"IEEE_OUT.txt"_s);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdDoIt"), Qt::LeftButton);
        QVERIFY(status(dialog).startsWith(u"Output Complete."_s));
    }

    // Not a check: the picture a person looks at, when asked for.
    void screenshot()
    {
        // The picture is made only when this variable names a folder; otherwise the test is
        // skipped and no file is written.
        const QByteArray target = qgetenv("TESSERA_SCREENSHOT_DIR");
        if (target.isEmpty())
            QSKIP("TESSERA_SCREENSHOT_DIR names the folder for the dialog's picture");
        RecordingDialogs dialogs;
        ExportDialog dialog(dialogs, setup());
        dialog.Form_Load();
        dialog.show();
        chooseOption(control<QRadioButton>(dialog, "opXMLschema"));
        // ckAuto is turned off so that no viewer opens before the grab.
        control<QCheckBox>(dialog, "ckAuto")->setChecked(false);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdDoIt"), Qt::LeftButton);
        // grab renders the dialog with its status line and log after the failed schema check; save
        // returns false if the folder cannot be written, which fails the test.
        QVERIFY(dialog.grab().save(QString::fromLocal8Bit(target) + u"/frmExport.png"_s));
    }
};

TESSERA_TEST_MAIN(ExportDialogTest)
#include "tst_exportdialog.moc"
