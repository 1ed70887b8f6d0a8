/*
 * Turns the record editor's control texts into column values and writes them into the current row
 * inside one transaction. A database refusal becomes a SaveRefused that names the column being set
 * at that moment. The remaining helpers build what the editor shows: the body joined from its two
 * columns, dates in month/day/year form, the split of data-type text into keyword and body, and
 * the login name. SaveValues feeds StoreRecord; the other helpers stand alone.
 */
#include "RecordFields.h"

#include "DataSource.h"
#include "RegistryEntry.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QLocale>

#include <pwd.h>
#include <unistd.h>

namespace tessera::editor {

namespace col = registry::col;
using namespace Qt::StringLiterals;

// The body goes to ValidValueRule or MessageBody according to the kind, and the other column gets
// a Null value. StoreRecord skips that Null when the file lacks the column.
ColumnValues SaveValues(const RecordText &t)
{
    using registry::textForSave;
    const bool valueRule = registry::isValueRuleKind(t.kind);
    return {
        {col::FaddId, registry::blankTrimmedForSave(t.faddId)},
        {col::DataConceptIdentifier, registry::numberForSave(t.identifier)},
        {col::DataConceptVersion, registry::numberForSave(t.version)},
        {col::RegistrationStatus, textForSave(t.status)},
        {col::LastChangeDate, textForSave(t.lastChange)},
        {col::LastChangeUser, textForSave(t.lastChangeUser)},
        {col::StewardOrganizationName, textForSave(t.steward)},
        {col::DescriptiveName, textForSave(t.descriptiveName)},
        {col::SynonymousDescriptiveNameContext, textForSave(t.synonymousContext)},
        {col::Source, textForSave(t.source)},
        {col::DescriptiveNameContext, textForSave(t.descriptiveNameContext)},
        {col::ClassName, textForSave(t.className)},
        {col::ConfigurationBaseLine, textForSave(t.configurationBaseline)},
        {col::Definition, textForSave(t.definition)},
        {col::Asn1Name, textForSave(t.asnName)},
        {col::XmlTag, textForSave(t.xmlTag)},
        {col::DataType, textForSave(t.dataType)},
        {col::ValidValueRule, valueRule ? textForSave(t.body) : QVariant()},
        {col::MessageBody, valueRule ? QVariant() : textForSave(t.body)},
        {col::Keyword, textForSave(t.keywords)},
        {col::Formula, textForSave(t.formula)},
        {col::Remarks, textForSave(t.remarks)},
        {col::HarmonizationNotes, textForSave(t.harmonization)},
        {col::Units, textForSave(t.units)},
        {col::DataConceptType, textForSave(t.kind)},
        {col::User, textForSave(t.user)},
        {col::View, textForSave(t.view)},
        {col::ReferenceValueDomain, textForSave(t.referenceValueDomain)},
    };
}

void StoreRecord(db::DataSource &rows, const RecordText &text)
{
    const ColumnValues values = SaveValues(text);
    // Holds the name of the column being set, so a refusal from setValue reports that column.
    QString column;
    try {
        db::Transaction transaction(rows.connection());
        for (const auto &[name, value] : values) {
            column = name;
            // A file made elsewhere may lack a column; nothing is lost by not clearing it.
            if (value.isNull() && !rows.hasColumn(name))
                continue;
            rows.setValue(name, value);
        }
        // Cleared before update and commit, so a refusal at that stage reports an empty column,
        // meaning the row as a whole.
        column.clear();
        rows.update();
        transaction.commit();
    } catch (const db::DbException &e) {
        // Values taken before the refusal wait in the row; stored by the next move of the
        // list they would leave half a save behind.
        rows.cancelUpdate();
        throw SaveRefused{column, e.error()};
    }
}

// Example: a value-rule kind with rule "A" and message "B" gives "A B". With a Null rule and
// message "B" it gives " B", with a leading blank.
QString MergedBody(bool valueRuleKind, const QVariant &validValueRule, const QVariant &messageBody)
{
    const QVariant &own = valueRuleKind ? validValueRule : messageBody;
    const QVariant &other = valueRuleKind ? messageBody : validValueRule;
    QString body = own.isNull() ? QString() : own.toString();
    if (!other.isNull())
        body += u' ' + other.toString();
    return body;
}

QString GeneralDateText(const QDateTime &at)
{
    const QLocale c = QLocale::c();
    // The time must be exactly 00:00:00.000 for the date to be shown alone. Any other time gets
    // the 12-hour clock, e.g. 14:05:09 becomes "2:05:09 PM" after the date.
    if (at.time() == QTime(0, 0))
        return c.toString(at.date(), u"M/d/yyyy"_s);
    return c.toString(at, u"M/d/yyyy h:mm:ss AP"_s);
}

QString GeneralDateText(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    // Other variant types, and a QDateTime that is invalid, are read as text. The database form
    // "yyyy-MM-dd HH:mm:ss" is tried first, then ISO. Text that fits neither is shown unchanged.
    QDateTime at = stored.typeId() == QMetaType::QDateTime ? stored.toDateTime() : QDateTime();
    if (!at.isValid()) {
        const QString text = stored.toString();
        at = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
        if (!at.isValid())
            at = QDateTime::fromString(text, Qt::ISODate);
        if (!at.isValid())
            return text;
    }
    return GeneralDateText(at);
}

namespace {

// 1-based position of `needle` in `text` from `start` on, letter case ignored; 0 when absent.
qsizetype positionOf(const QString &text, const QString &needle, qsizetype start = 1)
{
    // An empty needle, or a start below 1, counts as not found.
    if (needle.isEmpty() || start < 1)
        return 0;
    const qsizetype found = text.indexOf(needle, start - 1, Qt::CaseInsensitive);
    return found < 0 ? 0 : found + 1;
}

QString withoutBlanks(const QString &text)
{
    QString result = text;
    // Only spaces are removed, so tabs or line breaks still break a match.
    result.remove(u' ');
    return result.trimmed().toUpper();
}

} // namespace

KeywordChoice ChooseKeyword(const QString &dataType, const QString &keyword, const QString &body, bool moveContent)
{
    KeywordChoice choice{keyword, body};
    if (!moveContent)
        return choice;
    QString rest = TrimBlanks(dataType);
    const QString kn = withoutBlanks(keyword);
    const QString tn = withoutBlanks(rest);
    // The keyword is searched for in the data type with blanks and case ignored. When it is not
    // found, or the keyword is empty, the whole old data type stays in rest and goes before the
    // body.
    qsizetype d = positionOf(tn, kn);
    if (!rest.isEmpty() && d > 0 && !keyword.isEmpty()) {
        const QString last = keyword.right(1);
        // Blanks inside the matched text push the keyword's real end further right. Example:
        // keyword "OCTET STRING" (12 characters, 11 without blanks) in "OCTET  STRING (SIZE(4))"
        // gives d 1 and p 13 (the "G"). Since 12 < 13, d becomes 2 and r becomes 13, leaving
        // "(SIZE(4))". For "INTEGER (0..255)" with keyword "INTEGER", d is 1 and p is 7, so r is 8
        // and "(0..255)" is left.
        const qsizetype p = positionOf(rest, last, keyword.size());
        if (kn.size() + d < p)
            d = p - kn.size();
        const qsizetype r = d + kn.size();
        rest = rest.size() - r < 1 ? QString() : TrimBlanks(rest.right(rest.size() - r));
    }
    // Whatever is left goes on its own line above the existing body. When nothing is left, the
    // body is unchanged.
    if (!TrimSmart(rest).isEmpty())
        choice.body = rest + u"\r\n"_s + body;
    return choice;
}

QString LoginName()
{
    // The effective user's password entry comes first, then LOGNAME, then USER. An empty string is
    // returned when none of these has a name.
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    for (const char *variable : {"LOGNAME", "USER"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace tessera::editor
