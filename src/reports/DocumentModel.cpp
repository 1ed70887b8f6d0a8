/*
 * Holds a word-processing document in memory as a list of paragraphs, each with a style id, a
 * paragraph format and a sequence of runs, and turns it into WordprocessingML. Editing goes
 * through a cursor (m_para, m_offset) and works like typing: typeText splits text into runs and
 * paragraphs, typeParagraph splits at the cursor, and m_characters counts every character plus one
 * mark per paragraph, the same unit moveToCharacter uses. bodyXml writes each text paragraph from
 * its stored XML, building it only when empty, and expands each table-of-contents placeholder into
 * a field whose entries link to bookmarks around the heading paragraphs, with page numbers from
 * estimatedPages.
 */
#include "DocumentModel.h"

#include "DocxPackage.h"

#include <QXmlStreamWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessera::reports {

namespace {

// Word colour values are blue, green, red from the high byte down; XML wants RRGGBB.
QString rgbHex(int wordColour)
{
    // The high byte is masked off; for 0x00FF8000, red is 0x00, green 0x80 and blue 0xFF, giving
    // "0080FF".
    const auto value = static_cast<unsigned>(wordColour) & 0xFFFFFFu;
    const unsigned red = value & 0xFFu;
    const unsigned green = (value >> 8) & 0xFFu;
    const unsigned blue = (value >> 16) & 0xFFu;
    return QString::asprintf("%02X%02X%02X", red, green, blue);
}

void writeVal(QXmlStreamWriter &w, const QString &element, const QString &value)
{
    w.writeEmptyElement(element);
    w.writeAttribute(u"w:val"_s, value);
}

void writeRunProperties(QXmlStreamWriter &w, const RunFormat &f)
{
    // A default format writes no w:rPr at all, so the run takes its whole look from the paragraph
    // style.
    if (f == RunFormat())
        return;
    // The children follow the element order the WordprocessingML schema fixes for w:rPr.
    w.writeStartElement(u"w:rPr"_s);
    if (!f.font.isEmpty()) {
        w.writeEmptyElement(u"w:rFonts"_s);
        w.writeAttribute(u"w:ascii"_s, f.font);
        w.writeAttribute(u"w:hAnsi"_s, f.font);
        w.writeAttribute(u"w:cs"_s, f.font);
    }
    if (f.bold) {
        w.writeEmptyElement(u"w:b"_s);
        w.writeEmptyElement(u"w:bCs"_s);
    } else if (f.plain) {
        writeVal(w, u"w:b"_s, u"0"_s);
    }
    if (f.plain) {
        writeVal(w, u"w:i"_s, u"0"_s);
        writeVal(w, u"w:color"_s, u"auto"_s);
    }
    if (f.halfPoints > 0) {
        writeVal(w, u"w:sz"_s, QString::number(f.halfPoints));
        writeVal(w, u"w:szCs"_s, QString::number(f.halfPoints));
    }
    if (f.plain)
        writeVal(w, u"w:u"_s, u"none"_s);
    if (f.shading != wdColor::Automatic) {
        w.writeEmptyElement(u"w:shd"_s);
        w.writeAttribute(u"w:val"_s, u"clear"_s);
        w.writeAttribute(u"w:color"_s, u"auto"_s);
        w.writeAttribute(u"w:fill"_s, rgbHex(f.shading));
    }
    w.writeEndElement();
}

void writeBorder(QXmlStreamWriter &w)
{
    w.writeStartElement(u"w:pBdr"_s);
    for (const QString &side : {u"w:top"_s, u"w:left"_s, u"w:bottom"_s, u"w:right"_s}) {
        w.writeEmptyElement(side);
        w.writeAttribute(u"w:val"_s, u"single"_s);
        // Border widths are in eighths of a point, so 4 is half a point.
        w.writeAttribute(u"w:sz"_s, u"4"_s);
        w.writeAttribute(u"w:space"_s, u"1"_s);
        w.writeAttribute(u"w:color"_s, u"auto"_s);
    }
    w.writeEndElement();
}

QString alignmentValue(int alignment)
{
    switch (static_cast<WordDocument::Alignment>(alignment)) {
    case WordDocument::Alignment::Center:
        return u"center"_s;
    case WordDocument::Alignment::Right:
        return u"right"_s;
    case WordDocument::Alignment::Left:
        break;
    }
    // Left, and any value outside the enum, ends here as left.
    return u"left"_s;
}

} // namespace

void writeTextRun(QXmlStreamWriter &w, const QString &text, const RunFormat &format)
{
    w.writeStartElement(u"w:r"_s);
    writeRunProperties(w, format);
    w.writeStartElement(u"w:t"_s);
    // Without preserve, leading and trailing spaces of the text would be dropped when the file is
    // read.
    w.writeAttribute(u"xml:space"_s, u"preserve"_s);
    w.writeCharacters(text);
    w.writeEndElement();
    w.writeEndElement();
}

// A field is written as begin, its instruction, separate, the shown result and end, each in its
// own run.
void writeFieldChar(QXmlStreamWriter &w, const QString &type)
{
    w.writeStartElement(u"w:r"_s);
    w.writeEmptyElement(u"w:fldChar"_s);
    w.writeAttribute(u"w:fldCharType"_s, type);
    w.writeEndElement();
}

void writeInstruction(QXmlStreamWriter &w, const QString &code)
{
    w.writeStartElement(u"w:r"_s);
    w.writeStartElement(u"w:instrText"_s);
    w.writeAttribute(u"xml:space"_s, u"preserve"_s);
    w.writeCharacters(code);
    w.writeEndElement();
    w.writeEndElement();
}

QString headingBookmark(quint64 serial)
{
    // The serial is padded to nine digits, so serial 42 gives "_Toc000000042"; the bookmark and
    // the links to it are built by this same call, so their names match.
    return u"_Toc"_s + QString::number(serial).rightJustified(9, u'0');
}

QString Paragraph::plainText() const
{
    QString text;
    // Tabs become tab characters, and page breaks add nothing.
    for (const Run &run : runs) {
        if (run.kind == Run::Kind::Text)
            text += run.text;
        else if (run.kind == Run::Kind::Tab)
            text += u'\t';
    }
    return text;
}

DocumentModel::DocumentModel(const StyleSheet &styles) : m_styles(styles)
{
    // Where one of these ids is empty, the code that checks for it skips that style's special
    // handling.
    m_headingId = styles.idOf(u"Heading 2"_s);
    m_tocEntryId = styles.idOf(u"toc 2"_s);
    m_codeId = styles.idOf(u"Code"_s);
    m_titleId = styles.idOf(u"title"_s);
    m_paragraphs.push_back(newParagraph(styles.defaultId()));
    // The new document's single empty paragraph still has its mark, which counts as one character.
    m_characters = 1;
}

Paragraph DocumentModel::newParagraph(const QString &styleId)
{
    Paragraph p;
    p.styleId = styleId;
    // Serials grow by one per paragraph and are not reused, so they serve as bookmark ids.
    p.serial = m_nextSerial++;
    return p;
}

QString DocumentModel::xmlSafe(const QString &text)
{
    QString safe = text;
    for (qsizetype i = 0; i < safe.size(); ++i) {
        const char16_t c = safe.at(i).unicode();
        // Characters that XML 1.0 forbids, other than tab and line ends, are swapped for a space
        // one for one, which keeps the text's length.
        bool bad = (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
        // A valid surrogate pair is stepped over whole; an unpaired half is replaced.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < safe.size() && safe.at(i + 1).isLowSurrogate())
                ++i; // a whole pair
            else
                bad = true;
        } else if (QChar::isLowSurrogate(c)) {
            bad = true;
        }
        if (bad)
            safe[i] = u' ';
    }
    return safe;
}

void DocumentModel::homeKey()
{
    m_para = 0;
    m_offset = 0;
}

void DocumentModel::endKey()
{
    m_para = m_paragraphs.size() - 1;
    m_offset = m_paragraphs.back().length;
}

void DocumentModel::moveToCharacter(int position)
{
    int start = 0;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        const int length = m_paragraphs[i].length;
        // Positions count one extra character per paragraph mark: with paragraphs of length 5 and
        // 3, position 5 is the end of the first and 6 the start of the second. A position past the
        // end goes to endKey, and a negative one goes to the start of the first paragraph.
        if (position <= start + length) {
            m_para = i;
            m_offset = std::max(0, position - start);
            return;
        }
        start += length + 1;
    }
    endKey();
}

void DocumentModel::setStyle(const QString &styleName)
{
    Paragraph &p = current();
    const QString id = m_styles.idOf(styleName);
    // An unknown style name falls back to the default style, and the paragraph's own format is
    // cleared either way.
    p.styleId = id.isEmpty() ? m_styles.defaultId() : id;
    p.format = {};
    changed(p);
    // A new style brings its own font.
    m_typing.font.clear();
    // Only font, size and the plain flag are reset; other parts of the typing format carry over to
    // the new style.
    m_typing.halfPoints = 0;
    m_typing.plain = false;
}

void DocumentModel::typeText(const QString &text)
{
    QString safe = xmlSafe(text);
    // Line ends of any kind each become one new paragraph: "a\tb\r\nc" gives the runs a, tab and
    // b, then a new paragraph holding c. Empty text adds nothing.
    safe.replace(u"\r\n"_s, u"\n"_s);
    safe.replace(u'\r', u'\n');
    const QStringList lines = safe.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            typeParagraph();
        const QStringList pieces = lines[i].split(u'\t');
        for (qsizetype j = 0; j < pieces.size(); ++j) {
            if (j > 0)
                insertRun({Run::Kind::Tab, {}, m_typing});
            // Empty pieces add no run, so two adjacent tabs give two tab runs and nothing between
            // them.
            if (!pieces[j].isEmpty())
                insertRun({Run::Kind::Text, pieces[j], m_typing});
        }
    }
}

std::size_t DocumentModel::splitRunsAtPoint()
{
    // Returns the index where a new run goes, splitting a text run that the cursor falls inside:
    // with runs "abc" and "de" and offset 4, "de" becomes "d" and "e", and the result is 2.
    Paragraph &p = current();
    int start = 0;
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
        // A cursor on a run boundary needs no split.
        if (m_offset <= start)
            return i;
        const int length = p.runs[i].length();
        if (m_offset < start + length) {
            Run tail = p.runs[i];
            tail.text = tail.text.mid(m_offset - start);
            p.runs[i].text.truncate(m_offset - start);
            p.runs.insert(p.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
        start += length;
    }
    return p.runs.size();
}

void DocumentModel::insertRun(Run run)
{
    Paragraph &p = current();
    const int length = run.length();
    // At the end of the paragraph, a text run in the same format as the last one is merged into
    // it, so steady typing builds one run rather than many.
    if (m_offset >= p.length) {
        Run *last = p.runs.empty() ? nullptr : &p.runs.back();
        if (last && last->kind == Run::Kind::Text && run.kind == Run::Kind::Text && last->format == run.format)
            last->text += run.text;
        else
            p.runs.push_back(std::move(run));
    } else {
        const std::size_t at = splitRunsAtPoint();
        p.runs.insert(p.runs.begin() + static_cast<std::ptrdiff_t>(at), std::move(run));
    }
    // The paragraph, the cursor and the document count all grow by the run's length, keeping
    // moveToCharacter in step.
    p.length += length;
    m_offset += length;
    m_characters += length;
    changed(p);
}

void DocumentModel::typeParagraph()
{
    Paragraph &p = current();
    const bool atEnd = m_offset >= p.length;
    // At the end of a paragraph the new one takes the style that the style sheet names as next; a
    // split in the middle keeps the style.
    const QString nextId = atEnd ? m_styles.nextOf(p.styleId) : p.styleId;
    Paragraph next = newParagraph(nextId);
    // The paragraph format carries over only when the style does.
    if (nextId == p.styleId)
        next.format = p.format;
    if (!atEnd) {
        const std::size_t at = splitRunsAtPoint();
        next.runs.assign(std::make_move_iterator(p.runs.begin() + static_cast<std::ptrdiff_t>(at)),
                         std::make_move_iterator(p.runs.end()));
        p.runs.erase(p.runs.begin() + static_cast<std::ptrdiff_t>(at), p.runs.end());
        // Runs after the cursor move to the new paragraph and the length is divided at the offset:
        // a paragraph of 10 with the cursor at 4 keeps 4 and passes on 6.
        next.length = p.length - m_offset;
        p.length = m_offset;
    }
    changed(p);
    m_paragraphs.insert(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(m_para) + 1, std::move(next));
    ++m_para;
    m_offset = 0;
    // The new paragraph mark is one more character.
    ++m_characters;
}

void DocumentModel::insertPageBreak()
{
    // The break ends the paragraph it is typed into, and typing goes on in a new paragraph after
    // it.
    insertRun({Run::Kind::PageBreak, {}, m_typing});
    typeParagraph();
}

void DocumentModel::openParagraphBefore()
{
    Paragraph p = newParagraph(m_styles.defaultId());
    // The new paragraph takes the cursor's index, so the cursor now stands at its start and the
    // old paragraph moves down by one.
    m_paragraphs.insert(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(m_para), std::move(p));
    m_offset = 0;
    ++m_characters;
}

void DocumentModel::insertTableOfContentsAfter()
{
    Paragraph toc = newParagraph(m_styles.defaultId());
    toc.kind = Paragraph::Kind::TableOfContents;
    // The placeholder is followed by an empty default paragraph where the cursor lands, so typing
    // after the contents never goes into the placeholder; both new marks are counted.
    m_paragraphs.insert(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(m_para) + 1, std::move(toc));
    m_paragraphs.insert(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(m_para) + 2,
                        newParagraph(m_styles.defaultId()));
    m_para += 2;
    m_offset = 0;
    m_characters += 2;
}

void DocumentModel::setParagraphFormat(const ParagraphFormat &format)
{
    Paragraph &p = current();
    // An equal format leaves the paragraph untouched, and changed is not called.
    if (p.format == format)
        return;
    p.format = format;
    changed(p);
}

bool DocumentModel::hasTableOfContents() const
{
    return std::any_of(m_paragraphs.begin(), m_paragraphs.end(),
                       [](const Paragraph &p) { return p.kind == Paragraph::Kind::TableOfContents; });
}

QByteArray DocumentModel::paragraphXml(const Paragraph &p) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(u"w:p"_s);
    const ParagraphFormat &f = p.format;
    // The default style is implied, so it gets no w:pStyle, and no w:pPr is written when nothing
    // differs from the defaults.
    const bool styled = p.styleId != m_styles.defaultId() && !p.styleId.isEmpty();
    if (styled || f != ParagraphFormat()) {
        w.writeStartElement(u"w:pPr"_s);
        if (styled)
            writeVal(w, u"w:pStyle"_s, p.styleId);
        if (f.border)
            writeBorder(w);
        if (!f.tabs.isEmpty()) {
            w.writeStartElement(u"w:tabs"_s);
            for (int position : f.tabs) {
                w.writeEmptyElement(u"w:tab"_s);
                w.writeAttribute(u"w:val"_s, u"left"_s);
                w.writeAttribute(u"w:pos"_s, QString::number(position));
            }
            w.writeEndElement();
        }
        if (f.indents) {
            w.writeEmptyElement(u"w:ind"_s);
            w.writeAttribute(u"w:left"_s, QString::number(f.leftIndent));
            // A negative first-line value becomes a hanging indent of its size: -360 gives
            // w:hanging 360.
            if (f.firstLine < 0)
                w.writeAttribute(u"w:hanging"_s, QString::number(-f.firstLine));
            else
                w.writeAttribute(u"w:firstLine"_s, QString::number(f.firstLine));
        }
        // A negative alignment writes no w:jc, leaving the style's alignment.
        if (f.alignment >= 0)
            writeVal(w, u"w:jc"_s, alignmentValue(f.alignment));
        w.writeEndElement();
    }
    const bool heading = !m_headingId.isEmpty() && p.styleId == m_headingId;
    // Heading paragraphs are enclosed in a bookmark named from their serial, the target of the
    // contents' links and page references.
    if (heading) {
        w.writeEmptyElement(u"w:bookmarkStart"_s);
        w.writeAttribute(u"w:id"_s, QString::number(p.serial));
        w.writeAttribute(u"w:name"_s, headingBookmark(p.serial));
    }
    for (const Run &run : p.runs) {
        switch (run.kind) {
        case Run::Kind::Text:
            writeTextRun(w, run.text, run.format);
            break;
        case Run::Kind::Tab:
            w.writeStartElement(u"w:r"_s);
            writeRunProperties(w, run.format);
            w.writeEmptyElement(u"w:tab"_s);
            w.writeEndElement();
            break;
        case Run::Kind::PageBreak:
            w.writeStartElement(u"w:r"_s);
            w.writeEmptyElement(u"w:br"_s);
            w.writeAttribute(u"w:type"_s, u"page"_s);
            w.writeEndElement();
            break;
        }
    }
    if (heading) {
        w.writeEmptyElement(u"w:bookmarkEnd"_s);
        w.writeAttribute(u"w:id"_s, QString::number(p.serial));
    }
    w.writeEndElement();
    return out;
}

QList<int> DocumentModel::estimatedPages() const
{
    // A rough page layout (US Letter, one-inch margins): the word processor refreshes the
    // numbers when it opens the document; until then they should be near the truth.
    // Points of text per page: nine inches, set higher so that the estimate meets a word
    // processor's layout of the template's styles, which the line model overcounts.
    constexpr double PageHeight = 675.0;
    // Holds one page number per heading, in document order, which is the order in which
    // tableOfContentsXml reads them.
    QList<int> pages;
    int page = 1;
    double used = 0;
    const auto place = [&](double height) {
        // A block that does not fit starts a new page unless the page is still empty, so a block
        // taller than a page is placed anyway.
        if (used + height > PageHeight && used > 0) {
            ++page;
            used = 0;
        }
        used += height;
    };
    QString previousStyle;
    for (const Paragraph &p : m_paragraphs) {
        if (p.kind == Paragraph::Kind::TableOfContents) {
            // The contents take one line for each heading in the document.
            for (const Paragraph &q : m_paragraphs) {
                if (q.styleId == m_headingId)
                    place(15.8);
            }
            // Clearing the previous style gives a code paragraph after the contents its full
            // spacing.
            previousStyle.clear();
            continue;
        }
        // Line heights and spacing of the template's styles, characters per line of text.
        double lineHeight = 13.8;
        double spacing = 3.0;
        int perLine = 88;
        if (p.styleId == m_headingId) {
            lineHeight = 15.0;
            spacing = 26.0;
            perLine = 60;
            // The heading's page is recorded before it is placed, and it is moved on below when
            // the heading does not fit with the lines after it.
            pages << page;
        } else if (p.styleId == m_codeId) {
            lineHeight = 10.4;
            spacing = previousStyle == m_codeId ? 0.0 : 9.0; // code lines stand together
            perLine = 83;
        } else if (p.styleId == m_titleId) {
            lineHeight = 23.0;
            spacing = 24.0;
            perLine = 40;
        }
        previousStyle = p.styleId;
        int tabs = 0;
        bool pageBreak = false;
        for (const Run &run : p.runs) {
            tabs += run.kind == Run::Kind::Tab ? 1 : 0;
            pageBreak = pageBreak || run.kind == Run::Kind::PageBreak;
        }
        // Each tab counts as eight characters: a 200-character Normal paragraph with 2 tabs counts
        // 216, needs ceil(216/88) = 3 lines, and takes 3 × 13.8 + 3 = 44.4 points.
        const int length = p.length + tabs * 8;
        const int lines = std::max(1, (length + perLine - 1) / perLine);
        // A heading kept with its next lines moves on when they do not fit.
        if (p.styleId == m_headingId && used + lineHeight * 3 + spacing > PageHeight)
            pages.back() = page + 1;
        // For a kept heading, only the recorded number moves; the running height is not reset.
        place(lines * lineHeight + spacing);
        // A page break makes the following paragraph start on a fresh page.
        if (pageBreak) {
            ++page;
            used = 0;
        }
    }
    return pages;
}

QByteArray DocumentModel::tableOfContentsXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The contents go in a structured document tag marked as a Table of Contents part.
    w.writeStartElement(u"w:sdt"_s);
    w.writeStartElement(u"w:sdtPr"_s);
    w.writeStartElement(u"w:docPartObj"_s);
    writeVal(w, u"w:docPartGallery"_s, u"Table of Contents"_s);
    w.writeEmptyElement(u"w:docPartUnique"_s);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(u"w:sdtContent"_s);

    // Each entry paragraph gets the contents entry style and a right tab with a dot leader at the
    // text width, so page numbers line up at the right margin.
    const auto startEntry = [&] {
        w.writeStartElement(u"w:p"_s);
        w.writeStartElement(u"w:pPr"_s);
        if (!m_tocEntryId.isEmpty())
            writeVal(w, u"w:pStyle"_s, m_tocEntryId);
        w.writeStartElement(u"w:tabs"_s);
        w.writeEmptyElement(u"w:tab"_s);
        w.writeAttribute(u"w:val"_s, u"right"_s);
        w.writeAttribute(u"w:leader"_s, u"dot"_s);
        w.writeAttribute(u"w:pos"_s, QString::number(m_textWidth));
        w.writeEndElement();
        w.writeEndElement();
    };
    // The TOC field opens inside the first entry and is closed in its own paragraph after the
    // last, so all entries form its shown result, which the word processor can rebuild.
    const auto beginField = [&] {
        writeFieldChar(w, u"begin"_s);
        writeInstruction(w, u" TOC \\o \"1-3\" \\h \\z \\u "_s);
        writeFieldChar(w, u"separate"_s);
    };

    const QList<int> pages = estimatedPages();
    int index = 0;
    for (const Paragraph &p : m_paragraphs) {
        if (p.kind != Paragraph::Kind::Text || m_headingId.isEmpty() || p.styleId != m_headingId)
            continue;
        startEntry();
        if (index == 0)
            beginField();
        const QString bookmark = headingBookmark(p.serial);
        w.writeStartElement(u"w:hyperlink"_s);
        w.writeAttribute(u"w:anchor"_s, bookmark);
        w.writeAttribute(u"w:history"_s, u"1"_s);
        writeTextRun(w, p.plainText().replace(u'\t', u' '));
        w.writeStartElement(u"w:r"_s);
        w.writeEmptyElement(u"w:tab"_s);
        w.writeEndElement();
        writeFieldChar(w, u"begin"_s);
        writeInstruction(w, u" PAGEREF "_s + bookmark + u" \\h "_s);
        writeFieldChar(w, u"separate"_s);
        // The shown page number is the estimate; a heading without one shows 1.
        writeTextRun(w, QString::number(index < pages.size() ? pages[index] : 1));
        writeFieldChar(w, u"end"_s);
        w.writeEndElement(); // hyperlink
        w.writeEndElement(); // p
        ++index;
    }
    // With no headings, the field opens and closes in one paragraph that holds only a notice.
    if (index == 0) {
        startEntry();
        beginField();
        writeTextRun(w, u"No table of contents entries found."_s);
        writeFieldChar(w, u"end"_s);
        w.writeEndElement();
    } else {
        w.writeStartElement(u"w:p"_s);
        writeFieldChar(w, u"end"_s);
        w.writeEndElement();
    }
    w.writeEndElement(); // sdtContent
    w.writeEndElement(); // sdt
    return out;
}

QByteArray DocumentModel::bodyXml() const
{
    qsizetype size = 0;
    for (const Paragraph &p : m_paragraphs) {
        // The first pass builds the XML of any text paragraph that has none stored and adds up the
        // sizes, so the body is allocated once with room for the contents.
        if (p.kind == Paragraph::Kind::Text && p.xml.isEmpty())
            p.xml = paragraphXml(p);
        size += p.xml.size();
    }
    QByteArray body;
    body.reserve(size + 4096);
    for (const Paragraph &p : m_paragraphs) {
        // The contents are built fresh on each call, as their entries and page numbers depend on
        // the whole document.
        if (p.kind == Paragraph::Kind::TableOfContents)
            body += tableOfContentsXml();
        else
            body += p.xml;
    }
    return body;
}

} // namespace tessera::reports
