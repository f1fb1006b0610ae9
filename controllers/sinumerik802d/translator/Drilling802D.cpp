#include "controllers/sinumerik802d/translator/Drilling802D.h"

#include "nc/NcTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace drilling802d {

namespace {

constexpr const char* kSection = "COMMAND802DM";

// A value the call gives: empty places (1e11) and the missing fifth value of CYCLE81 are above.
bool Given(double v) { return v <= 100000; }
bool Near(double v, double to) { return std::fabs(v - to) <= 1e-6; }

// The refusal: the output list (refresh 1, level 1) and a message box.
int Refuse(const std::string& text) {
    AddOutputError(text, 1, 1);
    kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONERROR);
    return 0;
}
// The refusals whose text names the call's line.
int RefuseAtLine(const char* key, const Block& call) {
    return Refuse(kt::FormatText(NcText(kSection, key), {call.m_lineIndex + 1}));
}

// A dwell of the seconds given, 1 to 10 of them: five points a second.
int DwellPoints(double seconds) {
    const double t = !Given(seconds) || !(seconds >= 1) ? 1 : std::min(seconds, 10.0);
    return int(5 * t);
}

// SDAC, SDIR and SDR codes: 3 clockwise, 4 counter-clockwise, 5 stopped; -1 for any other.
int SpindleOfCode(double code) {
    if (Near(code, 3)) return 1;
    if (Near(code, 4)) return 2;
    if (Near(code, 5)) return 0;
    return -1;
}

// What every cycle reads first: the planes, the depth and the hole, with the common checks.
class Hole {
public:
    Hole(const Block& call, const char* cycle)
        : m_call(call), m_cycle(cycle), RTP(call.m_cycleParams[0]), RFP(call.m_cycleParams[1]),
          SDIS(call.m_cycleParams[2]), DP(call.m_cycleParams[3]), DPR(call.m_cycleParams[4]) {}
    // 1 when RTP, RFP (and SDIS where it is needed) and a depth are given, and DP and DPR agree.
    int Check(bool needSafety) const { return CheckGiven(needSafety) && CheckDepths(); }
    int CheckGiven(bool needSafety) const {
        if (!Given(RTP) || !Given(RFP) || (needSafety && !SafetyGiven())) return Refuse(Key("LACKMILLPARAM"));
        if (!Given(DP) && !DepthGiven()) return Refuse(Key("LACKDEPTHPARAM"));
        return 1;
    }
    int CheckDepths() const {
        if (Given(DP) && DepthGiven() && std::fabs(DP - RFP + std::fabs(DPR)) > 1e-6) return Refuse(Key("DEPTHERR"));
        return 1;
    }
    bool SafetyGiven() const { return std::fabs(SDIS) <= 100000; }
    bool DepthGiven() const { return std::fabs(DPR) <= 100000; }
    double Safety() const { return SafetyGiven() ? std::fabs(SDIS) : 0; }
    double Zs() const { return RFP + Safety(); }
    double Zd() const { return DepthGiven() ? RFP - std::fabs(DPR) : DP; }
    double Param(int i) const { return i < Block::kMaxCycleParams ? m_call.m_cycleParams[i] : Block::kEmptyParam; }
    std::string Key(const char* what) const { return std::string(m_cycle) + what; }
    int Refuse(const std::string& key) const { return drilling802d::Refuse(NcText(kSection, key.c_str())); }

    // Points at the hole: the start as the tool stands, the others at a plane.
    void Start(Points& out, int spindle = -1) const {
        out.Add(1, m_call.m_endX, m_call.m_endY, m_call.m_endZ, 0, spindle);
    }
    void At(Points& out, int times, double plane, int motion, int spindle = -1) const {
        out.Add(times, m_call.m_endX, m_call.m_endY, m_call.GetOriginZ() + plane, motion, spindle);
    }

    const Block& m_call;
    const char* m_cycle;
    const double RTP, RFP, SDIS, DP, DPR;
};

// The thread lead check of the tapping cycles: with a size its table lead must match a lead
// given (a lead of 4.0 takes any); without a size a lead must be given.
bool ThreadLeadFits(double mpit, double pit) {
    if (!Given(mpit)) return Given(pit);
    const double p = PitchOfSize(mpit);
    return p == 4.0 || !Given(pit) || std::fabs(pit - p) <= 1e-6;
}

bool StopAngleFits(double poss) { return !Given(poss) || (poss >= -0.001 && poss <= 359.999); }

// Drilling to depth and back, with n points at the depth.
int DrillOnce(const Hole& h, Points& out, int atDepth) {
    h.Start(out);
    h.At(out, 5, h.Zs(), 0);
    h.At(out, 1, h.RFP, 0);
    h.At(out, atDepth, h.Zd(), 1);
    h.At(out, 1, h.RTP, 0);
    return 1;
}

}  // namespace

void Points::Add(int times, double x, double y, double z, int motion, int spindle) {
    for (int i = 0; i < times && !full; ++i) {
        if (list.size() >= room) {
            full = true;
            return;
        }
        list.push_back({x, y, z, motion, spindle});
    }
}

double PitchOfSize(double mpit) {
    static const double kTable[][2] = {{0, 0.0001}, {2, 0.4},   {3, 0.5},    {3.5, 0.6}, {4, 0.7},  {4.5, 0.75},
                                       {5, 0.8},    {6, 1.0},   {7, 1.125},  {8, 1.25},  {10, 1.5}, {12, 1.75},
                                       {14, 1.875}, {16, 2.0},  {20, 2.5},   {22, 2.75}, {24, 3.0}, {27, 3.0},
                                       {30, 3.5},   {33, 3.5},  {36, 4.0},   {39, 4.0},  {42, 4.5}, {45, 4.5},
                                       {48, 5.0},   {52, 5.0},  {56, 6.0},   {60, 6.0}};
    for (const auto& row : kTable)
        if (Near(mpit, row[0])) return row[1];
    return 4.0;
}

int Cycle81(const Block& call, Points& out) {
    const Hole h(call, "CYC81");
    if (!h.Check(false)) return 0;
    return DrillOnce(h, out, 1);
}

int Cycle82(const Block& call, Points& out) {
    const Hole h(call, "CYC82");
    if (!h.Check(true)) return 0;
    return DrillOnce(h, out, DwellPoints(h.Param(5)));
}

int Cycle89(const Block& call, Points& out) {
    const Hole h(call, "CYC89");
    if (!h.Check(true)) return 0;
    h.Start(out);
    h.At(out, 5, h.Zs(), 0);
    h.At(out, 5, h.Zd(), 1);
    h.At(out, DwellPoints(h.Param(5)), h.Zd(), 1);
    // Out of the bore at feed to the safety plane, then at rapid.
    h.At(out, 1, h.Zs(), 1);
    h.At(out, 6, h.RTP, 0);
    return 1;
}

int Cycle85(const Block& call, Points& out) {
    const Hole h(call, "CYC85");
    const double FFR = h.Param(6), RFF = h.Param(7);
    if (std::fabs(FFR) < 1e-6) return h.Refuse("CYC85FFRERR");
    if (!(RFF >= 1e-6)) return h.Refuse("CYC85RFFERR");
    if (!h.Check(true)) return 0;
    h.Start(out);
    h.At(out, 5, h.Zs(), 0);
    h.At(out, DwellPoints(h.Param(5)), h.Zd(), 1);
    h.At(out, 1, h.Zs(), 1);
    h.At(out, 1, h.RTP, 0);
    return 1;
}

int Cycle84(Block& call, Points& out) {
    const Hole h(call, "CYC84");
    const double DTB = h.Param(5), MPIT = h.Param(7), PIT = h.Param(8), POSS = h.Param(9);
    const int after = SpindleOfCode(h.Param(6));
    if (after < 0) return h.Refuse("CYC84SDACDIRERR");
    if (!ThreadLeadFits(MPIT, PIT)) return RefuseAtLine("CYC84THREADLEADERR", call);
    if (!StopAngleFits(POSS)) return h.Refuse("CYC84POSSERR");
    if (!h.Check(true)) return 0;
    const int S = call.m_spindleState;
    // In clockwise, out counter-clockwise, then the spindle as SDAC asks.
    h.Start(out, S);
    h.At(out, 5, h.Zs(), 0, S);
    h.At(out, DwellPoints(DTB), h.Zd(), 1, 1);
    h.At(out, 5, h.Zs(), 1, 2);
    h.At(out, 1, h.RTP, 0, 2);
    h.At(out, 5, h.RTP, 0, after);
    if (!out.full) call.m_spindleState = uint8_t(after);
    return 1;
}

int Cycle840(Block& call, Points& out) {
    const Hole h(call, "CYC840");
    const double DTB = h.Param(5), SDR = h.Param(6), ENC = h.Param(8), MPIT = h.Param(9), PIT = h.Param(10);
    const int S = call.m_spindleState;
    int back = -1;
    if (Near(SDR, 0)) back = S == 0 ? 0 : 3 - S;
    else if (Near(SDR, 3) || Near(SDR, 4)) back = SpindleOfCode(SDR);
    if (back < 0) return h.Refuse("CYC840SDRDIRERR");
    const int after = SpindleOfCode(h.Param(7));
    if (after < 0) return h.Refuse("CYC840SDACDIRERR");
    if (!Near(ENC, 0) && !Near(ENC, 1)) return h.Refuse("CYC840ENCERR");
    if (!ThreadLeadFits(MPIT, PIT)) return RefuseAtLine("CYC840THREADLEADER", call);
    if (!h.Check(true)) return 0;
    h.Start(out, S);
    h.At(out, 5, h.Zs(), 0, S);
    h.At(out, DwellPoints(DTB), h.Zd(), 1, S);
    h.At(out, 5, h.Zs(), 1, back);
    h.At(out, 1, h.RTP, 0, back);
    h.At(out, 5, h.RTP, 0, after);
    if (!out.full) call.m_spindleState = uint8_t(after);
    return 1;
}

int Cycle86(const Block& call, Points& out) {
    const Hole h(call, "CYC86");
    const int turning = SpindleOfCode(h.Param(6));
    if (turning != 1 && turning != 2) return h.Refuse("CYC86SDIRERR");
    if (!StopAngleFits(h.Param(10))) return h.Refuse("CYC86POSSERR");
    if (!h.Check(true)) return 0;
    // A retraction path not given is no retraction along that axis.
    const auto path = [&h](int i) { return Given(h.Param(i)) ? h.Param(i) : 0.0; };
    const double RPA = path(7), RPO = path(8), RPAP = path(9);
    const int S = call.m_spindleState;
    h.Start(out, S);
    h.At(out, 5, h.Zs(), 0, S);
    h.At(out, DwellPoints(h.Param(5)), h.Zd(), 1, turning);
    const double x = call.m_endX + RPA, y = call.m_endY + RPO, z0 = call.GetOriginZ();
    out.Add(5, x, y, z0 + h.Zd() + RPAP, 0, 0);
    out.Add(1, x, y, z0 + h.RTP, 0, 0);
    out.Add(1, x, y, z0 + h.RTP, 0, S);
    return 1;
}

int Cycle87(const Block& call, Points& out) {
    const Hole h(call, "CYC87");
    const int turning = SpindleOfCode(h.Param(5));
    if (turning != 1 && turning != 2) return h.Refuse("CYC87SDIRERR");
    if (!h.Check(true)) return 0;
    const int S = call.m_spindleState;
    h.Start(out, S);
    h.At(out, 5, h.Zs(), 0, S);
    h.At(out, 5, h.Zd(), 1, S);
    h.At(out, 5, h.RTP, 0, 0);
    h.At(out, 1, h.RTP, 0, S);
    return 1;
}

int Cycle88(const Block& call, Points& out) {
    const Hole h(call, "CYC88");
    const int turning = SpindleOfCode(h.Param(6));
    if (turning != 1 && turning != 2) return h.Refuse("CYC88SDIRERR");
    if (!h.Check(true)) return 0;
    const int S = call.m_spindleState;
    h.Start(out, S);
    h.At(out, 5, h.Zs(), 0, S);
    h.At(out, 5, h.Zd(), 1, S);
    h.At(out, DwellPoints(h.Param(5)), h.Zd(), 1, turning);
    h.At(out, 5, h.RTP, 0, 0);
    h.At(out, 1, h.RTP, 0, S);
    return 1;
}

int Cycle83(const Block& call, Points& out) {
    const Hole h(call, "CYC83");
    double FDEP = h.Param(5), FDPR = h.Param(6);
    const double DAM = std::fabs(h.Param(7)), VARI = h.Param(11);
    if (!Near(VARI, 0) && !Near(VARI, 1)) return RefuseAtLine("CYC83VARIERR", call);
    if (!h.CheckGiven(true)) return 0;
    if (!Given(FDEP) && !Given(FDPR)) return h.Refuse("CYC83LACKDEPTH1PARAM");
    if (!h.CheckDepths()) return 0;
    if (Given(FDEP) && Given(FDPR) && std::fabs(FDEP - h.RFP + std::fabs(FDPR)) > 1e-6)
        return h.Refuse("CYC83DEPTH1ERR");
    double DP = h.DP;
    if (!Given(DP)) DP = h.RFP - std::fabs(h.DPR);
    if (!Given(FDEP)) FDEP = h.RFP - std::fabs(FDPR);
    if (FDEP < DP - 1e-6) return h.Refuse("CYC83DEPTH1DEPTHMATCH");
    // A first infeed that goes nowhere, with no degression to shorten it, never reaches DP.
    if (!(h.RFP - FDEP > 0) && DAM < 1e-6) return h.Refuse("CYC83INFEEDERR");
    const int NB = DwellPoints(h.Param(8)), NS = DwellPoints(h.Param(9));
    const bool removal = Near(VARI, 1);
    const double lift = removal ? h.Safety() : 1;
    // Down to the first depth, then out: a short lift (chip breaking) or out to the safety
    // plane and back above the depth (chip removal).
    const auto step = [&](double depth) {
        h.At(out, NB, depth, 1);
        if (removal) h.At(out, NS, h.Zs(), 0);
        h.At(out, 5, depth + lift, removal ? 0 : 1);
    };
    h.Start(out);
    h.At(out, 5, h.Zs(), 0);
    h.At(out, 1, h.RFP, 1);
    h.At(out, 5, FDEP, 1);
    h.At(out, NB, FDEP, 1);
    if (removal) h.At(out, NS, h.Zs(), 0);
    h.At(out, 5, FDEP + lift, removal ? 0 : 1);
    double remaining = h.RFP - h.Zd(), infeed = h.RFP - FDEP, depth = FDEP;
    while (!out.full) {
        remaining -= infeed;
        const double next = std::max(infeed - DAM, DAM);
        if (!(remaining > next)) break;
        depth -= next;
        step(depth);
        infeed = next;
    }
    h.At(out, NS, DP, 1);
    h.At(out, 1, h.RTP, 0);
    return 1;
}

int Run(Block& call, Points& out) {
    switch (call.m_cycleCode) {
    case 81: return Cycle81(call, out);
    case 82: return Cycle82(call, out);
    case 83: return Cycle83(call, out);
    case 84: return Cycle84(call, out);
    case 840: return Cycle840(call, out);
    case 85: return Cycle85(call, out);
    case 86: return Cycle86(call, out);
    case 87: return Cycle87(call, out);
    case 88: return Cycle88(call, out);
    case 89: return Cycle89(call, out);
    default: return -1;
    }
}

}  // namespace drilling802d
