#pragma once

#include "AsnParser.h"
#include "ConversionState.h"
#include "RangeReader.h"
#include "SchemaBuilder.h"
#include "TagNamer.h"
#include "TemplateStore.h"
#include "TypeClassifier.h"

namespace tessera::asn {

class AsnLookup;
class ConversionHost;

// The ASN.1 to XML Schema engine of one XML editor window: parse, build, and the dumps.
// A database problem during a step is reported in the status text and leaves the engine
// ready for the next step.
class AsnToXsd {
public:
    // The control database holds the templates; the ITIS database the phrase codes.
    AsnToXsd(ConversionHost &host, const QString &controlDatabase, const QString &itisDatabase);

    // The entry the window loaded: its ASN.1 text as shown, ASN1-NAME and stored XML-TAG.
    void setEntry(const QString &asnText, const QString &recordName, const QString &tag);

    // "Parse out ASN.1"; true when the type assignment could be read.
    bool ParseEntry();
    // "Build up XML".
    void BuildSchema();
    // "Create XML": parse, then build. True when the parse succeeded.
    bool CreateXml();
    // "Array To Clip" and "Enums To Clip".
    void cmdArrayToClip_Click();
    void cmdEnumToClip_Click();
    // Window load and unload: the ITIS list is read again at most once per window.
    void resetItis() { m_state.itis.reset(); }
    // The types and values references resolve through; none (the default) keeps the
    // entry-by-entry rules. The lookup must outlive the engine or be cleared.
    void setLookup(const AsnLookup *lookup)
    {
        m_lookup = lookup;
        m_state.references.setLookup(lookup);
    }
    const AsnLookup *lookup() const { return m_lookup; }

    ConversionState &state() { return m_state; }
    const ConversionState &state() const { return m_state; }
    EditableValues &values() { return m_state.values; }
    const QString &xmlText() const { return m_state.xmlText; }
    const QString &status() const { return m_state.status; }
    // True when the last step stopped on a database problem.
    bool failed() const { return m_failed; }

    AsnParser &parser() { return m_parser; }
    RangeReader &ranges() { return m_ranges; }
    TypeClassifier &classifier() { return m_classifier; }
    SchemaBuilder &builder() { return m_builder; }
    TagNamer &tags() { return m_tags; }

private:
    bool parseSteps();
    void reportFailure(const QString &what);

    TemplateStore m_templates;
    ConversionState m_state;
    AsnParser m_parser;
    RangeReader m_ranges;
    TypeClassifier m_classifier;
    TagNamer m_tags;
    SchemaBuilder m_builder;
    bool m_failed = false;
    const AsnLookup *m_lookup = nullptr;
};

} // namespace tessera::asn
