// The paper dialog on a hidden window: the options a question offers, the answer controls and the
// answers collected from them, and the question grid's pages and clicks.
#include "exam/ui/EkcncPaperDlg.h"

#include "exam/paper/CandidateTexts.h"
#include "exam/ui/EkcncPaperDlgExt1.h"
#include "exam/ui/EkcncWorkPrcDlg.h"
#include "exam/ui/tests/PngBytes.h"

#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Runs the dialog over a real paper object. A test adds questions, calls Enter where the answering
// state matters, then calls the dialog's own methods and reads the widgets or the paper's elements
// back. The window stays hidden unless a test shows it.
class PaperDialog : public ::testing::Test {
protected:
    // The dialog is built over a paper that is still empty. It works on this same object, so
    // questions added afterwards are seen by it and the answers it stores can be read from
    // m_paper.
    void SetUp() override { m_dialog = std::make_unique<CEkcncPaperDlg>(m_paper); }

    // Appends one question so that its display position equals its element index. The returned
    // reference stays valid after further calls, because the paper owns each element through a
    // pointer and growing the list moves only the pointers.
    CEkcncQElem& Add(int32_t type, const std::string& question, const std::string& given = {}) {
        auto e = std::make_unique<CEkcncQElem>();
        e->m_nType = type;
        e->m_pQuestion = question;
        e->m_pAnswer = "A";
        e->m_dScore = 1;
        e->SetGivenAnswer(given);
        // The size is read before the element goes in, so it is the new element's index: the third
        // question gets 2. Swapping this line with the next would make each entry one too high.
        m_paper.m_order.push_back(int32_t(m_paper.m_elements.size()));
        m_paper.m_elements.push_back(std::move(e));
        return *m_paper.m_elements.back();
    }
    // As entering does: the window grown by the grid, the answering state at the first question,
    // time left.
    void Enter() {
        g_bPaperEntered = true;
        m_dialog->m_rcSaved.setHeight(m_dialog->m_rcSaved.height() + m_dialog->m_nGridHeight);
        m_dialog->RefreshPaper();
        // Must not be negative: at -1 the grid ignores clicks, as GridPagesAndClicks shows.
        m_dialog->m_nRemaining = 600;
    }
    // Ids of the answer buttons not hidden: 21 and 22 for true and false, 221 onwards for the
    // single-choice letters, 11 onwards for the multiple-choice ones, so 223 and 13 both mean C.
    // It asks isHidden and not isVisible, since a child of a window that was never shown is not
    // visible even when nothing has hidden it.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (int id : {21, 22}) if (!m_dialog->AnswerButton(id)->isHidden()) ids.push_back(id);
        for (int i = 0; i < 10; ++i) {
            if (!m_dialog->AnswerButton(221 + i)->isHidden()) ids.push_back(221 + i);
            if (!m_dialog->AnswerButton(11 + i)->isHidden()) ids.push_back(11 + i);
        }
        return ids;
    }
    // Hidden buttons are looked at too, so a tick left over from an earlier question shows up
    // here.
    std::vector<int> Checked() const {
        std::vector<int> ids;
        for (int id : {21, 22}) if (m_dialog->AnswerButton(id)->isChecked()) ids.push_back(id);
        for (int i = 0; i < 10; ++i) {
            if (m_dialog->AnswerButton(221 + i)->isChecked()) ids.push_back(221 + i);
            if (m_dialog->AnswerButton(11 + i)->isChecked()) ids.push_back(11 + i);
        }
        return ids;
    }
    // The centre of the grid cell of a display position on its page.
    QPoint CellCentre(int position) const {
        // Cells are 24 pixels square, 25 to a row. Position 199 is column 24 of row 7, so its
        // centre lies (588, 180) from the origin; position 200 is cell 0 of the next page, at (12,
        // 12). The dialog must already be on the page meant, as the point alone does not tell the
        // page.
        const int cell = position % CEkcncPaperDlg::kPerPage;
        return m_dialog->GridOrigin() + QPoint(24 * (cell % 25) + 12, 24 * (cell / 25) + 12);
    }

    // Declared before the dialog, so it is destroyed after it and outlives the dialog that uses
    // it.
    CEkcncPaper m_paper;
    std::unique_ptr<CEkcncPaperDlg> m_dialog;
};

TEST_F(PaperDialog, AnswerControlsShowAndCollectTheAnswer) {
    // Edge cases by row: an answer " a " matches no letter; a question without marked options
    // still offers two; C followed by two other bytes in place of a full stop counts as an option
    // too; "CA" is collected in button order as "AC"; a lower-case "t" is neither true nor false.
    const struct {
        int32_t type;
        const char* question;
        const char* given;
        std::vector<int> shown, checked;
        const char* collected;
    } cases[] = {
        {0, "Axis?", " a ", {221, 222}, {}, ""},
        {0, "Axis? A. x B. y C. z", "A", {221, 222, 223}, {221}, "A"},
        {1, "Axis? A. x B. y C\xA1\xA2z", "CA", {11, 12, 13}, {11, 13}, "AC"},
        {2, "True?", "T", {21, 22}, {21}, "T"},
        {2, "True?", "F", {21, 22}, {22}, "F"},
        {2, "True?", "t", {21, 22}, {}, ""},
    };
    // All rows share one dialog, so each also checks that the row before was cleared away: the
    // last expects nothing checked although the one before it checked 22.
    for (const auto& c : cases) {
        CEkcncQElem& e = Add(c.type, c.question, c.given);
        m_dialog->ShowAnswerControls(&e);
        EXPECT_EQ(Shown(), c.shown) << c.question << " " << c.given;
        EXPECT_EQ(Checked(), c.checked) << c.question << " " << c.given;
        EXPECT_EQ(m_dialog->CollectAnswer(&e), c.collected) << c.question << " " << c.given;
        EXPECT_TRUE(m_dialog->AnswerEdit()->isHidden());
    }
    // Options the text does not mark: every letter up to the highest of the answer field (a paper
    // sent without reference answers carries the letters to offer there).
    CEkcncQElem& unmarked = Add(1, "G00? A rapid B feed C arc D dwell");
    // Replaces the "A" that Add put in. The letters in the text have no full stop after them, so
    // the four buttons come from D being the highest letter here.
    unmarked.m_pAnswer = "ABCD";
    m_dialog->ShowAnswerControls(&unmarked);
    EXPECT_EQ(Shown(), (std::vector<int>{11, 12, 13, 14}));
    CEkcncQElem& text = Add(3, "Thread?", "M8 x 1");
    m_dialog->ShowAnswerControls(&text);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(m_dialog->AnswerEdit()->isHidden());
    // Set directly on the dialog's text, which is what CollectAnswer reads for this type. Case and
    // spaces must come back unchanged.
    m_dialog->m_strAnswer = " m8 x1 ";
    EXPECT_EQ(m_dialog->CollectAnswer(&text), " m8 x1 ") << "as typed";
}

TEST_F(PaperDialog, TheAnswerIsStoredWhenMovingOn) {
    Add(0, "Axis? A. x B. y");
    Add(3, "Thread?");
    Enter();
    m_dialog->AnswerButton(222)->setChecked(true);
    m_dialog->GoToQuestion(1);
    EXPECT_EQ(m_paper.m_elements[0]->m_pGivenAnswer, "B");
    EXPECT_EQ(m_dialog->m_nCurrent, 1);
    m_dialog->AnswerEdit()->setPlainText(QStringLiteral("M8"));
    // Going back does two things: it stores "M8" in the question being left and checks button 222
    // again from the "B" stored earlier.
    m_dialog->GoToQuestion(0);
    EXPECT_EQ(m_paper.m_elements[1]->m_pGivenAnswer, "M8");
    EXPECT_EQ(Checked(), (std::vector<int>{222}));
}

// What is typed or chosen reaches the resume file a moment later without moving on, so a crash
// while a long answer is written keeps it; a change still waiting at the hand-in saves nothing.
TEST_F(PaperDialog, ATypedOrChosenAnswerReachesTheResumeFileWithoutMovingOn) {
    Add(3, "Thread?");
    Add(0, "Axis? A. x B. y");
    m_paper.m_nDuration = 10;
    Enter();
    // The process id in the name keeps test runs going on at the same time off each other's file.
    const std::string path = (std::filesystem::temp_directory_path() / ("kt_typed_" + std::to_string(getpid()))).string();
    m_dialog->SetResumePath(path);
    std::filesystem::remove(path);
    // Reads the file into a fresh paper, so the result comes from disk and not from the dialog's
    // memory. "-" means no loadable file or no such element, which keeps that apart from an answer
    // saved empty.
    auto saved = [&](int element) {
        CEkcncPaper read;
        int remaining = 0;
        if (!LoadResumeFile(path, read, std::string(), remaining) || element >= read.ElementCount()) return std::string("-");
        return read.m_elements[size_t(element)]->m_pGivenAnswer;
    };
    m_dialog->show();
    QTest::keyClicks(m_dialog->AnswerEdit(), "M8 x 1");
    // The wait runs the event loop, without which the delayed save would not fire. It ends as soon
    // as the file exists; ten seconds is only the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(path); }, 10000)) << "typing alone saves";
    EXPECT_EQ(saved(0), "M8 x 1");

    // The file is removed after the move and not before it, because moving on can save by itself;
    // a file found later then comes from the click.
    m_dialog->GoToQuestion(1);
    std::filesystem::remove(path);
    ASSERT_TRUE(m_dialog->AnswerButton(222)->isVisible());
    QTest::mouseClick(m_dialog->AnswerButton(222), Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(path); }, 10000)) << "a click alone saves";
    EXPECT_EQ(saved(1), "B");
    EXPECT_EQ(saved(0), "M8 x 1");

    // Handed in: the file is gone and a change still waiting leaves it gone.
    std::filesystem::remove(path);
    QTest::mouseClick(m_dialog->AnswerButton(221), Qt::LeftButton, {}, QPoint(6, 8));
    // Clearing the flag stands for the hand-in, while the click above has left a save waiting. The
    // timer is then called by hand, as if the delay had run out.
    g_bPaperEntered = false;
    m_dialog->OnTimer(CEkcncPaperDlg::kAnswerTimer);
    EXPECT_FALSE(std::filesystem::exists(path));
    m_dialog->hide();
}

// The painted grid: the fill of a cell near its corner (clear of the number), and whether a page
// box holds black (a usable arrow) or only grey.
QColor CellFill(QWidget& dialog, const QPoint& cellCentre) {
    // The centre is 12 pixels in from the cell's corner, so this samples the pixel 3 in from the
    // left and the top. grab renders the widget even while the window is hidden.
    return dialog.grab().toImage().pixelColor(cellCentre - QPoint(9, 9));
}
bool ArrowIsBlack(QWidget& dialog, const QRect& box) {
    const QImage image = dialog.grab().toImage();
    // Without this check a box outside the image could pass for a grey arrow, as no black pixel
    // would be found there.
    EXPECT_TRUE(image.rect().contains(box)) << "the box is inside the window";
    // The outermost pixels are skipped on all four sides so that the box's frame is not taken for
    // the arrow. QRect's bottom and right are the last pixels inside, hence the strict comparison.
    // A pixel counts as black when its largest colour channel is below 60.
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x)
            if (image.pixelColor(x, y).value() < 60) return true;
    return false;
}

TEST_F(PaperDialog, GridPagesAndClicks) {
    // One more than a page holds, so the second page has a single cell, position 200.
    for (int i = 0; i < 201; ++i) Add(0, "Axis?");
    m_paper.m_elements[1]->SetGivenAnswer("B");
    Enter();
    EXPECT_EQ(CellFill(*m_dialog, CellCentre(0)), QColor(110, 110, 238)) << "the current question";
    EXPECT_EQ(CellFill(*m_dialog, CellCentre(1)), QColor(176, 210, 255)) << "an answered question";
    EXPECT_NE(CellFill(*m_dialog, CellCentre(2)), QColor(176, 210, 255));
    EXPECT_TRUE(ArrowIsBlack(*m_dialog, m_dialog->NextPageBox()));
    EXPECT_FALSE(ArrowIsBlack(*m_dialog, m_dialog->PrevPageBox()));
    const std::string path = (std::filesystem::temp_directory_path() / ("kt_grid_" + std::to_string(getpid()))).string();
    m_dialog->SetResumePath(path);
    // Each check on the file starts with it absent, so that its existence proves a save made
    // since.
    std::filesystem::remove(path);

    EXPECT_EQ(m_dialog->CellAt(CellCentre(0)), 0);
    EXPECT_EQ(m_dialog->CellAt(CellCentre(199)), 199);
    EXPECT_EQ(m_dialog->CellAt(m_dialog->GridOrigin()), -1) << "on the cell's edge";
    EXPECT_TRUE(m_dialog->CanPageForward());
    EXPECT_FALSE(m_dialog->CanPageBack());

    // The current cell: nothing happens, nothing is saved.
    m_dialog->GridClick(CellCentre(0), false);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A right click marks and saves once.
    m_dialog->GridClick(CellCentre(5), true);
    EXPECT_TRUE(m_paper.m_elements[5]->m_bMarked);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);

    m_dialog->GridClick(m_dialog->NextPageBox().center(), false);
    EXPECT_EQ(m_dialog->m_nPage, 1);
    EXPECT_FALSE(m_dialog->CanPageForward());
    EXPECT_TRUE(m_dialog->CanPageBack());
    EXPECT_FALSE(ArrowIsBlack(*m_dialog, m_dialog->NextPageBox()));
    EXPECT_TRUE(ArrowIsBlack(*m_dialog, m_dialog->PrevPageBox()));
    EXPECT_EQ(m_dialog->CellAt(CellCentre(200)), 200);
    EXPECT_EQ(m_dialog->CellAt(CellCentre(201)), -1) << "no question there";
    m_dialog->GridClick(CellCentre(200), false);
    EXPECT_EQ(m_dialog->m_nCurrent, 200);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);

    // After the stop clicks do nothing.
    m_dialog->m_nRemaining = -1;
    m_dialog->GridClick(CellCentre(200), true);
    m_dialog->GridClick(m_dialog->PrevPageBox().center(), false);
    EXPECT_FALSE(m_paper.m_elements[200]->m_bMarked);
    EXPECT_EQ(m_dialog->m_nPage, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PaperDialog, ABrokenPictureStillShowsTheQuestion) {
    Add(0, "first");
    CEkcncQElem& second = Add(3, "second question");
    // Three bytes that no image can be read from. The failed picture must not cut the move short:
    // text and answer field are still set, and only the picture stays hidden.
    second.m_pPicture = {1, 2, 3};
    Enter();
    m_dialog->GoToQuestion(1);
    EXPECT_EQ(m_dialog->m_strQuestion, "second question");
    EXPECT_FALSE(m_dialog->AnswerEdit()->isHidden());
    EXPECT_TRUE(m_dialog->Control(CEkcncPaperDlg::IDC_PICTURE)->isHidden());
}

TEST_F(PaperDialog, TheCandidatePanelStaysAtTheTopRightCorner) {
    // These texts are shared by the whole program and fill the panel when it opens, so they are
    // set before the click. The fourth, the seat, appears in Edit(3).
    GetCandidateTexts() = {"Li Ming", "KT School", "A001", "12", ""};
    m_dialog->move(100, 80);
    m_dialog->show();
    auto* toggle = static_cast<QPushButton*>(m_dialog->Control(CEkcncPaperDlg::IDC_CANDIDATE));
    toggle->click();
    QApplication::processEvents();
    CEkcncPaperDlgExt1* panel = m_dialog->CandidatePanel();
    ASSERT_TRUE(panel->isVisible());
    // QRect's right is the last column inside the frame, so one more is the first column beside
    // it.
    auto corner = [this] { return QPoint(m_dialog->frameGeometry().right() + 1, m_dialog->frameGeometry().top()); };
    EXPECT_EQ(panel->pos(), corner());
    EXPECT_EQ(panel->Edit(0)->text(), QStringLiteral("Li Ming"));
    EXPECT_EQ(panel->Edit(3)->text(), QStringLiteral("12"));
    m_dialog->move(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(panel->pos(), corner());
    // Changed while the open panel still holds "12": closing the panel must not write that old
    // text back over the new one.
    GetCandidateTexts().seat = "14";
    toggle->click();
    EXPECT_FALSE(panel->isVisible());
    toggle->click();
    EXPECT_EQ(panel->Edit(3)->text(), QStringLiteral("14")) << "refilled when shown";
    // Emptied because the texts outlive the fixture and would otherwise reach the next test.
    GetCandidateTexts() = {};
}

// The window widens for a question's picture and narrows again: the panel follows its corner, so
// that it never covers the picture.
TEST_F(PaperDialog, TheCandidatePanelStaysBesideAWidePicture) {
    QImage image(800, 240, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const std::string png = PngBytes(image);
    Add(3, "first");
    Add(3, "the drawn part").m_pPicture.assign(png.begin(), png.end());
    m_dialog->move(100, 80);
    m_dialog->show();
    Enter();
    static_cast<QPushButton*>(m_dialog->Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
    QApplication::processEvents();
    CEkcncPaperDlgExt1* panel = m_dialog->CandidatePanel();
    ASSERT_TRUE(panel->isVisible());
    QWidget* picture = m_dialog->Control(CEkcncPaperDlg::IDC_PICTURE);
    // The question with the picture comes first, so the window is checked after widening and then
    // after narrowing.
    for (int question : {1, 0}) {
        SCOPED_TRACE(question);
        m_dialog->GoToQuestion(question);
        // A window manager answers each resize a little later, the earlier ones first: the window
        // is looked at once it holds its picture and the panel stands at its corner.
        const auto corner = [&] { return QPoint(m_dialog->frameGeometry().right() + 1, m_dialog->frameGeometry().top()); };
        // In screen coordinates, as the panel is a window of its own and its geometry is given in
        // them.
        const auto picturePlace = [&] { return QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size()); };
        (void)QTest::qWaitFor([&] {
            // Question 0 has no picture, so there only the panel's place is waited for. The wait's
            // result is dropped because the checks below report the actual positions if it times
            // out.
            return panel->pos() == corner() && (question == 0 || m_dialog->geometry().contains(picturePlace()));
        }, 5000);
        EXPECT_EQ(panel->pos(), corner());
        if (question == 1) {
            ASSERT_TRUE(picture->isVisible());
            const QRect shown = picturePlace();
            EXPECT_FALSE(panel->frameGeometry().intersects(shown));
        }
    }
}

TEST_F(PaperDialog, TheCandidatePanelHasASizingBorderAndNoCaption) {
    m_dialog->move(100, 80);
    m_dialog->show();
    static_cast<QPushButton*>(m_dialog->Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
    QApplication::processEvents();
    CEkcncPaperDlgExt1* panel = m_dialog->CandidatePanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint) << "no caption";
    const int b = CEkcncPaperDlgExt1::kBorder;
    const QSize size = panel->size();
    // The area left when the border is taken off each side; labels and edits must lie wholly
    // within it.
    const QRect client = panel->rect().adjusted(b, b, -b, -b);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(client.contains(panel->Label(i)->geometry())) << "label " << i << " inside the border";
        EXPECT_TRUE(client.contains(panel->Edit(i)->geometry())) << "edit " << i << " inside the border";
    }
    EXPECT_GE(panel->Label(0)->x(), b + 1) << "moved in by the border";

    const int w = size.width(), h = size.height();
    // Points on either side of each limit: w - 1 is the last column and w is already outside, h -
    // b is the first row of the bottom border, and (b, b) is the first point inside that belongs
    // to no edge. Corners give two edges at once.
    const struct {
        QPoint at;
        Qt::Edges edges;
    } hits[] = {
        {{0, h / 2}, Qt::LeftEdge},
        {{w - 1, h / 2}, Qt::RightEdge},
        {{w / 2, 0}, Qt::TopEdge},
        {{w / 2, h - b}, Qt::BottomEdge},
        {{w - 1, h - 1}, Qt::RightEdge | Qt::BottomEdge},
        {{0, 0}, Qt::LeftEdge | Qt::TopEdge},
        {{b, b}, {}},
        {{w / 2, h / 2}, {}},
        {{w, h / 2}, {}},
    };
    for (const auto& hit : hits)
        EXPECT_EQ(panel->BorderEdges(hit.at), hit.edges) << hit.at.x() << "," << hit.at.y();

    // Dragging the bottom-right corner widens and lengthens it; the top-left corner stays.
    const QPoint topLeft = panel->pos();
    // Pressed at (w - 1, h - 1) and dragged to (w + 59, h + 29), which is 60 to the right and 30
    // down: just the growth expected below.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(w - 1, h - 1));
    // Built by hand so that the event carries the left button as held, which is what makes the
    // move a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(w + 59, h + 29), panel->mapToGlobal(QPointF(w + 59, h + 29)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(panel, &drag);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(w + 59, h + 29));
    EXPECT_EQ(panel->size(), size + QSize(60, 30));
    EXPECT_EQ(panel->pos(), topLeft);
    // A drag of the left edge past the right one stops at the smallest size.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(0, h / 2));
    QMouseEvent shrink(QEvent::MouseMove, QPointF(2000, h / 2), panel->mapToGlobal(QPointF(2000, h / 2)), Qt::NoButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(panel, &shrink);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(2000, h / 2));
    EXPECT_EQ(panel->width(), panel->minimumWidth());
    // The right edge was at x + w - 1 and the first drag moved it by 60, so it is at x + w + 59.
    // It must stay there while the left edge is dragged.
    EXPECT_EQ(panel->geometry().right(), topLeft.x() + w + 59);

    // Resized, it still follows the dialog's top-right corner.
    m_dialog->move(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(panel->pos(), QPoint(m_dialog->frameGeometry().right() + 1, m_dialog->frameGeometry().top()));
    // Following the dialog changes only the panel's place; the height gained by the drag is kept.
    EXPECT_EQ(panel->height(), h + 30);
}

// Needs no paper, so it stands outside the fixture. The dialog is hidden and not destroyed by the
// click, so the flag can still be read afterwards.
TEST(WorkProgress, CancelRaisesTheFlagAndHides) {
    CEkcncWorkPrcDlg dialog;
    dialog.show();
    dialog.SetLine1("copying");
    EXPECT_EQ(dialog.m_bCancelled, 0);
    // Takes the first push button found in the dialog, so the test relies on that being the
    // cancelling one.
    static_cast<QPushButton*>(dialog.findChild<QPushButton*>())->click();
    EXPECT_EQ(dialog.m_bCancelled, 1);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
