#pragma once
// A program folder of its own, the controller state, a machining document and the FANUC 0i T unit
// switched on, for the lathe panels' tests; refusals by their key, message boxes recorded, the
// random source fixed by `random`.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/panels/tests/PanelRecords.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "machining/run/ProgramRun.h"
#include "state/StateParams.h"
#include "ui/EkcncJogButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

// A panel whose jogs, reference returns, runs and frames are recorded; runAnswer and mdiAnswer are
// what the run and the MDI program answer.
template <class Panel>
class RecordingLathePanel : public Panel {
public:
    std::vector<std::pair<int, long>> jogs;
    std::vector<int> references;
    int runs = 0, mdiRuns = 0, frames = 0;
    int runAnswer = 1, mdiAnswer = 1;

    int SendJog(int axis, long step) override {
        jogs.emplace_back(axis, step);
        return 1;
    }
    int SendReferenceReturn(int axis) override {
        references.push_back(axis);
        return 1;
    }
    int StartRun() override {
        ++runs;
        if (runAnswer) g_RunFlag = 1;  // as the program run does when it starts
        return runAnswer;
    }
    int StartMdi() override {
        ++mdiRuns;
        if (mdiAnswer) g_RunFlag = 1;
        return mdiAnswer;
    }
    void RequestFrame() override { ++frames; }
};

// Holds the panel's jog key `key` down until its repeats have jogged twice, then releases it:
// every jog, the repeats' and the release's, is `expected`.
template <class Panel>
void HoldJogKey(RecordingLathePanel<Panel>& panel, QWidget* key, std::pair<int, long> expected) {
    auto* jog = qobject_cast<CEkcncJogButton*>(key);
    ASSERT_NE(jog, nullptr);
    QTest::mousePress(jog, Qt::LeftButton, {}, QPoint(5, 5));
    // The axis travels while the key is held, not only at its release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.jogs.size() >= 2; }, 10000));
    QTest::mouseRelease(jog, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_GE(panel.jogs.size(), 3u);
    for (const auto& j : panel.jogs) EXPECT_EQ(j, expected);
}

class LathePanelTestDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
};

class LathePanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/kt-fanuclathepanel-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin");
        for (const char* folder : {"Res_0i", "lang"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        // The diagnosis list of the unit's SYSTEM screen.
        fs::create_directories(fs::path(m_root) / "bin" / "fanuc0im");
        fs::copy(fs::path(KT_DIST_DIR "/bin/fanuc0im/dgnoscommon.ini"), fs::path(m_root) / "bin" / "fanuc0im" / "dgnoscommon.ini");
        // The ladder and the ladder sheet's element groups of its PMC screens.
        fs::copy(fs::path(KT_DIST_DIR "/bin/PLC.ini"), fs::path(m_root) / "bin" / "PLC.ini");
        fs::copy(fs::path(KT_DIST_DIR "/bin/fanuc0im/plcele.txt"), fs::path(m_root) / "bin" / "fanuc0im" / "plcele.txt");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        for (const char* key : {"TURNONSYS", "SWITCHMODE", "SWITCHJOG", "SWITCHREF", "CLOSEDOOR", "DSPMODE", "XREF", "ZREF", "TOHOME"})
            g_LangMain.SetValue("CTRLPANEL", key, key);
        g_LangMain.SetValue("CTRLPANEL", "MODE", "Mode: ");
        m_boxes = std::make_unique<kt::RecordingMessageBoxSink>();
        m_boxSink = kt::SetMessageBoxSink(m_boxes.get());
        state = std::make_unique<CStateParams>();
        doc = std::make_unique<LathePanelTestDocument>();
        SetCurrentMachineKind(MACHINE_FANUC_TC);
        unit = std::make_unique<CFanuc0iCRT>();
        unit->CreateDlg();
        unit->LoadLanguageTexts();
        unit->SetCtrlParam(3);
        unit->ApplyLayout(0);
        unit->show();
        unit->SetPower(1);
        g_OutputMessages.Clear();
        m_rand = kt::SetRandSource([this] { return random; });
    }
    // The derived fixture drops its panel first.
    void TearDown() override {
        kt::SetRandSource(m_rand);
        unit.reset();
        doc.reset();
        state.reset();
        kt::SetMessageBoxSink(m_boxSink);
        kt::ResourceRegistry::Instance().SetFolder("");
        g_LangMain.Reset();
        g_RunFlag = 0;
        g_OperatingMode = 0;
        g_PreviousOperatingMode = 0;
        g_StaticDisplay = 0;
        g_SpindleState = 0;
        g_PointsPerFrame = 1;
        FanucPanelSwitches& s = g_FanucPanelSwitches;
        s.singleBlock = s.coolant = s.rapid = s.blockSkip = s.optionalStop = s.machineLock = s.dryRun = s.programProtect = 0;
        s.handWheelStep = 0.001;
        s.lastJogAxis = 0;
        s.fourthReferenced = 0;
        g_OutputMessages.Clear();
        SetCurrentMachineKind(MACHINE_NONE);
        SetAppDirectory("");
        SetDataDirectory("");
        std::filesystem::remove_all(m_root);
    }
    std::vector<std::string> Outputs() const { return OutputTexts(); }
    std::vector<std::string> Boxes() const { return BoxTexts(*m_boxes); }

public:
    int random = 0;
    std::function<int()> m_rand;
    std::string m_root;
    std::unique_ptr<kt::RecordingMessageBoxSink> m_boxes;
    kt::MessageBoxSink* m_boxSink = nullptr;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<LathePanelTestDocument> doc;
    std::unique_ptr<CFanuc0iCRT> unit;
};
