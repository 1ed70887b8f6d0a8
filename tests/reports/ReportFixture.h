/*
 * Gives the report tests both halves of a round trip. RecordingHost stands in for the window and
 * keeps every status text and message in lists. readPackageFile, readParagraphs and paragraphLines
 * turn a saved package back into values a test can compare, and they chain in that order: the
 * package reader gives the parts by name, readParagraphs takes the bytes of one part, and
 * paragraphLines flattens the result to "style|text" strings. xmllintProblems checks whether a
 * part is well-formed by running an external xmllint process fed on standard input.
 */
#pragma once

// What the report tests share: a host that records what a report tells its window, and a
// reader that takes a produced .docx apart again (its parts, the paragraphs of its main
// text with their style ids and runs).
#include "DocxPackage.h"
#include "WordDocument.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>

namespace tessera::reports::testing {

using namespace Qt::StringLiterals;

// The style template the build packs beside the programs.
inline const QString BuiltTemplate = QStringLiteral(TESSERA_PROGRAM_DIR "/Bulk_Template.docx");

// Keeps the whole history: statuses gains one entry per setStatus and one per appendStatus, and an
// appended entry holds the full text so far. So setStatus("A") then appendStatus("B") leaves
// status as "AB" and statuses as ["A", "AB"].
class RecordingHost : public ReportHost {
public:
    void setStatus(const QString &text) override
    {
        status = text;
        statuses << text;
    }
    void appendStatus(const QString &text) override
    {
        status += text;
        statuses << status;
    }
    // Messages are only recorded, as "title | text"; registryPath returns whatever the test put in
    // registry, which is empty by default.
    void critical(const QString &title, const QString &text) override { messages << title + u" | "_s + text; }
    QString registryPath() const override { return registry; }

    QString registry;
    QString status;
    QStringList statuses;
    QStringList messages;
};

// One w:r element with text; readParagraphs never stores a run that ends up with no text.
struct ReadRun {
    QString text; // tabs as "\t", a page break as "\f"
    bool bold = false;
    QString font;
    QString fill; // w:shd w:fill
};

// Fields stay empty or false when the paragraph lacks the property. inTableOfContents is set when
// the paragraph lies inside any open w:sdt.
struct ReadParagraph {
    QString style;
    QString text;
    QList<ReadRun> runs;
    QString alignment;
    bool border = false;
    QStringList tabs; // positions
    QString left;
    QString hanging;
    QStringList bookmarks;
    QString hyperlinkAnchor;
    QStringList instructions; // field codes
    bool inTableOfContents = false;
};

// The bytes of every part of a package file; empty when it is not one.
inline PackageParts readPackageFile(const QString &path)
{
    // A file that cannot be opened and bytes that readPackage rejects both give an empty
    // PackageParts; the error text is dropped.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString error;
    return readPackage(file.readAll(), &error).value_or(PackageParts{});
}

// The paragraphs of a WordprocessingML part (document, header or footer).
inline QList<ReadParagraph> readParagraphs(const QByteArray &xml)
{
    const QString w = NsWordMain;
    QList<ReadParagraph> paragraphs;
    QXmlStreamReader reader(xml);
    // p points at the last paragraph in the list while a w:p is open and is null between
    // paragraphs; elements outside a paragraph, other than w:sdt, are skipped.
    ReadParagraph *p = nullptr;
    ReadRun run;
    bool inRun = false;
    bool inRunProperties = false;
    // Counts open w:sdt elements, so nested content controls keep the flag on until the outermost
    // one closes.
    int tocDepth = 0;
    QString anchor;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        // Only elements in the WordprocessingML main namespace count; w:val is read up front
        // because pStyle, jc and b all use it.
        if (reader.isStartElement() && reader.namespaceUri() == w) {
            const QXmlStreamAttributes a = reader.attributes();
            const QString val = a.value(w, u"val"_s).toString();
            // The w:sdt test comes before the null-paragraph test, so a content control opened
            // between paragraphs is still counted.
            if (name == u"sdt"_s) {
                ++tocDepth;
            } else if (name == u"p"_s) {
                paragraphs.append(ReadParagraph());
                p = &paragraphs.last();
                p->inTableOfContents = tocDepth > 0;
            } else if (!p) {
                continue;
            } else if (name == u"pStyle"_s) {
                p->style = val;
            } else if (name == u"jc"_s) {
                p->alignment = val;
            } else if (name == u"pBdr"_s) {
                p->border = true;
            } else if (name == u"tab"_s && !inRun) {
                p->tabs << a.value(w, u"pos"_s).toString();
            } else if (name == u"ind"_s) {
                p->left = a.value(w, u"left"_s).toString();
                p->hanging = a.value(w, u"hanging"_s).toString();
            } else if (name == u"bookmarkStart"_s) {
                p->bookmarks << a.value(w, u"name"_s).toString();
            } else if (name == u"hyperlink"_s) {
                anchor = a.value(w, u"anchor"_s).toString();
                p->hyperlinkAnchor = anchor;
            } else if (name == u"r"_s) {
                inRun = true;
                run = {};
            } else if (name == u"rPr"_s) {
                inRunProperties = true;
            } else if (inRunProperties && name == u"b"_s) {
                // A w:b with no w:val means bold; a value of "0" or "false" does not.
                run.bold = val.isEmpty() || val == u"1"_s || val == u"true"_s;
            } else if (inRunProperties && name == u"rFonts"_s) {
                run.font = a.value(w, u"ascii"_s).toString();
            } else if (inRunProperties && name == u"shd"_s) {
                run.fill = a.value(w, u"fill"_s).toString();
            } else if (name == u"t"_s) {
                // readElementText reads through the end tag of w:t, so that end tag never reaches
                // the end-element branch; the text goes into both the run and the paragraph.
                const QString text = reader.readElementText();
                run.text += text;
                p->text += text;
            } else if (name == u"tab"_s) {
                run.text += u'\t';
                p->text += u'\t';
            } else if (name == u"br"_s) {
                run.text += u'\f';
                p->text += u'\f';
            } else if (name == u"instrText"_s) {
                // Field codes go only into instructions, never into the paragraph or run text.
                p->instructions << reader.readElementText();
            }
        } else if (reader.isEndElement() && reader.namespaceUri() == w) {
            if (name == u"sdt"_s)
                --tocDepth;
            else if (name == u"rPr"_s)
                inRunProperties = false;
            else if (name == u"r"_s && p) {
                inRun = false;
                if (!run.text.isEmpty())
                    p->runs << run;
            } else if (name == u"p"_s) {
                // Clearing p sends elements after the paragraph, such as section properties, to
                // the skip branch above.
                p = nullptr;
            }
        }
    }
    return paragraphs;
}

// The paragraph texts of a part, one line each: "style|text".
inline QStringList paragraphLines(const QList<ReadParagraph> &paragraphs)
{
    QStringList lines;
    for (const ReadParagraph &p : paragraphs)
        lines << p.style + u'|' + p.text;
    return lines;
}

// xmllint's verdict on a part ("" when it is well-formed).
inline QString xmllintProblems(const QByteArray &xml)
{
    // There are three outcomes: the tool is missing; it exits abnormally or with a non-zero code,
    // and its standard error is returned; or the text is empty.
    const QString xmllint = QStandardPaths::findExecutable(u"xmllint"_s);
    if (xmllint.isEmpty())
        return u"xmllint is not installed (scripts/install-deps installs it)"_s;
    QProcess process;
    // "--noout" stops xmllint from echoing the document and "-" makes it read standard input;
    // closing the write channel ends that input so xmllint can finish.
    process.start(xmllint, {u"--noout"_s, u"-"_s});
    process.write(xml);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError());
    return {};
}

} // namespace tessera::reports::testing
