// The lab model's members, lookups, flags and the lab's global operations.
#include "lab/model/EDeviceLabModel.h"

#include "common/AppGlobals.h"
#include "lab/core/ElemPicture.h"
#include "lab/model/BoundaryLine.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabMultiMeter.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>

CLabMultiMeter* g_pMultiMeter = nullptr;

namespace {

// Not owned. The free functions below act on this model and do nothing, or return a neutral value,
// while it is null.
CEDeviceLabModel* g_activeModel = nullptr;
// One counter for all models, scratch ones included, so the ids it hands out do not repeat between
// them unless SetLineIdCounter moves it back.
int g_lineIdCounter = 0;
// Plain pointers that are not owned: replacing or clearing a slot deletes no window.
CLabControllerWindow* g_controllerWindows[CLabControllerWindow::kFamilyCount] = {};
CLabControllerWindow::Factory g_controllerFactories[CLabControllerWindow::kFamilyCount];

}  // namespace

CLabControllerWindow* CLabControllerWindow::Get(Family family) {
    return family >= 0 && family < kFamilyCount ? g_controllerWindows[family] : nullptr;
}

void CLabControllerWindow::Set(Family family, CLabControllerWindow* window) {
    if (family >= 0 && family < kFamilyCount) g_controllerWindows[family] = window;
}

// A null factory empties the slot, after which HasFactory answers false and GetOrCreate makes
// nothing for the family.
void CLabControllerWindow::SetFactory(Family family, Factory factory) {
    if (family >= 0 && family < kFamilyCount) g_controllerFactories[family] = std::move(factory);
}

bool CLabControllerWindow::HasFactory(Family family) {
    return family >= 0 && family < kFamilyCount && g_controllerFactories[family];
}

// The factory's return value is ignored. A new window counts only if it has entered itself in the
// family's slot through Set while the factory ran; otherwise the result is still null. An existing
// window is returned without calling the factory.
CLabControllerWindow* CLabControllerWindow::GetOrCreate(Family family) {
    if (family < 0 || family >= kFamilyCount) return nullptr;
    if (!g_controllerWindows[family] && g_controllerFactories[family]) g_controllerFactories[family]();
    return g_controllerWindows[family];
}

// ---- construction ----------------------------------------------------------------------------

CEDeviceLabModel::CEDeviceLabModel() { LoadComponentLibrary(); }

// A scratch model loads no component library, and having an owner keeps it from changing the
// machine kind or the multimeter, which are shared with the working lab.
CEDeviceLabModel::CEDeviceLabModel(CEDeviceLabModel& owner) : m_scratchOwner(&owner) {}

CEDeviceLabModel::~CEDeviceLabModel() {
    // Goes through SetActive so that CLabModelServices lets go of the dying model as well.
    if (g_activeModel == this) SetActive(nullptr);
    // Wires first: they unlink themselves from the terminals of the elements.
    m_drawingLine.reset();
    m_lines.clear();
    m_placingElement.reset();
    m_elements.clear();
    m_layout.reset();
    if (!m_scratchOwner) SetCurrentMachineKind(MACHINE_NONE);
}

void CEDeviceLabModel::ResetToEmpty() {
    // Has to come before ClearElements, which leaves m_lines alone: wires unlink themselves from
    // terminals, so those must still exist.
    DeleteAllLines();
    ClearElements();
    m_curLineId = -1;
    m_selKind = m_selId = -1;
    m_hotSocketId = -1;
    m_wireEndSocketIds[0] = m_wireEndSocketIds[1] = -1;
    m_selElement = nullptr;
    m_selLine = nullptr;
    m_showBase = 0;
    m_running = 0;
    m_resetRequested = 0;
    m_spindleDirection = 0;
    for (int& d : m_axisDirection) d = 0;
    m_description.clear();
    for (std::string& f : m_uploadFields) f.clear();
    m_uploadFields[4] = "\xc4\xd0";  // "男" (CP936)
    m_modified = 0;
    m_servoPeers.clear();
    m_gotPoints = m_totalPoints = 0;
    ClearFaultExercise();
    m_devScore = m_lineScore = m_cableScore = m_paramScore = 0.0;
    m_layout.reset();
    if (!m_scratchOwner) SetCurrentMachineKind(MACHINE_NONE);
}

// Never null to the callers, so a model without a host of its own can still notify rows, messages
// and timers.
CLabModelHost& CEDeviceLabModel::Host() const { return m_host ? *m_host : CLabModelHost::Default(); }

CEDeviceLabModel* CEDeviceLabModel::GetActive() { return g_activeModel; }

void CEDeviceLabModel::SetActive(CEDeviceLabModel* model) {
    g_activeModel = model;
    CLabModelServices::SetActive(model);
}

// ---- elements and wires ----------------------------------------------------------------------

CLibElem* CEDeviceLabModel::AddElement(std::unique_ptr<CLibElem> element) {
    if (!element) return nullptr;
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

CEDevicePLine* CEDeviceLabModel::AddLine(std::unique_ptr<CEDevicePLine> line) {
    if (!line) return nullptr;
    // A line that arrives with a positive id keeps it, and the counter does not move; code that
    // adds such lines must set the counter past them with SetLineIdCounter, or NextLineId may hand
    // out the same id again.
    if (line->GetLineId() <= 0) line->SetLineId(NextLineId());
    m_lines.push_back(std::move(line));
    return m_lines.back().get();
}

void CEDeviceLabModel::ClearElements() {
    m_pictures.clear();
    // The rows are removed first because their ids are read from the elements, which are gone one
    // line later.
    for (const auto& e : m_elements) Host().RemoveElementRows(e->GetEID());
    m_elements.clear();
    m_placingElement.reset();
    m_drawingLine.reset();
    m_selKind = m_selId = -1;
    // Nothing may keep pointing at the elements that went.
    m_selElement = nullptr;
    m_rememberedSocket = nullptr;
    m_hotSocketId = -1;
    m_wireEndSocketIds[0] = m_wireEndSocketIds[1] = -1;
    // The probe elements show pictures of the cache that just went.
    for (MeterProbe& p : m_probes) p.Detach();
    // The meter gets its probes back and reads nothing of the lab that went.
    if (g_pMultiMeter && !m_scratchOwner) g_pMultiMeter->SetProbeInHolder();
    m_outlines.clear();
    m_servoPeers.clear();
    // The machine kind is global, so clearing a scratch model must not reset the one the working
    // lab runs with.
    if (!m_scratchOwner) SetCurrentMachineKind(MACHINE_NONE);
}

void CEDeviceLabModel::DeleteAllLines() {
    // Host items are looked up by line id, so they go while the lines still exist.
    for (const auto& line : m_lines) Host().RemoveElementItem(line->GetLineId());
    m_selLine = nullptr;
    m_lines.clear();
}

CLibElem* CEDeviceLabModel::FindElement(int eid) const {
    for (const auto& e : m_elements)
        if (e->GetEID() == eid) return e.get();
    return nullptr;
}

int CEDeviceLabModel::HasElement(int eid) const { return FindElement(eid) ? 1 : 0; }

CEDevicePLine* CEDeviceLabModel::FindLine(int lineId) const {
    for (const auto& line : m_lines)
        if (line->GetLineId() == lineId) return line.get();
    return nullptr;
}

CEDeviceLinkSocket* CEDeviceLabModel::FindSocket(int socketId) const {
    // Negative ids stand for "no terminal", as in m_hotSocketId = -1, and skip the search.
    if (socketId < 0) return nullptr;
    for (const auto& e : m_elements)
        if (CEDeviceLinkSocket* s = e->FindSocketById(socketId)) return s;
    return nullptr;
}

CEDeviceLinkSocket* CEDeviceLabModel::FindElementSocket(int eid, int socketId) const {
    CLibElem* e = FindElement(eid);
    return e ? e->FindSocketById(socketId) : nullptr;
}

CEDeviceLinkSocket* CEDeviceLabModel::FindSocketByExactName(int eid, const std::string& name) const {
    CLibElem* e = FindElement(eid);
    return e ? e->FindSocketByName(name) : nullptr;
}

int CEDeviceLabModel::HasSystemDevice() const {
    for (const auto& e : m_elements)
        if (e->GetSystemKind() != 0) return 1;
    return 0;
}

int CEDeviceLabModel::GetMainSwitchState() const {
    // The first main switch in element order decides; further ones are not looked at.
    for (const auto& e : m_elements)
        if (e->IsMainSwitch()) return e->IsSwitchOn() ? 1 : 0;
    return 0;
}

// ---- flags -----------------------------------------------------------------------------------

void CEDeviceLabModel::ClearRunState() {
    m_running = 0;
    m_resetRequested = 0;
    m_spindleDirection = 0;
    for (int& d : m_axisDirection) d = 0;
}

void CEDeviceLabModel::UpdateRunningFlag() {
    // Worked out afresh from the elements, so the flag drops to 0 once none of them runs.
    m_running = 0;
    for (const auto& e : m_elements) {
        if (e->IsRunning()) {
            m_running = 1;
            return;
        }
    }
}

void CEDeviceLabModel::SetNeedsRedraw(int flag) {
    m_modified = flag;
    // Sticky: passing 0 clears m_modified but leaves m_changedSinceCheck set, so a change is still
    // noticed after the redraw flag is taken back.
    if (flag) m_changedSinceCheck = 1;
}

void CEDeviceLabModel::SetSpindleState(int direction, double speed, double value2) {
    m_spindleDirection = direction;
    m_spindleSpeed = speed;
    m_spindleValue2 = value2;
}

// ---- answers to the elements -----------------------------------------------------------------

int CEDeviceLabModel::IsFedBy24VSupply(const int pinIds[2]) const {
    // A terminal paired with itself is no supply pair.
    if (pinIds[0] == pinIds[1]) return 0;
    for (const auto& e : m_elements) {
        if (!e->Is24VSupply()) continue;
        const CEDeviceLinkSocket* a = e->FindSocketById(pinIds[0]);
        const CEDeviceLinkSocket* b = e->FindSocketById(pinIds[1]);
        // Both terminals must belong to this same supply and be in link state 1; one pin each on
        // two supplies does not count.
        if (!a || !b || !a->IsLinkState1() || !b->IsLinkState1()) continue;
        // The sum makes the pin order irrelevant: 24 and 0 pass either way round, 24 and 24 give
        // 48 and fail, 22 and 0 miss by exactly 2 and fail too. The first matching supply settles
        // the answer, so an unpowered one returns 0 without trying the rest.
        if (std::fabs(a->GetRatedValue() + b->GetRatedValue() - 24.0) < 2.0) return e->IsPowered() ? 1 : 0;
    }
    return 0;
}

int CEDeviceLabModel::IsLabCableLinked(int pinA, int pinB) {
    const int pins[2] = {pinA, pinB};
    return IsFedBy24VSupply(pins);
}

void CEDeviceLabModel::ShowDeviceMessage(const std::string& text) {
    // While a lab is being read, messages are collected instead of shown, each distinct text once,
    // so many devices with the same complaint leave a single entry.
    if (m_reading == 0) {
        Host().ShowMessage(text, "", kt::MB_OK);
        return;
    }
    if (std::find(m_deviceMessages.begin(), m_deviceMessages.end(), text) == m_deviceMessages.end())
        m_deviceMessages.push_back(text);
}

void CEDeviceLabModel::RegisterIOLinkUnit(CLibElem* unit) {
    const int kind = GetCurrentMachineKind();
    CLabControllerWindow::Family family =
        kind == 6 || kind == 7 ? CLabControllerWindow::kFanuc0iM : CLabControllerWindow::kFanuc0iT;
    // Kinds 6 and 7 go to kFanuc0iM, 4 and 5 to kFanuc0iT. The choice above also yields kFanuc0iT
    // for any other kind, and this return keeps that from being used.
    if (kind < 4 || kind > 7) return;
    // Uses Get, not GetOrCreate: registering a unit never opens a window, and without one the unit
    // is not recorded.
    if (CLabControllerWindow* w = CLabControllerWindow::Get(family)) w->RegisterIOLinkUnit(unit);
}

// Increments first, so ids start at 1 and AddLine can take 0 or less as "no id yet".
int CEDeviceLabModel::NextLineId() { return ++g_lineIdCounter; }

// Takes the last id used, not the next: after 41 the next line gets 42. Negative values count as
// 0.
void CEDeviceLabModel::SetLineIdCounter(int value) { g_lineIdCounter = value < 0 ? 0 : value; }

int CEDeviceLabModel::GetLineIdCounter() { return g_lineIdCounter; }

// ---- global operations -----------------------------------------------------------------------

void RedrawActiveLabView() {
    if (!g_activeModel) return;
    // The lab is evaluated before the redraw, so the view shows the new state.
    g_activeModel->Update(1);
    g_activeModel->Host().Redraw();
}

int RunLabViewCommand(int eid, int mode, int periodMs) {
    return g_activeModel ? g_activeModel->Host().ScheduleDeviceTimer(eid, mode, periodMs) : 0;
}

// Returns -1 for a negative id, for no active lab and for a terminal that no element has.
int FindElementIdBySocketId(int socketId) {
    if (!g_activeModel || socketId < 0) return -1;
    for (const auto& e : g_activeModel->GetElements())
        if (e->FindSocketById(socketId)) return e->GetEID();
    return -1;
}

int IsFedBy24VSupply(const int pinIds[2]) { return g_activeModel ? g_activeModel->IsFedBy24VSupply(pinIds) : 0; }

void SetLabSpindleState(int direction, double speed, double value2) {
    if (g_activeModel) g_activeModel->SetSpindleState(direction, speed, value2);
}

void CEDeviceLabModel::SetControllerDataAside(bool aside) {
    if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S))
        panel->SetLabDataAside(aside);
}

void CEDeviceLabModel::GiveBackControllerData() {
    if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S))
        panel->RestoreOwnData();
}

void CEDeviceLabModel::CloseControllerWindows() {
    if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S)) {
        // Power goes off while the window is still open, and its own data return only after both
        // steps.
        panel->SetPower(0);
        panel->Close();
        // The next lab must not run on the faulty data of this one; its own come in afterwards.
        panel->RestoreOwnData();
    }
    for (auto family : {CLabControllerWindow::kFanuc0iT, CLabControllerWindow::kFanuc0iM, CLabControllerWindow::kHnc21T}) {
        if (CLabControllerWindow* w = CLabControllerWindow::Get(family)) {
            w->Close();
            // Emptying the slot lets GetOrCreate call the factory again for the next lab. The
            // kSiemens802S window above keeps its slot and is reused.
            CLabControllerWindow::Set(family, nullptr);
        }
    }
}
