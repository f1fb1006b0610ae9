// Writes the FANUC 0i Mate TC and TD lathe exercise templates through the device factory and the
// lab writer, so that they always match the installation's component folders:
//   make_fanuc_lathe_labs <installation bin folder> <template folder>
// Every template is the finished lathe cabinet with the exercise's part left unwired: its devices
// stand on the plate, their wires and cables are absent. The parameter exercises get the finished
// cabinet (their work is on the controller) and "All" every device without a wire. The TC
// templates go to fanuc0iTC/<topic>.ltl, the TD ones to fanuc0iTD/qrfncTD<topic>.ltl.
#include "common/IniFile.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/view/EDevicePLine.h"
#include "tools/labs/LabTemplateKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The parts of the cabinet an exercise leaves unwired; kFixed wiring is in every template but "All".
enum class Part { kFixed, kNothing, kSystem, kServo, kSpindle, kTurret, kLights, kEverything };
enum class Variant { kTC, kTD };

// A wire between two labelled devices' terminals.
struct Link {
    Part part;
    const char* a;
    const char* ta;
    const char* b;
    const char* tb;
};
// A catalogue cable, its plugs in the order the cable offers them: (label, terminal).
struct CableRun {
    Part part;
    const char* cable;
    std::vector<std::pair<const char*, const char*>> ends;
};
struct Cabinet {
    std::vector<tag_TemplatePlace> devices;
    std::vector<Link> links;
    std::vector<CableRun> cables;
};

struct Exercise {
    const char* topic;
    const char* tdFile;
    Part left;
};

const std::vector<Exercise>& Exercises() {
    static const std::vector<Exercise> all = {
        {"SysCable", "qrfncTDSysCable.ltl", Part::kSystem},
        {"ServoFeed", "qrfncTDServoFeed.ltl", Part::kServo},
        {"Spindle", "qrfncTDSpindle.ltl", Part::kSpindle},
        {"Magazine", "qrfncTDMagazine.ltl", Part::kTurret},
        {"Lights", "qrfncTDLights.ltl", Part::kLights},
        {"SysParamBackUP", "qrfncTDParamBackUP.ltl", Part::kNothing},
        {"SysParamDebug", "qrfncTDParamDebug.ltl", Part::kNothing},
        {"SysParamPLC", "qrfncTDParamPLC.ltl", Part::kNothing},
        {"All", "qrfncTDAll.ltl", Part::kEverything},
    };
    return all;
}

// The lathe layout's 600 x 600 plate becomes 1500 x 1500: areas of 500 x 750.
constexpr double kLayoutScale = 2.5;

// The finished cabinet. Supply (top left): QS feeds the breaker QF1 (servo and tool post mains)
// and the transformer TC, whose 220 V leaves through QF2 for the 24 V supply VC and the converter;
// the contactors' 380 V coils sit between QF1's L1 and L2, the lamps between L1 and N. Controller
// (top middle and right): the unit, the I/O unit on its JD1A with the FX-50BB-F on CB105 (the
// PMC's X and Y signals: tool post stations, emergency stop, sensors, relays KA1-KA6 on Y3.0-Y3.5),
// the ME1 chained on the I/O unit with the operator panel's keys on the TRAUB board of its CE57.
// Below: the two chained amplifiers with their motors, the MCC chain through KA0 to KM1, the
// converter with the spindle motor and the tool post behind KM2 (forward) and KM3 (reverse).
Cabinet LatheCabinet(Variant v) {
    const bool td = v == Variant::kTD;
    Cabinet c;
    c.devices = {
        {"HR_31", "QS", 80, 1380},
        {"DZ47_60_C10_3", "QF1", 200, 1380},
        {"DZ47_60_C2_1", "QF2", 290, 1380},
        {"JBK3", "TC", 400, 1380},
        {"S_150_24", "VC", 90, 1150},
        {"CJX2_9(F4)", "KM1", 220, 1150},
        {"CJX2_9(F4)", "KM2", 310, 1150},
        {"CJX2_9(F4)", "KM3", 400, 1150},
        {td ? "FANUC0IMATETD_H" : "FANUC0IMATETC_H", "CNC", 750, 1400},
        {"FANUC_IO", "IO", 750, 1240},
        {"FANUC_ME_1", "ME1", 750, 1080},
        {td ? "FANUC0iDT_QRF_P01_C243T" : "FANUC0iMateTC_Solvane_HDN", "MCP", 750, 870},
        {"FX_50BB_F", "XT10", 1250, 1390},
        {"TRAUB_TRZJ1_50", "XT11", 1250, 1230},
        {"LJ001_1", "SB", 1080, 1000},
        {"LJ20C5_P", "SQ1", 1180, 1000},
        {"LJ20C5_P", "SQ2", 1280, 1000},
        {"JSL_3D", "HL1", 1380, 1000},
        {"JSL_3D", "HL2", 1450, 1000},
        {"Fanuc_BiSV_20", "A1", 90, 480},
        {"Fanuc_BiSV_20", "A2", 230, 480},
        {"FanucBIS4_4000", "MX", 380, 580},
        {"FanucBIS4_4000", "MZ", 380, 340},
        {"Mitsubishi_D700", "VF", 600, 500},
        {"Y80M1_2_Y", "M", 760, 500},
        {"CarriageLD4", "LD4", 900, 500},
    };
    static const char* const kBlocks[] = {"XT1", "XT2", "XT3", "XT4", "XT5", "XT6", "XT7", "XT8"};
    for (int i = 0; i < 8; ++i) c.devices.push_back({"UK_35N", kBlocks[i], 60.0 + 50 * i, 900});
    static const char* const kRelays[] = {"KA0", "KA1", "KA2", "KA3", "KA4", "KA5", "KA6"};
    for (int i = 0; i < 7; ++i) c.devices.push_back({"H_163P_F", kRelays[i], 1060.0 + 60 * i, 500});

    const Part F = Part::kFixed, S = Part::kSystem, V = Part::kServo, P = Part::kSpindle, T = Part::kTurret,
               L = Part::kLights;
    c.links = {
        // Mains, transformer, 220 V and 24 V supply.
        {F, "QS", "U", "QF1", "1.1"}, {F, "QS", "V", "QF1", "2.1"}, {F, "QS", "W", "QF1", "3.1"},
        {F, "QS", "U", "TC", "380U"}, {F, "QS", "V", "TC", "380V"}, {F, "TC", "220V2", "QF2", "1.1"},
        {F, "QF2", "1.2", "VC", "L"}, {F, "TC", "220V1", "VC", "N"},
        // The boards' supply, the panel, the emergency stop and the sensors.
        {F, "VC", "+V", "XT10", "A01"}, {F, "VC", "-V", "XT10", "A14"},
        {F, "VC", "+V", "XT11", "B01"}, {F, "VC", "-V", "XT11", "B14"},
        {F, "VC", "-V", "SB", "1"}, {F, "SB", "2", "XT10", "A08"},
        {F, "VC", "+V", "SQ1", "BN"}, {F, "VC", "-V", "SQ1", "BU"}, {F, "SQ1", "BK", "XT10", "A09"},
        {F, "VC", "+V", "SQ2", "BN"}, {F, "VC", "-V", "SQ2", "BU"}, {F, "SQ2", "BK", "XT10", "A10"},
        // The amplifiers' mains behind KM1, closed by KA0 on the MCC chain of CX29.
        {V, "QF1", "1.2", "KM1", "1L1"}, {V, "QF1", "2.2", "KM1", "3L2"}, {V, "QF1", "3.2", "KM1", "5L3"},
        {V, "KM1", "2T1", "A1", "L1"}, {V, "KM1", "4T2", "A1", "L2"}, {V, "KM1", "6T3", "A1", "L3"},
        {V, "KM1", "2T1", "A2", "L1"}, {V, "KM1", "4T2", "A2", "L2"}, {V, "KM1", "6T3", "A2", "L3"},
        {V, "VC", "+V", "XT1", "2"}, {V, "XT2", "2", "XT3", "2"}, {V, "XT4", "2", "KA0", "L1"}, {V, "KA0", "L2", "VC", "-V"},
        {V, "QF1", "1.2", "KA0", "1"}, {V, "KA0", "NO1", "KM1", "A1"}, {V, "KM1", "AA4", "QF1", "2.2"},
        {V, "XT5", "2", "XT6", "2"}, {V, "XT7", "2", "XT8", "2"},
        {V, "A1", "UVW", "MX", "POWER"}, {V, "A2", "UVW", "MZ", "POWER"},
        // The converter, its motor and its run contacts on Y3.2 (forward) and Y3.3 (reverse).
        {P, "QF2", "1.2", "VF", "L1"}, {P, "TC", "220V1", "VF", "N"},
        {P, "VF", "U", "M", "U"}, {P, "VF", "V", "M", "V"}, {P, "VF", "W", "M", "W"}, {P, "QS", "PE", "M", "PE"},
        {P, "VF", "24VG", "KA3", "1"}, {P, "KA3", "NO1", "VF", "1"}, {P, "VF", "24VG", "KA4", "1"}, {P, "KA4", "NO1", "VF", "2"},
        {P, "XT10", "A21", "KA3", "L1"}, {P, "KA3", "L2", "VC", "-V"}, {P, "XT10", "B21", "KA4", "L1"}, {P, "KA4", "L2", "VC", "-V"},
        // The tool post: KM2 forward, KM3 with L1 and L3 swapped, interlocked; KA1 on the rotation
        // command Y3.4 turns it forward, KA2 on the clamp command Y3.0 drives it back against its
        // stop; the station outputs T1-T4 on X3.0-X3.3.
        {T, "QF1", "1.2", "KM2", "1L1"}, {T, "QF1", "2.2", "KM2", "3L2"}, {T, "QF1", "3.2", "KM2", "5L3"},
        {T, "QF1", "3.2", "KM3", "1L1"}, {T, "QF1", "2.2", "KM3", "3L2"}, {T, "QF1", "1.2", "KM3", "5L3"},
        {T, "KM2", "2T1", "LD4", "U"}, {T, "KM2", "4T2", "LD4", "V"}, {T, "KM2", "6T3", "LD4", "W"},
        {T, "KM3", "2T1", "LD4", "U"}, {T, "KM3", "4T2", "LD4", "V"}, {T, "KM3", "6T3", "LD4", "W"},
        {T, "QF1", "1.2", "KA1", "1"}, {T, "KA1", "NO1", "KM3", "61NC"}, {T, "KM3", "62NC", "KM2", "A1"}, {T, "KM2", "AA4", "QF1", "2.2"},
        {T, "QF1", "1.2", "KA2", "1"}, {T, "KA2", "NO1", "KM2", "61NC"}, {T, "KM2", "62NC", "KM3", "A1"}, {T, "KM3", "AA4", "QF1", "2.2"},
        {T, "XT10", "A22", "KA1", "L1"}, {T, "KA1", "L2", "VC", "-V"}, {T, "XT10", "A20", "KA2", "L1"}, {T, "KA2", "L2", "VC", "-V"},
        {T, "VC", "+V", "LD4", "24V"}, {T, "VC", "-V", "LD4", "0V"},
        {T, "LD4", "T1", "XT10", "A02"}, {T, "LD4", "T2", "XT10", "B02"}, {T, "LD4", "T3", "XT10", "A03"}, {T, "LD4", "T4", "XT10", "B03"},
        // The lamps between L1 and N through KA5 (Y3.1) and KA6 (Y3.5).
        {L, "QF1", "1.2", "KA5", "1"}, {L, "KA5", "NO1", "HL1", "220U"}, {L, "HL1", "220W", "QS", "N"},
        {L, "QF1", "1.2", "KA6", "1"}, {L, "KA6", "NO1", "HL2", "220U"}, {L, "HL2", "220W", "QS", "N"},
        {L, "XT10", "B20", "KA5", "L1"}, {L, "KA5", "L2", "VC", "-V"}, {L, "XT10", "B22", "KA6", "L1"}, {L, "KA6", "L2", "VC", "-V"},
    };
    if (td) {
        c.links.push_back({F, "VC", "+V", "MCP", "XT1.11"});
        c.links.push_back({F, "VC", "-V", "MCP", "XT1.12"});
    } else {
        // The panel's common 24 V and its key outputs on the TRAUB board's A02-A13 and B02-B05.
        c.links.push_back({F, "VC", "+V", "MCP", "24V"});
        static const char* const kKeys[] = {"258", "240", "231", "232", "233", "234", "235", "236",
                                            "237", "238", "239", "256", "257", "274", "275", "276"};
        static const char* const kPins[] = {"A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09",
                                            "A10", "A11", "A12", "A13", "B02", "B03", "B04", "B05"};
        for (int i = 0; i < 16; ++i) c.links.push_back({F, "MCP", kKeys[i], "XT11", kPins[i]});
    }
    c.cables = {
        {S, "FANUC_CABLE_POWER", {{"CNC", "POWER"}, {"VC", "-V"}, {"VC", "+V"}}},
        {S, "FANUC_CABLE_POWER1", {{"IO", "POWER1"}, {"VC", "-V"}, {"VC", "+V"}}},
        {S, "FANUC_CABLE_POWER", {{"ME1", "POWER"}, {"VC", "-V"}, {"VC", "+V"}}},
        {S, "FANUC_CABLE_IOLINK", {{"CNC", "JD1A"}, {"IO", "JD1B"}}},
        {S, "FANUC_CABLE_IOLINK", {{"IO", "JD1A"}, {"ME1", "JD1B"}}},
        {S, "FANUC_CABLE_FSSB", {{"CNC", "COP10A"}, {"A1", "COP10B"}}},
        {S, "FANUC_CABLE_JA40", {{"CNC", "JA40"}, {"VF", "GND1"}, {"VF", "VIN"}}},
        {F, "FANUC_CABLE_SSET_CB105", {{"XT10", "SSet"}, {"IO", "CB105"}}},
        {F, "FANUC_CABLE_SSET_CE57", {{"XT11", "SSet"}, {"ME1", "CE57"}}},
        {V, "FANUC_SVM_CX19B", {{"A1", "CXA19B"}, {"VC", "-V"}, {"VC", "+V"}}},
        {V, "FANUC_SVM_CX19A", {{"A2", "CXA19B"}, {"A1", "CXA19A"}}},
        {V, "FANUC_CABLE_FSSB", {{"A1", "COP10A"}, {"A2", "COP10B"}}},
        {V, "FANUC_CABLE_CODER_JF1", {{"A1", "JF1"}, {"MX", "Signal"}}},
        {V, "FANUC_CABLE_CODER_JF1", {{"A2", "JF1"}, {"MZ", "Signal"}}},
        {V, "FANUC_SVM_CX29", {{"A1", "CX29"}, {"XT1", "1"}, {"XT2", "1"}}},
        {V, "FANUC_SVM_CX29", {{"A2", "CX29"}, {"XT3", "1"}, {"XT4", "1"}}},
        {V, "FANUC_SVM_CX30", {{"A1", "CX30"}, {"XT5", "1"}, {"XT6", "1"}}},
        {V, "FANUC_SVM_CX30", {{"A2", "CX30"}, {"XT7", "1"}, {"XT8", "1"}}},
    };
    return c;
}

// The lathe cabinet's plate (two rows of three mounting areas), scaled to the controller's devices.
bool SetLatheLayout(CEDeviceLabModel& model, const std::string& bin) {
    CIniFile file(bin + "/lab/layout/CK6140_cabinet.lot");
    if (!file.ReadFile()) return false;
    const int points = file.GetValueI("LAYOUT", "PTNUM");
    for (int i = 1; i <= points; ++i) {
        const std::string key = "PT" + std::to_string(i);
        double x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(file.GetValue("LAYOUT", key).c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) != 4) return false;
        file.SetValue("LAYOUT", key, std::to_string(x * kLayoutScale) + " " + std::to_string(y * kLayoutScale) + " " +
                                         std::to_string(w) + " " + std::to_string(h));
    }
    auto layout = std::make_unique<CMachineBoxLayout>();
    layout->LoadLayout(file);
    model.SetLayout(std::move(layout));
    return true;
}

// Lays a wire along the plate's ducts as a student would: from its first terminal to the nearest
// duct across, along it (over a duct down the side where the ends lie by different ducts) and
// into its other terminal. `lane` spreads the wires of one duct a little apart.
void RouteAlongDucts(CEDevicePLine& wire, int lane) {
    double a[3], b[3];
    if (!wire.GetFirstPoint(a) || !wire.GetLastPoint(b)) return;
    const double span = 600 * kLayoutScale, row = 300 * kLayoutScale, column = 200 * kLayoutScale;
    const double offset = double(lane % 7 - 3) * 3.0;
    auto nearest = [](double v, double step, double limit) { return std::clamp(std::round(v / step) * step, 0.0, limit); };
    const double ductA = nearest(a[1], row, span) + offset, ductB = nearest(b[1], row, span) + offset;
    std::vector<std::array<double, 3>> route = {{a[0], a[1], 0}, {a[0], ductA, 0}};
    if (std::fabs(ductA - ductB) > 1e-6) {
        const double side = nearest((a[0] + b[0]) / 2, column, span) + offset;
        route.push_back({side, ductA, 0});
        route.push_back({side, ductB, 0});
    }
    route.push_back({b[0], ductB, 0});
    route.push_back({b[0], b[1], 0});
    wire.GetPoints().clear();
    for (const auto& p : route) wire.AddPoint(p.data(), 0, 0);
}

bool Write(CLabTemplateTool& tool, const std::string& bin, const Cabinet& cabinet, Part left, const std::string& path) {
    CEDeviceLabModel& model = tool.Begin();
    if (!SetLatheLayout(model, bin)) {
        tool.Fail("the lathe layout of " + bin + " cannot be read");
        return false;
    }
    std::map<std::string, CLibElem*> placed;
    bool ok = true;
    for (const tag_TemplatePlace& d : cabinet.devices) {
        CLibElem* e = tool.Place(d);
        ok = e && ok;
        placed[d.label] = e;
    }
    if (!ok) return false;
    auto at = [&](const char* label) -> CLibElem* {
        auto it = placed.find(label);
        if (it != placed.end()) return it->second;
        tool.Fail(std::string("no device ") + label);
        return nullptr;
    };
    const bool bare = left == Part::kEverything;
    int lane = 0;
    for (const Link& l : cabinet.links) {
        if (bare || l.part == left) continue;
        if (tool.Wire(at(l.a), l.ta, at(l.b), l.tb)) RouteAlongDucts(*model.GetLines().back(), lane++);
        else ok = false;
    }
    for (const CableRun& c : cabinet.cables) {
        if (bare || c.part == left) continue;
        std::vector<std::pair<CLibElem*, const char*>> ends;
        for (const auto& [label, terminal] : c.ends) ends.emplace_back(at(label), terminal);
        ok = tool.Cable(c.cable, ends) && ok;
    }
    return ok && tool.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fanuc_lathe_labs <bin folder> <template folder>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    CLabTemplateTool tool("make_fanuc_lathe_labs");
    if (!tool.Start(bin)) return 1;
    bool ok = true;
    for (Variant v : {Variant::kTC, Variant::kTD}) {
        const Cabinet cabinet = LatheCabinet(v);
        for (const Exercise& x : Exercises()) {
            const std::string path = v == Variant::kTC ? out + "/fanuc0iTC/" + x.topic + ".ltl"
                                                       : out + "/fanuc0iTD/" + x.tdFile;
            ok = Write(tool, bin, cabinet, x.left, path) && ok;
        }
    }
    return ok && !tool.Failed() ? 0 : 1;
}
