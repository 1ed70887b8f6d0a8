/*
 * Writes the command line's messages to standard error. A box's title and text go on one line with
 * line breaks flattened, and questions are answered at once.
 */
#include "StderrHost.h"


namespace tessera::editor {

using namespace Qt::StringLiterals;

void StderrHost::showMainDetails(const QString &text)
{
    printToStderr(text.trimmed());
}

UserDialogs::Answer StderrHost::message(const QString &title, const QString &text, Icon, Buttons buttons)
{
    QString flat = text;
    flat.replace(u"\r\n"_s, u" "_s);
    printToStderr(title + u": "_s + flat.simplified());
    // Yes/No questions get Yes so an unattended run goes on; all other boxes get Ok.
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

} // namespace tessera::editor
