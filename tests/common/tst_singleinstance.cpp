/*
 * Tests the guard that lets only one copy run, keyed by a lock file path. A claim succeeds while
 * no live copy holds the lock. A second claim on the same path is refused with one Ok message with
 * an empty title. The data rows put unusable things where the lock goes and check two things.
 * First, whether the program still starts, and whether a message appears. Second, in the rows
 * where the lock is taken over, whether the lock is really held afterwards: a further claim must
 * be refused.
 */
#include "RecordingDialogs.h"
#include "SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;
using namespace Qt::StringLiterals;

// The single-running-copy guard when its lock file is in the way: only a lock that a running
// copy really holds keeps the program out, with its message.
class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondCopyIsRefused();
    void unusableLockFile_data();
    void unusableLockFile();
};

void TestSingleInstance::secondCopyIsRefused()
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(u"tessera.lock"_s);
    RecordingDialogs dialogs;
    // Both guards live in the same process; the second one is refused while the first is still
    // alive.
    SingleInstance first(u"Tessera"_s, lock);
    QVERIFY(first.claim(dialogs));
    SingleInstance second(u"Tessera"_s, lock);
    QVERIFY(!second.claim(dialogs));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().title, QString());
    QCOMPARE(dialogs.messages.first().text, u"Please do not try and run more than one copy of Tessera at a time."_s);
    QCOMPARE(dialogs.messages.first().buttons, UserDialogs::Buttons::Ok);
}

void TestSingleInstance::unusableLockFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("lockTaken"); // the lock file is ours afterwards

    // A lock that cannot be made does not keep the program from starting, but afterwards no lock
    // is held.
    QTest::newRow("its folder cannot be made (a file is in the way)") << u"parent is a file"_s << true << false;
    QTest::newRow("a folder where the lock file goes") << u"folder"_s << true << false;
    // Files last modified an hour ago are taken as leftovers, whether empty or unreadable. They
    // are taken over and held.
    QTest::newRow("left empty by a crash") << u"old empty"_s << true << true;
    QTest::newRow("unreadable garbage from long ago") << u"old garbage"_s << true << true;
    // A copy that is starting has its lock open but not yet written.
    QTest::newRow("empty, just being written") << u"new empty"_s << false << false;
}

void TestSingleInstance::unusableLockFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, starts);
    QFETCH(bool, lockTaken);

    QTemporaryDir dir;
    QString lock = dir.filePath(u"tessera.lock"_s);
    if (kind == u"parent is a file"_s) {
        // A plain file named "run" stands where the lock's folder would have to be made.
        QFile blocker(dir.filePath(u"run"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        lock = dir.filePath(u"run/tessera.lock"_s);
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"tessera.lock"_s));
    } else {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind.endsWith(u"garbage"_s))
            file.write("\x01\x02not a lock\n");
        // Flushed before the time is set, since a later write would move the modification time
        // back to now. The file closes at the end of this block, before `claim` runs.
        QVERIFY(file.flush());
        // Only the "old" rows are dated an hour back. "new empty" keeps its current time, and that
        // age is its only difference from "old empty".
        if (kind.startsWith(u"old"_s))
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    RecordingDialogs dialogs;
    SingleInstance instance(u"Tessera"_s, lock);
    QCOMPARE(instance.claim(dialogs), starts);
    if (starts) {
        QVERIFY(dialogs.messages.isEmpty());
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text, u"Please do not try and run more than one copy of Tessera at a time."_s);
    }
    if (lockTaken) {
        // The cleared lock is really held again: a second copy is refused.
        RecordingDialogs secondDialogs;
        SingleInstance second(u"Tessera"_s, lock);
        // The taken-over lock behaves like a live one: the next copy is refused and shown the
        // message.
        QVERIFY(!second.claim(secondDialogs));
        QCOMPARE(secondDialogs.messages.size(), 1);
    }
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
