#include "WordDocument.h"

#include "ProgramFolder.h"

namespace tessera::reports {

// Filled in with the package writer; until then no document can be started.
class DocumentModel {
public:
    QString folder;
    QString styleFile;
    QString statusBar;
    QString outFile;
    QDateTime startTime;
    int paraCount = 1;
    int insertTOC = 0;
};

WordDocument::WordDocument(ReportHost &host, const QString &folder) : m_host(host), m_doc(std::make_unique<DocumentModel>())
{
    m_doc->folder = folder.isEmpty() ? writableFolder() : folder;
    m_doc->styleFile = inProgramFolder(TemplateName);
}

WordDocument::~WordDocument() = default;

void WordDocument::setStyleFile(const QString &path) { m_doc->styleFile = path; }
QString WordDocument::styleFile() const { return m_doc->styleFile; }
QString WordDocument::folder() const { return m_doc->folder; }
bool WordDocument::StartWordDocument(const QString &) { return false; }
void WordDocument::WriteStyledParagraph(const QString &, const QString &) {}
void WordDocument::SetHeaderAndFooter(const QString &) {}
void WordDocument::WriteRunInformation(const QString &) {}
void WordDocument::WriteFileStamp(const QString &) {}
void WordDocument::WriteXmlRepresentation(const QString &) {}
void WordDocument::InsertTableOfContents(int) {}
void WordDocument::WriteEndOfDocument(const QString &) {}
bool WordDocument::FinishWordDocument() { return false; }
bool WordDocument::WordStillRunning() const { return false; }
void WordDocument::Abandon(bool) {}
void WordDocument::HomeKey() {}
void WordDocument::EndKey() {}
void WordDocument::SetStyle(const QString &) {}
void WordDocument::TypeText(const QString &) {}
void WordDocument::TypeParagraph() {}
void WordDocument::InsertPageBreak() {}
void WordDocument::SetBold(bool) {}
void WordDocument::SetFontName(const QString &) {}
QString WordDocument::FontName() const { return {}; }
void WordDocument::SetCharacterBackground(int) {}
void WordDocument::SetParagraphBorder(bool) {}
void WordDocument::SetAlignment(Alignment) {}
int WordDocument::CharacterCount() const { return 1; }
bool WordDocument::Save() { return false; }
void WordDocument::SetStatusBar(const QString &text) { m_doc->statusBar = text; }
QString WordDocument::statusBarText() const { return m_doc->statusBar; }
QDateTime WordDocument::startTime() const { return m_doc->startTime; }
QString WordDocument::outFile() const { return m_doc->outFile; }
QString WordDocument::outPath() const { return m_doc->folder + QLatin1Char('/') + m_doc->outFile; }
int WordDocument::paraCount() const { return m_doc->paraCount; }
void WordDocument::setParaCount(int n) { m_doc->paraCount = n; }
int WordDocument::insertTOC() const { return m_doc->insertTOC; }
void WordDocument::setInsertTOC(int position) { m_doc->insertTOC = position; }

} // namespace tessera::reports
