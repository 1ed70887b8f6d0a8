#pragma once

#include "Renderer.h"

#include <QString>

namespace tessera::converter {

class OutputText;

// The entry being collected for the ASN.1 module. It belongs to the window and is not
// emptied when a run starts: a name without its partner carries over into the next entry.
struct AsnRecord {
    QString descriptiveName;
    QString asnName;
    QString body;
    QString validValueRule;
    QString definition;
    QString remarks;
};

// The ASN.1 extraction: one assignment per entry that has both names, inside a module.
class AsnRenderer : public Renderer {
public:
    AsnRenderer(OutputText &out, AsnRecord &record, const qint64 &warnings);

    bool start() override;
    void output(const ReaderEvent &event) override;
    bool stopped() const override;
    bool end() override;

private:
    OutputText &m_out;
    AsnRecord &m_record;
    const qint64 &m_warnings;
};

} // namespace tessera::converter
