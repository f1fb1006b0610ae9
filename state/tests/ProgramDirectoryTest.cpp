// The program directory: the name rules, programs created, renamed, copied, deleted and listed on
// disk, paths that would leave the program folder, and sub-program call recognition.
#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"
#include "state/SpecialGCode.h"
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* name;
    ProgramNameError error;
};

TEST(ProgramNameRules, Table) {
    const NameCase cases[] = {
        {"ABC", ProgramNameError::None},
        {"abc", ProgramNameError::BadStart},
        {"AB.mpf", ProgramNameError::None},
        {"L12.SPF", ProgramNameError::None},
        {"L.SPF", ProgramNameError::None},
        {"AB.SPF", ProgramNameError::None},
        {"LA.MPF", ProgramNameError::None},
        {"L12A.SPF", ProgramNameError::SubprogramNotInt},
        {"LA.SPF", ProgramNameError::SubprogramNotInt},
        {"L1.MPF", ProgramNameError::BadStart},
        {"A1", ProgramNameError::BadStart},
        {"ABCDEFGHI.MPF", ProgramNameError::TooLong},
        {"ABCDEFGH.MPF", ProgramNameError::None},
        {"AB C.MPF", ProgramNameError::BadCharacter},
        {".MPF", ProgramNameError::EmptyBase},
        {"ABC.TXT", ProgramNameError::BadExtension},
        {"ABC.MPF.X", ProgramNameError::BadExtension},
        // Names that could reach outside the program folder, or that no file name may hold.
        {"AB/CD", ProgramNameError::BadCharacter},
        {"AB\\CD.MPF", ProgramNameError::BadCharacter},
        {"..", ProgramNameError::BadExtension},
        {"../AB.MPF", ProgramNameError::BadExtension},
        {"AB..MPF", ProgramNameError::BadExtension},
        {"/AB", ProgramNameError::BadCharacter},
        {"AB:C", ProgramNameError::BadCharacter},
        {"AB*", ProgramNameError::BadCharacter},
        {"AB\"", ProgramNameError::BadCharacter},
        {"AB\tC", ProgramNameError::BadCharacter},
        {"AB\xB1\xED", ProgramNameError::BadCharacter},
    };
    for (const NameCase& c : cases) EXPECT_EQ(CheckProgramName(c.name), c.error) << c.name;
}

TEST(SpecialGCodeNames, ExactNamesOnly) {
    EXPECT_EQ(FindSpecialGCode("G02.2"), 0);
    EXPECT_EQ(FindSpecialGCode("G107"), 35);
    EXPECT_EQ(FindSpecialGCode("G161"), 37);
    for (const char* word : {"G2.2", "G100", "g107", "G02.2 ", ""}) EXPECT_EQ(FindSpecialGCode(word), -1) << word;
}

class FakeBuffer : public IProgramBuffer {
public:
    std::string GetText() const override { return text; }
    int GetLength() const override { return int(text.size()); }
    std::string text;
};

int g_checks = 0;
int CountCheck() {
    ++g_checks;
    return 1;
}

class ProgramDirectoryTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        g_checks = 0;
        SetCheckNcFileHook(&CountCheck);
    }
    void TearDown() override {
        SetCheckNcFileHook(nullptr);
        SetProgramBuffer(nullptr);
        g_WorkFilePath.clear();
        StateFixture::TearDown();
    }
    static std::string Lang(const char* key) { return g_LangMain.GetValueNoMark("Siemens802C", key); }
    bool Exists(const std::string& rel) { return std::filesystem::exists(InBin(rel)); }
};

TEST_F(ProgramDirectoryTest, CreateRenameCopyDeleteOnDisk) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("ABC", message), 1);
    ASSERT_EQ(s.NewProgram("L12.SPF", message), 1);
    EXPECT_TRUE(Exists("802sem/NC/ABC.MPF"));
    EXPECT_TRUE(Exists("802sem/NC/L12.SPF"));
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_EQ(s.m_programNames[0], "ABC.MPF");

    EXPECT_EQ(s.NewProgram("ABC.mpf", message), 0);
    EXPECT_EQ(message, Lang("ERRPRGEXIST"));
    EXPECT_EQ(s.NewProgram("AB/CD", message), 0);
    EXPECT_EQ(message, Lang("ERRPRGBLKCHAR"));
    EXPECT_EQ(s.m_programCount, 2);

    Write(InBin("802sem/NC/ABC.MPF"), "G0 X1\r\nM30");
    ASSERT_EQ(s.CopyProgram(0, "COPY", message), 1);
    EXPECT_EQ(message, Lang("LABELCOPYFILE") + " ABC.MPF " + Lang("LABELAS") + " COPY.MPF");
    EXPECT_EQ(Read(InBin("802sem/NC/COPY.MPF")), "G0 X1\nM30\n");
    EXPECT_EQ(s.m_programPaths[2], "802sem\\NC\\COPY.MPF");

    ASSERT_EQ(s.RenameProgram(2, "NEWNAME", message), 1);
    EXPECT_EQ(s.m_programNames[2], "NEWNAME.MPF");
    EXPECT_TRUE(Exists("802sem/NC/COPY.MPF"));  // only the entry's name changes
    EXPECT_EQ(s.RenameProgram(3, "XY", message), 0);
    EXPECT_EQ(message, Lang("ERRSELECTPRG"));

    ASSERT_EQ(s.DeleteProgram(0, message), 1);
    EXPECT_FALSE(Exists("802sem/NC/ABC.MPF"));
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_EQ(s.m_programNames[0], "L12.SPF");
    EXPECT_EQ(s.m_programNames[1], "NEWNAME.MPF");
    EXPECT_TRUE(s.m_programNames[2].empty());
    EXPECT_TRUE(s.m_programPaths[2].empty());

    // The listing survives a restart through the directory file.
    ASSERT_TRUE(s.SaveProgramDirectory());
    CStateParams t;
    t.ReloadControllerData("802sem");
    ASSERT_EQ(t.m_programCount, 2);
    EXPECT_EQ(t.m_programNames[1], "NEWNAME.MPF");
    EXPECT_EQ(t.SelectProgramByIndex(1), 1);
    EXPECT_EQ(g_WorkFilePath, kt::ResolvePath(InBin("802sem/NC/COPY.MPF")));
}

// A new program whose file cannot be made is refused and listed nowhere, so the same name can be
// given again once the folder takes files.
TEST_F(ProgramDirectoryTest, ANewProgramWithoutItsFileIsNotListed) {
    CStateParams s;
    s.ReloadControllerData("802sem");
    Write(InBin("802sem/NC"), "a file where the program folder belongs");
    std::string message;
    EXPECT_EQ(s.NewProgram("ABC", message), 0);
    EXPECT_EQ(message, Lang("ERRNEWPRG"));
    EXPECT_EQ(s.m_programCount, 0);
    CStateParams t;
    t.ReloadControllerData("802sem");
    EXPECT_EQ(t.m_programCount, 0);

    std::filesystem::remove(InBin("802sem/NC"));
    ASSERT_EQ(s.NewProgram("ABC", message), 1) << message;
    EXPECT_TRUE(Exists("802sem/NC/ABC.MPF"));
    EXPECT_EQ(s.m_programCount, 1);
}

// A program folder that moves (another install path, a copied classroom image) keeps the
// programs made with New.
TEST_F(ProgramDirectoryTest, ANewProgramIsFoundAfterTheProgramFolderMoves) {
    {
        CStateParams s;
        s.ReloadControllerData("802sem");
        std::string message;
        ASSERT_EQ(s.NewProgram("ABC", message), 1) << message;
        EXPECT_EQ(s.m_programPaths[0], "802sem\\NC\\ABC.MPF");
        // Opening and saving it name its file in full: the entry keeps its form.
        ASSERT_EQ(s.SelectProgramByIndex(0), 1);
        EXPECT_EQ(s.SetSelectedProgramPath(InBin("802sem/NC/ABC.MPF")), 1);
        EXPECT_EQ(s.m_programPaths[0], "802sem\\NC\\ABC.MPF");
    }
    const std::string moved = m_root + "/moved";
    std::filesystem::rename(Bin(), moved);
    SetAppDirectory(moved);
    CStateParams t;
    t.ReloadControllerData("802sem");
    ASSERT_EQ(t.m_programCount, 1);
    EXPECT_EQ(t.ProgramFilePath(0), moved + "/802sem/NC/ABC.MPF");
}

// A killed KTMAC never runs the destructor: the directory on disk must already hold each change.
TEST_F(ProgramDirectoryTest, EveryChangeReachesTheDirectoryFileAtOnce) {
    auto listed = [this]() {
        std::string names;
        CStateParams t;
        t.ReloadControllerData("802sem");
        for (int i = 0; i < t.m_programCount; ++i) names += t.m_programNames[size_t(i)] + " ";
        return names;
    };
    CStateParams s;
    s.ReloadControllerData("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("ABC", message), 1);
    EXPECT_EQ(listed(), "ABC.MPF ");
    ASSERT_EQ(s.CopyProgram(0, "COPY", message), 1);
    EXPECT_EQ(listed(), "ABC.MPF COPY.MPF ");
    ASSERT_EQ(s.RenameProgram(1, "NEWNAME", message), 1);
    EXPECT_EQ(listed(), "ABC.MPF NEWNAME.MPF ");
    ASSERT_EQ(s.RenameProgramAndFile(0, "XYZ", message), 1);
    EXPECT_EQ(listed(), "XYZ.MPF NEWNAME.MPF ");
    ASSERT_EQ(s.DeleteProgram(0, message), 1);
    EXPECT_EQ(listed(), "NEWNAME.MPF ");
    s.DeleteAllPrograms();
    EXPECT_EQ(listed(), "");
}

TEST_F(ProgramDirectoryTest, PathsOutsideTheProgramFolderAreNeverTouched) {
    Write(m_root + "/outside.txt", "keep");
    CStateParams s;
    s.SetControllerFolder("802sem");
    s.m_programCount = 2;
    s.m_programNames[0] = "EVIL.MPF";
    s.m_programPaths[0] = "..\\outside.txt";
    s.m_programNames[1] = "ABS.MPF";
    s.m_programPaths[1] = m_root + "/missing.MPF";
    std::string message;
    EXPECT_EQ(s.CopyProgram(0, "COPY", message), 0);
    EXPECT_FALSE(Exists("802sem/NC/COPY.MPF"));
    EXPECT_EQ(s.SelectProgramByIndex(1), 0);
    EXPECT_FALSE(std::filesystem::exists(m_root + "/missing.MPF"));
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_EQ(s.m_selectedProgram, -1);
    // Deleting such an entry takes it off the list and leaves the file alone.
    EXPECT_EQ(s.DeleteProgram(0, message), 1);
    EXPECT_EQ(Read(m_root + "/outside.txt"), "keep");
    EXPECT_EQ(s.m_programCount, 1);
    EXPECT_EQ(s.m_programNames[0], "ABS.MPF");
}

// Every way of selecting is saved, and the next start selects the same entry again.
TEST_F(ProgramDirectoryTest, TheSelectionSurvivesARestart) {
    std::string message;
    WriteConfig("[GENERAL]\r\nLASTOINDEX=0\r\n");
    {
        CStateParams s;
        s.ReloadControllerData("802sem");
        for (const char* name : {"A", "B", "C"}) ASSERT_EQ(s.NewProgram(name, message), 1);
        ASSERT_TRUE(s.SaveProgramDirectory());
        ASSERT_EQ(s.SelectProgramByIndex(0), 1);
        ASSERT_EQ(s.FindProgram(s.m_programPaths[2]), 1);
        ASSERT_TRUE(s.WriteControllerConfig());
    }
    {
        CStateParams s;
        s.ReloadControllerData("802sem");
        EXPECT_EQ(s.m_selectedProgram, 2);
        s.m_selectedProgram = -1;
        ASSERT_EQ(s.SetSelectedProgramPath(s.m_programPaths[1]), 1);
        ASSERT_TRUE(s.WriteControllerConfig());
    }
    CStateParams s;
    s.ReloadControllerData("802sem");
    EXPECT_EQ(s.m_selectedProgram, 1);
}

// A tool entered on the SINUMERIK survives a switch to another controller and back.
TEST_F(ProgramDirectoryTest, SwitchingControllersKeepsTheToolTableOfTheOneLeft) {
    std::filesystem::create_directories(InBin("fanuc0it"));
    std::filesystem::create_directories(InBin("802sem"));
    CStateParams s;
    s.ReloadControllerData("802sem");
    ASSERT_TRUE(s.SaveSiemensOffsets());  // the table on disk as the program last left it
    std::string message;
    ASSERT_EQ(s.m_siemensOffsets.AddTool(7, 120, message), 1) << message;
    const int tools = s.m_siemensOffsets.GetToolCount();
    s.ReloadControllerData("fanuc0it");
    s.ReloadControllerData("802sem");
    EXPECT_EQ(s.m_siemensOffsets.GetToolCount(), tools);
}

// A SINUMERIK placed by a lab's system device, not by the main window's list, reads its directory
// over the slots of the FANUC lathe shown before: the lathe came back on DEMO1.MPF.
TEST_F(ProgramDirectoryTest, ASinumerikPlacedAnywhereLeavesTheFanucSlotsToTheirUnit) {
    std::filesystem::create_directories(InBin("fanuc0it"));
    std::filesystem::create_directories(InBin("802sem"));
    Write(InBin("802sem/prglib.lib"), "DEMO1.MPF\r\n802sem/DEMO1.MPF\r\n");
    CStateParams s;
    s.ReloadControllerData("fanuc0it");
    s.TakeFanucTurn(CStateParams::FanucUnit::Lathe);
    s.m_fanucSlotCount = 1;
    s.m_fanucProgramNumbers[0] = 1;
    s.m_programPaths[0] = "fanuc0it/O0001.cnc";
    s.ReloadControllerData("802sem");
    EXPECT_EQ(s.m_programPaths[0], "802sem/DEMO1.MPF");
    EXPECT_EQ(s.m_fanucSlotCount, 0);
    s.TakeFanucTurn(CStateParams::FanucUnit::Lathe);
    EXPECT_EQ(s.m_programPaths[0], "fanuc0it/O0001.cnc");
    EXPECT_EQ(s.m_fanucSlotCount, 1);
    EXPECT_EQ(s.m_fanucProgramNumbers[0], 1);
}

TEST_F(ProgramDirectoryTest, PlacingAControllerKeepsTheControllerJustChosen) {
    WriteConfig("[GENERAL]\r\nCONTROL=0\r\nPANEL=0\r\nUNITSYSTEM=1\r\n");
    CStateParams s;
    const int saved = g_ControlVariant;
    g_ControlVariant = 3;  // the SINUMERIK 802S chosen in the main window's list
    s.m_panelSelection = 3;
    s.ReloadControllerData("802sem");
    EXPECT_EQ(g_ControlVariant, 3);
    EXPECT_EQ(s.m_panelSelection, 3);
    EXPECT_EQ(s.m_unitSystem, 1);  // the rest of the configuration is read
    g_ControlVariant = saved;
}

TEST_F(ProgramDirectoryTest, CopyRefusesFilesThatAreNotProgramText) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("BIN", message), 1);
    ASSERT_EQ(s.NewProgram("BIG", message), 1);
    Write(InBin("802sem/NC/BIN.MPF"), std::string("G0\0X1", 5));
    Write(InBin("802sem/NC/BIG.MPF"), std::string(size_t(CStateParams::kProgramStoreSize) + 1, 'G'));
    EXPECT_EQ(s.CopyProgram(0, "CA", message), 0);
    EXPECT_EQ(message, Lang("ERRPRGNOTTEXT"));
    EXPECT_EQ(s.CopyProgram(1, "CB", message), 0);
    EXPECT_EQ(message, Lang("ERRPRGTOOLARGE"));
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_FALSE(Exists("802sem/NC/CA.MPF"));
    EXPECT_FALSE(Exists("802sem/NC/CB.MPF"));
}

TEST_F(ProgramDirectoryTest, SelectionAndTheWorkFile) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("MAIN", message), 1);
    ASSERT_EQ(s.NewProgram("L5.SPF", message), 1);
    EXPECT_EQ(s.SelectProgramByIndex(2), 0);
    EXPECT_EQ(s.m_mainProgram, -1);
    EXPECT_EQ(g_checks, 0);

    std::filesystem::remove(InBin("802sem/NC/MAIN.MPF"));
    ASSERT_EQ(s.SelectProgramByIndex(0), 1);
    EXPECT_TRUE(Exists("802sem/NC/MAIN.MPF"));  // recreated empty
    EXPECT_EQ(s.m_mainProgram, 0);
    EXPECT_EQ(s.m_currentRunProgram, 0);
    EXPECT_EQ(s.GetCurrentProgramName(), "MAIN.MPF");
    EXPECT_EQ(g_checks, 1);
    ASSERT_EQ(s.SelectProgramByIndex(1), 1);
    EXPECT_EQ(s.m_mainProgram, -1);
    EXPECT_EQ(s.m_currentRunProgram, 0);

    // Without a program buffer the work file is left alone.
    Write(g_WorkFilePath, "M30\n");
    EXPECT_FALSE(s.SaveWorkFile());
    EXPECT_EQ(Read(g_WorkFilePath), "M30\n");
    FakeBuffer buffer;
    buffer.text = "G1 X5\n";
    SetProgramBuffer(&buffer);
    EXPECT_TRUE(s.SaveWorkFile());
    EXPECT_EQ(Read(g_WorkFilePath), "G1 X5\n");

    EXPECT_EQ(s.FindProgram(InBin("802sem/NC/OTHER.MPF")), 0);
    EXPECT_EQ(s.FindProgram(" " + InBin("802sem/NC/main.mpf") + " "), 1);
    EXPECT_EQ(s.m_selectedProgram, 0);
    EXPECT_EQ(s.m_mainProgram, 0);
}

TEST_F(ProgramDirectoryTest, FullDirectoryRefusesNewPrograms) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    s.m_programCount = CStateParams::kPrograms;
    std::string message;
    EXPECT_EQ(s.NewProgram("ABC", message), 0);
    EXPECT_EQ(message, Lang("ERRPRGLISTFULL"));
    EXPECT_FALSE(Exists("802sem/NC/ABC.MPF"));
}

TEST_F(ProgramDirectoryTest, SubprogramCalls) {
    CStateParams s;
    s.m_programCount = 3;
    s.m_programNames[0] = "MAIN.MPF";
    s.m_programNames[1] = "L12.SPF";
    s.m_programNames[2] = "ABC.SPF";
    struct Case {
        const char* block;
        int result;
        int index;
        int repeat;
    };
    const Case cases[] = {
        {"N10", 0, -1, 1},     {"L12P0", 0, -1, 0}, {"N5L12P101", 0, -1, 101}, {"l12", 1, 1, 1},
        {"N20 L12 P3", 1, 1, 3}, {"ABC", 1, 2, 1}, {"NX", 0, -1, 1},           {"", 0, -1, 1},
        {"L13", 0, -1, 1},     {"MAIN", 0, -1, 1},
    };
    for (const Case& c : cases) {
        int index = -1, repeat = 0;
        std::string name;
        EXPECT_EQ(s.FindSubprogramCall(c.block, index, name, repeat), c.result) << c.block;
        EXPECT_EQ(index, c.index) << c.block;
        EXPECT_EQ(repeat, c.repeat) << c.block;
    }
    EXPECT_EQ(s.IsInList200(1), 1);
    EXPECT_EQ(s.IsInList200(2), 1);
    EXPECT_EQ(s.m_calledSubprograms[2], -1);  // L12 was recorded once
    s.ClearSubprogramList();
    EXPECT_EQ(s.IsInList200(1), 0);

    int index = -1;
    std::string message;
    EXPECT_EQ(s.FindSubprogramByCounterName("abc.spf", index, message), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(s.FindSubprogramByCounterName("XY", index, message), 0);
    EXPECT_EQ(message, "Sub-program XY does not exist.");
}

TEST_F(ProgramDirectoryTest, RenamingWithTheFileKeepsListAndDiskInStep) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("ABC", message), 1);
    ASSERT_EQ(s.NewProgram("XY", message), 1);
    Write(InBin("802sem/NC/ABC.MPF"), "G0 X1\n");
    ASSERT_EQ(s.SelectProgramByIndex(0), 1);
    const std::string before = g_WorkFilePath;

    ASSERT_EQ(s.RenameProgramAndFile(0, "PART", message), 1);
    EXPECT_EQ(s.m_programNames[0], "PART.MPF");
    EXPECT_FALSE(Exists("802sem/NC/ABC.MPF"));
    EXPECT_EQ(Read(InBin("802sem/NC/PART.MPF")), "G0 X1\n");
    EXPECT_EQ(s.ProgramFilePath(0), g_WorkFilePath);  // the open program follows its file
    EXPECT_NE(g_WorkFilePath, before);

    // Taken names, in the list or on disk, and bad names change nothing.
    Write(InBin("802sem/NC/OLD.MPF"), "keep");
    const struct {
        const char* name;
        const char* key;
    } refused[] = {{"XY", "ERRPRGEXIST"}, {"xy", "ERRBEG2CHAR"}, {"OLD", "ERRPRGEXIST"}, {"A/B", "ERRPRGBLKCHAR"}};
    for (const auto& r : refused) {
        EXPECT_EQ(s.RenameProgramAndFile(0, r.name, message), 0) << r.name;
        EXPECT_EQ(message, Lang(r.key)) << r.name;
    }
    EXPECT_EQ(s.m_programNames[0], "PART.MPF");
    EXPECT_TRUE(Exists("802sem/NC/PART.MPF"));
    EXPECT_EQ(Read(InBin("802sem/NC/OLD.MPF")), "keep");
    EXPECT_EQ(s.RenameProgramAndFile(5, "ZZ", message), 0);
    EXPECT_EQ(message, Lang("ERRSELECTPRG"));
}

}  // namespace

TEST_F(ProgramDirectoryTest, AProjectFindsTheShippedEntriesNamedRelativeToTheProgramFolder) {
    Write(InBin("802sem/prglib.lib"), "DEMO1.MPF\n802sem\\NC\\DEMO1.MPF\nL10.SPF\n802sem\\NC\\L10.SPF\n");
    CStateParams s;
    s.ReloadControllerData("802sem");
    ASSERT_EQ(s.m_programCount, 2);
    // The project's full path, in another case, finds the shipped entry and makes it the main one.
    EXPECT_EQ(s.FindProgram(InBin("802sem/nc/demo1.mpf")), 1);
    EXPECT_EQ(s.m_selectedProgram, 0);
    EXPECT_EQ(s.m_mainProgram, 0);
    EXPECT_EQ(s.FindProgram(InBin("nc/DEMO1.MPF")), 0);
    s.m_selectedProgram = -1;
    EXPECT_EQ(s.SetSelectedProgramPath(InBin("802sem/NC/L10.SPF")), 1);
    EXPECT_EQ(s.m_selectedProgram, 1);
    // The stored entries keep their own spelling.
    EXPECT_EQ(s.m_programPaths[0], "802sem\\NC\\DEMO1.MPF");
}

// A file the directory did not name gets an entry named as the others are, BASE.MPF or BASE.SPF,
// so that the list shows a name and a type and selecting it runs it as a main program.
TEST_F(ProgramDirectoryTest, AnAddedProgramFileIsNamedAsTheDirectoryNamesItsPrograms) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"work/job.nc", "JOB.MPF"},
        {"work/MYJOB.MPF", "MYJOB.MPF"},
        {"work/l12.spf", "L12.SPF"},
        {"work/part2.cnc", "PART2.MPF"},
        {"work/noextension", "NOEXTENS.MPF"},
        {"work/longername.txt", "LONGERNA.MPF"},
        {"work/two.dots.spf", "TWO.MPF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CStateParams s;
        s.SetControllerFolder("802sem");
        ASSERT_EQ(s.AddProgramFile(InBin(c.file)), 1);
        ASSERT_EQ(s.m_programCount, 1);
        EXPECT_EQ(s.m_programNames[0], c.name);
        EXPECT_EQ(s.m_selectedProgram, 0);
        EXPECT_EQ(s.SelectProgramByIndex(0), 1);
        EXPECT_EQ(s.m_mainProgram, EndsWithNoCase(c.name, "MPF") ? 0 : -1);
    }
}

// A file whose name an entry already holds gets one no entry holds, in the same form: two entries
// of one name, and a choice by that name would find only one of the two programs.
TEST_F(ProgramDirectoryTest, AnAddedProgramFileTakesANameNoEntryHolds) {
    const struct {
        const char* file;
        std::vector<const char*> held;
        const char* name;
    } cases[] = {
        {"work/demo1.mpf", {"DEMO1"}, "DEMO11.MPF"},
        {"work/job.nc", {"JOB", "JOB1"}, "JOB2.MPF"},
        {"work/longername.txt", {"LONGERNA"}, "LONGERN1.MPF"},
        {"work/l12.spf", {"L12.SPF"}, "L121.SPF"},
        {"work/free.nc", {"JOB"}, "FREE.MPF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CStateParams s;
        s.SetControllerFolder("802sem");
        std::string message;
        for (const char* name : c.held) ASSERT_EQ(s.NewProgram(name, message), 1) << message;
        const int held = s.m_programCount;
        const std::string firstPath = s.m_programPaths[0], firstName = s.m_programNames[0];
        ASSERT_EQ(s.AddProgramFile(InBin(c.file)), 1);
        ASSERT_EQ(s.m_programCount, held + 1);
        EXPECT_EQ(s.m_programNames[size_t(held)], c.name);
        EXPECT_EQ(CheckProgramName(c.name), ProgramNameError::None);
        EXPECT_EQ(s.m_selectedProgram, held);
        EXPECT_EQ(s.m_programNames[0], firstName);
        EXPECT_EQ(s.m_programPaths[0], firstPath);
        // Saved there again, the file keeps its one entry.
        ASSERT_EQ(s.AddProgramFile(InBin(c.file)), 1);
        EXPECT_EQ(s.m_programCount, held + 1);
    }
}

// The directory serves only files inside the program folder, so a program file from elsewhere is
// listed as a copy taken into the NC folder under its entry's name: selecting and opening it read
// the copy, and no file, the outside one, an entry's or an unlisted one, is written over.
TEST_F(ProgramDirectoryTest, AProgramFileOutsideTheFolderIsListedAsACopyItCanSelect) {
    enum class Taken { Added, BySelectedEntry };
    const struct {
        const char* name;
        Taken taken;
        const char* unlisted;  // a file of the NC folder no entry names
        const char* entry;
        const char* copy;
    } cases[] = {
        {"none selected", Taken::Added, nullptr, "PART.MPF", "PART.MPF"},
        {"a file of that name lies there", Taken::Added, "PART.MPF", "PART1.MPF", "PART1.MPF"},
        {"selected entry", Taken::BySelectedEntry, nullptr, "AA.MPF", "PART.MPF"},
        {"selected entry, the name's file there", Taken::BySelectedEntry, "PART.MPF", "AA.MPF", "PART1.MPF"},
    };
    const std::string outside = m_root + "/home/work/part.mpf";
    Write(outside, "G0 X20\nM02\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(InBin("802sem"));
        CStateParams s;
        s.SetControllerFolder("802sem");
        std::string message;
        ASSERT_EQ(s.NewProgram("AA", message), 1);
        Write(InBin("802sem/NC/AA.MPF"), "G0 X10\n");
        if (c.unlisted) Write(InBin(std::string("802sem/NC/") + c.unlisted), "mine");
        s.m_selectedProgram = c.taken == Taken::BySelectedEntry ? 0 : -1;
        if (c.taken == Taken::Added)
            ASSERT_EQ(s.AddProgramFile(outside), 1);
        else
            ASSERT_EQ(s.SetSelectedProgramPath(outside), 1);
        const int entry = c.taken == Taken::Added ? 1 : 0;
        ASSERT_EQ(s.m_programCount, c.taken == Taken::Added ? 2 : 1);
        EXPECT_EQ(s.m_selectedProgram, entry);
        EXPECT_EQ(s.m_programNames[size_t(entry)], c.entry);
        EXPECT_EQ(s.m_programPaths[size_t(entry)], std::string("802sem\\NC\\") + c.copy);
        EXPECT_EQ(s.ListedProgramFile(outside), InBin(std::string("802sem/NC/") + c.copy));
        ASSERT_EQ(s.SelectProgramByIndex(entry), 1);
        EXPECT_EQ(g_WorkFilePath, InBin(std::string("802sem/NC/") + c.copy));
        EXPECT_EQ(Read(g_WorkFilePath), "G0 X20\nM02\n");
        EXPECT_EQ(Read(outside), "G0 X20\nM02\n");
        EXPECT_EQ(Read(InBin("802sem/NC/AA.MPF")), "G0 X10\n");
        if (c.unlisted) {
            EXPECT_EQ(Read(InBin(std::string("802sem/NC/") + c.unlisted)), "mine");
        }
        // The directory file names the copy: read again, the entry still leads to it.
        CStateParams again;
        again.ReloadControllerData("802sem");
        EXPECT_EQ(again.m_programPaths[size_t(entry)], s.m_programPaths[size_t(entry)]);
    }
    // A file that is no program text is not taken in, and the selected entry keeps its file.
    Write(outside, std::string("G0\0X1", 5));
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("BB", message), 1);
    const std::string kept = s.m_programPaths[0];
    s.m_selectedProgram = 0;
    EXPECT_EQ(s.SetSelectedProgramPath(outside), 0);
    EXPECT_EQ(s.m_programPaths[0], kept);
    s.m_selectedProgram = -1;
    EXPECT_EQ(s.AddProgramFile(outside), 0);
    EXPECT_EQ(s.m_programCount, 1);
}

TEST_F(ProgramDirectoryTest, DeletingAnEntryKeepsEverySelectionOnItsProgram) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    for (const char* name : {"AA", "L1.SPF", "BB", "CC"}) ASSERT_EQ(s.NewProgram(name, message), 1);
    ASSERT_EQ(s.SelectProgramByIndex(2), 1);  // BB.MPF: selected, main and run program
    ASSERT_EQ(s.DeleteProgram(0, message), 1);
    EXPECT_EQ(s.m_selectedProgram, 1);
    EXPECT_EQ(s.m_mainProgram, 1);
    EXPECT_EQ(s.m_currentRunProgram.load(), 1);
    EXPECT_EQ(s.GetCurrentProgramName(), "BB.MPF");
    // An entry behind the selection leaves it where it is; the selected one clears it.
    ASSERT_EQ(s.DeleteProgram(2, message), 1);
    EXPECT_EQ(s.m_mainProgram, 1);
    ASSERT_EQ(s.DeleteProgram(1, message), 1);
    EXPECT_EQ(s.m_selectedProgram, -1);
    EXPECT_EQ(s.m_mainProgram, -1);
    EXPECT_EQ(s.GetCurrentProgramName(), "");
}

TEST_F(ProgramDirectoryTest, DeleteAllEmptiesTheListAndItsFiles) {
    Write(m_root + "/outside.txt", "keep");
    CStateParams s;
    s.SetControllerFolder("802sem");
    std::string message;
    ASSERT_EQ(s.NewProgram("AA", message), 1);
    ASSERT_EQ(s.NewProgram("L2.SPF", message), 1);
    s.m_programNames[s.m_programCount] = "OUT.MPF";
    s.m_programPaths[s.m_programCount] = "../outside.txt";
    ++s.m_programCount;
    ASSERT_EQ(s.SelectProgramByIndex(0), 1);
    s.DeleteAllPrograms();
    EXPECT_EQ(s.m_programCount, 0);
    EXPECT_FALSE(Exists("802sem/NC/AA.MPF"));
    EXPECT_FALSE(Exists("802sem/NC/L2.SPF"));
    EXPECT_EQ(Read(m_root + "/outside.txt"), "keep");
    EXPECT_TRUE(s.m_programNames[0].empty());
    EXPECT_EQ(s.m_selectedProgram, -1);
    EXPECT_EQ(s.m_mainProgram, -1);
    ASSERT_EQ(s.NewProgram("AA", message), 1);
    EXPECT_EQ(s.m_programCount, 1);
}
