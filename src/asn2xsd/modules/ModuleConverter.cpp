#include "ModuleConverter.h"

#include "AsnToXsd.h"
#include "ConversionHost.h"
#include "DbError.h"
#include "ModuleLookup.h"
#include "RecordingDialogs.h"
#include "TextUtil.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tessera::asn {

using namespace Qt::StringLiterals;

namespace {

// Every line this file adds to a schema ends in CR LF, as Schema::text promises.
const QString CrLf = u"\r\n"_s;

// Shows nothing and asks nothing: module mode runs as the re-processing of a table does.
// Message boxes are kept so that they can be reported.
class QuietHost : public ConversionHost {
public:
    void showStatus(const QString &) override {}
    void showLabel(Label, const QString &) override {}
    void showRecordCounter(const QString &) override {}
    void showRecordScroll(int, bool) override {}
    void showValues(const EditableValues &) override {}
    void showXmlText(const QString &) override {}
    void showTimestamp(const QString &) override {}
    void showMainDetails(const QString &) override {}
    void setBusy(bool) override {}
    void repaint() override {}
    void parseFinished() override {}
    void buildFinished() override {}
    // Every dialog goes to the recorder, so convert can turn each shown message into an error for
    // the type being converted.
    UserDialogs &dialogs() override { return recorder; }
    // Takes whatever the request offers, so a run never waits for an answer.
    QString askText(const TextRequest &request) override { return request.offered; }

    // Called before each type, so the recorded messages, clipboard writes and beeps belong to that
    // one type only.
    void reset()
    {
        recorder.messages.clear();
        recorder.clipboardWrites.clear();
        recorder.beeps = 0;
    }

    RecordingDialogs recorder;
};

// First-pass result for one assignment, indexed like module.assignments. Only type assignments
// that went through the engine have done set; parsed is what CreateXml returned, and fragment
// always ends in CR LF.
struct Converted {
    bool done = false;
    bool parsed = false;
    QString xmlName;
    QString fragment;
};

// How a missing name is used, which decides the kind of its stand-in.
struct MissingUse {
    QString shown;       // the name as the ASN.1 wrote it
    bool simple = false; // the base of a simple type: must be a simple type itself
    bool valueFacets = false;
};


// The module name a prefix stands for, as the ASN.1 wrote it: the engine writes the
// registry's usual modules in lower case ("DSRC." becomes "dsrc:").
QString moduleNameOf(const QString &prefix)
{
    static const QStringList known = {u"ATIS"_s, u"TMDD"_s, u"TCIP"_s, u"IM"_s, u"DSRC"_s, u"ITIS"_s, u"ITS"_s, u"LRMS"_s};
    const QString upper = prefix.toUpper();
    // A prefix is mapped back only when it is exactly the lower-case form of a known name: "dsrc"
    // gives "DSRC", while "Dsrc" or "foo" come back unchanged.
    return known.contains(upper) && prefix == upper.toLower() ? upper : prefix;
}

QString oneLine(const QString &text)
{
    // Engine status and messages may span lines; each error and note is kept to one line, with
    // runs of whitespace collapsed.
    return text.simplified();
}

// The prefix of a module's namespace: the one the engine writes for the registry's usual
// modules ("DSRC." gives "dsrc:"), else the module's name; made unique.
QStringList modulePrefixes(const QList<AsnModule> &modules)
{
    static const QStringList known = {u"ATIS"_s, u"TMDD"_s, u"TCIP"_s, u"IM"_s, u"DSRC"_s, u"ITIS"_s, u"ITS"_s, u"LRMS"_s};
    QStringList prefixes;
    // "xsd" is taken in advance because the schemas use that prefix for XML Schema itself.
    QSet<QString> used{u"xsd"_s};
    for (int m = 0; m < modules.size(); ++m) {
        const QString &name = modules.at(m).name;
        QString p = known.contains(name) ? name.toLower() : name;
        // XML reserves names beginning with "xml" in any case, and an empty name is no prefix, so
        // both get an "m" in front: "XmlTypes" becomes "mXmlTypes".
        if (p.isEmpty() || p.startsWith(u"xml"_s, Qt::CaseInsensitive))
            p = u"m"_s + p;
        QString unique = p;
        // Clashes get a number from 2 up. A module "DSRC" takes "dsrc", so a later module named
        // "dsrc" gets "dsrc2", and a module named "xsd" gets "xsd2".
        for (int n = 2; used.contains(unique); ++n)
            unique = p + QString::number(n);
        used.insert(unique);
        prefixes.append(unique);
    }
    // Indexed like modules, so prefixes.at(m) belongs to modules.at(m).
    return prefixes;
}

QString standInText(const QString &name, const MissingUse &use)
{
    // An XML comment may not contain "--", so the name is escaped and every "--" is split apart
    // before it goes into one.
    const QString shown = XmlEscape(use.shown).replace(u"--"_s, u"- -"_s);
    if (use.simple) {
        // A simple type can only restrict a simple type. Value bounds need a numeric base;
        // anything else is served by text.
        const QString base = use.valueFacets ? u"xsd:decimal"_s : u"xsd:string"_s;
        return u"  <!-- Stand-in for "_s + shown + u", which no given module defines: any "_s
               + (use.valueFacets ? u"number"_s : u"text"_s) + u" ("_s + base
               + u"; a simple type is needed where it is restricted). -->"_s + CrLf
               + u"  <xsd:simpleType name=\""_s + name + u"\">"_s + CrLf
               + u"    <xsd:restriction base=\""_s + base + u"\"/>"_s + CrLf
               + u"  </xsd:simpleType>"_s + CrLf;
    }
    return u"  <!-- Stand-in for "_s + shown + u", which no given module defines: any content (xsd:anyType). -->"_s + CrLf
           + u"  <xsd:complexType name=\""_s + name + u"\" mixed=\"true\">"_s + CrLf
           + u"    <xsd:complexContent>"_s + CrLf
           + u"      <xsd:restriction base=\"xsd:anyType\">"_s + CrLf
           + u"        <xsd:sequence>"_s + CrLf
           + u"          <xsd:any minOccurs=\"0\" maxOccurs=\"unbounded\" processContents=\"skip\"/>"_s + CrLf
           + u"        </xsd:sequence>"_s + CrLf
           + u"        <xsd:anyAttribute processContents=\"skip\"/>"_s + CrLf
           + u"      </xsd:restriction>"_s + CrLf
           + u"    </xsd:complexContent>"_s + CrLf
           + u"  </xsd:complexType>"_s + CrLf;
}

// Whether the attribute at `at` is the base of a simple type (or of simple content), and
// whether value facets follow it.
void classifyBase(const QString &fragment, qsizetype at, qsizetype attributeEnd, MissingUse *use)
{
    // Searches backward from the attribute for the nearest opening of each construct; whichever
    // opened last encloses the attribute.
    const qsizetype simpleType = fragment.lastIndexOf(u"<xsd:simpleType"_s, at);
    const qsizetype simpleContent = fragment.lastIndexOf(u"<xsd:simpleContent"_s, at);
    const qsizetype complexContent = fragment.lastIndexOf(u"<xsd:complexContent"_s, at);
    // If complex content opened after both simple constructs, or none of the three appears (all
    // -1), the base belongs to a complex type and is left unclassified.
    if (std::max(simpleType, simpleContent) <= complexContent)
        return;
    use->simple = true;
    qsizetype i = attributeEnd;
    while (i < fragment.size() && fragment.at(i).isSpace())
        ++i;
    // A self-closing restriction or extension has no facets, so nothing further is examined.
    if (fragment.mid(i, 2) == u"/>"_s)
        return;
    // Facets are looked for only up to the closing restriction tag, or to the end of the fragment
    // when there is none.
    const qsizetype close = fragment.indexOf(u"</xsd:restriction>"_s, attributeEnd);
    const QString facets = fragment.mid(attributeEnd, close < 0 ? -1 : close - attributeEnd);
    // "Inclusive" and "Exclusive" catch minInclusive, maxInclusive, minExclusive and maxExclusive.
    if (facets.contains(u"Inclusive"_s) || facets.contains(u"Exclusive"_s) || facets.contains(u"totalDigits"_s))
        use->valueFacets = true;
}

// A reference attribute of a fragment: what \b(type|base|ref|itemType)="([^"]*)" matches,
// found by looking at each ="; the fragments of a module are searched thousands of times.
struct ReferenceAttribute {
    QStringView name;
    qsizetype start = -1; // of the name
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0; // the closing quote
    qsizetype end = 0;      // after the closing quote
    bool found() const { return start >= 0; }
};

// Returns the first reference attribute whose name begins at or after `from`, or an unfound one.
ReferenceAttribute nextReference(QStringView text, qsizetype from)
{
    static constexpr QStringView names[] = {u"type", u"base", u"ref", u"itemType"};
    // \b as the expression reads it: ASCII letters, digits and "_" are word characters.
    auto isWordCharacter = [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
    };
    // Each `="` is tested against the four names ending just before it. In `name="A" type="B"`,
    // the first `="` fits no name and the second fits "type".
    for (qsizetype equals = AsnScanner::Find(text, u"=\"", from); equals >= 0;
         equals = AsnScanner::Find(text, u"=\"", equals + 1)) {
        for (const QStringView name : names) {
            const qsizetype start = equals - name.size();
            // The name must lie wholly at or after `from`, so a match never overlaps the previous
            // one. It must also not follow an ASCII word character, so "basetype" or "my_ref" do
            // not count.
            if (start < from || text.sliced(start, name.size()) != name
                || (start > 0 && isWordCharacter(text[start - 1])))
                continue;
            const qsizetype close = AsnScanner::FindChar(text, u'"', equals + 2);
            // An unclosed quote ends the search altogether, and the caller copies the rest of the
            // fragment unchanged.
            if (close < 0)
                return {};
            return {name, start, equals + 2, close, close + 1};
        }
    }
    return {};
}

} // namespace

ModuleConverter::ModuleConverter(QString controlDatabase, QString itisDatabase)
    : m_controlDatabase(std::move(controlDatabase)), m_itisDatabase(std::move(itisDatabase))
{
}

QString ModuleConverter::namespaceFor(const QString &base, const QString &module)
{
    if (base.isEmpty() || base.endsWith(u'/') || base.endsWith(u':') || base.endsWith(u'#'))
        return base + module;
    return base + u'/' + module;
}

ModuleConverter::Result ModuleConverter::convert(const QList<AsnModule> &modules, const Options &options,
                                                 const Progress &progress) const
{
    Result result;
    auto tell = [&](const QString &text) {
        if (progress)
            progress(text);
    };

    // Lookup, prefixes and schema file names all go by module name, so every duplicate is reported
    // and the run stops before any conversion.
    QHash<QString, QString> fileOf;
    for (const AsnModule &module : modules) {
        const auto seen = fileOf.constFind(module.name);
        if (seen != fileOf.constEnd()) {
            result.errors.append(u"module "_s + module.name + u" is defined twice (in "_s + *seen + u" and in "_s
                                 + module.file + u"); give only one of them"_s);
            continue;
        }
        fileOf.insert(module.name, module.file);
    }
    if (!result.errors.isEmpty())
        return result;

    ModuleLookup lookup(modules);
    QuietHost host;
    AsnToXsd engine(host, m_controlDatabase, m_itisDatabase);
    engine.state().runMode = 2;
    engine.setLookup(&lookup);
    engine.state().templates.setCaching(true);

    QString top, namespaces, bottom;
    // No schema can be assembled without these three templates, so a database exception ends the
    // run with databaseFailed set.
    try {
        top = engine.state().templates.GetXMLTemplate(u"top"_s);
        namespaces = engine.state().templates.GetXMLTemplate(u"namespaces"_s);
        bottom = engine.state().templates.GetXMLTemplate(u"bottom"_s);
    } catch (const db::DbException &e) {
        result.databaseFailed = true;
        result.errors.append(u"the templates cannot be read from "_s + m_controlDatabase + u": "_s + e.description());
        return result;
    }
    // The helper types that "namespaces" itself declares in every schema.
    QSet<QString> helpers;
    // The types the namespaces template declares are in every schema, so references to them stay
    // as written and they count among each module's own names.
    static const QRegularExpression declared(u"<xsd:(?:simpleType|complexType)\\s+name=\"([^\"]+)\""_s);
    for (auto it = declared.globalMatch(namespaces); it.hasNext();)
        helpers.insert(it.next().captured(1));

    // Used only for the progress messages.
    int total = 0;
    for (const AsnModule &module : modules)
        for (const AsnAssignment &a : module.assignments)
            total += a.kind == AsnAssignment::Kind::Type ? 1 : 0;

    // Every type through the engine.
    QList<QList<Converted>> converted;
    for (int m = 0; m < modules.size(); ++m) {
        const AsnModule &module = modules.at(m);
        lookup.setModule(m);
        QList<Converted> done(module.assignments.size());
        for (int a = 0; a < module.assignments.size(); ++a) {
            const AsnAssignment &assignment = module.assignments.at(a);
            if (assignment.kind != AsnAssignment::Kind::Type)
                continue;
            const QString where = module.name + u'.' + assignment.name + u" ("_s + module.file + u':'
                                  + QString::number(assignment.line) + u')';
            host.reset();
            engine.setEntry(AsnScanner::WithCrLf(assignment.text), assignment.name, QString());
            const bool parsed = engine.CreateXml();
            // A failed engine, unlike a failed parse, stops the whole run: the database is marked
            // as the cause and the schemas list stays empty.
            if (engine.failed()) {
                result.databaseFailed = true;
                result.errors.append(where + u": "_s + oneLine(engine.status()));
                return result;
            }
            Converted &c = done[a];
            c.done = true;
            c.parsed = parsed;
            c.xmlName = engine.values().xmlName;
            c.fragment = engine.xmlText();
            // Each fragment must end in CR LF so that the bodies join line by line.
            if (!c.fragment.endsWith(CrLf))
                c.fragment += CrLf;
            if (!parsed)
                result.errors.append(where + u": "_s + oneLine(engine.status()));
            for (const RecordingDialogs::Shown &shown : std::as_const(host.recorder.messages))
                result.errors.append(where + u": "_s + shown.title + u": "_s + oneLine(shown.text));
            // What the schema of this type is missing: such a run is no success.
            for (const QString &loss : std::as_const(engine.state().losses))
                result.errors.append(where + u": not converted: "_s + oneLine(loss));
            // Warnings are noted only for parsed results, since an unparsed one is already an
            // error.
            if (parsed && engine.state().resultWarns)
                result.notes.append(where + u": the result holds a warning"_s);
            ++result.typesConverted;
            // Progress is reported every 250 types, e.g. "converted 500 of 1200 types".
            if (result.typesConverted % 250 == 0)
                tell(u"converted "_s + QString::number(result.typesConverted) + u" of "_s + QString::number(total)
                     + u" types"_s);
        }
        converted.append(done);
    }

    // References: to the own module, to another given module (prefixed, imported), or to
    // nothing given (missing).
    const QStringList prefixes = modulePrefixes(modules);
    // Keys pack the module and assignment indexes as (module << 32) | assignment; a type in this
    // set gets no element declaration.
    QSet<qint64> referenced;
    QList<QString> bodies;
    QList<QSet<int>> importsOf;
    QList<QMap<QString, MissingUse>> missingOf;
    for (int m = 0; m < modules.size(); ++m) {
        const AsnModule &module = modules.at(m);
        QSet<QString> ownNames = helpers;
        for (const Converted &c : converted.at(m))
            if (c.done)
                ownNames.insert(c.xmlName);
        QString body;
        QSet<int> imports;
        QMap<QString, MissingUse> missing;
        // Maps each local name found only by the loose lookup to its module; being a map, it gives
        // one note per name and module.
        QMap<QString, QString> looseFrom;
        for (int a = 0; a < module.assignments.size(); ++a) {
            const Converted &c = converted.at(m).at(a);
            if (!c.done)
                continue;
            const QString &fragment = c.fragment;
            QString out;
            out.reserve(fragment.size() + 64);
            qsizetype copied = 0;
            for (ReferenceAttribute match = nextReference(fragment, 0); match.found();
                 match = nextReference(fragment, match.end)) {
                const QString value = fragment.sliced(match.valueStart, match.valueEnd - match.valueStart);
                const qsizetype colon = value.indexOf(u':');
                const QString prefix = colon > 0 ? value.left(colon) : QString();
                const QString local = colon > 0 ? value.mid(colon + 1) : value;
                // Built-in xsd types, empty values and unprefixed helper names are not references
                // to rewrite.
                if (prefix == u"xsd"_s || value.isEmpty() || (prefix.isEmpty() && helpers.contains(local)))
                    continue;
                // A prefix written by the engine is read back as a module qualifier, so "dsrc:Foo"
                // is looked up as "dsrc.Foo", which ModuleLookup matches case-insensitively.
                const QString asnName = prefix.isEmpty() ? local : prefix + u'.' + local;
                const ModuleLookup::Target t = lookup.resolveLoosely(m, asnName, true);
                // Found only by the loose lookup, in another module: worth a note, since this
                // module's IMPORTS did not lead there.
                if (t.found() && t.module != m && !lookup.resolve(m, asnName, true).found())
                    looseFrom.insert(local, modules.at(t.module).name);
                QString replacement;
                // The lookup counts value sets as types, and every type assignment was converted,
                // so a found but unconverted target is a value set, handled as missing below.
                if (t.found() && converted.at(t.module).at(t.assignment).done) {
                    // A recursive type still stands for documents of its own.
                    if (t.module != m || t.assignment != a)
                        referenced.insert((qint64(t.module) << 32) | t.assignment);
                    const QString &name = converted.at(t.module).at(t.assignment).xmlName;
                    if (t.module == m) {
                        replacement = name;
                    } else {
                        replacement = prefixes.at(t.module) + u':' + name;
                        imports.insert(t.module);
                    }
                } else {
                    // The description names the module as the ASN.1 wrote it and, for an
                    // unprefixed name, the module its IMPORTS claimed.
                    QString shown = prefix.isEmpty() ? local : moduleNameOf(prefix) + u'.' + local;
                    if (prefix.isEmpty()) {
                        const QString from = lookup.importedFrom(m, local);
                        if (!from.isEmpty())
                            shown += u" (imported from "_s + from + u')';
                    }
                    if (t.found())
                        shown += u" (a value set, which is not converted)"_s;
                    // A missing name keeps only its local part unless that clashes with a name
                    // this schema declares. It then becomes prefix-local: "dsrc:Foo" next to an
                    // own Foo becomes "dsrc-Foo".
                    replacement = prefix.isEmpty() || !ownNames.contains(local) ? local : prefix + u'-' + local;
                    MissingUse &use = missing[replacement];
                    if (use.shown.isEmpty())
                        use.shown = shown;
                    if (match.name == u"base")
                        classifyBase(fragment, match.start, match.end, &use);
                }
                // Unchanged values stay in place. Otherwise the text up to the value is copied and
                // the replacement put in its stead; copied marks the first character not yet
                // written.
                if (replacement == value)
                    continue;
                out += QStringView(fragment).mid(copied, match.valueStart - copied);
                out += replacement;
                copied = match.valueEnd;
            }
            out += QStringView(fragment).mid(copied);
            body += CrLf + out;
        }
        for (auto it = missing.cbegin(); it != missing.cend(); ++it)
            result.missing.append(module.name + u": "_s + it.value().shown);
        for (auto it = looseFrom.cbegin(); it != looseFrom.cend(); ++it)
            result.notes.append(module.name + u": "_s + it.key() + u", which its IMPORTS do not name, is taken from module "_s
                                + it.value());
        bodies.append(body);
        importsOf.append(imports);
        missingOf.append(missing);
    }

    // One schema per module.
    static const QRegularExpression schemaStart(u"<xsd:schema\\b"_s);
    for (int m = 0; m < modules.size(); ++m) {
        const AsnModule &module = modules.at(m);
        Schema schema;
        schema.module = module.name;
        schema.fileName = module.name + u".xsd"_s;
        schema.targetNamespace = namespaceFor(options.namespaceBase, module.name);
        QString head = namespaces;
        // The placeholder in the namespaces template becomes this module's target namespace.
        head.replace(u"xMY_NAMESPACEx"_s, XmlEscape(schema.targetNamespace));
        const QRegularExpressionMatch start = schemaStart.match(head);
        // Sorted, so the imports come in module order on every run.
        QList<int> imports = importsOf.at(m).values();
        std::sort(imports.begin(), imports.end());
        if (!start.hasMatch()) {
            // The template is the same for every module, so this is reported once; the schemas
            // then carry no imports.
            if (m == 0)
                result.errors.append(u"the \"namespaces\" template does not open an xsd:schema element"_s);
        } else {
            QString importLines;
            for (int k : std::as_const(imports)) {
                const QString ns = XmlEscape(namespaceFor(options.namespaceBase, modules.at(k).name));
                const QRegularExpression declaration(u"\\bxmlns:"_s + QRegularExpression::escape(prefixes.at(k))
                                                     + u"=\"[^\"]*\""_s);
                const QString attribute = u"xmlns:"_s + prefixes.at(k) + u"=\""_s + ns + u'"';
                // A prefix the template already declares is redeclared with the imported module's
                // namespace; otherwise the declaration is added right after "<xsd:schema".
                if (head.contains(declaration))
                    head.replace(declaration, attribute);
                else
                    head.insert(start.capturedEnd(0), u' ' + attribute);
                importLines += CrLf + u"  <xsd:import namespace=\""_s + ns + u"\" schemaLocation=\""_s
                               + XmlEscape(modules.at(k).name) + u".xsd\"/>"_s;
            }
            // The xsd:import elements go after the closing ">" of the schema start tag, which is
            // searched for after the attributes just added.
            const qsizetype tagEnd = head.indexOf(u'>', start.capturedEnd(0));
            if (tagEnd >= 0)
                head.insert(tagEnd + 1, importLines);
        }

        QString text = top + CrLf;
        // The module name is escaped and its "--" split so that the comment stays well formed.
        text += u"<!-- ASN.1 module "_s + XmlEscape(module.name).replace(u"--"_s, u"- -"_s) + u" -->"_s + CrLf;
        text += head + CrLf;
        text += bodies.at(m);
        const QMap<QString, MissingUse> &missing = missingOf.at(m);
        if (options.stubMissing && !missing.isEmpty()) {
            text += CrLf;
            for (auto it = missing.cbegin(); it != missing.cend(); ++it)
                text += standInText(it.key(), it.value());
        }
        QString elements;
        for (int a = 0; a < module.assignments.size(); ++a) {
            const Converted &c = converted.at(m).at(a);
            // Only types that parsed, have an XML name and are referenced by no other type get an
            // element. A type that refers only to itself still gets one.
            if (c.done && c.parsed && !referenced.contains((qint64(m) << 32) | a) && !c.xmlName.isEmpty())
                elements += u"  <xsd:element name=\""_s + c.xmlName + u"\" type=\""_s + c.xmlName + u"\"/>"_s + CrLf;
        }
        if (!elements.isEmpty())
            text += CrLf + u"  <!-- Elements for the types that no other type refers to. -->"_s + CrLf + elements;
        text += bottom + CrLf;
        schema.text = text;
        result.schemas.append(schema);
        if (options.stubMissing)
            for (auto it = missing.cbegin(); it != missing.cend(); ++it)
                result.notes.append(module.name + u": stand-in written for "_s + it.value().shown);
    }
    return result;
}

} // namespace tessera::asn
