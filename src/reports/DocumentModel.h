#pragma once

#include "WordDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

class QXmlStreamWriter;

namespace tessera::reports {

class StyleSheet;

// Character format of a run of text.
struct RunFormat {
    bool bold = false;
    QString font;       // empty: the paragraph style's
    int halfPoints = 0; // 0: the paragraph style's
    int shading = wdColor::Automatic;
    bool plain = false; // explicitly not italic, not underlined, automatic colour
    bool operator==(const RunFormat &) const = default;
};

struct Run {
    enum class Kind { Text, Tab, PageBreak };
    Kind kind = Kind::Text;
    QString text; // Kind::Text only
    RunFormat format;
    int length() const { return kind == Kind::Text ? int(text.size()) : 1; }
};

// Direct paragraph format (over the style's).
struct ParagraphFormat {
    int alignment = -1;    // WordDocument::Alignment; -1: the style's
    bool border = false;
    bool indents = false;  // the two indents below are set
    int leftIndent = 0;    // twips
    int firstLine = 0;     // twips; negative: the first line starts left of the others
    QList<int> tabs;       // left tab stops, twips
    bool operator==(const ParagraphFormat &) const = default;
};

struct Paragraph {
    enum class Kind { Text, TableOfContents };
    Kind kind = Kind::Text;
    QString styleId;
    ParagraphFormat format;
    std::vector<Run> runs;
    int length = 0;     // characters without the paragraph end
    quint64 serial = 0; // stable while the document lives: names its bookmark
    // The paragraph's XML as last written; empty when it changed since.
    mutable QByteArray xml;
    QString plainText() const;
};

// The main text of a report as paragraphs of runs, with an insertion point and the format
// that typed text gets, as a person types into a word processor. It always holds at least
// one paragraph: the last paragraph end of a document cannot be removed.
// Runs of WordprocessingML: a text run (blanks kept) in the given format, a field character
// ("begin", "separate", "end") and a field instruction such as " PAGE ".
void writeTextRun(QXmlStreamWriter &w, const QString &text, const RunFormat &format = {});
void writeFieldChar(QXmlStreamWriter &w, const QString &type);
void writeInstruction(QXmlStreamWriter &w, const QString &code);

class DocumentModel {
public:
    explicit DocumentModel(const StyleSheet &styles);

    void homeKey();
    void endKey();
    // The insertion point at a character position as characterCount counts (clamped).
    void moveToCharacter(int position);
    bool atParagraphStart() const { return m_offset == 0; }

    void setStyle(const QString &styleName);
    void typeText(const QString &text);
    void typeParagraph();
    void insertPageBreak();
    // A new empty paragraph before the one of the insertion point (which must be at its
    // start), taking the insertion point; and a table-of-contents block after the current
    // paragraph followed by an empty paragraph that takes the insertion point.
    void openParagraphBefore();
    void insertTableOfContentsAfter();

    RunFormat &typing() { return m_typing; }
    const RunFormat &typing() const { return m_typing; }
    // Direct format of the paragraph at the insertion point.
    void setParagraphFormat(const ParagraphFormat &format);
    const ParagraphFormat &paragraphFormat() const { return current().format; }

    int characterCount() const { return m_characters; }
    const std::vector<Paragraph> &paragraphs() const { return m_paragraphs; }
    bool hasTableOfContents() const;
    QString headingStyleId() const { return m_headingId; }
    void setTextWidth(int twips) { m_textWidth = twips; }

    // The body's paragraphs as WordprocessingML (cached per paragraph; the table of contents
    // is written afresh from the headings).
    QByteArray bodyXml() const;

    // Text characters XML cannot carry become blanks; line ends split paragraphs.
    static QString xmlSafe(const QString &text);

private:
    Paragraph &current() { return m_paragraphs[m_para]; }
    const Paragraph &current() const { return m_paragraphs[m_para]; }
    Paragraph newParagraph(const QString &styleId);
    void insertRun(Run run);
    // Splits the current paragraph's runs at the insertion point; returns the index of the
    // first run after it.
    std::size_t splitRunsAtPoint();
    void changed(Paragraph &p) { p.xml.clear(); }

    QByteArray paragraphXml(const Paragraph &p) const;
    QByteArray tableOfContentsXml() const;
    // The page each heading is estimated to start on, in document order.
    QList<int> estimatedPages() const;

    const StyleSheet &m_styles;
    QString m_headingId;
    QString m_tocEntryId;
    QString m_codeId;
    QString m_titleId;
    int m_textWidth = 9350; // twips: the right tab of the table of contents
    std::vector<Paragraph> m_paragraphs;
    std::size_t m_para = 0;
    int m_offset = 0;
    int m_characters = 0;
    quint64 m_nextSerial = 1;
    RunFormat m_typing;
};

// The bookmark a heading paragraph carries for the table of contents.
QString headingBookmark(quint64 serial);

} // namespace tessera::reports
