// The tabbed bar and its button strip on hidden windows: where the tab row and the page go for
// each dock side, the first page shown and later ones hidden until their tab is chosen, the
// thickness that only grows, the size asked of the frame, the gripper, and the strip's buttons.
#include "LabWindowFixture.h"
#include "assembly/gui/LibEleSelectBar.h"
#include "assembly/gui/LibThTabBnDlg.h"
#include "assembly/gui/QvTabedReBar.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace {

// Each row sets one style on a fresh 400 by 100 bar. Only the tab row and the page's left and top
// edges depend on the side: in every row the page ends at x 393 and y 93, for example 14 + 379 and
// 25 + 68.
TEST(TabedBar, LayoutByDockSide) {
    const struct {
        unsigned style;
        // Rectangles are x, y, width, height in the bar's own coordinates. A floating bar starts
        // its tabs at x 3, while a top-docked one starts them at x 12 and is 9 narrower, so both
        // end at 397.
        QRect tabs, page;
    } cases[] = {
        {CQvTabedReBar::kFloating | CQvTabedReBar::kAlignTop, {3, 3, 394, 94}, {5, 25, 388, 68}},
        {CQvTabedReBar::kAlignLeft, {5, 10, 393, 94}, {6, 40, 387, 53}},
        {CQvTabedReBar::kAlignTop, {12, 3, 385, 94}, {14, 25, 379, 68}},
        {CQvTabedReBar::kAlignRight, {2, 15, 385, 94}, {3, 40, 390, 53}},
        {CQvTabedReBar::kAlignBottom, {12, 3, 385, 94}, {14, 25, 379, 68}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CQvTabedReBar bar;
        bar.SetStyle(c.style);
        bar.resize(400, 100);
        // Qt holds back the resize event of a widget that is not shown, so the layout step is
        // called by hand with the same size.
        bar.OnWindowPosChanged(400, 100);
        EXPECT_EQ(bar.TabBar()->geometry(), c.tabs);
        EXPECT_EQ(bar.PageRect(), c.page);
        // The strip does not depend on the style: it is 48 wide and ends 3 short of the right
        // edge, hence 400 - 51.
        EXPECT_EQ(bar.TabButtons()->geometry(), QRect(400 - 51, 3, 48, 21));
    }
    // No dock side: the tab row and the page rectangle stay; the strip still moves.
    CQvTabedReBar bar;
    const QRect tabs = bar.TabBar()->geometry();
    bar.resize(300, 60);
    bar.OnWindowPosChanged(300, 60);
    EXPECT_EQ(bar.TabBar()->geometry(), tabs);
    EXPECT_TRUE(bar.PageRect().isEmpty());
    EXPECT_EQ(bar.TabButtons()->geometry(), QRect(249, 3, 48, 21));
}

TEST(TabedBar, PagesTabsAndThickness) {
    QMainWindow frame;
    frame.resize(800, 600);
    auto* bar = new CQvTabedReBar;
    // Without a frame Create reports failure, and the same object can still be created properly
    // afterwards.
    ASSERT_FALSE(bar->Create(nullptr, CQvTabedReBar::kAlignTop, 1));
    // The extra bit is not kept: Style() returns the dock side alone. A top style also permits the
    // bottom area, but not the left or right one.
    ASSERT_TRUE(bar->Create(&frame, CQvTabedReBar::kAlignTop | 0x00800000, 1));
    EXPECT_EQ(bar->Style(), CQvTabedReBar::kAlignTop);
    EXPECT_EQ(bar->Dock()->allowedAreas(), Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    // isVisible() is true only when every ancestor is shown, so the page checks below need the
    // frame on screen.
    frame.show();
    bar->resize(780, 200);
    // With no page the bar is 24 thick. A page asks for its own height plus 32: 100 gives 132, 50
    // would give 82 and so changes nothing, and 150 later gives 182.
    EXPECT_EQ(bar->Thickness(), 24);

    QWidget first, second, third;
    first.resize(100, 100);
    second.resize(100, 50);
    third.resize(100, 150);
    EXPECT_TRUE(bar->AddPage(&first, "Steps"));
    EXPECT_EQ(bar->Thickness(), 132);
    EXPECT_TRUE(bar->AddPage(&second, "Messages"));
    EXPECT_EQ(bar->Thickness(), 132);
    EXPECT_EQ(bar->TabBar()->count(), 2);
    EXPECT_EQ(bar->TabBar()->tabText(1), "Messages");
    EXPECT_EQ(first.parentWidget(), bar);
    EXPECT_TRUE(first.isVisible() && first.isEnabled());
    EXPECT_FALSE(second.isVisible() || second.isEnabled());

    // Places the current page. After the tab change below, the second page gets the same rectangle
    // without another call.
    bar->OnWindowPosChanged(780, 200);
    EXPECT_EQ(first.geometry(), bar->PageRect());
    // The current tab again changes nothing; another one swaps the pages.
    bar->TabBar()->setCurrentIndex(0);
    EXPECT_EQ(bar->CurrentTab(), 0);
    // QTabBar signals only a real change of index. A hidden page is also disabled, so both states
    // are checked on both pages.
    bar->TabBar()->setCurrentIndex(1);
    EXPECT_EQ(bar->CurrentTab(), 1);
    EXPECT_FALSE(first.isVisible() || first.isEnabled());
    EXPECT_TRUE(second.isVisible() && second.isEnabled());
    EXPECT_EQ(second.geometry(), bar->PageRect());
    EXPECT_TRUE(bar->AddPage(&third, "Tools"));
    // A page raises the thickness when it is added, even though its tab is not the current one and
    // it stays hidden.
    EXPECT_EQ(bar->Thickness(), 182);
    EXPECT_FALSE(third.isVisible());

    // The second argument chooses the horizontal form. The length is the given one plus 4 (800 to
    // 804, 500 to 504) and the other side is the thickness. With the first argument true the
    // length becomes 32767 instead.
    EXPECT_EQ(bar->CalcFixedLayout(false, true, {800, 500}), QSize(804, 182));
    EXPECT_EQ(bar->CalcFixedLayout(true, true, {800, 500}), QSize(32767, 182));
    EXPECT_EQ(bar->CalcFixedLayout(false, false, {800, 500}), QSize(182, 504));

    // Docked top: two upright gripper lines at the left end; none once floating.
    const auto grip = bar->GripperRects();
    ASSERT_EQ(grip.size(), 2u);
    // The line keeps 3 free above and below, so its height follows the bar's. The second line
    // begins at x 6, directly where the first one ends.
    EXPECT_EQ(grip[0], QRect(3, 3, 3, bar->height() - 6));
    EXPECT_EQ(grip[1].left(), 6);
    bar->SetStyle(CQvTabedReBar::kFloating | CQvTabedReBar::kAlignTop);
    EXPECT_TRUE(bar->GripperRects().empty());
    // The pages stay the owner's.
    for (QWidget* page : {&first, &second, &third}) page->setParent(nullptr);
}

// A dock side in the style is not enough for a gripper: this bar never went through Create and has
// no dock.
TEST(TabedBar, AnUndockedBarHasNoGripper) {
    CQvTabedReBar bar;
    bar.SetStyle(CQvTabedReBar::kAlignTop);
    bar.resize(200, 40);
    EXPECT_TRUE(bar.GripperRects().empty());
}

// Counts the runs of the about action. It stands at namespace scope so that the lambda below can
// reach it without a capture.
int g_abouts = 0;

class TabButtons : public LabWindowFixture {};

TEST_F(TabButtons, HalvesTutorialAndMenuChoices) {
    CLibThTabBnDlg strip;
    strip.resize(48, 21);
    strip.show();
    // The two buttons share the strip equally: 48 wide gives 24 each, at full height.
    EXPECT_EQ(strip.TutorialButton()->geometry(), QRect(0, 0, 24, 21));
    EXPECT_EQ(strip.HelpButton()->geometry(), QRect(24, 0, 24, 21));
    EXPECT_EQ(strip.HelpButton()->toolTip(), "Help");
    for (int bitmap : {872, 711}) {
        // A picture that cannot be loaded is a null QImage of size 0 by 0, so this one check
        // covers both a missing file and a wrong size.
        const QImage picture(QString(KT_DIST_DIR "/bin/res/bitmap_%1.png").arg(bitmap));
        EXPECT_EQ(picture.size(), QSize(20, 20)) << bitmap;
    }

    // The menu is built without a parent, so the test has to own it.
    std::unique_ptr<QMenu> menu(CLibThTabBnDlg::BuildMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "Options...");
    // The action carries its choice number as data; 3 is the number that runs the about action
    // below.
    EXPECT_EQ(menu->actions()[2]->data().toInt(), 3);

    // The frame must be shown first, or the select bar would count as hidden whatever its own
    // state.
    m_frame->show();
    QWidget* bar = m_frame->SelectBar();
    ASSERT_TRUE(bar->isVisible());
    strip.OnTutorialButton();
    EXPECT_FALSE(bar->isVisible());
    strip.OnTutorialButton();
    EXPECT_TRUE(bar->isVisible());

    CLibThTabBnDlg::SetAboutAction([] { ++g_abouts; });
    // None of these choices may reach the about action; only 3 does, and once per call.
    for (int choice : {0, 2, 4}) CLibThTabBnDlg::RunMenuChoice(choice);
    EXPECT_EQ(g_abouts, 0);
    CLibThTabBnDlg::RunMenuChoice(3);
    EXPECT_EQ(g_abouts, 1);
    // The action is set through the class, not through this strip, so it is cleared here to keep
    // it from outliving the test.
    CLibThTabBnDlg::SetAboutAction(nullptr);
}

}  // namespace
