// The start-up's small decisions, the project-file reader, the companion command lines and the
// exam-resume offer.
#include "app/commands/ProjectFile.h"
#include "app/startup/ClassroomStart.h"
#include "app/startup/Companions.h"
#include "app/startup/ExamResume.h"
#include "app/startup/StartupChoices.h"
#include "app/tests/AppFixture.h"
#include "platform/MessageBox.h"
#include "state/KTCNCState.h"

#include <sys/stat.h>

namespace {

using StartupChoicesTest = AppFixture;

// A web exam outweighs the platform, and the platform outweighs the choice; the last two rows
// differ in the choice alone and give 1 and 2.
TEST_F(StartupChoicesTest, RunModeFromTheLaunchAndTheSignIn) {
    struct Case {
        int webExam, platform, choice, runMode, language;
    } cases[] = {
        {1, 0, 0, 3, 0},  // web exam: Chinese whatever the sign-in said
        {1, 1, 1, 3, 0},
        {0, 1, 1, 4, 1},  // outside platform: the dialog's choice does not count
        {0, 0, 1, 1, 1},
        {0, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        // Set back to 1 for each case: the web-exam rows must overwrite it with 0, the others must
        // leave it alone.
        int language = 1;
        EXPECT_EQ(DecideRunMode(c.webExam, c.platform, c.choice, language), c.runMode);
        EXPECT_EQ(language, c.language);
    }
}

// CURUSER is an index from 0. The 5 in the first row lies beyond USERCOUNT=2, so entry 1, the
// last, is taken (bob, s1); in the second row 0 is in range and gives ann. An empty file and a
// missing one are both refused and leave the user name empty.
TEST_F(StartupChoicesTest, RememberedLoginTakesTheCurrentOrTheLastEntry) {
    const std::string path = Common() + "/tmp/user.ini";
    struct Case {
        const char* file;
        bool taken;
        const char* user;
    } cases[] = {
        {"[SETTINGS]\nCURUSER=5\nUSERCOUNT=2\nKTLABUSERNAME0=ann\nKTLABSERVER0=s0\nKTLABUSERNAME1=bob\nKTLABSERVER1=s1\n", true, "bob"},
        {"[SETTINGS]\nCURUSER=0\nUSERCOUNT=2\nKTLABUSERNAME0=ann\nKTLABSERVER0=s0\nKTLABUSERNAME1=bob\nKTLABSERVER1=s1\n", true, "ann"},
        {"", false, ""},
        {nullptr, false, ""},  // no file at all
    };
    for (const Case& c : cases) {
        // The last row writes no file, so without this it would read what an earlier row left.
        std::filesystem::remove(path);
        if (c.file) Write("common/tmp/user.ini", c.file);
        CKTCNCState state;
        EXPECT_EQ(TakeRememberedLogin(path, state), c.taken);
        EXPECT_EQ(state.m_userName, c.user);
        if (c.taken) {
            EXPECT_EQ(state.m_signInValue, std::string(c.user) == "bob" ? "s1" : "s0");
        }
    }
}

TEST_F(StartupChoicesTest, WindowSwitchCyclesThroughFourPlacements) {
    short mode = 0;
    std::vector<short> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(mode = NextWindowSwitchMode(mode));
    EXPECT_EQ(seen, (std::vector<short>{1, 2, 3, 0, 1}));
}

// The prefix is left out when the title already starts with it as a word of its own: KTCNCX begins
// with the same letters but still gets it. An empty title gives the prefix alone, without a
// trailing blank.
TEST_F(StartupChoicesTest, CaptionsDoNotRepeatTheirPrefix) {
    const struct {
        const char *title, *caption;
    } cases[] = {
        {"KTCNC Lab", "KTCNC Lab"},
        {"KTCNC Machine Simulation v1.0", "KTCNC Machine Simulation v1.0"},
        {"KTCNCX", "KTCNC KTCNCX"},
        {"Lab", "KTCNC Lab"},
        {"", "KTCNC"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrefixedCaption("KTCNC", c.title), c.caption) << c.title;
}

// Paths count by position, so an empty line keeps its place: two blank lines and a path give 3. A
// fourth line is ignored, and a last line without a line end still counts.
TEST_F(StartupChoicesTest, ProjectFileLines) {
    struct Case {
        const char* text;
        int count;
        std::vector<std::string> paths;
    } cases[] = {
        {"/a/p.nc\r\n/a/w.wp\r\n/a/t.ct\r\nextra\n", 3, {"/a/p.nc", "/a/w.wp", "/a/t.ct"}},
        {"\n\n/a/t.ct", 3, {"", "", "/a/t.ct"}},
        {"/a/p.nc\n/a/w.wp\n", 2, {"/a/p.nc", "/a/w.wp"}},
        {"", 0, {}},
        {"NC\\part.nc\n", 1, {"BIN/NC/part.nc"}},  // relative: in the program folder
    };
    for (const Case& c : cases) {
        Write("work/job.pj", c.text);
        const ProjectFileLines lines = ReadProjectFile(m_root + "/work/job.pj", Bin());
        EXPECT_TRUE(lines.opened);
        ASSERT_EQ(lines.count, c.count) << c.text;
        for (int i = 0; i < c.count; ++i) {
            std::string expected = c.paths[size_t(i)];
            // BIN in the table stands for the program folder, whose path is known only at run
            // time.
            if (expected.rfind("BIN", 0) == 0) expected = Bin() + expected.substr(3);
            EXPECT_EQ(lines.paths[size_t(i)], expected);
        }
    }
    Write("work/long.pj", std::string(100000, 'x') + "\n/a/w.wp\n");
    const ProjectFileLines lines = ReadProjectFile(m_root + "/work/long.pj", "/");
    EXPECT_EQ(lines.count, 2);
    // The one character beyond the limit is the slash of the base folder, put before a relative
    // line. The rest of the long line is dropped and not read as a new line, which is why the
    // count is 2 and the second path is intact.
    EXPECT_LE(lines.paths[0].size(), kMaxProjectLine + 1);
    EXPECT_EQ(lines.paths[1], "/a/w.wp");
    EXPECT_FALSE(ReadProjectFile(m_root + "/work/none.pj", Bin()).opened);
    // Control bytes in a line: no project; a tab, NUL padding and CR LF ends are a path's.
    const struct {
        // The lengths given in the rows keep the NUL bytes, at which a plain literal would end.
        // NULs before the line end are padding, while one inside a path makes the file garbled.
        std::string text;
        bool garbled;
    } kinds[] = {{std::string("/a/p.nc\r\n/a/w\tx.wp\n/a/t.ct\0\0\n", 29), false},
                 {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
                 {std::string("/a/p.nc\n/a/\0w.wp\n", 17), true},
                 {"/a/p.nc\n\x1b[0m\n", true}};
    for (const auto& k : kinds) {
        ASSERT_TRUE(kt::WriteWholeFile(m_root + "/work/kind.pj", k.text));
        EXPECT_EQ(ReadProjectFile(m_root + "/work/kind.pj", "/").garbled, k.garbled) << k.text;
    }
}

TEST_F(StartupChoicesTest, CompanionCommandLines) {
    EXPECT_EQ(VersionTextOf(7, 1, 0, 0), "7.100");
    EXPECT_EQ(VersionTextOf(1, 0, 2, 3), "1.023");
    // Not installed: no program, and the start reports 0.
    EXPECT_EQ(RenovoCommand("7.100", 1).program, "");
    EXPECT_EQ(StartRenovo(), 0);
    EXPECT_EQ(StartPaperViewer("/x/p.pap"), 0);
    // Installed in the program folder.
    for (const char* name : {"Renovo", "KTPaperAns"}) {
        Write(std::string("bin/") + name, "#!/bin/sh\nexit 0\n");
        chmod((Bin() + "/" + name).c_str(), 0755);
    }
    const CompanionCommand renovo = RenovoCommand("", 1);
    EXPECT_EQ(renovo.program, Bin() + "/Renovo");
    EXPECT_EQ(renovo.arguments, std::vector<std::string>{":1"});  // no version resource: empty version
    const CompanionCommand viewer = PaperViewerCommand("/home/s/my paper.pap", 1);
    EXPECT_EQ(viewer.program, Bin() + "/KTPaperAns");
    // The number is joined to the end of the path without a separator, and the blank stays inside
    // the one argument.
    EXPECT_EQ(viewer.arguments, std::vector<std::string>{"/home/s/my paper.pap1"});
}

// Counts the calls, so that a test can tell an exam that was not looked for from one that was
// found and not continued.
struct FakeResume : IExamResume {
    int stored = 1, loads = 0, continued = 0;
    int LoadResume() override {
        ++loads;
        return stored;
    }
    void ContinueExam() override { ++continued; }
};

TEST_F(StartupChoicesTest, ExamResumeIsOfferedOnlyInTheClassroom) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    FakeResume resume;
    SetExamResume(&resume);
    OfferExamResume(2, 0);  // stand-alone: not even read
    EXPECT_EQ(resume.loads, 0);
    boxes.QueueAnswer(kt::IDYES);
    OfferExamResume(1, 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(kt::Cp936ToUtf8(boxes.Shown()[0].text), "继续上次的考试吗？");
    EXPECT_EQ(boxes.Shown()[0].type, kt::MB_YESNO | kt::MB_ICONQUESTION);
    EXPECT_EQ(resume.continued, 1);
    boxes.Clear();
    boxes.QueueAnswer(kt::IDNO);
    OfferExamResume(1, 1);
    EXPECT_EQ(boxes.Shown()[0].text, "Continue the last examination?");
    EXPECT_EQ(resume.continued, 1);
    resume.stored = 0;  // nothing to resume: no question
    boxes.Clear();
    OfferExamResume(1, 1);
    EXPECT_TRUE(boxes.Shown().empty());
    // The registration outlasts this test while resume is a local, so it is taken back before
    // resume goes out of scope.
    SetExamResume(nullptr);
}

}  // namespace
