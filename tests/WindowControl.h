#pragma once

#include <QString>
#include <QWidget>

namespace tessera::testing {

// A control of a window by its name; a missing one stops the test program.
template <class W>
W *child(QWidget *window, const QString &name)
{
    W *w = window->findChild<W *>(name);
    if (!w)
        qFatal("control missing: %s", qPrintable(name));
    return w;
}

} // namespace tessera::testing
