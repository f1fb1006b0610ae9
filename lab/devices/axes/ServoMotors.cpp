#include "lab/devices/axes/ServoMotors.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

const char* const kTermNames[] = {"U", "V", "W", "PG", "SIGNAL"};

bool SameNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

int NetOf(const Sock* s) { return s ? s->GetNetId() : -1; }

// The common start of every wiring check: the drive's phases distinct and its PG and encoder
// present. 0 when they are.
int CheckDriveIds(const int ids[4], int signalId) {
    if (ids[0] < 0 || ids[1] < 0 || ids[2] < 0 || ids[0] == ids[1] || ids[0] == ids[2] || ids[1] == ids[2] || ids[3] < 0)
        return -2;
    return signalId < 0 ? -3 : 0;
}

}  // namespace

// ---- common -------------------------------------------------------------------------------------

CServoMotorElem::CServoMotorElem() : m_sound(CLabSound::Create(kHumResource)) {}

CServoMotorElem::~CServoMotorElem() {
    if (m_sound) m_sound->Stop();
}

void CServoMotorElem::Simulate() {
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (SameNoCase(s->GetNameRef(), kTermNames[i])) m_terms[i] = s;
}

int CServoMotorElem::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    if (!s || !s->IsLinkState0()) return 0;
    for (int i = kU; i <= kW; ++i)
        if (SameNoCase(s->GetNameRef(), kTermNames[i])) return 1;
    return 0;
}

bool CServoMotorElem::AllBound() const {
    return std::all_of(std::begin(m_terms), std::end(m_terms), [](const Sock* s) { return s != nullptr; });
}

bool CServoMotorElem::PhasesGood() const {
    double value[3];
    std::string source[3];
    for (int i = 0; i < 3; ++i) {
        if (!m_terms[i]) return false;
        m_terms[i]->GetValue(source[i], value[i]);
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (std::fabs(value[i] - value[j]) > 1.0 || SameNoCase(source[i], source[j])) return false;
    }
    return value[0] >= 0.0;
}

int CServoMotorElem::MatchDriveOutput(const tag_DriveOutput& output) {
    auto net = [&](size_t i) { return i < output.terminals.size() ? NetOf(output.terminals[i]) : -1; };
    const int ids[4] = {net(0), net(1), net(2), net(3)};
    return CheckDriveWiring(ids, net(4));
}

int CServoMotorElem::CheckPhaseSet(const int ids[4], int signalId) const {
    if (const int start = CheckDriveIds(ids, signalId)) return start;
    if (!AllBound()) return -1;
    const int phases[3] = {NetOf(m_terms[kU]), NetOf(m_terms[kV]), NetOf(m_terms[kW])};
    if (phases[0] < 0 || phases[1] < 0 || phases[2] < 0) return 1;
    const int pg = NetOf(m_terms[kPG]);
    if (pg < 0) return 2;
    if (pg != ids[3]) return 3;
    if (m_terms[kSignal]->GetId() != signalId) return 4;
    return std::is_permutation(phases, phases + 3, ids) ? 0 : 5;
}

void CServoMotorElem::StartSound() {
    if (m_sound) m_sound->Play(0, true);
}

void CServoMotorElem::StopSound() {
    if (m_sound) m_sound->Stop();
}

void CServoMotorElem::StandStill() {
    m_speed = 0;
    StopSound();
    SetDisplayState(1);
    SetRunning(0);
}

void CServoMotorElem::Draw(CLabRenderer& renderer) {
    if (!CLabShell::Get().IsFaultFileUploading()) {
        const int state = GetDisplayState();
        if (m_direction == 1) SetDisplayState(state >= 4 ? 2 : state + 1);
        else if (m_direction == -1) SetDisplayState(state < 4 || state > 6 ? 5 : state + 1);
    }
    CLibElem::Draw(renderer);
}

// ---- GK6040-6 -----------------------------------------------------------------------------------

void CEDeviceACServoMotorGK6040_6::UpdatePowerState() {
    m_powered = 0;
    if (!PhasesGood()) return;
    for (int i = kU; i <= kPG; ++i)
        if (NetOf(m_terms[i]) < 0) return;
    const Sock* signal = m_terms[kSignal];
    if (!signal || signal->GetWireCount() != 1) return;
    const CEDevicePLine* wire = signal->GetWires().front();
    std::vector<Sock*> far;
    if (wire->IsCable()) wire->GetOppositeSockets(far, signal);
    else if (Sock* s = wire->FindOppositeSocket(signal)) far.push_back(s);
    const Sock* connector = nullptr;
    for (const Sock* s : far)
        if (s && s->IsConnector()) connector = s;
    if (!connector || !connector->GetOwner()) return;
    tag_DriveOutput output;
    output.terminals = {m_terms[kU], m_terms[kV], m_terms[kW], m_terms[kPG]};
    m_powered = FindDriveForHSVMotor(connector->GetOwner()->GetEID(), output, m_commandDirection, m_commandSpeed) ? 1 : 0;
}

int CEDeviceACServoMotorGK6040_6::UpdateRunState() {
    if (!m_powered) {
        if (m_direction == 0) return 0;
        m_direction = m_commandDirection = m_commandSpeed = 0;
        StandStill();
    }
    if (m_commandDirection == m_direction) return 0;
    m_speed = m_commandSpeed;
    m_direction = m_commandDirection;
    if (m_direction != 0) {
        StartSound();
        SetRunning(1);
    } else {
        StandStill();
    }
    return 1;
}

int CEDeviceACServoMotorGK6040_6::CheckDriveWiring(const int ids[4], int signalId) const {
    return CheckPhaseSet(ids, signalId);
}

void CEDeviceACServoMotorGK6040_6::ResetState() { m_direction = m_commandDirection = m_speed = m_commandSpeed = 0; }

void CEDeviceACServoMotorGK6040_6::UpdateIndicator(int) {
    if (GetCurrentMachineKind() == 8) UpdateRunState();
}

// ---- TSB13102 -----------------------------------------------------------------------------------

void CEDeviceACServoMotorTSB1310B_3NHA::UpdatePowerState() {
    m_powered = 0;
    if (PhasesGood() && m_terms[kSignal]) m_powered = 1;
}

void CEDeviceACServoMotorTSB1310B_3NHA::SetRunState(int direction, int speed) {
    if (direction == m_direction) {
        if (speed == m_speed) return;
        if (m_direction == 0) {
            m_speed = 0;
            return;
        }
        // A running motor told to keep its direction at speed 0 stops, hum and picture with it.
        if (speed == 0) direction = 0;
    }
    m_direction = direction;
    m_speed = speed;
    if (direction != 0) {
        StartSound();
        SetRunning(1);
    } else {
        StandStill();
    }
}

void CEDeviceACServoMotorTSB1310B_3NHA::Stop() {
    m_powered = 0;
    SetRunState(0, 0);
}

int CEDeviceACServoMotorTSB1310B_3NHA::CheckStillRunning() {
    if (!IsTurning()) return 1;
    if (IsWorking() && m_powered && m_terms[kU] && m_terms[kV] && m_terms[kW] && m_terms[kSignal]) return 1;
    m_direction = 0;
    ResetState();
    StandStill();
    return 0;
}

int CEDeviceACServoMotorTSB1310B_3NHA::CheckDriveWiring(const int ids[4], int signalId) const {
    if (const int start = CheckDriveIds(ids, signalId)) return start;
    if (!AllBound()) return -4;
    const int phases[3] = {NetOf(m_terms[kU]), NetOf(m_terms[kV]), NetOf(m_terms[kW])};
    if (phases[0] < 0 || phases[1] < 0 || phases[2] < 0) return -5;
    const int inPlace = (phases[0] == ids[0]) + (phases[1] == ids[1]) + (phases[2] == ids[2]);
    const bool pgOk = NetOf(m_terms[kPG]) >= 0 && NetOf(m_terms[kPG]) == ids[3];
    if (inPlace == 3) {
        if (!pgOk) return 0;
        return signalId == m_terms[kSignal]->GetId() ? -1 : 2;
    }
    if (inPlace > 0) return 1;
    return NetOf(m_terms[kPG]) != ids[3] ? -6 : 1;
}

int CEDeviceACServoMotorTSB1310B_3NHA::UpdateOutputSocket(Sock* socket) {
    if (!socket->IsSignalKind2or3() || !socket->IsLinkState1()) return 0;
    if (IsWorking() && m_powered) return socket->Initialize();
    if (socket->MatchesExpected()) socket->Reset(0);
    return 0;
}

int CEDeviceACServoMotorTSB1310B_3NHA::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    // With a letter O before the B: stored labs carry it so.
    file.SetValue(section, "PARAM", "ACServoMotorTSB131OB_3NHA", true);
    return 1;
}

// ---- TSC06401 -----------------------------------------------------------------------------------

void CEDeviceACServoMotorTSC06401C_2NHA::SetRunState(int direction, int speed) {
    if (direction == 0) {
        if (m_turning) {
            m_turning = false;
            StandStill();
        }
        m_speed = 0;
        return;
    }
    m_speed = speed;
    if (!m_turning) {
        m_turning = true;
        StartSound();
        SetRunning(1);
    }
}

int CEDeviceACServoMotorTSC06401C_2NHA::CheckDriveWiring(const int ids[4], int signalId) const {
    return CheckPhaseSet(ids, signalId);
}

void CEDeviceACServoMotorTSC06401C_2NHA::ResetState() {
    m_direction = 0;
    m_turning = false;
}
