// The open sequence on the fixture lab: what each reader creates from its file, the messages of a
// table of broken files, STEP files read once, and clearing.
#include "LabFixture.h"

#include "assembly/AssemblyModel.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
#include "assembly/LibraryRef.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"
#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <filesystem>

namespace {

using namespace KAM;
using Names = std::vector<std::string>;

// Keeps the order and the duplicates of the list, so comparing its result with a Names literal
// checks both the members and their order. The items are dereferenced without a check, so the list
// must not hold null pointers.
template <typename T>
Names IdsOf(const std::vector<T*>& items) {
    Names ids;
    for (const T* item : items) ids.push_back(item->GetId());
    return ids;
}

// Googletest builds a new fixture object for each test, so every test starts with a model that has
// loaded nothing. Within a test the order is WriteLab, then Open, because opening reads the files
// that WriteLab puts on disk; messages collect in m_sink until a test clears them.
class Loading : public LabFixture {
protected:
    AssemblyModel m_model;
};

TEST_F(Loading, TheFixtureLoadsAsItsFilesSay) {
    WriteLab();
    // The counter is global and keeps running, so only differences are compared. The expected rise
    // of 5 is the three references R_BASE, R_UNIT and R_BOLT plus the two tool models; a read of a
    // part's geometry during opening would raise it further.
    const int reads = StepReadCount();
    Open(m_model);
    EXPECT_EQ(m_sink.lines, Names{});
    // Reference shapes are read with their entries and the tools' geometry with the tools; the
    // parts' geometry waits until a part is shown.
    EXPECT_EQ(StepReadCount() - reads, 3 + 2);

    ASSERT_EQ(m_model.GetToolModels().size(), 2u);
    const ToolModel& wm = *m_model.GetToolModels()[0];
    EXPECT_EQ(wm.GetColor(), 0x1E140Au);
    EXPECT_EQ(wm.GetMaterial(), 8);
    ASSERT_EQ(wm.GetWorkPosCount(), 2);
    // The order of the two moves matters: the origin goes up to (0, 0, 5), and a quarter turn
    // about X takes that to (0, -5, 0). With the turn first the origin would stay where it is and
    // end at (0, 0, 5).
    EXPECT_TRUE(Moved(wm.GetWorkPositions()[0], 0, 0, 0).IsEqual(gp_Pnt(0, -5, 0), 1e-9));  // up by 5, then about X
    EXPECT_TRUE(Moved(wm.GetWorkPositions()[1], 0, 0, 0).IsEqual(gp_Pnt(1, 0, 0), 1e-9));
    ASSERT_EQ(m_model.GetTools().size(), 2u);
    const ToolObject& w10 = *m_model.FindTool("w10");
    EXPECT_EQ(w10.GetType(), ToolObject::kWrench);
    EXPECT_EQ(w10.GetName(), "Wrench");
    EXPECT_EQ(w10.GetTip(), "Open-end wrench");
    EXPECT_TRUE(Moved(w10.GetTrsf(), 1, 0, 0).IsEqual(gp_Pnt(2, 0, 0), 1e-9));
    EXPECT_FALSE(w10.GetShape().IsNull());
    EXPECT_EQ(m_model.FindTool("HM", true)->GetType(), ToolObject::kHammer);
    EXPECT_EQ(m_model.FindTool("CU")->GetTip(), "");  // an empty tool tip stays empty
    // Both finders ignore letter case, and they search different fields: one the name, the other
    // the id. Equal pointers show that they reach the same object.
    EXPECT_EQ(m_model.FindToolByName("HAMMER"), m_model.FindTool("cu"));

    // Library entries in the order of the library file's classes.
    Names ids;
    for (const auto& p : m_model.GetLibParts()) ids.push_back(p->GetId());
    EXPECT_EQ(ids, (Names{"BASE", "PIN", "BOLT", "NUT"}));
    const LibraryPart& base = *m_model.FindLibraryPart("base");
    EXPECT_EQ(base.GetName(), "Base");
    EXPECT_EQ(base.GetTip(), "Base");  // an empty tip becomes the name
    EXPECT_EQ(base.GetColor(), 0x030201u);
    EXPECT_EQ(base.GetMaterial(), 5);
    EXPECT_TRUE(Moved(base.GetTrsf(), 0, 0, 0).IsEqual(gp_Pnt(0, 0, 10), 1e-9));
    // The origin alone would show only the shift. The second point shows the turn as well: (1, 0,
    // 0) goes to (0, 1, 0) by a quarter turn about Z and is lifted by 10.
    EXPECT_TRUE(Moved(base.GetTrsf(), 1, 0, 0).IsEqual(gp_Pnt(0, 1, 10), 1e-9));
    EXPECT_TRUE(base.GetShape().IsNull());
    const LibraryPart& nut = *m_model.FindLibraryPart("NUT");  // a common item found by its ID
    EXPECT_EQ(nut.GetName(), "Nut");
    EXPECT_EQ(nut.GetTip(), "Hex nut");
    EXPECT_EQ(nut.GetColor(), 0x060504u);
    EXPECT_EQ(nut.GetFile(), Path("comm/nuts/nut.stp"));
    EXPECT_EQ(m_model.FindLibraryPart("bolt")->GetFile(), Path("stdandard/screws/bolt.stp"));
    ids.clear();
    for (const auto& r : m_model.GetLibRefs()) ids.push_back(r->GetId());
    EXPECT_EQ(ids, (Names{"R_BASE", "R_UNIT", "R_BOLT"}));
    EXPECT_FALSE(m_model.FindLibraryRef("r_bolt")->GetShape().IsNull());

    // Parts: names by default from the library part, with the instance suffix.
    ASSERT_EQ(m_model.GetParts().size(), 5u);
    const ModelPart& bolt1 = *m_model.FindPart("BOLT*1");
    const ModelPart& bolt2 = *m_model.FindPart("bolt*2");
    // The default name is the library name, an underscore and the id from its star on: Bolt, _ and
    // *1. A part with a name of its own, such as BOLT*2, gets no suffix.
    EXPECT_EQ(bolt1.GetName(), "Bolt_*1");
    EXPECT_EQ(bolt2.GetName(), "Second bolt");
    EXPECT_EQ(bolt1.GetColor(), 0u);
    EXPECT_EQ(bolt2.GetColor(), 0x0000C8u);
    EXPECT_EQ(bolt2.GetMaterial(), 3);
    // With true the id is compared with that of the library part instead of the part's own. Both
    // bolts come from BOLT, and the first in part order is returned.
    EXPECT_EQ(m_model.FindPart("BOLT", true), &bolt1);
    ASSERT_EQ(bolt1.GetUseTools().size(), 2u);
    EXPECT_EQ(bolt1.GetUseTools()[0].m_pTool, &w10);
    EXPECT_EQ(bolt1.GetUseTools()[0].m_position, 2);  // "@", one character, the number
    EXPECT_EQ(bolt1.GetUseTools()[1].m_position, 1);
    const ModelPart& basePart = *m_model.FindPart("BASE");
    // A shift of 10 along X followed by a quarter turn about Z brings the origin to (0, 10, 0); in
    // the opposite order it would end at (10, 0, 0). The reference outline has its own transform,
    // which is checked separately on the next line.
    EXPECT_TRUE(Moved(basePart.GetModelTrsf(), 0, 0, 0).IsEqual(gp_Pnt(0, 10, 0), 1e-9));
    EXPECT_TRUE(Moved(basePart.GetRefTrsf(), 0, 0, 0).IsEqual(gp_Pnt(10, 0, 0), 1e-9));
    EXPECT_EQ(basePart.GetExplodeVector()[2], -50);
    // The two dependency lists are kept apart, and each keeps the order in which its ids are
    // written, so BOLT*1 stands before BASE here.
    EXPECT_EQ(IdsOf(bolt2.GetDependencies()), (Names{"BOLT*1", "BASE"}));
    EXPECT_EQ(IdsOf(bolt2.GetRefDependencies()), (Names{"BASE"}));
    // Every part with a reference has its outline built; the rest have none.
    for (const auto& p : m_model.GetParts()) EXPECT_EQ(p->GetRefShape().IsNull(), p->GetLibRef() == nullptr) << p->GetId();

    // The component takes its parts case-insensitively; its id list resolves exactly.
    ASSERT_EQ(m_model.GetComponents().size(), 1u);
    const Component& unit = *m_model.GetComponents()[0];
    EXPECT_EQ(unit.GetName(), "Unit");
    EXPECT_EQ(unit.GetTip(), "The unit");
    EXPECT_EQ(IdsOf(unit.GetParts()), (Names{"NUT", "PIN"}));
    EXPECT_EQ(m_model.FindPart("NUT")->GetComponent(), &unit);
    EXPECT_EQ(bolt1.GetComponent(), nullptr);
    EXPECT_EQ(IdsOf(unit.GetDependencies()), (Names{"BASE", "BOLT*1"}));
    EXPECT_EQ(unit.GetExplodeVector()[2], 100);
    EXPECT_FALSE(unit.GetRefShape().IsNull());

    // Steps: the general frame count, an own count out of range falls back to it.
    ASSERT_EQ(m_model.GetSteps().size(), 3u);
    const AssemblyStep& second = *m_model.GetSteps()[1];
    EXPECT_EQ(m_model.GetSteps()[0]->GetFrameCount(), 8);
    EXPECT_EQ(second.GetFrameCount(), 8);
    EXPECT_EQ(m_model.GetSteps()[2]->GetFrameCount(), 12);
    // GetObjects holds what the step moves, with the component as one object, while GetShowParts
    // below holds single parts, so UNIT appears there as NUT and PIN in its place before BOLT*1.
    EXPECT_EQ(IdsOf(second.GetObjects()), (Names{"UNIT", "BOLT*1"}));  // a moved component is not expanded
    EXPECT_EQ(IdsOf(second.GetShowParts()), (Names{"NUT", "PIN", "BOLT*1"}));
    EXPECT_EQ(IdsOf(m_model.GetSteps()[2]->GetHideParts()), (Names{"NUT", "PIN"}));
    EXPECT_EQ(m_model.GetSteps()[0]->GetText(), "Step 1 ");
    EXPECT_EQ(second.GetText(), "Put the unit on");
}

// One model is opened again for each broken lab without a ClearAll in between, so the counts also
// prove that an open drops what the previous one loaded. Each row states the messages in order and
// how many objects survive, which shows how far a failure spreads.
TEST_F(Loading, BrokenFilesGiveTheirMessages) {
    struct Case {
        const char* what;
        // An edit names a file, the text to find and its replacement. With both texts empty the
        // file itself is missing from the lab.
        std::vector<Edit> edits;
        Names keys;
        size_t parts, components, steps, tools;
    };
    const std::string library = "lab/library.ini", model = "lab/model.ini", steps = "lab/step.ini", tools = "tools/tools.ini";
    // Without parts, the component and the step loaders fail on their first id.
    const Names noParts = {"error:TIP36", "error:TIP41"};
    // Takes the first list by value and appends to that copy, so noParts can be shared by many
    // rows. The row's own messages come first because the parts are loaded before the components
    // and the steps.
    auto then = [](Names first, const Names& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // The numbers are parts, components, steps and tools. A list is kept whole or not at all: one
    // bad part leaves 0 parts, and then the component and the steps fail too, while the tools stay
    // at 2. A bad step costs only the steps. BADENTRY alone drops nothing, as the row with the
    // turn about no direction shows with 5, 1, 3, 2. In W10@2 the 2 is taken as the skipped
    // character, so no number is left and the position is refused just like 3 of 2.
    const Case cases[] = {
        {"own part without FILE", {{library, "FILE=pin.stp", "FILE="}}, then({"error:TIP31", "tip:TIP43"}, noParts), 0, 0, 0, 2},
        {"missing STEP file of a standard part",
         {{"stdandard/screws/bolt.stp", "", ""}},
         then({"error:TIP31", "tip:TIP43"}, noParts), 0, 0, 0, 2},
        {"missing STEP file of a reference", {{"lab/ref_unit.stp", "", ""}}, {"error:TIP34", "error:TIP37", "error:TIP41"}, 5, 0, 0, 2},
        {"unknown library id", {{model, "ID=NUT", "ID=NOSUCH"}}, then({"tip:TIP43"}, noParts), 0, 0, 0, 2},
        {"unknown reference", {{model, "REF=R_BASE", "REF=R_NONE"}}, then({"tip:TIP44"}, noParts), 0, 0, 0, 2},
        {"part section without ID", {{model, "NUMMODEL=5", "NUMMODEL=6"}}, then({"tip:TIP42"}, noParts), 0, 0, 0, 2},
        {"unknown tool", {{model, "TOOL=W10\n", "TOOL=W11\n"}}, then({"tip:TIP45"}, noParts), 0, 0, 0, 2},
        {"position 0", {{model, "W10@x2", "W10@2"}}, then({"tip:TIP46"}, noParts), 0, 0, 0, 2},
        {"position 3 of 2", {{model, "W10@x2", "W10@x3"}}, then({"tip:TIP46"}, noParts), 0, 0, 0, 2},
        {"dependency in other letters", {{model, "DEPENDENCY=BOLT*2", "DEPENDENCY=bolt*2"}}, then({"tip:TIP47"}, noParts), 0, 0, 0, 2},
        {"reference dependency on nothing", {{model, "REFDEPENDENCY=BASE", "REFDEPENDENCY=BASE X"}}, then({"tip:TIP38"}, noParts),
         0, 0, 0, 2},
        {"a part in two components",
         {{model, "COMPONENTNUM=1", "COMPONENTNUM=2"}, {model, "[COMP1]", "[COMP2]\nID=OTHER\nPARTNUM=1\nPART1=PIN\n[COMP1]"}},
         {"error:TIP38", "error:TIP41"}, 5, 0, 0, 2},
        {"component part not in the model", {{model, "PART2=PIN", "PART2=PEG"}}, {"error:TIP36", "error:TIP41"}, 5, 0, 0, 2},
        {"component dependency on nothing", {{model, "DEPENDENCY=BASE BOLT*1", "DEPENDENCY=BASE BOLT"}},
         {"error:TIP39", "error:TIP41"}, 5, 0, 0, 2},
        {"general FRAMENUM 0", {{steps, "FRAMENUM=8", "FRAMENUM=0"}}, {"tip:TIP40"}, 5, 1, 0, 2},
        {"general FRAMENUM 101", {{steps, "FRAMENUM=8", "FRAMENUM=101"}}, {"tip:TIP40"}, 5, 1, 0, 2},
        {"general FRAMENUM text", {{steps, "FRAMENUM=8", "FRAMENUM=many"}}, {"tip:TIP40"}, 5, 1, 0, 2},
        {"unknown id in the last step", {{steps, "PARTS=BOLT*2", "PARTS=BOLT*3"}}, {"error:TIP41"}, 5, 1, 0, 2},
        {"step id in other letters", {{steps, "SHOW=BASE", "SHOW=base"}}, {"error:TIP41"}, 5, 1, 0, 2},
        {"no model file", {{model, "", ""}}, {"tip:TIP5", "tip:TIP5", "error:TIP41"}, 0, 0, 0, 2},
        {"no step file", {{steps, "", ""}}, {"tip:TIP6"}, 5, 1, 0, 2},
        {"tool model without its STEP file",
         {{"tools/hammer/hammer.stp", "", ""}},
         then({"error:TIP31", "tip:TIP32", "tip:TIP45"}, noParts), 0, 0, 0, 0},
        {"tool naming no tool model", {{tools, "MODELID=WM", "MODELID=XX"}}, then({"tip:TIP32", "tip:TIP45"}, noParts), 0, 0, 0, 0},
        {"unknown tool type",
         {{library, "NAME=TOOL\nNUM=2", "NAME=TOOL\nNUM=3"}, {library, "[CLASS6]", "[TOOL3]\nTYPE=SCREWDRIVER\n[CLASS6]"}},
         {"error:BADTOOLTYPE"}, 5, 1, 3, 2},
        {"too many work positions", {{tools, "WORKPOSNUM=2", "WORKPOSNUM=100000000"}},
         then({"error:BADENTRY", "tip:TIP46"}, noParts), 0, 0, 0, 2},
        {"turn about no direction", {{model, "MODELTRANS2=ROT 0 0 0 0 0 1 90", "MODELTRANS2=ROT 0 0 0 0 0 0 90"}},
         {"error:BADENTRY"}, 5, 1, 3, 2},
        {"short explode vector and colour",
         {{model, "MODELEXPLOSE1=0 0 -50", "MODELEXPLOSE1=0 0"}, {model, "COLOR=200 0 0", "COLOR=200 0"}},
         {"error:BADENTRY", "error:BADENTRY"}, 5, 1, 3, 2},
        {"library index missing", {{"stdandard/stdandard.ini", "", ""}}, then({"tip:TIP43"}, noParts), 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink only grows, so without this the messages of the previous row would be compared
        // again.
        m_sink.lines.clear();
        WriteLab(c.edits);
        Open(m_model);
        // Keys cuts each line down to its level and message key, such as error:TIP31; the
        // arguments are checked in the next test.
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(m_model.GetParts().size(), c.parts);
        EXPECT_EQ(m_model.GetComponents().size(), c.components);
        EXPECT_EQ(m_model.GetSteps().size(), c.steps);
        EXPECT_EQ(m_model.GetTools().size(), c.tools);
        // A failed component load leaves no part linked to a deleted component.
        if (c.components == 0) {
            for (const auto& p : m_model.GetParts()) EXPECT_EQ(p->GetComponent(), nullptr) << p->GetId();
        }
    }
}

TEST_F(Loading, MessagesCarryTheirArguments) {
    // The expected lines are complete, with level, key, arguments and line end. A placeholder that
    // the caller gives no argument for stays in the text as %s, while an empty argument leaves
    // nothing between the commas. In the row with two components COMP2 stands before COMP1 in the
    // file, yet the message says that Pin is already in Unit: sections are taken by number, not by
    // their place in the file.
    const struct {
        std::vector<Edit> edits;
        std::string line;
    } cases[] = {
        {{{"lab/library.ini", "FILE=pin.stp", "FILE="}}, "error:TIP31(,%s,%s) \n"},
        {{{"lab/model.ini", "W10@x2", "W10@x3"}}, "tip:TIP46(W10,BOLT*1,%s) \n"},
        {{{"lab/model.ini", "DEPENDENCY=BOLT*2", "DEPENDENCY=bolt*2"}}, "tip:TIP47(bolt*2,NUT,%s) \n"},
        {{{"lab/model.ini", "REFDEPENDENCY=BASE", "REFDEPENDENCY=X"}}, "tip:TIP38(X,BOLT*2,REFDEPENDENCY) \n"},
        {{{"lab/model.ini", "COMPONENTNUM=1", "COMPONENTNUM=2"}, {"lab/model.ini", "[COMP1]", "[COMP2]\nID=OTHER\nPARTNUM=1\nPART1=PIN\n[COMP1]"}},
         "error:TIP38(Pin,Unit,) \n"},
        {{{"lab/model.ini", "NUMMODEL=5", "NUMMODEL=6"}}, "tip:TIP42(MODEL6,lab,%s) \n"},
        {{{"lab/step.ini", "PARTS=BOLT*2", "PARTS=BOLT*3"}}, "error:TIP41(BOLT*3,STEP3,%s) \n"},
        {{{"lab/model.ini", "REFTRANS1=TRANS 10 0 0", "REFTRANS1=TRANS 10 0"}},
         "error:BADENTRY(" + Path("lab/model.ini") + ",MODEL1,REFTRANS1) \n"},
        // The model file's unreadable text is used as stored by the part loader.
        {{{"lab/model.ini", "", ""}}, "tip:TIP5(%s,%s,%s)\\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        m_sink.lines.clear();
        WriteLab(c.edits);
        Open(m_model);
        // Must be fatal, since the next line indexes the first message and an empty vector has
        // none.
        ASSERT_FALSE(m_sink.lines.empty());
        // Only the first message is compared, because a failed part list is followed by the
        // messages of the component and step loaders.
        EXPECT_EQ(m_sink.lines[0], c.line);
    }
}

TEST_F(Loading, EachStepFileIsReadOnceAndAFailedReadIsTriedAgain) {
    WriteLab();
    Open(m_model);
    ModelPart& bolt1 = *m_model.FindPart("BOLT*1");
    ModelPart& bolt2 = *m_model.FindPart("BOLT*2");
    // Taken after Open, so the five reads of the opening do not count.
    int reads = StepReadCount();
    ASSERT_EQ(bolt1.BuildModelShape(), 1);
    ASSERT_EQ(bolt2.BuildModelShape(), 1);
    // The first build reads the file and leaves the geometry in the library part, where the second
    // build finds it.
    EXPECT_EQ(StepReadCount() - reads, 1);  // two parts of one library part
    // Each part has its own copy of the geometry, placed by its own transform.
    EXPECT_NE(bolt1.GetModelShape(), bolt2.GetModelShape());

    ModelPart& pin = *m_model.FindPart("PIN");
    const std::string file = Path("lab/pin.stp");
    // Renamed rather than deleted, so that the same file can come back for the second attempt.
    std::filesystem::rename(file, file + ".away");
    reads = StepReadCount();
    EXPECT_EQ(pin.BuildModelShape(), 0);
    EXPECT_EQ(m_sink.lines, (Names{"error:ERR1-ModelPart(Pin," + file + ")"}));
    // A failed read must store nothing in the library part. Anything left there would be taken for
    // the geometry, and the next build would not go back to the file.
    EXPECT_TRUE(pin.GetLibPart()->GetShape().IsNull());
    std::filesystem::rename(file + ".away", file);
    EXPECT_EQ(pin.BuildModelShape(), 1);
    // The failed attempt counts as a read too: one for the missing file and one for the file put
    // back.
    EXPECT_EQ(StepReadCount() - reads, 2);

    // An unreadable reference and tool file name the file and the item in their own order.
    std::filesystem::remove(file);
    m_sink.lines.clear();
    LibraryRef* refBase = m_model.FindLibraryRef("R_BASE");
    // Opening has already stored this shape, so it is emptied to force a read from the file, which
    // is removed next. The outline of the part is dropped below for the same reason, and the tool
    // model's shape after it.
    refBase->SetShape(TopoDS_Shape());
    std::filesystem::remove(refBase->GetFile());
    ModelPart& base = *m_model.FindPart("BASE");
    base.SetRefShape({});
    EXPECT_EQ(base.BuildRefShape(), 0);
    ToolObject& hammer = *m_model.FindTool("CU");
    hammer.GetModel()->SetShape(TopoDS_Shape());
    std::filesystem::remove(hammer.GetModel()->GetFile());
    EXPECT_EQ(hammer.BuildShape(), 0);
    EXPECT_EQ(m_sink.lines, (Names{"error:ERR1-AssemblyObject(" + refBase->GetFile() + ",Base)",
                                   "error:ERR1-ToolObject(Hammer," + hammer.GetModel()->GetFile() + ")"}));
}

TEST_F(Loading, ClearAllDeletesEverythingAndResetsTheWork) {
    WriteLab();
    Open(m_model);
    // In the middle of a movement of a component.
    Component* unit = m_model.GetComponents()[0].get();
    // Each of these values differs from its state after a reset, so the checks below can tell a
    // real reset from a value that was never set.
    m_model.SetMovingObject(unit);
    m_model.SetCurComponent(unit);
    m_model.SetComplete(1);
    m_model.SetMoveFrame(7);
    m_model.SetCurStep(2);
    m_model.SetCurStepFrame(3);
    m_model.ClearAll();
    EXPECT_TRUE(m_model.GetParts().empty());
    EXPECT_TRUE(m_model.GetComponents().empty());
    EXPECT_TRUE(m_model.GetSteps().empty());
    EXPECT_TRUE(m_model.GetLibParts().empty());
    EXPECT_TRUE(m_model.GetLibRefs().empty());
    EXPECT_TRUE(m_model.GetTools().empty());
    EXPECT_TRUE(m_model.GetToolModels().empty());
    // This and the current component are plain pointers into the deleted lists; if they were kept,
    // the next query would follow a dangling pointer.
    EXPECT_EQ(m_model.GetMovingObject(), nullptr);
    EXPECT_EQ(m_model.GetCurComponent(), nullptr);
    EXPECT_EQ(m_model.IsComplete(), 0);
    EXPECT_EQ(m_model.GetMoveFrame(), 0);
    EXPECT_EQ(m_model.GetCurStep(), 0);
    EXPECT_EQ(m_model.GetCurStepFrame(), 0);
    // Opened again, the model holds one of everything, as the first time.
    Open(m_model);
    EXPECT_EQ(m_model.GetParts().size(), 5u);
    EXPECT_EQ(m_model.GetLibParts().size(), 4u);
    EXPECT_EQ(m_sink.lines, Names{});

    // The separate clears take their links along.
    m_model.SetMovingObject(m_model.GetComponents()[0].get());
    m_model.ClearComponents();
    EXPECT_EQ(m_model.GetMovingObject(), nullptr);
    EXPECT_EQ(m_model.FindPart("NUT")->GetComponent(), nullptr);
    EXPECT_EQ(IdsOf(m_model.GetSteps()[1]->GetObjects()), (Names{"BOLT*1"}));
    // A part's use entries point to tools, so they have to go together with the tools.
    m_model.ClearTools();
    EXPECT_TRUE(m_model.FindPart("BOLT*1")->GetUseTools().empty());
}

TEST_F(Loading, TheOlderListFormAndComponentsFromAFolder) {
    WriteLab();
    // One good and one bad entry of each kind: MODEL2 has no FILE, and the file of REF2 does not
    // exist. The bad ones are reported and skipped, and the good ones still load.
    WriteText("old/library.ini", "[GENERAL]\nNUMMODEL=2\nNUMREF=2\n[MODEL1]\nFILE=../lab/base.stp\nID=OLD\nNAME_CN=Jiu\nNAME=Old\n"
                                 "COLOR=9 8 7\n[MODEL2]\nID=NOFILE\n[REF1]\nID=OR\nFILE=../lab/ref_unit.stp\n[REF2]\nID=GONE\nFILE=gone.stp\n");
    // The language is a global shared with other tests. It is put back before the first ASSERT,
    // since a failing ASSERT leaves the test at once and would skip the restoring.
    const int language = g_LanguageIndex;
    // With index 1 the entry is named from NAME and not from NAME_CN, so Old is expected below and
    // not Jiu.
    g_LanguageIndex = 1;
    EXPECT_EQ(m_model.LoadLibraryFrom(Path("old")), 1);
    // A folder without a library file gives 0 but adds no message and keeps what was loaded
    // before, as the counts and the two keys below show.
    EXPECT_EQ(m_model.LoadLibraryFrom(Path("none")), 0);
    g_LanguageIndex = language;
    ASSERT_EQ(m_model.GetLibParts().size(), 1u);
    EXPECT_EQ(m_model.GetLibParts()[0]->GetName(), "Old");
    // COLOR=9 8 7 becomes 0x070809: the first number goes into the lowest byte and the third into
    // the highest of the three.
    EXPECT_EQ(m_model.GetLibParts()[0]->GetColor(), 0x070809u);
    ASSERT_EQ(m_model.GetLibRefs().size(), 1u);
    EXPECT_EQ(Keys(), (Names{"error:TIP31", "error:TIP34"}));

    m_sink.lines.clear();
    m_model.ClearAll();
    Open(m_model);
    // Only the components go. The parts have to stay, because the component read from the folder
    // finds its members by their ids among them.
    m_model.ClearComponents();
    m_infor->SetModelName("lab");
    m_model.LoadComponentsFrom(Path("lab"));
    ASSERT_EQ(m_model.GetComponents().size(), 1u);
    EXPECT_EQ(m_model.GetComponents()[0]->GetName(), "Unit");
    EXPECT_EQ(m_sink.lines, Names{});
}

}  // namespace
