/*
 * Pairs the probe's terminals by the part of their names before the point, and adds a fixed entry
 * when the element is saved.
 */
#include "lab/view/EDeviceMultimeterProbe.h"

#include "common/IniFile.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <strings.h>

CEDeviceLinkSocket* CEDeviceMultimeterProbe::GetPartnerSocket(CEDeviceLinkSocket* socket) {
    if (!socket) return nullptr;
    const std::string& name = socket->GetNameRef();
    const size_t point = name.find('.');
    if (name.empty() || point == std::string::npos) return nullptr;
    // The point is included, so "P.1" pairs with "P.2" but not with "P1.2".
    const size_t prefix = point + 1;
    for (CEDeviceLinkSocket* own : GetSockets()) {
        const std::string& other = own->GetNameRef();
        // Skips the terminal asked about by name, ignoring case, not by address.
        if (strcasecmp(other.c_str(), name.c_str()) == 0) continue;
        if (other.size() >= prefix && strncasecmp(other.c_str(), name.c_str(), prefix) == 0) return own;
    }
    return nullptr;
}

int CEDeviceMultimeterProbe::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    file.SetValue(section, "PARAM", "BtnLAY7GLRed");
    return 1;
}
