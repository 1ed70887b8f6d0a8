#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>

// Loads an XML Schema with Xerces-C (stricter than libxml2) and validates instance
// documents against it; every problem comes back as one line of text.
class XsdValidator {
public:
    XsdValidator();
    ~XsdValidator();

    // The errors of loading the schema (full schema checking); empty when it loads.
    QStringList loadSchema(const QByteArray &xsd);
    // The same for a schema file: its xsd:import and xsd:include locations are read relative
    // to it, and the imported schemas stay loaded for validate().
    QStringList loadSchemaFile(const QString &path);
    // The errors of validating a document against the schema loaded last.
    QStringList validate(const QByteArray &document);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
