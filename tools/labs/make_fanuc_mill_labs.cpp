// Writes the FANUC 0i Mate MC and MD milling-cabinet exercise templates through the device factory
// and the lab writer, so that they always match the installation's component folders:
//   make_fanuc_mill_labs <installation bin folder> <template folder>
// The MC templates go to <template folder>/fanuc0iMC/<topic>.ltl, the MD ones (the MD unit and the
// QRF panel in place of the MC unit and the WEX panel) to <template folder>/fanuc0iMD/.
// Every template is the finished cabinet with the wiring of its exercise left out; the parameter
// exercises work on the controller and get the whole cabinet, "All" gets the devices only.
// The switchgear, the controller with its I/O and the amplifier row stand on a cabinet plate of
// three rows; the wires run along its ducts, out of its right side to the machine's devices.
#include "tools/labs/LabTemplateKit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The wiring groups of the cabinet: the mains and the control supply, then one an exercise.
enum Group { kPower, kSysCable, kServoFeed, kSpindle, kMagazine, kLights, kGroupCount, kNone = kGroupCount };

struct Topic {
    const char* mc;   // MC file name without ".ltl"
    const char* md;   // MD file name
    Group unwired;    // kNone: the whole cabinet
    bool devicesOnly;
};

constexpr Topic kTopics[] = {
    {"SysCable", "qrfncMDSysCable", kSysCable, false},
    {"ServoFeed", "qrfncMDServoFeed", kServoFeed, false},
    {"Spindle", "qrfncMDSpindle", kSpindle, false},
    {"Magazine", "qrfncMDMagazine", kMagazine, false},
    {"Lights", "qrfncMDLight", kLights, false},
    {"SysParamBackUP", "qrfncMDParamBackUP", kNone, false},
    {"SysParamDebug", "qrfncParamDebug", kNone, false},
    {"SysParamPLC", "qrfncMDParamPLC", kNone, false},
    {"All", "qrfncMDAll", kNone, true},
};

// A device end: label and terminal.
struct End {
    const char* label;
    const char* terminal;
};

// A wire (no cable name) or a catalogue cable laid plug by plug; `mc`/`md` limit it to one variant.
struct Link {
    Group group;
    const char* cable;
    std::vector<End> ends;
    bool mc = true, md = true;
};

// The cabinet plate, top row first: the mains and the control supply, the controller and its I/O,
// the amplifier and the operator side, the machine's motors, sensors and air.
std::vector<tag_TemplatePlace> Devices(bool md) {
    return {
        {"HR_31", "QS", -900, 620},
        {"DZ47_60_C10_3", "QF1", -720, 620},
        {"DZ47_60_C10_3", "QF2", -560, 620},
        {"JBK3", "TC", -360, 620},
        {"S_150_24", "VC", -120, 620},
        {"H_163P_F", "KA", 80, 620},
        {"LAY_Red", "SB1", 220, 620},
        {"SwitchKey", "SA", 350, 620},
        {"JSL_3D", "HL1", 480, 620},
        {"JSL_3D", "HL2", 600, 620},
        {md ? "FANUC0IMATEMD_H" : "FANUC0IMATEMC_H", "A1", -720, 280},
        {"FANUC_ME_1", "A2", -300, 280},
        {"FX_50BB_F", "XT1", 120, 280},
        {"TRAUB_TRZJ1_50", "XT2", 520, 280},
        {"Fanuc_BiSVSP_20_7p5", "A3", -720, -120},
        {"ServoFanFanuc_A06B_6134_K001_083A", "M5", -470, -120},
        {md ? "FANUC0iDM_QRF_P01_C243M" : "FANUC0iMateMC_Solvane_WEX", "A4", -140, -120},
        {"AirCompressor", "M6", 200, -120},
        {"4V210_08", "YV", 340, -120},
        {"Magazine_Mill", "MG", 500, -120},
        {"FanucBIS8_3000", "M1", -900, -480},
        {"FanucBIS8_3000", "M2", -760, -480},
        {"FanucBIS4_4000", "M3", -620, -480},
        {"FanucBIS3_10000", "M4", -460, -480},
        {"LJ20C5_P", "SQ1", -200, -480},
        {"LJ20C5_P", "SQ2", -40, -480},
        {"LJ20C5_P", "SQ3", 120, -480},
    };
}

std::vector<Link> Links() {
    std::vector<Link> all = {
        // Mains: QS to the breakers; the spindle motor's breaker QF1, the control transformer and
        // the compressor behind QF2; 220 V to the 24 V supply and the amplifier fan.
        {kPower, nullptr, {{"QS", "U"}, {"QF1", "1.1"}}},
        {kPower, nullptr, {{"QS", "V"}, {"QF1", "2.1"}}},
        {kPower, nullptr, {{"QS", "W"}, {"QF1", "3.1"}}},
        {kPower, nullptr, {{"QS", "U"}, {"QF2", "1.1"}}},
        {kPower, nullptr, {{"QS", "V"}, {"QF2", "2.1"}}},
        {kPower, nullptr, {{"QS", "W"}, {"QF2", "3.1"}}},
        {kPower, nullptr, {{"QF2", "1.2"}, {"TC", "380U"}}},
        {kPower, nullptr, {{"QF2", "2.2"}, {"TC", "380V"}}},
        {kPower, nullptr, {{"TC", "220V1"}, {"VC", "L"}}},
        {kPower, nullptr, {{"TC", "220V2"}, {"VC", "N"}}},
        {kPower, nullptr, {{"QS", "PE"}, {"VC", "PE"}}},
        {kPower, nullptr, {{"TC", "220V1"}, {"M5", "1"}}},
        {kPower, nullptr, {{"TC", "220V2"}, {"M5", "2"}}},
        // The controller, its I/O link to the ME1 and the ME1's two terminal boards.
        {kSysCable, "FANUC_CABLE_POWER", {{"A1", "POWER"}, {"VC", "-V"}, {"VC", "+V"}}},
        {kSysCable, "FANUC_CABLE_POWER", {{"A2", "POWER"}, {"VC", "-V"}, {"VC", "+V"}}},
        {kSysCable, "FANUC_CABLE_IOLINK", {{"A1", "JD1A"}, {"A2", "JD1B"}}},
        {kSysCable, "FANUC_CABLE_SSET_CE56", {{"XT1", "SSet"}, {"A2", "CE56"}}},
        {kSysCable, "FANUC_CABLE_SSET_CE57", {{"XT2", "SSet"}, {"A2", "CE57"}}},
        {kSysCable, nullptr, {{"VC", "+V"}, {"XT1", "B01"}}},
        {kSysCable, nullptr, {{"VC", "-V"}, {"XT1", "A14"}}},
        {kSysCable, nullptr, {{"VC", "+V"}, {"XT2", "A01"}}},
        {kSysCable, nullptr, {{"VC", "-V"}, {"XT2", "B14"}}},
        // The amplifier's control supply and its servo link.
        {kSysCable, "FANUC_CABLE_CXA2C", {{"A3", "CXA2C"}, {"VC", "-V"}, {"VC", "+V"}}},
        {kSysCable, "FANUC_CABLE_FSSB", {{"A1", "COP10A"}, {"A3", "COP10B"}}},
        // The reference and limit sensors of X, Y, Z on the CE57 board.
        {kSysCable, nullptr, {{"VC", "+V"}, {"SQ1", "BN"}}},
        {kSysCable, nullptr, {{"VC", "-V"}, {"SQ1", "BU"}}},
        {kSysCable, nullptr, {{"SQ1", "BK"}, {"XT2", "A02"}}},
        {kSysCable, nullptr, {{"VC", "+V"}, {"SQ2", "BN"}}},
        {kSysCable, nullptr, {{"VC", "-V"}, {"SQ2", "BU"}}},
        {kSysCable, nullptr, {{"SQ2", "BK"}, {"XT2", "B02"}}},
        {kSysCable, nullptr, {{"VC", "+V"}, {"SQ3", "BN"}}},
        {kSysCable, nullptr, {{"VC", "-V"}, {"SQ3", "BU"}}},
        {kSysCable, nullptr, {{"SQ3", "BK"}, {"XT2", "A03"}}},
        // The MD's QRF panel on its first supply pair.
        {kSysCable, nullptr, {{"VC", "+V"}, {"A4", "XT1.11"}}, false, true},
        {kSysCable, nullptr, {{"VC", "-V"}, {"A4", "XT1.12"}}, false, true},

        // The three axes: power and pulse coder cables, the emergency stop loop on CX4 and the
        // MCC contact on CX3 pulling the relay KA.
        {kServoFeed, "FANUC_CABLE_MOTOR_X", {{"A3", "X"}, {"M1", "POWER"}}},
        {kServoFeed, "FANUC_CABLE_MOTOR_Y", {{"A3", "Y"}, {"M2", "POWER"}}},
        {kServoFeed, "FANUC_CABLE_MOTOR_Z", {{"A3", "Z"}, {"M3", "POWER"}}},
        {kServoFeed, "FANUC_CABLE_CODER_JF1", {{"A3", "JF1"}, {"M1", "Signal"}}},
        {kServoFeed, "FANUC_CABLE_CODER_JF2", {{"A3", "JF2"}, {"M2", "Signal"}}},
        {kServoFeed, "FANUC_CABLE_CODER_JF3", {{"A3", "JF3"}, {"M3", "Signal"}}},
        {kServoFeed, "FANUC_CABLE_CX4", {{"A3", "CX4"}, {"SB1", "1.1"}, {"SB1", "1.2"}}},
        {kServoFeed, "FANUC_CABLE_CX3", {{"A3", "CX3"}, {"VC", "+V"}, {"KA", "L1"}}},
        {kServoFeed, nullptr, {{"KA", "L2"}, {"VC", "-V"}}},

        // The spindle motor and its fan on QF1.
        {kSpindle, nullptr, {{"QF1", "1.2"}, {"M4", "U"}}},
        {kSpindle, nullptr, {{"QF1", "2.2"}, {"M4", "V"}}},
        {kSpindle, nullptr, {{"QF1", "3.2"}, {"M4", "W"}}},
        {kSpindle, nullptr, {{"QF1", "1.2"}, {"M4", "FMU"}}},
        {kSpindle, nullptr, {{"QF1", "2.2"}, {"M4", "FMV"}}},
        {kSpindle, nullptr, {{"QF1", "3.2"}, {"M4", "FMW"}}},

        // The magazine's air: the compressor behind QF2, its air through the valve YV on 24 V; a
        // click on the valve moves its spool to the magazine's outlet.
        {kMagazine, nullptr, {{"QF2", "1.2"}, {"M6", "380U"}}},
        {kMagazine, nullptr, {{"QF2", "2.2"}, {"M6", "380V"}}},
        {kMagazine, nullptr, {{"QF2", "3.2"}, {"M6", "380W"}}},
        {kMagazine, nullptr, {{"M6", "AIR"}, {"YV", "PIPEIN"}}},
        {kMagazine, nullptr, {{"YV", "PIPE1"}, {"MG", "PIPE1"}}},
        {kMagazine, nullptr, {{"VC", "+V"}, {"YV", "24V"}}},
        {kMagazine, nullptr, {{"YV", "0V"}, {"VC", "-V"}}},

        // The lamp HL2 on its switch SA, the ready lamp HL1 behind KA, both on 220 V.
        {kLights, nullptr, {{"TC", "220V1"}, {"SA", "1"}}},
        {kLights, nullptr, {{"SA", "2"}, {"HL2", "220U"}}},
        {kLights, nullptr, {{"HL2", "220W"}, {"TC", "220V2"}}},
        {kLights, nullptr, {{"TC", "220V1"}, {"KA", "1"}}},
        {kLights, nullptr, {{"KA", "NO1"}, {"HL1", "220U"}}},
        {kLights, nullptr, {{"HL1", "220W"}, {"TC", "220V2"}}},
    };
    // The WEX panel: its common 24 V and the key outputs on the CE56 board's inputs and the CE57
    // board.
    Link supply{kSysCable, nullptr, {{"VC", "+V"}, {"A4", "24V"}}, true, false};
    all.push_back(supply);
    const std::pair<const char*, const char*> keys[] = {
        {"231", "A02"}, {"232", "B02"}, {"233", "A03"}, {"234", "B03"}, {"235", "A04"}, {"236", "A05"}, {"237", "A06"},
        {"238", "A07"}, {"239", "A08"}, {"256", "A09"}, {"257", "A10"}, {"274", "A11"}, {"275", "A12"}};
    for (const auto& [key, pin] : keys) all.push_back({kSysCable, nullptr, {{"A4", key}, {"XT1", pin}}, true, false});
    const std::pair<const char*, const char*> more[] = {{"276", "A04"}, {"198", "B04"}, {"199", "A05"}, {"240", "B05"}, {"258", "A06"}};
    for (const auto& [key, pin] : more) all.push_back({kSysCable, nullptr, {{"A4", key}, {"XT2", pin}}, true, false});
    return all;
}

// The rows of the plate, top first, by the height their devices are placed at; the machine's row
// lies below the plate.
constexpr double kPlateRows[] = {620, 280, -120};
constexpr double kDuctMargin = 20;

// The plate around the cabinet rows as placed: a duct above the top row, one in each gap between
// rows, one below the bottom row, the sides clear of every device of the plate.
bool PlateAround(CLabTemplateTool& tool, const std::vector<tag_TemplatePlace>& places,
                 const std::map<std::string, CLibElem*>& placed, tag_TemplatePlate& plate) {
    const CEDeviceLabModel& model = tool.Model();
    double left = 1e300, right = -1e300;
    std::vector<std::pair<double, double>> rowSpans;  // bottom, top of each row
    for (const double rowY : kPlateRows) {
        double bottom = 1e300, top = -1e300;
        for (const tag_TemplatePlace& p : places) {
            if (p.y != rowY) continue;
            double minX, maxX, minY, maxY;
            if (!model.GetElementBounds(placed.at(p.label)->GetEID(), minX, maxX, minY, maxY)) continue;
            left = std::min(left, minX), right = std::max(right, maxX);
            bottom = std::min(bottom, minY), top = std::max(top, maxY);
        }
        rowSpans.emplace_back(bottom, top);
    }
    plate.left = left - kDuctMargin;
    plate.right = right + kDuctMargin;
    plate.rows = {rowSpans.back().first - kDuctMargin};
    for (size_t r = rowSpans.size() - 1; r > 0; --r) {
        const double gapBottom = rowSpans[r].second, gapTop = rowSpans[r - 1].first;
        if (gapTop - gapBottom < 2 * kDuctMargin) {
            tool.Fail("the cabinet rows are too close for a duct between them");
            return false;
        }
        plate.rows.push_back((gapBottom + gapTop) / 2);
    }
    plate.rows.push_back(rowSpans.front().second + kDuctMargin);
    return true;
}

bool WriteCabinet(CLabTemplateTool& tool, bool md, const Topic& topic, const std::string& path) {
    CEDeviceLabModel& model = tool.Begin();
    std::map<std::string, CLibElem*> placed;
    bool ok = true;
    const std::vector<tag_TemplatePlace> places = Devices(md);
    for (const tag_TemplatePlace& p : places) {
        CLibElem* e = tool.Place(p);
        ok = e && ok;
        placed[p.label] = e;
    }
    tag_TemplatePlate plate;
    if (!ok || !PlateAround(tool, places, placed, plate)) return false;
    model.SetLayout(plate.Layout());
    if (!topic.devicesOnly) {
        for (const Link& l : Links()) {
            if (l.group == topic.unwired || !(md ? l.md : l.mc)) continue;
            std::vector<std::pair<CLibElem*, const char*>> ends;
            for (const End& end : l.ends) ends.emplace_back(placed[end.label], end.terminal);
            ok = (l.cable ? tool.Cable(l.cable, ends)
                          : tool.WireAlongDucts(plate, ends[0].first, ends[0].second, ends[1].first, ends[1].second)) &&
                 ok;
        }
    }
    return ok && tool.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fanuc_mill_labs <bin folder> <template folder>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    CLabTemplateTool tool("make_fanuc_mill_labs");
    if (!tool.Start(bin)) return 1;
    bool ok = true;
    for (const Topic& t : kTopics) {
        ok = WriteCabinet(tool, false, t, out + "/fanuc0iMC/" + t.mc + ".ltl") && ok;
        ok = WriteCabinet(tool, true, t, out + "/fanuc0iMD/" + t.md + ".ltl") && ok;
    }
    return ok && !tool.Failed() ? 0 : 1;
}
