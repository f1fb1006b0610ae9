/*
 * Loads the device list that a lab names, building the new list aside and swapping it in only when
 * it is complete.
 */
#include "lab/core/LabItem.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Paths.h"

#include <cstdio>

bool CLabItem::ReadDevices() {
    CIniFile file(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "lib", m_fileName)));
    if (!file.ReadFile()) return false;
    int count = file.GetValueI("GENERAL", "NUM");
    // Only the upper bound is refused; a count of 0 or less skips the loop and gives an empty list
    // with true.
    if (count > kMaxDevices) {
        m_error = "Damaged device list " + m_fileName + ": NUM " + std::to_string(count);
        return false;
    }
    std::vector<std::unique_ptr<CDeviceItem>> devices;
    for (int i = 0; i < count; ++i) {
        char section[32];
        std::snprintf(section, sizeof section, "DEVICE%d", i);
        devices.push_back(std::make_unique<CDeviceItem>(file.GetValue(section, "CLASS"), file.GetValue(section, "DEVICE")));
    }
    m_devices = std::move(devices);
    m_error.clear();
    return true;
}
