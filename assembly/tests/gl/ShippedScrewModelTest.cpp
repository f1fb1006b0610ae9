// The ball-screw feed unit the build writes into the installation: it opens without a message in
// both languages, names every item, reads each STEP file once, and its tools sit on their screws.
#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
#include "assembly/LibraryRef.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "LabFixture.h"
#include "models3d/StepBrepExchange.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <gp_Pnt.hxx>

#include <filesystem>
#include <set>

namespace {

using namespace KAM;

// Opens the data of the installation under KT_DIST_DIR, not the lab's, while the application
// directory is a temporary one. The language tables, the message sink and the application
// directory are process-wide, which is why TearDown puts them back for the next test.
class ShippedScrewModel : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-assembly-bin-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_bin = pattern;
        SetAppDirectory(m_bin);
        SetAssemblyMessageSink(&m_sink);
    }
    void TearDown() override {
        SetAssemblyMessageSink(nullptr);
        SetAppDirectory({});
        g_LangMain.Reset();
        g_LangLab.Reset();
        std::filesystem::remove_all(m_bin);
    }
    // Both tables are emptied first, so that a key lacking in the second language cannot be
    // answered from the first. A failed ASSERT in a helper ends only the helper; the calling test
    // goes on.
    static void UseLanguage(const char* code) {
        g_LangMain.Reset();
        g_LangLab.Reset();
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + code + "_main.ini");
        g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + code + "_lab.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        ASSERT_TRUE(g_LangLab.ReadFile());
    }
    // Loads in the order of reference: a part points to its tools and its library part, a
    // component lists its parts, so what is pointed to has to be there first. ClearAll lets the
    // same model be opened again.
    static void OpenScrew(CGlobalInfor& infor, AssemblyModel& model) {
        ASSERT_TRUE(infor.LoadModelCatalogue("screw"));
        model.ClearAll();
        model.LoadTools("screw");
        model.LoadLibrary("screw");
        model.LoadModelParts("screw");
        model.LoadComponents("screw");
        model.LoadSteps("screw");
    }
    std::string m_bin;
    RecordingSink m_sink;
};

TEST_F(ShippedScrewModel, OpensSilentlyInBothLanguagesWithEveryItemNamed) {
    for (const char* code : {"cn", "en"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        CGlobalInfor infor(std::string(KT_DIST_DIR) + "/common");
        CAssemblyDoc doc;
        AssemblyModel& model = doc.GetModel();
        const int reads = StepReadCount();
        OpenScrew(infor, model);
        EXPECT_EQ(m_sink.lines, std::vector<std::string>{});
        EXPECT_EQ(model.GetParts().size(), 34u);
        EXPECT_EQ(model.GetComponents().size(), 4u);
        EXPECT_EQ(model.GetSteps().size(), 12u);
        EXPECT_EQ(model.GetTools().size(), 5u);
        // Repeated parts share a library part: the ten M5 screws are ten of the 34 parts but one
        // of the 19.
        EXPECT_EQ(model.GetLibParts().size(), 19u);
        EXPECT_EQ(model.GetLibRefs().size(), 23u);
        // Opening reads the outlines and the tools, each file once.
        std::set<std::string> files;
        // A set, because several outlines or tools may come from one file, and a file may be read
        // only once however often it is used.
        for (const auto& r : model.GetLibRefs()) files.insert(r->GetFile());
        for (const auto& m : model.GetToolModels()) files.insert(m->GetFile());
        EXPECT_EQ(StepReadCount() - reads, int(files.size()));

        std::set<std::string> names;
        for (const auto& p : model.GetParts()) {
            EXPECT_FALSE(p->GetTip().empty()) << p->GetId();
            // The messages and hints identify a part by its name alone, so insert must not meet a
            // name twice, for instance for the two bearings of a pair.
            EXPECT_TRUE(names.insert(p->GetName()).second) << p->GetId() << " " << p->GetName();
            EXPECT_FALSE(p->GetRefShape().IsNull()) << p->GetId();
            ASSERT_EQ(p->BuildModelShape(), 1) << p->GetId();
        }
        // Added to the same set, so a file already read for an outline or a tool is not expected a
        // second time.
        for (const auto& p : model.GetLibParts()) files.insert(p->GetFile());
        EXPECT_EQ(StepReadCount() - reads, int(files.size()));  // every part shown: each file once more
        for (const auto& c : model.GetComponents()) {
            EXPECT_FALSE(c->GetName().empty()) << c->GetId();
            EXPECT_FALSE(c->GetTip().empty()) << c->GetId();
            EXPECT_FALSE(c->GetRefShape().IsNull()) << c->GetId();
        }
        for (size_t k = 0; k < model.GetSteps().size(); ++k)  // the language file names every step
            EXPECT_NE(model.GetSteps()[k]->GetText(), kt::FormatText("Step %d ", {int(k + 1)}));
        for (const auto& t : model.GetTools()) EXPECT_FALSE(t->GetName().empty()) << t->GetId();
        // Checked again because building the shapes could have told something since the opening.
        // The sink is not emptied between the languages, so a message from the first also fails
        // the second.
        EXPECT_EQ(m_sink.lines, std::vector<std::string>{});
    }
}

TEST_F(ShippedScrewModel, MessageTextsTakeTheirArguments) {
    const struct {
        const char *section, *key;
        // How many names or values are filled into the text; a translation that drops or adds a
        // conversion no longer fits its arguments. TIP21, for example, takes two: the item and
        // what it needs first.
        int conversions;
    } texts[] = {
        {"AssemblyDoc", "TIP5", 0},   {"AssemblyDoc", "TIP6", 0},   {"AssemblyDoc", "TIP31", 1}, {"AssemblyDoc", "TIP32", 2},
        {"AssemblyDoc", "TIP33", 1},  {"AssemblyDoc", "TIP34", 1},  {"AssemblyDoc", "TIP35", 1}, {"AssemblyDoc", "TIP36", 2},
        {"AssemblyDoc", "TIP37", 1},  {"AssemblyDoc", "TIP38", 3},  {"AssemblyDoc", "TIP39", 2}, {"AssemblyDoc", "TIP40", 0},
        {"AssemblyDoc", "TIP41", 2},  {"AssemblyDoc", "TIP42", 2},  {"AssemblyDoc", "TIP43", 1}, {"AssemblyDoc", "TIP44", 1},
        {"AssemblyDoc", "TIP45", 2},  {"AssemblyDoc", "TIP46", 2},  {"AssemblyDoc", "TIP47", 2}, {"AssemblyDoc", "BADENTRY", 3},
        {"AssemblyDoc", "BADTOOLTYPE", 2}, {"AssemblyObject", "ERR1", 2}, {"ModelPart", "ERR1", 2}, {"ToolObject", "ERR1", 2},
        // The exercise's texts.
        {"AssemblyDoc", "TIP1", 0},   {"AssemblyDoc", "TIP2", 0},   {"AssemblyDoc", "TIP3", 0},  {"AssemblyDoc", "TIP4", 0},
        {"AssemblyDoc", "TIP9", 1},   {"AssemblyDoc", "TIP10", 1},  {"AssemblyDoc", "TIP11", 1}, {"AssemblyDoc", "TIP12", 2},
        {"AssemblyDoc", "TIP13", 1},  {"AssemblyDoc", "TIP14", 2},  {"AssemblyDoc", "TIP15", 1}, {"AssemblyDoc", "TIP16", 1},
        {"AssemblyDoc", "TIP17", 2},  {"AssemblyDoc", "TIP18", 2},  {"AssemblyDoc", "TIP19", 2}, {"AssemblyDoc", "TIP20", 2},
        {"AssemblyDoc", "TIP21", 2},  {"AssemblyDoc", "TIP22", 1},  {"AssemblyDoc", "TIP23", 1}, {"AssemblyDoc", "TIP24", 3},
        {"AssemblyDoc", "TIP25", 1},  {"AssemblyDoc", "TIP26", 2},  {"AssemblyDoc", "TIP27", 1}, {"AssemblyDoc", "TIP28", 1},
        {"AssemblyDoc", "TIP29", 1},  {"AssemblyDoc", "TIP30", 1},  {"AssemblyDoc", "TIP49", 1}, {"AssemblyDoc", "TIP50", 1},
        {"AssemblyDoc", "TIP52", 2},  {"AssemblyDoc", "TIP53", 2},  {"AssemblyDoc", "TIP54", 0},
    };
    for (const char* code : {"cn", "en"}) {
        UseLanguage(code);
        for (const auto& t : texts) {
            const std::string text = g_LangMain.GetValue(t.section, t.key);
            EXPECT_FALSE(text.empty()) << code << " " << t.section << " " << t.key;
            EXPECT_EQ(kt::CountConversions(text), t.conversions) << code << " " << t.section << " " << t.key;
        }
        // The hint heads are followed directly by the names: they end in a colon that spaces
        // itself (a trailing blank would not survive the reading).
        for (const char* key : {"TIP4", "TIP54"}) {
            const std::string text = g_LangMain.GetValue("AssemblyDoc", key);
            // The full-width colon takes two bytes in code page 936, so the last two bytes are
            // compared; the text must be at least that long.
            EXPECT_EQ(text.substr(text.size() - 2), kt::Utf8ToCp936("：")) << code << " " << key;
        }
    }
    // The hint with components left follows the one that was just finished: none is being built.
    UseLanguage("cn");
    // The expected texts are converted because the source is UTF-8 while the table holds code page
    // 936.
    EXPECT_EQ(g_LangMain.GetValue("AssemblyDoc", "TIP21"), kt::Utf8ToCp936("装配“%s”之前须先装配“%s”"));
    EXPECT_EQ(g_LangMain.GetValue("AssemblyDoc", "TIP3"), kt::Utf8ToCp936("还有部件尚未完成，请继续装配下一个部件。"));
    UseLanguage("en");
    EXPECT_EQ(g_LangMain.GetValue("AssemblyDoc", "TIP21"), kt::Utf8ToCp936("“%s” needs “%s” to be assembled first"));
    EXPECT_EQ(g_LangMain.GetValue("AssemblyDoc", "TIP3"), "Not every component is finished yet: build the next one.");
}

TEST_F(ShippedScrewModel, EveryKeySitsInItsScrewHead) {
    UseLanguage("en");
    CGlobalInfor infor(std::string(KT_DIST_DIR) + "/common");
    AssemblyModel model;
    OpenScrew(infor, model);
    // The tip of the leg that goes into the socket, in the key's own geometry.
    const struct {
        // A leg is found by the tool's model and the position used: position 1 puts the key's
        // origin into the socket, position 2 its other end, for HEXKEY4_MODEL the point (70, 0,
        // 18).
        const char* model;
        int position;
        gp_Pnt tip;
    } legs[] = {
        {"HEXKEY4_MODEL", 1, gp_Pnt(0, 0, 0)},
        {"HEXKEY4_MODEL", 2, gp_Pnt(70, 0, 18)},
        {"HEXKEY5_MODEL", 1, gp_Pnt(0, 0, 0)},
        {"HEXKEY5_MODEL", 2, gp_Pnt(85.5, 0, 22.5)},
    };
    int screws = 0;
    for (const auto& p : model.GetParts()) {
        const UseTool* use = p->GetCurUseTool();
        if (!use || use->m_pTool->GetType() != ToolObject::kAllenKey) continue;
        gp_Trsf screw = p->GetModelTrsf();
        // Multiply appends on the right, so the library part's transformation acts first and the
        // part's place in the model second.
        screw.Multiply(p->GetLibPart()->GetTrsf());  // its head's top, on its axis
        const gp_Pnt head = gp_Pnt(0, 0, 0).Transformed(screw);
        // A vector ignores the translation and only turns, so this is the direction into the
        // screw, of length one as long as the places do not scale.
        const gp_Vec down = gp_Vec(0, 0, -1).Transformed(screw);
        for (const auto& leg : legs) {
            if (leg.model != use->m_pTool->GetModel()->GetId() || leg.position != use->m_position) continue;
            for (int frame : {0, 1, 2}) {
                gp_Trsf pose = screw;
                pose.Multiply(use->ComputeToolTrsf(frame, 10));
                const gp_Vec depth(head, leg.tip.Transformed(pose));
                // With a unit direction the dot product is the depth along the axis and the cross
                // product the distance beside it: a tip at (0, 0, -3) under an upright head at the
                // origin gives 3 and 0.
                EXPECT_GT(depth.Dot(down), 2.0) << p->GetId();
                EXPECT_LT(depth.Dot(down), 3.5) << p->GetId();
                EXPECT_LT(depth.Crossed(down).Magnitude(), 1e-6) << p->GetId();  // on the axis, whatever the turn
            }
            // Counted only when a leg matched; a key with another model or position would pass
            // unchecked and show up as a total below twelve.
            ++screws;
        }
    }
    EXPECT_EQ(screws, 12);  // ten M5 and two M6
}

}  // namespace
