/*
 * Implements UserDialogs with Qt widgets: message boxes, file choosers, the StringInputDialog, the
 * system clipboard, the beep and the shell calls. Every dialog is parented to owner(), which is
 * the widget set through the constructor or setOwner while that widget still exists, and otherwise
 * the active window. Message texts lose their carriage returns and are shown as plain text, and an
 * empty title is replaced by the program's title.
 */
#include "QtUserDialogs.h"

#include "Shell.h"
#include "StringInputDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace tessera {

namespace {

// The desktop display name when the application set one, else the bare application name.
QString programTitle()
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

// "Line one\r\nLine two" becomes "Line one\nLine two"; lone carriage returns go too.
QString withoutCarriageReturns(QString text)
{
    return text.remove(QLatin1Char('\r'));
}

QMessageBox::Icon boxIcon(UserDialogs::Icon icon)
{
    switch (icon) {
    case UserDialogs::Icon::Information:
        return QMessageBox::Information;
    case UserDialogs::Icon::Warning:
        return QMessageBox::Warning;
    case UserDialogs::Icon::Critical:
        return QMessageBox::Critical;
    case UserDialogs::Icon::Question:
        return QMessageBox::Question;
    case UserDialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(UserDialogs::Buttons buttons)
{
    switch (buttons) {
    case UserDialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case UserDialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case UserDialogs::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case UserDialogs::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

QWidget *QtUserDialogs::owner() const
{
    // The QPointer turns null once the owner widget is destroyed, so a dialog never gets a dead
    // parent. The active window can itself be null, and then the dialog has no parent.
    return m_owner ? m_owner.data() : QApplication::activeWindow();
}

UserDialogs::Answer QtUserDialogs::message(const QString &title, const QString &text, Icon icon,
                                           Buttons buttons)
{
    QMessageBox box(boxIcon(icon), title.isEmpty() ? programTitle() : title,
                    withoutCarriageReturns(text), boxButtons(buttons), owner());
    // Plain text keeps a message containing '<' from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    // The first button is the default, as in the message boxes the stewards know.
    box.setDefaultButton(buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel
                             ? QMessageBox::Yes
                             : QMessageBox::Ok);
    // Only Yes, No and Cancel are mapped here; Ok and any other result fall through to the answer
    // below.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // A box closed without a button gives its mildest answer.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString QtUserDialogs::openFileName(const QString &title, const QString &startFolder,
                                    const QString &filter, const QString &selectedFilter)
{
    // Qt writes the filter the person picked back through this pointer, so it needs a writable
    // copy of the const argument; the picked filter is not passed on.
    QString chosenFilter = selectedFilter;
    return QFileDialog::getOpenFileName(owner(), title, startFolder, filter, &chosenFilter);
}

QString QtUserDialogs::saveFileName(const QString &title, const QString &startFolder,
                                    const QString &filter, const QString &selectedFilter)
{
    QString chosenFilter = selectedFilter;
    return QFileDialog::getSaveFileName(owner(), title, startFolder, filter, &chosenFilter);
}

void QtUserDialogs::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtUserDialogs::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtUserDialogs::beep()
{
    QApplication::beep();
}

QString QtUserDialogs::textEntry(const TextEntry &request)
{
    // The dialog lives only for this call; its reply is the offered text unless OK or Enter
    // accepted it.
    StringInputDialog dialog(request, owner());
    dialog.exec();
    return dialog.reply();
}

int QtUserDialogs::startDoc(const QString &file, const QString &workingFolder)
{
    return shell::open(file, workingFolder);
}

int QtUserDialogs::startProgram(const QString &program, const QString &workingFolder)
{
    // No arguments are passed to the program, only its path and working folder.
    return shell::startProgram(program, {}, workingFolder);
}

} // namespace tessera
