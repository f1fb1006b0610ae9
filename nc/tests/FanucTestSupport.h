#pragma once
// Shared set-up of the FANUC parser tests: known "CNCCODE" formats, a recording message-box sink,
// an empty output list, and the parser globals put back afterwards.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "nc/FanucParserState.h"
#include "platform/MessageBox.h"
#include "state/FanucPanelSwitches.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One record over a pass of lines, reset before each line as the callers do; Run gives the
// result of the last line parsed (it stops at the first refused one).
template <typename Record>
struct FanucPass {
    explicit FanucPass(std::vector<double>& vars) : vars(vars) {}
    int Run(const std::vector<const char*>& lines) {
        int result = 1;
        for (const char* line : lines) {
            record.ResetBlock();
            result = record.CheckBlock(line, vars);
            if (!result) break;
        }
        return result;
    }
    std::vector<double>& vars;
    Record record;
};

class FanucTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.Reset();
        for (const char* key : {"LINEERROR2", "BRACKETERROR2", "WHILEERROR1", "WHILEERROR2", "WHILEERROR3",
                                "WHILEERROR4", "IFERROR1", "IFERROR2"})
            g_LangMain.SetValue("CNCCODE", key, std::string(key) + "<%s>");
        g_LangMain.SetValue("CNCCODE", "LINEERROR1", "LINEERROR1<%s|%s>");
        g_LangMain.SetValue("CNCCODE", "BRACKETERROR1", "BRACKETERROR1<%s|%d>");
        g_OutputMessages.Clear();
        m_vars.assign(8000, 0.0);
    }
    void TearDown() override {
        g_LangMain.Reset();
        g_OutputMessages.Clear();
        g_FanucPanelSwitches.blockSkip = 0;
        g_FanucParserState.currentAlarm = 0;
        SetCurrentMachineKind(MACHINE_NONE);
    }

    // The texts of the output list, oldest first.
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts.push_back(e.GetText());
        return texts;
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scopedSink{&m_boxes};
    std::vector<double> m_vars;
};
