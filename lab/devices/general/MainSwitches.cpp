/*
 * Turns the position of a main switch into values on its output terminals, and that of the key
 * switch into a closed or open contact. Toggling a main switch changes only flags and the display
 * state; its outputs follow when UpdateOutputSocket is next called for each terminal, while the
 * key switch joins or parts its terminals at once. The short check reads the powered flag, so each
 * main switch's Toggle must leave that flag equal to the position.
 */
#include "lab/devices/general/MainSwitches.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"

using general_devices::SameName;

int CEDeviceSwitchDisconnector::CheckOutputShort(std::string& text) const {
    if (!IsPowered() || !general_devices::HasShortedOutput(*this)) return 0;
    text += general_devices::OutputShortText("MAINPOWER", m_modelWord);
    return 1;
}

int CEDeviceSwitchDisconnector::GetAlarmText(std::string& text) {
    text.clear();
    return CheckOutputShort(text);
}

// Returns Initialize's result when it drives an output, otherwise 0. A switch that does not work
// clears whatever socket it is given, no matter who set the value.
int CEDeviceSwitchDisconnector::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!IsWorking()) {
        socket->Reset(0);
        return 0;
    }
    if (IsOn()) return socket->IsLinkState1() ? socket->Initialize() : 0;
    // Off: withdraw only what the switch drove itself.
    if (socket->IsLinkState1() && socket->MatchesExpected()) socket->Reset(0);
    return 0;
}

int CEDeviceSwitchDisconnector::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    // Both main switches write HR_31's value; stored lab files carry it.
    general_devices::WriteParam(section, file, "SwitchDisconnectorHR_31");
    return 1;
}

void CEDeviceSwitchDisconnectorHR_31::Toggle() {
    m_on = m_on ? 0 : 1;
    SetDisplayState(m_on ? 2 : 1);
    m_powered = m_on;
}

void CEDeviceSwitchDisconnectorXSTE::Toggle() {
    m_powered = m_powered ? 0 : 1;
    SetDisplayState(m_powered ? 2 : 1);
}

// ---- key switch ---------------------------------------------------------------------------------

namespace {

bool IsKeyTerminal(const CEDeviceLinkSocket* s) { return SameName(s->GetNameRef(), "1") || SameName(s->GetNameRef(), "2"); }

}  // namespace

// A key turned on while the device is not working gives m_on 1 but closed 0: the display state
// stays 1 and the contact open.
void CEDeviceSwitchKey::Toggle() {
    m_on = m_on ? 0 : 1;
    const int closed = m_on && IsWorking() ? 1 : 0;
    SetDisplayState(closed ? 2 : 1);
    m_statusFeets[0] = closed;
    CEDeviceLinkSocket *first = nullptr, *second = nullptr;
    GetContactPair(0, first, second);
    if (first && second) ConnectSockets(first, second, closed);
}

CEDeviceLinkSocket* CEDeviceSwitchKey::GetPartnerSocket(CEDeviceLinkSocket* socket) {
    for (CEDeviceLinkSocket* s : GetSockets())
        if (!SameName(s->GetNameRef(), socket->GetNameRef())) return s;
    return nullptr;
}

void CEDeviceSwitchKey::GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) {
    first = second = nullptr;
    for (CEDeviceLinkSocket* s : GetSockets()) {
        if (SameName(s->GetNameRef(), "1")) first = s;
        if (SameName(s->GetNameRef(), "2")) second = s;
    }
}

int CEDeviceSwitchKey::AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) {
    if (!IsKeyTerminal(a)) return 0;
    int index = 0;
    return GetContactGroup(a, index);
}

// Returns the state of the contact, not its number, which travels in index. The range test keeps
// an index handed in for another terminal, such as -1, from reading outside m_statusFeets.
int CEDeviceSwitchKey::GetContactGroup(CEDeviceLinkSocket* socket, int& index) {
    if (IsKeyTerminal(socket)) index = 0;
    return index >= 0 && index < kContactCount ? m_statusFeets[index] : 0;
}

