// The FANUC 0i T unit's window: its registrations, power and the screen texts, keys typing into
// the key-in line (MDI keys and the PC keyboard), the looks by variant, the info bar's repaints
// and the key-in line's place.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "platform/DiagnosticLog.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "common/IniFile.h"
#include "ui/BitmapButton.h"
#include "ui/CNCListCtrl.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace fanuc0i;
namespace fs = std::filesystem;

namespace {

// A program folder of its own with the built backgrounds and language files.
class CrtTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuc0it-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin");
        for (const char* folder : {"Res_0i", "Res_21", "lang", "fanuc0im"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        m_sink = kt::SetDiagnosticSink([this](const std::string& line) { logged.push_back(line); });
        g_ControlVariant = 0;
        g_OperatingMode = 0;
        state = std::make_unique<CStateParams>();
        g_LanguageIndex = 1;
        state->m_emergencyStop = 0;
        unit = std::make_unique<CFanuc0iCRT>();
        unit->CreateDlg();
        unit->LoadLanguageTexts();
        unit->SetCtrlParam(3);
        unit->ApplyLayout(0);
        unit->show();
    }
    void TearDown() override {
        unit.reset();
        state.reset();
        g_LangFanucPages.Reset();
        kt::SetDiagnosticSink(m_sink);
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        SetDataDirectory("");
        g_OperatingMode = 0;
        g_ControlVariant = 0;
        fs::remove_all(m_root);
    }
    void Click(int id) {
        auto* key = qobject_cast<QAbstractButton*>(unit->Control(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    }
    std::string KeyIn(int page) { return unit->Page(page)->KeyInText(); }
    std::vector<int> Alarms() const {
        std::vector<int> numbers;
        for (const ALARMMSG& a : state->m_alarmList) numbers.push_back(a.number);
        return numbers;
    }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iCRT> unit;
    std::vector<std::string> logged;
    std::string m_root;
    kt::DiagnosticSink m_sink;
};

TEST_F(CrtTest, RegistersWhileItExistsAndTakesItsRegistrationsAlong) {
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT), unit.get());
    EXPECT_EQ(GetFanucCrt(FanucCrtUnit::Lathe), unit.get());
    EXPECT_NE(GetMachiningController(WINDOW_FANUC_T), nullptr);
    EXPECT_EQ(CFanuc0iCRT::Instance(), unit.get());
    EXPECT_EQ(CFanuc0iLineInputCtrl::CurrentVariant(), 3);
    // The milling unit's look wins while that unit exists.
    int millVariant = 5;
    CFanuc0iLineInputCtrl::SetVariantSource(true, [&] { return millVariant; });
    bool mill = false;
    EXPECT_EQ(CFanuc0iLineInputCtrl::CurrentVariant(&mill), 5);
    EXPECT_TRUE(mill);
    millVariant = -1;
    EXPECT_EQ(CFanuc0iLineInputCtrl::CurrentVariant(&mill), 3);
    EXPECT_FALSE(mill);
    CFanuc0iLineInputCtrl::SetVariantSource(true, nullptr);
    unit.reset();
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT), nullptr);
    EXPECT_EQ(GetFanucCrt(FanucCrtUnit::Lathe), nullptr);
    EXPECT_EQ(GetMachiningController(WINDOW_FANUC_T), nullptr);
    EXPECT_EQ(CFanuc0iCRT::Instance(), nullptr);
    EXPECT_EQ(CFanuc0iLineInputCtrl::CurrentVariant(), -1);
    // The refresh hook has no unit to reach.
    RefreshCrtPages();
}

// A lab that closes its controller windows lets go of the unit; the next lab opening the unit
// (its power switch, "调试") gets the same unit again.
TEST_F(CrtTest, LabFactoryHandsTheUnitBackAfterTheLabLetItGo) {
    CFanuc0iCRT::RegisterLabFactory({});
    unit->Close();
    CLabControllerWindow::Set(CLabControllerWindow::kFanuc0iT, nullptr);
    EXPECT_EQ(CLabControllerWindow::GetOrCreate(CLabControllerWindow::kFanuc0iT), unit.get());
    CLabControllerWindow::SetFactory(CLabControllerWindow::kFanuc0iT, nullptr);
}

TEST_F(CrtTest, PowerSwitchesTheScreenAndItsTexts) {
    EXPECT_EQ(unit->Background().size(), QSize(kPanelWidth, kPanelHeight));
    const QImage off = unit->Background().toImage();
    unit->SetPower(1);
    EXPECT_EQ(unit->IsScreenOn(), 1);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION");
    EXPECT_EQ(unit->CaptionText(2), "REL");
    EXPECT_TRUE(unit->IsCaptionPressed(1));
    EXPECT_TRUE(unit->Page(CFanuc0iCrtKeys::kPos)->isVisible());
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "JOG");
    EXPECT_NE(unit->Background().toImage(), off);
    // A mode without a name leaves the mode cell.
    g_OperatingMode = 24;
    unit->OnMachineStateChanged();
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "JOG");
    g_OperatingMode = 25;
    unit->OnMachineStateChanged();
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "EDIT");

    unit->SetPower(0);
    EXPECT_EQ(unit->TitleText(), "");
    EXPECT_EQ(static_cast<CColorStaticST*>(unit->Control(kProgramNumber))->GetText(), "");
    EXPECT_EQ(unit->CaptionText(1), "");
    for (int page : {0, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(unit->Page(page)->isVisible()) << page;
    EXPECT_EQ(unit->Background().toImage(), off);
    // Keys do nothing while off.
    Click(kKeyProg);
    Click(kKey1);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kPos);
}

TEST_F(CrtTest, KeysTypeIntoTheKeyInLineOfTheActivePage) {
    unit->SetPower(1);
    Click(kKeyProg);
    ASSERT_TRUE(unit->Page(CFanuc0iCrtKeys::kProg)->isVisible());
    // Variant 3 types the lathe legend.
    for (int id : {kKeyG, kKey0, kKey1, kKeyY, kKeyMinus, kKeyDot, kKey5})
        Click(id);
    EXPECT_EQ(KeyIn(CFanuc0iCrtKeys::kProg), "G01Z-.5");
    QTest::keyClick(unit.get(), Qt::Key_Backspace);
    QTest::keyClick(unit.get(), Qt::Key_3, Qt::ShiftModifier);
    QTest::keyClick(unit.get(), Qt::Key_F1);
    EXPECT_EQ(KeyIn(CFanuc0iCrtKeys::kProg), "G01Z-.#");
    // Enter is INSERT (JOG mode: "WRONG MODE"), Escape is nothing: the window stays.
    QTest::keyClick(unit.get(), Qt::Key_Return);
    QTest::keyClick(unit.get(), Qt::Key_Escape);
    EXPECT_TRUE(unit->isVisible());
    // During a run the PC keyboard is passed on.
    g_RunFlag = 1;
    QTest::keyClick(unit.get(), Qt::Key_1);
    g_RunFlag = 0;
    EXPECT_EQ(KeyIn(CFanuc0iCrtKeys::kProg), "G01Z-.#");
    // The key-in readers answer only on the OFS page.
    double value = 7.0;
    EXPECT_EQ(unit->GetKeyInDouble(value), 0);
    EXPECT_EQ(value, 7.0);
    Click(kKeyOfs);
    for (int id : {kKeyMinus, kKey1, kKeyDot, kKey5}) Click(id);
    EXPECT_EQ(unit->GetKeyInDouble(value), 1);
    EXPECT_DOUBLE_EQ(value, -1.5);
    int integer = 3;
    EXPECT_EQ(unit->GetKeyInInteger(integer), 0);
    EXPECT_EQ(integer, 3);
    // The close button hides the unit; it stays registered.
    Click(kCloseButton);
    EXPECT_FALSE(unit->isVisible());
    EXPECT_EQ(CFanuc0iCRT::Instance(), unit.get());
}

TEST_F(CrtTest, DigitKeysRepeatWhileHeldOnlyInStyleFour) {
    unit->SetPower(1);
    Click(kKeyProg);
    for (int style : {0, 4}) {
        g_ControlVariant = style;
        unit->SetCtrlParam(3);
        unit->Page(CFanuc0iCrtKeys::kProg)->ClearKeyIn();
        for (int id : {kKey2, kKey3}) {
            QWidget* key = unit->Control(id);
            QTest::mousePress(key, Qt::LeftButton);
            QTest::qWait(450);
            QTest::mouseRelease(key, Qt::LeftButton);
        }
        const std::string typed = KeyIn(CFanuc0iCrtKeys::kProg);
        // Style 4: 2 repeats (and types once more on release); 3 never repeats.
        if (style == 4) EXPECT_GT(std::count(typed.begin(), typed.end(), '2'), 2) << typed;
        else EXPECT_EQ(std::count(typed.begin(), typed.end(), '2'), 1) << typed;
        EXPECT_EQ(std::count(typed.begin(), typed.end(), '3'), 1) << typed;
    }
}

TEST_F(CrtTest, LooksFollowTheVariant) {
    struct Case {
        int variant;
        QSize size;
        int legend;
        QPoint softNext;
    };
    const Case cases[] = {{3, {kPanelWidth, kPanelHeight}, 1, {325, 311}}, {4, {kTallPanelWidth, kTallPanelHeight}, 0, {414, 382}},
                          {7, {kTallPanelWidth, kTallPanelHeight}, 0, {406, 384}}, {8, {kPanelWidth, kPanelHeight}, 1, {325, 311}}};
    for (const Case& c : cases) {
        unit->SetCtrlParam(c.variant);
        EXPECT_EQ(unit->Background().size(), c.size) << c.variant;
        EXPECT_EQ(unit->Legend(), c.legend) << c.variant;
        EXPECT_EQ(unit->Control(kSoftNext)->pos(), c.softNext) << c.variant;
    }
    // The lathe legend's Y key shows its own cap.
    unit->SetCtrlParam(3);
    const QImage lathe = static_cast<CBitmapButton*>(unit->Control(kKeyY))->StateBitmap(1).toImage();
    unit->SetCtrlParam(2);
    EXPECT_NE(static_cast<CBitmapButton*>(unit->Control(kKeyY))->StateBitmap(1).toImage(), lathe);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(CrtTest, MissingPicturesAreLoggedAndKeysKeepTheirCaptions) {
    kt::ResourceRegistry::Instance().SetFolder(m_root + "/none");
    unit->SetCtrlParam(4);
    auto* key = static_cast<CBitmapButton*>(unit->Control(kKeyPos));
    EXPECT_FALSE(key->StateBitmap(1).isNull());
    EXPECT_FALSE(logged.empty());
    // A missing background keeps the one shown.
    fs::remove_all(m_root + "/bin/Res_0i");
    const QSize before = unit->Background().size();
    EXPECT_FALSE(unit->LoadBackground());
    EXPECT_EQ(unit->Background().size(), before);
}

TEST(FanucInfoBar, RepaintsOnlyWhenACellChanges) {
    CFanucInfoBar bar;
    bar.resize(300, 15);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const int before = bar.PaintCount();
    bar.SetItemText(0, "MDI", 0);
    bar.SetItemText(0, "MDI", 0);
    EXPECT_EQ(bar.PaintCount(), before + 1);
    bar.SetItemText(0, "MDI", 1);
    bar.SetItemText(5, " ", 0);
    EXPECT_EQ(bar.PaintCount(), before + 3);
    bar.StartClock();
    EXPECT_TRUE(bar.ClockRunning());
}

TEST(Fanuc0iLineInputCtrl, PlacedSizeStartsAtZero) {
    CFanuc0iLineInputCtrl line;
    EXPECT_EQ(line.PlacedWidth(), 0);
    line.SetWindowPos(0, 0, 200, 17);
    EXPECT_EQ(line.PlacedWidth(), 200);
    EXPECT_EQ(line.PlacedHeight(), 17);
    for (int i = 0; i < 34; ++i) line.AppendChar('A');
    EXPECT_EQ(line.Text().size(), 33u);
}

TEST_F(CrtTest, PowerOnTwiceChangesNothingAndInEmergencyStopShowsAlarm2001) {
    unit->SetPower(1);
    Click(kKeyProg);
    unit->SetPower(1);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kProg);
    unit->SetPower(0);

    state->m_emergencyStop = 1;
    unit->SetPower(1);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
    EXPECT_EQ(Alarms(), std::vector<int>{2001});
    EXPECT_EQ(unit->AlarmPage().List()->GetItemText(0, 0), "2001");
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "- -ALM- -");
    unit->ShowEmergencyState(1);
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "- -EMG- -");
    unit->SetPower(0);
    state->m_emergencyStop = 0;
    unit->SetPower(1);
    EXPECT_TRUE(Alarms().empty());
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kPos);
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "");
}

TEST_F(CrtTest, MemoryClearAndBootKeysWhileOff) {
    // Pressed with the mouse as the student does, DEL and RESET stay down in their pressed pictures.
    auto shownPressed = [&](int id) {
        auto* key = dynamic_cast<CBitmapButton*>(unit->Control(id));
        return key && key->isDown() && key->ShownState() == CBitmapButton::kSelected;
    };
    QTest::mouseClick(unit->Control(kKeyDel), Qt::LeftButton);
    EXPECT_EQ(unit->MemoryClearCount(), 2);
    EXPECT_TRUE(shownPressed(kKeyDel));
    EXPECT_FALSE(shownPressed(kKeyReset));
    Click(kKeyDel);
    EXPECT_EQ(unit->MemoryClearCount(), 2);
    QTest::mouseClick(unit->Control(kKeyReset), Qt::LeftButton);
    EXPECT_EQ(unit->MemoryClearCount(), 3);
    EXPECT_TRUE(shownPressed(kKeyReset));
    unit->SetPower(1);
    EXPECT_EQ(unit->MemoryClearCount(), 0);
    unit->SetPower(0);

    // A key between the two boot keys disarms them: POS, not the boot monitor.
    Click(kSoftNext);
    Click(kKey1);
    Click(kSoft5);
    unit->SetPower(1);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kPos);
    EXPECT_EQ(unit->IsBootMonitor(), 0);
    unit->SetPower(0);
    Click(kSoftNext);
    Click(kSoft5);
    unit->SetPower(1);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kMonitor);
    EXPECT_EQ(unit->IsBootMonitor(), 1);
}

TEST_F(CrtTest, ResetKeepsAlarmsWhoseCauseStands) {
    unit->SetPower(1);
    state->m_overTravel[3] = 1;  // X beyond its plus limit
    state->m_parameterWrite = 1;
    for (auto [number, axis] : {std::pair{506, 1}, {506, 2}, {507, 1}, {100, -1}, {73, -1}}) unit->PostAlarm(number, axis);
    ASSERT_EQ(Alarms().size(), 5u);
    Click(kKeyReset);
    EXPECT_EQ(Alarms(), (std::vector<int>{506, 100}));
    EXPECT_EQ(state->m_alarmList[0].axis, 1);
    state->m_parameterWrite = 0;
    state->m_overTravel[3] = 0;
    Click(kKeyReset);
    EXPECT_TRUE(Alarms().empty());
}

TEST_F(CrtTest, AlarmPageDropsResettableAlarmsAndIsLeftOnceEmpty) {
    unit->SetPower(1);
    Click(kKeyGraph);
    unit->PostAlarm(73, -1);
    state->m_emergencyStop = 1;
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    g_LangCnc.ReadFile();
    Click(kKeyMsg);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
    EXPECT_EQ(Alarms(), std::vector<int>{2001});
    EXPECT_EQ(unit->TitleText(), "OPERATOR MESSAGE");
    Click(kSoft1 + 2);
    EXPECT_EQ(unit->TitleText(), "ALARM HISTORY");
    EXPECT_EQ(unit->CaptionText(5), "(OPRT)");
    g_LangCnc.Reset();
    Click(kSoft1 + 1);  // back to the messages
    unit->ShowAlarmPage(0);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);  // the message list still holds 2001
    state->m_emergencyStop = 0;
    unit->RemoveAlarm(2001, -1);
    unit->ShowAlarmPage(0);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kGraph);
}

TEST_F(CrtTest, PowerOffStopsTheTurretTimeout) {
    unit->SetPower(1);
    unit->Turret().StartTurretIndex("T0202");
    EXPECT_TRUE(unit->Timers().IsRunning(fanuc0i::CFanuc0iTurret::kTimeoutTimer));
    EXPECT_EQ(unit->GetPmcSignal('Y', 3, 4), 1);
    unit->SetPower(0);
    EXPECT_FALSE(unit->Timers().IsRunning(fanuc0i::CFanuc0iTurret::kTimeoutTimer));
    unit->SetPower(1);
    unit->Turret().StartTurretIndex("T0303");
    unit->OnTimer(fanuc0i::CFanuc0iTurret::kTimeoutTimer);
    EXPECT_EQ(Alarms(), std::vector<int>{1011});
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
}

TEST_F(CrtTest, LabFileModeOnlyWhenThePanelsUseIt) {
    CIniFile file;
    g_OperatingMode = 7;
    unit->SaveState("SYS", file);
    EXPECT_EQ(file.GetValueI("SYS", "CURMODE"), 7);
    for (const auto& [text, mode] : {std::pair{"5", 5}, {"3", 5}, {"99", 5}, {"-1", 5}, {"", 5}, {"x", 5}, {"25", 25}}) {
        file.SetValue("SYS", "CURMODE", text);
        unit->LoadState("SYS", file);
        EXPECT_EQ(g_OperatingMode.load(), mode) << text;
    }
}

}  // namespace
