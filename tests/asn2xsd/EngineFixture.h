#pragma once

#include "AsnToXsd.h"
#include "RecordingHost.h"

#include <QString>

#include <memory>

// An engine over the control and ITIS databases the build wrote into the program folder,
// with a recording host.
struct EngineFixture {
    explicit EngineFixture(const QString &itisPath = QStringLiteral(TESSERA_PROGRAM_DIR "/ITIS_List.mdb"))
        : engine(host, QStringLiteral(TESSERA_PROGRAM_DIR "/Tessera_Settings.mdb"), itisPath)
    {
    }

    // Line ends of a fixture written with "\n" become CR LF, as registry texts hold them.
    static QString crlf(QString text)
    {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return text;
    }

    // Loads an entry as the XML editor does: the name is the word before "::=".
    void load(const QString &asn, const QString &tag = {})
    {
        const QString text = crlf(asn);
        const qsizetype at = text.indexOf(QStringLiteral("::="));
        const QString name = at < 0 ? QString() : text.left(at).trimmed().split(QLatin1Char(' ')).last();
        engine.setEntry(text, name, tag);
    }

    bool parse(const QString &asn)
    {
        load(asn);
        return engine.ParseEntry();
    }

    // "Create XML" as during re-processing: no questions asked.
    QString create(const QString &asn)
    {
        load(asn);
        engine.state().runMode = 2;
        engine.CreateXml();
        return engine.xmlText();
    }

    tessera::asn::RecordingHost host;
    tessera::asn::AsnToXsd engine;
};
