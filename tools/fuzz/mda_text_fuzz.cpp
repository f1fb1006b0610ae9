// LINK: machining_run
// An MDA text as a student types it, read line by line and executed on the machine: the word
// reader, the tool change, spindle and coolant, straight moves and arcs with every check. The
// first byte picks the path quality, the machine kind and the plane the controller has active.
#include "QuietMessageBoxSink.h"
#include "common/AppGlobals.h"
#include "machining/run/LumoMDIParseCode.h"
#include "machining/run/ProgramRun.h"
#include "models3d/SelTool.h"
#include "state/ControllerGlobals.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "state/ToolPathPoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

class FuzzDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

// Posts run at once, frames are drawn at once.
struct InstantWindow : IRunWindow {
    CProgramRun* run = nullptr;
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override { call(); }
};

struct World {
    World() {
        ReplaceSelTool();
        kt::SetMessageBoxSink(&sink);
    }
    QuietMessageBoxSink sink;
    CStateParams state;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Left to the end of the process: the state outlives the language texts it reads.
    static World* world = new World;
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // 16 is no plane: the reader keeps its own.
    ToolPathPoint active;
    active.modal.plane = uint8_t(16 + (pick >> 4) % 4);
    world->state.UpdateModalState(active);
    // Any single line on its own reader.
    CLumoMDIParseCode parser;
    parser.ParseLine(text.substr(0, text.find('\n')));

    SetCurrentMachineKind(pick & 0x80 ? MACHINE_FANUC_MC : MACHINE_802S);
    FuzzDocument doc;
    MachiningSettings settings = doc.Settings();
    settings.pathQuality = 1 + pick % 5;
    doc.ApplyMachineSettings(settings);
    InstantWindow window;
    auto run = std::make_unique<CProgramRun>(doc, window);
    window.run = run.get();
    doc.m_translator.m_ptCurrent = {-400, -200, -100};
    run->ExecuteMdiTextNow(text);
    run.reset();
    g_SpindleState = 0;
    g_OutputMessages.Clear();
    return 0;
}
