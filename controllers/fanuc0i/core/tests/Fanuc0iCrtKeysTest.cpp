/*
 * Sends unit keys and PC keys through CFanuc0iCrtKeys and compares what reaches the pages and the
 * host. The fixture joins the dispatcher to recording pages and a recording host; a test picks the
 * active page, presses keys and reads the logs. Unit keys enter by OnKey, PC keys by OnPcKey,
 * which maps them first. SHIFT, legend, active page and logs carry over from key to key within a
 * test, so the order of presses matters. CPcKeyRepeat is tested without the dispatcher.
 */
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/PcKeyRepeat.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

using namespace fanuc0i;
using K = CFanuc0iCrtKeys;

namespace {

// Records what reaches it as short words ("C7", "axis1 U", "next").
class RecordingPage : public IFanuc0iPage {
public:
    void TypeChar(char c) override { calls.push_back(std::string("C") + c); }
    void Cancel() override { calls.push_back("cancel"); }
    void Input() override { calls.push_back("input"); }
    void Delete() override { calls.push_back("delete"); }
    void PageUp() override { calls.push_back("pageup"); }
    void CursorLeft() override { calls.push_back("left"); }
    void SoftKey(int n) override { calls.push_back("soft" + std::to_string(n)); }
    void ReturnKey() override { calls.push_back("return"); }
    void SelectFirstAxis(const char* axis) override { calls.push_back(std::string("axis1 ") + axis); }
    void SelectSecondAxis(const char* axis) override { calls.push_back(std::string("axis2 ") + axis); }
    void NextDisplay() override { calls.push_back("next"); }
    void PreviousDisplay() override { calls.push_back("previous"); }
    void ResetSelection() override { calls.push_back("reset"); }
    void SysKey() override { calls.push_back("sys"); }
    std::string KeyInText() const override { return keyIn; }
    void InsertMdi() override { calls.push_back("mdi"); }
    void InsertEdit(const std::string& text) override { calls.push_back("edit " + text); }
    // Only logs the call: keyIn keeps its text until the test sets another.
    void ClearKeyIn() override { calls.push_back("clear"); }

    // Picks the typed characters out of the log. An entry counts only when it is two characters
    // long and starts with a capital 'C', so "cancel" and "clear" are left out.
    std::string Typed() const {
        std::string typed;
        for (const std::string& c : calls)
            if (c.size() == 2 && c[0] == 'C') typed += c[1];
        return typed;
    }
    std::vector<std::string> calls;
    std::string keyIn;
};

// Power and mode are plain fields that a test sets before it presses keys; what the dispatcher
// asks of the host is kept in the other fields.
class RecordingHost : public IFanuc0iCrtHost {
public:
    bool IsCncOn() const override { return powered; }
    int OperatingMode() const override { return mode; }
    void RefreshPages() override { ++refreshes; }
    void ShowShiftState(bool on) override { shiftShown = on; }
    void ShowPromptText(int index) override { prompts.push_back(index); }
    void OnResetKey() override { events.push_back("reset"); }
    void OnDeleteWhileOff() override { events.push_back("del"); }
    void OnBootSoftKey(int key) override { events.push_back("boot" + std::to_string(key)); }
    void ShowAlarmPage(int flag) override { events.push_back("alarm" + std::to_string(flag)); }
    // Refuses the one word G999 and accepts any other, so a test chooses the outcome through the
    // page's key-in text.
    int CheckProgramWord(const std::string& text) override { return text != "G999"; }

    bool powered = true;
    int mode = 0;
    int refreshes = 0;
    bool shiftShown = false;
    std::vector<int> prompts;
    std::vector<std::string> events;
};

class CrtKeysTest : public ::testing::Test {
protected:
    CrtKeysTest() {
        // The pages are declared after the dispatcher, so they are handed over here in the
        // constructor body, when they exist.
        for (int i : {K::kPos, K::kProg, K::kOfs, K::kAlarm, K::kGraph, K::kSystem, K::kMonitor}) keys.SetPage(i, &pages[i]);
    }
    void Press(std::initializer_list<int> ids) {
        for (int id : ids) keys.OnKey(id);
    }
    RecordingPage& Page(int index) { return pages[index]; }

    RecordingHost host;
    // Built from host, which therefore has to be declared before it.
    K keys{host};
    RecordingPage pages[K::kPages];
};

TEST(Fanuc0iKeyTable, TypedCharactersByLegendAndShift) {
    struct Case {
        int key, legend;
        bool shift;
        char typed;
    };
    // The typed character hangs on key, legend and SHIFT together: shifted 9 gives 'C' in legend 0
    // and 'D' in legend 1. A 0 means that the key types nothing, as for shifted 6 or the POS key.
    const Case cases[] = {
        {kKeyY, 0, false, 'Y'}, {kKeyY, 1, false, 'Z'}, {kKeyY, 2, true, 'Y'},  {kKeyF, 1, false, 'U'},
        {kKeyF, 0, true, 'L'},  {kKeyX, 1, true, 'C'},  {kKeyH, 0, true, 'D'},  {kKey9, 0, true, 'C'},
        {kKey9, 1, true, 'D'},  {kKey6, 0, true, 0},    {kKeyEOB, 0, false, ';'}, {kKeyEOB, 1, true, 'E'},
        {kKeyMinus, 0, true, '+'}, {kKeyDot, 1, true, '/'}, {kKeyPos, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedChar(c.key, c.legend, c.shift), c.typed) << c.key << " legend " << c.legend << " shift " << c.shift;
}

TEST_F(CrtKeysTest, LatheLegendTypesItsOwnCharactersAndSelectsUOnPos) {
    keys.SetLegend(1);
    keys.SetActivePage(K::kProg);
    Press({kKeyY, kKeyF, kKeyH});
    EXPECT_EQ(Page(K::kProg).Typed(), "ZUW");
    keys.SetActivePage(K::kPos);
    Press({kKeyF, kKeyX, kKeyH});
    // On the POS page a letter selects an axis instead of being typed: U goes to the first axis
    // and W to the second, while kKeyX leaves no call.
    EXPECT_EQ(Page(K::kPos).calls, (std::vector<std::string>{"axis1 U", "axis2 W"}));
    // The PC keyboard types the standard legend: Y stays Y.
    keys.SetActivePage(K::kProg);
    keys.OnPcKey(Qt::Key_Y, false, false, false);
    // The log was not cleared, so the first three letters are those of the unit keys above.
    EXPECT_EQ(Page(K::kProg).Typed(), "ZUWY");
    // Typing in the standard legend must not change the one that is set, or the next unit key
    // would type the wrong letter.
    EXPECT_EQ(keys.Legend(), 1);
}

TEST_F(CrtKeysTest, ShiftedKeyTurnsShiftOffAndShiftedSixTypesNothing) {
    keys.SetActivePage(K::kProg);
    // Shifted 6 has no character, but it still uses SHIFT up.
    Press({kKeyShift, kKey6});
    EXPECT_EQ(Page(K::kProg).Typed(), "");
    EXPECT_FALSE(keys.Shift());
    EXPECT_FALSE(host.shiftShown);
    // SHIFT holds for one key: the first 7 types its shifted 'A', the second a plain 7.
    Press({kKeyShift, kKey7, kKey7});
    EXPECT_EQ(Page(K::kProg).Typed(), "A7");
}

TEST_F(CrtKeysTest, CharactersReachOnlyThePagesThatTakeThem) {
    struct Case {
        int page;
        bool shift;
        int key;
        const char* typed;
    };
    // A page filters the character, not the key. On OFS the EOB key is dropped as ';' but taken as
    // 'E' with SHIFT; on GRAPH the 5 key passes plain and is dropped when shifted.
    const Case cases[] = {
        {K::kOfs, false, kKeyEOB, ""},  {K::kOfs, true, kKeyEOB, "E"},  {K::kProg, false, kKeyEOB, ";"},
        {K::kGraph, false, kKey5, "5"}, {K::kGraph, true, kKey5, ""},   {K::kGraph, false, kKeyX, ""},
        {K::kGraph, true, kKeyMinus, "+"}, {K::kSystem, true, kKeyO, "P"}, {K::kAlarm, false, kKey1, ""},
        // The POS page takes a preset's digits itself, after its axis letter.
        {K::kMonitor, false, kKey1, ""}, {K::kPos, false, kKey1, "1"}, {K::kPos, false, kKeyEOB, ""},
    };
    for (const Case& c : cases) {
        // The logs grow from case to case, so they are emptied before each one.
        for (RecordingPage& page : pages) page.calls.clear();
        keys.SetActivePage(c.page);
        keys.SetShift(c.shift);
        keys.OnKey(c.key);
        EXPECT_EQ(Page(c.page).Typed(), c.typed) << "page " << c.page << " key " << c.key << " shift " << c.shift;
        // SHIFT goes off even when the page did not take the character.
        EXPECT_FALSE(keys.Shift());
    }
}

TEST_F(CrtKeysTest, FunctionKeysSwitchPagesAndPosTwiceStepsTheDisplay) {
    Press({kKeyOfs});
    EXPECT_EQ(keys.ActivePage(), K::kOfs);
    // Coming from another page, POS resets the selection; pressed again on its own page, it steps
    // to the next display.
    Press({kKeyPos});
    EXPECT_EQ(Page(K::kPos).calls, (std::vector<std::string>{"reset"}));
    Press({kKeyPos});
    EXPECT_EQ(Page(K::kPos).calls, (std::vector<std::string>{"reset", "next"}));
    Press({kKeySys});
    EXPECT_EQ(keys.ActivePage(), K::kSystem);
    // After SYS the previous page reads as the system page too, not as the POS page that was left.
    EXPECT_EQ(keys.PreviousPage(), K::kSystem);
    EXPECT_EQ(Page(K::kSystem).calls, (std::vector<std::string>{"sys"}));
    // MSG does not switch the page by itself: it asks the host to show the alarm page, with flag
    // 1. The recording host only logs that, so GRAPH stays active.
    Press({kKeyGraph, kKeyMsg});
    EXPECT_EQ(keys.ActivePage(), K::kGraph);
    EXPECT_EQ(host.events, (std::vector<std::string>{"alarm1"}));
    Press({kKeyHelp});
    EXPECT_EQ(keys.ActivePage(), K::kGraph);
}

TEST_F(CrtKeysTest, SoftKeysAndPageKeysFollowTheDispatchTable) {
    keys.SetActivePage(K::kPos);
    // kSoft1 + 2 is the third soft key and arrives as "soft3". The fourth leaves no entry on this
    // page, nor do CAN and the left cursor key, and page-up arrives as the previous display.
    Press({kSoft1 + 2, kSoft1 + 3, kSoftReturn, kKeyPageUp, kKeyCan, kKeyLeft});
    EXPECT_EQ(Page(K::kPos).calls, (std::vector<std::string>{"soft3", "return", "previous"}));
    keys.SetActivePage(K::kAlarm);
    // The return soft key and INPUT leave no entry on the alarm page, and here page-up stays a
    // page-up.
    Press({kSoft5, kSoftReturn, kKeyPageUp, kKeyInput});
    EXPECT_EQ(Page(K::kAlarm).calls, (std::vector<std::string>{"soft5", "pageup"}));
    keys.SetActivePage(K::kGraph);
    // Of these four keys only INPUT reaches the GRAPH page.
    Press({kSoft1, kKeyInput, kKeyCan, kKeyDel});
    EXPECT_EQ(Page(K::kGraph).calls, (std::vector<std::string>{"input"}));
    keys.SetActivePage(K::kMonitor);
    Press({kKeyLeft, kKeyUp, kSoftReturn});
    EXPECT_EQ(Page(K::kMonitor).calls, (std::vector<std::string>{"left", "return"}));
}

TEST_F(CrtKeysTest, InsertOnProgDependsOnTheMode) {
    keys.SetActivePage(K::kProg);
    host.mode = 0;
    Press({kKeyInsert});
    host.mode = 25;
    Page(K::kProg).keyIn = "G999";
    Press({kKeyInsert});
    Page(K::kProg).keyIn = "G01";
    Press({kKeyInsert});
    host.mode = 7;
    Press({kKeyInsert});
    EXPECT_EQ(host.prompts, (std::vector<int>{4, 0, 6}));
    // Four presses make two insertions, each followed by clearing the key-in line. Mode 0 inserts
    // nothing, and in mode 25 the refused G999 is neither inserted nor cleared.
    EXPECT_EQ(Page(K::kProg).calls, (std::vector<std::string>{"edit G01", "clear", "mdi", "clear"}));
}

TEST_F(CrtKeysTest, PowerOffLeavesOnlyResetDeleteAndTheBootSoftKeys) {
    host.powered = false;
    keys.SetActivePage(K::kProg);
    // The order of the keys shows which ones got through: both boot events come after "del", so
    // they belong to kSoft5 and kSoftNext, and the earlier kSoft1 gave none.
    Press({kKey1, kKeyShift, kKeyOfs, kKeyCan, kSoft1, kKeyReset, kKeyDel, kSoft5, kSoftNext});
    for (const RecordingPage& page : pages) EXPECT_TRUE(page.calls.empty());
    EXPECT_FALSE(keys.Shift());
    EXPECT_EQ(keys.ActivePage(), K::kProg);
    EXPECT_EQ(host.events, (std::vector<std::string>{"reset", "del", "boot9720", "boot9721"}));
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(CrtKeysTest, PcKeysMapOntoUnitKeys) {
    struct Case {
        int qtKey;
        bool shift, keypad;
        const char* typed;
    };
    // The keypad flag separates keys that share a Qt code: with the PC's SHIFT, 8 types '*' from
    // the main block but 'B', the unit key's shifted character, from the keypad.
    const Case cases[] = {
        {Qt::Key_3, true, false, "#"},  {Qt::Key_NumberSign, true, false, "#"}, {Qt::Key_3, false, true, "3"},
        {Qt::Key_Equal, false, false, "="}, {Qt::Key_Equal, true, false, "+"},  {Qt::Key_Plus, true, false, "+"},
        {Qt::Key_8, true, false, "*"},  {Qt::Key_8, true, true, "B"},  {Qt::Key_9, true, false, "9"},
        {Qt::Key_A, false, false, "A"}, {Qt::Key_U, false, false, "U"}, {Qt::Key_E, false, false, "E"},
        {Qt::Key_Semicolon, true, false, ";"}, {Qt::Key_C, false, false, "C"}, {Qt::Key_F1, false, false, ""},
    };
    keys.SetActivePage(K::kProg);
    for (const Case& c : cases) {
        Page(K::kProg).calls.clear();
        // The result is true even for F1, which types nothing.
        EXPECT_TRUE(keys.OnPcKey(c.qtKey, c.shift, c.keypad, false));
        EXPECT_EQ(Page(K::kProg).Typed(), c.typed) << std::hex << c.qtKey << " shift " << c.shift;
        EXPECT_FALSE(keys.Shift());
    }
    // Every letter, lower or upper case, types itself whatever SHIFT or the legend, and SHIFT
    // stays as it was.
    for (int legend : {0, 1})
        for (bool latch : {false, true})
            for (bool pcShift : {false, true})
                for (char letter = 'A'; letter <= 'Z'; ++letter) {
                    keys.SetLegend(legend);
                    // The SHIFT key toggles, so it is pressed only when the state differs from the
                    // one wanted.
                    if (keys.Shift() != latch) Press({kKeyShift});
                    Page(K::kProg).calls.clear();
                    // Qt numbers Key_A to Key_Z in a row, so the letter's distance from 'A' gives
                    // its key.
                    keys.OnPcKey(Qt::Key_A + (letter - 'A'), pcShift, false, false);
                    EXPECT_EQ(Page(K::kProg).Typed(), std::string(1, letter))
                        << "legend " << legend << " latch " << latch << " shift " << pcShift;
                    EXPECT_EQ(keys.Shift(), latch) << letter;
                }
    keys.SetLegend(0);
    // The loops end with legend 1 and SHIFT on; both are put back so that the checks below start
    // from a known state.
    if (keys.Shift()) Press({kKeyShift});
    Page(K::kProg).calls.clear();
    keys.OnPcKey(Qt::Key_Backspace, false, false, false);
    EXPECT_EQ(Page(K::kProg).calls, (std::vector<std::string>{"cancel"}));
    // A run in progress gets the key passed on and nothing happens.
    EXPECT_FALSE(keys.OnPcKey(Qt::Key_1, false, false, true));
    // The one entry is the "cancel" from Backspace, so the refused key added nothing.
    EXPECT_EQ(Page(K::kProg).calls.size(), 1u);
    // The SHIFT key stays as the MDI keys left it.
    Press({kKeyShift});
    keys.OnPcKey(Qt::Key_1, false, false, false);
    // The latched SHIFT applies to a PC digit, so 1 types its shifted ','. Unlike a unit key, the
    // PC key does not use SHIFT up.
    EXPECT_EQ(Page(K::kProg).Typed(), ",");
    EXPECT_TRUE(keys.Shift());
}

// A held PC key edits once: the repeats of Enter (INSERT) and Delete do nothing more, while a held
// cursor key goes on moving.
TEST_F(CrtKeysTest, HeldPcEditKeysActOnceAndCursorKeysRepeat) {
    keys.SetActivePage(K::kProg);
    host.mode = 7;
    // The first round is the real press and the next two are repeats. Mode 7 makes Enter insert
    // through "mdi" and "clear", which must appear once, while "left" appears three times.
    for (bool repeat : {false, true, true}) {
        keys.OnPcKey(Qt::Key_Return, false, false, false, repeat);
        keys.OnPcKey(Qt::Key_Delete, false, false, false, repeat);
        keys.OnPcKey(Qt::Key_Left, false, false, false, repeat);
    }
    EXPECT_EQ(Page(K::kProg).calls, (std::vector<std::string>{"mdi", "clear", "delete", "left", "left", "left"}));
}

// A press is a held key's repeat when Qt flags it, or when it comes at the time stamp of the same
// key's release (X gives a repeat's release and press one time stamp and Qt does not always see
// them as a pair); a press of a hand, or one without a time stamp, is a press.
TEST(PcKeyRepeatTest, ARepeatIsFlaggedOrComesAtItsReleasesTimeStamp) {
    // Stamps 1000 and 1001 lie within the gap of 2 ms, and 1030 lies outside it. A flagged press
    // counts as a repeat even 40 ms later. The older stamp 999 is refused by the order check,
    // before the unsigned subtraction could wrap.
    const struct {
        const char* name;
        int released;
        unsigned long releasedAt;
        int pressed;
        unsigned long pressedAt;
        bool flagged, repeat;
    } cases[] = {
        {"flagged by Qt", Qt::Key_Return, 1000, Qt::Key_Return, 1040, true, true},
        {"the release's time stamp", Qt::Key_Return, 1000, Qt::Key_Return, 1000, false, true},
        {"a millisecond later", Qt::Key_Return, 1000, Qt::Key_Return, 1001, false, true},
        {"pressed again by hand", Qt::Key_Return, 1000, Qt::Key_Return, 1030, false, false},
        {"another key", Qt::Key_Delete, 1000, Qt::Key_Return, 1000, false, false},
        {"an older stamp", Qt::Key_Return, 1000, Qt::Key_Return, 999, false, false},
        {"no time stamps", Qt::Key_Return, 0, Qt::Key_Return, 0, false, false},
        {"nothing released yet", 0, 0, Qt::Key_Return, 1000, false, false},
    };
    for (const auto& c : cases) {
        CPcKeyRepeat keys;
        // A case with key 0 skips the release, so the object keeps its starting zeros, and a
        // release time of 0 never makes a repeat.
        if (c.released) keys.Released(c.released, c.releasedAt);
        EXPECT_EQ(keys.IsRepeat(c.pressed, c.pressedAt, c.flagged), c.repeat) << c.name;
    }
}

}  // namespace
