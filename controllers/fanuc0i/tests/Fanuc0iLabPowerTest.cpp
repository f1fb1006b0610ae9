// The T unit in the TC lab template: the cabinet's main switch and breakers switch the unit's
// screen on and off through the 24 V supply and the CNC's power cable; an emergency stop standing
// at power-on shows 2001 on the MSG page.
#include "common/AppGlobals.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/panels/BoardPanelLayout.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQCNC.h"
#include "controllers/fanuc0i/panels/Fanuc0iTCCtrlVT3.h"
#include "controllers/fanuc0i/panels/FanucBoardPanelWindow.h"
#include "controllers/fanuc0i/panels/tests/RecordingPanelMachine.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/FanucOperatorPanels.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "state/LathePosition.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class RunDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
};

// The machining view's side of the run: frames drawn at once, posts queued to the GUI thread.
class RunWindow : public IRunWindow {
public:
    CProgramRun* run = nullptr;
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override { QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection); }
};

class LabPower : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuc0it-lab-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_data = pattern;
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_data) / "alarmlist.ini");
        SetDataDirectory(m_data);
        EXPECT_TRUE(RegisterLoadLabDevices());
        EXPECT_TRUE(RegisterConverterLabDevices());
        EXPECT_TRUE(RegisterAxisLabDevices());
        g_OperatingMode = 0;
        state = std::make_unique<CStateParams>();
        unit = std::make_unique<CFanuc0iCRT>();
        unit->CreateDlg();
        unit->LoadLanguageTexts();
        unit->ApplyLayout(0);
        // As the program installs it: opening a lab lets go of the unit, the factory hands it back.
        CFanuc0iCRT::RegisterLabFactory({});
        SetCurrentMachineKind(4);
        ASSERT_TRUE(lab.model.LoadModel(std::string(KT_DIST_DIR) + "/bin/lab/exp/template/fanuc0iTC/SysParamDebug.ltl"));
        ASSERT_EQ(lab.host.messages.size(), 0u);
    }
    void TearDown() override {
        m_doc.reset();
        lab.model.ClearElements();
        CEDeviceFanucTerminalBoard::SetWindowMaker(nullptr);
        CLabControllerWindow::SetFactory(CLabControllerWindow::kFanuc0iT, nullptr);
        unit.reset();
        state.reset();
        SetDataDirectory("");
        fs::remove_all(m_data);
    }
    void Switch(const char* label) {
        EXPECT_TRUE(lab.Click(lab.E(label))) << label;
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    }
    // The HDN board's "调试": its panel, the lab evaluated with it.
    CFanuc0iCtrlBQCNC* OpenBoardPanel() {
        CEDeviceFanucTerminalBoard::SetWindowMaker(
            [](CEDeviceFanucTerminalBoard& board) { return MakeFanucBoardPanelWindow(board, nullptr, 0, -1); });
        auto* board = dynamic_cast<CEDeviceFanucTerminalBoard*>(lab.E("MCP"));
        if (!board || !board->ShowKeypadAt(0, 0)) return nullptr;
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        return FanucBoardPanelOf(board->GetWindow());
    }
    bool HasAlarm(int number) const {
        return std::any_of(state->m_alarmList.begin(), state->m_alarmList.end(), [&](const ALARMMSG& a) { return a.number == number; });
    }

    // The Tarvik board placed in the cabinet and its "调试": the lathe panel, or null.
    CFanuc0iTCCtrlVT3* PlaceTarvikPanel(CLibElem*& board) {
        CFanuc0iTCCtrlVT3* panel = nullptr;
        struct Window : IFanucPanelWindow {
            std::unique_ptr<CFanuc0iTCCtrlVT3> panel;
            void ShowAt(int, int) override { panel->show(); }
            int QuerySignal(int code) const override { return panel->QuerySignal(code); }
        };
        CEDeviceFanucOperatorPanel::SetWindowMaker([&panel](CEDeviceFanucOperatorPanel& board) {
            auto window = std::make_unique<Window>();
            window->panel = std::make_unique<CFanuc0iTCCtrlVT3>();
            window->panel->Build();
            window->panel->SetOwnerDevice(&board);
            panel = window->panel.get();
            return std::unique_ptr<IFanucPanelWindow>(std::move(window));
        });
        board = lab.Place("FANUC0iMateTC_VT3");
        return board && board->ShowPanel() ? panel : nullptr;
    }
    void Click(int id) {
        auto* key = qobject_cast<QAbstractButton*>(unit->Control(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    }
    std::string MdiProgram() { return static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg))->MdiProgramText(); }
    // The HDN panel's mode switch turned to MDI (112.5° about its centre), as a click on it does.
    void TurnHdnSwitchToMdi(CFanuc0iCtrlBQCNC* panel) {
        const QRect r = panel->Control(boardpanel::kModeSwitch)->geometry();
        const double a = 112.5 * M_PI / 180.0;
        ASSERT_TRUE(panel->SwitchClick(QPoint(int(std::lround(r.center().x() - 1.5 + 20 * std::cos(a))),
                                              int(std::lround(r.center().y() + 14.5 - 20 * std::sin(a))))));
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kMdi);
    }
    void TypeMdiT0202() {
        unit->show();
        using namespace fanuc0i;
        Click(kKeyProg);
        Click(kSoft1 + 1);
        for (int key : {kKeyT, kKey0, kKey2, kKey0, kKey2, kKeyEOB, kKeyInsert}) Click(key);
        ASSERT_NE(MdiProgram().find("T0202"), std::string::npos);
    }
    // After START of T0202: the rotation command pulls KA1 and KM2 in, the cabinet's tool post
    // turns forward to station 2 and reports it on X3.1, the unit stops its index timeout and the
    // clamp command locks the post back through KA2 and KM3; no timeout alarm. The clamp time
    // started on arrival ends the change: R131.0 set, the clamp command off and the post at rest
    // at station 2.
    void ExpectToolChangeToStation2(CEDeviceCarriageLD4* ld4) {
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        EXPECT_EQ(unit->GetPmcSignal('Y', 3, 4), 1);
        EXPECT_EQ(lab.As<CEDeviceRelayH_163P_F>("KA1")->GetCoilState(), 1);
        EXPECT_EQ(lab.As<CEDeviceContactor>("KM2")->GetCoilState(), 1);
        EXPECT_EQ(lab.As<CEDeviceRelayH_163P_F>("KA5")->GetCoilState(), 0);
        EXPECT_EQ(ld4->GetDirection(), 1);
        // The tool post steps once a second, evaluated between its steps as the lab's loop does.
        for (int step = 0; step < 8 && ld4->GetDirection() != -1; ++step) {
            lab.host.Advance(500);
            for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        }
        EXPECT_EQ(ld4->GetStation(), 2);
        EXPECT_EQ(unit->GetPmcSignal('X', 3, 1), 1);
        EXPECT_EQ(unit->GetPmcSignal('Y', 3, 4), 0);
        EXPECT_EQ(unit->GetPmcSignal('Y', 3, 0), 1);
        EXPECT_EQ(lab.As<CEDeviceContactor>("KM3")->GetCoilState(), 1);
        EXPECT_EQ(ld4->GetDirection(), -1);
        EXPECT_EQ(unit->Turret().Position(), 2);
        EXPECT_FALSE(unit->Timers().IsRunning(fanuc0i::CFanuc0iTurret::kTimeoutTimer));
        EXPECT_FALSE(HasAlarm(1011));
        // The post locking in reverse: a few of its steps, then the clamp time runs out.
        for (int step = 0; step < 3; ++step) {
            lab.host.Advance(1000);
            for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        }
        ASSERT_TRUE(unit->Timers().IsRunning(fanuc0i::CFanuc0iTurret::kClampTimer));
        unit->OnTimer(fanuc0i::CFanuc0iTurret::kClampTimer);
        for (int step = 0; step < 3; ++step) {
            for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
            lab.host.Advance(1000);
        }
        EXPECT_EQ(unit->GetPmcSignal('R', 131, 0), 1);
        EXPECT_EQ(unit->GetPmcSignal('Y', 3, 0), 0);
        EXPECT_EQ(unit->Turret().Clamped(), 1);
        EXPECT_EQ(lab.As<CEDeviceContactor>("KM3")->GetCoilState(), 0);
        EXPECT_EQ(ld4->GetDirection(), 0);
        EXPECT_EQ(ld4->GetStation(), 2);
        EXPECT_EQ(ld4->GetDisplayState(), 3);  // station 2's rest picture, no longer alternating
        QCoreApplication::processEvents();
        EXPECT_EQ(MdiProgram().find("T0202"), std::string::npos);
        EXPECT_FALSE(HasAlarm(1011));
    }

    CLabBuilder lab;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iCRT> unit;
    std::string m_data;
    std::unique_ptr<RunDocument> m_doc;
};

TEST_F(LabPower, TheCabinetsBreakersSwitchTheUnitOnAndTheMainSwitchOff) {
    state->m_emergencyStop = 0;
    Switch("QS");
    Switch("QF1");
    EXPECT_EQ(unit->IsPowered(), 0) << "QF2 feeds the 24 V supply";
    Switch("QF2");
    EXPECT_EQ(lab.E("CNC")->IsPowered(), 1);
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT), unit.get());
    EXPECT_EQ(unit->IsPowered(), 1);
    EXPECT_EQ(unit->IsScreenOn(), 1);
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kPos);
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "JOG");
    EXPECT_FALSE(HasAlarm(2001));
    Switch("QS");
    EXPECT_EQ(unit->IsPowered(), 0);
    EXPECT_EQ(unit->IsScreenOn(), 0);
}

TEST_F(LabPower, AnEmergencyStopStandingAtPowerOnShows2001OnTheMessagePage) {
    state->m_emergencyStop = 1;
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    ASSERT_EQ(unit->IsPowered(), 1);
    EXPECT_TRUE(HasAlarm(2001));
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "- -ALM- -");
}

// The cabinet's HDN board opens its panel ("调试"): the panel and the board's wired emergency
// stop release the stop standing since power-on, the unit shows POS and JOG; its E-STOP key
// presses the stop (2001) and releases it again.
TEST_F(LabPower, TheHdnPanelReleasesAndPressesTheCabinetsEmergencyStop) {
    state->m_emergencyStop = 1;
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    ASSERT_TRUE(HasAlarm(2001));
    CFanuc0iCtrlBQCNC* panel = OpenBoardPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AxisKeysShown(), 0);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_FALSE(HasAlarm(2001));
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kPos);
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "JOG");
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "***");

    panel->OnKey(boardpanel::kEmergencyStop);
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_TRUE(HasAlarm(2001));
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "- -EMG- -");
    panel->OnKey(boardpanel::kEmergencyStop);
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_FALSE(HasAlarm(2001));
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "***");
}

// A jog key moves the machine only while its terminal is wired: cutting the wire on the board's
// "237" (+X) leaves the key dead.
TEST_F(LabPower, AJogKeyOfTheHdnPanelIsDeadOnceItsWireIsCut) {
    state->m_emergencyStop = 0;
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    CFanuc0iCtrlBQCNC* panel = OpenBoardPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kJog);
    RecordingPanelMachine machine;
    IFanucPanelMachine* previous = CFanucBasePanel::SetMachine(&machine);
    panel->OnJogPress(boardpanel::kPlusX);
    panel->OnJogRelease(boardpanel::kPlusX);
    EXPECT_EQ(machine.jogs.size(), 1u);
    CEDeviceLinkSocket* terminal = lab.E("MCP")->FindSocketByNameNoCase("237");
    ASSERT_NE(terminal, nullptr);
    ASSERT_GT(terminal->GetWireCount(), 0);
    terminal->GetWire(0)->SetBroken(1);
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    panel->OnJogPress(boardpanel::kPlusX);
    panel->OnJogRelease(boardpanel::kPlusX);
    EXPECT_EQ(machine.jogs.size(), 1u);
    CFanucBasePanel::SetMachine(previous);
}

// A block typed on the unit in MDI and the HDN panel's START: the MDI run of the lathe unit plays
// it and the lathe moves.
TEST_F(LabPower, TheHdnPanelsStartRunsTheMdiBlockOnTheLathe) {
    state->m_emergencyStop = 0;
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    CFanuc0iCtrlBQCNC* panel = OpenBoardPanel();
    ASSERT_NE(panel, nullptr);
    RunDocument doc;
    RunWindow window;
    CProgramRun run(doc, window);
    window.run = &run;
    SetProgramRun(&run);
    unit->show();
    TurnHdnSwitchToMdi(panel);
    auto click = [&](int id) {
        auto* key = qobject_cast<QAbstractButton*>(unit->Control(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    };
    using namespace fanuc0i;
    click(kKeyProg);
    click(kSoft1 + 1);
    // The lathe legend: the Y key types Z.
    for (int key : {kKeyG, kKey0, kKeyX, kKey4, kKey0, kKeyDot, kKeyY, kKeyMinus, kKey5, kKeyDot, kKeyEOB, kKeyInsert}) click(key);
    ASSERT_EQ(static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg))->MdiProgramText().find("G0X40.Z-5."), 5u);
    SetLathePosition({});
    panel->OnKey(boardpanel::kCycleStart);
    QElapsedTimer clock;
    clock.start();
    while ((run.IsActive() || g_RunFlag.load()) && clock.elapsed() < 30000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    run.StopAndJoin();
    SetProgramRun(nullptr);
    // X on the radius.
    EXPECT_EQ(GetLathePosition().current, (std::array<double, 3>{20.0, 0.0, -5.0}));
}

// The Tarvik board placed in the powered cabinet: "调试" opens its lathe panel under the unit; its
// emergency stop releases the stop, REF returns Z and lights the Z lamp, JOG moves X, and the
// unit follows its modes.
TEST_F(LabPower, TheTarvikBoardsPanelDrivesTheUnit) {
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    ASSERT_EQ(unit->IsPowered(), 1);
    CLibElem* board = nullptr;
    CFanuc0iTCCtrlVT3* panel = PlaceTarvikPanel(board);
    ASSERT_NE(panel, nullptr);
    RecordingPanelMachine machine;
    IFanucPanelMachine* previous = CFanucBasePanel::SetMachine(&machine);
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    panel->OnKey(CFanuc0iTCCtrlVT3::kEmergencyStop);
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(board->GetStatusFeets()[0], 1);  // the board's stop contact closed with it
    panel->OnKey(CFanuc0iTCCtrlVT3::kRefKey);
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "REF");
    panel->OnJogButtonMessage(CFanuc0iTCCtrlVT3::kZPlus, 0);
    ASSERT_EQ(machine.references, std::vector<int>{2});
    machine.pending[0](1);
    EXPECT_EQ(panel->RefLampShown(1), 1);
    panel->OnKey(CFanuc0iTCCtrlVT3::kJogKey);
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "JOG");
    panel->OnJogButtonMessage(CFanuc0iTCCtrlVT3::kXPlus, 0);
    ASSERT_EQ(machine.jogs.size(), 1u);
    EXPECT_EQ(machine.jogs[0].first, 0);
    if (const char* shot = std::getenv("KT_VT3_SHOT")) {
        panel->grab().save(QString::fromLocal8Bit(shot) + "-panel.png");
        unit->grab().save(QString::fromLocal8Bit(shot) + "-unit.png");
    }
    CFanucBasePanel::SetMachine(previous);
    lab.model.ClearElements();
    CEDeviceFanucOperatorPanel::SetWindowMaker(nullptr);
}

// The Tarvik panel in MDI with T0202 typed on the unit and START: the cabinet's tool post turns
// to station 2 and clamps.
TEST_F(LabPower, MdiT0202OnTheTarvikPanelTurnsTheCabinetsToolPostToStation2) {
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    CLibElem* board = nullptr;
    CFanuc0iTCCtrlVT3* panel = PlaceTarvikPanel(board);
    ASSERT_NE(panel, nullptr);
    auto* ld4 = lab.As<CEDeviceCarriageLD4>("LD4");
    ASSERT_NE(ld4, nullptr);
    ASSERT_EQ(ld4->GetStation(), 1);
    RecordingPanelMachine machine;
    IFanucPanelMachine* previous = CFanucBasePanel::SetMachine(&machine);
    panel->OnKey(CFanuc0iTCCtrlVT3::kEmergencyStop);
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    ASSERT_EQ(state->m_emergencyStop.load(), 0);
    // Both axes referenced, as the machine's reference return leaves them; cycle start asks it in MDI.
    m_doc = std::make_unique<RunDocument>();
    m_doc->m_referenced[0] = m_doc->m_referenced[2] = 1;
    panel->OnKey(CFanuc0iTCCtrlVT3::kMdiKey);
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kMdi);
    TypeMdiT0202();
    panel->OnKey(CFanuc0iTCCtrlVT3::kCycleStart);
    ExpectToolChangeToStation2(ld4);
    CFanucBasePanel::SetMachine(previous);
    lab.model.ClearElements();
    CEDeviceFanucOperatorPanel::SetWindowMaker(nullptr);
}

// The same tool change from the cabinet's HDN panel: MDI on its mode switch, T0202 typed on the
// unit and START.
TEST_F(LabPower, MdiT0202OnTheHdnPanelTurnsTheCabinetsToolPostToStation2) {
    state->m_emergencyStop = 0;
    for (const char* label : {"QS", "QF1", "QF2"}) Switch(label);
    CFanuc0iCtrlBQCNC* panel = OpenBoardPanel();
    ASSERT_NE(panel, nullptr);
    auto* ld4 = lab.As<CEDeviceCarriageLD4>("LD4");
    ASSERT_NE(ld4, nullptr);
    ASSERT_EQ(ld4->GetStation(), 1);
    unit->show();
    TurnHdnSwitchToMdi(panel);
    TypeMdiT0202();
    panel->OnKey(boardpanel::kCycleStart);
    ExpectToolChangeToStation2(ld4);
}

}  // namespace
