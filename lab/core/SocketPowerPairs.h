#pragma once
// Two terminals that a power rule found to belong together: a device's terminal that needs supply
// and the terminal of another device that supplies it. Neither is owned.
class CEDeviceLinkSocket;

class CSocketPowerPairs {
public:
    CSocketPowerPairs(CEDeviceLinkSocket* powered, CEDeviceLinkSocket* supplying)
        : m_powered(powered), m_supplying(supplying) {}
    virtual ~CSocketPowerPairs() = default;

    CEDeviceLinkSocket* GetPowered() const { return m_powered; }
    CEDeviceLinkSocket* GetSupplying() const { return m_supplying; }

private:
    CEDeviceLinkSocket* m_powered;
    CEDeviceLinkSocket* m_supplying;
};
