// The Solvane, Marvo and plain terminal boards of the FANUC operator panels: key presses on the
// contact states, the terminal pairs, partners and groups, and the hand-over of emergency stop,
// key lock, axis selector and mode switch to the controller through a live I/O link, with a
// recording panel window.
#include "lab/devices/systems/FanucTerminalBoards.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/model/tests/LabCouplingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

using States = std::map<int, int>;
using Board = CEDeviceFanucTerminalBoard;
// A press script entry of 100 or more is a release, so 115 releases key 15. This works while key
// numbers stay below 100; the highest used here is 29.
constexpr int kRelease = 100;

// The getters answer from public fields a test sets before the hand-over, and the setters record
// what the board tells the window. Fields such as stopFlag are both, so a call made in one pass
// changes what the board reads in the next.
class CBoardWindowDouble : public IFanucBoardWindow {
public:
    void ShowAt(int x, int y) override { shownAt.emplace_back(x, y); }
    int IsEmergencyStopSet() const override { return stopFlag; }
    int GetModePosition() const override { return mode; }
    int GetAxisPosition() const override { return axis; }
    // Updates the flag as a real key would, besides recording the call, so a later pass sees the
    // new position.
    void SetEmergencyStop(int pressed) override {
        stops.push_back(pressed);
        stopFlag = pressed;
    }
    // Leaves no entry in stops. That is how the emergency-stop test tells a flag that was merely
    // cleared from a key the board released through SetEmergencyStop(0).
    void ClearEmergencyStopFlag() override { stopFlag = 0; }
    void SetSelectedAxis(int a) override { selectedAxis = a; }
    void SelectMode(int m) override { selectedModes.push_back(m); }
    int UsesFolderBitmaps() const override { return folder; }
    void ShowLampPicture(int index, const std::string& up, const std::string& down) override {
        lamps.emplace_back(index, up, down);
    }
    void ShowAxisKeys(int show) override { axisKeys.push_back(show); }

    // A new window starts with emergency stop pressed, so a board has to act before the flag reads
    // 0.
    int stopFlag = 1;
    int mode = kMdi;
    int axis = 0;
    int selectedAxis = -1;
    int folder = 0;
    std::vector<int> stops, selectedModes, axisKeys;
    std::vector<std::pair<int, int>> shownAt;
    std::vector<std::tuple<int, std::string, std::string>> lamps;
};

// Boards made by the factory, each given a recording window when the lab opens it.
struct BoardMaker {
    // The maker is shared by all boards and captures this object, so the object has to stay in
    // place while it is set, and the destructor takes the maker back. The window itself goes to
    // the caller as a unique_ptr.
    BoardMaker() {
        Board::SetWindowMaker([this](Board&) {
            auto w = std::make_unique<CBoardWindowDouble>();
            made.push_back(w.get());
            return w;
        });
    }
    ~BoardMaker() { Board::SetWindowMaker(nullptr); }
    // Non-owning pointers in the order of making, so back() is the newest window. They hold only
    // while the windows' owner keeps them.
    std::vector<CBoardWindowDouble*> made;
};

// A board whose "24V" is fed and whose chosen terminals are wired to an I/O bridge on a live ME1
// board linked to the FANUC unit: those keys reach the controller.
struct BoardLab : CLabBuilder {
    // The order matters: the machine kind is set before the system is placed, the I/O link is
    // cabled and powered before the board is wired to it, and the window is opened before the
    // first evaluation, so that pass already has a window to talk to. Kind 6 picks the 0iM
    // controller window and system; another kind picks the 0iT ones.
    explicit BoardLab(const char* type, const std::vector<const char*>& toController, int kind = 6, bool fed = true)
        : crt(kind == 6 ? CLabControllerWindow::kFanuc0iM : CLabControllerWindow::kFanuc0iT) {
        SetCurrentMachineKind(kind);
        auto* system = ::Place<CFakeFanucSystem>(model, kind == 6 ? "CEDeviceSystemFanuc0iMateMC" : "CEDeviceSystemFanuc0iMateTC", kind);
        auto* me1 = ::Place<CFakeME1>(model);
        bridge = ::Place<CFakeBridge>(model);
        ::Cable(model, {system->jd1a}, {me1->jd1b});
        ::Cable(model, {bridge->connector}, {me1->ce56});
        me1->SetPowered(1);
        board = Place<Board>(type);
        EXPECT_TRUE(board->ShowKeypadAt(10, 20));
        window = makers.made.empty() ? nullptr : makers.made.back();
        // Inputs are handed out by position in the list, not by terminal name. With all seven
        // switches "274" takes A05; if "274" is left out, "275" moves up to A05. The tests expect
        // the same signals either way. The table has nine inputs, so a list may name at most nine
        // terminals.
        const char* inputs[] = {"A02", "B02", "A03", "B03", "A05", "B04", "A06", "B06", "A07"};
        size_t next = 0;
        for (const char* t : toController) Connect(Terminal(board, t), bridge->terminals[inputs[next++]]);
        if (fed) {
            Wire(Supply24V(), "+V", board, "24V");
            SwitchLine(true);
        }
        // This pass already hands the switch positions over. Tests therefore set signals and
        // window fields, and clear the recordings, after construction and just before the call
        // they check.
        Evaluate();
    }
    int Signal(int code) { return GetPanelSignal(code); }
    BoardMaker makers;
    CFakeCrt crt;
    CFakeBridge* bridge = nullptr;
    Board* board = nullptr;
    CBoardWindowDouble* window = nullptr;
};

// "258" is the emergency stop, "240" the key lock, "256" and "257" the axis selector and "274" to
// "276" the mode switch. The order decides which bridge input each one gets.
const std::vector<const char*> kAllSwitches = {"258", "240", "256", "257", "274", "275", "276"};

// Compares the text, not the pointers. A name that is not in the list drops nothing, so the caller
// gets all seven terminals back.
std::vector<const char*> Without(const char* name) {
    std::vector<const char*> v;
    for (const char* t : kAllSwitches)
        if (std::string(t) != name) v.push_back(t);
    return v;
}

TEST(FanucTerminalBoards, KeyPressesAndReleases) {
    // The rows pin down several kinds of key. Key 0 works contact 29 along with its own, 6 to 8
    // exclude one another, 12 and 13 act together on the WEX board but separately on the Marvo, 15
    // and 18 stay closed after the release, and 14 falls back.
    const struct {
        const char* type;
        States prior;
        std::vector<int> presses;  // kRelease + k releases key k
        // Handed to every PressKey of the row; releases take no value.
        int value;
        States expected;
    } rows[] = {
        {"FANUC0iMateMC_Solvane_WEX", {}, {}, 0, {{0, 1}, {1, 0}, {12, 0}, {13, 1}, {23, 0}, {29, 1}}},  // rest states
        {"FANUC0iMateMC_Solvane_WEX", {}, {0}, 0, {{0, 0}, {29, 0}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {0, kRelease}, 0, {{0, 1}, {29, 1}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {12}, 0, {{12, 1}, {13, 1}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {12, 13}, 0, {{12, 0}, {13, 0}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {12, 13, 13}, 0, {{12, 0}, {13, 0}}},
        {"FANUC0iMateMC_Solvane_WEX", {{6, 1}, {8, 1}}, {7}, 0, {{6, 0}, {7, 1}, {8, 0}}},
        {"FANUC0iMateMC_Solvane_WEX", {{12, 1}}, {1, 1}, 0, {{1, 0}, {12, 0}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {15, kRelease + 15, 18, kRelease + 18}, 0, {{15, 1}, {18, 1}}},  // latching
        {"FANUC0iMateMC_Solvane_WEX", {}, {14, kRelease + 14}, 0, {{14, 0}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {26}, 1, {{26, 1}}},
        {"FANUC0iMateMC_Solvane_WEX", {}, {3, 28, 29}, 1, {{3, 0}, {28, 0}, {29, 1}}},  // keys without action
        {"FANUC0iMateTC_Solvane_HDN", {}, {}, 0, {{0, 1}, {13, 1}, {29, 0}}},
        {"FANUC0iMateTC_Solvane_HDN", {}, {0}, 0, {{0, 0}, {29, 0}}},
        {"FANUC0iMateTC_Solvane_HDN", {{29, 1}}, {0, kRelease}, 0, {{0, 1}, {29, 1}}},
        {"FANUC0iMateT_Marvo", {}, {}, 0, {{0, 1}, {13, 1}, {12, 0}}},
        {"FANUC0iMateT_Marvo", {}, {12}, 0, {{12, 1}, {13, 1}}},  // closes its own contact only
        {"FANUC0iMateT_Marvo", {{12, 1}}, {13}, 0, {{12, 1}, {13, 0}}},
        {"FANUC0iMateT_Marvo", {}, {14, 23}, 1, {{14, 0}, {23, 0}}},  // keys the board lacks
        {"FANUC0iMateT_Marvo", {}, {20, kRelease + 20, 5}, 0, {{20, 0}, {5, 1}}},
        {"FANUC0iMateT_Std", {}, {0, 12}, 0, {{0, 0}, {12, 0}, {13, 0}}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << rows[i].type << " row " << i);
        CLabBuilder lab;
        // Each row gets a fresh lab and board, so contacts latched by one row cannot leak into the
        // next.
        CLibElem* board = lab.Place(rows[i].type);
        ASSERT_NE(board, nullptr);
        // Written straight into the contact states after the board's rest states are in place, so
        // a row can start with a contact closed without pressing the key that closes it.
        for (const auto& [k, v] : rows[i].prior) board->GetStatusFeets()[k] = v;
        for (int k : rows[i].presses) {
            if (k >= kRelease) board->ReleaseKey(k - kRelease);
            else board->PressKey(k, rows[i].value);
        }
        // Only the contacts a row lists are compared. A side effect on another contact goes
        // unnoticed unless it is added to the row.
        for (const auto& [k, v] : rows[i].expected) EXPECT_EQ(board->GetStatusFeets()[k], v) << "S[" << k << "]";
    }
}

// The pair of a pressed key is joined at once; 6-8 have no terminals; a key without a terminal
// answers the empty link record.
TEST(FanucTerminalBoards, PressJoinsTheKeyPair) {
    CLabBuilder lab;
    CLibElem* board = lab.Place("FANUC0iMateMC_Solvane_WEX");
    ASSERT_NE(board, nullptr);
    lab.Wire(lab.Supply24V(), "+V", board, "24V");
    lab.SwitchLine(true);
    lab.Evaluate();
    EXPECT_NEAR(lab.Read(board, "258"), 24.0, 1e-9);  // the emergency-stop contact rests closed
    // No evaluation runs between the press and the read: PressKey itself must carry the 24 V over
    // to "232". An Evaluate here would hide a press that only changed the contact state.
    board->PressKey(9, 0);
    EXPECT_NEAR(lab.Read(board, "232"), 24.0, 1e-9);
    tag_KeyLinkInfo info;
    ASSERT_EQ(board->GetKeyLink(9, info), 1);
    EXPECT_EQ(info.hasValue, 1);
    EXPECT_EQ(info.socketId, DeviceLab::Terminal(board, "232")->GetId());
    EXPECT_EQ(info.eid, board->GetEID());
    // The opposite case, again without a pass: opening contact 0 has to take the 24 V off "258" at
    // once.
    board->PressKey(0, 0);
    EXPECT_TRUE(DeviceLab::Terminal(board, "258")->IsUnconstrained());
    // The record still holds key 9's answer when the loop starts, so the checks also prove that a
    // failed lookup resets it. Key 12 belongs here although contact 12 has the terminals NO1 and
    // NO2: it still answers no link.
    for (int key : {3, 6, 7, 8, 12}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(board->GetKeyLink(key, info), 0);
        EXPECT_EQ(std::tie(info.key, info.socketId, info.eid, info.hasValue), std::make_tuple(0, 0, -1, 0));
    }
    // The Marvo board joins B<n>.1 and B<n>.2 through its contact n.
    CLibElem* marvo = lab.Place("FANUC0iMateT_Marvo");
    ASSERT_NE(marvo, nullptr);
    lab.Connect(lab.Source("P24", "24", "PD"), DeviceLab::Terminal(marvo, "B5.1"));
    // Contact 5 is still open, so the source on "B5.1" must not show on "B5.2" until the key is
    // pressed.
    lab.Evaluate();
    EXPECT_TRUE(DeviceLab::Terminal(marvo, "B5.2")->IsUnconstrained());
    marvo->PressKey(5, 0);
    EXPECT_NEAR(lab.Read(marvo, "B5.2"), 24.0, 1e-9);
    // The pair is joined and carries 24 V by now, yet the Marvo board reports no link record for
    // the key.
    EXPECT_EQ(marvo->GetKeyLink(5, info), 0);
}

TEST(FanucTerminalBoards, PartnersGroupsAndControlTerminals) {
    CLabBuilder lab;
    CLibElem* wex = lab.Place("FANUC0iMateMC_Solvane_WEX");
    CLibElem* hdn = lab.Place("FANUC0iMateTC_Solvane_HDN");
    CLibElem* marvo = lab.Place("FANUC0iMateT_Marvo");
    CLibElem* plain = lab.Place("FANUC0iMateT_Std");
    ASSERT_TRUE(wex && hdn && marvo && plain);
    const struct {
        CLibElem* board;
        const char* terminal;
        // Pairing need not run both ways: on the WEX board "24V" names "258" as its partner, while
        // "258" names none.
        const char* partner;  // "" none
        int group;            // -1 none
    } rows[] = {
        {wex, "24V", "258", 0},    {wex, "258", "", 0},        {wex, "NO2", "NO1", 12},  {wex, "NC1", "NC2", 13},
        {wex, "SA1", "SA2", 1},    {wex, "199", "198", 29},    {wex, "232", "", -1},     {hdn, "24V", "258", 0},
        {hdn, "231", "232", -1},   {hdn, "SA2", "SA1", 1},     {marvo, "B1.1", "B1.2", 1}, {marvo, "B12.2", "B12.1", 12},
        {marvo, "1", "2", 0},      {plain, "P24", "", -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.board->GetRuntimeClass() << " " << r.terminal);
        CEDeviceLinkSocket* t = DeviceLab::Terminal(r.board, r.terminal);
        ASSERT_NE(t, nullptr);
        CEDeviceLinkSocket* p = r.board->GetPartnerSocket(t);
        EXPECT_EQ(p ? p->GetNameRef() : std::string(), r.partner);
        // Starts at 7, a group no row expects, so a lookup that forgets to write its result fails,
        // also where the answer is -1.
        int group = 7;
        const int state = r.board->GetContactGroup(t, group);
        EXPECT_EQ(group, r.group);
        EXPECT_EQ(state, r.group >= 0 ? r.board->GetStatusFeets()[r.group] : 0);
        // Where a terminal has no partner, p is null and the answer must still be the contact
        // state of the first terminal's group, or 0 without a group.
        EXPECT_EQ(r.board->AreSocketsJoined(t, p), state);
    }
    // A "B" name numbered past the board's contacts names none.
    CEDeviceLinkSocket far(marvo);
    // The number in the name selects the contact, as "B12.2" selects contact 12 above. Contact 35
    // does not exist, so the lookup has to give -1 rather than an index past the contact states.
    far.SetLabel("B35.1");
    far.LoadDefinition("PD", "B", "-", "24/0", "B35.1");
    int group = 7;
    EXPECT_EQ(marvo->GetContactGroup(&far, group), 0);
    EXPECT_EQ(group, -1);
    // Input terminals are control terminals; on the plain board only its named ones.
    auto control = [](CLibElem* board, const char* name) {
        // IsControlTerminal takes a socket index, so the name is looked up first. An unknown name
        // gives -1, which matches neither expected answer and fails the check.
        const auto& s = board->GetSockets();
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i]->GetNameRef() == name) return board->IsControlTerminal(int(i));
        return -1;
    };
    EXPECT_EQ(control(wex, "24V"), 1);
    EXPECT_EQ(control(wex, "258"), 0);
    EXPECT_EQ(control(plain, "X100"), 1);
    // An index far past the last socket must answer 0.
    EXPECT_EQ(plain->IsControlTerminal(1000), 0);
    // Powered flags: Solvane boards always, Marvo never.
    lab.Evaluate();
    // Nothing feeds "24V" in this lab, so the WEX board's flag does not depend on its supply
    // terminal.
    EXPECT_EQ(wex->IsPowered(), 1);
    EXPECT_EQ(marvo->IsPowered(), 0);
}

// "SA1"/"SA2" or "NO1"/"NO2" both idle: the panel window's keys do not act.
TEST(FanucTerminalBoards, KeyTerminalsCheck) {
    CLabBuilder lab;
    CLibElem* board = lab.Place("FANUC0iMateMC_Solvane_WEX");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->CheckPanelSupply(), 0);
    lab.Connect(lab.Source("P24", "24", "PD"), DeviceLab::Terminal(board, "SA1"));
    lab.Evaluate();
    EXPECT_EQ(board->CheckPanelSupply(), 0);  // NO1/NO2 still idle
    // One live terminal per pair is enough, and either side will do: "SA1" of the first pair,
    // "NO2" of the second.
    lab.Connect(lab.Source("P24b", "24", "PD"), DeviceLab::Terminal(board, "NO2"));
    lab.Evaluate();
    EXPECT_EQ(board->CheckPanelSupply(), 1);
    EXPECT_EQ(lab.Place("FANUC0iMateT_Marvo")->CheckPanelSupply(), 0);
}

TEST(FanucTerminalBoards, WindowIsMadeOnceWithItsAxisKeys) {
    CLabBuilder lab;
    CLibElem* plain = lab.Place("FANUC0iMateT_Std");
    EXPECT_FALSE(lab.Place("FANUC0iMateMC_Solvane_WEX")->ShowPanel());  // no maker: headless
    BoardMaker makers;
    for (const char* type : {"FANUC0iMateMC_Solvane_WEX", "FANUC0iMateTC_Solvane_HDN", "FANUC0iMateT_Marvo"}) {
        SCOPED_TRACE(type);
        CLibElem* board = lab.Place(type);
        // The maker's list grows over the loop, so each board is measured against its own starting
        // count: two calls to show, one new window.
        const size_t before = makers.made.size();
        EXPECT_TRUE(board->ShowKeypadAt(30, 40));
        EXPECT_TRUE(board->ShowKeypadAt(50, 60));
        ASSERT_EQ(makers.made.size(), before + 1);
        CBoardWindowDouble* w = makers.made.back();
        EXPECT_EQ(w->shownAt, (std::vector<std::pair<int, int>>{{30, 40}, {50, 60}}));
        const std::string t = type;
        // One entry after two shows means the axis keys are set when the window is made, not when
        // it is shown. The WEX board turns them on, the HDN board turns them off, and the Marvo
        // board says nothing.
        EXPECT_EQ(w->axisKeys, t == "FANUC0iMateT_Marvo" ? std::vector<int>{} : std::vector<int>{t == "FANUC0iMateMC_Solvane_WEX" ? 1 : 0});
    }
    // The maker is set here, so unlike the WEX board at the top, the plain board fails because it
    // has no panel to show.
    EXPECT_FALSE(plain->ShowPanel());
}

// Emergency stop by "258" and contact 0, in every evaluation pass.
TEST(FanucTerminalBoards, EmergencyStopNeedsTheWiredContact) {
    const struct {
        bool wired, closed, fed;
        // The two have opposite senses: signal 0 at 1 means released, the window's flag at 1 means
        // pressed. A settled state therefore reads 1 and 0, or 0 and 1.
        int signalBefore, flagBefore;
        int signal;
        std::vector<int> stops;  // what the window was told
        int flag;
    } rows[] = {
        {true, true, false, 0, 1, 1, {}, 0},   // "258" idle: the signal switched on, the flag cleared
        {true, true, true, 0, 1, 1, {0}, 0},   // 24 V on "258": the key released
        {true, true, true, 1, 0, 1, {}, 0},    // already released
        {true, false, true, 1, 0, 0, {1}, 1},  // pressed
        {false, true, true, 1, 0, 0, {1}, 1},  // unwired: stays in emergency stop
        {false, false, true, 1, 0, 0, {1}, 1},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        BoardLab lab("FANUC0iMateMC_Solvane_WEX", rows[i].wired ? std::vector<const char*>{"258"} : std::vector<const char*>{}, 6,
                     rows[i].fed);
        ASSERT_NE(lab.window, nullptr);
        // Key 0 opens contact 0, the emergency-stop contact that rests closed.
        if (!rows[i].closed) lab.board->PressKey(0, 0);
        lab.crt.SetPanelKey(0, rows[i].signalBefore);
        lab.window->stopFlag = rows[i].flagBefore;
        // Drops what the window was told while the lab was built, so stops holds only the calls of
        // the one SyncTerminals below.
        lab.window->stops.clear();
        lab.board->SyncTerminals();
        EXPECT_EQ(lab.Signal(0), rows[i].signal);
        EXPECT_EQ(lab.window->stops, rows[i].stops);
        EXPECT_EQ(lab.window->stopFlag, rows[i].flag);
    }
    // The evaluation hands it over in every pass: unwired, the controller never leaves it.
    BoardLab lab("FANUC0iMateMC_Solvane_WEX", {});
    // The signal is forced to released and SyncTerminals is not called directly, so only the
    // evaluation can bring it back to 0.
    lab.crt.SetPanelKey(0, 1);
    lab.Evaluate();
    EXPECT_EQ(lab.Signal(0), 0);
    EXPECT_EQ(lab.window->stopFlag, 1);
    EXPECT_FALSE(lab.window->stops.empty());
}

TEST(FanucTerminalBoards, KeyLockAndAxisSelector) {
    const struct {
        std::vector<const char*> wired;
        int axis;
        int keyLock;
        // The two contacts hold the axis number plus one in binary, with contact 23 as the low
        // bit: axis 0 gives 1 and 0, axis 1 gives 0 and 1, axis 2 gives 1 and 1. They follow the
        // selector even when its terminals are unwired.
        int c23, c24;
        int selected;  // -1 not selected
        int s23;
    } rows[] = {
        {{"240", "256", "257"}, 0, 0, 1, 0, 0, 1},
        {{"240", "256", "257"}, 1, 0, 0, 1, 1, 0},
        {{"240", "256", "257"}, 2, 0, 1, 1, 2, 1},
        {{"256"}, 2, 1, 1, 1, -1, 0},  // "240" and "257" unwired: key lock on, no axis
        {{"257"}, 0, 1, 1, 0, -1, 0},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        BoardLab lab("FANUC0iMateMC_Solvane_WEX", rows[i].wired);
        lab.window->axis = rows[i].axis;
        lab.window->selectedAxis = -1;
        // Preset to 1 so that a 0 afterwards shows the board cleared it.
        lab.crt.SetPanelKey(23, 1);
        lab.board->SyncTerminals();
        EXPECT_EQ(lab.Signal(5), rows[i].keyLock);
        EXPECT_EQ(lab.board->GetStatusFeets()[23], rows[i].c23);
        EXPECT_EQ(lab.board->GetStatusFeets()[24], rows[i].c24);
        EXPECT_EQ(lab.window->selectedAxis, rows[i].selected);
        // With only "256" wired, contact 23 is closed but signal 23 still goes to 0: the axis code
        // is handed over only when both of its terminals arrive.
        EXPECT_EQ(lab.Signal(23), rows[i].s23);
    }
}

// Every mode position puts its code on 274-276 (read back as lab signals 25-27); with one of them
// unwired the mode is not selected. REF is JOG's code with signal 28.
TEST(FanucTerminalBoards, ModeSwitchCodes) {
    // The row is the mode position, the columns are contacts 25, 26 and 27 for "274", "275" and
    // "276". Position 3, for example, closes contact 25 alone.
    const int codes[6][3] = {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}};
    for (const char* type : {"FANUC0iMateMC_Solvane_WEX", "FANUC0iMateTC_Solvane_HDN"}) {
        for (int mode = 0; mode < 6; ++mode) {
            for (const char* unwired : {"", "274", "275", "276"}) {
                SCOPED_TRACE(testing::Message() << type << " mode " << mode << " unwired " << unwired);
                const bool lathe = std::string(type) == "FANUC0iMateTC_Solvane_HDN";
                BoardLab lab(type, Without(unwired), lathe ? 4 : 6);
                lab.window->mode = mode;
                lab.window->selectedModes.clear();
                // Position 4 expects signal 28 cleared even when a wire is missing and the mode is
                // not selected. Position 5 starts from 0, so a 1 there was set by the board.
                lab.crt.SetPanelKey(28, mode == 4 ? 1 : 0);  // JOG must clear a standing ZRN
                lab.board->SyncTerminals();
                const bool wired = *unwired == 0;
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(lab.board->GetStatusFeets()[25 + k], codes[mode][k]) << "contact " << 25 + k;
                    const bool cut = std::to_string(274 + k) == unwired;
                    // Unlike the axis code, the mode bits pass one by one: a missing wire zeroes
                    // its own signal and leaves the other two as the switch set them.
                    EXPECT_EQ(lab.Signal(25 + k), cut ? 0 : codes[mode][k]) << "signal " << 25 + k;
                }
                // A code with a missing bit can look like another mode. Position 4 is 1, 0, 1;
                // without "276" the controller reads 1, 0, 0, which is position 3. So nothing may
                // be selected until all three wires are there.
                EXPECT_EQ(lab.window->selectedModes, wired ? std::vector<int>{mode} : std::vector<int>{});
                EXPECT_EQ(lab.Signal(28), wired && mode == 5 ? 1 : 0);
            }
        }
    }
}

TEST(FanucTerminalBoards, LampsGoDarkWhileTheControllerIsOff) {
    for (int folder : {0, 1}) {
        SCOPED_TRACE(folder);
        BoardLab lab("FANUC0iMateMC_Solvane_WEX", kAllSwitches);
        // The window's answer here decides which names the board passes for the same pictures:
        // resource paths for 1, number strings for 0.
        lab.window->folder = folder;
        lab.window->lamps.clear();
        lab.board->ResetPanelLamps();
        using L = std::tuple<int, std::string, std::string>;
        const std::string red = "res_solvane_0iMD_rovak/bigred_off", green = "res_solvane_0iMD_rovak/biggreen_off";
        const std::vector<L> expected =
            folder ? std::vector<L>{{0, red + "_u", red + "_d"}, {1, green + "_u", green + "_d"}, {2, green + "_u", green + "_d"}, {3, red + "_u", red + "_d"}}
                   : std::vector<L>{{0, "16390", "16391"}, {1, "16386", "16387"}, {2, "16386", "16387"}, {3, "16390", "16391"}};
        // Compares order and count too: lamps 0 to 3, once each, with 0 and 3 sharing the red
        // pictures and 1 and 2 the green ones.
        EXPECT_EQ(lab.window->lamps, expected);
        // The passes darken them while the controller state is not powered on.
        lab.window->lamps.clear();
        // ResetPanelLamps is not called this time; the evaluation has to reach the lamps by
        // itself.
        lab.Evaluate();
        EXPECT_FALSE(lab.window->lamps.empty());
    }
}

}  // namespace

TEST(FanucTerminalBoards, LibraryRowsOfferTheBoards) {
    for (const char* language : {"en", "cn"}) {
        SCOPED_TRACE(language);
        DeviceLab lab(language);
        const struct {
            const char* file;
            std::vector<const char*> types;
        } libraries[] = {{"lib_F0iDM.ini", {"FANUC0iMateMC_Solvane_WEX"}},
                         {"lib_F0iCT.ini", {"FANUC0iMateTC_Solvane_HDN", "FANUC0iMateT_Marvo", "FANUC0iMateT_Std"}}};
        for (const auto& library : libraries) {
            CIniFile file(std::string(KT_DIST_DIR) + "/bin/lib/" + library.file);
            ASSERT_TRUE(file.ReadFile());
            std::set<std::string> offered;
            // The list is numbered from 1, so the loop runs up to and including NUM.
            for (int k = 1; k <= file.GetValueI("Panel", "NUM"); ++k) offered.insert(file.GetValue("Panel", "ELEM" + std::to_string(k)));
            for (const char* type : library.types) {
                EXPECT_TRUE(offered.count(type)) << type;
                // Being listed is not enough: the model must also find the component's names,
                // checked in a lab of each language.
                EXPECT_NE(lab.model.ReadComponentNames("Panel", type), "") << type;
            }
        }
    }
}
