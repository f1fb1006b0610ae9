/*
 * Models a servo drive that passes a controller's axis command on to the motor wired to its
 * outputs. Simulate binds the terminals by name, UpdatePowerState judges the two supplies, and
 * PreparePower, which needs that result, checks the enabling loop and fetches the command through
 * the XS3 cable. UpdateOutputSocket then combines these flags to drive or reset each output. The
 * motor gets the stored command by presenting the net ids of its leads, which must match the
 * drive's four output terminals.
 */
#include "lab/devices/axes/ServoDriveHSV16.h"

#include "common/IniFile.h"
#include "lab/core/LabModelServices.h"
#include "lab/devices/axes/ServoDriveCheck.h"
#include "lab/model/LabHncAxisCommand.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

// Indexed by Term, so the order here must stay that of the enum in the header; a name out of place
// would bind a socket to the wrong role.
const char* const kTermNames[] = {"AC380R", "AC380S", "AC380T", "PE1",   "U",     "V",     "W",
                                  "PE2",    "AC220V1", "AC220V2", "XS2", "XS3",   "XS4.1", "XS4.2",
                                  "XS4.7",  "XS4.8",  "XS4.9",  "XS4.10", "XS4.15", "XS4.16"};

constexpr double kEqual = 0.0001;

bool SameNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

struct Reading {
    // Stays negative when GetValue supplies nothing, and the supply checks take a negative value
    // as no reading.
    double value = -1.0;
    std::string source;
};

// Dereferences the socket, so the terminal must be bound; UpdatePowerState makes sure of that
// before the supply checks run.
Reading Read(const Sock* s) {
    Reading r;
    s->GetValue(r.source, r.value);
    return r;
}

// The first connector at the far end of the terminal's one wire.
Sock* FarConnector(const Sock* s) {
    if (!s || s->GetWireCount() != 1) return nullptr;
    const CEDevicePLine* wire = s->GetWires().front();
    std::vector<Sock*> far;
    // A cable can have several far sockets and the first connector among them is chosen, while a
    // plain wire offers a single candidate.
    if (wire->IsCable()) wire->GetOppositeSockets(far, s);
    else if (Sock* f = wire->FindOppositeSocket(s)) far.push_back(f);
    for (Sock* f : far)
        if (f && f->IsConnector()) return f;
    return nullptr;
}

}  // namespace

CEDeviceServoHSV_16_020::CEDeviceServoHSV_16_020() { m_statusFeets[0] = 1; }

void CEDeviceServoHSV_16_020::Simulate() {
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (SameNoCase(s->GetNameRef(), kTermNames[i])) m_terms[i] = s;
}

void CEDeviceServoHSV_16_020::CheckTerminalPairs() { servo_drives::CheckDriveTerminalPairs(*this); }

// Two equal values from two phases, or one line within 10 V of 220 against 0 V.
bool CEDeviceServoHSV_16_020::IsControlSupplied() const {
    const Reading x = Read(m_terms[kAC1]), y = Read(m_terms[kAC2]);
    if (x.value < 0 || y.value < 0) return false;
    // 220 and 220 from two different sources pass, while the same pair from one source fails
    // because there is no voltage between the lines. Two zeros fail on the level.
    if (std::fabs(x.value - y.value) < kEqual)
        return std::fabs(x.value - 220.0) <= 10.0 && strcasecmp(x.source.c_str(), y.source.c_str()) != 0;
    const double low = std::fmin(x.value, y.value), high = std::fmax(x.value, y.value);
    return low < kEqual && std::fabs(high - 220.0) <= 10.0;
}

// Three equal values within 10 V of 220 from three phases.
bool CEDeviceServoHSV_16_020::IsMainSupplied() const {
    const Reading r = Read(m_terms[kR]), s = Read(m_terms[kS]), t = Read(m_terms[kT]);
    if (r.value < 0 || s.value < 0 || t.value < 0) return false;
    // Comparing S and T with R is enough for the values, but the source names below need all three
    // pairs: R differing from both S and T does not show that S and T differ.
    if (std::fabs(r.value - s.value) >= kEqual || std::fabs(r.value - t.value) >= kEqual) return false;
    auto differ = [](const Reading& a, const Reading& b) { return strcasecmp(a.source.c_str(), b.source.c_str()) != 0; };
    return std::fabs(r.value - 220.0) <= 10.0 && differ(r, s) && differ(r, t) && differ(s, t);
}

void CEDeviceServoHSV_16_020::UpdatePowerState() {
    m_powered = 0;
    // PE1 only has to be bound; no value is read from it.
    for (Term t : {kAC1, kAC2, kR, kS, kT, kPE1})
        if (!m_terms[t]) return;
    m_powered = IsControlSupplied() && IsMainSupplied() ? 1 : 0;
}

void CEDeviceServoHSV_16_020::PreparePower() {
    // Cleared first, so that each early return below leaves the drive disabled, without a command
    // and without an alarm.
    m_ioSupply = m_enabled = m_axisCommand = m_driveAlarm = 0;
    if (!m_powered) return;
    for (Term t : {kIo1, kIo2, kIo15, kIo16, kIo9, kIo10, kIo7, kIo8})
        if (!m_terms[t]) return;
    const int loop = m_terms[kIo7]->GetNetId();
    // XS4.9 must be on the same net as XS4.7, and a negative id means there is no net. Without
    // this test two unconnected terminals with equal negative ids would pass as a loop.
    if (loop < 0 || loop != m_terms[kIo9]->GetNetId()) return;
    const int pair[2] = {loop, m_terms[kIo8]->GetNetId()};
    if (!IsLabCableLinked(pair)) return;
    const int connector = GetCommandConnectorId();
    ILabHncAxisCommand* controller = ILabHncAxisCommand::Active();
    if (controller && controller->QueryAxisConnectorAlarm(connector)) m_driveAlarm = 1;
    int value = 0, direction = 0;
    if (controller && controller->GetAxisCommand(connector, value, direction)) {
        m_axisCommand = 1;
        m_commandValue = value;
        m_commandDirection = direction;
    } else {
        m_commandValue = m_commandDirection = 0;
    }
    // Tests the rated values of the two pins, 0 and 24 within 0.001. The result is kept apart from
    // m_enabled, so a drive can be enabled and still lack its I/O supply.
    m_ioSupply = std::fabs(m_terms[kIo1]->GetRatedValue()) < 0.001 && std::fabs(m_terms[kIo2]->GetRatedValue() - 24.0) < 0.001;
    m_enabled = 1;
}

Sock* CEDeviceServoHSV_16_020::GetPartnerSocket(Sock* socket) {
    if (socket == m_terms[kIo9]) return m_terms[kIo10];
    if (socket == m_terms[kIo10]) return m_terms[kIo9];
    return nullptr;
}

int CEDeviceServoHSV_16_020::AreSocketsJoined(Sock* a, Sock* b) {
    const bool pair = (a == m_terms[kIo9] && b == m_terms[kIo10]) || (a == m_terms[kIo10] && b == m_terms[kIo9]);
    // The test of a keeps two null sockets from counting as joined while the terminals are
    // unbound.
    return pair && a ? m_statusFeets[0] : 0;
}

int CEDeviceServoHSV_16_020::UpdateOutputSocket(Sock* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (!IsWorking()) {
        socket->Reset(0);
        return 0;
    }
    // The feedback connector is judged before the power and command flags, so it depends on the
    // wiring and on IsWorking but not on a running axis.
    if (socket == m_terms[kXS2]) {
        if (IsFeedbackLinkComplete()) return socket->Initialize();
        socket->Reset(0);
        return 0;
    }
    if (m_powered && m_enabled && m_axisCommand && !m_driveAlarm && m_ioSupply) return socket->Initialize();
    if (socket->MatchesExpected()) socket->Reset(0);
    return 0;
}

void CEDeviceServoHSV_16_020::ResetState() {
    // The flags need no reset here, since PreparePower sets them anew on each pass.
    m_commandValue = m_commandDirection = 0;
    m_statusFeets[0] = 1;
}

int CEDeviceServoHSV_16_020::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    m_section = section;
    m_labFile = file.GetPath();
    return 1;
}

int CEDeviceServoHSV_16_020::GetMotorTerminalIds(int ids[4]) const {
    const Term terms[4] = {kU, kV, kW, kPE2};
    // All four are checked before the first id is written, so a failure leaves the caller's array
    // untouched.
    for (Term t : terms)
        if (!m_terms[t]) return 0;
    for (int i = 0; i < 4; ++i) ids[i] = m_terms[terms[i]]->GetId();
    return 1;
}

int CEDeviceServoHSV_16_020::GetMotorCommand(const int ids[4], int& value, int& direction) const {
    // Written before the match is tested, so the caller must look at the result before using them.
    value = m_commandValue;
    direction = m_commandDirection;
    int own[4];
    if (!GetMotorTerminalIds(own)) return 0;
    // Each of the drive's four terminals heads one of the motor's nets: four leads on one output
    // are no match.
    return std::is_permutation(ids, ids + 4, own) ? 1 : 0;
}

int CEDeviceServoHSV_16_020::FindDriveForMotor(const tag_DriveOutput& output, int& direction, int& value) {
    int ids[4] = {-1, -1, -1, -1};
    // A missing or null lead keeps the id -1, and entries after the fourth are ignored.
    for (size_t i = 0; i < 4 && i < output.terminals.size(); ++i)
        if (output.terminals[i]) ids[i] = output.terminals[i]->GetNetId();
    // The two references swap places here: both are int, so the compiler would not notice a wrong
    // order.
    return GetMotorCommand(ids, value, direction);
}

Sock* CEDeviceServoHSV_16_020::GetFeedbackConnector() const { return FarConnector(m_terms[kXS2]); }

int CEDeviceServoHSV_16_020::GetCommandConnectorId() const {
    const Sock* c = FarConnector(m_terms[kXS3]);
    return c ? c->GetId() : -1;
}

int CEDeviceServoHSV_16_020::IsFeedbackLinkComplete() const {
    int ids[4];
    // XS3 only has to be bound, whereas XS2 must lead to a connector. The ids are discarded; the
    // call serves to prove that the four motor terminals exist.
    return m_terms[kXS3] && GetFeedbackConnector() && GetMotorTerminalIds(ids) ? 1 : 0;
}
