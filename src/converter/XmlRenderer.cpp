/*
 * Renders reader events as a simple XML document. start() writes the declaration, the header
 * comments and the opening root element. output() turns each tag line into a child element and
 * each flush event into <element> boundaries. end() closes the root and adds a warning notice and
 * the completion time. Element names are built from tags and cached in a 256-slot table. The
 * open-element flag and the warning count are references to the caller's values, so the flag
 * carries over between runs and end() sees the final count.
 */
#include "XmlRenderer.h"

#include "Clock.h"
#include "ConverterVersion.h"
#include "OutputText.h"
#include "TimeText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tessera::converter {

XmlRenderer::XmlRenderer(OutputText &out, const ReaderOptions &options, bool &elementOpen, const qint64 &warnings)
    : m_out(out), m_options(options), m_elementOpen(elementOpen), m_warnings(warnings)
{
}

// Each blank becomes a hyphen and every character in `dropped` is removed, so "D Name:" becomes
// "D-Name". An empty tag, or one made only of dropped characters, yields "NullTag".
QString XmlRenderer::makeElementName(const QString &tag)
{
    static const QString dropped = QStringLiteral("#:^=|!@<>&()[]/\\");
    QString name;
    name.reserve(tag.size());
    for (const QChar c : tag) {
        if (c == u' ')
            name += u'-';
        else if (!dropped.contains(c))
            name += c;
    }
    return name.isEmpty() ? QStringLiteral("NullTag") : name;
}

namespace {

// A compile-time lookup for the five characters that escapeInto replaces, indexed by character
// code; special() rejects codes of 128 and above before indexing.
constexpr std::array<bool, 128> kSpecial = [] {
    std::array<bool, 128> t{};
    for (const char c : {'"', '\'', '&', '<', '>'})
        t[static_cast<std::size_t>(c)] = true;
    return t;
}();

bool special(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 && kSpecial[u];
}

} // namespace

// The first special character is found before anything else, so text that needs no escaping costs
// one scan and no allocation. Otherwise `out` is cleared and rebuilt: each run of plain characters
// is copied, followed by the entity for the character that ended it. For example, a<b&c gives
// a&lt;b&amp;c.
bool XmlRenderer::escapeInto(const QString &text, QString &out)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *p = std::find_if(begin, end, special);
    if (p == end)
        return false;
    out.resize(0);
    out.reserve(text.size() + 32);
    const QChar *run = begin;
    for (; p != end; p = std::find_if(run, end, special)) {
        out.append(run, p - run);
        switch (p->unicode()) {
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&apos;");
            break;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        // Of the five special characters, only '>' can reach this point.
        default:
            out += QLatin1String("&gt;");
            break;
        }
        run = p + 1;
    }
    // Copies the plain tail that follows the last special character.
    out.append(run, end - run);
    return true;
}

// Returns the input itself when nothing needs escaping, and the escaped copy otherwise.
QString XmlRenderer::escape(const QString &text)
{
    QString out;
    return escapeInto(text, out) ? out : text;
}

// Always returns true; the output's failed state is reported separately through stopped().
bool XmlRenderer::start()
{
    const QString now = longTimeText(Clock::current().now());
    m_out.line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    m_out.line(QStringLiteral("<!-- A very simple rendering of the registry export tags into legal XML -->"));
    m_out.line(QStringLiteral("<!-- It is expected that the user will employ other XML-XSL tools to  -->"));
    m_out.line(QStringLiteral("<!-- Render this into whatever final format is needed  -->"));
    m_out.line(QStringLiteral("<!-- This file can be browsed and formated by IE5, by XML Spy, or by any  -->"));
    m_out.line(QStringLiteral("<!-- number of other tools which can read and display native XML.  -->"));
    m_out.line();
    m_out.line();
    m_out.line(QLatin1String("<!-- File built at: ") + now + QLatin1String(" --> "));
    m_out.line(QLatin1String("<!-- Code release:  ") + programTitle() + QLatin1String(", Version: ")
               + ConverterVersion().text() + QLatin1String(" --> "));
    m_out.line(QStringLiteral(" "));
    m_out.line();
    m_out.line();
    m_out.line(QStringLiteral("<IEEE_Registry_Export>"));
    return true;
}

// Returns a reference into the slot table, which stays valid only until another tag maps to the
// same slot.
const QString &XmlRenderer::elementNameOf(const QString &tag)
{
    // A file uses a few dozen tags over and over: a small table keyed by the tag's length and
    // four of its characters finds the name again. Tags share their first and last characters
    // (most start with "D" and end in ":"), so the key looks inside too.
    const qsizetype n = tag.size();
    std::size_t key = static_cast<std::size_t>(n);
    if (n > 0) {
        const char16_t *p = QStringView(tag).utf16();
        // The samples are position 0, n/3, 2n/3 and the second-to-last position (for one
        // character, position 0 four times). For a five-character tag such as "DTag:" these are
        // indices 0, 1, 3 and 3, so the common final ':' is skipped.
        for (const qsizetype i : {qsizetype(0), n / 3, (2 * n) / 3, n - 1 - (n > 1)})
            key = key * 31 + p[i];
    }
    // A clash overwrites the slot. Because the stored tag is compared in full, a clash only costs
    // a recomputation and never yields another tag's name.
    NameSlot &slot = m_nameSlots[key % m_nameSlots.size()];
    if (!slot.valid || slot.tag != tag) {
        slot.tag = tag;
        // The inner pass strips the listed characters. escape then turns a remaining quote or
        // apostrophe into an entity, and the outer pass drops that entity's '&'. For example, a"b
        // becomes aquot;b.
        slot.name = makeElementName(escape(makeElementName(tag)));
        slot.valid = true;
    }
    return slot.name;
}

// std::to_chars writes the number into a stack buffer (24 characters hold any qint64), so no
// QString is built for each entry. The shared flag is then marked open.
void XmlRenderer::openElement(qint64 number)
{
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    m_out.write(QLatin1StringView("<element><!-- From record #: "));
    m_out.write(QLatin1StringView(digits, written.ptr - digits));
    m_out.write(QLatin1StringView(" -->\r\n"));
    m_elementOpen = true;
}

void XmlRenderer::output(const ReaderEvent &event)
{
    switch (event.kind) {
    case ReaderEvent::Kind::Tag: {
        // Escaping never empties a text, so the content's own emptiness decides.
        if (m_options.skipEmptyXml && event.content.isEmpty())
            return;
        // m_escaped is reused for every line. `content` refers either to it or to the event's own
        // text, and stays valid only until the next escapeInto call.
        const QString &content = escapeInto(event.content, m_escaped) ? m_escaped : event.content;
        const QString &name = elementNameOf(event.tag);
        m_out.write(QLatin1StringView("<"));
        m_out.write(name);
        m_out.write(QLatin1StringView(">"));
        m_out.write(content);
        m_out.write(QLatin1StringView("</"));
        m_out.write(name);
        m_out.write(QLatin1StringView(">\r\n"));
        return;
    }
    // An entry boundary: the current element is closed and the next one is opened with a number
    // one past the event's count. A count of 4 gives "From record #: 5".
    case ReaderEvent::Kind::RecordFlush:
        m_out.write(QLatin1StringView("</element>"));
        openElement(event.cnt + 1);
        return;
    // Both flushes share this logic. A nonzero count closes the element and ends the line. A zero
    // count opens element 1 when none is open, and otherwise closes the open element without a
    // line end.
    case ReaderEvent::Kind::OpeningFlush:
    case ReaderEvent::Kind::ClosingFlush:
        if (event.cnt != 0) {
            m_out.line(QStringLiteral("</element>"));
            m_elementOpen = false;
        } else if (!m_elementOpen) {
            openElement(1);
        } else {
            m_out.write(QLatin1StringView("</element>"));
            m_elementOpen = false;
        }
        return;
    }
}

bool XmlRenderer::stopped() const
{
    return m_out.failed();
}

// Always returns true. The warning count is read through its reference here, so warnings counted
// during the run are included; when the count is zero the notice is left out.
bool XmlRenderer::end()
{
    m_out.line(QStringLiteral("</IEEE_Registry_Export>"));
    m_out.line();
    m_out.line();
    if (m_warnings > 0) {
        m_out.line(QStringLiteral("<!-- WARNING WARNING WARNING WARNING -->"));
        m_out.line(QLatin1String("<!-- WARNING: There were ") + QString::number(m_warnings)
                   + QLatin1String(" warnings generated in this run. -->"));
        m_out.line(QStringLiteral("<!-- WARNING WARNING WARNING WARNING -->"));
    }
    m_out.line(QStringLiteral("<!-- There may exist other XSL scripts to render this format further -->"));
    m_out.line(QStringLiteral("<!-- Check with other uses of the regsitry for such scripts  -->"));
    m_out.line(QLatin1String("<!-- File completed at: ") + longTimeText(Clock::current().now()) + QLatin1String(" -->"));
    m_out.line();
    m_out.line();
    return true;
}

} // namespace tessera::converter
