#pragma once

// What a written report holds, read back from its .docx file: the paragraphs of the main
// text in order, with the page breaks between them, and the text of the page headers.
#include "ReportFixture.h"

namespace tessera::reports::testing {

class ReportPackage {
public:
    // No paragraphs when the file is missing or not a package.
    explicit ReportPackage(const QString &path)
    {
        if (path.isEmpty())
            return;
        const PackageParts parts = readPackageFile(path);
        for (const QString &name : parts.names) {
            if (name == u"word/document.xml"_s) {
                for (const ReadParagraph &p : readParagraphs(parts.data.value(name))) {
                    // A page break stands on its own line, whichever paragraph holds it.
                    const QStringList pieces = p.text.split(u'\f');
                    for (qsizetype i = 0; i < pieces.size(); ++i) {
                        if (i > 0)
                            add(u"\f"_s, false);
                        if (!pieces[i].isEmpty() || pieces.size() == 1)
                            add(pieces[i], p.inTableOfContents);
                    }
                }
            } else if (name.startsWith(u"word/header"_s)) {
                for (const ReadParagraph &p : readParagraphs(parts.data.value(name)))
                    headers.append(p.text);
            }
        }
    }

    bool isValid() const { return !paragraphs.isEmpty(); }

    // The paragraphs outside the table of contents whose text starts with `prefix`, in order.
    QStringList startingWith(const QString &prefix) const
    {
        QStringList found;
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (!inTableOfContents[i] && paragraphs[i].startsWith(prefix))
                found.append(paragraphs[i]);
        }
        return found;
    }
    // The index of the first paragraph from `from` on whose text starts with `prefix`; -1 if none.
    qsizetype indexOf(const QString &prefix, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < paragraphs.size(); ++i) {
            if (paragraphs[i].startsWith(prefix))
                return i;
        }
        return -1;
    }

    // The main text's paragraphs; a page break counts as a paragraph of its own, "\f".
    QStringList paragraphs;
    QList<bool> inTableOfContents; // for each paragraph
    QStringList headers;

private:
    void add(const QString &text, bool listed)
    {
        paragraphs.append(text);
        inTableOfContents.append(listed);
    }
};

} // namespace tessera::reports::testing
