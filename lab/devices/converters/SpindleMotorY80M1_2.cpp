/*
 * Drives one motor from the lab's spindle state. ApplySpindleState reads the sockets, rejects an
 * incomplete or unequal supply, works out the phase order, corrects the caller's direction and
 * passes the result to SetRunState. SetRunState keeps m_runDir, m_speed, the hum and the running
 * flag in step, and Draw animates from m_runDir. Stop takes the same path with direction 0.
 */
#include "lab/devices/converters/SpindleMotorY80M1_2.h"

#include "common/IniFile.h"
#include "lab/core/LabShell.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>
#include <string>
#include <strings.h>

namespace {

// Lies outside the real shifts -1, 0 and 1, so a terminal that could not be matched differs from
// each matched one.
constexpr int kNoShift = -100;

// The phase shift between a terminal's own name and the letter of its source's tag.
int PhaseShift(const std::string& own, const std::string& tag) {
    // Rows are the terminal's own letter, columns the source's. U fed from V, V from W and W from
    // U all give 1, so a rotation has equal shifts; swapping only U and V gives 1, -1 and 0.
    static const int kShifts[3][3] = {{0, 1, -1}, {-1, 0, 1}, {1, -1, 0}};
    int row = -1;
    for (int i = 0; i < 3; ++i)
        if (strcasecmp(own.c_str(), std::string(1, "UVW"[i]).c_str()) == 0) row = i;
    int column = -1;
    // Letters are tried in the order U, V, W, so a tag holding both U and W counts as U wherever
    // they stand.
    for (int i = 0; i < 3 && column < 0; ++i)
        if (tag.find("UVW"[i]) != std::string::npos) column = i;
    return row < 0 || column < 0 ? kNoShift : kShifts[row][column];
}

}  // namespace

CEDeviceSpindleMotorY80M1_2::CEDeviceSpindleMotorY80M1_2(int connectForm)
    : m_connectForm(connectForm), m_sound(CLabSound::Create(kHumResource)) {}

CEDeviceSpindleMotorY80M1_2::~CEDeviceSpindleMotorY80M1_2() = default;

double CEDeviceSpindleMotorY80M1_2::ApplySpindleState(int& d, double s, double s2) {
    struct Slot {
        double level = 0;
        std::string tag;
        int shift = kNoShift;
    } slots[3];
    int inputs = 0, others = 0;
    bool bad = false;
    for (const CEDeviceLinkSocket* t : GetSockets()) {
        // Only the first three inputs and the first three other terminals are judged; later
        // sockets have no effect.
        if (inputs == 3 && others == 3) break;
        if (t->IsLinkState0()) {
            if (inputs == 3) continue;
            Slot slot;
            // An input without a value takes no slot, but it already rules the supply out.
            if (!t->GetValue(slot.tag, slot.level)) {
                bad = true;
                continue;
            }
            slot.shift = PhaseShift(t->GetNameRef(), slot.tag);
            slots[inputs++] = slot;
        } else {
            if (others == 3) continue;
            ++others;
            // An earth or link terminal that carries nothing: the motor is not connected right.
            if (t->IsUnconstrained()) bad = true;
        }
    }
    if (inputs < 3) bad = true;
    if (!bad) {
        for (auto [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
            if (std::fabs(slots[i].level - slots[j].level) > 0.0001 || strcasecmp(slots[i].tag.c_str(), slots[j].tag.c_str()) == 0)
                bad = true;
    }
    if (bad || slots[0].level < 0) {
        // Written back so that the caller sees the spindle as stopped, not only this motor.
        d = 0;
        SetRunState(0, 0);
        return 0;
    }
    // With s 25 and s2 50 this gives 1500; an s2 between -1 and 1 gives 0 and avoids the division.
    const double speed = std::fabs(s2) < 1 ? 0.0 : m_ratedSpeed * s / s2;
    const bool inOrder = slots[0].shift == slots[1].shift && slots[1].shift == slots[2].shift;
    // State 1 with swapped phases becomes 2 and runs at -1; state 2 likewise becomes 1 and runs at
    // +1.
    if (d == 1) {
        if (!inOrder) d = 2;
        SetRunState(inOrder ? 1 : -1, int(speed));
    } else if (d == 2) {
        if (!inOrder) d = 1;
        SetRunState(inOrder ? -1 : 1, int(speed));
    }
    return speed;
}

void CEDeviceSpindleMotorY80M1_2::SetRunState(int r, int v) {
    // Without this return, each evaluation would start the hum again from the beginning. A changed
    // speed does get through.
    if (r == m_runDir && (r == 0 || v == m_speed)) return;
    m_runDir = r;
    m_speed = v;
    // The caller cuts the speed to an integer, so anything below 1 rev/min arrives as 0 and stops
    // the motor.
    if (!IsWorking() || v == 0) m_runDir = 0;
    if (m_runDir != 0) {
        m_sound->Play(0, true);
        SetRunning(1);
        return;
    }
    m_speed = 0;
    m_sound->Stop();
    SetDisplayState(1);
    SetRunning(0);
}

void CEDeviceSpindleMotorY80M1_2::Stop() {
    m_powered = 0;
    SetRunState(0, 0);
}

void CEDeviceSpindleMotorY80M1_2::Draw(CLabRenderer& renderer) {
    if (!CLabShell::Get().IsFaultFileUploading()) {
        const int state = GetDisplayState();
        // Forward repeats frames 2, 3, 4; reverse enters at 5 from any frame outside 4 to 6 and
        // repeats 5, 6, 7.
        if (m_runDir == 1) SetDisplayState(state < 4 ? state + 1 : 2);
        else if (m_runDir == -1) SetDisplayState(state >= 4 && state <= 6 ? state + 1 : 5);
    }
    CLibElem::Draw(renderer);
}

int CEDeviceSpindleMotorY80M1_2::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    file.GetValue(section, "PARAM");
    return 1;
}

int CEDeviceSpindleMotorY80M1_2::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    // The text is fixed, whatever the file held before, because ReadData keeps nothing of PARAM.
    file.SetValue(section, "PARAM", "SpindleMotorYVP112M_1", true);
    return 1;
}
