// The parameter area on the real panel window: R parameters, tool offsets with the tool list,
// setting data and the zero-offset group, driven by the panel's keys; and what a student types
// there reaching the translator of the next run.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SParamPage.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/LanguageFiles.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Page = CSIEMENS802SParamPage;

class ParameterPage : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-802s-pa-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin/Infor");
        std::filesystem::copy_file(KT_DIST_DIR "/bin/Infor/dialdata.ini", m_root + "/bin/Infor/dialdata.ini");
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
        ASSERT_TRUE(g_LangCnc.ReadFile());
        RegisterSinumerikPages();
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        state->m_machineEnable = 1;
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        panel->show();
        panel->SetPower(1);
        g_OperatingMode = 0;
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        panel.reset();
        state.reset();
        g_OperatingMode = 0;
        CSinumerikAreaPage::SetFactory(nullptr);
        CSinumerikScreenDialog::SetFactory(nullptr);
        g_LangMain.Reset();
        g_LangCnc.Reset();
        g_OutputMessages.Clear();
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }

    void Press(int id) { panel->OnKeyCommand(id); }
    void SoftKey(int key) { Press(6801 + key); }
    void Up() { Press(6846); }
    void Down() { Press(6845); }
    void Recall() { Press(6801); }
    void Extend() { Press(6807); }
    void Shift() { Press(6828); }
    void Type(const std::string& text) {
        for (char c : text) P().TypeChar(c);
    }
    void ToParameters() {
        Press(6808);  // area menu
        SoftKey(2);
    }
    Page& P() { return static_cast<Page&>(*panel->Page(CSinumerikAreaPage::kParameter)); }
    bool Shown(int templateId) { return panel->ScreenDialog(templateId)->isVisible(); }
    std::string Caption(int key) { return panel->Field(sinumerik::kFirstCaptionId + key - 1)->GetText(); }
    // A new tool through the extended tool-offset keys.
    void NewTool(const std::string& number, const std::string& type) {
        if (!P().m_toolOffsets.extended) Extend();
        SoftKey(4);
        Type(number);
        Down();
        Type(type);
        SoftKey(5);
    }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scopedBoxes{&boxes};
    std::string m_root;
};

TEST_F(ParameterPage, RParametersArePagedAndTypedIntoTheState) {
    ToParameters();
    ASSERT_EQ(P().m_nSubScreen, Page::kRParams);
    EXPECT_TRUE(P().RLine(0)->isVisible());
    EXPECT_EQ(Caption(1), "R param");
    EXPECT_EQ(P().RLabel(13)->GetText(), "R13");

    // Cell, first R shown, after each key.
    const struct {
        const char* keys;  // d down, u up, D shift-down, U shift-up
        int cell, first;
    } moves[] = {{"u", 0, 0}, {"D", 0, 14}, {"u", 13, 0}, {"d", 0, 14}, {"DDDDDD", 0, 98}, {"D", 0, 98},
                 {"ddddddddddddd", 13, 98}, {"d", 13, 98}, {"U", 13, 84}};
    for (const auto& m : moves) {
        for (const char* k = m.keys; *k; ++k) {
            const bool shift = *k == 'D' || *k == 'U';
            if (shift) Shift();
            (*k == 'd' || *k == 'D') ? Down() : Up();
            if (shift) Shift();
        }
        EXPECT_EQ(P().m_rParams.cell, m.cell) << m.keys;
        EXPECT_EQ(P().m_rParams.First(), m.first) << m.keys;
    }
    EXPECT_EQ(P().RLabel(13)->GetText(), "R97");
    EXPECT_EQ(P().RLabel(0)->GetText(), "R84");

    // R97 (cell 13): "5" typed into "0.000000" replaces it and stores 5 at once (not 50); letters
    // are refused.
    Type("5x");
    EXPECT_EQ(state->m_rParams[97], 5.0);
    EXPECT_EQ(P().RLine(13)->m_strText, "5");
    EXPECT_EQ(state->m_updateFlags[2].load(), 1);
    Type("0");  // the keys after the first one insert
    EXPECT_EQ(state->m_rParams[97], 50.0);
    Up();
    EXPECT_EQ(P().RLine(13)->m_strText, "50.000000");
    Down();
    P().Delete();  // the cursor is at 0: nothing before it
    EXPECT_EQ(state->m_rParams[97], 50.0);
    Type("-4");  // after an editing key typing inserts at the cursor
    EXPECT_EQ(state->m_rParams[97], -450.0);
}

TEST_F(ParameterPage, ToolOffsetsAreEditedAndToolsCreatedAndDeleted) {
    ToParameters();
    SoftKey(2);
    ASSERT_EQ(P().m_nSubScreen, Page::kToolOffsets);
    EXPECT_EQ(Caption(4), "T >>");
    SoftKey(4);  // empty table: T >> does nothing
    EXPECT_EQ(P().m_toolOffsets.tool, 0);
    for (int header : {2, 4, 6, 8}) EXPECT_EQ(P().ToolHeader(header)->GetText(), "") << header;  // no "T no. -1"

    NewTool("3", "120");
    ASSERT_EQ(state->m_siemensOffsets.GetToolCount(), 1);
    EXPECT_EQ(P().m_nSubScreen, Page::kToolOffsets);
    EXPECT_FALSE(Shown(C802SToolTableDlg::kTemplateId));
    EXPECT_EQ(P().ToolHeader(8)->GetText(), "3");
    EXPECT_EQ(P().ToolHeader(6)->GetText(), "120");
    NewTool("8", "220");
    EXPECT_EQ(P().m_toolOffsets.tool, 1);
    EXPECT_EQ(Caption(4), "New tool");

    // Field 7 (radius wear) showing 1.5: "-1.5" typed replaces it, stores -1.5 and marks the
    // offsets changed.
    for (int i = 0; i < 7; ++i) Down();
    ASSERT_EQ(P().m_toolOffsets.field, 7);
    P().ToolLine(7)->m_strText = "1.5";
    state->m_updateFlags[1] = 0;
    Type("-1.5");
    EXPECT_EQ(P().ToolLine(7)->m_strText, "-1.5");
    EXPECT_EQ(state->m_siemensOffsets.m_dRadius[1][0][CSIMENS802SOffset::R_WEAR], -1.5);
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);
    state->m_updateFlags[1] = 0;
    Type("0");
    P().Delete();  // "-1.50", then "-1.5" again: no change
    EXPECT_EQ(state->m_updateFlags[1].load(), 0);
    for (int i = 0; i < 3; ++i) Press(6844);  // to the end
    Type("a");
    EXPECT_EQ(state->m_siemensOffsets.m_dRadius[1][0][CSIMENS802SOffset::R_WEAR], -1.5);

    SoftKey(1);  // clear edge: all eight values 0, marked even when nothing else was set
    for (double v : state->m_siemensOffsets.m_dRadius[1][0]) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);

    // Delete the last tool: the index moves back to the new last one.
    SoftKey(3);
    EXPECT_TRUE(Shown(C802SToolTableDlg::kTemplateId));
    EXPECT_EQ(Caption(5), "OK");
    SoftKey(5);
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 1);
    EXPECT_EQ(P().m_toolOffsets.tool, 0);
    EXPECT_EQ(P().ToolHeader(8)->GetText(), "3");

    // New edge: D2 current with its first line.
    SoftKey(2);
    SoftKey(5);
    EXPECT_EQ(P().m_toolOffsets.edge, 1);
    EXPECT_EQ(P().m_toolOffsets.field, 0);
    EXPECT_EQ(P().ToolHeader(4)->GetText(), "2");

    // A refused new tool keeps the dialog open; recall closes and empties it.
    SoftKey(4);
    Type("3");
    Down();
    Type("120");
    SoftKey(5);
    EXPECT_EQ(P().m_nSubScreen, Page::kNewTool);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    Recall();
    EXPECT_EQ(P().m_nSubScreen, Page::kToolOffsets);
    EXPECT_FALSE(Shown(C802SToolTableDlg::kTemplateId));
    EXPECT_EQ(panel->ToolTable().m_number.m_strText, "");

    // Measuring a tool is for JOG only.
    g_OperatingMode = 1;
    SoftKey(5);
    EXPECT_EQ(P().m_nSubScreen, Page::kToolOffsets);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    ASSERT_EQ(g_OutputMessages.Size(), 2u);
    EXPECT_EQ(g_OutputMessages.Snapshot()[1].GetKind(), 12);
}

// The tool offsets open on the tool and edge in use; a tool the table lacks leaves the shown one.
TEST_F(ParameterPage, ToolOffsetsOpenOnTheToolAndEdgeInUse) {
    std::string message;
    CSIMENS802SOffset& table = state->m_siemensOffsets;
    ASSERT_TRUE(table.AddTool(3, 120, message));
    ASSERT_TRUE(table.AddTool(5, 120, message));
    ASSERT_TRUE(table.AddEdge(1, message));
    table.m_dLength[1][1][CSIMENS802SOffset::L1_GEOMETRY] = 42.5;
    const struct {
        int tool, edge;  // in use
        const char *number, *d;
        int index;
    } cases[] = {{5, 1, "5", "1", 1}, {5, 2, "5", "2", 1}, {3, 1, "3", "1", 0},
                 {5, 0, "5", "1", 1},  // no edge in use: D1
                 {9, 1, "5", "1", 1}};  // T9 is no tool of the table: the page stays on T5
    ToParameters();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tool) + " D" + std::to_string(c.edge));
        state->m_currentTool = uint8_t(c.tool);
        state->m_currentEdge = uint8_t(c.edge);
        SoftKey(2);
        ASSERT_EQ(P().m_nSubScreen, Page::kToolOffsets);
        EXPECT_EQ(P().m_toolOffsets.tool, c.index);
        EXPECT_EQ(P().ToolHeader(8)->GetText(), c.number);
        EXPECT_EQ(P().ToolHeader(4)->GetText(), c.d);
        Recall();
    }
    state->m_currentTool = 5;
    state->m_currentEdge = 2;
    SoftKey(2);
    EXPECT_EQ(P().ToolLine(0)->m_strText, "42.500");
}

// A killed program never ends its state: what is typed or added must be in the file already.
TEST_F(ParameterPage, EveryChangeOfTheToolTableIsOnDiskAtOnce) {
    std::filesystem::create_directories(m_root + "/bin/802sem");
    state->SetControllerFolder("802sem");
    auto onDisk = [&] {
        CSIMENS802SOffset table;
        std::string bytes;
        EXPECT_TRUE(kt::ReadWholeFile(m_root + "/bin/802sem/offsetdat.lib", bytes));
        EXPECT_TRUE(table.ReadFileBytes(bytes));
        return table;
    };
    ToParameters();
    SoftKey(2);
    NewTool("3", "120");
    EXPECT_EQ(onDisk().GetToolCount(), 1);
    for (int i = 0; i < 7; ++i) Down();
    Type("-1.5");
    EXPECT_DOUBLE_EQ(onDisk().m_dRadius[0][0][CSIMENS802SOffset::R_WEAR], -1.5);
    SoftKey(2);  // new edge
    SoftKey(5);
    EXPECT_EQ(onDisk().m_nEdgeCount[0], 2);
    state->SetControllerFolder("");
}

// The registers are written at a change of the run state and at the end: a zero offset typed or
// measured in between must be in the file already when the program is killed.
TEST_F(ParameterPage, TypedAndMeasuredZeroOffsetsAreOnDiskAtOnce) {
    std::filesystem::create_directories(m_root + "/bin/802sem");
    state->SetControllerFolder("802sem");
    auto onDisk = [](int index) {
        CStateParams fresh;
        fresh.SetControllerFolder("802sem");
        EXPECT_TRUE(fresh.LoadRegisters());
        const float v = fresh.GetSettableOffset(index);
        fresh.SetControllerFolder("");
        return v;
    };
    ToParameters();
    SoftKey(4);
    Down();  // G54 Y
    panel->OriginSet().m_lines[1].SetText("");
    Type("-7.5");
    EXPECT_FLOAT_EQ(onDisk(1), -7.5f);
    P().Delete();
    EXPECT_FLOAT_EQ(onDisk(1), -7.0f);

    std::string message;
    ASSERT_EQ(state->m_siemensOffsets.AddTool(1, 120, message), 1);
    panel->m_vecMachinePos = {-300.0, -150.0, -80.0};
    Up();  // G54 X
    SoftKey(2);  // measure
    SoftKey(5);
    SoftKey(5);
    ASSERT_EQ(P().m_nSubScreen, Page::kZeroOffsets);
    EXPECT_FLOAT_EQ(onDisk(0), -300.0f);
    state->SetControllerFolder("");
}

// R parameters were written at a switch of controller and at the end only: a value typed in
// between must be in rparam.dat, one "%lf" line for each of the 300, when the program is killed.
TEST_F(ParameterPage, TypedRParametersAreOnDiskAtOnce) {
    std::filesystem::create_directories(m_root + "/bin/802sem");
    state->SetControllerFolder("802sem");
    state->m_rParams[299] = 1234567.25;
    auto lines = [&] {
        std::string text;
        EXPECT_TRUE(kt::ReadWholeFile(m_root + "/bin/802sem/rparam.dat", text));
        std::vector<std::string> out;
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            out.push_back(text.substr(at, end - at));
        EXPECT_EQ(text.empty() ? '\n' : text.back(), '\n');
        return out;
    };
    ToParameters();
    Down();
    Down();  // R2
    Type("-2.5");
    std::vector<std::string> file = lines();
    ASSERT_EQ(file.size(), 300u);
    EXPECT_EQ(file[2], "-2.500000");
    EXPECT_EQ(file[0], "0.000000");
    EXPECT_EQ(file[299], "1234567.250000");
    Up();
    Type("7");  // R1
    EXPECT_EQ(lines()[1], "7.000000");
    state->SetControllerFolder("");
}

// The list was filled when the panel was made; R parameters read or changed afterwards (the
// controller's files at its placement, a run) show when the list appears, not only after a cursor key.
TEST_F(ParameterPage, TheRParameterListShowsValuesChangedWhileItWasHidden) {
    state->m_rParams[0] = 12.5;  // as rparam.dat read after the panel was made
    ToParameters();
    EXPECT_EQ(P().RLine(0)->m_strText, "12.500000");
    Press(6800);  // machine area
    state->m_rParams[1] = -3;  // as a program's R1=-3
    ToParameters();
    EXPECT_EQ(P().RLine(1)->m_strText, "-3.000000");
    // While the list is shown, a refresh leaves what is being typed.
    Down();
    Type("4.");
    P().Refresh();
    EXPECT_EQ(P().RLine(1)->m_strText, "4.");
}

TEST_F(ParameterPage, SettingDataShowTheirCreationTextsThenTheStoredValues) {
    ToParameters();
    const char* const creation[7] = {"0.000", "0", "1", "1000", "25", "0.000", "0.000"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(P().SettingLine(i)->m_strText, creation[i]) << i;
    state->m_siemensJogFeed = 250.0f;
    g_DryRunFeed = 1200.0f;
    SoftKey(3);
    ASSERT_EQ(P().m_nSubScreen, Page::kSettingData);
    EXPECT_TRUE(P().SettingLine(0)->isVisible());
    EXPECT_EQ(P().SettingLine(0)->m_strText, "250.000");
    EXPECT_EQ(P().SettingLine(3)->m_strText, "1000");
    EXPECT_EQ(P().SettingLine(5)->m_strText, "1200.000");

    SoftKey(2);  // spindle data
    Down();      // maximum
    Type("2x");  // the first key replaces "1000"; the letter is ignored by the conversion
    EXPECT_EQ(P().SettingLine(3)->m_strText, "2x");
    EXPECT_EQ(state->m_siemensSpindleLimits[1], 2);
    Down();
    EXPECT_EQ(P().SettingLine(3)->m_strText, "2");
    SoftKey(1);
    Type("5");  // 5, not 5250
    EXPECT_FLOAT_EQ(state->m_siemensJogFeed.load(), 5.0f);
    g_DryRunFeed = 1000.0f;
}

// The feeds and the start angle are floats, stored at every key: a digit that takes the number
// beyond single precision keeps the value before it, where it made an infinite feed.
TEST_F(ParameterPage, SettingDataBeyondSinglePrecisionKeepTheStoredValues) {
    ToParameters();
    SoftKey(3);
    const std::string huge(40, '9');
    SoftKey(1);
    Type(huge);
    EXPECT_FLOAT_EQ(state->m_siemensJogFeed.load(), 1e38f);
    SoftKey(3);
    Type(huge);
    EXPECT_FLOAT_EQ(g_DryRunFeed.load(), 1e38f);
    SoftKey(4);
    Type("-" + huge);
    EXPECT_FLOAT_EQ(state->m_siemensStartAngle, -1e38f);
    g_DryRunFeed = 1000.0f;
}

TEST_F(ParameterPage, ZeroOffsetMeasurementIsForJogOnly) {
    ToParameters();
    SoftKey(4);
    ASSERT_EQ(P().m_nSubScreen, Page::kZeroOffsets);
    EXPECT_TRUE(Shown(C802SOriginSetDlg::kTemplateId));
    EXPECT_EQ(Caption(2), "Measure");
    g_OperatingMode = 1;
    SoftKey(2);
    EXPECT_EQ(P().m_nSubScreen, Page::kZeroOffsets);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Switch to JOG mode first.");
    ASSERT_EQ(g_OutputMessages.Size(), 1u);
    EXPECT_EQ(g_OutputMessages.Snapshot()[0].GetKind(), 12);

    // In JOG: tool choice, calculation, OK back to the offsets with the measured G54 X.
    g_OperatingMode = 0;
    std::string message;
    ASSERT_EQ(state->m_siemensOffsets.AddTool(1, 120, message), 1);
    state->m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 5.0;
    panel->m_vecMachinePos = {-300.0, -150.0, -80.0};
    SoftKey(2);
    ASSERT_EQ(P().m_nSubScreen, Page::kToolCalOrigin);
    EXPECT_TRUE(Shown(C802SToolCalOrg::kTemplateId));
    EXPECT_FALSE(Shown(C802SOriginSetDlg::kTemplateId));
    SoftKey(5);
    ASSERT_EQ(P().m_nSubScreen, Page::kCalcOrigin);
    EXPECT_EQ(Caption(1), "Next offset");
    SoftKey(5);
    EXPECT_EQ(P().m_nSubScreen, Page::kZeroOffsets);
    EXPECT_FLOAT_EQ(state->GetSettableOffset(0), -295.0f);
    EXPECT_EQ(panel->OriginSet().m_lines[0].m_strText, "-295.000");

    SoftKey(4);
    EXPECT_EQ(P().m_nSubScreen, Page::kProgZero);
    Type("5");
    P().Delete();
    EXPECT_EQ(P().ProgZeroLine(0)->m_strText, "0.000");
    Recall();
    SoftKey(5);
    EXPECT_EQ(P().m_nSubScreen, Page::kZeroSum);
    Recall();
    Recall();
    EXPECT_EQ(P().m_nSubScreen, Page::kRParams);
    Recall();
    EXPECT_EQ(P().m_nSubScreen, Page::kRParams);
}

TEST_F(ParameterPage, TheAreaHidesWithPowerAndStartsAgainAtTheRParameters) {
    ToParameters();
    SoftKey(2);
    panel->SetPower(0);
    P().Refresh();
    EXPECT_FALSE(P().ToolLine(0)->isVisible());
    state->SetPowerOn(1);  // the NC alone, the area left as it was
    P().Refresh();
    EXPECT_TRUE(P().ToolLine(0)->isVisible());
    Press(6800);  // machine area
    EXPECT_FALSE(P().ToolLine(0)->isVisible());
    ToParameters();
    EXPECT_EQ(P().m_nSubScreen, Page::kRParams);
    EXPECT_TRUE(P().RLine(0)->isVisible());
    EXPECT_FALSE(P().ToolLine(0)->isVisible());
}

TEST_F(ParameterPage, WhatTheStudentTypesReachesTheNextTranslation) {
    ToParameters();
    // R101 = 7 (cell 101 - 98 = 3 of the eighth page).
    for (int i = 0; i < 7; ++i) {
        Shift();
        Down();
        Shift();
    }
    for (int i = 0; i < 3; ++i) Down();
    ASSERT_EQ(P().m_rParams.First() + P().m_rParams.cell, 101);
    P().RLine(3)->m_strText = "";
    Type("7");
    EXPECT_EQ(state->m_rParams[101], 7.0);

    // Tool T1 with length 1 = 20 and radius 5.
    SoftKey(2);
    NewTool("1", "120");
    Extend();
    P().ToolLine(0)->m_strText = "";
    Type("20");
    Down();
    Down();
    Down();
    P().ToolLine(3)->m_strText = "";
    Type("5");
    Recall();

    // G54 X = 100.
    SoftKey(4);
    panel->OriginSet().m_lines[0].SetText("");
    Type("100");
    EXPECT_FLOAT_EQ(state->GetSettableOffset(0), 100.0f);
    for (int flag = 0; flag < 3; ++flag) EXPECT_EQ(state->m_updateFlags[size_t(flag)].load(), 1) << flag;

    state->SetCurrentTool(1);  // the spindle holds T1 (no magazine here)
    CLumoCLFCommand cmd;
    ASSERT_EQ(g_ProgramBuffer.SetText("T1 D1\nG54 G90 G0 X0 Y0 Z=R101\n"), 1);
    ASSERT_EQ(cmd.TranslateProgram(), 1);
    cmd.BuildToolPath();
    ASSERT_FALSE(cmd.m_aPoints.empty());
    const ToolPathPoint& last = cmd.m_aPoints.back();
    CLumoCLFCommand plain;
    ASSERT_EQ(g_ProgramBuffer.SetText("G500 G90 G0 X0 Y0 Z7\n"), 1);
    ASSERT_EQ(plain.TranslateProgram(), 1);
    plain.BuildToolPath();
    ASSERT_FALSE(plain.m_aPoints.empty());
    const ToolPathPoint& bare = plain.m_aPoints.back();
    EXPECT_NEAR(last.m_dX - bare.m_dX, 100.0, 1e-6);
    EXPECT_NEAR(last.m_dZ - bare.m_dZ, 20.0, 1e-6);
    g_ProgramBuffer.SetText("");
}

// The windows of this area take their texts from the controller-text file, which the FANUC
// screens load in the language their parameter 3190 chooses: a switch of the program's language
// gives them the new language's texts, and a FANUC screen loads its own again when it next asks.
TEST_F(ParameterPage, ALanguageSwitchGivesTheAreasWindowsTheNewLanguagesTexts) {
    const std::string common = KT_DIST_DIR "/common";
    CIniFile chinese;
    chinese.SetPath(common + "/lang/lang_cn_cnc.ini");
    ASSERT_TRUE(chinese.ReadFile());
    auto wanted = [&chinese](const char* section, const char* key) { return chinese.GetValueNoMark(section, key); };
    ASSERT_NE(panel->ToolTable().m_strTitle, wanted("C802SToolTableDlg", "TLIST"));
    SetDataDirectory(common);
    const int language = g_LanguageIndex;
    g_LanguageIndex = 0;
    LoadLanguageFiles();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    EXPECT_EQ(panel->ToolTable().m_strTitle, wanted("C802SToolTableDlg", "TLIST"));
    EXPECT_EQ(panel->CalcOrigin().m_strTitle, wanted("C802SCaculateOrg", "ZEROFFSET"));
    ToParameters();
    SoftKey(4);  // zero offsets
    EXPECT_EQ(Caption(2), wanted("802OriginSetDlg", "MEASURE"));
    // Parameter 3190 bit 6 unset: the FANUC screens show English, whatever the program's language.
    state->ApplyLanguageParam(0);
    EXPECT_EQ(g_LangCnc.GetPath(), common + "/lang/lang_en_cnc.ini");
    g_LanguageIndex = language;
    g_LangStart.Reset();
    g_LangLab.Reset();
    SetDataDirectory("");
}

}  // namespace
