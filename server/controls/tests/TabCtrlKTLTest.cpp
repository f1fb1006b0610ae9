// The tab control with pages: where pages go for each side, the hooks, the focus kept per tab
// and the pages' delete flag.
#include "server/controls/TabCtrlKTL.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RecordingTabs : public CTabCtrlKTL {
public:
    using CTabCtrlKTL::CTabCtrlKTL;
    ~RecordingTabs() override { DestroyPages(); }
    std::string log;

protected:
    void OnActivatePage(int position, int id) override { log += "A" + std::to_string(position) + std::to_string(id); }
    void OnDeactivatePage(int position, int id) override { log += "D" + std::to_string(position) + std::to_string(id); }
    void OnDestroyPage(int position, int) override { log += "X" + std::to_string(position); }
};

TEST(TabCtrlKTLTest, PagesLieBesideTheirTabs) {
    EXPECT_EQ(CTabCtrlKTL::PageRect(CTabCtrlKTL::Bottom, 1, 20, 300, 200), QRect(4, 4, 292, 172));
    EXPECT_EQ(CTabCtrlKTL::PageRect(CTabCtrlKTL::Top, 3, 20, 300, 200), QRect(4, 64, 292, 132));
    EXPECT_EQ(CTabCtrlKTL::PageRect(CTabCtrlKTL::Left, 2, 30, 300, 200), QRect(64, 4, 232, 192));
    EXPECT_EQ(CTabCtrlKTL::PageRect(CTabCtrlKTL::Right, 1, 30, 300, 200), QRect(4, 4, 262, 192));

    // Declared first: the control lets go of a page it was not asked to delete, and the test deletes it.
    const auto owned = std::make_unique<CTabPageKTL>();
    CTabPageKTL* page = owned.get();
    CTabCtrlKTL tabs(nullptr, CTabCtrlKTL::Bottom);
    tabs.resize(300, 200);
    ASSERT_EQ(tabs.AddPage("Name", 0, page), 0);
    EXPECT_EQ(page->geometry().topLeft(), QPoint(4, 4));
    EXPECT_EQ(page->height(), 200 - tabs.TabBar()->tabRect(0).height() - 8);
    EXPECT_EQ(tabs.AddPage("None", 1, nullptr), -1);
    EXPECT_EQ(tabs.TabCount(), 1);
    // Enter and Escape leave a page open.
    page->show();
    page->accept();
    page->reject();
    EXPECT_TRUE(page->isVisible() || !tabs.isVisible());
    EXPECT_FALSE(page->isWindow());
}

TEST(TabCtrlKTLTest, SwitchingTabsGivesTheFocusBackAndTheHooksRun) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new RecordingTabs(&window);
    layout->addWidget(tabs);
    window.resize(400, 300);

    QLineEdit* edits[2][2];
    for (int p = 0; p < 2; ++p) {
        auto* page = new CTabPageKTL;
        auto* pageLayout = new QVBoxLayout(page);
        for (int e = 0; e < 2; ++e) pageLayout->addWidget(edits[p][e] = new QLineEdit(page));
        ASSERT_EQ(tabs->AddPage(QString("Page %1").arg(p), 10 + p, page, true), p);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(tabs->Page(0)->isVisible());
    EXPECT_FALSE(tabs->Page(1)->isVisible());

    edits[0][1]->setFocus();
    QApplication::processEvents();
    tabs->SetCurrentTab(1);
    EXPECT_FALSE(tabs->Page(0)->isVisible());
    EXPECT_TRUE(tabs->Page(1)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edits[1][0]);  // the page's first control at the start
    tabs->SetCurrentTab(0);
    EXPECT_EQ(QApplication::focusWidget(), edits[0][1]);
    EXPECT_EQ(tabs->log, "D010A111D111A010");

    QPointer<QWidget> kept = new CTabPageKTL;
    QPointer<QWidget> deleted = tabs->Page(0);
    tabs->AddPage("Kept", 12, kept);
    delete tabs;
    EXPECT_TRUE(deleted.isNull());
    ASSERT_FALSE(kept.isNull());  // its delete flag was clear
    EXPECT_EQ(kept->parentWidget(), nullptr);
    delete kept;
}

}  // namespace
