// The real server with its window on loopback, against a student who floods it with long lines:
// the other students' round trips stay quick and the log shows a bounded part of the flood.
#include "server/core/gui/MainFrame.h"

#include "net/ClassroomClient.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"
#include "server/admin/EkcncUser.h"
#include "server/core/FileServers.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerLanguage.h"
#include "server/core/gui/ServerStartup.h"
#include "server/core/tests/LoginBlob.h"
#include "server/core/tests/ServerFixture.h"

#include <QApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A student's program: logs in and measures round trips of a query the server answers.
class Seat : public ktnet::IClientEvents {
public:
    explicit Seat(ktnet::CTrustStore* trust) : client(this, trust) {}
    void OnConnect() override {}
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override { lost = true; }
    void OnServerMessage(std::string_view bytes) override {
        ktnet::ClassroomMessage message;
        ktnet::ReadMessage(bytes, message);
        std::lock_guard lock(mutex);
        types.push_back(message.type);
        changed.notify_all();
    }
    void OnError(const std::string&) override {}
    bool LogIn(int port, const std::string& name) {
        client.Connect("127.0.0.1", port);
        if (!QTest::qWaitFor([&] { return client.Connected(); }, 10000)) return false;
        const std::string request = LoginBlob("003" + name + "002pwKTCNC Lab");
        client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
        return QTest::qWaitFor([&] { return Count(4) == 1; }, 10000);
    }
    int Count(int type) {
        std::lock_guard lock(mutex);
        return int(std::count(types.begin(), types.end(), type));
    }
    // Query 21 and its answer; the time it took, or 5 s.
    std::chrono::milliseconds RoundTrip() {
        std::unique_lock lock(mutex);
        const int before = int(std::count(types.begin(), types.end(), 21));
        const auto start = Clock::now();
        lock.unlock();
        client.SendServer(ktnet::BuildTextForm(21, ""));
        lock.lock();
        changed.wait_for(lock, std::chrono::seconds(5),
                         [&] { return int(std::count(types.begin(), types.end(), 21)) > before; });
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> types;
    std::atomic<bool> lost{false};
    ktnet::CClassroomClient client;
};

class LogFloodTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        WriteLanguages();
        LoadServerLanguageFile(Common(), 1, g_LangIni);
        m_doc = std::make_unique<CServerDoc>();
        for (const char* name : {"ann", "bob"}) {
            auto user = std::make_unique<CEkcncUser>();
            user->Set({name, name, "pw", "", "", "", "", ""});
            g_UserList.push_back(std::move(user));
        }
        m_frame = std::make_unique<CMainFrame>(*m_doc);
        SetFileServers(nullptr, nullptr);
        StartServer(m_app, *m_doc, *m_frame, {0, "127.0.0.1", {}});
    }
    void TearDown() override {
        StopServer();
        m_doc->DeleteContents();
        m_frame.reset();
        m_doc.reset();
        ServerFixture::TearDown();
    }
    CServerApp m_app;
    std::unique_ptr<CServerDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

// Fifty exercise answers of 60,000 characters without a line break: the window shows each cut to
// a bounded length, another student's round trips stay under 100 ms throughout, and once the
// flood is handled every answer is in the flooder's record whole.
TEST_F(LogFloodTest, AStudentsLongLinesLeaveTheOthersRoundTripsQuick) {
    ktnet::CTrustStore trust(m_root + "/trusted");
    Seat flooder(&trust), student(&trust);
    ASSERT_TRUE(flooder.LogIn(m_doc->ListeningPort(), "ann"));
    ASSERT_TRUE(student.LogIn(m_doc->ListeningPort(), "bob"));
    const std::string line(60000, 'w');
    std::atomic<bool> done{false};
    std::chrono::milliseconds worst{0};
    int trips = 0;
    std::thread measure([&] {
        for (int i = 0; i < 50; ++i) flooder.client.SendServer(ktnet::BuildTextForm(2, line));
        const auto end = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < end) {
            worst = std::max(worst, student.RoundTrip());
            ++trips;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20000));
    measure.join();
    EXPECT_LT(worst, std::chrono::milliseconds(100)) << trips << " round trips";
    ASSERT_TRUE(QTest::qWaitFor([&] { return g_UserList[0]->m_Messages.size() == 50; }, 20000))
        << g_UserList[0]->m_Messages.size();
    for (const std::string& message : g_UserList[0]->m_Messages) EXPECT_EQ(message.size(), line.size());
    m_frame->LogView()->Flush();
    const std::string log = m_frame->LogView()->SavedText();
    EXPECT_LT(log.size(), 50 * 2000u) << "the log holds the flood whole";
    EXPECT_FALSE(flooder.lost.load());
    EXPECT_FALSE(student.lost.load());
}

}  // namespace
