#pragma once

#include "UserDialogs.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace tessera {

// A UserDialogs that shows nothing: it records every request and gives scripted answers.
// Unscripted questions get the first button's answer (Ok or Yes); unscripted file dialogs
// are cancelled.
class RecordingDialogs : public UserDialogs {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    Answer message(const QString &title, const QString &text, Icon icon,
                   Buttons buttons) override;
    QString openFileName(const QString &title, const QString &startFolder,
                         const QString &filter, const QString &selectedFilter) override;
    QString saveFileName(const QString &title, const QString &startFolder,
                         const QString &filter, const QString &selectedFilter) override;
    QString textEntry(const TextEntry &request) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;
    void beep() override;
    int startDoc(const QString &file, const QString &workingFolder) override;
    int startProgram(const QString &program, const QString &workingFolder) override;

    void queueAnswer(Answer answer) { m_answers.enqueue(answer); }
    void queueFileName(const QString &path) { m_fileNames.enqueue(path); }
    // The next text-entry replies; an unscripted one answers with the offered text.
    void queueTextReply(const QString &reply) { m_textReplies.enqueue(reply); }
    QList<TextEntry> textEntries;
    // The result code of the next shell calls; 42 (success) unless set.
    int shellResult = 42;

    QList<Shown> messages;
    // Called as each message box is shown, while the caller waits for it: a test can look
    // at the window at that moment.
    std::function<void(const Shown &)> whileShown;
    struct FileRequest {
        QString title;
        QString startFolder;
        QString filter;
        QString selectedFilter;
    };
    QList<FileRequest> fileRequests;
    QStringList clipboardWrites;
    int beeps = 0;
    struct ShellCall {
        QString file;
        QString workingFolder;
        bool program = false; // started as a program (startProgram), not shown (startDoc)
    };
    QList<ShellCall> shellCalls;

private:
    QQueue<Answer> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<QString> m_textReplies;
    QString m_clipboard;
};

} // namespace tessera
