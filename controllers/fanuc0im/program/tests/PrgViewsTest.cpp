/*
 * Presses soft keys on a CPrgViews and compares the state, sub page, title, captions and highlight
 * that result. The views keep one state number per mode group and reach the rest of the unit
 * through the host, which here logs calls in order and answers from plain fields. Key 0 is the
 * left key, 1 to 5 are the keys between and 6 is the right key. What a key does depends on the
 * state that earlier presses left, so the order of presses is part of a test's input.
 */
#include "controllers/fanuc0im/program/PrgViews.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace fanuc0im;

namespace {

// Stands for the unit behind the views. Taking a page out of `pages` makes a unit that lacks it,
// and `found` is what SearchProgram returns, on which the clearing of the key-in line depends.
struct Host : IPrgViewsHost {
    std::set<PrgSubPage> pages{PrgSubPage::kText, PrgSubPage::kMdi, PrgSubPage::kCheck, PrgSubPage::kBlock, PrgSubPage::kLibrary};
    bool running = false;
    int style = 2, found = 1;
    std::vector<std::string> calls;
    bool HasSubPage(PrgSubPage p) const override { return pages.count(p) != 0; }
    bool Running() const override { return running; }
    void ClearKeyIn() override { calls.push_back("clear"); }
    void SearchSequenceNumber() override { calls.push_back("seq"); }
    void SearchForward() override { calls.push_back("fwd"); }
    void SearchBackward() override { calls.push_back("back"); }
    void RewindCursor() override { calls.push_back("rewind"); }
    int SearchProgram() override {
        calls.push_back("osrh");
        return found;
    }
    int LibraryListStyle() const override { return style; }
    void SetLibraryListStyle(int s) override { style = s; }
    void ShowBlockDisplay(bool second) override { calls.push_back(second ? "block2" : "block1"); }
    void ShowCheckDisplay(bool relative) override { calls.push_back(relative ? "rel" : "abs"); }
    void ForgetReadFile() override { calls.push_back("forget"); }
    void Read() override { calls.push_back("read"); }
};

// A kept caption gives "=", a key goes before a literal text, and neither gives an empty string.
std::string CaptionText(const CPrgViews::Caption& c) {
    if (c.keep) return "=";
    if (c.key) return c.key;
    return c.text ? c.text : "";
}

constexpr int kMem = 1, kMdi = 7, kEdit = 25, kJog = 4;

}  // namespace

// State numbers count within one mode group: 3 is the block display in MEM but the directory in
// EDIT. EDIT {5, 6, 2, 4} runs so: 5 opens the operation menu (state 1), 6 turns to its next part
// (2), 2 is READ and leads to state 4, and 4 is CAN, which goes back to state 0.
TEST(PrgViewsTest, SoftKeysChooseStateSubPageTitleCaptionsAndHighlight) {
    struct Case {
        int mode;
        std::vector<int> keys;
        int state;
        PrgSubPage shown;
        const char* title;  // "=" kept
        bool mdiTitle;
        const char* captions;  // keys 1-5, left, right
        // 0 when no key is highlighted, as in the operation menus.
        int highlight;
    } cases[] = {
        {kMem, {}, 0, PrgSubPage::kText, "TITLEPRG", false, "OTHER0 OTHER1 OTHER2 OTHER3 OTHER4 _ +", 1},
        {kMem, {2}, 1, PrgSubPage::kCheck, "TITLECHECK", false, "OTHER0 OTHER1 OTHER2 OTHER3 OTHER4 _ +", 2},
        {kMem, {2, 2}, 5, PrgSubPage::kCheck, "=", false, "CHKPOS0 CHKPOS1 _ _ _ = =", 0},
        {kMem, {2, 2, 0}, 1, PrgSubPage::kCheck, "TITLECHECK", false, "OTHER0 OTHER1 OTHER2 OTHER3 OTHER4 _ +", 2},
        {kMem, {4}, 3, PrgSubPage::kBlock, "TITLEPRG", false, "OTHER0 OTHER1 OTHER2 OTHER3 OTHER4 _ +", 4},
        {kMem, {5}, 4, PrgSubPage::kText, "=", false, "BG-EDT AUTOPT1 AUTOPT2 _ REWIND < +", 0},
        {kMem, {5, 0}, 0, PrgSubPage::kText, "TITLEPRG", false, "OTHER0 OTHER1 OTHER2 OTHER3 OTHER4 _ +", 1},
        {kEdit, {}, 0, PrgSubPage::kText, "TITLEEXEC", false, "MAIN0 DIR _ _ MAIN4 _ +", 1},
        {kEdit, {2}, 3, PrgSubPage::kLibrary, "TITLEDIR", false, "MAIN0 DIR _ _ MAIN4 _ +", 2},
        {kEdit, {2, 2}, 3, PrgSubPage::kLibrary, "TITLEDIR", false, "MAIN0 DIR+ _ _ MAIN4 _ +", 2},
        {kEdit, {2, 1}, 0, PrgSubPage::kText, "TITLEEXEC", false, "MAIN0 DIR _ _ MAIN4 _ +", 1},
        {kEdit, {5}, 1, PrgSubPage::kText, "TITLEEXEC", false, "BG-EDT EDTOPT1 EDTOPT2 EDTOPT3 REWIND < +", 0},
        {kEdit, {5, 6}, 2, PrgSubPage::kText, "TITLEEXEC", false, "EDTTOPTXT0 READ PUNCH DELETE EX-EDT < _", 0},
        {kEdit, {5, 6, 2}, 4, PrgSubPage::kText, "TITLEEXEC", false, "READ0 _ READ2 CAN EXEC = =", 0},
        {kEdit, {5, 6, 2, 4}, 0, PrgSubPage::kText, "TITLEEXEC", false, "MAIN0 DIR _ _ MAIN4 _ +", 1},
        {kMdi, {}, 0, PrgSubPage::kText, "TITLEEXEC", true, "MAIN0 MDI OTHER2 OTHER3 MAIN4 _ +", 1},
        {kMdi, {2}, 1, PrgSubPage::kMdi, "TITLEEXEC", true, "MAIN0 MDI OTHER2 OTHER3 MAIN4 _ +", 2},
        {kMdi, {3}, 2, PrgSubPage::kBlock, "TITLEEXEC", true, "MAIN0 MDI OTHER2 OTHER3 MAIN4 _ +", 3},
        {kMdi, {5, 2}, 4, PrgSubPage::kText, "=", false, "BG-EDT _ _ _ _ < _", 0},
        {kJog, {2}, 0, PrgSubPage::kText, "TITLEPRG", false, "MAIN0 _ OTHER2 OTHER3 MAIN4 _ +", 1},
        {kJog, {4}, 2, PrgSubPage::kBlock, "TITLEPRG", false, "MAIN0 _ OTHER2 OTHER3 MAIN4 _ +", 4},
        {kJog, {5, 3, 0}, 0, PrgSubPage::kText, "TITLEPRG", false, "MAIN0 _ OTHER2 OTHER3 MAIN4 _ +", 1},
    };
    for (const Case& c : cases) {
        std::string trace = std::to_string(c.mode) + ":";
        for (int k : c.keys) trace += " " + std::to_string(k);
        SCOPED_TRACE(trace);
        Host host;
        // New views for each case, so `keys` is the whole way from state 0.
        CPrgViews views(host);
        for (int k : c.keys) views.OnSoftKey(c.mode, k);
        EXPECT_EQ(views.State(PrgGroupOf(c.mode)), c.state);
        EXPECT_EQ(views.Shown(c.mode), c.shown);
        const CPrgViews::Title t = views.TitleOf(c.mode);
        EXPECT_EQ(t.keep ? std::string("=") : std::string(t.key), c.title);
        EXPECT_EQ(t.mdi, c.mdiTitle);
        std::string captions;
        // An empty caption still takes a place as "_", so a caption that slips to the neighbouring
        // key changes the string.
        for (const CPrgViews::Caption& k : views.Captions(c.mode)) {
            const std::string text = CaptionText(k);
            captions += (captions.empty() ? "" : " ") + (text.empty() ? std::string("_") : text);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(views.Highlight(c.mode), c.highlight);
    }
}

TEST(PrgViewsTest, OperationsTypingAndTheKeyInLine) {
    Host host;
    CPrgViews views(host);
    // MEM: the searches and the rewind wait while a cycle runs.
    views.OnSoftKey(kMem, 5);
    host.running = true;
    // These presses are dropped, not held back for later. The menu stays open meanwhile, so the
    // second round needs no key 5 to open it; there 5 is REWIND.
    for (int k : {2, 3, 5}) views.OnSoftKey(kMem, k);
    EXPECT_TRUE(host.calls.empty());
    host.running = false;
    for (int k : {2, 3, 5}) views.OnSoftKey(kMem, k);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"osrh", "clear", "seq", "clear", "rewind"}));
    // Check positions: CHKPOS0 absolute, CHKPOS1 relative.
    host.calls.clear();
    views.Reset();
    // The first 2 shows the check page, the second opens the position menu and the third picks
    // CHKPOS1, which also closes the menu. The fourth therefore only opens it again, and 1 picks
    // CHKPOS0: five presses, two calls.
    for (int k : {2, 2, 2}) views.OnSoftKey(kMem, k);
    views.OnSoftKey(kMem, 2);
    views.OnSoftKey(kMem, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"rel", "abs"}));

    // EDIT's operation menu searches and clears the key-in line; a program not found keeps it.
    host.calls.clear();
    views.OnSoftKey(kEdit, 5);
    // With 0 returned no "clear" follows "osrh". The forward and backward searches return nothing
    // to the views, so the line is cleared after them whatever they found.
    host.found = 0;
    for (int k : {2, 3, 4}) views.OnSoftKey(kEdit, k);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"osrh", "fwd", "clear", "back", "clear"}));

    // Typing: EDIT's program text or directory and MEM's program text turn to their operation
    // menus; MDI takes characters only on its MDI page.
    views.Reset();
    views.OnSoftKey(kEdit, 2);
    EXPECT_TRUE(views.OnType(kEdit));
    EXPECT_EQ(views.State(PrgGroup::kEdit), 1);
    EXPECT_TRUE(views.OnType(kMem));
    EXPECT_EQ(views.State(PrgGroup::kMem), 4);
    EXPECT_FALSE(views.OnType(kMdi));
    EXPECT_FALSE(views.KeyInShown(kMdi));
    views.OnSoftKey(kMdi, 2);
    EXPECT_TRUE(views.OnType(kMdi));
    EXPECT_TRUE(views.KeyInShown(kMdi));
    EXPECT_TRUE(views.KeyInShown(kEdit));

    // The states stay across mode changes until PROG resets them all.
    EXPECT_EQ(views.State(PrgGroup::kEdit), 1);
    views.Reset();
    for (PrgGroup g : {PrgGroup::kMem, PrgGroup::kMdi, PrgGroup::kEdit, PrgGroup::kOther}) EXPECT_EQ(views.State(g), 0);
}

TEST(PrgViewsTest, ASubPageTheUnitLacksIsNeverEntered) {
    Host host;
    host.pages = {PrgSubPage::kText, PrgSubPage::kMdi};
    CPrgViews views(host);
    // All these presses go to the same views; as each is refused, the next still starts from state
    // 0.
    for (const auto& [mode, key] : std::vector<std::pair<int, int>>{{kMem, 2}, {kMem, 3}, {kMdi, 4}, {kEdit, 2}, {kJog, 3}}) {
        views.OnSoftKey(mode, key);
        EXPECT_EQ(views.State(PrgGroupOf(mode)), 0) << mode << " " << key;
    }
    EXPECT_TRUE(host.calls.empty());
    // Reading a PC file needs the directory.
    views.OnSoftKey(kEdit, 5);
    views.OnSoftKey(kEdit, 6);
    // With the directory present this press leads to state 4, as in the table test; without it the
    // menu stays at state 2.
    views.OnSoftKey(kEdit, 2);
    EXPECT_EQ(views.State(PrgGroup::kEdit), 2);
    views.OnSoftKey(kMdi, 2);
    EXPECT_EQ(views.Shown(kMdi), PrgSubPage::kMdi);
}
