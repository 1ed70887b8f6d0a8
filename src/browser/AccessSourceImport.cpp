/*
 * Asks the steward whether and where to import a Microsoft Access database into a new registry
 * file, then runs the import under a progress window. accessFileCheck only words the question. Yes
 * takes the offered name and asks again before replacing an existing file. No opens a save dialog,
 * and Cancel stops. Every cancellation leaves a log line and an empty registryFile. After the
 * import, registryFile is set only when the import reports no error.
 */
#include "AccessSourceImport.h"

#include "AccessFileCheck.h"
#include "AccessImport.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace tessera::browser {

namespace {
const QString kLineEnd = u"\r\n"_s;
const QString kTitle = u"Import an Access database... "_s;
} // namespace

QString offeredRegistryFile(const QString &accessFile)
{
    const QFileInfo info(accessFile);
    // completeBaseName drops only the last suffix, so "/data/sample.v2.mdb" is offered as
    // "/data/sample.v2-registry.mdb".
    return info.absolutePath() + u'/' + info.completeBaseName() + u"-registry.mdb"_s;
}

AccessSourceImport importAccessSource(UserDialogs &dialogs, QWidget *owner, const QString &accessFile)
{
    AccessSourceImport outcome;
    const import::AccessFileCheck check = import::accessFileCheck(accessFile);
    const QString shown = QDir::toNativeSeparators(accessFile);
    QString target = offeredRegistryFile(accessFile);
    // A file that the check does not recognise as Access is still called a Microsoft Access
    // database, only without a format name.
    const QString format = check.format == import::AccessFormat::NotAccess
        ? u"Microsoft Access"_s
        : u"Microsoft Access "_s + import::accessFormatName(check.format);
    // Yes keeps the offered name, No leads to the save dialog, and Cancel ends with only a log
    // line.
    const UserDialogs::Answer answer = dialogs.message(
        kTitle,
        u"The file you have selected: "_s + kLineEnd + shown + kLineEnd + u"is a "_s + format
            + u" database, not a registry file.  "_s + kLineEnd + kLineEnd
            + u"Import it into a new registry file? The Access file itself is not changed."_s + kLineEnd + kLineEnd
            + u"Yes: import into "_s + QDir::toNativeSeparators(target) + kLineEnd
            + u"No: choose the name of the new registry file"_s + kLineEnd + u"Cancel: open nothing"_s,
        UserDialogs::Icon::Question, UserDialogs::Buttons::YesNoCancel);
    if (answer == UserDialogs::Answer::Cancel) {
        outcome.log.append(u"... import canceled."_s);
        return outcome;
    }
    // A name picked in the save dialog has been confirmed there when it exists.
    bool replace = answer == UserDialogs::Answer::No;
    if (answer == UserDialogs::Answer::No) {
        // The save dialog starts in the offered file's folder. An empty name means the steward
        // closed it without choosing.
        target = dialogs.saveFileName(u"Save the imported registry as... "_s, QFileInfo(target).absolutePath(),
                                      u"All Files (*);;Access Files (*.mdb)"_s, u"Access Files (*.mdb)"_s);
        if (target.isEmpty()) {
            outcome.log.append(u"... import canceled."_s);
            return outcome;
        }
    } else if (QFileInfo::exists(target)) {
        const UserDialogs::Answer again = dialogs.message(
            kTitle,
            u"The file "_s + QDir::toNativeSeparators(target) + u" exists.  "_s + kLineEnd + kLineEnd
                + u"Replace it with the imported registry?"_s,
            UserDialogs::Icon::Warning, UserDialogs::Buttons::YesNo);
        if (again != UserDialogs::Answer::Yes) {
            outcome.log.append(u"... import canceled; the existing file is kept."_s);
            return outcome;
        }
        // The import may overwrite the file only after this confirmation.
        replace = true;
    }

    // The window appears only when the import takes a while.
    QProgressDialog progress(u"Importing "_s + QFileInfo(accessFile).fileName() + u"..."_s, QString(), 0, 100, owner);
    progress.setObjectName(u"dlgImportProgress"_s);
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(700);
    // The window is at least fifty 'x' widths wide, so the label with the file name is not
    // cramped.
    progress.setMinimumWidth(progress.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    // With auto-close off, reaching 100 does not hide the dialog. It is closed explicitly once the
    // import returns.
    progress.setAutoClose(false);
    progress.setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const import::AccessReadResult result =
        import::importAccessFile(accessFile, target, replace, [&progress](qint64 done, qint64 total) {
            // The percentage is computed in qint64. For example, done 30 of total 120 gives 25. A
            // total of zero or less shows 100 rather than dividing by zero.
            progress.setValue(total > 0 ? static_cast<int>(done * 100 / total) : 100);
        });
    QApplication::restoreOverrideCursor();
    progress.close();

    // The outcome's log is replaced by the import's own log.
    outcome.log = result.log;
    // On failure the error is shown and logged, and registryFile stays empty, so the caller opens
    // nothing.
    if (!result.error.isEmpty()) {
        dialogs.message(kTitle, result.error, UserDialogs::Icon::Critical);
        outcome.log.append(result.error);
        return outcome;
    }
    outcome.registryFile = target;
    return outcome;
}

} // namespace tessera::browser
