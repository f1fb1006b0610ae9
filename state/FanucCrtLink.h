#pragma once
// The FANUC CRT units as the controller state sees them: the lathe unit (machine kinds 4 and 5)
// and the mill unit (kinds 6 and 7). Each unit registers itself while its window exists; without
// one, alarms meant for it are dropped, as they are when the window does not exist.
class IFanucCrt {
public:
    virtual ~IFanucCrt() = default;
    // Hands the alarm to the unit's alarm page, which records it with CStateParams::AddAlarm.
    virtual void PostAlarm(int number, int axis) = 0;
    // flag 1: switch to the alarm page (or leave it once no alarm is left); the second argument
    // is -1 and ignored.
    virtual void ShowAlarmPage(int flag, int unused) = 0;
};

enum class FanucCrtUnit { Lathe, Mill };

IFanucCrt* GetFanucCrt(FanucCrtUnit unit);
void SetFanucCrt(FanucCrtUnit unit, IFanucCrt* crt);

// The unit that alarms go to for a machine kind (mill for 6 and 7, lathe for 4 and 5), when it
// exists; null otherwise.
IFanucCrt* FanucCrtForKind(int machineKind);

// The end of a FANUC cycle as the current operator panel takes it (its cycle lamp and run flag);
// the CRT unit's run hub calls it when a run stops. Nothing while no panel is there.
using FanucCycleEndHook = void (*)();
void SetFanucCycleEndHook(FanucCycleEndHook hook);
void EndFanucCycle();
