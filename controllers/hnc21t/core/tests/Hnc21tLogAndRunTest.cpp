// The HNC-21T state beside the common state: the shared message log, the run state and the state
// taken over from played points.
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"

#include <memory>

namespace {

using Hnc21tLogTest = Hnc21tFixture;
using Hnc21tRunTest = Hnc21tFixture;
using S = CStateParams_HNC21T;
using Point = CLumoCLFCommand_HNC21T::point;

// The load is checked with EXPECT because ASSERT needs a function that returns void; after a
// failed load the texts of whatever the list holds are still returned.
std::vector<std::string> LogTexts(const std::string& path) {
    COutputMessageList list;
    EXPECT_EQ(list.Load(path), COutputMessageList::LoadResult::Loaded);
    std::vector<std::string> texts;
    for (const CEkcncError& e : list.Snapshot()) texts.push_back(e.GetText());
    return texts;
}

// Both states share one log file and one message list. Each adds its own logout line when
// destroyed, and neither may drop what the other or an earlier run has written.
TEST_F(Hnc21tLogTest, BothStatesKeepTheWholeRunInTheLog) {
    const std::string log = InBin("ktcncmsg.log");
    for (int run = 0; run < 2; ++run) {
        auto common = std::make_unique<CStateParams>();
        auto hnc = std::make_unique<S>();
        AddOutputMessage("run " + std::to_string(run), 0);
        // The order of the two resets fixes the order of the logout lines: the HNC-21T line comes
        // first because its state goes first.
        hnc.reset();
        common.reset();
    }
    // The second run must still hold the three lines of the first, in order and without doubles.
    const std::vector<std::string> expected = {"run 0", "Logged out: HNC-21T", "Logged out KTCNC: Lab",
                                               "run 1", "Logged out: HNC-21T", "Logged out KTCNC: Lab"};
    EXPECT_EQ(LogTexts(log), expected);
    // The shared list is empty once both states are gone, so the next run starts with nothing but
    // what it loads.
    EXPECT_EQ(g_OutputMessages.Size(), 0u);
}

// Result 1 goes with a missing log or one with the right first four bytes, even if 7 stray bytes
// follow its record. A file of three bytes, or one with other first bytes, gives 0 and empties the
// list.
TEST_F(Hnc21tLogTest, DamagedLogGivesZeroAndAnEmptyList) {
    const std::string log = InBin("ktcncmsg.log");
    std::string magic(4, '\0');
    const int32_t value = COutputMessageList::kLogMagic;
    std::memcpy(magic.data(), &value, 4);
    struct Case {
        std::string bytes;  // empty: no file
        int result;
        size_t left;
    } cases[] = {
        {"", 1, 1},
        {std::string("\xb9\x04\x00", 3), 0, 0},
        {std::string("\x01\x00\x00\x00", 4), 0, 0},
        {magic + std::string(CEkcncError::kRecordSize + 7, '\0'), 1, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(log);
        if (!c.bytes.empty()) Write(log, c.bytes);
        COutputMessageList list;
        // One entry beforehand, so that a list that was emptied (0 left) can be told from one that
        // was not.
        list.Append(CEkcncError());
        std::string text;
        EXPECT_EQ(S::LoadMessageLog(list, log, text), c.result) << c.bytes.size();
        EXPECT_EQ(list.Size(), c.left) << c.bytes.size();
        // The text is filled in for each case, even with result 1, so a caller has to go by the
        // result and not by the text.
        EXPECT_EQ(text, "The message log file is damaged and cannot be read.");
    }
    COutputMessageList list;
    CEkcncError e;
    e.SetNumberAndText(3, "kept");
    list.Append(e);
    // Saving over the damaged log of the last case replaces it: only the new entry is read back.
    ASSERT_TRUE(S::SaveMessageLog(list, log));
    EXPECT_EQ(LogTexts(log), std::vector<std::string>{"kept"});
}

TEST_F(Hnc21tRunTest, SpeedsFeedsAndTheRunStep) {
    S s;
    s.m_spindleOverride = 120;
    s.SetSpindleSpeed(500);
    // The override is in percent: 500 * 120 / 100 = 600.
    EXPECT_EQ(s.GetActualSpindleSpeed(), 600.0);

    s.m_programmedFeed = 200, s.m_programmedSpeed = 800;
    s.m_modal[S::MOTION] = 1;
    EXPECT_EQ(s.GetFeedPerMinute(), 200.0);
    s.m_modal[S::FEED_MODE] = 99;
    // In feed mode 99 the feed is multiplied by the programmed speed, without the override: 200 *
    // 800 = 160000.
    EXPECT_EQ(s.GetFeedPerMinute(), 160000.0);
    // The run flag is still 0, and without a run the running speed is 0 whatever is programmed.
    EXPECT_EQ(s.GetRunningSpindleSpeed(), 0.0);
    g_RunFlag = 1;
    // With the run flag set the override counts: 800 * 1.2 = 960.
    EXPECT_EQ(s.GetRunningSpindleSpeed(), 960.0);
    s.m_feedOverride = 0.5;
    // Unlike GetFeedPerMinute, this uses the feed override and the running speed, so the result is
    // 200 * 0.5 * 960 = 96000.
    EXPECT_EQ(s.GetEffectiveFeed(), 200 * 0.5 * 960.0);
    s.m_modal[S::MOTION] = 0;
    s.m_modal[S::FEED_MODE] = 94;
    // With motion 0 the feed of 200 does not give 200 * 0.5 = 100 but 6000.
    EXPECT_EQ(s.GetEffectiveFeed(), 6000.0);
    s.m_programmedFeed = 5.5;
    // Motion is still 0, yet a feed of 5.5 is taken with its override: 5.5 * 0.5 = 2.75.
    EXPECT_EQ(s.GetEffectiveFeed(), 2.75);
    s.m_dryRun = 1, s.m_dryRunFeed = 1500;
    EXPECT_EQ(s.GetCommandFeed(1), 1500.0f);
    // The dry run feed applies only with argument 1; with 0 the effective feed stays, although the
    // dry run is on.
    EXPECT_EQ(s.GetCommandFeed(0), 2.75f);

    // The override does not scale the step, it only decides between the full step and 1. 5 * 0.1
    // is below 1 and gives 1; 5 * 0.2 reaches 1 and gives the full 5. A machine step of 0 stays 0.
    const struct {
        int machineStep;
        double feedOverride;
        int runStep;
    } steps[] = {{5, 0.1, 1}, {5, 0.2, 5}, {5, 1.0, 5}, {20, 0.04, 1}, {0, 0.5, 0}};
    for (const auto& c : steps) {
        s.m_config.machineStep = c.machineStep;
        s.m_feedOverride = c.feedOverride;
        // A value no row expects, so a call that sets nothing would fail.
        g_PointsPerFrame = -1;
        s.ApplyRunStep();
        EXPECT_EQ(g_PointsPerFrame.load(), c.runStep) << c.machineStep << " " << c.feedOverride;
    }
    s.m_config.machineStep = 7;
    s.ResetRunState();
    EXPECT_EQ(s.m_feedOverride.load(), 1.0);
    // The reset puts the override back to 1 and applies the step anew, so the full 7 is used.
    EXPECT_EQ(g_PointsPerFrame.load(), 7);
}

TEST_F(Hnc21tRunTest, ProgramChangedFollowsAnyOfItsFlags) {
    S s;
    s.SetProgramChanged(0);
    EXPECT_EQ(s.IsProgramChanged(), 0);
    for (size_t i = 0; i < 3; ++i) {
        // Clears all three flags; otherwise the one set in the round before would give the 1 by
        // itself.
        s.SetProgramChanged(0);
        s.m_recompile[i] = 1;
        EXPECT_EQ(s.IsProgramChanged(), 1) << i;
    }
}

// 95 sets the first switch, 97 the third, 192 both, 94 clears them and 0 leaves them alone. A
// switch that is set takes over its G92 value.
TEST_F(Hnc21tRunTest, PlayedPointsSetTheM9xSwitches) {
    const struct {
        int m9x;
        bool reload;
        std::array<int32_t, 3> before, after;
        double x, z;  // values taken over
    } cases[] = {
        {94, false, {1, 0, 1}, {0, 0, 0}, 0, 0},
        {95, false, {0, 0, 1}, {1, 0, 1}, 11, 0},
        {95, true, {0, 0, 1}, {1, 0, 0}, 11, 0},
        {97, false, {1, 0, 0}, {1, 0, 1}, 0, 33},
        {97, true, {1, 0, 0}, {0, 0, 1}, 0, 33},
        {192, true, {0, 0, 0}, {1, 0, 1}, 11, 33},
        {0, false, {1, 0, 1}, {1, 0, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        S s;
        // Three different values, so a switch that took the wrong axis would show.
        s.m_g92 = {11, 22, 33};
        s.m_m9xSwitches = c.before;
        Point p(4, 1.0, 0.0, 2.0);
        p.m_nM9x = c.m9x;
        // The two calls differ in the other switch: for 95 the plain one keeps the third switch,
        // the reloading one clears it.
        if (c.reload) s.TakeBlockStateAndReload(p);
        else s.TakeBlockState(p);
        EXPECT_EQ(s.m_m9xSwitches, c.after) << c.m9x << " " << c.reload;
        EXPECT_EQ(s.m_m9xValues[0], c.x) << c.m9x;
        EXPECT_EQ(s.m_m9xValues[2], c.z) << c.m9x;
    }
}

// A point names its program by its index in the list. The run buffer is loaded only when that
// index changes, lies inside the list and leads to a file that can be read.
TEST_F(Hnc21tRunTest, PlayedPointsCarryTheirStateAndReloadANewProgram) {
    S s;
    Write(InBin("HNC21/O2.cnc"), "%0002\nM30");
    s.m_programNames[0] = "O1.cnc", s.m_programPaths[0] = InBin("HNC21/missing.cnc");
    // A relative path, found in the program folder; the first program has a full path to a file
    // that does not exist.
    s.m_programNames[1] = "O2.cnc", s.m_programPaths[1] = "HNC21/O2.cnc";
    s.m_programCount = 2;
    g_HncRunBuffer.SetText("old");
    Point p(4, 1.0, 0.0, 2.0);
    p.m_fFeed = 120, p.m_fSpeed = 900, p.m_cTool = 3, p.m_nStateWord = 55, p.m_cXOffsetNo = 2, p.m_cZOffsetNo = 5;
    p.m_cMotionG = 1, p.m_cFeedModeG = 95, p.m_cWorkG = 55, p.m_nGear = 42, p.m_cCoolant = 8, p.m_nM = 30;
    p.m_nProgram = 1;
    EXPECT_EQ(s.TakeBlockStateAndReload(p), 1);
    EXPECT_EQ(g_HncRunBuffer.Text(), "%0002\nM30");
    EXPECT_EQ(s.m_programmedFeed, 120.0); EXPECT_EQ(s.m_programmedSpeed, 900.0); EXPECT_EQ(s.m_currentTool.load(), 3);
    EXPECT_EQ(s.m_fixedWords[3], 55); EXPECT_EQ(s.m_xOffsetNumber, 2); EXPECT_EQ(s.m_zOffsetNumber, 5);
    // Motion 1, work word 55 and feed mode 95 come from the point and land in slots 1, 6 and 8.
    EXPECT_EQ(s.m_modal, (std::array<uint8_t, S::kModal>{10, 1, 0, 25, 40, 80, 55, 90, 95, 36}));
    EXPECT_EQ(s.m_gear, 42); EXPECT_EQ(s.m_coolantCode, 8); EXPECT_EQ(s.m_programEnds, 1); EXPECT_EQ(s.m_mWord, 30);
    // The same program again, and one past the list, load nothing; a missing file loads nothing.
    g_HncRunBuffer.SetText("kept");
    EXPECT_EQ(s.TakeBlockStateAndReload(p), 1);
    // The list holds two programs, so index 2 is one past its end. The call still returns the
    // index.
    p.m_nProgram = 2;
    EXPECT_EQ(s.TakeBlockStateAndReload(p), 2);
    p.m_nProgram = 0;
    EXPECT_EQ(s.TakeBlockStateAndReload(p), 0);
    EXPECT_EQ(g_HncRunBuffer.Text(), "kept");
    // The word of the call before the last one, which was 2, not the 0 just played.
    EXPECT_EQ(s.m_previousProgramWord, 2);
    // The buffer is shared by the whole process, so it is emptied before it can reach another
    // test.
    g_HncRunBuffer.Clear();
    s.m_programCount = 0;

    g_RunFlag = 1;
    p.m_nM = 19;
    s.TakeBlockState(p);
    // A point with M word 19 ends the run.
    EXPECT_EQ(g_RunFlag.load(), 0);
    s.m_modal[S::DISTANCE] = 91;
    s.ResetModalState();
    // The reset keeps the distance word, so the 91 in slot 7 survives, while motion, work word and
    // feed mode go back to 0, 0 and 94.
    EXPECT_EQ(s.m_modal, (std::array<uint8_t, S::kModal>{10, 0, 0, 21, 40, 80, 0, 91, 94, 36}));
    EXPECT_EQ(s.m_mWord, -1); EXPECT_EQ(s.m_coolantCode, 9); EXPECT_EQ(s.m_runWord, 1);
}

}  // namespace
