// After the relaxation: overload alarms of the devices, the main switches and the indicators.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"

// Joins the alarm texts in element order and returns 1 if there is any text; the old content is
// dropped first.
int CEDeviceLabModel::CollectDeviceAlarms(std::string& text) {
    text.clear();
    std::string one;
    for (const auto& e : m_elements) {
        if (e->GetAlarmText(one)) text += one;
    }
    return text.empty() ? 0 : 1;
}

void CEDeviceLabModel::ToggleMainSwitches() {
    for (const auto& e : m_elements)
        if (e->IsMainSwitch()) e->ToggleSwitch();
}

void CEDeviceLabModel::UpdateIndicators(int allOff) {
    for (const auto& e : m_elements) e->UpdateIndicator(allOff);
}

// On machine kinds 1 and 2 the lamps stay as they are while any of the panel's six alarm flags is
// set. Other kinds, or a panel that does not exist, put them out at once.
void CEDeviceLabModel::ClearAlarmLamps() {
    const int kind = GetCurrentMachineKind();
    if (kind == 1 || kind == 2) {
        if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S)) {
            int flags[6] = {};
            panel->GetAlarmFlags(flags);
            for (int f : flags)
                if (f) return;
        }
    }
    for (const auto& e : m_elements)
        if (e->IsAlarmLamp()) e->SetLampState(0);
}
