// Writes the HNC-21T lathe cabinet's exercise templates through the device factory and the lab
// writer, so that they always match the installation's component folders:
//   make_hnc21t_labs <installation bin folder> <output folder>
// Every template is the finished cabinet with the exercise's own wiring left out: the devices of
// that part stand labelled in their places and the student wires them. SysParamBackUP is the
// finished cabinet (the exercise is on the controller); All leaves every wire and cable out.
#include "common/IniFile.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "tools/labs/LabTemplateKit.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The parts of the cabinet an exercise may leave unwired.
enum Part { kSupply, kSysCable, kServoFeed, kSpindle, kMagazine, kLights };

enum Device {
    QS, TC1, TC2, VC, QF1, QF2, CNC, XS10B, XS20B, AX, AZ, MX, MZ, VF, M1, KA1, KA2, KA3, KM1, TP, HL1, HL2, kDeviceCount
};

// Rows from the top of the plate: supply, controller and boards, drives and converter, relays and
// contactor, motors and the tool post.
const std::vector<tag_TemplatePlace>& Places() {
    static const std::vector<tag_TemplatePlace> places = {
        {"HR_31", "QS", -460, 520},          {"GA85", "TC1", -320, 520},        {"JBK3", "TC2", -190, 520},
        {"S_150_24", "VC", -40, 520},        {"DZ47_60_C10_3", "QF1", 110, 520}, {"DZ47_60_C10_3", "QF2", 220, 520},
        {"HNC21T", "CNC", -330, 275},        {"HC5301_8", "XS10", 260, 335},    {"HC5301_9", "XS20", 260, 215},
        {"HSV_16_020", "AX", -460, 0},       {"HSV_16_020", "AZ", -340, 0},     {"GK6040_6", "MX", -460, -430},
        {"GK6040_6", "MZ", -340, -430},      {"7200MA", "VF", -190, 0},         {"GM7103_4SB61_Y", "M", -180, -430},
        {"IDEC_RU2S_D24", "KA1", -30, 0},    {"IDEC_RU2S_D24", "KA2", 60, 0},   {"IDEC_RU2S_D24", "KA3", 150, 0},
        {"SIEMENS_3TB40", "KM1", 280, 0},    {"CarriageLD4", "TP", 60, -430},   {"JSL_3D", "HL1", 250, -430},
        {"TL_703L", "HL2", 340, -430},
    };
    return places;
}

struct Link {
    Part part;
    Device a;
    const char* ta;
    Device b;
    const char* tb;
};

// The cabinet's wires. The mains and the control supplies stand in every template but All.
const std::vector<Link>& Links() {
    static const std::vector<Link> links = {
        // Mains: QS to the servo transformer, the control transformer, the converter's breaker and
        // the tool post's breaker; the 24 V supply on the control transformer's 220 V.
        {kSupply, QS, "U", TC1, "380U"}, {kSupply, QS, "V", TC1, "380V"}, {kSupply, QS, "W", TC1, "380W"},
        {kSupply, QS, "U", TC2, "380U"}, {kSupply, QS, "V", TC2, "380V"},
        {kSupply, QS, "U", QF1, "1.1"},  {kSupply, QS, "V", QF1, "2.1"},  {kSupply, QS, "W", QF1, "3.1"},
        {kSupply, QS, "U", QF2, "1.1"},  {kSupply, QS, "V", QF2, "2.1"},  {kSupply, QS, "W", QF2, "3.1"},
        {kSupply, TC2, "220V2", VC, "L"}, {kSupply, TC2, "220V1", VC, "N"}, {kSupply, QS, "PE", VC, "PE"},
        // The boards' 24 V.
        {kSysCable, VC, "+V", XS10B, "24V1"}, {kSysCable, VC, "-V", XS10B, "GND1"},
        {kSysCable, VC, "+V", XS20B, "24V1"}, {kSysCable, VC, "-V", XS20B, "GND1"},
        // The axis command lines from XS30 (X) and XS31 (Z) to the drives' XS3.
        {kSysCable, CNC, "XS30", AX, "XS3"}, {kSysCable, CNC, "XS31", AZ, "XS3"},
        // Each drive: 3~220 V from TC1, control 220 V from TC2, the enable loop and the I/O supply
        // from VC, the motor's power and encoder.
        {kServoFeed, TC1, "220U", AX, "AC380R"}, {kServoFeed, TC1, "220V", AX, "AC380S"}, {kServoFeed, TC1, "220W", AX, "AC380T"},
        {kServoFeed, QS, "PE", AX, "PE1"}, {kServoFeed, TC2, "220V2", AX, "AC220V1"}, {kServoFeed, TC2, "220V1", AX, "AC220V2"},
        {kServoFeed, VC, "+V", AX, "XS4.7"}, {kServoFeed, VC, "+V", AX, "XS4.9"}, {kServoFeed, VC, "-V", AX, "XS4.8"},
        {kServoFeed, VC, "+V", AX, "XS4.2"}, {kServoFeed, VC, "-V", AX, "XS4.1"},
        {kServoFeed, AX, "U", MX, "U"}, {kServoFeed, AX, "V", MX, "V"}, {kServoFeed, AX, "W", MX, "W"},
        {kServoFeed, AX, "PE2", MX, "PG"}, {kServoFeed, MX, "Signal", AX, "XS2"},
        {kServoFeed, TC1, "220U", AZ, "AC380R"}, {kServoFeed, TC1, "220V", AZ, "AC380S"}, {kServoFeed, TC1, "220W", AZ, "AC380T"},
        {kServoFeed, QS, "PE", AZ, "PE1"}, {kServoFeed, TC2, "220V2", AZ, "AC220V1"}, {kServoFeed, TC2, "220V1", AZ, "AC220V2"},
        {kServoFeed, VC, "+V", AZ, "XS4.7"}, {kServoFeed, VC, "+V", AZ, "XS4.9"}, {kServoFeed, VC, "-V", AZ, "XS4.8"},
        {kServoFeed, VC, "+V", AZ, "XS4.2"}, {kServoFeed, VC, "-V", AZ, "XS4.1"},
        {kServoFeed, AZ, "U", MZ, "U"}, {kServoFeed, AZ, "V", MZ, "V"}, {kServoFeed, AZ, "W", MZ, "W"},
        {kServoFeed, AZ, "PE2", MZ, "PG"}, {kServoFeed, MZ, "Signal", AZ, "XS2"},
        // The spindle: QF1 to the converter, the converter to the GM7103.
        {kSpindle, QF1, "1.2", VF, "R/L1"}, {kSpindle, QF1, "2.2", VF, "S/L2"}, {kSpindle, QF1, "3.2", VF, "T/L3"},
        {kSpindle, VF, "U/T1", M1, "U"}, {kSpindle, VF, "V/T2", M1, "V"}, {kSpindle, VF, "W/T3", M1, "W"},
        {kSpindle, QS, "PE", M1, "PE"},
        // The tool post: N0 of the output board (turret forward) on KA1's coil, KA1's contact
        // switching 220 V of TC2 on KM1's coil, KM1 feeding the motor from QF2; the post's 24 V and its station
        // outputs T1-T4 on P0-P3 of the input board.
        {kMagazine, XS20B, "N0", KA1, "P1"}, {kMagazine, VC, "-V", KA1, "P2"},
        {kMagazine, TC2, "220V2", KA1, "C1"}, {kMagazine, KA1, "NO1", KM1, "A1"}, {kMagazine, TC2, "220V1", KM1, "A2"},
        {kMagazine, QF2, "1.2", KM1, "1L1"}, {kMagazine, QF2, "2.2", KM1, "3L2"}, {kMagazine, QF2, "3.2", KM1, "5L3"},
        {kMagazine, KM1, "2T1", TP, "U"}, {kMagazine, KM1, "4T2", TP, "V"}, {kMagazine, KM1, "6T3", TP, "W"},
        {kMagazine, VC, "+V", TP, "24V"}, {kMagazine, VC, "-V", TP, "0V"},
        {kMagazine, TP, "T1", XS10B, "P0"}, {kMagazine, TP, "T2", XS10B, "P1"}, {kMagazine, TP, "T3", XS10B, "P2"},
        {kMagazine, TP, "T4", XS10B, "P3"},
        // The lamps: N1 and N2 of the output board on KA2 and KA3, whose contacts put the 220 V of
        // TC1's first two phases on the alarm lamps HL1 and HL2.
        {kLights, XS20B, "N1", KA2, "P1"}, {kLights, VC, "-V", KA2, "P2"}, {kLights, TC1, "220U", KA2, "C1"},
        {kLights, KA2, "NO1", HL1, "220U"}, {kLights, TC1, "220V", HL1, "220W"},
        {kLights, XS20B, "N2", KA3, "P1"}, {kLights, VC, "-V", KA3, "P2"}, {kLights, TC1, "220U", KA3, "C1"},
        {kLights, KA3, "NO1", HL2, "220U"}, {kLights, TC1, "220V", HL2, "220W"},
    };
    return links;
}

struct CableRun {
    Part part;
    const char* cable;
    std::vector<std::pair<Device, const char*>> ends;  // in the order the cable offers its plugs
};

const std::vector<CableRun>& Cables() {
    static const std::vector<CableRun> cables = {
        {kSysCable, "HNC_CABLE_XS1", {{CNC, "XS1"}, {VC, "-V"}, {VC, "+V"}}},
        {kSysCable, "HNC_CABLE_XS10", {{CNC, "XS10"}, {XS10B, "SSet"}}},
        {kSysCable, "HNC_CABLE_XS20", {{CNC, "XS20"}, {XS20B, "SSet"}}},
    };
    return cables;
}

struct Exercise {
    const char* topic;
    std::set<Part> unwired;
};

const std::vector<Exercise>& Exercises() {
    static const std::vector<Exercise> all = {
        {"SysCable", {kSysCable}},
        {"ServoFeed", {kServoFeed}},
        {"Spindle", {kSpindle}},
        {"Magazine", {kMagazine}},
        {"Lights", {kLights}},
        {"SysParamBackUP", {}},
        {"All", {kSupply, kSysCable, kServoFeed, kSpindle, kMagazine, kLights}},
    };
    return all;
}

// The plate's sides and the ducts along its rows, top first.
constexpr double kPlateLeft = -540, kPlateRight = 540;
constexpr double kPlateBorders[] = {640, 400, 150, -180, -560};

// The same plate as the wires are routed along it.
tag_TemplatePlate RoutingPlate() {
    tag_TemplatePlate plate{kPlateLeft, kPlateRight, {}};
    for (auto r = std::rbegin(kPlateBorders); r != std::rend(kPlateBorders); ++r) plate.rows.push_back(*r);
    return plate;
}

// The plate: a duct along the top and bottom of every row and down both sides.
void SetPlate(CEDeviceLabModel& model) {
    const double left = kPlateLeft, right = kPlateRight;
    const double* borders = kPlateBorders;
    const int rows = 4;
    CIniFile t("");
    auto number = [](double v) { return std::to_string(v); };
    t.SetValueI("LAYOUT", "PTNUM", 2 * (rows + 1));
    for (int r = 0; r <= rows; ++r) {
        t.SetValue("LAYOUT", "PT" + std::to_string(2 * r + 1), number(left) + " " + number(borders[r]) + " 12 12");
        t.SetValue("LAYOUT", "PT" + std::to_string(2 * r + 2), number(right) + " " + number(borders[r]) + " 12 12");
    }
    t.SetValueI("LAYOUT", "LNNUM", rows + 1 + 2 * rows);
    for (int r = 0; r <= rows; ++r)
        t.SetValue("LAYOUT", "LN" + std::to_string(r + 1), std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 2));
    for (int r = 0; r < rows; ++r) {
        const int l = rows + 2 + 2 * r;
        t.SetValue("LAYOUT", "LN" + std::to_string(l), std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 3));
        t.SetValue("LAYOUT", "LN" + std::to_string(l + 1), std::to_string(2 * r + 2) + " " + std::to_string(2 * r + 4));
    }
    t.SetValueI("LAYOUT", "FENUM", rows);
    for (int r = 0; r < rows; ++r)
        t.SetValue("LAYOUT", "FE" + std::to_string(r + 1),
                   std::to_string(r + 1) + " " + std::to_string(rows + 3 + 2 * r) + " " + std::to_string(r + 2) + " " +
                       std::to_string(rows + 2 + 2 * r));
    auto layout = std::make_unique<CMachineBoxLayout>();
    layout->LoadLayout(t);
    model.SetLayout(std::move(layout));
}

// The converter's catalogue values with the cabinet's motor settings, also in its keypad.
void SetUpConverter(CLibElem* e) {
    auto* d = dynamic_cast<CEDeviceConverter7200MA*>(e);
    if (!d) return;
    for (int g = 0; g < 4; ++g) {
        ConverterParamTable& t = d->OwnTable(CTeco7200MAKeypadMachine::Group(g));
        for (int i = 0; i < t.GetCount(); ++i) t.SetValue(i, t.FindParam(i)->dftValue);
    }
    d->OwnTable(CTeco7200MAKeypadMachine::kCn).SetValue(8, 90);
    d->OwnTable(CTeco7200MAKeypadMachine::kBn).SetValue(1, 30);
    d->OwnTable(CTeco7200MAKeypadMachine::kCn).SetValue(9, 30);
    d->OwnTable(CTeco7200MAKeypadMachine::kBn).SetValue(11, 1);
    if (CTeco7200MAKeypadMachine* k = d->GetKeypad())
        k->SetParamTables(d->OwnTable(CTeco7200MAKeypadMachine::kAn), d->OwnTable(CTeco7200MAKeypadMachine::kBn),
                          d->OwnTable(CTeco7200MAKeypadMachine::kCn), d->OwnTable(CTeco7200MAKeypadMachine::kSn));
}

bool Write(const Exercise& x, const std::string& out, CLabTemplateTool& tool) {
    SetPlate(tool.Begin());
    std::vector<CLibElem*> placed = tool.PlaceAll(Places());
    for (CLibElem* e : placed)
        if (!e) return false;
    SetUpConverter(placed[VF]);
    bool ok = true;
    const tag_TemplatePlate plate = RoutingPlate();
    for (const Link& l : Links())
        if (!x.unwired.count(l.part)) ok = tool.WireAlongDucts(plate, placed[l.a], l.ta, placed[l.b], l.tb) && ok;
    for (const CableRun& c : Cables()) {
        if (x.unwired.count(c.part)) continue;
        std::vector<std::pair<CLibElem*, const char*>> ends;
        for (const auto& [device, terminal] : c.ends) ends.emplace_back(placed[device], terminal);
        ok = tool.Cable(c.cable, ends) && ok;
    }
    return ok && tool.Save(out + "/" + x.topic + ".ltl");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_hnc21t_labs <bin folder> <output folder>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    CLabTemplateTool tool("make_hnc21t_labs");
    if (!tool.Start(bin)) return 1;
    std::filesystem::create_directories(out);
    bool ok = true;
    for (const Exercise& x : Exercises()) ok = Write(x, out, tool) && ok;
    return ok && !tool.Failed() ? 0 : 1;
}
