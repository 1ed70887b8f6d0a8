/*
 * Files assignment texts in two hash maps, one for types and one for values, under the name
 * LookupName gives them. Lookups normalize the asked name the same way, so a module-qualified or
 * parameterized reference finds the plain entry.
 */
#include "TextLookup.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace tessera::asn {

using namespace Qt::StringLiterals;

QString LookupName(const QString &name)
{
    QString local = name.trimmed();
    const qsizetype brace = local.indexOf(u'{');
    if (brace >= 0)
        local = local.left(brace).trimmed();
    // The last "." or ":" ends a module prefix.
    const qsizetype cut = std::max(local.lastIndexOf(u'.'), local.lastIndexOf(u':'));
    // Example: "dsrc:Position3D" gives cut 4 and so "Position3D"; "RegionalExtension
    // {{Reg-MapData}}" was already cut at its brace.
    return cut >= 0 ? local.mid(cut + 1) : local;
}

bool TextLookup::add(const QString &text)
{
    const qsizetype at = text.indexOf(u"::="_s);
    // Position 0 means "::=" opens the text and leaves no name; -1 means the text has none.
    if (at <= 0)
        return false;
    // The first word names the assignment ("Name {Params} ::=", "name INTEGER ::=").
    const QString head = text.left(at).trimmed();
    const QString name = head.section(QRegularExpression(u"[\\s{]"_s), 0, 0);
    if (name.isEmpty())
        return false;
    // Any first character that is not lower case, a digit included, files a type.
    if (name.at(0).isLower())
        addValue(name, text);
    else
        addType(name, text);
    return true;
}

std::optional<QString> TextLookup::typeText(const QString &name) const
{
    const auto it = m_types.constFind(LookupName(name));
    if (it == m_types.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> TextLookup::valueText(const QString &name) const
{
    const auto it = m_values.constFind(LookupName(name));
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

} // namespace tessera::asn
