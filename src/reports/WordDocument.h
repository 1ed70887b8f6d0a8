#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace tessera::reports {

// What a report needs of the window it runs in: the status text (the main window's details
// panel), message boxes, and the open registry's path for the run information. The main
// window supplies one; tests pass a recording one.
class ReportHost {
public:
    virtual ~ReportHost() = default;
    virtual void setStatus(const QString &text) = 0;    // replaces the status text and repaints
    virtual void appendStatus(const QString &text) = 0; // appends to it and repaints
    virtual void critical(const QString &title, const QString &text) = 0;
    virtual QString registryPath() const = 0;
};

// Colours as the reports give them: Word's colour values (blue in the high byte, red in the
// low byte).
namespace wdColor {
inline constexpr int Automatic = -16777216;
inline constexpr int BrightGreen = 65280;
inline constexpr int LightBlue = 16737843;
inline constexpr int Gray10 = 15132390;
} // namespace wdColor

// The file names of the reports, in the folder the program writes its files into.
inline const QString BulkReportName = QStringLiteral("Bulk_Report.docx");
inline const QString ShortReportName = QStringLiteral("ShortReport.docx");
inline const QString TemplateName = QStringLiteral("Bulk_Template.docx");
inline const QString TempName = QStringLiteral("temp.docx");

// A report document (.docx) built from the style template: paragraphs are typed at an
// insertion point as a person types them in a word processor, kept in memory and written
// out as a whole package on Save and FinishWordDocument. The only code that knows the
// format.
//
// Every write goes to "temp.docx" in the report folder and replaces the report file only
// when it was written completely; a failed write is reported through the host (naming the
// file) and leaves the last good report as it was.
class WordDocument {
public:
    enum class Alignment { Left, Center, Right };

    // `folder`: where the report files go; empty means the program's writable folder.
    explicit WordDocument(ReportHost &host, const QString &folder = {});
    ~WordDocument();
    WordDocument(const WordDocument &) = delete;
    WordDocument &operator=(const WordDocument &) = delete;

    // The style template; by default Bulk_Template.docx in the program folder. An empty
    // name is shown as "None Selected / None Used" in the run information (and a document
    // cannot be started without one).
    void setStyleFile(const QString &path);
    QString styleFile() const;
    QString folder() const;

    // Deletes an older report of that name and temp.docx, creates the document from the
    // template and saves it under the name. False when it could not (the reason has been
    // reported); then nothing is open and nothing is written.
    bool StartWordDocument(const QString &fileName);
    void WriteStyledParagraph(const QString &style, const QString &text);
    void SetHeaderAndFooter(const QString &headerText);
    void WriteRunInformation(const QString &keywords);
    void WriteFileStamp(const QString &path);
    void WriteXmlRepresentation(const QString &xml);
    // A table of contents of the "Heading 2" paragraphs at a character position (counted
    // as CharacterCount counts), refreshed by the word processor when the file is opened.
    void InsertTableOfContents(int characterPosition);
    void WriteEndOfDocument(const QString &seconds);
    // End block, save, close. False when the save failed (reported; the document stays
    // open so that it may be saved again or abandoned).
    bool FinishWordDocument();
    // True between a successful StartWordDocument and FinishWordDocument or Abandon.
    bool WordStillRunning() const;
    // Closes the document without finishing it; `removeSavedFile` also deletes what was
    // saved of it so far (a report that was never finished). temp.docx goes in any case.
    void Abandon(bool removeSavedFile);

    // The insertion point and the typing format.
    void HomeKey(); // start of the document
    void EndKey();  // end of the document
    void SetStyle(const QString &style); // paragraph style of the paragraph at the insertion point
    void TypeText(const QString &text);  // line ends in the text end paragraphs
    void TypeParagraph();
    void InsertPageBreak();
    void SetBold(bool on);
    void SetFontName(const QString &name); // empty: the style's font
    QString FontName() const;
    void SetCharacterBackground(int wordColour); // wdColor::Automatic: none
    void SetParagraphBorder(bool on);
    void SetAlignment(Alignment alignment);
    // Characters of the main text as a word processor counts them: every paragraph end and
    // every page break counts one.
    int CharacterCount() const;

    // Stores the document under its name. False when that failed (reported, naming the file).
    bool Save();
    // Word's status bar has no counterpart; the text is only remembered.
    void SetStatusBar(const QString &text);
    QString statusBarText() const;

    // Report state.
    QDateTime startTime() const;
    QString outFile() const;  // the report's file name, without folder
    QString outPath() const;  // the same with the folder
    int paraCount() const;    // number given to the next entry written
    void setParaCount(int n);
    int insertTOC() const;    // character position for the table of contents
    void setInsertTOC(int position);

private:
    struct State;
    bool failWrite(const QString &path, const QString &reason);
    bool writeReportFile(const QByteArray &package);
    QByteArray buildPackage(QString *error) const;
    void close();
    void setInfoLineFormat();

    ReportHost &m_host;
    std::unique_ptr<State> m_state;
};

} // namespace tessera::reports
