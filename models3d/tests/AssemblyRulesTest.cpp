// The rules of the assembly and disassembly exercises on a small model: BASE (two screws) before
// COVER (two screws and two pins); LID and CAP use the cover screws' type without connectors of
// their own. After every step the bar's free counts must equal the connectors not in place.
#include "ModelFixture.h"

#include "models3d/MacViewDoc.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

namespace {

// The names carry the structure. A connector is the element's name, the rest of its type's name
// and a number: COVER, SCREW and 2 give COVERSCREW2. Renaming an entry here detaches it from the
// assembly text below.
const std::vector<std::string> kParts = {"BASE",      "BASESCREW1", "BASESCREW2", "COVER", "COVERSCREW1",
                                         "COVERSCREW2", "COVERPIN1", "COVERPIN2",  "LID",   "CAP"};
// BSCREW_2 asks for two connectors, which with ELEM=BASESCREW are BASESCREW1 and BASESCREW2. COVER
// is entered twice, once held by the screws and once by the pins. LID and CAP use a type whose
// name begins with COVER, so they end up without elements but still count as its users. ASSE1
// makes COVER wait for BASE.
const char* const kAssem =
    "[GENERAL]\nCONNNUM=3\nPARTNUM=4\nASSENUM=1\n"
    "[CONN1]\nID=BSCREW\nELEM=BASESCREW\n[CONN2]\nID=SCREW\nELEM=COVERSCREW\n[CONN3]\nID=PIN\nELEM=COVERPIN\n"
    "[PART1]\nID=BASE\nNUM=1\nELEM1=BASE\nCON1=BSCREW_2\n"
    "[PART2]\nID=COVER\nNUM=2\nELEM1=COVER\nCON1=SCREW_2\nELEM2=COVER\nCON2=PIN_2\n"
    "[PART3]\nID=LID\nNUM=1\nELEM1=LID\nCON1=SCREW\n[PART4]\nID=CAP\nNUM=1\nELEM1=CAP\nCON1=SCREW\n"
    "[ASSE1]\nNAME=BASE\nNUM=1\nNAME1=COVER\n";

// Loads the small model into a document with a counting bar attached. The texts are set up first
// and the bar is filled after the load, because its starting counts come from the connection types
// just read.
class AssemblyRules : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        const char* names[] = {"Base", "Cover", "Lid", "Cap"};
        // Display names are looked up by model name and part number, so RULES here must match the
        // folder made below. This is why menus and boxes say Cover while the calls use COVER.
        for (int n = 1; n <= 4; ++n) g_LangLab.SetValue("STRUCT_ASSEM_MILLING_RULES_PART" + std::to_string(n), "NAME", names[n - 1]);
        g_LangMain.SetValue("ASSMODELLOAD", "WARNUNFINISHEDCANNTASSOTHERPART", " is not finished.");
        g_LangMain.SetValue("ASSMODELLOAD", "STATUSPARTNOTLOADED", "cannot load %s");
        m_folder = MakeAssemblyModel("RULES", kParts, kAssem);
        m_doc.SetConnectionCountBar(&m_bar);
    }
    void Load(int mode) {
        // The assertion leaves just this helper, so after a failed load the bar is not filled.
        ASSERT_EQ(m_doc.LoadAssembly(m_folder, mode), 1);
        m_bar.Fill(m_doc, mode);
    }
    // The key must be in the catalogue, because the part found is used without a test for null.
    bool Shown(const char* key) { return m_doc.GetInteractiveContext()->IsDisplayed(m_doc.FindPart(key)->GetShape()); }
    std::string Current() const { return m_doc.GetCurrentPart() ? m_doc.GetCurrentPart()->GetID() : ""; }

    std::string m_folder;
    CMacViewDoc m_doc;
    CountingBar m_bar;
};

TEST_F(AssemblyRules, AssemblingAndTakingApart) {
    Load(CMacViewDoc::kAssemblyExercise);
    enum class Act { Check, Tick, Fit, Pick, Menu };
    using Tick = CMacViewDoc::PartTick;
    struct Step {
        const char* what;
        Act act;
        const char* target;  // assembly part, or the catalogue part picked
        const char* type;    // connection type (Fit, Menu)
        int mount;           // Check, Tick
        int result;          // Check's answer, the Tick as an int, Fit's result
        // What Choose is expected to report. fitting is 1 for putting connectors in and 0 for
        // taking them off, also when the request is refused; busy is 1 when another part is
        // unfinished. The defaults equal the values the variables start with, so steps without
        // connector work can leave them out.
        int fitting = 1, busy = 0;
        // The part in progress after the step, empty when no part is half done.
        const char* current = "";
        std::vector<std::string> menu = {};
    };
    // One continuous run: a step starts from what the one before left, so adding, moving or
    // dropping one changes those that follow. A part is in progress while its elements and
    // connectors are partly in place, as BASE is once mounted without screws. It stops being so
    // when everything is in or everything is off, and until then work on another part is refused.
    const std::vector<Step> steps = {
        {"the cover waits for the base", Act::Check, "COVER", "", 1, 0},
        {"screws on parts not in place", Act::Fit, "COVER", "SCREW", 0, 0, 1, 0},
        {"base mounted, its screws to fit", Act::Tick, "BASE", "", 1, int(Tick::Done), 1, 0, "BASE"},
        {"base not complete", Act::Check, "COVER", "", 1, 0, 1, 0, "BASE"},
        {"another part while the base is unfinished", Act::Tick, "COVER", "", 1, int(Tick::Busy), 1, 0, "BASE"},
        {"connector work on another part", Act::Fit, "COVER", "SCREW", 0, 0, 1, 1, "BASE"},
        {"base screws fitted", Act::Fit, "BASE", "BSCREW", 0, 1, 1, 0, ""},
        {"the cover may follow", Act::Check, "COVER", "", 1, 1},
        {"cover mounted", Act::Tick, "COVER", "", 1, int(Tick::Done), 1, 0, "COVER"},
        {"three users of the screws", Act::Menu, "", "SCREW", 0, 0, 1, 0, "COVER", {"Cover#0", "Lid#0", "Cap#0"}},
        {"cover screws fitted, pins still to fit", Act::Fit, "COVER", "SCREW", 0, 1, 1, 0, "COVER"},
        {"menu marks the fitted screws", Act::Menu, "", "SCREW", 0, 0, 1, 0, "COVER", {"Cover#1", "Lid#0", "Cap#0"}},
        {"pins are on the second element", Act::Menu, "", "PIN", 0, 0, 1, 0, "COVER", {"Cover#0"}},
        {"base screws while the cover is unfinished", Act::Fit, "BASE", "BSCREW", 0, 0, 1, 1, "COVER"},
        {"pins fitted: the cover is uniform", Act::Fit, "COVER", "PIN", 0, 1, 1, 0, ""},
        {"base screws under a mounted cover", Act::Fit, "BASE", "BSCREW", 0, 0, 0, 0, ""},
        {"base cannot go under the cover", Act::Check, "BASE", "", 0, 0},
        {"picked base screw under the cover", Act::Pick, "BASESCREW1", "", 0, 0},
        {"cover screws off, the pins stay", Act::Fit, "COVER", "SCREW", 0, 1, 0, 0, "COVER"},
        {"pins still in place", Act::Menu, "", "PIN", 0, 0, 1, 0, "COVER", {"Cover#1"}},
        {"cover held by its pins", Act::Check, "COVER", "", 0, 0, 1, 0, "COVER"},
        {"picked cover takes its pins off", Act::Pick, "COVER", "", 0, 0, 1, 0, "COVER"},
        {"cover removed", Act::Tick, "COVER", "", 0, int(Tick::Done), 1, 0, ""},
        {"base held by its screws", Act::Check, "BASE", "", 0, 0},
        {"picked base screw takes both off", Act::Pick, "BASESCREW2", "", 0, 0, 1, 0, "BASE"},
        {"base removed", Act::Tick, "BASE", "", 0, int(Tick::Done), 1, 0, ""},
        {"a part without elements is uniform", Act::Tick, "LID", "", 1, int(Tick::Done), 1, 0, ""},
    };
    size_t boxes = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        int fitting = 1, busy = 0;
        switch (s.act) {
        case Act::Check: EXPECT_EQ(m_doc.CheckPartAction(s.target, s.mount), s.result); break;
        case Act::Tick: EXPECT_EQ(int(m_doc.TickAssemblyPart(s.target, s.mount)), s.result); break;
        case Act::Fit:
            // The choice has no direction of its own: the same call fits connectors that are off
            // and takes off those that are in. The cover screws go through both during the run.
            EXPECT_EQ(m_bar.Choose(m_doc, s.type, s.target, &fitting, &busy), s.result);
            EXPECT_EQ(fitting, s.fitting);
            EXPECT_EQ(busy, s.busy);
            break;
        // The call gives no result to compare, so its effect shows in the part in progress, the
        // counts and the next steps. Under a mounted cover, picking BASESCREW1 changes nothing;
        // once the cover is gone, picking BASESCREW2 takes off both screws and leaves the base
        // itself for the next tick.
        case Act::Pick: m_doc.RemovePickedPart(m_doc.FindPart(s.target)->GetShape()); break;
        case Act::Menu: {
            // The list starts with a stale entry to show that building the menu replaces its
            // content and does not add to it.
            std::vector<std::string> texts = {"stale"};
            m_doc.BuildConnectionMenu(s.type, texts);
            // An entry is the part's name, a # and 1 if its connectors of this type are in place.
            // Cover#0 becomes Cover#1 once the screws are fitted, while Lid and Cap have no
            // connectors and stay at 0.
            EXPECT_EQ(texts, s.menu);
            std::vector<int> ids;
            for (const auto& item : m_doc.GetMenuItems()) ids.push_back(item->m_id);
            ASSERT_EQ(ids.size(), s.menu.size());
            // Menu ids run from 10 in the order of the texts, so an id minus 10 is the index of
            // its entry.
            for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], 10 + int(i));
            break;
        }
        }
        EXPECT_EQ(Current(), s.current);
        // Refused connector work shows one box, which names the unfinished part and not the part
        // asked for. The tick on COVER that comes back as Busy shows none, which is why its step
        // has busy at 0.
        if (s.busy) {
            ASSERT_EQ(BoxTexts().size(), ++boxes);
            EXPECT_EQ(BoxTexts().back(), std::string(s.current[0] == 'B' ? "Base" : "Cover") + " is not finished.");
        }
        m_bar.ExpectMatches(m_doc);
    }
    // Catches a box shown by a step that expected none.
    EXPECT_EQ(BoxTexts().size(), boxes);
    for (const char* key : {"BASE", "COVER", "COVERPIN1", "BASESCREW1"}) EXPECT_FALSE(Shown(key)) << key;
}

TEST_F(AssemblyRules, DisassemblyStartsFittedAndEveryPartSwitchesAtOnce) {
    Load(CMacViewDoc::kDisassemblyExercise);
    m_bar.ExpectMatches(m_doc);
    // Parts owned by the assembly start in place. LID and CAP got no elements, so nobody owns them
    // and both values are 0.
    for (const std::string& key : kParts) EXPECT_EQ(m_doc.FindPart(key)->m_placed, m_doc.FindPart(key)->m_owned) << key;
    EXPECT_EQ(m_doc.CheckPartAction("COVER", 0), 0);  // fitted
    // A name that is not in the assembly is not held back by any rule: the answer is 1, as for an
    // allowed action.
    EXPECT_EQ(m_doc.CheckPartAction("NOBODY", 0), 1);
    // Connectors of the base are fixed by the mounted cover; the cover's come off.
    EXPECT_EQ(m_bar.Choose(m_doc, "BSCREW", "BASE"), 0);
    EXPECT_EQ(m_bar.Choose(m_doc, "PIN", "COVER"), 1);
    EXPECT_EQ(m_bar.Choose(m_doc, "SCREW", "COVER"), 1);
    m_bar.ExpectMatches(m_doc);
    // With pins and screws off, the cover's elements are still mounted. The part is therefore half
    // done and stays in progress until it is removed as well.
    EXPECT_EQ(m_doc.GetCurrentPart(), m_doc.FindAssemblyPart("COVER"));

    // "ALL" in any case: elements of every part, connectors as they are, and every type's state.
    EXPECT_EQ(m_doc.SetAssembled(0, "all", 0), 1);
    for (const char* key : {"BASE", "COVER"}) EXPECT_FALSE(Shown(key)) << key;
    EXPECT_TRUE(Shown("BASESCREW1"));
    for (const auto& type : m_doc.GetConnections()) EXPECT_EQ(type->GetState(), 0);
    for (const auto& part : m_doc.GetAssemblyParts()) EXPECT_EQ(part->GetState(), 0);
    EXPECT_EQ(m_doc.SetAssembled(1, "All", 0), 1);
    EXPECT_TRUE(Shown("COVER"));
    for (const auto& type : m_doc.GetConnections()) EXPECT_EQ(type->GetState(), 1);
    // One part only with apply.
    EXPECT_EQ(m_doc.SetAssembled(0, "cover", 0), 1);
    EXPECT_TRUE(Shown("COVER"));
    EXPECT_EQ(m_doc.SetAssembled(0, "cover", 1), 1);
    EXPECT_FALSE(Shown("COVER"));
    EXPECT_TRUE(Shown("BASE"));

    // Transparency goes to the elements of the part and not to its connectors: BASE becomes 0.5
    // while its screw stays at 0.
    m_doc.SetAssemblyPartTransparency(1, m_doc.FindAssemblyPart("BASE"));
    EXPECT_DOUBLE_EQ(m_doc.FindPart("BASE")->GetShape()->Transparency(), 0.5);
    EXPECT_DOUBLE_EQ(m_doc.FindPart("BASESCREW1")->GetShape()->Transparency(), 0.0);
    m_doc.SetAssemblyPartTransparency(0, m_doc.FindAssemblyPart("BASE"));
    // Null is accepted as the part and changes nothing.
    m_doc.SetAssemblyPartTransparency(1, nullptr);
    EXPECT_DOUBLE_EQ(m_doc.FindPart("BASE")->GetShape()->Transparency(), 0.0);
    m_doc.FindAssemblyPart("BASE")->ShowElements(m_doc, 0);
    EXPECT_FALSE(Shown("BASE"));
    EXPECT_EQ(m_doc.FindPart("BASE")->m_placed, 1);  // only the rules change what is placed
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AssemblyRules, AMissingShapeBlocksAndIsNamedOnce) {
    std::string ini = "[GENERAL]\nNUMMODEL=" + std::to_string(kParts.size()) + "\n";
    for (size_t i = 0; i < kParts.size(); ++i)
        ini += "[MODEL" + std::to_string(i + 1) + "]\nFILE=" + (kParts[i] == "BASESCREW2" ? "gone.stp" : "box.stp") +
               "\nID=" + kParts[i] + "\nNAME=" + kParts[i] + "\n";
    // Replaces the catalogue that SetUp wrote, so it has to happen before the load. Entries keep
    // the order of kParts, and just BASESCREW2 points to a file that does not exist.
    WriteText(m_folder + "/model.ini", ini);
    // BASESCREW2 is third in the list, hence MODEL3. The message must use this display name and
    // not the key.
    g_LangLab.SetValue("STRUCT_MODEL_MILLING_RULES_MODEL3", "NAME", "Screw M6");
    Load(CMacViewDoc::kAssemblyExercise);
    // Told once; shown again once a later part has been read is not told again.
    auto named = [&] {
        const std::vector<std::string>& told = m_shell.statuses;
        int n = 0;
        // rfind from position 0 tests whether the entry before begins with the loading text. The
        // message counts if it comes first or follows something else; straight after a loading
        // text it is the old one shown again.
        for (size_t i = 0; i < told.size(); ++i)
            n += told[i] == "1:cannot load Screw M6" && (i == 0 || told[i - 1].rfind("1:载入 ", 0) != 0);
        return n;
    };
    EXPECT_EQ(named(), 1);
    ASSERT_EQ(m_doc.TickAssemblyPart("BASE", 1), CMacViewDoc::PartTick::Done);
    // The answer is 1 although just one of the two screws could be shown: the choice was carried
    // out as far as possible.
    EXPECT_EQ(m_bar.Choose(m_doc, "BSCREW", "BASE"), 1);
    // The screw that cannot be shown stays free, so the base stays in progress and the count says why.
    EXPECT_EQ(m_bar.counts["BSCREW"], 1);
    EXPECT_EQ(m_doc.GetCurrentPart(), m_doc.FindAssemblyPart("BASE"));
    m_bar.ExpectMatches(m_doc);
    EXPECT_EQ(m_bar.Choose(m_doc, "BSCREW", "BASE"), 1);  // in place: taken off again
    EXPECT_EQ(m_bar.counts["BSCREW"], 2);
    m_bar.ExpectMatches(m_doc);
    EXPECT_EQ(named(), 1);
}

}  // namespace
