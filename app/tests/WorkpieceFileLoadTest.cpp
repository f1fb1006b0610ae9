// A new blank while a program runs, from a workpiece file, the workpiece setting or the machine
// parameters' grid quality: it comes in between two cut points, never under a cut, and the view
// is told to draw a new file's blank afresh.
#include "app/documents/LumoMillingDoc.h"
#include "machining/run/ProgramRun.h"

#include "AppFixture.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct Window : IRunWindow {
    void RequestFrame(int) override {}
    void Post(std::function<void()> call) override { call(); }
};

class WorkpieceFileLoadTest : public AppFixture {};

TEST_F(WorkpieceFileLoadTest, ANewBlankWaitsForTheCutUnderWay) {
    // A fresh blank 30 high on file.
    CMillingWorkpiece fresh;
    fresh.SetBlank(0, 100, 100, 30);
    const std::string path = m_root + "/fresh.wp";
    ASSERT_EQ(fresh.SaveWp(path), 1);
    const struct {
        const char* what;
        std::function<bool(CLumoMillingDoc&)> replace;
        std::function<bool(const CMillingWorkpiece&)> replaced;
    } cases[] = {
        {"a workpiece file", [&](CLumoMillingDoc& doc) { return doc.LoadWorkpiece(path); },
         [](const CMillingWorkpiece& wp) { return wp.m_height == 30.0 && wp.m_heights.front() == 30.0; }},
        {"the workpiece setting",
         [](CLumoMillingDoc& doc) {
             const MillingSettingValues opened = doc.WorkpieceSetting(false);
             MillingSettingValues chosen = opened;
             chosen.height = 30;
             doc.TakeWorkpieceSetting(opened, chosen, false);
             return true;
         },
         [](const CMillingWorkpiece& wp) { return wp.m_height == 30.0 && wp.m_heights.front() == 30.0; }},
        {"the machine parameters' grid quality",
         [](CLumoMillingDoc& doc) {
             MachiningSettings s = doc.Settings();
             s.workpieceQuality = 3;
             doc.TakeMachineSettings(s);
             return true;
         },
         [](const CMillingWorkpiece& wp) { return wp.m_cellsX == 1000; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLumoMillingDoc doc;
        Window window;
        CProgramRun run(doc, window);
        SetProgramRun(&run);
        doc.m_workpiece.CutFlat({50, 35, 50}, {50, 35, 50}, 10);
        std::atomic<bool> done{false};
        bool result = false;
        std::thread replacing;
        {
            // The run thread is in the middle of a point's cut.
            std::lock_guard<std::mutex> cutting(run.SceneLock());
            replacing = std::thread([&] {
                result = c.replace(doc);
                done = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(done.load());
            EXPECT_FALSE(c.replaced(doc.m_workpiece));
        }
        replacing.join();
        EXPECT_TRUE(result);
        EXPECT_TRUE(c.replaced(doc.m_workpiece));
        SetProgramRun(nullptr);
    }
}

TEST_F(WorkpieceFileLoadTest, TheViewIsToldOfANewFilesBlankOnly) {
    CMillingWorkpiece fresh;
    const std::string path = m_root + "/fresh.wp";
    ASSERT_EQ(fresh.SaveWp(path), 1);
    CLumoMillingDoc doc;
    int replaced = 0;
    doc.m_onWorkpieceReplaced = [&] { ++replaced; };
    EXPECT_TRUE(doc.LoadWorkpiece(path));
    EXPECT_EQ(replaced, 1);
    // A file that does not read leaves the blank as it was: nothing to draw afresh.
    EXPECT_FALSE(doc.LoadWorkpiece(m_root + "/missing.wp"));
    EXPECT_EQ(replaced, 1);
}

// The machine parameters show the grid quality the blank is on, from the start and after a
// workpiece file of another quality; choosing another gives its grid, the same keeps the cut.
TEST_F(WorkpieceFileLoadTest, TheParametersShowTheGridTheBlankIsOn) {
    const int quality = g_WorkpieceQuality;
    g_WorkpieceQuality = 0;
    CLumoMillingDoc doc;
    ASSERT_EQ(doc.m_workpiece.m_cellsX, 200);
    EXPECT_EQ(doc.Settings().workpieceQuality, 1);

    MachiningSettings s = doc.Settings();
    s.workpieceQuality = 2;
    doc.TakeMachineSettings(s);
    EXPECT_EQ(doc.m_workpiece.m_cellsX, 500);
    EXPECT_EQ(doc.Settings().workpieceQuality, 2);
    doc.m_workpiece.CutFlat({50, 35, 50}, {50, 35, 50}, 10);
    const std::vector<double> cut = doc.m_workpiece.m_heights;
    doc.TakeMachineSettings(doc.Settings());
    EXPECT_EQ(doc.m_workpiece.m_heights, cut);

    CMillingWorkpiece fine;
    fine.SetQuality(3);
    g_WorkpieceQuality = 3;
    const std::string path = m_root + "/fine.wp";
    ASSERT_EQ(fine.SaveWp(path), 1);
    g_WorkpieceQuality = 0;
    ASSERT_TRUE(doc.LoadWorkpiece(path));
    EXPECT_EQ(doc.m_workpiece.m_cellsX, 1000);
    EXPECT_EQ(doc.Settings().workpieceQuality, 3);
    g_WorkpieceQuality = quality;
}

}  // namespace
