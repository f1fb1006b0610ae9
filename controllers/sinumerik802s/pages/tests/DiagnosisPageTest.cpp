// The diagnosis area on the real panel window with its screen windows: the alarm screen, the
// machine data edited by keys, the start-up switch restarting the NC and the data-save notice.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "controllers/sinumerik802s/dialogs/C802SDebugSwitchDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SDISetDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "platform/gui/Resources.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Each test gets its own temporary application folder, a fresh state and a panel that is switched
// on. The helpers send the same key commands as the panel's buttons, and the tests then read
// windows, captions and state.
class DiagnosisPage : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kt-802s-dg-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin/Infor");
        std::filesystem::copy_file(KT_DIST_DIR "/bin/Infor/dialdata.ini", m_root + "/bin/Infor/dialdata.ini");
        // Points the application at the copied tree, which TearDown deletes.
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        // The factories for pages and screen windows have to be registered before the panel is
        // created.
        RegisterSinumerikPages();
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        state->m_machineEnable = 1;
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        panel->SetPower(1);
    }
    void TearDown() override {
        // The panel goes before the state it works on, and the folder goes last. GoogleTest also
        // runs TearDown after a failed ASSERT in SetUp, when either pointer may still be null;
        // reset accepts that.
        panel.reset();
        state.reset();
        CSinumerikAreaPage::SetFactory(nullptr);
        CSinumerikScreenDialog::SetFactory(nullptr);
        g_LangMain.Reset();
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }

    void Press(int id) { panel->OnKeyCommand(id); }
    // Soft keys count from 1, so F1 is 6802 and F5 is 6806. The id 6801 itself is the recall key.
    void SoftKey(int key) { Press(6801 + key); }
    void ToDiagnosis() {
        Press(6808);  // area menu
        SoftKey(5);
    }
    CSIEMENS802SDGPage& Page() { return static_cast<CSIEMENS802SDGPage&>(*panel->Page(CSinumerikAreaPage::kDiagnosis)); }
    // In Qt isVisible is true only if the parent windows are shown too, which is why tests that
    // use this call panel->show() first.
    bool Shown(int templateId) { return panel->ScreenDialog(templateId)->isVisible(); }
    std::string Caption(int key) { return panel->Field(sinumerik::kFirstCaptionId + key - 1)->GetText(); }
    std::string Tip() { return panel->Field(sinumerik::kTipLineId)->GetText(); }
    int Read(const char* section, const char* number) {
        // The start value -1 makes a lookup that leaves the variable untouched fail the comparison
        // in the test.
        int value = -1;
        panel->ReadMachineData(section, number, value);
        return value;
    }
    // qWaitFor keeps the event loop running, so a restart driven by timers can go on. Its result
    // is dropped because the ASSERT below reports a timeout. That ASSERT leaves only this helper,
    // not the calling test.
    void WaitForPower(int on) {
        (void)QTest::qWaitFor([&] { return state->IsPowerOn() == on; }, 10000);
        ASSERT_EQ(state->IsPowerOn(), on);
    }
    static std::string Text(const char* key, const char* section = "802CDLG") {
        return CSIEMENS802SCRTDlg::Text(key, section);
    }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
    std::string m_root;
};

TEST_F(DiagnosisPage, AlarmScreenListsTheStartUpAlarmsAndHintsAtCommissioning) {
    panel->show();
    ToDiagnosis();
    ASSERT_EQ(panel->m_nArea, CSinumerikAreaPage::kDiagnosis);
    auto* row0 = panel->findChild<CColorStaticST*>("dg1615");
    ASSERT_NE(row0, nullptr);
    EXPECT_TRUE(row0->isVisible());
    EXPECT_EQ(row0->GetText(), "700000");
    // Each listed alarm says what it is, in the language of the screen.
    for (const auto& [id, key] : {std::pair{"dg1625", "ALARM700000"}, std::pair{"dg1626", "ALARM700016"}}) {
        auto* text = panel->findChild<CColorStaticST*>(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(text->isVisible()) << id;
        // Without this check a text missing from the language file could compare empty with empty
        // and pass.
        EXPECT_FALSE(Text(key).empty()) << key;
        EXPECT_EQ(text->GetText(), Text(key)) << key;
    }
    EXPECT_EQ(Caption(4), Text("ITEMDIAG"));
    // Not activated: the hint after F5 names the first start-up.
    SoftKey(5);
    Press(6801);  // recall: back to the alarm screen
    auto* hint = panel->findChild<CColorStaticST*>("dg1623");
    // The hint may hold more than the title, so the test looks for it as a part of the text.
    EXPECT_NE(hint->GetText().find(Text("TITLEFRSTDEBUG")), std::string::npos);
    // The extended alarm keys have captions, F4 there does nothing.
    Press(6807);
    EXPECT_EQ(Caption(1), Text("ITEMSCREENBRIGHT"));
    SoftKey(4);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SDGPage::kAlarmScreen);
}

TEST_F(DiagnosisPage, TeacherFaultShowsInTheAxisListAndTheStudentsValueIsStored) {
    panel->show();
    // Plants the wrong value before the area is opened, as a teacher would.
    panel->WriteMachineData("AXISXDATA", "31020", "2000");
    ToDiagnosis();
    SoftKey(5);
    ASSERT_TRUE(Shown(C802SLatheData::kTemplateId));
    EXPECT_EQ(Caption(1), Text("NORMALDATA", "C802SLatheData"));
    SoftKey(2);  // axis list, X
    C802SLatheData& data = panel->MachineData();
    ASSERT_EQ(data.m_nMode, 1);
    // Switches the soft keys to the row where F1 is the search.
    data.ToggleSoftKeyBar();
    // Search for the datum by number.
    SoftKey(1);
    ASSERT_TRUE(Shown(3404));
    for (char c : std::string("31020")) Page().TypeChar(c);
    SoftKey(5);
    EXPECT_FALSE(Shown(3404));
    ASSERT_EQ(data.ItemNumber("AXISXDATA", data.m_nCurItem), "31020");
    EXPECT_EQ(data.m_rows[0].value.m_strText, "2000");
    // Four steps right put the cursor behind 2000 and four deletions empty the line. No key
    // confirms the typed 2500, so reading it back shows that the value is stored while typing.
    for (int i = 0; i < 4; ++i) Page().CursorRight();
    for (int i = 0; i < 4; ++i) Page().Delete();
    for (char c : std::string("2500")) Page().TypeChar(c);
    EXPECT_EQ(Read("AXISXDATA", "31020"), 2500);
    // A miss keeps the selection and says so on the prompt line.
    SoftKey(1);
    for (char c : std::string("123")) Page().TypeChar(c);
    SoftKey(5);
    // There is no datum 123, so the item found before must still be the current one.
    EXPECT_EQ(data.ItemNumber("AXISXDATA", data.m_nCurItem), "31020");
    EXPECT_EQ(Tip(), "   " + Text("NOTFOUND", "C802SLatheData"));
    // Recall leaves the machine data.
    Press(6801);
    EXPECT_FALSE(Shown(C802SLatheData::kTemplateId));
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SDGPage::kAlarmScreen);
}

TEST_F(DiagnosisPage, StartUpSwitchRestartsTheNcWithFactoryOrActivatedData) {
    panel->show();
    panel->WriteMachineData("AXISXDATA", "31020", "2000");
    // Set beforehand so that the later check for "not activated" proves that the restart cleared
    // it.
    panel->MachineData().SetActivated(1);
    ToDiagnosis();
    SoftKey(4);  // start-up menu
    SoftKey(1);  // start-up switch
    ASSERT_TRUE(Shown(C802SDebugSwitchDlg::kTemplateId));
    Press(6845);  // cursor down: default values, applied without the select key
    SoftKey(5);
    // The power drops within the key press itself; coming back on takes time and is waited for.
    EXPECT_FALSE(state->IsPowerOn());
    WaitForPower(1);
    // The factory data has replaced the planted 2000.
    EXPECT_EQ(Read("AXISXDATA", "31020"), 2500);
    EXPECT_FALSE(panel->MachineData().IsActivated());
    EXPECT_EQ(panel->GetShownAlarm(), 700000);

    // Normal power-on activates; power-off took the machine enable, so 700016 stands until the
    // machine is enabled again.
    ToDiagnosis();
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SDGPage::kAlarmScreen);
    SoftKey(4);
    SoftKey(1);
    // The cursor was not moved this time, so the first choice, the normal power-on, is applied.
    SoftKey(5);
    WaitForPower(1);
    EXPECT_TRUE(panel->MachineData().IsActivated());
    EXPECT_EQ(panel->GetShownAlarm(), 700016);
    state->m_machineEnable = 1;
    // Setting the enable alone does not clear the alarm here; the check is run again to work out
    // what still stands.
    panel->CheckCommissioningData();
    EXPECT_EQ(panel->GetShownAlarm(), 0);
}

TEST_F(DiagnosisPage, DataSaveShowsItsNoticeForASecondWithoutBlocking) {
    panel->show();
    ToDiagnosis();
    SoftKey(4);
    Press(6807);  // the extended start-up keys
    EXPECT_EQ(Caption(5), Text("ITEMDATASV"));
    // The first F5 only asks for confirmation, the second starts the save.
    SoftKey(5);
    EXPECT_EQ(Page().m_nState, CSIEMENS802SDGPage::kSaveConfirm);
    SoftKey(5);
    EXPECT_EQ(Page().m_nState, CSIEMENS802SDGPage::kSaving);
    EXPECT_TRUE(Shown(CSIEMENS802SDGPage::kSaveDialog));
    EXPECT_EQ(Tip(), "   " + Text("TITLEDATASAVE"));
    (void)QTest::qWaitFor([&] { return Page().m_nState == CSIEMENS802SDGPage::kMenu; }, 10000);
    // Reports a timeout of the wait above, whose own result is dropped.
    EXPECT_EQ(Page().m_nState, CSIEMENS802SDGPage::kMenu);
    EXPECT_FALSE(Shown(CSIEMENS802SDGPage::kSaveDialog));
    EXPECT_EQ(Tip(), "   " + Text("TITLEDATASAVE"));
    // Leaving the area while a save runs cancels it.
    SoftKey(5);
    SoftKey(5);
    Press(6800);  // machine area
    // 1200 ms is longer than the notice stays up, so a save that had not been cancelled would have
    // ended by now and left its action behind.
    QTest::qWait(1200);
    EXPECT_EQ(Page().m_nLastAction, 0);
}

TEST_F(DiagnosisPage, PlcStatusFollowsTheLabsLimitSwitches) {
    panel->show();
    ToDiagnosis();
    SoftKey(4);
    SoftKey(5);  // PLC status
    ASSERT_TRUE(Shown(C802SPLCStateDlg::kTemplateId));
    for (char c : std::string("IB0")) Page().TypeChar(c);
    Press(6842);  // input: show the row's value
    C802SPLCStateDlg& plc = panel->PlcState();
    // A copy, because the row changes with the signals below.
    const std::string before = plc.m_rows[0].value;
    // An ASSERT, since the next lines index character 7 and need all eight.
    ASSERT_EQ(before.size(), 8u);
    panel->SetNamedSignal("XAXISP", 1);
    // The displayed bit is the inverse of the signal: 1 shows as 0 and 0 as 1. No key is pressed
    // in between, so the row has to follow the signal by itself.
    EXPECT_EQ(plc.m_rows[0].value[7], '0');
    panel->SetNamedSignal("XAXISP", 0);
    EXPECT_EQ(plc.m_rows[0].value[7], '1');
    SoftKey(5);  // delete the row
    EXPECT_EQ(plc.m_rows[0].address.m_strText, "");
    Press(6801);
    EXPECT_FALSE(Shown(C802SPLCStateDlg::kTemplateId));
}

TEST_F(DiagnosisPage, DataInOutAreaSwitchesToTheSettingsFormAndBack) {
    panel->show();
    Press(6808);
    SoftKey(4);  // services area
    ASSERT_EQ(panel->m_nArea, CSinumerikAreaPage::kServices);
    EXPECT_TRUE(Shown(3300));
    // The same kind of cursor key moves the field once the settings form is open, so field 0 shows
    // that the overview did not pass it on.
    Press(6846);  // keys in the overview are ignored
    EXPECT_EQ(panel->Rs232Settings().m_nCurField, 0);
    SoftKey(3);
    EXPECT_TRUE(Shown(C802SDISetDlg::kTemplateId));
    EXPECT_FALSE(Shown(3300));
    EXPECT_EQ(Caption(5), panel->Text("OK", "802SDIMAINDLG"));
    Press(6845);  // down: baud rate
    Press(6848);  // select: the next rate
    EXPECT_EQ(panel->Rs232Settings().m_nCurField, 1);
    // A single press of select has brought the baud rate to index 4 of its choices.
    EXPECT_EQ(panel->Rs232Settings().ChoiceOf(1).current, 4);
    SoftKey(5);
    EXPECT_TRUE(Shown(3300));
    // Leaving the area and coming back shows the overview.
    SoftKey(3);
    Press(6800);
    Press(6808);
    SoftKey(4);
    EXPECT_TRUE(Shown(3300));
}

TEST_F(DiagnosisPage, ConfirmedProgramControlAndHandWheelReachTheSharedSettings) {
    C802SProCtrlDlg& control = panel->ProgramControl();
    // The focus starts on entry 0, so one step reaches DRY at 1 and five more reach entry 6,
    // beyond the five options compared below.
    control.FocusDown();  // DRY
    control.ToggleFocused();
    for (int i = 0; i < 5; ++i) control.FocusDown();
    control.ToggleFocused();  // SLB2: reaches nothing
    EXPECT_EQ(state->m_programOptions[CStateParams::OPT_DRY], 0) << "only the confirmation copies";
    panel->ApplyProgramControl();
    // Entry 1 is the DRY toggled above. Entry 2 is on although the test never touched it, so it is
    // the initial setting of the window.
    const int expected[5] = {0, 1, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(state->m_programOptions[size_t(i)], expected[i]) << i;

    panel->HandWheelChoice().SetAxis(2);
    panel->ApplyHandWheelAxis();
    EXPECT_EQ(panel->m_nHandWheelAxis, 2);
    // Axis 7 is not accepted, and the confirmation leaves the hand wheel on axis 2.
    panel->HandWheelChoice().SetAxis(7);
    panel->ApplyHandWheelAxis();
    EXPECT_EQ(panel->m_nHandWheelAxis, 2);
    // Both windows are made and follow their models.
    ASSERT_NE(panel->ScreenDialog(C802SProCtrlDlg::kTemplateId), nullptr);
    ASSERT_NE(panel->ScreenDialog(C802SWheelSelDlg::kTemplateId), nullptr);
    // Checks that the factory made the specific window class and not just some screen window.
    EXPECT_NE(dynamic_cast<C802SWheelSelWindow*>(panel->ScreenDialog(C802SWheelSelDlg::kTemplateId)), nullptr);
    // KT_802S_SHOT=folder writes pictures of both windows there.
    if (const char* folder = std::getenv("KT_802S_SHOT")) {
        // Runs only when the variable is set and checks nothing; the panel stays hidden otherwise.
        panel->show();
        for (int id : {C802SProCtrlDlg::kTemplateId, C802SWheelSelDlg::kTemplateId}) {
            CSinumerikScreenDialog* window = panel->ScreenDialog(id);
            window->show();
            window->raise();
            window->RefreshFromModel();
            // Lets the event loop paint the window before its picture is taken.
            QTest::qWait(100);
            window->grab().save(QString("%1/window%2.png").arg(folder).arg(id));
            window->hide();
        }
    }
}

}  // namespace
