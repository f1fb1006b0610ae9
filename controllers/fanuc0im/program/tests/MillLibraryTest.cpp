// The milling unit's program directory on a program folder of its own: the key-in rules of open
// and create with the files they write, a file of an earlier run taken and never written over,
// the full directory, the read-in copy rules, the search's wrap and delete.
#include "controllers/fanuc0im/program/MillLibrary.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "nc/FanucMEnvironment.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using fanuc0im::CMillLibrary;

namespace {

class Host : public fanuc0im::IMillLibraryHost {
public:
    std::string keyIn;
    bool protect = false, running = false;
    std::vector<int> alarms;
    std::vector<std::pair<int, std::string>> reports;
    int boxes = 0, selections = 0;
    std::string KeyInText() const override { return keyIn; }
    bool ProgramProtected() const override { return protect; }
    bool Running() const override { return running; }
    void RaiseAlarm(int number) override { alarms.push_back(number); }
    void Report(int kind, const std::string& text, bool box) override {
        reports.push_back({kind, text});
        boxes += box ? 1 : 0;
    }
    void ProgramSelected() override { ++selections; }
    void ListChanged() override {}
};

class MillLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-milllib-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
        SetAppDirectory(m_dir);
        for (const char* key : {"NEWOFILE", "OPENOFILE", "NOOFILE", "OFILEEXIST", "INPUTOFILE"})
            g_LangFanucPages.SetValue("FILE", key, std::string(key) + " O%04d");
        g_LangFanucPages.SetValue("FILE", "NOPRGSPACE", "Program directory full.");
        g_WorkFilePath.clear();
    }
    void TearDown() override {
        SetAppDirectory("");
        g_LangFanucPages.Reset();
        g_WorkFilePath.clear();
        fs::remove_all(m_dir);
    }
    std::string File(int number) const {
        std::string data;
        kt::ReadWholeFile(CMillLibrary::ProgramFile(number), data);
        return data;
    }
    int Open(const std::string& keyIn, int openExisting, int createMissing) {
        host.keyIn = keyIn;
        return library.OpenOrCreateProgram(openExisting, createMissing);
    }
    std::string m_dir;
    CStateParams state;
    Host host;
    CMillLibrary library{[this] { return &state; }, host};
};

}  // namespace

TEST_F(MillLibraryTest, CreatingWritesTheNewProgramAndBadKeyInsAreRefused) {
    struct Case {
        const char* keyIn;
        int result;
        int alarm;  // 0 none
    };
    for (const Case& c : {Case{"O12;", 1, 0}, {"O0", 0, 74}, {"O10000", 0, 74}, {"O12A", 0, 74}, {"O;", 0, 0}, {"O", 0, 0}}) {
        host.alarms.clear();
        EXPECT_EQ(Open(c.keyIn, 1, 1), c.result) << c.keyIn;
        EXPECT_EQ(host.alarms, c.alarm ? std::vector<int>{c.alarm} : std::vector<int>{}) << c.keyIn;
    }
    EXPECT_EQ(File(12), "O0012\nN010\n%");
    EXPECT_EQ(g_WorkFilePath, CMillLibrary::ProgramFile(12));
    EXPECT_EQ(library.CurrentNumber(), 12);
    EXPECT_TRUE(fs::exists(m_dir + "/FANUC0iM/NC/O0012.cnc"));
    // The run's called programs come from the same file.
    EXPECT_EQ(FanucSlotProgramFile(state, 0), CMillLibrary::ProgramFile(12));
    // Without that file, the program table's entry at the slot's place only when it is O12.
    fs::remove(CMillLibrary::ProgramFile(12));
    state.m_programCount = 1;
    state.m_programNames[0] = "O0002", state.m_programPaths[0] = "nc/O0002.cnc";
    EXPECT_EQ(FanucSlotProgramFile(state, 0), "");
    state.m_programNames[0] = "O0012";
    EXPECT_EQ(FanucSlotProgramFile(state, 0), state.ProgramFilePath(0));
    state.m_programCount = 0;
    Open("O12;", 1, 1);
    EXPECT_EQ(Open("O13", 1, 1), 1);
    EXPECT_EQ(File(13), "O0013\n\n%");
    EXPECT_EQ(library.Count(), 2);
    EXPECT_EQ(library.CurrentIndex(), 1);
    EXPECT_EQ(host.reports.back().second, "NEWOFILE O0013");

    // A listed number: opened with (1, x), refused with 073 and no box with (0, 1).
    const int boxes = host.boxes;
    EXPECT_EQ(Open("O12", 0, 1), 0);
    EXPECT_EQ(host.alarms.back(), 73);
    EXPECT_EQ(host.boxes, boxes);
    EXPECT_EQ(Open("O12", 1, 0), 1);
    EXPECT_EQ(library.CurrentIndex(), 0);
    // A missing number without creating: NOOFILE in a box.
    EXPECT_EQ(Open("O14", 1, 0), 0);
    EXPECT_EQ(host.reports.back().second, "NOOFILE O0014");
    // Program protect creates nothing.
    host.protect = true;
    EXPECT_EQ(Open("O15", 1, 1), 0);
    EXPECT_EQ(library.Count(), 2);
}

TEST_F(MillLibraryTest, AFileOfAnEarlierRunIsTakenAndNeverWrittenOver) {
    fs::create_directories(m_dir + "/FANUC0iM/NC");
    kt::WriteWholeFile(m_dir + "/FANUC0iM/NC/O0020.cnc", "O0020\nG01X5\n%");
    EXPECT_EQ(Open("O20", 1, 1), 1);
    EXPECT_EQ(File(20), "O0020\nG01X5\n%");
    EXPECT_EQ(host.reports.back().second, "OPENOFILE O0020");
    // Reading into a number whose file is there: 073, the file stays.
    kt::WriteWholeFile(m_dir + "/FANUC0iM/NC/O0021.cnc", "O0021\nX1\n%");
    kt::WriteWholeFile(m_dir + "/outside.nc", "%\nO21\nG00X0\n%");
    host.keyIn.clear();
    EXPECT_EQ(library.ImportProgram(m_dir + "/outside.nc", 21), 0);
    EXPECT_EQ(host.alarms.back(), 73);
    EXPECT_EQ(File(21), "O0021\nX1\n%");
    EXPECT_EQ(library.Count(), 1);
    // A listed program whose file went is made anew on opening.
    fs::remove(m_dir + "/FANUC0iM/NC/O0020.cnc");
    EXPECT_EQ(Open("O20;", 1, 1), 1);
    EXPECT_EQ(File(20), "O0020\nN010\n%");
}

// A fresh installation's empty directory lists the program files its folder ships, in number
// order; other files are not programs of the directory, and a directory that lists programs
// takes nothing more.
TEST_F(MillLibraryTest, AnEmptyDirectoryListsTheProgramsOfItsFolder) {
    fs::create_directories(m_dir + "/FANUC0iM/NC");
    for (const char* name : {"O0012.cnc", "O0003.cnc", "O0000.cnc", "O00x1.cnc", "O12.cnc", "o0004.cnc", "O0005.nc1", "notes.txt"})
        kt::WriteWholeFile(m_dir + "/FANUC0iM/NC/" + name, "O1\n%");
    EXPECT_EQ(library.ListProgramFolder(), 2);
    EXPECT_EQ(std::vector<int>(state.m_fanucProgramNumbers.begin(), state.m_fanucProgramNumbers.begin() + 2), (std::vector<int>{3, 12}));
    EXPECT_TRUE(library.SelectCurrent());
    EXPECT_EQ(g_WorkFilePath, CMillLibrary::ProgramFile(3));
    kt::WriteWholeFile(CMillLibrary::ProgramFile(1), "O0001\n%");
    EXPECT_EQ(library.ListProgramFolder(), 0);
    EXPECT_EQ(library.Count(), 2);
}

TEST_F(MillLibraryTest, TheHundredAndFortyFifthProgramIsRefused) {
    for (int n = 1; n <= CMillLibrary::kSlots; ++n) ASSERT_EQ(Open("O" + std::to_string(n), 1, 1), 1);
    EXPECT_EQ(Open("O145", 1, 1), 0);
    EXPECT_EQ(host.alarms.back(), 70);
    EXPECT_EQ(host.reports.back().second, "Program directory full.");
    kt::WriteWholeFile(m_dir + "/outside.nc", "%\nO146\n%");
    host.keyIn.clear();
    EXPECT_EQ(library.ImportProgram(m_dir + "/outside.nc", 146), 0);
    EXPECT_EQ(library.Count(), CMillLibrary::kSlots);
    EXPECT_FALSE(fs::exists(CMillLibrary::ProgramFile(145)));
    EXPECT_FALSE(fs::exists(CMillLibrary::ProgramFile(146)));
}

TEST_F(MillLibraryTest, ImportCopiesTheRulesAndAlwaysEndsTheProgram) {
    struct Case {
        const char* source;
        const char* keyIn;
        int number, stored;
        const char* text;
    };
    const Case cases[] = {
        {"%\no5 (part)\ng01 x1", "", 7, 7, "O0007 (PART)\nG01 X1\n%"},
        {"%\nO5\n  g00 x0  \n\nM30\n%\n", "", 5, 5, "O5\nG00 X0\n\nM30\n%"},  // its own number stays
        {"O3\nG01\n%", "O8", 3, 8, "O0008\nG01\n%"},
        {"G01\n%", "", -1, 1, "G01\n%"},  // no number in the file: the lowest free one
    };
    for (const Case& c : cases) {
        kt::WriteWholeFile(m_dir + "/outside.nc", c.source);
        host.keyIn = c.keyIn;
        ASSERT_EQ(library.ImportProgram(m_dir + "/outside.nc", c.number), 1) << c.source;
        EXPECT_EQ(File(c.stored), c.text) << c.source;
        EXPECT_EQ(library.CurrentNumber(), c.stored);
        EXPECT_EQ(g_WorkFilePath, CMillLibrary::ProgramFile(c.stored));
        EXPECT_EQ(host.reports.back().second, "INPUTOFILE O" + std::string(4 - std::to_string(c.stored).size(), '0') + std::to_string(c.stored));
    }
    // A bad keyed-in number: 074; an unreadable source adds nothing.
    host.keyIn = "O5X";
    EXPECT_EQ(library.ImportProgram(m_dir + "/outside.nc", 9), 0);
    EXPECT_EQ(host.alarms.back(), 74);
    host.keyIn.clear();
    EXPECT_EQ(library.ImportProgram(m_dir + "/missing.nc", 9), 0);
    EXPECT_EQ(library.Count(), 4);
    EXPECT_FALSE(fs::exists(CMillLibrary::ProgramFile(9)));
}

TEST_F(MillLibraryTest, SearchWrapsAndDeleteTakesEntryAndFile) {
    for (const char* n : {"O1", "O2", "O3"}) Open(n, 1, 1);
    // The last is current: an empty search wraps to the first, then goes on.
    host.keyIn.clear();
    EXPECT_EQ(library.SearchProgram(), 1);
    EXPECT_EQ(library.CurrentNumber(), 1);
    EXPECT_EQ(library.SearchProgram(), 1);
    EXPECT_EQ(library.CurrentNumber(), 2);
    host.keyIn = "O3";
    EXPECT_EQ(library.SearchProgram(), 1);
    EXPECT_EQ(library.CurrentIndex(), 2);
    host.keyIn = "O9";
    EXPECT_EQ(library.SearchProgram(), 0);
    EXPECT_EQ(host.alarms.back(), 71);

    // Deleting an earlier entry: the current program keeps its place as it moves up.
    host.keyIn = "O1";
    EXPECT_EQ(library.DeleteProgram(), 1);
    EXPECT_EQ(library.Count(), 2);
    EXPECT_EQ(library.Number(0), 2);
    EXPECT_FALSE(fs::exists(CMillLibrary::ProgramFile(1)));
    EXPECT_EQ(library.CurrentIndex(), 1);
    EXPECT_EQ(library.CurrentNumber(), 3);
    // The current one: nothing is current any more.
    host.keyIn = "O3";
    const int selections = host.selections;
    EXPECT_EQ(library.DeleteProgram(), 1);
    EXPECT_EQ(library.CurrentNumber(), 0);
    EXPECT_TRUE(g_WorkFilePath.empty());
    EXPECT_EQ(host.selections, selections + 1);
    // An unknown number: 071; nothing while a cycle runs; other characters nothing.
    host.keyIn = "O7";
    EXPECT_EQ(library.DeleteProgram(), 0);
    EXPECT_EQ(host.alarms.back(), 71);
    host.keyIn = "O2";
    host.running = true;
    EXPECT_EQ(library.DeleteProgram(), 0);
    host.running = false;
    host.keyIn = "O2X";
    EXPECT_EQ(library.DeleteProgram(), 0);
    EXPECT_EQ(library.Count(), 1);
    EXPECT_TRUE(CMillLibrary::IsProgramNumberInput("O12;"));
    EXPECT_FALSE(CMillLibrary::IsProgramNumberInput("O;"));
    EXPECT_FALSE(CMillLibrary::IsProgramNumberInput("X12"));
}
