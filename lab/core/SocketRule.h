#pragma once
// One power rule of a device type: which of its terminals needs supply ("IN" for its input
// terminals) and from which device type and terminal.
#include <string>

class CEDeviceLinkSocket;

class CSocketRule {
public:
    // 0: named port, named supplying terminal; 1: named port, any terminal of the device;
    // 2: the input terminals, any terminal of the device; 3: the input terminals, named terminal.
    enum Kind { kPortSocket = 0, kPort = 1, kInput = 2, kInputSocket = 3, kUnset = 4 };

    CSocketRule() = default;
    CSocketRule(std::string port, std::string device, std::string socket, int kind)
        : m_port(std::move(port)), m_device(std::move(device)), m_socket(std::move(socket)), m_kind(kind) {}
    virtual ~CSocketRule() = default;
    virtual const char* GetRuntimeClassName() const { return "CSocketRule"; }

    bool IsPortRule() const { return m_kind == kPortSocket || m_kind == kPort; }
    const std::string& GetPort() const { return m_port; }
    const std::string& GetDevice() const { return m_device; }
    const std::string& GetSocket() const { return m_socket; }
    int GetKind() const { return m_kind; }

    // 1 when the link from the powered terminal to the supplying one satisfies the rule. Names
    // compare ignoring case; the supplying type is the supplying element's unique name up to its
    // last underscore (empty without one).
    int Matches(const CEDeviceLinkSocket* powered, const CEDeviceLinkSocket* supplying) const;
    // The device type that must supply the terminal under this rule, or "".
    std::string GetRequiredDevice(const CEDeviceLinkSocket* terminal) const;

    // The element type in a unique name ("KA_12" gives "KA"; no underscore gives "").
    static std::string TypeOfUniqueName(const std::string& uniqueName);

private:
    std::string m_port;
    std::string m_device;
    std::string m_socket;
    int m_kind = kUnset;
};
