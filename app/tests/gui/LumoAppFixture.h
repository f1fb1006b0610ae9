#pragma once
// The program as its tests start it: a throw-away installation with the shipped data, the user's
// folders of its own, the sign-in answered as a user answers it, and a controller chosen from the
// main frame's list as a click there chooses it.
#include "app/frame/gui/MainFrame.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/gui/LumoApp.h"
#include "app/startup/gui/SignInDlg.h"
#include "app/tests/ShippedData.h"
#include "common/AppGlobals.h"
#include "models3d/SelTool.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/DataFolder.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/StatusCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// Answers the modal windows that come up while a step runs: the sign-in by a script, every
// other dialog by accepting it. Records what it met.
class ModalDriver {
public:
    std::function<void(CSignInDlg&)> signIn;
    // Another dialog: true when it was answered here.
    std::function<bool(QDialog&)> answer;
    int signIns = 0, others = 0;
    std::vector<std::string> titles;  // of the other dialogs

    ModalDriver() {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* dialog = qobject_cast<CSignInDlg*>(modal)) {
            if (dialog->property("driven").toBool()) return;
            dialog->setProperty("driven", true);
            ++signIns;
            if (signIn) signIn(*dialog);
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (dialog->property("driven").toBool()) return;
            if (answer && answer(*dialog)) {
                dialog->setProperty("driven", true);
                return;
            }
            ++others;
            titles.push_back(dialog->windowTitle().toStdString());
            dialog->accept();
        }
    }
    QTimer m_timer;
};

class LumoAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directories(m_root + "/bin");
        for (const char* folder : {"image", "pic", "res", "Model", "fanuc0im", "lib", "Infor", "Component"})
            if (fs::exists(fs::path(KT_DIST_DIR) / "bin" / folder))
                fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        CopyShippedCommon(m_root + "/common");
        fs::create_directories(m_root + "/common/tmp");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "LANG"}) {
            const char* v = std::getenv(name);
            m_saved.push_back({name, v ? v : "", v != nullptr});
        }
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/share").c_str(), 1);
        fs::create_directories(m_root + "/run");
        fs::permissions(m_root + "/run", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (m_root + "/run").c_str(), 1);
        setenv("LANG", "zh_CN.UTF-8", 1);
        SetAppDirectory(m_root + "/bin");
        m_language = g_LanguageIndex;
        m_workpieceQuality = g_WorkpieceQuality;
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
        g_StartAbandoned = 0;
        g_PlatformFlag = 0;
    }
    void TearDown() override {
        m_app.reset();
        DeleteSelTool();
        SetProgramBuffer(nullptr);
        m_globals.reset();
        g_ProgramBuffer.SetText("");
        CShellGlobals::SetFactory(ShellGlobal::ProgramBuffer, nullptr);
        kt::SetMessageBoxSink(m_previousSink);
        for (const Saved& s : m_saved) {
            if (s.set)
                setenv(s.name.c_str(), s.value.c_str(), 1);
            else
                unsetenv(s.name.c_str());
        }
        g_LanguageIndex = m_language;
        // A project's workpiece file sets the program-wide grid quality; the next test starts from the default.
        g_WorkpieceQuality = m_workpieceQuality;
        g_StartAbandoned = 0;
        g_PlatformFlag = 0;
        SetAppDirectory("");
        SetDataDirectory("");
        fs::remove_all(m_root);
    }

    // The globals as the program builds them, with the program buffer.
    void BuildGlobals() {
        CShellGlobals::SetFactory(ShellGlobal::ProgramBuffer, [] {
            SetProgramBuffer(&g_ProgramBuffer);
            return std::shared_ptr<void>(&g_ProgramBuffer, [](void*) {});
        });
        m_globals = std::make_unique<CShellGlobals>();
        ASSERT_TRUE(m_globals->IsActive());
        ASSERT_NE(g_pStateParams, nullptr);
    }

    bool Start(const std::vector<std::string>& arguments) {
        if (!m_globals) BuildGlobals();
        m_app = std::make_unique<CLumoApp>();
        return m_app->InitInstance(arguments);
    }

    // The sign-in as a user goes through it: the language, then stand-alone and OK.
    static void StandAlone(CSignInDlg& dialog, int language) {
        QComboBox* list = dialog.GetLanguageList();
        for (int i = 0; i < list->count(); ++i)
            if (list->itemData(i).isValid() ? list->itemData(i).toInt() == language : i == language) {
                list->setCurrentIndex(i);
                dialog.OnLanguageChange(i);
            }
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Control(CSignInDlg::IDC_CNC_PC)), Qt::LeftButton);
        dialog.grab().save(QString("/tmp/i24_signin_%1.png").arg(language));
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Control(CSignInDlg::IDC_OK)), Qt::LeftButton);
    }

    // A stand-alone start in the language (0 Chinese, 1 English), signed in as a user does.
    bool StartStandAlone(ModalDriver& driver, int language) {
        driver.signIn = [language](CSignInDlg& d) { StandAlone(d, language); };
        return Start({});
    }

    // The shipped tool library and the programs' folder in the test's installation.
    void CopyShippedToolsAndPrograms() {
        fs::copy_file(fs::path(KT_DIST_DIR) / "bin" / "tool.lib", fs::path(m_root) / "bin" / "tool.lib");
        fs::copy(fs::path(KT_DIST_DIR) / "bin" / "nc", fs::path(m_root) / "bin" / "nc", fs::copy_options::recursive);
    }

    // The controller whose entry of the main frame's list starts with the name, as a click
    // there chooses it; false when the list has none.
    bool ChooseController(const char* name) {
        CStatusCombo* list = m_app->MainFrame()->ControllerCombo();
        const int index = list ? list->findText(name, Qt::MatchStartsWith) : -1;
        if (index < 0) return false;
        list->setCurrentIndex(index);
        m_app->MainFrame()->OnControllerChange(index);
        return true;
    }

    // With the shipped program directory of the SINUMERIK programs too.
    void CopyShippedToolsAndSinumerikPrograms() {
        CopyShippedToolsAndPrograms();
        fs::copy(fs::path(KT_DIST_DIR) / "bin" / "802sem", fs::path(m_root) / "bin" / "802sem", fs::copy_options::recursive);
    }

    // Every shipped folder and data file of the program folder, as a fresh installation has them;
    // the programs and libraries stay in the build's, and so does the teacher's server.
    void CopyShippedInstallation() {
        const fs::path from = fs::path(KT_DIST_DIR) / "bin", to = fs::path(m_root) / "bin";
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path target = to / entry.path().filename();
            if (fs::exists(target) || entry.path().filename() == "server") continue;
            const std::string name = entry.path().filename().string();
            if (entry.is_directory()) {
                fs::copy(entry.path(), target, fs::copy_options::recursive);
            } else if (entry.is_regular_file() && name.find(".so") == std::string::npos &&
                       (entry.status().permissions() & fs::perms::owner_exec) == fs::perms::none) {
                fs::copy_file(entry.path(), target);
            }
        }
    }

    std::string Texts(const std::vector<kt::MessageBoxRequest>& shown) {
        std::string all;
        for (const auto& r : shown) all += kt::Cp936ToUtf8(r.text) + "\n";
        return all;
    }

    struct Saved {
        std::string name, value;
        bool set;
    };
    std::vector<Saved> m_saved;
    std::string m_root;
    int m_language = 0;
    int m_workpieceQuality = 0;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    std::unique_ptr<CShellGlobals> m_globals;
    std::unique_ptr<CLumoApp> m_app;
};

// The output messages, one a line.
inline std::string OutputTexts() {
    std::string all;
    for (const CEkcncError& e : g_OutputMessages.Snapshot()) all += kt::Cp936ToUtf8(e.GetText()) + "\n";
    return all;
}

// Serves the GUI while `done` is false, at most `seconds`.
inline bool RunEventsUntil(const std::function<bool()>& done, double seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The lowest node of the blank and how many nodes were cut.
inline std::pair<double, int> CutDepth(const CMillingWorkpiece& wp) {
    double lowest = wp.m_height;
    int cut = 0;
    for (double h : wp.m_heights) {
        lowest = std::min(lowest, h);
        cut += h < wp.m_height - 0.01;
    }
    return {lowest, cut};
}
