// The run for an outside exam platform against a stand-in of the platform's library (a .so built
// for the tests) and a grading double: which launches are graded, with which standard, and what
// reaches the platform.
#include "server/core/WebExamRun.h"

#include "common/HTTPCommunicating.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/core/tests/ServerFixture.h"

#include <QApplication>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Answers with one fixed score, so the same text can be looked for in what the platform's library
// was sent. The arguments are joined by "|", and an empty standard shows as nothing between or
// after the bars.
struct GradingDouble : IWorkpieceGrading {
    void GradeWorkpiece(const std::string& pattern, const std::string& userId, const std::string& millingStandard,
                        const std::string& turningStandard, std::string& result) override {
        calls.push_back(pattern + "|" + userId + "|" + millingStandard + "|" + turningStandard);
        result = "12.500000";
    }
    std::vector<std::string> calls;
};

// The fixture and the launch under test open the same library file. The loader keeps one copy of
// it per process, so the calls the launch makes can be read here, also after the launch has closed
// its own handle.
class WebExamRunTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_double = dlopen(KT_QXISP_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_double, nullptr);
        m_setResult = reinterpret_cast<void (*)(const char*, int)>(dlsym(m_double, "QXDouble_SetResult"));
        m_calls = reinterpret_cast<const char* (*)()>(dlsym(m_double, "QXDouble_Calls"));
        m_clear = reinterpret_cast<void (*)()>(dlsym(m_double, "QXDouble_Clear"));
        ASSERT_TRUE(m_setResult && m_calls && m_clear);
        m_clear();
        // The factory gives its object away, while the tests read the record after the run. So
        // each call makes a throwaway object that passes everything on to the fixture's own
        // double.
        SetWorkpieceGradingFactory([this] {
            struct Forward : IWorkpieceGrading {
                explicit Forward(GradingDouble& to) : to(to) {}
                void GradeWorkpiece(const std::string& p, const std::string& u, const std::string& m,
                                    const std::string& t, std::string& r) override {
                    to.GradeWorkpiece(p, u, m, t, r);
                }
                GradingDouble& to;
            };
            return std::make_unique<Forward>(grading);
        });
    }
    void TearDown() override {
        // The factory holds this fixture's pointer and must be gone before the fixture is.
        SetWorkpieceGradingFactory({});
        // TearDown also runs when an assertion in SetUp failed, so the handle may still be null.
        if (m_double) dlclose(m_double);
        ServerFixture::TearDown();
    }
    // In the order shown; comparing the whole vector with one text also proves that no second box
    // came up.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : sink.Shown()) texts.push_back(b.text);
        return texts;
    }
    std::string Data() const { return m_root + "/data-folder"; }

    GradingDouble grading;
    kt::RecordingMessageBoxSink sink;
    // Declared after the sink it points to, so it is destroyed first and never refers to a dead
    // sink.
    kt::ScopedMessageBoxSink scoped{&sink};
    void* m_double = nullptr;
    void (*m_setResult)(const char*, int) = nullptr;
    const char* (*m_calls)() = nullptr;
    void (*m_clear)() = nullptr;
};

const char* const kParameterMessage = "Failed to m_HTTPCommunicating.m_initstartupPar.bVersion";
// Leaves out -Submit and -IniName, which the tests append. Each addition starts with a space to
// keep it apart from the closing "true".
const std::string kLaunch = "-Host 10.0.0.9 -Port 8081 -WebApp korvelMAC -UserID stu01 -SysID 3 -Version true";

// With -QusID, -Submit must be true; without it, false is accepted as well. -IniName has to be a
// plain name, without a folder. Only the exact "turn" picks the turning standard: "Turn" or no
// machine type gives milling.
TEST_F(WebExamRunTest, GradesOnlyAcceptedLaunchesAgainstTheStandardOfTheirMachine) {
    struct Case {
        std::string line;
        bool graded;
        bool turning;
    };
    const Case cases[] = {
        {" -QusID 5 -Submit true -IniName std -MachineType mill", true, false},
        {" -Submit false -IniName std", true, false},
        {" -QusID 5 -Submit false -IniName std", false, false},
        {" -QusID 5 -IniName std", false, false},
        {" -QusID 5 -Submit true -IniName std -MachineType turn", true, true},
        {" -QusID 5 -Submit true -IniName std -MachineType Turn", true, false},
        {" -QusID 5 -Submit true -IniName ../x", false, false},
        {" -QusID 5 -Submit true -IniName a/b", false, false},
        {" -QusID 5 -Submit true", false, false},
        {" -QusID 5 -Submit true -IniName std -WebApp other", false, false},
    };
    const std::string tmp = Data() + "/tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sink.Clear();
        grading.calls.clear();
        m_clear();
        CHTTPCommunicating launch;
        // True also for a refused launch: it was a launch for the platform all the same, and
        // differs from an ordinary start, which gives false.
        EXPECT_TRUE(RunWebExamLaunch(launch, kLaunch + c.line, Data(), KT_QXISP_FILE));
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        if (!c.graded) {
            EXPECT_TRUE(grading.calls.empty());
            EXPECT_EQ(Boxes(), std::vector<std::string>{kParameterMessage});
            EXPECT_STREQ(m_calls(), "");
            continue;
        }
        const std::string standard = tmp + "/std.ini";
        ASSERT_EQ(grading.calls.size(), 1u);
        // The standard fills one of the two last fields: milling gives "stu01|<tmp>/std.ini|",
        // turning "stu01||<tmp>/std.ini".
        EXPECT_EQ(grading.calls[0], tmp + "/*.wpi|stu01|" + (c.turning ? "|" + standard : standard + "|"));
        EXPECT_TRUE(Boxes().empty());
        // Without -QusID the field stays empty, so the line reads "stu01||3|12.500000".
        const std::string exam = c.line.find("QusID") != std::string::npos ? "5" : "";
        // The save comes first, then the uploads by type 1 to 4. The text is compared whole, so
        // the doubled slashes of the save address count too, where the upload address has single
        // ones.
        std::string expected = "save|10.0.0.9|8081|//korvelMAC//korvel/saveResult.action|stu01|" + exam + "|3|12.500000\n";
        const char* names[] = {"cncfile.cnc", "tool.ct", "workpiece.wp", "project.pj"};
        for (int type = 1; type <= 4; ++type)
            expected += "upload|10.0.0.9|8081|/korvelMAC/korvel/uploadFile.action|stu01|" + exam + "|" +
                        std::to_string(type) + "|" + names[type - 1] + "|" + tmp + "/" + names[type - 1] + "\n";
        EXPECT_EQ(m_calls(), expected);
    }
}

// One box only: the failed uploads are not told. The five lines are one save and four uploads, and
// the last upload is looked for by its type and name.
TEST_F(WebExamRunTest, AFailedSaveIsToldAndTheUploadsStillRun) {
    m_setResult("QX_SaveResult", 0);
    m_setResult("QX_UploadFile", 0);
    CHTTPCommunicating launch;
    EXPECT_TRUE(RunWebExamLaunch(launch, kLaunch + " -Submit true -QusID 5 -IniName std", Data(), KT_QXISP_FILE));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kt::Utf8ToCp936("保存考试结果失败!")});
    const std::string calls = m_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 5);
    EXPECT_NE(calls.find("|4|project.pj|"), std::string::npos);
}

TEST_F(WebExamRunTest, TheLibraryComesOnlyFromAnAbsolutePathAndNothingUngradedIsSent) {
    // A relative library path loads nothing: every platform call fails and is told.
    {
        CHTTPCommunicating launch;
        EXPECT_TRUE(RunWebExamLaunch(launch, kLaunch + " -Submit true -IniName std", Data(), "tests/libQX_ISP.so"));
        EXPECT_FALSE(launch.IsLibraryLoaded());
        EXPECT_EQ(Boxes(), std::vector<std::string>{kt::Utf8ToCp936("保存考试结果失败!")});
        EXPECT_STREQ(m_calls(), "");
    }
    // No grading: no result reaches the platform.
    sink.Clear();
    // With an empty factory there is nobody to grade; the one box must then differ from the
    // message for refused parameters.
    SetWorkpieceGradingFactory({});
    CHTTPCommunicating launch;
    EXPECT_TRUE(RunWebExamLaunch(launch, kLaunch + " -Submit true -IniName std", Data(), KT_QXISP_FILE));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0], kParameterMessage);
    EXPECT_STREQ(m_calls(), "");
    // Refused parameters are told as such, grading or not.
    sink.Clear();
    // The factory is still empty here, yet the parameter message appears: the parameters are
    // judged before grading is missed.
    CHTTPCommunicating refused;
    EXPECT_TRUE(RunWebExamLaunch(refused, kLaunch + " -Submit false -QusID 5 -IniName std", Data(), KT_QXISP_FILE));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kParameterMessage});
}

TEST_F(WebExamRunTest, ANormalLaunchStartsTheServerAndThePipedPasswordIsTakenUnlogged) {
    CHTTPCommunicating normal;
    EXPECT_FALSE(RunWebExamLaunch(normal, "-Host h -Port 81", Data(), KT_QXISP_FILE));
    EXPECT_FALSE(RunWebExamLaunch(normal, "", Data(), KT_QXISP_FILE));
    EXPECT_FALSE(normal.IsLibraryLoaded());

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "s3cret-pw", 9), 9);
    // The end of the pipe's data is seen only once no write end is open, so it is closed before
    // the launch reads.
    close(fds[1]);
    CHTTPCommunicating launch;
    EXPECT_TRUE(RunWebExamLaunch(launch, kLaunch + " -Submit true -IniName std -PSWPIPE " + std::to_string(fds[0]),
                                 Data(), KT_QXISP_FILE));
    LaunchValues values;
    launch.GetLaunchValues(values);
    EXPECT_EQ(values.password, "s3cret-pw");
    // The password reaches the launch values but none of the calls to the platform's library.
    EXPECT_EQ(std::string(m_calls()).find("s3cret"), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
