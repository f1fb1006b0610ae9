/*
 * Supplies the lab's axis mover with its outlets: beeps, error reports, a looped motion sound and
 * limit switches of the machining document's run hub. The installed factory builds a mover
 * together with its own outlet each time it is called.
 */
#include "app/documents/gui/LabMoverOfApp.h"

#include "app/frame/gui/FrameServices.h"
#include "machining/run/LabAxisMover.h"
#include "sharedlib/media/DirectSound.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessages.h"

#include <QApplication>

namespace {

class LabMoverOutlet final : public ILabMoverOutlet {
public:
    LabMoverOutlet() { m_motion.Create(362u); }
    void Beep(int times) override {
        for (int i = 0; i < times; ++i) QApplication::beep();
    }
    void ReportError(const std::string& text) override {
        AddOutputError(text, 1, 0);
        SetMainFramePaneString(text, 2);
    }
    void SetMotionSound(bool on) override {
        // A sound that could not be loaded leaves the mover silent and does not stop it.
        if (!m_motion.IsValid()) return;
        if (on) m_motion.Play(0, true);
        else m_motion.Stop();
    }
    bool SetOuterLimitState(int code, int value) override {
        // The document is looked up at each call, since it can be set or cleared while the mover
        // lives. Without a document or a hub the answer is false.
        CMachiningDocument* document = CLabAxisMover::MachiningDocument();
        IRunHub* hub = document ? document->RunHub() : nullptr;
        return hub && hub->SetOuterLimitState(code, value) != 0;
    }

private:
    CDirectSound m_motion;
};

// The outlet is made before the mover and goes after it.
struct OutletHolder {
    LabMoverOutlet outlet;
};

// Bases are built in the order listed, so outlet must stay in the first one.
class LabMoverOfApp final : private OutletHolder, public CLabAxisMover {
public:
    LabMoverOfApp() : CLabAxisMover(outlet) {}
};

}  // namespace

void InstallLabAxisMoverFactory() {
    CLabMachineAxes::SetFactory([] { return std::make_unique<LabMoverOfApp>(); });
}
