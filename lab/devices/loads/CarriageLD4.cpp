/*
 * Finds the tool post's terminals by name once, then works from those cached pointers. Each power
 * update classifies the phases on U, V and W, asks the view for a timer while the motor has a
 * direction, and tests the 24 V supply separately. The timer steps then derive the station from
 * the picture frame, and the sensor outputs follow that station. Direction, station and the
 * rotating flag are the state these steps share, so the terminals must be bound before the first
 * power update.
 */
#include "lab/devices/loads/CarriageLD4.h"

#include "lab/core/LabModelServices.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabIOBoardSignals.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr unsigned kRotationResource = 355;
constexpr int kStepMs = 1000;

// The phase a source name carries: the first of "U", "V", "W" found in it; -1 for none.
int PhaseOf(const std::string& source) {
    // The search goes by letter order, not by position in the name: "W1U" gives 0 because U is
    // tried first. Lower-case letters do not count.
    for (int i = 0; i < 3; ++i)
        if (source.find("UVW"[i]) != std::string::npos) return i;
    return -1;
}

// Rest frame of a station; the station a rest, moving or locked frame belongs to.
int RestFrame(int station) { return 2 * station - 1; }

// Takes frames 1 to 12. Locked frames map directly, 10 to station 2. A moving frame already
// belongs to the station it is heading for: 4 gives 3, and 8 gives 5, which wraps to 1.
int StationOfFrame(int frame) {
    if (frame >= 9) return frame - 8;
    const int station = frame / 2 + 1;
    return station > 4 ? station - 4 : station;
}

}  // namespace

CEDeviceCarriageLD4::CEDeviceCarriageLD4() : m_sound(CLabSound::Create(kRotationResource)) {}

// A terminal the device lacks leaves its entry null, which is why the later methods test the
// pointers.
void CEDeviceCarriageLD4::Simulate() {
    static const char* const kNames[kTermCount] = {"24V", "0V", "U", "V", "W", "T1", "T2", "T3", "T4"};
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (strcasecmp(s->GetNameRef().c_str(), kNames[i]) == 0) m_terms[i] = s;
    // The sensor levels replace what the far terminals hold, also a higher value.
    for (int i = kT1; i <= kT4; ++i)
        if (m_terms[i]) m_terms[i]->SetState(1);
}

void CEDeviceCarriageLD4::DetectMotorDirection() {
    // Cleared first, so every early return below means the motor does not turn.
    m_direction = 0;
    // Classification of terminal t (U, V, W) fed from phase p: (p - t) mod 3 mapped to 0, 1, -1.
    static const int kClass[3] = {0, 1, -1};
    double values[3];
    std::string sources[3];
    int classes[3];
    for (int t = 0; t < 3; ++t) {
        const Sock* s = m_terms[kU + t];
        if (!s || !s->GetValue(sources[t], values[t])) return;
    }
    for (int t = 0; t < 3; ++t) {
        const int p = PhaseOf(sources[t]);
        if (p < 0) return;
        classes[t] = kClass[(p - t + 3) % 3];
    }
    // The three terminals must stand at one potential yet come from three different sources, so a
    // lost phase or one source bridged to two terminals gives no direction.
    for (int t = 0; t < 3; ++t) {
        const int o = (t + 1) % 3;
        if (std::fabs(values[t] - values[o]) >= 0.0001) return;
        if (strcasecmp(sources[t].c_str(), sources[o].c_str()) == 0) return;
    }
    if (values[0] < 0) return;
    // Only equal classes mean forward. V, W, U on the terminals gives 1, 1, 1 and still runs
    // forward; V, U, W gives 1, -1, 0 and reverses.
    m_direction = classes[0] == classes[1] && classes[1] == classes[2] ? 1 : -1;
}

void CEDeviceCarriageLD4::UpdatePowerState() {
    m_powered = 0;
    DetectMotorDirection();
    // Handled before the 24 V test, so the motor can turn while the sensors are without supply.
    if (m_direction != 0 && RunLabViewCommand(GetEID(), 2, kStepMs) == 1) m_rotating = 1;
    const Sock* v24 = m_terms[k24V];
    const Sock* v0 = m_terms[k0V];
    if (!v24 || !v0 || !v24->IsSignalMatchedByName() || !v0->IsSignalMatchedByName()) return;
    const int nets[2] = {v24->GetNetId(), v0->GetNetId()};
    if (IsLabCableLinked(nets)) m_powered = 1;
}

int CEDeviceCarriageLD4::UpdateOutputSocket(Sock* socket) {
    if (!socket || !socket->IsLinkState1()) return 0;
    if (!IsWorking()) {
        socket->Reset(0);
        return 0;
    }
    if (!m_powered) {
        if (socket->MatchesExpected()) socket->Reset(0);
        return 0;
    }
    char target[16], name[8];
    std::snprintf(target, sizeof target, "CarriageT%d", m_station);
    std::snprintf(name, sizeof name, "T%d", m_station);
    // A DC terminal keeps no target name: its own name tells the station then.
    const std::string own = socket->GetTargetName();
    // At station 2 the terminal matching "CarriageT2", or "T2" without a target name, gets 0 V and
    // the others 24 V.
    const bool front = own.empty() ? strcasecmp(socket->GetNameRef().c_str(), name) == 0 : strcasecmp(own.c_str(), target) == 0;
    const double level = front ? 0.0 : 24.0;
    if (std::fabs(socket->GetRatedValue() - level) > 0.001) socket->SetLevelValue(level);
    return socket->Initialize();
}

void CEDeviceCarriageLD4::StopTimer() {
    m_rotating = 0;
    RunLabViewCommand(GetEID(), 2, -1);
}

int CEDeviceCarriageLD4::DeviceTimerStep() {
    OnTimerStep();
    return 0;
}

void CEDeviceCarriageLD4::OnTimerStep() {
    int frame = GetDisplayState();
    // A frame outside the picture's range is replaced by the rest frame of the last known station.
    if (frame < 1 || frame > 12) frame = RestFrame(m_station);
    if (!IsWorking() || m_direction == 0) {
        if (m_rotating) StopTimer();
        m_station = StationOfFrame(frame);
        SetDisplayState(RestFrame(m_station));
        m_sound->Stop();
        return;
    }
    if (!m_rotating) {
        SetDisplayState(RestFrame(m_station));
        return;
    }
    if (m_direction == 1) {
        // From a locked frame the tool post first shows that station at rest, then indexes on.
        if (frame >= 9) {
            m_station = frame - 8;
            SetDisplayState(RestFrame(m_station));
            m_sound->Play(0, true);
            return;
        }
        // Frame 4 gives station 3 and frame 5; frame 8 closes the circle at station 1 and frame 1.
        m_station = frame == 8 ? 1 : frame / 2 + 1;
        const int next = frame == 8 ? 1 : frame + 1;
        if (IsTurretStationReached(m_station)) {
            StopTimer();
            m_sound->Stop();
        } else {
            m_sound->Play(0, true);
        }
        SetDisplayState(next);
        return;
    }
    // At station 2 the picture alternates between rest frame 3 and locked frame 10 on successive
    // ticks. A moving frame steps back to the rest frame before it, unless its station is the one
    // reached.
    if (m_direction == -1) {
        m_station = StationOfFrame(frame);
        int next;
        if (frame >= 9) next = RestFrame(m_station);
        else if (frame % 2 == 1) next = m_station + 8;
        else next = IsTurretStationReached(m_station) ? frame : frame - 1;
        m_sound->Play(0, true);
        SetDisplayState(next);
    }
}
