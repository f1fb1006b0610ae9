// Saving the project's members one at a time with a file chooser double: what is written, where,
// and which paths and flags change; failures keep the file, the paths and the flags.
#include "app/commands/ProjectMembers.h"

#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "machining/document/MachiningDocument.h"
#include "models3d/SelTool.h"
#include "nc/LumoCFLBuffer.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class MemberDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class ProjectMembersTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-members-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        SetAppDirectory(m_root);
        ReplaceSelTool();
        g_LangMain.SetValue("FILE", "SAVEFILEFAIL", "SAVEFILEFAIL");
        g_LangMain.SetValue("FILE", "SAVEPRJFAIL", "SAVEPRJFAIL");
        g_LangMain.SetValue("FILE", "NCFILE", "NC:");
        g_OutputMessages.Clear();
        g_ProgramBuffer.SetText("%100\nG0 X0\nM30\n");
        m_io.choose = [this](const std::string& filter, const std::string& extension, const std::string& initial) {
            m_filters.push_back(filter + "/" + extension);
            m_initials.push_back(initial);
            return m_answer;
        };
        m_io.report = [this](const std::string& text) { m_reports.push_back(text); };
    }
    void TearDown() override {
        DeleteSelTool();
        g_LangMain.Reset();
        g_OutputMessages.Clear();
        fs::remove_all(m_root);
    }
    bool Save(int code, bool saveAs, const std::string& answer) {
        m_answer = answer;
        return SaveProjectMember(m_files, m_doc, code, saveAs, m_io);
    }
    static std::string Read(const std::string& path) {
        std::string text;
        kt::ReadWholeFile(path, text);
        return text;
    }

    std::string m_root, m_answer;
    CStateParams m_state;
    MemberDocument m_doc;
    MachiningFileState m_files;
    ProjectMemberIo m_io;
    std::vector<std::string> m_filters, m_initials, m_reports;
};

TEST_F(ProjectMembersTest, EachMemberIsWrittenUnderItsPathAndTheProjectNamesThem) {
    // Before any workpiece: the project's second line is empty.
    m_files.ncPath = m_root + "/a.MPF";
    ASSERT_TRUE(Save(PM_PROJECT, false, m_root + "/job.pj"));
    EXPECT_EQ(Read(m_root + "/job.pj"), m_root + "/a.MPF\r\n\r\n\r\n");
    EXPECT_EQ(m_files.projectLoaded, 1);
    EXPECT_EQ(m_files.projectToSave, 0);
    // A workpiece saved under a new path raises the project's flag; the next project save has it.
    ASSERT_TRUE(Save(PM_WORKPIECE, false, m_root + "/blank.wp"));
    EXPECT_TRUE(fs::exists(m_root + "/blank.wp"));
    EXPECT_FALSE(fs::exists(m_root + "/blank.wp.new"));
    EXPECT_EQ(m_files.workpiecePath, m_root + "/blank.wp");
    EXPECT_EQ(m_files.projectToSave, 1);
    ASSERT_TRUE(Save(PM_PROJECT, false, "not asked"));
    EXPECT_EQ(Read(m_root + "/job.pj"), m_root + "/a.MPF\r\n" + m_root + "/blank.wp\r\n\r\n");
    // The tool file and the fixture.
    ASSERT_TRUE(Save(PM_TOOL, false, m_root + "/t.ct"));
    EXPECT_EQ(fs::file_size(m_root + "/t.ct"), uintmax_t(SelTool::kFileSize));
    ASSERT_TRUE(Save(PM_FIXTURE, false, m_root + "/f.fx"));
    EXPECT_EQ(m_files.fixtureLoaded, 1);
    EXPECT_EQ(m_filters.size(), 4u);  // project, workpiece, tool, fixture asked once each
    // Code 5: nothing.
    EXPECT_FALSE(Save(5, false, m_root + "/x"));
    EXPECT_EQ(m_filters.size(), 4u);
}

TEST_F(ProjectMembersTest, TheProgramIsWrittenOnlyWhenChangedOrUnderANewPath) {
    // No main program selected: SPF files are offered.
    ASSERT_TRUE(Save(PM_PROGRAM, false, m_root + "/sub.SPF"));
    EXPECT_EQ(m_filters.back(), "NC: (*.SPF)|*.SPF|All File (*.*)|*.*||/SPF");
    EXPECT_EQ(Read(m_root + "/sub.SPF"), "%100\r\nG0 X0\r\nM30\r\n");
    EXPECT_EQ(m_files.ncLoaded, 1);
    EXPECT_EQ(m_files.ncToSave, 0);
    // Unchanged under its known path: nothing written, nothing asked.
    fs::remove(m_root + "/sub.SPF");
    EXPECT_FALSE(Save(PM_PROGRAM, false, "not asked"));
    EXPECT_FALSE(fs::exists(m_root + "/sub.SPF"));
    m_files.ncToSave = 1;
    ASSERT_TRUE(Save(PM_PROGRAM, false, "not asked"));
    EXPECT_TRUE(fs::exists(m_root + "/sub.SPF"));
    // Save as writes the buffer's bytes as they are.
    ASSERT_TRUE(Save(PM_PROGRAM, true, m_root + "/copy.SPF"));
    EXPECT_EQ(Read(m_root + "/copy.SPF"), "%100\nG0 X0\nM30\n");
    EXPECT_EQ(m_files.ncPath, m_root + "/copy.SPF");
    // A cancelled dialog changes nothing.
    EXPECT_FALSE(Save(PM_PROGRAM, true, ""));
    EXPECT_EQ(m_files.ncPath, m_root + "/copy.SPF");
}

// With no program selected, a program saved under a file the list does not name gets an entry of
// its own, kept in the directory file, so that the project opens it. Where no entry can take it
// the save says so.
TEST_F(ProjectMembersTest, WithNoProgramSelectedTheSavedProgramGetsAnEntryOrTheSaveSaysItCannot) {
    fs::create_directories(m_root + "/802sem/NC");
    fs::create_directories(m_root + "/work");
    g_LangMain.SetValue("FILE", "NCNOTLISTED", "NCNOTLISTED");
    const std::string mine = m_root + "/work/MYJOB.MPF", directory = m_root + "/802sem/prglib.lib";
    enum class Slots { Directory, FullDirectory, FanucUnit };
    const struct {
        const char* name;
        Slots slots;
        bool listed;
    } cases[] = {
        {"room in the directory", Slots::Directory, true},
        {"directory full", Slots::FullDirectory, false},
        {"FANUC unit's slots", Slots::FanucUnit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStateParams state;
        state.SetControllerFolder("802sem");
        state.m_programCount = c.slots == Slots::FullDirectory ? CStateParams::kPrograms : 1;
        state.m_programNames[0] = "DEMO1.MPF", state.m_programPaths[0] = "802sem\\NC\\DEMO1.MPF";
        if (c.slots == Slots::FanucUnit) state.TakeFanucTurn(CStateParams::FanucUnit::Mill);
        state.m_selectedProgram = -1;
        CStateParams* shared = g_pStateParams;
        g_pStateParams = &state;
        fs::remove(directory);
        m_reports.clear();
        const bool saved = Save(PM_PROGRAM, true, mine);
        g_pStateParams = shared;
        ASSERT_TRUE(saved);
        EXPECT_TRUE(fs::exists(mine));
        EXPECT_EQ(m_reports, c.listed ? std::vector<std::string>{} : std::vector<std::string>{"NCNOTLISTED"});
        EXPECT_EQ(state.m_programPaths[0], "802sem\\NC\\DEMO1.MPF");
        if (!c.listed) {
            EXPECT_EQ(state.m_programCount, c.slots == Slots::FullDirectory ? CStateParams::kPrograms : 1);
            EXPECT_EQ(state.m_selectedProgram, -1);
            continue;
        }
        EXPECT_EQ(state.m_programCount, 2);
        EXPECT_EQ(state.m_programNames[1], "MYJOB.MPF");
        EXPECT_EQ(state.m_selectedProgram, 1);
        EXPECT_EQ(state.m_mainProgram, 1);
        // As the project's open finds it, also from the directory file read again.
        state.m_selectedProgram = -1;
        EXPECT_EQ(state.FindProgram(mine), 1);
        EXPECT_EQ(state.m_selectedProgram, 1);
        EXPECT_NE(Read(directory).find("MYJOB.MPF\nwork\\MYJOB.MPF\n"), std::string::npos) << Read(directory);
    }
}

// A program an editor could not write stays to save with its own text, whatever the editor shows
// later and whichever later write reached its file; the NC entry asks where each one goes, its own
// file offered first, and one that is not written stays.
// A project opens its program from the controller's program list only, so a program saved under
// a new path must be found there; the other entries keep their files.
TEST_F(ProjectMembersTest, AProgramSavedUnderANewPathIsInTheListTheProjectOpensFrom) {
    fs::create_directories(m_root + "/802sem/NC");
    fs::create_directories(m_root + "/work");
    m_state.m_programCount = 2;
    m_state.m_programNames[0] = "DEMO1.MPF", m_state.m_programPaths[0] = "802sem\\NC\\DEMO1.MPF";
    m_state.m_programNames[1] = "DEMO2.MPF", m_state.m_programPaths[1] = "802sem\\NC\\DEMO2.MPF";
    m_state.m_selectedProgram = 0;
    const std::string mine = m_root + "/work/MYJOB.MPF", other = m_root + "/802sem/NC/DEMO2.MPF";
    ASSERT_TRUE(Save(PM_PROGRAM, true, mine));
    ASSERT_TRUE(Save(PM_PROJECT, true, m_root + "/work/job.pj"));
    ASSERT_EQ(Read(m_root + "/work/job.pj").rfind(mine + "\r\n", 0), 0u);
    m_state.m_selectedProgram = 1;
    EXPECT_EQ(m_state.FindProgram(mine), 1);
    EXPECT_EQ(m_state.m_selectedProgram, 0);
    EXPECT_EQ(m_state.m_programPaths[1], "802sem\\NC\\DEMO2.MPF");
    // Saved as another entry's file: that entry is chosen, and no two entries lead to one file.
    ASSERT_TRUE(Save(PM_PROGRAM, true, other));
    EXPECT_EQ(m_state.m_selectedProgram, 1);
    EXPECT_EQ(m_state.FindProgram(mine), 1);
    // A controller with a list of its own keeps the programs it takes; the shared list stays.
    SetOwnProgramListHook(MACHINE_HNC21T, [](const std::string&) { return 0; });
    SetCurrentMachineKind(MACHINE_HNC21T);
    ASSERT_TRUE(Save(PM_PROGRAM, true, m_root + "/work/O1234"));
    SetCurrentMachineKind(MACHINE_NONE);
    SetOwnProgramListHook(MACHINE_HNC21T, nullptr);
    EXPECT_EQ(m_state.FindProgram(mine), 1);
    EXPECT_EQ(m_state.FindProgram(other), 1);
}

// The directory serves no file outside the program folder: a program saved there is written where
// the student chose, and goes on in the copy the list took in, which the project then names and
// opens again. The entry chosen before keeps its own file.
TEST_F(ProjectMembersTest, AProgramSavedOutsideTheFolderGoesOnInTheCopyTheListTookIn) {
    const std::string home = m_root + "-home", mine = home + "/part.mpf", copy = m_root + "/802sem/NC/PART.MPF";
    fs::create_directories(home);
    m_state.SetControllerFolder("802sem");
    for (const int selected : {-1, 0}) {
        SCOPED_TRACE(selected);
        fs::remove_all(m_root + "/802sem");
        fs::create_directories(m_root + "/802sem/NC");
        ASSERT_TRUE(kt::WriteWholeFile(m_root + "/802sem/NC/DEMO1.MPF", "G0 X1\n"));
        m_state.m_programCount = 1;
        m_state.m_programNames[0] = "DEMO1.MPF", m_state.m_programPaths[0] = "802sem\\NC\\DEMO1.MPF";
        m_state.m_selectedProgram = selected;
        m_reports.clear();
        ASSERT_TRUE(Save(PM_PROGRAM, true, mine));
        EXPECT_EQ(Read(mine), "%100\nG0 X0\nM30\n");
        EXPECT_EQ(Read(copy), "%100\nG0 X0\nM30\n");
        EXPECT_EQ(Read(m_root + "/802sem/NC/DEMO1.MPF"), "G0 X1\n");
        EXPECT_EQ(m_reports, std::vector<std::string>{});
        EXPECT_EQ(m_files.ncPath, copy);
        EXPECT_EQ(m_state.m_programPaths[size_t(m_state.m_selectedProgram)], "802sem\\NC\\PART.MPF");
        ASSERT_TRUE(Save(PM_PROJECT, true, home + "/job.pj"));
        EXPECT_EQ(Read(home + "/job.pj").rfind(copy + "\r\n", 0), 0u);
        const int entry = m_state.m_selectedProgram;
        m_state.m_selectedProgram = -1;
        EXPECT_EQ(m_state.FindProgram(m_files.ncPath), 1);
        EXPECT_EQ(m_state.m_selectedProgram, entry);
    }
    fs::remove_all(home);
}

TEST_F(ProjectMembersTest, ProgramsAnEditorCouldNotWriteStayUntilWrittenWhereChosen) {
    const std::string one = m_root + "/ro/O0001.cnc", two = m_root + "/ro/O0002.cnc";
    NoteEditorProgramWrite(m_files, one, false, [] { return std::string("O0001\nG00X1\n%"); });
    NoteEditorProgramWrite(m_files, one, false, [] { return std::string("O0001\nG00X12\n%"); });
    NoteEditorProgramWrite(m_files, two, false, [] { return std::string("O0002\n%"); });
    NoteEditorProgramWrite(m_files, one, true, [] { return std::string("reloaded\n%"); });
    EXPECT_EQ(m_files.ncToSave, 0);
    EXPECT_TRUE(NcFileToSave(m_files));
    EXPECT_TRUE(AnyMachiningFileToSave(m_files));
    ASSERT_EQ(m_files.unwrittenPrograms.size(), 2u);
    // What an editor loading the file is to show: the kept text only while no write reached it.
    std::string kept;
    EXPECT_TRUE(KeptUnwrittenText(m_files, " " + two, kept));
    EXPECT_EQ(kept, "O0002\n%");
    EXPECT_FALSE(KeptUnwrittenText(m_files, one, kept));
    EXPECT_FALSE(KeptUnwrittenText(m_files, m_root + "/ro/O0003.cnc", kept));

    std::vector<std::string> offered, answers;
    m_io.choose = [&](const std::string&, const std::string&, const std::string& initial) {
        offered.push_back(initial);
        if (answers.empty()) return std::string();
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    // The second one's dialog cancelled: the first is written, the second waits. The first's own
    // file took a later edit, which its kept text is not to go over: a copy beside it is offered,
    // and its controller goes on in its own file.
    g_WorkFilePath = one;
    answers = {m_root + "/one.cnc"};
    EXPECT_FALSE(Save(PM_PROGRAM, false, ""));
    EXPECT_EQ(offered, (std::vector<std::string>{m_root + "/ro/O0001-kept.cnc", two}));
    EXPECT_EQ(g_WorkFilePath, one);
    g_WorkFilePath.clear();
    EXPECT_EQ(Read(m_root + "/one.cnc"), "O0001\nG00X12\n%");
    ASSERT_EQ(m_files.unwrittenPrograms.size(), 1u);
    EXPECT_EQ(m_files.unwrittenPrograms[0].path, two);
    // A path that cannot be written keeps it too.
    answers = {m_root + "/no/such/folder/two.cnc"};
    EXPECT_FALSE(Save(PM_PROGRAM, true, ""));
    EXPECT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_files.unwrittenPrograms.size(), 1u);
    // Written: nothing is left to save, and the program buffer's text is not written anywhere.
    answers = {m_root + "/two.cnc"};
    EXPECT_TRUE(Save(PM_PROGRAM, false, ""));
    EXPECT_EQ(Read(m_root + "/two.cnc"), "O0002\n%");
    EXPECT_FALSE(NcFileToSave(m_files));
    EXPECT_FALSE(KeptUnwrittenText(m_files, two, kept));
    EXPECT_EQ(m_files.ncPath, "");
    EXPECT_EQ(offered.size(), 4u);
}

// A program saved to another file goes on there: the milling unit's work file, the lathe's
// directory entry and the project's program become that file, so that the next edit reaches it.
// Saved to its own file, or while the loaded program waits to be saved itself, paths stay.
TEST_F(ProjectMembersTest, AProgramSavedToAnotherFileIsTheOneItsControllerEditsNext) {
    fs::create_directories(m_root + "/ro");
    const std::string mill = m_root + "/ro/O0002.cnc", lathe = m_root + "/ro/O0003.cnc";
    const std::string millCopy = m_root + "/O0002.cnc", latheCopy = m_root + "/O0003.cnc";
    g_WorkFilePath = mill;
    m_files.ncPath = mill;
    m_files.ncLoaded = 1;
    m_state.m_programCount = 1;
    m_state.m_selectedProgram = 0;
    m_state.m_programPaths[0] = lathe;
    std::vector<std::string> answers;
    m_io.choose = [&](const std::string&, const std::string&, const std::string&) {
        const std::string answer = answers.empty() ? std::string() : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    };
    NoteEditorProgramWrite(m_files, mill, false, [] { return std::string("O0002\nG00Y5\n%"); });
    NoteEditorProgramWrite(m_files, lathe, false, [] { return std::string("O0003\nG00X1\n%"); });
    answers = {millCopy, lathe};
    ASSERT_TRUE(Save(PM_PROGRAM, true, ""));
    EXPECT_EQ(g_WorkFilePath, millCopy);
    EXPECT_EQ(m_files.ncPath, millCopy);
    EXPECT_EQ(m_files.projectToSave, 1);
    EXPECT_EQ(m_state.m_programPaths[0], lathe);
    EXPECT_EQ(Read(lathe), "O0003\nG00X1\n%");

    // The loaded program is to be saved too and names the lathe's file: it keeps that path and is
    // written there, not over the copy.
    m_files.ncPath = lathe;
    m_files.ncToSave = 1;
    NoteEditorProgramWrite(m_files, lathe, false, [] { return std::string("O0003\nG00X2\n%"); });
    answers = {latheCopy};
    ASSERT_TRUE(Save(PM_PROGRAM, false, ""));
    EXPECT_EQ(m_state.m_programPaths[0], latheCopy);
    EXPECT_EQ(g_WorkFilePath, millCopy);
    EXPECT_EQ(m_files.ncPath, lathe);
    EXPECT_EQ(Read(latheCopy), "O0003\nG00X2\n%");
    g_WorkFilePath.clear();
}

// Save As starts each dialog at the member's own path; a program is offered the files of its kind,
// a FANUC program (".cnc") its own whether a main program is selected or not.
TEST_F(ProjectMembersTest, TheDialogStartsAtTheMembersPathWithTheFilterOfItsFile) {
    struct Case {
        int code;
        std::string MachiningFileState::* path;
        std::string file;
        int selected;
        std::string filter;
    } const cases[] = {
        {PM_TOOL, &MachiningFileState::toolPath, "t.ct", -1, " (*.ct)|*.ct||/ct"},
        {PM_WORKPIECE, &MachiningFileState::workpiecePath, "b.wp", -1, " (*.wp)|*.wp||/wp"},
        {PM_FIXTURE, &MachiningFileState::fixturePath, "v.fx", -1, " (*.fx)|*.fx||/fx"},
        {PM_PROJECT, &MachiningFileState::projectPath, "j.pj", -1, " (*.pj)|*.pj|All File (*.*)|*.*||/pj"},
        {PM_PROGRAM, &MachiningFileState::ncPath, "a.MPF", 0, "NC: (*.MPF)|*.MPF|All File (*.*)|*.*||/MPF"},
        {PM_PROGRAM, &MachiningFileState::ncPath, "s.SPF", -1, "NC: (*.SPF)|*.SPF|All File (*.*)|*.*||/SPF"},
        {PM_PROGRAM, &MachiningFileState::ncPath, "O0001.cnc", 0, "NC: (*.cnc)|*.cnc|All File (*.*)|*.*||/cnc"},
        {PM_PROGRAM, &MachiningFileState::ncPath, "O0002.CNC", -1, "NC: (*.cnc)|*.cnc|All File (*.*)|*.*||/cnc"},
    };
    ASSERT_EQ(g_pStateParams, &m_state);
    for (const Case& c : cases) {
        m_state.m_selectedProgram = c.selected;
        m_files.*c.path = m_root + "/" + c.file;
        EXPECT_FALSE(Save(c.code, true, "")) << c.file;
        ASSERT_FALSE(m_filters.empty());
        EXPECT_EQ(m_initials.back(), m_root + "/" + c.file);
        EXPECT_EQ(m_filters.back(), c.filter) << c.file;
    }
    // A program an editor could not write: its own file, and the filter of a FANUC program.
    m_state.m_selectedProgram = 0;
    NoteEditorProgramWrite(m_files, m_root + "/O0003.cnc", false, [] { return std::string("O0003\n%"); });
    EXPECT_FALSE(Save(PM_PROGRAM, false, ""));
    EXPECT_EQ(m_initials.back(), m_root + "/O0003.cnc");
    EXPECT_EQ(m_filters.back(), "NC: (*.cnc)|*.cnc|All File (*.*)|*.*||/cnc");
}

TEST_F(ProjectMembersTest, AFailedWriteKeepsTheFileThePathsAndTheFlags) {
    ASSERT_TRUE(Save(PM_TOOL, false, m_root + "/t.ct"));
    m_files.toolToSave = 1;
    m_files.projectToSave = 0;
    const std::string bad = m_root + "/no/such/folder/";
    for (int code : {PM_TOOL, PM_WORKPIECE, PM_FIXTURE, PM_PROGRAM}) {
        m_reports.clear();
        EXPECT_FALSE(Save(code, true, bad + "m")) << code;
        ASSERT_EQ(m_reports.size(), 1u) << code;
        EXPECT_EQ(m_reports[0], "SAVEFILEFAIL\n" + bad + "m");
    }
    EXPECT_EQ(m_files.toolPath, m_root + "/t.ct");
    EXPECT_EQ(m_files.toolToSave, 1);
    EXPECT_EQ(m_files.workpieceLoaded, 0);
    EXPECT_EQ(m_files.ncLoaded, 0);
    EXPECT_EQ(m_files.projectToSave, 0);
    m_reports.clear();
    EXPECT_FALSE(Save(PM_PROJECT, true, bad + "p.pj"));
    EXPECT_EQ(m_reports, std::vector<std::string>{"SAVEPRJFAIL"});
    EXPECT_EQ(m_files.projectLoaded, 0);
    EXPECT_EQ(g_OutputMessages.Size(), 5u);
}

// A member file made read-only is left as it was, and the save says it failed.
TEST_F(ProjectMembersTest, AReadOnlyFileIsNotReplaced) {
    const struct {
        int code;
        const char* name;
        const char* report;
    } cases[] = {{PM_TOOL, "ro.ct", "SAVEFILEFAIL\n"}, {PM_WORKPIECE, "ro.wp", "SAVEFILEFAIL\n"},
                 {PM_FIXTURE, "ro.fx", "SAVEFILEFAIL\n"}, {PM_PROGRAM, "ro.cnc", "SAVEFILEFAIL\n"},
                 {PM_PROJECT, "ro.pj", "SAVEPRJFAIL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_root + "/" + c.name;
        ASSERT_TRUE(kt::WriteWholeFile(path, "old"));
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        m_reports.clear();
        EXPECT_FALSE(Save(c.code, true, path));
        EXPECT_EQ(Read(path), "old");
        const std::string report = c.code == PM_PROJECT ? c.report : c.report + path;
        EXPECT_EQ(m_reports, std::vector<std::string>{report});
    }
    // Nothing was written beside them either.
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(m_root), {})), std::size(cases));
}

}  // namespace
