/*
 * Reads and rewrites the bookkeeping parts of an Office Open XML package, and moves whole packages
 * in and out of ZIP archives held in memory. Relationships, ContentTypes and StyleSheet each parse
 * their part from bytes into plain lists, which callers then query and edit. Relationships and
 * ContentTypes write themselves back with toXml, each putting out its own XML declaration.
 * readPackage unpacks every file entry of an archive into an ordered name list and a name-to-bytes
 * map. writePackage packs named byte arrays into a new archive in the given order and returns its
 * bytes, and resolvePartName turns a relationship target into a part name relative to its source
 * part.
 */
#include "DocxPackage.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace tessera::reports {

namespace {

const QString NsPackageRelationships = u"http://schemas.openxmlformats.org/package/2006/relationships"_s;
const QString NsContentTypes = u"http://schemas.openxmlformats.org/package/2006/content-types"_s;

// Put into the output buffer ahead of the stream writer, so the declaration carries
// standalone="yes" and a CRLF; the writers below never call writeStartDocument, so this is the
// only declaration they emit.
QByteArray xmlDeclaration()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

// The text belongs to the error object, so it is copied into a QString here, before the callers
// call zip_error_fini.
QString zipErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// zip_discard closes without writing anything, so an archive still held on an early return is
// thrown away; writePackage releases it only after a successful zip_close.
struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Frees a source that no archive has taken yet; after a successful zip_open_from_source the
// pointer is released (readPackage) or given an extra reference (writePackage).
struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

} // namespace

// ---------------------------------------------------------------------------------------

std::optional<Relationships> Relationships::parse(const QByteArray &xml)
{
    // Walks start elements flat: a Relationships root in the package-relationships namespace is
    // entered with continue, so its children come next, and every element read is skipped whole,
    // so nested content is ignored. A root in another namespace is skipped entirely and leaves an
    // empty list. Missing attributes become empty strings, and malformed XML gives nullopt rather
    // than a partial list.
    Relationships result;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"Relationships"_s && reader.namespaceUri() == NsPackageRelationships)
            continue; // descend into the root
        if (reader.name() == u"Relationship"_s) {
            const QXmlStreamAttributes attributes = reader.attributes();
            result.m_list.push_back({attributes.value(u"Id"_s).toString(), attributes.value(u"Type"_s).toString(),
                                     attributes.value(u"Target"_s).toString(),
                                     attributes.value(u"TargetMode"_s).toString()});
        }
        reader.skipCurrentElement();
    }
    if (reader.hasError())
        return std::nullopt;
    return result;
}

const Relationships::Relationship *Relationships::ofType(const QString &type) const
{
    // Returns the first match in file order, or nullptr; the pointer points into m_list, so add or
    // removeType can invalidate it.
    for (const Relationship &r : m_list) {
        if (r.type == type)
            return &r;
    }
    return nullptr;
}

QStringList Relationships::removeType(const QString &type)
{
    QStringList targets;
    // Filters and collects in one pass: every relationship of the type is removed, but only those
    // without a TargetMode have their targets returned.
    std::erase_if(m_list, [&](const Relationship &r) {
        if (r.type != type)
            return false;
        if (r.targetMode.isEmpty())
            targets << r.target;
        return true;
    });
    return targets;
}

QString Relationships::add(const QString &type, const QString &target)
{
    // Takes the lowest free id of the form "rId<n>" from 1 up: with rId1 and rId3 taken, n=1 is
    // taken and n=2 is free, so the new id is rId2. The loop ends because the list is finite.
    for (int n = 1;; ++n) {
        const QString id = u"rId"_s + QString::number(n);
        const bool taken = std::any_of(m_list.begin(), m_list.end(), [&](const Relationship &r) { return r.id == id; });
        if (!taken) {
            m_list.push_back({id, type, target, {}});
            return id;
        }
    }
}

QByteArray Relationships::toXml() const
{
    QByteArray out = xmlDeclaration();
    QXmlStreamWriter w(&out);
    w.writeStartElement(u"Relationships"_s);
    // Written right after the root's start tag, so the root carries the xmlns declaration and the
    // unprefixed children fall in that namespace.
    w.writeDefaultNamespace(NsPackageRelationships);
    for (const Relationship &r : m_list) {
        w.writeEmptyElement(u"Relationship"_s);
        w.writeAttribute(u"Id"_s, r.id);
        w.writeAttribute(u"Type"_s, r.type);
        w.writeAttribute(u"Target"_s, r.target);
        // Written only when set, matching how parse reads it and how add leaves it empty.
        if (!r.targetMode.isEmpty())
            w.writeAttribute(u"TargetMode"_s, r.targetMode);
    }
    w.writeEndElement();
    return out;
}

// ---------------------------------------------------------------------------------------

std::optional<ContentTypes> ContentTypes::parse(const QByteArray &xml)
{
    // Uses the same flat walk as Relationships::parse. Default and Override entries are kept in
    // file order, spelled as written, duplicates included; any other element is skipped.
    ContentTypes result;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"Types"_s && reader.namespaceUri() == NsContentTypes)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"Default"_s)
            result.m_defaults.emplace_back(attributes.value(u"Extension"_s).toString(),
                                           attributes.value(u"ContentType"_s).toString());
        else if (reader.name() == u"Override"_s)
            result.m_overrides.emplace_back(attributes.value(u"PartName"_s).toString(),
                                            attributes.value(u"ContentType"_s).toString());
        reader.skipCurrentElement();
    }
    if (reader.hasError())
        return std::nullopt;
    return result;
}

void ContentTypes::setOverride(const QString &partName, const QString &contentType)
{
    // Part names compare without regard to case, so "/word/document.xml" and "/Word/Document.xml"
    // update the same entry. An existing entry keeps its spelling and position; a new one goes at
    // the end.
    for (auto &[name, type] : m_overrides) {
        if (name.compare(partName, Qt::CaseInsensitive) == 0) {
            type = contentType;
            return;
        }
    }
    m_overrides.emplace_back(partName, contentType);
}

void ContentTypes::removeOverride(const QString &partName)
{
    // Removes every case-insensitive match, so duplicates read from the file go too.
    std::erase_if(m_overrides, [&](const auto &o) { return o.first.compare(partName, Qt::CaseInsensitive) == 0; });
}

QString ContentTypes::contentTypeOf(const QString &partName) const
{
    // An override wins over a default; the first case-insensitive match counts.
    for (const auto &[name, type] : m_overrides) {
        if (name.compare(partName, Qt::CaseInsensitive) == 0)
            return type;
    }
    // The text after the last dot: for "/word/media/image1.PNG" it is "PNG", matched against the
    // defaults without regard to case. A name with no dot yields the whole name.
    const QString extension = partName.section(u'.', -1);
    for (const auto &[ext, type] : m_defaults) {
        if (ext.compare(extension, Qt::CaseInsensitive) == 0)
            return type;
    }
    // Empty when neither an override nor a default matches.
    return {};
}

QByteArray ContentTypes::toXml() const
{
    QByteArray out = xmlDeclaration();
    QXmlStreamWriter w(&out);
    w.writeStartElement(u"Types"_s);
    w.writeDefaultNamespace(NsContentTypes);
    // Defaults are written before overrides, each in stored order.
    for (const auto &[extension, type] : m_defaults) {
        w.writeEmptyElement(u"Default"_s);
        w.writeAttribute(u"Extension"_s, extension);
        w.writeAttribute(u"ContentType"_s, type);
    }
    for (const auto &[name, type] : m_overrides) {
        w.writeEmptyElement(u"Override"_s);
        w.writeAttribute(u"PartName"_s, name);
        w.writeAttribute(u"ContentType"_s, type);
    }
    w.writeEndElement();
    return out;
}

// ---------------------------------------------------------------------------------------

std::optional<StyleSheet> StyleSheet::parse(const QByteArray &xml)
{
    StyleSheet result;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        // Only elements in the WordprocessingML main namespace count: the styles root is entered,
        // and every other element is skipped whole.
        if (reader.namespaceUri() != NsWordMain) {
            reader.skipCurrentElement();
            continue;
        }
        if (reader.name() == u"styles"_s)
            continue;
        if (reader.name() != u"style"_s) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        // WordprocessingML attributes are namespace-qualified, so every lookup passes NsWordMain;
        // an unqualified attribute of the same name is not seen.
        const bool paragraphStyle = attributes.value(NsWordMain, u"type"_s) == u"paragraph"_s;
        const QString isDefault = attributes.value(NsWordMain, u"default"_s).toString();
        Style style{attributes.value(NsWordMain, u"styleId"_s).toString(), {}, {}};
        // Reads the style's children one level deep: name and next give values, and everything
        // else is skipped.
        while (reader.readNextStartElement()) {
            if (reader.namespaceUri() == NsWordMain && reader.name() == u"name"_s)
                style.name = reader.attributes().value(NsWordMain, u"val"_s).toString();
            else if (reader.namespaceUri() == NsWordMain && reader.name() == u"next"_s)
                style.next = reader.attributes().value(NsWordMain, u"val"_s).toString();
            reader.skipCurrentElement();
        }
        // Styles of any other type and ones without an id are dropped only after their children
        // are consumed, so m_styles holds paragraph styles only.
        if (!paragraphStyle || style.id.isEmpty())
            continue;
        // The default flag is an on/off value; when several paragraph styles claim it, the last
        // one wins.
        if (isDefault == u"1"_s || isDefault == u"true"_s || isDefault == u"on"_s)
            result.m_defaultId = style.id;
        result.m_styles.push_back(style);
    }
    if (reader.hasError())
        return std::nullopt;
    // With no declared default, falls back to the style named "Normal" (exact case first, then any
    // case); stays empty if there is none.
    if (result.m_defaultId.isEmpty())
        result.m_defaultId = result.idOf(u"Normal"_s);
    return result;
}

QString StyleSheet::idOf(const QString &name) const
{
    // Two passes, so an exact-case match is preferred: with styles named "heading 2" and "Heading
    // 2", asking for "Heading 2" returns the second.
    for (const Style &s : m_styles) {
        if (s.name == name)
            return s.id;
    }
    for (const Style &s : m_styles) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s.id;
    }
    return {};
}

QString StyleSheet::nextOf(const QString &id) const
{
    // An unknown id, or a style without next, maps to itself, so the following paragraph keeps the
    // style.
    for (const Style &s : m_styles) {
        if (s.id == id)
            return s.next.isEmpty() ? id : s.next;
    }
    return id;
}

// ---------------------------------------------------------------------------------------

std::optional<PackageParts> readPackage(const QByteArray &fileBytes, QString *error)
{
    // One error object serves both the source creation and the open; each failing path copies its
    // text before zip_error_fini.
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The source reads fileBytes in place and does not free it (last flag 0), so fileBytes must
    // outlive the archive, which is closed when this function returns.
    Source source(zip_source_buffer_create(fileBytes.constData(), static_cast<zip_uint64_t>(fileBytes.size()), 0,
                                           &zipError));
    if (!source) {
        *error = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    // ZIP_CHECKCONS asks libzip for consistency checks, so a damaged archive fails here rather
    // than while parts are read.
    Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        *error = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    // Released only after a successful open; on failure the source is still ours and the Source
    // deleter frees it.
    source.release(); // the archive owns it now

    PackageParts parts;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return std::nullopt;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/'))
            continue; // a folder entry
        // Parts of a report template are small; a huge one is not a template.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > 64u * 1024u * 1024u) {
            *error = u"the part "_s + name + u" is too large"_s;
            return std::nullopt;
        }
        // Allocated from the size checked just above, so the 64 MiB cap bounds the memory of each
        // part.
        QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive.get(), index, 0);
        if (!file) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return std::nullopt;
        }
        // A short read is a failure: a negative result reports the file's own error, a short count
        // reports the part as cut short, and the file is closed before returning either way.
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        const bool complete = read == static_cast<zip_int64_t>(stat.size);
        if (!complete)
            *error = read < 0 ? QString::fromUtf8(zip_file_strerror(file)) : u"the part "_s + name + u" is cut short"_s;
        zip_fclose(file);
        if (!complete)
            return std::nullopt;
        // names keeps the archive's entry order, which the hash does not.
        parts.names.push_back(name);
        parts.data.insert(name, data);
    }
    return parts;
}

QByteArray writePackage(const std::vector<std::pair<QString, const QByteArray *>> &parts, QString *error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // An empty, growable buffer that zip_close writes the finished archive into.
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!buffer) {
        *error = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return {};
    }
    // ZIP_TRUNCATE starts from an empty archive whatever the buffer holds.
    Archive archive(zip_open_from_source(buffer.get(), ZIP_CREATE | ZIP_TRUNCATE, &zipError));
    if (!archive) {
        *error = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return {};
    }
    zip_error_fini(&zipError);
    // The archive takes the buffer on success; we keep a reference to read the result.
    zip_source_keep(buffer.get());

    // Each part source points at the caller's bytes without copying, and the bytes are read only
    // at zip_close, so every pointer in parts must stay valid until this function returns.
    for (const auto &[name, data] : parts) {
        zip_source_t *part = zip_source_buffer(archive.get(), data->constData(), static_cast<zip_uint64_t>(data->size()), 0);
        if (!part) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return {};
        }
        // Names are stored as UTF-8 with the UTF-8 flag. On success the archive owns part; only on
        // failure is it freed here, and a name already added fails, since ZIP_FL_OVERWRITE is not
        // given.
        const zip_int64_t index = zip_file_add(archive.get(), name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(part);
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return {};
        }
        // The fastest deflate: the large document part is packed again at every save, and
        // XML shrinks nearly as well as with the default.
        zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    // zip_close compresses everything into buffer; on failure the error comes from the still-open
    // archive, which the Archive deleter then discards.
    if (zip_close(archive.get()) != 0) {
        *error = QString::fromUtf8(zip_strerror(archive.get()));
        return {};
    }
    (void)archive.release(); // closed

    QByteArray result;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Reads back the finished archive: its size from stat, then the opened buffer in a single
    // read.
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0) {
        *error = zipErrorText(zip_source_error(buffer.get()));
        return {};
    }
    result.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t read = zip_source_read(buffer.get(), result.data(), stat.size);
    zip_source_close(buffer.get());
    // A read count that differs from the size returns empty rather than a truncated package.
    if (read != static_cast<zip_int64_t>(stat.size)) {
        *error = zipErrorText(zip_source_error(buffer.get()));
        return {};
    }
    return result;
}

QString resolvePartName(const QString &sourcePart, const QString &target)
{
    // Part names here carry no leading slash: an absolute target only loses it.
    if (target.startsWith(u'/'))
        return target.mid(1);
    // A relative target resolves against the source part's folder: for source "word/document.xml"
    // and target "../customXml/item1.xml", path starts as ["word"], ".." removes it, and
    // "customXml" and "item1.xml" are appended, giving "customXml/item1.xml". A ".." above the
    // root, a "." and the empty pieces of doubled slashes are ignored.
    QStringList path = sourcePart.split(u'/');
    path.removeLast(); // the source part's own name
    for (const QString &piece : target.split(u'/')) {
        if (piece == u".."_s) {
            if (!path.isEmpty())
                path.removeLast();
        } else if (piece != u"."_s && !piece.isEmpty()) {
            path << piece;
        }
    }
    return path.join(u'/');
}

} // namespace tessera::reports
