#pragma once
// The indicator lamps. After every evaluation the lab asks each lamp whether the voltages on its
// terminals would light it; the lamp shows its off (1) or lit (2) picture. The lamps differ only in
// the rule: which terminals they compare, at what rated voltage and within what tolerance. Whether
// a lamp is an AC or a DC one is set by its terminal list.
#include "lab/devices/loads/LoadElem.h"

class CEDeviceLampElem : public CLoadElem {
public:
    // The class's lighting rule on the values the last evaluation left.
    virtual bool IsLit() const = 0;
    // Lit picture (2) or off picture (1); the JY37-1 lights only while it works.
    void SetLit(bool lit);

    void UpdatePowerState() override { m_powered = 1; }
    int UpdateOutputSocket(CEDeviceLinkSocket*) override { return 0; }
    // An input terminal named "1" or "2".
    int IsControlTerminal(int index) override;
    void UpdateIndicator(int allOff) override { SetLit(!allOff && IsLit()); }
    // Across the filament: the first two input terminals.
    CEDeviceLinkSocket* GetLoadPartner(CEDeviceLinkSocket* socket) override;

protected:
    CEDeviceLampElem(const char* className, bool litOnlyWorking, bool startsOff);

private:
    bool m_litOnlyWorking;
};

// The two-input rule: the first two input terminals; the same potential from two sources at the
// class's same-potential voltage, or one terminal at 0 V and the other by the class's variant.
class CEDeviceTwoInputLamp : public CEDeviceLampElem {
public:
    enum class Variant { Mains220, Mains380, LowVoltage };
    bool IsLit() const override;

protected:
    CEDeviceTwoInputLamp(const char* className, Variant variant, double nominal, double tolerance,
                         bool litOnlyWorking, bool startsOff)
        : CEDeviceLampElem(className, litOnlyWorking, startsOff), m_variant(variant), m_nominal(nominal),
          m_tolerance(tolerance) {}

private:
    Variant m_variant;
    double m_nominal, m_tolerance;
};

class CEDeviceLight final : public CEDeviceTwoInputLamp {
public:
    CEDeviceLight() : CEDeviceTwoInputLamp("CEDeviceLight", Variant::Mains220, 220, 20, true, true) {}
    // Two wired supply inputs whose partners differ; else the link fault stays open.
    void CheckTerminalPairs() override { load_devices::CheckTwoSupplyPartners(*this); }
};

class CEDeviceLightAD38_16A final : public CEDeviceTwoInputLamp {
public:
    CEDeviceLightAD38_16A() : CEDeviceTwoInputLamp("CEDeviceLightAD38_16A", Variant::Mains380, 220, 20, false, true) {}
};

class CEDeviceLightAD11B_22_41Y final : public CEDeviceTwoInputLamp {
public:
    CEDeviceLightAD11B_22_41Y()
        : CEDeviceTwoInputLamp("CEDeviceLightAD11B_22_41Y", Variant::LowVoltage, 24, 1, false, false) {}
};

class CEDeviceLightWH00351 final : public CEDeviceTwoInputLamp {
public:
    CEDeviceLightWH00351() : CEDeviceTwoInputLamp("CEDeviceLightWH00351", Variant::LowVoltage, 24, 1, false, false) {}
};

class CEDeviceLightJY20 final : public CEDeviceTwoInputLamp {
public:
    CEDeviceLightJY20() : CEDeviceTwoInputLamp("CEDeviceLightJY20", Variant::LowVoltage, 36, 2, false, false) {}
};

class CEDeviceLightB22 final : public CEDeviceTwoInputLamp {
public:
    CEDeviceLightB22() : CEDeviceTwoInputLamp("CEDeviceLightB22", Variant::LowVoltage, 6, 0.5, false, false) {}
};

// Any two terminals carrying power, at different voltages from two named sources.
class CEDeviceLightME_2CA final : public CEDeviceLampElem {
public:
    CEDeviceLightME_2CA() : CEDeviceLampElem("CEDeviceLightME_2CA", false, true) {}
    bool IsLit() const override;
};

// The first and the last terminal, read as they are: different voltages from two named sources,
// both as the lamp expects them.
class CEDeviceLightXB6E final : public CEDeviceLampElem {
public:
    CEDeviceLightXB6E() : CEDeviceLampElem("CEDeviceLightXB6E", false, false) {}
    bool IsLit() const override;
};
