// What the lab view reads and sets of the model one piece at a time, how the model draws the lab
// and draws it for picking, its bounds, its selection marks, device timers and deletions.
#include "LabFileTestSupport.h"

#include "lab/view/tests/LabViewTestSupport.h"
#include "platform/MessageBox.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// The tests that load this lab count on its contents: an element with id 7, a wired terminal "95"
// on it, at least one wire and a layout. A changed sample file has to keep these.
const std::string kSample = KT_TEST_DATA_DIR "/relay_lab.ltl";

// A host that answers every question with the given button.
class CAnsweringHost : public CRowHost {
public:
    // The base class call runs first so that the message list the deletion tests read keeps
    // filling; its own return value is dropped in favour of the chosen button.
    int ShowMessage(const std::string& text, const std::string& caption, unsigned type) override {
        CRowHost::ShowMessage(text, caption, type);
        return answer;
    }
    // With OK as the start value a test that sets nothing confirms each question; a refusal has to
    // be asked for.
    int answer = kt::IDOK;
};

// Kind 1 stands for an element, 2 for a wire and 4 for a terminal. A kind and an id of -1 mean
// that nothing is selected, which is why the query for -1, -1 is true on a new model.
TEST(LabModelAccessors, SelectionQueries) {
    LabFileFixture f;
    int kind = 0, id = 0;
    f.model.GetSelection(kind, id);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(f.model.IsSelected(1, -1));
    EXPECT_FALSE(f.model.IsSelected(2, -1));
    EXPECT_TRUE(f.model.IsSelected(-1, -1));
    EXPECT_EQ(f.model.GetPendingWireId(), -1);

    CTestDevice* device = f.Add("DZ47_63_C1", 0, 0);
    ASSERT_TRUE(device);
    // A fixed id lets the table below name a hit (7) and a miss (8) as plain numbers.
    device->SetEID(7);
    ASSERT_EQ(f.model.SelectItem(1, 7), 1);
    const struct {
        int kind, id;
        bool selected;
    } cases[] = {{1, -1, true}, {1, 7, true}, {1, 8, false}, {2, 7, false}};
    // An id of -1 asks for anything of that kind: with element 7 selected, 1, -1 and 1, 7 hold,
    // while 1, 8 fails on the id and 2, 7 on the kind.
    for (const auto& c : cases) EXPECT_EQ(f.model.IsSelected(c.kind, c.id), c.selected) << c.kind << " " << c.id;
    // The visible mark of a selected element is its modified flag, kept apart from the selection
    // itself; the next steps pull the two apart.
    EXPECT_EQ(device->IsModified(), 1);
    // An id no element has clears the marks but keeps the selection.
    EXPECT_EQ(f.model.SelectItem(1, 99), 0);
    EXPECT_EQ(device->IsModified(), 0);
    EXPECT_TRUE(f.model.IsSelected(1, 7));
    // A highlighted terminal leaves the selection as it is.
    EXPECT_EQ(f.model.SelectItem(4, device->GetSocket(1)->GetId()), 1);
    EXPECT_EQ(device->GetSocket(1)->IsSelected(), 1);
    EXPECT_TRUE(f.model.IsSelected(1, 7));
    // The device's flag went down with the failed selection of 99, so there is nothing to report
    // and the answer is 0. The call still drops the selection, which the kind of -1 below shows.
    EXPECT_EQ(f.model.TakeModifiedFlags(), 0);
    f.model.GetSelection(kind, id);
    EXPECT_EQ(kind, -1);
}

// Wire marks add up over the wires and outlast the selection; only ClearWireMarks drops them.
TEST(LabModelAccessors, WireMarksGatherAGroup) {
    LabFileFixture f;
    int ids[2];
    // The ids are taken from the wires after the model has accepted them, since AddLine is the
    // step that leaves a wire with its final id. These wires have points but no terminals, which
    // is enough for marking.
    for (int& id : ids) {
        auto line = std::make_unique<CEDevicePLine>();
        const double a[3] = {0, 0, 5}, b[3] = {10, 0, 5};
        line->AddPoint(a, 0, 0);
        line->AddPoint(b, 0, 0);
        id = f.model.AddLine(std::move(line))->GetLineId();
    }
    // Reads the marks in the model's wire order, so 1, 0 would mean that just the first wire is
    // marked.
    const auto marks = [&] {
        std::vector<int> m;
        for (const auto& line : f.model.GetLines()) m.push_back(line->IsHighlighted());
        return m;
    };
    ASSERT_EQ(f.model.SelectItem(2, ids[0]), 1);
    // The id belongs to a real wire, but kind 1 is not the wire kind: the call answers 0, marks
    // nothing and leaves the selection mark of the wire alone.
    EXPECT_EQ(f.model.MarkWire(1, ids[0], 1), 0);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0}));
    EXPECT_EQ(f.model.FindLine(ids[0])->IsSelected(), 1);
    // A mark takes the selection marks away but leaves the selection.
    EXPECT_EQ(f.model.MarkWire(2, ids[0], 1), 1);
    EXPECT_EQ(f.model.FindLine(ids[0])->IsSelected(), 0);
    EXPECT_TRUE(f.model.IsSelected(2, ids[0]));
    EXPECT_EQ(f.model.MarkWire(2, ids[1], 1), 1);
    // An unknown wire is refused without disturbing the marks gathered so far.
    EXPECT_EQ(f.model.MarkWire(2, 9999, 1), 0);
    EXPECT_EQ(marks(), (std::vector<int>{1, 1}));
    // This call drops the selection, as the test above shows, yet the group of marked wires has to
    // survive it.
    f.model.TakeModifiedFlags();
    EXPECT_EQ(marks(), (std::vector<int>{1, 1}));
    // A last argument of 0 takes one wire out of the group and leaves the others in it.
    EXPECT_EQ(f.model.MarkWire(2, ids[0], 0), 1);
    EXPECT_EQ(marks(), (std::vector<int>{0, 1}));
    // The answer tells whether a mark was dropped, so the second call in a row gives 0.
    EXPECT_EQ(f.model.ClearWireMarks(), 1);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0}));
    EXPECT_EQ(f.model.ClearWireMarks(), 0);
}

TEST(LabModelAccessors, HoverSocketsNotedPerWireEnd) {
    LabFileFixture f;
    CTestDevice* device = f.Add("DZ47_63_C1", 0, 0);
    ASSERT_TRUE(device);
    const int s = device->GetSocket(0)->GetId();
    // A wire has the ends 0 and 1. Any question that cannot be noted, here end 2 or a negative
    // terminal id, is answered as already noted, so a caller that notes on false has nothing to
    // do.
    EXPECT_TRUE(f.model.IsHoverSocketNoted(2, s));
    EXPECT_TRUE(f.model.IsHoverSocketNoted(0, -3));
    EXPECT_FALSE(f.model.IsHoverSocketNoted(0, s));
    // Each end keeps its own terminal: noting one for end 1 must not make it look noted for end 0.
    EXPECT_EQ(f.model.NoteHoverSocket(1, s), 1);
    EXPECT_TRUE(f.model.IsHoverSocketNoted(1, s));
    EXPECT_FALSE(f.model.IsHoverSocketNoted(0, s));
    EXPECT_EQ(f.model.NoteHoverSocket(2, s), 0);
    // Clearing forgets the terminals of both ends and takes the highlight off the terminal itself.
    // The answer is 1 when there was something to clear.
    EXPECT_EQ(f.model.ClearSocketHighlights(), 1);
    EXPECT_FALSE(f.model.IsHoverSocketNoted(0, s));
    EXPECT_FALSE(f.model.IsHoverSocketNoted(1, s));
    EXPECT_EQ(device->GetSocket(0)->IsSelected(), 0);
    // A terminal that no element has is not noted, so the clearing after it finds nothing and
    // answers 0.
    EXPECT_EQ(f.model.NoteHoverSocket(0, 123456), 0);
    EXPECT_EQ(f.model.ClearSocketHighlights(), 0);
}

TEST(LabModelAccessors, ProbePositions) {
    LabFileFixture f;
    int position = -7;
    // Before the probes are created no id can match one: the position query fails and detaching
    // answers 0.
    EXPECT_FALSE(f.model.GetProbePosition(1, position));
    EXPECT_EQ(f.model.DetachProbeFromElement(1), 0);
    ASSERT_TRUE(f.model.CreateMeterProbes());
    CLibElem* first = f.model.GetProbe(0).element.get();
    CLibElem* second = f.model.GetProbe(1).element.get();
    // Both probes share one numbering of display states, odd for the first and even for the
    // second. State 5 of the first gives (5 + 1) / 2 = 3, state 6 of the second gives 6 / 2 = 3,
    // and state 0 gives position 0.
    const struct {
        int state1, state2, askSecond, position;
    } cases[] = {{5, 2, 0, 3}, {1, 6, 1, 3}, {0, 2, 0, 0}};
    for (const auto& c : cases) {
        first->SetDisplayState(c.state1);
        second->SetDisplayState(c.state2);
        ASSERT_TRUE(f.model.GetProbePosition((c.askSecond ? second : first)->GetEID(), position));
        EXPECT_EQ(position, c.position);
    }
    first->SetDisplayState(1);
    // The query also remembers which probe it asked about. SetProbePosition takes no id and acts
    // on that one, so the order of these two calls matters: position 4 turns the second probe to
    // state 2 * 4 = 8 and leaves the first at 1.
    ASSERT_TRUE(f.model.GetProbePosition(second->GetEID(), position));
    f.model.SetProbePosition(4);
    EXPECT_EQ(second->GetDisplayState(), 8);
    EXPECT_EQ(first->GetDisplayState(), 1);
    ASSERT_TRUE(f.model.GetProbePosition(second->GetEID(), position));
    EXPECT_EQ(position, 4);
    // An id of no probe is remembered all the same: the next position changes nothing.
    EXPECT_FALSE(f.model.GetProbePosition(-5, position));
    // A failed query leaves the caller's variable as it was.
    EXPECT_EQ(position, 4);
    f.model.SetProbePosition(2);
    EXPECT_EQ(second->GetDisplayState(), 8);

    // The terminal ids 11 and 12 are only stored here; no element in this lab has to own them.
    f.model.GetProbe(0).Attach(11);
    f.model.GetProbe(1).Attach(12);
    EXPECT_EQ(f.model.GetProbe(0).connected[0], 1);
    // Detaching goes by the id of the probe's own element, not by the terminal, and answers the
    // probe's number counted from 1. The other probe keeps its terminal.
    EXPECT_EQ(f.model.DetachProbeFromElement(second->GetEID()), 2);
    EXPECT_EQ(f.model.GetProbe(1).connected[0], 0);
    EXPECT_EQ(f.model.GetProbe(0).socketId, 11);
}

TEST(LabModelAccessors, LayoutForwardsWithAndWithoutALayout) {
    LabFileFixture f;
    const double at[3] = {0, 0, 0};
    EXPECT_FALSE(f.model.HasLayout());
    // Without a layout each point counts as outside it, so callers can ask about a position
    // without checking for a layout first.
    EXPECT_TRUE(f.model.HasNoActiveContainer());
    EXPECT_TRUE(f.model.IsOutsideLayout(at));
    EXPECT_FALSE(f.model.IsOnLayout(at));
    EXPECT_FALSE(f.model.IsOnLayoutDuct(at));
    CRecordingRenderer r;
    // None of these calls may fail or draw when there is no layout, ghost or pending cable; the
    // second DestroyGhost repeats the call on a ghost that is already absent.
    f.model.DrawLayout(r);
    f.model.SelectLayoutFrame(1);
    f.model.DeleteLayout();
    f.model.DestroyGhost();
    f.model.DestroyGhost();
    f.model.DestroyPendingCable();
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(f.model.HasNoGhost());

    ASSERT_TRUE(f.model.LoadModel(kSample));
    ASSERT_TRUE(f.model.HasLayout());
    double left, top, right, bottom;
    f.model.GetLayout()->GetBounds(left, top, right, bottom);
    // The two points bracket the margin around the layout: 0.05 past the right edge still counts
    // as on it, 0.2 does not. Their height is halfway between top and bottom so that only the
    // right edge decides.
    const double near[3] = {right + 0.05, (top + bottom) / 2, 0}, far[3] = {right + 0.2, (top + bottom) / 2, 0};
    EXPECT_TRUE(f.model.IsOnLayout(near));
    EXPECT_FALSE(f.model.IsOnLayout(far));
    f.model.DrawLayout(r);
    EXPECT_FALSE(r.calls.empty());
    f.model.DeleteLayout();
    EXPECT_FALSE(f.model.HasLayout());
}

TEST(LabModelAccessors, FlagsScoresAndGhost) {
    LabFileFixture f;
    f.model.SetNeedsRedraw(1);
    EXPECT_TRUE(f.model.IsModified());
    f.model.SetNeedsRedraw(0);
    EXPECT_FALSE(f.model.IsModified());
    // Set again before loading, so that the cleared flag afterwards can only come from LoadModel.
    f.model.SetNeedsRedraw(1);
    ASSERT_TRUE(f.model.LoadModel(kSample));
    EXPECT_FALSE(f.model.IsModified());

    f.model.SetScoreSettings(2.5, 1, 0, 3);
    double d, w, c, p;
    f.model.GetScoreSettings(d, w, c, p);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(p, 3);
    // The three start at -1, so values left untouched would add up to -3 instead of 0.
    int devices = -1, wires = -1, params = -1;
    f.model.GetFaultHintValues(devices, wires, params);
    EXPECT_EQ(devices + wires + params, 0);

    // Labels edited in the library bar's lists.
    f.model.SetElementTip(7, "KA9");
    EXPECT_EQ(f.model.FindElement(7)->GetTipText(), "KA9");
    const int lineId = f.model.GetLines().front()->GetLineId();
    // This call writes: the wire's number reads 105 afterwards.
    f.model.GetLineNameById(lineId, "105");
    EXPECT_EQ(f.model.FindLine(lineId)->GetLineNo(), "105");
    // Ids that no element or wire has are passed over without an effect.
    f.model.SetElementTip(987654, "none");
    f.model.GetLineNameById(987654, "none");

    EXPECT_EQ(f.model.GetGhostType(), "");
    // The last argument of 1 makes the new device the ghost being placed instead of an element of
    // the lab.
    ASSERT_TRUE(f.Add("JR36_20", 300, 300, 1));
    EXPECT_FALSE(f.model.HasNoGhost());
    EXPECT_EQ(f.model.GetGhostType(), "JR36_20");
    const double to[3] = {400, 410, 0};
    f.model.MoveGhost(to);
    EXPECT_EQ(f.model.GetPlacingElement()->GetPosition()[1], 410);
    f.model.DestroyGhost();
    EXPECT_TRUE(f.model.HasNoGhost());
}

// A limit switch that takes the X values.
class CLimitElem : public CLibElem {
public:
    // The copy is needed because the array belongs to the caller and the test looks at the values
    // after the call. The result depends on the value at index 1 alone, which lets the test steer
    // what the update answers.
    int ApplyAxisPositions(const int values[9], int selector) override {
        seen.assign(values, values + 9);
        // The parameter hides the field of the same name, hence the explicit this.
        this->selector = selector;
        return values[1] != 0;
    }
    std::vector<int> seen;
    int selector = 0;
};

TEST(LabModelAccessors, LimitSwitchesTakeTheControllersAxisValues) {
    EXPECT_FALSE(UpdateLabLimitSwitches(-1));  // no lab
    LabFileFixture f;
    // The controller state writes its message log into the program folder when it goes.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "kt_lab_limit_state";
    std::filesystem::create_directories(scratch);
    SetAppDirectory(scratch.string());
    {
        // The state lives in a block of its own so that its destructor, which writes the log, runs
        // while the program folder is still the scratch folder. Only then is the folder set back
        // and the scratch folder removed.
        CStateParams state;
        g_pStateParams = &state;
        // The value comes first and the index second: index 3 gets 30.
        for (int i = 0; i < 9; ++i) state.SetAxisValue(i * 10, i);
        CLimitElem* limit = Place<CLimitElem>(f.model);
        // True because the limit switch found 10 at index 1. The selector is handed through to the
        // element unchanged.
        EXPECT_TRUE(UpdateLabLimitSwitches(2));
        EXPECT_EQ(limit->seen, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
        EXPECT_EQ(limit->selector, 2);
        // With index 1 at zero the only limit switch answers 0, and so does the whole update.
        state.SetAxisValue(0, 1);
        EXPECT_FALSE(UpdateLabLimitSwitches(-1));
    }
    // The state object ended with the block, so the global pointer must not keep its address.
    g_pStateParams = nullptr;
    SetAppDirectory(KT_TEST_DATA_DIR "/lab");
    std::filesystem::remove_all(scratch);
}

TEST(LabModelDraw, BoundsOfTheLabAnElementAndAWire) {
    LabFileFixture f;
    double minX, maxX, minY, maxY;
    EXPECT_FALSE(f.model.GetLabBounds(minX, maxX, minY, maxY));
    CTestDevice* device = f.Add("DZ47_63_C1", 50, 60);
    ASSERT_TRUE(device);
    const double axis[3] = {0, 0, 1};
    device->SetRotation(45, axis);
    ASSERT_TRUE(f.model.GetElementBounds(device->GetEID(), minX, maxX, minY, maxY));
    // Turned by 45 degrees, a square of side 20 spans 20 * 1.414 = 28.28. The bounds therefore
    // follow the rotated corners, and the turn about the device's own position keeps the centre at
    // 60.
    EXPECT_NEAR(maxX - minX, 20 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR((minY + maxY) / 2, 60, 1e-9);
    EXPECT_FALSE(f.model.GetElementBounds(device->GetEID() + 100, minX, maxX, minY, maxY));
    auto line = std::make_unique<CEDevicePLine>();
    const double a[3] = {-100, 0, 5}, b[3] = {0, 200, 5};
    line->AddPoint(a, 0, 0);
    line->AddPoint(b, 0, 0);
    const int lineId = f.model.AddLine(std::move(line))->GetLineId();
    ASSERT_TRUE(f.model.GetWireBounds(lineId, minX, maxX, minY, maxY));
    EXPECT_EQ(minX, -100);
    EXPECT_EQ(maxY, 200);
    EXPECT_FALSE(f.model.GetWireBounds(lineId + 1, minX, maxX, minY, maxY));
    // The bounds of the lab join those of both items: the wire gives the left edge -100 and the
    // top 200, the device the right edge at 50 + 14.14 = 64.14, beyond the wire's 0.
    ASSERT_TRUE(f.model.GetLabBounds(minX, maxX, minY, maxY));
    EXPECT_EQ(minX, -100);
    EXPECT_EQ(maxY, 200);
    EXPECT_NEAR(maxX, 50 + 10 * std::sqrt(2.0), 1e-9);
}

TEST(LabModelDraw, DrawingOrderAndPickNames) {
    LabFileFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    ASSERT_TRUE(f.model.CreateMeterProbes());
    // Only this probe gets a terminal, so it is the one expected in the drawing and among the pick
    // names.
    f.model.GetProbe(1).Attach(f.model.GetElements()[0]->GetSocket(0)->GetId());
    const int selected = f.model.GetLines()[0]->GetLineId();
    f.model.SelectItem(2, selected);
    // (Tip labels switch the depth test for themselves.)
    for (const auto& element : f.model.GetElements()) element->SetShowTip(0);
    CRecordingRenderer r;
    f.model.Render(r);
    // The floor of the cabinet first, elements before wires, the selected wire again over
    // everything with the depth test off, the probe on its terminal 100 above.
    std::vector<std::string> order;
    // Only the calls that tell the stages apart are kept, and a run of equal ones counts once, so
    // the order does not depend on how many elements and wires the sample has. A push counts only
    // with a third number of 100, the height of the attached probe.
    for (const auto& c : r.calls)
        if (c.what == "picture" || c.what == "tube" || c.what == "depth" || (c.what == "push" && c.numbers[2] == 100))
            if (order.empty() || order.back() != c.what) order.push_back(c.what);
    EXPECT_EQ(order, (std::vector<std::string>{"picture", "tube", "depth", "push", "picture"}));
    EXPECT_EQ(r.calls[0].what, "material");

    CRecordingRenderer pick;
    // The number is a mask of the kinds to draw: 15 = 1 + 2 + 4 + 8 takes in elements, wires,
    // terminals and probes, while the 1 further down leaves element names alone.
    f.model.DrawForPick(pick, 15);
    std::vector<std::pair<int, int>> names;
    for (const auto& c : pick.Of("name")) names.emplace_back(int(c.numbers[0]), int(c.numbers[1]));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), (std::pair<int, int>{1, 7}));
    // The selected wire must give its name exactly once, even though Render draws it a second
    // time.
    EXPECT_TRUE(std::count(names.begin(), names.end(), std::pair<int, int>{2, selected}) == 1);
    EXPECT_EQ(names.back(), (std::pair<int, int>{8, f.model.GetProbe(1).element->GetEID()}));
    CRecordingRenderer elementsOnly;
    f.model.DrawForPick(elementsOnly, 1);
    for (const auto& c : elementsOnly.Of("name")) EXPECT_EQ(c.numbers[0], 1);
}

// An element that counts its timer steps.
class CTimedElem : public CLibElem {
public:
    int DeviceTimerStep() override {
        ++ticks;
        return 0;
    }
    int ticks = 0;
};

TEST(LabModelDraw, DeviceTimerStepsTheElementThenEvaluates) {
    LabFileFixture f;
    CTimedElem* timed = Place<CTimedElem>(f.model);
    timed->SetEID(40);
    const int passes = f.model.GetLastPassCount();
    // A timer for an id that no element has steps nothing.
    f.model.OnDeviceTimer(41);
    EXPECT_EQ(timed->ticks, 0);
    f.model.OnDeviceTimer(40);
    EXPECT_EQ(timed->ticks, 1);
    EXPECT_GE(f.model.GetLastPassCount(), passes);
}

TEST(LabModelDelete, DeviceWithItsWiresAfterConfirmation) {
    LabFileFixture f;
    CAnsweringHost host;
    f.model.SetHost(&host);
    // Marker texts in place of the real translations let the test tell which question was asked
    // without loading a language file. They are removed at the end because g_LangMain is shared
    // with other tests.
    g_LangMain.SetValue("EDEVICEEDIT", "DELETEDEVICE", "<DELETEDEVICE>");
    g_LangMain.SetValue("EDEVICEEDIT", "DELETEDEVICEWITHLINK", "<DELETEDEVICEWITHLINK>");
    g_LangMain.SetValue("EDEVICEEDIT", "DELETELINK", "<DELETELINK>");
    ASSERT_TRUE(f.model.LoadModel(kSample));
    CLibElem* relay = f.model.FindElement(7);
    ASSERT_TRUE(relay);
    CEDeviceLinkSocket* wired = f.model.FindSocketByName(7, "95");
    ASSERT_TRUE(wired && wired->HasWires());
    f.model.SetRememberedSocket(wired);
    const size_t lines = f.model.GetLines().size();

    host.answer = kt::IDCANCEL;
    // The relay has wires, so the question is the one that mentions them. Cancelling must leave
    // the element, and the remembered terminal on it, as they were.
    EXPECT_EQ(f.model.DeleteDevice(7), 0);
    EXPECT_EQ(host.messages.back(), "<DELETEDEVICEWITHLINK>");
    EXPECT_TRUE(f.model.FindElement(7));
    EXPECT_EQ(f.model.GetRememberedSocket(), wired);

    host.answer = kt::IDOK;
    f.model.SelectItem(1, 7);
    // Emptied so that the counts below cover this deletion alone.
    host.rows.clear();
    EXPECT_EQ(f.model.DeleteSelection(), 1);
    EXPECT_FALSE(f.model.FindElement(7));
    // The library bar drops the relay's element row and the rows of its wires, each from its list.
    EXPECT_EQ(std::count(host.rows.begin(), host.rows.end(), "remove element 7"), 1);
    // Wire rows go by the wire's id; the element's id 7 must not be used on the wire list.
    EXPECT_EQ(std::count(host.rows.begin(), host.rows.end(), "remove wire 7"), 0);
    // The rfind from position 0 tests for the prefix. The number of such rows must equal the
    // number of wires the model lost.
    EXPECT_EQ(std::count_if(host.rows.begin(), host.rows.end(), [](const std::string& r) { return r.rfind("remove wire ", 0) == 0; }),
              std::ptrdiff_t(lines - f.model.GetLines().size()));
    // The remembered terminal went with its element, and so did the wires on the relay.
    EXPECT_EQ(f.model.GetRememberedSocket(), nullptr);
    EXPECT_LT(f.model.GetLines().size(), lines);
    for (const auto& line : f.model.GetLines()) {
        // The relay is deleted by now, so its pointer serves only as an address to compare and
        // must not be followed. A wire end without a terminal counts as not on the relay.
        EXPECT_NE(line->GetEndA() ? line->GetEndA()->GetOwner() : nullptr, relay);
        EXPECT_NE(line->GetEndB() ? line->GetEndB()->GetOwner() : nullptr, relay);
    }
    EXPECT_TRUE(f.model.IsModified());
    int kind, id;
    f.model.GetSelection(kind, id);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(f.model.DeleteDevice(-1), 0);
    // A second deletion of the same id finds no element and answers 0.
    EXPECT_EQ(f.model.DeleteDevice(7), 0);

    // Wires: -1 asks nothing and deletes nothing; an unknown id asks nothing and answers 1.
    host.messages.clear();
    EXPECT_EQ(f.model.DeleteLink(-1), 0);
    EXPECT_EQ(f.model.DeleteLink(987654), 1);
    EXPECT_TRUE(host.messages.empty());
    const double a[3] = {0, 0, 5}, b[3] = {10, 0, 5};
    auto wire = std::make_unique<CEDevicePLine>();
    wire->AddPoint(a, 0, 0);
    wire->AddPoint(b, 0, 0);
    const int lineId = f.model.AddLine(std::move(wire))->GetLineId();
    // The answer is still OK from above, so one question is asked and the wire goes.
    EXPECT_EQ(f.model.DeleteLink(lineId), 1);
    EXPECT_EQ(host.messages, std::vector<std::string>{"<DELETELINK>"});
    EXPECT_EQ(f.model.FindLine(lineId), nullptr);
    g_LangMain.DeleteKey("EDEVICEEDIT");
}

TEST(LabModelDelete, LoadingALabForgetsTheRememberedTerminal) {
    LabFileFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    f.model.SetRememberedSocket(f.model.FindSocketByName(7, "95"));
    ASSERT_TRUE(f.model.GetRememberedSocket());
    // Loading replaces the elements, so a terminal pointer kept from the earlier lab would lead to
    // a deleted object, even though the same file is loaded again.
    ASSERT_TRUE(f.model.LoadModel(kSample));
    EXPECT_EQ(f.model.GetRememberedSocket(), nullptr);
}

}  // namespace
