// Writes the SINUMERIK 802C milling cabinet's exercise and fault templates through the device
// factory and the lab writer, so that they always match the installation's component folders:
//   make_802c_labs <installation bin folder> <exercise folder> <fault folder> <finished cabinet>
// Every template is the one finished cabinet on a plate of three rows: the mains, transformers and the
// 24 V supply; the 802C unit with the XA-350 relay board; three TSDA drives with their TSB motors
// and reference sensors; the 7200MA with the 1TL0001 spindle motor and its ERN1381; coolant and
// lubrication pumps, the alarm lamp and the cabinet fan. An exercise leaves its circuit's wires
// out; a fault exercise is the whole cabinet with the teacher's faults in its fault sections.
#include "common/IniFile.h"
#include "lab/core/LabShell.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "tools/labs/LabTemplateKit.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The circuit a wire belongs to; each exercise leaves one out.
enum Part { kSpindle, kTrans, kServo, kCool, kAsst, kSignal };

enum Dev {
    QS, QF1, QF2, QF3, TC1, TC2, KM, PE, VC, U, XA, SX, SY, SZ, VF, MX, MY, MZ, M1, BG, SQ1, SQ2, SQ3, M2, M3, HL, FAN, kDevices
};

// The cabinet plate holds the switchgear, supplies, drives and the unit; the machine's motors,
// sensors, pumps, lamp and fan stand to its right.
const std::vector<tag_TemplatePlace>& Places() {
    static const std::vector<tag_TemplatePlace> all = {
        {"HR_31", "QS", 70, 115},
        {"DZ47_60_C10_3", "QF1", 160, 115},
        {"DZ47_60_C10_3", "QF2", 225, 115},
        {"DZ47_60_C10_3", "QF3", 290, 115},
        {"GA85", "TC1", 370, 115},
        {"JBK3", "TC2", 470, 115},
        {"SIEMENS_3TB40", "KM", 570, 115},
        {"GROUND", "PE", 630, 345},
        {"S_150_24", "VC", 490, 345},
        {"SIEMENS802C", "U", 175, 560},
        {"XA_350", "XA", 500, 560},
        {"TSDA30B_TSB102B27H", "SX", 60, 345},
        {"TSDA32B_TSB102A27T", "SY", 150, 345},
        {"TSDA32B_TSB102B27T", "SZ", 240, 345},
        {"7200MA", "VF", 350, 345},
        {"TSB13102B_3NHA", "MX", 790, 620},
        {"TSB13102A_3NHA", "MY", 790, 530},
        {"TSB13102B_3NHA", "MZ", 790, 440},
        {"1TL0001_0DB32_1FA4_Z_W08_P75", "M1", 790, 345},
        {"ERN1381", "BG", 890, 345},
        {"LJ20C5_P", "SQ1", 790, 250},
        {"LJ20C5_P", "SQ2", 790, 180},
        {"LJ20C5_P", "SQ3", 790, 110},
        {"DB_12A", "M2", 900, 620},
        {"AP822", "M3", 900, 530},
        {"JSL_3D", "HL", 900, 440},
        {"MU1125M_41", "FAN", 900, 250},
    };
    return all;
}

struct Link {
    Part part;
    tag_TemplateLink link;
};

// Three wires from three terminals of one device to three of another.
void Three(std::vector<Link>& out, Part part, int a, const char* const ta[3], int b, const char* const tb[3]) {
    for (int i = 0; i < 3; ++i) out.push_back({part, {a, ta[i], b, tb[i]}});
}

const std::vector<Link>& Links() {
    static const std::vector<Link> all = [] {
        const char* const mains[3] = {"U", "V", "W"};
        const char* const in[3] = {"1.1", "2.1", "3.1"};
        const char* const out[3] = {"1.2", "2.2", "3.2"};
        std::vector<Link> l;
        // Spindle: QS -> QF1 -> 7200MA -> 1TL0001, earthed.
        Three(l, kSpindle, QS, mains, QF1, in);
        const char* const rst[3] = {"R/L1", "S/L2", "T/L3"};
        Three(l, kSpindle, QF1, out, VF, rst);
        const char* const uvw[3] = {"U/T1", "V/T2", "W/T3"};
        Three(l, kSpindle, VF, uvw, M1, mains);
        l.push_back({kSpindle, {QS, "PE", PE, "PE1"}});
        l.push_back({kSpindle, {PE, "PE2", M1, "PE"}});
        // Supplies: QF2 feeds the servo transformer and the control transformer, whose 220 V feeds
        // the 24 V supply; the supply feeds the unit.
        Three(l, kTrans, QS, mains, QF2, in);
        const char* const primaries[3] = {"380U", "380V", "380W"};
        Three(l, kTrans, QF2, out, TC1, primaries);
        l.push_back({kTrans, {QF2, "1.2", TC2, "380U"}});
        l.push_back({kTrans, {QF2, "2.2", TC2, "380V"}});
        l.push_back({kTrans, {TC2, "220V2", VC, "L"}});
        l.push_back({kTrans, {TC2, "220V1", VC, "N"}});
        l.push_back({kTrans, {PE, "PE3", VC, "PE"}});
        l.push_back({kTrans, {VC, "+V", U, "P24"}});
        l.push_back({kTrans, {VC, "-V", U, "M"}});
        // Servo: 220 V three phases to each drive, the motor, its encoder, the 24 V of CN1, the
        // unit's command on INX7 and the drive's answer on the unit's axis connector.
        const char* const secondaries[3] = {"220U", "220V", "220W"};
        const char* const drive[3] = {"R", "S", "T"};
        const struct {
            int drive, motor;
            const char* command;
            const char* connector;
        } axes[] = {{SX, MX, "X7.XOUT", "X3"}, {SY, MY, "X7.YOUT", "X4"}, {SZ, MZ, "X7.ZOUT", "X5"}};
        for (const auto& a : axes) {
            Three(l, kServo, TC1, secondaries, a.drive, drive);
            Three(l, kServo, a.drive, mains, a.motor, mains);
            l.push_back({kServo, {a.drive, "FG", a.motor, "PG"}});
            l.push_back({kServo, {a.motor, "SIGNAL", a.drive, "CN2"}});
            l.push_back({kServo, {VC, "+V", a.drive, "CN1.24V"}});
            l.push_back({kServo, {VC, "-V", a.drive, "CN1.0V"}});
            l.push_back({kServo, {U, a.command, a.drive, "CN1.INX7"}});
            l.push_back({kServo, {a.drive, "CN1.OUT", U, a.connector}});
        }
        // Signals: the relay board on the unit's PLC connectors and the 24 V; the reference
        // sensors of X, Y and Z on their inputs.
        l.push_back({kSignal, {U, "X200", XA, "SIGNALOUT1"}});
        l.push_back({kSignal, {XA, "SIGNALIN1", U, "X100"}});
        l.push_back({kSignal, {XA, "SIGNALIN2", U, "X101"}});
        l.push_back({kSignal, {VC, "+V", XA, "24V"}});
        l.push_back({kSignal, {VC, "-V", XA, "0V"}});
        const struct {
            int sensor;
            const char* input;
        } refs[] = {{SQ1, "I0.2"}, {SQ2, "I1.3"}, {SQ3, "I0.3"}};
        for (const auto& r : refs) {
            l.push_back({kSignal, {VC, "+V", r.sensor, "BN"}});
            l.push_back({kSignal, {VC, "-V", r.sensor, "BU"}});
            l.push_back({kSignal, {r.sensor, "BK", XA, r.input}});
        }
        // Coolant: QF3 -> KM -> pump; the coil on 220 V through the controller's coolant relay Q2.
        Three(l, kCool, QS, mains, QF3, in);
        const char* const km[3] = {"1L1", "3L2", "5L3"};
        const char* const kmOut[3] = {"2T1", "4T2", "6T3"};
        Three(l, kCool, QF3, out, KM, km);
        Three(l, kCool, KM, kmOut, M2, mains);
        l.push_back({kCool, {TC2, "220V2", XA, "Q2.C"}});
        l.push_back({kCool, {XA, "Q2.NO", KM, "A1"}});
        l.push_back({kCool, {KM, "A2", TC2, "220V1"}});
        // Auxiliary: the lubrication pump behind QF3 with its 24 V, the alarm lamp through relay
        // Q3 and the cabinet fan on 220 V.
        l.push_back({kAsst, {QF3, "1.2", M3, "U"}});
        l.push_back({kAsst, {QF3, "2.2", M3, "V"}});
        l.push_back({kAsst, {VC, "+V", M3, "24V"}});
        l.push_back({kAsst, {TC2, "220V2", XA, "Q3.C"}});
        l.push_back({kAsst, {XA, "Q3.NO", HL, "220U"}});
        l.push_back({kAsst, {HL, "220W", TC2, "220V1"}});
        l.push_back({kAsst, {TC2, "220V2", FAN, "1"}});
        l.push_back({kAsst, {FAN, "2", TC2, "220V1"}});
        return l;
    }();
    return all;
}

// The catalogue defaults with the cabinet's values (motor current 9.0 A, deceleration 3.0 s,
// Cn-10 30 %, Bn-12 1), in the converter's and its keypad's tables: a new 7200MA holds zeros.
void SetUpConverter(CEDeviceConverter7200MA& d) {
    using G = CTeco7200MAKeypadMachine;
    for (int g = 0; g < 4; ++g) {
        ConverterParamTable& t = d.OwnTable(G::Group(g));
        for (int i = 0; i < t.GetCount(); ++i) t.SetValue(i, t.FindParam(i)->dftValue);
    }
    d.OwnTable(G::kCn).SetValue(8, 90);
    d.OwnTable(G::kBn).SetValue(1, 30);
    d.OwnTable(G::kCn).SetValue(9, 30);
    d.OwnTable(G::kBn).SetValue(11, 1);
    if (CTeco7200MAKeypadMachine* k = d.GetKeypad())
        k->SetParamTables(d.OwnTable(G::kAn), d.OwnTable(G::kBn), d.OwnTable(G::kCn), d.OwnTable(G::kSn));
}

// The teacher's screen: the fault sections and marks go into the file.
class CTeacherShell : public CLabShell {
public:
    bool IsExamScreen() const override { return true; }
};

// A teacher's fault: wires broken, the motor's V and W swapped, a device damaged, the inverter's
// base frequency Cn-04 changed (raw, 0 none), the parameters to score (library ids of the fault
// list), each with its points, and the wrong machine data the unit hands its panel when it opens.
struct Fault {
    const char* topic;
    std::vector<tag_TemplateLink> broken;
    bool swapSpindlePhases;
    int damaged;  // device index or -1
    int baseFrequency;
    std::vector<std::pair<int, int>> params;  // (device index, parameter id)
    const char* description;
    std::vector<std::pair<const char*, const char*>> machineData;
};

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> all = {
        {"Axis_param", {}, false, -1, 0, {{U, 30130}, {U, 31020}}, "X axis machine data",
         {{"AXISXDATA::30130[0]D", "0"}, {"AXISXDATA::31020D", "2000"}}},
        {"ServoDriver_Link", {{U, "X7.YOUT", SY, "CN1.INX7"}, {SY, "CN1.OUT", U, "X4"}}, false, -1, 0, {}, "Y drive links", {}},
        {"spindle_dir", {}, true, -1, 0, {}, "Spindle phase order", {}},
        {"spindle_speed", {}, false, -1, 300, {{VF, 4}}, "Inverter frequency", {}},
        {"AxisZ", {{SZ, "U", MZ, "U"}, {SQ1, "BK", XA, "I0.2"}}, false, FAN, 0, {}, "Z motor, X reference, fan", {}},
        {"Ref_zero_param", {}, false, -1, 0, {{U, 34200}}, "Z reference machine data",
         {{"AXISZDATA::34200[0]D", "0"}}},
    };
    return all;
}

constexpr int kPoints = 10;

class CCabinet {
public:
    // Three rows across the whole plate: switchgear, drives and supplies, the unit.
    explicit CCabinet(CLabTemplateTool& tool) : m_tool(tool) { m_plate = {0, 720, {0, 230, 460, 670}}; }

    // Places the cabinet; `loose` lays the devices in rows below the plate instead.
    std::vector<CLibElem*> Place(bool loose) {
        CEDeviceLabModel& model = m_tool.Begin();
        model.SetLayout(m_plate.Layout());
        std::vector<tag_TemplatePlace> places = Places();
        if (loose)
            for (size_t i = 0; i < places.size(); ++i) {
                places[i].x = 160 + 330.0 * double(i % 6);
                places[i].y = -150 - 200.0 * double(i / 6);
            }
        std::vector<CLibElem*> placed = m_tool.PlaceAll(places);
        for (CLibElem* e : placed)
            if (!e) return {};
        return placed;
    }

    // Wires every link whose part is not `skip` (-1: all); `swap` crosses the spindle motor's V and W.
    bool Wire(std::vector<CLibElem*>& placed, int skip, bool swap = false) {
        bool ok = true;
        for (const Link& l : Links()) {
            if (l.part == skip) continue;
            tag_TemplateLink k = l.link;
            if (swap && k.b == M1 && std::string(k.tb) == "V") k.tb = "W";
            else if (swap && k.b == M1 && std::string(k.tb) == "W") k.tb = "V";
            ok = WireAlongDucts(placed, k) && ok;
        }
        return ok;
    }

    bool Converter(std::vector<CLibElem*>& placed) {
        auto* d = dynamic_cast<CEDeviceConverter7200MA*>(placed[VF]);
        if (!d) m_tool.Fail("the converter is no 7200MA");
        else SetUpConverter(*d);
        return d != nullptr;
    }

    bool WriteExercise(const std::string& path, int skip, bool loose, bool newConverter) {
        std::vector<CLibElem*> placed = Place(loose);
        if (placed.empty()) return false;
        bool ok = newConverter || Converter(placed);
        if (!loose) ok = Wire(placed, skip) && ok;
        return ok && m_tool.Save(path);
    }

    bool WriteFault(const std::string& path, const Fault& f) {
        CTeacherShell teacher;
        CLabShell::Install(&teacher);
        const bool ok = PlantAndSave(path, f);
        CLabShell::Install(nullptr);
        return ok;
    }

private:
    bool WireAlongDucts(std::vector<CLibElem*>& placed, const tag_TemplateLink& k) {
        return m_tool.WireAlongDucts(m_plate, placed[size_t(k.a)], k.ta, placed[size_t(k.b)], k.tb);
    }

    // The wire between the two terminals, whichever end it was drawn from.
    int FindLine(const std::vector<CLibElem*>& placed, const tag_TemplateLink& k) const {
        for (const auto& line : m_tool.Model().GetLines()) {
            const CEDeviceLinkSocket* a = line->GetEndA();
            const CEDeviceLinkSocket* b = line->GetEndB();
            if (!a || !b) continue;
            auto is = [&](const CEDeviceLinkSocket* s, int dev, const char* name) {
                return s->GetOwnerElem() == placed[size_t(dev)]->GetEID() && s->GetName() == name;
            };
            if ((is(a, k.a, k.ta) && is(b, k.b, k.tb)) || (is(a, k.b, k.tb) && is(b, k.a, k.ta))) return line->GetLineId();
        }
        return -1;
    }

    bool PlantAndSave(const std::string& path, const Fault& f) {
        std::vector<CLibElem*> placed = Place(false);
        if (placed.empty()) return false;
        CEDeviceLabModel& model = m_tool.Model();
        bool ok = Converter(placed) && Wire(placed, -1, f.swapSpindlePhases);
        model.LoadFaultLibrary();
        for (const tag_TemplateLink& k : f.broken) {
            const int id = FindLine(placed, k);
            if (id < 0) {
                m_tool.Fail(std::string("no wire ") + k.ta + " - " + k.tb + " to break");
                ok = false;
                continue;
            }
            model.SetFault(id, 1);
            model.SetLineFaultPoints(id, kPoints);
        }
        if (f.damaged >= 0) {
            model.SetFault(placed[size_t(f.damaged)]->GetEID(), 0);
            model.SetElementFaultPoints(placed[size_t(f.damaged)]->GetEID(), kPoints);
        }
        if (f.swapSpindlePhases) model.GetFaultRecords().push_back({placed[M1]->GetEID(), 3, 5, {0, 0}});
        // The inverter's value is changed in the device; machine data are only listed, since
        // the unit's panel takes them when the lab runs.
        if (f.baseFrequency)
            if (auto* d = dynamic_cast<CEDeviceConverter7200MA*>(placed[VF])) d->SetParamKeepingCurve("4", "Cn", f.baseFrequency);
        model.RebuildParamList(1);
        for (tag_PARAMLISTITEM& row : model.GetParamItems()) {
            bool planted = false;
            for (const auto& [dev, id] : f.params) planted = planted || (row.elementId == placed[size_t(dev)]->GetEID() && row.paramId == id);
            row.faulty = planted ? 1 : 0;
            row.points = planted ? kPoints : 0;
        }
        model.FormatFaultSummary();
        model.SetDescription(f.description);
        return ok && m_tool.Save(path) && PlantMachineData(path, f);
    }

    // The unit's section takes the data as its panel saves them, so they act once the panel reads
    // the lab.
    bool PlantMachineData(const std::string& path, const Fault& f) {
        if (f.machineData.empty()) return true;
        CIniFile file(path);
        if (!file.ReadFile()) return false;
        const int devices = file.GetValueI("GENERAL", "DEVICENUM");
        for (int i = 0; i < devices; ++i) {
            const std::string section = "DEVICE" + std::to_string(i);
            if (file.GetValue(section, "TIP") != "U") continue;
            for (const auto& [key, value] : f.machineData) file.SetValue(section, key, value);
            if (file.WriteFile()) return true;
            break;
        }
        m_tool.Fail("cannot plant the machine data in " + path);
        return false;
    }

    CLabTemplateTool& m_tool;
    tag_TemplatePlate m_plate;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_802c_labs <bin folder> <exercise folder> <fault folder> <finished cabinet>\n");
        return 2;
    }
    const std::string bin = argv[1], exercises = argv[2], faults = argv[3], finished = argv[4];
    CLabTemplateTool tool("make_802c_labs");
    if (!tool.Start(bin)) return 1;
    CCabinet cabinet(tool);
    const struct {
        const char* topic;
        int skip;
        bool loose, newConverter;
    } topics[] = {{"mill_trans", kTrans, false, false}, {"mill_Servo", kServo, false, false},
                  {"mill_cool", kCool, false, false},   {"mill_asst", kAsst, false, false},
                  {"mill_signal", kSignal, false, false}, {"mill_layout", -1, true, false},
                  {"mill_param", -1, false, true}};
    bool ok = true;
    for (const auto& t : topics)
        ok = cabinet.WriteExercise(exercises + "/" + t.topic + ".ltl", t.skip, t.loose, t.newConverter) && ok;
    // The finished cabinet, for the tests and the benchmark.
    ok = cabinet.WriteExercise(finished, -1, false, false) && ok;
    for (const Fault& f : Faults()) ok = cabinet.WriteFault(faults + "/" + f.topic + ".ftl", f) && ok;
    return ok && !tool.Failed() ? 0 : 1;
}
