#pragma once

#include <QString>

namespace tessera::asn {

struct ConversionState;

// Reads a type assignment and the components of its braced bodies into the parse array.
// It accepts loose ASN.1: what it cannot read leaves empty fields, warnings in comments
// and a skipped record, never an error.
class AsnParser {
public:
    // How much of an expanded record's body, and of the assignment's cleaned-up text, is
    // kept for the parse dump; the rest is noted as left out.
    static constexpr qsizetype ExpandedBodyKept = 2048;
    // How much of one field the dumps show.
    static constexpr qsizetype DumpFieldShown = 4096;

    explicit AsnParser(ConversionState &state) : m_state(state) {}

    // Fills currentEntry from "Name ::= Type ..." and tells whether it is a valid assignment.
    // With `noteLosses` (the parse of the entry itself, not a classification), a body or
    // constraint that never closes and text after the assignment are noted as losses.
    bool ParseTypeDef(QString text, bool noteLosses = false);
    // Fills currentEntry from the component at `position` of a body; returns the position
    // of the following component, or 0 when the body is exhausted. A component whose braced
    // body is most of `body` takes body's buffer for it, and `body` keeps only the text after
    // it: the position returned is then one in what is left.
    qsizetype ParseComponent(QString &body, qsizetype position);
    // Appends one record per component of record `index`'s body.
    void ExpandASN_Entry(int index);

    // Cuts a body that is no longer read to what the parse dump keeps of it.
    static void keepForDump(QString &body);

    // The text "Array To Clip" puts on the clipboard.
    QString ArrayDump() const;
    // The text a failed parse puts on the clipboard.
    QString FailureDump() const;

private:
    struct SequenceOf {
        bool active = false;
        QString itemName;
        QString itemType;
        QString itemBraces;
        QString itemRange;
        QString itemComment;
    };

    // The SEQUENCE OF forms after the type word; `position` advances past what was read.
    SequenceOf readSequenceOf(const QString &text, qsizetype &position);
    // The braced body and the constraint. A body that is most of `text`, when `text` alone
    // holds its buffer, takes that buffer instead of a copy and `text` keeps what follows it;
    // the result is how many characters that cut from the front of `text` (0: none).
    qsizetype readSections(QString &text, qsizetype &position, SequenceOf &seqOf, bool skipLeading);
    void readComments(const QString &text, qsizetype &position, SequenceOf &seqOf);
    static QString synthesisedBody(const SequenceOf &seqOf);
    // Notes a loss when the scan of a section ended on an opening that never closes.
    void noteUnclosed(const QString &open, const QString &close, const QString &what);

    ConversionState &m_state;
    bool m_noteLosses = false;
};

} // namespace tessera::asn
