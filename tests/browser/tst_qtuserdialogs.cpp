#include "QtUserDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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

QTEST_MAIN(TestQtUserDialogs)
#include "tst_qtuserdialogs.moc"
