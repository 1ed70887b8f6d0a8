#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace tessera::editor {

// The current row's value of a registry column; a null QVariant for Null.
using ColumnReader = std::function<QVariant(const QString &column)>;

// What the XML editor shows of one registry row when it loads it.
struct XmlRecordView {
    // False when the row has no ASN1-NAME: then there is no ASN.1 to convert.
    bool hasAsn = false;
    QString asnText;
    QString recordName;
    QString recordDataType;
    QString tag;
    QString descriptiveName;
    bool autoUpdate = true;
    QString timestamp;
    QString typeName;
    QString xmlText;
};

// The text the XML box shows for a row without a stored fragment.
inline const QString NoXmlYet = QStringLiteral(" None at this time.");

// Reads the row as the XML editor loads it: the ASN.1 text assembled from ASN1-NAME,
// DATA-TYPE and the body columns (`messagesTable`: the body is MESSAGE-BODY alone), and the
// stored XML columns. A read-only registry never updates automatically, unless there is no
// fragment yet.
XmlRecordView readXmlRecord(const ColumnReader &row, bool messagesTable, bool readOnly);

// The five XML columns as they are written: texts trimmed and folded to plain characters,
// empty texts as Null (the timestamp as an empty text).
struct XmlColumns {
    QVariant baseType;
    QVariant overwrite;
    QVariant schema;
    QVariant tag;
    QVariant timestamp;
};

XmlColumns xmlColumnsToSave(const QString &typeName, bool autoUpdate, const QString &xmlText, const QString &tag,
                            const QString &timestamp);

// The registry columns a row is read from and written to.
QStringList xmlReadColumns();
QStringList xmlWrittenColumns();

} // namespace tessera::editor
