// The steps of the motor and limit coupling that the evaluation calls. The drives, motors and
// limit switches that take part in them are device classes; until they exist the lab has no
// servo peers, no limit switches and no spindle motors to update.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"

void CEDeviceLabModel::SetSpindleDirection(int direction, int reevaluate) {
    // -1 keeps the stored direction (it is pushed again to the panel and the relay).
    if (direction >= 0) m_spindleDirection = direction;
    if (reevaluate) Update(1);
}

void CEDeviceLabModel::RebuildServoPeers() {
    const int kind = GetCurrentMachineKind();
    if (kind != 1 && kind != 2) return;
    // Peers point into the element list; drop any whose elements went.
    std::erase_if(m_servoPeers, [this](const CMotorServoPeer& p) {
        auto listed = [this](const CLibElem* e) {
            for (const auto& own : m_elements)
                if (own.get() == e) return true;
            return false;
        };
        return !listed(p.drive) || !listed(p.motor);
    });
}

void CEDeviceLabModel::CheckSiemensLimits() {}

void CEDeviceLabModel::UpdateServoMotors(const int* directions) {}

void CEDeviceLabModel::UpdateSpindleMotors() {}

void CEDeviceLabModel::PowerDownLab() {
    for (const auto& e : m_elements) {
        e->ResetAllSockets();
        e->StopRun();
        e->SetRunning(0);
    }
    if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S)) panel->SetPower(0);
    m_spindleDirection = 0;
    m_spindleSpeed = 0.0;
    m_spindleValue2 = 0.0;
}

void CEDeviceLabModel::OnDeviceTimer(int eid) {
    CLibElem* element = FindElement(eid);
    if (!element) return;
    if (element->DeviceTimerStep() == CLibElem::kShowThenUpdate) {
        // The new picture first; the evaluation follows from a timer, never from a wait that
        // would freeze the window.
        element->SetDisplayState(2);
        Host().Redraw();
        if (Host().ScheduleLabUpdate(kTimerPauseMs)) return;
    }
    Update(1);
}
