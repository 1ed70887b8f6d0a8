#pragma once

#include "EditableValues.h"

#include <QString>

namespace tessera {
class UserDialogs;
}

namespace tessera::asn {

// Everything the conversion shows or asks goes through this interface: the XML editor
// window implements it with its controls; RecordingHost records for tests and the command.
class ConversionHost {
public:
    enum class Label { Element, Type, Links, MinMax, State };

    // The text-entry dialog with its caption and four label lines; `offered` is the text
    // shown for editing. Returns the answer (the offered text when cancelled).
    struct TextRequest {
        QString caption;
        QString labelOne;
        QString labelTwo;
        QString labelThree;
        QString labelFour;
        QString offered;
    };

    virtual ~ConversionHost() = default;

    virtual void showStatus(const QString &text) = 0; // the whole status text
    virtual void showLabel(Label label, const QString &text) = 0;
    virtual void showRecordCounter(const QString &text) = 0;
    // The record scroll bar's maximum, and whether it and the reset button are visible.
    virtual void showRecordScroll(int maximum, bool visible) = 0;
    virtual void showValues(const EditableValues &values) = 0;
    virtual void showXmlText(const QString &text) = 0; // interim build results
    virtual void showTimestamp(const QString &text) = 0;
    // The main window's details panel (the ITIS file message goes there).
    virtual void showMainDetails(const QString &text) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void repaint() = 0;
    // The window's own effects at the end of a parse and of a build (Revert, Always Save,
    // Build up XML, auto-update, Browser).
    virtual void parseFinished() = 0;
    virtual void buildFinished() = 0;

    virtual UserDialogs &dialogs() = 0; // message boxes, clipboard, beep
    virtual QString askText(const TextRequest &request) = 0;
};

} // namespace tessera::asn
