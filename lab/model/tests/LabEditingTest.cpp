// Deleting devices and wires with their confirmations, the element and wire property dialogs as
// the model fills and applies them, the hover label, terminal tooltips, the layout file and the
// continuity check before a main switch is operated.
#include "LabCouplingTestSupport.h"
#include "LabFileTestSupport.h"
#include "LabTextFiles.h"

#include "platform/MessageBox.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// The tests rely on fixed ids in this lab: relay 7 (FR1) and breaker 3 (QF1), joined by wire 12
// from 95 to 1.1 and by cable 5 from 97 to 1.2.
const std::string kSample = KT_TEST_DATA_DIR "/relay_lab.ltl";

// Answers the confirmations in turn (then OK) and plays the two property dialogs.
class CEditHost : public CRowHost {
public:
    // The base class is called first, so it sees every message, whatever answer is scripted; its
    // own return value is dropped.
    int ShowMessage(const std::string& text, const std::string& caption, unsigned type) override {
        CRowHost::ShowMessage(text, caption, type);
        // With no answers left each question is confirmed, so a test only scripts answers when it
        // wants to cancel something.
        if (answers.empty()) return kt::IDOK;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // The number is recorded before it is replaced, so asked holds what the model offered. On
    // Cancel the caller's number stays as it was.
    bool EditDeviceNumber(int kind, const std::string& deviceText, std::string& number) override {
        asked.push_back({kind, deviceText, number});
        if (!accept) return false;
        number = newNumber;
        return true;
    }
    // The copy is taken before lineEdit runs, so shown holds the values filled in by the model and
    // not the edited ones.
    bool EditLineProperties(tag_LineProperties& properties) override {
        shown.push_back(properties);
        if (!accept) return false;
        // Calling an empty std::function throws, so without an edit the dialog is simply confirmed
        // unchanged.
        if (lineEdit) lineEdit(properties);
        return true;
    }
    // Label changes go into the same list as the "remove ..." rows, so a test can compare one list
    // for everything the host was told about its rows.
    void SetElementRowLabel(int id, const std::string& label) override {
        rows.push_back("label element " + std::to_string(id) + " [" + label + "]");
    }
    void SetLinkRowLabel(int id, const std::string& label) override {
        rows.push_back("label wire " + std::to_string(id) + " [" + label + "]");
    }
    struct Asked {
        int kind;
        std::string deviceText, number;
    };
    std::vector<int> answers;
    std::vector<Asked> asked;
    std::vector<tag_LineProperties> shown;
    // False plays Cancel in both property dialogs. It has no effect on ShowMessage, which goes by
    // answers.
    bool accept = true;
    std::string newNumber;
    std::function<void(tag_LineProperties&)> lineEdit;
};

// A main switch operated by a click on it.
class CClickMainSwitch : public CTestMainSwitch {
public:
    CClickMainSwitch() : CTestMainSwitch(0) {}
    ControlKind GetControlKind() const override { return ControlKind::MainSwitch; }
};

// Each text is set to its own key in angle brackets, for example "<DELETELINK>", so a test can
// tell which question was asked without a language file. The texts live in the global g_LangMain:
// when two fixtures overlap, the first one to go removes the EDEVICEEDIT section for both.
struct EditFixture : LabFileFixture {
    EditFixture() {
        model.SetHost(&edit);
        for (const char* key : {"DELETEDEVICE", "DELETEDEVICEWITHLINK", "DELETELINK"})
            g_LangMain.SetValue("EDEVICEEDIT", key, std::string("<") + key + ">");
        g_LangMain.SetValue("LABMODEL", "LABELNUM", "No");
        g_LangMain.SetValue("LABMODEL", "LABELREV", "Speed");
        g_LangMain.SetValue("LABMODEL", "WARNINGTURNOFFPOWER", "<WARNINGTURNOFFPOWER>");
    }
    ~EditFixture() { g_LangMain.DeleteKey("EDEVICEEDIT"); }
    // Also false when the device or the terminal does not exist. A false result therefore proves a
    // removed wire only while the device is known to be still there.
    bool HasWireOn(int eid, const char* terminal) const {
        const CEDeviceLinkSocket* s = model.FindSocketByName(eid, terminal);
        return s && s->HasWires();
    }
    CEditHost edit;
};

// Everything a deleted device took with it, by the kind of device.
TEST(LabEditingDelete, DevicesGoWithTheirWiresCablesAndWindows) {
    // Collects what the controller states write when they are destroyed, so that nothing lands
    // among the test data.
    const auto scratch = std::filesystem::temp_directory_path() / "kt_lab_editing_state";
    std::filesystem::create_directories(scratch);
    struct Case {
        const char* what;
        const char* type;  // placed beside the sample's devices; null: the sample's relay (EID 7)
        const char* question;
        int machineKind;
        CLabControllerWindow::Family family;
        // Whether deleting the device has to switch the power state from 1 to 0. Of the units here
        // only the FANUC one does; the SINUMERIK unit leaves it at 1.
        bool powerOff;
    };
    // For the relay the machine kind, family and power columns are not read; they are only checked
    // for the units.
    const Case cases[] = {
        {"relay with a wire and a cable", nullptr, "<DELETEDEVICEWITHLINK>", 0, CLabControllerWindow::kFanuc0iT, false},
        {"FANUC 0i Mate TC unit", "FANUC0IMATETC_V", "<DELETEDEVICE>", MACHINE_FANUC_TC, CLabControllerWindow::kFanuc0iT, true},
        {"SINUMERIK unit", "SIEMENS802S", "<DELETEDEVICE>", MACHINE_802S, CLabControllerWindow::kSiemens802S, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the inner block, so the model outlives the controller state and is
        // destroyed when g_pStateParams is already null.
        EditFixture f;
        // The controller state writes its log into the program folder when it goes.
        SetAppDirectory(scratch.string());
        {
            CStateParams state;
            g_pStateParams = &state;
            // The state has been built; placing and loading devices now work with the lab's own
            // test data folder.
            SetAppDirectory(KT_TEST_DATA_DIR "/lab");
            // The power starts on, otherwise a deletion that switches it off could not be told
            // from one that leaves it alone.
            state.SetPowerOn(1);
            int eid = 7;
            if (c.type) {
                CTestDevice* unit = f.Add(c.type, 0, 0);
                ASSERT_TRUE(unit && unit->window);
                eid = unit->GetEID();
                // Placing the unit has set the process-wide machine kind. This makes the later
                // check for 0 meaningful.
                ASSERT_EQ(GetCurrentMachineKind(), c.machineKind);
            } else {
                ASSERT_TRUE(f.model.LoadModel(kSample));
            }
            // Drops the rows from loading or placing, so the counts below cover the deletion
            // alone.
            f.edit.rows.clear();
            // Resets the change mark, so that IsModified can only become true through the
            // deletion.
            f.model.SetNeedsRedraw(0);
            EXPECT_EQ(f.model.DeleteDevice(eid), 1);
            // The sample relay has wires and gets the question that mentions them; the freshly
            // placed units have none and get the plain one.
            EXPECT_EQ(f.edit.messages.back(), c.question);
            EXPECT_FALSE(f.model.FindElement(eid));
            EXPECT_TRUE(f.model.IsModified());
            EXPECT_EQ(std::count(f.edit.rows.begin(), f.edit.rows.end(), "remove element " + std::to_string(eid)), 1);
            if (!c.type) {
                // The wire 95-1.1 and the cable 97-1.2 went, also off the breaker that stays.
                EXPECT_TRUE(f.model.GetLines().empty());
                EXPECT_FALSE(f.HasWireOn(3, "1.1"));
                EXPECT_FALSE(f.HasWireOn(3, "1.2"));
                // Each wire ends on two devices, yet its row may be removed only once, so the
                // count must be exactly 1.
                for (const char* row : {"remove wire 12", "remove wire 5"})
                    EXPECT_EQ(std::count(f.edit.rows.begin(), f.edit.rows.end(), row), 1) << row;
            } else {
                EXPECT_EQ(GetCurrentMachineKind(), 0);
                EXPECT_EQ(state.IsPowerOn(), c.powerOff ? 0 : 1);
                // The unit's window went with it and is no longer registered.
                EXPECT_EQ(CLabControllerWindow::Get(c.family), nullptr);
            }
            // The global pointer is cleared before the state it points to leaves its scope. The
            // folder must change before that point too, because the log is written during
            // destruction.
            g_pStateParams = nullptr;
            SetAppDirectory(scratch.string());
        }
        // The fixture is still alive here and the next case builds a new one; both find the lab
        // folder set again.
        SetAppDirectory(KT_TEST_DATA_DIR "/lab");
    }
    // Only after the last case, since every state writes into this folder when it is destroyed.
    std::filesystem::remove_all(scratch);
}

TEST(LabEditingDelete, SystemWindowIsHiddenBeforeItsDeviceGoes) {
    EditFixture f;
    CTestDevice* unit = f.Add("SIEMENS802S", 0, 0);
    ASSERT_TRUE(unit && unit->window);
    // The window outlives the device here, so what it was told can be read afterwards.
    std::unique_ptr<CFakeController> window = std::move(unit->window);
    // The count is compared after the deletion: the window of this unit is hidden but gets no
    // further power message.
    const size_t powers = window->power.size();
    // The device is destroyed by this call, so unit must not be used afterwards; its id is read
    // before the call starts.
    ASSERT_EQ(f.model.DeleteDevice(unit->GetEID()), 1);
    EXPECT_EQ(window->hides, 1);
    EXPECT_EQ(window->power.size(), powers);
}

// A cancelled question keeps everything; cancelling half way through a hover group keeps the
// wire asked about and those after it, and the lab counts as changed by the ones already gone.
TEST(LabEditingDelete, CancelledQuestions) {
    EditFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    f.model.SetNeedsRedraw(0);
    // One Cancel is enough to keep the device and its wires, because they are covered by a single
    // question.
    f.edit.answers = {kt::IDCANCEL};
    EXPECT_EQ(f.model.DeleteDevice(7), 0);
    EXPECT_TRUE(f.model.FindElement(7));
    EXPECT_TRUE(f.model.FindLine(12));
    EXPECT_FALSE(f.model.IsModified());

    // Hover-marked: 12 (asked about), the cable 5 and a third wire; the walk runs from the last
    // wire back.
    const double a[3] = {0, 0, 5}, b[3] = {10, 0, 5};
    auto loose = std::make_unique<CEDevicePLine>();
    // AddLine takes over the wire, so from here on it is reached through the model by its id.
    loose->AddPoint(a, 0, 0);
    loose->AddPoint(b, 0, 0);
    const int third = f.model.AddLine(std::move(loose))->GetLineId();
    // The highlight mark forms the group: DeleteLink is given only wire 12 but goes through all
    // the marked wires.
    for (int id : {12, 5, third}) f.model.FindLine(id)->SetHighlighted(1);
    f.edit.messages.clear();
    // OK answers for the third wire and Cancel for the cable 5. The walk stops there, so wire 12
    // is never asked about, which makes two messages.
    f.edit.answers = {kt::IDOK, kt::IDCANCEL};
    // A result of 0 means the deletion was not completed, not that nothing was deleted: the third
    // wire is already gone.
    EXPECT_EQ(f.model.DeleteLink(12), 0);
    EXPECT_EQ(f.edit.messages.size(), 2u);
    EXPECT_FALSE(f.model.FindLine(third));
    EXPECT_TRUE(f.model.FindLine(5));
    EXPECT_TRUE(f.model.FindLine(12));
    EXPECT_TRUE(f.model.IsModified());

    // Confirmed: the other two go, each asked about.
    f.edit.messages.clear();
    // The scripted answers are used up, so both remaining questions are answered with OK.
    EXPECT_EQ(f.model.DeleteLink(12), 1);
    EXPECT_EQ(f.edit.messages, (std::vector<std::string>{"<DELETELINK>", "<DELETELINK>"}));
    EXPECT_TRUE(f.model.GetLines().empty());
    EXPECT_FALSE(f.HasWireOn(7, "95"));
    EXPECT_FALSE(f.HasWireOn(3, "1.2"));
}

// ---- element properties --------------------------------------------------------------------------

TEST(LabEditingProperties, ElementKindsByClass) {
    // The kind is chosen by class name alone, and no model is needed to ask for it. CNamedElem
    // stands for an element that reports the given class.
    const struct {
        const char* className;
        int kind;
    } cases[] = {
        {"CEDevicePositionSensorLXZ1", 1},      {"CEDevicePositionSensorYBLX_JW211Z3", 2},
        {"CEDeviceProximitySensorLJ20C5_P", 2}, {"CEDeviceProximitySensorBI10_30M50_P4", 2},
        {"CEDeviceServoTSDA30B_TSB102B27H", 1}, {"CEDeviceACServoMotorTSB1310B_3NHA", 1},
        {"CEDeviceRelayJR36_20", 0},
    };
    for (const auto& c : cases) {
        CNamedElem element(c.className);
        element.SetName("Switch X");
        std::string text;
        EXPECT_EQ(CEDeviceLabModel::DevicePropertyKind(element, text), c.kind) << c.className;
        // Axis devices show their name; the others the type string of their picture (none here).
        EXPECT_EQ(text, c.kind ? "Switch X" : "") << c.className;
    }
}

TEST(LabEditingProperties, ElementNumberIsAppliedOnOkAndSaved) {
    EditFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    f.model.SetNeedsRedraw(0);
    f.edit.accept = false;
    f.model.EditDeviceProperties(7);
    // The size is asserted first because the next lines index the first entry.
    ASSERT_EQ(f.edit.asked.size(), 1u);
    EXPECT_EQ(f.edit.asked[0].kind, 0);
    EXPECT_EQ(f.edit.asked[0].deviceText, "JR36_20");
    EXPECT_EQ(f.edit.asked[0].number, "FR1");
    EXPECT_EQ(f.model.FindElement(7)->GetTipText(), "FR1");
    EXPECT_FALSE(f.model.IsModified());

    f.edit.accept = true;
    f.edit.newNumber = "KA9";
    // Emptied so that the whole list can be compared: the accepted change must produce one label
    // row and nothing else.
    f.edit.rows.clear();
    f.model.EditDeviceProperties(7);
    f.model.EditDeviceProperties(987654);  // no dialog for an unknown id
    // One dialog from the cancelled call and one from the accepted call; the unknown id adds none.
    EXPECT_EQ(f.edit.asked.size(), 2u);
    EXPECT_EQ(f.model.FindElement(7)->GetTipText(), "KA9");
    EXPECT_EQ(f.edit.rows, std::vector<std::string>{"label element 7 [KA9]"});
    EXPECT_TRUE(f.model.IsModified());

    const std::string path = testing::TempDir() + "kt_lab_editing_number.ltl";
    ASSERT_TRUE(f.model.SaveModel(path));
    // A second fixture has its own model, so the number it shows can only have come from the saved
    // file.
    EditFixture again;
    ASSERT_TRUE(again.model.LoadModel(path));
    EXPECT_EQ(again.model.FindElement(7)->GetTipText(), "KA9");
    std::remove(path.c_str());
}

// ---- wire properties --------------------------------------------------------------------------------

TEST(LabEditingProperties, WireDialogIsFilledFromTheWire) {
    EditFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    f.edit.accept = false;
    f.model.ShowLineProperties(5);  // a cable: no dialog
    f.model.ShowLineProperties(987654);
    EXPECT_TRUE(f.edit.shown.empty());

    CEDevicePLine* wire = f.model.FindLine(12);
    // Green is 0.5 because it has no exact byte value, which makes the rounding in the dialog's
    // colour visible.
    const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    wire->SetColor(colour);
    f.model.ShowLineProperties(12);
    ASSERT_EQ(f.edit.shown.size(), 1u);
    const tag_LineProperties& shown = f.edit.shown[0];
    EXPECT_EQ(shown.lineId, 12);
    EXPECT_EQ(shown.lineNo, "101");
    EXPECT_FLOAT_EQ(shown.radius, 0.75);
    // Red is the lowest byte, then green, then blue: 255 + 256 x 127 + 65536 x 0 = 32767.
    EXPECT_EQ(shown.colour, 255u + 256u * 127u);  // 0.5 x 255 is cut to 127
    // Index 0 is the relay end of the wire and index 1 the breaker end. socketNames holds the
    // label of the terminal, while socketLabels holds the number of the device it sits on, such as
    // FR1.
    EXPECT_EQ(shown.socketNames[0], f.model.FindSocketByName(7, "95")->GetLabel());
    EXPECT_EQ(shown.socketLabels[0], "FR1");
    EXPECT_EQ(shown.socketNames[1], f.model.FindSocketByName(3, "1.1")->GetLabel());
    EXPECT_EQ(shown.socketLabels[1], "QF1");
    EXPECT_EQ(shown.socketElements[0], f.model.FindElement(7)->GetName());
    // Cancel changed nothing.
    EXPECT_EQ(wire->GetLineNo(), "101");
    EXPECT_FLOAT_EQ(wire->GetColor()[1], 0.5f);
}

TEST(LabEditingProperties, WireChangesAreAppliedOnOkAndSaved) {
    EditFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    f.model.SetNeedsRedraw(0);
    CEDevicePLine* wire = f.model.FindLine(12);
    const float own[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    wire->SetColor(own);
    // OK without touching the colour keeps the wire's own colour exactly.
    f.edit.lineEdit = [](tag_LineProperties& p) {
        p.lineNo = "W7";
        p.radius = 1.25;
    };
    f.model.ShowLineProperties(12);
    EXPECT_EQ(wire->GetLineNo(), "W7");
    EXPECT_FLOAT_EQ(wire->GetRadius(), 1.25f);
    // A trip through the dialog's byte colour would give 127 / 255, about 0.498, so 0.5 shows that
    // the colour was not written back.
    EXPECT_FLOAT_EQ(wire->GetColor()[1], 0.5f);
    EXPECT_EQ(f.edit.rows.back(), "label wire 12 [W7]");
    EXPECT_TRUE(f.model.IsModified());

    // The same value in all three bytes, so this check does not depend on the channel order. The
    // number and radius are left as the dialog received them, and the file must still hold W7 and
    // 1.25 afterwards.
    f.edit.lineEdit = [](tag_LineProperties& p) { p.colour = 0x525252; };
    f.model.ShowLineProperties(12);
    EXPECT_EQ(wire->GetColorRGB(), 0x525252u);
    EXPECT_FLOAT_EQ(wire->GetColor()[3], 1.0f);  // the alpha stays

    const std::string path = testing::TempDir() + "kt_lab_editing_wire.ltl";
    ASSERT_TRUE(f.model.SaveModel(path));
    EditFixture again;
    ASSERT_TRUE(again.model.LoadModel(path));
    // Wire 12 keeps its id through saving and loading, which is why it can be looked up again by
    // the same number.
    const CEDevicePLine* loaded = again.model.FindLine(12);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetLineNo(), "W7");
    EXPECT_FLOAT_EQ(loaded->GetRadius(), 1.25f);
    EXPECT_EQ(loaded->GetColorRGB(), 0x525252u);
    std::remove(path.c_str());
}

// ---- labels and tooltips --------------------------------------------------------------------------

TEST(LabEditingLabels, HoverLabelAndTerminalTooltips) {
    EditFixture f;
    // The lab is still empty, so an unknown id gives an empty label and not an error.
    EXPECT_EQ(f.model.GetElementLabel(5), "");
    auto* motor = Place<CFakeSpindleMotor>(f.model);
    motor->SetName("Spindle motor");
    motor->SetTipText("M1");
    auto* relay = Place<CTestButton>(f.model, 0);
    relay->SetName("Relay");
    // The speed line belongs to the motor only and appears even at standstill. The "No:" line
    // always stays, also for the relay, which has no number yet.
    const struct {
        CLibElem* element;
        int speed;
        const char* label;
    } cases[] = {
        {motor, 0, "Spindle motor\nNo:M1\nSpeed(rev/min):0"},
        {motor, 1450, "Spindle motor\nNo:M1\nSpeed(rev/min):1450"},
        {relay, 0, "Relay\nNo:"},
    };
    for (const auto& c : cases) {
        motor->currentSpeed = c.speed;
        EXPECT_EQ(f.model.GetElementLabel(c.element->GetEID()), c.label);
    }

    // A marker text: a failed lookup must leave the caller's string alone.
    std::string text = "untouched";
    EXPECT_EQ(f.model.FormatSocketTooltip(-5, text), 0);
    EXPECT_EQ(text, "untouched");
    ASSERT_EQ(f.model.FormatSocketTooltip(relay->b->GetId(), text), 1);
    EXPECT_EQ(text, "2\nRelay");  // no empty brackets for a device without a label
    relay->SetTipText("SB1");
    const double far[3] = {1e6, 1e6, 0};
    int id = 0;
    EXPECT_EQ(f.model.FormatSocketTooltipAt(far, text, id), 0);
    // Unlike the text, the id is written on a miss: it goes from 0 to -1.
    EXPECT_EQ(id, -1);
    double at[3];
    ASSERT_TRUE(f.model.GetSocketPosition(relay->a->GetId(), at));
    relay->a->SetSize(2.0);
    ASSERT_EQ(f.model.FormatSocketTooltipAt(at, text, id), 1);
    EXPECT_EQ(id, relay->a->GetId());
    // The terminal's label comes first, then the device name, with the device number in brackets
    // now that there is one.
    EXPECT_EQ(text, "1\nRelay[SB1]");

    // No cable is being drawn, so the call returns 0 and both outputs must keep the values set
    // here.
    int flag = 7;
    text = "untouched";
    EXPECT_EQ(f.model.GetDrawingCableEnd(text, flag), 0);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(text, "untouched");
}

// ---- operating, layout, wiring helpers -------------------------------------------------------------

TEST(LabEditingControls, MainSwitchIsNotSwitchedOnWhileContinuityIsMeasured) {
    EditFixture f;
    // The meter is never handed to the model in this test; it only has to exist, and it must stay
    // alive for all the calls below.
    CFakeMeter meter;
    meter.function = CLabMultiMeter::kContinuity;
    meter.on = true;
    auto* mainSwitch = Place<CClickMainSwitch>(f.model);
    // Completes the conditions for a running measurement: the meter is on, set to continuity, and
    // a probe sits on a terminal.
    f.model.GetProbe(0).socketId = mainSwitch->a->GetId();
    f.model.SelectItem(1, mainSwitch->GetEID());
    const double at[3] = {mainSwitch->GetPosition()[0], mainSwitch->GetPosition()[1], 0.0};
    int a = 0, b = 0;
    // Asking never refuses; operating is refused while it would switch the power on.
    EXPECT_EQ(f.model.HitElementControl(at, a, b, 0), 1);
    EXPECT_TRUE(f.edit.messages.empty());
    EXPECT_EQ(f.model.HitElementControl(at, a, b, 1), 0);
    EXPECT_EQ(f.edit.messages, std::vector<std::string>{"<WARNINGTURNOFFPOWER>"});
    EXPECT_EQ(mainSwitch->IsSwitchOn(), 0);

    // With the probes in their holder the switch goes on, and then off again freely.
    f.model.GetProbe(0).socketId = -1;
    EXPECT_EQ(f.model.HitElementControl(at, a, b, 1), 1);
    EXPECT_EQ(mainSwitch->IsSwitchOn(), 1);
    // The probe is back on the terminal, but this click switches the power off, so it is not
    // refused.
    f.model.GetProbe(0).socketId = mainSwitch->a->GetId();
    EXPECT_EQ(f.model.HitElementControl(at, a, b, 1), 1);
    EXPECT_EQ(mainSwitch->IsSwitchOn(), 0);
    // A measurement needs the power off.
    EXPECT_EQ(f.model.CheckPowerOffForContinuity(0), 1);
    // The probe has to leave the terminal for a moment, since the switch would otherwise refuse to
    // go on. It returns once the power is on.
    f.model.GetProbe(0).socketId = -1;
    f.model.HitElementControl(at, a, b, 1);
    f.model.GetProbe(0).socketId = mainSwitch->a->GetId();
    EXPECT_EQ(f.model.CheckPowerOffForContinuity(0), 0);
    // The second probe alone on a terminal counts as well.
    f.model.GetProbe(0).socketId = -1;
    f.model.GetProbe(1).socketId = mainSwitch->a->GetId();
    EXPECT_EQ(f.model.CheckPowerOffForContinuity(0), 0);
}

TEST(LabEditingLayout, LayoutFileReplacesThePlateOrLeavesIt) {
    EditFixture f;
    EXPECT_EQ(f.model.ImportLayout(testing::TempDir() + "kt_no_such_layout.lot"), 0);
    EXPECT_FALSE(f.model.HasLayout());
    const std::string sample = ReadText(kSample);
    // The layout file is the sample from its [LAYOUT] section to the end. The sample must contain
    // that section: substr throws when find returns npos.
    const std::string layout = WriteTemp("kt_lab_editing.lot", sample.substr(sample.find("[LAYOUT]")));
    // LAYOUT is only a key under [GENERAL] here, which must not be taken for a layout section.
    const std::string other = WriteTemp("kt_lab_editing_other.lot", "[GENERAL]\nLAYOUT=1\n");
    f.model.SetNeedsRedraw(0);
    ASSERT_EQ(f.model.ImportLayout(layout), 1);
    ASSERT_TRUE(f.model.HasLayout());
    EXPECT_EQ(f.model.GetLayout()->GetNodes().size(), 6u);
    EXPECT_EQ(f.model.GetLayout()->GetEdges().size(), 7u);
    EXPECT_TRUE(f.model.IsModified());
    // A file without a layout is refused; the plate stays.
    EXPECT_EQ(f.model.ImportLayout(other), 0);
    EXPECT_EQ(f.model.GetLayout()->GetNodes().size(), 6u);

    double segment[4] = {};
    const double point[3] = {50, 0, 0};
    // With a layout present, an unknown wire gives 0. Without one the same call gives -1, so the
    // missing layout is noticed before the missing wire.
    EXPECT_EQ(f.model.RouteLinePoint(987654, point, segment), 0);
    f.model.DeleteLayout();
    EXPECT_EQ(f.model.RouteLinePoint(987654, point, segment), -1);
}

TEST(LabEditingWires, ConnectLineByIdNeedsBothTerminals) {
    EditFixture f;
    auto* button = Place<CTestButton>(f.model, 0);
    const double a[3] = {0, 0, 5}, b[3] = {10, 0, 5};
    auto line = std::make_unique<CEDevicePLine>();
    line->AddPoint(a, 0, 0);
    line->AddPoint(b, 0, 0);
    const int id = f.model.AddLine(std::move(line))->GetLineId();
    // The first terminal is valid and the second is unknown. Neither end may be connected,
    // otherwise the button would be left with a half-connected wire.
    f.model.ConnectLineById(id, button->a->GetId(), 987654);
    EXPECT_FALSE(button->a->HasWires());
    f.model.ConnectLineById(id, button->a->GetId(), button->b->GetId());
    EXPECT_TRUE(button->a->HasWires());
    EXPECT_TRUE(button->b->HasWires());
    EXPECT_EQ(f.model.SetLineNo(id, "L3"), 1);
    EXPECT_EQ(f.model.FindLine(id)->GetLineNo(), "L3");
    // Setting a number or label for an unknown id returns 0, so callers can tell it from a change
    // that was made.
    EXPECT_EQ(f.model.SetLineNo(987654, "L4"), 0);
    EXPECT_EQ(f.model.SetElementTip(987654, "none"), 0);
}

}  // namespace
