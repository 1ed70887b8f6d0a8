#pragma once

#include <QString>
#include <QStringList>

namespace tessera {

// Everything a window asks of the person or of the desktop goes through this interface:
// message boxes, questions, file dialogs, the text-entry dialog, the clipboard and the shell.
// The windows receive one; tests hand them a scripted one (RecordingDialogs).
class UserDialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~UserDialogs() = default;

    // A modal message box. An empty title means the program's own title.
    virtual Answer message(const QString &title, const QString &text, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;

    // A file chooser. `filter` is in Qt form ("Access Files (*.mdb);;All Files (*)");
    // `selectedFilter` names the entry shown first. Returns the chosen path, or an empty
    // text when the person cancelled.
    virtual QString openFileName(const QString &title, const QString &startFolder,
                                 const QString &filter, const QString &selectedFilter) = 0;
    virtual QString saveFileName(const QString &title, const QString &startFolder,
                                 const QString &filter, const QString &selectedFilter) = 0;

    // The small text-entry dialog: a caption, four labels (the second one asks the
    // question) and an entry box that starts with `offered`. Returns the text of the box
    // when the person presses OK (or Enter), and `offered` when they cancel.
    struct TextEntry {
        QString caption;
        QString labelOne;
        QString labelTwo;
        QString labelThree;
        QString labelFour;
        QString offered;
    };
    virtual QString textEntry(const TextEntry &request) = 0;

    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() = 0;

    virtual void beep() = 0;

    // The shell's "Open" on a document or folder with a working folder (StartDoc): it is
    // shown with the desktop's viewer, never run. The result code of shell::open, above 32
    // for success.
    virtual int startDoc(const QString &file, const QString &workingFolder) = 0;

    // Starts a program (a companion program, a program the options or the desktop name):
    // the result code of shell::startProgram, above 32 for success.
    virtual int startProgram(const QString &program, const QString &workingFolder) = 0;
};

} // namespace tessera
