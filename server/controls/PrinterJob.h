#pragma once
// A print job without a document of its own: the settings of one kind of printout, drawn through
// three page hooks, printed page by page or shown in a preview window of its own.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;
class QPrinter;
class QPrintPreviewWidget;

// The print settings and the state of the page being drawn.
struct CPrintInfo {
    std::unique_ptr<QPrinter> printer;
    int minPage = 1, maxPage = 0xFFFF;    // the lowest and highest page there is
    int fromPage = 1, toPage = 0xFFFF;    // the range the print dialog asked for
    int currentPage = 1;
    QRect drawRect;                       // the page in device pixels
    bool continuePrinting = true;
    bool printToFile = false;
    bool preview = false;
    CPrintInfo();
    ~CPrintInfo();
};

class CViewPrintPreview;

class CPrinterJob {
public:
    CPrinterJob();
    virtual ~CPrinterJob();

    virtual void Print();
    // Prints the pages of the range; false when nothing could be printed.
    virtual bool PrintPages(CPrintInfo& info);
    virtual void PrintNoHint();
    // The page hooks: OnBeginPrinting before the document starts (no painter yet: the printer's
    // metrics are in info), OnPrint once per page, OnEndPrinting always at the end.
    virtual void OnPrint(QPainter& painter, CPrintInfo& info);
    virtual void OnEndPrinting(QPainter* painter, CPrintInfo& info);
    virtual void OnBeginPrinting(QPainter* painter, CPrintInfo& info);
    // Shows the print dialog unless previewing; false when it was not confirmed.
    virtual bool OnPreparePrinting(CPrintInfo& info, bool preview, int hint);

    // Hides the main window and shows the job's pages in a maximised "Print Preview" window, which
    // stands for the main window until it is closed; a second call only brings it to the front.
    void Preview();
    bool PreviewActive() const { return m_bPreviewActive; }
    CViewPrintPreview* PreviewWindow() const { return m_preview; }

    CPrintInfo& Info() { return m_info; }
    QString m_strTitle;  // the document's name

    // The window that stands for the program: the preview while it shows, else the one set, else
    // the first top-level main window.
    static QWidget* MainWindow();
    static void SetMainWindow(QWidget* window);

protected:
    // The output file of a print to file; empty when cancelled.
    virtual QString AskOutputFile();

private:
    friend class CViewPrintPreview;
    void EndPreview();
    // Draws the range into a painter already started on the printer; false when it was abandoned.
    bool DrawPages(QPainter& painter, CPrintInfo& info, bool forPreview);

    CPrintInfo m_info;
    bool m_bPreviewActive = false;
    QPointer<CViewPrintPreview> m_preview;
};

// The preview window: the job's pages, Print and Close; closing it ends the preview.
class CViewPrintPreview : public QWidget {
public:
    CViewPrintPreview(CPrinterJob* job, QWidget* hiddenMain);
    QPrintPreviewWidget* View() const { return m_view; }
    virtual void StartPreview();

protected:
    void closeEvent(QCloseEvent* event) override;
    virtual void OnEndPrintPreview();

private:
    friend class CPrinterJob;
    CPrinterJob* m_job;
    QPointer<QWidget> m_hiddenMain;
    QPrintPreviewWidget* m_view;
    bool m_bEnded = false;
};
