// One evaluation of the CA6140 lathe exercise as a student wired it, after the start button is
// pressed: seventeen devices on the shipped component folders, about fifty wires, the spindle,
// coolant and rapid-traverse motors and two lamps. The lab is evaluated after every click, so one
// Update should stay well under 5 ms.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/loads/tests/LatheCircuit.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/tests/PrivateInstallation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The installation as the program folder, before the lab model reads its component library.
struct Installation {
    Installation() {
        SetAppDirectory(folder.Bin());
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        g_LangLab.SetPath(KT_DIST_DIR "/common/lang/lang_en_lab.ini");
        ok = g_LangMain.ReadFile() && g_LangLab.ReadFile() && RegisterGeneralLabDevices() && RegisterContactLabDevices() &&
             RegisterLoadLabDevices() && RegisterSystemLabDevices();
        CEDevice::SetLogSink([](const std::string&) {});
    }
    // A program folder of the bench's own: what the lab writes stays out of the installation.
    kt_test::PrivateInstallation folder{KT_DIST_DIR};
    bool ok = false;
};

struct LatheLab {
    LatheLab() {
        ok = installation.ok;
        CElemPictureLoader::Install(&pictures);
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        ok = ok && model.LoadModel(KT_DIST_DIR "/bin/lab/exp/template/normal/CA6140Lathe.ltl");
        for (const auto& [a, b] : LatheWiring()) {
            CEDeviceLinkSocket *sa = Terminal(a), *sb = Terminal(b);
            if (!sa || !sb) {
                ok = false;
                continue;
            }
            auto line = std::make_unique<CEDevicePLine>();
            sa->AddWire(line.get());
            sb->AddWire(line.get());
            model.AddLine(std::move(line));
        }
        Operate("QS");
        Operate("SA2");
        Operate("SB2");
    }
    ~LatheLab() {
        CEDeviceLabModel::SetActive(nullptr);
        CElemPictureLoader::Install(nullptr);
    }
    CLibElem* Element(const std::string& label) {
        for (const auto& e : model.GetElements())
            if (e->GetTipText() == label) return e.get();
        return nullptr;
    }
    CEDeviceLinkSocket* Terminal(const std::string& at) {
        const size_t dot = at.find('.');
        CLibElem* e = Element(at.substr(0, dot));
        return e ? e->FindSocketByNameNoCase(at.substr(dot + 1)) : nullptr;
    }
    void Operate(const char* label) {
        const double at[3] = {0, 0, 0};
        int id = -1, duration = -1;
        if (CLibElem* e = Element(label)) e->HitTestControl(at, id, duration, 1);
        model.Update(1);
    }

    Installation installation;
    bool ok = false;
    CEDevicePictureLoader pictures;
    CLabModelHost host;
    CEDeviceLabModel model;
};

void BM_LatheAfterStart(benchmark::State& state) {
    LatheLab lab;
    if (!lab.ok) {
        state.SkipWithError("the CA6140 template did not load or wire");
        return;
    }
    for (auto _ : state) lab.model.Update(1);
    state.counters["devices"] = static_cast<double>(lab.model.GetElements().size());
    state.counters["wires"] = static_cast<double>(lab.model.GetLines().size());
    state.counters["passes"] = lab.model.GetLastPassCount();
    int running = 0;
    for (const auto& e : lab.model.GetElements()) running += e->IsRunning() ? 1 : 0;
    state.counters["running"] = running;
}

BENCHMARK(BM_LatheAfterStart)->Unit(benchmark::kMillisecond);

// A finished exercise cabinet of machine kind `kind`, loaded from its template and switched on at
// QS, QF1 and QF2; each iteration operates the device labelled `label` (a key or a valve) and
// times the one Update after it. Goal: under 5 ms; "ofGoal" is the mean Update time divided by 5 ms.
void FinishedCabinetAfterOperating(benchmark::State& state, int kind, const char* templatePath, const char* label) {
    Installation installation;
    CEDevicePictureLoader pictures;
    CElemPictureLoader::Install(&pictures);
    CLabModelHost host;
    CEDeviceLabModel model;
    model.SetHost(&host);
    CEDeviceLabModel::SetActive(&model);
    SetCurrentMachineKind(kind);
    const bool ok = installation.ok && RegisterConverterLabDevices() && RegisterAxisLabDevices() &&
                    model.LoadModel(std::string(KT_DIST_DIR "/bin/lab/exp/template/") + templatePath);
    auto element = [&](const char* tip) -> CLibElem* {
        for (const auto& e : model.GetElements())
            if (e->GetTipText() == tip) return e.get();
        return nullptr;
    };
    auto operate = [&](const char* tip) {
        const double at[3] = {0, 0, 0};
        int id = -1, duration = -1;
        if (CLibElem* e = element(tip)) e->HitTestControl(at, id, duration, 1);
    };
    if (!ok || !element(label)) {
        state.SkipWithError("the finished cabinet did not load");
    } else {
        for (const char* tip : {"QS", "QF1", "QF2"}) {
            operate(tip);
            model.Update(1);
        }
        std::chrono::nanoseconds spent{0};
        for (auto _ : state) {
            operate(label);
            const auto start = std::chrono::steady_clock::now();
            model.Update(1);
            spent += std::chrono::steady_clock::now() - start;
        }
        const double ms = std::chrono::duration<double, std::milli>(spent).count() / double(std::max<int64_t>(1, state.iterations()));
        state.counters["devices"] = static_cast<double>(model.GetElements().size());
        state.counters["wires"] = static_cast<double>(model.GetLines().size());
        state.counters["passes"] = model.GetLastPassCount();
        state.counters["ofGoal"] = ms / 5.0;
    }
    CEDeviceLabModel::SetActive(nullptr);
    CElemPictureLoader::Install(nullptr);
    SetCurrentMachineKind(0);
}

// The FANUC 0i Mate MC milling cabinet (27 devices: controller unit, ME1 with two terminal boards,
// the three-axis amplifier and motors, spindle motor, magazine air) after a click on the magazine valve.
void BM_FanucMillCabinetAfterValveClick(benchmark::State& state) {
    FinishedCabinetAfterOperating(state, 6, "fanuc0iMC/SysParamBackUP.ltl", "YV");
}

BENCHMARK(BM_FanucMillCabinetAfterValveClick)->Unit(benchmark::kMillisecond);

// The FANUC 0i Mate TC lathe cabinet (41 devices, about 130 wires and cables: controller, I/O units
// and boards, two amplifiers and motors, converter and spindle motor, tool post, relays, lamps)
// after the emergency stop is pressed or released.
void BM_FanucLatheAfterKey(benchmark::State& state) { FinishedCabinetAfterOperating(state, 4, "fanuc0iTC/SysParamDebug.ltl", "SB"); }

BENCHMARK(BM_FanucLatheAfterKey)->Unit(benchmark::kMillisecond);

}  // namespace
