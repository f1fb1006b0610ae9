// A multimeter probe with the element it owns: attaching, putting away, drawing and picking.
#include "lab/model/MeterProbe.h"

#include "lab/view/LabRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The calls a probe makes, in order.
class CCallLog : public CLabRenderer {
public:
    void SetMaterial(const float*) override { calls.push_back("material"); }
    void PushTranslate(double x, double y, double z) override {
        calls.push_back("translate " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " + std::to_string(int(z)));
    }
    void PopFrame() override { calls.push_back("back"); }
    void FillPolygon(const std::vector<Point2>&) override {}
    void LineLoop(const std::vector<Point2>&, float) override {}
    void SetPickName(int kind, int id) override { calls.push_back("name " + std::to_string(kind) + " " + std::to_string(id)); }

    std::vector<std::string> calls;
};

class CProbeTip : public CLibElem {
public:
    CProbeTip(CCallLog& log, bool& gone) : m_log(log), m_gone(gone) { SetEID(4711); }
    ~CProbeTip() override { m_gone = true; }
    void Draw(CLabRenderer&) override { m_log.calls.push_back("element"); }

private:
    CCallLog& m_log;
    bool& m_gone;
};

using Calls = std::vector<std::string>;

TEST(MeterProbe, AttachDrawAndPick) {
    CCallLog log;
    bool gone = false;
    MeterProbe probe;
    EXPECT_EQ(probe.socketId, -1);
    probe.element = std::make_unique<CProbeTip>(log, gone);

    const struct {
        int terminal;
        int active;
        Calls draw, pick;
    } cases[] = {
        {12, 1, {"translate 0 0 100", "element", "back"}, {"name 8 4711", "translate 0 0 100", "element", "back"}},
        // Attached with 0: put away, the element kept, nothing drawn (the name costs nothing).
        {0, 0, {}, {"name 8 4711"}},
        {-1, 0, {}, {"name 8 4711"}},
    };
    for (const auto& c : cases) {
        probe.Attach(c.terminal);
        EXPECT_EQ(probe.socketId, c.terminal);
        EXPECT_EQ(probe.IsActive(), c.active) << c.terminal;
        EXPECT_EQ(probe.IsAttached(), c.active) << c.terminal;
        log.calls.clear();
        probe.Draw(log);
        EXPECT_EQ(log.calls, c.draw) << c.terminal;
        log.calls.clear();
        probe.DrawForPicking(log);
        EXPECT_EQ(log.calls, c.pick) << c.terminal;
        EXPECT_FALSE(gone);
    }

    // A probe in the hand is shown before it touches a terminal.
    probe.held = 1;
    log.calls.clear();
    probe.Draw(log);
    EXPECT_EQ(log.calls, (Calls{"translate 0 0 100", "element", "back"}));
    probe.held = 0;

    probe.SetModified(1);
    EXPECT_EQ(probe.element->IsModified(), 1);

    // Detaching deletes the element; a probe without one is neither drawn nor picked.
    probe.Attach(12);
    probe.Detach();
    EXPECT_TRUE(gone);
    EXPECT_EQ(probe.element, nullptr);
    EXPECT_EQ(probe.socketId, 0);
    EXPECT_EQ(probe.IsActive(), 0);
    probe.Attach(12);
    log.calls.clear();
    probe.Draw(log);
    probe.DrawForPicking(log);
    probe.SetModified(1);
    EXPECT_TRUE(log.calls.empty());
}

}  // namespace
