// Circuit breakers: modular breakers of 18 mm a pole (the toggle down and a green window off, up
// and red on), moulded-case breakers with their large handle, and motor protection breakers with
// the green start and red stop buttons and a position flag. Each pole has a line clamp on top
// ("<pole>.1", marked 1, 3, 5, 7) and a load clamp below ("<pole>.2", marked 2, 4, 6, 8), so that
// the lab joins exactly the two clamps of a pole. Also the RS232 connector box.
#include "tools/pictures/components/ComponentTable.h"

#include <algorithm>
#include <string>

namespace components {

namespace {

enum class Look { Modular, Residual, Moulded, MotorProtector };

struct BreakerRow {
    const char* type;
    Look look;
    int poles;
    const char* model;   // the model printed on the front
    const char* rating;  // curve and current, or what else the front shows
    const char* maker = "";
};

// The poles come from the type string where it gives them (a last "_1" to "_4", the pole digit of
// 5SJ6x, the x300 of the Delixi moulded-case models), else from the family: motor protection
// breakers have three poles, D-curve modular breakers three, the others two.
const BreakerRow kRows[] = {
    {"DZ47_63_C10", Look::Modular, 2, "DZ47-63", "C10"},
    {"DZ47_63_C1_400_1", Look::Modular, 1, "DZ47-63", "C1"},
    {"DZ47_63_C1", Look::Modular, 2, "DZ47-63", "C1"},
    {"DZ47_63_C2", Look::Modular, 2, "DZ47-63", "C2"},
    {"DZ47_63_C4", Look::Modular, 2, "DZ47-63", "C4"},
    {"DZ47_63_C5_400_2", Look::Modular, 2, "DZ47-63", "C5"},
    {"DZ47_63_C6", Look::Modular, 2, "DZ47-63", "C6"},
    {"DZ47_63_C8", Look::Modular, 2, "DZ47-63", "C8"},
    {"DZ47_63_C25", Look::Modular, 2, "DZ47-63", "C25"},
    {"DZ47_63_Cx", Look::Modular, 2, "DZ47-63", "C"},
    {"DZ47_63_D6", Look::Modular, 3, "DZ47-63", "D6"},
    {"DZ47_63_D16", Look::Modular, 3, "DZ47-63", "D16"},
    {"DZ47_63_D32", Look::Modular, 3, "DZ47-63", "D32"},
    {"DZ47_63_D25", Look::Modular, 3, "DZ47-63", "D25"},
    {"CT65L_63_C16", Look::Modular, 2, "CT65L-63", "C16"},
    {"CT65L_63_C32", Look::Modular, 2, "CT65L-63", "C32"},
    {"EA33AC", Look::Moulded, 3, "EA33AC", "3P"},
    {"SIEMENS_3VU1340_1ME00", Look::MotorProtector, 3, "3VU1340", "-1ME00", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C1", Look::Modular, 1, "5SJ61", "C1", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C2", Look::Modular, 1, "5SJ61", "C2", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C3", Look::Modular, 1, "5SJ61", "C3", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C4", Look::Modular, 1, "5SJ61", "C4", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C5", Look::Modular, 1, "5SJ61", "C5", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C6", Look::Modular, 1, "5SJ61", "C6", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C7", Look::Modular, 1, "5SJ61", "C7", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C8", Look::Modular, 1, "5SJ61", "C8", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C9", Look::Modular, 1, "5SJ61", "C9", "SIEMENS"},
    {"SIEMENS_5SJ61MCB_C10", Look::Modular, 1, "5SJ61", "C10", "SIEMENS"},
    {"SIEMENS_5SJ62MCB_D6", Look::Modular, 2, "5SJ62", "D6", "SIEMENS"},
    {"SIEMENS_5SJ63MCB_D25", Look::Modular, 3, "5SJ63", "D25", "SIEMENS"},
    {"DZ47_60_C1_1", Look::Modular, 1, "DZ47-60", "C1"},
    {"DZ47_60_C2_1", Look::Modular, 1, "DZ47-60", "C2"},
    {"DZ47_60_C3_1", Look::Modular, 1, "DZ47-60", "C3"},
    {"DZ47_60_C4_1", Look::Modular, 1, "DZ47-60", "C4"},
    {"DZ47_60_C5_1", Look::Modular, 1, "DZ47-60", "C5"},
    {"DZ47_60_C5_2", Look::Modular, 2, "DZ47-60", "C5"},
    {"DZ47_60_C5_3", Look::Modular, 3, "DZ47-60", "C5"},
    {"DZ47_60_C6_1", Look::Modular, 1, "DZ47-60", "C6"},
    {"DZ47_60_C7_1", Look::Modular, 1, "DZ47-60", "C7"},
    {"DZ47_60_C8_1", Look::Modular, 1, "DZ47-60", "C8"},
    {"DZ47_60_C9_1", Look::Modular, 1, "DZ47-60", "C9"},
    {"DZ47_60_C10_1", Look::Modular, 1, "DZ47-60", "C10"},
    {"DZ47_60_C3_3", Look::Modular, 3, "DZ47-60", "C3"},
    {"DZ47_60_C6", Look::Modular, 2, "DZ47-60", "C6"},
    {"DZ47_60_C10_3", Look::Modular, 3, "DZ47-60", "C10"},
    {"DZ47_60_C25_3", Look::Modular, 3, "DZ47-60", "C25"},
    {"DZ47_60_D5_2", Look::Modular, 2, "DZ47-60", "D5"},
    {"DZ47_60_D10", Look::Modular, 3, "DZ47-60", "D10"},
    {"DZ47LE_32_C25", Look::Residual, 2, "DZ47LE-32", "C25"},
    {"DZX4_40_D10_380_3", Look::Modular, 3, "DZX4-40", "D10"},
    {"DZX4_40_D5_220_1", Look::Modular, 1, "DZX4-40", "D5"},
    {"DZ108_20_D0_4", Look::MotorProtector, 3, "DZ108-20", "0.4A"},
    {"DZ108_20_D0_63", Look::MotorProtector, 3, "DZ108-20", "0.63A"},
    {"DZ108_20_3VE1_63_3", Look::MotorProtector, 3, "DZ108-20/3VE1", "6.3A"},
    {"DZ108_20_3VE1_40_3", Look::MotorProtector, 3, "DZ108-20/3VE1", "4A"},
    {"Delixi_CDM1L100M4300_20_4", Look::Moulded, 4, "CDM1L-100M/4300", "20A", "DELIXI"},
    {"Delixi_CDM163M3300_25_3", Look::Moulded, 3, "CDM1-63M/3300", "25A", "DELIXI"},
    {"Delixi_CDM163M3300_32_3", Look::Moulded, 3, "CDM1-63M/3300", "32A", "DELIXI"},
    {"Delixi_CDB6S_D6_3", Look::Modular, 3, "CDB6s", "D6", "DELIXI"},
    {"Delixi_CDB6s_D3_1", Look::Modular, 1, "CDB6s", "D3", "DELIXI"},
    {"Delixi_CDB6s_D6_1", Look::Modular, 1, "CDB6s", "D6", "DELIXI"},
};

const Colour kInk{0.12f, 0.12f, 0.12f}, kSlot{0.10f, 0.10f, 0.11f};
const Colour kGreen{0.10f, 0.62f, 0.22f}, kRed{0.86f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f};
const States kOff = State(1), kOn = State(2);
const std::string kPole = "P B - 380/220/0";

// A text no wider than `width`.
Shape Fitted(double x, double y, const std::string& text, double size, double width, Colour c) {
    return Text(x, y, text, std::min(size, width / (0.6 * double(text.size()))), c);
}

std::string PoleName(int pole, int side) { return std::to_string(pole) + "." + std::to_string(side); }

void AddPoleTerminals(DeviceTable& d, int poles, double x0, double pitch, double y, double w, double h,
                      bool neutralLast = false) {
    for (int k = 1; k <= poles; ++k) {
        const double x = x0 + pitch * (k - 1);
        const bool neutral = neutralLast && k == poles;
        const std::string top = neutral ? "N" : std::to_string(2 * k - 1), bottom = neutral ? "N" : std::to_string(2 * k);
        d.terminals.push_back({PoleName(k, 1), top, x, y, kPole, w, h});
        d.terminals.push_back({PoleName(k, 2), bottom, x, -y, kPole, w, h});
    }
}

// Modular breakers (and the residual-current one with its test button): 18 mm a pole.
DeviceTable Modular(const BreakerRow& row) {
    const bool siemens = std::string(row.maker) == "SIEMENS", residual = row.look == Look::Residual;
    const Colour face = siemens ? Colour{0.80f, 0.81f, 0.82f} : Colour{0.86f, 0.86f, 0.84f};
    const Colour edge{0.55f, 0.55f, 0.53f};
    const Colour lever = siemens ? Colour{0.20f, 0.21f, 0.23f} : Colour{0.33f, 0.35f, 0.42f};
    const Colour ridge{0.58f, 0.60f, 0.66f};
    const int p = row.poles;
    const double half = 9.0 * p;

    DeviceTable d;
    d.folder = std::string("Breaker/") + row.type;
    d.title = "the " + std::to_string(p) + "-pole " + row.model + " " + row.rating + " circuit breaker";
    d.states = {"off", "on"};
    d.outline[0] = -half; d.outline[1] = -48; d.outline[2] = half; d.outline[3] = 48;
    d.housing = siemens ? Colour{0.88f, 0.89f, 0.90f} : Colour{0.94f, 0.94f, 0.92f};
    AddPoleTerminals(d, p, -half + 9, 18, 40, 8, 6, residual);

    // The toggle: one handle bar across all poles; a single pole has a narrow one.
    const double hw = p == 1 ? 5.0 : 9.0 * p - 10.0;
    const std::string volts = p == 1 || residual ? "230V~" : "400V~";
    for (int k = 1; k < p; ++k) {
        d.front.push_back(Line(-half + 18 * k, -47, -half + 18 * k, -29, edge));
        d.front.push_back(Line(-half + 18 * k, 29, -half + 18 * k, 47, edge));
    }
    d.front.push_back(Rect(-half + 1, -28, half - 1, 28, edge));
    d.front.push_back(Rect(-half + 1.6, -27.4, half - 1.6, 27.4, face));
    const std::string maker = row.maker;
    d.front.push_back(Fitted(0, 23, row.model, 3.4, 2 * half - 4, kInk));
    if (p == 1) {
        d.front.push_back(Text(0, -22, row.rating, 4.0, kInk));
        d.front.push_back(Text(0, -26, volts, 2.2, kInk));
    } else {
        d.front.push_back(Text(0, -23, row.rating, 4.6, kInk));
        d.front.push_back(Text(0, -18, volts, 2.4, kInk));
        d.front.push_back(Text(-half + 5.5, 9, "ON", 2.6, kInk));
        d.front.push_back(Text(-half + 5.5, -9, "OFF", 2.6, kInk));
        d.front.push_back(Line(-half + 5.5, 5.5, -half + 5.5, -5.5, kInk));
    }
    if (!maker.empty() && p > 1) d.front.push_back(Fitted(0, 18.5, maker, 2.4, 2 * half - 6, kInk));
    // The toggle in its slot, down (off) or up (on).
    d.front.push_back(Rect(-hw, -14, hw, 14, kSlot));
    d.front.push_back(Rect(-hw + 1, -12.5, hw - 1, -1, lever, kOff));
    d.front.push_back(Line(-hw + 2, -11, hw - 2, -11, ridge, 2, kOff));
    d.front.push_back(Line(-hw + 2, -8, hw - 2, -8, ridge, 1, kOff));
    d.front.push_back(Rect(-hw + 1, 1, hw - 1, 12.5, lever, kOn));
    d.front.push_back(Line(-hw + 2, 11, hw - 2, 11, ridge, 2, kOn));
    d.front.push_back(Line(-hw + 2, 8, hw - 2, 8, ridge, 1, kOn));
    // The contact position window: beside the toggle, below it on a single pole.
    double w[4] = {hw + 1.5, -3.5, hw + 7, 3.5};
    if (p == 1) { w[0] = -3; w[1] = -18; w[2] = 3; w[3] = -14.6; }
    d.front.push_back(Rect(w[0], w[1], w[2], w[3], kSlot));
    d.front.push_back(Rect(w[0] + 0.7, w[1] + 0.7, w[2] - 0.7, w[3] - 0.7, kGreen, kOff));
    d.front.push_back(Rect(w[0] + 0.7, w[1] + 0.7, w[2] - 0.7, w[3] - 0.7, kRed, kOn));
    if (residual) {
        // The test button of the residual-current release.
        d.front.push_back(Disc(-half + 5.5, -20, 2.8, {0.95f, 0.80f, 0.10f}));
        d.front.push_back(Text(-half + 5.5, -20, "T", 2.6, kInk));
        d.front.push_back(Text(half - 5.5, -20, "30mA", 2.0, kInk));
    }
    return d;
}

// Moulded-case breakers: a dark case, large clamps, the handle in the middle.
DeviceTable Moulded(const BreakerRow& row) {
    const int p = row.poles;
    const double pitch = 24, half = pitch * p / 2 + 4;
    const Colour raised{0.24f, 0.25f, 0.27f}, edge{0.45f, 0.46f, 0.48f}, handle{0.90f, 0.90f, 0.88f};

    DeviceTable d;
    d.folder = std::string("Breaker/") + row.type;
    d.title = "the " + std::to_string(p) + "-pole " + row.model + " " + row.rating + " moulded-case circuit breaker";
    d.states = {"off", "on"};
    d.outline[0] = -half; d.outline[1] = -66; d.outline[2] = half; d.outline[3] = 66;
    d.housing = {0.16f, 0.17f, 0.18f};
    d.marking = kWhite;
    d.markingSize = 3.6;
    AddPoleTerminals(d, p, -pitch * (p - 1) / 2, pitch, 56, 12, 8);
    d.front = {
        Rect(-half + 3, -44, half - 3, 44, edge), Rect(-half + 3.6, -43.4, half - 3.6, 43.4, raised),
        Fitted(0, 36, row.model, 4.0, 2 * half - 10, kWhite), Text(0, -36, row.rating, 5.0, kWhite),
        Text(0, 19, "ON", 3.0, kWhite), Text(0, -19, "OFF", 3.0, kWhite),
        Rect(-9, -15, 9, 15, kSlot),
        // The handle, thrown up (on) or down (off), and the trip window.
        Rect(-6.5, 2, 6.5, 13.5, handle, kOn), Line(-5, 11, 5, 11, edge, 2, kOn),
        Rect(-6.5, -13.5, 6.5, -2, handle, kOff), Line(-5, -11, 5, -11, edge, 2, kOff),
        Rect(-half + 8, -26, -half + 18, -20, kSlot),
        Rect(-half + 8.6, -25.4, -half + 17.4, -20.6, kRed, kOn), Rect(-half + 8.6, -25.4, -half + 17.4, -20.6, kGreen, kOff),
    };
    if (*row.maker) d.front.push_back(Fitted(0, 28, row.maker, 3.0, 2 * half - 10, kWhite));
    return d;
}

// Motor protection breakers: the start button (green, I) and the stop button (red, O), a flag
// window and the current range. SIEMENS_3VU1340_1ME00 carries an auxiliary block with 13-14
// (open while off) and 21-22 (closed while off) as poles 4 and 5.
DeviceTable MotorProtector(const BreakerRow& row) {
    const bool auxiliary = std::string(row.type) == "SIEMENS_3VU1340_1ME00";
    const double half = 24, aux = auxiliary ? 18 : 0;
    const Colour face{0.78f, 0.79f, 0.80f}, edge{0.50f, 0.51f, 0.53f}, dark{0.30f, 0.31f, 0.33f};

    DeviceTable d;
    d.folder = std::string("Breaker/") + row.type;
    d.title = std::string("the ") + row.model + " " + row.rating + " motor protection breaker" +
              (auxiliary ? " with its auxiliary contacts 13-14 and 21-22" : "");
    d.states = {"off", "on"};
    d.outline[0] = -half; d.outline[1] = -48; d.outline[2] = half + aux; d.outline[3] = 48;
    d.housing = {0.86f, 0.87f, 0.88f};
    AddPoleTerminals(d, 3, -14, 14, 40, 8, 6);
    if (auxiliary) {
        d.terminals.push_back({"4.1", "13", half + 9, 22, kPole, 6, 0});
        d.terminals.push_back({"4.2", "14", half + 9, 8, kPole, 6, 0});
        d.terminals.push_back({"5.1", "21", half + 9, -8, kPole, 6, 0});
        d.terminals.push_back({"5.2", "22", half + 9, -22, kPole, 6, 0});
    }
    d.front = {
        Rect(-half + 1.5, -30, half - 1.5, 30, edge), Rect(-half + 2.1, -29.4, half - 2.1, 29.4, face),
        Fitted(0, 25, row.model, 3.2, 2 * half - 6, kInk), Text(0, -25, row.rating, 3.2, kInk),
        // The flag window above the buttons: O green off, I red on.
        Rect(-7, 10, 7, 19, kSlot), Rect(-6.3, 10.7, 6.3, 18.3, kGreen, kOff), Rect(-6.3, 10.7, 6.3, 18.3, kRed, kOn),
        Text(0, 14.5, "O", 4.0, kWhite, kOff), Text(0, 14.5, "I", 4.0, kWhite, kOn),
        Text(-10, -17, "I", 3.0, kInk), Text(10, -17, "O", 3.0, kInk),
        // The start button stands out while off and is pushed in while on.
        Disc(-10, -4, 7, dark), Disc(10, -4, 7, dark),
        Disc(-10, -4, 5.8, {0.12f, 0.70f, 0.26f}, kOff), Disc(-10, -4, 4.8, {0.06f, 0.40f, 0.14f}, kOn),
        Disc(10, -4, 5.8, {0.88f, 0.14f, 0.12f}),
    };
    if (*row.maker) d.front.push_back(Fitted(0, 21, row.maker, 2.6, 2 * half - 6, kInk));
    if (auxiliary) {
        d.front.push_back(Rect(half + 1, -30, half + aux - 1, 30, edge));
        d.front.push_back(Rect(half + 1.6, -29.4, half + aux - 1.6, 29.4, face));
        d.front.push_back(Text(half + 9, 0, "NO NC", 1.8, kInk));
    }
    return d;
}

}  // namespace

void AddBreakers(std::vector<DeviceTable>& tables) {
    for (const BreakerRow& row : kRows) {
        switch (row.look) {
            case Look::Modular:
            case Look::Residual: tables.push_back(Modular(row)); break;
            case Look::Moulded: tables.push_back(Moulded(row)); break;
            case Look::MotorProtector: tables.push_back(MotorProtector(row)); break;
        }
    }

    // The RS232 box: a D-sub socket and a screw terminal for each line that the lab wires.
    const Colour metal{0.74f, 0.75f, 0.77f}, shell{0.55f, 0.56f, 0.58f}, pin{0.85f, 0.72f, 0.30f};
    DeviceTable d;
    d.folder = "IO/RS232";
    d.title = "the RS232 connector box: a 9-pin socket on screw terminals";
    d.states = {"idle"};
    d.outline[0] = -30; d.outline[1] = -24; d.outline[2] = 30; d.outline[3] = 24;
    d.housing = {0.30f, 0.31f, 0.33f};
    d.marking = kWhite;
    d.markingSize = 2.6;
    const char* lines[] = {"RXD", "TXD", "DTR", "GND", "RTS", "CTS"};
    for (int i = 0; i < 6; ++i) d.terminals.push_back({lines[i], lines[i], -25 + 10.0 * i, -17, "B B - -", 6, 5, Side::Above});
    d.front = {
        Text(0, 19, "RS232", 3.2, kWhite),
        Quad(-17, 13, 17, 13, 14, -1, -14, -1, shell),
        Quad(-15, 11.5, 15, 11.5, 12.5, 0.5, -12.5, 0.5, {0.12f, 0.12f, 0.13f}),
    };
    for (int i = 0; i < 5; ++i) d.front.push_back(Disc(-10 + 5.0 * i, 8.5, 1.1, pin));
    for (int i = 0; i < 4; ++i) d.front.push_back(Disc(-7.5 + 5.0 * i, 3.5, 1.1, pin));
    d.front.push_back(Disc(-23, 6, 2.4, metal));
    d.front.push_back(Disc(23, 6, 2.4, metal));
    tables.push_back(d);
}

}  // namespace components
