// The exercise on the shipped ball-screw feed unit: the scripted assembly and disassembly, the
// refusals, the hints, the movements with their tools, and the step animation. The texts of the
// model come from the installation; the messages are formats that name their key.
#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyMsgSink.h"
#include "assembly/AssemblyStep.h"
#include "assembly/AssemblyViewHook.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolObject.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/MessageBox.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <Xw_Window.hxx>
#include <gp_Pnt.hxx>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace KAM;
using Lines = std::vector<std::string>;

// Writes the callbacks into one list, each under a prefix of its own, so that a test sees the
// order between marks, tips, hints and returned elements and not only their number. The two return
// calls answer 1.
class FrameSink : public CAssemblyMsgSink {
public:
    int ReturnElement(const std::string& key) override { return Add("return:" + key); }
    int ReturnComponent(const std::string& key) override { return Add("component:" + key); }
    void ShowTip(const std::string& text) override { Add("hint:" + text); }
    void AddTipMessage(const std::string& text) override { Add("tip:" + text); }
    void AddErrorMessage(const std::string& text) override { Add("error:" + text); }
    void MarkStep(const std::string& key, int done) override { Add("mark:" + key + (done ? "+" : "-")); }
    void ResetElementLists() override { Add("reset"); }
    int Add(std::string line) {
        lines.push_back(std::move(line));
        return 1;
    }
    // Hands over the lines and leaves the list empty, so a check sees only what was told since the
    // last Take().
    Lines Take() { return std::exchange(lines, {}); }
    Lines lines;
};

class ViewHook : public CAssemblyViewHook {
public:
    void FitAllZ() override { ++fits; }
    int fits = 0;
};

// Key and conversions: "TIP24(%s,%s,%s)".
const struct {
    const char* key;
    int args;
} kTexts[] = {{"TIP1", 0},  {"TIP2", 0},  {"TIP3", 0},  {"TIP4", 0},  {"TIP9", 1},  {"TIP10", 1}, {"TIP11", 1},
              {"TIP12", 2}, {"TIP13", 1}, {"TIP14", 2}, {"TIP15", 1}, {"TIP16", 1}, {"TIP17", 2}, {"TIP18", 2},
              {"TIP19", 2}, {"TIP20", 2}, {"TIP21", 2}, {"TIP22", 1}, {"TIP23", 1}, {"TIP24", 3}, {"TIP25", 1},
              {"TIP26", 2}, {"TIP27", 1}, {"TIP28", 1}, {"TIP29", 1}, {"TIP30", 1}, {"TIP49", 1}, {"TIP50", 1},
              {"TIP52", 2}, {"TIP53", 2}, {"TIP54", 0}};

// Real model, artificial texts: the part and unit names come from the English lab file, while the
// main table is filled with formats that show their key and arguments. A check such as "TIP21(Ball
// screw,BK12 fixed support)" therefore pins which message was chosen and the order of its names,
// and does not change with a translation.
class ScrewWork : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-assembly-work-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_bin = pattern;
        SetAppDirectory(m_bin);
        g_LangMain.Reset();
        g_LangLab.Reset();
        g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_lab.ini");
        ASSERT_TRUE(g_LangLab.ReadFile());
        for (const auto& t : kTexts) {
            std::string format = std::string(t.key) + (t.args ? "(" : ":");
            for (int i = 0; i < t.args; ++i) format += i ? ",%s" : "%s";
            g_LangMain.SetValue("AssemblyDoc", t.key, t.args ? format + ")" : format);
        }
        m_infor = std::make_unique<CGlobalInfor>(std::string(KT_DIST_DIR) + "/common");
        m_infor->SetAnimInAssembly(0);
        SetAssemblyMessageSink(&m_sink);
        SetAssemblyView(&m_view);
        ASSERT_TRUE(m_infor->LoadModelCatalogue("screw"));
        m_doc = std::make_unique<CAssemblyDoc>();
        AssemblyModel& model = Model();
        model.LoadTools("screw");
        model.LoadLibrary("screw");
        model.LoadModelParts("screw");
        model.LoadComponents("screw");
        model.LoadSteps("screw");
        ASSERT_EQ(m_sink.Take(), Lines{});
        ASSERT_EQ(model.GetParts().size(), 34u);
        model.ResetToDisassembled();
    }
    void TearDown() override {
        // The document goes while the options and the sink it may still call exist; the pointers
        // to the members are taken back after it.
        m_doc.reset();
        SetAssemblyView(nullptr);
        SetAssemblyMessageSink(nullptr);
        m_infor.reset();
        SetAppDirectory({});
        g_LangMain.Reset();
        g_LangLab.Reset();
        std::filesystem::remove_all(m_bin);
    }
    AssemblyModel& Model() { return m_doc->GetModel(); }
    ModelPart* Part(const char* id) {
        ModelPart* part = Model().FindPart(id);
        EXPECT_NE(part, nullptr) << id;
        return part;
    }
    Component* Unit(const char* id) {
        Component* component = Model().FindComponent(id);
        EXPECT_NE(component, nullptr) << id;
        return component;
    }
    // The library element of the part dropped on the part's own target, with the tool in hand.
    ModelPart* Drop(const char* id, const char* tool, std::string& message) {
        // Both steps of a drag: the targets of the library element are offered, then the element
        // is let go on one outline. Parts made of the same element, such as BRG7001*1 and
        // BRG7001*2, share the offer, so the outline tells which one is meant. A refusal gives
        // null and its reason in the message; a success may leave a message too, when the part
        // finishes its unit.
        ModelPart* part = Part(id);
        message.clear();
        Model().OfferTargets(part->GetLibPart()->GetId());
        return Model().PlacePart(part->GetLibPart()->GetId(), part->GetRefShape(), tool, message);
    }
    // Placing as the view does it: the part, or a component as a unit; with the animation option
    // on, the movement runs to its end. The ticks the movement took.
    int Place(const char* id, const char* tool = "") {
        AssemblyModel& model = Model();
        AssemblyObject* item = model.FindComponent(id);
        std::string message;
        if (item) {
            // PlacePart makes these checks itself for a part; for a unit they have to be made
            // here, what it rests on before the tool.
            EXPECT_EQ(model.CheckDependencies(item, message), 1) << id << " " << message;
            EXPECT_EQ(model.CheckTool(item, tool, message), 1) << id << " " << message;
            item->SelectUseTool(tool);
            if (!m_infor->GetAnimInAssembly(0)) {
                model.ShowComponentParts(static_cast<Component*>(item), 1);
                item->SetAssembled(1);
                return 0;
            }
        } else {
            item = Drop(id, tool, message);
            EXPECT_NE(item, nullptr) << id << " " << message;
            if (!item) return 0;
            if (!message.empty()) SendAssemblyTip(message);
            if (!m_infor->GetAnimInAssembly(0)) return 0;
        }
        return Run(item, true);
    }
    // Steps the model once per tick until it reports 0. The last call, which returns 0 and ends
    // the movement, counts as a tick too, so a movement of n frames takes n + 2 ticks: frames 0 to
    // n and the ending. With 30 frames that is 32.
    int Run(AssemblyObject* item, bool placing) {
        AssemblyModel& model = Model();
        model.SetMovingObject(item);
        // An outward movement runs from the last frame down, so its start frame has to be set
        // first; an inward one begins at frame 0.
        if (!placing) model.SetMoveFrames();
        int ticks = 1;
        while (placing ? model.StepAssemblyMove() : model.StepDisassemblyMove()) ++ticks;
        model.SetMovingObject(nullptr);
        return ticks;
    }
    AssemblyObject* Remove(const char* id, const char* tool = "") {
        // Picking a part of a finished unit may give back the unit instead, so the result and not
        // the id says what moves; a refusal gives null and nothing runs.
        AssemblyObject* item = Model().RemovePickedPart(Part(id), tool);
        if (item && m_infor->GetAnimInAssembly(0)) Run(item, false);
        return item;
    }
    // One text for the whole state: the progress, a digit per part for its offered target, and a
    // digit for completeness. Comparing it before and after a refusal catches a change that no
    // single check asks for.
    std::string State() {
        std::ostringstream out;
        Model().WriteProgress(out);
        for (const auto& p : Model().GetParts()) out << p->IsTargetShown();
        out << Model().IsComplete();
        return out.str();
    }

    // The parts and units in an order of work the model allows, with the tools.
    struct Work {
        const char* id;
        const char* tool;
    };
    // Tests count into this list, so its order is part of their meaning: entries 0 to 5 build the
    // first unit, 6 to 8 the second, 9 to 12 the third, 13 and 14 the fourth, 15 is the base
    // plate, and the rest puts the machine together. The 38 entries are the 34 parts and the 4
    // units, once each.
    static const std::vector<Work>& Script() {
        static const std::vector<Work> script = {
            {"BK12HOUSING", ""}, {"BRG7001*1", "COPPERHAMMER"}, {"BRG7001*2", "COPPERHAMMER"}, {"BK12SPACER", ""},
            {"BK12COVER", ""}, {"LOCKNUT_M12X1", "HOOKSPANNER"},
            {"BF12HOUSING", ""}, {"BRG6001", "COPPERHAMMER"}, {"CIRCLIP_DIN471_12", ""},
            {"NUTHOUSING", ""}, {"SFU1605NUT", ""}, {"ISO4762_M5X16*1", "HEXKEY4"}, {"ISO4762_M5X16*2", "HEXKEY4"},
            {"SERVO400W", ""}, {"COUPLING_JAW_D25", ""},
            {"BASEPLATE", ""}, {"BK12UNIT", ""}, {"ISO7089_5*1", ""}, {"ISO7089_5*2", ""},
            {"ISO4762_M5X16*3", "HEXKEY4"}, {"ISO4762_M5X16*4", "HEXKEY4"},
            {"BF12UNIT", ""}, {"ISO7089_5*3", ""}, {"ISO7089_5*4", ""}, {"ISO4762_M5X16*5", "HEXKEY4"},
            {"ISO4762_M5X16*6", "HEXKEY4"}, {"NUTUNIT", ""}, {"BALLSCREW", "WRENCH10"}, {"MOTORBRACKET", ""},
            {"ISO7089_6*1", ""}, {"ISO7089_6*2", ""}, {"ISO4762_M6X20*1", "HEXKEY5"}, {"ISO4762_M6X20*2", "HEXKEY5"},
            {"MOTORUNIT", ""}, {"ISO4762_M5X16*7", "HEXKEY4"}, {"ISO4762_M5X16*8", "HEXKEY4"},
            {"ISO4762_M5X16*9", "HEXKEY4"}, {"ISO4762_M5X16*10", "HEXKEY4"},
        };
        return script;
    }
    // The four units built and the base plate laid.
    static std::vector<Work> Built() { return {Script().begin(), Script().begin() + 16}; }
    void AssembleAll() {
        for (const Work& w : Script()) Place(w.id, w.tool);
    }

    std::string m_bin;
    FrameSink m_sink;
    ViewHook m_view;
    std::unique_ptr<CGlobalInfor> m_infor;
    std::unique_ptr<CAssemblyDoc> m_doc;
};

TEST_F(ScrewWork, TheScriptedAssemblyEndsCompleteWithItsMarksReturnsAndHints) {
    m_infor->SetAnimInAssembly(1);
    AssemblyModel& model = Model();
    Lines marks, told;
    std::string lastHint;
    for (const Work& w : Script()) {
        SCOPED_TRACE(w.id);
        Place(w.id, w.tool);
        for (const std::string& line : m_sink.Take()) {
            // Both prefixes are five characters long, hence substr(5). Of the hints only the last
            // one is kept; the marks and the remaining lines are collected in their order.
            if (line.rfind("mark:", 0) == 0) marks.push_back(line.substr(5));
            else if (line.rfind("hint:", 0) == 0) lastHint = line.substr(5);
            else told.push_back(line);
        }
    }
    Lines expectedMarks;
    for (const Work& w : Script()) expectedMarks.push_back(std::string(w.id) + "+");
    EXPECT_EQ(marks, expectedMarks);
    // Finishing a unit gives a tip and then its return to the library. TIP10 tells that other
    // units are still to be built; the fourth, with none left, gets TIP9.
    EXPECT_EQ(told, (Lines{"tip:TIP10(BK12 fixed support)", "component:BK12UNIT", "tip:TIP10(BF12 floating support)",
                           "component:BF12UNIT", "tip:TIP10(Nut unit)", "component:NUTUNIT", "tip:TIP9(Motor unit)",
                           "component:MOTORUNIT"}));
    EXPECT_EQ(lastHint, "TIP1:");
    EXPECT_EQ(model.AreAllPartsAssembled(), 1);
    EXPECT_EQ(model.AreAllPartsShown(), 1);
    EXPECT_EQ(model.AreAllComponentsDone(), 1);
    for (const auto& c : model.GetComponents()) EXPECT_EQ(c->IsAssembled(), 1) << c->GetId();
    EXPECT_EQ(model.IsComplete(), 1);
    EXPECT_EQ(model.GetCurComponent(), nullptr);
    // Every part stands at its model place.
    for (const auto& p : model.GetParts()) EXPECT_EQ(p->GetModelShape()->LocalTransformation().Form(), gp_Identity) << p->GetId();
}

TEST_F(ScrewWork, WithoutAnimationAFinishedComponentIsToldAndReturned) {
    std::string message;
    for (size_t i = 0; i < 6; ++i) {
        const Work& w = Script()[i];
        ASSERT_NE(Drop(w.id, w.tool, message), nullptr) << w.id << " " << message;
        EXPECT_EQ(message, i < 5 ? "" : "TIP30(BK12 fixed support)") << w.id;
    }
    // The text comes back through the message and not through the sink, which gets only the return
    // of the unit.
    EXPECT_EQ(m_sink.Take(), Lines{"component:BK12UNIT"});
    EXPECT_EQ(Unit("BK12UNIT")->IsDone(), 1);
    EXPECT_EQ(Part("BK12HOUSING")->IsShown(), 0);  // the finished unit waits in the library
    EXPECT_EQ(Model().GetCurComponent(), nullptr);
    // Entries 6 to 14 build the other three units; the last of them gets TIP29 in place of TIP30,
    // since no unit is left to build.
    for (size_t i = 6; i < 15; ++i) ASSERT_NE(Drop(Script()[i].id, Script()[i].tool, message), nullptr) << message;
    EXPECT_EQ(message, "TIP29(Motor unit)");
    // Complete although the base plate is not laid: the value follows the finished units, not the
    // finished machine.
    EXPECT_EQ(Model().IsComplete(), 1);
}

TEST_F(ScrewWork, RefusalsLeaveTheModelUnchanged) {
    AssemblyModel& model = Model();
    // A second tool for one of the nut's screws: the list names both.
    Part("ISO4762_M5X16*1")->AddUseTool(model.FindTool("HEXKEY5"), 1);
    const struct {
        // Work done before the refused drop; the table thus sets up both what is missing and which
        // unit is under construction.
        std::vector<Work> before;
        const char* id;
        const char* tool;
        // The text shows which check answered: TIP21 names what is missing, TIP16 a tool where
        // none is used, TIP18 a single fitting tool and TIP17 several, TIP24 and TIP26 the unit
        // being built, TIP27 a free part tried while the units are not built and none is begun.
        // The blank before the closing bracket belongs to the list of tools, where each name is
        // followed by one.
        const char* expected;
    } cases[] = {
        {{}, "BRG7001*1", "COPPERHAMMER", "TIP21(Bearing 7001 (1),BK12 housing)"},
        {{{"BK12HOUSING", ""}}, "BRG7001*2", "COPPERHAMMER", "TIP21(Bearing 7001 (2),Bearing 7001 (1))"},
        {{{"BK12HOUSING", ""}}, "BRG7001*1", "HEXKEY4", "TIP18(Bearing 7001 (1),Copper hammer )"},
        {{{"BK12HOUSING", ""}}, "BRG7001*1", "", "TIP18(Bearing 7001 (1),Copper hammer )"},
        {{{"NUTHOUSING", ""}, {"SFU1605NUT", ""}}, "ISO4762_M5X16*1", "WRENCH10", "TIP17(Nut screw (1),Hex key 4 Hex key 5 )"},
        {{}, "BK12HOUSING", "HEXKEY4", "TIP16(BK12 housing)"},
        {{{"BK12HOUSING", ""}}, "BF12HOUSING", "", "TIP24(BK12 fixed support,BF12 housing,BF12 floating support)"},
        {{}, "BASEPLATE", "", "TIP27(Base plate)"},
        {{{"BK12HOUSING", ""}}, "BASEPLATE", "", "TIP26(BK12 fixed support,Base plate)"},
        // Built into units that wait in the library, the parts they rest on are not in the machine.
        {Built(), "ISO7089_5*1", "", "TIP21(BK12 washer (1),BK12 fixed support)"},
        {Built(), "BALLSCREW", "WRENCH10", "TIP21(Ball screw,BK12 fixed support)"},
        {Built(), "ISO4762_M5X16*7", "HEXKEY4", "TIP21(Motor screw (1),Motor unit)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        model.ResetToDisassembled();
        // Without this the unit begun in the last case could answer the next one with TIP24 or
        // TIP26.
        model.SetCurComponent(nullptr);
        for (const Work& w : c.before) Place(w.id, w.tool);
        m_sink.Take();
        const std::string before = State();
        std::string message;
        EXPECT_EQ(Drop(c.id, c.tool, message), nullptr);
        EXPECT_EQ(message, c.expected);
        // Offering the targets is the only change: take it back.
        model.OfferTargets("");
        EXPECT_EQ(State(), before);
        EXPECT_EQ(m_sink.Take(), Lines{});
    }
    // A component is begun with a part that rests on nothing, even when what it rests on is in
    // place (a progress read back, say).
    model.ResetToDisassembled();
    model.SetCurComponent(nullptr);
    Part("BK12HOUSING")->SetAssembled(1);
    std::string message;
    const std::string before = State();
    EXPECT_EQ(Drop("BRG7001*1", "COPPERHAMMER", message), nullptr);
    EXPECT_EQ(message, "TIP25(Bearing 7001 (1))");
    model.OfferTargets("");
    EXPECT_EQ(State(), before);
    // The held element fits no free target, or no part is made of it.
    model.ResetToDisassembled();
    EXPECT_EQ(model.PlacePart("BRG7001", Part("BK12HOUSING")->GetRefShape(), "COPPERHAMMER", message), nullptr);
    EXPECT_EQ(message, "TIP22(Angular contact bearing 7001)");
    EXPECT_EQ(model.PlacePart("NOSUCH", {}, "", message), nullptr);
    EXPECT_EQ(message, "TIP23(NOSUCH)");
}

TEST_F(ScrewWork, ComponentsWaitForWhatTheyRestOn) {
    AssemblyModel& model = Model();
    for (size_t i = 0; i < 15; ++i) Place(Script()[i].id, Script()[i].tool);
    ASSERT_EQ(model.IsComplete(), 1);
    std::string message;
    // For a unit the names come the other way round than in TIP21: first what is missing, then the
    // unit. A missing part gives TIP20, a missing unit TIP19.
    EXPECT_EQ(model.CheckDependencies(Unit("NUTUNIT"), message), 0);
    EXPECT_EQ(message, "TIP20(Base plate,Nut unit)");
    Place("BASEPLATE");
    EXPECT_EQ(model.CheckDependencies(Unit("BF12UNIT"), message), 0);
    EXPECT_EQ(message, "TIP19(BK12 fixed support,BF12 floating support)");
    Place("BK12UNIT");
    EXPECT_EQ(model.CheckDependencies(Unit("BF12UNIT"), message), 1);
    // A unit takes no tool.
    EXPECT_EQ(model.CheckTool(Unit("BF12UNIT"), "HEXKEY4", message), 0);
    EXPECT_EQ(message, "TIP16(BF12 floating support)");
}

TEST_F(ScrewWork, AssemblyHints) {
    AssemblyModel& model = Model();
    std::string hint;
    const struct {
        // The counts must not fall from case to case, as the placing goes on from the case before
        // and takes nothing off.
        size_t placed;  // first entries of the script
        // The item just placed: a part inside an unfinished unit gets hints for that unit, the
        // part that finishes one gets TIP3 or, with no unit left to build, TIP2.
        const char* item;
        const char* expected;
    } cases[] = {
        {1, "BK12HOUSING", "TIP4:Angular contact bearing 7001, BK12 spacer"},
        {6, "LOCKNUT_M12X1", "TIP3:"},
        {11, "SFU1605NUT", "TIP4:Cap screw M5x16"},  // two screws, one name
        {15, "COUPLING_JAW_D25", "TIP2:"},
        // The units are still to go in: nothing that rests on them is named.
        {16, "BASEPLATE", "TIP4:Motor bracket"},
        {17, "BK12UNIT", "TIP4:Motor bracket, Washer 5"},
    };
    size_t placed = 0;
    for (const auto& c : cases) {
        for (; placed < c.placed; ++placed) Place(Script()[placed].id, Script()[placed].tool);
        AssemblyObject* item = model.FindPart(c.item);
        if (!item) item = model.FindComponent(c.item);
        EXPECT_EQ(model.GetAssemblyHint(hint, item), c.expected) << c.item;
    }
    // A unit waiting for what it rests on adds no name, but one that can go in keeps the list.
    EXPECT_EQ(model.GetAssemblyHint(hint, Unit("BF12UNIT")), "TIP4:Motor bracket, Washer 5");
}

TEST_F(ScrewWork, TheReverseDisassemblyWithItsRefusalsAndHints) {
    AssemblyModel& model = Model();
    m_infor->SetDisassemblyMode(1);
    model.ResetToAssembled();
    EXPECT_EQ(model.AreAllPartsShown(), 1);
    // Nothing finished may come off while free parts rest on it: the free parts that nothing
    // rests on are named.
    EXPECT_EQ(model.GetDisassemblyHint(),
              "TIP54:Ball screw, BK12 screw (1), BK12 screw (2), BF12 screw (1), BF12 screw (2), Bracket screw (1), "
              "Bracket screw (2), Motor screw (1), Motor screw (2), Motor screw (3), Motor screw (4)");
    const std::string before = State();
    EXPECT_EQ(Remove("BASEPLATE"), nullptr);
    EXPECT_EQ(Remove("BK12COVER"), nullptr);
    EXPECT_EQ(Remove("ISO4762_M5X16*3", "HEXKEY5"), nullptr);
    EXPECT_EQ(Remove("BALLSCREW", "WRENCH10"), nullptr);
    // In turn: the motor bracket stands on the plate; the cover belongs to a finished unit, so the
    // unit is asked about and not the cover; the key is the wrong one; the tool is right but the
    // motor unit rests on the screw.
    EXPECT_EQ(m_sink.Take(), (Lines{"error:TIP14(Base plate,Motor bracket)", "error:TIP12(BK12 fixed support,Ball screw)",
                                    "error:TIP53(BK12 screw (1),Hex key 4 )", "error:TIP14(Ball screw,Motor unit)"}));
    EXPECT_EQ(State(), before);

    // Everything off in the reverse order of work; units come off whole.
    m_infor->SetAnimInAssembly(1);
    const auto& script = Script();
    // Backwards from the last entry to the base plate, entry 15; the loop stops at the coupling,
    // entry 14, where the inside of the units begins.
    for (auto w = script.rbegin(); w != script.rend() && std::string(w->id) != "COUPLING_JAW_D25"; ++w) {
        SCOPED_TRACE(w->id);
        Component* unit = model.FindComponent(w->id);
        AssemblyObject* removed = Remove(unit ? unit->GetParts().front()->GetId().c_str() : w->id, w->tool);
        ASSERT_NE(removed, nullptr) << m_sink.lines.back();
        EXPECT_EQ(removed->GetId(), w->id);
        Lines lines = m_sink.Take();
        ASSERT_GE(lines.size(), 4u);
        const std::string name = removed->GetName();
        // The order differs: a unit is told first and then marked, a part is marked first and then
        // told. The unit returns under its own id, the part under that of its library element.
        if (unit) EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"tip:TIP13(" + name + ")", "mark:" + removed->GetId() + "-", "return:" + removed->GetId()}));
        else EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"mark:" + removed->GetId() + "-", "tip:TIP15(" + name + ")", "return:" + static_cast<ModelPart*>(removed)->GetLibPart()->GetId()}));
    }
    EXPECT_EQ(model.IsNoPartShown(), 1);
    // Then each unit is taken apart.
    EXPECT_EQ(model.SelectComponentToDisassemble("BK12UNIT"), 1);
    EXPECT_EQ(m_sink.Take(), Lines{"hint:TIP54:BK12 spacer, Lock nut"});
    EXPECT_EQ(model.SelectComponentToDisassemble("BF12UNIT"), 0);
    EXPECT_EQ(m_sink.Take(), Lines{"error:TIP11(BF12 floating support)"});
    EXPECT_EQ(Remove("BRG7001*2", "COPPERHAMMER"), nullptr);
    EXPECT_EQ(m_sink.Take(), Lines{"error:TIP14(Bearing 7001 (2),BK12 cover)"});
    // Not the exact reverse of the script: the second bearing leaves before the spacer, which
    // works because neither of them rests on the other.
    for (const char* id : {"LOCKNUT_M12X1", "BK12COVER", "BRG7001*2", "BK12SPACER", "BRG7001*1", "BK12HOUSING"}) {
        const char* tool = std::string(id).rfind("BRG", 0) == 0 ? "COPPERHAMMER" : std::string(id) == "LOCKNUT_M12X1" ? "HOOKSPANNER" : "";
        ASSERT_NE(Remove(id, tool), nullptr) << id << " " << m_sink.lines.back();
    }
    EXPECT_EQ(m_sink.lines.back(), "hint:");
    EXPECT_EQ(Unit("BK12UNIT")->IsDone(), 0);
    EXPECT_EQ(model.IsComplete(), 0);
    EXPECT_EQ(model.GetCurComponent(), nullptr);
}

TEST_F(ScrewWork, MovementTicksFollowTheSpeeds) {
    AssemblyModel& model = Model();
    m_infor->SetAnimInAssembly(1);
    for (size_t i = 0; i < 15; ++i) Place(Script()[i].id, Script()[i].tool);
    const struct {
        int speed, frames;
    } speeds[] = {{5, 30}, {6, 18}};
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.speed);
        m_infor->SetAssemblySpeeds(s.speed, s.speed, s.speed, s.speed);
        EXPECT_EQ(AssemblyModel::MoveFrameCount(*Part("BASEPLATE"), true), s.frames);
        m_view.fits = 0;
        EXPECT_EQ(Place("BASEPLATE"), s.frames + 2);
        EXPECT_EQ(m_view.fits, 1);  // the first part in an empty view
        EXPECT_EQ(Remove("BASEPLATE") != nullptr, true);
        EXPECT_EQ(Part("BASEPLATE")->IsAssembled(), 0);
        EXPECT_EQ(Place("BASEPLATE"), s.frames + 2);
        EXPECT_EQ(Place("BK12UNIT"), s.frames + 2);
        // Done step by step instead of through Remove(), to read the start frame before the first
        // tick. Picking the housing of the built-in unit moves the whole unit.
        model.SetMovingObject(model.RemovePickedPart(Part("BK12HOUSING"), ""));
        ASSERT_NE(model.GetMovingObject(), nullptr);
        model.SetMoveFrames();
        EXPECT_EQ(model.GetMoveFrame(), s.frames);
        int ticks = 1;
        while (model.StepDisassemblyMove()) ++ticks;
        model.SetMovingObject(nullptr);
        EXPECT_EQ(ticks, s.frames + 2);
        EXPECT_EQ(Unit("BK12UNIT")->IsAssembled(), 0);
        ASSERT_NE(Remove("BASEPLATE"), nullptr);
    }
    // Speeds changed while a movement runs (the options dialog may be opened meanwhile): the
    // movement goes on with the frames it began with, outwards all the way, and ends its work.
    m_infor->SetAssemblySpeeds(10, 10, 10, 10);
    std::string message;
    ASSERT_NE(Drop("BASEPLATE", "", message), nullptr) << message;
    model.SetMovingObject(Part("BASEPLATE"));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(model.StepAssemblyMove(), 1);
    m_infor->SetAssemblySpeeds(1, 1, 1, 1);
    // This count leaves out the ending call, unlike Run(): 31 ticks are frames 0 to 30 of the
    // movement as it began.
    int ticks = 20;
    while (model.StepAssemblyMove()) ++ticks;
    model.SetMovingObject(nullptr);
    EXPECT_EQ(ticks, 31);
    EXPECT_EQ(Part("BASEPLATE")->IsAssembled(), 1);
    EXPECT_EQ(Part("BASEPLATE")->GetModelShape()->LocalTransformation().Form(), gp_Identity);
    m_infor->SetAssemblySpeeds(10, 10, 10, 10);
    model.SetMovingObject(model.RemovePickedPart(Part("BASEPLATE"), ""));
    ASSERT_NE(model.GetMovingObject(), nullptr);
    model.SetMoveFrames();
    for (int i = 0; i < 10; ++i) ASSERT_EQ(model.StepDisassemblyMove(), 1);
    m_infor->SetAssemblySpeeds(1, 1, 1, 1);
    // The plate must stay on the side of its vector. With an offset of the form (n - d) / n, a
    // frame 20 kept from the old count against a new count of 18 would give -2/18, beyond the
    // model place, and Z would rise above 0.
    double highest = -1.0e9;  // the explode vector points down
    while (model.StepDisassemblyMove())
        highest = std::max(highest, Part("BASEPLATE")->GetModelShape()->LocalTransformation().TranslationPart().Z());
    model.SetMovingObject(nullptr);
    EXPECT_LE(highest, 0.0);
    EXPECT_EQ(Part("BASEPLATE")->IsAssembled(), 0);
    m_infor->SetAssemblySpeeds(5, 5, 5, 5);
    // Without an explode vector the placement ends in its first tick, and the next ends it.
    Part("BASEPLATE")->SetExplodeVector(0, 0, 0.001);
    // A vector of length 0.001 counts as none. Run() gives 2: the tick that finishes the placement
    // and the one that returns 0.
    m_sink.Take();
    EXPECT_EQ(Place("BASEPLATE"), 2);
    EXPECT_EQ(Part("BASEPLATE")->IsAssembled(), 1);
    EXPECT_EQ(m_sink.Take(), (Lines{"mark:BASEPLATE+", "hint:TIP4:Motor bracket"}));
    // A tick after the model is cleared has nothing to move.
    model.SetMovingObject(Part("BASEPLATE"));
    // ClearAll takes away the part that is set as moving, so the model has to let go of it; both
    // steps must then return 0 without using it.
    model.ClearAll();
    EXPECT_EQ(model.StepAssemblyMove(), 0);
    EXPECT_EQ(model.StepDisassemblyMove(), 0);
}

TEST_F(ScrewWork, TheToolMovesWithThePartFrameByFrame) {
    AssemblyModel& model = Model();
    m_infor->SetAnimInAssembly(1);
    Place("BK12HOUSING");
    std::string message;
    ModelPart* bearing = Drop("BRG7001*1", "COPPERHAMMER", message);
    ASSERT_NE(bearing, nullptr) << message;
    opencascade::handle<AIS_Shape> hammer;
    // The handle is kept for the whole test: the second bearing uses the same hammer, so one shape
    // answers for both.
    ASSERT_EQ(bearing->GetCurToolShape(hammer), 1);
    model.SetMovingObject(bearing);
    // The student takes the pair's tile again while the bearing moves: its place is not offered.
    model.OfferTargets("BRG7001");
    EXPECT_EQ(bearing->IsTargetShown(), 0);
    const int n = AssemblyModel::MoveFrameCount(*bearing, true);
    // A point away from the axes, so that a wrong turn moves it as well as a wrong offset; the
    // distance between its two images compares the transformations.
    const gp_Pnt probe(10, 20, 30);
    // Both ends included: n + 1 ticks move the part, the next one below ends the movement.
    for (int d = 0; d <= n; ++d) {
        SCOPED_TRACE(d);
        ASSERT_EQ(model.StepAssemblyMove(), 1);
        gp_Trsf t;
        // The part starts 70 out against X and comes in evenly: with n = 30 the offset is -70 at d
        // = 0, -35 at d = 15 and 0 at d = 30. The factor -70.0 comes first, so the division is not
        // done in integers.
        t.SetTranslation(gp_Vec(-70.0 * (n - d) / n, 0, 0));
        gp_Trsf expected = t;
        // Each Multiply goes to the right, so the transformations act from last to first: the tool
        // is posed on the library part, carried to the part's place in the model and only then
        // shifted. Shifting earlier would turn the offset with the part.
        expected.Multiply(bearing->GetModelTrsf());
        expected.Multiply(bearing->GetLibPart()->GetTrsf());
        expected.Multiply(bearing->GetCurUseTool()->ComputeToolTrsf(d, n));
        EXPECT_LT(probe.Transformed(hammer->LocalTransformation()).Distance(probe.Transformed(expected)), 1e-9);
        // The part's own shape gets the offset alone: its geometry already stands at the model
        // place, which is the identity at rest.
        EXPECT_LT(probe.Transformed(bearing->GetModelShape()->LocalTransformation()).Distance(probe.Transformed(t)), 1e-9);
        EXPECT_TRUE(m_doc->GetContext()->IsDisplayed(hammer));
    }
    EXPECT_EQ(model.StepAssemblyMove(), 0);
    EXPECT_FALSE(m_doc->GetContext()->IsDisplayed(hammer));
    EXPECT_EQ(bearing->IsAssembled(), 1);
    // Its place takes no second unit.
    EXPECT_EQ(model.PlacePart("BRG7001", bearing->GetRefShape(), "COPPERHAMMER", message), nullptr);
    // Without the option no tool is drawn.
    m_infor->SetShowToolInAssembly(0);
    ModelPart* second = Drop("BRG7001*2", "COPPERHAMMER", message);
    ASSERT_NE(second, nullptr) << message;
    model.SetMovingObject(second);
    ASSERT_EQ(model.StepAssemblyMove(), 1);
    EXPECT_FALSE(m_doc->GetContext()->IsDisplayed(hammer));
    // The option turned off in the options while the hammer is drawn: the hammer goes at once,
    // and stays out of the way of the student's clicks.
    m_infor->SetShowToolInAssembly(1);
    ASSERT_EQ(model.StepAssemblyMove(), 1);
    ASSERT_TRUE(m_doc->GetContext()->IsDisplayed(hammer));
    m_infor->SetShowToolInAssembly(0);
    ASSERT_EQ(model.StepAssemblyMove(), 1);
    EXPECT_FALSE(m_doc->GetContext()->IsDisplayed(hammer));
    m_infor->SetShowToolInAssembly(1);
    // One more tick with the hammer on, then off again, so that the rest of the movement and its
    // ending run with the option off and must not leave the hammer behind.
    ASSERT_EQ(model.StepAssemblyMove(), 1);
    m_infor->SetShowToolInAssembly(0);
    while (model.StepAssemblyMove()) {}
    model.SetMovingObject(nullptr);
    EXPECT_EQ(second->IsAssembled(), 1);
    EXPECT_FALSE(m_doc->GetContext()->IsDisplayed(hammer));
}

TEST_F(ScrewWork, TheStepAnimationPlaysAndStepsInBothModes) {
    AssemblyModel& model = Model();
    m_infor->SetDemoMode(1);
    const auto& steps = model.GetSteps();
    model.ResetToDisassembled();
    int ticks = 0, expected = 0;
    // A step of F frames has F + 1 pictures, 0 to F. Two steps of 10 and 5 frames would make 17.
    for (const auto& s : steps) expected += s->GetFrameCount() + 1;
    while (model.StepAnimation(AssemblyModel::kPlay)) ++ticks;
    // The loop leaves out the final call, which returns 0, hence the one added: 17 pictures take
    // 17 calls.
    EXPECT_EQ(ticks + 1, expected);
    Lines told;
    for (const auto& s : steps) told.push_back("tip:" + s->GetText());
    Lines lines = m_sink.Take();
    EXPECT_EQ(lines, told);
    EXPECT_EQ(lines.front(), "tip:Step 1: lay the base plate");
    EXPECT_EQ(model.GetCurStep(), int(steps.size()) - 1);
    EXPECT_EQ(model.GetCurStepFrame(), steps.back()->GetFrameCount());
    for (const auto& p : model.GetParts()) EXPECT_EQ(p->IsAnimShown(), 1) << p->GetId();
    // At the last frame nothing is left to go to.
    EXPECT_EQ(model.AdvanceAnimation(), 0);
    EXPECT_EQ(model.StepAnimation(AssemblyModel::kStepForward), 0);
    EXPECT_EQ(model.GetCurStepFrame(), steps.back()->GetFrameCount());
    EXPECT_EQ(model.StepAnimation(AssemblyModel::kStepBack), 1);
    EXPECT_EQ(model.GetCurStepFrame(), steps.back()->GetFrameCount() - 1);
    EXPECT_EQ(model.StepAnimation(12345), 1);  // another mode draws nothing
    EXPECT_EQ(model.StepAnimation(AssemblyModel::kPause), 0);
    m_sink.Take();
    // Back to the start one frame at a time, undoing each step.
    int back = 0;
    while (model.RewindAnimation()) ++back;
    EXPECT_EQ(model.GetCurStep(), 0);
    EXPECT_EQ(model.GetCurStepFrame(), 0);
    // The step counts cancel and leave expected - 2: one picture was already taken back by
    // kStepBack, and the first needs no call. With 17 pictures that is 15, so a change of step
    // costs no extra call.
    EXPECT_EQ(back, expected - int(steps.size()) - 1 + int(steps.size()) - 1);
    EXPECT_EQ(model.StepAnimation(AssemblyModel::kStepBack), 0);

    // Disassembly runs the steps backwards from the assembled model.
    m_infor->SetDisassemblyMode(1);
    model.ResetToAssembled();
    EXPECT_EQ(model.GetCurStep(), int(steps.size()) - 1);
    ticks = 0;
    while (model.StepAnimation(AssemblyModel::kPlay)) ++ticks;
    EXPECT_EQ(ticks + 1, expected);
    EXPECT_EQ(model.GetCurStep(), 0);
    EXPECT_EQ(model.GetCurStepFrame(), 0);
    for (const auto& p : model.GetParts()) EXPECT_EQ(p->IsAnimShown(), 0) << p->GetId();
    // Forward follows the mode: in disassembly it runs towards frame 0 of the first step, which is
    // the end here, while rewinding counts up to frame 1.
    EXPECT_EQ(model.AdvanceAnimation(), 0);
    EXPECT_EQ(model.StepAnimation(AssemblyModel::kStepForward), 0);
    EXPECT_EQ(model.RewindAnimation(), 1);
    EXPECT_EQ(model.GetCurStepFrame(), 1);

    // Without steps the animation stands on no frame and stops at once.
    model.ClearSteps();
    model.ResetToAssembled();
    EXPECT_EQ(model.GetCurStep(), -1);
    EXPECT_EQ(model.GetCurStepFrame(), 0);
    EXPECT_EQ(model.StepAnimation(AssemblyModel::kPlay), 0);
    EXPECT_EQ(model.AdvanceAnimation(), 0);
    EXPECT_EQ(model.RewindAnimation(), 0);
    EXPECT_EQ(model.ShowStepFrame(0, 0), 0);
}

TEST_F(ScrewWork, TheExerciseComesBackFromAStoppedDemonstrationWithItsPartsInPlaceAndNoTool) {
    AssemblyModel& model = Model();
    const opencascade::handle<AIS_InteractiveContext>& context = m_doc->GetContext();
    ModelPart* housing = Part("BK12HOUSING");
    Place("BK12HOUSING");
    m_infor->SetDemoMode(1);
    model.ShowAnimationParts();
    model.ResetToDisassembled();
    const opencascade::handle<AIS_Shape> key = model.FindTool("HEXKEY4")->GetShape();
    // Stopped inside the housing's step, then while the key turns a screw.
    const std::function<bool()> stops[] = {[&] { return housing->GetModelShape()->LocalTransformation().Form() != gp_Identity; },
                                           [&] { return !key.IsNull() && context->IsDisplayed(key); }};
    for (const auto& stopped : stops) {
        int ticks = 0;
        // The stop is asked before each step, so a state already reached costs no tick; the limit
        // of 1000 ends the loop if it never comes, and the check below then fails.
        while (!stopped() && model.StepAnimation(AssemblyModel::kPlay) && ++ticks < 1000) {}
        ASSERT_TRUE(stopped());
        m_infor->SetDemoMode(0);
        // Brings back what the exercise shows: the housing returns to its place, the plate laid by
        // the demonstration goes, and so does its tool.
        model.RefreshShownParts();
        EXPECT_EQ(housing->GetModelShape()->LocalTransformation().Form(), gp_Identity);
        EXPECT_TRUE(context->IsDisplayed(housing->GetModelShape()));
        EXPECT_FALSE(context->IsDisplayed(Part("BASEPLATE")->GetModelShape()));
        EXPECT_TRUE(key.IsNull() || !context->IsDisplayed(key));
        // Back into the demonstration without a reset, so the steps run on from the stop to the
        // next one.
        m_infor->SetDemoMode(1);
        model.ShowAnimationParts();
    }
}

TEST_F(ScrewWork, ShowingTipsKeywordsAndProgress) {
    AssemblyModel& model = Model();
    ModelPart* screw = Part("ISO4762_M5X16*7");
    ASSERT_EQ(model.ShowPart(screw, 1, 0), 1);
    EXPECT_TRUE(m_doc->GetContext()->IsDisplayed(screw->GetModelShape()));
    std::string tip;
    // Name, an empty line, then the tip; an outline is no model shape and gives an empty text.
    EXPECT_EQ(model.GetPartTipText(tip, screw->GetModelShape()), "Motor screw (1)\n\nM5x16 screw of the motor flange");
    EXPECT_EQ(model.GetPartTipText(tip, Part("BASEPLATE")->GetRefShape()), "");
    EXPECT_EQ(model.ShowByKeyword("PART", 0), 1);
    EXPECT_EQ(model.IsNoPartShown(), 1);
    EXPECT_FALSE(m_doc->GetContext()->IsDisplayed(screw->GetModelShape()));
    // A part's id brings the hidden screw up even with 0, whereas for PART 0 hides the parts and 1
    // shows them.
    EXPECT_EQ(model.ShowByKeyword("ISO4762_M5X16*7", 0), 1);
    EXPECT_EQ(screw->IsShown(), 1);
    EXPECT_EQ(model.ShowByKeyword("PART", 1), 1);
    EXPECT_EQ(model.AreAllPartsShown(), 1);

    // The progress text read back, with an unknown part and component told in message boxes.
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* old = kt::SetMessageBoxSink(&boxes);
    Place("BK12HOUSING");
    std::ostringstream out;
    model.WriteProgress(out);
    model.ResetToDisassembled();
    model.SetCurComponent(nullptr);
    std::string text = out.str();
    // "ID=BASEPLATE" is 12 characters long; the new id makes one unknown part, and the rest of the
    // progress must still be read.
    text.replace(text.find("ID=BASEPLATE"), 12, "ID=NOSUCH");
    const std::string path = m_bin + "/progress.ini";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when it is read back.
    std::ofstream(path) << text;
    CIniFile progress(path);
    ASSERT_TRUE(progress.ReadFile());
    m_sink.Take();
    model.ReadProgress(progress);
    kt::SetMessageBoxSink(old);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "TIP49(NOSUCH)");
    EXPECT_EQ(Part("BK12HOUSING")->IsAssembled(), 1);
    EXPECT_EQ(model.GetCurComponent(), Unit("BK12UNIT"));
    const Lines lines = m_sink.Take();
    ASSERT_FALSE(lines.empty());
    // The lists are emptied before elements go back into them; otherwise they would pile up.
    // BRG7001 returns twice, as both bearings are still free.
    EXPECT_EQ(lines.front(), "reset");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "return:BRG7001"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "mark:BK12HOUSING+"), 1);
}

TEST_F(ScrewWork, DetectionSeesOnlyTheOfferedTargets) {
    AssemblyModel& model = Model();
    m_infor->SetInitOptions(1, 0);
    const opencascade::handle<V3d_View> view = m_doc->GetViewer()->CreateView();
    const opencascade::handle<Xw_Window> window =
        new Xw_Window(m_doc->GetViewer()->Driver()->GetDisplayConnection(), "targets", 0, 0, 200, 200);
    view->SetWindow(window);
    view->SetProj(V3d_Zpos);
    model.OfferTargets("BASEPLATE");
    EXPECT_EQ(Part("BASEPLATE")->IsTargetShown(), 1);
    EXPECT_EQ(Part("BK12HOUSING")->IsTargetShown(), 0);
    // FitAll needs something displayed, so the targets are shown for the fitting only and then
    // hidden; the detection has to bring them up by itself.
    model.ShowTargets(1);
    view->FitAll(0.01, Standard_False);
    model.ShowTargets(0);
    view->Redraw();
    EXPECT_EQ(model.DetectTarget(100, 100, view), Part("BASEPLATE")->GetRefShape());
    EXPECT_FALSE(m_doc->GetContext()->IsDisplayed(Part("BASEPLATE")->GetRefShape()));  // hidden again
    EXPECT_TRUE(model.DetectTarget(1, 1, view).IsNull());
    // Another element offers other targets: the plate's outline is no longer seen.
    model.OfferTargets("NOSUCH");
    EXPECT_TRUE(model.DetectTarget(100, 100, view).IsNull());
    EXPECT_TRUE(model.DetectTarget(100, 100, {}).IsNull());
    view->Remove();
}

TEST_F(ScrewWork, WithoutASinkTheMessagesAreDropped) {
    SetAssemblyMessageSink(nullptr);
    EXPECT_EQ(Model().RemovePickedPart(Part("BK12HOUSING"), "HEXKEY4"), nullptr);
    m_infor->SetAnimInAssembly(1);
    // Six frames and the two extra ticks that Run() counts.
    EXPECT_EQ(Place("BK12HOUSING"), 8);
    EXPECT_EQ(Part("BK12HOUSING")->IsAssembled(), 1);
    SetAssemblyMessageSink(&m_sink);
}

}  // namespace
