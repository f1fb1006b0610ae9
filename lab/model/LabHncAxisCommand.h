#pragma once
// What the HNC-21T screen tells the lab's servo drives: the axis command behind the system
// device's axis connector that a drive's command cable ends in ("XS30" X, "XS31" Z), given by the
// connector terminal's id. The screen implements it next to CLabControllerWindow; only an HNC-21T
// lab (machine kind 8) with its screen asks it.
#include "common/AppGlobals.h"
#include "lab/model/LabControllerWindow.h"

class ILabHncAxisCommand {
public:
    virtual ~ILabHncAxisCommand() = default;
    // True while the axis is jogged: its command value and its jog direction (+1 or -1).
    virtual int GetAxisCommand(int connectorId, int& value, int& direction) = 0;
    // An alarm on that connector (the HNC-21T has none).
    virtual int QueryAxisConnectorAlarm(int connectorId) { return 0; }

    static ILabHncAxisCommand* Active() {
        if (GetCurrentMachineKind() != 8) return nullptr;
        return dynamic_cast<ILabHncAxisCommand*>(CLabControllerWindow::Get(CLabControllerWindow::kHnc21T));
    }
};
