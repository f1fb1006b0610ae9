#pragma once
// The control and supply transformers. A transformer does no voltage arithmetic: in every pass its
// input rule decides from the values on its primary terminals whether it is powered, and while it
// works and is powered each output terminal drives its own rated value (the output rule of
// CEDeviceOutputSource). The classes differ in the input rule, the "PARAM" value they write and
// whether they give the output-short warning.
//
// Input rules; values are those a primary carries by its ratings, source names compare without
// regard to case:
//   TappedPrimary  primaries "0", "1", "2" (present values, no rating test): the live conductor on
//                  "0" and the 0 V conductor on one tap, the other tap open; 380 V between "0"
//                  and "2", 220 V between "0" and "1"
//   ThreePhase     the first three primaries: equal levels (within 0.0001) from three sources
//   TwoPhases380   the first two primaries: equal levels from two sources, 380 V within 30
//   TwoPhases      the first two primaries: equal levels from two sources, any level
//   TwoPhasesExact the same with the levels strictly within 0.0001
//   Named380       the first two primaries of the two names: two phases of exactly 380 V
#include "lab/devices/general/OutputSource.h"

class CEDeviceLinkSocket;

enum class TransformerRule { TappedPrimary, ThreePhase, TwoPhases380, TwoPhases, TwoPhasesExact, Named380 };

struct tag_TransformerModel {
    const char* className;
    TransformerRule rule;
    const char* param;      // "PARAM" value written, null for none
    const char* modelWord;  // of the output-short warning, null: no warning
    const char* names[2] = {nullptr, nullptr};  // the primaries of Named380
};

class CEDeviceTransfomer : public CEDeviceOutputSource {
public:
    TransformerRule GetRule() const { return m_model.rule; }
    // A secondary "<volts>V1" and its "<volts>V2"; the phases of a three-phase secondary and the
    // primaries in a ring (the taps lie on one winding, the phases of a three-phase one are joined
    // through its windings).
    CEDeviceLinkSocket* GetWindingPartner(CEDeviceLinkSocket* socket) override;

protected:
    explicit CEDeviceTransfomer(const tag_TransformerModel& model);
    bool IsInputSupplied() override;
    // The three-phase test over three primaries (all given).
    static bool IsThreePhaseSupplied(CEDeviceLinkSocket* const primaries[3]);

private:
    bool IsTappedPrimarySupplied() const;
    bool IsTwoPhaseSupplied() const;

    tag_TransformerModel m_model;
};

// The ten transformers that test their primaries themselves and the seven of the first family.
class CEDeviceTransfomerBK50 final : public CEDeviceTransfomer { public: CEDeviceTransfomerBK50(); };
class CEDeviceTransfomerGA85 final : public CEDeviceTransfomer { public: CEDeviceTransfomerGA85(); };
class CEDeviceTransfomerJBK100VA final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK100VA(); };
class CEDeviceTransfomerJBK3 final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK3(); };
class CEDeviceTransfomerJBK3_400 final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK3_400(); };
class CEDeviceTransfomerJBK3_630 final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK3_630(); };
class CEDeviceTransfomerJBK3_630_630VA final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK3_630_630VA(); };
class CEDeviceTransfomerJBK4 final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK4(); };
class CEDeviceTransfomerJBK5_1000 final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK5_1000(); };
class CEDeviceTransfomerSG_200_4KVA final : public CEDeviceTransfomer { public: CEDeviceTransfomerSG_200_4KVA(); };
class CEDeviceTransfomerJBK5_1000VA final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK5_1000VA(); };
class CEDeviceTransfomerSG_1P5 final : public CEDeviceTransfomer { public: CEDeviceTransfomerSG_1P5(); };
class CEDeviceTransfomerSG_2P5 final : public CEDeviceTransfomer { public: CEDeviceTransfomerSG_2P5(); };
class CEDeviceTransfomerJBK5_400 final : public CEDeviceTransfomer { public: CEDeviceTransfomerJBK5_400(); };
class CEDeviceTransfomerSG_1P5_200 final : public CEDeviceTransfomer { public: CEDeviceTransfomerSG_1P5_200(); };
class CEDeviceTransfomerSG_3P5_200 final : public CEDeviceTransfomer { public: CEDeviceTransfomerSG_3P5_200(); };

// The three-phase rule on the terminals "380U", "380V" and "380W", found once when the device is
// placed; without one of them it is never powered.
class CEDeviceTransfomerSSG_3P5_200 final : public CEDeviceTransfomer {
public:
    CEDeviceTransfomerSSG_3P5_200();
    void Simulate() override;

protected:
    bool IsInputSupplied() override;

private:
    CEDeviceLinkSocket* m_pSock380U = nullptr;
    CEDeviceLinkSocket* m_pSock380V = nullptr;
    CEDeviceLinkSocket* m_pSock380W = nullptr;
};
