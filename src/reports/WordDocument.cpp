/*
 * Builds a report as a .docx package on top of a style template. StartWordDocument copies the
 * template, reads its parts, content types, relationships, styles, settings, property parts and
 * page set-up into the shared State, removes its header and footer relationships, and saves an
 * empty report. Text then goes through the editing calls (HomeKey, EndKey, SetStyle, TypeText,
 * TypeParagraph and the formatting setters) into a DocumentModel; each does nothing while no model
 * exists. Save rebuilds the package from the template parts plus a generated main document,
 * header, footer, settings and property parts, and writes it through a temporary file renamed over
 * the report. FinishWordDocument adds closing lines, saves and closes; Abandon closes without
 * them.
 */
#include "WordDocument.h"

#include "Clock.h"
#include "DocumentModel.h"
#include "DocxPackage.h"
#include "ProgramFolder.h"
#include "TextUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <functional>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessera::reports {

namespace {

// Messages and status lines use CR LF as their line break.
const QString CrLf = u"\r\n"_s;
const QString ProgramTitle = u"Tessera"_s;
const QString ProgramVersion = QStringLiteral(TESSERA_VERSION);

const QString CtMainDocument = u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"_s;
const QString CtHeader = u"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"_s;
const QString CtFooter = u"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"_s;
const QString CtSettings = u"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"_s;
const QString CtCore = u"application/vnd.openxmlformats-package.core-properties+xml"_s;
const QString CtExtended = u"application/vnd.openxmlformats-officedocument.extended-properties+xml"_s;
const QString NsCore = u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties"_s;
const QString NsDc = u"http://purl.org/dc/elements/1.1/"_s;
const QString NsDcTerms = u"http://purl.org/dc/terms/"_s;
const QString NsExtended = u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"_s;

// WordprocessingML gives page sizes, margins, indents and tab stops in twentieths of a point, 1440
// to the inch.
constexpr int TwipsPerInch = 1440;

QByteArray xmlDeclaration()
{
    // Starts every part this file generates, and ends in CR LF.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

// A date and time as the registry's Windows tools wrote them as text.
QString dateTimeText(const QDateTime &at)
{
    // The C locale keeps the AM/PM markers and month and day order the same whatever the system
    // locale; month, day and hour are written without leading zeros.
    return QLocale::c().toString(at, u"M/d/yyyy h:mm:ss AP"_s);
}

QString w3cTime(const QDateTime &at)
{
    // Converted to UTC and marked "Z", the form written into the created and modified core
    // properties.
    return at.toUTC().toString(u"yyyy-MM-ddTHH:mm:ssZ"_s);
}

QString folderOf(const QString &partName)
{
    // "word/document.xml" gives "word"; a name with no slash lies at the package root and gives an
    // empty folder.
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash);
}

QString relsNameOf(const QString &partName)
{
    const QString folder = folderOf(partName);
    const QString name = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    // "word/document.xml" gives "word/_rels/document.xml.rels"; a root-level "a.xml" gives
    // "_rels/a.xml.rels".
    return (folder.isEmpty() ? QString() : folder + u'/') + u"_rels/"_s + name + u".rels"_s;
}

QString relativeTarget(const QString &fromPart, const QString &partName)
{
    // From "word/document.xml", "word/header1.xml" becomes "header1.xml" and "word/sub/x.xml"
    // becomes "sub/x.xml"; a part outside that folder, such as "docProps/core.xml", gets an
    // absolute "/docProps/core.xml".
    const QString folder = folderOf(fromPart);
    if (!folder.isEmpty() && partName.startsWith(folder + u'/'))
        return partName.mid(folder.size() + 1);
    return u'/' + partName;
}

// Text of the root's children of a property part, by local name.
QHash<QString, QString> propertyTexts(const QByteArray &xml)
{
    QHash<QString, QString> texts;
    QXmlStreamReader reader(xml);
    // An empty or unreadable part, with no root element, gives an empty map.
    if (!reader.readNextStartElement())
        return texts;
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // Keys are local names without prefix, and a later element of the same name replaces an
        // earlier one; text inside child elements is included.
        texts.insert(name, reader.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return texts;
}

// The page set-up of the template's main document: the children of its section
// properties, without header and footer references (the report brings its own), written
// with the prefixes the report's document declares.
struct PageSetup {
    // The kept children of sectPr as serialised XML, without the sectPr element itself;
    // buildPackage wraps them in its own.
    QByteArray sectionChildren;
    // Width between the margins in twips; the default is 12240 less two 1440 margins.
    int textWidth = 9360;
};

PageSetup pageSetupOf(const QByteArray &documentXml)
{
    PageSetup setup;
    QXmlStreamReader reader(documentXml);
    // Used when the template's pgSz or pgMar lacks the attribute.
    int pageWidth = 12240;
    int left = 1440;
    int right = 1440;
    bool found = false;
    // The writer appends straight into setup.sectionChildren; no start or end document is written,
    // so the bytes are a fragment.
    QXmlStreamWriter w(&setup.sectionChildren);
    // Elements in the main and relationships namespaces are renamed to the w: and r: prefixes the
    // generated document declares, whatever prefix the template used; any other element keeps its
    // own qualified name.
    const auto qualified = [](const QXmlStreamReader &r) {
        if (r.namespaceUri() == NsWordMain)
            return u"w:"_s + r.name().toString();
        if (r.namespaceUri() == NsRelationships)
            return u"r:"_s + r.name().toString();
        return r.qualifiedName().toString();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        // Everything before a w:sectPr start tag is skipped; the inner loop then consumes up to
        // that sectPr's end.
        if (!reader.isStartElement() || reader.name() != u"sectPr"_s || reader.namespaceUri() != NsWordMain)
            continue;
        // The body's own section properties come last; an earlier one belongs to a paragraph.
        setup.sectionChildren.clear();
        found = true;
        // depth counts elements open inside sectPr; skipDepth, while above zero, counts open
        // elements of a header or footer reference being left out, so their children and text are
        // dropped with them.
        int depth = 0;
        int skipDepth = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                if (skipDepth > 0 || (depth == 1 && (reader.name() == u"headerReference"_s
                                                     || reader.name() == u"footerReference"_s))) {
                    ++skipDepth;
                    continue;
                }
                w.writeStartElement(qualified(reader));
                for (const QXmlStreamAttribute &a : reader.attributes()) {
                    QString name = a.qualifiedName().toString();
                    if (a.namespaceUri() == NsWordMain)
                        name = u"w:"_s + a.name().toString();
                    else if (a.namespaceUri() == NsRelationships)
                        name = u"r:"_s + a.name().toString();
                    w.writeAttribute(name, a.value().toString());
                    // The attribute is still copied; only pgSz w and pgMar left and right are
                    // noted. A value that is not an integer reads as 0.
                    if (reader.name() == u"pgSz"_s && a.name() == u"w"_s)
                        pageWidth = a.value().toInt();
                    if (reader.name() == u"pgMar"_s && a.name() == u"left"_s)
                        left = a.value().toInt();
                    if (reader.name() == u"pgMar"_s && a.name() == u"right"_s)
                        right = a.value().toInt();
                }
            } else if (reader.isEndElement()) {
                // An end tag with nothing open inside is sectPr's own, which is not written.
                if (depth == 0)
                    break; // the end of sectPr
                --depth;
                if (skipDepth > 0) {
                    --skipDepth;
                    continue;
                }
                w.writeEndElement();
            } else if (reader.isCharacters() && !reader.isWhitespace() && skipDepth == 0) {
                w.writeCharacters(reader.text().toString());
            }
        }
    }
    // With no sectPr, or malformed XML, a fixed page size with 1440-twip margins is written and
    // textWidth keeps its default.
    if (!found || reader.hasError()) {
        setup.sectionChildren =
            QByteArrayLiteral("<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                              "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>");
        return setup;
    }
    // A width of an inch or less is ignored in favour of the default; 12240 - 1800 - 1800 = 8640
    // is used.
    if (pageWidth - left - right > TwipsPerInch)
        setup.textWidth = pageWidth - left - right;
    return setup;
}

// The settings with "update fields when opened" added, placed where the schema orders it.
QByteArray settingsWithUpdateFields(const QByteArray &settings)
{
    // Children of settings that the schema places after updateFields; the new element goes before
    // whichever of them comes first.
    static const QStringList later = {
        u"hdrShapeDefaults"_s, u"footnotePr"_s, u"endnotePr"_s, u"compat"_s, u"docVars"_s, u"rsids"_s,
        u"mathPr"_s, u"attachedSchema"_s, u"themeFontLang"_s, u"clrSchemeMapping"_s,
        u"doNotIncludeSubdocsInStats"_s, u"doNotAutoCompressPictures"_s, u"forceUpgrade"_s, u"captions"_s,
        u"readModeInkLockDown"_s, u"smartTagType"_s, u"schemaLibrary"_s, u"shapeDefaults"_s,
        u"doNotEmbedSmartTags"_s, u"decimalSymbol"_s, u"listSeparator"_s};
    const QString text = QString::fromUtf8(settings);
    QXmlStreamReader reader(text);
    // The root's prefix is reused for the inserted element so it binds to the same namespace as
    // the rest of the part.
    QString prefix = u"w"_s;
    qsizetype insertAt = -1;
    int depth = 0;
    // A tag's start: the last "<" before the end of the tag just read (a tag holds no other).
    const auto tagStart = [&] { return text.lastIndexOf(u'<', reader.characterOffset() - 1); };
    // insertAt is a character offset into text; finding it ends the loop.
    while (!reader.atEnd() && insertAt < 0) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1) {
                prefix = reader.prefix().toString();
            } else if (depth == 2) {
                // Only direct children of the root are checked; an existing updateFields, at any
                // value, leaves the part untouched.
                if (reader.name() == u"updateFields"_s)
                    return settings; // already asked for
                if (later.contains(reader.name().toString()))
                    insertAt = tagStart();
            }
        } else if (reader.isEndElement()) {
            // When none of the later children is present, the element goes just before the root's
            // end tag.
            if (depth == 1)
                insertAt = tagStart();
            --depth;
        }
    }
    // Malformed XML or no insertion point returns the settings as they were.
    if (reader.hasError() || insertAt < 0)
        return settings;
    // With prefix "w" this is <w:updateFields w:val="true"/>; an unprefixed root gives
    // <updateFields val="true"/>.
    const QString element = u'<' + (prefix.isEmpty() ? QString() : prefix + u':') + u"updateFields "_s
                            + (prefix.isEmpty() ? QString() : prefix + u':') + u"val=\"true\"/>"_s;
    QString result = text;
    // Inserted into the text so that the rest of the part is kept as written rather than
    // re-serialised.
    result.insert(insertAt, element);
    return result.toUtf8();
}

// A header or footer part of one paragraph in the given style and alignment, its runs written
// by `runs`.
QByteArray headerOrFooterPart(const QString &root, const QString &styleId, const QString &alignment,
                              const std::function<void(QXmlStreamWriter &)> &runs)
{
    QByteArray part = xmlDeclaration();
    QXmlStreamWriter w(&part);
    // One root element declaring the w and r namespaces, holding a single paragraph: pStyle only
    // when styleId is not empty, then jc, then whatever runs the callback writes.
    w.writeStartElement(root);
    w.writeNamespace(NsWordMain, u"w"_s);
    w.writeNamespace(NsRelationships, u"r"_s);
    w.writeStartElement(u"w:p"_s);
    w.writeStartElement(u"w:pPr"_s);
    if (!styleId.isEmpty()) {
        w.writeEmptyElement(u"w:pStyle"_s);
        w.writeAttribute(u"w:val"_s, styleId);
    }
    w.writeEmptyElement(u"w:jc"_s);
    w.writeAttribute(u"w:val"_s, alignment);
    w.writeEndElement();
    runs(w);
    w.writeEndElement();
    w.writeEndElement();
    return part;
}

QByteArray minimalSettings()
{
    // Put in place when the template has no settings part, so the settings relationship always
    // names an existing part.
    return xmlDeclaration()
           + QByteArrayLiteral("<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                               "<w:zoom w:percent=\"100\"/></w:settings>");
}

} // namespace

// Everything a report document holds between StartWordDocument and its end.
struct WordDocument::State {
    // Folder for both the report and its temporary copy; the rename in writeReportFile depends on
    // both being here.
    QString folder;
    QString styleFile;
    // Only stored by SetStatusBar and returned by statusBarText.
    QString statusBar;
    QString outFile;
    QDateTime startTime;
    // Number of the next entry; StartWordDocument resets it to 1.
    int paraCount = 1;
    // Only stored here; InsertTableOfContents takes its position as an argument.
    int insertTOC = 0;

    // True from a successful StartWordDocument until close; Save, WriteRunInformation,
    // InsertTableOfContents, WriteEndOfDocument, FinishWordDocument and Abandon do nothing, or
    // return false, while it is off.
    bool open = false;
    // The template's parts: their bytes by name, and their names in package order, which
    // buildPackage keeps.
    PackageParts parts;
    // Part names here have no leading slash; content-type overrides add one.
    QString documentPart;
    QString documentRelsPart;
    QString settingsPart;
    QString corePart;
    QString appPart;
    std::optional<StyleSheet> styles;
    std::optional<ContentTypes> contentTypes;
    std::optional<Relationships> packageRels;
    std::optional<Relationships> documentRels;
    // Targets of the removed header and footer relationships; these parts are left out of each
    // saved package unless a generated part reuses the name.
    QStringList droppedParts;
    PageSetup pageSetup;
    // Holds the typed body; close resets it, after which every editing call is a no-op.
    std::unique_ptr<DocumentModel> model;

    // Set by SetHeaderAndFooter; only then does buildPackage generate header and footer parts.
    bool hasHeaderAndFooter = false;
    QString headerText;

    // Text of the template's core and extended property elements by local name, used as fallbacks
    // when properties are written.
    QHash<QString, QString> templateCore;
    QHash<QString, QString> templateApp;
    // Written into the property parts at every save; they start from the template's values and are
    // replaced or extended by WriteRunInformation and WriteEndOfDocument.
    QString comments;
    QString title;
    QString company;
    QString keywords;
    // Successful saves of this document; the revision written is one more.
    int saves = 0;
};

WordDocument::WordDocument(ReportHost &host, const QString &folder) : m_host(host), m_state(std::make_unique<State>())
{
    // An empty folder selects writableFolder(); the template defaults to TemplateName in the
    // program folder until setStyleFile changes it.
    m_state->folder = folder.isEmpty() ? writableFolder() : folder;
    m_state->styleFile = inProgramFolder(TemplateName);
}

WordDocument::~WordDocument() = default;

void WordDocument::setStyleFile(const QString &path)
{
    m_state->styleFile = path;
}

QString WordDocument::styleFile() const
{
    return m_state->styleFile;
}

QString WordDocument::folder() const
{
    return m_state->folder;
}

bool WordDocument::StartWordDocument(const QString &fileName)
{
    State &s = *m_state;
    m_host.setStatus(u"Checking the selected source data bases..."_s);
    m_host.setStatus(u"Creating an instance of Microsoft word..."_s);
    if (s.open)
        close(); // a document still open stays as it was last saved

    // Checked before anything is deleted: without a template the old report stays.
    if (s.styleFile.isEmpty() || !QFileInfo(s.styleFile).isFile()) {
        m_host.critical(u"Can not find style template"_s,
                        u"Can not find the template document with all the styles to load from."_s + CrLf
                            + u"Looking for file: "_s + s.styleFile);
        m_host.setStatus(u"Aborting, unable to find tempalte document to use."_s);
        return false;
    }
    // The start is kept for the created property and the elapsed-time lines.
    s.startTime = Clock::current().now();

    const QString target = s.folder + u'/' + fileName;
    const QString temp = s.folder + u'/' + TempName;
    // Removing either the old report or an old copy failing aborts with the report path in the
    // message, since QFile::copy will not overwrite an existing file.
    for (const QString &old : {target, temp}) {
        QFile file(old);
        if (QFileInfo::exists(old) && !file.remove())
            return failWrite(target, old + u": "_s + file.errorString());
    }
    QFile templateFile(s.styleFile);
    if (!templateFile.copy(temp))
        return failWrite(target, templateFile.errorString());

    // The document is made from the copy, as the template itself is never changed.
    QFile copy(temp);
    QByteArray bytes;
    if (copy.open(QIODevice::ReadOnly))
        bytes = copy.readAll();
    copy.close();
    QString error;
    // An empty or unreadable copy skips parsing; the reason then falls back to the copy's error
    // string when readPackage gave none.
    std::optional<PackageParts> parts = bytes.isEmpty() ? std::nullopt : readPackage(bytes, &error);
    // Every failure from here deletes the copy; the previous report has already been removed.
    const auto unusable = [&](const QString &reason) {
        QFile::remove(temp);
        m_host.critical(u"Can not use style template"_s,
                        u"The template document with all the styles can not be read."_s + CrLf
                            + u"Looking for file: "_s + s.styleFile + CrLf + reason);
        m_host.setStatus(u"Aborting, unable to read the template document."_s);
        return false;
    };
    if (!parts)
        return unusable(error.isEmpty() ? copy.errorString() : error);

    s.parts = std::move(*parts);
    s.contentTypes = ContentTypes::parse(s.parts.data.value(u"[Content_Types].xml"_s));
    s.packageRels = Relationships::parse(s.parts.data.value(u"_rels/.rels"_s));
    // Requires a content-types part, parsable package relationships and an officeDocument
    // relationship among them.
    if (!s.parts.data.contains(u"[Content_Types].xml"_s) || !s.contentTypes || !s.packageRels
        || !s.packageRels->ofType(RelTypeOfficeDocument))
        return unusable(u"It is not a word processing document."_s);
    // The main part's name comes from the officeDocument relationship, resolved from the package
    // root.
    s.documentPart = resolvePartName(QString(), s.packageRels->ofType(RelTypeOfficeDocument)->target);
    s.documentRelsPart = relsNameOf(s.documentPart);
    if (!s.parts.data.contains(s.documentPart))
        return unusable(u"It has no main document part."_s);
    // Without a relationships part for the main document, an empty set is used, so the settings
    // and header or footer relationships can still be added.
    s.documentRels = s.parts.data.contains(s.documentRelsPart)
                         ? Relationships::parse(s.parts.data.value(s.documentRelsPart))
                         : Relationships();
    const Relationships::Relationship *styleRel = s.documentRels ? s.documentRels->ofType(RelTypeStyles) : nullptr;
    const QString stylesPart = styleRel ? resolvePartName(s.documentPart, styleRel->target) : QString();
    s.styles = stylesPart.isEmpty() ? std::nullopt : StyleSheet::parse(s.parts.data.value(stylesPart));
    // Requires a styles relationship whose part both exists and parses.
    if (!s.styles || !s.parts.data.contains(stylesPart))
        return unusable(u"It has no styles."_s);

    // The report brings its own header and footer.
    s.droppedParts.clear();
    for (const QString &type : {RelTypeHeader, RelTypeFooter}) {
        // removeType gives the targets of the removed relationships; each is resolved from the
        // main part's folder and remembered so that buildPackage leaves those parts and their
        // overrides out.
        for (const QString &dropped : s.documentRels->removeType(type))
            s.droppedParts << resolvePartName(s.documentPart, dropped);
    }
    // A missing settings relationship is added, pointing at settings.xml beside the main part:
    // "word/document.xml" gives "word/settings.xml".
    if (const auto *settings = s.documentRels->ofType(RelTypeSettings)) {
        s.settingsPart = resolvePartName(s.documentPart, settings->target);
    } else {
        s.settingsPart = folderOf(s.documentPart) + u"/settings.xml"_s;
        s.documentRels->add(RelTypeSettings, relativeTarget(s.documentPart, s.settingsPart));
    }
    if (!s.parts.data.contains(s.settingsPart))
        s.parts.data.insert(s.settingsPart, minimalSettings());
    // Core and extended property parts come from the package relationships, or are added with a
    // relationship under docProps when the template has none.
    const auto propertyPart = [&](const QString &type, const QString &fallback) {
        if (const auto *rel = s.packageRels->ofType(type))
            return resolvePartName(QString(), rel->target);
        s.packageRels->add(type, fallback);
        return fallback;
    };
    s.corePart = propertyPart(RelTypeCoreProperties, u"docProps/core.xml"_s);
    s.appPart = propertyPart(RelTypeExtendedProperties, u"docProps/app.xml"_s);
    s.templateCore = propertyTexts(s.parts.data.value(s.corePart));
    s.templateApp = propertyTexts(s.parts.data.value(s.appPart));
    // Template values are the defaults that WriteRunInformation later replaces or extends.
    s.company = s.templateApp.value(u"Company"_s);
    s.keywords = s.templateCore.value(u"keywords"_s);
    s.title = s.templateCore.value(u"title"_s);
    s.comments = s.templateCore.value(u"description"_s);
    s.pageSetup = pageSetupOf(s.parts.data.value(s.documentPart));

    s.model = std::make_unique<DocumentModel>(*s.styles);
    // The model's text width is the page's less 10 twips: the default 9360 becomes 9350.
    s.model->setTextWidth(s.pageSetup.textWidth - 10);
    // Per-document state is reset before the first save, which writes the empty report so a file
    // exists from the start; if that save fails the document is closed again.
    s.hasHeaderAndFooter = false;
    s.headerText.clear();
    s.outFile = fileName;
    s.paraCount = 1;
    s.insertTOC = 0;
    s.saves = 0;
    s.open = true;
    if (!Save()) {
        close();
        return false;
    }
    m_host.setStatus(u"Creating an instance of Microsoft word...  Done."_s);
    return true;
}

bool WordDocument::failWrite(const QString &path, const QString &reason)
{
    // Always returns false, so callers can return its result directly.
    m_host.critical(u"Unable to save report"_s,
                    u"The report can not be written to the file: "_s + path + CrLf + reason);
    return false;
}

void WordDocument::close()
{
    State &s = *m_state;
    // Drops the model and the template parts and deletes the temporary copy; the report file at
    // outPath is kept.
    s.open = false;
    s.model.reset();
    s.parts = {};
    QFile::remove(s.folder + u'/' + TempName);
}

void WordDocument::WriteStyledParagraph(const QString &style, const QString &text)
{
    // The style is set before the text, so it applies to the paragraph that TypeParagraph then
    // ends.
    SetStyle(style);
    TypeText(text);
    TypeParagraph();
}

void WordDocument::SetHeaderAndFooter(const QString &headerText)
{
    // Moves to the end first; the header text is only stored here and becomes header and footer
    // parts at every save.
    EndKey();
    m_state->hasHeaderAndFooter = true;
    m_state->headerText = headerText;
}

void WordDocument::setInfoLineFormat()
{
    if (!m_state->model)
        return;
    // The typing run becomes 20 half-points of plain, unbold Courier New.
    RunFormat &typing = m_state->model->typing();
    typing.font = u"Courier New"_s;
    typing.halfPoints = 20;
    typing.bold = false;
    typing.plain = true;
    // A hanging indent: left 2160 twips with the first line pulled back by the same, so each label
    // starts at the margin and its value lines up at the first tab.
    ParagraphFormat format = m_state->model->paragraphFormat();
    format.indents = true;
    format.leftIndent = TwipsPerInch * 3 / 2;
    format.firstLine = -TwipsPerInch * 3 / 2;
    format.tabs = {TwipsPerInch * 3 / 2, 4536}; // 1.5 and 3.15 inches
    m_state->model->setParagraphFormat(format);
}

void WordDocument::WriteRunInformation(const QString &keywords)
{
    State &s = *m_state;
    if (!s.open)
        return;
    // A blank Normal paragraph, then info lines for creation time, source registry, style template
    // and build, then an empty paragraph.
    WriteStyledParagraph(u"Normal"_s, u" "_s);
    setInfoLineFormat();
    const QString node = NodeStamp();
    const QDateTime now = Clock::current().now();
    TypeText(u"Create_time: \t"_s + QLocale::c().toString(now, u"hh:mm:ss AP dddd, MMMM dd, yyyy"_s) + u' ');
    TypeParagraph();
    const QString registry = m_host.registryPath();
    TypeText(u"Extracted from: \t"_s + registry + u'\t');
    // The file stamp follows the path on the same line, after a tab.
    WriteFileStamp(registry);
    TypeParagraph();
    TypeText(u"Styles from: \t"_s);
    if (s.styleFile.isEmpty()) {
        TypeText(u"None Selected / None Used"_s);
    } else {
        TypeText(s.styleFile + u'\t');
        WriteFileStamp(s.styleFile);
    }
    TypeParagraph();
    TypeText(u"Build: \t"_s + ProgramTitle + u", Ver: "_s + ProgramVersion + u" On node "_s + node + u"  "_s);
    TypeParagraph();
    TypeParagraph();

    // Title and description are replaced, while company and keywords are appended to, so a second
    // call appends a second time.
    s.comments = u"Auto created by: \t"_s + ProgramTitle + u" Version: "_s + ProgramVersion + u" on node "_s + node
                 + u' ' + u" run at "_s + dateTimeText(now);
    s.title = u"Auto Word Std"_s;
    s.company += u" (content routines developed by Korvel)"_s;
    s.keywords += keywords;
}

void WordDocument::WriteFileStamp(const QString &path)
{
    const QFileInfo file(path);
    // An empty path or a missing file warns through the host but still writes a marker in the text
    // and lets the run go on.
    if (!path.isEmpty() && file.exists()) {
        TypeText(u" [Mod: "_s + dateTimeText(file.lastModified()) + u']');
        return;
    }
    m_host.critical(u"Unable to find file"_s, u"The required file: "_s + path + u" can not be found. "_s + CrLf
                                                  + u"You probably want abort this run.  "_s + CrLf
                                                  + u"Will try to continue."_s);
    TypeText(u" [WARNING-FILE NOT FOUND]"_s);
}

void WordDocument::WriteXmlRepresentation(const QString &xml)
{
    // The font in use is remembered so that it returns after the Code-styled block.
    const QString font = FontName();
    SetStyle(u"Normal"_s);
    SetBold(true);
    TypeText(u"XML Representation: "_s);
    SetBold(false);
    TypeParagraph();
    EndKey();
    SetStyle(u"Code"_s);
    // An empty fragment prints a placeholder rather than an empty Code paragraph.
    TypeText(xml.isEmpty() ? u"XML Schema Fragment is MISSING"_s : xml);
    TypeParagraph();
    EndKey();
    SetStyle(u"Normal"_s);
    SetFontName(font);
}

void WordDocument::InsertTableOfContents(int characterPosition)
{
    State &s = *m_state;
    if (!s.open)
        return;
    DocumentModel &model = *s.model;
    m_host.appendStatus(CrLf + u"Building Table on Contents...."_s);
    SetStatusBar(u"Building Table on Contents, etc."_s);
    // The table goes in between paragraphs: one that the position falls inside is split.
    model.moveToCharacter(characterPosition);
    // A position inside a paragraph splits it with a paragraph break there, so the heading and
    // table land between whole paragraphs.
    if (!model.atParagraphStart())
        model.typeParagraph();
    model.openParagraphBefore();
    SetStyle(u"TOC Heading"_s);
    TypeText(u"Table of Contents"_s);
    // buildPackage asks for fields to update on open whenever the model reports a table of
    // contents.
    model.insertTableOfContentsAfter();
    SetStyle(u"Normal"_s);
    m_host.appendStatus(u"   Done."_s);
}

void WordDocument::WriteEndOfDocument(const QString &seconds)
{
    State &s = *m_state;
    if (!s.open)
        return;
    EndKey();
    // Clears the info-line hanging indent and keeps a single 1.5-inch tab for the closing lines.
    ParagraphFormat format = s.model->paragraphFormat();
    format.indents = true;
    format.leftIndent = 0;
    format.firstLine = 0;
    format.tabs = {TwipsPerInch * 3 / 2};
    s.model->setParagraphFormat(format);
    TypeParagraph();
    TypeParagraph();
    // Centring stays on for the paragraphs that follow.
    SetAlignment(Alignment::Center);
    TypeText(u"-- -- -- End of Document -- -- --"_s);
    TypeParagraph();
    TypeParagraph();
    const QString node = NodeStamp();
    TypeText(u"Text created by "_s + ProgramTitle + u" Version: "_s + ProgramVersion + u" On node "_s + node
             + u"  "_s);
    TypeParagraph();
    TypeText(u"Run finished at: "_s);
    TypeText(QLocale::c().toString(Clock::current().now(), u"M/d/yyyy h:mm:ss ap"_s));
    TypeText(u" and used about "_s + seconds + u" seconds of core automation."_s);
    TypeParagraph();
    // The seconds also go into the description written at the next save.
    s.comments += u" taking "_s + seconds + u" seconds."_s;
}

bool WordDocument::FinishWordDocument()
{
    State &s = *m_state;
    if (!s.open)
        return false;
    // Whole seconds since StartWordDocument, measured once here for both the closing line and the
    // description.
    const QString seconds = QString::number(s.startTime.secsTo(Clock::current().now()));
    WriteEndOfDocument(seconds);
    m_host.setStatus(u"Output written to: "_s + CrLf + s.outFile);
    m_host.setStatus(u"Saving finished file... "_s);
    // A failed save leaves the document open, so it can be saved again.
    if (!Save())
        return false;
    // close keeps State, so startTime is still there for the total measured below.
    close();
    m_host.setStatus(u"Saving finished file... Done.  "_s + CrLf + u"Quiting Word. "_s + CrLf
                     + u"Total elapsed time around "_s
                     + QString::number(s.startTime.secsTo(Clock::current().now())) + u" seconds."_s);
    return true;
}

bool WordDocument::WordStillRunning() const
{
    return m_state->open;
}

void WordDocument::Abandon(bool removeSavedFile)
{
    State &s = *m_state;
    if (!s.open)
        return;
    // Without removeSavedFile the report stays as it was last saved.
    if (removeSavedFile)
        QFile::remove(outPath());
    close();
}

void WordDocument::HomeKey()
{
    // Each editing call does nothing when no model exists, before StartWordDocument or after
    // close.
    if (m_state->model)
        m_state->model->homeKey();
}

void WordDocument::EndKey()
{
    if (m_state->model)
        m_state->model->endKey();
}

void WordDocument::SetStyle(const QString &style)
{
    if (m_state->model)
        m_state->model->setStyle(style);
}

void WordDocument::TypeText(const QString &text)
{
    if (m_state->model)
        m_state->model->typeText(text);
}

void WordDocument::TypeParagraph()
{
    if (m_state->model)
        m_state->model->typeParagraph();
}

void WordDocument::InsertPageBreak()
{
    if (m_state->model)
        m_state->model->insertPageBreak();
}

void WordDocument::SetBold(bool on)
{
    if (m_state->model)
        m_state->model->typing().bold = on;
}

void WordDocument::SetFontName(const QString &name)
{
    if (m_state->model)
        m_state->model->typing().font = name;
}

QString WordDocument::FontName() const
{
    return m_state->model ? m_state->model->typing().font : QString();
}

void WordDocument::SetCharacterBackground(int wordColour)
{
    if (m_state->model)
        m_state->model->typing().shading = wordColour;
}

void WordDocument::SetParagraphBorder(bool on)
{
    if (!m_state->model)
        return;
    // Read, changed and written back, so the other paragraph properties stay.
    ParagraphFormat format = m_state->model->paragraphFormat();
    format.border = on;
    m_state->model->setParagraphFormat(format);
}

void WordDocument::SetAlignment(Alignment alignment)
{
    if (!m_state->model)
        return;
    ParagraphFormat format = m_state->model->paragraphFormat();
    format.alignment = static_cast<int>(alignment);
    m_state->model->setParagraphFormat(format);
}

int WordDocument::CharacterCount() const
{
    // ShortReport stores this count less one as the table-of-contents position.
    return m_state->model ? m_state->model->characterCount() : 0;
}

QByteArray WordDocument::buildPackage(QString *error) const
{
    const State &s = *m_state;
    const QDateTime now = Clock::current().now();
    // Works on copies of the content types and document relationships, so the header and footer
    // relationships added on each save do not accumulate in State.
    ContentTypes types = *s.contentTypes;
    Relationships documentRels = *s.documentRels;
    QHash<QString, QByteArray> generated;

    // Header and footer parts under names the template does not use.
    QString headerPart;
    QString footerPart;
    QString headerId;
    QString footerId;
    if (s.hasHeaderAndFooter) {
        // Picks the first stem plus number in the main part's folder that the template lacks or
        // whose part was dropped: with "word/header1.xml" dropped, that name is reused.
        const auto freeName = [&](const QString &stem) {
            for (int n = 1;; ++n) {
                const QString name = folderOf(s.documentPart) + u'/' + stem + QString::number(n) + u".xml"_s;
                if (!s.parts.data.contains(name) || s.droppedParts.contains(name))
                    return name;
            }
        };
        headerPart = freeName(u"header"_s);
        footerPart = freeName(u"footer"_s);
        // The ids that add returns are the ones the sectPr references below must name.
        headerId = documentRels.add(RelTypeHeader, relativeTarget(s.documentPart, headerPart));
        footerId = documentRels.add(RelTypeFooter, relativeTarget(s.documentPart, footerPart));

        // The header holds its text on the right; the footer "- 7 -", the page number between
        // dashes, centred.
        const QByteArray header = headerOrFooterPart(u"w:hdr"_s, s.styles->idOf(u"header"_s), u"right"_s,
                                                     [&](QXmlStreamWriter &w) {
                                                         // Made XML-safe with CR and LF turned into spaces,
                                                         // so the header stays one line; empty text gives a
                                                         // paragraph with no runs.
                                                         if (!s.headerText.isEmpty())
                                                             writeTextRun(w, DocumentModel::xmlSafe(s.headerText)
                                                                                 .replace(u'\r', u' ')
                                                                                 .replace(u'\n', u' '));
                                                     });
        const QByteArray footer = headerOrFooterPart(u"w:ftr"_s, s.styles->idOf(u"footer"_s), u"center"_s,
                                                     [](QXmlStreamWriter &w) {
                                                         writeTextRun(w, u"- "_s);
                                                         writeFieldChar(w, u"begin"_s);
                                                         writeInstruction(w, u" PAGE "_s);
                                                         writeFieldChar(w, u"separate"_s);
                                                         writeTextRun(w, u"1"_s);
                                                         writeFieldChar(w, u"end"_s);
                                                         writeTextRun(w, u" -"_s);
                                                     });
        generated.insert(headerPart, header);
        generated.insert(footerPart, footer);
        types.setOverride(u'/' + headerPart, CtHeader);
        types.setOverride(u'/' + footerPart, CtFooter);
    }
    // Overrides for dropped parts not reused are removed, so the content types name no missing
    // part.
    for (const QString &dropped : s.droppedParts) {
        if (!generated.contains(dropped))
            types.removeOverride(u'/' + dropped);
    }

    // The main document.
    QByteArray document = xmlDeclaration();
    // The model's body, then the body-level sectPr: header and footer references first, then the
    // template's page set-up children.
    document += "<w:document xmlns:w=\"" + NsWordMain.toUtf8() + "\" xmlns:r=\"" + NsRelationships.toUtf8()
                + "\"><w:body>";
    document += s.model->bodyXml();
    document += "<w:sectPr>";
    if (s.hasHeaderAndFooter) {
        document += "<w:headerReference w:type=\"default\" r:id=\"" + headerId.toUtf8() + "\"/>";
        document += "<w:footerReference w:type=\"default\" r:id=\"" + footerId.toUtf8() + "\"/>";
    }
    document += s.pageSetup.sectionChildren;
    document += "</w:sectPr></w:body></w:document>";
    generated.insert(s.documentPart, document);
    types.setOverride(u'/' + s.documentPart, CtMainDocument);

    const QByteArray settings = s.parts.data.value(s.settingsPart);
    // updateFields is added only to the copy being written when the model holds a table of
    // contents; the template's settings bytes in State stay as they were.
    generated.insert(s.settingsPart, s.model->hasTableOfContents() ? settingsWithUpdateFields(settings) : settings);
    types.setOverride(u'/' + s.settingsPart, CtSettings);

    // Document properties.
    QByteArray core = xmlDeclaration();
    {
        QXmlStreamWriter w(&core);
        w.writeStartElement(u"cp:coreProperties"_s);
        w.writeNamespace(NsCore, u"cp"_s);
        w.writeNamespace(NsDc, u"dc"_s);
        w.writeNamespace(NsDcTerms, u"dcterms"_s);
        w.writeNamespace(u"http://purl.org/dc/dcmitype/"_s, u"dcmitype"_s);
        w.writeNamespace(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"xsi"_s);
        // Empty values leave their element out.
        const auto element = [&](const QString &name, const QString &value) {
            if (!value.isEmpty())
                w.writeTextElement(name, DocumentModel::xmlSafe(value));
        };
        element(u"dc:title"_s, s.title);
        element(u"dc:subject"_s, s.templateCore.value(u"subject"_s));
        // The template's creator, or the program title when the template has none.
        element(u"dc:creator"_s, s.templateCore.value(u"creator"_s, ProgramTitle));
        element(u"cp:keywords"_s, s.keywords);
        element(u"dc:description"_s, s.comments);
        element(u"cp:category"_s, s.templateCore.value(u"category"_s));
        element(u"cp:lastModifiedBy"_s, ProgramTitle);
        // The first save writes revision 1, the second 2.
        element(u"cp:revision"_s, QString::number(s.saves + 1));
        // Created is the run's start time; modified is this save's time.
        for (const auto &[name, at] : {std::pair{u"dcterms:created"_s, s.startTime}, std::pair{u"dcterms:modified"_s, now}}) {
            w.writeStartElement(name);
            w.writeAttribute(u"xsi:type"_s, u"dcterms:W3CDTF"_s);
            w.writeCharacters(w3cTime(at));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    generated.insert(s.corePart, core);
    types.setOverride(u'/' + s.corePart, CtCore);

    QByteArray app = xmlDeclaration();
    {
        QXmlStreamWriter w(&app);
        w.writeStartElement(u"Properties"_s);
        w.writeDefaultNamespace(NsExtended);
        w.writeNamespace(u"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"_s, u"vt"_s);
        const auto element = [&](const QString &name, const QString &value) {
            if (!value.isEmpty())
                w.writeTextElement(name, DocumentModel::xmlSafe(value));
        };
        // The template's own Template property, or else the style file's name.
        element(u"Template"_s, s.templateApp.value(u"Template"_s, QFileInfo(s.styleFile).fileName()));
        // Counts come from the model as it is at this save.
        element(u"Characters"_s, QString::number(s.model->characterCount()));
        element(u"Application"_s, ProgramTitle);
        element(u"DocSecurity"_s, u"0"_s);
        element(u"Paragraphs"_s, QString::number(s.model->paragraphs().size()));
        element(u"Manager"_s, s.templateApp.value(u"Manager"_s));
        element(u"Company"_s, s.company);
        element(u"LinksUpToDate"_s, u"false"_s);
        element(u"SharedDoc"_s, u"false"_s);
        element(u"HyperlinksChanged"_s, u"false"_s);
        w.writeEndElement();
    }
    generated.insert(s.appPart, app);
    types.setOverride(u'/' + s.appPart, CtExtended);

    // The relationships and content types are written after every generated part has added its
    // entries to them.
    generated.insert(s.documentRelsPart, documentRels.toXml());
    generated.insert(u"_rels/.rels"_s, s.packageRels->toXml());
    generated.insert(u"[Content_Types].xml"_s, types.toXml());

    // The content types first, as word processors expect; then the template's parts in
    // their order (copied as they are unless rewritten); then the new ones.
    std::vector<std::pair<QString, const QByteArray *>> order;
    // Entries point into generated and the template's parts, neither of which changes after this
    // point, so the pointers stay valid for writePackage.
    order.emplace_back(u"[Content_Types].xml"_s, &generated[u"[Content_Types].xml"_s]);
    QStringList written{u"[Content_Types].xml"_s};
    for (const QString &name : s.parts.names) {
        // Dropped parts are skipped unless a generated part took over the name.
        if (written.contains(name) || (s.droppedParts.contains(name) && !generated.contains(name)))
            continue;
        const auto it = generated.constFind(name);
        // A template part that was not regenerated is copied as it was read.
        order.emplace_back(name, it != generated.constEnd() ? &it.value() : &s.parts.data.constFind(name).value());
        written << name;
    }
    // Parts new to the package follow in the hash's iteration order.
    for (auto it = generated.constBegin(); it != generated.constEnd(); ++it) {
        if (!written.contains(it.key())) {
            order.emplace_back(it.key(), &it.value());
            written << it.key();
        }
    }
    return writePackage(order, error);
}

bool WordDocument::writeReportFile(const QByteArray &package)
{
    // The package is written to the temporary name and renamed over the report, so readers see the
    // old report or the new one, never a part-written file.
    const QString target = outPath();
    const QString temp = m_state->folder + u'/' + TempName;
    QFile file(temp);
    const auto fail = [&](const QString &reason) {
        file.close();
        QFile::remove(temp);
        return failWrite(target, reason);
    };
    // A new file, not the old one truncated: it must not keep the mode of the template it
    // was copied from (an installed template is read-only).
    QFile::remove(temp);
    // NewOnly fails if the temporary file could not be removed, instead of writing into it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(file.errorString());
    if (file.write(package) != package.size() || !file.flush())
        return fail(file.errorString());
    // Flushed to disk before the rename, so the renamed file holds the full package.
    if (::fsync(file.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.close();
    // Closing can still report a write error.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

bool WordDocument::Save()
{
    State &s = *m_state;
    // Returns false without a message when no document is open.
    if (!s.open)
        return false;
    QString error;
    const QByteArray package = buildPackage(&error);
    // An empty package is failure, with the reason buildPackage gave.
    if (package.isEmpty())
        return failWrite(outPath(), error);
    if (!writeReportFile(package))
        return false;
    // Only successful writes are counted, so the revision advances only with saved files.
    ++s.saves;
    return true;
}

void WordDocument::SetStatusBar(const QString &text)
{
    m_state->statusBar = text;
}

QString WordDocument::statusBarText() const
{
    return m_state->statusBar;
}

QDateTime WordDocument::startTime() const
{
    return m_state->startTime;
}

QString WordDocument::outFile() const
{
    return m_state->outFile;
}

QString WordDocument::outPath() const
{
    // For a report begun as "ShortReport.docx", this is that name inside the output folder.
    return m_state->folder + u'/' + m_state->outFile;
}

int WordDocument::paraCount() const
{
    return m_state->paraCount;
}

void WordDocument::setParaCount(int n)
{
    m_state->paraCount = n;
}

int WordDocument::insertTOC() const
{
    return m_state->insertTOC;
}

void WordDocument::setInsertTOC(int position)
{
    m_state->insertTOC = position;
}

} // namespace tessera::reports
