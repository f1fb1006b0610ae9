#pragma once
// The FANUC BiSVSP three-axis servo amplifier: enabled by 24 V on its CXA2C control supply (from a
// 24 V supply, or over the FANUC_SVM_CX19A cable from another unit's powered CXA19A), it closes
// its MCC contact on CX3, puts 24 V on the "24V" core of its CX4 emergency-stop cable, drives its
// motor outputs X, Y, Z and tells a servo motor which axis it is wired to.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <string>
#include <vector>

class CEDeviceServoAmplifierFanucBiSVSP_20_7P5 : public CLibElem, public ILabServoAmplifier {
public:
    CEDeviceServoAmplifierFanucBiSVSP_20_7P5();
    const char* GetRuntimeClass() const override { return "CEDeviceServoAmplifierFanucBiSVSP_20_7P5"; }
    int IsConnectorPinLinked(CEDeviceLinkSocket* socket) override;
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    int PropagateConnectorIn(CEDeviceLinkSocket* socket) override;
    void Simulate() override;
    void UpdatePowerState() override;
    int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                           int force) override;
    // The fed searches cross the closed MCC contact.
    int TraceCablePin(CEDeviceLinkSocket* origin, CEDeviceLinkSocket* socket, CEDevicePLine* cable) override;
    CEDeviceLinkSocket* GetBridgedSocket(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override {}
    // The MC and TC checks apply the MCC contact once more in every pass.
    int RunPassHook(int check, int& modified) override;

    // Joins the two far terminals of the CX3 cable while powered (the contact state), parts them
    // otherwise; the join's result.
    int ApplyMccContact();
    // The axis of the terminal pair a motor's cables reach (X 0, Y 1, Z 2, -1 none); `matched`
    // when the pulse coder sits on the axis's own JF connector.
    int GetMotorAxis(const tag_MotorAxisQuery& query, int& matched) override;

protected:
    // Roles of the terminals; an amplifier names them its own way (null: no such terminal).
    enum Term { kCXA2C, kCXA2A, kCX3, kCX4, kCOP10B, kCOP10A, kX, kY, kZ, kJF1, kJF2, kJF3, kTermCount };
    using TermNames = const char* const[kTermCount];
    explicit CEDeviceServoAmplifierFanucBiSVSP_20_7P5(TermNames& names);
    // The terminals reset with their single far connector when the amplifier loses its supply.
    virtual bool IsReleasedOutput(const CEDeviceLinkSocket* socket) const;
    CEDeviceLinkSocket* m_terms[kTermCount] = {};

private:
    // The far terminals of the terminal's first wire, an intact cable, with their core names.
    bool FarCores(CEDeviceLinkSocket* socket, std::vector<CEDeviceLinkSocket*>& far, std::vector<std::string>& cores) const;
    // No cable fits a BiSV's UVW, so its motor hangs on a plain wire: the motor terminal at the
    // other end of a motor output's only wire when that wire is plain and intact, else null.
    CEDeviceLinkSocket* PlainMotorEnd(CEDeviceLinkSocket* socket) const;
    int Withdraw(CEDeviceLinkSocket* socket);
    bool Conducts() const { return m_powered && m_statusFeets[0]; }
    TermNames& m_names;
};

// The axis a FANUC amplifier tells a motor whose cables reach the terminals of `query`: X 0, Y 1,
// Z 2 by the power connector, -1 unless COP10B is cabled to a FANUC unit; `matched` when the pulse
// coder sits on the axis's own JF connector.
int FanucAmplifierMotorAxis(const CLibElem& amplifier, const CEDeviceLinkSocket* cop10b, const tag_MotorAxisQuery& query,
                            int& matched);

bool RegisterFanucServoAmplifier();
