// The 802D OFFSET/PARAM area without its windows: the page states' labels and key routing, tool
// creation and deletion on the tool table, the measuring hand-over, and the R parameter, setting
// data, timer and working area pages over plain fields.
#include "controllers/sinumerik802d/pages/OffsetParam802D.h"

#include "common/IniStore.h"
#include "controllers/sinumerik802d/pages/tests/ControllerFolderFixture.h"

#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace sinumerik802d;
using S = OffsetParam802D;

namespace {

// The texts come back as their own keys, so a test can compare a label with the key the area asked
// for. TIPDELTOOLASK is the exception: it carries a %d, which lets a test see the tool number
// filled into the question.
struct FakeHost : OffsetParamHost {
    std::string Text(const char* key) const override { return std::string(key) == "TIPDELTOOLASK" ? "delete T%d?" : key; }
    void ToolPageDo(ToolPage page, ToolPageOp op, AreaKey key, int ch) override {
        calls.push_back({page, op, key, ch});
    }
    int ListToolIndex() const override { return listIndex; }
    bool ZeroOffsetsEdited() const override { return edited; }
    void ToolDeleted(int index) override { deleted.push_back(index); }
    void ToolAdded(int index) override { added.push_back(index); }
    void OpenToolMeasuring(int tool, int edge) override { measured = {tool, edge}; }
    void OpenWorkpieceMeasuring() override { ++workpiece; }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    void ReportWarning(const std::string& text) override { warnings.push_back(text); }

    // One entry for each ToolPageDo, in order of arrival, so a test can tell a key passed on from
    // one that was swallowed, whose entry is missing.
    struct Call {
        ToolPage page;
        ToolPageOp op;
        AreaKey key;
        int ch;
    };
    std::vector<Call> calls;
    std::vector<int> deleted, added;
    std::vector<std::string> errors, warnings;
    // Starts at -1 so that a hand-over with tool 0 or edge 0 could be told from no hand-over at
    // all.
    std::pair<int, int> measured{-1, -1};
    int workpiece = 0;
    int listIndex = 0;
    bool edited = false;
};

// A block of fields sized once. The pages are bound to the addresses of the elements, so the
// vector must not grow or be reassigned after SetUp.
struct Fields {
    explicit Fields(int n) : f(size_t(n)) {}
    std::vector<Field802D> f;
};

// Binds the real area to plain fields and a recording host. Tests set m_pageState and the pages'
// members directly to start from a given situation, and read the results from the state, the
// fields or the host.
class OffsetParam802DTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<CStateParams>();
        area = std::make_unique<OffsetParam802D>(host, state.get());
        area->SetState(state.get());
        std::array<Field802D*, 36> r{};
        // Field k of the page is element k of rFields, which is what lets RField() find the edited
        // field from the page's cursor.
        for (int k = 0; k < 36; ++k) r[size_t(k)] = &rFields.f[size_t(k)];
        area->m_rParams.Bind(r);
        std::vector<Field802D*> set, timer;
        for (auto& f : setFields.f) set.push_back(&f);
        for (auto& f : timerFields.f) timer.push_back(&f);
        area->m_setData.Bind(set.data());
        area->m_timer.Bind(timer.data());
        // The first four fields are column 0 of the form, the minimums, and the last four column
        // 1, in the same row order. Row 2's minimum is therefore work.f[2].
        area->m_workArea.Bind({&work.f[0], &work.f[1], &work.f[2], &work.f[3]},
                              {&work.f[4], &work.f[5], &work.f[6], &work.f[7]});
        area->m_strip.Bind(&strip);
        // The two modes are globals shared by the whole test program. They are saved here, set to
        // plain JOG for each test, and put back in TearDown; without that a test which switches
        // the mode would change the outcome of later ones.
        mode = g_OperatingMode.load();
        jog = g_SinumerikJogMode.load();
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
    }
    void TearDown() override {
        g_OperatingMode = mode;
        g_SinumerikJogMode = jog;
    }
    // Sends each character through the area's own routing, so the text lands on the page that
    // belongs to m_pageState at that moment. Set the page state before calling it.
    void Type(const std::string& keys) {
        for (char c : keys) area->Key(AreaKey::kChar, c);
    }
    // Reads the stored value and not the field's text, which is how the tests see when typing
    // reaches the state.
    double R(int n) const { return state->m_rParams[size_t(n)]; }
    Field802D& RField() { return rFields.f[size_t(area->m_rParams.m_cursor)]; }

    FakeHost host;
    // Declared before the area, so it is destroyed after it: the area holds a pointer to this
    // state.
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<OffsetParam802D> area;
    Fields rFields{36}, setFields{7}, timerFields{3}, work{8};
    Field802D strip;
    int mode = 0, jog = 0;
};

// Every row sets its starting state itself, so the rows don't depend on each other and can be
// reordered. Key numbers count from 1 and label indexes from 0: key 2 of the vertical bar is
// vertical[1].
TEST_F(OffsetParam802DTest, SoftKeysLeadToTheirStatesWithTheirLabels) {
    struct Row {
        int from;
        bool vertical;
        int key;
        int to;
        // The number of the horizontal key that belongs to the shown page, such as 5 for the zero
        // offsets and 6 for the R parameters, or -1 where no key is highlighted.
        int highlight;
        const char* v2;  // vertical label 2 in the new state
        const char* h1;  // horizontal label 1
    };
    const Row rows[] = {
        {S::kToolList, true, 8, S::kNewToolType, -1, "ITEMTOOLDRILLING", "ITEMTOOLLIST"},
        {S::kNewToolType, true, 1, S::kNewMillTool, -1, "", ""},
        {S::kNewToolType, true, 2, S::kNewDrillTool, -1, "", ""},
        {S::kNewMillTool, true, 7, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kNewToolType, true, 8, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kToolList, true, 4, S::kEdgeData, -1, "<< D", "ITEMTOOLLIST"},
        {S::kToolList, true, 6, S::kEdgeMode, -1, "<< D", "ITEMTOOLLIST"},
        {S::kEdgeData, true, 8, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kEdgeMode, true, 8, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kToolList, false, 5, S::kZeroOffsets, 5, "ITEMMEASUERWP1", "ITEMTOOLLIST"},
        {S::kZeroOffsets, false, 6, S::kRParams, 6, "", "ITEMTOOLLIST"},
        {S::kRParams, false, 7, S::kSetData, 7, "ITEMCOUNTER", "ITEMTOOLLIST"},
        {S::kSetData, true, 1, S::kWorkArea, -1, "ITEMSETACTIVE", "ITEMTOOLLIST"},
        {S::kSetData, true, 2, S::kTimers, -1, "", "ITEMTOOLLIST"},
        {S::kWorkArea, true, 8, S::kSetData, 7, "ITEMCOUNTER", "ITEMTOOLLIST"},
        {S::kTimers, true, 8, S::kSetData, 7, "ITEMCOUNTER", "ITEMTOOLLIST"},
        {S::kSetData, false, 1, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        // Keys without an operation keep the state.
        {S::kToolList, false, 2, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kToolList, false, 8, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kToolList, true, 7, S::kToolList, 1, "ITEMMEASURETOOL", "ITEMTOOLLIST"},
        {S::kRParams, true, 6, S::kRParams, 6, "", "ITEMTOOLLIST"},
        {S::kSetData, true, 6, S::kSetData, 7, "ITEMCOUNTER", "ITEMTOOLLIST"},
        {S::kNewMillTool, false, 1, S::kNewMillTool, -1, "", ""},
        {S::kNewDrillTool, false, 6, S::kNewDrillTool, -1, "", ""},
    };
    for (const Row& r : rows) {
        area->m_pageState = r.from;
        if (r.vertical) area->VerticalKey(r.key);
        else area->HorizontalKey(r.key);
        SCOPED_TRACE(testing::Message() << r.from << (r.vertical ? " V" : " H") << r.key);
        EXPECT_EQ(area->m_pageState, r.to);
        // Taken after the key, so the row's label columns describe the state arrived at, not the
        // one left.
        const S::Labels l = area->SoftKeyLabels();
        EXPECT_EQ(l.highlight, r.highlight);
        EXPECT_EQ(l.vertical[1], r.v2);
        EXPECT_EQ(l.horizontal[0], r.h1);
    }
    // The two new-tool states and the delete question end in a cancel and confirm pair on keys 7
    // and 8, while the sub-pages of the setting data have a plain way back on key 8.
    area->m_pageState = S::kNewMillTool;
    const S::Labels strip = area->SoftKeyLabels();
    EXPECT_EQ(strip.vertical[6], "  \xA1\xC1\nITEMBREAK");
    EXPECT_EQ(strip.vertical[7], "  \xA1\xCC\nITEMCONFIRM");
    area->m_pageState = S::kWorkArea;
    EXPECT_EQ(area->SoftKeyLabels().vertical[7], "  <<\nITEMBACK");
    area->m_pageState = S::kZeroOffsets;
    EXPECT_EQ(area->SoftKeyLabels().vertical[4], "");
    // The same state gives another label once the host reports edited offsets, so labels have to
    // be asked for again after an edit and not just after a change of state.
    host.edited = true;
    EXPECT_EQ(area->SoftKeyLabels().vertical[4], "ITEMCHANGEACTIVE");
}

TEST_F(OffsetParam802DTest, KeysReachThePageOfTheState) {
    // Page keys only on the tool list and the R page; the strip takes only editing keys.
    area->m_pageState = S::kToolList;
    area->Key(AreaKey::kPageDown);
    area->Key(AreaKey::kInput);
    area->m_pageState = S::kEdgeMode;
    area->Key(AreaKey::kPageDown);
    area->Key(AreaKey::kUp);
    area->m_pageState = S::kZeroOffsets;
    area->Key(AreaKey::kInput);
    area->Key(AreaKey::kChar, '5');
    // Six keys went in and three came out. On the tool list Page Down passes and Input does not;
    // on the edge page Page Down is dropped and Up passes; of the two keys sent to the zero
    // offsets one arrives.
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].key, AreaKey::kPageDown);
    EXPECT_EQ(host.calls[1].key, AreaKey::kUp);
    EXPECT_EQ(host.calls[2].page, ToolPage::kZero);

    // Soft keys of the zero offset page reach the host as operations, not as keys, and follow the
    // three calls already recorded as entries 3 and 4.
    area->m_pageState = S::kZeroOffsets;
    area->VerticalKey(1);
    area->VerticalKey(5);
    EXPECT_EQ(host.calls[3].op, ToolPageOp::kNextAxis);
    EXPECT_EQ(host.calls[4].op, ToolPageOp::kActivate);

    area->m_pageState = S::kRParams;
    // The R page is turned inside the area. The host hears nothing of it, which the count of five
    // calls at the end confirms.
    area->m_rParams.m_page = 0;
    area->Key(AreaKey::kPageDown);
    EXPECT_EQ(area->m_rParams.m_page, 1);
    area->m_pageState = S::kSetData;
    // Page Down has no meaning in the setting data form and must not move the cursor: the x typed
    // next still lands in field 0.
    area->Key(AreaKey::kPageDown);
    area->Key(AreaKey::kChar, 'x');
    EXPECT_EQ(setFields.f[0].m_strText, "x");
    area->m_pageState = S::kNewMillTool;
    // Up is not an editing key, so the strip ignores it and the 3 becomes the number 3.
    area->Key(AreaKey::kUp);
    area->Key(AreaKey::kChar, '3');
    EXPECT_EQ(area->m_strip.m_number, 3);
    EXPECT_EQ(host.calls.size(), 5u);
}

TEST_F(OffsetParam802DTest, NewToolsGetTheTableCodesAndRefusalsKeepTheState) {
    area->m_pageState = S::kNewToolType;
    area->VerticalKey(1);
    // The digits are taken one at a time: 1 gives 1, the refused 9 leaves it at 1, and 2 makes it
    // 12.
    Type("192");  // 9 is not taken
    EXPECT_EQ(area->m_strip.m_number, 12);
    area->VerticalKey(8);
    EXPECT_EQ(area->m_pageState, S::kToolList);
    area->m_pageState = S::kNewToolType;
    area->VerticalKey(2);
    // Entering the strip again starts from an empty text, so the 12 of the first tool does not
    // become the beginning of the second number.
    EXPECT_EQ(strip.m_strText, "");
    Type("5");
    area->VerticalKey(8);
    // A reference to the live table, so the checks below see each change the area makes.
    const CSIMENS802SOffset& table = state->m_siemensOffsets;
    ASSERT_EQ(table.GetToolCount(), 2);
    // Tools stay in the order of their creation and are not sorted by number: 12 keeps index 0
    // although 5 is smaller. The host is told these indexes, not the tool numbers.
    EXPECT_EQ(table.GetToolNumber(0), 12);
    EXPECT_EQ(table.GetToolType(0), S::kMillingCode);
    EXPECT_EQ(table.GetToolNumber(1), 5);
    EXPECT_EQ(table.GetToolType(1), S::kDrillingCode);
    EXPECT_EQ(host.added, (std::vector<int>{0, 1}));

    // A duplicate, and the strip's number left at 0 before any digit: refused, state kept.
    for (int number : {5, 0}) {
        area->m_pageState = S::kNewToolType;
        area->VerticalKey(1);
        // Set after the soft key, because entering the strip begins a new number and would discard
        // a value placed there earlier.
        area->m_strip.m_number = number;
        std::string expected;
        // The expected message comes from the same refusal on a copy of the table. The live table
        // stays untouched, and the test does not depend on the wording.
        CSIMENS802SOffset copy = table;
        copy.AddTool(number, S::kMillingCode, expected);
        host.errors.clear();
        area->VerticalKey(8);
        // The strip stays open after a refusal, so the operator can correct the number instead of
        // choosing the tool type again.
        EXPECT_EQ(area->m_pageState, S::kNewMillTool);
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors[0], expected);
        EXPECT_EQ(table.GetToolCount(), 2);
    }
}

// The delete key asks first, naming the cursor's tool; while it asks only Cancel and OK answer,
// and Cancel keeps the tool.
TEST_F(OffsetParam802DTest, DeletingAsksFirstMovesThePagesEntriesAndAnEmptyTableIsReported) {
    std::string m;
    state->m_siemensOffsets.AddTool(3, 120, m);
    state->m_siemensOffsets.AddTool(4, 120, m);
    // The list's cursor is an index into the table: index 1 is T4, the tool the question has to
    // name.
    host.listIndex = 1;
    area->m_pageState = S::kToolList;
    area->VerticalKey(3);
    EXPECT_EQ(area->m_pageState, S::kDeleteTool);
    // The tool list stays on view behind the question, although the page state is no longer
    // kToolList.
    EXPECT_TRUE(area->ShowsToolList());
    EXPECT_EQ(area->DeleteQuestion(), "delete T4?");
    // Key 3 by itself removes nothing; the tool goes with the confirming key 8.
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 2);
    const S::Labels asking = area->SoftKeyLabels();
    EXPECT_EQ(asking.vertical[6], "  \xA1\xC1\nITEMBREAK");
    EXPECT_EQ(asking.vertical[7], "  \xA1\xCC\nITEMCONFIRM");
    for (const std::string& h : asking.horizontal) EXPECT_EQ(h, "");
    area->VerticalKey(7);
    EXPECT_EQ(area->m_pageState, S::kToolList);
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 2) << "cancel keeps the tool";
    area->VerticalKey(3);
    // Emptied so that any call recorded from here on comes from a key pressed while the question
    // is open.
    host.calls.clear();
    for (AreaKey key : {AreaKey::kDown, AreaKey::kDelete, AreaKey::kChar}) area->Key(key, '5');
    // Keys 7 and 8 are left out, being the two that answer. Horizontal key 5 would open the zero
    // offsets from the tool list; here it must not carry the area away from an open question.
    for (int n : {1, 2, 3, 4, 5, 6}) area->VerticalKey(n);
    area->HorizontalKey(5);
    EXPECT_TRUE(host.calls.empty()) << "no key moves the cursor off the tool asked about";
    EXPECT_EQ(area->m_pageState, S::kDeleteTool);
    area->VerticalKey(8);
    EXPECT_EQ(area->m_pageState, S::kToolList);
    ASSERT_EQ(state->m_siemensOffsets.GetToolCount(), 1);
    EXPECT_EQ(state->m_siemensOffsets.GetToolNumber(0), 3);
    // The host gets the index the tool had before its removal, so it can move its own entries
    // along with the table.
    EXPECT_EQ(host.deleted, (std::vector<int>{1}));
    // A question left by a change of area or mode is gone with it.
    host.listIndex = 0;
    area->VerticalKey(3);
    // Dropping the question counts as a cancel. T3 is still in the table afterwards, as the next
    // question and its OK delete exactly one tool.
    area->ResetPageState();
    EXPECT_EQ(area->m_pageState, S::kToolList);
    area->VerticalKey(3);
    area->VerticalKey(8);
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 0);
    EXPECT_EQ(host.deleted, (std::vector<int>{1, 0}));
    std::string empty;
    // Deleting from the empty table fails and fills in the message that the area is expected to
    // pass on. The call goes to the state directly, so the host records nothing for it.
    state->m_siemensOffsets.DeleteTool(0, empty);
    area->VerticalKey(3);
    // The first error of the whole test: neither the cancelled questions nor the two deletions
    // reported one. The empty table is noticed at key 3, before a question is put.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], empty);
    EXPECT_EQ(area->m_pageState, S::kToolList) << "nothing to ask about";
    EXPECT_EQ(host.deleted.size(), 2u);
}

// SetUp leaves both modes at 0, which is plain JOG, so the first two hand-overs are allowed.
TEST_F(OffsetParam802DTest, MeasuringOnlyInJogOutsideRef) {
    state->m_currentTool = 7;
    state->m_currentEdge = 2;
    area->m_pageState = S::kToolList;
    area->VerticalKey(2);
    // The hand-over takes the active tool and edge from the state. The list's cursor, index 0
    // here, plays no part.
    EXPECT_EQ(host.measured, std::make_pair(7, 2));
    area->m_pageState = S::kZeroOffsets;
    area->VerticalKey(2);
    EXPECT_EQ(host.workpiece, 1);
    // Opening the workpiece measuring also puts the area back on its tool list, so the next visit
    // starts there. A refusal leaves the zero offsets on view.
    EXPECT_EQ(area->m_pageState, S::kToolList);
    struct Mode {
        int mode, jog;
    };
    // AUTOMATIC, MDA, and JOG with its reference mode. The third has the right operating mode and
    // is refused for its jog mode alone, so both globals have to be checked.
    for (Mode m : {Mode{1, 0}, Mode{3, 0}, Mode{0, 2}}) {
        g_OperatingMode = m.mode;
        g_SinumerikJogMode = m.jog;
        area->m_pageState = S::kZeroOffsets;
        host.warnings.clear();
        area->VerticalKey(2);
        EXPECT_EQ(host.warnings, (std::vector<std::string>{"MODEERRSWITCHJOG"}));
        EXPECT_EQ(area->m_pageState, S::kZeroOffsets);
    }
    // Still the one opening from plain JOG: each of the three refusals came before the host was
    // asked to open anything.
    EXPECT_EQ(host.workpiece, 1);
}

// There is no confirming key on this page: the value in the state follows the field's text, even
// when the text is only part of a number.
TEST_F(OffsetParam802DTest, RParametersAreStoredAtEveryKey) {
    area->m_pageState = S::kRParams;
    std::vector<double> seen;
    for (char c : std::string("12.5")) {
        area->Key(AreaKey::kChar, c);
        seen.push_back(R(0));
    }
    // After the point the text is "12." and reads as 12, so the third value repeats the second
    // until the 5 makes it 12.5.
    EXPECT_EQ(seen, (std::vector<double>{1, 12, 12, 12.5}));
    area->Key(AreaKey::kDown);
    // Leaving the field rewrites its text with three decimals; while it is being typed the text
    // stays as entered.
    EXPECT_EQ(rFields.f[0].m_strText, "12.500");
    Type("-");
    // A lone minus sign is accepted as the beginning of a number and counts as 0 until a digit
    // follows.
    EXPECT_EQ(R(1), 0);
    Type("a");
    EXPECT_EQ(RField().m_strText, "-");
    area->Key(AreaKey::kDown);
    Type("12");
    area->Key(AreaKey::kBackspace);
    // Backspace stores as well: 12 becomes 1, and the emptied field then stores 0 instead of
    // keeping the last value.
    EXPECT_EQ(R(2), 1);
    area->Key(AreaKey::kBackspace);
    EXPECT_EQ(R(2), 0);
}

// A typed R parameter is in rparam.dat at once, one "%lf" line for each of the 300: a KTMAC ended
// by a signal never writes it at its end.
TEST_F(OffsetParam802DTest, TypedRParametersAreOnDiskAtOnce) {
    const ControllerFolder802D folder(*state);
    // Reads the file anew at each call and returns line n, counted from 0, so line(1) is R1. It
    // skips n line ends and cuts at the next one. The checks inside are EXPECT because the ASSERT
    // macros need a function returning void.
    auto line = [&](size_t n) {
        std::string text;
        EXPECT_TRUE(kt::ReadWholeFile(folder.File("rparam.dat"), text));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 300);
        size_t at = 0;
        for (size_t i = 0; i < n && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
        return text.substr(at, text.find('\n', at) - at);
    };
    area->m_pageState = S::kRParams;
    area->Key(AreaKey::kDown);  // R1
    Type("12.5");
    // The file has six decimals where the field shows three. R0 in the line above keeps its zero,
    // so the value was written at its own position.
    EXPECT_EQ(line(1), "12.500000");
    EXPECT_EQ(line(0), "0.000000");
    area->Key(AreaKey::kBackspace);  // "12." stores 12
    EXPECT_EQ(line(1), "12.000000");
    EXPECT_EQ(line(299), "0.000000");
}

// A page holds 36 parameters in two columns of 18, and the number is page * 36 + cursor. Page 6
// would run to R251, so its last two fields stay unused.
TEST_F(OffsetParam802DTest, RParameterCursorStaysOnR0ToR249) {
    RParamPage802D& r = area->m_rParams;
    r.LineUp();
    EXPECT_EQ(r.Parameter(), 0);
    // Page 3 with the cursor at 0 is R108. One line up crosses to the last field of page 2: 2 * 36
    // + 35 = 107.
    r.m_page = 3;
    r.LineUp();
    EXPECT_EQ(r.m_page, 2);
    EXPECT_EQ(r.Parameter(), 107);
    r.m_page = 5;
    // R215. The same cursor on page 6 would be R251, so the page change pulls the cursor back to
    // 33: 6 * 36 + 33 = 249.
    r.m_cursor = 35;
    r.PageDown();
    EXPECT_EQ(r.m_page, 6);
    EXPECT_EQ(r.Parameter(), 249);
    EXPECT_FALSE(r.FieldShown(34));
    r.LineDown();
    EXPECT_EQ(r.Parameter(), 249);
    Type("7");  // goes to R249, never R250 or R251
    area->m_pageState = S::kRParams;
    // Sent with the R page as the current state, so the area routes it to the field of R249. The
    // state has 300 parameters, so R250 and R251 exist and could be overwritten by a wrong index.
    Type("7");
    EXPECT_EQ(R(249), 7);
    EXPECT_EQ(R(250), 0);
    EXPECT_EQ(R(251), 0);
    // From R249 back to R232 and R231 (an untouched field's caret cannot move).
    for (int i = 0; i < 17; ++i) r.LineUp();
    EXPECT_EQ(r.m_cursor, 16);
    // Right adds 18. From cursor 16 that is 34, R250, a field that is not shown, so the cursor
    // stays. From cursor 15 it is 33, which is R249.
    r.MoveRight();
    EXPECT_EQ(r.Parameter(), 232);
    r.LineUp();
    r.MoveRight();
    EXPECT_EQ(r.Parameter(), 249);
    r.m_page = 0;
    r.m_cursor = 20;
    // Cursor 20 on page 1 is R56. The value is put into the state behind the page's back, so the
    // text shows that turning the page fills the fields from the state.
    state->m_rParams[56] = 3.25;
    r.PageDown();
    EXPECT_EQ(r.m_cursor, 20);
    EXPECT_EQ(rFields.f[20].m_strText, "3.250");
}

TEST_F(OffsetParam802DTest, FormsFormatOnLeavingAndTimesCount) {
    area->m_pageState = S::kSetData;
    // This form takes letters while typing and sorts them out on leaving: text that is no number
    // becomes 0.000. Up brings the second round back to the field the first one left.
    for (auto [typed, shown] : {std::pair{"12", "12.000"}, {"abc", "0.000"}}) {
        area->Key(AreaKey::kUp);
        Type(typed);
        area->Key(AreaKey::kDown);
        EXPECT_EQ(setFields.f[0].m_strText, shown);
    }
    // More steps than there are fields: the cursor stops on the last of the seven and does not
    // wrap to the first.
    for (int i = 0; i < 8; ++i) area->Key(AreaKey::kDown);
    EXPECT_EQ(area->m_setData.Current(), 6);
    area->m_pageState = S::kTimers;
    Type("7.9");
    area->Key(AreaKey::kDown);
    // The timer form keeps whole numbers and cuts the fraction off: 7.9 becomes 7, not 8.
    EXPECT_EQ(timerFields.f[0].m_strText, "7");
    area->Key(AreaKey::kDown);
    area->Key(AreaKey::kDown);
    EXPECT_EQ(area->m_timer.Current(), 2);

    // 3725.4 seconds are 3600 + 2 * 60 + 5 and a fraction that is dropped. This time is kept in
    // the state and appears in entries 0 and 2.
    state->AddRunTime(3725.4);
    // The page counts these minutes itself: 125 of them are 2 hours and 5 minutes, in entries 3
    // and 4. Entry 1 is fed by neither source and stays at zero.
    for (int i = 0; i < 125; ++i) area->m_timer.MinutePassed();
    const auto times = area->m_timer.Times(state.get());
    EXPECT_EQ(times[0], "0001 H  02 M  05 S");
    EXPECT_EQ(times[2], "0001 H  02 M  05 S");
    EXPECT_EQ(times[1], "0000 H  00 M  00 S");
    EXPECT_EQ(times[3], "0002 H  05 M");
    EXPECT_EQ(times[4], "0002 H  05 M");
}

TEST_F(OffsetParam802DTest, WorkingAreaMovesAndMarks) {
    area->m_pageState = S::kWorkArea;
    Type("ab");
    EXPECT_EQ(work.f[0].m_strText, "ab");
    area->Key(AreaKey::kDown);
    area->Key(AreaKey::kDown);
    // As in the setting data, letters turn into 0.000 when the cursor leaves the field.
    EXPECT_EQ(work.f[0].m_strText, "0.000");
    Type("5");
    // Right first moves the caret within the text. Here the caret stands behind the 5 already, so
    // the key goes on to column 1 of the same row.
    area->Key(AreaKey::kRight);  // at the end of Z's minimum
    EXPECT_EQ(area->m_workArea.m_column, 1);
    EXPECT_EQ(area->m_workArea.m_row, 2);
    // Column 1 is the last one: further steps to the right neither wrap to column 0 nor move to
    // the next row.
    for (int i = 0; i < 3; ++i) area->Key(AreaKey::kRight);
    EXPECT_EQ(area->m_workArea.m_column, 1);
    area->Key(AreaKey::kSelect);
    EXPECT_TRUE(area->m_workArea.Active(2));
    // Soft key 2 works on the same mark as the select key, for the row under the cursor. The row
    // is marked at this point, so the key clears it.
    area->VerticalKey(2);
    EXPECT_FALSE(area->m_workArea.Active(2));
}

}  // namespace
