#include "ScratchFiles.h"

#include "Cp1252.h"
#include "ProgramFolder.h"
#include "RecordFields.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tessera::editor {

using namespace Qt::StringLiterals;

namespace {

const QString kLineEnd = u"\r\n"_s;

// A box's text may hold bare line feeds (pasted text, Linux editors): the file gets CR LF
// throughout.
QString withCrLf(const QString &text)
{
    static const QRegularExpression lineEnds(u"\r\n|\r|\n"_s);
    QString result = text;
    return result.replace(lineEnds, kLineEnd);
}

QString header(const QDateTime &now, const QString &copyLine)
{
    return u"This is a temp file created on "_s + GeneralDateText(now) + kLineEnd
        + u"When you are done with editing it,"_s + kLineEnd + copyLine + kLineEnd + kLineEnd + kLineEnd;
}

} // namespace

QString ScrapAsnText(const QDateTime &now, const QString &asnName, const QString &dataType, const QString &body)
{
    return header(now, u"copy and paste the bottom portion it back into Tessera"_s) + asnName + u" ::= "_s
        + dataType + u" "_s + kLineEnd + kLineEnd + u"______________"_s + kLineEnd + kLineEnd + withCrLf(body)
        + kLineEnd;
}

QString ScrapFieldText(const QDateTime &now, const QString &text, const QString &fieldName)
{
    return header(now, u"copy and paste the bottom portion of it back into Tessera"_s) + u"Taken from the "_s
        + fieldName + u" field"_s + kLineEnd + u"______________"_s + kLineEnd + kLineEnd + withCrLf(text) + kLineEnd;
}

QString WriteScratchFile(const QString &fileName, const QString &text, QString *error)
{
    const QString path = QDir(writableFolder()).filePath(fileName);
    QFile file(path);
    // The old file goes first, so that a file the steward made read-only is replaced too.
    if (file.exists() && !file.remove()) {
        *error = file.errorString();
        return {};
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return {};
    }
    const QByteArray bytes = cp1252::encode(text);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        file.close();
        file.remove(); // half a scratch file would be taken for the whole text
        return {};
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return {};
    }
    return path;
}

} // namespace tessera::editor
