// What a student may upload through the classroom port: a size per kind, a count per exam and a
// margin of free space, each refusal told in the teacher's log.
#include "server/core/ServerDoc.h"

#include "exam/paper/HandIn.h"
#include "net/MessageForms.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerLanguage.h"
#include "server/core/tests/FakeConnections.h"
#include "server/core/tests/FakeExamDesk.h"
#include "server/core/tests/ServerFixture.h"

#include <filesystem>

namespace {

class UploadLimitsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        WriteLanguages();
        Write(Common() + "/lang/en_server.ini",
              "[CServerDoc]\nKIND_PAPER=paper\nKIND_WORKPIECE=workpiece\nKIND_FAULTFILE=fault file\n"
              "LOG_UPLOADTOOLARGE=%s %s larger than %d\nLOG_UPLOADTOOMANY=%s %s more than %d\n"
              "LOG_UPLOADDISKFULL=%s %s under %d free\n");
        LoadServerLanguageFile(Common(), 1, g_LangIni);
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        m_doc->SetLogHook([this](const std::string& line) { m_log.push_back(line); });
        auto desk = std::make_unique<FakeExamDesk>();
        m_desk = desk.get();
        m_doc->SetExamDesk(std::move(desk));
        auto user = std::make_unique<CEkcncUser>();
        user->Set({"ann", "Ann", "pw", "", "", "", "", ""});
        g_UserList.push_back(std::move(user));
        m_doc->HandlerConnect(2, "10.0.0.5");
        g_UserList[0]->m_strAddress = "10.0.0.5";
        g_UserList[0]->m_nConnection = 2;
    }
    void TearDown() override {
        m_doc.reset();
        ServerFixture::TearDown();
    }
    void Upload(int type, std::size_t size) { m_doc->HandlerServerMessage(2, std::string(1, char(type)) + std::string(size, 'w')); }
    long Workpieces() const {
        const std::string folder = Program() + "/files/Exam/Workpiece";
        return std::filesystem::exists(folder) ? long(std::distance(std::filesystem::directory_iterator(folder), {})) : 0;
    }

    FakeConnections m_net;
    std::unique_ptr<CServerDoc> m_doc;
    FakeExamDesk* m_desk = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(UploadLimitsTest, UploadsPastTheirSizeTheirCountOrTheDisksMarginAreRefusedAndLogged) {
    UploadLimits limits;
    constexpr std::size_t MB = 1 << 20;
    limits.maxBytes[int(UploadKind::Paper)] = 1 * MB;
    limits.maxBytes[int(UploadKind::Workpiece)] = 2 * MB;
    limits.maxBytes[int(UploadKind::FaultFile)] = 3 * MB;
    limits.maxCount = 2;
    limits.minFreeBytes = 10 * MB;
    m_doc->Uploads().SetLimits(limits);
    long long free = 1 << 30;
    m_doc->Uploads().SetFreeSpace([&](const std::string&) { return free; });

    // Too large: nothing stored, the student's paper answered as not taken.
    Upload(127, 2 * MB + 1);
    EXPECT_EQ(Workpieces(), 0);
    EXPECT_EQ(m_log.back(), "ann workpiece larger than 2");
    Upload(123, MB + 1);
    EXPECT_TRUE(m_desk->taken.empty());
    HandInReply reply;
    ktnet::ClassroomMessage answer;
    ASSERT_EQ(ktnet::ReadMessage(m_net.sent.back().second, answer), ktnet::ReadResult::Ok);
    EXPECT_EQ(answer.type, kHandInReplyType);
    ASSERT_TRUE(ParseHandInReply(answer.text, reply));
    EXPECT_EQ(reply.verdict, HandInVerdict::Failed);
    EXPECT_EQ(m_log.back(), "ann paper larger than 1");
    Upload(129, 3 * MB + 1);
    EXPECT_EQ(m_log.back(), "ann fault file larger than 3");

    // Within the size, two of a kind in an exam, not a third; an exam's start counts anew.
    Upload(127, 2 * MB);
    Upload(127, 10);
    EXPECT_EQ(Workpieces(), 2);
    Upload(127, 10);
    EXPECT_EQ(Workpieces(), 2);
    EXPECT_EQ(m_log.back(), "ann workpiece more than 2");
    Upload(123, MB);
    Upload(123, 1000);
    Upload(123, 1000);
    EXPECT_EQ(m_desk->taken.size(), 2u);
    m_doc->BeginUploadPeriod();
    Upload(127, 10);
    EXPECT_EQ(Workpieces(), 3);

    // The disk would keep less than its margin: refused, whatever the count.
    free = 10 * MB + 5;
    const std::size_t logged = m_log.size();
    Upload(127, 10);
    EXPECT_EQ(Workpieces(), 3);
    ASSERT_EQ(m_log.size(), logged + 1);
    EXPECT_EQ(m_log.back(), "ann workpiece under 10 free");
}

// The settings of monitor.ini, read into their ranges, are what the classroom port and ktFtp hold.
TEST_F(UploadLimitsTest, TheSettingsComeFromMonitorIniWithGenerousDefaults) {
    EXPECT_EQ(m_doc->Uploads().Limits().maxBytes[int(UploadKind::Paper)], 16ll << 20);
    EXPECT_EQ(m_doc->Uploads().Limits().maxCount, 200);
    EXPECT_EQ(m_doc->Uploads().Limits().minFreeBytes, 1ll << 30);
    Write(InProgram("monitor.ini"), "[UPLOAD]\nMAXPAPERMB=2\nMAXWORKPIECEMB=0\nMAXUPLOADS=5\nMINFREEMB=-3\n");
    m_doc->LoadSettings();
    const UploadLimits& read = m_doc->Uploads().Limits();
    EXPECT_EQ(read.maxBytes[int(UploadKind::Paper)], 2ll << 20);
    EXPECT_EQ(read.maxBytes[int(UploadKind::Workpiece)], 1ll << 20);  // below the least: the least
    EXPECT_EQ(read.maxBytes[int(UploadKind::FaultFile)], 64ll << 20);
    EXPECT_EQ(read.maxCount, 5);
    EXPECT_EQ(read.minFreeBytes, 1024ll << 20);
    EXPECT_EQ(m_doc->m_FileServerSettings.uploads.maxCount, 5);
}

}  // namespace
