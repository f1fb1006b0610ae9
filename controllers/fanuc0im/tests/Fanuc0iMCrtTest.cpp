// The FANUC 0i-M unit's window: its registrations, power with and without the emergency stop,
// the pictures by power, function and soft keys on the position page, the position pushes of the
// machining document.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/Fanuc0iPageSysMonitorMenu.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/program/MillLibrary.h"
#include "controllers/fanuc0im/core/Fanuc0iMModes.h"
#include "controllers/fanuc0im/core/PosLayout.h"
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "controllers/fanuc0im/core/PadImages.h"
#include "platform/DiagnosticLog.h"
#include "platform/gui/Resources.h"
#include "ui/BitmapButton.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using Key = CFanuc0iMCRT::Key;

namespace {

class MillCrtTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuc0im-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin");
        for (const char* folder : {"Res_0i", "lang", "fanuc0im"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        m_sink = kt::SetDiagnosticSink([this](const std::string& line) { logged.push_back(line); });
        g_OperatingMode = 1;
        g_LanguageIndex = 1;
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
        g_LangCnc.ReadFile();
        unit = std::make_unique<CFanuc0iMCRT>();
        unit->LoadLanguageTexts();
        unit->show();
    }
    void TearDown() override {
        unit.reset();
        state.reset();
        g_LangCnc.Reset();
        g_LangFanucPages.Reset();
        kt::SetDiagnosticSink(m_sink);
        SetAppDirectory("");
        SetDataDirectory("");
        kt::ResourceRegistry::Instance().SetFolder("");
        g_OperatingMode = 0;
        fs::remove_all(m_root);
    }
    std::vector<int> Alarms() const {
        std::vector<int> numbers;
        for (const ALARMMSG& a : state->m_alarmList) numbers.push_back(a.number);
        return numbers;
    }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iMCRT> unit;
    std::vector<std::string> logged;
    std::string m_root;
    kt::DiagnosticSink m_sink;
};

TEST_F(MillCrtTest, RegistersWhileItExists) {
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM), unit.get());
    EXPECT_EQ(GetFanucCrt(FanucCrtUnit::Mill), unit.get());
    EXPECT_NE(GetMachiningController(WINDOW_FANUC_M), nullptr);
    unit.reset();
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM), nullptr);
    EXPECT_EQ(GetFanucCrt(FanucCrtUnit::Mill), nullptr);
    EXPECT_EQ(GetMachiningController(WINDOW_FANUC_M), nullptr);
    EXPECT_EQ(CFanuc0iMCRT::Instance(), nullptr);
}

TEST_F(MillCrtTest, PowerOnShowsPosAndTheModeOrTheEmergencyStopAlarm) {
    EXPECT_EQ(unit->BackgroundName(), "CRT_MC_OFF.bmp");
    EXPECT_FALSE(unit->StatusLine()->isVisible());
    unit->SetPower(1);
    EXPECT_EQ(unit->BackgroundName(), "CRT_MC_ON.bmp");
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPagePos);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (ABSOLUTE)");
    EXPECT_EQ(unit->CaptionText(1), "ABS");
    // The unit comes up in MDI.
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "MDI");
    EXPECT_EQ(unit->StatusLine()->ItemText(1), "****");
    EXPECT_EQ(unit->StatusLine()->ItemText(2), "***");
    EXPECT_FALSE(unit->StatusLine()->ItemHighlight(2));
    EXPECT_TRUE(Alarms().empty());
    unit->SetPower(0);
    EXPECT_EQ(unit->BackgroundName(), "CRT_MC_OFF.bmp");

    state->m_emergencyStop = 1;
    unit->SetPower(1);
    EXPECT_EQ(Alarms(), std::vector<int>{2001});
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPageMsg);
    EXPECT_EQ(unit->StatusLine()->ItemText(2), "- -EMG- -");
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "- -ALM- -");
    EXPECT_TRUE(unit->StatusLine()->ItemHighlight(2));
    EXPECT_TRUE(unit->StatusLine()->ItemHighlight(3));
    // The alarm page's own captions, not the position page's.
    EXPECT_EQ(unit->CaptionText(1), "ALARM");
    // RESET leaves the alarm page while its cause stays.
    unit->OnKey(Key::kKeyReset);
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPageMsg);
}

TEST_F(MillCrtTest, FunctionAndSoftKeysOnThePositionPage) {
    unit->SetPower(1);
    // POS from another page shows the position page again in the form it had.
    unit->OnKey(Key::kKeySys);
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPageSystem);
    unit->OnKey(Key::kKeyPos);
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPagePos);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (ABSOLUTE)");
    unit->OnKey(Key::kKeyPos);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (RELATIVE)");
    unit->OnKey(Key::kKeyPos);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION");
    unit->OnKey(Key::kKeyPos);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (ABSOLUTE)");
    // The main menu shows the form's soft key pressed.
    EXPECT_EQ(unit->HighlightedSoftKey(), 1);
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->TitleText(), "ACTUAL POSITION (RELATIVE)");
    EXPECT_EQ(unit->HighlightedSoftKey(), 2);
    unit->OnKey(Key::kSoft5);  // OPRT on the relative form: its origin and preset
    EXPECT_EQ(unit->CaptionText(1), "PRESET");
    EXPECT_EQ(unit->CaptionText(2), "ORIGIN");
    EXPECT_EQ(unit->HighlightedSoftKey(), 0);
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->HighlightedSoftKey(), 2);
    unit->OnKey(Key::kKeyMsg);
    EXPECT_EQ(unit->HighlightedSoftKey(), 0);
    unit->OnKey(Key::kKeyPos);
    // Clicks on the picture reach the keys.
    EXPECT_EQ(CFanuc0iMCRT::KeyAt(410, 182), Key::kKeyPos);
    EXPECT_EQ(CFanuc0iMCRT::KeyAt(300, 320), Key::kSoft5);
    EXPECT_EQ(CFanuc0iMCRT::KeyAt(5, 5), 0);
}

// Sends a PC key to the unit; true when the unit took it.
bool PressPc(QWidget& unit, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    press.ignore();
    QApplication::sendEvent(&unit, &press);
    return press.isAccepted();
}

TEST_F(MillCrtTest, ThePadAndThePcKeyboardTypeAPreset) {
    unit->SetPower(1);
    fanuc0im::CPosPageState& pos = unit->PosPage().State();
    const double tool[3] = {40, 0, 0};
    unit->PosPage().SetAbsolute(tool);
    unit->OnKey(Key::kSoft2);  // the relative form
    // On the pad: X 1 2 . 5, then PRESET.
    for (int key : {fanuc0i::kKeyX, fanuc0i::kKey1, fanuc0i::kKey2, fanuc0i::kKeyDot, fanuc0i::kKey5}) unit->OnKey(key);
    EXPECT_EQ(pos.KeyIn(), "X12.5");
    unit->OnKey(fanuc0i::kKeyCan);
    EXPECT_EQ(pos.KeyIn(), "X12.");
    unit->OnKey(fanuc0i::kKey5);
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(unit->PosPage().AxisText(fanuc0im::CPosPageState::kRelative, 0), "   12.500");
    // The same from the PC keyboard: y 7 - keypad 3 on the Y axis.
    EXPECT_TRUE(PressPc(*unit, Qt::Key_Y));
    EXPECT_TRUE(PressPc(*unit, Qt::Key_7));
    EXPECT_TRUE(PressPc(*unit, Qt::Key_Minus));
    EXPECT_TRUE(PressPc(*unit, Qt::Key_3, Qt::KeypadModifier));
    EXPECT_EQ(pos.KeyIn(), "Y7-3");
    // A key with no pad key is taken too.
    EXPECT_TRUE(PressPc(*unit, Qt::Key_F5));
    EXPECT_EQ(pos.KeyIn(), "Y7-3");
}

TEST_F(MillCrtTest, TheShiftLatchAndThePcShiftKey) {
    unit->SetPower(1);
    unit->OnKey(fanuc0i::kKeyShift);
    EXPECT_TRUE(unit->Shift());
    unit->OnKey(fanuc0i::kKey6);  // types nothing, releases the latch
    EXPECT_FALSE(unit->Shift());
    unit->OnKey(fanuc0i::kKeyShift);
    // A PC key that forces the latch puts it back as it was.
    EXPECT_TRUE(PressPc(*unit, Qt::Key_H));
    EXPECT_TRUE(unit->Shift());
    // While an alarm is pending the keys go on unchanged: no pad key runs.
    g_AlarmPending = 1;
    EXPECT_FALSE(PressPc(*unit, Qt::Key_5));
    EXPECT_TRUE(unit->Shift());
    g_AlarmPending = 0;
    unit->OnKey(fanuc0i::kKeyShift);
    EXPECT_FALSE(unit->Shift());
}

// The picture a pad key shows released.
bool Shows(const CFanuc0iMCRT& unit, int key, int picture) {
    const QImage expected = kt::LoadBitmapResource(picture).toImage();
    const CBitmapButton* button = unit.PadKey(key);
    return button && !expected.isNull() && button->StateBitmap(CBitmapButton::kNormal).toImage() == expected;
}

TEST_F(MillCrtTest, ThePadsKeysAreBitmapButtonsWithTheVariantsPictures) {
    std::vector<int> keys(std::begin(fanuc0im::kPictureKeys), std::end(fanuc0im::kPictureKeys));
    keys.push_back(fanuc0i::kKeyShift);
    for (int key : keys) {
        const CBitmapButton* button = unit->PadKey(key);
        ASSERT_TRUE(button) << key;
        EXPECT_EQ(CFanuc0iMCRT::KeyAt(button->geometry().center().x(), button->geometry().center().y()), key);
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << key;
    }
    EXPECT_EQ(unit->PadKey(fanuc0i::kKeyO)->geometry(), QRect(409, 33, 34, 34));
    EXPECT_EQ(unit->PadKey(fanuc0i::kKeyShift)->geometry(), QRect(520, 181, 36, 36));
    EXPECT_EQ(unit->PadKey(Key::kSoftRight)->geometry(), QRect(325, 311, 31, 23));
    // Variant by variant: "1", DOWN, HELP and the SHIFT latch; variant 2 keeps the pictures it has.
    struct Case {
        int variant, one, down, help, shiftOff;
    } const cases[] = {
        {3, 10615, 10699, 10701, 13001}, {5, 14002, 10699, 14065, 13001},
        {2, 14002, 10699, 14065, 10671}, {0, 10615, 10699, 10701, 10671},
    };
    for (const Case& c : cases) {
        unit->SetVariant(c.variant);
        EXPECT_TRUE(Shows(*unit, fanuc0i::kKey1, c.one)) << c.variant;
        EXPECT_TRUE(Shows(*unit, fanuc0i::kKeyDown, c.down)) << c.variant;
        EXPECT_TRUE(Shows(*unit, fanuc0i::kKeyHelp, c.help)) << c.variant;
        EXPECT_TRUE(Shows(*unit, fanuc0i::kKeyShift, c.shiftOff)) << c.variant;
    }
    // Clicked keys run as the pad's: SHIFT lights its picture, a shifted key lets it go.
    unit->SetVariant(4);
    unit->SetPower(1);
    unit->PadKey(fanuc0i::kKeyShift)->click();
    EXPECT_TRUE(unit->Shift());
    EXPECT_TRUE(Shows(*unit, fanuc0i::kKeyShift, 13002));
    unit->PadKey(fanuc0i::kKey6)->click();
    EXPECT_FALSE(unit->Shift());
    EXPECT_TRUE(Shows(*unit, fanuc0i::kKeyShift, 13001));
    unit->OnKey(Key::kSoft2);
    for (int key : {fanuc0i::kKeyX, fanuc0i::kKey1, fanuc0i::kKeyDot, fanuc0i::kKey5}) unit->PadKey(key)->click();
    EXPECT_EQ(unit->PosPage().State().KeyIn(), "X1.5");
    // Setting a variant lets the latch go.
    unit->OnKey(fanuc0i::kKeyShift);
    unit->SetVariant(4);
    EXPECT_FALSE(unit->Shift());
}

// The unit's paint gives its keys their pictures only when they change: a key repainted from there
// would paint the unit again, without end.
TEST_F(MillCrtTest, PaintingTheUnitDoesNotPaintItAgain) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    unit->installEventFilter(&counter);
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            usleep(10000);
        }
    };
    unit->update();
    settle();
    EXPECT_GE(counter.paints, 1);
    counter.paints = 0;
    settle();
    EXPECT_EQ(counter.paints, 0);
    unit->removeEventFilter(&counter);
}

TEST_F(MillCrtTest, StartUpKeysWhileOff) {
    // Right soft key, then soft key 5: the boot monitor is asked for; another key between cancels it.
    unit->OnKey(Key::kSoftRight);
    unit->OnKey(Key::kSoft5);
    EXPECT_EQ(unit->StartupKeys().RightImage(), fanuc0im::CStartupKeys::Pressed);
    EXPECT_EQ(unit->StartupKeys().Key5Image(), fanuc0im::CStartupKeys::Pressed);
    unit->OnKey(fanuc0i::kKeyShift);  // SHIFT leaves them
    EXPECT_EQ(unit->StartupKeys().Key5Image(), fanuc0im::CStartupKeys::Pressed);
    unit->OnKey(fanuc0i::kKeyX);
    EXPECT_EQ(unit->StartupKeys().RightImage(), fanuc0im::CStartupKeys::Normal);
    unit->OnKey(Key::kKeyReset);
    unit->OnKey(Key::kKeyDel);
    EXPECT_EQ(unit->StartupKeys().ResetImage(), fanuc0im::CStartupKeys::Pressed);
    EXPECT_EQ(unit->StartupKeys().DelImage(), fanuc0im::CStartupKeys::PressedAgain);
    EXPECT_FALSE(unit->Shift());  // no key types while off
    // The pressed keys show their start-up pictures, the others their own.
    EXPECT_TRUE(Shows(*unit, Key::kKeyReset, 10741));
    EXPECT_TRUE(Shows(*unit, Key::kKeyDel, 10747));
    EXPECT_TRUE(Shows(*unit, Key::kSoftRight, 10715));
    unit->OnKey(Key::kSoftRight);
    EXPECT_TRUE(Shows(*unit, Key::kSoftRight, 10718));
}

// On the small screen the monitor's last message line (the save page's file name) lies under the
// prompt line's place; the monitor is drawn over it.
TEST_F(MillCrtTest, TheBootMonitorsLastMessageLineIsNotCovered) {
    unit->SetVariant(3);
    unit->OnKey(Key::kSoftRight);
    unit->OnKey(Key::kSoft5);
    unit->SetPower(1);
    CFanuc0iPageSysMonitorMenu& monitor = unit->MonitorPage();
    ASSERT_TRUE(monitor.isVisible());
    const QRect lastLine(monitor.x(), monitor.y() + monitor.height() - 12, monitor.width(), 12);
    const QObjectList& stacked = unit->children();  // later siblings are drawn over earlier ones
    const auto at = [&stacked](const QObject* o) { return std::find(stacked.begin(), stacked.end(), o) - stacked.begin(); };
    int over = 0;
    for (QObject* o : stacked) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (!sibling || sibling == &monitor || !sibling->isVisible() || !sibling->geometry().intersects(lastLine)) continue;
        ++over;
        EXPECT_LT(at(sibling), at(&monitor)) << sibling->metaObject()->className();
    }
    EXPECT_GT(over, 0);  // the prompt line's place
}

// Booted on the large screen the monitor takes the D style; its SRAM backup runs on the unit's
// keys, and END restarts into POS after the pause.
TEST_F(MillCrtTest, TheBootMonitorOnTheUnitsKeys) {
    unit->SetVariant(5);
    unit->OnKey(Key::kSoftRight);
    unit->OnKey(Key::kSoft5);
    unit->SetPower(1);
    ASSERT_EQ(unit->ActivePage(), fanuc0im::kPageMonitor);
    CFanuc0iPageSysMonitorMenu& monitor = unit->MonitorPage();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.IsDStyle());
    const auto lists = monitor.Monitor().VisibleLists(monitor.width(), monitor.height());
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].rows.at(4).at(1), "SRAM DATA BACKUP");
    for (int i = 0; i < 4; ++i) unit->OnKey(Key::kSoft5);
    unit->OnKey(Key::kSoft1);
    unit->OnKey(Key::kSoft1);
    EXPECT_EQ(monitor.Monitor().Lines()[2], "BACKUP SRAM DATA OK ? HIT YES OR NO KEY.");
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(monitor.TimerPeriod(fanuc0i::CFanuc0iPageSysSRAMDataSave::kBackupTimer), 1500);
    monitor.FireTimer(fanuc0i::CFanuc0iPageSysSRAMDataSave::kBackupTimer);
    EXPECT_EQ(monitor.Monitor().Lines()[2], "SRAM DATA WRITING TO MEMORY CARD");
    // Two card files: two more step messages, the complete one, then idle by itself.
    for (int i = 0; i < 4; ++i) monitor.FireTimer(fanuc0i::CFanuc0iPageSysSRAMDataSave::kBackupTimer);
    EXPECT_EQ(monitor.Monitor().Lines()[2], "SELECT MENU AND HIT SELECT KEY");
    EXPECT_EQ(monitor.TimerPeriod(fanuc0i::CFanuc0iPageSysSRAMDataSave::kBackupTimer), 0);
    for (int i = 0; i < 2; ++i) unit->OnKey(Key::kSoft5);
    unit->OnKey(Key::kSoft1);  // END: back to the main menu, on row 4
    EXPECT_EQ(monitor.Monitor().GetState(), fanuc0i::SysMonitorMenu::kMain);
    EXPECT_EQ(monitor.Monitor().CursorRow(), 4);
    for (int i = 0; i < 3; ++i) unit->OnKey(Key::kSoft5);
    unit->OnKey(Key::kSoft1);
    unit->OnKey(Key::kSoft2);
    EXPECT_FALSE(unit->IsCncOn());
    monitor.FireTimer(fanuc0i::SysMonitorMenu::kRestartTimer);
    EXPECT_TRUE(unit->IsCncOn());
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPagePos);
    EXPECT_FALSE(monitor.isVisible());
}

TEST_F(MillCrtTest, TheLabsSignalsReachTheUnitsPmcTable) {
    const int kind = GetCurrentMachineKind();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    // The shipped table: X, Y, F, G and R ranges.
    EXPECT_EQ(unit->PlcStatus().Ranges().size(), 5u);
    // A limit switch (code 30, X+) and the operator board's emergency stop (code 0) as the lab
    // writes them.
    SetPanelSignal(30, 1);
    SetPanelSignal(0, 1);
    EXPECT_EQ(unit->GetPmcBit('X', 8, 0), 1);
    EXPECT_EQ(unit->GetPmcBit('G', 114, 0), 1);
    EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 1);
    EXPECT_EQ(unit->GetPmcBit('G', 8, 4), 1);
    EXPECT_EQ(GetPanelSignal(0), 1);
    SetPanelSignal(30, 0);
    EXPECT_EQ(unit->GetPmcBit('X', 8, 0), 0);
    EXPECT_EQ(unit->GetPmcBit('G', 114, 0), 0);
    // Cycle start (9) clears feed hold (10) in both columns.
    unit->SetPanelKey(10, 1);
    unit->SetPanelKey(9, 1);
    EXPECT_EQ(unit->GetPmcBit('X', 11, 0), 1);
    EXPECT_EQ(unit->GetPmcBit('X', 11, 1), 0);
    EXPECT_EQ(unit->GetPmcBit('G', 7, 2), 1);
    EXPECT_EQ(unit->GetPmcBit('G', 8, 5), 0);
    // Let go 50 ms later while the lab still holds it.
    unit->ReleasePanelKeyLater();
    EXPECT_EQ(unit->GetPanelKey(9), 1);
    for (int i = 0; i < 20 && unit->GetPanelKey(9); ++i) {
        QApplication::processEvents();
        usleep(10000);
    }
    EXPECT_EQ(unit->GetPanelKey(9), 0);
    // Jog keys: plus before minus.
    unit->SetPanelKey(15, 1);
    unit->SetPanelKey(18, 1);
    EXPECT_EQ(unit->GetJogDirection(1), 1);
    unit->SetPanelKey(15, 0);
    EXPECT_EQ(unit->GetJogDirection(1), -1);
    // A byte no range holds reads 0 and is not written.
    unit->SetPmcBit('Q', 1, 1, 1);
    EXPECT_EQ(unit->GetPmcBit('Q', 1, 1), 0);
    EXPECT_EQ(unit->IsOperatorPanelOn(), 0);
    unit->SetPower(1);
    EXPECT_EQ(unit->IsOperatorPanelOn(), 1);
    SetCurrentMachineKind(kind);
}

TEST_F(MillCrtTest, TheLabFileKeepsTheMode) {
    g_OperatingMode = 11;
    CIniFile file;
    EXPECT_EQ(unit->SaveControllerData("SYS", file), 1);
    g_OperatingMode = 0;
    EXPECT_EQ(unit->LoadControllerData("SYS", file), 1);
    EXPECT_EQ(g_OperatingMode.load(), 11);
    file.SetValue("SYS", "CURMODE", "6");  // a mode no screen names is not taken
    unit->LoadControllerData("SYS", file);
    EXPECT_EQ(g_OperatingMode.load(), 11);
}

TEST_F(MillCrtTest, KeyToolTipsFollowTheSetting) {
    g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    state->m_controlTip = 1;
    EXPECT_EQ(unit->ToolTipText(fanuc0i::kKeyOfs), "Offset/setting");
    EXPECT_EQ(unit->ToolTipText(fanuc0i::kKeyDown), "Down");
    EXPECT_EQ(unit->ToolTipText(fanuc0i::kKey5), "");
    // Asked over a key's button, the unit answers with the key's tip.
    CBitmapButton* ofs = unit->PadKey(fanuc0i::kKeyOfs);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), ofs->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ofs, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "Offset/setting");
    QToolTip::hideText();
    state->m_controlTip = 0;
    EXPECT_EQ(unit->ToolTipText(fanuc0i::kKeyOfs), "");
    g_LangMain.Reset();
}

TEST_F(MillCrtTest, TheCountersResetTheControllersPartsCountAndRunTime) {
    unit->SetPower(1);
    state->m_fanucMill.partsCount = 7;
    state->AddRunTime(100.0);
    // Absolute form: OPRT, PTSPRE, EXEC.
    for (int key : {int(Key::kSoft5), int(Key::kSoft4), int(Key::kSoft5)}) unit->OnKey(key);
    EXPECT_EQ(state->m_fanucMill.partsCount, 0);
    EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), 100.0);
    // Back, RUNPRE, EXEC.
    for (int key : {int(Key::kSoftLeft), int(Key::kSoft5), int(Key::kSoft5)}) unit->OnKey(key);
    EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), 0.0);
    state->m_fanucMill.partsCount = 3;  // the page shows what the controller counts
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->PosPage().Values().partsCount, 3);
}

TEST_F(MillCrtTest, ResetTakesAwayTheOverTravelAlarmsOfLimitsLeft) {
    unit->SetPower(1);
    // The over-travel alarms name their axis 1..3, as the parameter check and the run post them.
    for (int axis : {1, 2}) {
        unit->PostAlarm(506, axis);
        unit->PostAlarm(507, axis);
    }
    unit->PostAlarm(100, -1);
    state->m_overTravel[3] = 1;  // + X still on its limit
    state->m_fanucMill.settings[0] = 1;  // parameter writing still on
    unit->OnKey(Key::kKeyReset);
    std::vector<int> left = Alarms();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int>{100, 506}));
    state->m_overTravel[3] = 0;
    state->m_fanucMill.settings[0] = 0;
    unit->OnKey(Key::kKeyReset);
    EXPECT_TRUE(Alarms().empty());
}

// A move the machining view refused at a travel end shows 506 or 507 on the unit's alarm page;
// RESET leaves it while the axis stands at the end and takes it once the axis is back inside.
TEST_F(MillCrtTest, AnOverTravelOfTheMachiningViewShowsItsAlarmUntilResetAfterTheAxisIsBack) {
    unit->SetPower(1);
    IRunHub* hub = CMachiningDocument::GetWindowRunHub(WINDOW_FANUC_M);
    ASSERT_NE(hub, nullptr);
    hub->OverTravel(1, -1);
    EXPECT_EQ(Alarms(), std::vector<int>{507});
    EXPECT_EQ(unit->ActivePage(), fanuc0im::kPageMsg);
    unit->OnKey(Key::kKeyReset);
    EXPECT_EQ(Alarms(), std::vector<int>{507}) << "the axis still stands at its end";
    hub->OverTravel(1, 0);
    unit->OnKey(Key::kKeyReset);
    EXPECT_TRUE(Alarms().empty());
}

TEST_F(MillCrtTest, PositionPushesReachThePage) {
    unit->SetPower(1);
    IMachiningController* document = GetMachiningController(WINDOW_FANUC_M);
    ASSERT_NE(document, nullptr);
    document->SetMachinePosition(-100, 0, 0);
    document->SetCurrentPosition(12.5, -0.0004, 3);
    document->SetWorkPosition(20, 0, 3);
    QApplication::processEvents();
    EXPECT_EQ(unit->PosPage().AxisText(fanuc0im::CPosPageState::kAbsolute, 0), "   12.500");
    EXPECT_EQ(unit->PosPage().AxisText(fanuc0im::CPosPageState::kAbsolute, 1), "0.000");
    EXPECT_EQ(unit->PosPage().AxisText(3, 0), " -100.000");
    EXPECT_EQ(unit->PosPage().AxisText(4, 0), "    7.500");
    // H 5 takes its tool length (geometry plus wear) off the absolute Z; H 99 none.
    state->m_fanucMill.offsets.hGeometry[5] = 2.5;
    state->m_fanucMill.offsets.hWear[5] = 0.25;
    state->m_fanucMill.modal.h = 5;
    EXPECT_EQ(unit->PosPage().AxisText(fanuc0im::CPosPageState::kAbsolute, 2), "    0.250");
    state->m_fanucMill.offsets.hGeometry[99] = 2.5;
    state->m_fanucMill.modal.h = 99;
    EXPECT_EQ(unit->PosPage().AxisText(fanuc0im::CPosPageState::kAbsolute, 2), "    3.000");
}

TEST_F(MillCrtTest, TheLabDeviceChoosesTheVariantAndKeepsItsIOUnitsAsTheLabRegistersThem) {
    const int kind = GetCurrentMachineKind();
    CLibElem device;
    struct Case {
        int kind, variant;
        const char* picture;
    };
    for (const Case c : {Case{MACHINE_FANUC_MD, 5, "CRT_Mate_MD_off.bmp"}, Case{MACHINE_FANUC_MC, 3, "CRT_MC_OFF.bmp"}}) {
        SetCurrentMachineKind(c.kind);
        unit->SetOwnerDevice(&device);
        EXPECT_EQ(unit->Variant(), c.variant) << c.kind;
        EXPECT_EQ(unit->BackgroundName(), c.picture) << c.kind;
    }
    SetCurrentMachineKind(kind);
    CLibElem io;
    io.SetEID(41);
    unit->RegisterIOLinkUnit(&io);
    unit->RegisterIOLinkUnit(&io);
    EXPECT_EQ(unit->IOLinkUnits(), std::vector<int>{41});
    // The lab empties the list before each registration pass, so a board cut off leaves it.
    static_cast<CLabControllerWindow*>(unit.get())->ClearIOLinkUnits();
    EXPECT_TRUE(unit->IOLinkUnits().empty());
}

// The lab's Debug opens the hidden unit at the menu's point, not at the area's corner.
TEST_F(MillCrtTest, ShowAtOpensTheHiddenUnitAtThePoint) {
    QWidget area;
    area.resize(1200, 900);
    area.show();
    unit->setParent(&area);
    unit->hide();
    const QPoint at = area.mapToGlobal(QPoint(300, 200));
    unit->ShowAt(at.x(), at.y());
    EXPECT_TRUE(unit->isVisible());
    EXPECT_EQ(unit->pos(), QPoint(300, 200));
    unit->setParent(nullptr);  // the fixture deletes it
}

}  // namespace

TEST_F(MillCrtTest, TheHeaderShowsTheCurrentProgramTheLastSequenceAndTheTurningSpindle) {
    state->m_fanucMill.currentProgram = 123;
    state->m_fanucMill.modal.sequence = 40;
    state->m_programmedSpeed = 1200.0f;
    state->m_spindleOverride = 50;
    unit->SetPower(1);
    EXPECT_EQ(unit->ProgramNumberText(), "O0123");
    EXPECT_EQ(unit->SequenceNumberText(), "N00040");
    // A standing spindle reads 0; a turning one its speed with the override.
    EXPECT_EQ(unit->SpindleText(), "S    0 L 0%");
    g_SpindleState = 1;
    unit->RefreshPages();
    g_SpindleState = 0;
    EXPECT_EQ(unit->SpindleText(), "S  600 L 0%");
    // SYSTEM writes no numbers: they stand as they were until another page shows.
    unit->OnKey(Key::kKeySys);
    state->m_fanucMill.modal.sequence = 50;
    state->m_fanucMill.currentProgram = 2;
    unit->RefreshPages();
    EXPECT_EQ(unit->ProgramNumberText(), "O0123");
    EXPECT_EQ(unit->SequenceNumberText(), "N00040");
    unit->OnKey(Key::kKeyPos);
    EXPECT_EQ(unit->ProgramNumberText(), "O0002");
    EXPECT_EQ(unit->SequenceNumberText(), "N00050");
    // RESET takes the program views back to the first block.
    unit->ShowExecutingBlock(7);
    unit->OnKey(Key::kKeyReset);
    EXPECT_EQ(unit->ExecutingBlock(), 0);
}

// File > Open puts a program from elsewhere in the directory's place: the header names the
// program that runs, read from the file, until the directory's program is the working file again.
TEST_F(MillCrtTest, TheHeaderNamesTheProgramFileOpenChose) {
    const std::string listed = fanuc0im::CMillLibrary::ProgramFile(2);
    fs::create_directories(fs::path(listed).parent_path());
    std::ofstream(listed) << "O0002\nG00X0\n%";
    const std::string opened = m_root + "/o123.cnc";
    state->m_fanucMill.currentProgram = 2;
    state->m_fanucMill.currentIndex = 0;
    g_WorkFilePath = listed;
    unit->SetPower(1);
    EXPECT_EQ(unit->ProgramNumberText(), "O0002");
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case c : {Case{"O0123\nG00X0\n%", "O0123"}, Case{"%\nO0456\nG00X0\n%", "O0456"}}) {
        std::ofstream(opened) << c.text;
        // A rewritten file is read again even within the clock's resolution.
        fs::last_write_time(opened, fs::last_write_time(opened) + std::chrono::seconds(1));
        g_WorkFilePath = opened;
        unit->RefreshPages();
        EXPECT_EQ(unit->ProgramNumberText(), c.shown) << c.text;
    }
    g_WorkFilePath = listed;
    unit->RefreshPages();
    EXPECT_EQ(unit->ProgramNumberText(), "O0002");
    g_WorkFilePath.clear();
}

// The shared program list the lab ships for the mill selects O0002; the unit's programs are those
// of its own directory, and a file without an O heading is named by the directory or not at all.
TEST_F(MillCrtTest, TheHeaderNeverNamesTheSharedListsSelection) {
    state->m_programNames[0] = "O0002";
    state->m_programPaths[0] = "nc\\O0002.cnc";
    state->m_programCount = 1;
    state->m_selectedProgram = 0;
    const std::string demo = m_root + "/O0001.cnc";
    std::ofstream(demo) << "(O0001: A DEMONSTRATION)\nG54G90\nM30\n%";
    const std::string listed = fanuc0im::CMillLibrary::ProgramFile(5);
    fs::create_directories(fs::path(listed).parent_path());
    std::ofstream(listed) << "O0005\nG00X0\n%";
    struct Case {
        int current;
        std::string work;
        const char* shown;
    };
    for (const Case& c : {Case{0, "", "O0000"}, Case{0, demo, "O0000"}, Case{5, listed, "O0005"}, Case{5, demo, "O0005"}}) {
        state->m_fanucMill.currentProgram = c.current;
        g_WorkFilePath = c.work;
        unit->SetPower(1);
        unit->RefreshPages();
        EXPECT_EQ(unit->ProgramNumberText(), c.shown) << c.current << " " << c.work;
    }
    g_WorkFilePath.clear();
}

TEST_F(MillCrtTest, TheLargeScreenGivesTheTimesInCellsAndTheMcScreenAsText) {
    state->m_currentTool = 7;
    unit->SetPower(1);
    state->AddRunTime(3725);
    CFanuc0iMPagePos& pos = unit->PosPage();
    using namespace fanuc0im;
    EXPECT_EQ(pos.ItemText(kRunValue), "1H02M");
    EXPECT_EQ(pos.ItemText(kCycleValue), "1H02M05S");
    EXPECT_EQ(pos.ItemText(kToolValue), " 7");
    EXPECT_TRUE(pos.ItemShown(kRunValue));
    EXPECT_FALSE(pos.ItemShown(kRunHours));
    // Switched on again, a new cycle starts; the run time keeps each second once.
    unit->SetPower(0);
    unit->SetPower(1);
    EXPECT_EQ(pos.ItemText(kRunValue), "1H02M");
    EXPECT_EQ(pos.ItemText(kCycleValue), "0H00M00S");
    state->AddRunTime(3725);
    unit->SetVariant(5);
    EXPECT_FALSE(pos.ItemShown(kRunValue));
    EXPECT_FALSE(pos.ItemShown(kToolValue));
    std::string cells;
    for (int item : {kRunHours, kRunH, kRunMinutes, kRunM, kCycleHours, kCycleH, kCycleMinutes, kCycleM, kCycleSeconds, kCycleS}) {
        EXPECT_TRUE(pos.ItemShown(item)) << item;
        cells += pos.ItemText(item) + " ";
    }
    EXPECT_EQ(cells, "2 H 4 M 1 H 2 M 5 S ");
    EXPECT_EQ(pos.ItemText(kFeedUnit), "MM/M");
    // Setting the screen starts the page again from its absolute form.
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(pos.State().Form(), CPosPageState::kRelative);
    unit->SetVariant(3);
    EXPECT_EQ(pos.State().Form(), CPosPageState::kAbsolute);
    // The axis chosen in the relative form blinks on the page.
    unit->OnKey(Key::kSoft2);
    unit->OnKey(fanuc0i::kKeyX);
    EXPECT_TRUE(pos.ItemBlinking(kLargeValue));
}

TEST_F(MillCrtTest, ThePagesAndTheHeaderStandOnTheScreensOwnColour) {
    for (int variant : {3, 5}) {
        SCOPED_TRACE(variant);
        unit->SetVariant(variant);
        unit->SetPower(1);
        // A point of the lit screen between the header and the pages.
        const QColor glass = unit->Background().toImage().pixelColor(200, 150);
        EXPECT_EQ(kt::ToQColor(unit->ScreenColour()), glass);
        unit->SetPower(0);
    }
}

// Chosen again after the lathe unit put its own files in place: the mill takes its work offsets
// back, and what it writes goes to its folder, not over the lathe's.
TEST_F(MillCrtTest, OpenedAfterAnotherControllerTakesItsOwnFilesBack) {
    fs::create_directories(fs::path(m_root) / "bin" / "fanuc0it");
    state->ReloadControllerData("fanuc0im");
    state->SetMillWorkOffset(1, 2, -300.0);
    ASSERT_TRUE(state->SaveRegisters());
    state->ReloadControllerData("fanuc0it");
    state->SetMillWorkOffset(1, 2, 0.0);
    unit->Open();
    EXPECT_EQ(state->GetControllerFolder(), "fanuc0im");
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(1, 2), -300.0);
    // Opened again in place, nothing is read over what the unit holds.
    state->SetMillWorkOffset(1, 2, -250.0);
    unit->Open();
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(1, 2), -250.0);
}

// A fresh installation has chosen no program: opened, the unit lists its folder's shipped
// demonstration and makes it the program MEM runs; a run keeps what it plays.
TEST_F(MillCrtTest, OpenedFreshTheShippedDemonstrationIsTheCurrentProgram) {
    const std::string demo = fanuc0im::CMillLibrary::ProgramFile(1);
    fs::create_directories(fs::path(demo).parent_path());
    std::ofstream(demo) << "(O0001: A DEMONSTRATION)\nG54G90\nM30\n%";
    g_WorkFilePath.clear();
    for (const int running : {1, 0}) {
        g_RunFlag = running;
        unit->Open();
        g_RunFlag = 0;
        EXPECT_EQ(state->m_fanucMill.currentProgram, running ? 0 : 1) << running;
        EXPECT_EQ(g_WorkFilePath, running ? std::string() : demo) << running;
    }
    // Chosen once, the choice stands: the directory is not listed again.
    fs::remove(demo);
    unit->Open();
    EXPECT_EQ(state->m_fanucSlotCount, 1);
    g_WorkFilePath.clear();
}

TEST_F(MillCrtTest, AMachineStateChangeClearsTheStatusBarAndKeepsTheRegisters) {
    std::vector<std::string> texts;
    CFanuc0iMCRT::SetStatusTextSink([&texts](const std::string& text) { texts.push_back(text); });
    state->ReloadControllerData("fanuc0im");
    unit->SetPower(1);
    unit->OnMachineStateChanged();
    CFanuc0iMCRT::SetStatusTextSink(nullptr);
    EXPECT_EQ(texts, std::vector<std::string>{""});
    EXPECT_TRUE(fs::exists(fs::path(m_root) / "bin" / "fanuc0im" / "register.lib"));
}
