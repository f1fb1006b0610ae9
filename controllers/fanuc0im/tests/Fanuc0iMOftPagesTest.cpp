// The milling unit's OFS/SET and GRAPH pages driven through the unit's keys: offsets typed and
// added, work offsets typed and measured, the settings with parameter write and the mirror image,
// the graph page's fixed values.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSCommon.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCStatus.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCTitle.h"
#include "ui/CNCListCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMainAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSServoSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"
#include "controllers/fanuc0i/ladder/PLCEleList.h"
#include "controllers/fanuc0i/Fanuc0iPagePLCIO.h"
#include "controllers/fanuc0i/Fanuc0iPagePLCIOPrm.h"
#include "controllers/fanuc0i/Fanuc0iPmcSubPages.h"
#include "ui/SkinListCtrl.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/Fanuc0iMPageGraph.h"
#include "controllers/fanuc0im/Fanuc0iMPageOft.h"
#include "controllers/fanuc0im/Fanuc0iMPagePos.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/FanucPanelSwitches.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using Key = CFanuc0iMCRT::Key;

namespace {

class Document : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
    void RequestFrame() override { ++frames; }
    int frames = 0;
};

class MillOftTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuc0im-ofs-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin");
        for (const char* folder : {"Res_0i", "lang", "fanuc0im", "Infor"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::copy(fs::path(KT_DIST_DIR "/bin/PLC.ini"), fs::path(m_root) / "bin" / "PLC.ini");
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        // The CNC screens' language files, which parameter 3190 bit 6 picks.
        fs::copy(fs::path(KT_DIST_DIR "/common/lang"), fs::path(m_root) / "common" / "lang", fs::copy_options::recursive);
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        g_LanguageIndex = 1;
        state = std::make_unique<CStateParams>();
        state->SetControllerFolder("fanuc0im");
        state->m_emergencyStop = 0;
        doc = std::make_unique<Document>();
        unit = std::make_unique<CFanuc0iMCRT>();
        unit->LoadLanguageTexts();
        unit->show();
        unit->SetPower(1);
        g_LanguageIndex = 1;
        unit->LoadLanguageTexts();
        m_oldSink = kt::SetMessageBoxSink(&m_boxes);
        g_OutputMessages.Clear();
        unit->OnKey(Key::kKeyOfs);
    }
    void TearDown() override {
        kt::SetMessageBoxSink(m_oldSink);
        unit.reset();
        doc.reset();
        state.reset();
        g_LangFanucPages.Reset();
        for (int a = 0; a < 3; ++a) g_FanucPanelSwitches.mirror[a] = 0;
        SetAppDirectory("");
        SetDataDirectory("");
        g_OperatingMode = 0;
        fs::remove_all(m_root);
    }
    // Characters on the pad (digits, '-', '.', letters that have a key).
    void Type(const std::string& text) {
        for (char c : text) unit->OnKey(KeyOf(c));
    }
    static int KeyOf(char c) {
        using namespace fanuc0i;
        if (c >= '0' && c <= '9') return kKey0 + (c - '0');
        switch (c) {
        case '-': return kKeyMinus;
        case '.': return kKeyDot;
        case 'X': return kKeyX;
        case 'Y': return kKeyY;
        case 'Z': return kKeyZ;
        case 'O': return kKeyO;
        case 'N': return kKeyN;
        default: return 0;
        }
    }
    CFanuc0iMPageOft& Group() { return unit->OftPage(); }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<Document> doc;
    std::unique_ptr<CFanuc0iMCRT> unit;
    std::string m_root;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_oldSink = nullptr;
};

TEST_F(MillOftTest, OffsetsAreTypedAddedAndSavedAndTheCaptionsFollowTheLevel) {
    EXPECT_EQ(unit->ActivePage(), 2);
    EXPECT_EQ(unit->TitleText(), "OFFSET");
    EXPECT_EQ(unit->CaptionText(1), "OFFSET");
    EXPECT_EQ(unit->HighlightedSoftKey(), 1);
    // No. search 12, then INPUT 0.1 into wear H and +INPUT -0.05.
    Type("12");
    EXPECT_EQ(unit->CaptionText(1), "No.SRH");
    EXPECT_EQ(unit->GetKeyInText(), "12");
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(unit->GetKeyInText(), "");
    EXPECT_EQ(Group().OffsetPage().Cursor().Number(), 12);
    unit->OnKey(fanuc0i::kKeyRight);
    Type("0.1");
    unit->OnKey(fanuc0i::kKeyInput);
    Type("-0.05");
    unit->OnKey(Key::kSoft4);
    EXPECT_EQ(Group().OffsetPage().CellText(3, 1), "    0.050");
    EXPECT_TRUE(state->m_fanucMill.offsets.changed);
    EXPECT_EQ(doc->m_bProgramModified, 1);
    // The table went to offset.dat: a fresh state reads it back.
    FanucMillOffsets read;
    std::string text;
    ASSERT_TRUE(kt::ReadWholeFile(m_root + "/bin/fanuc0im/offset.dat", text));
    ASSERT_TRUE(ParseFanucMillOffsets(text, read));
    EXPECT_NEAR(read.hWear[12], 0.05, 1e-9);
    // A text that is not a number changes nothing and is cleared.
    Type("X");
    unit->OnKey(Key::kSoft5);
    EXPECT_NEAR(state->m_fanucMill.offsets.hWear[12], 0.05, 1e-9);
    EXPECT_EQ(unit->GetKeyInText(), "");
    // C.INPUT takes the relative Z the position page shows into geometry H.
    unit->PosPage().Values().tool[2] = -80.0;
    unit->PosPage().Values().relativeOrigin[2] = -100.0;
    unit->OnKey(fanuc0i::kKeyLeft);
    Type("Z");
    unit->OnKey(Key::kSoft3);
    EXPECT_DOUBLE_EQ(state->m_fanucMill.offsets.hGeometry[12], 20.0);
    EXPECT_EQ(Group().OffsetPage().RelativeText(2), "   20.000");
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->CaptionText(1), "OFFSET");
}

TEST_F(MillOftTest, WorkOffsetsAreTypedInSinglePrecisionAndMeasuredFromThePosition) {
    unit->OnKey(Key::kSoft3);
    EXPECT_EQ(unit->TitleText(), "WORK COORDINATES");
    EXPECT_EQ(unit->HighlightedSoftKey(), 3);
    Type("1");
    unit->OnKey(Key::kSoft1);  // G54
    Type("123.4567");
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(Group().WorkCoordPage().ValueText(1, 0), "  123.457");
    EXPECT_EQ(state->GetMillWorkOffset(1, 0), double(123.4567f));
    EXPECT_EQ(state->m_dataChanged[1].load(), 1);

    // Z10.5 measured on G55: position - 10.5 - base - EXT.
    doc->m_translator.m_ptCurrent = {0.0, 0.0, -150.0};
    doc->m_machine.m_origin[2] = -400.0;
    state->SetMillWorkOffset(0, 2, 2.0);
    Type("2");
    unit->OnKey(Key::kSoft1);
    Type("Z10.5");
    unit->OnKey(Key::kSoft2);
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(2, 2), double(float(-150.0 - 10.5 + 400.0 - 2.0)));
    EXPECT_EQ(Group().WorkCoordPage().Cursor().Axis(), 2);
    EXPECT_TRUE(m_boxes.Shown().empty());
    // EXT itself: position - measured.
    Type("0");
    unit->OnKey(Key::kSoft1);
    Type("Z10.5");
    unit->OnKey(Key::kSoft2);
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(0, 2), -160.5);

    for (const char* bad : {"10", "X"}) {
        Type(bad);
        unit->OnKey(Key::kSoft2);
        EXPECT_EQ(unit->GetKeyInText(), "");
    }
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Key in an axis and the measured value, e.g. Z10.5.");
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(0, 2), -160.5);

    // A G54.1 P system typed in reaches the register file at once, in full, for the next start.
    Group().WorkCoordPage().SearchNumber("P48");
    Type("-12.3456");
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(Group().WorkCoordPage().ValueText(3, 0), "  -12.346");
    state->SetMillWorkOffset(54, 0, 0.0);
    ASSERT_TRUE(state->LoadRegisters());
    EXPECT_EQ(state->GetMillWorkOffset(54, 0), -12.3456);
}

TEST_F(MillOftTest, ParameterWriteNeedsMdiAndRaisesAlarm100) {
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->TitleText(), "SETTING (HANDY)");
    EXPECT_EQ(unit->HighlightedSoftKey(), 2);
    g_OperatingMode = 0;  // JOG
    Type("1");
    EXPECT_EQ(unit->CaptionText(1), "OFFSET");  // typing on SETTING keeps the page keys
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(state->m_fanucMill.settings[0], 0);
    EXPECT_EQ(unit->ActivePage(), 2);
    g_OperatingMode = 7;
    Type("1");
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(state->m_fanucMill.settings[0], 1);
    EXPECT_EQ(unit->ActivePage(), 4);
    ASSERT_FALSE(state->m_alarmList.empty());
    EXPECT_EQ(state->m_alarmList.back().number, 100);
}

TEST_F(MillOftTest, SettingAndTheOffsetParameterPageFormOneSequence) {
    unit->OnKey(Key::kSoft2);
    unit->OnKey(fanuc0i::kKeyPageDown);
    EXPECT_EQ(Group().SettingPage().Cursor().Page(), 1);
    unit->OnKey(fanuc0i::kKeyPageDown);  // past the second page
    EXPECT_EQ(Group().Keys().Sub(), fanuc0im::kOftParam);
    EXPECT_EQ(unit->TitleText(), "PARAMETER ()");
    EXPECT_EQ(unit->HighlightedSoftKey(), 2);
    unit->OnKey(fanuc0i::kKeyUp);  // back on SETTING's last mirror row
    EXPECT_EQ(Group().Keys().Sub(), fanuc0im::kOftSetting);
    EXPECT_EQ(Group().SettingPage().Cursor().Page(), 1);
    EXPECT_EQ(Group().SettingPage().Cursor().Row(), 2);
    EXPECT_EQ(unit->TitleText(), "SETTING (HANDY)");
    unit->OnKey(Key::kSoftRight);
    EXPECT_EQ(Group().Keys().Sub(), fanuc0im::kOftParam);
    unit->OnKey(Key::kSoftRight);
    EXPECT_EQ(Group().Keys().Sub(), fanuc0im::kOftSetting);
}

TEST_F(MillOftTest, MirrorImageRecordsThePositionAndTheMdiRunPlaysIt) {
    unit->OnKey(Key::kSoft2);
    // DOWN from row 8 reaches the second page, X.
    for (int i = 0; i < 9; ++i) unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(Group().SettingPage().Cursor().Page(), 1);
    EXPECT_EQ(Group().SettingPage().NameText(0), "MIRROR IMAGE X");
    doc->m_translator.m_ptCurrent = {50.0, 0.0, 0.0};
    g_OperatingMode = 0;
    Type("1");
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(g_FanucPanelSwitches.mirror[0].load(), 1);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.mirrorAt[0].load(), 50.0);
    EXPECT_EQ(Group().SettingPage().ValueText(0), "1");
    EXPECT_EQ(doc->m_bProgramModified, 1);
    EXPECT_EQ(doc->frames, 1);
    // The MDI run's mirror words are these switches.
    EXPECT_EQ(g_MdiSwitches.mirror[0].load(), 1);
    // They are in the controller's register file at once, for the next start.
    g_FanucPanelSwitches.mirror[0] = 0;
    g_FanucPanelSwitches.mirrorAt[0] = 0.0;
    ASSERT_TRUE(state->LoadRegisters());
    EXPECT_EQ(g_FanucPanelSwitches.mirror[0].load(), 1);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.mirrorAt[0].load(), 50.0);
}

TEST_F(MillOftTest, TheGraphPageTakesNumbersOnlyAndItsValuesNeverChange) {
    unit->OnKey(Key::kKeyGraph);
    EXPECT_EQ(unit->ActivePage(), 5);
    EXPECT_EQ(unit->TitleText(), "GRAPHIC PARAMETER");
    EXPECT_EQ(unit->CaptionText(1), "PARAM");
    EXPECT_EQ(unit->CaptionText(2), "GRAPH");
    EXPECT_EQ(unit->HighlightedSoftKey(), 1);
    Type("X-1.5Z");
    EXPECT_EQ(unit->GetKeyInText(), "-1.5");
    std::vector<std::string> before;
    for (int f = 0; f < 30; ++f) before.push_back(unit->GraphPage().FieldText(f));
    for (int key : {int(fanuc0i::kKeyInput), int(fanuc0i::kKeyUp), int(fanuc0i::kKeyLeft), int(Key::kSoft1), int(Key::kSoft2)}) unit->OnKey(key);
    for (int f = 0; f < 30; ++f) EXPECT_EQ(unit->GraphPage().FieldText(f), before[size_t(f)]);
    EXPECT_EQ(before[0], "AXES");
    EXPECT_EQ(before[5], "110000");
}

}  // namespace

namespace {

TEST_F(MillOftTest, SysShowsTheParametersByGroupAndWritesOnlyWithParameterWrite) {
    state->InitDeviceData();
    ASSERT_TRUE(state->IsDeviceDataReady());
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    g_LangCnc.ReadFile();
    unit->SysParamPage().LoadParams();
    unit->OnKey(Key::kKeySys);
    EXPECT_EQ(unit->ActivePage(), 6);
    EXPECT_EQ(unit->TitleText(), "PARAM(SETTING)");
    EXPECT_EQ(unit->CaptionText(1), "PARAM");
    EXPECT_EQ(unit->CaptionText(3), "PMC");
    EXPECT_EQ(unit->HighlightedSoftKey(), 1);
    // 3190 searched in the operation set: the DISPLAY group, the key-in line cleared.
    for (int key : {int(fanuc0i::kKey3), int(fanuc0i::kKey1), int(fanuc0i::kKey9), int(fanuc0i::kKey0)}) unit->OnKey(key);
    EXPECT_EQ(unit->GetKeyInText(), "3190");
    unit->OnKey(Key::kSoftRight);
    EXPECT_EQ(unit->CaptionText(2), "(ON:1)");
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(unit->SysParamPage().Grid().Number(), 3190);
    EXPECT_EQ(unit->GetKeyInText(), "");
    EXPECT_EQ(unit->TitleText(), "PARAM(DISPLAY)");
    // Bit 6 (the second cell): OFF:0 does nothing while parameter write is 0, then writes.
    for (int i = 0; i < 6; ++i) unit->OnKey(fanuc0i::kKeyLeft);
    const std::string before = state->GetParamDisplayText(3190, -1);
    unit->OnKey(Key::kSoft3);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), before);
    state->m_fanucMill.settings[0] = 1;
    unit->OnKey(Key::kSoft3);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), "00000000");
    // The written value is on the disk for the next start.
    CIniFile onDisk(m_root + "/bin/Infor/fanuc0idata.dat");
    ASSERT_TRUE(onDisk.LoadBinaryFile());
    EXPECT_EQ(onDisk.GetValue("GENERAL", "3190U"), "00000000");
    // The leftmost key leaves the operation set, SYS keeps the page.
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->CaptionText(2), "DGNOS");
    // PAGE UP walks the pages back over the groups.
    unit->OnKey(fanuc0i::kKeyPageUp);
    EXPECT_EQ(unit->TitleText(), "PARAM(DISPLAY)");
    unit->OnKey(fanuc0i::kKeyPageUp);
    EXPECT_EQ(unit->TitleText(), "PARAM(SERVO)");
    g_LangCnc.Reset();
}

// SYS walks parameters, diagnosis list and the (empty) diagnosis menu; DGNOS shows the list,
// which pages by eight and returns to the parameters with the leftmost key.
TEST_F(MillOftTest, SysWalksTheSystemGroupAndDgnosShowsTheDiagnosisList) {
    state->InitDeviceData();
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    g_LangCnc.ReadFile();
    unit->SysParamPage().LoadParams();
    ASSERT_GE(g_dgnosMenuList.Count(), 9);
    const std::string diagnosis = g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSCommon", "TITLE");
    ASSERT_FALSE(diagnosis.empty());
    using G = fanuc0i::CSystemGroup;
    struct Step {
        int key;
        int sub;
        int highlight;
    } steps[] = {
        {Key::kKeySys, G::kParam, 1}, {Key::kKeySys, G::kList, 2},  {Key::kKeySys, G::kMenu, 0}, {Key::kKeySys, G::kParam, 1},
        // Entering SYSTEM again starts with the parameters.
        {Key::kKeySys, G::kList, 2},  {Key::kKeyPos, -1, 0},        {Key::kKeySys, G::kParam, 1},
        {Key::kSoft2, G::kList, 2},   {Key::kSoftLeft, G::kParam, 1}, {Key::kSoft3, G::kPmc, 1},  {Key::kSoft2, G::kPmc, 0},
        // The PMC menu's PMCDGN goes back to the menu, the menu back to the group.
        {Key::kSoftLeft, G::kPmc, 1}, {Key::kSoftLeft, G::kParam, 1}, {Key::kSoft2, G::kList, 2},
    };
    for (const Step& s : steps) {
        unit->OnKey(s.key);
        if (s.sub < 0) continue;
        EXPECT_EQ(unit->SystemGroup().Active(), s.sub) << s.key;
        EXPECT_EQ(unit->HighlightedSoftKey(), s.highlight) << s.key;
        EXPECT_EQ(unit->SysParamPage().isVisible(), s.sub == G::kParam) << s.key;
        EXPECT_EQ(unit->DgnosPage().isVisible(), s.sub == G::kList) << s.key;
        EXPECT_EQ(unit->StatusLine()->isVisible(), s.sub != G::kPmc) << s.key;
    }
    EXPECT_EQ(unit->TitleText(), diagnosis);
    EXPECT_EQ(unit->CaptionText(2), "DGNOS");
    CSkinListCtrl& list = unit->DgnosPage().List();
    EXPECT_EQ(list.GetItemCount(), 8);
    EXPECT_EQ(list.GetItemText(0, 0), g_dgnosMenuList.At(0)->name1);
    EXPECT_EQ(list.GetItemText(0, 3), g_dgnosMenuList.At(0)->info2);
    // The ninth record opens the second page; the cursor stays on the value column.
    unit->OnKey(fanuc0i::kKeyPageDown);
    EXPECT_EQ(list.GetItemText(0, 0), g_dgnosMenuList.At(8)->name1);
    unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(list.CursorRow(), 1);
    EXPECT_EQ(list.CursorColumn(), 3);
    // The leftmost key: the group level, shown as the parameters.
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kParam);
    EXPECT_EQ(unit->TitleText(), "PARAM(SETTING)");
    g_LangCnc.Reset();
}

}  // namespace

namespace {

// Only the OFS page's line is read as a number; the other pages and a malformed line give 0.
TEST_F(MillOftTest, OfsKeyInReadsAsANumberOrAWholeNumber) {
    struct Case {
        const char* typed;
        int number;
        double value;
        int integer;
    } cases[] = {{"12.5", 1, 12.5, 0}, {"-7", 1, -7.0, 1}, {"", 0, 0.0, 0}, {"1.2.3", 0, 0.0, 0}};
    for (const Case& c : cases) {
        Group().KeyIn().Clear();
        Type(c.typed);
        double value = 0.0;
        int whole = 0;
        EXPECT_EQ(unit->GetKeyInNumber(value), c.number) << c.typed;
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
        }
        EXPECT_EQ(unit->GetKeyInInteger(whole), c.integer) << c.typed;
        if (c.integer) {
            EXPECT_EQ(whole, int(c.value)) << c.typed;
        }
    }
    Group().KeyIn().Clear();
    Type("5");
    unit->OnKey(Key::kKeyPos);
    double value = 0.0;
    int whole = 0;
    EXPECT_EQ(unit->GetKeyInNumber(value), 0);
    EXPECT_EQ(unit->GetKeyInInteger(whole), 0);
}

// Another page in between: the parameter screen is back in its normal set and SYS starts again
// from the parameters.
TEST_F(MillOftTest, LeavingSystemEndsTheParameterOperationSet) {
    state->InitDeviceData();
    unit->LoadParameterSets();
    unit->OnKey(Key::kKeySys);
    unit->OnKey(Key::kSoftRight);
    ASSERT_TRUE(unit->SysParamPage().Operation());
    unit->OnKey(Key::kKeyPos);
    EXPECT_FALSE(unit->SysParamPage().Operation());
    EXPECT_EQ(unit->SystemGroup().Cycle(), 0);
    unit->OnKey(Key::kKeySys);
    EXPECT_EQ(unit->SystemGroup().Active(), fanuc0i::CSystemGroup::kParam);
    EXPECT_EQ(unit->CaptionText(2), unit->SysParamPage().NormalCaption(2));
}

// The general setting CONTROL holds the controller chosen in the main window (0 is the MC), not a
// screen: a new unit shows the MC screen whatever it says.
TEST_F(MillOftTest, ANewUnitShowsTheMcScreenWhateverTheControllerChoice) {
    unit.reset();
    for (int control : {0, 1, 5}) {
        g_ControlVariant = control;
        unit = std::make_unique<CFanuc0iMCRT>();
        EXPECT_EQ(unit->Variant(), 3) << control;
        unit.reset();
    }
    g_ControlVariant = 0;
}

TEST_F(MillOftTest, PmcStatusShowsTheLabsSignalAndForcesABitTheUnitReads) {
    using G = fanuc0i::CSystemGroup;
    for (int key : {int(Key::kKeySys), int(Key::kSoft3)}) unit->OnKey(key);
    ASSERT_EQ(unit->SystemGroup().Active(), G::kPmc);
    CFanuc0iPagePLCCtrlSys& pmc = unit->PmcPage();
    EXPECT_TRUE(pmc.isVisible());
    EXPECT_TRUE(pmc.MenuList().isVisible());
    EXPECT_EQ(pmc.MenuList().GetItemCount(), 7);
    EXPECT_EQ(pmc.MenuList().GetItemText(3, 0), "PMCDGN");
    EXPECT_EQ(pmc.MenuList().HeaderHeight(), 0) << "no band of column names over the menu";
    EXPECT_FALSE(unit->StatusLine()->isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU");
    EXPECT_EQ(unit->ProgramNumberText(), "MONIT");
    EXPECT_EQ(unit->SequenceNumberText(), "RUN");
    EXPECT_EQ(unit->CaptionText(2), "PMCDGN");
    unit->OnKey(Key::kSoftRight);
    EXPECT_EQ(unit->CaptionText(1), "STOP");  // the unit is powered
    unit->OnKey(Key::kSoftLeft);
    // PMCDGN's title data keeps MONIT and RUN over the program and sequence numbers.
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->TitleText(), "PMC TITLE DATA #1(LADDER)");
    EXPECT_EQ(unit->ProgramNumberText(), "MONIT");
    EXPECT_EQ(unit->SequenceNumberText(), "RUN");
    // STATUS; X8 searched shows the lab's emergency-stop input at once.
    for (int key : {int(Key::kSoft2), int(fanuc0i::kKeyX), int(fanuc0i::kKey8), int(Key::kSoft1)}) unit->OnKey(key);
    EXPECT_EQ(unit->TitleText(), "PMC SIGNAL STATUS");
    CSkinListCtrl& list = pmc.StatusPage().List();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.GetItemText(3, 0), "X0008");
    // The page's last byte has room on the screen.
    EXPECT_GE(list.ClientRect().height(), 18 * list.RowHeight());
    unit->SetPmcBit('X', 8, 4, 1);
    EXPECT_EQ(list.GetItemText(3, 4), "1");
    // G8.4 forced on and off: the unit's panel-key reading follows.
    for (int key : {int(fanuc0i::kKeyG), int(fanuc0i::kKey8), int(Key::kSoft1), int(Key::kSoft5)}) unit->OnKey(key);
    EXPECT_EQ(unit->CaptionText(2), "1:ON");
    for (int n = 0; n < 4; ++n) unit->OnKey(fanuc0i::kKeyRight);
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->GetPanelKey(0), 1);
    EXPECT_EQ(list.GetItemText(3, 4), "1");
    unit->OnKey(Key::kSoft3);
    EXPECT_EQ(unit->GetPanelKey(0), 0);
    // Back: force off, the title data, the menu, the group.
    for (int key : {int(Key::kSoftLeft), int(Key::kSoftLeft), int(Key::kSoftLeft)}) unit->OnKey(key);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kPmc);
    EXPECT_TRUE(pmc.MenuList().isVisible());
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kParam);
    EXPECT_FALSE(pmc.isVisible());
    EXPECT_TRUE(unit->StatusLine()->isVisible());
    // ALARM has no screen; after SYS, PMCDGN shows the title data again.
    for (int key : {int(Key::kSoft3), int(Key::kSoft2), int(Key::kSoft3)}) unit->OnKey(key);
    EXPECT_EQ(pmc.Menu().Title().Index(), 2);
    EXPECT_FALSE(pmc.TitlePage().List().isVisible());
    for (int key : {int(Key::kKeySys), int(Key::kSoft3), int(Key::kSoft2)}) unit->OnKey(key);
    EXPECT_EQ(pmc.Menu().Title().Index(), 0);
    EXPECT_TRUE(pmc.TitlePage().List().isVisible());
}

// The third SYS shows the set-up menu; (OPRT) and SELECT on its first item open the axis page,
// whose INPUT writes the axis parameter under the cursor; the leftmost key returns to the menu,
// and soft key 2 there goes to the diagnosis list.
TEST_F(MillOftTest, TheSetUpMenuOpensTheAxisSettingPage) {
    state->InitDeviceData();
    unit->DgnosMenuPage().LoadItems();
    using G = fanuc0i::CSystemGroup;
    for (int i = 0; i < 3; ++i) unit->OnKey(Key::kKeySys);
    CFanuc0iPageDGNOSMenu& menu = unit->DgnosMenuPage();
    ASSERT_EQ(unit->SystemGroup().Active(), G::kMenu);
    EXPECT_TRUE(menu.isVisible());
    // The set-up, diagnosis and servo tables show no band of their column names over them.
    for (const CSkinListCtrl* list : {&menu.List(), &unit->DgnosPage().List(), &menu.ServoPage().ParameterList()})
        EXPECT_EQ(list->HeaderHeight(), 0);
    EXPECT_EQ(unit->TitleText(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMenu", "TITLEPARAMHELP"));
    EXPECT_EQ(unit->CaptionText(5), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMenu", "ITEMOPRT"));
    unit->OnKey(Key::kSoft5);
    unit->OnKey(Key::kSoft1);
    EXPECT_TRUE(menu.AxisPage().isVisible());
    EXPECT_EQ(unit->TitleText(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSAxiSet", "TITLEAXISSET"));
    // Soft key 2 on the axis page stays there (the menu is in its operation mode).
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kMenu);
    // 1825 searched and written under parameter write.
    Type("1825");
    unit->OnKey(Key::kSoft1);
    ASSERT_EQ(menu.AxisPage().Grid().Number(), 1825);
    state->m_fanucMill.settings[0] = 1;
    Type("2500");
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(state->DeviceData().GetValue("GENERAL", "1825[X]U"), "2500");
    unit->OnKey(Key::kSoftLeft);
    EXPECT_FALSE(menu.AxisPage().isVisible());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.Menu().GetState(), fanuc0i::CDgnosMenu::kList);
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kList);
    EXPECT_TRUE(unit->DgnosPage().isVisible());
    EXPECT_FALSE(menu.isVisible());
}

// The spindle item of the set-up menu: the motor table opened with CODE, DOWN to the next motor
// (kept while the pad's keys refresh the screen) and SELECT set parameter 4133.
TEST_F(MillOftTest, TheSpindleSettingPageTakesTheMotorChosenInItsTable) {
    state->InitDeviceData();
    for (int i = 0; i < 3; ++i) unit->OnKey(Key::kKeySys);
    for (int i = 0; i < 6; ++i) unit->OnKey(fanuc0i::kKeyDown);
    unit->OnKey(Key::kSoft5);
    unit->OnKey(Key::kSoft1);
    CFanuc0iPageDGNOSMainAxiSet& spindle = unit->DgnosMenuPage().MotorPage();
    ASSERT_TRUE(spindle.isVisible());
    EXPECT_EQ(unit->TitleText(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMainAxiSet", "TITLEAXISSET"));
    const fanuc0i::CSpindleSetup& setup = spindle.Setup();
    ASSERT_GE(setup.Data().motors.size(), 2u);
    // The first motor's code typed on the code row.
    Type(std::to_string(setup.Data().motors[0].code));
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_EQ(state->GetParamDisplayText(4133, -1), std::to_string(setup.Data().motors[0].code));
    unit->OnKey(Key::kSoft2);
    ASSERT_TRUE(setup.SelectingMotor());
    EXPECT_EQ(setup.TableRow(), 1);
    unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(setup.TableRow(), 2);
    // The pad's keys keep the page's own captions.
    EXPECT_EQ(unit->CaptionText(1), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMainAxiSet", "ITEMSELECT"));
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(state->GetParamDisplayText(4133, -1), std::to_string(setup.Data().motors[1].code));
    EXPECT_EQ(spindle.MainList().GetItemText(2, 2), setup.Data().motors[1].name);
}

// The servo item of the set-up menu: on its parameter screen a bit of 2001 set with ON:1 under
// PARAMETER WRITE is the controller's parameter, still there after a power cycle.
TEST_F(MillOftTest, TheServoSettingPageSetsABitOfAServoParameter) {
    state->InitDeviceData();
    const std::string before = state->GetParamDisplayText(2001, 0);
    ASSERT_EQ(before.size(), 8u);
    for (int i = 0; i < 3; ++i) unit->OnKey(Key::kKeySys);
    for (int i = 0; i < 3; ++i) unit->OnKey(fanuc0i::kKeyDown);
    unit->OnKey(Key::kSoft5);
    unit->OnKey(Key::kSoft1);
    CFanuc0iPageDGNOSServoSet& servo = unit->DgnosMenuPage().ServoPage();
    ASSERT_TRUE(servo.isVisible());
    EXPECT_EQ(unit->TitleText(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMenu", "SERVOTITLE"));
    unit->OnKey(Key::kSoftRight);
    unit->OnKey(Key::kSoft2);
    ASSERT_TRUE(servo.ParameterList().isVisible());
    unit->OnKey(fanuc0i::kKeyDown), unit->OnKey(fanuc0i::kKeyDown);
    for (int i = 0; i < 3; ++i) unit->OnKey(fanuc0i::kKeyRight);
    ASSERT_EQ(servo.Setup().BitIndex(), 4);
    const char other = before[2] == '1' ? '0' : '1';
    // Only under PARAMETER WRITE.
    state->m_fanucMill.settings[0] = 0;
    unit->OnKey(other == '1' ? Key::kSoft2 : Key::kSoft3);
    EXPECT_EQ(state->GetParamDisplayText(2001, 0), before);
    state->m_fanucMill.settings[0] = 1;
    unit->OnKey(other == '1' ? Key::kSoft2 : Key::kSoft3);
    std::string after = before;
    after[2] = other;
    EXPECT_EQ(state->GetParamDisplayText(2001, 0), after);
    EXPECT_EQ(servo.ParameterList().GetItemText(3, 1), after);
    unit->SetPower(0);
    unit->SetPower(1);
    EXPECT_EQ(state->GetParamDisplayText(2001, 0), after);
}

// A servo alarm stands across power cycles until the axis is set up and initialised again; the
// alarms the controller keeps come back at a normal power-on. A parameter clear (RESET and DEL
// while off) starts afresh from the initial values and shows the alarm page.
TEST_F(MillOftTest, KeptAlarmsComeBackAtPowerOnUnlessTheParametersAreCleared) {
    const int kind = GetCurrentMachineKind();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    state->InitDeviceData();
    auto cycle = [&] {
        unit->SetPower(0);
        unit->SetPower(1);
    };
    auto listed = [&](int number, int axis) {
        for (const ALARMMSG& a : state->m_alarmList)
            if (a.number == number && a.axis == axis) return true;
        return false;
    };
    state->SetParamText(2000, 0, "00000000");  // initialise the X servo at the next power-on
    state->SetParamInt(2023, 100, 0, 3);
    cycle();
    EXPECT_TRUE(listed(417, 1));
    EXPECT_EQ(state->GetParamDisplayText(2000, 0), "00001010");
    state->SetParamInt(2023, 8192, 0, 3);  // mended, but not initialised again
    ALARMMSG kept;
    kept.number = 9012;
    kept.axis = -1;
    state->AddOrUpdateActiveAlarm(kept);
    cycle();
    EXPECT_TRUE(listed(417, 1));
    EXPECT_TRUE(listed(9012, -1));
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPagePos);
    state->SetParamText(2000, 0, "00000000");
    state->RemoveActiveAlarm(9012, -1);
    cycle();
    EXPECT_FALSE(listed(417, 1));
    EXPECT_FALSE(listed(9012, -1));

    state->AddOrUpdateActiveAlarm(kept);
    state->SetParamInt(2023, 5, 1, 3);
    unit->SetPower(0);
    unit->OnKey(Key::kKeyDel);
    unit->OnKey(Key::kKeyReset);
    unit->SetPower(1);
    EXPECT_FALSE(listed(9012, -1));
    EXPECT_EQ(state->GetParamDisplayText(2023, 1), "0");  // the initial value
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPageMsg);
    SetCurrentMachineKind(kind);
}

// SYSTEM's PMC soft key shows the machine's ladder; the pad's keys move its cursor and the soft
// keys go to its levels until the leftmost key leaves it at the top level.
TEST_F(MillOftTest, PmcShowsTheShippedLadderAndTakesTheKeys) {
    using G = fanuc0i::CSystemGroup;
    unit->OnKey(Key::kKeySys);
    unit->OnKey(Key::kSoft3);
    ASSERT_EQ(unit->SystemGroup().Active(), G::kPmc);
    CFanuc0iMPagePLCLadder& page = unit->LadderPage();
    // The PMC menu first; its PMCLAD shows the ladder.
    EXPECT_FALSE(page.isVisible());
    unit->OnKey(Key::kSoft1);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(unit->TitleText(), "DYNAMIC LADDER DISPLAY") << "the ladder's heading, not the menu's";
    EXPECT_EQ(page.Model().Nets().size(), 11u);
    EXPECT_EQ(unit->CaptionText(1), "SEARCH");
    EXPECT_EQ(unit->CaptionText(4), "WINDOW");
    unit->OnKey(fanuc0i::kKeyDown);
    unit->OnKey(fanuc0i::kKeyRight);
    EXPECT_EQ(page.Model().cursorRow, 1);
    EXPECT_EQ(page.Model().cursorColumn, 1);
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(page.Model().keyLevel, 1);
    EXPECT_EQ(unit->HighlightedSoftKey(), 1);
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kPmc);
    EXPECT_EQ(page.Model().keyLevel, 0);
    EXPECT_TRUE(page.isVisible());
    // Back to the menu, then to the group.
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kPmc);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU");
    EXPECT_EQ(unit->ProgramNumberText(), "MONIT");
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->SystemGroup().Active(), G::kParam);
    EXPECT_FALSE(page.isVisible());
    // The PMC screens' MONIT and RUN go with them: the program and sequence numbers come back.
    EXPECT_EQ(unit->ProgramNumberText().substr(0, 1), "O");
    EXPECT_EQ(unit->SequenceNumberText().substr(0, 1), "N");
}

// PMC, "+", I/O: WRITE with FILE NO. 3 writes the shipped project to 3.plc, READ 3 takes it back
// with an empty status line, file number 0 is error 30; EDIT, "+", MODULE lists the I/O modules,
// searched and assigned from the key-in line.
TEST_F(MillOftTest, PmcIoWritesAndReadsTheProjectAndModuleEditsTheAssignments) {
    using G = fanuc0i::CSystemGroup;
    auto text = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto placed = [] {
        const auto& cells = fanuc0i::PmcProjectSheet().SheetCells();
        return std::count_if(cells.begin(), cells.end(), [](const CPLCEleImage& cell) { return cell.record.code != 0; });
    };
    for (int key : {int(Key::kKeySys), int(Key::kSoft3), int(Key::kSoftRight), int(Key::kSoft3)}) unit->OnKey(key);
    ASSERT_EQ(unit->SystemGroup().Active(), G::kPmc);
    CFanuc0iPagePLCIOPrm& io = unit->PmcIoPages().ProgramPage();
    EXPECT_TRUE(io.isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC I/O PROGRAM");
    EXPECT_EQ(unit->ProgramNumberText(), "MONIT");
    EXPECT_EQ(unit->SequenceNumberText(), "RUN");  // as the PMC menu's header
    EXPECT_EQ(io.StatusText(), "");                // no error before an EXEC
    EXPECT_EQ(unit->CaptionText(1), "EXEC");
    EXPECT_EQ(unit->CaptionText(5), "FDCAS");
    const long shipped = placed();
    ASSERT_GT(shipped, 0);  // test.plc on the sheet
    for (int n = 0; n < 3; ++n) unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(unit->CaptionText(3), "");
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(io.StatusText(), "I/O WRITE ERROR 30");  // file number 0
    for (int key : {int(fanuc0i::kKey3), int(fanuc0i::kKeyInput)}) unit->OnKey(key);
    EXPECT_EQ(io.List().GetItemText(6, 2), "3");
    unit->OnKey(Key::kSoft1);
    const fs::path project = fs::path(m_root) / "bin" / "fanuc0im" / "PLC_PROJECT";
    ASSERT_TRUE(fs::exists(project / "3.plc"));
    EXPECT_GT(text(project / "3.plc").size(), 1000u);
    EXPECT_EQ(text(project / "3.plc"), text(project / "test.plc"));
    EXPECT_EQ(io.StatusText(), "");
    // READ of 0 fails, READ of 3 loads the project again.
    fanuc0i::PmcProjectSheet().ClearAll();
    for (int key : {int(fanuc0i::kKeyUp), int(fanuc0i::kKeyUp), int(Key::kSoft4)}) unit->OnKey(key);
    EXPECT_EQ(io.List().GetItemText(2, 2), "READ");
    for (int key : {int(fanuc0i::kKeyDown), int(fanuc0i::kKeyDown), int(fanuc0i::kKey0), int(fanuc0i::kKeyInput), int(Key::kSoft1)})
        unit->OnKey(key);
    EXPECT_EQ(io.StatusText(), "I/O WRITE ERROR 30");
    for (int key : {int(fanuc0i::kKey3), int(fanuc0i::kKeyInput), int(Key::kSoft1)}) unit->OnKey(key);
    EXPECT_EQ(io.StatusText(), "");
    EXPECT_EQ(placed(), shipped);
    // Back to the edit list, then EDIT, "+", MODULE.
    unit->OnKey(Key::kSoftLeft);
    EXPECT_FALSE(io.isVisible());
    for (int key : {int(Key::kSoft2), int(Key::kSoftRight)}) unit->OnKey(key);
    EXPECT_EQ(unit->CaptionText(1), "MODULE");
    unit->OnKey(Key::kSoft1);
    CFanuc0iPagePLCIO& modules = unit->PmcIoPages().ModulePage();
    EXPECT_TRUE(modules.isVisible());
    EXPECT_EQ(unit->CaptionText(2), "SEARCH");
    CSkinListCtrl& list = modules.List();
    for (int key : {int(fanuc0i::kKeyY), int(fanuc0i::kKey8), int(Key::kSoft2)}) unit->OnKey(key);
    int row = 1;
    while (row < list.GetItemCount() && list.GetItemText(row, 0) != "Y008") ++row;
    ASSERT_LT(row, list.GetItemCount());
    EXPECT_EQ(list.GetItemText(row, 4), "OC02I");
    // The cursor row's record (down from row 1) takes the typed assignment.
    for (int r = 1; r < row; ++r) unit->OnKey(fanuc0i::kKeyDown);
    for (char c : std::string("0.1.2.OC02I")) unit->SysKeyIn().AppendChar(c);
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(list.GetItemText(row, 0), "Y008");
    EXPECT_EQ(list.GetItemText(row, 2), "1");
    EXPECT_EQ(list.GetItemText(row, 3), "2");
    EXPECT_EQ(unit->SysKeyIn().Text(), "");
}

// The session switched to Chinese: the screens take the new language's texts at once, the
// controller-text file as well as the unit's own, as when the unit came up in Chinese.
TEST_F(MillOftTest, ALanguageSwitchGivesTheScreensTheNewLanguage) {
    state->InitDeviceData();
    int own = 0;
    ASSERT_EQ(state->GetParamBit(3190, 6, own, -1, 1), 1);
    ASSERT_EQ(own, 1) << "the shipped parameters show the screens in the program's language";
    state->ApplyLanguageParam(1);
    CIniFile chinese;
    chinese.SetPath(KT_DIST_DIR "/common/lang/lang_cn_cnc.ini");
    ASSERT_TRUE(chinese.ReadFile());
    unit->OnKey(Key::kKeyPos);
    ASSERT_NE(unit->PosPage().TitleText(), chinese.GetValueNoMark("Fanuc0iPagePos", "TITLEABS"));
    g_LanguageIndex = 0;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(unit.get(), &change);
    EXPECT_EQ(unit->PosPage().TitleText(), chinese.GetValueNoMark("Fanuc0iPagePos", "TITLEABS"));
    EXPECT_NE(g_LangFanucPages.GetPath().find("fanuc0im_lan_cn"), std::string::npos);
    g_LanguageIndex = 1;
    QCoreApplication::sendEvent(unit.get(), &change);
    EXPECT_EQ(unit->PosPage().TitleText(), "ACTUAL POSITION (ABSOLUTE)");
}

}  // namespace
