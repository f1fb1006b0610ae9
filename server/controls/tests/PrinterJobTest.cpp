// The print job into a PDF printer: the page order of a range, the highest page left open, a
// document that cannot start, a print after the list grew, and the preview window standing in
// for the main window, in the toolkit texts of the server's language.
#include "server/controls/PrinterJob.h"

#include "platform/MessageBox.h"
#include "server/core/ServerLanguage.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Prints to PDF without asking anything and logs the order of the calls: B for the beginning, the
// number of each printed page, E for the end. Page numbers are logged without separators, so the
// log is unambiguous up to page 9.
class RecordingJob : public CPrinterJob {
public:
    explicit RecordingJob(int highest) : m_highest(highest) {}
    std::string log;

    bool OnPreparePrinting(CPrintInfo& info, bool, int) override {
        info.printer->setOutputFormat(QPrinter::PdfFormat);
        return true;
    }
    void OnBeginPrinting(QPainter*, CPrintInfo& info) override {
        // The highest page becomes known here, after the caller has set the range, so Print can
        // clamp the range to it no earlier than this call.
        info.maxPage = m_highest;
        log += "B";
    }
    void OnPrint(QPainter& painter, CPrintInfo& info) override {
        log += std::to_string(info.currentPage);
        painter.setFont(QFont("DejaVu Sans", 40));
        painter.drawText(info.drawRect, Qt::AlignCenter, QString("Page %1").arg(info.currentPage));
    }
    void OnEndPrinting(QPainter*, CPrintInfo&) override { log += "E"; }

private:
    int m_highest;
};

// Counts the page objects in the PDF's text. The newline in the search text keeps the "/Type
// /Pages" node out of the count, and stepping at by one keeps find from returning the same match
// forever. A file that cannot be opened reads as empty and gives 0.
int PdfPages(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf(std::istreambuf_iterator<char>(in), {});
    int pages = 0;
    for (size_t at = 0; (at = pdf.find("/Type /Page\n", at)) != std::string::npos; ++at) ++pages;
    return pages;
}

class PrinterJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        folder = fs::path(testing::TempDir()) / ("printer_job_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// From 3 to 1 prints backwards, and 2 to 9 stops at page 3. With the highest page left at 0xFFFF
// only page 1 comes out, although the range asks for all of them.
TEST_F(PrinterJobTest, TheRangeRunsInItsDirectionAndAnOpenEndPrintsPageOne) {
    const struct {
        int highest, from, to;
        const char* log;
        int pages;
    } cases[] = {
        {3, 3, 1, "B321E", 3},
        {3, 1, 3, "B123E", 3},
        {3, 2, 9, "B23E", 2},  // clamped to the highest page
        {0xFFFF, 1, 0xFFFF, "B1E", 1},
    };
    for (const auto& c : cases) {
        // Each case takes a fresh job, so neither the range nor the log carries over; the PDF is
        // written again under the same name.
        RecordingJob job(c.highest);
        job.Info().fromPage = c.from;
        job.Info().toPage = c.to;
        const fs::path pdf = folder / "job.pdf";
        job.Info().printer->setOutputFileName(QString::fromStdString(pdf.string()));
        job.Print();
        EXPECT_EQ(job.log, c.log) << c.from << "-" << c.to;
        EXPECT_EQ(PdfPages(pdf), c.pages) << c.from << "-" << c.to;
    }
    RecordingJob named(3);
    EXPECT_FALSE(named.m_strTitle.isEmpty());
}

// Printed through the print dialog, with as many pages as its list holds at the time.
class DialogJob : public CPrinterJob {
public:
    int highest = 1;
    std::string log;
    // The highest page is set anew at every print, which lets one job follow a growing list.
    void OnBeginPrinting(QPainter*, CPrintInfo& info) override { info.maxPage = highest; }
    void OnPrint(QPainter&, CPrintInfo& info) override { log += std::to_string(info.currentPage); }
};

// The same job prints twice, so the range left in its info by the two-page print must not limit
// the second one to two pages.
TEST_F(PrinterJobTest, APrintAfterTheListGrewPrintsEveryPage) {
    DialogJob job;
    job.Info().printer->setOutputFormat(QPrinter::PdfFormat);
    for (const int pages : {2, 4}) {
        job.highest = pages;
        job.log.clear();
        const fs::path pdf = folder / ("pages" + std::to_string(pages) + ".pdf");
        job.Info().printer->setOutputFileName(QString::fromStdString(pdf.string()));
        // The teacher confirms the print dialog as it comes.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->accept();
        });
        job.Print();
        EXPECT_EQ(job.log, pages == 2 ? "12" : "1234");
        EXPECT_EQ(PdfPages(pdf), pages);
    }
}

TEST_F(PrinterJobTest, ADocumentThatCannotStartIsToldAndEnded) {
    kt::RecordingMessageBoxSink sink;
    // The sink takes the message, so no box waits for a click. It is declared before the scoped
    // object and so outlives it.
    kt::ScopedMessageBoxSink scoped(&sink);
    RecordingJob job(3);
    job.Info().printer->setOutputFileName(QString::fromStdString((folder / "missing" / "job.pdf").string()));
    job.Print();
    // The end hook runs even though no page was printed, so whatever a job sets up at the
    // beginning can be released there.
    EXPECT_EQ(job.log, "BE");
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "Could not start print job.");
}

TEST_F(PrinterJobTest, ThePreviewStandsInForTheMainWindowUntilItCloses) {
    QMainWindow main;
    main.show();
    CPrinterJob::SetMainWindow(&main);
    RecordingJob job(3);
    job.Info().printer->setOutputFormat(QPrinter::PdfFormat);
    job.Preview();
    // A second call while the preview is open must not open another window, which the count below
    // checks.
    job.Preview();
    int previews = 0;
    // The list of top-level widgets includes hidden ones, hence the test for visibility.
    for (QWidget* widget : QApplication::topLevelWidgets())
        previews += widget->isVisible() && widget->windowTitle() == "Print Preview";
    EXPECT_EQ(previews, 1);
    ASSERT_TRUE(job.PreviewActive());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(CPrinterJob::MainWindow(), job.PreviewWindow());
    EXPECT_TRUE(job.PreviewWindow()->isMaximized());
    // The preview builds its pages from the event loop, so the count is read after the events have
    // run.
    QApplication::processEvents();
    EXPECT_EQ(job.PreviewWindow()->View()->pageCount(), 3);
    // The log is searched, not compared whole, because the preview may run the job more than once.
    EXPECT_NE(job.log.find("B123E"), std::string::npos);

    job.PreviewWindow()->close();
    QApplication::processEvents();
    EXPECT_FALSE(job.PreviewActive());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(CPrinterJob::MainWindow(), &main);
    // The main window is kept in a static pointer, which must be cleared before the local window
    // goes out of scope.
    CPrinterJob::SetMainWindow(nullptr);
}

// A Chinese server speaks Chinese in the toolkit's own windows too: the buttons of its boxes, the
// print and page set-up dialogs and the preview's title; back in English they are the toolkit's
// own English again.
TEST_F(PrinterJobTest, TheToolkitsTextsFollowTheServersLanguage) {
    struct Shown {
        QString yes, no, cancel, print, setup, preview;
    };
    // Builds every window afresh on each call, because a window takes its texts from the
    // translation installed when it is made.
    const auto shown = [] {
        Shown s;
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        s.yes = box.button(QMessageBox::Yes)->text();
        s.no = box.button(QMessageBox::No)->text();
        s.cancel = box.button(QMessageBox::Cancel)->text();
        QPrinter printer;
        s.print = QPrintDialog(&printer).windowTitle();
        s.setup = QPageSetupDialog(&printer).windowTitle();
        QMainWindow main;
        CPrinterJob::SetMainWindow(&main);
        RecordingJob job(1);
        job.Info().printer->setOutputFormat(QPrinter::PdfFormat);
        job.Preview();
        s.preview = job.PreviewWindow()->windowTitle();
        job.PreviewWindow()->close();
        QApplication::processEvents();
        CPrinterJob::SetMainWindow(nullptr);
        return s;
    };
    InstallServerToolkitTranslations(0);
    const Shown chinese = shown();
    EXPECT_EQ(chinese.yes, QString::fromUtf8("是(&Y)"));
    EXPECT_EQ(chinese.no, QString::fromUtf8("否(&N)"));
    EXPECT_EQ(chinese.cancel, QString::fromUtf8("取消"));
    EXPECT_EQ(chinese.print, QString::fromUtf8("打印"));
    EXPECT_EQ(chinese.setup, QString::fromUtf8("页面设置"));
    EXPECT_EQ(chinese.preview, QString::fromUtf8("打印预览"));

    // English is installed last and stays in place for later tests in this process, such as the
    // preview test that looks for an English title.
    InstallServerToolkitTranslations(1);
    const Shown english = shown();
    EXPECT_EQ(english.yes, "&Yes");
    EXPECT_EQ(english.cancel, "Cancel");
    EXPECT_EQ(english.print, "Print");
    EXPECT_EQ(english.preview, "Print Preview");
}

}  // namespace
