// One evaluation of a lab after a switch is operated: a bus of terminal blocks feeding rungs of a
// start button, a contactor with its hold contact and a lamp, about four wires a device. The
// lab redraws after every click, so one Update of a 150-device lab should stay well under 5 ms.
// The sizes from 50 to 1,500 devices show how the time grows.
#include "bench/SideBySide.h"
#include "common/AppGlobals.h"
#include "lab/model/tests/LabCouplingTestSupport.h"
#include "state/StateParams.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A lamp with a return terminal, so that rungs have the usual two ends.
class BenchLamp : public CTestLamp {
public:
    BenchLamp() { x2 = Add("X2", "B", "B"); }
    Sock* x2;
};

struct BenchLab {
    // Five devices a rung (bus block, button, contactor, lamp, output block) and twenty wires.
    explicit BenchLab(int devices) {
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        SetCurrentMachineKind(MACHINE_NONE);
        source = Place<CTestSource>(model);
        mainSwitch = Place<CTestMainSwitch>(model, 1);
        Wire(model, source->out, mainSwitch->a);
        Sock* feed = mainSwitch->b;
        std::vector<CTestJunction*> bus;
        const int rungs = std::max(1, (devices - 2) / 5);
        for (int i = 0; i < rungs; ++i) {
            auto* tb = Place<CTestJunction>(model);
            auto* start = Place<CTestButton>(model, 0);
            auto* k = Place<CTestContactor>(model);
            auto* lamp = Place<BenchLamp>(model);
            auto* out = Place<CTestJunction>(model);
            Sock* k23 = k->Add("23", "B", "B");
            Sock* k24 = k->Add("24", "B", "B");
            k->AddContact(k23, k24, 0);
            const std::pair<Sock*, Sock*> wires[] = {
                {feed, tb->a}, {tb->a, start->a}, {start->b, k->coil}, {tb->b, k->k13},
                {k->k14, k->coil}, {tb->b, k23}, {k24, out->a}, {out->b, lamp->x1},
            };
            // Every wire of the rung doubled, as students often lay parallel jumpers.
            for (const auto& [a, b] : wires) {
                Wire(model, a, b);
                Wire(model, a, b);
            }
            bus.push_back(tb);
            feed = tb->b;
            buttons.push_back(start);
            lamps.push_back(lamp);
        }
        // Cross links along the bus.
        for (size_t i = 0; i < bus.size(); ++i) {
            if (i + 2 < bus.size()) Wire(model, bus[i]->b, bus[i + 2]->a);
            if (i + 3 < bus.size()) Wire(model, bus[i]->a, bus[i + 3]->a);
            if (i + 4 < bus.size()) Wire(model, bus[i]->b, bus[i + 4]->b);
            if (i + 5 < bus.size()) Wire(model, bus[i]->a, bus[i + 5]->b);
        }
        // Half of the rungs running.
        for (size_t i = 0; i < buttons.size(); i += 2) {
            buttons[i]->Set(1);
            model.Update(1);
            buttons[i]->Set(0);
        }
        model.Update(1);
    }
    ~BenchLab() { CEDeviceLabModel::SetActive(nullptr); }

    CLabModelHost host;
    CEDeviceLabModel model;
    CTestSource* source;
    CTestMainSwitch* mainSwitch;
    std::vector<CTestButton*> buttons;
    std::vector<BenchLamp*> lamps;
};

void Report(benchmark::State& state, const BenchLab& lab) {
    state.counters["devices"] = static_cast<double>(lab.model.GetElements().size());
    state.counters["wires"] = static_cast<double>(lab.model.GetLines().size());
    state.counters["passes"] = lab.model.GetLastPassCount();
}

// One lab of each size serves both sides of a pair (a row and its full-search row): the shared
// and the full searches then run over the same objects, laid out alike in memory, and differ
// only in the searches. The labs live until the program ends.
enum class Row { kButton, kMainSwitch };
BenchLab& LabOf(Row row, int devices) {
    static auto* labs = new std::map<std::pair<Row, int>, std::unique_ptr<BenchLab>>;
    std::unique_ptr<BenchLab>& lab = (*labs)[{row, devices}];
    if (!lab) lab = std::make_unique<BenchLab>(devices);
    CEDeviceLabModel::SetActive(&lab->model);
    return *lab;
}

// A start button of a stopped rung pressed and released: one Update each.
void BM_UpdateAfterButton(benchmark::State& state) {
    BenchLab& lab = LabOf(Row::kButton, static_cast<int>(state.range(0)));
    CTestButton* button = lab.buttons[lab.buttons.size() > 1 ? 1 : 0];
    int pressed = 0;
    for (auto _ : state) {
        pressed = !pressed;
        button->Set(pressed);
        lab.model.Update(1);
    }
    Report(state, lab);
    if (pressed) {
        button->Set(0);
        lab.model.Update(1);
    }
}

// The same with every fed search run in full (no search sharing what an earlier one found).
void BM_UpdateAfterButtonFullSearch(benchmark::State& state) {
    CLibElem::AllowFedMemo(false);
    BM_UpdateAfterButton(state);
    CLibElem::AllowFedMemo(true);
}

// The main switch thrown: every rung loses or regains its feed.
void BM_UpdateAfterMainSwitch(benchmark::State& state) {
    BenchLab& lab = LabOf(Row::kMainSwitch, static_cast<int>(state.range(0)));
    bool thrown = false;
    for (auto _ : state) {
        lab.mainSwitch->ToggleSwitch();
        lab.model.Update(1);
        thrown = !thrown;
    }
    Report(state, lab);
    if (thrown) {
        lab.mainSwitch->ToggleSwitch();
        lab.model.Update(1);
    }
}

// A limit switch whose contact closes while the axis presses it.
class BenchLimitSwitch : public CNamedElem, public ILabPositionSwitch {
public:
    explicit BenchLimitSwitch(const char* label) : CNamedElem("CEDevicePositionSensorYBLX_JW211Z3") {
        SetTipText(label);
        a = Add("1", "B", "B");
        b = Add("2", "B", "B");
        AddContact(a, b, 0);
        SetPassive(1);
    }
    bool SetLimitValue(int value) override {
        const int closed = value ? 1 : 0;
        if (IsContactClosed(0) == closed) return false;
        SetContact(0, closed);
        return true;
    }
    Sock* a;
    Sock* b;
};

// The FANUC 0i Mate MC lab: the rungs of BenchLab, a system with its I/O board and the terminal
// board of the limit inputs, nine limit switches on 24 V and a servo motor per axis.
struct CoupledLab {
    explicit CoupledLab(int devices) : rungs(devices - 16) {
        const auto folder = std::filesystem::temp_directory_path() / "kt_bench_lab_coupled";
        std::filesystem::create_directories(folder);
        SetAppDirectory(folder.string());
        state = std::make_unique<CStateParams>();
        g_pStateParams = state.get();
        CEDeviceLabModel& model = rungs.model;
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        crt = std::make_unique<CFakeCrt>(CLabControllerWindow::kFanuc0iM);
        auto* system = Place<CFakeFanucSystem>(model);
        auto* board = Place<CFakeME1>(model);
        bridge = Place<CFakeBridge>(model);
        Cable(model, {system->jd1a}, {board->jd1b});
        Cable(model, {bridge->connector}, {board->ce56});
        auto* supply = Place<CTestSource>(model, "PD", "24", "L+");
        const char* labels[9] = {"X0", "X-", "X+", "Y0", "Y-", "Y+", "Z0", "Z-", "Z+"};
        const char* board9[9] = {"A06", "A02", "B02", "B06", "A03", "B03", "A07", "B04", "A05"};
        for (int i = 0; i < 9; ++i) {
            auto* sw = Place<BenchLimitSwitch>(model, labels[i]);
            Wire(model, supply->out, sw->a);
            Wire(model, sw->b, bridge->terminals[board9[i]]);
        }
        for (int axis = 0; axis < 3; ++axis) Place<CFakeFanucMotor>(model, axis);
        model.Update(1);
    }
    ~CoupledLab() {
        g_pStateParams = nullptr;
        SetCurrentMachineKind(MACHINE_NONE);
    }
    // One jog step of the three axes: each moves on; every few steps one reaches a limit switch
    // or leaves it. The lab follows: switches, evaluation, limit inputs, over-travel signals.
    void JogStep(int step) {
        for (int axis = 0; axis < 3; ++axis) {
            const int pressed = (step + axis) % 8 == 0 ? 1 : 0;
            state->SetAxisValue(pressed, 3 * axis + 2);
        }
        UpdateLabLimitSwitches(-1);
        rungs.model.Update(1);
        rungs.model.UpdateLimitInputs();
        rungs.model.ApplyLimitInputs(-1);
    }
    BenchLab rungs;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFakeCrt> crt;
    CFakeBridge* bridge = nullptr;
};

// Three axes jogging in a FANUC MC lab: one jog step with its evaluation.
void BM_UpdateAfterJogStep(benchmark::State& state) {
    CoupledLab lab(static_cast<int>(state.range(0)));
    int step = 0;
    int inputsSeen = 0;
    for (auto _ : state) {
        lab.JogStep(++step);
        for (int i = 0; i < 9; ++i) inputsSeen += lab.state->GetAxisObject(i);
    }
    Report(state, lab.rungs);
    // Limit inputs that came on per step (three axes pressing a switch one step in eight: 0.375).
    state.counters["inputsPerStep"] = double(inputsSeen) / std::max(1, step);
}

BENCHMARK(BM_UpdateAfterJogStep)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAfterButton)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAfterMainSwitch)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
void BM_UpdateAfterMainSwitchFullSearch(benchmark::State& state) {
    CLibElem::AllowFedMemo(false);
    BM_UpdateAfterMainSwitch(state);
    CLibElem::AllowFedMemo(true);
}
// The shared searches against the full ones, on one lab in alternation: each iteration runs the
// row's round (the button pressed and released, or the main switch thrown and thrown back) once
// with sharing and once without, taking turns at going first, so that the machine's drift falls
// on both alike. Counters: one evaluation's time each way (ms) and full / shared.
void PairedRound(benchmark::State& state, Row row) {
    BenchLab& lab = LabOf(row, static_cast<int>(state.range(0)));
    CTestButton* button = lab.buttons[lab.buttons.size() > 1 ? 1 : 0];
    auto evaluation = [&](int step) {
        if (row == Row::kButton)
            button->Set(step == 0 ? 1 : 0);
        else
            lab.mainSwitch->ToggleSwitch();
        lab.model.Update(1);
    };
    auto round = [&](bool share) {
        CLibElem::AllowFedMemo(share);
        const auto start = std::chrono::steady_clock::now();
        evaluation(0);
        evaluation(1);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    double shared = 0, full = 0;
    bool sharedFirst = true;
    for (auto _ : state) {
        if (sharedFirst) {
            shared += round(true);
            full += round(false);
        } else {
            full += round(false);
            shared += round(true);
        }
        sharedFirst = !sharedFirst;
    }
    CLibElem::AllowFedMemo(true);
    const double evaluations = 2.0 * static_cast<double>(state.iterations());
    state.counters["shared_ms"] = shared / evaluations;
    state.counters["full_ms"] = full / evaluations;
    state.counters["full/shared"] = shared > 0 ? full / shared : 0;
}
void BM_SharedAgainstFullButton(benchmark::State& state) { PairedRound(state, Row::kButton); }
void BM_SharedAgainstFullMainSwitch(benchmark::State& state) { PairedRound(state, Row::kMainSwitch); }

BENCHMARK(BM_UpdateAfterButtonFullSearch)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAfterMainSwitchFullSearch)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedAgainstFullButton)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedAgainstFullMainSwitch)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The exponent divides the medians of two rows: their repetitions take turns (unless asked
    // otherwise), so that the machine's drift falls on both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
        }))
        args.push_back(interleave.data());
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<SideBySideReporter::Pair> pairs;
    for (const char* n : {"50", "150", "500", "1500"}) {
        pairs.push_back({std::string("button, ") + n + " devices", std::string("BM_UpdateAfterButton/") + n,
                         std::string("BM_UpdateAfterButtonFullSearch/") + n, "full"});
        pairs.push_back({std::string("main switch, ") + n + " devices", std::string("BM_UpdateAfterMainSwitch/") + n,
                         std::string("BM_UpdateAfterMainSwitchFullSearch/") + n, "full"});
    }
    reporter.Print(pairs);
    // The goals: one evaluation of 1,500 devices under 5 ms; time growing at most as devices^1.05
    // from 150 to 1,500 (exponent = log(t1500 / t150) / log(10)); the shared fed searches never
    // slower than the full ones (ratio = full search time / our time, at least 1, from the
    // alternating rounds: rows run apart differ by the machine's drift between them).
    std::printf("\nGoals (medians)\n");
    for (const char* kind : {"Button", "MainSwitch"}) {
        const std::string name = std::string("BM_UpdateAfter") + kind;
        const double t150 = reporter.Median(name + "/150"), t1500 = reporter.Median(name + "/1500");
        if (t150 <= 0 || t1500 <= 0) continue;
        const double exponent = std::log(t1500 / t150) / std::log(10.0);
        std::printf("  %-11s 1500 devices %7.3f ms (goal under 5: %s)   exponent 150-1500 %5.2f (goal at most 1.05: %s)\n",
                    kind, t1500, t1500 < 5.0 ? "met" : "missed", exponent, exponent <= 1.05 ? "met" : "missed");
        for (const char* n : {"50", "150", "500", "1500"}) {
            const std::string paired = std::string("BM_SharedAgainstFull") + kind + "/" + n;
            const double ours = reporter.MedianCounter(paired, "shared_ms"), full = reporter.MedianCounter(paired, "full_ms");
            const double ratio = reporter.MedianCounter(paired, "full/shared");
            const auto [low, high] = reporter.CounterRange(paired, "full/shared");
            if (ours <= 0 || full <= 0 || ratio <= 0) continue;
            // Where the two do the same searches the ratio is 1 give or take the machine's
            // noise: repetitions on both sides of 1 are even, not slower.
            const char* verdict = ratio >= 1.0 ? "met" : high >= 1.0 ? "even within the repetitions" : "missed";
            std::printf("  %-11s %4s devices: shared %7.3f ms, full %7.3f ms, full / shared %6.3f, repetitions "
                        "%5.3f-%5.3f (goal at least 1: %s)\n",
                        kind, n, ours, full, ratio, low, high, verdict);
        }
    }
    benchmark::Shutdown();
    return 0;
}
