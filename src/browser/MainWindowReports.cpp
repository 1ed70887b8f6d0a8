// The main window's reports: the bulk report of the list, the short report the record
// editor adds to, and the report document they share.
#include "MainWindow.h"

#include "BulkReport.h"
#include "DetailsPanel.h"
#include "ReportStatus.h"
#include "Shell.h"
#include "ShortReport.h"
#include "UserDialogs.h"
#include "WordDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTableView>

namespace tessera::browser {

using namespace Qt::StringLiterals;

void ReportStatus::setStatus(const QString &text)
{
    m_panel.setPanelText(text);
    repaint();
}

void ReportStatus::appendStatus(const QString &text)
{
    m_panel.appendPanelText(text);
    repaint();
}

void ReportStatus::repaint()
{
    // Drawn at once, but not more often than the eye follows: a report of a thousand
    // entries changes its status several thousand times. A change in between is drawn
    // with the next one, or when the window next paints.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < 40) {
        m_panel.update();
        return;
    }
    m_panel.repaint();
    m_sinceRepaint.start();
}

void ReportStatus::critical(const QString &title, const QString &text)
{
    // The steward reads the message with the ordinary pointer; the report's hourglass
    // comes back after it.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::restoreOverrideCursor();
    m_dialogs.message(title, text, UserDialogs::Icon::Critical);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainWindow::createReportDocument()
{
    m_reportStatus = std::make_unique<ReportStatus>(*m_c.lbMiscText, m_dialogs, m_dbFile);
    m_wordDocument = std::make_unique<reports::WordDocument>(*m_reportStatus);
}

bool MainWindow::appWdStarted() const
{
    return m_wordDocument->WordStillRunning();
}

void MainWindow::finishOpenReport()
{
    if (m_wordDocument->WordStillRunning())
        m_wordDocument->FinishWordDocument();
}

void MainWindow::cmdBulkReport_Click()
{
    if (m_bulkReportRunning || !m_adoDataSource.isOpen())
        return;
    // A short report left open (its finishing failed) is finished before the bulk report
    // takes the document over.
    finishOpenReport();
    if (m_wordDocument->WordStillRunning())
        return;

    m_bulkReportRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    reports::BulkReportProgress progress;
    progress.show = [this](int maximum) {
        m_c.ProgressBar->setRange(0, maximum);
        m_c.ProgressBar->setValue(0);
        m_c.ProgressBar->show();
    };
    progress.setValue = [this](int value) { m_c.ProgressBar->setValue(value); };
    progress.hide = [this] {
        m_c.ProgressBar->setValue(m_c.ProgressBar->maximum());
        m_c.ProgressBar->hide();
    };
    // The window is redrawn a few times a second, not for every entry; a click meanwhile
    // must not start something else.
    progress.keepAlive = [&sinceRepaint] {
        if (sinceRepaint.elapsed() < 100)
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint.restart();
    };

    QString report;
    try {
        report = reports::BulkReport(*m_wordDocument, *m_reportStatus, m_adoDataSource, m_bulkReportName, progress);
    } catch (const db::DbException &e) {
        QApplication::restoreOverrideCursor();
        m_bulkReportRunning = false;
        syncGridToSource();
        reportEngineError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    m_bulkReportRunning = false;
    syncGridToSource();
    if (!report.isEmpty())
        FileView(m_dialogs, report);
}

bool MainWindow::MakeShortEntry()
{
    if (!m_adoDataSource.isOpen() || m_adoDataSource.atEnd() || m_adoDataSource.atBeginning())
        return false;
    return reports::ShortReport(*m_wordDocument, m_adoDataSource);
}

} // namespace tessera::browser
