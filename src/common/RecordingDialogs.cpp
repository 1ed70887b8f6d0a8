/*
 * Adds each dialog, clipboard and shell request to the public lists, then answers from the
 * scripted queues in order. When a queue is empty, the request gets a default answer instead.
 */
#include "RecordingDialogs.h"

namespace tessera {

UserDialogs::Answer RecordingDialogs::message(const QString &title, const QString &text,
                                              Icon icon, Buttons buttons)
{
    messages.append({title, text, icon, buttons});
    // whileShown runs before an answer is taken, so it sees the message already appended and the
    // answer queue not yet advanced.
    if (whileShown)
        whileShown(messages.last());
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // An unscripted message gets Yes for question boxes and Ok for the rest; for example, a
    // YesNoCancel box with no queued answer gives Yes.
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::Ok:
    case Buttons::OkCancel:
        break;
    }
    return Answer::Ok;
}

QString RecordingDialogs::openFileName(const QString &title, const QString &startFolder,
                                       const QString &filter, const QString &selectedFilter)
{
    fileRequests.append({title, startFolder, filter, selectedFilter});
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString RecordingDialogs::saveFileName(const QString &title, const QString &startFolder,
                                       const QString &filter, const QString &selectedFilter)
{
    // Save dialogs share the open dialog's record list and file-name queue, so one queued name
    // answers whichever dialog comes first.
    return openFileName(title, startFolder, filter, selectedFilter);
}

QString RecordingDialogs::textEntry(const TextEntry &request)
{
    textEntries.append(request);
    return m_textReplies.isEmpty() ? request.offered : m_textReplies.dequeue();
}

void RecordingDialogs::setClipboardText(const QString &text)
{
    clipboardWrites.append(text);
    // The last text written is what clipboardText gives back; nothing reaches the real clipboard.
    m_clipboard = text;
}

QString RecordingDialogs::clipboardText()
{
    return m_clipboard;
}

void RecordingDialogs::beep()
{
    ++beeps;
}

int RecordingDialogs::startDoc(const QString &file, const QString &workingFolder)
{
    shellCalls.append({file, workingFolder, false});
    return shellResult;
}

int RecordingDialogs::startProgram(const QString &program, const QString &workingFolder)
{
    shellCalls.append({program, workingFolder, true});
    return shellResult;
}

} // namespace tessera
