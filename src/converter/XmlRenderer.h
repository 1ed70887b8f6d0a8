#pragma once

#include "Renderer.h"
#include "ReaderOptions.h"

#include <QString>

#include <array>

namespace tessera::converter {

class OutputText;

// The simple XML rendering: one <element> per entry, one child per tag line.
class XmlRenderer : public Renderer {
public:
    // `elementOpen` is the window's flag, which outlives a run.
    XmlRenderer(OutputText &out, const ReaderOptions &options, bool &elementOpen, const qint64 &warnings);

    bool start() override;
    void output(const ReaderEvent &event) override;
    bool stopped() const override;
    bool end() override;

    // MakeElementName: blanks become "-", sixteen characters are dropped, "NullTag" for nothing.
    static QString makeElementName(const QString &tag);
    // The entity escaping of content (double hyphens stay as they are).
    static QString escape(const QString &text);
    // The same escaping into `out`; false (and `out` untouched) when nothing needs escaping.
    static bool escapeInto(const QString &text, QString &out);

private:
    void openElement(qint64 number);
    const QString &elementNameOf(const QString &tag);

    OutputText &m_out;
    const ReaderOptions &m_options;
    bool &m_elementOpen;
    const qint64 &m_warnings;
    struct NameSlot {
        bool valid = false;
        QString tag;
        QString name;
    };
    std::array<NameSlot, 256> m_nameSlots;
    QString m_escaped; // escape()'s work space, reused from line to line
};

} // namespace tessera::converter
