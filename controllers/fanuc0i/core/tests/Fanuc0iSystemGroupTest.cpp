#include "controllers/fanuc0i/core/Fanuc0iSystemGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fanuc0i;
using G = CSystemGroup;

namespace {

std::vector<int> Presses(G& group, int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
        group.OnSystemKey();
        shown.push_back(group.Active());
    }
    return shown;
}

TEST(SystemGroup, SysCyclesParametersListMenuAndStartsOverAfterASoftKey) {
    G group;
    EXPECT_EQ(Presses(group, 4), (std::vector<int>{G::kParam, G::kList, G::kMenu, G::kParam}));
    // After soft key 1 the cycle goes on from the list; after any other soft key from the start.
    struct Case {
        int softKey;
        std::vector<int> next;
    } cases[] = {{1, {G::kList, G::kMenu}}, {6, {G::kParam, G::kList}}, {3, {G::kParam, G::kList}}};
    for (const Case& c : cases) {
        G g;
        Presses(g, 2);  // on the list, cycle 2
        g.OnSoftKey(c.softKey, {});
        EXPECT_EQ(Presses(g, 2), c.next) << c.softKey;
    }
    // The milling unit starts the cycle over when SYSTEM is entered again.
    G mill;
    Presses(mill, 2);
    mill.ResetSystemKeyCycle();
    EXPECT_EQ(Presses(mill, 1), std::vector<int>{G::kParam});
}

TEST(SystemGroup, SoftKeysChooseTheirSubPageOnlyOutsideTheOperationModes) {
    SystemSubPages none, paramOp, menuOp;
    paramOp.paramOperation = true;
    menuOp.menuOperation = true;
    struct Case {
        int from, key;
        SystemSubPages sub;
        int to;
    } cases[] = {
        {G::kParam, 2, none, G::kList},   {G::kParam, 3, none, G::kPmc},    {G::kList, 1, none, G::kParam},
        {G::kGroup, 1, none, G::kParam},  {G::kParam, 2, paramOp, G::kParam}, {G::kParam, 3, paramOp, G::kParam},
        {G::kMenu, 1, none, G::kMenu},    {G::kPmc, 1, none, G::kPmc},      {G::kPmc, 2, none, G::kPmc},
        {G::kMenu, 2, menuOp, G::kMenu},  {G::kMenu, 2, none, G::kList},
        // SYSTEM goes to the set-up menu, but not from the operation keys or the PMC screens.
        {G::kList, 4, none, G::kMenu},    {G::kParam, 4, none, G::kMenu},   {G::kParam, 4, paramOp, G::kParam},
        {G::kPmc, 4, none, G::kPmc},      {G::kMenu, 4, menuOp, G::kMenu},
        {G::kParam, 5, none, G::kParam},  {G::kList, 6, none, G::kList},
    };
    for (const Case& c : cases) {
        G group;
        group.SetActive(c.from);
        EXPECT_EQ(group.OnSoftKey(c.key, c.sub), c.to) << c.from << " key " << c.key;
    }
}

TEST(SystemGroup, RefreshShowsTheParametersAtGroupLevelAndHidesTheInfoBarOnlyOnPmc) {
    SystemSubPages pmcMenu;
    pmcMenu.pmcScreen = 1;
    struct Case {
        int active;
        SystemSubPages sub;
        int shown, highlight;
        bool infoBar;
    } cases[] = {
        {G::kGroup, {}, G::kParam, 1, true}, {G::kParam, {}, G::kParam, 1, true}, {G::kMenu, {}, G::kMenu, 0, true},
        {G::kList, {}, G::kList, 2, true},   {G::kPmc, pmcMenu, G::kPmc, 1, false}, {G::kPmc, {}, G::kPmc, 0, false},
    };
    for (const Case& c : cases) {
        G group;
        group.SetActive(c.active);
        const G::View view = group.Refresh(c.sub);
        EXPECT_EQ(view.shown, c.shown) << c.active;
        EXPECT_EQ(view.highlight, c.highlight) << c.active;
        EXPECT_EQ(view.infoBar, c.infoBar) << c.active;
        EXPECT_EQ(group.Active(), c.shown) << c.active;
    }
    // The leftmost key on the PMC page leaves it from its menu or beyond its first detail level.
    SystemSubPages detail1 = pmcMenu, detail2, sub;
    detail1.pmcDetail = 1;
    detail2.pmcDetail = 2;
    sub.pmcScreen = 1;
    sub.pmcSubScreen = true;
    EXPECT_TRUE(G::PmcReturnLeavesPage(pmcMenu));
    EXPECT_FALSE(G::PmcReturnLeavesPage(detail1));
    EXPECT_TRUE(G::PmcReturnLeavesPage(detail2));
    EXPECT_FALSE(G::PmcReturnLeavesPage(sub));
}

}  // namespace
