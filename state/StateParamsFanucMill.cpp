// The milling FANUC unit's files of the controller folder.
#include "state/StateParams.h"

#include "common/IniStore.h"
#include "platform/DiagnosticLog.h"

namespace {
// Moves the milling unit's offset table between offset.dat and m_fanucMill, and puts work offsets
// from different stores under one numbering. A save depends on the last read of the file, through
// the shared unreadable mark. The work offset getter and setter touch memory only; SaveRegisters
// writes those values to disk.
constexpr CLumoWorkCoord::FloatGroup kG54To57[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                    CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};
}  // namespace

bool CStateParams::LoadFanucMillOffsets() {
    std::string data;
    if (!ReadControllerFile("offset.dat", data)) return false;
    if (ParseFanucMillOffsets(data, m_fanucMill.offsets)) return true;
    kt::WriteDiagnostic("FANUC 0i-M offsets: offset.dat has a damaged line; the offsets stay as they were");
    return false;
}

bool CStateParams::SaveFanucMillOffsets() const {
    // A file that could not be read is never written over.
    if (IsUnreadable("offset.dat")) return false;
    return kt::WriteWholeFile(ControllerFilePath("offset.dat"), FormatFanucMillOffsets(m_fanucMill.offsets));
}

// System 0 is the external offset, 1 to 4 are float groups, 5 and 6 double groups, and 7 onward
// the extra systems: system 9, axis 2 reads extraOffsets[2][2].
double CStateParams::GetMillWorkOffset(int system, int axis) const {
    if (axis < 0 || axis > 2 || system < 0 || system >= kMillWorkSystems) return 0.0;
    if (system == 0) return m_fanucMill.extOffset[size_t(axis)];
    if (system <= 4) return m_workCoord.GetF(kG54To57[system - 1], axis);
    if (system <= 6) return m_workCoord.GetD(system == 5 ? CLumoWorkCoord::DGROUP_FIRST : CLumoWorkCoord::DGROUP_SECOND, axis);
    return m_fanucMill.extraOffsets[size_t(system - 7)][size_t(axis)];
}

// Must split the system numbers as the getter does. Systems 1 to 4 round to float, so 0.1 reads
// back as about 0.1000000015.
void CStateParams::SetMillWorkOffset(int system, int axis, double value) {
    if (axis < 0 || axis > 2 || system < 0 || system >= kMillWorkSystems) return;
    if (system == 0) m_fanucMill.extOffset[size_t(axis)] = value;
    else if (system <= 4) m_workCoord.SetF(kG54To57[system - 1], axis, float(value));
    else if (system <= 6) m_workCoord.SetD(system == 5 ? CLumoWorkCoord::DGROUP_FIRST : CLumoWorkCoord::DGROUP_SECOND, axis, value);
    else m_fanucMill.extraOffsets[size_t(system - 7)][size_t(axis)] = value;
}
