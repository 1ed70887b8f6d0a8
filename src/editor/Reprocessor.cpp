/*
 * Re-runs the ASN-to-XML conversion over every row of an XML rows source and saves each row's
 * regenerated XML columns. The pass starts at the current position and wraps around once. Rows
 * without ASN text and rows not set to auto-update are only counted, and rows the engine could not
 * parse are listed by name. The engine's shared ConversionState is put in run mode 2 for the pass
 * and back to 0 after it. An engine failure or database error ends the pass with a message naming
 * the row.
 */
#include "Reprocessor.h"

#include "AsnToXsd.h"
#include "ConversionState.h"
#include "DbError.h"
#include "XmlRecord.h"
#include "XmlRows.h"

#include <QElapsedTimer>

namespace tessera::editor {

using namespace Qt::StringLiterals;

Reprocessor::Reprocessor(asn::AsnToXsd &engine, XmlRows &rows, bool messagesTable)
    : m_engine(engine), m_rows(rows), m_messagesTable(messagesTable)
{
}

QString Reprocessor::stateLine(const ReprocessResult &result)
{
    // Example: "12 Records (3 seconds) with 2 locked."
    return QString::number(result.rows) + u" Records ("_s + QString::number(result.seconds) + u" seconds)"_s
        + u" with "_s + QString::number(result.locked) + u" locked."_s;
}

void Reprocessor::convertCurrent(const XmlRecordView &row, ReprocessResult &result)
{
    asn::ConversionState &state = m_engine.state();
    m_engine.setEntry(row.asnText, row.recordName, row.tag);
    state.recordDataType = row.recordDataType;
    const bool parsed = m_engine.CreateXml();
    // An engine failure becomes a DbException so that run stops the whole pass. A parse that
    // merely failed is only recorded, and the row is still saved.
    if (m_engine.failed())
        throw db::DbException(db::ErrGeneral, state.status.trimmed(), u"Create XML"_s);
    if (!parsed)
        result.unparsable.append(row.recordName);
    const XmlColumns columns = xmlColumnsToSave(state.values.typeName, true, state.xmlText, state.values.tag,
                                                asn::ConversionState::nowText());
    m_rows.saveXmlColumns(columns);
    state.xmlChanged = false;
}

ReprocessResult Reprocessor::run()
{
    ReprocessResult result;
    result.rows = m_rows.rowCount();
    asn::ConversionState &state = m_engine.state();
    state.values.debugComments = false;
    state.runMode = 2;
    QElapsedTimer clock;
    clock.start();
    const qint64 start = m_rows.position();
    qint64 done = 0;
    QString rowName;
    try {
        // Nothing is visited when the source is empty or the start position is below 1, yet finish
        // still runs. The count taken up front ends the loop even if the position never comes back
        // to start.
        if (result.rows > 0 && start >= 1) {
            do {
                const XmlRecordView row =
                    readXmlRecord([this](const QString &c) { return m_rows.value(c); }, m_messagesTable, false);
                rowName = row.hasAsn ? row.recordName : u"at position "_s + QString::number(m_rows.position());
                if (rowLoaded)
                    rowLoaded(row);
                if (!row.hasAsn)
                    ++result.withoutAsn;
                else if (row.autoUpdate)
                    convertCurrent(row, result);
                else
                    ++result.locked;
                ++done;
                if (progress)
                    progress(done, result.rows);
                // Wrapping past the last row brings in the rows that came before the start.
                m_rows.moveNextWrapping();
            } while (m_rows.position() != start && done < result.rows);
        }
        m_rows.finish();
    } catch (const db::DbException &e) {
        result.error = u"The re-processing stopped at the record "_s + rowName + u": "_s + e.description() + u" ("_s
            + QString::number(e.number()) + u")"_s;
        try {
            m_rows.finish(); // the rows before this one stay saved
        } catch (const db::DbException &) {
            // Nothing more can be stored; the error above is the one to tell.
        }
    }
    // Whole seconds, truncated: 2999 ms gives 2.
    result.seconds = clock.elapsed() / 1000;
    state.runMode = 0;
    return result;
}

} // namespace tessera::editor
