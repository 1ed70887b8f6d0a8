/*
 * Exercises the Qt implementation of the dialog interface by answering its real modal windows from
 * inside a ModalDialog callback. Each callback receives the modal widget, records what it shows,
 * and presses a button or types. It returns an empty string on success or a problem description,
 * and the test fails on that problem afterwards instead of hanging on an unanswered modal. Covered
 * are message boxes, the text-entry dialog, and the split of shell requests into document views
 * and program starts.
 */
#include "ModalDialog.h"
#include "QtUserDialogs.h"
#include "RecordingLauncher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::testing;
using namespace Qt::StringLiterals;

class TestQtUserDialogs : public QObject {
    Q_OBJECT

private slots:
    // Set once, so that a message with an empty title can be checked to show this application
    // name.
    void initTestCase() { QApplication::setApplicationName(u"Tessera"_s); }
    void messageBox_data();
    void messageBox();
    void textEntry_data();
    void textEntry();
    void wrongDialogFailsWithoutHanging();
    void shellRequestsGoTheirOwnRoad();
};

void TestQtUserDialogs::messageBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<UserDialogs::Buttons>("buttons");
    QTest::addColumn<int>("press"); // a QMessageBox::StandardButton
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<UserDialogs::Answer>("answer");

    // The first row checks that an empty title falls back to the application name set in
    // initTestCase; the others pair the buttons offered with the one pressed and the answer
    // expected back.
    QTest::newRow("empty title is the program's") << QString() << UserDialogs::Buttons::Ok
                                                  << int(QMessageBox::Ok) << u"Tessera"_s
                                                  << UserDialogs::Answer::Ok;
    QTest::newRow("yes") << u"Delete Record..."_s << UserDialogs::Buttons::YesNo << int(QMessageBox::Yes)
                         << u"Delete Record..."_s << UserDialogs::Answer::Yes;
    QTest::newRow("no") << u"Delete Record..."_s << UserDialogs::Buttons::YesNo << int(QMessageBox::No)
                        << u"Delete Record..."_s << UserDialogs::Answer::No;
    QTest::newRow("cancel") << u"Save?"_s << UserDialogs::Buttons::YesNoCancel << int(QMessageBox::Cancel)
                            << u"Save?"_s << UserDialogs::Answer::Cancel;
}

void TestQtUserDialogs::messageBox()
{
    QFETCH(QString, title);
    QFETCH(UserDialogs::Buttons, buttons);
    QFETCH(int, press);
    QFETCH(QString, shownTitle);
    QFETCH(UserDialogs::Answer, answer);

    QString seenTitle;
    QString seenText;
    // Checks inside are returned as text rather than asserted, so the modal can still be closed
    // and the test fail afterwards.
    ModalDialog shown([&](QWidget *dialog) -> QString {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return u"the modal window is not a message box"_s;
        seenTitle = box->windowTitle();
        seenText = box->text();
        // press holds a QMessageBox::StandardButton as an int and is cast back to look up the
        // button.
        QAbstractButton *button = box->button(QMessageBox::StandardButton(press));
        if (!button)
            return u"the box has not the button to press"_s;
        button->click();
        return {};
    });

    QtUserDialogs dialogs;
    const UserDialogs::Answer given =
        dialogs.message(title, u"First line.\r\nSecond line."_s, UserDialogs::Icon::Warning, buttons);

    // The problem check comes first, so a mismatch inside the dialog is reported before the answer
    // comparisons.
    QVERIFY2(shown.problem().isEmpty(), qPrintable(shown.problem()));
    QCOMPARE(given, answer);
    QCOMPARE(seenTitle, shownTitle);
    // The program's CR LF line ends are shown as plain line ends.
    QCOMPARE(seenText, u"First line.\nSecond line."_s);
}

void TestQtUserDialogs::textEntry_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("typed");  // typed over the selection; empty: nothing typed
    QTest::addColumn<QString>("finish"); // "ok", "enter" or "cancel"
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("reply");

    QTest::newRow("short offer: caret at the end, OK") << u"1"_s << u"2"_s << u"ok"_s << QString() << u"12"_s;
    // Selection rule traced: 'Vehicle_Speed_quantity' has 22 characters, so the first 10,
    // 'Vehicle_Sp', stay and the remaining 12, 'eed_quantity', are selected. Typing 'rate'
    // replaces them, giving 'Vehicle_Sprate'. Offers of 10 characters or fewer get no selection,
    // and the typing is appended.
    QTest::newRow("long offer: from the 11th character on selected")
        << u"Vehicle_Speed_quantity"_s << u"rate"_s << u"enter"_s << u"eed_quantity"_s << u"Vehicle_Sprate"_s;
    // Cancel returns the offer unchanged even though X was typed into the box.
    QTest::newRow("cancel gives the offer back") << u"AAAA_New"_s << u"X"_s << u"cancel"_s << QString() << u"AAAA_New"_s;
}

void TestQtUserDialogs::textEntry()
{
    QFETCH(QString, offered);
    QFETCH(QString, typed);
    QFETCH(QString, finish);
    QFETCH(QString, selected);
    QFETCH(QString, reply);

    QString seenSelection;
    QString seenLength;
    QString seenQuestion;
    QString seenCaption;
    // Reads the caption, question and selection before typing and the length label after it, then
    // ends the dialog the way the row names.
    ModalDialog shown([&](QWidget *dialog) -> QString {
        seenCaption = dialog->windowTitle();
        auto *entry = dialog->findChild<QLineEdit *>(u"txEntry"_s);
        auto *question = dialog->findChild<QLabel *>(u"labelTwo"_s);
        auto *length = dialog->findChild<QLabel *>(u"txLen"_s);
        auto *ok = dialog->findChild<QPushButton *>(u"OKButton"_s);
        auto *cancel = dialog->findChild<QPushButton *>(u"CancelButton"_s);
        if (!entry || !question || !length || !ok || !cancel)
            return u"a control of the text-entry dialog is missing"_s;
        seenSelection = entry->selectedText();
        seenQuestion = question->text();
        QTest::keyClicks(entry, typed);
        seenLength = length->text();
        if (finish == u"ok"_s)
            ok->click();
        else if (finish == u"enter"_s)
            QTest::keyClick(entry, Qt::Key_Return);
        else
            cancel->click();
        return {};
    });

    QtUserDialogs dialogs;
    const QString given = dialogs.textEntry({u"Creating new entries..."_s, QString(),
                                             u"How many new records do you wish to create?"_s, QString(), QString(),
                                             offered});
    QVERIFY2(shown.problem().isEmpty(), qPrintable(shown.problem()));
    QCOMPARE(given, reply);
    QCOMPARE(seenCaption, u"Creating new entries..."_s);
    QCOMPARE(seenQuestion, u"How many new records do you wish to create?"_s);
    QCOMPARE(seenSelection, selected);
    // Expected box content follows the selection rule: 'Vehicle_Sp' plus 'rate' gives 14
    // characters, '1' plus '2' gives 2, and 'AAAA_New' plus 'X' gives 9, because the length is
    // read before Cancel is pressed.
    const QString inBox = offered.size() > 10 ? offered.left(10) + typed : offered + typed;
    QCOMPARE(seenLength, QString::number(inBox.size()));
}

void TestQtUserDialogs::wrongDialogFailsWithoutHanging()
{
    // What a failed check inside the dialog leads to: the box is closed, the code that showed
    // it goes on, and the problem is there to fail the test.
    ModalDialog shown([](QWidget *) { return u"planted problem"_s; });
    QtUserDialogs dialogs;
    const UserDialogs::Answer given =
        dialogs.message(u"Delete Record..."_s, u"Sure?"_s, UserDialogs::Icon::Question, UserDialogs::Buttons::YesNo);
    QCOMPARE(shown.problem(), u"planted problem"_s);
    // With the box closed by the failed check, a Yes/No message yields No.
    QCOMPARE(given, UserDialogs::Answer::No);
    QVERIFY(!QApplication::activeModalWidget());

    // A ModalDialog whose callback never ran reports that as its problem, so a dialog that was
    // expected but never opened also fails a test.
    const ModalDialog never([](QWidget *) { return QString(); });
    QCOMPARE(never.problem(), u"no modal dialog was shown"_s);
}

void TestQtUserDialogs::shellRequestsGoTheirOwnRoad()
{
    QTemporaryDir dir;
    const QString tags = dir.filePath(u"Tags.txt"_s);
    const QString ravel = dir.filePath(u"ravel"_s);
    // Both files get run permission, so only the call used decides which road a request takes.
    for (const QString &path : {tags, ravel}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
    RecordingLauncher launcher;
    QtUserDialogs dialogs;
    // startDoc goes to the launcher's views and startProgram to its starts, each by full path in
    // the given folder with no arguments; both are expected to return 42.
    QCOMPARE(dialogs.startDoc(u"Tags.txt"_s, dir.path()), 42);
    QCOMPARE(dialogs.startProgram(u"ravel"_s, dir.path()), 42);
    QCOMPARE(launcher.views, (QList<RecordingLauncher::Call>{{tags, {}, dir.path()}}));
    QCOMPARE(launcher.starts, (QList<RecordingLauncher::Call>{{ravel, {}, dir.path()}}));
}

#include "TestMain.h"
// The moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
TESSERA_TEST_MAIN(TestQtUserDialogs)
#include "tst_qtuserdialogs.moc"
