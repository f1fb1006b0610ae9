/*
 * Works out supply, direction and speed from the sockets on each pass, without a terminal cache.
 * UpdatePowerState accepts three matching phases from different sources, and PreparePower checks
 * the parameter tables, the run inputs, the speed voltage and the outputs in turn before it sets
 * m_running. UpdateOutputSocket needs both results. The tables loaded by ReadData are the only
 * copy, so the run checks and WriteData use them directly.
 */
#include "lab/devices/converters/ConverterMitsubishiS500.h"

#include "common/IniFile.h"
#include "lab/devices/converters/ConverterRules.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using namespace converter_rules;

CEDeviceConverterMitsubishi_S500::CEDeviceConverterMitsubishi_S500() {
    // The counts must stay in the order of the Group enum, which indexes m_tables.
    const int counts[] = {ConverterParamTable::kAnCount, ConverterParamTable::kBnCount, ConverterParamTable::kCnCount,
                          ConverterParamTable::kSnCount};
    for (int g = 0; g < 4; ++g) m_tables[g].InitDescriptors(counts[g]);
}

void CEDeviceConverterMitsubishi_S500::CheckTerminalPairs() { CheckThreePhasePairs(*this); }

void CEDeviceConverterMitsubishi_S500::UpdatePowerState() {
    m_powered = 0;
    SetDisplayState(1);
    double v[3];
    std::string tag[3];
    int read = 0;
    for (const CEDeviceLinkSocket* s : GetSockets()) {
        // Only the first three sockets that pass this filter are read, wherever they stand in the
        // list.
        if (!s->IsLinkState0() || s->IsSignalKind5() || !s->IsKind0or1()) continue;
        // A terminal carrying another kind than its own (DC on an AC input) is no supply.
        if (!s->GetValue(tag[read], v[read])) return;
        if (++read == 3) break;
    }
    if (read < 3) return;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(v[i] - v[j]) > 1.0 || strcasecmp(tag[i].c_str(), tag[j].c_str()) == 0) return;
    // The level is not compared with a nominal voltage; a negative value is refused.
    if (v[0] < 0.0) return;
    m_powered = 1;
    SetDisplayState(2);
}

void CEDeviceConverterMitsubishi_S500::PreparePower() {
    // Stays 0 through each early return, so the outputs are driven only when every check below has
    // passed.
    m_running = 0;
    m_speed = 0;
    const int s = RunSource(m_tables[kSn]);
    if (!TablesPermitRun(m_tables[kBn], m_tables[kCn])) return;
    if (s != 0) {
        // Without a keypad nothing gives a direction.
        m_speed = 50;
        SetLabSpindleState(0, 50, 50);
        return;
    }
    CEDeviceLinkSocket *common = nullptr, *fwd = nullptr, *rev = nullptr;
    for (CEDeviceLinkSocket* t : GetSockets()) {
        const std::string& name = t->GetNameRef();
        if (!common && SameName(name, "24VG")) common = t;
        else if (!fwd && SameName(name, "1")) fwd = t;
        else if (!rev && SameName(name, "2")) rev = t;
        if (common && fwd && rev) break;
    }
    if (!common) return;
    int d = 0;
    // Input 1 is asked first and wins if both are connected to 24VG; with neither connected there
    // is no run.
    if (fwd && IsSocketReachable(common, fwd, nullptr)) d = 1;
    else if (rev && IsSocketReachable(common, rev, nullptr)) d = 2;
    else return;
    double x = AnalogInput(*this);
    if (x < 0.0001) return;
    x = std::min(x, 10.0);
    int found = 0;
    for (const CEDeviceLinkSocket* t : GetSockets()) {
        if (!t->IsLinkState1() || !t->IsSignalKind0or1()) continue;
        // A name is stored only in an empty slot, so the names of the first run stay until
        // ResetState clears them. The count goes up either way, because three outputs are needed
        // on every run.
        if (m_outputNames[found].empty()) m_outputNames[found] = t->GetNameRef();
        if (++found == 3) break;
    }
    if (found < 3 || !MotorParamsFit(m_tables[kBn], m_tables[kCn])) return;
    // 4.5 V gives 22.5, truncated to 22; the cap above limits the speed to 50.
    m_speed = int(x * 50 / 10);
    SetLabSpindleState(d, m_speed, 50);
    m_running = 1;
}

int CEDeviceConverterMitsubishi_S500::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    return DriveOutput(*this, socket, IsPowered() && m_running);
}

int CEDeviceConverterMitsubishi_S500::IsControlTerminal(int index) { return IsSupplyOrRunInput(GetSocket(index)) ? 1 : 0; }

void CEDeviceConverterMitsubishi_S500::ResetState() {
    for (std::string& name : m_outputNames) name.clear();
}

int CEDeviceConverterMitsubishi_S500::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    converter_rules::LoadGroups(m_tables, section, file);
    return 1;
}

int CEDeviceConverterMitsubishi_S500::WriteData(const std::string& section, CIniFile& file) {
    if (!CLibElem::WriteData(section, file)) return 0;
    converter_rules::SaveGroups(m_tables, section, file);
    return 1;
}
