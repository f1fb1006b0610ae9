#pragma once
// One lab of the lab list: its description, title and device-list file (relative to the
// program's "lib" folder), with the devices that file lists.
#include "lab/core/DeviceItem.h"

#include <memory>
#include <string>
#include <vector>

class CLabItem {
public:
    // Device lists longer than this are damaged files, not labs.
    static constexpr int kMaxDevices = 4096;

    CLabItem() = default;
    virtual ~CLabItem() { ClearDevices(); }
    CLabItem(const CLabItem&) = delete;
    CLabItem& operator=(const CLabItem&) = delete;

    virtual const char* GetRuntimeClassName() const { return "CLabItem"; }

    void SetDescription(std::string text) { m_description = std::move(text); }
    void SetTitle(std::string text) { m_title = std::move(text); }
    void SetFileName(std::string name) { m_fileName = std::move(name); }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetFileName() const { return m_fileName; }

    // Reads the device list from <program folder>/lib/<file name>. A file that cannot be read
    // leaves the list as it was and gives false without a message; a damaged count (above
    // kMaxDevices) gives false with an error text and also leaves the list as it was.
    bool ReadDevices();
    void ClearDevices() { m_devices.clear(); }

    int GetDeviceCount() const { return static_cast<int>(m_devices.size()); }
    const CDeviceItem& GetDevice(int index) const { return *m_devices.at(static_cast<size_t>(index)); }
    const std::string& GetErrorText() const { return m_error; }

private:
    std::string m_description;
    std::string m_title;
    std::string m_fileName;
    std::vector<std::unique_ptr<CDeviceItem>> m_devices;
    std::string m_error;
};
