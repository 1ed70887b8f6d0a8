/*
 * Writes an ASN.1 module from reader events, in the order start(), output() for each event, then
 * end(). start() writes a comment header and opens the module. Each non-flush event stores its
 * content into the caller's AsnRecord by tag. Each flush event writes one assignment when both
 * names are set. end() closes the module and adds the run's warning count. stopped() follows the
 * output text's failure state. The record belongs to the caller and outlives the run, so fields
 * that are not cleared after an entry is written carry over into later entries.
 */
#include "AsnRenderer.h"

#include "Clock.h"
#include "ConverterVersion.h"
#include "OutputText.h"
#include "TimeText.h"

namespace tessera::converter {

namespace {

// A definition or remark of several lines stays one comment: every further line begins
// with the comment mark too, or the module would not compile.
QString commentLines(const QString &text)
{
    // A text without breaks comes back unchanged. Otherwise "a\r\nb\nc" becomes "a\r\n--  b\r\n--
    // c".
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        // A CR directly followed by LF counts as one break, so Windows line ends yield no empty
        // comment line. A lone CR or a lone LF each count as one break.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        out += QLatin1String("\r\n--  ");
    }
    return out;
}

} // namespace

AsnRenderer::AsnRenderer(OutputText &out, AsnRecord &record, const qint64 &warnings)
    : m_out(out), m_record(record), m_warnings(warnings)
{
}

bool AsnRenderer::start()
{
    m_out.line(QStringLiteral("-- Starting generic file type"));
    m_out.line();
    m_out.line(QLatin1String("-- File built at: ") + longTimeText(Clock::current().now()));
    m_out.line(QLatin1String("-- Code release:  ") + programTitle() + QLatin1String(", Version: ")
               + ConverterVersion().text());
    m_out.line();
    m_out.line();
    m_out.line();
    m_out.line(QStringLiteral("-- The below ASN type encodings come from the exported registry file"));
    m_out.line(QStringLiteral("-- If the type encodings were entered correctly, and they do not conflict, "));
    m_out.line(QStringLiteral("-- Then this file will produce syntaxically correct and vaild ASN for your use."));
    m_out.line();
    m_out.line();
    m_out.line(QStringLiteral("RUDI DEFINITIONS AUTOMATIC TAGS::= BEGIN"));
    m_out.line();
    m_out.line();
    return true;
}

void AsnRenderer::output(const ReaderEvent &event)
{
    // Non-flush events only collect. Example: "ASN1 NAME:" loses its final colon and stays a view.
    // "A:B:" still holds a colon after the chop, so a copy of the whole tag with every colon
    // removed gives "AB".
    if (!event.flush()) {
        // Tags nearly always end in their one colon: a view without it saves a copy per line.
        QStringView tag = event.tag;
        QString stripped;
        if (tag.endsWith(u':'))
            tag.chop(1);
        if (tag.contains(u':')) {
            stripped = event.tag;
            stripped.remove(QLatin1Char(':'));
            tag = stripped;
        }
        const QString &content = event.content;
        if (tag == QLatin1String("DESCRIPTIVE NAME"))
            m_record.descriptiveName = content;
        else if (tag == QLatin1String("ASN1 NAME"))
            m_record.asnName = content;
        else if (tag == QLatin1String("MESSAGE BODY") || tag == QLatin1String("DATA TYPE")) {
            // An empty MESSAGE BODY or DATA TYPE keeps the body already held. When both tags carry
            // content, the later one wins.
            if (!content.isEmpty())
                m_record.body = content;
        } else if (tag == QLatin1String("VALID VALUE RULE")) {
            if (!content.isEmpty())
                m_record.validValueRule = content;
        } else if (tag == QLatin1String("DEFINITION"))
            m_record.definition = content;
        else if (tag == QLatin1String("REMARKS"))
            m_record.remarks = content;
        return;
    }
    // A flush without both names writes nothing and clears nothing, so everything collected so far
    // waits for a later entry.
    if (m_record.descriptiveName.isEmpty() || m_record.asnName.isEmpty())
        return;
    m_out.line(QLatin1String("-- ") + m_record.descriptiveName + QLatin1String(" [From record number: ")
               + QString::number(event.cnt) + QLatin1Char(']'));
    // Body and rule are always joined by a space, even when the rule is empty.
    m_out.line(m_record.asnName + QLatin1String(" ::= ") + m_record.body + QLatin1Char(' ') + m_record.validValueRule);
    if (!m_record.definition.isEmpty())
        m_out.line(QLatin1String("--  Description: ") + commentLines(m_record.definition));
    if (!m_record.remarks.isEmpty())
        m_out.line(QLatin1String("--  Remarks: ") + commentLines(m_record.remarks));
    m_out.line();
    // Only these three are reset. The descriptive name, definition and remarks stay and appear
    // again with the next entry unless it sets its own.
    m_record.asnName.clear();
    m_record.body.clear();
    m_record.validValueRule.clear();
}

bool AsnRenderer::stopped() const
{
    return m_out.failed();
}

bool AsnRenderer::end()
{
    m_out.line();
    m_out.line();
    m_out.line(QStringLiteral("END"));
    m_out.line(QStringLiteral("-- WARNING WARNING WARNING WARNING "));
    // The count is read through the caller's reference at this moment, so it includes every
    // warning of the run.
    m_out.line(QLatin1String("-- WARNING: There were ") + QString::number(m_warnings)
               + QLatin1String(" warnings generated in this run. "));
    m_out.line(QStringLiteral("-- WARNING WARNING WARNING WARNING "));
    m_out.line(QStringLiteral("-- In order to compile this file you may need to provide other external  "));
    m_out.line(QStringLiteral("-- defintions which are refernced in the above lines. "));
    m_out.line(QStringLiteral("-- As a short term patch you can always just create a stub like: "));
    m_out.line(QStringLiteral("-- TheNeededStubName  ::= SEQUENCE {id INTEGER, dv OCTET STRING} "));
    m_out.line(QLatin1String("-- File completed at: ") + longTimeText(Clock::current().now()));
    m_out.line();
    return true;
}

} // namespace tessera::converter
