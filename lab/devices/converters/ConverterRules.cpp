/*
 * Applies the supply, input, run-permission and output rules to the sockets and parameter tables
 * it is given. The functions keep no state of their own: most return a verdict or a number, while
 * CheckThreePhasePairs marks the element, DriveOutput acts on a socket, and the group functions
 * move four tables from and to an ini section. Indices passed to GetRawValue and GetScaledValue
 * count from 0, so index 8 of the CN table is Cn-09.
 */
#include "lab/devices/converters/ConverterRules.h"

#include "lab/core/LibElem.h"
#include "lab/devices/params/ConverterParamStorage.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>
#include <strings.h>
#include <vector>

namespace converter_rules {

namespace {

// The 0.0001 slack lets a marker that came out slightly high through rounding still count as no
// value.
bool IsNone(double v) { return v <= CEDeviceLinkSocket::kNoValue || std::fabs(v - CEDeviceLinkSocket::kNoValue) < 0.0001; }

}  // namespace

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

CEDeviceLinkSocket* FindNamed(const CLibElem& e, const char* name) {
    for (CEDeviceLinkSocket* s : e.GetSockets())
        if (SameName(s->GetNameRef(), name)) return s;
    return nullptr;
}

bool ThreePhaseFed(const CEDeviceLinkSocket* a, const CEDeviceLinkSocket* b, const CEDeviceLinkSocket* c, double tolerance,
                   double* first) {
    if (!a || !b || !c) return false;
    std::string tag[3];
    double v[3] = {-1, -1, -1};
    const CEDeviceLinkSocket* s[3] = {a, b, c};
    // A terminal that cannot be read gets -1 and an empty tag. Two such terminals fail on their
    // equal tags; a single one beside 220 V is 221 away and fails at a tolerance of 10.
    for (int i = 0; i < 3; ++i)
        if (!s[i]->GetValue(tag[i], v[i])) v[i] = -1, tag[i].clear();
    // Written before the comparison, so the caller gets the level even when the result is false,
    // though not when a terminal is null.
    if (first) *first = v[0];
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(v[i] - v[j]) > tolerance || strcasecmp(tag[i].c_str(), tag[j].c_str()) == 0) return false;
    return v[0] >= 0.0;
}

bool Is220Or380(double v) { return v >= 0.0 && (std::fabs(v - 220.0) < 10.0 || std::fabs(v - 380.0) < 20.0); }

void CheckThreePhasePairs(CLibElem& e) {
    std::vector<const CEDeviceLinkSocket*> partners;
    for (const tag_SourcePair& p : e.GetSourcePairs()) {
        if (!p.source || !p.source->IsLinkState0() || !p.source->IsSignalKind0or1() || !p.partner) continue;
        partners.push_back(p.partner);
        if (partners.size() == 3) break;
    }
    if (partners.size() == 3 && partners[0] != partners[1] && partners[0] != partners[2] && partners[1] != partners[2]) return;
    e.SetDevLinks(e.GetDevLinkA(), 0);
}

double AnalogInput(const CLibElem& e) {
    const CEDeviceLinkSocket *gnd1 = nullptr, *gnd2 = nullptr, *vin = nullptr;
    int found = 0;
    for (const CEDeviceLinkSocket* s : e.GetSockets()) {
        const std::string& name = s->GetNameRef();
        if (!gnd1 && SameName(name, "GND1")) gnd1 = s, ++found;
        else if (!gnd2 && SameName(name, "GND2")) gnd2 = s, ++found;
        else if (!vin && SameName(name, "VIN")) vin = s, ++found;
        if (found == 3) break;
    }
    if (!vin || IsNone(vin->GetRatedValue())) return 0.0;
    const bool has1 = gnd1 && !IsNone(gnd1->GetRatedValue()), has2 = gnd2 && !IsNone(gnd2->GetRatedValue());
    // With GND1 carrying 2, GND2 without a value and VIN at 9, the result is 7.
    if (has1 == has2) return 0.0;
    return std::fabs((has1 ? gnd1 : gnd2)->GetRatedValue() - vin->GetRatedValue());
}

int RunSource(const ConverterParamTable& sn) {
    const int a = sn.GetRawValue(4), b = sn.GetRawValue(5);
    if (a == 0 && b == 0) return 1;
    if (a == 1 && b == 1) return -1;
    return 0;
}

bool TablesPermitRun(const ConverterParamTable& bn, const ConverterParamTable& cn) {
    // Takes the parameter number counted from 1 and drops the fraction: 1.5 and 1.2 both count as
    // 1 and fail a strict comparison.
    auto c = [&cn](int n) { return int(cn.GetScaledValue(n - 1)); };
    return cn.GetRawValue(8) == 90 && bn.GetRawValue(1) == 30 && c(4) <= c(2) && c(5) < c(4) && c(7) < c(5) && c(6) < c(3) &&
           c(8) < c(6);
}

bool MotorParamsFit(const ConverterParamTable& bn, const ConverterParamTable& cn) {
    return cn.GetRawValue(9) == 30 && bn.GetScaledValue(11) >= 0.5;
}

int DriveOutput(const CLibElem& e, CEDeviceLinkSocket* s, bool live) {
    if (!s->IsLinkState1()) return s->IsSignalKind4() ? s->Initialize() : 0;
    if (!e.IsWorking()) {
        s->Reset(0);
        return 0;
    }
    if (s->IsSignalKind2or3() || live) return s->Initialize();
    // A power output that is not live is reset only when MatchesExpected holds; otherwise it is
    // left as it stands.
    if (s->MatchesExpected()) s->Reset(0);
    return 0;
}

bool IsSupplyOrRunInput(const CEDeviceLinkSocket* s) {
    if (!s || !s->IsLinkState0()) return false;
    for (const char* name : {"R/L1", "S/L2", "T/L3", "24VG", "VIN"})
        if (SameName(s->GetNameRef(), name)) return true;
    return false;
}

void LoadGroups(ConverterParamTable (&tables)[4], const std::string& section, CIniFile& file) {
    const char* const prefixes[] = {"AN", "BN", "CN", "SN"};
    for (int g = 0; g < 4; ++g) {
        // Loading goes into a copy, so a group that fails partway cannot leave a half-read table
        // behind.
        ConverterParamTable read = tables[g];
        if (LoadConverterParamValues(read, section, prefixes[g], file) == ParamLoad::Loaded) tables[g] = read;
    }
}

void SaveGroups(const ConverterParamTable (&tables)[4], const std::string& section, CIniFile& file) {
    const char* const prefixes[] = {"AN", "BN", "CN", "SN"};
    for (int g = 0; g < 4; ++g) SaveConverterParamValues(tables[g], section, prefixes[g], file);
}

}  // namespace converter_rules
