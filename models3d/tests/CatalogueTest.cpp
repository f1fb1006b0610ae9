// The catalogue of a model folder and the part loaders, on catalogues of STEP boxes.
#include "ModelFixture.h"

#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "models3d/MacViewDoc.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_ShadingAspect.hxx>
#include <Graphic3d_MaterialAspect.hxx>
#include <Quantity_Color.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// One catalogue section: key (ID and NAME), file, and further lines.
struct Entry {
    std::string key;
    // When this is empty, no FILE line is written, which is how the tests describe a section that
    // has no model file.
    std::string file;
    // Written last in the section, one per line, exactly as given, so each must already read
    // KEY=VALUE. An empty string leaves just a blank line and sets nothing.
    std::vector<std::string> lines;
};

// Builds the catalogue as INI text. Sections count from 1, so entries[2] becomes [MODEL3], and
// NUMMODEL also counts entries that have no file. One entry {"A", "a.stp", {}} gives NUMMODEL=1,
// then [MODEL1] with FILE=a.stp, ID=A and NAME=A.
std::string Catalogue(const std::vector<Entry>& entries) {
    std::string ini = "[GENERAL]\nNUMMODEL=" + std::to_string(entries.size()) + "\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        ini += "[MODEL" + std::to_string(i + 1) + "]\n";
        if (!entries[i].file.empty()) ini += "FILE=" + entries[i].file + "\n";
        // Keep ID directly before NAME: ListsPartsWithoutReadingAnyFile searches for this exact
        // pair with empty values and replaces it, and the replace throws if the pair is not found.
        ini += "ID=" + entries[i].key + "\nNAME=" + entries[i].key + "\n";
        for (const std::string& line : entries[i].lines) ini += line + "\n";
    }
    return ini;
}

// The trailing underscore keeps the class name apart from the function Catalogue, which Make
// calls. With the same name, the class would hide the function inside its own members.
class Catalogue_ : public ModelFixture {
protected:
    // A model of boxes: every entry with a file gets its box, unless the file is listed as missing.
    std::string Make(const std::vector<Entry>& entries, const std::vector<std::string>& missing = {}) {
        // The model is always TEST below Milling, so language sections for it begin with
        // STRUCT_MODEL_MILLING_TEST_.
        const std::string folder = MakeModel("Milling", "TEST", Catalogue(entries));
        // A file named in missing still stands in the catalogue; only its box is left out. That
        // gives a part which is listed but cannot be read.
        for (const Entry& e : entries)
            if (!e.file.empty() && std::find(missing.begin(), missing.end(), e.file) == missing.end())
                WriteBoxStep(folder + "/" + e.file);
        return folder;
    }
    // The order of the checks matters: a null part, or one without a shape, counts as not shown
    // before the context is asked about any shape.
    bool Shown(const ModelPart* part) { return part && part->HasShape() && m_doc.GetInteractiveContext()->IsDisplayed(part->GetShape()); }

    // Each test gets a new fixture and so a new document, but cases looped inside one test share
    // it, along with its part list.
    CMacViewDoc m_doc;
};

TEST_F(Catalogue_, FolderNamesTheLanguageSectionsAndTheModel) {
    // The settings object writes its file into the program folder when it goes.
    SetAppDirectory(m_root);
    {
        // The inner block ends this object while the program folder is still m_root; the reset to
        // an empty folder has to stay after the block. LoadModel is not handed this object, yet
        // its model name follows each successful load.
        CGlobalInfor infor(m_root);
        // The section name is STRUCT_MODEL_, the parent folder, the model folder and the catalogue
        // section, all in upper case. MODEL3 is the third entry, SCREW, which is why the texts are
        // expected at index 2 below.
        g_LangLab.SetValue("STRUCT_MODEL_MILLING_SCREW_MODEL3", "NAME", "Ball screw");
        g_LangLab.SetValue("STRUCT_MODEL_MILLING_SCREW_MODEL3", "TIP", "SFU2005$lead 5 mm");
        const std::string folder =
            MakeModel("Milling", "SCREW", Catalogue({{"A", "a.stp", {}}, {"B", "b.stp", {}}, {"SCREW", "screw.stp", {}}}));
        MakeModel("Lathe", "All", Catalogue({{"BED", "bed.stp", {}}}));

        struct Case { std::string folder; int result; std::string model; };
        // The cases build on each other. The first loads three parts, and the next three are
        // refused, so the name SCREW and the list must survive them. A bare name, a name with only
        // a leading separator and a path ending in a separator all return 0. The fifth replaces
        // the list with the single Lathe part, and the last is refused in turn.
        for (const Case& c : std::vector<Case>{{folder, 1, "SCREW"},
                                               {"SCREW", 0, "SCREW"},
                                               {"\\SCREW", 0, "SCREW"},
                                               {"Milling\\", 0, "SCREW"},
                                               {m_root + "\\Model\\lathe\\all", 1, "ALL"},  // the system's separators, any case
                                               {m_root + "/Model/Lathe/", 0, "ALL"}}) {
            SCOPED_TRACE(c.folder);
            EXPECT_EQ(m_doc.LoadModel(c.folder), c.result);
            EXPECT_EQ(infor.GetModelName(), c.model);
            if (c.model == "SCREW") {
                ASSERT_EQ(m_doc.GetParts().size(), 3u);  // a refused folder keeps the list
                EXPECT_EQ(m_doc.GetParts()[2].GetName(), "Ball screw");
                EXPECT_EQ(m_doc.GetParts()[2].GetTip(), "SFU2005$lead 5 mm");
                // The part holds the full path, not the bare FILE value from the catalogue.
                EXPECT_EQ(m_doc.GetParts()[2].GetFile(), folder + "/screw.stp");
            } else {
                ASSERT_EQ(m_doc.GetParts().size(), 1u);
                EXPECT_EQ(m_doc.GetParts()[0].GetName(), "");  // no language text
            }
        }
    }
    SetAppDirectory("");
}

TEST_F(Catalogue_, ListsPartsWithoutReadingAnyFile) {
    const int reads = StepReadCount();
    std::string ini = Catalogue({{"A", "a.stp", {}}, {"B", "", {}}, {"C", "c.stp", {}}, {"A", "a2.stp", {}}, {"", "d.stp", {}}});
    // The 10 is the length of the text found: ID= and NAME= with their two line ends. Afterwards
    // the fifth section has a NAME but no ID at all.
    ini.replace(ini.find("ID=\nNAME=\n"), 10, "NAME=D\n");
    const std::string folder = MakeModel("Lathe", "All", ini);  // no STEP file exists at all
    ASSERT_EQ(m_doc.LoadModel(folder), 1);
    std::vector<std::string> keys;
    for (const ModelPart& p : m_doc.GetParts()) keys.push_back(p.GetKey());
    // B drops out for lack of a FILE, the second A because its ID is taken, and the last section
    // because it has no ID.
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "C"}));
    // Only the repeated ID raises a message; the sections without FILE or ID are passed over
    // silently.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"part A exists"}));
    EXPECT_EQ(StepReadCount(), reads);
    // The list holds two parts, so -1 and 2 lie just outside it on either side and give an empty
    // key.
    EXPECT_EQ(m_doc.GetPartKey(-1), "");
    EXPECT_EQ(m_doc.GetPartKey(2), "");
    EXPECT_EQ(m_doc.GetPartKey(1), "C");
}

// After a language switch the listed parts take the texts of the sections they were listed from
// (a repeated ID keeps its first section) and keep their shapes.
TEST_F(Catalogue_, PartTextsAreReadAgainInTheListedSections) {
    // The listed parts come from sections 1 and 3, so list index and section number differ: C has
    // index 1 but must take its texts from MODEL3.
    const std::string folder = Make({{"A", "a.stp", {}}, {"B", "", {}}, {"C", "c.stp", {}}, {"A", "a2.stp", {}}});
    // Writes NAME and TIP for all four sections, including the two that give no part. A name "C1"
    // gets the tip "C1$tip".
    const auto texts = [](const char* one, const char* two, const char* three, const char* four) {
        const char* names[] = {one, two, three, four};
        for (int n = 1; n <= 4; ++n) {
            const std::string section = "STRUCT_MODEL_MILLING_TEST_MODEL" + std::to_string(n);
            g_LangLab.SetValue(section, "NAME", names[n - 1]);
            g_LangLab.SetValue(section, "TIP", std::string(names[n - 1]) + "$tip");
        }
    };
    texts("a", "b", "c", "a again");
    ASSERT_EQ(m_doc.LoadModel(folder), 1);
    // Loaded before the texts change, so that the checks at the end can tell whether the shape
    // stayed with its part.
    ASSERT_EQ(m_doc.LoadPart("C", 1, 0, 0), 1);
    texts("A1", "B1", "C1", "A4");
    m_doc.ReadPartTexts();
    ASSERT_EQ(m_doc.GetParts().size(), 2u);
    // "A4" here would mean that the repeated ID in MODEL4 had overwritten the texts from MODEL1.
    EXPECT_EQ(m_doc.GetParts()[0].GetName(), "A1");
    EXPECT_EQ(m_doc.GetParts()[0].GetTip(), "A1$tip");
    EXPECT_EQ(m_doc.GetParts()[1].GetName(), "C1");
    EXPECT_TRUE(Shown(m_doc.FindPart("C")));
    // The tip is the name, an empty line and then the TIP text with its $ turned into a line
    // break: "C1" and "C1$tip" give "C1\n\nC1\ntip".
    EXPECT_EQ(m_doc.GetShapeTip(m_doc.FindPart("C")->GetShape()), "C1\n\nC1\ntip");
}

TEST_F(Catalogue_, UnreadableCatalogueEmptiesTheModel) {
    ASSERT_EQ(m_doc.LoadModel(Make({{"A", "a.stp", {}}})), 1);
    // Puts a shape on display first, so the empty display checked below shows that it was removed.
    ASSERT_EQ(m_doc.LoadPart("A", 1, 0, 0), 1);
    // Unlike the refused paths of the first test, this one names both a parent and a model folder,
    // but no catalogue was made there. The old list is then dropped instead of kept.
    EXPECT_EQ(m_doc.LoadModel(m_root + "/Model/Milling/NONE"), 0);
    EXPECT_TRUE(m_doc.GetParts().empty());
    AIS_ListOfInteractive shown;
    m_doc.GetInteractiveContext()->DisplayedObjects(shown);
    EXPECT_TRUE(shown.IsEmpty());
    // Recorded status texts begin with the number of their pane, so "1:" is pane 1.
    EXPECT_EQ(m_shell.statuses.back(), "1:no model");
}

// The cases of placement, reference, depth, colour and material: what LoadPart of the first key
// returns and where each loaded part ends.
TEST_F(Catalogue_, LoadPartCases) {
    std::vector<Entry> chain;
    // Each part refers to the next, P1 to P2 and so on up to P21, which refers to none. Loading P1
    // therefore needs all 21 loads nested in each other.
    for (int i = 1; i <= 21; ++i)
        chain.push_back({"P" + std::to_string(i), "p" + std::to_string(i) + ".stp",
                         i < 21 ? std::vector<std::string>{"TRANSREF=P" + std::to_string(i + 1)} : std::vector<std::string>{}});
    std::vector<Entry> chain20(chain.begin(), chain.begin() + 20);
    // P20 would otherwise still refer to P21, which this shorter catalogue does not contain.
    chain20.back().lines.clear();

    // The probe is compared only when the part is loaded, so rows with loaded false leave it
    // empty.
    struct Expect { std::string key; bool loaded; bool shown; gp_Pnt probe; };
    struct Case {
        std::string name;
        std::vector<Entry> entries;
        std::string load;
        int result;
        std::vector<Expect> parts;  // probe: where (1, 0, 0) lands
        // Number of message boxes expected; only the key that is not listed raises one.
        int boxes = 0;
    };
    // Probes start at (1, 0, 0). With a reference, a part gets its own steps and the placement of
    // the referenced part: B moves 5 in Y and A 10 in X, giving (11, 5, 0). In the cycle, B is
    // loaded from within A and takes A's own step, ending at (11, 5, 0). A then adds B's whole
    // placement to its own: 1 + 10 + 10 = 21 in X and 5 in Y. When a reference fails, the part
    // asked for keeps its shape but stays hidden, and the result is 0.
    const std::vector<Case> cases = {
        {"placement steps in order",
         {{"A", "a.stp", {"TRANSFORM1=TRANS 0 0 100", "TRANSFORM2=ROT 0 0 0 0 0 1 90"}}},
         "A", 1, {{"A", true, true, {0, 1, 100}}}},
        {"missing first step applies none",
         {{"A", "a.stp", {"TRANSFORM2=TRANS 5 5 5"}}}, "A", 1, {{"A", true, true, {1, 0, 0}}}},
        {"unknown words and bad numbers move nothing; later steps apply",
         {{"A", "a.stp", {"TRANSFORM1=TRANS 10 0 0", "TRANSFORM2=MOVE 7 7 7", "TRANSFORM3=TRANS 1 2",
                          "TRANSFORM4=ROT 0 0 0 0 0 0 90", "TRANSFORM5=TRANS 0 3 0"}}},
         "A", 1, {{"A", true, true, {11, 3, 0}}}},
        {"reference loaded hidden first",
         {{"A", "a.stp", {"TRANSFORM1=TRANS 10 0 0"}}, {"B", "b.stp", {"TRANSFORM1=TRANS 0 5 0", "TRANSREF=A"}}},
         "b", 1, {{"A", true, false, {11, 0, 0}}, {"B", true, true, {11, 5, 0}}}},
        {"reference naming no part is ignored",
         {{"B", "b.stp", {"TRANSFORM1=TRANS 0 5 0", "TRANSREF=NOBODY"}}}, "B", 1, {{"B", true, true, {1, 5, 0}}}},
        {"cycle ends by itself",
         {{"A", "a.stp", {"TRANSFORM1=TRANS 10 0 0", "TRANSREF=B"}}, {"B", "b.stp", {"TRANSFORM1=TRANS 0 5 0", "TRANSREF=A"}}},
         "A", 1, {{"A", true, true, {21, 5, 0}}, {"B", true, false, {11, 5, 0}}}},
        {"20 nested loads are allowed", chain20, "P1", 1, {{"P1", true, true, {1, 0, 0}}, {"P20", true, false, {1, 0, 0}}}},
        {"21 nested loads are not", chain, "P1", 0, {{"P1", true, false, {1, 0, 0}}, {"P21", false, false, {}}}},
        {"key not listed", {{"A", "a.stp", {}}}, "Z", 0, {{"A", false, false, {}}}, 1},
        {"no section of that NAME", {{"A", "", {}}}, "A", 0, {}},
        {"STEP file missing", {{"A", "gone.stp", {}}}, "A", 0, {{"A", false, false, {}}}},
        {"reference that cannot load", {{"A", "gone.stp", {}}, {"B", "b.stp", {"TRANSREF=A"}}}, "B", 0,
         {{"A", false, false, {}}, {"B", true, false, {1, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes add up over the whole test, so they are cleared to count each case
        // alone.
        m_boxes.Clear();
        ASSERT_EQ(m_doc.LoadModel(Make(c.entries, {"gone.stp"})), 1);
        // A part without FILE is not listed, but the loader looks for its NAME all the same.
        if (c.name == "no section of that NAME") m_doc.AddPart("", "", "A", "", {});
        EXPECT_EQ(m_doc.LoadPart(c.load, 1, 1, 0), c.result);
        for (const Expect& e : c.parts) {
            SCOPED_TRACE(e.key);
            const ModelPart* part = m_doc.FindPart(e.key);
            // An ASSERT leaves the whole test and not just this case, which is needed because the
            // pointer is used right after.
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->HasShape(), e.loaded);
            EXPECT_EQ(Shown(part), e.shown);
            if (!e.loaded) continue;
            // Takes the point (1, 0, 0) through the placement of the shape. The tolerance covers
            // the rounding that a rotation by 90 degrees leaves.
            const gp_Pnt p = Placed(part->GetShape(), 1, 0, 0);
            EXPECT_NEAR(p.Distance(e.probe), 0, 1e-9) << p.X() << " " << p.Y() << " " << p.Z();
        }
        EXPECT_EQ(int(m_boxes.Shown().size()), c.boxes);
    }
}

TEST_F(Catalogue_, TheStatusLineNamesThePartsWhileTheyAreReadThenShowsItsTextAgain) {
    // B comes first and refers to A, so one call to LoadPart has to read and name both parts.
    ASSERT_EQ(m_doc.LoadModel(Make({{"B", "b.stp", {"TRANSREF=A"}}, {"A", "a.stp", {}}}, {})), 1);
    // Set just before loading, so the text to be put back afterwards is known.
    m_shell.SetStatusText("the exercise's tip", 1);
    ASSERT_EQ(m_doc.LoadPart("B", 1, 1, 0), 1);
    for (const char* told : {"1:载入 B", "1:载入 A"})
        EXPECT_NE(std::find(m_shell.statuses.begin(), m_shell.statuses.end(), told), m_shell.statuses.end()) << told;
    EXPECT_EQ(m_shell.statuses.back(), "1:the exercise's tip");
}

TEST_F(Catalogue_, MissingFileIsNamedInTheStatusLine) {
    // Make leaves out both files. The next line then creates empty.stp with zero bytes, so one
    // file is absent and the other exists without content.
    ASSERT_EQ(m_doc.LoadModel(Make({{"A", "gone.stp", {}}, {"E", "empty.stp", {}}}, {"gone.stp", "empty.stp"})), 1);
    WriteText(m_root + "/Model/Milling/TEST/empty.stp", "");
    EXPECT_EQ(m_doc.LoadPart("A", 1, 1, 0), 0);
    // The message gives the FILE value without its folder, and reads the same for an absent and
    // for an empty file.
    EXPECT_EQ(m_shell.statuses.back(), "1:no model: gone.stp");
    EXPECT_EQ(m_doc.LoadPart("E", 1, 1, 0), 0);
    EXPECT_EQ(m_shell.statuses.back(), "1:no model: empty.stp");
    EXPECT_FALSE(m_doc.FindPart("E")->HasShape());
    EXPECT_EQ(m_shell.waits, 0);
}

TEST_F(Catalogue_, ColourAndMaterialOfTheCatalogue) {
    // lines is one catalogue line. The empty one sets neither colour nor material.
    struct Case { std::string lines; Quantity_Color colour; Graphic3d_NameOfMaterial material; };
    ASSERT_EQ(m_doc.LoadModel(Make({{"A", "a.stp", {}}})), 1);
    ASSERT_EQ(m_doc.LoadPart("A", 1, 0, 0), 1);
    // The material of a part without MAT is taken from the library at run time rather than written
    // into the table.
    const Graphic3d_NameOfMaterial standard = m_doc.FindPart("A")->GetShape()->Attributes()->ShadingAspect()->Material().RequestedName();
    // If the standard material were gold, the MAT=3 row could not tell a material that was set
    // from one that was ignored.
    ASSERT_NE(standard, Graphic3d_NameOfMaterial_Gold);
    const Quantity_Color red(1, 0, 0, Quantity_TOC_sRGB);
    // 511 is 255 + 256, so its low 8 bits are 255 and the colour is the same red as in the first
    // row. The MAT rows have no COLOR line and so expect black. Of the numbers tried, 3 and 18
    // choose a material, while -1, 20 and 21 leave the standard one.
    const std::vector<Case> cases = {
        {"COLOR=255 0 0", red, standard},
        {"COLOR=511 0 0", red, standard},  // low 8 bits
        {"COLOR=0 128 255", Quantity_Color(0, 128 / 255.0, 1, Quantity_TOC_sRGB), standard},
        {"", Quantity_Color(0, 0, 0, Quantity_TOC_sRGB), standard},  // missing: black
        {"MAT=3", Quantity_Color(0, 0, 0, Quantity_TOC_sRGB), Graphic3d_NameOfMaterial_Gold},
        {"MAT=18", Quantity_Color(0, 0, 0, Quantity_TOC_sRGB), Graphic3d_NameOfMaterial_Jade},
        {"MAT=21", Quantity_Color(0, 0, 0, Quantity_TOC_sRGB), standard},
        {"MAT=-1", Quantity_Color(0, 0, 0, Quantity_TOC_sRGB), standard},
        {"MAT=20", Quantity_Color(0, 0, 0, Quantity_TOC_sRGB), standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The catalogue is loaded anew for each case, because a part that already has its shape is
        // not read again.
        ASSERT_EQ(m_doc.LoadModel(Make({{"A", "a.stp", {c.lines}}})), 1);
        ASSERT_EQ(m_doc.LoadPart("A", 1, 0, 0), 1);
        const opencascade::handle<AIS_Shape> shape = m_doc.FindPart("A")->GetShape();
        Quantity_Color colour;
        shape->Color(colour);
        // IsEqual allows a small tolerance, so 128 / 255.0 need not match to the last bit after
        // conversion.
        EXPECT_TRUE(colour.IsEqual(c.colour)) << colour.Red() << " " << colour.Green() << " " << colour.Blue();
        EXPECT_EQ(shape->Attributes()->ShadingAspect()->Material().RequestedName(), c.material);
        EXPECT_EQ(shape->DisplayMode(), 1);  // shaded
    }
}

TEST_F(Catalogue_, AlreadyLoadedPartIsOnlyShownOrHidden) {
    int fits = 0, repaints = 0;
    // fits counts the calls, and repaints counts those made with the flag set, since true adds 1.
    m_doc.SetFitAllHook([&](bool repaint) { ++fits, repaints += repaint; });
    // The step of 1 in X makes repeated placing visible: applied on each of the three LoadPart
    // calls, it would take the origin to 3 instead of 1.
    ASSERT_EQ(m_doc.LoadModel(Make({{"A", "a.stp", {"TRANSFORM1=TRANS 1 0 0"}}})), 1);
    const int reads = StepReadCount();
    ASSERT_EQ(m_doc.LoadPart("A", 1, 1, 0), 1);
    EXPECT_EQ(fits, 1);
    EXPECT_EQ(repaints, 1);
    // The second argument shows the part with 1 and hides it with 0; hiding also returns 1.
    ASSERT_EQ(m_doc.LoadPart("A", 0, 1, 0), 1);
    EXPECT_FALSE(Shown(m_doc.FindPart("A")));
    ASSERT_EQ(m_doc.LoadPart("A", 1, 1, 0), 1);
    EXPECT_TRUE(Shown(m_doc.FindPart("A")));
    // Hiding and showing again have together added just one fit to the first.
    EXPECT_EQ(fits, 2);
    // Three calls to LoadPart, but one read of the file.
    EXPECT_EQ(StepReadCount(), reads + 1);
    // Placed once, when read.
    EXPECT_NEAR(Placed(m_doc.FindPart("A")->GetShape(), 0, 0, 0).X(), 1, 1e-9);
}

TEST_F(Catalogue_, LoadAllPartsUsesOnlyLoadedReferences) {
    // B stands before the part it refers to and C after it, so the same reference is met once
    // unloaded and once loaded.
    ASSERT_EQ(m_doc.LoadModel(Make({{"B", "b.stp", {"TRANSFORM1=TRANS 0 5 0", "TRANSREF=A"}},
                                    {"A", "a.stp", {"TRANSFORM1=TRANS 10 0 0"}},
                                    {"C", "c.stp", {"TRANSFORM1=TRANS 0 0 1", "TRANSREF=A"}},
                                    {"G", "gone.stp", {}}},
                                   {"gone.stp"})),
              1);
    m_doc.AddPart("X", "", "EXTRA", "", {});  // listed, but no section names it
    // Section 5 follows the four that Make wrote. It is added after LoadModel, so it is in the
    // catalogue but not in the part list, and NUMMODEL is raised to count it.
    m_doc.GetModelFile().SetValue("MODEL5", "FILE", "x.stp");
    m_doc.GetModelFile().SetValue("MODEL5", "NAME", "NOTLISTED");
    m_doc.GetModelFile().SetValue("GENERAL", "NUMMODEL", "5");
    // Takes the sections in catalogue order and, unlike LoadPart, does not load a reference first.
    m_doc.LoadAllParts();
    EXPECT_NEAR(Placed(m_doc.FindPart("B")->GetShape(), 0, 0, 0).Distance(gp_Pnt(0, 5, 0)), 0, 1e-9);  // A was not loaded yet
    // C adds its own step (0, 0, 1) to the placement (10, 0, 0) of A, which was loaded before it.
    EXPECT_NEAR(Placed(m_doc.FindPart("C")->GetShape(), 0, 0, 0).Distance(gp_Pnt(10, 0, 1)), 0, 1e-9);
    for (const char* key : {"A", "B", "C"}) EXPECT_TRUE(Shown(m_doc.FindPart(key))) << key;
    EXPECT_FALSE(m_doc.FindPart("G")->HasShape());
    // Only the section without a listed part raises a box. The missing file of G and the part
    // EXTRA, which has no section, do not.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"no part NOTLISTED"}));
    // The status line speaks the language of the texts, each part named as it loads.
    EXPECT_NE(std::find(m_shell.statuses.begin(), m_shell.statuses.end(), "1:载入 C"), m_shell.statuses.end());
    // The closing text is the same even though the file of G was missing.
    EXPECT_EQ(m_shell.statuses.back(), "1:模型已载入");
    EXPECT_EQ(m_shell.waits, 0);
}

}  // namespace
