#pragma once

// What a written report holds, read back from its .docx package: the paragraphs of the main
// text in order, with their text and the page breaks between them, and the text of the page
// headers.
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace tessera::reports::testing {

class ReportPackage {
public:
    // An empty package (no parts) when the file cannot be opened as a zip.
    explicit ReportPackage(const QString &path)
    {
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!zip)
            return;
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
            if (name == u"word/document.xml")
                readBody(read(zip, i));
            else if (name.startsWith(u"word/header"))
                headers.append(allText(read(zip, i)));
        }
        zip_close(zip);
    }

    bool isValid() const { return !paragraphs.isEmpty(); }

    // The paragraphs whose text starts with `prefix`, in order.
    QStringList startingWith(const QString &prefix) const
    {
        QStringList found;
        for (const QString &p : paragraphs) {
            if (p.startsWith(prefix))
                found.append(p);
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
    QStringList headers;

private:
    static QByteArray read(zip_t *zip, zip_int64_t index)
    {
        QByteArray data;
        zip_file_t *file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
        if (!file)
            return data;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            data.append(buffer, static_cast<qsizetype>(got));
        zip_fclose(file);
        return data;
    }

    static QString allText(const QByteArray &xml)
    {
        QString text;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"t")
                text += reader.readElementText();
        }
        return text;
    }

    void readBody(const QByteArray &xml)
    {
        QXmlStreamReader reader(xml);
        QString current;
        bool inParagraph = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                if (reader.name() == u"p") {
                    inParagraph = true;
                    current.clear();
                } else if (reader.name() == u"t" && inParagraph) {
                    current += reader.readElementText();
                } else if (reader.name() == u"tab" && inParagraph && reader.namespaceUri() == kWordNamespace
                           && !inParagraphProperties(reader)) {
                    current += u'\t';
                } else if (reader.name() == u"br" && reader.attributes().value(kWordNamespace, QStringLiteral("type")) == u"page") {
                    if (!current.isEmpty())
                        paragraphs.append(current);
                    current.clear();
                    paragraphs.append(QString(QChar(u'\f')));
                }
            } else if (reader.isEndElement() && reader.name() == u"p") {
                inParagraph = false;
                if (!current.isEmpty() || paragraphs.isEmpty() || paragraphs.last() != u"\f")
                    paragraphs.append(current);
            }
        }
    }

    // Tab stops (w:tabs/w:tab in w:pPr) are no text; tab characters are w:tab inside a run.
    static bool inParagraphProperties(const QXmlStreamReader &reader)
    {
        return reader.attributes().hasAttribute(kWordNamespace, QStringLiteral("val"));
    }

    static inline const QString kWordNamespace =
        QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
};

} // namespace tessera::reports::testing
