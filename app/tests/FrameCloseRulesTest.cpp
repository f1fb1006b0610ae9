// The close rules of the main frame, the classroom timer rule and the update notice.
#include "app/frame/FrameCloseRules.h"
#include "app/frame/FrameTimerRule.h"
#include "app/frame/UpdateNotice.h"

#include "AppFixture.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <string>
#include <vector>

namespace {

// A scripted program around the frame; it records what the rules did.
struct FakeHost : IFrameCloseHost {
    // The defaults describe a program with nothing running and nothing to save, in which the saves
    // succeed. A test switches on just the conditions it is about.
    bool recording = false, running = false, macro = false, toSave = false, labChanged = false;
    bool examScreen = false, webExam = false, labBusy = false, examInProgress = false, saveWorks = true, labSaves = true;
    // By default the file selection is confirmed, the lab question is answered with No and the
    // exit preparation agrees; confirm 0 makes it refuse.
    int saveSelectAnswer = kt::IDOK, askAnswer = kt::IDNO, confirm = 1;
    // Only actions and questions are logged, not the state queries, so the expected logs fix the
    // order of dialogs and saves without depending on how often the rules look at a condition.
    std::vector<std::string> log;
    // Stays -1 until ConfirmExit is called, so "not asked" differs from "asked with the flag at
    // 0".
    int flagSeenAtConfirm = -1;

    bool IsScreenRecording() const override { return recording; }
    bool IsProgramRunning() const override { return running; }
    bool IsMacroRecorderBusy() const override { return macro; }
    bool AnyFileToSave() const override { return toSave; }
    int RunSaveSelect() override {
        log.push_back("saveselect");
        return saveSelectAnswer;
    }
    bool IsLabChanged() const override { return labChanged; }
    bool SaveLab(int argument) override {
        // The argument is part of the log because it differs by case: 1 in the ordinary run, 0 in
        // a web exam.
        log.push_back("savelab " + std::to_string(argument));
        return labSaves;
    }
    bool IsExamScreen() const override { return examScreen; }
    bool IsWebExam() const override { return webExam; }
    bool IsLabBusy() const override { return labBusy; }
    bool IsExamInProgress() const override { return examInProgress; }
    bool SaveExamWork() override {
        log.push_back("saveexam");
        return saveWorks;
    }
    void ExitToWelcome() override { log.push_back("welcome"); }
    int ConfirmExit() override {
        log.push_back("confirm");
        // Taken during the call, since the value after the close could not tell whether the flag
        // rose before or after the question.
        flagSeenAtConfirm = g_AppClosingFlag.load();
        return confirm;
    }
    // Unlike ConfirmExit it returns nothing, so a forced end cannot be refused here.
    void PrepareForcedExit() override { log.push_back("forced"); }
    void EndProgram() override { log.push_back("end"); }
    void SetStatusText(const std::string& text, int mode) override {
        // Texts arrive in CP936, while the expected logs are UTF-8 literals.
        log.push_back("status " + kt::Cp936ToUtf8(text) + " " + std::to_string(mode));
    }
    int Ask(const std::string& text, unsigned type) override {
        log.push_back("ask " + kt::Cp936ToUtf8(text));
        return askAnswer;
    }
};

class CloseRules : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Write("common/lang/main.ini",
              "[APPMSG]\nSTOPRECORD=请先停止录像\nCONNLOSTSAVED=连接断开，已保存\n[FILE]\nFILECHANGESAVE=保存实验吗？\n");
        g_LangMain.SetPath(Common() + "/lang/main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        // The flag is global and the fixture leaves it alone, so a test that ended the program
        // would pass its 1 on to the next.
        g_AppClosingFlag.store(0);
    }
    // Makes a new rules object for each close, so whatever carries over between two closes is kept
    // outside that object.
    CloseOutcome Close(CloseRequest request = CloseRequest::CloseBox) { return CFrameCloseRules(host).OnClose(request); }
    using Log = std::vector<std::string>;
    FakeHost host;
};

TEST_F(CloseRules, RecordingOrRunningRefusesEveryClose) {
    host.recording = true;
    EXPECT_EQ(Close(), CloseOutcome::Refused);
    EXPECT_EQ(Close(CloseRequest::EndProgram), CloseOutcome::Refused);
    // Both refusals tell the user why, in the status line, and neither opens a dialog.
    EXPECT_EQ(host.log, (Log{"status 请先停止录像 1", "status 请先停止录像 1"}));
    // A new host clears the conditions and the log together.
    host = FakeHost();
    host.running = true;
    // With a file to save the log still stays empty: the running program is looked at before the
    // file selection opens.
    host.toSave = true;
    EXPECT_EQ(Close(CloseRequest::EndProgram), CloseOutcome::Refused);
    // Switched off so that the macro recorder alone has to cause the next refusal.
    host.running = false;
    host.macro = true;
    EXPECT_EQ(Close(), CloseOutcome::Refused);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(CloseRules, CloseBoxInTheOrdinaryRunReturnsToTheWelcomePage) {
    host.labChanged = true;
    host.askAnswer = kt::IDYES;
    EXPECT_EQ(Close(), CloseOutcome::Welcome);
    EXPECT_EQ(host.log, (Log{"ask 保存实验吗？", "savelab 1", "welcome"}));
    EXPECT_EQ(g_AppClosingFlag.load(), 0);  // the program runs on: later runs must not stop

    host.log.clear();
    // labChanged is still true here, so the missing "ask" comes from the file selection and not
    // from an unchanged lab.
    host.toSave = true;  // the file selection comes first and the lab question is not asked
    EXPECT_EQ(Close(), CloseOutcome::Welcome);
    EXPECT_EQ(host.log, (Log{"saveselect", "welcome"}));
}

TEST_F(CloseRules, CancelledCloseClearsTheClosingFlag) {
    host.labChanged = true;
    host.askAnswer = kt::IDCANCEL;
    // Raised beforehand, so the 0 afterwards shows that cancelling lowers the flag and does not
    // merely leave it alone.
    g_AppClosingFlag.store(1);
    EXPECT_EQ(Close(), CloseOutcome::Cancelled);
    EXPECT_EQ(g_AppClosingFlag.load(), 0);
    // The lab is changed as well, yet cancelling the file selection stops the close before the lab
    // question.
    host.toSave = true;
    host.saveSelectAnswer = kt::IDCANCEL;
    host.log.clear();
    EXPECT_EQ(Close(CloseRequest::EndProgram), CloseOutcome::Cancelled);
    EXPECT_EQ(host.log, (Log{"saveselect"}));
    EXPECT_EQ(g_AppClosingFlag.load(), 0);
}

TEST_F(CloseRules, WebExamCloseEndsOnlyWhenTheExitPreparationAgrees) {
    // In a web exam the close box goes through the exit preparation and ends the program;
    // "welcome" never appears in these logs.
    host.webExam = true;
    host.examScreen = true;
    host.labChanged = true;
    host.askAnswer = kt::IDYES;
    EXPECT_EQ(Close(), CloseOutcome::Ended);
    EXPECT_EQ(host.log, (Log{"ask 保存实验吗？", "savelab 0", "confirm", "end"}));
    // The flag is up while the exit preparation runs. It stays up when the program ends and is
    // lowered again when the preparation refuses, as the next step shows.
    EXPECT_EQ(host.flagSeenAtConfirm, 1);
    EXPECT_EQ(g_AppClosingFlag.load(), 1);

    host.log.clear();
    host.labChanged = false;
    host.confirm = 0;  // a panel runs a cycle
    EXPECT_EQ(Close(), CloseOutcome::Refused);
    EXPECT_EQ(host.log, (Log{"confirm"}));
    EXPECT_EQ(g_AppClosingFlag.load(), 0);

    host.log.clear();
    // A busy lab refuses earlier still: the exit preparation, which the step before did reach, is
    // not asked.
    host.labBusy = true;
    EXPECT_EQ(Close(), CloseOutcome::Refused);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(CloseRules, EndingTheProgramSavesFilesAndLabThenConfirms) {
    // Here both questions are put. The close box leaves out the lab question once the file
    // selection has run; the end of the program does not.
    host.toSave = true;
    host.labChanged = true;
    host.askAnswer = kt::IDYES;
    EXPECT_EQ(Close(CloseRequest::EndProgram), CloseOutcome::Ended);
    EXPECT_EQ(host.log, (Log{"saveselect", "ask 保存实验吗？", "savelab 1", "confirm", "end"}));
}

TEST_F(CloseRules, ALabSaveThatDidNotHappenKeepsTheProgramOpen) {
    struct Case {
        const char* name;
        CloseRequest request;
        bool webExam;
        Log log;
    } cases[] = {
        {"close box", CloseRequest::CloseBox, false, {"ask 保存实验吗？", "savelab 1"}},
        {"web exam close box", CloseRequest::CloseBox, true, {"ask 保存实验吗？", "savelab 0"}},
        {"end of the program", CloseRequest::EndProgram, false, {"ask 保存实验吗？", "savelab 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost();
        // The user answers Yes but the save reports failure. Going on would lose the work, so the
        // outcome is the same as for a cancelled question.
        host.labChanged = true, host.labSaves = false, host.askAnswer = kt::IDYES;
        host.webExam = host.examScreen = c.webExam;
        EXPECT_EQ(Close(c.request), CloseOutcome::Cancelled);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(g_AppClosingFlag.load(), 0);
    }
    // A forced end ends all the same.
    host.log.clear();
    // The host still holds the last case, a changed lab whose save fails. The forced end asks and
    // tries the save once more, then goes on without regard to the result.
    EXPECT_EQ(Close(CloseRequest::Forced), CloseOutcome::Ended);
    EXPECT_EQ(host.log, (Log{"ask 保存实验吗？", "savelab 1", "forced", "end"}));
}

TEST_F(CloseRules, LostConnectionDuringAnExamSavesAndKeepsTheProgram) {
    // During an exam the work is saved and the message shown. The default answer No has no effect
    // on the outcome, so the dialog only informs.
    host.examInProgress = true;
    EXPECT_EQ(CFrameCloseRules(host).OnConnectionLost(), CloseOutcome::Kept);
    EXPECT_EQ(host.log, (Log{"saveexam", "ask 连接断开，已保存"}));

    host = FakeHost();  // outside an exam the program ends as a forced end
    // A recording would refuse an ordinary close; the log shows neither its status text nor the
    // exit question.
    host.recording = true;
    EXPECT_EQ(CFrameCloseRules(host).OnConnectionLost(), CloseOutcome::Ended);
    EXPECT_EQ(host.log, (Log{"forced", "end"}));
}

TEST_F(CloseRules, ForcedEndOffersTheWorkOnceThenEndsWhateverRuns) {
    struct Case {
        const char* name;
        bool recording, running, macro, toSave, labChanged;
        int saveSelectAnswer, askAnswer;
        Log log;
    } cases[] = {
        {"recording, files cancelled", true, false, false, true, false, kt::IDCANCEL, kt::IDNO, {"saveselect", "forced", "end"}},
        {"program run, lab saved", false, true, false, false, true, kt::IDOK, kt::IDYES,
         {"ask 保存实验吗？", "savelab 1", "forced", "end"}},
        {"macro, both offered", false, false, true, true, true, kt::IDOK, kt::IDNO,
         {"saveselect", "ask 保存实验吗？", "forced", "end"}},
    };
    // Cancelling the files in the first case does not stop the end, and in the third the lab
    // question follows the file selection. Each pass starts with the flag still at 1 from the one
    // before, so a raised flag alone does not refuse a forced end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost();
        host.recording = c.recording, host.running = c.running, host.macro = c.macro;
        host.toSave = c.toSave, host.labChanged = c.labChanged;
        host.saveSelectAnswer = c.saveSelectAnswer, host.askAnswer = c.askAnswer;
        host.confirm = 0;  // the ordinary preparation would refuse
        EXPECT_EQ(Close(CloseRequest::Forced), CloseOutcome::Ended);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(g_AppClosingFlag.load(), 1);
    }
}

// The save question of a forced end is open when the next tick asks again: one dialog at a time.
struct NestingHost : FakeHost {
    // Starts with an outcome the test does not expect, so Refused can only come from the nested
    // call.
    CloseOutcome inner = CloseOutcome::Welcome;
    int RunSaveSelect() override {
        // Runs while the outer close waits for its answer. If the nested close were let through it
        // would open the selection again, which would call this method again without end. It has a
        // rules object of its own, so the guard cannot be a plain member of that object.
        inner = CFrameCloseRules(*this).OnClose(CloseRequest::Forced);
        return FakeHost::RunSaveSelect();
    }
};

TEST_F(CloseRules, ASecondForcedEndWhileTheFirstAsksDoesNothing) {
    NestingHost nesting;
    nesting.toSave = true;
    EXPECT_EQ(CFrameCloseRules(nesting).OnClose(CloseRequest::Forced), CloseOutcome::Ended);
    EXPECT_EQ(nesting.inner, CloseOutcome::Refused);
    // One "saveselect" and one "end": the nested close left no trace.
    EXPECT_EQ(nesting.log, (Log{"saveselect", "forced", "end"}));
}

// With 1 as first argument, ticks one and two are let pass and the third ends. Tick four ends as
// well, because the last argument is 0. Tick five does not, as both arguments are 1, so the count
// alone is no reason to end. With 2 as first argument no tick ends, even with both at 0.
TEST(FrameTimer, ClassroomRuleEndsFromTheThirdTickWithoutConfirmedLogin) {
    CFrameTimerRule classroom;
    EXPECT_FALSE(classroom.OnTick(1, 0, 1));
    EXPECT_FALSE(classroom.OnTick(1, 0, 1));
    EXPECT_TRUE(classroom.OnTick(1, 0, 1));
    EXPECT_TRUE(classroom.OnTick(1, 1, 0));
    EXPECT_FALSE(classroom.OnTick(1, 1, 1));
    EXPECT_EQ(classroom.Ticks(), 5);
    CFrameTimerRule alone;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(alone.OnTick(2, 0, 0));
}

// Runs the notice on description files written for each case. The texts are loaded first, because
// headings such as the current and latest version come from main.ini.
class UpdateNotice : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Write("common/lang/main.ini",
              "[APPMSG]\nCURRENTVER=当前版本\nLATESTVER=最新版本\nVERSION=版本\nISLATESTVER=%s 已是最新版本 %d\n");
        g_LangMain.SetPath(Common() + "/lang/main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    std::string Compose(const std::string& utf8, const std::string& current, int expected) {
        Write("bin/tmp/update.ini", utf8);
        // A marker: when there is no notice the function must leave the caller's text as it was.
        std::string text = "unchanged";
        EXPECT_EQ(ComposeUpdateNotice(UpdateDescriptionPath(), current, text), expected) << utf8;
        return kt::Cp936ToUtf8(text);
    }
};

// In the second case the installed 4.998 is the lower bound: 5.003, 5.001 and 4.999 are listed,
// and versions without a text, such as 5.002, are passed over.
TEST_F(UpdateNotice, TextsByVersion) {
    // The same version: the ISLATESTVER text, filled safely (a stray %d stays as it is).
    EXPECT_EQ(Compose("[GENERAL]\nVERSION=4.998\n", "4.998", 1), "4.998 已是最新版本 %d");
    // Newer: at most four descriptions, newest first, in thousandths.
    EXPECT_EQ(Compose("[GENERAL]\nVERSION=5.003\n[UPDATE]\n5.003=三\n5.001=一;二\n4.999=旧\n", "4.998", 1),
              "\n当前版本: 4.998\n最新版本: 5.003\n版本5.003\n三\n版本5.001\n一\n二\n版本4.999\n旧\n");
    // Newer without per-version texts: the general text, ";" as line breaks.
    EXPECT_EQ(Compose("[GENERAL]\nVERSION=6.100\nUPDATE=甲;乙\n", "6.000", 1),
              "\n当前版本: 6.000\n最新版本: 6.100\n甲\n乙");
    // The installed version is newer, or VERSION is missing: no notice.
    EXPECT_EQ(Compose("[GENERAL]\nVERSION=4.100\n", "6.000", 0), "unchanged");
    EXPECT_EQ(Compose("[GENERAL]\n", "6.000", 0), "unchanged");
    std::string text;
    // A description file that is not there counts as no notice, not as an error.
    EXPECT_EQ(ComposeUpdateNotice(Bin() + "/none.ini", "6.000", text), 0);
}

TEST_F(UpdateNotice, NeverCollectsBelowVersionFourOrMoreThanFour) {
    std::string file = "[GENERAL]\nVERSION=4.006\n[UPDATE]\n";
    // Writes twelve entries, 4.006 down to 3.995, with three decimals so that the keys are spelt
    // like the VERSION value.
    for (int v = 4006; v >= 3995; --v) file += kt::FormatText("%5.3lf", {v / 1000.0}) + "=v\n";
    // The installed 3.000 lies below all the entries, so it cannot be what ends the list. 4.006,
    // 4.005, 4.004 and 4.003 make four, and 4.002 would be the fifth.
    const std::string text = Compose(file, "3.000", 1);
    EXPECT_NE(text.find("版本4.006"), std::string::npos);
    EXPECT_NE(text.find("版本4.003"), std::string::npos);
    EXPECT_EQ(text.find("版本4.002"), std::string::npos);
    // A huge or damaged VERSION ends the walk at once (the general text is shown).
    EXPECT_NE(Compose("[GENERAL]\nVERSION=1e300\nUPDATE=新\n", "4.998", 1).find("新"), std::string::npos);
    // From 5000000.5 down to 4.998 in thousandths would be about five billion steps, and the
    // start, 5000000500, does not fit a 32-bit int. The heading must still come out.
    EXPECT_NE(Compose("[GENERAL]\nVERSION=5000000.5\n[UPDATE]\n4.999=旧\n", "4.998", 1).find("最新版本"), std::string::npos);
}

}  // namespace
