#pragma once
// The device lab with the controller units and the axis devices registered, a counting hum, and
// a SINUMERIK panel double that records what the relay board tells it and answers its questions.
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/loads/tests/LoadLab.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/LabSinumerikPlc.h"

#include <algorithm>
#include <memory>
#include <vector>

class CPlcPanelDouble : public CLabControllerWindow, public ILabSinumerikPlc {
public:
    CPlcPanelDouble() { Set(kSiemens802S, this); }
    ~CPlcPanelDouble() override {
        if (Get(kSiemens802S) == this) Set(kSiemens802S, nullptr);
    }
    int SetOwnerDevice(CLibElem* device) override {
        owner = device;
        return 1;
    }
    CLibElem* GetSystemElement() const override { return owner; }
    int GetPlcOutput(int n) const override { return n == 10 ? o10 : n == 11 ? o11 : 0; }
    void SetPlcInputs(const int in[9]) override {
        inputs.assign(in, in + 9);
        ++inputCalls;
    }
    int IsMD14512Item4Set() const override { return item4; }
    int IsMD14512Item6Clear() const override { return item6Clear; }
    void GetOverTravelAxes(int out[3]) const override {
        for (int i = 0; i < 3; ++i) out[i] = overTravel[i];
    }

    CLibElem* owner = nullptr;
    int o10 = 0, o11 = 0, item4 = 1, item6Clear = 1;
    int overTravel[3] = {-1, -1, -1};
    std::vector<int> inputs;
    int inputCalls = 0;
};

struct AxisLab : LoadLab {
    AxisLab() {
        EXPECT_TRUE(RegisterSystemLabDevices());
        EXPECT_TRUE(RegisterAxisLabDevices());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [this] {
            panel = std::make_unique<CPlcPanelDouble>();
            return panel.get();
        });
    }
    ~AxisLab() {
        model.ClearElements();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
    }
    // The present value of a terminal, or the no-value mark.
    static double Level(const Sock* s) { return s ? s->GetRatedValue() : CEDeviceLinkSocket::kNoValue; }
    static bool Carries24(const Sock* s) { return std::abs(Level(s) - 24.0) < 0.01; }

    std::unique_ptr<CPlcPanelDouble> panel;
};
