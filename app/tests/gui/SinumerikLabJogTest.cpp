// The SINUMERIK 802C cabinet with its panel: the panel's jog keys go through the wiring lab, so
// the axis's servo motor turns while a key is held, the travel window follows the axis, a limit
// switch wired to the relay board stops it with its alarm, and the machine data decide which key
// may move at all.
#include "app/documents/gui/LabMoverOfApp.h"
#include "app/tests/ShippedData.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/loads/PositionSensors.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabMachineAxes.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/TravelDlg.h"
#include "machining/run/LabAxisMover.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "ui/LedButton.h"

#include <QApplication>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Loading a run program does nothing here, so jogging needs no program file.
class JogDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class SinumerikLabJog : public ::testing::Test {
protected:
    // The order matters: folders and texts first, then the device kinds, the state and the run,
    // then the factories, and only then the view that relies on them. An ASSERT that fails here
    // keeps the test body from running.
    void SetUp() override {
        char pattern[] = "/tmp/kt-802c-jog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_userFolders = std::make_unique<PrivateUserFolders>(m_root);
        m_bin = m_root + "/bin";
        CopyShippedBin(m_bin, {"image", "pic", "res", "Model", "Component", "lab", "Infor", "802sem"});
        CopyShippedCommon(m_root + "/common");
        SetAppDirectory(m_bin);
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(m_bin + "/res");
        g_LanguageIndex = 1;
        for (auto [file, ini] : {std::pair{"lab", &g_LangLab}, std::pair{"main", &g_LangMain}}) {
            // The store is a global, so it is emptied before it is pointed at this installation's
            // file.
            ini->Reset();
            ini->SetPath(m_root + "/common/lang/lang_en_" + file + ".ini");
            ASSERT_TRUE(ini->ReadFile());
        }
        // Boxes are recorded, so none waits for a click, and LastBox can give the reason when a
        // step fails.
        m_previousSink = kt::SetMessageBoxSink(&boxes);
        ASSERT_TRUE(RegisterGeneralLabDevices());
        ASSERT_TRUE(RegisterContactLabDevices());
        ASSERT_TRUE(RegisterLoadLabDevices());
        ASSERT_TRUE(RegisterSystemLabDevices());
        ASSERT_TRUE(RegisterAxisLabDevices());
        ASSERT_TRUE(RegisterConverterLabDevices());
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        state = std::make_unique<CStateParams>();
        // The global is a plain pointer to what the fixture owns. TearDown clears it before the
        // state is freed.
        g_pStateParams = state.get();
        state->m_emergencyStop = 0;
        // The machining side the lab's mover moves, as the program's first machining view gives it.
        run = std::make_unique<CProgramRun>(document, window);
        // The run is built with the window, so the window can learn of the run only afterwards.
        window.run = run.get();
        SetProgramRun(run.get());
        InstallLabAxisMoverFactory();
        CSIEMENS802SCRTDlg::RegisterLabFactory();
        frame = std::make_unique<CEDeviceFrame>();
        view = new CEDeviceView;
        frame->setWidget(view);
        frame->resize(1000, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Links the lab's axis mover to this document and run. Without it a key held on the panel
        // would have no machining side to move.
        CLabAxisMover::SetMachining(&document, run.get());
        ASSERT_NE(CLabMachineAxes::Get(), nullptr);
    }
    void TearDown() override {
        // The run thread is stopped before anything it may use is taken down: first the mover's
        // link, then the frame and the panel, and the run and the state last.
        run->StopAndJoin();
        CLabAxisMover::SetMachining(nullptr, nullptr);
        frame.reset();
        // Deleting a null pointer does nothing, so this also holds for a test in which no panel
        // was made.
        delete CSIEMENS802SCRTDlg::Instance();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
        CLabMachineAxes::SetFactory({});
        SetProgramRun(nullptr);
        run.reset();
        g_pStateParams = nullptr;
        state.reset();
        // These modes and the run flag are globals that outlive the fixture, so the next test must
        // find them at zero.
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_RunFlag = 0;
        SetCurrentMachineKind(MACHINE_NONE);
        kt::SetMessageBoxSink(m_previousSink);
        g_LangLab.Reset();
        g_LangMain.Reset();
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        SetDataDirectory("");
        m_userFolders.reset();
        fs::remove_all(m_root);
    }

    CEDeviceLabModel& Model() { return view->GetModel(); }
    // The screen as the student sees it, for a look at the coupling.
    static void Shot(const char* name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QApplication::primaryScreen()->grabWindow(0).save(QString("/tmp/kt_802c_jog_%1.png").arg(name));
    }
    // Finds a device by its label, and the first match wins. A label that is not there fails the
    // test but does not stop it, so callers have to cope with null.
    CLibElem* E(const std::string& label) {
        for (const auto& e : Model().GetElements())
            if (e->GetTipText() == label) return e.get();
        ADD_FAILURE() << "no " << label;
        return nullptr;
    }
    // Accepts the null that E may return and passes a null on to Wire, so one wrong label is
    // reported and does not crash the test.
    CEDeviceLinkSocket* Terminal(CLibElem* e, const char* name) {
        CEDeviceLinkSocket* s = e ? e->FindSocketByNameNoCase(name) : nullptr;
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    // Both ends are attached while the line is still owned here. Moving the unique_ptr into the
    // model leaves the line at its address, so the pointers given to the sockets stay valid. With
    // an end missing, no wire is made.
    void Wire(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) {
        if (!a || !b) return;
        auto line = std::make_unique<CEDevicePLine>();
        a->AddWire(line.get());
        b->AddWire(line.get());
        Model().AddLine(std::move(line));
    }
    // A click on the device's switch as the view takes it, then the lab evaluated.
    void Click(const char* label) {
        CLibElem* e = E(label);
        ASSERT_NE(e, nullptr);
        const double at[3] = {0, 0, 0};
        int id = -1, duration = -1;
        // The hit is checked with a last argument of 0 first, then the same call is made with 1.
        // The update after it lets the lab work out the new switch position.
        ASSERT_TRUE(e->HitTestControl(at, id, duration, 0)) << label;
        e->HitTestControl(at, id, duration, 1);
        Model().Update(1);
    }
    int MotorRun(const char* label) {
        auto* motor = dynamic_cast<ILabServoMotor*>(E(label));
        // -99 lies outside the states -1, 0 and 1 that the tests expect, so a device that is no
        // servo motor cannot pass for a motor at rest.
        return motor ? motor->GetRunState() : -99;
    }
    // Serves the requests waiting in the window until there are none, then lets Qt handle its
    // events. Either can give rise to more of the other, hence several rounds.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            while (window.Serve()) {}
            QApplication::processEvents();
        }
    }
    // The shipped 802C cabinet, a plus limit switch of X on the relay board's X+ input (I0.0),
    // powered up with its panel on, K1 enabled and JOG chosen.
    CSIEMENS802SCRTDlg* OpenCabinetAndEnable() {
        EXPECT_EQ(view->LoadFromPath(m_bin + "/lab/exp/template/Siemens802CM/mill_param.ltl"), 1) << LastBox();
        const double at[3] = {950.0, 180.0, 0.0};
        EXPECT_EQ(Model().AddEDevice(at, "YBLX_JW211Z3", 0), 1) << LastBox();
        // The device just added is the last in the list. It is given the label X+ so that E can
        // find it again in the test.
        CLibElem* limit = Model().GetElements().back().get();
        Model().SetElementTip(limit->GetEID(), "X+");
        // The switch needs its supply from VC as well as the signal wire to the relay board.
        Wire(Terminal(E("VC"), "+V"), Terminal(limit, "24V"));
        Wire(Terminal(E("VC"), "-V"), Terminal(limit, "0V"));
        Wire(Terminal(limit, "SIGNAL"), Terminal(E("XA"), "I0.0"));
        for (const char* l : {"QS", "QF1", "QF2", "QF3"}) Click(l);
        Model().Update(1);
        Settle();
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (!panel) return nullptr;
        panel->Open();
        Settle();
        EXPECT_TRUE(state->IsPowerOn());
        QTest::mouseClick(panel->LampKey(1), Qt::LeftButton);
        EXPECT_EQ(state->m_machineEnable.load(), 1);
        // This key brings both the operating mode and the jog mode to 0, the pair that stands for
        // JOG here.
        QTest::mouseClick(panel->Key(6857), Qt::LeftButton);
        EXPECT_EQ(g_OperatingMode.load(), 0);
        EXPECT_EQ(g_SinumerikJogMode.load(), 0);
        Settle();
        return panel;
    }
    std::string LastBox() const { return boxes.Shown().empty() ? std::string() : boxes.Shown().back().text; }
    // The axis is 0 for X, 1 for Y and 2 for Z.
    double Tool(int axis) const { return document.m_translator.m_ptCurrent[size_t(axis)]; }

    kt::RecordingMessageBoxSink boxes;
    std::unique_ptr<CStateParams> state;
    // The run is built on the document and the window. Both are declared before it, so they are
    // destroyed after it.
    JogDocument document;
    QueueWindow window;
    std::unique_ptr<CProgramRun> run;
    std::unique_ptr<CEDeviceFrame> frame;
    CEDeviceView* view = nullptr;
    std::string m_root, m_bin;
    std::unique_ptr<PrivateUserFolders> m_userFolders;

private:
    kt::MessageBoxSink* m_previousSink = nullptr;
};

TEST_F(SinumerikLabJog, HeldJogKeysTurnTheLabsServoMotorAndTheLimitSwitchStopsTheAxis) {
    CSIEMENS802SCRTDlg* panel = OpenCabinetAndEnable();
    ASSERT_NE(panel, nullptr);
    view->OnLabCommand(9101);
    auto* travel = view->findChild<CTravelDlg*>();
    ASSERT_NE(travel, nullptr);
    document.m_translator.m_ptCurrent = {-300, -150, -100};
    // Each row gives a key, the axis it moves, the direction expected of axis and motor alike, and
    // the motor's label. X is tried both ways on the one motor MX.
    const struct {
        int key, axis, sign;
        const char* motor;
    } keys[] = {{6866, 0, 1, "MX"}, {6868, 0, -1, "MX"}, {6871, 1, 1, "MY"}, {6870, 2, -1, "MZ"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        const double before = Tool(k.axis);
        QTest::mousePress(panel->Key(k.key), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Model().GetAxisDirection()[k.axis], k.sign);
        EXPECT_EQ(MotorRun(k.motor), k.sign);
        // Multiplied by the sign, so that a move the right way is positive: Z going from -100 to
        // -100.5 with sign -1 gives 0.5. A move the wrong way is negative and fails the lower
        // bound.
        const double moved = (Tool(k.axis) - before) * k.sign;
        EXPECT_GE(moved, 0.5 - 1e-6);
        EXPECT_LE(moved, 1.0 + 1e-6);
        // The slider holds whole numbers, and int cuts towards zero: -299.5 becomes -299.
        EXPECT_EQ(travel->Slider(k.axis)->value(), int(Tool(k.axis)));
        if (k.key == 6866) Shot("x_plus_held");
        QTest::mouseRelease(panel->Key(k.key), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Model().GetAxisDirection()[k.axis], 0);
        EXPECT_EQ(MotorRun(k.motor), 0);
    }

    // The teacher's wrong key number of X+ and a drive that cannot run stop the axis in the lab.
    auto heldMoves = [&](int key, int axis) {
        const double before = Tool(axis);
        QTest::mousePress(panel->Key(key), Qt::LeftButton);
        Settle();
        const bool moved = Tool(axis) != before;
        QTest::mouseRelease(panel->Key(key), Qt::LeftButton);
        Settle();
        return moved;
    };
    // With 26 in this entry X+ no longer moves, while X- below still does, so the refusal concerns
    // that key alone. The entry is put back to 25 before the next case.
    ASSERT_EQ(panel->MachineData().SetDataValue("COMMDATA", "14510[26]", "26"), 1);
    EXPECT_FALSE(heldMoves(6866, 0));
    EXPECT_EQ(MotorRun("MX"), 0);
    EXPECT_TRUE(heldMoves(6868, 0));
    ASSERT_EQ(panel->MachineData().SetDataValue("COMMDATA", "14510[26]", "25"), 1);
    E("SY")->SetDamaged(1);
    EXPECT_FALSE(heldMoves(6871, 1));
    EXPECT_EQ(MotorRun("MY"), 0);
    // Once SY is repaired the same key moves Y again, which shows that the damage was what held
    // it.
    E("SY")->SetDamaged(0);
    EXPECT_TRUE(heldMoves(6871, 1));

    // X+ held beside the end of the travel: the step onto it actuates the limit switch, the
    // relay board hands it to the panel and the alarm stands; the axis goes no further.
    auto* limit = dynamic_cast<CEDevicePositionSensorYBLX_JW211Z3*>(E("X+"));
    ASSERT_NE(limit, nullptr);
    // The switch must be free beforehand, otherwise the check after the key press would prove
    // nothing.
    EXPECT_EQ(limit->IsActuated(), 0);
    const double end = document.m_machine.m_travelMax[0];
    // 0.3 is less than the smallest move of 0.5 seen above, so an unchecked step would end beyond
    // the travel. The axis has to stop at the end instead.
    document.m_translator.m_ptCurrent[0] = end - 0.3;
    QTest::mousePress(panel->Key(6866), Qt::LeftButton);
    Settle();
    EXPECT_EQ(limit->IsActuated(), 1);
    EXPECT_EQ(state->GetAxisObject(2), 1);
    EXPECT_EQ(panel->GetShownAlarm(), 26140);
    EXPECT_LE(Tool(0), end + 1e-6);
    EXPECT_EQ(travel->Slider(0)->value(), int(Tool(0)));
    Shot("limit_alarm");
    QTest::mouseRelease(panel->Key(6866), Qt::LeftButton);
    Settle();
    EXPECT_EQ(MotorRun("MX"), 0);
    // Held against the switch the key does not move the axis again.
    const double stopped = Tool(0);
    QTest::mousePress(panel->Key(6866), Qt::LeftButton);
    Settle();
    EXPECT_DOUBLE_EQ(Tool(0), stopped);
    EXPECT_EQ(MotorRun("MX"), 0);
    QTest::mouseRelease(panel->Key(6866), Qt::LeftButton);
    travel->close();
}

}  // namespace
