#pragma once

#include "Renderer.h"
#include "ReaderOptions.h"

#include <QHash>

namespace tessera::converter {

class OutputText;

// The simple XML rendering: one <element> per entry, one child per tag line.
class XmlRenderer : public Renderer {
public:
    // `elementOpen` is the window's flag, which outlives a run.
    XmlRenderer(OutputText &out, const ReaderOptions &options, bool &elementOpen, const qint64 &warnings);

    bool start() override;
    void output(const ReaderEvent &event) override;
    bool end() override;

    // MakeElementName: blanks become "-", sixteen characters are dropped, "NullTag" for nothing.
    static QString makeElementName(const QString &tag);
    // The entity escaping of content (double hyphens stay as they are).
    static QString escape(const QString &text);

private:
    void openElement(qint64 number);

    OutputText &m_out;
    const ReaderOptions &m_options;
    bool &m_elementOpen;
    const qint64 &m_warnings;
    QHash<QString, QString> m_elementNames; // tag -> element name; a file has few tags
};

} // namespace tessera::converter
