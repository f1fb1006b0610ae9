// The OFS/SET page's menu: the captions, title and pressed key of each state, and which sub-page
// each key reaches at each menu level; the work shift screen's cursor, INPUT and texts.
#include "controllers/fanuc0i/core/Fanuc0iOftMenu.h"
#include "controllers/fanuc0i/core/Fanuc0iWorkShift.h"

#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using fanuc0i::CFanuc0iOftMenu;
using fanuc0i::CFanuc0iWorkShift;
using fanuc0i::IOftSubPages;

namespace {

// Records what reached the sub-pages, one word per call.
struct RecordingPages : IOftSubPages {
    std::vector<std::string> calls;
    // Whether the key-in line counts as a number; a test sets it to false to see a search refused.
    bool parses = true;
    void Note(const std::string& s) { calls.push_back(s); }
    void OffsetList(bool geometry) override { Note(geometry ? "geometry" : "wear"); }
    void OffsetSearch(int n) override { Note("offset search " + std::to_string(n)); }
    void OffsetMeasure() override { Note("offset measure"); }
    void OffsetTakePosition() override { Note("offset take"); }
    void OffsetInput(bool add) override { Note(add ? "offset +input" : "offset input"); }
    void OffsetPage(bool up) override { Note(up ? "offset up" : "offset down"); }
    // The direction is not recorded, so the tests show that a cursor key arrived, not which one.
    void OffsetCursor(Dir) override { Note("offset cursor"); }
    void WorkSearch(int n) override { Note("work search " + std::to_string(n)); }
    void WorkMeasure() override { Note("work measure"); }
    void WorkInput(bool add) override { Note(add ? "work +input" : "work input"); }
    void WorkCursor(Dir) override { Note("work cursor"); }
    void SettingRefresh() override { Note("setting refresh"); }
    void SettingInput() override { Note("setting input"); }
    void SettingCursor(Dir) override { Note("setting cursor"); }
    void ShiftInput() override { Note("shift input"); }
    void ShiftCursor(Dir) override { Note("shift cursor"); }
    // Gives 7 whatever was typed, so "search 7" in the calls proves that the parsed number was
    // passed on. The query itself leaves no word in the calls.
    bool KeyInInteger(int& out) const override {
        out = 7;
        return parses;
    }
    void ClearKeyIn() override { Note("clear"); }
};

// Stands in for the language texts. Captions expected by the tests but absent here, such as
// "MACRO", "OFST.2" or "SETTING (HANDY)", come from the menu itself, as do the "No.", "C." and "+"
// put before a text.
const std::map<std::string, std::string> kTexts = {
    {"OFS0", "OFFSET"}, {"OFS1", "GEOM"},   {"OFS4", "(OPRT)"},   {"WCD1", "SETTING"},     {"WCD2", "WORK"},
    {"WCD3", "SHIFT"},  {"OFSE0", "SRH"},   {"OFSE2", "INPUT"},   {"WCDE1", "MEASUR"},     {"TITLEOFS", "OFFSET"},
    {"TITLEWCD", "WORK COORDINATES"},       {"TITLEWEAR", "OFFSET / WEAR"}, {"TITLEGEOM", "OFFSET / GEOMETRY"},
    {"TITLEWSHFT", "WORK SHIFT"}};

class OftMenuTest : public ::testing::Test {
protected:
    // Declared before the menu, which is constructed with a reference to it.
    RecordingPages pages;
    CFanuc0iOftMenu menu{pages, [](const char* key) {
                             auto it = kTexts.find(key);
                             return it == kTexts.end() ? std::string() : it->second;
                         }};
    using Labels = std::array<std::string, 7>;
    // Hands over the calls and empties the record, so each check sees only what happened since the
    // one before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(pages.calls);
        return out;
    }
};

}  // namespace

// The first OFFSET screen shows the offset list: INPUT, the cursor and the page keys act on it
// at once, without OFFSET pressed first.
TEST_F(OftMenuTest, TheFirstOffsetScreenTakesInputCursorAndPageKeys) {
    ASSERT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kOffset);
    menu.Cursor(IOftSubPages::kDown);
    menu.Page(false);
    menu.Input();
    EXPECT_EQ(Take(), (std::vector<std::string>{"offset cursor", "offset down", "offset input", "clear"}));
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kOffset);
}

TEST_F(OftMenuTest, TypingOnTheWearListOpensTheOperationMenu) {
    // Entry n - 1 is the caption of soft key n for the five soft keys. The last two entries mark
    // the return key "<" and the next-menu key "+", and are blank where not offered.
    EXPECT_EQ(menu.Labels(), (Labels{"OFFSET", "SETTING", "WORK", "", "(OPRT)", "", "+"}));
    EXPECT_EQ(menu.Title(), "OFFSET");
    menu.SoftKey(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"wear"}));
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kWear);
    EXPECT_EQ(menu.Labels(), (Labels{"OFFSET", "GEOM", "", "", "(OPRT)", "<", ""}));
    // The highlight is the number of the soft key drawn as pressed, with 0 for none.
    EXPECT_EQ(menu.Highlight(), 1);
    EXPECT_EQ(menu.Title(), "OFFSET / WEAR");
    menu.Typed();
    EXPECT_TRUE(menu.OperationMenu());
    EXPECT_EQ(menu.Labels(), (Labels{"No.SRH", "MEASUR", "C.INPUT", "+INPUT", "INPUT", "<", ""}));
    EXPECT_EQ(menu.Highlight(), 0);
    // The operations, each clearing the key-in line; a search that does not parse clears too.
    menu.SoftKey(1);
    // With a key-in that is no number the search is skipped, so this press adds only "clear" to
    // the calls.
    pages.parses = false;
    menu.SoftKey(1);
    menu.SoftKey(2);
    // Soft key 3 is the exception among these operations: "offset take" is followed by no "clear".
    // The others act first and clear afterwards, so the sub-page can still read what was typed.
    menu.SoftKey(3);
    menu.SoftKey(4);
    menu.SoftKey(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"offset search 7", "clear", "clear", "offset measure", "clear", "offset take",
                                                "offset +input", "clear", "offset input", "clear"}));
    // Return leaves the operation menu only; again, the offset page.
    menu.ReturnKey();
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kWear);
    EXPECT_FALSE(menu.OperationMenu());
    menu.ReturnKey();
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kOffset);
}

TEST_F(OftMenuTest, TheNextLevelKeepsTheOperationAndSoftKeysFourAndFiveStillInput) {
    // Opening the work coordinates calls no sub-page, which is why the calls checked below start
    // with "work +input".
    menu.SoftKey(3);  // work coordinates
    menu.Typed();
    EXPECT_EQ(menu.Labels(), (Labels{"No.SRH", "MEASUR", "", "+INPUT", "INPUT", "<", ""}));
    menu.NextMenuKey();
    EXPECT_EQ(menu.Level(), 1);
    EXPECT_TRUE(menu.OperationMenu());
    EXPECT_EQ(menu.Labels(), (Labels{"MACRO", "", "OPR", "TOOLLF", "(OPRT)", "", "+"}));
    // The captions now belong to level 1, yet the operation menu is still open underneath, so keys
    // 4 and 5 act as "+INPUT" and "INPUT" on the work coordinates.
    menu.SoftKey(4);
    menu.SoftKey(5);
    // Page and cursor keys reach no sub-page above level 0; INPUT only clears.
    menu.Page(true);
    menu.Cursor(IOftSubPages::kDown);
    menu.Input();
    EXPECT_EQ(Take(), (std::vector<std::string>{"work +input", "clear", "work input", "clear", "clear"}));
    // The menu has three levels, so the third press in all wraps from level 2 to level 0, where
    // the operation menu is found closed.
    menu.NextMenuKey();
    menu.NextMenuKey();
    EXPECT_EQ(menu.Level(), 0);
    EXPECT_FALSE(menu.OperationMenu());
}

TEST_F(OftMenuTest, TheSettingPageKeepsSoftKeyTwoAndSoftKeyOneOpensTheWearList) {
    menu.SoftKey(2);
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kSetting);
    EXPECT_EQ(menu.Title(), "SETTING (HANDY)");
    EXPECT_EQ(menu.Highlight(), 2);
    // A second press on the open page refreshes it again, hence the two "setting refresh" calls
    // below.
    menu.SoftKey(2);
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kSetting);
    // Only UP and DOWN move its cursor; INPUT stores and clears.
    menu.Cursor(IOftSubPages::kLeft);
    menu.Cursor(IOftSubPages::kUp);
    menu.Input();
    EXPECT_EQ(Take(), (std::vector<std::string>{"setting refresh", "setting refresh", "setting cursor", "setting input", "clear"}));
    menu.SoftKey(1);
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kWear);
    // INPUT on the wear list stores without the operation menu.
    menu.Input();
    EXPECT_EQ(Take(), (std::vector<std::string>{"wear", "offset input", "clear"}));
}

TEST_F(OftMenuTest, TheWorkShiftIsReachedAndServedOnlyAtTheThirdLevel) {
    menu.SoftKey(2);
    // Drops the "setting refresh" of opening the page, so that the next check holds only the shift
    // page's calls.
    Take();
    menu.NextMenuKey();
    menu.SoftKey(2);  // level 1: nothing
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kSetting);
    menu.NextMenuKey();
    EXPECT_EQ(menu.Labels(), (Labels{"OFST.2", "SHIFT", "", "", "", "", "+"}));
    menu.SoftKey(2);
    // Opening the shift page calls no sub-page either; the first call recorded is the cursor
    // key's.
    EXPECT_EQ(menu.SubPageShown(), CFanuc0iOftMenu::kShift);
    EXPECT_EQ(menu.ShownWindow(), CFanuc0iOftMenu::kShiftWindow);
    EXPECT_EQ(menu.Title(), "WORK SHIFT");
    EXPECT_EQ(menu.Highlight(), 2);
    menu.Cursor(IOftSubPages::kRight);
    menu.Input();
    EXPECT_EQ(Take(), (std::vector<std::string>{"shift cursor", "shift input", "clear"}));
    // Back at level 0 the shift page stays shown but takes no keys.
    menu.NextMenuKey();
    menu.Cursor(IOftSubPages::kRight);
    menu.Input();
    EXPECT_EQ(Take(), (std::vector<std::string>{"clear"}));
    // Soft key 2 means SETTING at this level, so no key is drawn as pressed for the shift page.
    EXPECT_EQ(menu.Highlight(), 0);
}

TEST(WorkShift, CursorInputAndTexts) {
    // The work shift is never handed this object but reads and writes it all the same, so a state
    // must be alive before Input is called. The pointer lets the test end its life early, at the
    // bottom.
    auto state = std::make_unique<CStateParams>();
    CFanuc0iWorkShift shift;
    // The four cells form two columns, 0 over 1 and 2 over 3. LEFT and RIGHT move by two and keep
    // the row, as in 3 to 1. UP and DOWN move by one, and DOWN runs on from the foot of the first
    // column to the head of the second, 1 to 2. A key that would leave the cells returns false and
    // moves nothing.
    const struct {
        IOftSubPages::Dir d;
        bool moves;
        int to;
    } steps[] = {{IOftSubPages::kUp, false, 0},   {IOftSubPages::kLeft, false, 0}, {IOftSubPages::kRight, true, 2},
                 {IOftSubPages::kRight, false, 2}, {IOftSubPages::kDown, true, 3}, {IOftSubPages::kDown, false, 3},
                 {IOftSubPages::kLeft, true, 1},   {IOftSubPages::kUp, true, 0},   {IOftSubPages::kDown, true, 1},
                 {IOftSubPages::kDown, true, 2}};
    for (const auto& s : steps) {
        EXPECT_EQ(shift.Move(s.d), s.moves) << s.d;
        EXPECT_EQ(shift.Cursor(), s.to) << s.d;
    }
    // The steps above must end on cell 2, because the input below goes to the cell under the
    // cursor.
    ASSERT_EQ(shift.Cursor(), CFanuc0iWorkShift::kMeasuredX);
    EXPECT_TRUE(shift.Input(12.5));
    EXPECT_DOUBLE_EQ(state->m_fanucShiftMeasured[0], 12.5);
    // A stored value also raises this change flag.
    EXPECT_EQ(state->m_dataChanged[1].load(), 1);
    // Values are nine characters wide with three decimals. The shift cell beside it still reads
    // zero, so the input reached one cell only.
    EXPECT_EQ(CFanuc0iWorkShift::ValueText(CFanuc0iWorkShift::Value(CFanuc0iWorkShift::kMeasuredX)), "   12.500");
    EXPECT_EQ(CFanuc0iWorkShift::ValueText(CFanuc0iWorkShift::Value(CFanuc0iWorkShift::kShiftX)), "    0.000");
    // Positions up to 0.0005 in size print as zero without a sign, padded to nine characters.
    // Exactly 0.0 and the oversized 2e13 give the bare "0.000" instead, so the padding tells the
    // two cases apart.
    const struct {
        double v;
        const char* text;
    } positions[] = {{0.0005, "    0.000"}, {0.0, "0.000"}, {-0.0004, "    0.000"}, {2e13, "0.000"}, {-41.25, "  -41.250"}};
    for (const auto& p : positions) EXPECT_EQ(CFanuc0iWorkShift::PositionText(p.v), p.text) << p.v;
    // With the state gone there is nothing to write to, and Input reports that by returning false.
    state.reset();
    EXPECT_FALSE(shift.Input(1.0));
}
