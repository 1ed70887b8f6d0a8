/*
 * Checks XML Schema text with Xerces-C. A DOM parser with validation, namespaces and full schema
 * checking loads the grammar from an in-memory buffer. Collector gathers each error and fatal
 * error with its line number and drops warnings. Load failures and exceptions become entries too.
 */
#include "SchemaCheck.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <mutex>

namespace tessera::exports {

using namespace xercesc;

namespace {

class Collector : public ErrorHandler {
public:
    // Warnings are dropped, so they never make a schema count as failing.
    void warning(const SAXParseException &) override {}
    void error(const SAXParseException &e) override { add(e); }
    void fatalError(const SAXParseException &e) override { add(e); }
    void resetErrors() override { errors.clear(); }

    QList<SchemaError> errors;

private:
    void add(const SAXParseException &e)
    {
        // The line is narrowed to int. The message is Xerces' UTF-16 text, read as char16_t.
        errors.append({static_cast<int>(e.getLineNumber()),
                       QString::fromUtf16(reinterpret_cast<const char16_t *>(e.getMessage()))});
    }
};

// Xerces is set up once for the process and stays up: terminating it while another part of
// the program still uses it would pull its ground away.
void initialiseXerces()
{
    static std::once_flag once;
    std::call_once(once, [] { XMLPlatformUtils::Initialize(); });
}

} // namespace

QList<SchemaError> checkSchema(const QByteArray &xsd)
{
    initialiseXerces();
    Collector collector;
    {
        XercesDOMParser parser;
        parser.setValidationScheme(XercesDOMParser::Val_Always);
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setValidationSchemaFullChecking(true);
        parser.setErrorHandler(&collector);
        MemBufInputSource source(reinterpret_cast<const XMLByte *>(xsd.constData()),
                                 static_cast<XMLSize_t>(xsd.size()), "schema.xsd");
        try {
            if (!parser.loadGrammar(source, Grammar::SchemaGrammarType, true) && collector.errors.isEmpty())
                collector.errors.append({0, QStringLiteral("the schema could not be loaded")});
        } catch (const XMLException &e) {
            // An exception thrown by Xerces is kept as one more entry rather than escaping to the
            // caller.
            collector.errors.append({static_cast<int>(e.getSrcLine()),
                                     QString::fromUtf16(reinterpret_cast<const char16_t *>(e.getMessage()))});
        }
    }
    return collector.errors;
}

} // namespace tessera::exports
