#pragma once
// The controller state's parameters as the spindle and servo set-up pages use them.
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"
#include "state/StateParams.h"

namespace fanuc0i {

class CStateSetupParams : public ISetupParams {
public:
    std::string DisplayText(int number, int axis) override { return g_pStateParams ? g_pStateParams->GetParamDisplayText(number, axis) : std::string(); }
    int SetText(int number, int axis, const std::string& text) override {
        return g_pStateParams ? g_pStateParams->SetParamText(number, axis, text) : 0;
    }
    void SetInt(int number, int value) override {
        if (g_pStateParams) g_pStateParams->SetParamInt(number, value, -1, 1);
    }
    void SetBit(int number, int bit, int on) override {
        if (g_pStateParams) g_pStateParams->SetParamBit(number, bit, on, -1, 1);
    }
    void CacheSpindle() override {
        if (g_pStateParams) g_pStateParams->CacheSpindleParams();
    }
};

}  // namespace fanuc0i
