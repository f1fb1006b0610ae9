#pragma once
// The SINUMERIK logic on its own: a controller state in a throw-away program folder, a
// machine-data store over an INI image that reads as the panel's store does, a panel that holds
// it, and the controller ready (machine kind 1, powered, machine enabled, emergency stop
// released, Jog). Diagnostic lines are recorded instead of printed.
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "controllers/sinumerik802s/core/SinumerikMachineData.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

// The machine-data store's read rules over one INI image: INT a decimal value, any other type
// its '0'/'1' text as a binary number (last character bit 0), a missing or empty value a failed
// read; FLOAT read as a number only for type FLOAT.
class CFakeMachineData : public ISinumerikMachineData {
public:
    void Set(const std::string& section, const std::string& key, const std::string& type, const std::string& value) {
        m_ini.SetValue(section, key + "DTYPE", type);
        m_ini.SetValue(section, key + "D", value);
    }
    int GetIntValue(const std::string& section, const std::string& key, int& value, int& isInteger) override {
        const std::string text = Value(section, key);
        if (failReads || text.empty()) return 0;
        if (strcasecmp(Value(section, key, "DTYPE").c_str(), "INT") == 0) {
            isInteger = 1;
            value = m_ini.GetValueI(section, key + "D");
            return value < -999998 ? 0 : 1;
        }
        isInteger = 0;
        value = 0;
        unsigned weight = 1;
        for (size_t i = text.size(); i-- > 0 && weight != 0; weight <<= 1)
            if (text[i] == '1') value = int(unsigned(value) | weight);
        return 1;
    }
    int GetFloatValue(const std::string& section, const std::string& key, double& value) override {
        const std::string text = Value(section, key);
        if (failReads || text.empty() || strcasecmp(Value(section, key, "DTYPE").c_str(), "FLOAT") != 0) return 0;
        value = m_ini.GetValueF(section, key + "D");
        return 1;
    }
    int GetStringValue(const std::string& section, const std::string& key, std::string& text) override {
        text = Value(section, key);
        return failReads || text.empty() ? 0 : 1;
    }
    bool IsActivated() override { return m_ini.GetValueI("GENERAL", "ACTIVED") > 0; }
    void LoadMachineData() override { ++rebuilds; }
    CIniFile& GetMachineDataFile() override { return m_ini; }

    std::string Value(const std::string& section, const std::string& key, const char* suffix = "D") {
        return m_ini.GetValue(section, key + suffix);
    }

    CIniFile m_ini;
    bool failReads = false;
    int rebuilds = 0;
};

// The panel with the fields of its pages as a test sets them.
class CTestPanel : public CSinumerikPanelCore {
public:
    CTestPanel() { SetMachineData(&store); }
    std::string GetJogSpindleSpeedText() override { return jogSpeedText; }
    bool GetShownSpindleSpeedText(int which, std::string& text) override {
        if (!speedShown[which]) return false;
        text = speedText[which];
        return true;
    }
    void OnStartKeyEnabled(int enabled) override { startKey.push_back(enabled); }
    void OnCoolantLamp(int state) override { lamp.push_back(state); }

    CFakeMachineData store;
    std::string jogSpeedText;
    bool speedShown[2] = {false, false};
    std::string speedText[2];
    std::vector<int> startKey;
    std::vector<int> lamp;
};

class SinumerikFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-sinumerik-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        m_previousSink = kt::SetDiagnosticSink([this](const std::string& line) { logged.push_back(line); });
        state = std::make_unique<CStateParams>();
        panel = std::make_unique<CTestPanel>();
        MakeReady();
    }
    void TearDown() override {
        panel.reset();
        state.reset();
        kt::SetDiagnosticSink(std::move(m_previousSink));
        SetCurrentMachineKind(MACHINE_NONE);
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SpindleState = 0;
        g_SinumerikSingleBlock = 0;
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }

    void MakeReady() {
        SetCurrentMachineKind(MACHINE_802C);
        state->SetPowerOn(1);
        state->m_machineEnable = 1;
        state->m_emergencyStop = 0;
        g_OperatingMode = 0;
    }

    CFakeMachineData& Store() { return panel->store; }

    std::vector<std::string> logged;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CTestPanel> panel;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_boxScope{&m_boxes};

private:
    std::string m_root;
    kt::DiagnosticSink m_previousSink;
};
