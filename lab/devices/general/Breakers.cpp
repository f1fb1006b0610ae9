/*
 * Keeps one contact flag per pole in m_statusFeets and links the two terminals of a pole to match
 * it. Toggle changes flags and links together, while SetOnFromDisplayState rebuilds only the flags
 * from a display state and SetOverloaded opens the main ones. Contact queries turn a terminal's
 * name into a pole through PoleOfName and then read that pole's flag, so the names decide which
 * terminals belong together.
 */
#include "lab/devices/general/Breakers.h"

#include "common/IniFile.h"
#include "lab/core/LabShell.h"
#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>

using general_devices::SameName;

CEDeviceBreakerDZ47::CEDeviceBreakerDZ47(bool auxiliaryPole) : m_auxiliaryPole(auxiliaryPole) { m_passive = 1; }

// The cap at kContactCount bounds the loops over m_statusFeets however many terminals the device
// has.
int CEDeviceBreakerDZ47::GetPoleCount() const { return std::min(GetSocketCount() / 2, kContactCount); }

int CEDeviceBreakerDZ47::PoleOfName(const std::string& name) {
    const size_t dot = name.find('.');
    if (dot != std::string::npos) return std::max(0, kt::AtoI(name.substr(0, dot)));
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) return 0;
    const int d = name[0] - '0';
    // Odd and even neighbours share a pole: "3" gives (3 + 1) / 2 = 2 and "4" gives 4 / 2 = 2,
    // while "0" gives 0, no pole.
    return d % 2 ? (d + 1) / 2 : d / 2;
}

void CEDeviceBreakerDZ47::Toggle() {
    m_on = m_on ? 0 : 1;
    SetDisplayState(m_on ? 2 : 1);
    const int poles = GetPoleCount();
    for (int k = 0; k < poles; ++k) m_statusFeets[k] = IsWorking() ? m_on : 0;
    // Must follow the loop, which gave the last pole the main contacts' state. With five poles, on
    // yields 1,1,1,1,0 and off yields 0,0,0,0,1.
    if (IsWorking() && m_auxiliaryPole && poles > 0) m_statusFeets[poles - 1] = m_on ? 0 : 1;
    for (int k = 0; k < poles; ++k) {
        CEDeviceLinkSocket *first = nullptr, *second = nullptr;
        GetContactPair(k, first, second);
        // Runs for open poles too, passing 0, so that switching off also reaches the links.
        if (first && second) ConnectSockets(first, second, m_statusFeets[k]);
    }
}

void CEDeviceBreakerDZ47::SetOnFromDisplayState(int state) {
    m_on = state != 1 ? 1 : 0;
    const int poles = GetPoleCount();
    for (int k = 0; k < poles; ++k) m_statusFeets[k] = m_on;
    // The auxiliary contact of a breaker read back is closed while the breaker is off, as before
    // the lab was saved.
    if (m_auxiliaryPole && poles > 0) m_statusFeets[poles - 1] = m_on ? 0 : 1;
}

// Uses fixed indexes rather than GetPoleCount, so it does not depend on the terminals when the
// factory calls it straight after construction.
void CEDeviceBreakerDZ47::SetAuxiliaryInitial() {
    for (int k = 0; k < 4; ++k) m_statusFeets[k] = 0;
    m_statusFeets[4] = 1;
}

void CEDeviceBreakerDZ47::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    // Clearing the flag leaves the contacts as they are; m_on is not touched in either case.
    if (!flag) return;
    const int poles = GetPoleCount();
    for (int k = 0; k < poles; ++k) m_statusFeets[k] = 0;
    if (m_auxiliaryPole && poles > 0) m_statusFeets[poles - 1] = flag;
}

CEDeviceLinkSocket* CEDeviceBreakerDZ47::GetPartnerSocket(CEDeviceLinkSocket* socket) {
    const std::string& name = socket->GetNameRef();
    const size_t dot = name.find('.');
    for (CEDeviceLinkSocket* s : GetSockets()) {
        if (s == socket) continue;
        const std::string& other = s->GetNameRef();
        if (dot != std::string::npos) {
            // The dot is part of the compared prefix, so "1.1" pairs with "1.2" but not with
            // "12.1".
            if (SameName(other.substr(0, dot + 1), name.substr(0, dot + 1))) return s;
        } else if (!name.empty() && !other.empty() &&
                   std::tolower(static_cast<unsigned char>(other.back())) == std::tolower(static_cast<unsigned char>(name.back()))) {
            return s;
        }
    }
    return nullptr;
}

// With fewer than two matches second stays null, which is why Toggle tests both pointers before
// linking.
void CEDeviceBreakerDZ47::GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) {
    first = second = nullptr;
    const std::string mark = std::to_string(index + 1) + ".";
    for (CEDeviceLinkSocket* s : GetSockets()) {
        if (s->GetNameRef().find(mark) == std::string::npos) continue;
        if (!first) {
            first = s;
        } else {
            second = s;
            return;
        }
    }
}

int CEDeviceBreakerDZ47::GetContactGroup(CEDeviceLinkSocket* socket, int& index) {
    const int pole = PoleOfName(socket->GetNameRef());
    if (pole < 1 || pole > kContactCount) {
        index = -1;
        return 0;
    }
    index = pole - 1;
    return m_statusFeets[index];
}

int CEDeviceBreakerDZ47::AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) {
    int ia = -1, ib = -1;
    GetContactGroup(a, ia);
    const int state = GetContactGroup(b, ib);
    // Two terminals without a pole both have index -1, so equality alone would not do; ia >= 0
    // rules them out.
    return ia >= 0 && ia == ib ? state : 0;
}

void CEDeviceBreakerDZ47::ResetState() {
    m_on = 0;
    if (m_auxiliaryPole) SetAuxiliaryInitial();
}

int CEDeviceBreakerDZ47::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    const int value = file.GetValueI(section, "ISUNIACTION");
    // The value -999999 is not kept as a setting but becomes 0.
    m_uniAction = value == -999999 ? 0 : value;
    return 1;
}

int CEDeviceBreakerDZ47::WriteData(const std::string& section, CIniFile& file) {
    const CLabShell& shell = CLabShell::Get();
    shell.WriteLog("Before CLibElem::WriteData(sTitle,file)");
    CLibElem::WriteData(section, file);
    shell.WriteLog("After CLibElem::WriteData(sTitle,file)");
    file.SetValueI(section, "ISUNIACTION", m_uniAction);
    shell.WriteLog("for loop for m_statusFeets in CEDeviceBreakerDZ47::WriteData");
    shell.WriteLog("Exit from CEDeviceBreakerDZ47::WriteData");
    return 1;
}

