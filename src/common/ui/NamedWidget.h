#pragma once

#include <QPushButton>
#include <QString>

namespace tessera {

// A control carries the name the code and the tests find it by, and its tooltip when it has one.
template <class Widget>
Widget *named(Widget *widget, const QString &name, const QString &tooltip = {})
{
    widget->setObjectName(name);
    if (!tooltip.isEmpty())
        widget->setToolTip(tooltip);
    return widget;
}

// A command button of a window: named, and never the default button that Return presses,
// so that Return in a text box does not run a command.
inline QPushButton *commandButton(const QString &name, const QString &caption, const QString &tooltip = {})
{
    auto *button = named(new QPushButton(caption), name, tooltip);
    button->setAutoDefault(false);
    return button;
}

} // namespace tessera
