#pragma once

#include <QFont>
#include <QStringList>

namespace tessera {

// The monospace families tried for the "Courier New" look of the result, ASN.1 and XML
// texts, best first: the real one, its metric twin, then the faces Debian desktops ship.
QStringList fixedPitchFamilies();

// The first of `families` that is really installed and really fixed-pitch; else any
// installed fixed-pitch family; else the platform's fixed font. A name is never trusted on
// its own: fontconfig answers "Courier New" with whatever face it likes best, and some
// faces that look fixed are reported as proportional.
QFont chooseFixedPitchFont(const QStringList &families);

// chooseFixedPitchFont(fixedPitchFamilies()).
QFont fixedPitchFont();

// Whether the font that `font` resolves to is fixed-pitch, by Qt's word and by its widths.
bool isFixedPitch(const QFont &font);

} // namespace tessera
