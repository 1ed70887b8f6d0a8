#include "QtUserDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tessera;
using namespace Qt::StringLiterals;

class TestQtUserDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(u"Tessera"_s); }
    void messageBox_data();
    void messageBox();
    void textEntry_data();
    void textEntry();
};

void TestQtUserDialogs::messageBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<UserDialogs::Buttons>("buttons");
    QTest::addColumn<int>("press"); // a QMessageBox::StandardButton
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<UserDialogs::Answer>("answer");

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
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        box->button(QMessageBox::StandardButton(press))->click();
    });

    QtUserDialogs dialogs;
    const UserDialogs::Answer given =
        dialogs.message(title, u"First line.\r\nSecond line."_s, UserDialogs::Icon::Warning, buttons);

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
    QTest::newRow("long offer: from the 11th character on selected")
        << u"Vehicle_Speed_quantity"_s << u"rate"_s << u"enter"_s << u"eed_quantity"_s << u"Vehicle_Sprate"_s;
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
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        seenCaption = dialog->windowTitle();
        auto *entry = dialog->findChild<QLineEdit *>(u"txEntry"_s);
        seenSelection = entry->selectedText();
        seenQuestion = dialog->findChild<QLabel *>(u"labelTwo"_s)->text();
        QTest::keyClicks(entry, typed);
        seenLength = dialog->findChild<QLabel *>(u"txLen"_s)->text();
        if (finish == u"ok"_s)
            dialog->findChild<QPushButton *>(u"OKButton"_s)->click();
        else if (finish == u"enter"_s)
            QTest::keyClick(entry, Qt::Key_Return);
        else
            dialog->findChild<QPushButton *>(u"CancelButton"_s)->click();
    });

    QtUserDialogs dialogs;
    const QString given = dialogs.textEntry({u"Creating new entries..."_s, QString(),
                                             u"How many new records do you wish to create?"_s, QString(), QString(),
                                             offered});
    QCOMPARE(given, reply);
    QCOMPARE(seenCaption, u"Creating new entries..."_s);
    QCOMPARE(seenQuestion, u"How many new records do you wish to create?"_s);
    QCOMPARE(seenSelection, selected);
    const QString inBox = offered.size() > 10 ? offered.left(10) + typed : offered + typed;
    QCOMPARE(seenLength, QString::number(inBox.size()));
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestQtUserDialogs)
#include "tst_qtuserdialogs.moc"
