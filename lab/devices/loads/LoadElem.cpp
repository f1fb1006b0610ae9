/*
 * Holds the terminal, supply and link checks that the load devices share, together with the base
 * class's saving. The helpers keep no state of their own: they read the element passed in, and a
 * few change its sockets or link state.
 */
#include "lab/devices/loads/LoadElem.h"

#include "common/IniFile.h"
#include "lab/core/LabShell.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

#include <strings.h>

namespace load_devices {

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The pair can be half filled when this returns false, so its fields count only after true. An
// unreadable input among the first two ends the search; later inputs are not tried in its place.
bool ReadTwoInputs(const CLibElem& e, InputPair& pair) {
    int read = 0;
    for (const Sock* s : e.GetSockets()) {
        if (!s->IsLinkState0()) continue;
        if (!s->GetValue(read == 0 ? pair.sourceA : pair.sourceB, read == 0 ? pair.a : pair.b)) return false;
        if (++read == 2) return true;
    }
    return false;
}

bool IsMainsSupplied(const InputPair& p, bool boundsIncluded) {
    const double a = p.a, b = p.b;
    if (a < 0 || b < 0) return false;
    if (std::fabs(a - b) < kSameLevel) return Within(a, 220, 20) && !SameName(p.sourceA, p.sourceB);
    if ((a > 0 && b > 0) || Within(a, 220, 20) || Within(b, 220, 20)) return false;
    const double off = std::fabs(a + b - 380);
    // With 0 and 350 V the sum is exactly 30 off 380, which passes only when the bounds are
    // included.
    return boundsIncluded ? off <= 30 : off < 30;
}

Sock* InputNamed(const CLibElem& e, const char* name) {
    for (Sock* s : e.GetSockets())
        if (s->IsLinkState0() && SameName(s->GetNameRef(), name)) return s;
    return nullptr;
}

bool IsInputNamed(const Sock* s, std::initializer_list<const char*> names) {
    if (!s || !s->IsLinkState0()) return false;
    for (const char* n : names)
        if (SameName(s->GetNameRef(), n)) return true;
    return false;
}

// The socket must not be null. A faulty device resets it unconditionally, a working one that is
// off only when it matches its expectation.
int DriveOutput(CLibElem& e, Sock* s, bool on) {
    if (!e.IsWorking()) {
        s->Reset(0);
        return 0;
    }
    if (on) return s->Initialize();
    if (s->MatchesExpected()) s->Reset(0);
    return 0;
}

bool IsFaultFileUploading() { return CLabShell::Get().IsFaultFileUploading(); }

int WriteWithParam(CLibElem& e, const std::string& section, CIniFile& file, const char* param) {
    // The qualified call bypasses virtual dispatch. CLoadElem::WriteData comes through here, so a
    // virtual call would lead back to it without end.
    e.CLibElem::WriteData(section, file);
    if (param) file.SetValue(section, "PARAM", param, true);
    return 1;
}

std::vector<tag_SourcePair> PowerInputPairs(const CLibElem& e) {
    std::vector<tag_SourcePair> pairs;
    for (const tag_SourcePair& p : e.GetSourcePairs())
        if (p.source && p.source->IsLinkState0() && p.source->IsSignalKind0or1()) pairs.push_back(p);
    return pairs;
}

void MarkLinkFault(CLibElem& e) { e.SetDevLinks(e.GetDevLinkA(), 0); }

void CheckTwoSupplyPartners(CLibElem& e) {
    std::vector<const Sock*> partners;
    for (const tag_SourcePair& p : PowerInputPairs(e))
        if (p.partner) partners.push_back(p.partner);
    // Only the first two wired partners are compared, so two inputs on the same partner are a
    // fault even if a third differs.
    if (partners.size() >= 2 && partners[0] != partners[1]) return;
    MarkLinkFault(e);
}

}  // namespace load_devices

int CLoadElem::WriteData(const std::string& section, CIniFile& file) { return load_devices::WriteWithParam(*this, section, file, m_param); }
