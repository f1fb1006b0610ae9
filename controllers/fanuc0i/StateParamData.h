#pragma once
// The controller state's device data ("Infor/fanuc0idata.dat", section GENERAL) as the parameter
// grid reads and writes it.
#include "controllers/fanuc0i/grid/ParamGrid.h"
#include "state/StateParams.h"

namespace fanuc0i {

class CStateParamData : public IParamData {
public:
    bool Ready() const override { return g_pStateParams && g_pStateParams->IsDeviceDataReady(); }
    int IndexOf(int number) const override { return g_pStateParams ? g_pStateParams->FindParamInfo(number) : -1; }
    const tag_paramInfo& Info(int index) const override { return g_pStateParams->ParamInfos()[size_t(index)]; }
    std::string Get(const std::string& key) const override {
        return g_pStateParams ? g_pStateParams->DeviceData().GetValue("GENERAL", key) : std::string();
    }
    void Set(const std::string& key, const std::string& value) override {
        if (g_pStateParams) g_pStateParams->DeviceData().SetValue("GENERAL", key, value);
    }
};

}  // namespace fanuc0i
