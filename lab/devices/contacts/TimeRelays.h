#pragma once
// The on-delay time relays JS7-1A and JS7-2A: a coil on the first two input terminals and one NO
// and one NC contact (the two-way terminals whose names hold "NO" and "NC"). While the coil is
// fed the relay keeps a timer of the lab view running (10000 ms asked, which the view cuts to
// 5000); when it runs out with the coil still fed the contacts change over (NO closed, NC open,
// frame 2). They fall back as soon as the coil is not fed.
//
// Fed: both coil inputs carry their signal with an accepted value, the two values have equal
// whole volts and come from different sources (two phases); or, as a contactor's coil, one end
// carries a phase of the coil's ratings and the other the 0 V conductor. Both ends on one source
// trip the relay (it opens both contacts) for as long as that lasts.
//
// A coil that stops being fed while the relay times stops the timer too, so that a coil that
// returns always waits the whole delay again (a running timer would otherwise switch it over
// early).
#include "lab/devices/contacts/ContactElem.h"

#include <string>

class CEDeviceTimeRelay : public CContactElem {
public:
    static constexpr int kDelayMs = 10000;

    const char* GetRuntimeClass() const override { return m_className; }
    void UpdatePowerState() override { m_powered = 1; }
    // The coil and delay step, whatever the flag.
    void SetOverloaded(int flag) override;
    // "NO" names contact 0, "NC" contact 1.
    int GetContactGroup(Sock* socket, int& index) override;
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    // NO open, NC closed; the flags and the picture stay.
    void ResetState() override;
    const char* GetParamText() const override { return m_param; }
    // After loading: the position of the display state (1 released).
    void ApplySwitchState(int displayState) override { RestoreState(displayState); }
    // The timer ran out: the delay is over; kShowThenUpdate when the coil is energised.
    int DeviceTimerStep() override;

    void SetSwitched(int switched);
    void RestoreState(int displayState);
    void OnDelayElapsed();
    // The expiry test: both coil inputs accepted, both values positive and at most 1 V apart; or a
    // phase against 0 V.
    int IsCoilEnergized();
    Sock* GetLoadPartner(Sock* socket) override {
        Bind();
        return OtherCoilEnd(m_coil, socket);
    }
    int IsSwitched() const { return m_switched; }
    int IsDelayElapsed() const { return m_delayElapsed; }
    // A timer of the view is running for the relay (as far as the relay asked for one).
    int IsTiming() const { return m_timing; }

protected:
    CEDeviceTimeRelay(const char* className, const char* param);

private:
    void BindNamed() override;
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return 2; }
    // A phase of the coil's ratings on one end, 0 V on the other.
    bool IsAcrossZeroVolts() const;
    // Not fed: released, the delay forgotten and a running timer stopped.
    void Release();

    const char* m_className;
    const char* m_param;
    Sock* m_coil[2] = {nullptr, nullptr};
    int m_switched = 0;
    int m_delayElapsed = 0;
    int m_timing = 0;
};

class CEDeviceRelayTimeJS7_1A final : public CEDeviceTimeRelay {
public:
    CEDeviceRelayTimeJS7_1A() : CEDeviceTimeRelay("CEDeviceRelayTimeJS7_1A", "RelayTimeJS7-1A") {}
};

class CEDeviceRelayTimeJS7_2A final : public CEDeviceTimeRelay {
public:
    CEDeviceRelayTimeJS7_2A() : CEDeviceTimeRelay("CEDeviceRelayTimeJS7_2A", "RelayTimeJS7-2A") {}
    int IsCoilSupplied() { return IsCoilEnergized(); }
    void ApplyOutputState(int switched) { SetSwitched(switched); }
};
