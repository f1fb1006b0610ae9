// The exam lists' print jobs drawn on a recording device (the geometry) and into PDF files: rows
// over pages, wide lists turned, narrowed or in bands, empty lists, tickets with and without stubs.
#include "server/admin/gui/ListPrint.h"

#include "server/admin/gui/tests/ExamFixture.h"
#include "ui/ComboListCtrl.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

#include <fstream>
#include <map>

namespace {

// One text item as the painter handed it to the engine: the position is the start of its baseline
// and the width runs from there to the right, so the text covers x from at.x() to at.x() + width.
struct Drawn {
    QString text;
    QPointF at;
    qreal width = 0;
    int pixelSize = 0;
};

// Keeps the texts and lines a page draws.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating shapes in other ways, so lines,
    // rectangles and texts arrive in the overrides below. The state, and with it any transform, is
    // dropped in updateState, so recorded positions are the coordinates the job itself passed to
    // the painter.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // Keeps the exactly vertical lines apart, because the ticket test checks that no value is
    // drawn across such a rule. Horizontal lines are only counted.
    void drawLines(const QLineF* lines, int count) override {
        lineCount += count;
        for (int i = 0; i < count; ++i)
            if (lines[i].x1() == lines[i].x2()) verticals.push_back(lines[i]);
    }
    // The integer overload counts for itself and does not forward to the one above, so a line is
    // counted once whichever overload the painter picks.
    void drawLines(const QLine* lines, int count) override {
        lineCount += count;
        for (int i = 0; i < count; ++i)
            if (lines[i].x1() == lines[i].x2()) verticals.push_back(QLineF(lines[i]));
    }
    // A rectangle adds four to the line count, its four edges, so a count of 0 means that neither
    // lines nor rectangles were drawn. Its edges do not go into verticals; tests that need them
    // use frames.
    void drawRects(const QRect* rects, int count) override {
        lineCount += 4 * count;
        for (int i = 0; i < count; ++i) frames.push_back(QRectF(rects[i]));
    }
    void drawRects(const QRectF* rects, int count) override {
        lineCount += 4 * count;
        frames.insert(frames.end(), rects, rects + count);
    }
    // One call is one run of text, so a value laid out over two lines gives two entries. QFont
    // reports a pixel size of -1 for a font set in points, so pixelSize is a usable measure only
    // for fonts set in pixels.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        texts.push_back({item.text(), at, item.width(), item.font().pixelSize()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Drawn> texts;
    std::vector<QLineF> verticals;
    // Kept in drawing order; the test of long values takes the first frame as the first holder's
    // ticket.
    std::vector<QRectF> frames;
    int lineCount = 0;
};

// A page with the printer's size and resolution.
class RecordingDevice : public QPaintDevice {
public:
    // Only a reference to the printer is kept, so the printer has to outlive the device.
    explicit RecordingDevice(const QPrinter& printer) : m_printer(printer) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // can change the engine.
    mutable RecordingEngine engine;

protected:
    // Size and resolution are the printer's, so font metrics and positions come out as they would
    // on paper. If the dpi differed, fonts sized in points would get other widths and the geometry
    // checks would measure the wrong layout.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_printer.width();
        case PdmHeight: return m_printer.height();
        case PdmWidthMM: return m_printer.widthMM();
        case PdmHeightMM: return m_printer.heightMM();
        case PdmDpiX: case PdmPhysicalDpiX: return m_printer.logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_printer.logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // Qt divides this metric by the same scale to get the fractional ratio, so the result is
        // 1.0, in line with the plain ratio above.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 32;
        }
    }

private:
    const QPrinter& m_printer;
};

// The texts of one page.
template <class Job>
std::vector<Drawn> Page(Job& job, int page, int* lines = nullptr) {
    // The device is made anew for each call, so texts and line counts of one page never mix with
    // those of another.
    RecordingDevice device(*job.Info().printer);
    QPainter painter(&device);
    // The job learns from the print info which page to draw, so the number has to be set before
    // OnPrint.
    job.Info().currentPage = page;
    job.OnPrint(painter, job.Info());
    painter.end();
    if (lines) *lines = device.engine.lineCount;
    return device.engine.texts;
}

// The pages as pictures "<prefix>-<page>.png", an eighth of their size, for looking at them; at
// the printer's resolution, so that the text has its printed size.
template <class Job>
void SavePages(Job& job, const QString& prefix) {
    // Relies on pageCount and page being set already, so OnBeginPrinting has to run before this.
    for (int p = 1; p <= job.pageCount; ++p) {
        QImage image(job.page.width() / 8, job.page.height() / 8, QImage::Format_RGB32);
        // Qt wants dots per metre: 1200 dpi, for example, give 1200 / 0.0254 = 47244 after
        // truncation. A 12 point font is then 200 pixels high, and the scale of 1/8 below brings
        // it to 25, in step with the shrunken page.
        image.setDotsPerMeterX(int(job.Info().printer->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(int(job.Info().printer->logicalDpiY() / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(1.0 / 8, 1.0 / 8);
        job.Info().currentPage = p;
        job.OnPrint(painter, job.Info());
        painter.end();
        image.save(QString("%1-%2.png").arg(prefix).arg(p));
    }
}

// Compares whole texts, so a caller has to give the exact string with its blanks, such as the one
// at the end of "Page 3 of 3 ".
int Count(const std::vector<Drawn>& texts, const QString& text) {
    return int(std::count_if(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text == text; }));
}

// Counts the page objects in the raw bytes of the file. The newline in the pattern keeps out the
// page tree's "/Type /Pages", which would otherwise add one. A file that cannot be opened reads as
// an empty string and gives 0.
int PdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf(std::istreambuf_iterator<char>(in), {});
    int pages = 0;
    for (size_t at = 0; (at = pdf.find("/Type /Page\n", at)) != std::string::npos; ++at) ++pages;
    return pages;
}

class OrderedListPrint : public CEkcncListPrint {
public:
    // Entry i is the list column shown at place i; {2, 0, 1} puts column 2 leftmost. Left empty,
    // the order of the base class applies.
    std::vector<int> order;

protected:
    std::vector<int> DisplayedOrder() const override { return order.empty() ? CEkcncListPrint::DisplayedOrder() : order; }
};

class OrderedTicketPrint : public CEkcncAddmissionTicketPrint {
public:
    std::vector<int> order;

protected:
    std::vector<int> DisplayedOrder() const override {
        return order.empty() ? CEkcncAddmissionTicketPrint::DisplayedOrder() : order;
    }
};

class ListPrintTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        g_LangIni.SetValue("CEkcncListPrint", "strPages1", "Page");
        g_LangIni.SetValue("CEkcncListPrint", "strPages2", "of");
        g_LangIni.SetValue("CEkcncListPrint", "strPages3", "");
        g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "AMST", "TICKET");
        g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "Stub", "STUB");
        // Nineteen labels, L0 to L18, one for each ticket field; the ticket tests fill lists of
        // nineteen columns to match.
        for (int k = 0; k < 19; ++k) g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "rgtsz" + std::to_string(k), "L" + std::to_string(k));
    }
    // A list of the given rows; cell (r, c) reads "r:c".
    void Fill(int rows, int columns, int width = 60) {
        // Removes the rows but keeps the columns, and below adds only those still missing. The
        // width therefore applies to new columns alone, and a list that already has more columns
        // than asked for keeps them all.
        list.DeleteAllItems();
        for (int c = list.ColumnCount(); c < columns; ++c) list.InsertColumn(c, "C" + std::to_string(c), LVCFMT_LEFT, width);
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, std::to_string(r) + ":0");
            for (int c = 1; c < columns; ++c) list.SetItemText(r, c, std::to_string(r) + ":" + std::to_string(c));
        }
    }
    // Takes a job through the steps that come before its first page. The PDF format is set first,
    // so that the job measures a PDF page. The values the tests read afterwards, such as pageCount
    // and rowsPerPage, come from these calls, so Begin is repeated after each change of rows,
    // texts or layout.
    template <class Job>
    void Begin(Job& job) {
        job.Info().printer->setOutputFormat(QPrinter::PdfFormat);
        job.SetList(&list);
        job.Reset(job.Info());
        job.OnBeginPrinting(nullptr, job.Info());
    }
    // Prints through the job's own page loop and returns the pages found in the file, not the
    // job's own count, so the two can be compared. The job needs its list beforehand, as it is not
    // set here.
    template <class Job>
    int PrintToPdf(Job& job, const std::string& name) {
        const std::string pdf = InProgram(name);
        job.Info().printer->setOutputFormat(QPrinter::PdfFormat);
        job.Info().printer->setOutputFileName(QString::fromStdString(pdf));
        job.Info().fromPage = 1;
        // Far beyond the last page, so the job itself has to stop at its page count.
        job.Info().toPage = 0xFFFF;
        job.PrintPages(job.Info());
        return PdfPages(pdf);
    }
    // GoogleTest makes a new fixture for each test, so rows and columns do not carry over between
    // tests, only between the Fill calls within one.
    CComboListCtrl list;
};

TEST_F(ListPrintTest, RowsFillThePagesAndTheLastHoldsTheRest) {
    CEkcncListPrint job;
    // One row is enough to learn how many rows a page holds; the real list is then sized from that
    // number.
    Fill(1, 3);
    Begin(job);
    const int perPage = job.rowsPerPage;
    // The five rows left over must be less than a full page. With 40 rows a page the list gets 85
    // rows, and page 3 holds rows 80 to 84.
    ASSERT_GT(perPage, 5);
    Fill(2 * perPage + 5, 3);
    Begin(job);
    EXPECT_EQ(job.pageCount, 3);
    EXPECT_EQ(job.Info().maxPage, 3);
    const std::vector<Drawn> last = Page(job, 3);
    int rows = 0;
    // Looks for the key of every row in the list, so a row of an earlier page drawn again on the
    // last one would raise the sum above 5.
    for (int r = 0; r < 2 * perPage + 5; ++r) rows += Count(last, QString("%1:0").arg(r));
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(Count(last, QString("%1:0").arg(2 * perPage)), 1);
    EXPECT_EQ(Count(last, "Page 3 of 3 "), 1);
    EXPECT_EQ(Count(last, "C1"), 1);
    EXPECT_EQ(PrintToPdf(job, "list.pdf"), 3);
}

TEST_F(ListPrintTest, ColumnsGoInDisplayedOrder) {
    OrderedListPrint job;
    Fill(2, 3);
    // Column 2 comes first, then 0, then 1. The checks cover captions and cells, since both have
    // to follow the same order.
    job.order = {2, 0, 1};
    Begin(job);
    const std::vector<Drawn> page = Page(job, 1);
    const auto x = [&](const QString& text) {
        for (const Drawn& d : page)
            if (d.text == text) return d.at.x();
        return -1.0;
    };
    EXPECT_LT(x("C2"), x("C0"));
    EXPECT_LT(x("C0"), x("C1"));
    EXPECT_LT(x("1:2"), x("1:0"));
}

// A list is printed whole: wider than a portrait page it turns the page, still wider its columns
// and text narrow down to two thirds, and what is wider still goes on further pages, one band of
// columns each, the key column again at the left of each. Every column's caption and every cell
// is printed, each inside its own column.
TEST_F(ListPrintTest, AWideListIsPrintedWholeTurnedNarrowedOrInBands) {
    // The examinee list's sixteen columns as the dialog makes them.
    const std::vector<int> examinee = {122, 61, 72, 62, 50, 68, 160, 38, 62, 62, 90, 100, 100, 60, 49, 61};
    // The widths add up to 563, 1217, 4000 and 20120, one case for each step: upright at full
    // size, turned and narrowed on one band, and twice too wide even then. The last has a single
    // column that no page can hold.
    const struct {
        const char* what;
        std::vector<int> widths;
        bool landscape;
        bool narrowed;
        bool banded;  // on more than one band of pages
    } cases[] = {
        {"the scores' six columns", {61, 122, 90, 90, 100, 100}, false, false, false},
        {"the examinees' sixteen columns", examinee, true, true, false},
        {"forty columns", std::vector<int>(40, 100), true, true, true},
        {"a column wider than the page", {20000, 60, 60}, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEkcncListPrint job;
        job.Info().printer->setPageSize(QPageSize(QPageSize::A4));
        // Each case starts upright, so a landscape page afterwards is the job's own doing.
        job.Info().printer->setPageOrientation(QPageLayout::Portrait);
        // Fill never removes or resizes columns, so those of the previous case have to go first.
        // It then finds all the columns of this case in place and only adds the rows.
        list.DeleteAllItems();
        while (list.ColumnCount() > 0) list.DeleteColumn(0);
        for (size_t k = 0; k < c.widths.size(); ++k) list.InsertColumn(int(k), "C" + std::to_string(k), LVCFMT_LEFT, c.widths[k]);
        const int columns = int(c.widths.size());
        Fill(30, columns);
        Begin(job);
        EXPECT_EQ(job.Info().printer->pageLayout().orientation(),
                  c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_EQ(job.narrowing < 1, c.narrowed);
        EXPECT_GE(job.narrowing, CEkcncListPrint::kNarrowest);
        const int bands = int(job.bands.size());
        EXPECT_EQ(bands > 1, c.banded);
        // Each page of rows is printed once for each band: 2 pages of rows in 3 bands give 6
        // pages.
        EXPECT_EQ(job.pageCount, job.rowPages * bands);
        EXPECT_EQ(job.Info().maxPage, job.pageCount);
        // The pages of the first rows: every caption once (the key's again at each band's left)
        // and every cell of those rows once, inside the column under its caption.
        std::map<QString, int> seen;
        std::map<QString, std::pair<qreal, qreal>> column;  // caption: left and right of its cell
        // The bands of the same rows follow one another before the rows move on, so pages 1 to
        // bands all show the first rows, and page p holds band p - 1.
        for (int p = 1; p <= bands; ++p) {
            const std::vector<Drawn> page = Page(job, p);
            EXPECT_EQ(Count(page, QString("Page %1 of %2 ").arg(p).arg(job.pageCount)), 1);
            for (const CEkcncListPrint::BandColumn& b : job.bands[size_t(p - 1)]) {
                const QString caption = QString("C%1").arg(b.position);
                // A band column's left edge is relative to the body area, so the area's own left
                // is added to get page coordinates.
                const qreal left = job.bodyBand.left() + b.left, right = left + b.width;
                EXPECT_LE(right, job.bodyBand.right() + 1) << caption.toStdString();
                for (const Drawn& d : page) {
                    // The colon is part of the match, so column 1 takes "0:1" but not "0:11".
                    if (d.text != caption && !d.text.endsWith(QString(":%1").arg(b.position))) continue;
                    // A text counts only when it starts inside its own column. One drawn elsewhere
                    // is left out here and shows up below as a count that is too low.
                    if (d.at.x() < left || d.at.x() >= right) continue;
                    ++seen[d.text];
                    // A cell's text is clipped to its column; the caption ends inside it.
                    if (d.text == caption && c.widths[size_t(b.position)] < 20000) {
                        EXPECT_LE(d.at.x() + d.width, right + 1) << caption.toStdString();
                    }
                }
            }
        }
        // Only the rows of the first page of rows were collected above, which may be fewer than
        // the 30 in the list.
        const int perPage = std::min(30, job.rowsPerPage);
        for (int k = 0; k < columns; ++k) {
            // The key column stands at the left of every band, so with 3 bands "C0" and "0:0" are
            // seen 3 times and "C1" once. The key column of 20000 is expected only once.
            const int times = k == 0 && c.widths[0] < 20000 ? bands : 1;
            EXPECT_EQ(seen[QString("C%1").arg(k)], times) << k;
            // Looking up a text that was never seen gives 0, so a missing cell fails the
            // comparison.
            for (int r = 0; r < perPage; ++r) EXPECT_EQ(seen[QString("%1:%2").arg(r).arg(k)], times) << r << ":" << k;
        }
        EXPECT_EQ(PrintToPdf(job, "wide.pdf"), job.pageCount);
        // The variable holds a path prefix; the column count is added to it, so the cases write to
        // different files, such as "<prefix>-40-1.png" for the forty columns.
        if (const char* out = std::getenv("KT_LIST_PNG")) SavePages(job, QString("%1-%2").arg(out).arg(columns));
    }
}

// An empty list prints its head on one page, "Page 1 of 1", where it counted 0 pages.
TEST_F(ListPrintTest, AnEmptyListPrintsPageOneOfOne) {
    CEkcncListPrint job;
    Fill(0, 16);
    Begin(job);
    EXPECT_EQ(job.pageCount, 1);
    EXPECT_EQ(job.Info().maxPage, 1);
    const std::vector<Drawn> page = Page(job, 1);
    EXPECT_EQ(Count(page, "Page 1 of 1 "), 1);
    // The last of the sixteen captions, which shows that the head reaches its end even with no
    // rows below it.
    EXPECT_EQ(Count(page, "C15"), 1);
    EXPECT_EQ(PrintToPdf(job, "empty.pdf"), 1);
}

TEST_F(ListPrintTest, APageTooSmallForARowStillPrintsOneRowAPage) {
    CEkcncListPrint job;
    // Two narrow columns stay within one band even on the tiny page, so the page count below
    // depends on the rows alone.
    Fill(3, 2, 20);
    job.Info().printer->setPageSize(QPageSize(QSizeF(20, 20), QPageSize::Millimeter));
    job.Info().printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    Begin(job);
    // The number of rows a page never drops to 0, whatever the height, so three rows give three
    // pages and page 2 holds row 1.
    EXPECT_EQ(job.rowsPerPage, 1);
    EXPECT_EQ(job.pageCount, 3);
    EXPECT_EQ(Count(Page(job, 2), "1:0"), 1);
}

TEST_F(ListPrintTest, TicketsWithStubsTwoAPageOrFourWithout) {
    OrderedTicketPrint job;
    Fill(3, 19);
    Begin(job);  // with stubs after construction
    // With stubs a page takes two holders, one above the other, so three holders need two pages.
    EXPECT_EQ(job.pageCount, 2);
    const int half = job.page.height() / 2;
    const std::vector<Drawn> first = Page(job, 1);
    // Each holder's title is drawn twice, on the ticket and on its stub copy, which makes 4 for
    // two holders, while the stub mark is on the copy only.
    EXPECT_EQ(Count(first, "TICKET"), 4);
    EXPECT_EQ(Count(first, "STUB"), 2);
    EXPECT_EQ(Count(first, "1:3"), 2);  // ticket and stub of the second holder
    const std::vector<Drawn> second = Page(job, 2);
    EXPECT_EQ(Count(second, "2:0"), 2);
    EXPECT_EQ(Count(second, "L18"), 2);
    // The third holder is alone on the page and has to take the upper half.
    for (const Drawn& d : second) EXPECT_LT(d.at.y(), half) << d.text.toStdString();

    job.SetLayoutMode(0);
    Fill(5, 19);
    Begin(job);
    // Without stubs four tickets fill a page, two across and two down, so the fifth goes to page 2
    // and stands in its upper left quarter.
    EXPECT_EQ(job.pageCount, 2);
    const std::vector<Drawn> four = Page(job, 1);
    EXPECT_EQ(Count(four, "TICKET"), 4);
    EXPECT_EQ(Count(four, "STUB"), 0);
    const std::vector<Drawn> lone = Page(job, 2);
    EXPECT_EQ(Count(lone, "TICKET"), 1);
    for (const Drawn& d : lone) {
        EXPECT_LT(d.at.x(), job.page.width() / 2);
        EXPECT_LT(d.at.y(), half);
    }

    // Values in the displayed order: the last column shown first.
    job.order = {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    Begin(job);
    const std::vector<Drawn> reordered = Page(job, 1);
    const auto at = [&](const QString& text) {
        for (const Drawn& d : reordered)
            if (d.text == text) return d.at;
        return QPointF(-1, -1);
    };
    EXPECT_LT(at("0:18").y(), at("0:0").y());  // field 0 is at the top, field 18 at the bottom

    // Unlike the list, which still prints its head, tickets without holders give no pages, and
    // even a direct request for page 1 draws nothing.
    Fill(0, 19);
    Begin(job);
    EXPECT_EQ(job.pageCount, 0);
    int lines = 0;
    EXPECT_TRUE(Page(job, 1, &lines).empty());
    EXPECT_EQ(lines, 0);
}

TEST_F(ListPrintTest, TheStubMarkAndTheTitleReadWholeSideBySideInTheFrame) {
    const struct {
        const char *title, *mark;
    } cases[] = {
        {"TICKET", "STUB"},
        {"Admission ticket", "Stub"},
        {"Admission ticket for the examination of machine-tool skills", "Stub"},
        {"Admission ticket", "The examination office's stub"},
    };
    CEkcncAddmissionTicketPrint job;
    Fill(1, 19);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + std::string(" / ") + c.mark);
        g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "AMST", c.title);
        g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "Stub", c.mark);
        Begin(job);
        const int W = job.page.width();
        // The stub copy's frame: the right half of the page, from the left margin on.
        const int left = W / 2 + 100, right = left + W / 2 + 2 * (30 - 100);
        const Drawn* title = nullptr;
        const Drawn* mark = nullptr;
        // Held in a variable because title and mark point into it and are read after the loop.
        const std::vector<Drawn> page = Page(job, 1);
        for (const Drawn& d : page) {
            // The ticket in the left half has the same title, so only texts that start in the
            // right half are considered.
            if (d.at.x() < W / 2) continue;
            if (d.text == c.title) title = &d;
            if (d.text == c.mark) mark = &d;
        }
        // Records the failure and goes on, so the remaining cases still run and no null pointer is
        // read below.
        if (!title || !mark) {
            ADD_FAILURE() << "not both in the stub copy's half";
            continue;
        }
        EXPECT_GE(title->at.x(), left);
        // The title has to end before the mark begins; even touching counts as a failure.
        EXPECT_LT(title->at.x() + title->width, mark->at.x());
        EXPECT_LE(mark->at.x() + mark->width, right);
    }
    // A title that fits keeps its place centred over the whole ticket, as on the ticket itself.
    g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "AMST", "T");
    g_LangIni.SetValue("CEkcncAddmissionTicketPrint", "Stub", "S");
    Begin(job);
    std::vector<qreal> titles;
    for (const Drawn& d : Page(job, 1))
        if (d.text == "T") titles.push_back(d.at.x());
    ASSERT_EQ(titles.size(), 2u);
    // The ticket's title is drawn first and the copy's second, half a page further right. Two
    // units are left for rounding.
    EXPECT_NEAR(titles[1] - titles[0], job.page.width() / 2, 2);
}

TEST_F(ListPrintTest, LongTicketValuesReadWholeInTheirCellsAndTheFrame) {
    const struct {
        int field;
        const char* value;
        bool whole;  // false: too long even in the smallest face, so its end is left off
    } cases[] = {
        {1, "Female", true},
        {2, "20131205012345678901234567", true},
        {4, "Liaoning Provincial Technical School of Machinery", true},
        {6, "Shenyang No. 2 Vocational School", true},
        {8, "Shenyang No. 2 Vocational School", true},
        {9, "Technical secondary school", true},
        {9, "Senior high school", true},
        {11, "2013-12-05 09:30", true},
        {18, "+86 24 2345 6789 ext. 1234", true},
        {9, "2013120501234567890123456789012345678901234567890", false},
    };
    OrderedTicketPrint job;
    Fill(1, 19);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.value);
        list.SetItemText(0, c.field, c.value);
        Begin(job);
        // Page() returns the texts alone; here the frames and the vertical rules of the same
        // drawing are needed too.
        RecordingDevice device(*job.Info().printer);
        QPainter painter(&device);
        job.Info().currentPage = 1;
        job.OnPrint(painter, job.Info());
        painter.end();
        const RecordingEngine& drawn = device.engine;
        ASSERT_FALSE(drawn.frames.empty());
        const QRectF frame = drawn.frames.front();  // the first holder's ticket
        // The value's lines: what the first ticket draws besides its title, labels and other cells.
        QStringList others{"TICKET"};
        // The usual cell texts and labels are ruled out by their exact wording, so what remains
        // inside the frame is the value under test, in one line or several.
        for (int k = 0; k < 19; ++k) others << QString("L%1").arg(k) << QString("0:%1").arg(k);
        std::vector<const Drawn*> lines;
        QStringList read;
        for (const Drawn& d : drawn.texts)
            if (frame.contains(d.at) && !others.contains(d.text)) {
                // The pointers stay valid because the painter has ended and the recorded texts no
                // longer change.
                lines.push_back(&d);
                read << d.text;
            }
        ASSERT_FALSE(lines.empty()) << "the value is not drawn in the ticket";
        if (c.whole)
            EXPECT_EQ(read.join(' ').toStdString(), c.value);
        else
            EXPECT_TRUE(read.size() == 1 && read[0].endsWith(QChar(0x2026))) << read.join('|').toStdString();
        const int R = job.textLineHeight;
        for (const Drawn* value : lines) {
            const qreal left = value->at.x(), right = left + value->width;
            EXPECT_GE(left, frame.left());
            EXPECT_LE(right, frame.right());
            // Six points in the printer's pixels, the smallest face allowed: at 1200 dpi that is 6
            // * 1200 / 72 = 100.
            EXPECT_GE(value->pixelSize, 6 * job.Info().printer->logicalDpiY() / 72);
            for (const Drawn& d : drawn.texts) {
                // Compares addresses rather than wording, so another item with the same text would
                // still be checked for overlap.
                const bool ownLine = std::find(lines.begin(), lines.end(), &d) != lines.end();
                // Texts whose baselines are at least one line height apart cannot meet, so only
                // nearer ones have to lie wholly to the left or right of the value.
                if (ownLine || std::abs(d.at.y() - value->at.y()) >= R) continue;
                EXPECT_TRUE(d.at.x() + d.width <= left || right <= d.at.x()) << "meets " << d.text.toStdString();
            }
            for (const QLineF& line : drawn.verticals) {
                // A rule may be drawn upwards or downwards, so its ends are put in order first.
                // Only rules that pass the value's baseline matter, and the text may touch one but
                // not extend to both sides of it.
                const qreal from = std::min(line.y1(), line.y2()), to = std::max(line.y1(), line.y2());
                if (value->at.y() <= from || value->at.y() >= to) continue;
                EXPECT_FALSE(left < line.x1() && line.x1() < right) << "crosses the rule at " << line.x1();
            }
        }
        // Puts the usual text back; otherwise the next case would not find this value among the
        // others and would take it for part of its own.
        list.SetItemText(0, c.field, "0:" + std::to_string(c.field));
    }
}

TEST_F(ListPrintTest, ThreeTicketsWithStubsGiveTwoPdfPages) {
    CEkcncAddmissionTicketPrint job;
    Fill(3, 19);
    job.SetList(&list);
    job.Reset(job.Info());
    // OnBeginPrinting is not called here first, so the page count comes from what PrintPages does
    // on its own after SetList and Reset.
    EXPECT_EQ(PrintToPdf(job, "tickets.pdf"), 2);
    if (const char* out = std::getenv("KT_TICKET_PNG")) {
        // The pictures are drawn page by page without PrintPages, so the job has to be begun
        // explicitly before SavePages reads its page count.
        job.OnBeginPrinting(nullptr, job.Info());
        SavePages(job, out);
    }
}

}  // namespace
