// Contactors (and the SC-N3 of the relay class): the housing with the line terminals on top and the load terminals below (1/L1 to
// 6/T3), the coil terminals A1 and A2 at the top corners, the auxiliary contacts at the sides or
// on the auxiliary block, the nameplate in the middle and the window of the contact carrier. The
// CJX2s show the carrier pulled in (frame 2); the others have one picture whatever their state.
//
// Terminal names are those the contactors' rules read: poles by the third character of
// three-character names, auxiliaries by four-character names with "NO" or "NC"; the markings are
// the device's own (13-14, 21-22, ...), and so are the coil ratings.
#include "tools/pictures/components/ComponentTable.h"

#include <string>
#include <vector>

namespace components {

namespace {

struct Aux {
    const char* name;
    const char* marking;
    double x, y;
    Side side = Side::Auto;
};

struct ContactorRow {
    const char* folder;
    const char* title;
    const char* model;
    const char* rating;
    const char* block;  // the auxiliary block or the contact set ("F4-11", "1NO"), may be empty
    const char* coil;   // the coil's text on the nameplate
    const char* coilDefinition;  // null: no coil terminals (the SC-N3, which the lab keeps pulled in)
    const char* a2;        // the name of the A2 terminal at the top corner
    const char* a2Below;   // the A2 terminal's twin at the bottom corner, or null
    std::vector<Aux> aux;
    Colour housing, band, face, marking;
    bool showsState;
};

const std::string kMain = "P B - 380/220/0", kAux = "P B - 380/220/110/24/0";
const States kIdle = State(1), kPulledIn = State(2);

const Aux kCJX2Aux[] = {{"13NO", "13", -30, 20}, {"14NO", "14", -30, -20}};

// 13-14 and 43-44 NO, 21-22 and 31-32 NC.
const std::vector<Aux> kTwoNOTwoNC = {{"13NO", "13", -30, 20}, {"14NO", "14", -30, -20}, {"21NC", "21", -30, 8},
                                      {"22NC", "22", -30, -8},  {"31NC", "31", 30, 8},    {"32NC", "32", 30, -8},
                                      {"43NO", "43", 30, 20},   {"44NO", "44", 30, -20}};

std::vector<Aux> With(std::initializer_list<Aux> more) {
    std::vector<Aux> all(std::begin(kCJX2Aux), std::end(kCJX2Aux));
    all.insert(all.end(), more);
    return all;
}

const Colour kCJX2Housing{0.80f, 0.81f, 0.83f}, kCJX2Band{0.74f, 0.75f, 0.77f}, kCJX2Face{0.86f, 0.87f, 0.88f};
const Colour kSiemensHousing{0.40f, 0.42f, 0.44f}, kSiemensBand{0.33f, 0.35f, 0.37f}, kSiemensFace{0.48f, 0.50f, 0.52f};
const Colour kDelixiHousing{0.93f, 0.93f, 0.91f}, kDelixiBand{0.84f, 0.84f, 0.82f}, kDelixiFace{0.96f, 0.96f, 0.95f};
const Colour kBlackInk{0.12f, 0.12f, 0.14f}, kWhiteInk{0.95f, 0.95f, 0.95f};

const ContactorRow kRows[] = {
    {"Contactor/CJX2_9_F4", "the CJX2-09 contactor with its F4-11 auxiliary block", "CJX2-0910", "AC-3 9A 380V", "F4-11",
     "coil ~380V", "P I - 380", "AA4", "AB4",
     With({{"53NO", "53", 30, 20}, {"54NO", "54", 30, -20}, {"61NC", "61", -30, 8}, {"62NC", "62", -30, -8}}),
     kCJX2Housing, kCJX2Band, kCJX2Face, kBlackInk, true},
    {"Contactor/CJX2_9_F4_22", "the CJX2-09 contactor with its F4-22 auxiliary block", "CJX2-0910", "AC-3 9A 380V", "F4-22",
     "coil ~380V", "P I - 380", "AA2", "AB2",
     {{"3NO", "13", -30, 20}, {"4NO", "14", -30, -20}, {"53NO", "53", -15, 20, Side::Below},
      {"54NO", "54", -15, -20, Side::Above}, {"61NC", "61", -5, 20, Side::Below}, {"62NC", "62", -5, -20, Side::Above},
      {"71NC", "71", 5, 20, Side::Below}, {"72NC", "72", 5, -20, Side::Above}, {"83NO", "83", 15, 20, Side::Below},
      {"84NO", "84", 15, -20, Side::Above}},
     kCJX2Housing, kCJX2Band, kCJX2Face, kBlackInk, true},
    {"Contactor/T1C10901", "the T1C10901 contactor, one NO and one NC auxiliary contact", "T1C10901", "AC-3 9A 380V", "1NO 1NC",
     "coil ~380/110V", "P I - 380/110", "A2", nullptr,
     {{"13NO", "13", -30, 20}, {"14NO", "14", -30, -20}, {"21NC", "21", 30, 20}, {"22NC", "22", 30, -20}},
     {0.86f, 0.84f, 0.78f}, {0.78f, 0.76f, 0.70f}, {0.92f, 0.91f, 0.87f}, kBlackInk, false},
    {"Contactor/SIEMENS_3TB40", "the SIEMENS 3TB40 contactor, two NO and two NC auxiliary contacts", "3TB40", "AC-3 12A 380V",
     "2NO 2NC", "coil ~220V", "P I - 220", "A2", nullptr,
     kTwoNOTwoNC,
     kSiemensHousing, kSiemensBand, kSiemensFace, kWhiteInk, false},
    {"Contactor/SIEMENS_3TB39", "the SIEMENS 3TB39 contactor, two NO and two NC auxiliary contacts", "3TB39", "AC-3 9A 380V",
     "2NO 2NC", "coil ~220V", "P I - 220", "A2", nullptr,
     kTwoNOTwoNC,
     kSiemensHousing, kSiemensBand, kSiemensFace, kWhiteInk, false},
    {"Contactor/DELIXI_CDC9i_25", "the DELIXI CDC9i-25 contactor, one NO and one NC auxiliary contact", "CDC9i-25",
     "AC-3 25A 380V", "1NO 1NC", "coil ~380/220V", "P I - 380/220", "A2", nullptr,
     {{"13NO", "13", -30, 20}, {"14NO", "14", -30, -20}, {"21NC", "21", 30, 20}, {"22NC", "22", 30, -20}},
     kDelixiHousing, kDelixiBand, kDelixiFace, kBlackInk, false},
    {"Contactor/SIEMENS_3RT5017_1AN21", "the SIEMENS 3RT5017-1AN21 contactor, one NO auxiliary contact", "3RT5017-1AN21",
     "AC-3 9A 380V", "1NO", "coil ~220V", "P I - 220", "A2", nullptr,
     {{"13NO", "13", -30, 20}, {"14NO", "14", -30, -20}}, kSiemensHousing, kSiemensBand, kSiemensFace, kWhiteInk, false},
    {"Contactor/CJX2510", "the CJX2-2510 contactor, one NO auxiliary contact", "CJX2-2510", "AC-3 25A 380V", "1NO",
     "coil ~380/110V", "P I - 380/110", "A2", nullptr, {{"13NO", "13", -30, 20}, {"14NO", "14", -30, -20}}, kCJX2Housing,
     kCJX2Band, kCJX2Face, kBlackInk, false},
    {"Contactor/SIEMENS_3RT5017_1AN20", "the SIEMENS 3RT5017-1AN20 contactor, no auxiliary contact", "3RT5017-1AN20",
     "AC-3 9A 380V", "", "coil ~220V", "P I - 220", "A2", nullptr, {}, kSiemensHousing, kSiemensBand, kSiemensFace, kWhiteInk,
     false},
    {"Contactor/SIEMENS_3RT5017_1AN22", "the SIEMENS 3RT5017-1AN22 contactor, one NC auxiliary contact", "3RT5017-1AN22",
     "AC-3 9A 380V", "1NC", "coil ~220V", "P I - 220", "A2", nullptr, {{"21NC", "21", -30, 20}, {"22NC", "22", -30, -20}},
     kSiemensHousing, kSiemensBand, kSiemensFace, kWhiteInk, false},
    {"Relay/SC_N3", "the SC-N3 contactor, two NO and two NC auxiliary contacts (held pulled in)", "SC-N3",
     "AC-3 32A 380V", "2NO 2NC", "", nullptr, nullptr, nullptr,
     kTwoNOTwoNC,
     {0.30f, 0.32f, 0.34f}, {0.24f, 0.26f, 0.28f}, {0.58f, 0.60f, 0.62f}, kWhiteInk, false},
};

DeviceTable Contactor(const ContactorRow& r) {
    const Colour edge{r.band.r * 0.7f, r.band.g * 0.7f, r.band.b * 0.7f};
    const Colour plate{0.95f, 0.95f, 0.93f}, window{0.18f, 0.18f, 0.20f}, carrier{0.92f, 0.78f, 0.20f};
    DeviceTable d;
    d.folder = r.folder;
    d.title = r.title;
    d.states = r.showsState ? std::vector<std::string>{"released", "pulled in"} : std::vector<std::string>{"idle"};
    d.outline[0] = -37; d.outline[1] = -54; d.outline[2] = 37; d.outline[3] = 54;
    d.housing = r.housing;
    d.marking = r.marking;
    d.markingSize = 3.0;
    if (r.coilDefinition) {
        d.terminals = {{"A1", "A1", -28, 47, r.coilDefinition, 8, 0, Side::Right},
                       {r.a2, "A2", 28, 47, r.coilDefinition, 8, 0, Side::Left}};
        if (r.a2Below) d.terminals.push_back({r.a2Below, "A2", 28, -47, r.coilDefinition, 8, 0, Side::Left});
    }
    const char* poles[3][2] = {{"1L1", "2T1"}, {"3L2", "4T2"}, {"5L3", "6T3"}};
    const char* marks[3][2] = {{"1/L1", "2/T1"}, {"3/L2", "4/T2"}, {"5/L3", "6/T3"}};
    for (int k = 0; k < 3; ++k) {
        d.terminals.push_back({poles[k][0], marks[k][0], -16.0 + 16 * k, 35, kMain, 8});
        d.terminals.push_back({poles[k][1], marks[k][1], -16.0 + 16 * k, -35, kMain, 8});
    }
    for (const Aux& a : r.aux) d.terminals.push_back({a.name, a.marking, a.x, a.y, kAux, 6, 0, a.side});

    // Terminal levels above and below, the auxiliary part between them.
    d.front = {Rect(-36.2, 27, 36.2, 53.2, r.band), Rect(-36.2, -53.2, 36.2, -27, r.band), Rect(-36.2, -27, 36.2, 27, edge),
               Rect(-35.6, -26.4, 35.6, 26.4, r.face), Line(-36.2, 27, 36.2, 27, edge), Line(-36.2, -27, 36.2, -27, edge)};
    // An auxiliary block across the front carries its contacts on its own face.
    const bool frontBlock = r.aux.size() > 4;
    const double plateHalf = frontBlock ? 10.0 : 19.0;
    if (frontBlock) {
        d.front.push_back(Rect(-20, -25, 20, 25, edge));
        d.front.push_back(Rect(-19.4, -24.4, 19.4, 24.4, {r.face.r * 0.94f, r.face.g * 0.94f, r.face.b * 0.94f}));
    }
    d.front.push_back(Rect(-plateHalf, -13, plateHalf, 13, edge));
    d.front.push_back(Rect(-plateHalf + 0.6, -12.4, plateHalf - 0.6, 12.4, plate));
    const double textWidth = 2 * plateHalf - 3;
    auto fitted = [&](double y, const std::string& text, double size) {
        return Text(0, y, text, std::min(size, textWidth / (0.6 * double(text.size()))), kBlackInk);
    };
    d.front.push_back(fitted(9.5, r.model, 3.4));
    d.front.push_back(fitted(5.2, r.rating, 2.4));
    if (*r.block) d.front.push_back(fitted(-6.5, r.block, 2.8));
    if (*r.coil) d.front.push_back(fitted(-10.3, r.coil, 2.2));
    // The contact carrier in its window: up when released, pushed in (down, in shadow) when
    // pulled in.
    d.front.push_back(Rect(-8, -4.5, 8, 3.5, window));
    if (r.showsState) {
        d.front.push_back(Rect(-6, -0.2, 6, 3, carrier, kIdle));
        d.front.push_back(Line(-4, 1.4, 4, 1.4, kBlackInk, 2, kIdle));
        d.front.push_back(Rect(-6, -4, 6, -0.8, {carrier.r * 0.75f, carrier.g * 0.75f, carrier.b * 0.75f}, kPulledIn));
        d.front.push_back(Line(-4, -2.4, 4, -2.4, kBlackInk, 2, kPulledIn));
    } else {
        d.front.push_back(Rect(-6, -0.2, 6, 3, carrier));
        d.front.push_back(Line(-4, 1.4, 4, 1.4, kBlackInk, 2));
    }
    return d;
}

}  // namespace

void AddContactors(std::vector<DeviceTable>& tables) {
    for (const ContactorRow& r : kRows) tables.push_back(Contactor(r));
}

}  // namespace components
