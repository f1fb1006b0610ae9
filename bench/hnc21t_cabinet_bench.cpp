// One evaluation of the finished HNC-21T lathe cabinet after a jog key of the controller is
// pressed or released: 22 devices on the shipped component folders, about a hundred wires and
// three cables, both feed drives, the converter running the spindle and the tool post's station
// on the input board. The lab is evaluated after every key, so one Update should stay under 5 ms;
// "ofGoal" is the mean time of one Update divided by 5 ms (below 1: within the goal), as the other
// cabinets' benchmarks print it.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabHncAxisCommand.h"
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

// The HNC-21T screen as far as the cabinet asks it: the jog of one axis connector.
class BenchHncScreen final : public CLabControllerWindow, public ILabHncAxisCommand {
public:
    BenchHncScreen() { Set(kHnc21T, this); }
    ~BenchHncScreen() override {
        if (Get(kHnc21T) == this) Set(kHnc21T, nullptr);
    }
    int GetAxisCommand(int connectorId, int& value, int& direction) override {
        if (connectorId != jogConnector || jog == 0) return 0;
        value = 0;
        direction = jog;
        return 1;
    }
    int jogConnector = -2, jog = 0;
};

// The installation as the program folder and every device family of the cabinet, before the
// lab model reads its component library.
struct HncInstallation {
    HncInstallation() {
        SetAppDirectory(KT_DIST_DIR "/bin");
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        g_LangLab.SetPath(KT_DIST_DIR "/common/lang/lang_en_lab.ini");
        ok = g_LangMain.ReadFile() && g_LangLab.ReadFile() && RegisterGeneralLabDevices() && RegisterContactLabDevices() &&
             RegisterLoadLabDevices() && RegisterConverterLabDevices() && RegisterAxisLabDevices() && RegisterSystemLabDevices();
        CEDevice::SetLogSink([](const std::string&) {});
    }
    bool ok = false;
};

struct HncCabinet {
    HncCabinet() {
        ok = installation.ok;
        CElemPictureLoader::Install(&pictures);
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, [this] { return &screen; });
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        ok = ok && model.LoadModel(KT_DIST_DIR "/bin/lab/exp/template/HNC21T/SysParamBackUP.ltl");
        SetCurrentMachineKind(8);
        for (const char* label : {"QS", "QF1", "QF2"}) {
            const double at[3] = {0, 0, 0};
            int id = -1, duration = -1;
            CLibElem* e = Element(label);
            ok = ok && e && e->HitTestControl(at, id, duration, 1);
            model.Update(1);
        }
        // The spindle run from the converter's keypad at a small frequency command.
        if (auto* vf = dynamic_cast<CEDeviceConverter7200MA*>(Element("VF")); vf && vf->GetKeypad()) {
            using K = CTeco7200MAKeypadMachine;
            for (int i = 0; i < 5; ++i) vf->GetKeypad()->PressKey(K::kUp);
            vf->GetKeypad()->PressKey(K::kEditEnter);
            vf->GetKeypad()->OnTimer(K::kAcceptTimer);
            vf->GetKeypad()->PressKey(K::kRun);
        } else {
            ok = false;
        }
        CLibElem* cnc = Element("CNC");
        CEDeviceLinkSocket* xs30 = cnc ? cnc->FindSocketByNameNoCase("XS30") : nullptr;
        ok = ok && xs30;
        if (xs30) screen.jogConnector = xs30->GetId();
        model.Update(1);
    }
    ~HncCabinet() {
        CEDeviceLabModel::SetActive(nullptr);
        model.ClearElements();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, nullptr);
        CElemPictureLoader::Install(nullptr);
        SetCurrentMachineKind(0);
    }
    CLibElem* Element(const std::string& label) {
        for (const auto& e : model.GetElements())
            if (e->GetTipText() == label) return e.get();
        return nullptr;
    }

    HncInstallation installation;
    bool ok = false;
    BenchHncScreen screen;
    CEDevicePictureLoader pictures;
    CLabModelHost host;
    CEDeviceLabModel model;
};

void BM_HncCabinetAfterJogKey(benchmark::State& state) {
    HncCabinet lab;
    if (!lab.ok) {
        state.SkipWithError("the HNC-21T cabinet did not load or start");
        return;
    }
    int turning = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lab.screen.jog = lab.screen.jog ? 0 : 1;
        lab.model.Update(1);
        turning += lab.screen.jog;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["devices"] = static_cast<double>(lab.model.GetElements().size());
    state.counters["wires"] = static_cast<double>(lab.model.GetLines().size());
    state.counters["passes"] = lab.model.GetLastPassCount();
    int running = 0;
    for (const auto& e : lab.model.GetElements()) running += e->IsRunning() ? 1 : 0;
    state.counters["running"] = running;
    state.counters["ofGoal"] = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())) / 0.005;
    benchmark::DoNotOptimize(turning);
}

BENCHMARK(BM_HncCabinetAfterJogKey)->Unit(benchmark::kMillisecond);

}  // namespace
