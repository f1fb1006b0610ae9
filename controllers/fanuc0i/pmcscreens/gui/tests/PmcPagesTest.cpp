// The PMC pages' windows: each menu owns its rows, so a second unit's menu neither doubles them
// nor loses them when the first goes; the lists show what the screens fill.
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"

#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCEdit.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCMessage.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCPrm.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCTitle.h"
#include "ui/CNCListCtrl.h"
#include "ui/SkinListCtrl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct NullCrt : fanuc0i::IPmcCrt {
    void SetCaption(int, const std::string&) override {}
    void HighlightSoftKey(int) override {}
    void SetTitle(const std::string&) override {}
    void SetProgramNumber(const std::string&) override {}
    void SetSequenceNumber(const std::string&) override {}
    bool IsPowered() const override { return true; }
    std::string KeyInText() const override { return {}; }
    void ClearKeyIn() override {}
    void ShowStatusLine(bool) override {}
};

TEST(PmcPages, TwoUnitsMenusKeepTheirOwnRows) {
    NullCrt crt;
    fanuc0i::CPlcSignalTable first, second;
    auto one = std::make_unique<CFanuc0iPagePLCCtrlSys>(crt, first, nullptr);
    CFanuc0iPagePLCCtrlSys two(crt, second, nullptr);
    for (CFanuc0iPagePLCCtrlSys* page : {one.get(), &two}) {
        page->resize(400, 300);
        page->Layout();
    }
    one.reset();
    two.Layout();
    two.show();
    two.OnSoftKey(3);
    two.Refresh();
    EXPECT_EQ(two.MenuList().GetItemCount(), 7);
    EXPECT_EQ(two.MenuList().GetItemText(6, 0), "I/O");
    EXPECT_EQ(two.MenuList().GetItemText(6, 2), "I/O SEQUENCE PROGRAM");
    two.MenuList().repaint();
    EXPECT_EQ(two.EditPage().List().GetItemCount(), 8);
    EXPECT_EQ(two.EditPage().List().GetItemText(5, 1), "");  // MESSAGE has no colon
    EXPECT_EQ(two.EditPage().List().GetItemText(4, 1), ":");
    // PMCDGN's title list, then PMCPRM's timers with the menu list left under them.
    two.OnSoftKey(2);
    two.Refresh();
    EXPECT_TRUE(two.TitlePage().isVisible());
    EXPECT_EQ(two.TitlePage().List().GetItemCount(), 10);
    EXPECT_FALSE(two.MenuList().isVisible());
    two.OnSoftKeyReturn();
    two.OnSoftKey(3);
    two.Refresh();
    EXPECT_TRUE(two.PrmPage().isVisible());
    EXPECT_TRUE(two.PrmPage().List(0).isVisible());
    EXPECT_EQ(two.PrmPage().List(0).GetItemText(10, 4), "T20");
    EXPECT_TRUE(two.MenuList().isVisible());
    two.OnSoftKey(3);
    two.Refresh();
    EXPECT_FALSE(two.PrmPage().List(0).isVisible());
    EXPECT_EQ(two.PrmPage().List(2).GetItemText(1, 1), "00000000");
}

// The edit row's MESSAGE shows the message page over the edit list.
TEST(PmcPages, TheEditRowsMessageKeyShowsTheMessagePage) {
    NullCrt crt;
    fanuc0i::CPlcSignalTable table;
    CFanuc0iPagePLCCtrlSys page(crt, table, nullptr);
    page.resize(400, 300);
    page.Layout();
    page.show();
    page.OnSoftKey(3);
    page.OnSoftKeyNext();
    page.OnSoftKey(2);
    page.Refresh();
    ASSERT_TRUE(page.EditPage().isVisible());
    page.OnSoftKey(4);
    page.Refresh();
    EXPECT_TRUE(page.MessagePage().isVisible());
    EXPECT_FALSE(page.EditPage().isVisible());
}

}  // namespace
