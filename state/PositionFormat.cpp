/*
 * Turns raw axis values into the position texts of four display sets. GetAxisPositionInputs
 * gathers the inputs from the registered provider or else from the program state and milling
 * document, ComputeAxisPositions applies the rules of the machine kind, and FormatLengthIn
 * converts and rounds. Lengths stay in millimetres until that last step. The computation itself
 * uses nothing but its arguments, so it can be called with hand-made inputs.
 */
#include "state/PositionFormat.h"

#include "common/AppGlobals.h"
#include "platform/TextFormat.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <cmath>
#include <mutex>

namespace {

constexpr double kInchPerMm = 0.0393700787;

// Guards g_provider alone; the provider itself runs outside this lock.
std::mutex g_providerMutex;
AxisPositionProvider g_provider;

bool IsSiemens(int kind) { return kind >= 1 && kind <= 3; }
bool IsLathe(int kind) { return kind == 4 || kind == 5 || kind == 8; }
bool IsMill(int kind) { return kind == 6 || kind == 7; }

// Fields whose source does not exist keep the value they came with, so callers should pass a
// freshly made object.
void DefaultInputs(AxisPositionInputs& in) {
    in.machineKind = GetCurrentMachineKind();
    if (const CStateParams* state = g_pStateParams) {
        in.unitMode = state->m_unitSystem;
        in.tool = state->m_currentTool.load();
        // One call supplies all the position fields below, so they are derived from the same set
        // of values.
        StatePositions pos = state->GetPositions();
        in.P = {pos.machine[0], pos.machine[1], pos.machine[2]};
        in.Q = in.P;
        // The difference between machine and absolute position: machine 50 and absolute 20 give
        // 30, and subtracting that from P later restores the 20.
        in.O = {pos.machine[0] - pos.absolute[0], pos.machine[1] - pos.absolute[1], pos.machine[2] - pos.absolute[2]};
        in.S = {pos.relative[0], pos.relative[1], pos.relative[2]};
        // R equals S here, so distance to go shows zero unless a provider supplies other values.
        in.R = in.S;
        in.L = {pos.latheOrigin[0], pos.latheOrigin[1], pos.latheOrigin[2]};
        const FanucOffsetTables& t = state->m_fanucOffsets;
        // Bounded by both table sizes, so neither array is overrun if one of them changes.
        for (int i = 0; i < AxisPositionInputs::kTools && i < FanucOffsetTables::kCount; ++i) {
            in.firstGeometry[i] = t.xGeometry[i];
            in.firstWear[i] = t.xWear[i];
            in.secondGeometry[i] = t.zGeometry[i];
            in.secondWear[i] = t.zWear[i];
        }
    }
    if (const IMillingDocument* doc = GetMillingDocument()) {
        in.W = {doc->GetWorkX(), doc->GetWorkY(), doc->GetWorkZ()};
        double zero[3] = {0.0, 0.0, 0.0};
        doc->GetMachineZero(zero);
        in.M = {zero[0], zero[1], zero[2]};
    }
}

void FormatSet(PositionSet set, std::string& x, std::string& y, std::string& z) {
    // Fetched once, so the three axes and the unit come from the same inputs.
    AxisPositionInputs in = GetAxisPositionInputs();
    AxisPositionInputs::Xyz v = ComputeAxisPositions(in, set);
    x = FormatLengthIn(v.x, in.unitMode);
    y = FormatLengthIn(v.y, in.unitMode);
    z = FormatLengthIn(v.z, in.unitMode);
}

}  // namespace

// Geometry plus wear for one tool; a number outside the table counts as no offset.
double AxisPositionInputs::TX(int t) const {
    return t >= 0 && t < kTools ? firstGeometry[size_t(t)] + firstWear[size_t(t)] : 0.0;
}

double AxisPositionInputs::TZ(int t) const {
    return t >= 0 && t < kTools ? secondGeometry[size_t(t)] + secondWear[size_t(t)] : 0.0;
}

std::string FormatLengthIn(double length, int unitMode) {
    if (unitMode != 0) {
        double v = length * kInchPerMm;
        // Compared after conversion, so the limit is in inches: 0.002 mm becomes about 0.00008 and
        // shows as zero.
        if (std::fabs(v) < 0.0001) v = 0.0;
        return kt::FormatText("%9.4f", {v});
    }
    double v = length;
    // Keeps tiny negatives from showing as "-0.000"; anything under 0.001 becomes zero, so 0.0007
    // is not rounded up either.
    if (std::fabs(v) < 0.001) v = 0.0;
    return kt::FormatText("%9.3f", {v});
}

void FormatLength(double length, std::string& out) {
    const CStateParams* state = g_pStateParams;
    // Without program state the length is shown in millimetres.
    out = FormatLengthIn(length, state ? state->m_unitSystem : 0);
}

AxisPositionInputs::Xyz ComputeAxisPositions(const AxisPositionInputs& in, PositionSet set) {
    const int kind = in.machineKind;
    const bool toolHasOffsets = in.tool >= 0 && in.tool < AxisPositionInputs::kTools;
    AxisPositionInputs::Xyz v;
    switch (set) {
    case PositionSet::Absolute:
        if (IsSiemens(kind)) {
            v = {in.P.x - in.W.x, in.P.y - in.W.y, in.P.z - in.W.z};
        } else {
            v = {in.P.x - in.O.x, in.P.y - in.O.y, in.P.z - in.O.z};
            if (IsLathe(kind)) {
                // Lathe x is shown as a diameter. Offsets come off after doubling: P.x 50, O.x 30
                // and an offset of 1.5 give 20, then 40, then 38.5.
                v.x *= 2.0;
                if (toolHasOffsets) {
                    v.x -= in.TX(in.tool);
                    v.z -= in.TZ(in.tool);
                }
            }
        }
        break;
    case PositionSet::Relative:
        if (IsSiemens(kind)) {
            v = {in.P.x - in.M.x, in.P.y - in.M.y, in.P.z - in.M.z};
        } else if (IsLathe(kind)) {
            v = {(in.P.x - in.L.x) * 2.0, in.P.y - in.L.y, in.P.z - in.L.z};
        } else if (IsMill(kind)) {
            v = in.S;
            // On a mill the z correction comes from the tables that correct x on a lathe. Tool 0
            // takes none here, while the lathe branch above does apply entry 0.
            if (in.tool != 0 && toolHasOffsets) v.z -= in.TX(in.tool);
        } else {
            v = {0.0, in.S.y, 0.0};
        }
        break;
    case PositionSet::Machine:
        v = {in.Q.x - in.M.x, in.Q.y - in.M.y, in.Q.z - in.M.z};
        if (IsLathe(kind)) {
            v.x *= 2.0;
            v.y = 0.0;
        } else if (!IsSiemens(kind) && !IsMill(kind)) {
            v.y = 0.0;
        }
        break;
    case PositionSet::DistanceToGo:
        v = {in.R.x - in.S.x, in.R.y - in.S.y, in.R.z - in.S.z};
        // Doubles x for every kind outside the Siemens and mill groups, not just for the lathe
        // kinds.
        if (!IsSiemens(kind) && !IsMill(kind)) v.x *= 2.0;
        break;
    }
    return v;
}

void FormatAxisPositions1(std::string& x, std::string& y, std::string& z) { FormatSet(PositionSet::Absolute, x, y, z); }
void FormatAxisPositions2(std::string& x, std::string& y, std::string& z) { FormatSet(PositionSet::Relative, x, y, z); }
void FormatAxisPositions3(std::string& x, std::string& y, std::string& z) { FormatSet(PositionSet::DistanceToGo, x, y, z); }
void FormatAxisPositions4(std::string& x, std::string& y, std::string& z) { FormatSet(PositionSet::Machine, x, y, z); }

// Lets a provider start from the default values and replace only what it knows better.
void FillDefaultAxisPositionInputs(AxisPositionInputs& in) { DefaultInputs(in); }

void SetAxisPositionProvider(AxisPositionProvider provider) {
    std::lock_guard<std::mutex> lock(g_providerMutex);
    g_provider = std::move(provider);
}

AxisPositionInputs GetAxisPositionInputs() {
    AxisPositionProvider provider;
    {
        std::lock_guard<std::mutex> lock(g_providerMutex);
        // Copied under the lock and called after its release, so a provider may itself call
        // SetAxisPositionProvider without deadlock. A replaced provider can therefore still be
        // running after the replacement, and what it captured must live that long.
        provider = g_provider;
    }
    AxisPositionInputs in;
    if (provider) {
        // The provider starts from an empty object and not from the defaults, so what it leaves
        // alone keeps its initial value.
        provider(in);
    } else {
        DefaultInputs(in);
    }
    return in;
}
