/*
 * Tests AsnModuleReader::read and ModuleLookup on ASN.1 text written inline. structure() flattens
 * each parse with summary() into one line and compares it with the expected shape, then checks
 * which texts land in the notes list and which in the problems list. assignmentText() checks the
 * source text and line kept for single assignments. hostileInputEnds() feeds very large malformed
 * inputs and only requires that the reader returns. lookupFollowsImports() reads four modules at
 * once and checks how names resolve through imports, module prefixes and names defined in more
 * than one module.
 */
#include "AsnModuleReader.h"
#include "ModuleLookup.h"

#include <QtTest>

using namespace tessera::asn;

namespace {

// Gives the short tag that summary() writes before each assignment name, so an expected string
// such as "C:MSG-ID O:bsm" states both the kind and the name.
QString kindMark(AsnAssignment::Kind kind)
{
    switch (kind) {
    case AsnAssignment::Kind::Type: return QStringLiteral("T");
    case AsnAssignment::Kind::Value: return QStringLiteral("V");
    case AsnAssignment::Kind::ValueSet: return QStringLiteral("VS");
    case AsnAssignment::Kind::Class: return QStringLiteral("C");
    case AsnAssignment::Kind::Object: return QStringLiteral("O");
    case AsnAssignment::Kind::ObjectSet: return QStringLiteral("OS");
    case AsnAssignment::Kind::Macro: return QStringLiteral("M");
    }
    // A kind that none of the cases lists gives an empty tag, so summary() still builds a line.
    return {};
}

// "Name[TAGGING] exports imports | kind:name ..." per module, modules joined by " || ".
QString summary(const QList<AsnModule> &modules)
{
    // For example, module A with AUTOMATIC tagging that exports T1 and v1 becomes "A[AUTOMATIC]
    // exports(T1,v1) | T:T1 V:v1".
    QStringList parts;
    for (const AsnModule &m : modules) {
        QString s = m.name;
        if (!m.tagging.isEmpty())
            s += QLatin1Char('[') + m.tagging + QLatin1Char(']');
        // The exports list is written only when the module does not export everything, so module B
        // in the first row, which has no EXPORTS clause, shows no "exports(...)" part.
        if (!m.exportsAll)
            s += QStringLiteral(" exports(") + m.exports.join(QLatin1Char(',')) + QLatin1Char(')');
        for (const AsnImport &i : m.imports)
            s += QLatin1Char(' ') + i.module + QLatin1Char('(') + i.names.join(QLatin1Char(',')) + QLatin1Char(')');
        // The bar is written even when there are no assignments, so the two parts of each module
        // stay separable in the expected strings.
        s += QStringLiteral(" |");
        for (const AsnAssignment &a : m.assignments)
            s += QLatin1Char(' ') + kindMark(a.kind) + QLatin1Char(':') + a.name + (a.parameterized ? QStringLiteral("{}") : QString());
        parts.append(s);
    }
    // No modules give an empty string, which is what the "empty input" row expects.
    return parts.join(QStringLiteral(" || "));
}

} // namespace

// Data-driven Qt test slots: each *_data slot adds rows that the slot of the same name fetches.
class TestAsnModuleReader : public QObject {
    Q_OBJECT
private slots:
    void structure_data();
    void structure();
    void assignmentText_data();
    void assignmentText();
    void hostileInputEnds_data();
    void hostileInputEnds();
    void lookupFollowsImports();
};

// Each row gives source text, the expected summary() line and texts that must turn up in the
// combined notes and problems.
void TestAsnModuleReader::structure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("notes"); // each must appear in one note

    // The tagging keyword is kept without "TAGS", while the OID after the name and EXTENSIBILITY
    // IMPLIED leave no trace in the summary.
    QTest::newRow("two modules, oid, tagging, exports")
        << QStringLiteral("A {iso(1) a(2)} DEFINITIONS AUTOMATIC TAGS ::= BEGIN\nEXPORTS T1, v1;\n"
                          "T1 ::= INTEGER\nv1 INTEGER ::= 4\nEND\n"
                          "B DEFINITIONS IMPLICIT TAGS EXTENSIBILITY IMPLIED ::= BEGIN\nT2 ::= BOOLEAN\nEND\n")
        << QStringLiteral("A[AUTOMATIC] exports(T1,v1) | T:T1 V:v1 || B[IMPLICIT] | T:T2") << QStringList();
    // Whatever follows a source module name, whether an OID, a value naming that module or WITH
    // SUCCESSORS, is not taken as an imported name, and "D{}" is listed as plain D.
    QTest::newRow("imports: oid, a value naming the module, parameterized, several FROMs")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nIMPORTS\n  A, b FROM X {1 2 3}\n  C, D{} FROM Y y-oid\n"
                          "  E FROM Z WITH SUCCESSORS\n  F FROM W;\nT ::= A\nEND")
        << QStringLiteral("M X(A,b) Y(C,D) Z(E) W(F) | T:T") << QStringList();
    // Without the semicolon the imports still end where the next assignment starts, and the
    // missing close is reported as a problem.
    QTest::newRow("imports without the closing semicolon")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nIMPORTS A FROM X\nT ::= A\nEND")
        << QStringLiteral("M X(A) | T:T") << QStringList{QStringLiteral("IMPORTS is not closed")};
    // "END" and "::=" inside comments, including nested block comments, and inside a string with a
    // doubled quote must not end the module or start an assignment, so only T, s and V are found.
    QTest::newRow("comments and strings hide structure")
        << QStringLiteral("M DEFINITIONS ::= BEGIN -- END -- T ::= INTEGER\n/* U ::= /* END */ BOOLEAN */\n"
                          "s IA5String ::= \"END ::= \"\" -- \"\nV ::= BIT STRING -- x ::= 1\nEND")
        << QStringLiteral("M | T:T V:s T:V") << QStringList();
    // The kind comes from the right-hand side: Alias counts as a class because it names one, bsm
    // is an object because its type is a class, and a braced INTEGER set is a value set while a
    // braced OBJECT IDENTIFIER stays a value. The macro's own BEGIN...END must not close the
    // module, so After is still found.
    QTest::newRow("values, sets, classes, objects, parameterized, macro")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\n"
                          "MSG-ID ::= CLASS { &id INTEGER UNIQUE, &Type } WITH SYNTAX { &Type IDENTIFIED BY &id }\n"
                          "Alias ::= MSG-ID\n"
                          "bsm MSG-ID ::= { Bsm IDENTIFIED BY 20 }\n"
                          "Msgs MSG-ID ::= { bsm, ... }\n"
                          "Small INTEGER ::= { 1 | 2 }\n"
                          "oid OBJECT IDENTIFIER ::= { 1 2 }\n"
                          "Frame {MSG-ID : Set} ::= SEQUENCE { id MSG-ID.&id ({Set}) }\n"
                          "Bsm ::= SEQUENCE { a INTEGER }\n"
                          "OLD MACRO ::= BEGIN TYPE NOTATION ::= \"x\" VALUE NOTATION ::= \"y\" END\n"
                          "After ::= NULL\nEND")
        << QStringLiteral("M | C:MSG-ID C:Alias O:bsm OS:Msgs VS:Small V:oid T:Frame{} T:Bsm M:OLD T:After")
        << QStringList{QStringLiteral("information object class MSG-ID skipped"),
                       QStringLiteral("information object bsm skipped"),
                       QStringLiteral("information object set Msgs skipped"), QStringLiteral("value set Small skipped"),
                       QStringLiteral("macro OLD skipped")};
    // The reader starts again at the next "Name ::=" rather than letting the open brace take the
    // rest of the module.
    QTest::newRow("a missing brace does not swallow the module")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nA ::= SEQUENCE { a INTEGER\nB ::= SEQUENCE { b INTEGER }\n"
                          "C ::= BOOLEAN\nEND")
        << QStringLiteral("M | T:A T:B T:C") << QStringList{QStringLiteral("unbalanced \"{\" in A")};
    // The closing brace after B does not pair with A's open one, so A is still reported and B is
    // still kept.
    QTest::newRow("a missing brace caught by a later stray one")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nA ::= SEQUENCE { a INTEGER\nB ::= BOOLEAN\n}\nEND")
        << QStringLiteral("M | T:A T:B") << QStringList{QStringLiteral("unbalanced \"{\" in A")};
    // A new module header ends the open one, and running out of text ends the last one. Each case
    // gives its own problem.
    QTest::newRow("missing END before the next module, and at the end")
        << QStringLiteral("A DEFINITIONS ::= BEGIN\nT ::= INTEGER\nB {1} DEFINITIONS ::= BEGIN\nU ::= NULL\n")
        << QStringLiteral("A | T:T || B | T:U")
        << QStringList{QStringLiteral("module A has no END before the next module"), QStringLiteral("module B has no END")};
    // Trailing words stay with T, while two value assignments on one line are split apart.
    QTest::newRow("words after a type stay with it")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nT ::= INTEGER (0..5) extra words\nU ::= SEQUENCE { a INTEGER }\n"
                          "v INTEGER ::= 1 w BOOLEAN ::= TRUE\nEND")
        << QStringLiteral("M | T:T T:U V:v V:w") << QStringList();
    // The first definition is kept and the repeat becomes a problem.
    QTest::newRow("a type assigned twice keeps the first")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nT ::= INTEGER\nT ::= BOOLEAN\nEND")
        << QStringLiteral("M | T:T") << QStringList{QStringLiteral("T is assigned again in module M")};
    // Assignments with no header go into a module named after the file, "loose" from
    // "dir/loose.asn", and this is only a note.
    QTest::newRow("loose assignments without a header")
        << QStringLiteral("Speed ::= INTEGER (0..8191)\nmaxLanes INTEGER ::= 8\n")
        << QStringLiteral("loose | T:Speed V:maxLanes") << QStringList{QStringLiteral("no module header")};
    // Each stray piece, whether before the header, an assignment with no name, or after END, is
    // reported and left out of the modules.
    QTest::newRow("stray text is noted, not taken")
        << QStringLiteral("junk here\nM DEFINITIONS ::= BEGIN\n, ) ::= INTEGER\nT ::= NULL\nEND\ntrailing words")
        << QStringLiteral("M | T:T")
        << QStringList{QStringLiteral("text before module header ignored"), QStringLiteral("without a name"),
                       QStringLiteral("text after the last module ignored")};
    QTest::newRow("empty input") << QString() << QString() << QStringList();
}

// Compares the parse with the row's expected summary, then checks that each expected text was
// reported in the right list.
void TestAsnModuleReader::structure()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QStringList, notes);
    QStringList got, problems;
    // The path sets the module name for headerless text. Notes and problems are gathered in
    // separate lists.
    const QList<AsnModule> modules = AsnModuleReader::read(text, QStringLiteral("dir/loose.asn"), &got, &problems);
    QCOMPARE(summary(modules), expected);
    // Skipped classes and the like are notes; faults of the source are problems.
    const bool faulty = std::any_of(notes.cbegin(), notes.cend(), [](const QString &n) {
        return !n.contains(QStringLiteral("skipped")) && !n.contains(QStringLiteral("no module header"));
    });
    // Problems must be non-empty exactly for faulty rows. For example, the class row expects only
    // "skipped" notes, so its problems must be empty, while the missing-brace row must report one.
    QVERIFY2(problems.isEmpty() != faulty, qPrintable(problems.join(QLatin1Char('\n'))));
    // The lists are merged so that each expected text can be found in either one.
    got += problems;
    for (const QString &n : notes)
        QVERIFY2(got.join(QLatin1Char('\n')).contains(n), qPrintable(n + QStringLiteral(" not in:\n") + got.join(QLatin1Char('\n'))));
    // A row with no expected texts must leave both lists empty.
    if (notes.isEmpty())
        QVERIFY2(got.isEmpty(), qPrintable(got.join(QLatin1Char('\n'))));
}

void TestAsnModuleReader::assignmentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("line");

    // The CR LF line ends and the comments test that kept text is cut from the source exactly as
    // written.
    const QString module = QStringLiteral(
        "M DEFINITIONS ::= BEGIN\r\n"
        "-- about Pos\r\n"
        "Pos ::= SEQUENCE {\r\n"
        "  lat Latitude, -- where\r\n"
        "  long Longitude\r\n"
        "} -- closing note\r\n"
        "maxItems INTEGER ::= 16 lim INTEGER ::= 4\r\n"
        "List {Item} ::= SEQUENCE (SIZE(1..maxItems)) OF Item\r\n"
        "END\r\n");
    QTest::newRow("type with comments, trailing comment kept, leading one not")
        << module << QStringLiteral("Pos")
        << QStringLiteral("Pos ::= SEQUENCE {\r\n  lat Latitude, -- where\r\n  long Longitude\r\n} -- closing note") << 3;
    QTest::newRow("value cut before the next one on the same line")
        << module << QStringLiteral("maxItems") << QStringLiteral("maxItems INTEGER ::= 16") << 7;
    QTest::newRow("second value on the line") << module << QStringLiteral("lim") << QStringLiteral("lim INTEGER ::= 4") << 7;
    // Only the first word counts as the name, even though "{Item}" comes before "::=".
    QTest::newRow("parameterized, named by its first word")
        << module << QStringLiteral("List") << QStringLiteral("List {Item} ::= SEQUENCE (SIZE(1..maxItems)) OF Item") << 8;
}

void TestAsnModuleReader::assignmentText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(int, line);
    // No notes list is passed, since only assignment text and line are checked.
    const QList<AsnModule> modules = AsnModuleReader::read(text, QStringLiteral("m.asn"), nullptr);
    QCOMPARE(modules.size(), 1);
    for (const AsnAssignment &a : modules.front().assignments) {
        if (a.name == name) {
            QCOMPARE(a.text, expected);
            QCOMPARE(a.line, line);
            return;
        }
    }
    // Reached only when no assignment in the module has the requested name.
    QFAIL("assignment not found");
}

// Inputs built to exhaust a careless reader: each ends, with a note where something is wrong.
void TestAsnModuleReader::hostileInputEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The header opens T's type, so the repeated text in each row belongs to T.
    const QString head = QStringLiteral("M DEFINITIONS ::= BEGIN\nT ::= SEQUENCE ");
    // Every brace stays open to the end. The reader must still return T and no other assignment.
    QTest::newRow("200,000 nested braces") << head + QString(200000, QLatin1Char('{')) << QStringLiteral("M | T:T");
    QTest::newRow("200,000 closing braces") << head + QString(200000, QLatin1Char('}')) << QStringLiteral("M | T:T");
    QTest::newRow("100,000 parentheses closed by braces")
        << head + QString(100000, QLatin1Char('(')) + QString(100000, QLatin1Char('}')) << QStringLiteral("M | T:T");
    // Fifty thousand "C:Alias" entries make the summary longer than 1000 characters, so
    // hostileInputEnds() compares only the module count.
    QTest::newRow("50,000 aliases of a class")
        << QStringLiteral("M DEFINITIONS ::= BEGIN\nCLS ::= CLASS { &id INTEGER }\n")
               + QStringLiteral("Alias ::= CLS\n").repeated(50000) + QStringLiteral("END")
        << QStringLiteral("1 modules");
    // Repeated "::=" signs with no names before them must not produce extra assignments.
    QTest::newRow("200,000 assignment signs") << head + QStringLiteral("::= ").repeated(200000) << QStringLiteral("M | T:T");
    // The string opened in x runs to the end of the input and hides the comment starts after it,
    // yet x is still found as a value.
    QTest::newRow("unclosed string and comment")
        << head + QStringLiteral("{ a IA5String } x IA5String ::= \"open /* and --") << QStringLiteral("M | T:T V:x");
    // The headers never reach BEGIN. The empty expected value means the row only requires that
    // some note is produced.
    QTest::newRow("20,000 headers") << QStringLiteral("A DEFINITIONS ").repeated(20000) << QString();
}

void TestAsnModuleReader::hostileInputEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QStringList notes;
    // Only notes are collected, since these rows check that the reader ends and not how it sorts
    // its findings.
    const QList<AsnModule> modules = AsnModuleReader::read(text, QStringLiteral("hostile.asn"), &notes);
    QString got = summary(modules);
    // Summaries of more than one module or over 1000 characters become a count, which keeps
    // failure messages short.
    if (modules.size() > 1 || got.size() > 1000)
        got = QStringLiteral("%1 modules").arg(modules.size());
    if (expected.isEmpty())
        QVERIFY(!notes.isEmpty());
    else
        QCOMPARE(got, expected);
}

// Module A imports from B, B takes Pos from C, C imports Pos from A, and Cycle imports from
// itself, so lookups must follow chains and cope with loops.
void TestAsnModuleReader::lookupFollowsImports()
{
    QStringList notes;
    const QList<AsnModule> modules = AsnModuleReader::read(
        QStringLiteral("A DEFINITIONS ::= BEGIN\nIMPORTS Pos, maxN FROM B;\nT ::= SEQUENCE (SIZE(1..maxN)) OF Pos\n"
                       "Own ::= INTEGER\nEND\n"
                       "B DEFINITIONS ::= BEGIN\nIMPORTS Pos FROM C;\nmaxN INTEGER ::= 5\nOwn ::= BOOLEAN\nEND\n"
                       "C DEFINITIONS ::= BEGIN\nIMPORTS Pos FROM A;\nPos ::= SEQUENCE { x INTEGER }\nEND\n"
                       "Cycle DEFINITIONS ::= BEGIN\nIMPORTS Loop FROM Cycle;\nEND\n"),
        QStringLiteral("set.asn"), &notes);
    ModuleLookup lookup(modules);
    // Modules are picked by their position in the read order, so 0 is A.
    lookup.setModule(0);
    // Pos is followed from A to B to C and ends at C's own definition, even though C imports Pos
    // back from A.
    QCOMPARE(lookup.typeText(QStringLiteral("Pos")).value_or(QString()), QStringLiteral("Pos ::= SEQUENCE { x INTEGER }"));
    QCOMPARE(lookup.valueText(QStringLiteral("maxN")).value_or(QString()), QStringLiteral("maxN INTEGER ::= 5"));
    // A's own Own is found before the Own that B defines.
    QCOMPARE(lookup.typeText(QStringLiteral("Own")).value_or(QString()), QStringLiteral("Own ::= INTEGER"));
    // A prefix names the module, as "B." or as the engine writes it, "b:".
    QCOMPARE(lookup.typeText(QStringLiteral("B.Own")).value_or(QString()), QStringLiteral("Own ::= BOOLEAN"));
    // The lowercase "b:" form still finds module B.
    QCOMPARE(lookup.typeText(QStringLiteral("b:Own")).value_or(QString()), QStringLiteral("Own ::= BOOLEAN"));
    // maxN is a value, so a type lookup for it finds nothing.
    QVERIFY(!lookup.typeText(QStringLiteral("maxN")));
    QVERIFY(!lookup.typeText(QStringLiteral("Nowhere.Own")));
    // Index 3 is Cycle, whose only import is from itself.
    lookup.setModule(3);
    // The self-import has no definition behind it, and the lookup ends with no result.
    QVERIFY(!lookup.typeText(QStringLiteral("Loop")));
    // Not imported: taken from the one module that defines it, and from none when two do.
    QCOMPARE(lookup.valueText(QStringLiteral("maxN")).value_or(QString()), QStringLiteral("maxN INTEGER ::= 5"));
    // Own is defined in both A and B and Cycle imports neither, so no single source exists.
    QVERIFY(!lookup.typeText(QStringLiteral("Own")));
    // resolve() called with index 3 and false finds nothing for maxN, unlike valueText() just
    // above.
    QVERIFY(!lookup.resolve(3, QStringLiteral("maxN"), false).found());
}

#include "TestMain.h"
TESSERA_TEST_GUILESS_MAIN(TestAsnModuleReader)
#include "tst_asnmodulereader.moc"
