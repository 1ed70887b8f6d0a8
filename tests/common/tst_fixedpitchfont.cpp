/*
 * Checks that the fixed-pitch font chooser always ends on a face that is really fixed pitch. It
 * tries four family lists: the program's own list, names that are not installed, an empty list,
 * and a proportional face named first. Each chosen font is judged twice: by the face Qt actually
 * resolves, and by glyph widths. Other tests check that an installed mono family named second is
 * used as named. They also check that `fixedPitchFont()` agrees with choosing from
 * `fixedPitchFamilies()`, and that `isFixedPitch` tells a proportional face from a mono one.
 */
#include "FixedPitchFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

using namespace tessera;
using namespace Qt::StringLiterals;

// Runs as it is and again under a font set-up where "Courier New" and "monospace" give a
// proportional face (tst_fixedpitchfont_proportional_courier): the choice must hold in both.
class TestFixedPitchFont : public QObject {
    Q_OBJECT

private slots:
    void chosenFontIsFixedPitch_data();
    void chosenFontIsFixedPitch();
    void namedFamilyMustBeTheFaceShown();
    void proportionalFaceIsNotFixedPitch();
};

void TestFixedPitchFont::chosenFontIsFixedPitch_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::newRow("the program's list") << fixedPitchFamilies();
    QTest::newRow("no family of the list is installed")
        << QStringList{u"Tessera No Such Mono"_s, u"Tessera Neither Mono"_s};
    QTest::newRow("an empty list") << QStringList();
    // DejaVu Sans is proportional, so naming it first must not make it the choice; the chooser has
    // to go past it.
    QTest::newRow("a proportional face named first") << QStringList{u"DejaVu Sans"_s, u"Tessera No Such Mono"_s};
}

void TestFixedPitchFont::chosenFontIsFixedPitch()
{
    QFETCH(QStringList, families);
    const QFont font = chooseFixedPitchFont(families);
    const QFontInfo info(font);
    // QFontInfo reports the face the font resolves to, not the family asked for. On failure, the
    // message prints that resolved family.
    QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    const QFontMetrics metrics(font);
    // Ten narrow letters and ten wide letters take the same advance only in a monospaced face.
    QCOMPARE(metrics.horizontalAdvance(u"iiiiiiiiii"_s), metrics.horizontalAdvance(u"WWWWWWWWWW"_s));
    QVERIFY(isFixedPitch(font));
}

void TestFixedPitchFont::namedFamilyMustBeTheFaceShown()
{
    // fonts-dejavu-core comes with the program (scripts/install-deps).
    const QFont font = chooseFixedPitchFont({u"Tessera No Such Mono"_s, u"DejaVu Sans Mono"_s});
    // The first name is not installed, so the face actually shown has to be the second family,
    // under its own name.
    QCOMPARE(QFontInfo(font).family(), u"DejaVu Sans Mono"_s);
    // `fixedPitchFont()` must land on the same family as choosing from the program's list.
    QCOMPARE(fixedPitchFont().family(), chooseFixedPitchFont(fixedPitchFamilies()).family());
}

void TestFixedPitchFont::proportionalFaceIsNotFixedPitch()
{
    // `isFixedPitch` judges the face a `QFont` resolves to. The DejaVu pair gives one false and
    // one true result.
    QVERIFY(!isFixedPitch(QFont(u"DejaVu Sans"_s)));
    QVERIFY(isFixedPitch(QFont(u"DejaVu Sans Mono"_s)));
}

#include "TestMain.h"
TESSERA_TEST_MAIN(TestFixedPitchFont)
#include "tst_fixedpitchfont.moc"
