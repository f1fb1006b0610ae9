// The finished HNC-21T lathe cabinet driven by the real HNC-21T window: 22 devices on the shipped
// component folders, about a hundred wires and three cables, both feed drives, the converter
// running the spindle and the tool post's station on the input board. The cabinet is switched on
// by its breakers, so the window is powered by the lab; in JOG each iteration is one event of the
// "+ X" key, pressed and let go by turns, as the panel handles it: the lab direction of X changes
// and the window evaluates the lab, whose input boards pass their terminals to the window's I/O
// table and poll it, and whose X drive asks the window for its axis command. The lab is evaluated
// after every key, so one such event should stay under 5 ms: "ofGoal" is the mean time of one key
// event (press or release with the evaluation it starts) divided by those 5 ms (below 1: within
// the goal), as the other cabinets' benchmarks print it.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "platform/gui/Resources.h"
#include "platform/tests/PrivateInstallation.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The installation as the program folder (a private one made from it: the state's files and
// the message log go there, not into the installation) and every device family of the cabinet,
// before the lab model reads its component library.
struct HncInstallation {
    HncInstallation() {
        SetAppDirectory(folder.Bin());
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        g_LangLab.SetPath(KT_DIST_DIR "/common/lang/lang_en_lab.ini");
        ok = folder.Ready() && g_LangMain.ReadFile() && g_LangLab.ReadFile() && RegisterGeneralLabDevices() && RegisterContactLabDevices() &&
             RegisterLoadLabDevices() && RegisterConverterLabDevices() && RegisterAxisLabDevices() && RegisterSystemLabDevices();
        CEDevice::SetLogSink([](const std::string&) {});
    }
    kt_test::PrivateInstallation folder{KT_DIST_DIR};
    bool ok = false;
};

struct HncCabinet {
    HncCabinet() {
        ok = installation.ok;
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        m_saved = g_pStateParams;
        g_pStateParams = &common;
        common.SetPowerOn(1);
        hnc = std::make_unique<CStateParams_HNC21T>();
        CHNC21Sys::RegisterLabFactory();
        CElemPictureLoader::Install(&pictures);
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        ok = ok && model.LoadModel(KT_DIST_DIR "/bin/lab/exp/template/HNC21T/SysParamBackUP.ltl");
        SetCurrentMachineKind(MACHINE_HNC21T);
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
        model.Update(1);
        window = CHNC21Sys::Instance();
        ok = ok && window && window->GetSystemElement() == Element("CNC") && window->IsPowered();
        if (window) window->ClickPanelKey(hnc21t::kKeyJog);
        ok = ok && g_OperatingMode.load() == hnc21t::kModeJog;
    }
    ~HncCabinet() {
        CEDeviceLabModel::SetActive(nullptr);
        model.ClearElements();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, nullptr);
        delete CHNC21Sys::Instance();
        CElemPictureLoader::Install(nullptr);
        hnc.reset();
        g_pStateParams = m_saved;
        kt::ResourceRegistry::Instance().SetFolder("");
        SetCurrentMachineKind(MACHINE_NONE);
    }
    CLibElem* Element(const std::string& label) {
        for (const auto& e : model.GetElements())
            if (e->GetTipText() == label) return e.get();
        return nullptr;
    }

    HncInstallation installation;
    bool ok = false;
    CStateParams common;
    CStateParams* m_saved = nullptr;
    std::unique_ptr<CStateParams_HNC21T> hnc;
    CEDevicePictureLoader pictures;
    CLabModelHost host;
    CEDeviceLabModel model;
    CHNC21Sys* window = nullptr;
};

void BM_HncCabinetJogKeyThroughTheWindow(benchmark::State& state) {
    HncCabinet lab;
    if (!lab.ok) {
        state.SkipWithError("the HNC-21T cabinet did not load, power its window or take JOG");
        return;
    }
    hnc21t::HncOperatorPanel& panel = lab.window->Panel();
    int pressed = 0, driven = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pressed = !pressed;
        panel.Jog(hnc21t::kKeyXPlus, pressed);
        driven += panel.LabDirection(0) != 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pressed) panel.Jog(hnc21t::kKeyXPlus, 0);
    state.counters["devices"] = static_cast<double>(lab.model.GetElements().size());
    state.counters["wires"] = static_cast<double>(lab.model.GetLines().size());
    state.counters["passes"] = lab.model.GetLastPassCount();
    int running = 0;
    for (const auto& e : lab.model.GetElements()) running += e->IsRunning() ? 1 : 0;
    state.counters["running"] = running;
    state.counters["ofGoal"] = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())) / 0.005;
    benchmark::DoNotOptimize(driven);
}

BENCHMARK(BM_HncCabinetJogKeyThroughTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The window stays hidden: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
