/*
 * Turns shared flags into starts and stops of looping channels. Each update works out whether its
 * loop is wanted and hands that to Follow, which acts only on a change. The flags are polled, so a
 * change is heard only at the next update or Refresh.
 */
#include "app/documents/MachiningSounds.h"

#include "app/documents/MachiningViewCommands.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "state/ControllerGlobals.h"

CMachiningSounds::CMachiningSounds(std::unique_ptr<ISoundChannel> cutting, std::unique_ptr<ISoundChannel> running,
                                   std::unique_ptr<ISoundChannel> machine, std::unique_ptr<ISoundChannel> door)
    : m_cutting(std::move(cutting)), m_running(std::move(running)), m_machine(std::move(machine)),
      m_door(std::move(door)) {}

CMachiningSounds::~CMachiningSounds() { StopAll(); }

// The state is recorded even for a null channel, so the On getters still report the condition.
void CMachiningSounds::Follow(ISoundChannel* channel, bool& on, bool wanted) {
    if (wanted == on) return;
    on = wanted;
    if (!channel) return;
    if (wanted)
        channel->Play(true);
    else
        channel->Stop();
}

void CMachiningSounds::SetMachineSound(int on) {
    // The request is kept while the sound is switched off, so Refresh can restart the loop later.
    m_machineAsked = on != 0;
    Follow(m_machine.get(), m_machineOn, m_machineAsked && g_MachiningSound.load() != 0);
}

void CMachiningSounds::UpdateMaterialSound() {
    Follow(m_cutting.get(), m_cuttingOn, g_MachiningSound.load() != 0 && g_MaterialCutFlag.load() != 0);
}

void CMachiningSounds::UpdateCuttingSound() {
    Follow(m_running.get(), m_runningOn, g_MachiningSound.load() != 0 && g_SpindleState.load() != 0);
}

void CMachiningSounds::Refresh() {
    SetMachineSound(m_machineAsked ? 1 : 0);
    UpdateMaterialSound();
    UpdateCuttingSound();
}

void CMachiningSounds::PlayDoor() {
    if (m_door) m_door->Play(false);
}

void CMachiningSounds::StopAll() {
    Follow(m_cutting.get(), m_cuttingOn, false);
    Follow(m_running.get(), m_runningOn, false);
    Follow(m_machine.get(), m_machineOn, false);
    // Without this, a later Refresh would restart the axes' loop.
    m_machineAsked = false;
}
