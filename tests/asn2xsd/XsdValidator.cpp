/*
 * Validates XML against XML Schema with one Xerces DOM parser that collects every error as a line
 * of text. The constructor starts Xerces before the parser exists, and the destructor drops the
 * parser before stopping Xerces. A load call caches a schema grammar that later validate calls
 * reuse, and each call clears the collected errors first, so a returned list holds only that
 * call's problems.
 */
#include "XsdValidator.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <QString>

using namespace xercesc;

namespace {

// Xerces hands out UTF-16 text, read here as a null-terminated char16_t string.
QString text(const XMLCh *chars)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(chars));
}

// Drops warnings and turns errors and fatal errors alike into "line N: message", so a document
// that validates gives an empty list.
class Collector : public ErrorHandler {
public:
    void warning(const SAXParseException &) override {}
    void error(const SAXParseException &e) override { add(e); }
    void fatalError(const SAXParseException &e) override { add(e); }
    void resetErrors() override { errors.clear(); }

    QStringList errors;

private:
    void add(const SAXParseException &e)
    {
        errors.append(QStringLiteral("line %1: %2").arg(e.getLineNumber()).arg(text(e.getMessage())));
    }
};

} // namespace

// Full schema checking also reports faults in the schema itself, not only in documents checked
// against it.
struct XsdValidator::Parts {
    Parts()
    {
        parser.setValidationScheme(XercesDOMParser::Val_Always);
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setValidationSchemaFullChecking(true);
        parser.setErrorHandler(&collector);
    }
    XercesDOMParser parser;
    Collector collector;
};

XsdValidator::XsdValidator()
{
    XMLPlatformUtils::Initialize();
    m_parts = std::make_unique<Parts>();
}

XsdValidator::~XsdValidator()
{
    // The parser must be destroyed before Terminate, since Xerces objects cannot outlive the
    // library.
    m_parts.reset();
    XMLPlatformUtils::Terminate();
}

QStringList XsdValidator::loadSchema(const QByteArray &xsd)
{
    m_parts->collector.errors.clear();
    // Forgets the grammar of the previous load, so that validate checks only against this schema.
    m_parts->parser.resetCachedGrammarPool();
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(xsd.constData()), static_cast<XMLSize_t>(xsd.size()),
                             "schema.xsd");
    // A failed load that reported nothing through the handler still yields one line, so an empty
    // list always means the schema loaded.
    if (!m_parts->parser.loadGrammar(source, Grammar::SchemaGrammarType, true) && m_parts->collector.errors.isEmpty())
        m_parts->collector.errors.append(QStringLiteral("the schema could not be loaded"));
    // Makes later parse calls use the cached grammar rather than schema locations named in the
    // document.
    m_parts->parser.useCachedGrammarInParse(true);
    return m_parts->collector.errors;
}

QStringList XsdValidator::validate(const QByteArray &document)
{
    // Without this clear, a valid document would return the errors of the previous call.
    m_parts->collector.errors.clear();
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(document.constData()),
                             static_cast<XMLSize_t>(document.size()), "instance.xml");
    m_parts->parser.parse(source);
    return m_parts->collector.errors;
}

QStringList XsdValidator::loadSchemaFile(const QString &path)
{
    m_parts->collector.errors.clear();
    m_parts->parser.resetCachedGrammarPool();
    // The UTF-16 copy must live while the source is built from a pointer into it.
    const std::u16string name = path.toStdU16String();
    LocalFileInputSource source(reinterpret_cast<const XMLCh *>(name.c_str()));
    if (!m_parts->parser.loadGrammar(source, Grammar::SchemaGrammarType, true) && m_parts->collector.errors.isEmpty())
        m_parts->collector.errors.append(QStringLiteral("the schema could not be loaded"));
    m_parts->parser.useCachedGrammarInParse(true);
    return m_parts->collector.errors;
}
