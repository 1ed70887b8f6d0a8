// The main window's Export... command opens frmExport over the open registry file.
#include "TestMain.h"

#include "ModalDialog.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSqlQuery>

#include "Database.h"

using namespace tessera;
using namespace tessera::browser::testing;
using namespace Qt::StringLiterals;

class ExportCommandTest : public QObject {
    Q_OBJECT

private slots:
    // A file that holds only MSGs: the dialog offers only that table, and Do It stays on.
    void exportOffersTheTablesOfTheFile()
    {
        // The window starts from these three files, and load() has to succeed before a registry
        // can be opened in it.
        Started started({u"Tessera_Settings.mdb"_s, u"ITIS_List.mdb"_s, u"ATIS_EXAMPLES.mdb"_s});
        QVERIFY(started.load());
        // The registry is a copy in the test's own folder, so dropping tables never changes the
        // built support file.
        const QString registry = started.dir.filePath(u"messages.mdb"_s);
        QVERIFY(QFile::copy(builtSupportFile(u"ATIS_EXAMPLES.mdb"_s), registry));
        // A copy can keep the source file's permissions, so it is made owner-writable for the DROP
        // TABLE statements that follow.
        QFile::setPermissions(registry, QFile::ReadOwner | QFile::WriteOwner);
        {
            // The block ends this database's lifetime before the window opens the same file.
            db::Database database = db::Database::open(registry);
            QSqlQuery q(database.connection()->database());
            // Dropping these two tables leaves MSGs as the only one of the dialog's tables in the
            // file.
            QVERIFY(q.exec(u"DROP TABLE DEs"_s));
            QVERIFY(q.exec(u"DROP TABLE ExternalDEs"_s));
        }
        started.window->openRegistryFile(registry);
        QVERIFY(started.window->isFileLoaded());

        // The handler runs while the dialog is shown and returns empty text only if every check
        // passes; the checks are tried in order, so only the first problem is reported.
        tessera::testing::ModalDialog modal([](QWidget *dialog) -> QString {
            QString problem;
            if (dialog->objectName() != u"frmExport"_s || dialog->windowTitle() != u"Export Formating"_s)
                problem = u"shown: "_s + dialog->objectName();
            else if (child<QCheckBox>(dialog, u"ckDE"_s)->isEnabled() || child<QCheckBox>(dialog, u"ckFOR"_s)->isEnabled())
                problem = u"a table the file lacks is offered"_s;
            else if (!child<QCheckBox>(dialog, u"ckMSG"_s)->isChecked() || !child<QPushButton>(dialog, u"cmdDoIt"_s)->isEnabled())
                problem = u"MSGs is not offered"_s;
            // Cancel is clicked whatever was found, so the dialog closes and the click on
            // cmdExport below can return.
            QTest::mouseClick(child<QPushButton>(dialog, u"cmdCancel"_s), Qt::LeftButton);
            return problem;
        });
        // This click returns only after the handler has closed the dialog, so problem() is ready
        // on the next line.
        QTest::mouseClick(started.find<QPushButton>(u"cmdExport"_s), Qt::LeftButton);
        QVERIFY2(modal.problem().isEmpty(), qPrintable(modal.problem()));
    }
};

TESSERA_TEST_MAIN(ExportCommandTest)
#include "tst_exportcommand.moc"
