#pragma once
// The machine of the operator panels as the tests see it: what the keys asked of it, in order;
// the reference returns wait until the test answers them.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include <functional>
#include <utility>
#include <vector>

class RecordingPanelMachine : public IFanucPanelMachine {
public:
    std::vector<std::pair<int, long>> jogs;
    std::vector<int> references;
    std::vector<std::function<void(int)>> pending;
    int magazineSteps = 0, particleResets = 0, frames = 0;
    bool closed = false;
    void Jog(int axis, long step) override { jogs.emplace_back(axis, step); }
    void ReturnReference(int axis, std::function<void(int)> done) override {
        references.push_back(axis);
        pending.push_back(std::move(done));
    }
    void IndexMagazineOneStep() override { ++magazineSteps; }
    void ResetParticles() override { ++particleResets; }
    void RequestFrame() override { ++frames; }
    void OpenDoor() override { closed = false; }
    void CloseDoor() override { closed = true; }
    bool DoorClosed() const override { return closed; }
};
