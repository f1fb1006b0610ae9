/*
 * Holds the state shared by the lab, the run and the panel's keys, and lets a lab change machine
 * data without losing the controller's own values. The instance registers itself in the lab's
 * window slot, where Get and GetReady find it. Lab changes go through ChangeForLab, which records
 * the own and the lab value of a datum; SetLabDataAside swaps the two in the image, and
 * RestoreOwnData puts the own ones back and drops the records. Store and timers are handed in from
 * outside, and either may be absent.
 */
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"

#include "controllers/sinumerik802s/core/MachineDataBridge.h"
#include "controllers/sinumerik802s/core/MachineDataReaders.h"
#include "controllers/sinumerik802s/core/SinumerikMachineData.h"
#include "controllers/sinumerik802s/core/SinumerikTimers.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Where PLC output n lives: the image (0 first, 1 the second), its byte and its bit.
struct OutputBit {
    int image;
    size_t byte;
    int bit;
};

// Fills out only when it returns true, so callers must leave on false before using it. Example:
// output 5 is bit 4 of byte 0 in the first image, output 9 is bit 0 of its byte 1.
bool FindOutput(int n, OutputBit& out) {
    if (n == 0) out = {1, 0, 0};
    else if (n >= 1 && n <= 8) out = {0, 0, n - 1};
    else if (n == 9) out = {0, 1, 0};
    else if (n == 10) out = {1, 0, 1};
    else if (n == 11) out = {1, 0, 2};
    else return false;
    return true;
}

bool IsJogSlot(int slot) { return slot >= 1 && slot <= CSinumerikPanelCore::kJogSlots; }

}  // namespace

CSinumerikPanelCore::CSinumerikPanelCore() { Set(kSiemens802S, this); }

CSinumerikPanelCore::~CSinumerikPanelCore() {
    KillAllJogTimers();
    // Cleared only while the slot still holds this panel; a window registered there later stays.
    if (CLabControllerWindow::Get(kSiemens802S) == this) Set(kSiemens802S, nullptr);
}

CSinumerikPanelCore* CSinumerikPanelCore::Get() {
    // The slot is typed as the general controller window, so a window of another class there gives
    // null, as an empty slot does.
    return dynamic_cast<CSinumerikPanelCore*>(CLabControllerWindow::Get(kSiemens802S));
}

CSinumerikPanelCore* CSinumerikPanelCore::GetReady() {
    const CStateParams* state = g_pStateParams;
    if (!state || !state->m_machineEnable || state->m_emergencyStop || !state->IsPowerOn()) return nullptr;
    return Get();
}

int CSinumerikPanelCore::ReadMachineData(const std::string& section, const std::string& key, int& value) {
    int isInteger = 0;
    return ReadMachineData(section, key, value, isInteger);
}

int CSinumerikPanelCore::ReadMachineData(const std::string& section, const std::string& key, int& value,
                                         int& isInteger) {
    return m_machineData ? m_machineData->GetIntValue(section, key, value, isInteger) : 0;
}

int CSinumerikPanelCore::GetMachineDataValue(const std::string& number, const std::string& section) {
    int value = 0;
    // A stored 0 and a missing datum look the same here; ReadMachineData tells them apart by its
    // result.
    return ReadMachineData(section, number, value) ? value : 0;
}

void CSinumerikPanelCore::SetAxisDirections(const int directions[3]) {
    // Writes the same array as SetAxisMotorStates but leaves m_nLabSpindleValue as it was.
    for (size_t i = 0; i < 3; ++i) m_nAxisMotorState[i] = directions[i];
}

int CSinumerikPanelCore::ReadMachineDataFloat(const std::string& section, const std::string& key, double& value) {
    return m_machineData ? m_machineData->GetFloatValue(section, key, value) : 0;
}

int CSinumerikPanelCore::ReadMachineDataString(const std::string& section, const std::string& key,
                                               std::string& text) {
    return m_machineData ? m_machineData->GetStringValue(section, key, text) : 0;
}

int CSinumerikPanelCore::SetOwnerDevice(CLibElem* device) {
    if (!device) {
        m_pOwnerDevice = nullptr;
        return 1;
    }
    // The first owner stays: even the same device handed in again gets 0, and a change of owner
    // needs a null call in between.
    if (m_pOwnerDevice) return 0;
    m_pOwnerDevice = device;
    return 1;
}

int CSinumerikPanelCore::SaveControllerData(const std::string& section, CIniFile& file) {
    return ::SaveSinumerikControllerData(section, file);
}

void CSinumerikPanelCore::ExportMachineData(const std::string& section, CIniFile& file) {
    if (!m_machineData) return;
    // Goes first, since the lab's values written below must replace the own values that the image
    // holds while the lab is set aside.
    m_machineData->GetMachineDataFile().ExportMarkedValues(section, file);
    // A lab saved after it was left is saved with its own data, not with the controller's.
    if (m_labDataAside)
        for (const LabDatum& d : m_labData) file.SetValue(section, d.section + "::" + d.name, d.lab, true);
}
int CSinumerikPanelCore::LoadControllerData(const std::string& section, CIniFile& file) {
    return ::LoadControllerData(section, file);
}

// Tells a missing datum (no value) from one that is present but empty, so that restoring can
// delete what the lab had added. Uses the store untested: callers make sure there is one.
std::optional<std::string> CSinumerikPanelCore::ImageValue(const std::string& section, const std::string& name) const {
    CIniFile& image = m_machineData->GetMachineDataFile();
    const int k = image.FindKey(section);
    if (k < 0 || image.FindValue(k, name) < 0) return std::nullopt;
    return image.GetValue(section, name);
}

void CSinumerikPanelCore::PutImageValue(const std::string& section, const std::string& name,
                                        const std::optional<std::string>& value) {
    CIniFile& image = m_machineData->GetMachineDataFile();
    if (value) image.SetValue(section, name, *value, true);
    else image.DeleteValue(section, name);
}

// Example: a datum holds 10 and the lab sets 20, then 30: own stays 10 and lab becomes 30. Had the
// student set 25 in between, the old record would go and the new one would keep 25 as own.
void CSinumerikPanelCore::ChangeForLab(const std::string& section, const std::string& name,
                                       const std::function<void()>& change) {
    if (!m_machineData) {
        change();
        return;
    }
    // A lab that changes the controller while it is left reads it as well: its data come in again.
    SetLabDataAside(false);
    auto same = [&](const LabDatum& d) { return d.section == section && d.name == name; };
    auto it = std::find_if(m_labData.begin(), m_labData.end(), same);
    // A datum the student changed after the lab is his: what he set is its own value now.
    if (it != m_labData.end() && ImageValue(section, name) != it->lab) {
        m_labData.erase(it);
        it = m_labData.end();
    }
    // The value is read before change runs; afterwards the image would give the lab's value as the
    // own one.
    if (it == m_labData.end()) it = m_labData.insert(m_labData.end(), {section, name, ImageValue(section, name), {}});
    // The iterator is used again after this call, so change must not add or remove records in
    // m_labData, for instance by calling ChangeForLab itself.
    change();
    it->lab = ImageValue(section, name).value_or(std::string());
}

void CSinumerikPanelCore::ForgetStudentChanges() {
    std::erase_if(m_labData, [&](const LabDatum& d) { return ImageValue(d.section, d.name) != d.lab; });
}

void CSinumerikPanelCore::RestoreOwnData() {
    // Set aside, the image holds the own values already.
    const bool aside = std::exchange(m_labDataAside, false);
    if (m_labData.empty() || !m_machineData || aside) {
        m_labData.clear();
        return;
    }
    // Must come before the loop: a datum that no longer holds the lab's value loses its record
    // here and so is not overwritten with the old own value.
    ForgetStudentChanges();
    for (const LabDatum& d : m_labData) PutImageValue(d.section, d.name, d.own);
    m_labData.clear();
    // The values went straight into the image, so the store's lists and display have to be rebuilt
    // from it.
    m_machineData->LoadMachineData();
}

// Example: own 10, lab 20. Setting aside puts 10 into the image; the student then sets 12;
// bringing the lab back puts 20 in and makes 12 the own value.
void CSinumerikPanelCore::SetLabDataAside(bool aside) {
    if (aside == m_labDataAside || !m_machineData) return;
    m_labDataAside = aside;
    // Only on the way out: on the way back the image holds own values, which differ from the
    // lab's, and the records would be lost.
    if (aside) ForgetStudentChanges();
    if (m_labData.empty()) return;
    for (LabDatum& d : m_labData) {
        // What the student set meanwhile is the own value the lab gives way to next time.
        std::optional<std::string> now = ImageValue(d.section, d.name);
        PutImageValue(d.section, d.name, aside ? d.own : std::optional<std::string>(d.lab));
        if (!aside) d.own = std::move(now);
    }
    m_machineData->LoadMachineData();
}

// The leading :: calls the free reader of the same name; without it the method would call itself.
int CSinumerikPanelCore::GetSpindleOutputPolarity(int& mode) { return ::GetSpindleOutputPolarity(mode); }
int CSinumerikPanelCore::GetSpindleOutputSpeeds(double& actual, double& maximum) {
    return ::GetSpindleOutputSpeeds(actual, maximum);
}

void CSinumerikPanelCore::SetPlcInputs(const int inputs[kSwitchInputs]) {
    int enables[kSwitchInputs];
    // The result can be ignored: enables that could not be read stay 0, which masks their inputs
    // off.
    GetPlcInputEnables(enables);
    int masked[kSwitchInputs];
    for (size_t i = 0; i < size_t(kSwitchInputs); ++i) masked[i] = inputs[i] && enables[i] ? 1 : 0;
    SetLabSwitchStates(masked);
}
int CSinumerikPanelCore::IsMD14512Item4Set() { return ::IsMD14512Item4Set(); }
int CSinumerikPanelCore::IsMD14512Item6Clear() { return ::IsMD14512Item6Clear(); }

void CSinumerikPanelCore::SetAxisMotorStates(const int values[3], int extra) {
    for (size_t i = 0; i < 3; ++i) m_nAxisMotorState[i] = values[i];
    m_nLabSpindleValue = extra;
}

int CSinumerikPanelCore::IsMD14512Item4Set() const { return ::IsMD14512Item4Set(); }
int CSinumerikPanelCore::IsMD14512Item6Clear() const { return ::IsMD14512Item6Clear(); }

void CSinumerikPanelCore::SetLabSwitchStates(const int states[kSwitchInputs]) {
    for (size_t i = 0; i < size_t(kSwitchInputs); ++i) m_bLabSwitch[i] = states[i];
}

void CSinumerikPanelCore::GetEffectiveSwitchInputs(int out[kSwitchInputs]) {
    int enables[kSwitchInputs];
    // The enables are applied again although SetPlcInputs masks with them, because
    // SetLabSwitchStates can store unmasked states and the machine data may have changed since.
    GetPlcInputEnables(enables);
    for (size_t i = 0; i < size_t(kSwitchInputs); ++i)
        out[i] = m_bLabSwitch[i] && m_bRefApproach[i] && enables[i] ? 1 : 0;
}

int CSinumerikPanelCore::SwitchInput(int index) {
    int inputs[kSwitchInputs];
    GetEffectiveSwitchInputs(inputs);
    // The index is not checked; the callers pass 3 x axis, the reference cams at 0, 3 and 6.
    return inputs[index];
}

int CSinumerikPanelCore::IsXRefCamInput() { return SwitchInput(0); }
int CSinumerikPanelCore::IsYRefCamInput() { return SwitchInput(3); }
int CSinumerikPanelCore::IsZRefCamInput() { return SwitchInput(6); }

int CSinumerikPanelCore::GetPlcOutput(int n) const {
    OutputBit at;
    if (!FindOutput(n, at)) return 0;
    const auto& image = at.image == 0 ? m_byPlcOutput : m_byPlcOutputEx;
    return (image[at.byte] >> at.bit) & 1;
}

void CSinumerikPanelCore::SetPlcOutput(int n, int on) {
    OutputBit at;
    if (!FindOutput(n, at)) return;
    auto& image = at.image == 0 ? m_byPlcOutput : m_byPlcOutputEx;
    const uint8_t mask = uint8_t(1u << at.bit);
    if (on) image[at.byte] |= mask;
    else image[at.byte] &= uint8_t(~mask);
}

void CSinumerikPanelCore::GetOverTravelAxes(int out[3]) const {
    out[0] = out[1] = out[2] = -1;
    const int d = m_nJogDirection;
    // A direction is an axis switch index, and multiples of 3 are reference cams, which are no
    // limits. Example: 5 is the plus limit of axis 1, so with its flag set out becomes -1, 1, -1.
    if (d < 0 || d >= kSwitchInputs || d % 3 == 0 || !m_bOverTravel[size_t(d)]) return;
    out[d / 3] = d / 3;
}

void CSinumerikPanelCore::GetRelativeMachinePosition(double out[3]) const {
    double zero[3] = {0.0, 0.0, 0.0};
    if (IMillingDocument* doc = GetMillingDocument()) doc->GetMachineZero(zero);
    for (size_t i = 0; i < 3; ++i) out[i] = m_vecMachinePos[i] - zero[i];
}

int CSinumerikPanelCore::IsJogMode() const { return g_OperatingMode == 0 ? 1 : 0; }

int CSinumerikPanelCore::IsAutoOrMdaMode() const {
    const int mode = g_OperatingMode;
    return mode == 1 || mode == 3 ? 1 : 0;
}

void CSinumerikPanelCore::SetProgramLine(int n) {
    if (!g_pStateParams || !g_pStateParams->IsPowerOn()) return;
    const int count = g_ProgramBuffer.m_nLineCount;
    // INT_MAX has to be caught before the upper clamp, which would turn it into the last line.
    // With 10 lines, 12 gives 9, while -3 and INT_MAX give 0.
    if (n == INT_MAX || n < 0 || count <= 0) n = 0;
    else if (n >= count) n = count - 1;
    m_nProgramLine = n;
}

void CSinumerikPanelCore::LockStartKey() {
    // In single block the key stays enabled and the cycle time is not restarted either.
    if (g_SinumerikSingleBlock) return;
    m_bStartKeyEnabled = 0;
    OnStartKeyEnabled(0);
    // The cycle times itself from its start; the run time holds the last one already.
    if (g_pStateParams) g_pStateParams->RestartCycleTime();
}

void CSinumerikPanelCore::EnableStartKey() {
    m_bStartKeyEnabled = 1;
    OnStartKeyEnabled(1);
}

void CSinumerikPanelCore::RefreshCoolantLamp() {
    // Without controller state the code counts as 9, so the lamp is dark.
    const int code = g_pStateParams ? int(g_pStateParams->m_lastCoolantCode) : 9;
    m_nCoolantLamp = code == 9 ? 1 : 0;
    OnCoolantLamp(m_nCoolantLamp);
}

void CSinumerikPanelCore::KillJogTimer(int kill, int slot) {
    if (!IsJogSlot(slot)) return;
    int& stored = m_nJogTimer[size_t(slot)];
    // With kill 0 the timer itself is left alone and just its id is forgotten.
    if (kill && m_timers) m_timers->KillTimer(stored);
    stored = 0;
}

void CSinumerikPanelCore::StartJogTimer(int restart, int slot) {
    if (!IsJogSlot(slot)) return;
    // The stored id doubles as the kill flag: an idle slot holds 0, so no timer is killed for it.
    if (restart) KillJogTimer(m_nJogTimer[size_t(slot)], slot);
    // Without timers the slot stays 0, which reads as idle.
    m_nJogTimer[size_t(slot)] = m_timers ? m_timers->SetTimer(slot, kJogPeriodMs) : 0;
}

void CSinumerikPanelCore::KillAllJogTimers() {
    for (int slot = 1; slot <= kJogSlots; ++slot) KillJogTimer(m_nJogTimer[size_t(slot)], slot);
}
