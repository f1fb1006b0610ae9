// The update check against a local HTTP server, and its dialog on a hidden window.
#include "PeerProcess.h"
#include "TestSupport.h"
#include "sharedlib/transfer/UpdateCheck.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/UpgradeAppLink.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace lumotest;
namespace fs = std::filesystem;

namespace {

class UpdateServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(web.Path() / "soft");
        Start(web.Str());
    }
    void Start(const std::string& mode)
    {
        server = std::make_unique<PeerProcess>(
            std::vector<std::string>{Python(), std::string(KT_TEST_DATA_DIR) + "/http_server.py", mode});
        // The server prints its port as its first line. Text that is no number becomes 0 and fails
        // the assertion.
        port = std::atoi(server->FirstLine().c_str());
        ASSERT_GT(port, 0) << "the HTTP server did not start";
    }
    // Replaces the whole settings file, so the next check sees this address alone.
    void PointTo(const std::string& url) { WriteFile(data / "general.ini", "[GENERAL]\r\nUPDATEURL=" + url + "\r\n"); }
    std::string Url(const std::string& object) const { return "http://127.0.0.1:" + std::to_string(port) + "/" + object; }
    std::string UpdateFile() const { return data / "tmp/update.ini"; }

    TempDir web;
    TempDir data;
    std::unique_ptr<PeerProcess> server;
    int port = 0;
};

TEST_F(UpdateServer, PresentDescriptionIsKeptAndCompared)
{
    // Larger than one read piece: it must arrive whole.
    const std::string description = "[GENERAL]\r\nVERSION=2.10\r\n[FILES]\r\nLIST=" + std::string(300000, 'f') + "\r\n";
    WriteFile(web / "soft/update.ini", description);
    PointTo(Url("soft/update.ini"));
    CUpdateCheck check;
    ASSERT_EQ(check.Run(data.Str()), CUpdateCheck::Outcome::Compared);
    EXPECT_EQ(check.HttpStatus(), 200);
    EXPECT_EQ(ReadFile(UpdateFile()), description);
    EXPECT_EQ(check.NewestVersion(), "2.10");
    // 1 means the installed version is at least the server's 2.10, 0 that the server has a newer
    // one. Fields compare as numbers, so 2.9 is older than 2.10, and 2.10.0 equals it.
    const struct {
        const char* installed;
        int expected;
    } cases[] = {{"2.10", 1}, {"2.9", 0}, {"2.2", 0}, {"2.10.0", 1}, {"2.11", 1}, {"3.0", 1}, {"1.99.99", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(check.Comparison(c.installed), c.expected) << c.installed;
}

TEST_F(UpdateServer, MissingDamagedOrHugeDescriptionsOfferNothing)
{
    PointTo(Url("soft/none.ini"));
    CUpdateCheck missing;
    // A 404 is still an answer from the server, so the outcome is Compared. No file is kept,
    // though, and the comparison gives -1 for unknown.
    EXPECT_EQ(missing.Run(data.Str()), CUpdateCheck::Outcome::Compared);
    EXPECT_EQ(missing.HttpStatus(), 404);
    EXPECT_FALSE(fs::exists(UpdateFile()));
    EXPECT_EQ(missing.Comparison("1.0"), -1);

    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end.
    WriteFile(web / "soft/damaged.ini", std::string("\x01\x02VERSION\0[GENERAL\r\n=\r\n", 24));
    PointTo(Url("soft/damaged.ini"));
    CUpdateCheck damaged;
    EXPECT_EQ(damaged.Run(data.Str()), CUpdateCheck::Outcome::Compared);
    EXPECT_EQ(damaged.Comparison("1.0"), -1);

    // Removed so that the next check for the file speaks of the huge description alone.
    fs::remove(UpdateFile());
    // The filling alone reaches the limit, and the lines before it push the size over. The version
    // at the start must not be used.
    WriteFile(web / "soft/huge.ini", "[GENERAL]\r\nVERSION=9\r\n" + std::string(CUpdateCheck::kMaxDescription, 'x'));
    PointTo(Url("soft/huge.ini"));
    CUpdateCheck huge;
    EXPECT_EQ(huge.Run(data.Str()), CUpdateCheck::Outcome::Unreachable);
    EXPECT_FALSE(fs::exists(UpdateFile()));

    PointTo(Url("soft/short.ini"));  // the data ends short of the announced size
    CUpdateCheck cut;
    EXPECT_EQ(cut.Run(data.Str()), CUpdateCheck::Outcome::Unreachable);
    EXPECT_FALSE(fs::exists(UpdateFile()));

    // An empty address, plain text and the file and ftp schemes all count as no address, which is
    // a different outcome from a server that can't be reached.
    for (const char* address : {"", "not an address", "file:///etc/passwd", "ftp://127.0.0.1/update.ini"}) {
        PointTo(address);
        EXPECT_EQ(CUpdateCheck().Run(data.Str()), CUpdateCheck::Outcome::NoAddress) << address;
    }
    // A folder without general.ini has no address either.
    EXPECT_EQ(CUpdateCheck().Run((data / "no-such-folder")), CUpdateCheck::Outcome::NoAddress);
    PointTo("http://127.0.0.1:1/update.ini");
    EXPECT_EQ(CUpdateCheck().Run(data.Str()), CUpdateCheck::Outcome::Unreachable);
}

TEST(UpdateCheck, VersionsCompareNumericallyFieldByField)
{
    // Missing fields count as 0, so 1.2 equals 1.2.0 and the empty version equals 0. Leading zeros
    // don't matter, and a letter after equal numbers decides: 1.2b is newer than 1.2a.
    const struct {
        const char *a, *b;
        int sign;
    } cases[] = {{"1.2", "1.20", -1}, {"1.10", "1.9", 1}, {"1.2", "1.2.0", 0}, {"01.2", "1.2", 0},
                 {"2", "10", -1},     {"1.2b", "1.2a", 1}, {"", "0", 0},       {"3.0.1", "3.0", 1}};
    for (const auto& c : cases) {
        const int r = CUpdateCheck::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is being tested.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// The dialog tests need an application object but no display.
void EnsureApplication()
{
    // Static, because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "sharedlib_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // Qt reads the platform name while the application object is built, so it has to be set
        // before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    // The dialogs here are not run modally, so events are processed by hand between short pauses.
    // done() is asked once more at the end, for a result that came in during the last pause.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST_F(UpdateServer, DialogOffersTheLinkOnlyForANewerVersion)
{
    EnsureApplication();
    WriteFile(web / "soft/update.ini", "[GENERAL]\r\nVERSION=5.1\r\n");
    PointTo(Url("soft/update.ini"));
    {
        CUpgradeAppLink dialog("5.0", "http://example.invalid/setup.exe", data.Str());
        dialog.StartCheck();
        ASSERT_TRUE(WaitUntil([&] { return dialog.CheckFinished(); }));
        // The installed version comes first, then the server's.
        EXPECT_EQ(dialog.StatusText(), QString(" 5.0.\n 5.1."));
        EXPECT_EQ(dialog.LinkTarget(), QString("http://example.invalid/setup.exe"));
    }
    {
        // With equal versions the check still finishes and shows both, but there is no link.
        CUpgradeAppLink dialog("5.1", "http://example.invalid/setup.exe", data.Str());
        dialog.StartCheck();
        ASSERT_TRUE(WaitUntil([&] { return dialog.CheckFinished(); }));
        EXPECT_EQ(dialog.StatusText(), QString(" 5.1.\n 5.1.\n"));
        EXPECT_TRUE(dialog.LinkTarget().isEmpty());
    }
}

TEST_F(UpdateServer, ClosingTheDialogEndsAWorkerThatWaitsForAServer)
{
    EnsureApplication();
    // The server from SetUp ends before the one that never answers is started.
    server.reset();
    Start("hang");
    PointTo(Url("update.ini"));
    {
        auto dialog = std::make_unique<CUpgradeAppLink>("1.0", "x", data.Str());
        // Far longer than the 15 s allowed below, so a quick end can't come from the timeout
        // running out.
        dialog->SetTimeout(std::chrono::seconds(30));
        dialog->StartCheck();
        // Gives the worker time to connect and start waiting before the dialog is destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto start = std::chrono::steady_clock::now();
        dialog.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));  // not the 30 s
    }
    // Without a dialog nobody breaks off the wait, so here the check's own 500 ms timeout has to
    // end it.
    CUpdateCheck check(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(check.Run(data.Str()), CUpdateCheck::Outcome::Unreachable);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(fs::exists(UpdateFile()));
}

TEST_F(UpdateServer, CheckUpdateDeletesAStaleDescriptionAndRunsTheDialog)
{
    EnsureApplication();
    PointTo(Url("soft/none.ini"));  // the new check fails: nothing may be compared with old data
    // Version 99 would count as newer than 1.0 if this old file were still compared.
    WriteFile(UpdateFile(), "[GENERAL]\r\nVERSION=99\r\n");
    SetLanIniPath(data.Str().c_str());
    bool shown = false;
    // The dialog comes once the check failed, however long that takes on a loaded machine.
    QTimer closer;
    // CheckUpdate() returns only after its modal dialog closes, so the timer looks for the dialog
    // every 50 ms and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = true;
            dialog->close();
            closer.stop();
        }
    });
    closer.start(50);
    CheckUpdate("1.0", "http://example.invalid/");
    SetLanIniPath("");
    EXPECT_TRUE(shown);
    // The old file is gone although the server had nothing to put in its place.
    EXPECT_FALSE(fs::exists(UpdateFile()));
}

}  // namespace
