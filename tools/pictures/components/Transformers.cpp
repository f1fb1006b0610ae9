// Control and supply transformers: the laminated core with its coil, the primary terminals on the
// top strip and the secondaries on the bottom strip, and the nameplate with the windings.
//
// The primaries carry the names the transformers' input rules read ("380U", "380V", "380W";
// "0", "1", "2" of the tapped BK50; "0V", "380V" and the taps of the JBK5 models; "1", "2").
// Every secondary winding has its own pair of output terminals, "<volts>V1" (marked 0) and
// "<volts>V2" (marked with the voltage), both rated at the winding's voltage: the lab's meter
// reads a winding from two terminals of one level whose names differ in the last character.
// Three-phase secondaries are "<volts>U", "<volts>V", "<volts>W" (marked 2U, 2V, 2W).
#include "tools/pictures/components/ComponentTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace components {

namespace {

struct Primary {
    const char* name;
    const char* marking;
    const char* definition;
};

struct TransformerRow {
    const char* folder;
    const char* model;  // nameplate
    const char* power;
    std::vector<Primary> primaries;
    std::vector<int> windings;  // single-phase secondaries, volts
    int threePhase = 0;         // or one three-phase secondary of these volts
    Colour coil{0.55f, 0.22f, 0.10f};
};

const char* const kLive = "P I - 380/220/0";
const char* const kTap = "P I - 0/220/380";
const char* const kPE = "G I - 0";

const std::vector<Primary> kTwoPhases = {{"380U", "0", kLive}, {"380V", "380", kLive}};
const std::vector<Primary> kThreePhases = {{"380U", "1U", kLive}, {"380V", "1V", kLive}, {"380W", "1W", kLive}};
const std::vector<Primary> kNamed380 = {{"0V", "0", kLive}, {"380V", "380", kLive}};

const Colour kEpoxy{0.10f, 0.10f, 0.11f};

std::vector<TransformerRow> Rows() {
    return {
        {"Transformer/BK50", "BK-50", "50VA", {{"0", "0", kLive}, {"1", "220", kTap}, {"2", "380", kTap}}, {110, 24}},
        {"Transformer/GA85", "GA85", "3~ 380/220V", kThreePhases, {}, 220},
        {"Transformer/JBK100VA", "JBK-100VA", "100VA", kTwoPhases, {110, 24, 6}},
        {"Transformer/JBK3", "JBK3", "160VA", kTwoPhases, {220, 110, 24}},
        {"Transformer/JBK4", "JBK4", "250VA", kTwoPhases, {220, 110}, 0, kEpoxy},
        {"Transformer/JBK3_630", "JBK3-630", "630VA", kTwoPhases, {220, 110, 24}},
        {"Transformer/JBK3_630_630VA", "JBK3-630", "630VA", kTwoPhases, {220, 110, 24, 6}, 0, kEpoxy},
        {"Transformer/SG_200_4KVA", "SG-4KVA", "3~ 380/200V", kThreePhases, {}, 200},
        {"Transformer/JBK3_400", "JBK3-400", "400VA", kTwoPhases, {220, 24}},
        {"Transformer/JBK5_1000V", "JBK5-1000", "1000VA",
         {{"0V", "0", kLive}, {"361V", "361", kLive}, {"380V", "380", kLive}, {"399V", "399", kLive}, {"PE", "PE", kPE}},
         {220, 110, 24}},
        {"Transformer/SG_2p5", "SG-2.5KVA", "2.5KVA", kNamed380, {220, 110}},
        {"Transformer/JBK5_1000VA", "JBK5-1000", "1000VA", kNamed380, {220, 110}, 0, kEpoxy},
        {"Transformer/JBK5_400", "JBK5-400", "400VA", {{"1", "0", kLive}, {"2", "380", kLive}, {"PE", "PE", kPE}}, {220, 24}},
        {"Transformer/SG_1p5", "SG-1.5KVA", "1.5KVA", kNamed380, {220}},
        {"Transformer/SG_1p5_200", "SG-1.5KVA", "3~ 380/200V", kThreePhases, {}, 200},
        {"Transformer/SG_3p5_200", "SG-3.5KVA", "3~ 380/200V", kThreePhases, {}, 200},
        {"Transformer/SSG_200_3p5KVA", "SSG-3.5KVA", "3~ 380/200V", kThreePhases, {}, 200, kEpoxy},
    };
}

DeviceTable Transformer(const TransformerRow& row) {
    const Colour core{0.36f, 0.37f, 0.40f}, lamination{0.26f, 0.27f, 0.29f}, strip{0.12f, 0.12f, 0.13f};
    const Colour plate{0.95f, 0.95f, 0.92f}, ink{0.12f, 0.12f, 0.12f}, white{0.95f, 0.95f, 0.95f};
    const double pitch = 13;
    const int top = int(row.primaries.size());
    const int bottom = row.threePhase ? 3 : 2 * int(row.windings.size());
    const double half = std::max({36.0, pitch * top / 2 + 5, pitch * bottom / 2 + 5});

    DeviceTable d;
    d.folder = row.folder;
    d.title = std::string("the ") + row.model + " " + row.power + " transformer";
    d.states = {"idle"};
    d.outline[0] = -half; d.outline[1] = -50; d.outline[2] = half; d.outline[3] = 50;
    d.housing = {0.70f, 0.71f, 0.73f};
    d.marking = white;
    d.markingSize = 3.0;
    for (int i = 0; i < top; ++i) {
        const Primary& p = row.primaries[i];
        d.terminals.push_back({p.name, p.marking, -pitch * (top - 1) / 2 + pitch * i, 41, p.definition, 8, 6});
    }
    std::string legend;
    if (row.threePhase) {
        const std::string v = std::to_string(row.threePhase);
        for (int i = 0; i < 3; ++i)
            d.terminals.push_back({v + char("UVW"[i]), std::string("2") + char("UVW"[i]), -pitch + pitch * i, -41,
                                   "P O - " + v, 8, 6});
        legend = "2U 2V 2W " + v + "V";
    } else {
        for (size_t w = 0; w < row.windings.size(); ++w) {
            const std::string v = std::to_string(row.windings[w]);
            const double x = -pitch * (bottom - 1) / 2 + pitch * 2 * double(w);
            d.terminals.push_back({v + "V1", "0", x, -41, "P O - " + v, 8, 6, Side::Auto, v + "V-0"});
            d.terminals.push_back({v + "V2", v, x + pitch, -41, "P O - " + v, 8, 6, Side::Auto, v + "V"});
            legend += (legend.empty() ? "" : " ") + v + "V";
        }
    }
    // The terminal strips, the core with its laminations, the coil and the nameplate.
    d.front = {
        Rect(-half + 1.5, 34, half - 1.5, 48, strip), Rect(-half + 1.5, -48, half - 1.5, -34, strip),
        Rect(-half + 3, -31, half - 3, 31, core),
    };
    for (double y = -27; y <= 27; y += 6) d.front.push_back(Line(-half + 4, y, half - 4, y, lamination));
    d.front.push_back(Rect(-half + 10, -24, half - 10, 24, row.coil));
    d.front.push_back(Rect(-half + 14, -20, half - 14, 20, plate));
    const double width = 2 * half - 30;
    auto fitted = [&](double y, const std::string& text, double size) {
        return Text(0, y, text, std::min(size, width / (0.6 * double(text.size()))), ink);
    };
    d.front.push_back(fitted(13, row.model, 4.4));
    d.front.push_back(fitted(5, row.power, 3.0));
    std::string input = "0-380V";
    if (row.primaries.size() > 1 && std::string(row.primaries[1].marking) == "220") input = "0-220/380V";
    for (const Primary& p : row.primaries)
        if (std::string(p.name) == "361V") input = "0-361/380/399V";
    if (row.threePhase) input = "1U 1V 1W 380V";
    d.front.push_back(fitted(-4, input, 2.8));
    d.front.push_back(fitted(-12, legend, 2.8));
    return d;
}

}  // namespace

void AddTransformers(std::vector<DeviceTable>& tables) {
    for (const TransformerRow& row : Rows()) tables.push_back(Transformer(row));
}

}  // namespace components
