// One evaluation of the finished SINUMERIK 802C milling cabinet after a key press on the spindle
// inverter's keypad (RUN and STOP by turns): 27 devices on the shipped component folders, about a
// hundred wires, the unit, the relay board, three servo drives and the 7200MA with its motor. The
// lab is evaluated after every key, so one Update should stay under 5 ms; "ofGoal" is the mean
// time of a press and its Update divided by those 5 ms.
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
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "platform/tests/PrivateInstallation.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Siemens802CCabinet {
    // The model reads the component library when it is made: the folders are set before it.
    struct Folders {
        Folders() {
            // A program folder of the bench's own: what the lab writes stays out of the installation.
            SetAppDirectory(installation.Bin());
            g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
            g_LangLab.SetPath(KT_DIST_DIR "/common/lang/lang_en_lab.ini");
        }
        kt_test::PrivateInstallation installation{KT_DIST_DIR};
    };
    Siemens802CCabinet() {
        ok = g_LangMain.ReadFile() && g_LangLab.ReadFile() && RegisterGeneralLabDevices() && RegisterContactLabDevices() &&
             RegisterLoadLabDevices() && RegisterSystemLabDevices() && RegisterAxisLabDevices() &&
             RegisterConverterLabDevices();
        CEDevice::SetLogSink([](const std::string&) {});
        CElemPictureLoader::Install(&pictures);
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        ok = ok && model.LoadModel(KT_802C_CABINET);
        for (const char* label : {"QS", "QF1", "QF2", "QF3"}) Operate(label);
        for (const auto& e : model.GetElements())
            if (auto* d = dynamic_cast<CEDeviceConverter7200MA*>(e.get())) keypad = d->GetKeypad();
        ok = ok && keypad;
    }
    ~Siemens802CCabinet() {
        CEDeviceLabModel::SetActive(nullptr);
        CElemPictureLoader::Install(nullptr);
    }
    void Operate(const char* label) {
        const double at[3] = {0, 0, 0};
        int id = -1, duration = -1;
        for (const auto& e : model.GetElements())
            if (e->GetTipText() == label) e->HitTestControl(at, id, duration, 1);
        model.Update(1);
    }

    Folders folders;
    bool ok = false;
    CEDevicePictureLoader pictures;
    CLabModelHost host;
    CEDeviceLabModel model;
    CTeco7200MAKeypadMachine* keypad = nullptr;
};

void BM_Siemens802CCabinetAfterKey(benchmark::State& state) {
    Siemens802CCabinet lab;
    if (!lab.ok) {
        state.SkipWithError("the finished 802C cabinet did not load");
        return;
    }
    bool run = true;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lab.keypad->PressKey(run ? CTeco7200MAKeypadMachine::kRun : CTeco7200MAKeypadMachine::kStop);
        lab.model.Update(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run = !run;
    }
    state.counters["devices"] = static_cast<double>(lab.model.GetElements().size());
    state.counters["wires"] = static_cast<double>(lab.model.GetLines().size());
    state.counters["ofGoal"] = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())) / 0.005;
}

BENCHMARK(BM_Siemens802CCabinetAfterKey)->Unit(benchmark::kMillisecond);

}  // namespace
