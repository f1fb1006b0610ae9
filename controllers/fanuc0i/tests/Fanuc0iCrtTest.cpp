// The FANUC 0i T unit's window: its registrations, power and the screen texts, keys typing into
// the key-in line (MDI keys and the PC keyboard), the looks by variant, the info bar's repaints
// and the key-in line's place; the POS page (positions, the origin/preset operation, counters,
// frames), the GRAPH page and the SYSTEM screen.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iLibPage.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iOffsetPage.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSCommon.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "controllers/fanuc0i/Fanuc0iPagePLCIO.h"
#include "controllers/fanuc0i/Fanuc0iPagePLCIOPrm.h"
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCPrm.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCStatus.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCTitle.h"
#include "ui/CNCFuntionKey.h"
#include "ui/CNCListCtrl.h"
#include "ui/ColorStaticST.h"
#include "ui/EkcncJogButton.h"
#include "ui/SkinListCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"
#include "controllers/fanuc0i/Fanuc0iPageSystem.h"
#include "controllers/fanuc0i/Fanuc0iPageOft.h"
#include "controllers/fanuc0i/Fanuc0iSettingPage.h"
#include "controllers/fanuc0i/Fanuc0iWorkCoordPage.h"
#include "controllers/fanuc0i/Fanuc0iWPShiftPage.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgPage.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "nc/FanucWordServices.h"
#include "nc/LumoCFLBuffer.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/DataFolder.h"
#include "state/LathePosition.h"
#include "state/MachiningLink.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "common/IniFile.h"
#include "common/IniStore.h"
#include "ui/BitmapButton.h"
#include "ui/CNCListCtrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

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
        // The machine's ladder of the PMC screens.
        fs::copy(fs::path(KT_DIST_DIR "/bin/PLC.ini"), fs::path(m_root) / "bin" / "PLC.ini");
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
        // The program-protect key off: EDIT may change programs.
        state->m_programProtect = 0;
        MakeUnit();
    }
    void MakeUnit() {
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
        g_FanucPendingAlarm = -1;
        fs::remove_all(m_root);
    }
    void Click(int id) {
        auto* key = qobject_cast<QAbstractButton*>(unit->Control(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    }
    std::string KeyIn(int page) { return unit->Page(page)->KeyInText(); }
    // Programs O0001 and O0002 in the library, read when the unit is made again.
    // In EDIT, switched on, on the program page with O0001 selected: the page, null without O0001.
    CFanuc0iPagePrg* EditO0001() {
        g_OperatingMode = 25;
        unit->SetPower(1);
        Click(kKeyProg);
        auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
        Type({kKeyO, kKey1, kKeyDown});
        return page->Library()->CurrentNumber() == 1 ? page : nullptr;
    }

    void MakeLibrary() {
        fs::create_directories(m_root + "/bin/FANUC");
        std::ofstream(m_root + "/bin/FANUC/O0001.cnc") << "O0001(SHAFT)\nG00X42.Z2.\n%";
        std::ofstream(m_root + "/bin/FANUC/O0002.cnc") << "O0002\nG01X20.\n%";
        std::ofstream(m_root + "/bin/prglib.lib") << "1\nFANUC\\O0001.cnc#(SHAFT)\n2\nFANUC\\O0002.cnc\n";
        MakeUnit();
    }
    void Type(std::initializer_list<int> keys) {
        for (int key : keys) Click(key);
    }
    // The English screen and message texts (the tests reset them).
    static void ReadEnglishTexts() {
        g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
        ASSERT_TRUE(g_LangCnc.ReadFile());
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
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

// File > Open of a program file: the lathe's own directory files are the unit's to take, any
// other file is left to the program directory, and without the unit nothing is taken.
TEST_F(CrtTest, TheLathesDirectoryProgramsAreTakenWhenOpened) {
    MakeLibrary();
    for (const int kind : {MACHINE_FANUC_TC, MACHINE_FANUC_TD}) {
        EXPECT_EQ(AcceptedByOwnProgramList(kind, CFanuc0iLibrary::ProgramFile(1)), 1) << kind;
        EXPECT_EQ(AcceptedByOwnProgramList(kind, CFanuc0iLibrary::ProgramFile(2)), 1) << kind;
        EXPECT_EQ(AcceptedByOwnProgramList(kind, CFanuc0iLibrary::ProgramFile(3)), -1) << kind;
        EXPECT_EQ(AcceptedByOwnProgramList(kind, m_root + "/bin/elsewhere.cnc"), -1) << kind;
    }
    unit.reset();
    EXPECT_EQ(AcceptedByOwnProgramList(MACHINE_FANUC_TC, CFanuc0iLibrary::ProgramFile(1)), -1);
}

// File > Open loads a file without the directory choosing it: the header names the program of
// the working file, a directory file by its number, another by the O heading it, read again when
// the file changes.
TEST_F(CrtTest, TheHeaderNamesTheProgramFileOpenLoaded) {
    MakeLibrary();
    unit->SetPower(1);
    const auto shown = [&] {
        unit->RefreshPages();
        return static_cast<CColorStaticST*>(unit->Control(kProgramNumber))->GetText();
    };
    g_WorkFilePath = CFanuc0iLibrary::ProgramFile(2);
    EXPECT_EQ(shown(), "O0002");
    const std::string opened = m_root + "/o123.cnc";
    for (const auto& [text, expected] : {std::pair{"O0123\nG00X0\n%", "O0123"}, std::pair{"%\nO0456\nG00X0\n%", "O0456"}}) {
        std::ofstream(opened) << text;
        fs::last_write_time(opened, fs::last_write_time(opened) + std::chrono::seconds(1));
        g_WorkFilePath = opened;
        EXPECT_EQ(shown(), expected) << text;
    }
    g_WorkFilePath = CFanuc0iLibrary::ProgramFile(1);
    EXPECT_EQ(shown(), "O0001");
    g_WorkFilePath.clear();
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
    // The lab's boards on an ME1 go by the operator panel's power.
    EXPECT_EQ(unit->IsOperatorPanelOn(), 0);
    unit->SetPower(1);
    EXPECT_EQ(unit->IsScreenOn(), 1);
    EXPECT_EQ(unit->IsOperatorPanelOn(), 1);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (ABSOLUTE)");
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
    EXPECT_EQ(unit->IsOperatorPanelOn(), 0);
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
        auto count = [&](char c) {
            const std::string typed = KeyIn(CFanuc0iCrtKeys::kProg);
            return std::count(typed.begin(), typed.end(), c);
        };
        for (int id : {kKey2, kKey3}) {
            QWidget* key = unit->Control(id);
            QTest::mousePress(key, Qt::LeftButton);
            // Nothing is typed on the press itself; the repeats follow the first delay.
            EXPECT_EQ(count(id == kKey2 ? '2' : '3'), 0) << style;
            if (style == 4 && id == kKey2) {
                // The repeat ticks run on the wall clock: wait for two of them, however slow the machine.
                EXPECT_TRUE(QTest::qWaitFor([&] { return count('2') >= 2; }, 10000)) << KeyIn(CFanuc0iCrtKeys::kProg);
            } else {
                auto* jog = dynamic_cast<CEkcncJogButton*>(key);
                EXPECT_FALSE(jog && jog->Repeating()) << style << " " << id;
                QTest::qWait(450);
            }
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
    EXPECT_EQ(state->m_parameterWrite, 1) << "a memory clear starts with parameter writing on";
    unit->SetPower(0);
    // A plain power-on keeps PARAMETER WRITE as the setting page left it: no alarm 100 at start.
    state->m_parameterWrite = 0;
    const int kind = GetCurrentMachineKind();
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    unit->SetPower(1);
    EXPECT_EQ(state->m_parameterWrite, 0);
    const std::vector<int> alarms = Alarms();
    EXPECT_EQ(std::count(alarms.begin(), alarms.end(), 100), 0);
    unit->SetPower(0);
    SetCurrentMachineKind(kind);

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

    // The lathe's monitor has its menu too (C style); END and YES restart the unit into POS.
    CFanuc0iPageSysMonitorMenu& monitor = unit->MonitorPage();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_FALSE(monitor.IsDStyle());
    ASSERT_EQ(monitor.Monitor().VisibleLists(300, 200).at(0).rows.size(), 8u);
    for (int i = 0; i < 7; ++i) Click(kSoft5);
    Click(kSoft1);
    EXPECT_EQ(monitor.Monitor().Lines()[2], "ARE YOU SURE ? HIT YES OR NO.");
    Click(kSoft1 + 1);
    EXPECT_FALSE(unit->IsCncOn());
    EXPECT_EQ(monitor.TimerPeriod(fanuc0i::SysMonitorMenu::kRestartTimer), 2000);
    monitor.FireTimer(fanuc0i::SysMonitorMenu::kRestartTimer);
    EXPECT_TRUE(unit->IsCncOn());
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kPos);
    EXPECT_EQ(unit->IsBootMonitor(), 0);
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

TEST_F(CrtTest, TheTcUnitsLabFileKeepsTheMode) {
    // The lathe unit of a lab saves and reads its section through these two.
    g_OperatingMode = 7;
    CIniFile file;
    EXPECT_EQ(unit->SaveControllerData("SYS", file), 1);
    EXPECT_EQ(file.GetValueI("SYS", "CURMODE"), 7);
    g_OperatingMode = 5;
    EXPECT_EQ(unit->LoadControllerData("SYS", file), 1);
    EXPECT_EQ(g_OperatingMode.load(), 7);
}

// ---- the POS page ------------------------------------------------------------------------------

using Pos = CFanuc0iPagePos;

class PosPageTest : public CrtTest {
protected:
    void SetUp() override {
        CrtTest::SetUp();
        SetCurrentMachineKind(MACHINE_FANUC_TC);
        SetLathePosition({});
        state->m_toolCount = 25;
        unit->SetPower(1);
    }
    void TearDown() override {
        SetLathePosition({});
        SetCurrentMachineKind(0);
        CrtTest::TearDown();
    }
    Pos& Page() { return unit->PosPage(); }
    std::string Text(int id) { return Page().Cell(id)->GetText(); }
    // The lathe at `machine` (X a radius), the run's last report of it and of the block end.
    void Report(std::array<double, 3> machine, std::array<double, 3> work, std::array<double, 3> end) {
        SetLathePosition({machine, machine});
        unit->SetMachinePosition(machine.data());
        unit->SetWorkPosition(work.data());
        unit->SetRemainingDistance(end.data());
    }
    void TypeKeyIn(const std::string& text) {
        for (char c : text) Page().KeyInLine()->AppendChar(c);
    }
};

TEST_F(PosPageTest, FourPositionSetsOfTheLathe) {
    state->SetLatheOrigin(5.0, -10.0);
    state->m_fanucOffsets.xGeometry[3] = 1.0;
    state->m_fanucOffsets.xWear[3] = 0.5;
    state->m_fanucOffsets.zGeometry[3] = 2.0;
    state->m_fanucOffsets.zWear[3] = 0.25;
    state->m_fanucOffsets.xGeometry[120 % FanucOffsetTables::kCount] = 7.0;
    state->m_currentTool = 3;
    // Work origin (20, 0, 10): the machine at (30, -40), the work at (10, -50); block end (5, -60).
    Report({30, 0, -40}, {10, 0, -50}, {5, 0, -60});
    struct Case {
        int id;
        const char* text;
    };
    const Case metric[] = {
        {Pos::kAbsX, "   18.500"}, {Pos::kAbsZ, "  -52.250"},  // 2 x 10 - 1.5, -50 - 2.25
        {Pos::kRelX, "   50.000"}, {Pos::kRelZ, "  -30.000"},  // (30 - 5) x 2, -40 + 10
        {Pos::kMacX, "   60.000"}, {Pos::kMacZ, "  -40.000"},
        {Pos::kDisX, "  -10.000"}, {Pos::kDisZ, "  -10.000"},
        {Pos::kBigX, "   18.500"}, {Pos::kBigZ, "  -52.250"},
    };
    for (const Case& c : metric) EXPECT_EQ(Text(c.id), c.text) << c.id;
    // Offset numbers above 99 take nothing off.
    state->m_currentTool = 120;
    unit->RefreshPages();
    EXPECT_EQ(Text(Pos::kAbsX), "   20.000");
    EXPECT_EQ(Text(Pos::kAbsZ), "  -50.000");
    state->m_unitSystem = 1;
    unit->RefreshPages();
    EXPECT_EQ(Text(Pos::kAbsX), "   0.7874");
    EXPECT_EQ(Text(Pos::kRelZ), "  -1.1811");
    // The block end moving to the lathe's place counts the distance down.
    state->m_unitSystem = 0;
    const double end[3] = {10, 0, -50};
    unit->SetRemainingDistance(end);
    EXPECT_EQ(Text(Pos::kDisX), "    0.000");
    EXPECT_EQ(Text(Pos::kDisZ), "    0.000");
}

// A run reports every point it plays; the pages take the reports a few times a second, the
// last one always, so that the run's frames keep the GUI thread.
TEST_F(PosPageTest, ARunsReportsReachThePagesTogetherAndTheLastOneAlways) {
    IMachiningController* c = GetMachiningController(WINDOW_FANUC_T);
    ASSERT_NE(c, nullptr);
    QTest::qWait(60);
    const std::string before = Text(Pos::kAbsZ);
    for (int i = 1; i <= 200; ++i) {
        SetLathePosition({{10.0, 0.0, -double(i)}, {}});
        c->SetMachinePosition(10.0, 0.0, -double(i));
        c->SetCurrentPosition(10.0, 0.0, -double(i));
        c->SetWorkPosition(10.0, 0.0, -double(i));
        c->SetProgramLine(i);
        c->RefreshPage();
    }
    // Nothing was drawn per report.
    EXPECT_EQ(Text(Pos::kAbsZ), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(Pos::kAbsZ) == " -200.000"; }, 10000)) << Text(Pos::kAbsZ);
}

TEST_F(PosPageTest, OriginAndPresetSetTheRelativeCoordinates) {
    Report({30, 0, -40}, {30, 0, -40}, {30, 0, -40});
    Click(kKeyPageDown);
    ASSERT_EQ(Page().Display(), Pos::kRel);
    // Variant 3 has the lathe legend: F types U and selects X, the big X value blinks.
    Click(kKeyF);
    EXPECT_TRUE(Page().InOperation());
    EXPECT_EQ(Page().KeyInText(), "U");
    EXPECT_TRUE(Page().KeyInLine()->isVisible());
    EXPECT_FALSE(Page().Cell(Pos::kRunCaption)->isVisible());
    EXPECT_EQ(Page().Cell(Pos::kBigX)->TextBlinkMode(), 1);
    EXPECT_EQ(unit->CaptionText(1), "PRESET");
    Click(kSoft1 + 1);  // ORIGIN
    EXPECT_EQ(Text(Pos::kRelX), "    0.000");
    EXPECT_EQ(Text(Pos::kRelZ), "  -40.000");
    EXPECT_EQ(Page().Cell(Pos::kBigX)->TextBlinkMode(), 0);
    EXPECT_FALSE(Page().KeyInLine()->isVisible());
    EXPECT_TRUE(Page().Cell(Pos::kRunCaption)->isVisible());
    // PRESET takes the number after the letter; X presets as a diameter.
    Page().SelectFirstAxis("U");
    TypeKeyIn("20");
    Click(kSoft1);
    EXPECT_EQ(Text(Pos::kRelX), "   20.000");
    EXPECT_EQ(Page().KeyInText(), "");
    Page().SelectSecondAxis("W");
    TypeKeyIn("-5");
    Click(kSoft1);
    EXPECT_EQ(Text(Pos::kRelZ), "   -5.000");
    EXPECT_EQ(Text(Pos::kRelX), "   20.000");
    // ORIGIN with nothing keyed in only empties the prompt line.
    unit->ShowPromptText(0);
    Page().ClearKeyIn();
    Click(kSoft1 + 1);
    EXPECT_EQ(unit->PromptText(), "");
    EXPECT_EQ(Text(Pos::kRelZ), "   -5.000");
    EXPECT_EQ(Page().SelectedAxis(), 2);
    // A letter of the other axis is a format error and keeps the selection.
    TypeKeyIn("U");
    Click(kSoft1 + 1);
    EXPECT_EQ(unit->PromptText(), "FORMAT ERROR");
    EXPECT_EQ(Page().SelectedAxis(), 2);
    EXPECT_EQ(Text(Pos::kRelZ), "   -5.000");
}

TEST_F(PosPageTest, StandardLegendXAndZOriginAndPresetAsUAndW) {
    unit->SetCtrlParam(2);
    unit->ApplyLayout(0);
    ASSERT_EQ(unit->Legend(), 0);
    Report({30, 0, -40}, {30, 0, -40}, {30, 0, -40});
    Click(kKeyPageDown);
    Click(kKeyX);
    EXPECT_EQ(Page().KeyInText(), "X");
    EXPECT_EQ(Page().Cell(Pos::kBigX)->TextBlinkMode(), 1);
    Click(kSoft1 + 1);
    EXPECT_NE(unit->PromptText(), "FORMAT ERROR");
    EXPECT_EQ(Text(Pos::kRelX), "    0.000");
    // The number keys type the preset value after the axis letter: X12.5, PRESET.
    Click(kKeyX);
    for (int key : {kKey1, kKey2, kKeyDot, kKey5}) Click(key);
    EXPECT_EQ(Page().KeyInText(), "X12.5");
    Click(kSoft1);
    EXPECT_EQ(Text(Pos::kRelX), "   12.500");
    // Before an axis letter, or once the preset is done, a digit types nothing.
    Click(kKey3);
    EXPECT_EQ(Page().KeyInText(), "");
    Click(kKeyZ);
    TypeKeyIn("7.5");
    Click(kSoft1);
    EXPECT_EQ(Text(Pos::kRelZ), "    7.500");
    // In ALL the small relative letter blinks.
    Click(kSoftReturn);
    Click(kKeyPageDown);
    ASSERT_EQ(Page().Display(), Pos::kAll);
    Click(kKeyZ);
    EXPECT_TRUE(Page().EnteredFromAll());
    EXPECT_EQ(Page().Cell(Pos::kLetterRelZ)->TextBlinkMode(), 1);
}

TEST_F(PosPageTest, DisplayCycleAndTheOperationsKeys) {
    auto displays = [&](int key, int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            Click(key);
            seen.push_back(Page().Display());
        }
        return seen;
    };
    EXPECT_EQ(displays(kKeyPageDown, 3), (std::vector<int>{Pos::kRel, Pos::kAll, Pos::kAbs}));
    EXPECT_EQ(displays(kKeyPageUp, 3), (std::vector<int>{Pos::kAll, Pos::kRel, Pos::kAbs}));
    EXPECT_EQ(displays(kKeyPos, 1), (std::vector<int>{Pos::kRel}));
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (RELATIVE)");
    EXPECT_TRUE(unit->IsCaptionPressed(2));
    // In ABS the axis keys do nothing.
    Click(kSoft1);
    Click(kKeyF);
    EXPECT_FALSE(Page().InOperation());
    Click(kSoft1 + 2);  // ALL
    EXPECT_FALSE(Page().Cell(Pos::kBigX)->isVisible());
    EXPECT_TRUE(Page().Cell(Pos::kAbsX)->isVisible());
    Click(kKeyF);
    ASSERT_TRUE(Page().InOperation());
    for (int key : {int(kKeyPageDown), int(kKeyPageUp), int(kKeyPos), kSoft1 + 2}) {
        Click(key);
        EXPECT_EQ(Page().Display(), Pos::kAll) << key;
        EXPECT_TRUE(Page().InOperation()) << key;
    }
    EXPECT_EQ(unit->CaptionText(2), "ORIGIN");
    EXPECT_EQ(unit->CaptionText(3), "");
    Click(kSoftReturn);
    EXPECT_FALSE(Page().InOperation());
    EXPECT_EQ(Page().SelectedAxis(), Pos::kNoAxis);
    EXPECT_EQ(unit->CaptionText(1), "ABS");
    Click(kKeyPageDown);
    EXPECT_EQ(Page().Display(), Pos::kAbs);
    EXPECT_TRUE(Page().Cell(Pos::kBigX)->isVisible());
    EXPECT_FALSE(Page().Cell(Pos::kAbsX)->isVisible());
    // Power-on in ALL shows the ABS cells under the ABS title.
    Click(kSoft1 + 2);
    unit->SetPower(0);
    unit->SetPower(1);
    EXPECT_EQ(Page().Display(), Pos::kAbs);
    EXPECT_TRUE(Page().Cell(Pos::kBigX)->isVisible());
    EXPECT_FALSE(Page().Cell(Pos::kTitleAbs)->isVisible());
}

TEST_F(PosPageTest, CountersToolAndFeedInBothLooks) {
    state->AddRunTime(3725.0);
    state->m_currentTool = 3;
    unit->RefreshPages();
    EXPECT_EQ(Text(Pos::kRunValue), "1H02M");
    EXPECT_EQ(Text(Pos::kCycleValue), "1H02M05S");
    EXPECT_EQ(Text(Pos::kPartsValue), "0");
    EXPECT_EQ(Text(Pos::kToolValue), " 3");
    EXPECT_EQ(Text(Pos::kFeedPlain), "0 MM/M");
    // A turning spindle shows its speed with no run (between single blocks); a standing one 0.
    state->m_programmedSpeed = 800.0f;
    state->m_spindleOverride = 50;
    for (int spindle : {1, 0}) {
        g_SpindleState = spindle;
        unit->RefreshPages();
        EXPECT_EQ(Text(Pos::kSpindleValue), spindle ? "400" : "0");
    }
    for (int tool : {0, 26}) {
        state->m_currentTool = uint8_t(tool);
        unit->RefreshPages();
        EXPECT_EQ(Text(Pos::kToolValue), "") << tool;
    }
    // The feed text is the language's: conversions it should not hold print nothing harmful.
    g_LangFanucPages.SetValue("Fanuc0iPagePos", "ACTUALFEED", "%s %s %d%n");
    unit->RefreshPages();
    EXPECT_FALSE(Text(Pos::kFeedPlain).empty());

    unit->SetCtrlParam(8);
    unit->ApplyLayout(0);
    ASSERT_TRUE(Page().IsFramedLook());
    unit->RefreshPages();
    EXPECT_EQ(Text(Pos::kRunHours), "1");
    EXPECT_EQ(Text(Pos::kRunMinutes), "2");
    EXPECT_EQ(Text(Pos::kCycleSeconds), "5");
    EXPECT_EQ(Text(Pos::kFeedUnit), "MM/M");
    EXPECT_TRUE(Page().Cell(Pos::kRunHours)->isVisible());
    EXPECT_FALSE(Page().Cell(Pos::kRunValue)->isVisible());
    EXPECT_FALSE(Page().Cell(Pos::kToolValue)->isVisible());
    state->m_unitSystem = 1;
    unit->RefreshPages();
    EXPECT_EQ(Text(Pos::kFeedUnit), "INCH/M");
    // A power cycle starts a new cycle; the run time keeps each of its seconds once.
    unit->SetPower(0);
    unit->SetPower(1);
    unit->RefreshPages();
    EXPECT_DOUBLE_EQ(state->GetCycleTime(), 0.0);
    EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), 3725.0);
}

TEST_F(PosPageTest, FramesOnlyInTheFramedLook) {
    auto frameAt = [&](int x, int y) {
        const QImage image = Page().grab().toImage();
        return image.pixelColor(x, y) == QColor(240, 240, 240);
    };
    Click(kSoft1 + 2);
    EXPECT_FALSE(frameAt(10, 50));
    EXPECT_FALSE(frameAt(163, 120));
    unit->SetCtrlParam(8);
    unit->ApplyLayout(0);
    unit->RefreshPages();
    ASSERT_EQ(Page().Display(), Pos::kAbs);
    EXPECT_TRUE(frameAt(2, 60));
    EXPECT_FALSE(frameAt(10, 50));
    Click(kSoft1 + 2);
    for (auto [x, y] : {std::pair{10, 50}, {163, 50}, {10, 120}, {163, 120}}) EXPECT_TRUE(frameAt(x, y)) << x << "," << y;
    EXPECT_FALSE(frameAt(2, 60));
}

// ---- the GRAPH page ----------------------------------------------------------------------------

TEST_F(CrtTest, GraphPageCollectsItsKeyInLineAndKeepsItsValues) {
    g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    ASSERT_TRUE(g_LangCnc.ReadFile());
    unit->SetPower(1);
    Click(kKeyGraph);
    auto* page = static_cast<CFanuc0iPageGraph*>(unit->Page(CFanuc0iCrtKeys::kGraph));
    EXPECT_TRUE(page->Params().isVisible());
    EXPECT_EQ(unit->TitleText(), "GRAPHIC PARAMETER");
    EXPECT_EQ(unit->CaptionText(1), "PARAM");
    EXPECT_TRUE(unit->IsCaptionPressed(1));
    EXPECT_EQ(page->Params().Cell(10213)->GetText(), "WORK LENGTH");
    for (int key : {kKey1, kKey2, kKeyDot, kKey5}) Click(key);
    EXPECT_EQ(page->KeyInText(), "12.5");
    EXPECT_TRUE(page->KeyInLine()->isVisible());
    // In front of the table, which reaches over its place.
    EXPECT_GT(page->children().indexOf(page->KeyInLine()), page->children().indexOf(&page->Params()));
    for (int key : {kKeyInput, kKeyCan, kSoft1, kKeyUp, kKeyPageDown}) Click(key);
    EXPECT_EQ(page->KeyInText(), "12.5");
    Click(kKeyMinus);
    EXPECT_EQ(page->KeyInText(), "12.5-");
    for (int i = 0; i < 40; ++i) Click(kKey9);
    EXPECT_EQ(page->KeyInText().size(), 33u);
    const std::pair<int, const char*> values[] = {{10215, "30"},    {10218, "30"},     {10232, "57600"}, {10235, "1"},
                                                  {10238, "0"},     {10227, "55000"},  {10229, "-25000"}, {10222, "70"}};
    for (const auto& [id, text] : values) EXPECT_EQ(page->Params().Cell(id)->GetText(), text) << id;
    // The W value is the cursor cell: black in the plain look, yellow in the framed ones.
    EXPECT_EQ(page->Params().Cell(10215)->CurrentBkColor(), kt::RGB(0, 0, 0));
    unit->SetCtrlParam(8);
    unit->ApplyLayout(0);
    EXPECT_EQ(page->Params().Cell(10215)->CurrentBkColor(), kt::RGB(255, 255, 0));
    // A main language file without the section leaves the captions empty.
    {
        std::ofstream(m_root + "/other.ini") << "[CFanuc0iOther]\nLENG=x\n";
    }
    g_LangMain.Reset();
    g_LangMain.SetPath(m_root + "/other.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    unit->RefreshPages();
    EXPECT_EQ(page->Params().Cell(10213)->GetText(), "");
    EXPECT_EQ(page->Params().Cell(10214)->GetText(), "W=");
    g_LangMain.Reset();
    g_LangCnc.Reset();
}

// ---- the PROG page -------------------------------------------------------------------------------

TEST_F(CrtTest, ProgPageShowsTheProgramInItsColoursAndTheCursorWordsTip) {
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\nG00X10.\n%"));
    g_OperatingMode = 1;
    unit->SetPower(1);
    Click(kKeyProg);
    EXPECT_EQ(unit->TitleText(), "PROGRAM");
    EXPECT_TRUE(unit->IsCaptionPressed(1));
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    CFanuc0iPrgCtrl& text = page->ProgramText();
    text.Editor().SetCursor(0, 0);
    auto colours = [&](int top, int bottom) {
        const QImage image = text.grab().toImage();
        std::set<QRgb> seen;
        for (int y = top; y < bottom && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    // Row 1 ("G00X10.;"): letters white, the rest yellow, the end of block green.
    const QFontMetrics metrics(kt::MappedFont("Terminal", 12));
    const int row = metrics.height() + metrics.leading();
    const std::set<QRgb> second = colours(row, 2 * row);
    for (QRgb c : {QRgb(0xFFFFFF), QRgb(0xFFFF00), QRgb(0x00FF00)}) EXPECT_TRUE(second.count(c)) << std::hex << c;
    // Outside EDIT the cursor line is drawn dark on white; the final "%" gets no ";".
    const std::set<QRgb> first = colours(0, row);
    EXPECT_TRUE(first.count(0xFFFFFF) && first.count(0x404040));
    EXPECT_FALSE(first.count(0xFFFF00));
    EXPECT_FALSE(colours(2 * row, 3 * row).count(0x00FF00));
    // In EDIT the word under the cursor explains its G code.
    g_OperatingMode = 25;
    text.Editor().SetCursor(1, 0);
    text.grab();
    EXPECT_EQ(page->Tip().TipText(), "G00 X(U)---Z(W)---M---S---T---");
    // A cursor word past the last column: the rows scroll so that it ends in the last column.
    QFont font = kt::MappedFont("Terminal", 12);
    font.setStyleStrategy(QFont::NoAntialias);
    const int charWidth = QFontMetrics(font).averageCharWidth();
    const int perRow = text.width() / charWidth - 1;
    std::string longLine = "N10";
    while (int(longLine.size()) < perRow + 10) longLine += "X1234.";
    longLine += "G01";
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\n" + longLine + "\n%"));
    text.Editor().SetCursor(1, FanucWordServices::CountTokens(longLine, FanucDialect::Lathe) - 1);  // G01
    const QImage edit = text.grab().toImage();
    EXPECT_EQ(page->Tip().TipText().substr(0, 3), "G01");
    const int y = row + row / 2;
    EXPECT_EQ(edit.pixel(perRow * charWidth - charWidth / 2, y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(edit.pixel((perRow - 3) * charWidth - charWidth / 2, y) & 0xFFFFFF, 0xFFFFFFu);
    g_ProgramBuffer.SetText("");
}

TEST_F(CrtTest, ProgPageKeysByModeGroup) {
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    ASSERT_TRUE(g_LangCnc.ReadFile());
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\nG00X10.\n%"));
    unit->SetPower(1);
    Click(kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    // JOG: the editing keys are in the wrong mode.
    g_OperatingMode = 0;
    for (int key : {kKeyInsert, kKeyAlter, kKeyDel, kKeyInput}) {
        unit->ShowPromptText(6);
        Click(key);
        EXPECT_EQ(unit->PromptText(), "WRONG MODE") << key;
    }
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0001\nG00X10.\n%");
    // A typed character that spoils the word shows FORMAT ERROR at once; CAN that mends it clears it.
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    unit->ShowPromptText(6);
    for (int key : {kKeyG, kKey5, kKey5}) Click(key);
    EXPECT_EQ(unit->PromptText(), "");
    Click(kKey5);  // "G555"
    EXPECT_EQ(unit->PromptText(), "FORMAT ERROR");
    Click(kKeyCan);
    EXPECT_EQ(unit->PromptText(), "");
    SetCurrentMachineKind(0);
    page->ClearKeyIn();
    // MDI: the key-in line and typing only in the MDI view (soft key 2) and the operation menu.
    g_OperatingMode = 7;
    unit->RefreshPages();
    EXPECT_FALSE(page->KeyInLine()->isVisible());
    Click(kKey1);
    EXPECT_EQ(page->KeyInText(), "");
    Click(kSoft1 + 1);
    EXPECT_TRUE(page->KeyInLine()->isVisible());
    EXPECT_TRUE(unit->IsCaptionPressed(2));
    Click(kKey1);
    EXPECT_EQ(page->KeyInText(), "1");
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Mdi), 1);
    // Its operation menu: the searches forward and backward.
    Click(kSoft1 + 4);
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Mdi), 4);
    EXPECT_EQ(kt::Cp936ToUtf8(unit->CaptionText(3)), "SRH↓");
    EXPECT_EQ(kt::Cp936ToUtf8(unit->CaptionText(4)), "SRH↑");
    Click(kSoftReturn);
    // MEM: CHECK leaves the program text; PROG comes back to it with soft key 1 lit.
    g_OperatingMode = 1;
    Click(kSoft1 + 1);
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Mem), 1);
    EXPECT_FALSE(page->ProgramText().isVisible());
    EXPECT_EQ(unit->TitleText(), "PROGRAM CHECK");
    Click(kKeyProg);
    EXPECT_TRUE(page->ProgramText().isVisible());
    EXPECT_TRUE(unit->IsCaptionPressed(1));
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Mdi), 0);
    g_LangCnc.Reset();
    g_ProgramBuffer.SetText("");
}

TEST_F(CrtTest, EditInsertsTheKeyedBlockAndSavesTheFile) {
    const std::string file = m_root + "/O0001.cnc";
    state->m_selectedProgram = 0;
    state->m_programPaths[0] = file;
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\n%"));
    g_OperatingMode = 25;
    unit->SetPower(1);
    Click(kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    page->ProgramText().Editor().SetCursor(0, 0);
    for (int key : {kKeyG, kKey0, kKey1, kKeyX, kKey2, kKey0, kKeyDot, kKeyEOB}) Click(key);
    EXPECT_EQ(page->KeyInText(), "G01X20.;");
    // What is typed stays in view: the tip line ends above the key-in line, the text above the tip.
    const QRect tip = page->Tip().geometry().translated(page->ProgramView().pos());
    EXPECT_LE(tip.bottom(), page->KeyInLine()->geometry().top());
    EXPECT_LE(page->ProgramText().geometry().bottom(), page->Tip().geometry().top());
    page->ProgramText().grab();
    EXPECT_EQ(page->ProgramText().LinesPerPage(), 9);
    Click(kKeyInsert);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0001G01X20.\n\n%");
    std::ifstream in(file, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), g_ProgramBuffer.GetText());
    EXPECT_EQ(page->KeyInText(), "");
    // RESET puts the cursor back on the first block; the run's line moves it.
    page->ProgramText().Editor().SetCursor(1, 0);
    Click(kKeyReset);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ProgramText().Editor().CursorLine(), 0);
    unit->SetExecutingLine(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ProgramText().Editor().CursorLine(), 1);
    g_ProgramBuffer.SetText("");
}

TEST_F(CrtTest, EditDirectoryOpensCreatesAndDeletesPrograms) {
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    ASSERT_TRUE(g_LangCnc.ReadFile());
    // The library is read when the unit is made.
    MakeLibrary();
    g_OperatingMode = 25;
    state->m_programProtect = 0;
    unit->SetPower(1);
    Click(kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    ASSERT_NE(page->Library(), nullptr);
    EXPECT_EQ(page->Library()->Count(), 2);
    EXPECT_EQ(unit->CaptionText(2), "DIR");
    Click(kSoft1 + 1);
    EXPECT_TRUE(page->Directory().isVisible());
    EXPECT_FALSE(page->ProgramText().isVisible());
    EXPECT_EQ(unit->TitleText(), "PROGRAM DIRECTORY");
    EXPECT_TRUE(unit->IsCaptionPressed(2));
    Click(kSoft1 + 1);  // DIR+: the size list
    EXPECT_EQ(unit->CaptionText(2), "DIR+");
    Click(kSoft1);
    EXPECT_TRUE(page->ProgramText().isVisible());
    // O2 and DOWN open program 2 into the program text.
    for (int key : {kKeyO, kKey2}) Click(key);
    Click(kKeyDown);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0002\nG01X20.\n%");
    EXPECT_EQ(page->Library()->CurrentNumber(), 2);
    // INSERT of O7 creates program 7; of O2 refuses with alarm 73.
    for (int key : {kKeyO, kKey7}) Click(key);
    Click(kKeyInsert);
    EXPECT_EQ(page->Library()->Count(), 3);
    EXPECT_EQ(page->Library()->CurrentNumber(), 7);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0007\n\n%");
    for (int key : {kKeyO, kKey2}) Click(key);
    Click(kKeyInsert);
    EXPECT_EQ(page->Library()->Count(), 3);
    EXPECT_EQ(g_FanucPendingAlarm.load(), 73);
    // RESET clears alarm 73, and MSG does not post it again.
    Click(kKeyReset);
    EXPECT_EQ(g_FanucPendingAlarm.load(), -1);
    Click(kKeyMsg);
    EXPECT_FALSE(unit->AlarmPage().HasAlarms());
    // DELETE of O1 removes it: O1 can be made again.
    Click(kKeyProg);
    for (int key : {kKeyO, kKey1}) Click(key);
    Click(kKeyDel);
    EXPECT_EQ(page->Library()->Count(), 2);
    EXPECT_EQ(page->Library()->Number(0), 2);
    for (int key : {kKeyO, kKey1}) Click(key);
    Click(kKeyInsert);
    EXPECT_EQ(page->Library()->Count(), 3);
    EXPECT_EQ(g_FanucPendingAlarm.load(), -1);
    g_LangCnc.Reset();
    g_ProgramBuffer.SetText("");
}

TEST_F(CrtTest, MemCursorKeysAndOSearchOpenTheKeyedInProgram) {
    MakeLibrary();
    g_OperatingMode = 1;
    unit->SetPower(1);
    Click(kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    ASSERT_NE(page->Library(), nullptr);
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0009\nG00X1.\nG01X2.\n%"));
    page->ProgramText().Editor().SetCursor(2, 1);
    // Without a key-in the cursor keys move nothing in MEM.
    for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) Click(key);
    EXPECT_EQ(page->ProgramText().Editor().CursorLine(), 2);
    EXPECT_EQ(page->ProgramText().Editor().CursorWord(), 1);
    // While a program runs they open nothing.
    g_RunFlag = 1;
    Type({kKeyO, kKey2, kKeyLeft});
    g_RunFlag = 0;
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0009\nG00X1.\nG01X2.\n%");
    EXPECT_EQ(page->KeyInText(), "");
    // O2 and LEFT open program 2 from its first line; a number the library lacks opens nothing.
    Type({kKeyO, kKey2, kKeyLeft});
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0002\nG01X20.\n%");
    EXPECT_EQ(page->Library()->CurrentNumber(), 2);
    EXPECT_EQ(page->ProgramText().Editor().CursorLine(), 0);
    EXPECT_EQ(page->ProgramText().Editor().CursorWord(), 0);
    // (OPRT), N SRH: an N with digits only, forward and else backward; N alone or N1A nothing.
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0002\nN10G00X1.\nN20G01X2.\nN30G01X3.\n%"));
    page->ProgramText().Editor().SetCursor(2, 0);
    Click(kSoft1 + 4);
    const struct {
        std::initializer_list<int> keys;
        int line;
    } searches[] = {
        {{kKeyN, kKey3, kKey0}, 3}, {{kKeyN, kKey1, kKey0}, 1}, {{kKeyN}, 1}, {{kKeyN, kKey3, kKeyX}, 1},
    };
    for (const auto& search : searches) {
        page->ClearKeyIn();
        Type(search.keys);
        Click(kSoft1 + 2);
        EXPECT_EQ(page->ProgramText().Editor().CursorLine(), search.line) << page->KeyInText();
    }
    page->ClearKeyIn();
    // O SRH without a number: the next program.
    Click(kSoft1 + 1);
    EXPECT_EQ(page->Library()->CurrentNumber(), 1);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0001(SHAFT)\nG00X42.Z2.\n%");
    // The check view's operation menu: ABS or REL lit.
    Click(kSoftReturn);
    Click(kSoft1 + 1);
    Click(kSoft1 + 1);
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Mem), 5);
    Click(kSoft1 + 1);
    EXPECT_TRUE(page->CheckViewRelative());
    EXPECT_TRUE(unit->IsCaptionPressed(2));
    Click(kSoft1);
    EXPECT_FALSE(page->CheckViewRelative());
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Mem), 1);
    g_ProgramBuffer.SetText("");
}

// A program whose last edit its file could not take is copied with that edit, not the file's
// older text.
TEST_F(CrtTest, CopyAllCopiesTheEditTheFileCouldNotTake) {
    MakeLibrary();
    const std::string kept = "O0001(SHAFT)\nG00X10.Z5.\n%";
    const std::string source = CFanuc0iLibrary::ProgramFile(1);
    SetUnwrittenTextSource([&](const std::string& path, std::string& text) {
        if (path != source) return false;
        text = kept;
        return true;
    });
    CFanuc0iPagePrg* page = EditO0001();
    ASSERT_NE(page, nullptr);
    // (OPRT), continue, EX-EDT, COPY, ALL, O3 INPUT, EXEC.
    Click(kSoft1 + 4);
    Click(kSoftNext);
    Click(kSoft1 + 4);
    Click(kSoft1);
    Click(kSoft1 + 3);
    Type({kKeyO, kKey3, kKeyInput});
    Click(kSoft1 + 4);
    SetUnwrittenTextSource(nullptr);
    ASSERT_EQ(page->Library()->CurrentNumber(), 3);
    std::string copied;
    kt::ReadWholeFile(m_root + "/bin/FANUC/O0003.cnc", copied);
    EXPECT_EQ(copied, kept);
}

TEST_F(CrtTest, EditMenusCopyAllAndReadThroughTheUnitsKeys) {
    MakeLibrary();
    std::ofstream(m_root + "/outside.nc") << "%\nO0044\ng00x1\n%";
    std::vector<std::string> chosen = {m_root + "/outside.nc"};
    CFanuc0iPagePrg::SetFileChooser([&](bool, std::string& path) {
        if (chosen.empty()) return false;
        path = chosen.front();
        chosen.erase(chosen.begin());
        return true;
    });
    g_OperatingMode = 25;
    unit->SetPower(1);
    Click(kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    Type({kKeyO, kKey1, kKeyDown});
    ASSERT_EQ(page->Library()->CurrentNumber(), 1);
    // (OPRT), the continue key: the second operation menu.
    Click(kSoft1 + 4);
    EXPECT_EQ(unit->CaptionText(1), "BG-EDT");
    Click(kSoftNext);
    EXPECT_EQ(unit->CaptionText(1), "F SRH");
    EXPECT_EQ(unit->CaptionText(2), "READ");
    // EX-EDT, COPY, ALL, O3 INPUT (the tip tells what EXEC will do), EXEC.
    Click(kSoft1 + 4);
    Click(kSoft1);
    EXPECT_EQ(unit->CaptionText(4), "ALL");
    Click(kSoft1 + 3);
    Type({kKeyO, kKey3, kKeyInput});
    page->ProgramText().grab();  // a repaint keeps it
    EXPECT_EQ(page->Tip().GetText(), "\nCopy All PRG=3");
    Click(kSoft1 + 4);
    EXPECT_EQ(page->Library()->CurrentNumber(), 3);
    std::string copied;
    kt::ReadWholeFile(m_root + "/bin/FANUC/O0003.cnc", copied);
    EXPECT_EQ(copied, "O0001(SHAFT)\nG00X42.Z2.\n%");
    EXPECT_EQ(g_ProgramBuffer.GetText(), copied);
    // PROG, (OPRT), +, READ, EXEC: the file chosen in the dialog is read in as O0044.
    Click(kKeyProg);
    Click(kSoft1 + 4);
    Click(kSoftNext);
    Click(kSoft1 + 1);
    EXPECT_EQ(unit->CaptionText(5), "EXEC");
    Click(kSoft1 + 4);
    EXPECT_FALSE(page->IsReadPending());
    EXPECT_EQ(page->Library()->CurrentNumber(), 44);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "O0044\nG00X1\n");
    EXPECT_EQ(page->State(CFanuc0iPagePrg::Group::Edit), 0);
    EXPECT_EQ(page->Library()->Count(), 4);
    CFanuc0iPagePrg::SetFileChooser(nullptr);
    g_ProgramBuffer.SetText("");
}

TEST_F(CrtTest, SequenceNoNumbersTheInsertedBlocksAndTheCellFollowsTheCursor) {
    const std::string file = m_root + "/O0001.cnc";
    state->m_selectedProgram = 0;
    state->m_programPaths[0] = file;
    state->m_settingValues[CStateParams::kSettingSequenceNo] = 1;
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\nN0120G00X0\n%"));
    g_OperatingMode = 25;
    unit->SetPower(1);
    Click(kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    auto cell = [&] { return static_cast<CColorStaticST*>(unit->Control(kSequenceNumber))->GetText(); };
    page->ProgramText().Editor().SetCursor(0, 0);
    Click(kKeyDown);
    EXPECT_EQ(cell(), "N00120");
    Click(kKeyUp);
    EXPECT_EQ(cell(), "N00000");  // a line without a block number
    // On the end-of-block position of N0120 the inserted block is followed by the next number.
    page->ProgramText().Editor().SetCursor(1, 3);
    for (int key : {kKeyG, kKey0, kKey1, kKeyX, kKey1, kKeyDot, kKeyEOB}) Click(key);
    Click(kKeyInsert);
    EXPECT_NE(g_ProgramBuffer.GetText().find("G01X1.\nN130"), std::string::npos) << g_ProgramBuffer.GetText();
    EXPECT_EQ(cell(), "N00130");
    state->m_settingValues[CStateParams::kSettingSequenceNo] = 0;
    g_ProgramBuffer.SetText("");
}

// ---- the OFS/SET page ----------------------------------------------------------------------------

TEST_F(CrtTest, OfsSetReachesTheWorkShiftAtTheThirdMenuLevelAndInputsIntoIt) {
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    ASSERT_TRUE(g_LangCnc.ReadFile());
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    SetLathePosition({{30.0, 0.0, -12.5}, {}});
    unit->SetPower(1);
    Click(kKeyOfs);
    auto* page = static_cast<CFanuc0iPageOft*>(unit->Page(CFanuc0iCrtKeys::kOfs));
    EXPECT_EQ(unit->TitleText(), "OFFSET");
    EXPECT_EQ(unit->CaptionText(1), "OFFSET");
    EXPECT_EQ(unit->CaptionText(2), "SETTING");
    CFanuc0iWPShiftPage& shift = page->ShiftPage();
    EXPECT_FALSE(shift.isVisible());
    Type({kSoftNext, kSoftNext});
    EXPECT_EQ(unit->CaptionText(2), "SHIFT");
    Click(kSoft1 + 1);
    EXPECT_TRUE(shift.isVisible());
    EXPECT_EQ(page->ShownWindow(), &shift);
    EXPECT_EQ(unit->TitleText(), "WORK SHIFT");
    EXPECT_TRUE(unit->IsCaptionPressed(2));
    EXPECT_EQ(shift.HeaderText(0), "(SHIFT VALUE)");
    EXPECT_EQ(shift.HeaderText(1), "(MEASUREMENT)");
    // U is the diameter's distance from the relative origin.
    EXPECT_EQ(shift.PositionText(0), "   60.000");
    EXPECT_EQ(shift.PositionText(1), "  -12.500");
    Type({kKeyRight, kKey1, kKey2, kKeyDot, kKey5, kKeyInput});
    EXPECT_EQ(shift.CursorField(), 2);
    EXPECT_DOUBLE_EQ(state->m_fanucShiftMeasured[0], 12.5);
    EXPECT_EQ(shift.FieldText(2), "   12.500");
    EXPECT_EQ(state->m_dataChanged[1].load(), 1);
    EXPECT_EQ(page->KeyInText(), "");
    // Back at the first level the page stays but takes no INPUT.
    Type({kSoftNext, kKeyLeft, kKey3, kKeyInput});
    EXPECT_EQ(shift.CursorField(), 2);
    EXPECT_DOUBLE_EQ(state->m_fanucShiftMeasured[0], 12.5);
    SetLathePosition({});
    SetCurrentMachineKind(MACHINE_NONE);
    g_LangCnc.Reset();
}


TEST_F(CrtTest, OfsSetToolOffsetsAreMeasuredTypedAndShownInTheScreensUnit) {
    ReadEnglishTexts();
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scopedBoxes(&boxes);
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    SetLathePosition({{20.0, 0.0, -4.0}, {}});  // 40 mm out in diameter
    unit->SetPower(1);
    Click(kKeyOfs);
    auto* page = static_cast<CFanuc0iPageOft*>(unit->Page(CFanuc0iCrtKeys::kOfs));
    CFanuc0iOffsetPage& offsets = page->OffsetPage();
    EXPECT_EQ(page->ShownWindow(), &offsets);
    EXPECT_TRUE(offsets.isVisible());
    Type({kSoft1, kSoft1 + 1});
    EXPECT_EQ(unit->TitleText(), "OFFSET / GEOMETRY");
    EXPECT_EQ(offsets.RowLabel(0), "G 001");
    EXPECT_EQ(offsets.HeaderText(0), "NO.");
    EXPECT_EQ(offsets.HeaderText(1), "ACTUAL POSITION (RELATIVE)");
    EXPECT_EQ(offsets.PositionText(0), "   40.000");

    // A typed character opens the operation menu; MEASUR takes the key-in line.
    state->m_fanucOffsets.xWear[1] = 2.0;
    Type({kKeyX, kKey3, kKey0});
    EXPECT_EQ(unit->CaptionText(2), "MEASUR");
    Click(kSoft1 + 1);
    EXPECT_DOUBLE_EQ(state->m_fanucOffsets.xGeometry[1], 10.0);
    EXPECT_EQ(state->m_fanucOffsets.xWear[1], 0.0);
    EXPECT_EQ(offsets.CellText(0, 0), "   10.000");
    EXPECT_EQ(state->m_dataChanged[1].load(), 1);
    EXPECT_EQ(page->KeyInText(), "");
    // C.INPUT takes the position into Z; INPUT stores without the operation menu.
    Type({kKeyRight, kSoft1 + 2});
    EXPECT_DOUBLE_EQ(state->m_fanucOffsets.zGeometry[1], -4.0);
    Type({kKeyDown, kKeyMinus, kKey1, kKeyDot, kKey5, kKeyInput});
    EXPECT_DOUBLE_EQ(state->m_fanucOffsets.zGeometry[2], -1.5);
    EXPECT_EQ(offsets.CellText(1, 1), "   -1.500");

    // A tip number out of 1-9 is refused with its warning.
    Type({kKeyRight, kKeyRight, kKey1, kKey0, kKeyInput});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "The tip number must be 1 to 9.");
    EXPECT_EQ(state->m_fanucOffsets.tipB[2], 0);
    Type({kKeyX, kSoft1 + 1});  // the letter alone
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Key in X or Z and the measured value.");

    // Inch mode shows four decimals of inches and takes what is typed in inches.
    state->m_unitSystem = 1;
    Type({kKeyLeft, kKeyLeft, kKey0, kKeyDot, kKey1, kKeyInput});
    EXPECT_NEAR(state->m_fanucOffsets.zGeometry[2], 2.54, 1e-9);
    EXPECT_EQ(offsets.CellText(1, 1), "   0.1000");
    EXPECT_EQ(offsets.CellText(0, 0), "   0.3937");
    state->m_unitSystem = 0;
    SetLathePosition({});
    SetCurrentMachineKind(MACHINE_NONE);
    g_LangCnc.Reset();
    g_LangMain.Reset();
}

TEST_F(CrtTest, OfsSetWorkCoordinatesAreSearchedTypedAndMeasured) {
    ReadEnglishTexts();
    // The controller folder the unit's device gives it, with its register file.
    fs::create_directories(m_root + "/bin/fanuc0it");
    state->SetControllerFolder("fanuc0it");
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scopedBoxes(&boxes);
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    SetLathePosition({{20.0, 0.0, -4.0}, {}});
    unit->SetPower(1);
    Click(kKeyOfs);
    auto* page = static_cast<CFanuc0iPageOft*>(unit->Page(CFanuc0iCrtKeys::kOfs));
    CFanuc0iWorkCoordPage& work = page->WorkCoordPage();
    Click(kSoft1 + 2);
    EXPECT_EQ(page->ShownWindow(), &work);
    EXPECT_TRUE(work.isVisible());
    EXPECT_EQ(unit->TitleText(), "WORK COORDINATES");
    EXPECT_EQ(work.HeaderText(0), "NO.");
    EXPECT_EQ(work.HeaderText(3), "DATA");
    EXPECT_EQ(work.NameText(0), "(EXT)");
    EXPECT_EQ(work.NumberText(3), "03");

    // 0.1 into G55 X, shown in three decimals; the change flag is the work coordinates'.
    Type({kKeyRight, kKey0, kKeyDot, kKey1, kKeyInput});
    EXPECT_EQ(state->GetMillWorkOffset(2, 0), double(0.1f));
    EXPECT_EQ(work.ValueText(2, 0), "    0.100");
    EXPECT_EQ(state->m_dataChanged[0].load(), 1);
    EXPECT_EQ(state->m_dataChanged[1].load(), 0);
    EXPECT_EQ(page->KeyInText(), "");
    // -1.2346 into EXT X, kept in full.
    Type({kKeyLeft, kKeyMinus, kKey1, kKeyDot, kKey2, kKey3, kKey4, kKey6, kKeyInput});
    EXPECT_EQ(state->GetMillWorkOffset(0, 0), -1.2346);
    EXPECT_EQ(work.ValueText(0, 0), "   -1.235");
    // The register file holds both at once.
    state->SetMillWorkOffset(0, 0, 0.0);
    state->SetMillWorkOffset(2, 0, 0.0);
    ASSERT_TRUE(state->LoadRegisters());
    EXPECT_EQ(state->GetMillWorkOffset(0, 0), -1.2346);
    EXPECT_EQ(state->GetMillWorkOffset(2, 0), double(0.1f));
    state->SetMillWorkOffset(0, 0, 0.0);

    // No.SRH 6 turns to the page of G57-G59 with its slot 3 hidden.
    Type({kKey6});
    EXPECT_EQ(unit->CaptionText(1), "No.SRH");
    Click(kSoft1);
    EXPECT_EQ(work.Table().Number(), 6);
    EXPECT_EQ(work.NameText(2), "(G59)");
    EXPECT_FALSE(work.SlotVisible(3));
    // MEASUR on G59 with the tool 40 mm out in diameter: X12.5 keeps its decimals.
    Type({kKeyX, kKey1, kKey2, kKeyDot, kKey5});
    EXPECT_EQ(unit->CaptionText(2), "MEASUR");
    Click(kSoft1 + 1);
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(6, 0), 27.5);
    EXPECT_EQ(work.ValueText(2, 0), "   27.500");
    page->TypeChar('Z');  // the letter alone
    Click(kSoft1 + 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Key in X or Z and the measured value.");
    // PAGE UP: EXT to G56 again, with every slot.
    Click(kKeyPageUp);
    EXPECT_EQ(work.NameText(2), "(G55)");
    EXPECT_TRUE(work.SlotVisible(3));
    SetLathePosition({});
    SetCurrentMachineKind(MACHINE_NONE);
    g_LangCnc.Reset();
    g_LangMain.Reset();
}

// Chosen again after the milling unit put its own files in place: the lathe takes its work
// offsets back, and what it writes goes to its folder, not over the mill's.
TEST_F(CrtTest, OpenedAfterAnotherControllerTakesItsOwnFilesBack) {
    fs::create_directories(fs::path(m_root) / "bin" / "fanuc0it");
    state->ReloadControllerData("fanuc0it");
    state->SetMillWorkOffset(1, 0, -120.0);
    ASSERT_TRUE(state->SaveRegisters());
    state->ReloadControllerData("fanuc0im");
    state->SetMillWorkOffset(1, 0, 0.0);
    unit->Open();
    EXPECT_EQ(state->GetControllerFolder(), "fanuc0it");
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(1, 0), -120.0);
}

TEST_F(CrtTest, OfsSetSettingsRaiseParameterWriteAndSwitchTheMirrors) {
    g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
    ASSERT_TRUE(g_LangCnc.ReadFile());
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    unit->SetPower(1);
    // Power-on leaves parameter writing on; the test starts from it off.
    state->m_parameterWrite = 0;
    state->m_alarmList.clear();
    Click(kKeyOfs);
    auto* page = static_cast<CFanuc0iPageOft*>(unit->Page(CFanuc0iCrtKeys::kOfs));
    CFanuc0iSettingPage& settings = page->SettingPage();
    Click(kSoft1 + 1);
    EXPECT_EQ(page->ShownWindow(), &settings);
    EXPECT_EQ(unit->TitleText(), "SETTING (HANDY)");
    EXPECT_EQ(settings.CaptionText(0), "PARAMETER WRITE");
    EXPECT_EQ(settings.CaptionText(2), "PUNCH CODE");
    EXPECT_EQ(settings.CaptionText(8), "SEQUENCE STOP");
    EXPECT_EQ(settings.HintText(4), "(0-3:CHANNEL NO.)");
    EXPECT_EQ(settings.ValueText(0), "0");

    // PARAMETER WRITE 1: alarm 100 and the alarm page; again posts again; 0 and RESET clear it.
    Type({kKey1, kKeyInput});
    EXPECT_EQ(state->m_parameterWrite, 1);
    EXPECT_EQ(Alarms(), std::vector<int>{100});
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
    Click(kKeyReset);
    EXPECT_EQ(Alarms(), std::vector<int>{100});
    Click(kKeyOfs);
    EXPECT_EQ(settings.ValueText(0), "1");
    state->m_alarmList.clear();
    Type({kKey1, kKeyInput});
    EXPECT_EQ(Alarms(), std::vector<int>{100});
    Click(kKeyOfs);
    Type({kKey0, kKeyInput});
    EXPECT_EQ(state->m_parameterWrite, 0);
    EXPECT_EQ(settings.ValueText(0), "0");
    Click(kKeyReset);
    EXPECT_TRUE(Alarms().empty());

    // DOWN from row 8 shows the mirror page; "1" switches mirror X on, "0" off again.
    Click(kKeyOfs);
    for (int r = 0; r < 9; ++r) Click(kKeyDown);
    EXPECT_EQ(settings.CaptionText(0), "MIRROR IMAGE X");
    EXPECT_FALSE(settings.RowVisible(2));
    Type({kKey1, kKeyInput});
    EXPECT_EQ(g_FanucPanelSwitches.mirror[0].load(), 1);
    EXPECT_EQ(settings.ValueText(0), "1");
    Type({kKey0, kKeyInput});
    EXPECT_EQ(g_FanucPanelSwitches.mirror[0].load(), 0);
    EXPECT_EQ(settings.ValueText(0), "0");
    // PAGE DOWN back to the settings with the cursor row kept.
    Click(kKeyPageDown);
    EXPECT_EQ(settings.CaptionText(0), "PARAMETER WRITE");
    EXPECT_TRUE(settings.RowVisible(8));
    EXPECT_EQ(settings.Settings().Row(), 0);
    SetCurrentMachineKind(MACHINE_NONE);
    g_LangCnc.Reset();
}

// ---- the SYSTEM screen: SYS's cycle, the soft keys, the info bar, the diagnosis menu's place --------

using G = CSystemGroup;
constexpr int kSoft2 = kSoft1 + 1, kSoft3 = kSoft1 + 2, kSoft4 = kSoft1 + 3;

// The unit on with the device data and the language files the CNC screens' captions come from.
class SystemPageTest : public CrtTest {
protected:
    void SetUp() override {
        CrtTest::SetUp();
        fs::copy(fs::path(KT_DIST_DIR "/bin/Infor"), fs::path(m_root) / "bin" / "Infor", fs::copy_options::recursive);
        fs::copy(fs::path(KT_DIST_DIR "/common/lang"), fs::path(m_root) / "common" / "lang", fs::copy_options::recursive);
        state->InitDeviceData();
        ASSERT_TRUE(state->IsDeviceDataReady());
        MakeUnit();
        unit->SetPower(1);
    }
    void TearDown() override {
        g_LangCnc.Reset();
        CrtTest::TearDown();
    }
    int Pressed() const {
        for (int n = 1; n <= 5; ++n)
            if (unit->IsCaptionPressed(n)) return n;
        return 0;
    }
    CFanuc0iPageSystem& System() { return unit->SystemPage(); }
};

// A diagnosis menu as the group drives it: the keys it was given.
class FakeMenu : public QWidget, public IFanuc0iPage {
public:
    void SoftKey(int n) override { keys.push_back(n); }
    void ReturnKey() override { keys.push_back(0); }
    void CursorDown() override { keys.push_back(-2); }
    void Input() override { keys.push_back(-3); }
    void ResetScreen() override { ++resets; }
    void UpdateTitle() override { title = true; }
    std::vector<int> keys;
    int resets = 0;
    bool title = false;
};

TEST_F(SystemPageTest, SysCyclesThroughTheSubPagesAndTheInfoBarHidesOnlyOnPmc) {
    const std::string diagnosis = g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSCommon", "TITLE");
    ASSERT_FALSE(diagnosis.empty());
    const std::string menuTitle = g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMenu", "TITLEPARAMHELP");
    ASSERT_FALSE(menuTitle.empty());
    struct Step {
        int key;
        int sub;  // -1: another page
        int pressed;
        bool infoBar;
    } steps[] = {
        {kKeySys, G::kParam, 1, true},   {kKeySys, G::kList, 2, true},    {kKeySys, G::kMenu, 0, true},
        {kKeySys, G::kParam, 1, true},   {kKeySys, G::kList, 2, true},
        // Another page between: the lathe carries on with the cycle.
        {kKeyPos, -1, 1, true},          {kKeySys, G::kMenu, 0, true},
        // Soft keys 2 and 3 outside the operation set: the list and the PMC screen.
        {kSoft2, G::kList, 2, true},     {kSoftReturn, G::kParam, 1, true}, {kSoft3, G::kPmc, 0, false},
        // Right after soft key 1 SYS carries on with the list.
        {kSoft1, G::kPmc, 0, false},     {kKeyPos, -1, 1, true},            {kKeySys, G::kList, 2, true},
        {kSoft3, G::kPmc, 0, false},     {kSoftReturn, G::kParam, 1, true},
        // After another soft key the cycle starts again at the parameters.
        {kKeySys, G::kParam, 1, true},   {kKeySys, G::kList, 2, true},
    };
    for (const Step& s : steps) {
        Click(s.key);
        EXPECT_EQ(unit->StatusLine()->isVisible(), s.infoBar) << s.key;
        EXPECT_EQ(Pressed(), s.pressed) << s.key;
        if (s.sub < 0) continue;
        EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kSystem);
        EXPECT_EQ(System().Group().Active(), s.sub) << s.key;
        EXPECT_EQ(System().ParamPage().isVisible(), s.sub == G::kParam) << s.key;
        EXPECT_EQ(System().ListPage().isVisible(), s.sub == G::kList) << s.key;
        // The PMC menu writes its own captions and title (its own test).
        if (s.sub == G::kPmc) continue;
        EXPECT_EQ(unit->CaptionText(3), "PMC") << s.key;
        EXPECT_EQ(unit->CaptionText(2), "DGNOS") << s.key;
        const std::string title = s.sub == G::kParam ? "PARAM(SETTING)"
                                  : s.sub == G::kList ? diagnosis
                                  : s.sub == G::kMenu ? menuTitle
                                                      : "";
        EXPECT_EQ(unit->TitleText(), title) << s.key;
    }
    // The list pages by eight under the unit's keys.
    ASSERT_GE(g_dgnosMenuList.Count(), 9);
    Click(kKeyPageDown);
    EXPECT_EQ(System().ListPage().Paging().RowRecord(0), g_dgnosMenuList.At(8));
    // The key-in line stands in front of the sub-pages at the page's foot.
    CFanuc0iLineInputCtrl* keyIn = System().KeyInLine();
    EXPECT_EQ(keyIn->geometry(), QRect(2, System().height() - 15, System().width() - 50, 20));
    EXPECT_GT(System().children().indexOf(keyIn), System().children().indexOf(&System().ParamPage()));
}

// The fifth soft key, "(OPRT)" outside the operation set, opens that set; in it the key is INPUT.
TEST_F(SystemPageTest, TheFifthSoftKeyOpensTheOperationSetAndThenWrites) {
    Click(kKeySys);
    ASSERT_FALSE(System().ParamPage().Operation());
    ASSERT_EQ(state->GetParamDisplayText(3190, -1), "01000000");
    state->m_parameterWrite = 1;
    for (int key : {kKey3, kKey1, kKey9, kKey0}) Click(key);
    Click(kSoft5);
    EXPECT_TRUE(System().ParamPage().Operation());
    EXPECT_EQ(unit->CaptionText(2), "(ON:1)");
    EXPECT_EQ(System().KeyInText(), "3190");  // nothing written yet
    Click(kSoft1);
    ASSERT_EQ(System().ParamPage().Grid().Number(), 3190);
    for (int i = 0; i < 8; ++i) Click(kKey0);
    Click(kSoft5);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), "00000000");
    EXPECT_EQ(System().KeyInText(), "");
    EXPECT_TRUE(System().ParamPage().Operation());
}

TEST_F(SystemPageTest, TheParameterScreenSearchesAndWritesOnlyWithParameterWrite) {
    // A Chinese program: 3190 bit 6 set keeps the CNC screens in it, cleared turns them English.
    g_LanguageIndex = 0;
    state->ApplyLanguageParam(1);
    const std::string search = kt::Utf8ToCp936("号搜索");
    Click(kKeySys);
    for (int key : {kKey3, kKey1, kKey9, kKey0}) Click(key);
    EXPECT_EQ(System().KeyInText(), "3190");
    // Soft key 1 outside the operation set searches nothing and keeps the line.
    Click(kSoft1);
    EXPECT_EQ(System().KeyInText(), "3190");
    Click(kSoftNext);
    EXPECT_EQ(unit->CaptionText(1), search);
    EXPECT_EQ(unit->CaptionText(2), "(ON:1)");
    Click(kSoft1);
    EXPECT_EQ(System().ParamPage().Grid().Number(), 3190);
    EXPECT_EQ(System().KeyInText(), "");
    EXPECT_EQ(unit->TitleText(), kt::Utf8ToCp936("参数") + "(DISPLAY)");
    // Bit 6: soft keys 2 and 3 stay on the page and write only while parameter write is 1.
    for (int i = 0; i < 6; ++i) Click(kKeyLeft);
    const std::string before = state->GetParamDisplayText(3190, -1);
    state->m_parameterWrite = 0;
    Click(kSoft3);
    EXPECT_EQ(System().Group().Active(), G::kParam);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), before);
    state->m_parameterWrite = 1;
    Click(kSoft3);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), "00000000");
    EXPECT_EQ(unit->CaptionText(1), "NO.SRH");
    Click(kSoft2);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), "01000000");
    EXPECT_EQ(unit->CaptionText(1), search);
    EXPECT_EQ(System().Group().Active(), G::kParam);
    // INPUT writes the typed bit only while parameter write is 1.
    state->m_parameterWrite = 0;
    Click(kKey0);
    Click(kKeyInput);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), "01000000");
    EXPECT_EQ(System().KeyInText(), "0");
    state->m_parameterWrite = 1;
    Click(kKeyInput);
    EXPECT_EQ(state->GetParamDisplayText(3190, -1), "00000000");
    EXPECT_EQ(System().KeyInText(), "");
    EXPECT_EQ(unit->TitleText(), "PARAM(DISPLAY)");
    // The leftmost key leaves the operation set, pressed again it is a SYS press back to the
    // group level, shown as the parameters with the group's captions.
    Click(kSoftReturn);
    EXPECT_EQ(unit->CaptionText(2), "DGNOS");
    EXPECT_EQ(System().Group().Active(), G::kParam);
    Click(kSoftReturn);
    EXPECT_EQ(System().Group().Active(), G::kParam);
    EXPECT_EQ(unit->CaptionText(1), "PARAM");
    EXPECT_EQ(Pressed(), 1);
    // PAGE UP from the first page of the first group wraps to the last group.
    System().ParamPage().Grid().SearchNumber(0);
    unit->RefreshPages();
    EXPECT_EQ(unit->TitleText(), "PARAM(SETTING)");
    Click(kKeyPageUp);
    EXPECT_EQ(unit->TitleText(), "PARAM(SPINDLE)");
}

TEST_F(SystemPageTest, TheDiagnosisMenuTakesSubPageTwosKeys) {
    CFanuc0iPageSystem::Captions captions{};
    Click(kKeySys);
    EXPECT_EQ(System().GetGroupSoftKeys(captions), 1);
    EXPECT_EQ(captions[2], "PMC");
    EXPECT_EQ(captions[6], "+");
    Click(kKeySys);
    captions = {};
    EXPECT_EQ(System().GetGroupSoftKeys(captions), 0);
    EXPECT_EQ(captions[0], "");
    // Without a menu its sub-page is empty and the leftmost key goes back to the group.
    System().SetMenuPage(nullptr, nullptr);
    Click(kKeySys);
    ASSERT_EQ(System().Group().Active(), G::kMenu);
    Click(kSoftReturn);
    EXPECT_EQ(System().Group().Active(), G::kParam);

    auto* menu = new FakeMenu;
    System().SetMenuPage(menu, menu);
    Click(kKeySys);
    Click(kKeySys);
    EXPECT_FALSE(menu->isVisible());
    const int resets = menu->resets;
    Click(kKeySys);
    ASSERT_EQ(System().Group().Active(), G::kMenu);
    EXPECT_EQ(menu->resets, resets + 1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(System().ParamPage().isVisible());
    EXPECT_TRUE(menu->title);
    // Soft key 1 stays on the menu; DOWN and INPUT reach it; the leftmost key returns it to its
    // top level first.
    for (int key : {int(kSoft1), kSoft4, int(kKeyDown), int(kKeyInput), int(kSoftReturn)}) Click(key);
    EXPECT_EQ(menu->keys, (std::vector<int>{1, 4, -2, -3, 0}));
    EXPECT_EQ(menu->resets, resets + 2);
}

// The lathe's own set-up menu: the third SYS shows it, (OPRT) and SELECT open the axis setting
// page, the leftmost key goes back to the menu list.
TEST_F(SystemPageTest, TheThirdSysShowsTheSetUpMenuWhichOpensTheAxisSettingPage) {
    for (int i = 0; i < 3; ++i) Click(kKeySys);
    ASSERT_EQ(System().Group().Active(), G::kMenu);
    QWidget* menuWindow = System().MenuWindow();
    ASSERT_NE(menuWindow, nullptr);
    auto& menu = static_cast<CFanuc0iPageDGNOSMenu&>(*menuWindow);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(unit->TitleText(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMenu", "TITLEPARAMHELP"));
    EXPECT_EQ(unit->CaptionText(5), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSMenu", "ITEMOPRT"));
    Click(kSoft1 + 4);
    Click(kSoft1);
    EXPECT_TRUE(menu.AxisPage().isVisible());
    EXPECT_EQ(unit->TitleText(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSAxiSet", "TITLEAXISSET"));
    Click(kSoftReturn);
    EXPECT_FALSE(menu.AxisPage().isVisible());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.Menu().GetState(), fanuc0i::CDgnosMenu::kList);
}

// SYSTEM, soft key 4 of the parameter screen, opens the set-up menu the third SYS shows.
TEST_F(SystemPageTest, TheSystemSoftKeyOpensTheSetUpMenu) {
    Click(kKeySys);
    ASSERT_EQ(System().Group().Active(), G::kParam);
    EXPECT_EQ(unit->CaptionText(4), "SYSTEM");
    Click(kSoft1 + 3);
    EXPECT_EQ(System().Group().Active(), G::kMenu);
    ASSERT_NE(System().MenuWindow(), nullptr);
    EXPECT_TRUE(System().MenuWindow()->isVisible());
}

// The lathe's PMC soft key: the PMC menu over the unit's signal table, PMCDGN's title data, and
// the leftmost key back through the menu to the group.
TEST_F(SystemPageTest, PmcShowsThePmcMenuAndReturnsThroughIt) {
    Click(kKeySys);
    Click(kSoft3);
    ASSERT_EQ(System().Group().Active(), G::kPmc);
    CFanuc0iPagePLCCtrlSys* pmc = System().PmcPage();
    ASSERT_NE(pmc, nullptr);
    EXPECT_TRUE(pmc->isVisible());
    EXPECT_TRUE(pmc->MenuList().isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU");
    EXPECT_EQ(unit->CaptionText(2), "PMCDGN");
    EXPECT_FALSE(unit->StatusLine()->isVisible());
    // The long title fits its cell in a smaller font; a short one keeps the cell's font.
    auto fits = [](const CColorStaticST& cell) { return QFontMetrics(cell.font()).horizontalAdvance(cell.text()) <= cell.contentsRect().width(); };
    const int fontSize = unit->TitleCell()->font().pixelSize();
    EXPECT_TRUE(fits(*unit->TitleCell()));
    unit->SetTitleText("POS");
    EXPECT_GT(unit->TitleCell()->font().pixelSize(), fontSize);
    Click(kSoft2);
    EXPECT_TRUE(fits(*unit->TitleCell()));
    EXPECT_TRUE(pmc->TitlePage().List().isVisible());
    // Its soft keys come from the lathe's own page texts.
    EXPECT_EQ(unit->CaptionText(1), "TITLE");
    EXPECT_EQ(unit->CaptionText(2), "STATUS");
    Click(kSoftReturn);
    EXPECT_EQ(System().Group().Active(), G::kPmc);
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU");
    Click(kSoftReturn);
    EXPECT_NE(System().Group().Active(), G::kPmc);
    EXPECT_FALSE(pmc->isVisible());
    EXPECT_TRUE(unit->StatusLine()->isVisible());
}

// Left through the group's leftmost key (from PMCDGN's ALARM, which has no way back but leaving),
// the PMC screen starts again from its menu, as after the SYS key.
TEST_F(SystemPageTest, PmcLeftByTheGroupsReturnStartsAgainFromItsMenu) {
    Click(kKeySys);
    Click(kSoft3);
    CFanuc0iPagePLCCtrlSys* pmc = System().PmcPage();
    ASSERT_NE(pmc, nullptr);
    Type({kSoft2, kSoft3});
    ASSERT_EQ(pmc->Menu().Title().Index(), fanuc0i::PlcTitleScreen::kAlarm);
    Click(kSoftReturn);
    ASSERT_NE(System().Group().Active(), G::kPmc);
    Click(kSoft3);
    ASSERT_EQ(System().Group().Active(), G::kPmc);
    EXPECT_EQ(pmc->Menu().GetLevel(), fanuc0i::PlcMenu::kMenu);
    EXPECT_EQ(pmc->Menu().Title().Index(), fanuc0i::PlcTitleScreen::kTitle);
    EXPECT_TRUE(pmc->MenuList().isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU");
}

// The ladder editor shows its symbols on the soft keys; the captions written after it, on its
// own menu or on the pages the SYS key leads to, show as text again.
TEST_F(SystemPageTest, LadderSymbolsLeaveTheSoftKeysWithTheLadderEditor) {
    const auto pictures = [this] {
        std::vector<int> shown;
        for (int n = 0; n < 5; ++n) shown.push_back(static_cast<CCNCFuntionKey*>(unit->Control(fanuc0i::kFirstCaption + n))->Picture());
        return shown;
    };
    const std::vector<int> none(5, -1);
    Click(kKeySys);
    Click(kSoft3);
    Type({kSoftNext, kSoft2, kSoft2});
    ASSERT_TRUE(unit->LadderPage().isVisible());
    EXPECT_NE(pictures(), none);
    Click(kSoftReturn);
    ASSERT_FALSE(unit->LadderPage().isVisible());
    EXPECT_EQ(unit->CaptionText(2), "EDIT");
    EXPECT_EQ(pictures(), none);
    Type({kSoft2, kSoft2});
    ASSERT_TRUE(unit->LadderPage().isVisible());
    ASSERT_NE(pictures(), none);
    Click(kKeySys);
    EXPECT_NE(System().Group().Active(), G::kPmc);
    EXPECT_EQ(pictures(), none);
    Click(kKeyPos);
    EXPECT_EQ(pictures(), none);
}

// The lathe's screen is lower than the PMC pages' longest lists: the STATUS page still shows all
// eight bytes of a page (and the force cursor on the eighth), and PMCPRM's timer table its last row.
TEST_F(SystemPageTest, PmcStatusAndTimerTablesFitTheLathesScreen) {
    Click(kKeySys);
    Click(kSoft3);
    ASSERT_EQ(System().Group().Active(), G::kPmc);
    CFanuc0iPagePLCCtrlSys* pmc = System().PmcPage();
    const auto whole = [](const CReportListCtrl& list, int row) {
        return row >= list.GetTopIndex() && list.GetItemRect(row).bottom() < list.ClientRect().bottom() + 1;
    };
    Click(kSoft2);
    Click(kSoft2);
    CSkinListCtrl& status = pmc->StatusPage().List();
    ASSERT_TRUE(status.isVisible());
    ASSERT_EQ(status.GetItemCount(), 18);
    ASSERT_LT(status.height(), 18 * status.RowHeight());
    EXPECT_EQ(status.GetItemText(17, 0), "X0007");
    EXPECT_TRUE(whole(status, 17));
    EXPECT_TRUE(whole(status, 1));  // the bit numbers
    Click(kSoft5);
    for (int i = 0; i < 7; ++i) Click(kKeyDown);
    ASSERT_EQ(pmc->Menu().Status().HotRow(), 17);
    EXPECT_TRUE(whole(status, 17));
    Click(kKeyDown);
    EXPECT_EQ(pmc->Menu().Status().HotRow(), 3);
    EXPECT_EQ(status.GetItemText(3, 0), "X0008");
    EXPECT_TRUE(whole(status, 3));
    Click(kSoftReturn);
    Click(kSoftReturn);
    Click(kSoftReturn);
    Click(kSoft3);
    CCNCListCtrl& timers = pmc->PrmPage().List(0);
    ASSERT_TRUE(timers.isVisible());
    ASSERT_EQ(timers.GetItemCount(), 11);
    EXPECT_EQ(timers.GetItemText(10, 1), "T09");
    EXPECT_TRUE(whole(timers, 0));
    EXPECT_TRUE(whole(timers, 10));
    Click(kSoft2);
    EXPECT_TRUE(whole(pmc->PrmPage().List(1), 9));
}

// PMCLAD shows the shipped ladder over the menu with the pressed key of its own levels; I/O
// writes the project and EDIT, "+", MODULE lists the modules, as on the milling unit.
TEST_F(SystemPageTest, PmcShowsTheLadderAndTheIoScreens) {
    Click(kKeySys);
    Click(kSoft3);
    ASSERT_EQ(System().Group().Active(), G::kPmc);
    CFanuc0iPagePLCCtrlSys* pmc = System().PmcPage();
    CFanuc0iMPagePLCLadder& ladder = unit->LadderPage();
    Click(kSoft1);
    EXPECT_TRUE(ladder.isVisible());
    EXPECT_FALSE(pmc->MenuList().isVisible());
    EXPECT_EQ(ladder.geometry(), pmc->rect());
    EXPECT_EQ(ladder.Model().Nets().size(), 11u);
    EXPECT_EQ(unit->CaptionText(1), "SEARCH");
    EXPECT_EQ(unit->CaptionText(4), "WINDOW");
    Click(kKeyDown);
    EXPECT_EQ(ladder.Model().cursorRow, 1);
    Click(kSoft2);
    EXPECT_EQ(Pressed(), 2);  // ADRESS
    Click(kSoftReturn);
    EXPECT_FALSE(ladder.isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU");
    // "+", I/O; FILE NO. 3 and EXEC write 3.plc.
    Click(kSoftNext);
    Click(kSoft3);
    CFanuc0iPagePLCIOPrm& io = unit->PmcIoPages().ProgramPage();
    EXPECT_TRUE(io.isVisible());
    EXPECT_EQ(unit->TitleText(), "PMC I/O PROGRAM");
    EXPECT_EQ(unit->CaptionText(2), "CANEL");
    Type({kKeyDown, kKeyDown, kKeyDown, kKey3, kKeyInput, kSoft1});
    EXPECT_TRUE(fs::exists(fs::path(m_root) / "bin" / "fanuc0im" / "PLC_PROJECT" / "3.plc"));
    EXPECT_EQ(io.StatusText(), "");
    Click(kSoftReturn);
    Click(kSoft2);
    EXPECT_EQ(unit->TitleText(), "PMC CONTROL SYSTEM MENU") << "the edit list keeps no header of the page left";
    Type({kSoftNext, kSoft1});
    CFanuc0iPagePLCIO& modules = unit->PmcIoPages().ModulePage();
    EXPECT_TRUE(modules.isVisible());
    EXPECT_FALSE(io.isVisible());
    EXPECT_EQ(unit->CaptionText(1), "INPUT");
    // The lathe's screen holds fewer rows than a page of modules; the cursor row stays in view
    // down to the page's last record, and the next page starts again from its title row.
    CSkinListCtrl& list = modules.List();
    ASSERT_EQ(list.GetItemCount(), 10);
    ASSERT_LT(list.GetCountPerPage(), 10);
    const auto shown = [&list](int row) { return row >= list.GetTopIndex() && row < list.GetTopIndex() + list.GetCountPerPage(); };
    EXPECT_TRUE(shown(0));
    for (int row = 2; row <= 9; ++row) {
        Click(kKeyDown);
        ASSERT_EQ(list.CursorRow(), row);
        EXPECT_TRUE(shown(row)) << row;
    }
    EXPECT_FALSE(shown(0));
    const std::string last = list.GetItemText(9, 0);
    Click(kKeyDown);
    EXPECT_EQ(list.CursorRow(), 1);
    EXPECT_NE(list.GetItemText(1, 0), last);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

}  // namespace
