// The real program in its own processes: started by the outside exam platform it comes up without
// the sign-in, and a second copy ends by itself a second later unless the setting allows two.
#include "app/tests/ShippedData.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The fixture gives each test its own copy of the installation under /tmp. The config, data and
// runtime folders point into that copy, so a lock or setting from the user's own session cannot
// affect the result.
class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-ktmac-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directories(m_root + "/bin");
        for (const auto& entry : fs::directory_iterator(fs::path(KT_DIST_DIR) / "bin")) {
            const std::string name = entry.path().filename().string();
            // The program and its data; the other programs and the test logs stay behind.
            if (entry.is_directory() || name == "KTMAC" || name.rfind("libLumoDll", 0) == 0)
                fs::copy(entry.path(), fs::path(m_root) / "bin" / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
        fs::copy(KT_DIST_DIR "/common", m_root + "/common", fs::copy_options::recursive);
        fs::create_directories(m_root + "/run");
        // The XDG rules want the runtime folder open to its owner only, and Qt checks the mode of
        // that folder.
        fs::permissions(m_root + "/run", fs::perms::owner_all);
    }
    // Runs after a failed ASSERT too, so no launched copy outlives its test. The processes end
    // before the folder they run from is removed.
    void TearDown() override {
        for (QProcess* p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        fs::remove_all(m_root);
    }

    // The fixture keeps ownership of the returned process, so callers must not delete it. It is
    // listed before it starts, so a failed start is cleaned up as well. ASSERT needs a void
    // function, hence the EXPECT.
    QProcess* Launch() {
        auto* process = new QProcess;
        m_processes.push_back(process);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_root + "/config"));
        env.insert("XDG_DATA_HOME", QString::fromStdString(m_root + "/share"));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_root + "/run"));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the process is killed at the end
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QString::fromStdString(m_root + "/bin/KTMAC"),
                       {"-Host", "127.0.0.1", "-Port", "8080", "-WebApp", "korvelMAC", "-UserID", "s1", "-Version", "true"});
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    // Looks every 100 ms and keeps Qt's events running between looks; 60000 allows 600 looks.
    bool WaitForLock(int ms) {
        const std::string lock = m_root + "/run/KTCNC Machine Simulation.lock";
        for (int waited = 0; waited < ms; waited += 100) {
            if (fs::exists(lock)) return true;
            QTest::qWait(100);
        }
        return false;
    }

    void SetSingleInstance(int value) {
        const std::string path = m_root + "/bin/fanuc0im/config.ini";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const size_t at = s.find("ISPRGMUTEX=");
        ASSERT_NE(at, std::string::npos);
        // Twelve characters are the eleven of "ISPRGMUTEX=" and a one-digit value, so
        // "ISPRGMUTEX=1" becomes "ISPRGMUTEX=0". The value in the file must be a single digit.
        s.replace(at, 12, "ISPRGMUTEX=" + std::to_string(value));
        std::ofstream(path, std::ios::trunc) << s;
    }

    std::string m_root;
    std::vector<QProcess*> m_processes;
};

TEST_F(ProgramProcessTest, PlatformLaunchComesUpAndASecondCopyIsRefused) {
    QProcess* first = Launch();
    // Without this wait the two copies could race, and the second might take the lock.
    ASSERT_TRUE(WaitForLock(60000)) << "the first copy never took the lock";
    QTest::qWait(3000);
    ASSERT_EQ(first->state(), QProcess::Running);
    QApplication::primaryScreen()->grabWindow(0).save("/tmp/i24_program.png");

    QProcess* second = Launch();
    // Launch returns once the process has started, so the time needed to start it is not counted.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(second->waitForFinished(60000));
    const auto took = std::chrono::steady_clock::now() - start;
    // A crash would also end the process; only a normal exit with code 1 counts as the refusal.
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_GE(took, std::chrono::milliseconds(1000));  // it waited its second before ending
    EXPECT_EQ(first->state(), QProcess::Running);

    // With the setting 0 a second copy runs beside the first.
    SetSingleInstance(0);
    QProcess* third = Launch();
    // Five seconds is well past the one-second refusal, so a refused copy would have ended by now.
    QTest::qWait(5000);
    EXPECT_EQ(third->state(), QProcess::Running);
}

}  // namespace
