#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tessera::asn {
class AsnToXsd;
}

namespace tessera::editor {

class XmlRows;
struct XmlRecordView;

// What a run over all rows did.
struct ReprocessResult {
    qint64 rows = 0;
    int locked = 0;
    qint64 seconds = 0;
    // ASN1-NAME of the rows whose ASN.1 could not be parsed (their fragment says why).
    QStringList unparsable;
    // Rows without ASN1-NAME: nothing to convert, left as they were.
    int withoutAsn = 0;
    // Empty when every row was done; else what stopped the run, naming the row.
    QString error;
};

// "Auto Update all Records": Create XML and Save for every row, in list order, from the
// current row round to it again. Rows whose XML is not to be updated on load are locked
// and left as they are. The window and the command line both run it.
class Reprocessor {
public:
    Reprocessor(asn::AsnToXsd &engine, XmlRows &rows, bool messagesTable);

    // Called before a row is converted (the window shows it), and after each row.
    std::function<void(const XmlRecordView &row)> rowLoaded;
    std::function<void(qint64 done, qint64 total)> progress;

    // Converts and saves; a database error stops the run with rows saved before it kept.
    ReprocessResult run();

    // "10 Records (3 seconds) with 3 locked."
    static QString stateLine(const ReprocessResult &result);

private:
    void convertCurrent(const XmlRecordView &row, ReprocessResult &result);

    asn::AsnToXsd &m_engine;
    XmlRows &m_rows;
    bool m_messagesTable;
};

} // namespace tessera::editor
