/*
 * Runs a printout from the print dialog to its last page, or shows it in a preview window. Print
 * and PrintNoHint prepare the settings and hand them to PrintPages, while the preview answers its
 * widget's paint requests. Both ways call OnBeginPrinting, then DrawPages, which calls OnPrint for
 * the pages, then OnEndPrinting. They share the job's one CPrintInfo, so OnBeginPrinting is the
 * place to set maxPage before the range is worked out.
 */
#include "server/controls/PrinterJob.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMainWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<QWidget> s_mainWindow;

QString Text(const char* key, const char* fallback) {
    const std::string text = ServerText("CViewPrintPreview", key);
    return text.empty() ? QString::fromLatin1(fallback) : kt::FromCp936(text);
}

}  // namespace

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// must be able to delete it.
CPrintInfo::CPrintInfo() : printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
CPrintInfo::~CPrintInfo() = default;

CPrinterJob::CPrinterJob() {
    // The document is named after the program until the job names it.
    if (const CServerApp* app = GetServerApp()) m_strTitle = kt::FromCp936(app->m_strTitle);
    if (m_strTitle.isEmpty()) m_strTitle = QApplication::applicationDisplayName();
}

CPrinterJob::~CPrinterJob() {
    // The back pointer is cleared before closing, so the close handler still brings the main
    // window back but does not call EndPreview on a job being destroyed.
    if (m_preview) {
        m_preview->m_job = nullptr;
        m_preview->close();
    }
}

QWidget* CPrinterJob::MainWindow() {
    if (s_mainWindow) return s_mainWindow;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget)) return widget;
    return nullptr;
}

void CPrinterJob::SetMainWindow(QWidget* window) { s_mainWindow = window; }

void CPrinterJob::Print() {
    if (OnPreparePrinting(m_info, false, 1)) PrintPages(m_info);
}

// Differs from Print only in the hint, which the base OnPreparePrinting ignores: the dialog comes
// up here too unless a derived class decides otherwise.
void CPrinterJob::PrintNoHint() {
    if (OnPreparePrinting(m_info, false, 0)) PrintPages(m_info);
}

void CPrinterJob::OnPrint(QPainter&, CPrintInfo&) {}
void CPrinterJob::OnEndPrinting(QPainter*, CPrintInfo&) {}
void CPrinterJob::OnBeginPrinting(QPainter*, CPrintInfo&) {}

bool CPrinterJob::OnPreparePrinting(CPrintInfo& info, bool preview, int) {
    if (preview) return true;
    // Each print starts with the page range open: the highest page an earlier print or preview
    // found would cut off the pages a list has gained since.
    info.maxPage = 0xFFFF;
    info.maxPage = std::max(info.maxPage, info.minPage);
    info.fromPage = info.minPage;
    info.toPage = info.maxPage;
    QPrintDialog dialog(info.printer.get(), MainWindow());
    dialog.setMinMax(info.minPage, info.maxPage);
    dialog.setFromTo(info.fromPage, info.toPage);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only a chosen page range narrows the job; otherwise toPage stays 0xFFFF and DrawPages cuts
    // it to the maxPage that OnBeginPrinting may have set.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) info.fromPage = dialog.fromPage(), info.toPage = dialog.toPage();
    // A print to file was given its file by the dialog itself.
    info.printToFile = false;
    return true;
}

QString CPrinterJob::AskOutputFile() {
    return QFileDialog::getSaveFileName(MainWindow(), QObject::tr("Print to File"), "output.prn",
                                        QObject::tr("Printer Files (*.prn);;All Files (*)"));
}

bool CPrinterJob::DrawPages(QPainter& painter, CPrintInfo& info, bool forPreview) {
    QPrinter& printer = *info.printer;
    // Both ends are forced into minPage to maxPage: with 3 pages, an open range of 1 to 65535
    // gives start 1, end 3 and stop 4. A range from 3 to 1 runs backwards, with step -1 and stop
    // 0.
    const int end = std::clamp(info.toPage, info.minPage, std::max(info.minPage, info.maxPage));
    const int start = std::clamp(info.fromPage, info.minPage, std::max(info.minPage, info.maxPage));
    const int step = end >= start ? 1 : -1;
    const int stop = end == 0xFFFF ? 0xFFFF : end + step;
    bool first = true;
    for (int page = start; page != stop; page += step) {
        info.currentPage = page;
        // While maxPage is still 0xFFFF the page count is unknown, so only page 1 is drawn. The
        // test comes before newPage, so ending at page 2 feeds no blank sheet.
        info.continuePrinting = info.maxPage != 0xFFFF || page == 1;
        if (!info.continuePrinting) break;
        info.drawRect = QRect(0, 0, printer.width(), printer.height());
        if (!first && !printer.newPage()) return false;
        first = false;
        info.continuePrinting = info.maxPage != 0xFFFF || page == 1;
        // Keeps pens, fonts and transforms set by one page's hook from reaching the next page.
        painter.save();
        OnPrint(painter, info);
        painter.restore();
        if (!forPreview) {
            // Pending events run between the pages; a program that is closing stops the job.
            QApplication::processEvents();
            if (QCoreApplication::closingDown()) return false;
        }
    }
    return true;
}

bool CPrinterJob::PrintPages(CPrintInfo& info) {
    QPrinter& printer = *info.printer;
    if (info.printToFile) {
        const QString file = AskOutputFile();
        if (file.isEmpty()) return false;
        printer.setOutputFileName(file);
    }
    info.preview = false;
    info.drawRect = QRect(0, 0, printer.width(), printer.height());
    OnBeginPrinting(nullptr, info);
    QWidget* main = MainWindow();
    // DrawPages lets events run between the pages; the disabled window keeps the user from
    // starting another command in the middle of the job. Both ways out below must enable it again.
    if (main) main->setEnabled(false);
    printer.setDocName(m_strTitle);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (main) main->setEnabled(true);
        OnEndPrinting(nullptr, info);
        kt::MessageBox("Could not start print job.", {}, kt::MB_OK);
        return false;
    }
    const bool whole = DrawPages(painter, info, false);
    if (!whole) printer.abort();
    painter.end();
    if (main) main->setEnabled(true);
    OnEndPrinting(&painter, info);
    return whole;
}

void CPrinterJob::Preview() {
    // Closing clears the flag at once while the window is deleted later, so the pointer alone
    // could still name a window on its way out.
    if (m_bPreviewActive && m_preview) {
        m_preview->raise();
        m_preview->activateWindow();
        return;
    }
    // Read before SetMainWindow replaces it: the preview needs the real main window to show it
    // again.
    QWidget* main = MainWindow();
    if (main) main->hide();
    m_preview = new CViewPrintPreview(this, main);
    m_bPreviewActive = true;
    SetMainWindow(m_preview);
    // The toolkit's own title of a print preview, in the language its translations give.
    m_preview->setWindowTitle(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"));
    m_preview->showMaximized();
    m_preview->StartPreview();
}

void CPrinterJob::EndPreview() { m_bPreviewActive = false; }

CViewPrintPreview::CViewPrintPreview(CPrinterJob* job, QWidget* hiddenMain)
    : m_job(job), m_hiddenMain(hiddenMain), m_view(new QPrintPreviewWidget(job->Info().printer.get(), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->addAction(Text("Print", "Print..."), this, [this] {
        if (!m_job) return;
        // The job is copied and the window closed first, so the main window is back as parent of
        // the print dialog and nothing after close() uses this preview.
        CPrinterJob* job = m_job;
        close();
        job->Print();
    });
    bar->addAction(Text("Prev", "Prev Page"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    bar->addAction(Text("Next", "Next Page"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    bar->addAction(Text("ZoomIn", "Zoom In"), m_view, [this] { m_view->zoomIn(); });
    bar->addAction(Text("ZoomOut", "Zoom Out"), m_view, [this] { m_view->zoomOut(); });
    bar->addAction(Text("Close", "Close"), this, [this] { close(); });
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    QObject::connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (!m_job) return;
        CPrintInfo& info = m_job->Info();
        info.preview = true;
        info.drawRect = QRect(0, 0, printer->width(), printer->height());
        m_job->OnBeginPrinting(nullptr, info);
        QPainter painter(printer);
        // The preview draws all pages but leaves the print range as it was. The limits are read
        // after OnBeginPrinting, which may have lowered maxPage.
        const int from = info.fromPage, to = info.toPage;
        info.fromPage = info.minPage;
        info.toPage = info.maxPage;
        m_job->DrawPages(painter, info, true);
        info.fromPage = from, info.toPage = to;
        painter.end();
        m_job->OnEndPrinting(&painter, info);
        info.preview = false;
    });
}

void CViewPrintPreview::StartPreview() { m_view->updatePreview(); }

void CViewPrintPreview::OnEndPrintPreview() {
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_hiddenMain) m_hiddenMain->show();
    // If the main window has gone meanwhile, this sets null and MainWindow searches the top-level
    // windows.
    CPrinterJob::SetMainWindow(m_hiddenMain);
    if (m_job) m_job->EndPreview();
}

void CViewPrintPreview::closeEvent(QCloseEvent* event) {
    OnEndPrintPreview();
    QWidget::closeEvent(event);
}
