// One evaluation of a lab after a switch is operated: a bus of terminal blocks feeding rungs of a
// start button, a contactor with its hold contact and a lamp, about four wires a device. The
// lab redraws after every click, so one Update of a 150-device lab should stay well under 5 ms.
// The sizes from 50 to 1,500 devices show how the time grows.
#include "lab/model/tests/LabModelTestSupport.h"

#include <benchmark/benchmark.h>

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

// A start button of a stopped rung pressed and released: one Update each.
void BM_UpdateAfterButton(benchmark::State& state) {
    BenchLab lab(static_cast<int>(state.range(0)));
    CTestButton* button = lab.buttons[lab.buttons.size() > 1 ? 1 : 0];
    int pressed = 0;
    for (auto _ : state) {
        pressed = !pressed;
        button->Set(pressed);
        lab.model.Update(1);
    }
    Report(state, lab);
}

// The main switch thrown: every rung loses or regains its feed.
void BM_UpdateAfterMainSwitch(benchmark::State& state) {
    BenchLab lab(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lab.mainSwitch->ToggleSwitch();
        lab.model.Update(1);
    }
    Report(state, lab);
}

BENCHMARK(BM_UpdateAfterButton)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAfterMainSwitch)->Arg(50)->Arg(150)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
