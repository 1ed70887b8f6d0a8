// The main window's Edit command and a double-click in its list open the record editor on
// the selected entry; what the editor stored and where it stood come back to the main window.
#include "ModalDialog.h"
#include "RecordEditWindow.h"
#include "SmallRegistry.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace tessera;
using namespace tessera::browser;
using namespace tessera::browser::testing;
using tessera::testing::ModalDialog;

namespace {

// Three entries: the test selects the second and expects the editor to move forward to the third.
const QList<Entry> kEntries{
    {{u"DESCRIPTIVE-NAME"_s, u"Alpha"_s}, {u"ASN1-NAME"_s, u"Alpha"_s}, {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
     {u"CONFIGURATION-BASE-LINE"_s, u"IEEE 1489-1999"_s}},
    {{u"DESCRIPTIVE-NAME"_s, u"Beta"_s}, {u"ASN1-NAME"_s, u"Beta"_s}, {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
     {u"CONFIGURATION-BASE-LINE"_s, u"IEEE 1489-1999"_s}},
    {{u"DESCRIPTIVE-NAME"_s, u"Gamma"_s}, {u"ASN1-NAME"_s, u"Gamma"_s}, {u"DATACONCEPT-TYPE"_s, u"Data Element"_s},
     {u"CONFIGURATION-BASE-LINE"_s, u"IEEE 1489-1999"_s}},
};

// Writes a registry with DEs and with MSGs and ExternalDEs given no entries. It queues the
// registry's path as the answer to the next file dialog and clicks cmdSource so the main window
// opens that file.
void openRegistry(Started &s)
{
    SmallRegistry registry(s.dir.filePath(u"Edit.mdb"_s));
    registry.table(u"DEs"_s, kEntries).table(u"MSGs"_s).table(u"ExternalDEs"_s);
    s.dialogs.queueFileName(registry.path);
    QTest::mouseClick(s.find<QPushButton>(u"cmdSource"_s), Qt::LeftButton);
}

void clickRow(Started &s, int row, bool twice)
{
    auto *grid = s.find<QTableView>(u"dgRegistry"_s);
    // The cell in column 1 is scrolled into view first, so the centre of its rect lies inside the
    // viewport when clicked.
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    // The single click selects the row first, then the double-click on the same point opens the
    // editor.
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestEditCommand : public QObject {
    Q_OBJECT
private slots:
    void opensOnSelectedEntry_data();
    void opensOnSelectedEntry();
};

void TestEditCommand::opensOnSelectedEntry_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("readOnly");
    // In the writable rows the test clicks ckReadOnly to turn read-only off; View leaves it as the
    // window starts.
    QTest::newRow("Edit") << false << false;
    QTest::newRow("double-click") << true << false;
    QTest::newRow("View") << false << true;
}

void TestEditCommand::opensOnSelectedEntry()
{
    QFETCH(bool, doubleClick);
    QFETCH(bool, readOnly);
    Started s({u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s});
    QVERIFY(s.load());
    s.window->show();
    openRegistry(s);
    if (!readOnly)
        s.find<QCheckBox>(u"ckReadOnly"_s)->click();
    const QString expectedTitle = (readOnly ? u"Viewing record 2 of 3"_s : u"Editing record 2 of 3"_s)
        + u" a Data Element entry"_s;
    // The callback returns an empty string when every check passes and a description of the first
    // mismatch otherwise; editor.problem() is compared with empty once the editor has closed.
    ModalDialog editor([&](QWidget *dialog) -> QString {
        if (dialog->objectName() != u"frmEdit"_s)
            return u"the modal window is "_s + dialog->objectName();
        if (dialog->windowTitle() != expectedTitle)
            return u"the editor is on "_s + dialog->windowTitle();
        // The load log must already be in the main window's panel while the editor is still open.
        if (!s.window->panelText().contains(u"Edit enviroment active."_s))
            return u"no load log: "_s + s.window->panelText();
        if (!readOnly) {
            auto *name = dialog->findChild<QLineEdit *>(u"txDescName"_s);
            name->selectAll();
            QTest::keyClicks(name, u"Beta renamed"_s);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdSave"_s), Qt::LeftButton);
        }
        // After the optional save, Forward moves to the third entry and Cancel closes the editor,
        // so the main window should come back on that entry.
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdForward"_s), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdCancel"_s), Qt::LeftButton);
        return QString();
    });
    clickRow(s, 1, doubleClick);
    if (!doubleClick)
        QTest::mouseClick(s.find<QPushButton>(u"cmdEdit"_s), Qt::LeftButton);
    QCOMPARE(editor.problem(), QString());

    // The list followed the editor to the third entry, and the snapshot shows it.
    QCOMPARE(s.window->adoDataSource().absolutePosition(), 3);
    QCOMPARE(s.find<QTableView>(u"dgRegistry"_s)->currentIndex().row(), 2);
    QVERIFY2(s.window->panelText().startsWith(u"Entry: Gamma"_s), qPrintable(s.window->panelText()));
    // Moving back to the second row shows whether the rename reached the main window's data
    // source; in View mode the name is unchanged.
    s.window->adoDataSource().setAbsolutePosition(2);
    QCOMPARE(s.window->adoDataSource().text(u"DESCRIPTIVE-NAME"_s), readOnly ? u"Beta"_s : u"Beta renamed"_s);
    // A stored editor place with right beyond left shows that the editor handed its geometry back.
    QVERIFY(s.window->editWindowPlace().right > s.window->editWindowPlace().left);
}

TESSERA_TEST_MAIN(TestEditCommand)
#include "tst_editcommand.moc"
