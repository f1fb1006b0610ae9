/*
 * Answers questions about the machine's setup from the panel's machine data. The yes/no readers
 * mostly hand a small test to Answer, which first settles machine kinds other than SINUMERIK and
 * then runs the test on the ready controller. The tests are built from Read, Is and Bit, and a
 * datum that cannot be read makes them fail, so the answer is then 0. IsMachineEnableAllowed and
 * GetSpindleOutputSpeeds do more than read: they can also change the shared g_pStateParams.
 */
#include "controllers/sinumerik802s/core/MachineDataReaders.h"

#include "common/AppGlobals.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "platform/Numbers.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <string>

namespace {

constexpr const char* kComm = "COMMDATA";
constexpr const char* kSpindle = "AXISSPDATA";
constexpr const char* kAxes[3] = {"AXISXDATA", "AXISYDATA", "AXISZDATA"};
// The values index kAxes, so the order here and there must stay the same.
enum Axis { X = 0, Y = 1, Z = 2 };
// A reader whose answer does not depend on the machine kind.
constexpr int kAnyKind = -1;

using Panel = CSinumerikPanelCore;

bool IsSinumerikKind() {
    const int kind = GetCurrentMachineKind();
    return kind == MACHINE_802C || kind == MACHINE_802S;
}

bool Read(Panel& p, const char* section, const char* key, int& value) {
    return p.ReadMachineData(section, key, value) != 0;
}

bool Is(Panel& p, const char* section, const char* key, int expected) {
    int value = 0;
    return Read(p, section, key, value) && value == expected;
}

// False for an unreadable datum whichever state is asked for, so !Bit(..., true) is not the same
// as Bit(..., false). With value 4, bit 2 is set and bit 0 is clear. The cast to unsigned keeps
// the shift well defined for negative values.
bool Bit(Panel& p, const char* key, int bit, bool set) {
    int value = 0;
    return Read(p, kComm, key, value) && ((unsigned(value) >> bit & 1u) != 0) == set;
}

// Other kinds get their answer (unless kAnyKind); otherwise the test on the ready controller.
template <class Test>
int Answer(int otherKinds, Test test) {
    // The kind is settled before the panel is asked for, so other kinds get their fixed answer
    // even when no controller is ready.
    if (otherKinds != kAnyKind && !IsSinumerikKind()) return otherKinds;
    Panel* p = Panel::GetReady();
    return p && test(*p) ? 1 : 0;
}

int AxisConfigured(Axis axis) {
    return Answer(kAnyKind, [axis](Panel& p) {
        const char* s = kAxes[axis];
        return Is(p, s, "30130[0]", 1) && Is(p, s, "30200", 1) && Is(p, s, "30240[0]", 2) && Is(p, s, "31020", 2500);
    });
}

int KeyAssigned(const char* key, int code) {
    return Answer(kAnyKind, [key, code](Panel& p) { return Is(p, kComm, key, code); });
}

int RefApproachPlus(Axis axis) {
    return Answer(1, [axis](Panel& p) { return Is(p, kAxes[axis], "34010", 0); });
}

// The reference bit must be clear, not set. Direction may be 0 or 1, but it must have been read:
// its starting value of 0 would otherwise let a missing 34010 pass.
int ReferencingEnabled(Axis axis, const char* key, int bit) {
    return Answer(1, [axis, key, bit](Panel& p) {
        const char* s = kAxes[axis];
        int direction = 0;
        return Is(p, s, "34000", 1) && Is(p, s, "34200[0]", 1) && Bit(p, key, bit, false) &&
               Read(p, s, "34010", direction) && (direction == 0 || direction == 1);
    });
}

// A clear bit means active. With 14512[2] = 16 only bit 4 is set, so the X minus limit is inactive
// and the X plus limit, on bit 0, is active. An unreadable datum counts as inactive.
int HwLimitActive(const char* key, int bit) {
    return Answer(1, [key, bit](Panel& p) { return Bit(p, key, bit, false); });
}

}  // namespace

int IsSpindleOutputConfigured() {
    return Answer(kAnyKind, [](Panel& p) { return Is(p, kSpindle, "30130[0]", 1); });
}

int IsXAxisConfigured() { return AxisConfigured(X); }
int IsYAxisConfigured() { return AxisConfigured(Y); }
int IsZAxisConfigured() { return AxisConfigured(Z); }

// The data 14510[26] to 14510[31] follow the order of the keys, but the expected codes do not, so
// a code cannot be worked out from the index.
int IsXPlusKeyAssigned() { return KeyAssigned("14510[26]", 25); }
int IsXMinusKeyAssigned() { return KeyAssigned("14510[27]", 27); }
int IsYPlusKeyAssigned() { return KeyAssigned("14510[28]", 28); }
int IsYMinusKeyAssigned() { return KeyAssigned("14510[29]", 24); }
int IsZPlusKeyAssigned() { return KeyAssigned("14510[30]", 23); }
int IsZMinusKeyAssigned() { return KeyAssigned("14510[31]", 29); }

int IsJogEnabled() {
    return Answer(0, [](Panel& p) { return Is(p, kComm, "14510[17]", 1); });
}

int IsAxisOutputConfigured(int axis) {
    // The range test must stay in front of the read, because it keeps a wrong axis number from
    // indexing past kAxes.
    return Answer(0, [axis](Panel& p) { return axis >= 0 && axis <= 2 && Is(p, kAxes[axis], "30130[0]", 1); });
}

int IsXRefApproachPlus() { return RefApproachPlus(X); }
int IsYRefApproachPlus() { return RefApproachPlus(Y); }
int IsZRefApproachPlus() { return RefApproachPlus(Z); }

// X and Z share 14512[2] with bits 2 and 3, while Y has its bit in 14512[3]. The limit readers
// below divide the two data in the same way.
int IsXReferencingEnabled() { return ReferencingEnabled(X, "14512[2]", 2); }
int IsYReferencingEnabled() { return ReferencingEnabled(Y, "14512[3]", 3); }
int IsZReferencingEnabled() { return ReferencingEnabled(Z, "14512[2]", 3); }

int IsXPlusHwLimitActive() { return HwLimitActive("14512[2]", 0); }
int IsXMinusHwLimitActive() { return HwLimitActive("14512[2]", 4); }
int IsYPlusHwLimitActive() { return HwLimitActive("14512[3]", 2); }
int IsYMinusHwLimitActive() { return HwLimitActive("14512[3]", 4); }
int IsZPlusHwLimitActive() { return HwLimitActive("14512[2]", 1); }
int IsZMinusHwLimitActive() { return HwLimitActive("14512[2]", 5); }

// With a ready controller, a clear or unreadable bit 7 also resets m_machineEnable, so a mere
// query can switch it off. Without a ready controller the answer is 0 too, but the state is left
// alone.
int IsMachineEnableAllowed() {
    Panel* p = Panel::GetReady();
    if (!p) return 0;
    if (Bit(*p, "14512[1]", 7, true)) return 1;
    g_pStateParams->m_machineEnable = 0;
    return 0;
}

int IsMD14512Item4Set() {
    return Answer(kAnyKind, [](Panel& p) {
        int value = 0;
        // Only the low byte counts: 256 gives 0, 1 gives 1.
        return Read(p, kComm, "14512[4]", value) && (value & 0xFF) != 0;
    });
}

int IsMD14512Item6Clear() {
    return Answer(kAnyKind, [](Panel& p) { return Is(p, kComm, "14512[6]", 0); });
}

int IsCoolantKeyEnabled() {
    return Answer(kAnyKind, [](Panel& p) {
        return Bit(p, "14512[4]", 2, true) && Is(p, kComm, "14512[6]", 0) && Bit(p, "14512[11]", 0, true);
    });
}

int IsSpindleCwKeyEnabled() {
    return Answer(kAnyKind, [](Panel& p) {
        return Bit(p, "14512[4]", 0, true) && Is(p, kComm, "14512[6]", 0) && Bit(p, "14512[11]", 3, true);
    });
}

// Needs two bits more than clockwise: bit 1 of 14512[1] and bit 2 of 14512[16]. The latter is the
// bit that GetSpindleOutputPolarity reports as mode 1, so in mode 2 this key stays disabled.
int IsSpindleCcwKeyEnabled() {
    return Answer(kAnyKind, [](Panel& p) {
        return Bit(p, "14512[4]", 1, true) && Bit(p, "14512[1]", 1, true) && Is(p, kComm, "14512[6]", 0) &&
               Bit(p, "14512[11]", 3, true) && Bit(p, "14512[16]", 2, true);
    });
}

int IsEmergencyStopKeyEnabled() {
    // Get and not GetReady: this key does not depend on the controller being ready.
    Panel* p = Panel::Get();
    return p && Bit(*p, "14512[2]", 7, true) ? 1 : 0;
}

int GetPlcInputEnables(int enables[9]) {
    struct EnableBit {
        const char* key;
        int bit;
    };
    // By axis switch index: reference cam, minus limit, plus limit of X, Y, Z.
    static constexpr EnableBit kBits[9] = {{"14512[0]", 2}, {"14512[0]", 4}, {"14512[0]", 0},
                                           {"14512[1]", 3}, {"14512[1]", 4}, {"14512[1]", 2},
                                           {"14512[0]", 3}, {"14512[0]", 5}, {"14512[0]", 1}};
    // Cleared first so that the caller's array is defined on failure as well. If a later datum
    // cannot be read, entries already filled stay and the result is 0. With 14512[0] = 5, bits 0
    // and 2 are set, so entries 0 and 2 become 1.
    for (int i = 0; i < 9; ++i) enables[i] = 0;
    Panel* p = Panel::GetReady();
    if (!p) return 0;
    for (int i = 0; i < 9; ++i) {
        int value = 0;
        if (!Read(*p, kComm, kBits[i].key, value)) return 0;
        enables[i] = (unsigned(value) >> kBits[i].bit & 1u) ? 1 : 0;
    }
    return 1;
}

int GetSpindleOutputPolarity(int& mode) {
    Panel* p = Panel::GetReady();
    int value = 0;
    if (!p || !Read(*p, kComm, "14512[16]", value)) return 0;
    // Bit 2 set, as in 4, gives mode 1; clear gives mode 2. On failure mode keeps the caller's
    // value.
    mode = (unsigned(value) >> 2 & 1u) ? 1 : 2;
    return 1;
}

int GetSpindleOutputSpeeds(double& actual, double& maximum) {
    Panel* p = Panel::GetReady();
    if (!p) return 0;
    actual = maximum = 0.0;
    double top = 0.0;
    if (!p->ReadMachineDataFloat(kSpindle, "32260[0]", top)) return 0;
    maximum = top;
    CStateParams& state = *g_pStateParams;
    // This speed, 0 while the spindle state is 0, is the answer for operating modes 1 and 3. Mode
    // 0 replaces it with the JOG text, whatever the spindle state, and stores that number as the
    // spindle speed; an empty text gives 0.0 and stores nothing. Other modes return 0 with both
    // outputs already filled.
    actual = g_SpindleState != 0 ? state.GetSpindleSpeedWithOverride() : 0.0;
    switch (g_OperatingMode.load()) {
    case 1:
    case 3: return 1;
    case 0: {
        actual = 0.0;
        const std::string text = p->GetJogSpindleSpeedText();
        if (text.empty()) return 1;
        actual = kt::AtoF(text);
        state.SetSpindleSpeed(actual);
        return 1;
    }
    default: return 0;
    }
}

int GetAxisMotionDirections(int dirs[3]) {
    dirs[0] = dirs[1] = dirs[2] = 0;
    Panel* p = Panel::GetReady();
    if (!p) return 0;
    for (int axis = 0; axis < 3; ++axis) {
        int value = 0;
        if (!Read(*p, kAxes[axis], "32100", value)) return 0;
        // Values other than 1 and -1 leave the direction at 0 without failing. An unreadable axis
        // ends the loop with 0, and the axes after it stay 0.
        if (value == 1 || value == -1) dirs[axis] = value;
    }
    return 1;
}
