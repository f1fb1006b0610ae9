#pragma once
// The controller state switched on, the FANUC 0i-M unit and a recording machine for the tests of
// the panels that switch the milling unit; refusals by their key, message boxes recorded, the
// random source answering `rand`. A derived test drops its panel before this TearDown.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/panels/tests/RecordingPanelMachine.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/tests/PrivateInstallation.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MillPanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit's state writes its files into a program folder of the test's own.
        ASSERT_TRUE(m_installation.Ready());
        SetAppDirectory(m_installation.Bin());
        g_LangMain.SetValue("CTRLPANEL", "SWITCHJOG", "SWITCHJOG");
        m_boxes = std::make_unique<kt::RecordingMessageBoxSink>();
        m_boxSink = kt::SetMessageBoxSink(m_boxes.get());
        state = std::make_unique<CStateParams>();
        state->SetPowerOn(1);
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        unit = std::make_unique<CFanuc0iMCRT>();
        m_previousMachine = CFanucBasePanel::SetMachine(&machine);
        m_previousRand = kt::SetRandSource([this] { return rand; });
    }
    void TearDown() override {
        unit.reset();
        CFanucBasePanel::SetMachine(m_previousMachine);
        kt::SetRandSource(m_previousRand);
        state.reset();
        kt::SetMessageBoxSink(m_boxSink);
        g_LangMain.Reset();
        g_RunFlag = 0;
        g_OperatingMode = 0;
        g_PreviousOperatingMode = 0;
        FanucPanelSwitches& s = g_FanucPanelSwitches;
        s.rapid = 0, s.handWheelAxis = 0, s.handWheelStep = 0.001, s.lastJogAxis = 0;
        g_OutputMessages.Clear();
        SetCurrentMachineKind(MACHINE_NONE);
        SetAppDirectory("");
    }

    kt_test::PrivateInstallation& m_installation = kt_test::PrivateInstallation::OfProcess(KT_DIST_DIR);
    int rand = 0;
    RecordingPanelMachine machine;
    std::unique_ptr<kt::RecordingMessageBoxSink> m_boxes;
    kt::MessageBoxSink* m_boxSink = nullptr;
    IFanucPanelMachine* m_previousMachine = nullptr;
    std::function<int()> m_previousRand;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iMCRT> unit;
};
