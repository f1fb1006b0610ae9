#pragma once
// The machining view's three looping sounds (cutting, spindle running, axes moving) and the
// door's knock, headless: each loop starts when its condition becomes true and stops when it
// becomes false, never once per call, and all keep silent while the machining sound is off.
#include <memory>

class ISoundChannel {
public:
    virtual ~ISoundChannel() = default;
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
};

class CMachiningSounds {
public:
    // Channels may be null (no such sound): they are skipped.
    CMachiningSounds(std::unique_ptr<ISoundChannel> cutting, std::unique_ptr<ISoundChannel> running,
                     std::unique_ptr<ISoundChannel> machine, std::unique_ptr<ISoundChannel> door);
    ~CMachiningSounds();

    // The axes' sound while on (and the machining sound is on).
    void SetMachineSound(int on);
    // The cutting sound follows the workpiece's material-cut flag.
    void UpdateMaterialSound();
    // The running sound follows the spindle state.
    void UpdateCuttingSound();
    // All three again, after the machining sound was switched.
    void Refresh();
    void PlayDoor();
    void StopAll();

    bool CuttingOn() const { return m_cuttingOn; }
    bool RunningOn() const { return m_runningOn; }
    bool MachineOn() const { return m_machineOn; }

private:
    static void Follow(ISoundChannel* channel, bool& on, bool wanted);

    std::unique_ptr<ISoundChannel> m_cutting, m_running, m_machine, m_door;
    bool m_cuttingOn = false, m_runningOn = false, m_machineOn = false;
    bool m_machineAsked = false;
};
