// The HNC-21T program list: programs as files of the folder "HNC21", the list file, and the
// selection of a program to run through the application's load and compile.
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/ProgramLink.h"

#include <ctime>
#include <filesystem>

namespace {

using S = CStateParams_HNC21T;

// The sources are UTF-8 while the messages of the state are CP936, so an expected text is
// converted before it is compared byte for byte.
std::string T(const char* utf8) { return kt::Utf8ToCp936(utf8); }

class Hnc21tProgramsTest : public Hnc21tFixture {
protected:
    // The state reads the list file while it is being constructed, so the base fixture has to be
    // set up before it.
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<S>();
    }
    // Reverse order of SetUp: the state goes while the fixture still stands. Paths and buffers are
    // globals that outlive the test object, so they are cleared here or the next test would start
    // with this one's program.
    void TearDown() override {
        m_state.reset();
        g_WorkFilePath.clear();
        g_HncEditProgramPath.clear();
        g_HncRunBuffer.Clear();
        g_HncEditBuffer.Clear();
        Hnc21tFixture::TearDown();
    }
    std::string Program(const std::string& name) { return InBin("HNC21/" + name); }
    // Gives the row of the new program. The check is an EXPECT because an ASSERT needs a function
    // returning void; after a failure the test runs on with whatever index holds, -1 at first.
    int Create(const std::string& name) {
        int index = -1;
        std::string msg;
        EXPECT_EQ(m_state->CreateProgram(name, index, msg), 1) << name << " " << msg;
        return index;
    }

    std::unique_ptr<S> m_state;
};

TEST_F(Hnc21tProgramsTest, NewProgramsAreFilesOfTheFolder) {
    S& s = *m_state;
    Write(Program("O7.cnc"), "%0007\nM30\n");
    // O7.cnc already lies in the folder but is not in the list, so O1234 takes row 0 and O7 row 1.
    EXPECT_EQ(Create("O1234"), 0);
    EXPECT_TRUE(std::filesystem::exists(Program("O1234.cnc")));
    EXPECT_EQ(s.GetProgramName(0), "O1234.cnc");
    EXPECT_EQ(Create("O7.cnc"), 1);
    // "%0007" with its LF is 6 bytes, "M30" with its LF 4.
    EXPECT_EQ(s.m_programSizes[1], 10);  // the file's text stays
    EXPECT_EQ(Read(Program("O7.cnc")), "%0007\nM30\n");
    EXPECT_FALSE(s.m_programDates[1].empty());

    const struct {
        const char* name;
        const char* msg;
    } refused[] = {{"o1234", "程序已存在！"}, {".cnc", "空程序名！"}, {"", "空程序名！"},
                   {"../x", "空程序名！"}, {"x/../y", "生成程序出错！"}, {"/abs/x", "生成程序出错！"}, {"a\\b", "生成程序出错！"},
                   {"a\tb", "生成程序出错！"}, {"C:x", "生成程序出错！"}};
    // "o1234" collides with O1234.cnc because case and extension do not count. Names that start
    // with a dot are reported as empty, so "../x" gets that message, while "x/../y" gets the
    // general one.
    for (const auto& c : refused) {
        int index = -1;
        std::string msg;
        EXPECT_EQ(s.CreateProgram(c.name, index, msg), 0) << c.name;
        EXPECT_EQ(msg, T(c.msg)) << c.name;
    }
    // No refusal may leave a row behind, nor a file: "../x" taken literally would have landed
    // beside the program folder, at InBin("x.cnc").
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_FALSE(std::filesystem::exists(InBin("x.cnc")));
    EXPECT_FALSE(std::filesystem::exists("/abs/x"));

    // The list holds 1024 programs.
    for (int i = s.m_programCount; i < S::kProgramSlots; ++i) s.m_programNames[size_t(i)] = "P" + std::to_string(i);
    // Rows and count are set by hand, which fills the list without making a thousand files. The
    // count returns to the two real rows below, before TearDown destroys the state.
    s.m_programCount = S::kProgramSlots;
    int index = -1;
    std::string msg;
    EXPECT_EQ(s.CreateProgram("O9999", index, msg), 0);
    EXPECT_EQ(msg, T("生成程序出错！"));
    EXPECT_FALSE(std::filesystem::exists(Program("O9999.cnc")));
    s.m_programCount = 2;
}

TEST_F(Hnc21tProgramsTest, RenameMovesTheFileAndNeverOverOne) {
    S& s = *m_state;
    Create("O1");
    Create("O2");
    Write(Program("O1.cnc"), "one");
    Write(Program("O2.cnc"), "two");
    std::string msg;
    ASSERT_EQ(s.RenameProgram(0, "P1", msg), 1);
    EXPECT_EQ(msg, T("程序O1.cnc更名为P1.cnc"));
    // The row takes the name as typed, without an extension, while the file on disk is P1.cnc.
    EXPECT_EQ(s.GetProgramName(0), "P1");
    EXPECT_EQ(Read(Program("P1.cnc")), "one");
    EXPECT_FALSE(std::filesystem::exists(Program("O1.cnc")));
    int index = -1;
    // The row reads "P1" and the typed name is "p1": the duplicate is found although the row has
    // no extension and the case differs.
    EXPECT_EQ(s.CreateProgram("p1", index, msg), 0);
    EXPECT_EQ(msg, T("程序已存在！"));

    // P1.cnc exists, so the rename fails; both files are read back to show that neither was
    // replaced.
    EXPECT_EQ(s.RenameProgram(1, "P1", msg), 0);
    EXPECT_EQ(msg, T("程序O2.cnc更名失败!"));
    EXPECT_EQ(Read(Program("P1.cnc")), "one");
    EXPECT_EQ(Read(Program("O2.cnc")), "two");
    EXPECT_EQ(s.RenameProgram(1, "x/../O3", msg), 0);
    EXPECT_EQ(msg, T("程序O2.cnc更名失败!"));
    // Two programs fill rows 0 and 1, so row 2 is the first one out of range and has a message of
    // its own.
    EXPECT_EQ(s.RenameProgram(2, "P3", msg), 0);
    EXPECT_EQ(msg, T("程序超界!"));
    // The file vanishes without the state being told. Row 1 is still valid, so the failure is the
    // one for a lost source file.
    std::filesystem::remove(Program("O2.cnc"));
    EXPECT_EQ(s.RenameProgram(1, "P3", msg), 0);
    EXPECT_EQ(msg, T("原程序没丢失!"));
}

TEST_F(Hnc21tProgramsTest, RemovingEntriesKeepsRowsAndSelectionsTogether) {
    S& s = *m_state;
    for (const char* name : {"A", "B", "C"}) Write(Program(std::string(name) + ".cnc"), name);
    for (const char* name : {"A", "B", "C"}) Create(name);
    // A made-up date marks row 2, so its move to row 1 can be told from a date read anew.
    s.m_programDates[2] = "2026-1-2";
    ASSERT_EQ(s.OpenProgramForEdit(2), 1);
    EXPECT_EQ(g_HncEditBuffer.Text(), "C");
    s.SelectProgram(0);
    // The run selection is put on C by hand, so that it lies, like the edit selection, behind the
    // row about to be deleted.
    s.m_runProgramIndex = 2, s.m_runProgramName = "C.cnc";
    std::string msg;
    // With A, B, C in rows 0 to 2, deleting row 1 moves C down: name, size, date and both
    // selection indices go from 2 to 1 together, and the freed row 2 is cleared.
    ASSERT_EQ(s.DeleteProgram(1, msg), 1);
    EXPECT_EQ(msg, T("删除文件 B.cnc"));
    EXPECT_FALSE(std::filesystem::exists(Program("B.cnc")));
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_EQ(s.GetProgramName(1), "C.cnc");
    EXPECT_EQ(s.ProgramFile(1), Program("C.cnc"));
    EXPECT_EQ(s.m_programSizes[1], 1);
    EXPECT_EQ(s.m_programDates[1], "2026-1-2");
    EXPECT_TRUE(s.m_programNames[2].empty());
    EXPECT_EQ(s.m_runProgramIndex, 1);
    EXPECT_EQ(s.m_editProgramIndex, 1);

    // Row 1 is now the program both selections point at, so its deletion has to clear them and the
    // global edit path too.
    ASSERT_EQ(s.DeleteProgram(1, msg), 1);
    EXPECT_TRUE(s.m_runProgramName.empty());
    EXPECT_TRUE(s.GetEditProgramName().empty());
    EXPECT_TRUE(g_HncEditProgramPath.empty());
    EXPECT_EQ(s.DeleteProgram(1, msg), 0);
    EXPECT_EQ(msg, T("请选择程序！"));

    // A registered program is removed with its own file emptied.
    Write(Program("A.cnc"), "text");
    EXPECT_EQ(s.DeleteRegisteredPrograms(0), 1);
    EXPECT_EQ(s.m_programCount, 0);
    EXPECT_EQ(Read(Program("A.cnc")), "");
    EXPECT_EQ(s.DeleteProgramFile("../A.cnc", msg), 1);
}

TEST_F(Hnc21tProgramsTest, CopiesAndSavesGetTheirSizes) {
    S& s = *m_state;
    Write(Program("A.cnc"), "%0001\r\nG01 X1\r\nM30");
    Create("A");
    int index = -1;
    std::string msg;
    ASSERT_EQ(s.CopyProgram(0, "B", index, msg), 1);
    // The copy is rewritten line by line: CR LF becomes LF, and the last line, which had no line
    // break in the source, gets one.
    EXPECT_EQ(Read(Program("B.cnc")), "%0001\nG01 X1\nM30\n");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s.m_programSizes[1], 0);  // as the new entry was made
    EXPECT_EQ(s.CopyProgram(0, "b.cnc", index, msg), 0);
    EXPECT_EQ(msg, T("程序已存在！"));
    EXPECT_EQ(s.CopyProgram(0, "x/../B", index, msg), 0);
    EXPECT_EQ(msg, T("生成程序出错！"));
    // An edit the source file could not take is what the copy gets, not the file's older text.
    const std::string source = s.ProgramFile(0);
    // The hook is global and is asked by path; it answers for the source alone and returns false
    // for other files, which are then taken from disk.
    SetUnwrittenTextSource([source](const std::string& path, std::string& text) {
        if (path != source) return false;
        text = "%0001\nG01 X2\nM30\n";
        return true;
    });
    // The result is kept and the hook removed before the ASSERT, since a failing ASSERT leaves the
    // test at once and the hook would stay set for later tests.
    const bool copied = s.CopyProgram(0, "D", index, msg) == 1;
    SetUnwrittenTextSource(nullptr);
    ASSERT_TRUE(copied) << msg;
    EXPECT_EQ(Read(Program("D.cnc")), "%0001\nG01 X2\nM30\n");
    // Removing D frees row 2 again; C takes it below, and the search at the end relies on that.
    ASSERT_EQ(s.DeleteProgram(index, msg), 1);

    g_HncEditBuffer.SetText("%0003\nM30");
    ASSERT_EQ(s.SaveProgramAs("C", index, msg), 1);
    EXPECT_EQ(Read(Program("C.cnc")), "%0003\nM30");
    // Six bytes for "%0003" and its LF, three for "M30". Unlike a copy, the saved buffer gets no
    // line break added and its size is entered at once.
    EXPECT_EQ(s.m_programSizes[size_t(index)], 9);
    int found = -1;
    // A.cnc starts with %0001 and is still not found: the number is looked for in the program
    // names, not in their text.
    EXPECT_EQ(s.FindProgramByNumber(1, found), 0);
    s.m_programNames[2] = "O12.cnc";
    EXPECT_EQ(s.FindProgramByNumber(12, found), 1);
    EXPECT_EQ(found, 2);
}

int g_checks = 0;
// Stands in for the application's check. It asks about g_WorkFilePath, so the selection must have
// set that path before the hook runs. The hook is a plain function pointer, hence the counter
// outside the test class.
int AcceptAsTheApplicationDoes() {
    ++g_checks;
    return AcceptedByOwnProgramList(MACHINE_HNC21T, g_WorkFilePath);
}

TEST_F(Hnc21tProgramsTest, SelectingAProgramRunsItThroughTheApplication) {
    S& s = *m_state;
    Write(Program("O5.cnc"), "%0005\nM30");
    Create("O5");
    g_checks = 0;
    SetCheckNcFileHook(&AcceptAsTheApplicationDoes);
    // Row 1 does not exist, and the refusal comes before the file check is reached.
    EXPECT_EQ(s.SelectProgram(1), 0);
    EXPECT_EQ(g_checks, 0);
    // Set to an invalid row so that the 0 seen later can come from the selection alone.
    s.m_runProgramIndex = -1;
    EXPECT_EQ(s.SelectProgram(0), 1);
    SetCheckNcFileHook(nullptr);
    EXPECT_EQ(g_checks, 1);
    EXPECT_EQ(g_WorkFilePath, Program("O5.cnc"));
    EXPECT_EQ(s.m_runProgramName, "O5.cnc");
    EXPECT_EQ(s.m_runProgramIndex, 0);
    EXPECT_EQ(g_HncRunBuffer.Text(), "%0005\nM30");
    // A path that is not a listed program gives 0; for another machine the answer is -1 even
    // though the program is listed here.
    EXPECT_EQ(AcceptedByOwnProgramList(MACHINE_HNC21T, InBin("elsewhere.cnc")), 0);
    EXPECT_EQ(AcceptedByOwnProgramList(MACHINE_FANUC_TC, Program("O5.cnc")), -1);
}

TEST_F(Hnc21tProgramsTest, TheListFileNamesProgramsOfTheProgramFolder) {
    Write(Program("O1.cnc"), "%0001");
    Write(m_root + "/outside.cnc", "x");
    // The file holds pairs of lines, name then path. Out of O1, Gone, an empty pair, Out and Up
    // only O1 stays: Gone has no file, and the last two point outside the program folder, one by
    // an absolute path, one by climbing with "..".
    Write(InData("prglib.lib"), "O1.cnc\r\nHNC21/O1.cnc\r\nGone.cnc\nHNC21/gone.cnc\n\n\nOut.cnc\n" + m_root + "/outside.cnc" +
                                    "\nUp.cnc\nHNC21/../../outside.cnc\n");
    m_state = std::make_unique<S>();
    S& s = *m_state;
    ASSERT_EQ(s.m_programCount, 1);
    EXPECT_EQ(s.GetProgramName(0), "O1.cnc");
    EXPECT_EQ(s.ProgramFile(0), Program("O1.cnc"));
    EXPECT_EQ(s.m_programTotalSize, 5);
    Create("O2");
    m_state.reset();
    const std::string list = Read(InData("prglib.lib"));
    // 7 characters for "O1.cnc" and LF, 13 for "HNC21/O1.cnc" and LF, 6 for "O2.cnc": 26.
    EXPECT_EQ(list.substr(0, 26), "O1.cnc\nHNC21/O1.cnc\nO2.cnc");
    // Unused slots are written too, as two empty lines each, so the line count does not depend on
    // the number of programs.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2 * S::kProgramSlots);
    m_state = std::make_unique<S>();
    EXPECT_EQ(m_state->m_programCount, 2);
}

// A KTMAC that is killed (no destructor) still lists the programs made, renamed and deleted before.
TEST_F(Hnc21tProgramsTest, TheListFileFollowsEveryChangeOfTheList) {
    S& s = *m_state;
    // Collects the even lines, the names, and skips the paths and the empty slots. The end of a
    // line is capped at the file's size, so a last line without LF still ends the loop.
    auto listed = [this] {
        std::string names;
        const std::string list = Read(InData("prglib.lib"));
        for (size_t at = 0, n = 0; at < list.size(); ++n) {
            const size_t lf = std::min(list.find('\n', at), list.size());
            if (n % 2 == 0 && lf > at) names += list.substr(at, lf - at) + " ";
            at = lf + 1;
        }
        return names;
    };
    Create("O1");
    Create("O2");
    EXPECT_EQ(listed(), "O1.cnc O2.cnc ");
    std::string msg;
    ASSERT_EQ(s.RenameProgram(0, "P1", msg), 1);
    EXPECT_EQ(listed(), "P1 O2.cnc ");
    int index = -1;
    ASSERT_EQ(s.CopyProgram(1, "O3", index, msg), 1);
    EXPECT_EQ(listed(), "P1 O2.cnc O3.cnc ");
    ASSERT_EQ(s.DeleteProgram(1, msg), 1);
    EXPECT_EQ(listed(), "P1 O3.cnc ");
    // Deleting by file name, not by row, has to take the row out of the list as well.
    ASSERT_EQ(s.DeleteProgramFile("O3.cnc", msg), 1);
    EXPECT_EQ(listed(), "P1 ");
}

}  // namespace

// The edit buffer saved over its program: CR LF line breaks, the entry's size and date follow;
// a file that cannot be written stays as it was.
TEST_F(Hnc21tProgramsTest, SavingTheEditedProgram) {
    S& s = *m_state;
    std::string name;
    g_HncEditProgramPath.clear();
    EXPECT_EQ(s.SaveEditProgram(name), 0);
    Write(Program("O8.cnc"), "%0008\nM30\n");
    const int index = Create("O8");
    ASSERT_EQ(s.OpenProgramForEdit(index), 1);
    g_HncEditBuffer.SetText("%0008\nG00 X10\nM30\n");
    EXPECT_EQ(s.SaveEditProgram(name), 1);
    EXPECT_EQ(name, "O8.cnc");
    EXPECT_EQ(Read(Program("O8.cnc")), "%0008\r\nG00 X10\r\nM30\r\n");
    // Each LF grew to CR LF: 7 + 9 + 5 bytes for the three lines, against 18 in the buffer.
    EXPECT_EQ(s.m_programSizes[size_t(index)], 21);
    std::tm local{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    // Local date without leading zeros, as in 2026-1-2; tm_year counts from 1900 and tm_mon from
    // 0.
    EXPECT_EQ(s.m_programDates[size_t(index)], std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                                                   std::to_string(local.tm_mday));
    // A target that cannot be replaced (a folder of that name) gives 0 and stays.
    std::filesystem::create_directories(Program("Dir.cnc"));
    // The path is set directly, without opening a program. The name still holds O8.cnc from the
    // save above and is emptied, so a failed save that filled it in would show.
    g_HncEditProgramPath = Program("Dir.cnc");
    name.clear();
    EXPECT_EQ(s.SaveEditProgram(name), 0);
    EXPECT_EQ(name, "");
    EXPECT_TRUE(std::filesystem::is_directory(Program("Dir.cnc")));
    g_HncEditProgramPath.clear();
}

TEST_F(Hnc21tProgramsTest, EditingTheRunningProgram) {
    S& s = *m_state;
    g_WorkFilePath.clear();
    EXPECT_EQ(s.EditRunningProgram(), 0);
    Write(Program("O9.cnc"), "%0009\nM30\n");
    const int index = Create("O9");
    s.SelectProgram(index);
    // Emptied so that the text checked below must have been loaded by the call itself.
    g_HncEditBuffer.SetText("");
    EXPECT_EQ(s.EditRunningProgram(), 1);
    EXPECT_EQ(s.GetEditProgramName(), "O9.cnc");
    EXPECT_EQ(s.m_editProgramIndex, index);
    EXPECT_EQ(g_HncEditProgramPath, Program("O9.cnc"));
    EXPECT_EQ(g_HncEditBuffer.Text(), "%0009\nM30\n");
    g_HncEditProgramPath.clear();
    g_WorkFilePath.clear();
}
