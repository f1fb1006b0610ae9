/*
 * Turns a click or a timer step into contact states and hands them to the propagation. A Toggle
 * flips the stored position, sets the display state, writes m_statusFeets and only then connects
 * the contacts, because connecting reads the stored states. The PartnerOf, GroupOf and PairOf
 * rules are asked by the base class's Bind, which keeps their answers.
 */
#include "lab/devices/contacts/Buttons.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Numbers.h"

using namespace contact_devices;

// ---- LAY -------------------------------------------------------------------------------------

CEDeviceBtnLAY::CEDeviceBtnLAY(const char* className, int releaseMs) : m_className(className), m_releaseMs(releaseMs) {
    m_passive = 1;
    m_statusFeets[0] = 1;
}

Sock* CEDeviceBtnLAY::PartnerOf(Sock* socket) { return PartnerBeforeDot(socket); }

int CEDeviceBtnLAY::GroupOf(const std::string& n) const { return GroupBeforeDot(n); }

// Index 0 looks for "1." and index 1 for "2."; the ends are the first two matches in terminal
// order.
CContactElem::Pair CEDeviceBtnLAY::PairOf(int index) {
    const std::string mark = std::to_string(index + 1) + ".";
    return FirstTwo([&](const Sock& s) { return Has(s.GetNameRef(), mark.c_str()); });
}

int CEDeviceBtnLAY::AreSocketsJoined(Sock* a, Sock* b) {
    int index = -1;
    return GetContactGroup(a, index);
}

void CEDeviceBtnLAY::OpenContacts() {
    // ConnectContact reads the stored states, so both zeros must be in place before the first
    // call.
    m_statusFeets[0] = m_statusFeets[1] = 0;
    ConnectContact(1);
    ConnectContact(0);
    RedrawActiveLabView();
}

void CEDeviceBtnLAY::Toggle() {
    m_pressed = m_pressed ? 0 : 1;
    SetDisplayState(m_pressed ? 2 : 1);
    if (IsBlocked()) {
        // A blocked button still changes position and display state, but both contacts are handed
        // over open.
        m_statusFeets[0] = m_statusFeets[1] = 0;
    } else {
        // Break before make: the circuit is evaluated with both contacts open first.
        OpenContacts();
        // A press takes the states from 1, 0 through 0, 0 to 0, 1; a release runs the other way.
        m_statusFeets[0] = m_pressed ? 0 : 1;
        m_statusFeets[1] = m_pressed ? 1 : 0;
    }
    // The contact that opens goes first.
    ConnectContact(m_pressed ? 0 : 1);
    ConnectContact(m_pressed ? 1 : 0);
}

void CEDeviceBtnLAY::ResetState() {
    m_statusFeets[0] = 1;
    m_statusFeets[1] = 0;
    m_pressed = 0;
}

// The step inverts whatever position it finds, so it acts as a release only while the button is
// pressed.
int CEDeviceBtnLAY::DeviceTimerStep() {
    Toggle();
    return 0;
}

// ---- AH165-SF --------------------------------------------------------------------------------

Sock* CEDeviceButtonAH165_SF::PartnerOf(Sock* socket) {
    return FirstOther(socket, [](const Sock&) { return true; });
}

CContactElem::Pair CEDeviceButtonAH165_SF::PairOf(int index) {
    return FirstTwo([](const Sock& s) { return Has(s.GetNameRef(), "24V"); });
}

void CEDeviceButtonAH165_SF::Toggle() {
    m_pressed = m_pressed ? 0 : 1;
    // The position flips even while the device does not work; only the contact and the display
    // state stay open.
    const bool closed = IsWorking() && m_pressed;
    SetDisplayState(closed ? 2 : 1);
    m_statusFeets[0] = closed ? 1 : 0;
    ConnectContact(0);
}

int CEDeviceButtonAH165_SF::DeviceTimerStep() {
    Toggle();
    return 0;
}

// ---- LJ001-1 ---------------------------------------------------------------------------------

void CEDeviceEmergencyStopLJ001_1::BindNamed() {
    m_one = Named("1");
    m_two = Named("2");
}

Sock* CEDeviceEmergencyStopLJ001_1::PartnerOf(Sock* socket) {
    if (SameName(socket->GetNameRef(), "1")) return Named("2");
    if (SameName(socket->GetNameRef(), "2")) return Named("1");
    return nullptr;
}

int CEDeviceEmergencyStopLJ001_1::AreSocketsJoined(Sock* a, Sock* b) {
    Bind();
    const bool pair = m_one && m_two && ((a == m_one && b == m_two) || (a == m_two && b == m_one));
    return pair ? m_statusFeets[0] : 0;
}

void CEDeviceEmergencyStopLJ001_1::Toggle() {
    Bind();
    m_closed = m_closed ? 0 : 1;
    SetDisplayState(m_closed ? 1 : 2);
    // Without both terminals the position and display state have changed, but the stored contact
    // state stays as it was.
    if (!m_one || !m_two) return;
    m_statusFeets[0] = IsWorking() ? m_closed : 0;
    ConnectSockets(m_one, m_two, m_statusFeets[0]);
}

void CEDeviceEmergencyStopLJ001_1::ResetState() {
    m_statusFeets[0] = 1;
    m_closed = 1;
}

