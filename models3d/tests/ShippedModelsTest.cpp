// The models the build writes into the installation: every catalogue lists its parts with texts
// in both languages and files that exist; a small model loads whole; every assembly file claims
// the whole catalogue in an order that can be worked through, and the ball screw is assembled
// and taken apart as a student would.
#include "ModelFixture.h"

#include "models3d/MacViewDoc.h"
#include "models3d/StepBrepExchange.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Runs four checks on the data in these eight folders, from opening a catalogue up to a complete
// exercise. Two tests load catalogues and count STEP reads; two work through assembly structures
// by ticking parts and then choosing connector kinds. The exercise tests give the document a
// CountingBar, fill it once the assembly is loaded and compare it with the document as the work
// goes on. Each test picks a language before it loads a document, and StepReadCount is used only
// through differences.
const char* const kFolders[] = {"Milling/SCREW",        "Milling/SPINDLE",  "Milling/Servo", "Milling/ZAXIS",
                                "Milling/spindleframe", "Milling/assembly", "Lathe/All",     "Milling/VR1-All"};

class ShippedModels : public ModelFixture {
protected:
    static std::string Folder(const char* model) { return std::string(KT_DIST_DIR) + "/bin/Model/" + model; }
    // Points both text stores at one language and reads them anew. A failing ASSERT leaves only
    // this helper, so the calling test records the failure but carries on; the macro also needs
    // the void return type.
    static void UseLanguage(const char* code) {
        g_LangLab.Reset();
        g_LangMain.Reset();
        g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + code + "_lab.ini");
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + code + "_main.ini");
        ASSERT_TRUE(g_LangLab.ReadFile());
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
};

TEST_F(ShippedModels, EveryCatalogueNamesItsPartsInBothLanguages) {
    for (const char* code : {"cn", "en"}) {
        UseLanguage(code);
        // A translation that drops or doubles the placeholder fails here, since each text must
        // carry exactly one conversion.
        for (const char* key : {"WARNPARTEXIST", "WARNPARTISNOTEXIST", "STATUSPARTNOTLOADED"})
            EXPECT_EQ(kt::CountConversions(g_LangMain.GetValue("ASSMODELLOAD", key)), 1) << code << " " << key;
        EXPECT_FALSE(g_LangMain.GetValue("ASSMODELLOAD", "WARNUNFINISHEDCANNTASSOTHERPART").empty()) << code;
        for (const char* model : kFolders) {
            SCOPED_TRACE(std::string(code) + " " + model);
            CMacViewDoc doc;
            // Opening a catalogue must not read any STEP geometry, so the counter has to stand
            // where it was before LoadModel.
            const int reads = StepReadCount();
            ASSERT_EQ(doc.LoadModel(Folder(model)), 1);
            EXPECT_EQ(StepReadCount(), reads);
            const int count = doc.GetModelFile().GetValueI("GENERAL", "NUMMODEL");
            // Stops at an empty catalogue, because the loops below would otherwise pass without
            // having checked anything.
            ASSERT_GT(count, 0);
            EXPECT_EQ(int(doc.GetParts().size()), count);  // no entry left out
            for (const ModelPart& part : doc.GetParts()) {
                EXPECT_FALSE(part.GetName().empty()) << part.GetKey();
                EXPECT_FALSE(part.GetTip().empty()) << part.GetKey();
                EXPECT_TRUE(std::filesystem::is_regular_file(part.GetFile())) << part.GetFile();
            }
            for (int n = 1; n <= count; ++n)
                EXPECT_EQ(doc.GetModelFile().GetValue("MODEL" + std::to_string(n), "ID"),
                          doc.GetModelFile().GetValue("MODEL" + std::to_string(n), "NAME"));
        }
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ShippedModels, SmallModelLoadsEveryPartOnce) {
    UseLanguage("en");
    CMacViewDoc doc;
    ASSERT_EQ(doc.LoadModel(Folder("Milling/Servo")), 1);
    // Taken after LoadModel, so the difference counts the reads of LoadAllParts alone. As each
    // part must also have a shape, an equal count means that no file was read twice.
    const int reads = StepReadCount();
    doc.LoadAllParts();
    EXPECT_EQ(StepReadCount() - reads, int(doc.GetParts().size()));
    for (const ModelPart& part : doc.GetParts()) {
        // Has to be an ASSERT, because the next lines use the shape.
        ASSERT_TRUE(part.HasShape()) << part.GetKey();
        EXPECT_FALSE(part.GetShape()->Shape().IsNull()) << part.GetKey();
        EXPECT_TRUE(doc.GetInteractiveContext()->IsDisplayed(part.GetShape())) << part.GetKey();
    }
    // Showing everything again must work from the shapes already held, so the read count stays the
    // same.
    doc.ShowPart(1, "ALL");
    EXPECT_EQ(StepReadCount() - reads, int(doc.GetParts().size()));
    EXPECT_EQ(m_shell.statuses.back(), "1:The model is loaded");  // the shipped English text
    EXPECT_TRUE(BoxTexts().empty());
}

// The kinds of connectors of an assembly part, in the order they fix it.
std::vector<std::string> Kinds(const CAssemblyPart& part) {
    // The linear search keeps the order of first appearance, where a std::set would sort by name.
    // Four screws of one group give a single entry.
    std::vector<std::string> kinds;
    for (const auto& element : part.GetElements())
        for (const ModelPart* c : element->GetConnectors())
            if (std::find(kinds.begin(), kinds.end(), c->GetGroup()) == kinds.end()) kinds.push_back(c->GetGroup());
    return kinds;
}

TEST_F(ShippedModels, EveryAssemblyClaimsItsCatalogueInAnOrderOfWork) {
    for (const char* model : kFolders) {
        SCOPED_TRACE(model);
        UseLanguage("en");
        CMacViewDoc doc;
        CountingBar bar;
        doc.SetConnectionCountBar(&bar);
        ASSERT_EQ(doc.LoadAssembly(Folder(model), CMacViewDoc::kAssemblyExercise), 1);
        ASSERT_FALSE(doc.GetAssemblyParts().empty());
        bar.Fill(doc, CMacViewDoc::kAssemblyExercise);
        // Every catalogue part is an element or a connector of exactly one assembly part.
        std::map<const ModelPart*, int> uses;
        for (const auto& part : doc.GetAssemblyParts())
            for (const auto& element : part->GetElements()) {
                ++uses[element->GetElement()];
                for (const ModelPart* c : element->GetConnectors()) ++uses[c];
            }
        // For a part nobody claimed, operator[] yields 0, so it fails here just as a part claimed
        // twice does with 2.
        for (const ModelPart& part : doc.GetParts()) EXPECT_EQ(uses[&part], 1) << part.GetKey();
        // Every connector a type counts exists.
        for (const auto& type : doc.GetConnections()) {
            // Adds up the connectors of this type over all its users. The check for more than 0 is
            // needed as well, because an unused type with count 0 would match a found 0.
            int found = 0;
            for (const CAssemblyPart* user : type->GetUsers()) found += user->CountConnectors(type->GetID());
            EXPECT_GT(type->GetCount(), 0) << type->GetID();
            EXPECT_EQ(type->GetCount(), found) << type->GetID();
        }
        // One part to start from, and every part can be reached from it.
        EXPECT_EQ(std::count_if(doc.GetAssemblyParts().begin(), doc.GetAssemblyParts().end(),
                                [](const auto& p) { return p->GetPrerequisites().empty(); }),
                  1);
        // Repeats whole passes until one of them mounts nothing. If B needs A but is listed first,
        // the first pass mounts A, the second B, and the third ends the loop. Parts that never
        // become allowed end it too, and the state check below reports them.
        for (bool progress = true; progress;) {
            progress = false;
            for (const auto& part : doc.GetAssemblyParts()) {
                if (part->GetState() == 1 || !doc.CheckPartAction(part->GetID(), 1)) continue;
                ASSERT_EQ(doc.TickAssemblyPart(part->GetID(), 1), CMacViewDoc::PartTick::Done) << part->GetID();
                for (const std::string& kind : Kinds(*part)) EXPECT_EQ(bar.Choose(doc, kind, part->GetID()), 1) << part->GetID();
                // A ticked part stays current until its connector kinds have been chosen. One
                // without connectors must be finished by the tick alone.
                EXPECT_EQ(doc.GetCurrentPart(), nullptr);
                progress = true;
            }
        }
        for (const auto& part : doc.GetAssemblyParts()) EXPECT_EQ(part->GetState(), 1) << part->GetID();
        bar.ExpectMatches(doc);
        // Names and tips of the structure in both languages.
        for (const char* code : {"cn", "en"}) {
            UseLanguage(code);
            std::string family, name = model;
            // The family has to be cut off before name is shortened. Milling/SCREW gives the
            // prefix STRUCT_ASSEM_MILLING_SCREW_, so its first part is looked up in
            // STRUCT_ASSEM_MILLING_SCREW_PART1.
            family = name.substr(0, name.find('/'));
            name = name.substr(name.find('/') + 1);
            std::transform(family.begin(), family.end(), family.begin(), ::toupper);
            std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            const std::string prefix = "STRUCT_ASSEM_" + family + "_" + name + "_";
            for (const auto& [kind, count] : {std::pair{"CONN", doc.GetConnections().size()}, std::pair{"PART", doc.GetAssemblyParts().size()}})
                for (size_t n = 1; n <= count; ++n)
                    for (const char* key : {"NAME", "TIP"})
                        EXPECT_FALSE(g_LangLab.GetValue(prefix + kind + std::to_string(n), key).empty()) << code << " " << kind << n << " " << key;
        }
        EXPECT_TRUE(BoxTexts().empty());
    }
}

TEST_F(ShippedModels, BallScrewIsAssembledInOrderAndTakenApartInReverse) {
    UseLanguage("en");
    CMacViewDoc doc;
    CountingBar bar;
    doc.SetConnectionCountBar(&bar);
    ASSERT_EQ(doc.LoadAssembly(Folder("Milling/SCREW"), CMacViewDoc::kAssemblyExercise), 1);
    bar.Fill(doc, CMacViewDoc::kAssemblyExercise);
    // A copy, because bar.counts falls to 0 during mounting and must be back at these 20
    // connectors after the removal.
    const std::map<std::string, int> start = bar.counts;
    EXPECT_EQ(start, (std::map<std::string, int>{{"MOTORSCREW", 4}, {"NUTSCREW", 6}, {"SETSCREW", 2}, {"SUPSCREW", 8}}));
    const std::vector<std::string> order = {"BASEPLATE", "SUPPORTS", "BALLSCREW", "NUTHOUSING", "MOTORBRACKET", "COUPLING", "MOTOR"};
    using Tick = CMacViewDoc::PartTick;
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE("mount " + order[k]);
        // Every later part is refused, not just the next one, so the parts form one strict chain.
        // Before SUPPORTS is mounted, the five parts from BALLSCREW on are tried.
        for (size_t j = k + 1; j < order.size(); ++j) EXPECT_EQ(doc.TickAssemblyPart(order[j], 1), Tick::Refused) << order[j];
        ASSERT_EQ(doc.TickAssemblyPart(order[k], 1), Tick::Done);
        bar.ExpectMatches(doc);
        for (const std::string& kind : Kinds(*doc.FindAssemblyPart(order[k]))) {
            // While connectors of the current part are outstanding, the next part is answered with
            // Busy instead of Refused. MOTOR comes last and has no successor to try.
            if (k + 1 < order.size()) {
                EXPECT_EQ(doc.TickAssemblyPart(order[k + 1], 1), Tick::Busy);
            }
            // Starts at the value that is not expected, so the check also proves that Choose wrote
            // it. The removal below starts at 1 for the same reason.
            int fitting = 0;
            EXPECT_EQ(bar.Choose(doc, kind, order[k], &fitting), 1) << kind;
            EXPECT_EQ(fitting, 1);
            bar.ExpectMatches(doc);
        }
        EXPECT_EQ(doc.GetCurrentPart(), nullptr);
    }
    for (const ModelPart& part : doc.GetParts()) EXPECT_EQ(part.m_placed, 1) << part.GetKey();
    for (const auto& [type, count] : bar.counts) EXPECT_EQ(count, 0) << type;

    // The index is unsigned, so the test comes before the decrement: the body sees 6 down to 0 and
    // never the wrapped value.
    for (size_t k = order.size(); k-- > 0;) {
        SCOPED_TRACE("remove " + order[k]);
        for (size_t j = 0; j < k; ++j) EXPECT_EQ(doc.CheckPartAction(order[j], 0), 0) << order[j];
        const std::vector<std::string> kinds = Kinds(*doc.FindAssemblyPart(order[k]));
        // The previous part's connectors must not come loose yet. BASEPLATE has no part before it,
        // hence the guard.
        if (k > 0)
            for (const std::string& kind : Kinds(*doc.FindAssemblyPart(order[k - 1]))) {
                int fitting = 1;
                EXPECT_EQ(bar.Choose(doc, kind, order[k - 1], &fitting), 0) << kind;  // held by the part above
                EXPECT_EQ(fitting, 0);
            }
        // Removal reverses the steps of mounting: connectors first, then the part. Without
        // connectors nothing fixes the part, so a refusal is expected only when there are some.
        if (!kinds.empty()) {
            EXPECT_EQ(doc.TickAssemblyPart(order[k], 0), Tick::Refused);  // still fixed
        }
        for (const std::string& kind : kinds) {
            int fitting = 1;
            EXPECT_EQ(bar.Choose(doc, kind, order[k], &fitting), 1) << kind;
            EXPECT_EQ(fitting, 0);
            bar.ExpectMatches(doc);
        }
        ASSERT_EQ(doc.TickAssemblyPart(order[k], 0), Tick::Done);
        bar.ExpectMatches(doc);
    }
    for (const ModelPart& part : doc.GetParts()) EXPECT_EQ(part.m_placed, 0) << part.GetKey();
    EXPECT_EQ(bar.counts, start);

    // The disassembly exercise starts where the assembly ended.
    ASSERT_EQ(doc.LoadAssembly(Folder("Milling/SCREW"), CMacViewDoc::kDisassemblyExercise), 1);
    // The bar still holds the counts of the finished removal, so it is filled again before it is
    // compared.
    bar.Fill(doc, CMacViewDoc::kDisassemblyExercise);
    bar.ExpectMatches(doc);
    for (const ModelPart& part : doc.GetParts()) EXPECT_EQ(part.m_placed, 1) << part.GetKey();
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
