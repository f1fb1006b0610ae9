// The FANUC 0i T unit opened on a fresh installation: its folder's shipped programs are the
// library's and the first is the current program; a library of the student's own is kept.
#include "common/AppGlobals.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/MachiningLink.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

class DemoProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuc0it-demo-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin" / "FANUC");
        for (const char* folder : {"Res_0i", "Res_21", "lang", "fanuc0im"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::copy(fs::path(KT_DIST_DIR "/bin/PLC.ini"), fs::path(m_root) / "bin" / "PLC.ini");
        std::ofstream(m_root + "/bin/FANUC/O0002.cnc") << "O0002(FACE)\nG00X42.Z2.\n%";
        std::ofstream(m_root + "/bin/FANUC/O0001.cnc") << "O0001(SHAFT)\nG00X42.Z2.\n%";
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        g_OperatingMode = 0;
        state = std::make_unique<CStateParams>();
    }
    void TearDown() override {
        unit.reset();
        state.reset();
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        SetDataDirectory("");
        g_OperatingMode = 0;
        g_RunFlag = 0;
        g_WorkFilePath.clear();
        fs::remove_all(m_root);
    }
    // The unit made and opened as the program's menu opens it.
    CFanuc0iLibrary& Opened(int running) {
        unit = std::make_unique<CFanuc0iCRT>();
        unit->CreateDlg();
        g_RunFlag = running;
        unit->Open();
        g_RunFlag = 0;
        return *static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg))->Library();
    }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iCRT> unit;
};

// Each case: the library file the installation has ("" for none), whether a run is on, and the
// numbers listed and current afterwards.
TEST_F(DemoProgramTest, OpenedFreshTheFirstShippedProgramIsTheCurrentProgram) {
    const struct {
        const char* list;
        int running;
        std::vector<int> numbers;
        int current;
    } cases[] = {
        {nullptr, 0, {1, 2}, 1},                      // fresh: the folder's programs, the first current
        {"", 0, {1, 2}, 1},                           // an empty list is no list of the student's
        {"2\nFANUC\\O0002.cnc#(FACE)\n", 0, {2}, 2},  // the student's own list stands
        {nullptr, 1, {}, 0},                          // a run on: what it plays is kept
    };
    for (const auto& c : cases) {
        fs::remove(m_root + "/bin/prglib.lib");
        if (c.list) std::ofstream(m_root + "/bin/prglib.lib") << c.list;
        // The state of the program, made anew: the one before lets go of the program's first.
        state.reset();
        state = std::make_unique<CStateParams>();
        g_WorkFilePath.clear();
        CFanuc0iLibrary& library = Opened(c.running);
        std::vector<int> numbers;
        for (int i = 0; i < library.Count(); ++i) numbers.push_back(library.Number(i));
        EXPECT_EQ(numbers, c.numbers) << (c.list ? c.list : "none") << c.running;
        EXPECT_EQ(library.CurrentNumber(), c.current) << (c.list ? c.list : "none") << c.running;
        EXPECT_EQ(g_WorkFilePath, c.current ? CFanuc0iLibrary::ProgramFile(c.current) : std::string());
        unit.reset();
    }
}

}  // namespace
