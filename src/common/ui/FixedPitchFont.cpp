#include "FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace tessera {

namespace {

// "Nimbus Mono PS [UKWN]": Qt adds the foundry when two foundries share a family.
QString withoutFoundry(const QString &family)
{
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

// The font of `family` when that family is what Qt really resolves it to and it is
// fixed-pitch.
bool isInstalledFixedPitch(const QString &family, QFont *font)
{
    // No style hint: a TypeWriter hint lets fontconfig substitute its "monospace" choice,
    // and the family check below must see the named face or nothing.
    const QFont candidate(family);
    const QFontInfo info(candidate);
    if (withoutFoundry(info.family()).compare(family, Qt::CaseInsensitive) != 0)
        return false;
    if (!isFixedPitch(candidate))
        return false;
    *font = candidate;
    return true;
}

} // namespace

QStringList fixedPitchFamilies()
{
    return {QStringLiteral("Courier New"),     QStringLiteral("Liberation Mono"),
            QStringLiteral("Cousine"),         QStringLiteral("DejaVu Sans Mono"),
            QStringLiteral("Noto Sans Mono"),  QStringLiteral("Nimbus Mono PS"),
            QStringLiteral("FreeMono")};
}

bool isFixedPitch(const QFont &font)
{
    if (!QFontInfo(font).fixedPitch())
        return false;
    // Qt's flag comes from the font's own tables, which some faces get wrong: measure.
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii"))
               == metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW"))
        && metrics.horizontalAdvance(QStringLiteral(".........."))
               == metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
}

QFont chooseFixedPitchFont(const QStringList &families)
{
    QFont font;
    for (const QString &family : families) {
        if (isInstalledFixedPitch(family, &font))
            return font;
    }
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : installed) {
        if (QFontDatabase::isFixedPitch(family) && isInstalledFixedPitch(withoutFoundry(family), &font))
            return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QFont fixedPitchFont()
{
    return chooseFixedPitchFont(fixedPitchFamilies());
}

} // namespace tessera
