#include "TemplateStore.h"

#include "DataSource.h"
#include "SupportFiles.h"

namespace tessera::asn {

using namespace Qt::StringLiterals;

TemplateStore::TemplateStore(const QString &controlDatabase)
    : m_source(std::make_unique<db::DataSource>())
{
    m_source->setConnectionText(registry::files::connectionText(controlDatabase));
}

TemplateStore::~TemplateStore() = default;

QString TemplateStore::GetXMLTemplate(const QString &key)
{
    // The key is bound, not pasted: a key holding an apostrophe must not break the query.
    m_source->setSelection(u"SELECT text FROM XML_Templates WHERE tag = ?"_s, {key});
    m_source->refresh();
    if (m_source->atEnd())
        return u"<!-- No Record found for XML template: "_s + key
            + u" Correct this by adding a record with this keyword. -->"_s;
    const QVariant value = m_source->value(u"text"_s);
    if (value.isNull())
        return u"<!-- No ENTRY for the record: "_s + key
            + u"  Please provide a template match to use in db -->"_s;
    return value.toString();
}

} // namespace tessera::asn
