#pragma once
// The small machine-cabinet devices: the air compressor, the two alarm lamps, the arc eliminator,
// the cabinet fan, the cylinder, the solenoid valve and the panel voltmeter.
#include "lab/devices/loads/LoadElem.h"

// Needs no electrical supply: drives its outputs while it works.
class CEDeviceAirCompressor001 final : public CLoadElem {
public:
    CEDeviceAirCompressor001() : CLoadElem("CEDeviceAirCompressor001", "TransfomerGA85") {}
    void UpdatePowerState() override { m_powered = 1; }
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
};

// An alarm lamp: flashes (a frame a redraw) while the lab has raised the alarm and the lamp is fed
// with 220 V from two sources or 380 V against 0 V.
class CEDeviceAlarmLamp : public CLoadElem {
public:
    // Taken only by a working lamp; a lamp switched off, or broken, shows its dark frame.
    void SetAlarm(int on);
    int IsAlarmActive() const { return m_alarm; }
    bool IsSupplied() const;

    int IsAlarmLamp() const override { return 1; }
    void SetLampState(int on) override { SetAlarm(on); }
    int GetLegalGroup() const override;
    int IsControlTerminal(int index) override;
    void Draw(CLabRenderer& renderer) override;

protected:
    using CLoadElem::CLoadElem;

private:
    int m_alarm = 0;
};

class CEDeviceAlarmJSL_3D final : public CEDeviceAlarmLamp {
public:
    CEDeviceAlarmJSL_3D() : CEDeviceAlarmLamp("CEDeviceAlarmJSL_3D", "AlarmJSL_3D") {}
    // Exactly two power terminals at (nearly) one level from two sources.
    void UpdatePowerState() override;
};

class CEDeviceAlarmTL_703L final : public CEDeviceAlarmLamp {
public:
    CEDeviceAlarmTL_703L() : CEDeviceAlarmLamp("CEDeviceAlarmTL_703L", "AlarmJSL_3D") {}
    void UpdatePowerState() override { m_powered = 0; }
};

// A suppressor across a coil: passive.
class CEDeviceArcEliminator3TX1_31A03 final : public CLoadElem {
public:
    CEDeviceArcEliminator3TX1_31A03() : CLoadElem("CEDeviceArcEliminator3TX1_31A03", "ArcEliminator3TX1_31A03") {}
    void UpdatePowerState() override { m_powered = 1; }
    int IsControlTerminal(int index) override;
};

// The cabinet fan: turns (a frame a redraw) while its two inputs carry 220 V from two sources, or
// one of them 0 V and the other 220 or 380 V.
class CEDeviceFanMU1125M_41 final : public CLoadElem {
public:
    CEDeviceFanMU1125M_41() : CLoadElem("CEDeviceFanMU1125M_41", "FanMU1125M_41") {}
    bool IsSupplied() const;
    // Taken only while the fan works; stopping shows the standing fan.
    void SetRunning(int on);
    int IsFanRunning() const { return m_fanRunning; }

    void UpdatePowerState() override { m_powered = 1; }
    int UpdateOutputSocket(CEDeviceLinkSocket*) override { return 0; }
    void ResetState() override { m_fanRunning = 0; }
    int IsControlTerminal(int index) override;
    void Draw(CLabRenderer& renderer) override;
    void UpdateIndicator(int allOff) override { SetRunning(!allOff && IsSupplied() ? 1 : 0); }

private:
    int m_fanRunning = 0;
};

// Powered by one level on its three phase inputs from three sources; then drives its outputs.
class CEDeviceCylinderCA50_20 final : public CLoadElem {
public:
    CEDeviceCylinderCA50_20() : CLoadElem("CEDeviceCylinderCA50_20", "TransfomerGA85") {}
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
};

// A 5/2 solenoid valve: while its 24 V coil is fed by a powered 24 V supply and the inlet is piped,
// the outlet its spool selects carries air. A click moves the spool and vents the other outlet.
class CEDeviceValve4V210_08 final : public CLoadElem {
public:
    CEDeviceValve4V210_08() : CLoadElem("CEDeviceValve4V210_08", "Valve4V210_08") {}
    void Toggle();
    int GetPosition() const { return m_position; }
    int IsCoilPowered() const { return m_powered; }
    int HasSupplyAir() const;

    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;
    void CheckTerminalPairs() override;
    ControlKind GetControlKind() const override { return ControlKind::Toggle; }
    void ToggleControl() override { Toggle(); }

private:
    int m_position = 0;
};

// A panel voltmeter: only a picture (the lab measures with its multimeter). No type string creates
// it.
class CEDeviceVoltmeter final : public CLoadElem {
public:
    CEDeviceVoltmeter() : CLoadElem("CEDeviceVoltmeter", "Voltmeter") {}
    void UpdatePowerState() override { m_powered = 1; }
    virtual int IsMeterElement() const { return 1; }
};
