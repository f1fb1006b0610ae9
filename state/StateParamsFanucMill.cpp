// The milling FANUC unit's files of the controller folder.
#include "state/StateParams.h"

#include "common/IniStore.h"

bool CStateParams::LoadFanucMillOffsets() {
    std::string data;
    if (!ReadControllerFile("offset.dat", data)) return false;
    ParseFanucMillOffsets(data, m_fanucMill.offsets);
    return true;
}

bool CStateParams::SaveFanucMillOffsets() const {
    // A file that could not be read is never written over.
    if (IsUnreadable("offset.dat")) return false;
    return kt::WriteWholeFile(ControllerFilePath("offset.dat"), FormatFanucMillOffsets(m_fanucMill.offsets));
}
