#pragma once
// One device of a lab's device list: its class and its device type, as the list file names them.
#include <string>

class CDeviceItem {
public:
    CDeviceItem() = default;
    CDeviceItem(std::string deviceClass, std::string device)
        : m_class(std::move(deviceClass)), m_device(std::move(device)) {}

    const std::string& GetClass() const { return m_class; }
    const std::string& GetDevice() const { return m_device; }

private:
    std::string m_class;
    std::string m_device;
};
