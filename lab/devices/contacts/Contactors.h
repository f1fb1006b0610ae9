#pragma once
// The contactors: a coil on two terminals, three main poles and auxiliary contacts. In every pass
// of an evaluation (SetOverloaded with 0) a contactor tests the present values on its coil
// terminals and sets its contacts: NO contacts close and NC contacts open while the coil is
// energised; a tripped or damaged contactor opens them all. It drives nothing itself.
//
// Coil test on the values a, b and source names of the two coil terminals: no value (or a missing
// terminal) on either end: released. Equal values: energised when the value lies in one of the
// class's equal-value windows and the sources differ. The 3TB40 then accepts 110 V against about
// 0 V. Two different positive values: released. Otherwise (one end at 0 V): energised when the
// other end's value lies in one of the unequal-value windows. Windows are strict, |x - W| < t.
//
// The classes differ in their naming rules (which terminal belongs to which contact, which one
// lies across it), their windows, whether the picture shows the contactor pulled in (the CJX2s,
// frame 2) and whether they are passive (the unpowered step then leaves their two-way terminals
// alone).
#include "lab/devices/contacts/ContactElem.h"

#include <string>
#include <vector>

class CEDeviceContactor : public CContactElem {
public:
    enum class Role { NO, NC, Closed };  // Closed: a link that never opens (the twin A2 terminals)
    using Window = contact_devices::Window;
    // The naming rules: the terminal across a terminal's contact, the group of a name (-1 none),
    // the two terminals of a contact.
    using PartnerRule = Sock* (*)(const CLibElem& e, const Sock* socket);
    using GroupRule = int (*)(const std::string& name);
    using PairRule = Pair (*)(const CLibElem& e, int index);
    struct Model {
        const char* className;
        const char* param;       // "PARAM" written into the lab file
        const char* coil[2];     // the coil terminals' names
        std::vector<Role> roles;  // by group
        int connected;            // groups 0 .. connected - 1 are handed to the propagation
        std::vector<Window> equal, unequal;
        bool accepts110;   // 110 V against about 0 V
        bool showsState;   // frame 2 while pulled in
        bool resetClearsCoil;
        bool passive;
        PartnerRule partner;
        GroupRule group;
        PairRule pair;
    };

    const char* GetRuntimeClass() const override { return m_model.className; }
    void UpdatePowerState() override { m_powered = 1; }
    // Stores the flag; with 0 the contactor follows its coil.
    void SetOverloaded(int flag) override;
    int GetContactGroup(Sock* socket, int& index) override { return BoundGroupState(socket, index); }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    // The rest states of the contacts.
    void ResetState() override;
    const char* GetParamText() const override { return m_model.param; }

    int IsCoilEnergized();
    // Stores the coil flag, sets every contact and hands the connected ones to the propagation.
    void SetCoilState(int on);
    int GetCoilState() const { return m_coil; }
    // One coil terminal's other one.
    Sock* GetLoadPartner(Sock* socket) override;

protected:
    explicit CEDeviceContactor(const Model& model);

private:
    Sock* PartnerOf(Sock* socket) override { return m_model.partner(*this, socket); }
    int GroupOf(const std::string& name) const override { return m_model.group(name); }
    Pair PairOf(int index) override { return m_model.pair(*this, index); }
    int GetPairCount() const override { return static_cast<int>(m_model.roles.size()); }
    void BindNamed() override;
    void SetRestStates();

    const Model& m_model;
    Sock* m_coilSockets[2] = {nullptr, nullptr};
    int m_coil = 0;
};

// CJX2-09 with the F4 block: coil A1 and A2 (twice, "AA4" and "AB4", linked), poles by the third
// character of three-character names, 13-14 and 53-54 NO and 61-62 NC by four-character names.
class CEDeviceContactorCJX2_9_F4 final : public CEDeviceContactor {
public:
    CEDeviceContactorCJX2_9_F4();
};

// CJX2-09 with the F4-22 block: fixed names, A2 twice ("AA2", "AB2").
class CEDeviceContactorCJX2_9_F4_22 final : public CEDeviceContactor {
public:
    CEDeviceContactorCJX2_9_F4_22();
};

// The 3RT5017 in its first form: complete, though no type string creates it (stored labs name
// its type, which makes a 3TB40).
class CEDeviceContactorSIEMENS_3RT5017_1AN21 final : public CEDeviceContactor {
public:
    CEDeviceContactorSIEMENS_3RT5017_1AN21();
};

// 3TB40 and the five types like it: 13-14 and 43-44 NO, 21-22 and 31-32 NC; not passive.
class CEDeviceContactorSIEMENS_3TB40 final : public CEDeviceContactor {
public:
    CEDeviceContactorSIEMENS_3TB40();
};

// 3RT5017-1AN22: one NC, which conducts only through the partner rules (it is not handed to the
// propagation when the coil changes).
class CEDeviceContactorSIEMENS_3RT5017_1AN22 final : public CEDeviceContactor {
public:
    CEDeviceContactorSIEMENS_3RT5017_1AN22();
};

// T1C10901: one NO and one NC; its coil also takes 110 V and 200 V.
class CEDeviceContactorT1C10901 final : public CEDeviceContactor {
public:
    CEDeviceContactorT1C10901();
};
