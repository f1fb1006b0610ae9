// The SINUMERIK 802C cabinet's templates as the installation holds them: each loads without a
// message; the finished cabinet runs (supplies, unit, drives, relay board, converter) and its
// spindle turns from the 7200MA's keypad; each exercise lacks only its circuit's wires; the fault
// exercises carry the teacher's faults.
#include "common/IniFile.h"
#include "lab/devices/axes/RelayXA350.h"
#include "lab/devices/axes/ServoDrivesTSDA.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/DriveSpindleMotors.h"
#include "lab/devices/converters/tests/TecoKeypadTestSupport.h"
#include "lab/model/tests/LabFileTestSupport.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::string kExercises = std::string(KT_DIST_DIR) + "/bin/lab/exp/template/Siemens802CM/";
const std::string kFaults = std::string(KT_DIST_DIR) + "/bin/lab/Fault/template/Siemens802CM/";
const std::string kFinished = std::string(KT_BINARY_DIR) + "/fixtures/Siemens802CFinished.ltl";

// The panel as commissioned: every machine datum at its standard, so the unit's spindle output
// is the real one.
class CCommissionedPanel : public CPlcPanelDouble {
public:
    int GetMachineDataValue(const std::string&, const std::string&) override { return 1; }
};

struct Cabinet {
    explicit Cabinet(const std::string& path) {
        EXPECT_TRUE(RegisterConverterLabDevices());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [this] {
            lab.panel = std::make_unique<CCommissionedPanel>();
            return lab.panel.get();
        });
        std::string error;
        loaded = lab.model.LoadModel(path, &error);
        EXPECT_TRUE(loaded) << path << ": " << error;
    }
    CLibElem* E(const std::string& label) const {
        for (const auto& e : lab.model.GetElements())
            if (e->GetTipText() == label) return e.get();
        ADD_FAILURE() << "no " << label;
        return nullptr;
    }
    template <class T>
    T* As(const std::string& label) const {
        return dynamic_cast<T*>(E(label));
    }
    // Each wire as "QS.U-QF1.1.1", its ends in name order.
    std::set<std::string> Wires() const {
        std::set<std::string> out;
        for (const auto& line : lab.model.GetLines()) {
            const CEDeviceLinkSocket* a = line->GetEndA();
            const CEDeviceLinkSocket* b = line->GetEndB();
            if (!a || !b) continue;
            auto end = [&](const CEDeviceLinkSocket* s) {
                const CLibElem* e = lab.model.FindElement(s->GetOwnerElem());
                return (e ? e->GetTipText() : "?") + "." + s->GetName();
            };
            std::string x = end(a), y = end(b);
            if (y < x) std::swap(x, y);
            out.insert(x + "-" + y);
        }
        return out;
    }
    // Main switch and the three breakers on.
    void PowerOn() {
        for (const char* l : {"QS", "QF1", "QF2", "QF3"}) EXPECT_TRUE(lab.Click(E(l))) << l;
        lab.Update(0);
        lab.Update(0);
    }
    // The 7200MA runs from its keypad at the given hundredths of a hertz.
    CEDeviceSpindleMotorYVP112M_1* RunSpindle(int hundredths) {
        auto* vf = As<CEDeviceConverter7200MA>("VF");
        if (!vf || !vf->GetKeypad()) return nullptr;
        CTeco7200MAKeypadMachine& keypad = *vf->GetKeypad();
        TypeTecoFrequency(keypad, hundredths);
        keypad.OnTimer(CTeco7200MAKeypadMachine::kAcceptTimer);
        keypad.PressKey(CTeco7200MAKeypadMachine::kRun);
        lab.Update(0);
        return As<CEDeviceSpindleMotorYVP112M_1>("M1");
    }
    AxisLab lab;
    bool loaded = false;
};

const char* const kTopics[] = {"mill_trans", "mill_Servo", "mill_cool", "mill_asst", "mill_signal", "mill_layout", "mill_param"};
const char* const kFaultTopics[] = {"Axis_param", "ServoDriver_Link", "spindle_dir", "spindle_speed", "AxisZ", "Ref_zero_param"};

TEST(Siemens802CTemplates, EveryTemplateLoadsWithoutAMessage) {
    std::vector<std::string> paths = {kFinished};
    for (const char* t : kTopics) paths.push_back(kExercises + t + ".ltl");
    for (const char* t : kFaultTopics) paths.push_back(kFaults + t + ".ftl");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Cabinet c(path);
        ASSERT_TRUE(c.loaded);
        EXPECT_EQ(c.lab.model.GetElements().size(), 27u);
        EXPECT_TRUE(c.lab.model.HasLayout());
        for (const auto& e : c.lab.model.GetElements()) EXPECT_FALSE(e->GetTipText().empty()) << e->GetTypeName();
        c.lab.Update(0);
        EXPECT_TRUE(c.lab.host.messages.empty()) << c.lab.host.messages.front();
    }
}

// Powered up, the finished cabinet runs as far as the unit lets it without its panel window:
// supplies, unit, drives and relay board fed, the spindle at 3000 x f / 60 Hz from the keypad
// (1500 rev/min at 30 Hz).
TEST(Siemens802CTemplates, TheFinishedCabinetRuns) {
    Cabinet c(kFinished);
    ASSERT_TRUE(c.loaded);
    c.lab.Update(0);
    EXPECT_EQ(c.E("U")->IsPowered(), 0);
    c.PowerOn();
    EXPECT_EQ(c.E("U")->IsPowered(), 1);
    for (const char* d : {"SX", "SY", "SZ"}) {
        auto* drive = c.As<CTecoServoDrive>(d);
        ASSERT_NE(drive, nullptr) << d;
        EXPECT_EQ(drive->IsPowered(), 1) << d;
        EXPECT_EQ(drive->GetAlarmCode(), "") << d;
    }
    auto* board = c.As<CEDeviceRelayXA_350>("XA");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsSupplyPresent());
    EXPECT_TRUE(board->IsSignalOutWired());
    EXPECT_EQ(c.E("VF")->IsPowered(), 1);
    EXPECT_EQ(c.E("FAN")->IsPowered(), 1);
    auto* m = c.RunSpindle(3000);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRunDirection(), 1);
    EXPECT_EQ(m->GetSpeed(), 1500);
    const std::string label = c.lab.model.GetElementLabel(m->GetEID());
    EXPECT_NE(label.find("(rev/min):1500"), std::string::npos) << label;
    EXPECT_TRUE(c.lab.host.messages.empty()) << c.lab.host.messages.front();
}

// Each exercise keeps every wire of the finished cabinet but those of its circuit, which touch
// its devices; the layout exercise has none, the parameter one all with a new converter's tables.
TEST(Siemens802CTemplates, EachExerciseLacksItsCircuit) {
    const std::set<std::string> finished = Cabinet(kFinished).Wires();
    ASSERT_GT(finished.size(), 80u);
    const struct {
        const char* topic;
        std::set<std::string> devices;  // every missing wire touches one of these
    } cases[] = {
        {"mill_trans", {"QF2", "TC1", "TC2", "VC"}},
        {"mill_Servo", {"SX", "SY", "SZ"}},
        {"mill_cool", {"KM", "M2", "QF3", "XA.Q2"}},
        {"mill_asst", {"M3", "HL", "FAN", "XA.Q3"}},
        {"mill_signal", {"XA", "SQ1", "SQ2", "SQ3"}},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.topic);
        const std::set<std::string> wires = Cabinet(kExercises + x.topic + ".ltl").Wires();
        size_t missing = 0;
        for (const std::string& w : finished) {
            if (wires.count(w)) continue;
            ++missing;
            bool touches = false;
            for (const std::string& d : x.devices) touches = touches || w.find(d + ".") == 0 || w.find("-" + d + ".") != std::string::npos;
            EXPECT_TRUE(touches) << w;
        }
        EXPECT_GT(missing, 0u);
        for (const std::string& w : wires) EXPECT_TRUE(finished.count(w)) << w;
    }
    EXPECT_TRUE(Cabinet(kExercises + "mill_layout.ltl").Wires().empty());
    Cabinet param(kExercises + "mill_param.ltl");
    EXPECT_EQ(param.Wires(), finished);
    auto* vf = param.As<CEDeviceConverter7200MA>("VF");
    ASSERT_NE(vf, nullptr);
    EXPECT_EQ(vf->OwnTable(CTeco7200MAKeypadMachine::kCn).GetRawValue(8), 0);
}

// The spindle's fault exercises act without the teacher's screen: V and W swapped turn it the
// other way; a base frequency of 30 Hz doubles its speed.
TEST(Siemens802CTemplates, SpindleFaultsAct) {
    const struct {
        const char* topic;
        int direction, lab;
        int speed;
    } cases[] = {{"spindle_dir", -1, 2, 1500}, {"spindle_speed", 1, 1, 3000}};
    for (const auto& x : cases) {
        SCOPED_TRACE(x.topic);
        Cabinet c(kFaults + x.topic + ".ftl");
        ASSERT_TRUE(c.loaded);
        c.PowerOn();
        auto* m = c.RunSpindle(3000);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetRunDirection(), x.direction);
        EXPECT_EQ(c.lab.model.GetSpindleDirection(), x.lab);
        EXPECT_EQ(m->GetSpeed(), x.speed);
    }
}

// On the teacher's screen the fault sections come back: broken wires, a damaged fan, the
// spindle's fault record and the planted parameters with their points.
TEST(Siemens802CTemplates, FaultSectionsHoldTheTeachersFaults) {
    CExamShell exam;
    exam.exam = true;
    const struct {
        const char* topic;
        size_t lines, devices, records;
        std::vector<int> params;
        std::vector<std::pair<const char*, const char*>> machineData;  // in the unit's section
    } cases[] = {
        {"Axis_param", 0, 0, 0, {30130, 31020}, {{"AXISXDATA::30130[0]D", "0"}, {"AXISXDATA::31020D", "2000"}}},
        {"ServoDriver_Link", 2, 0, 0, {}, {}},
        {"spindle_dir", 0, 0, 1, {}, {}},
        {"spindle_speed", 0, 0, 0, {4}, {}},
        {"AxisZ", 2, 1, 0, {}, {}},
        {"Ref_zero_param", 0, 0, 0, {34200}, {{"AXISZDATA::34200[0]D", "0"}}},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.topic);
        Cabinet c(kFaults + x.topic + ".ftl");
        ASSERT_TRUE(c.loaded);
        const CEDeviceLabModel& m = c.lab.model;
        EXPECT_EQ(m.GetFaultLines().size(), x.lines);
        EXPECT_EQ(m.GetFaultDevices().size(), x.devices);
        EXPECT_EQ(m.GetFaultRecords().size(), x.records);
        std::vector<int> params;
        for (const auto& p : m.GetFaultParamList()) {
            params.push_back(p.paramId);
            EXPECT_GT(p.points, 0);
        }
        EXPECT_EQ(params, x.params);
        if (x.devices) {
            EXPECT_EQ(m.GetFaultDevices()[0].id, c.E("FAN")->GetEID());
        }
        CIniFile file(kFaults + x.topic + ".ftl");
        ASSERT_TRUE(file.ReadFile());
        std::string unit;
        for (int i = 0; i < file.GetValueI("GENERAL", "DEVICENUM"); ++i)
            if (file.GetValue("DEVICE" + std::to_string(i), "TIP") == "U") unit = "DEVICE" + std::to_string(i);
        for (const auto& [key, value] : x.machineData) EXPECT_EQ(file.GetValue(unit, key), value) << key;
    }
}

}  // namespace
