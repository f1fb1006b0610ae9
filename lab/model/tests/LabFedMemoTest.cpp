// The evaluation gives the same lab whether the fed searches of a pass share what they found or
// every search runs in full.
#include "lab/model/tests/LabModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

// Rungs of a start button, a contactor with its hold contact and a lamp on a bus of terminal
// blocks with cross links, as students wire them.
struct RungLab {
    explicit RungLab(int rungs) {
        model.SetHost(&host);
        source = Place<CTestSource>(model);
        mainSwitch = Place<CTestMainSwitch>(model, 1);
        Wire(model, source->out, mainSwitch->a);
        Sock* feed = mainSwitch->b;
        std::vector<CTestJunction*> bus;
        for (int i = 0; i < rungs; ++i) {
            auto* tb = Place<CTestJunction>(model);
            auto* start = Place<CTestButton>(model, 0);
            auto* stop = Place<CTestButton>(model, 1);
            auto* k = Place<CTestContactor>(model);
            auto* lamp = Place<CTestLamp>(model);
            Sock* k23 = k->Add("23", "B", "B");
            Sock* k24 = k->Add("24", "B", "B");
            k->AddContact(k23, k24, 0);
            Wire(model, feed, tb->a);
            Wire(model, tb->a, stop->a);
            Wire(model, stop->b, start->a);
            Wire(model, start->b, k->coil);
            Wire(model, stop->b, k->k13);
            Wire(model, k->k14, k->coil);
            Wire(model, tb->b, k23);
            wires.push_back(Wire(model, k24, lamp->x1));
            bus.push_back(tb);
            feed = tb->b;
            buttons.push_back(start);
            buttons.push_back(stop);
        }
        for (size_t i = 0; i + 3 < bus.size(); ++i) wires.push_back(Wire(model, bus[i]->a, bus[i + 3]->b));
    }
    // Every terminal's value, source and net, every contact and every element's flags.
    std::string State() const {
        // Terminal ids differ between two labs: nets are named by the ordinal of their root.
        std::map<int, int> ordinal;
        for (const auto& e : model.GetElements())
            for (const Sock* s : e->GetSockets()) ordinal.emplace(s->GetId(), int(ordinal.size()));
        auto net = [&](int id) { return ordinal.count(id) ? ordinal[id] : id; };
        std::string out;
        for (const auto& e : model.GetElements()) {
            out += std::to_string(e->GetDisplayState()) + (e->IsWorking() ? "w" : "-");
            for (int i = 0; i < 4; ++i) out += std::to_string(e->GetStatusFeets()[i]);
            for (const Sock* s : e->GetSockets()) {
                std::string src;
                double v = 0.0;
                s->GetValue(src, v);
                out += "|" + std::to_string(s->GetRatedValue()) + src + ":" + std::to_string(net(s->GetNetId()));
            }
            out += "\n";
        }
        return out + std::to_string(model.GetLastPassCount());
    }
    CRecordingHost host;
    CEDeviceLabModel model;
    CTestSource* source;
    CTestMainSwitch* mainSwitch;
    std::vector<CTestButton*> buttons;
    std::vector<CEDevicePLine*> wires;
};

TEST(LabFedMemo, SharedSearchesGiveTheSameLabAsFullSearches) {
    SetCurrentMachineKind(0);
    RungLab shared(12), full(12);
    std::mt19937 random(58);
    for (int step = 0; step < 300; ++step) {
        const int what = int(random() % 10);
        const size_t button = random() % shared.buttons.size();
        const size_t wire = random() % shared.wires.size();
        for (RungLab* lab : {&shared, &full}) {
            if (what < 6) lab->buttons[button]->Set(!lab->buttons[button]->IsContactClosed(0));
            else if (what < 7) lab->mainSwitch->ToggleSwitch();
            else if (what < 9) lab->wires[wire]->IsIntact() ? lab->wires[wire]->SetFault() : lab->wires[wire]->ClearFault();
            CEDeviceLabModel::SetActive(&lab->model);
            CLibElem::AllowFedMemo(lab == &shared);
            lab->model.Update(0);
        }
        CLibElem::AllowFedMemo(true);
        ASSERT_EQ(shared.State(), full.State()) << "step " << step;
    }
    CEDeviceLabModel::SetActive(nullptr);
}

// A search noted as reaching the root is forgotten once a contact on its way opens, however the
// device writes its states: the next search finds that the root is out of reach.
TEST(LabFedMemo, AContactOpeningOnTheWayForgetsWhatTheSearchesFound) {
    SetCurrentMachineKind(0);
    const struct {
        const char* how;
        std::function<void(CTestButton&)> open;
    } ways[] = {
        {"by index", [](CTestButton& b) { b.SetContact(0, 0); }},
        {"through a pointer", [](CTestButton& b) { b.GetStatusFeets()[0] = 0; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        CRecordingHost host;
        CEDeviceLabModel model;
        model.SetHost(&host);
        auto* source = Place<CTestSource>(model);
        // Twenty closed buttons in a row: a search long enough to be noted.
        Sock* end = source->out;
        std::vector<CTestButton*> chain;
        for (int i = 0; i < 20; ++i) {
            chain.push_back(Place<CTestButton>(model, 1));
            Wire(model, end, chain.back()->a);
            end = chain.back()->b;
        }
        auto* lamp = Place<CTestLamp>(model);
        Wire(model, end, lamp->x1);
        model.Update(1);
        ASSERT_GT(lamp->x1->GetRatedValue(), 200.0);

        CLibElem::BeginFedMemo();
        for (CTestButton* b : chain) b->NoteJoinState();
        EXPECT_EQ(lamp->IsSocketFed(lamp->x1, -1), 1);
        lamp->x1->ClearLinkedIds();
        way.open(*chain[3]);
        chain[3]->NoteJoinState();
        EXPECT_EQ(lamp->IsSocketFed(lamp->x1, -1), 0);
        lamp->x1->ClearLinkedIds();
        CLibElem::EndFedMemo();
        CEDeviceLabModel::SetActive(nullptr);
    }
}

}  // namespace
