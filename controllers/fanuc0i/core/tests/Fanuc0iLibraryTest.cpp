// The FANUC 0i T program library in a data folder of its own: loading "prglib.lib", the key-in
// rules of open and create, sorted insertion, the O-number search, delete, the entry update and
// the directory's grid pages.
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Host : public IFanuc0iLibraryHost {
public:
    std::string keyIn;
    std::vector<int> alarms;
    std::vector<std::pair<int, std::string>> reports;
    int changes = 0;
    std::string KeyInText() const override { return keyIn; }
    void RaiseAlarm(int number) override { alarms.push_back(number); }
    void Report(int kind, const std::string& text, bool) override { reports.push_back({kind, text}); }
    void ProgramChanged() override { ++changes; }
};

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuclib-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
        fs::create_directories(m_dir + "/fanuc");
        SetAppDirectory(m_dir);
        g_LangMain.SetValue("FILE", "NEWOFILE", "Program O%04d created.");
        g_LangMain.SetValue("FILE", "OPENOFILE", "Program O%04d opened.");
        g_LangMain.SetValue("FILE", "NOOFILE", "Program O%04d does not exist.");
        g_LangMain.SetValue("FILE", "PRGLIBFULL", "The program directory is full.");
    }
    void TearDown() override {
        SetAppDirectory("");
        g_LangMain.Reset();
        fs::remove_all(m_dir);
    }
    std::string Read(const std::string& path) const {
        std::string data;
        kt::ReadWholeFile(path, data);
        return data;
    }
    int Create(const std::string& keyIn) {
        host.keyIn = keyIn;
        return library.OpenOrCreateProgram(true, true);
    }
    std::string m_dir;
    CStateParams state;
    Host host;
    CFanuc0iLibrary library{state, host};
};

TEST_F(LibraryTest, CreateWritesTheSkeletonInTheProgramFolder) {
    ASSERT_EQ(Create("O1;"), 1);
    // "fanuc" on disk and "FANUC" in the name are one folder.
    EXPECT_EQ(Read(m_dir + "/fanuc/O0001.cnc"), "O0001\nN010\n%");
    ASSERT_EQ(Create("O2"), 1);
    EXPECT_EQ(Read(m_dir + "/fanuc/O0002.cnc"), "O0002\n\n%");
    EXPECT_EQ(library.Count(), 2);
    EXPECT_EQ(library.CurrentNumber(), 2);
    EXPECT_EQ(library.Size(1), 8);
    EXPECT_EQ(library.MemoryUsed(), 12 + 8);
    EXPECT_EQ(host.reports.back().second, "Program O0002 created.");
}

TEST_F(LibraryTest, KeyInRulesOfOpenAndCreate) {
    const struct {
        const char* keyIn;
        int alarm;  // 0: nothing at all
    } cases[] = {{"O1A", 74}, {"O0", 74}, {"O10000", 74}, {"X1", 74}, {"O", 0}, {"O;", 0}, {"", 0}};
    for (const auto& c : cases) {
        host.alarms.clear();
        host.reports.clear();
        EXPECT_EQ(Create(c.keyIn), 0) << c.keyIn;
        EXPECT_EQ(host.alarms, c.alarm ? std::vector<int>{c.alarm} : std::vector<int>{}) << c.keyIn;
        EXPECT_TRUE(host.reports.empty()) << c.keyIn;
    }
    EXPECT_EQ(library.Count(), 0);
    EXPECT_TRUE(fs::is_empty(m_dir + "/fanuc"));
}

TEST_F(LibraryTest, CreateOnlyOnAnExistingNumberIsAlarm73AndOpenReportsIt) {
    ASSERT_EQ(Create("O1"), 1);
    host.keyIn = "O1";
    EXPECT_EQ(library.OpenOrCreateProgram(false, true), 0);
    EXPECT_EQ(host.alarms, std::vector<int>{73});
    EXPECT_EQ(library.Count(), 1);
    EXPECT_EQ(library.OpenOrCreateProgram(true, false), 1);
    EXPECT_EQ(host.reports.back().second, "Program O0001 opened.");
    host.keyIn = "O9";
    EXPECT_EQ(library.OpenOrCreateProgram(true, false), 0);
    EXPECT_EQ(host.reports.back(), (std::pair<int, std::string>{2, "Program O0009 does not exist."}));
}

TEST_F(LibraryTest, ANewProgramLandsInNumberOrderAndBecomesCurrent) {
    ASSERT_EQ(Create("O10"), 1);
    ASSERT_EQ(Create("O1"), 1);
    ASSERT_EQ(Create("O5"), 1);
    EXPECT_EQ(library.Number(0), 1);
    EXPECT_EQ(library.Number(1), 5);
    EXPECT_EQ(library.Number(2), 10);
    EXPECT_EQ(library.CurrentIndex(), 1);
    EXPECT_EQ(state.m_programPaths[1], m_dir + "/fanuc/O0005.cnc");
    EXPECT_EQ(library.Size(2), 8);
}

TEST_F(LibraryTest, AFullLibraryRefusesAndAppendsNothing) {
    state.m_fanucSlotCount = CFanuc0iLibrary::kSlots;
    for (int i = 0; i < CFanuc0iLibrary::kSlots; ++i) state.m_fanucProgramNumbers[size_t(i)] = i + 1;
    EXPECT_EQ(Create("O500"), 0);
    EXPECT_EQ(state.m_fanucSlotCount, CFanuc0iLibrary::kSlots);
    EXPECT_EQ(host.reports.back(), (std::pair<int, std::string>{1, "The program directory is full."}));
    EXPECT_FALSE(fs::exists(m_dir + "/fanuc/O0500.cnc"));
}

TEST_F(LibraryTest, SearchFindsANumberOrCyclesWithoutOne) {
    host.keyIn = "";
    EXPECT_EQ(library.SearchProgram(), 0);  // empty library
    ASSERT_EQ(Create("O1"), 1);
    ASSERT_EQ(Create("O2"), 1);
    ASSERT_EQ(Create("O3"), 1);
    host.keyIn = "O2";
    EXPECT_EQ(library.SearchProgram(), 1);
    EXPECT_EQ(library.CurrentNumber(), 2);
    host.keyIn = "";
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(library.SearchProgram(), 1);
        seen.push_back(library.CurrentNumber());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 3}));
    host.keyIn = "O7";
    EXPECT_EQ(library.SearchProgram(), 0);
    EXPECT_EQ(host.alarms, std::vector<int>{71});
    EXPECT_EQ(library.CurrentNumber(), 3);
}

// A deleted program leaves the library and the disk: its number can be given to a new program,
// where the entry and the file it kept answered alarm 073 for it.
TEST_F(LibraryTest, ADeletedProgramsNumberCanBeUsedAgain) {
    ASSERT_EQ(Create("O1"), 1);
    ASSERT_EQ(Create("O2;"), 1);
    const int changes = host.changes;
    host.keyIn = "O2";
    EXPECT_EQ(library.DeleteProgram(), 1);
    EXPECT_EQ(library.Count(), 1);
    EXPECT_EQ(library.Number(0), 1);
    EXPECT_EQ(library.CurrentIndex(), -1);
    EXPECT_FALSE(fs::exists(m_dir + "/fanuc/O0002.cnc"));
    EXPECT_EQ(host.changes, changes + 1);
    host.alarms.clear();
    ASSERT_EQ(Create("O2;"), 1);
    EXPECT_TRUE(host.alarms.empty());
    EXPECT_EQ(library.Count(), 2);
    EXPECT_EQ(library.CurrentNumber(), 2);
    // Another program deleted: the current one keeps its entry as the later ones move up.
    host.keyIn = "O1";
    EXPECT_EQ(library.DeleteProgram(), 1);
    EXPECT_EQ(library.CurrentNumber(), 2);
    EXPECT_TRUE(fs::exists(m_dir + "/fanuc/O0002.cnc"));
}

// A typed number beyond any int names no program: wrapped, O4294967298 deleted program 2.
TEST_F(LibraryTest, DeletingANumberBeyondAnIntDeletesNoProgram) {
    ASSERT_EQ(Create("O2;"), 1);
    const int size = library.Size(0);
    host.keyIn = "O4294967298";
    library.DeleteProgram();
    EXPECT_EQ(library.Size(0), size);
}

TEST_F(LibraryTest, UpdateTakesSizeAndCommentOfTheEditedProgram) {
    ASSERT_EQ(Create("O1"), 1);
    ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/O0001.cnc", "O0001(SHAFT)\nG00X42.Z2.\n%"));
    library.UpdateCurrentEntry("O0001(SHAFT)\nG00X42.Z2.\n%");
    EXPECT_EQ(library.Comment(0), "(SHAFT)");
    EXPECT_EQ(library.Size(0), 25);
    library.UpdateCurrentEntry("O0001(" + std::string(600, 'A') + ")\n");
    EXPECT_EQ(library.Comment(0).size(), 511u);
    library.UpdateCurrentEntry("O0001\n");
    EXPECT_EQ(library.Comment(0), "");
}

TEST_F(LibraryTest, LoadFillsTheLibraryFromItsListAndTheFiles) {
    state.m_programPaths[0] = "kept";
    EXPECT_FALSE(CFanuc0iLibrary::Load(state));  // no list: the slots stay
    EXPECT_EQ(state.m_programPaths[0], "kept");
    ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/O0002.cnc", "O0002\n%"));
    ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/O0001.cnc", "O0001(A)\n%"));
    // Stored names are not trusted: every entry is its number's own file in the program folder.
    ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/prglib.lib",
                                   "2\r\nFANUC\\O0002.cnc\r\n1\n/etc/passwd#(A)\n0\nX\n2\nAGAIN\nabc\nY\n"));
    ASSERT_TRUE(CFanuc0iLibrary::Load(state));
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(library.Number(0), 1);
    EXPECT_EQ(state.m_programPaths[0], m_dir + "/fanuc/O0001.cnc");
    EXPECT_EQ(library.Comment(0), "(A)");
    EXPECT_EQ(library.Size(0), 10);
    EXPECT_EQ(library.UpdateTime(0).size(), 16u);
    EXPECT_EQ(library.Number(1), 2);
    EXPECT_EQ(library.Size(1), 7);
    // Saved and loaded again, the library stays the same.
    EXPECT_TRUE(state.SaveFanucLibrary());
    CStateParams again;
    ASSERT_TRUE(CFanuc0iLibrary::Load(again));
    EXPECT_EQ(again.m_fanucSlotCount, 2);
    EXPECT_EQ(again.m_fanucSlotColumns[0].comment, "(A)");
}

// A fresh installation's empty library lists the program files its folder ships, in number
// order with the comments their texts head; other files are no programs of the library, and a
// library that lists programs takes nothing more.
TEST_F(LibraryTest, AnEmptyLibraryListsTheProgramsOfItsFolder) {
    for (const char* name : {"O0012.cnc", "O0003.cnc", "O0000.cnc", "O00x1.cnc", "O12.cnc", "o0004.cnc", "O0005.nc1", "notes.txt"})
        ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/" + name, "O1\n%"));
    ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/O0003.cnc", "O0003(SHAFT)\nG00X42.\n%"));
    EXPECT_EQ(library.ListProgramFolder(), 2);
    EXPECT_EQ(std::vector<int>(state.m_fanucProgramNumbers.begin(), state.m_fanucProgramNumbers.begin() + 2), (std::vector<int>{3, 12}));
    EXPECT_EQ(library.Path(0), m_dir + "/fanuc/O0003.cnc");
    EXPECT_EQ(library.Comment(0), "(SHAFT)");
    EXPECT_EQ(library.Size(1), 4);
    EXPECT_EQ(library.CurrentIndex(), -1);
    ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/O0001.cnc", "O0001\n%"));
    EXPECT_EQ(library.ListProgramFolder(), 0);
    EXPECT_EQ(library.Count(), 2);
}

// A folder of programs larger than the program memory lists those that fit in number order; the
// memory is never counted past its size, so a later read-in is still held to what is free.
TEST_F(LibraryTest, AFolderListedIntoAnEmptyLibraryFillsTheMemoryAndNoMore) {
    const std::string large(size_t(CFanuc0iLibrary::kMemory / 2 - 10), 'G');
    for (const char* name : {"O0001.cnc", "O0002.cnc", "O0003.cnc"}) ASSERT_TRUE(kt::WriteWholeFile(m_dir + "/fanuc/" + name, large));
    EXPECT_EQ(library.ListProgramFolder(), 2);
    EXPECT_LE(library.MemoryUsed(), CFanuc0iLibrary::kMemory);
    EXPECT_EQ(library.FindNumber(3), -1);
}

TEST_F(LibraryTest, GridPagesHold42EntriesAndNeverReadPastTheSlots) {
    state.m_fanucSlotCount = CFanuc0iLibrary::kSlots;
    for (int i = 0; i < CFanuc0iLibrary::kSlots; ++i) state.m_fanucProgramNumbers[size_t(i)] = i + 1;
    EXPECT_EQ(library.GridPageCount(), 4);
    EXPECT_EQ(library.GridCell(1, 0, 0), "O0043");  // entry 42
    EXPECT_EQ(library.GridCell(3, 2, 5), "O0144");
    EXPECT_EQ(library.GridCell(3, 3, 0), "      ");
    EXPECT_EQ(library.GridCell(3, 6, 5), "      ");
}

}  // namespace
