#pragma once
// The controller state's parameters as the spindle and servo set-up pages use them.
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"
#include "state/StateParams.h"

#include <QWidget>

#include <memory>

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

// The parameters a set-up page works on: those given, else the controller state's (kept in
// `owned`).
inline ISetupParams& SetupParamsOr(ISetupParams* given, std::unique_ptr<ISetupParams>& owned) {
    if (given) return *given;
    owned = std::make_unique<CStateSetupParams>();
    return *owned;
}

// The set-up pages' grey ground; they take no mouse input.
inline void SetUpPageLook(QWidget& page) {
    page.setAttribute(Qt::WA_TransparentForMouseEvents);
    page.setAutoFillBackground(true);
    QPalette back = page.palette();
    back.setColor(QPalette::Window, QColor(192, 195, 203));
    page.setPalette(back);
}

}  // namespace fanuc0i
