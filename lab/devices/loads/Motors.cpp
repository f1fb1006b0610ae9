/*
 * Tests the three-phase supply of the motors and turns the result into a direction, which controls
 * the hum and the turning picture. EvaluateSupply reads the terminals and passes 0, 1 or -1 to
 * SetRun, the place where the sound and the running state follow the direction. Draw then only
 * steps through the frames that belong to the stored direction. The supply tests keep nothing
 * between calls, so a change in the wiring shows at the next evaluation.
 */
#include "lab/devices/loads/Motors.h"

#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

namespace load_devices {

namespace {

// Lies outside the real offsets -1, 0 and 1, so an unknown phase cannot be taken for a shift.
constexpr int kNoPhase = 2;

int PhaseIndex(const std::string& name) {
    if (SameName(name, "U")) return 0;
    if (SameName(name, "V")) return 1;
    if (SameName(name, "W")) return 2;
    return -1;
}

struct Phase {
    double value = 0;
    std::string source;
    int offset = kNoPhase;
};

bool PairsAgree(const Phase* p, double tolerance) {
    static const int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : kPairs) {
        const Phase& a = p[pair[0]];
        const Phase& b = p[pair[1]];
        // A difference equal to the tolerance still passes. Comparing all three pairs matters,
        // since two neighbours can each be within the tolerance while the outer two are not.
        if (std::fabs(a.value - b.value) > tolerance || SameName(a.source, b.source)) return false;
    }
    return p[0].value >= 0;
}

}  // namespace

int PhaseOffset(const std::string& ownName, const std::string& sourceName) {
    const int own = PhaseIndex(ownName);
    if (own < 0) return kNoPhase;
    int source = -1;
    // The letter is searched for anywhere in the source name, capitals only, and U is tried before
    // V and V before W.
    if (sourceName.find('U') != std::string::npos) source = 0;
    else if (sourceName.find('V') != std::string::npos) source = 1;
    else if (sourceName.find('W') != std::string::npos) source = 2;
    if (source < 0) return kNoPhase;
    // The added 3 keeps the remainder from being negative. Terminal W fed from U gives 0 - 2 = -2,
    // then 1; terminal U fed from W gives 2, which is returned as -1.
    const int d = ((source - own) % 3 + 3) % 3;
    return d == 2 ? -1 : d;
}

SupplyResult TestSupply(const CLibElem& e, double tolerance) {
    Phase phases[3];
    int filled = 0, connectors = 0;
    bool unsupplied = false;
    for (const Sock* s : e.GetSockets()) {
        if (s->IsLinkState0()) {
            Phase p;
            if (!s->GetValue(p.source, p.value)) {
                // The failure is noted rather than returned at once, and no later terminal can
                // undo it.
                unsupplied = true;
            } else if (filled < 3) {
                p.offset = PhaseOffset(s->GetNameRef(), p.source);
                phases[filled++] = p;
            }
        } else if (s->IsLinkState1() || s->IsLinkState2()) {
            // A connector that carries nothing blocks the supply even when all phases are good.
            if (s->IsUnconstrained()) unsupplied = true;
            ++connectors;
        }
        if (filled == 3 && connectors == 3) break;
    }
    SupplyResult r;
    r.supplied = !unsupplied && filled == 3 && PairsAgree(phases, tolerance);
    // Equal offsets mean the phases are only shifted round: U, V, W fed from V, W, U give 1, 1, 1
    // and run forward. With V and W swapped the offsets are 0, 1, -1 and the motor reverses. The
    // result means something only when supplied is true.
    r.positive = phases[0].offset == phases[1].offset && phases[1].offset == phases[2].offset;
    return r;
}

bool PhasesSupplied(const CLibElem& e, double tolerance) {
    Phase phases[3];
    int filled = 0;
    for (const Sock* s : e.GetSockets()) {
        if (!s->IsLinkState0()) continue;
        if (!s->GetValue(phases[filled].source, phases[filled].value)) return false;
        // Stopping at the third phase keeps the index inside the array and leaves further inputs
        // unread.
        if (++filled == 3) break;
    }
    return filled == 3 && PairsAgree(phases, tolerance);
}

}  // namespace load_devices

using namespace load_devices;

CThreePhaseMotor::CThreePhaseMotor(const char* className, const char* param, bool reverses)
    : CLoadElem(className, param), m_sound(CLabSound::Create(kHumResource)), m_reverses(reverses) {}

CThreePhaseMotor::~CThreePhaseMotor() = default;

void CThreePhaseMotor::SetRun(int direction) {
    // A broken motor goes through the normal stop below, so its hum and picture end too.
    if (!IsWorking()) direction = 0;
    const int before = m_direction;
    m_direction = direction;
    if (direction == 0) {
        if (before != 0) m_sound->Stop();
        SetDisplayState(1);
        SetRunning(0);
        return;
    }
    // The hum starts when the motor starts or reverses and goes on while it runs.
    if (direction != before) m_sound->Play(0, true);
    SetRunning(1);
}

void CThreePhaseMotor::SwitchOff() {
    m_powered = 0;
    SetRun(0);
}

int CThreePhaseMotor::IsControlTerminal(int index) { return IsInputNamed(GetSocket(index), {"U", "V", "W"}) ? 1 : 0; }

void CThreePhaseMotor::Draw(CLabRenderer& renderer) {
    if (!IsFaultFileUploading()) {
        const int state = GetDisplayState();
        if (m_direction > 0) {
            // From the standing frame 1 the forward cycle is 2, 3, 4 and back to 2; a reverse
            // frame left from before also leads to 2.
            SetDisplayState(state >= 4 ? 2 : state + 1);
        } else if (m_direction < 0 && m_reverses) {
            // Any frame outside 4 to 6 is taken as 4, so the step leads to 5; the cycle is then 5,
            // 6, 7 and back to 5.
            SetDisplayState((state < 4 || state > 6 ? 4 : state) + 1);
        }
    }
    CLibElem::Draw(renderer);
}

void CThreePhaseMotor::CheckTerminalPairs() {
    std::vector<const Sock*> partners;
    for (const tag_SourcePair& p : GetSourcePairs()) {
        // Unwired phases are skipped, so a motor with fewer than three wired phases falls through
        // to the fault.
        if (!p.source || !p.source->IsLinkState0() || !p.source->IsSignalKind0or1() || !p.partner) continue;
        partners.push_back(p.partner);
        if (partners.size() == 3) break;
    }
    // Two phases wired to the same far terminal are a fault, even though all three are connected.
    if (partners.size() == 3 && partners[0] != partners[1] && partners[0] != partners[2] && partners[1] != partners[2]) return;
    MarkLinkFault(*this);
}

void CEDeviceSpindleMotorY355L2_2::EvaluateSupply() {
    const SupplyResult r = TestSupply(*this, 0.0001);
    SetRun(!r.supplied ? 0 : r.positive ? 1 : -1);
}

bool CEDeviceSpindleMotorY355L2_2::IsSupplied() const { return PhasesSupplied(*this, 0.0001); }

int CEDeviceSpindleMotorY355L2_2::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    // The phases alone are tested, because TestSupply also wants the winding ends to carry
    // something, and they get their level only here.
    return socket->IsLinkState2() && IsSupplied() ? socket->Initialize() : 0;
}

void CEDeviceMotorToolY2_712_2::EvaluateSupply() {
    const SupplyResult r = TestSupply(*this, 0.001);
    SetRun(!r.supplied ? 0 : r.positive ? 1 : -1);
}

int CEDeviceMotorToolY2_712_2::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    return socket->IsLinkState2() ? socket->Initialize() : 0;
}

void CEDevicePumpMotorDB_12A::EvaluateSupply() { SetRun(PhasesSupplied(*this, 0.001) ? 1 : 0); }
