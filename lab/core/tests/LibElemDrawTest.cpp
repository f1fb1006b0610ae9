// How an element draws itself, for the eye and for picking, and what a click on its operable part
// does.
#include "lab/core/LibElem.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/tests/LabViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Draws an element into a CRecordingRenderer and compares the recorded calls with what its place,
// tip text, damage and picking flags call for; clicks are checked through HitTestControl on a
// subclass that counts its toggles. The fixture gives one element an id, a picture and two round
// terminals, then moves it to (100, 50). The picture is declared before the element and so is
// destroyed after it. Text metrics and tip font size are static in CLibElem, so SetUp sets both
// and TearDown puts the font size back.
class DrawnElem : public testing::Test {
protected:
    void SetUp() override {
        CLibElem::SetTextMetrics(5, 10);
        CLibElem::SetTipFontSize(10);
        elem.SetEID(21);
        elem.SetPicture(&picture);
        ASSERT_TRUE(elem.LoadLinkSocketsFromText("ROUND A1 P I - 220 A1 -20 10 0 10\nROUND A2 P I - 220 A2 20 10 0 10\n"));
        const double at[3] = {100, 50, 0};
        elem.MoveTo(at);
    }
    void TearDown() override { CLibElem::SetTipFontSize(10); }

    CFakePicture picture{"KM", 2, -30, -20, 30, 20};
    CLibElem elem;
};

// The box is 0.08 * 5 * characters * font size wide and 0.065 * 10 * font size high, the 5 and 10
// being the metrics from SetUp. KM1 at size 10 gives 12 by 6.5, at size 20 it gives 24 by 13.
TEST_F(DrawnElem, TipLabelBoxScalesWithTheTipFontSize) {
    struct {
        std::string tip;
        int fontSize;
        double width, height;  // of the label box; 0: no box
    } cases[] = {
        {"KM1", 10, 0.08 * 5 * 3 * 10, 0.065 * 10 * 10},
        {"KM1", 20, 0.08 * 5 * 3 * 20, 0.065 * 10 * 20},
        {"", 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip + " at " + std::to_string(c.fontSize));
        elem.SetTipText(c.tip);
        elem.SetShowTip(1);
        CLibElem::SetTipFontSize(c.fontSize);
        CRecordingRenderer r;
        elem.Draw(r);
        const auto fills = r.Of("fill");
        // Width 0 marks the row without a box. The loop has to go on here, as fills[0] would not
        // exist.
        if (c.width == 0) {
            EXPECT_TRUE(fills.empty());
            EXPECT_TRUE(r.texts.empty());
            continue;
        }
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_DOUBLE_EQ(fills[0].numbers[4], c.width);
        EXPECT_DOUBLE_EQ(fills[0].numbers[5], c.height);
        // Centred on the tip position, the text scaled by the font size.
        const auto moves = r.Of("translate");
        ASSERT_GE(moves.size(), 1u);
        EXPECT_DOUBLE_EQ(moves[0].numbers[0], -c.width / 2);
        EXPECT_DOUBLE_EQ(moves[0].numbers[1], -c.height / 2);
        EXPECT_EQ(r.Of("scale").at(0).numbers, (std::vector<double>{double(c.fontSize), double(c.fontSize), 1}));
        EXPECT_EQ(r.texts, std::vector<std::string>{c.tip});
    }
}

// The terminal and the tip text are set so that there is something to draw besides the picture;
// without a picture neither reaches the renderer.
TEST_F(DrawnElem, ElementWithoutPictureDrawsNothing) {
    CLibElem bare;
    ASSERT_TRUE(bare.LoadLinkSocketsFromText("ROUND A1 P I - 220 A1 0 0 0 10\n"));
    bare.SetTipText("X");
    CRecordingRenderer r;
    bare.Draw(r);
    bare.DrawForPick(r, CLibElem::kPickPicture | CLibElem::kPickSockets);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(DrawnElem, DrawsAtItsPlaceInItsStateWithTheHighlightBox) {
    const double axis[3] = {0, 0, 1};
    elem.SetRotation(90, axis);
    elem.SetModified(1);
    CRecordingRenderer r;
    elem.Draw(r);
    // A short recording must end the test here, because calls[0], calls[1] and back() are read
    // next.
    ASSERT_GE(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].what, "push");
    EXPECT_EQ(r.calls[0].numbers, (std::vector<double>{100, 50, 0}));
    EXPECT_EQ(r.calls[1].numbers, (std::vector<double>{90, 0, 0, 1}));
    // The second number is the fault box, which the exam screen test varies; this element is not
    // damaged.
    EXPECT_EQ(r.Of("picture").at(0).numbers, (std::vector<double>{1, 0}));
    EXPECT_EQ(r.calls.back().what, "pop");
}

TEST_F(DrawnElem, PickNamesElementBodyAndTerminals) {
    struct {
        int flags;
        // A name is a kind and an id: 1 with the element's id, 4 with a terminal's id. Terminal
        // ids are asked from the element because they are given out while loading.
        std::vector<std::vector<double>> names;
        size_t pictures;
    } cases[] = {
        {CLibElem::kPickPicture, {{1, 21}}, 1},
        {CLibElem::kPickSockets, {{4, double(elem.GetSocket(0)->GetId())}, {4, double(elem.GetSocket(1)->GetId())}}, 0},
        {CLibElem::kPickPicture | CLibElem::kPickSockets,
         {{1, 21}, {4, double(elem.GetSocket(0)->GetId())}, {4, double(elem.GetSocket(1)->GetId())}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        CRecordingRenderer r;
        elem.DrawForPick(r, c.flags);
        std::vector<std::vector<double>> names;
        for (const auto& call : r.Of("name")) names.push_back(call.numbers);
        // Whole lists are compared, so the order counts too: the body first, then the terminals in
        // list order.
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(r.Of("picture").size(), c.pictures);
        // Terminals are drawn raised for picking, whether wired or not.
        EXPECT_EQ(r.Of("fill").size(), c.flags & CLibElem::kPickSockets ? 2u : 0u);
    }
}

// The teacher (user type 1) setting faults sees the damaged device; a student's fault exercise
// does not give it away.
TEST_F(DrawnElem, FaultBoxOnlyForTheTeacherInTheExamScreenOfVariantZero) {
    elem.SetDamaged(1);
    struct {
        bool exam;
        int variant;
        int userType;
        double faultBox;
    } cases[] = {{false, 0, 1, 0}, {true, 0, 1, 1}, {true, 0, 0, 0}, {true, 1, 1, 0}, {true, 2, 1, 0}};
    // The second row meets the three conditions; every other row breaks exactly one of them.
    for (const auto& c : cases) {
        // The shell is not handed to the element, yet the result follows it. It lives for one pass
        // of the loop, so the next row starts with its own.
        CTestShell shell(c.exam, c.variant, c.userType);
        CRecordingRenderer r;
        elem.Draw(r);
        EXPECT_EQ(r.Of("picture").at(0).numbers[1], c.faultBox) << c.exam << " " << c.variant << " " << c.userType;
        EXPECT_EQ(elem.ShowDamageOutline(), int(c.faultBox));
    }
}

// Switching classes as the device families build them.
class CControlElem : public CLibElem {
public:
    CControlElem(ControlKind kind, int releaseMs) : m_kind(kind), m_release(releaseMs) { SetEID(33); }
    ControlKind GetControlKind() const override { return m_kind; }
    void ToggleControl() override { ++toggles; }
    int GetReleaseTime() const override { return m_release; }
    int IsSwitchOn() const override { return on; }
    // Kept apart from ToggleControl, so the table can tell which of the two HitTestControl called.
    void ToggleSwitch() override { on = !on; }
    int toggles = 0;
    int on = 0;

private:
    ControlKind m_kind;
    int m_release;
};

TEST(LibElemControl, HitTestControlByKind) {
    using K = CLibElem::ControlKind;
    // Asking (operate 0) changes nothing on the device. A push button that is asked answers with
    // its id 33 and its release time, 8000 or 2000; once operated it toggles and both outputs are
    // -1.
    struct {
        const char* device;
        K kind;
        int release, operate;
        int result, id, duration, toggles, on;
    } cases[] = {
        {"contactor", K::None, 0, 1, 0, -1, -1, 0, 0},
        {"breaker operated", K::Toggle, 0, 1, 1, -1, -1, 1, 0},
        {"breaker asked", K::Toggle, 0, 0, 1, -1, -1, 0, 0},
        {"main switch operated", K::MainSwitch, 0, 1, 1, -1, 1, 0, 1},
        {"main switch asked", K::MainSwitch, 0, 0, 1, -1, -1, 0, 0},
        {"green button asked", K::PushButton, 8000, 0, 1, 33, 8000, 0, 0},
        {"red button asked", K::PushButton, 2000, 0, 1, 33, 2000, 0, 0},
        {"green button operated", K::PushButton, 8000, 1, 1, -1, -1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        CControlElem elem(c.kind, c.release);
        const double point[3] = {1, 2, 0};
        // Both start at 5, a value no row expects, so an output left unwritten shows up even for
        // the contactor, which has no control.
        int id = 5, duration = 5;
        EXPECT_EQ(elem.HitTestControl(point, id, duration, c.operate), c.result);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(duration, c.duration);
        EXPECT_EQ(elem.toggles, c.toggles);
        EXPECT_EQ(elem.on, c.on);
    }
}

}  // namespace
