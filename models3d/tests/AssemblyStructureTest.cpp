// The assembly file of a model folder: element and connector entries resolved against the part
// list, connection types and their counts, the order of work, and what a new load leaves behind.
#include "ModelFixture.h"

#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "models3d/MacViewDoc.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

namespace {

// "NAME:GROUP[c1 c2 ...]" per element, in order.
std::vector<std::string> Elements(const CAssemblyPart& part) {
    std::vector<std::string> out;
    for (const auto& element : part.GetElements()) {
        std::string text = element->GetElement()->GetKey() + ":" + element->GetElement()->GetGroup() + "[";
        // The blank is left out straight after the bracket. COVER with two screws reads
        // COVER:COVER[COVERSCREW1 COVERSCREW2], and without connectors COVER:COVER[].
        for (const ModelPart* c : element->GetConnectors()) text += (text.back() == '[' ? "" : " ") + c->GetKey();
        out.push_back(text + "]");
    }
    return out;
}

class AssemblyStructure : public ModelFixture {
protected:
    // One document serves the whole test, so cases that load in turn also show that a load clears
    // what the last one left.
    CMacViewDoc m_doc;
};

TEST_F(AssemblyStructure, ElementAndConnectionEntries) {
    struct Case {
        std::string name;
        std::vector<std::string> parts;  // the catalogue
        std::string elem, con;           // ELEM1, CON1 (empty: not written)
        std::vector<std::string> elements;
        int count;  // of connection type SCREWS
        // Parts that name the type, counted even when no element comes of the entry: with the base
        // SCREW for element COVER the count is 0 but there is still 1 user.
        int users;
        std::vector<std::string> claimedOutside;  // connectors claimed without an element
    };
    // Holds numbered screws as well as a plain COVERSCREW, so a case shows which of the two forms
    // an entry picks.
    const std::vector<std::string> coverScrews = {"COVER", "COVERSCREW1", "COVERSCREW2", "COVERSCREW3", "COVERSCREW4", "COVERSCREW"};
    // An entry is a name, or a name with _ and a count. COVER_2 means COVER1 and COVER2, and
    // SCREWS_2 gives each of them two connectors: COVERSCREW without COVER leaves SCREW, so the
    // second cover gets COVER2SCREW1 and COVER2SCREW2. With no count, or a count of 1, the plain
    // name is used. Letters or a number above 999 are no count, so COVER_x is read as COVER.
    const std::vector<Case> cases = {
        {"one element, four connectors", coverScrews, "COVER", "SCREWS_4",
         {"COVER:COVER[COVERSCREW1 COVERSCREW2 COVERSCREW3 COVERSCREW4]"}, 4, 1, {}},
        {"one element, one connector", coverScrews, "COVER", "SCREWS", {"COVER:COVER[COVERSCREW]"}, 1, 1, {}},
        {"a count of 1 is one connector", coverScrews, "COVER", "SCREWS_1", {"COVER:COVER[COVERSCREW]"}, 1, 1, {}},
        {"two elements", {"COVER1", "COVER2", "COVER1SCREW1", "COVER1SCREW2", "COVER2SCREW1", "COVER2SCREW2"}, "COVER_2", "SCREWS_2",
         {"COVER1:COVER[COVER1SCREW1 COVER1SCREW2]", "COVER2:COVER[COVER2SCREW1 COVER2SCREW2]"}, 4, 1, {}},
        {"two elements, one present", {"COVER2", "COVER1SCREW1", "COVER2SCREW1", "COVER2SCREW2"}, "COVER_2", "SCREWS_2",
         {"COVER2:COVER[COVER2SCREW1 COVER2SCREW2]"}, 2, 1, {}},
        {"connector base without the element's", {"COVER", "SCREW1"}, "COVER", "SCREWS_1", {}, 0, 1, {}},
        {"a leading underscore is part of the name", {"_COVER", "COVER"}, "_COVER", "", {"_COVER:_COVER[]"}, 0, 0, {}},
        {"no connection entry", coverScrews, "COVER", "", {"COVER:COVER[]"}, 0, 0, {}},
        {"no connection type of that ID", {"COVER1", "COVER2", "COVER1SCREW1"}, "COVER_2", "NAILS_4", {"COVER1:COVER[]", "COVER2:COVER[]"}, 0, 0, {}},
        {"a count that is no number", coverScrews, "COVER_x", "SCREWS_four", {"COVER:COVER[COVERSCREW]"}, 1, 1, {}},
        {"a count above 999 is no count", coverScrews, "COVER_1000000", "SCREWS_4",
         {"COVER:COVER[COVERSCREW1 COVERSCREW2 COVERSCREW3 COVERSCREW4]"}, 4, 1, {}},
        {"connectors of a missing element", {"COVERSCREW1", "COVERSCREW2"}, "COVER", "SCREWS_2", {}, 2, 1,
         {"COVERSCREW1", "COVERSCREW2"}},
    };
    // These section names are built from the family, the model name ENTRY and the number of the
    // type or part. They must match the folder made in the loop, or the names and the tip stay
    // unset.
    g_LangLab.SetValue("STRUCT_ASSEM_MILLING_ENTRY_CONN1", "NAME", "Socket head cap screw");
    g_LangLab.SetValue("STRUCT_ASSEM_MILLING_ENTRY_PART1", "NAME", "Cover");
    g_LangLab.SetValue("STRUCT_ASSEM_MILLING_ENTRY_PART1", "TIP", "Cast cover$4 screws");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One case needs a type whose name does not begin with the element's, and it is recognised
        // by its title. Anyone who renames that case must change the text here too.
        std::string assem = "[GENERAL]\nCONNNUM=2\nPARTNUM=1\n[CONN1]\nID=SCREWS\nELEM=" +
                            std::string(c.name == "connector base without the element's" ? "SCREW" : "COVERSCREW") +
                            "\n[CONN2]\nID=PINS\nELEM=COVERPIN\n[PART1]\nID=P\nNUM=1\nELEM1=" + c.elem + "\n";
        // An empty entry is left out of the file altogether, so the case tests a missing key and
        // not an empty value.
        if (!c.con.empty()) assem += "CON1=" + c.con + "\n";
        ASSERT_EQ(m_doc.LoadAssembly(MakeAssemblyModel("ENTRY", c.parts, assem), CMacViewDoc::kAssemblyExercise), 1);
        ASSERT_EQ(m_doc.GetAssemblyParts().size(), 1u);
        ASSERT_EQ(m_doc.GetConnections().size(), 2u);
        CAssemblyPart& part = *m_doc.GetAssemblyParts()[0];
        // Asked for in small letters although the file says SCREWS: the case of an ID does not
        // matter.
        const CAssemblyBase& screws = *m_doc.FindConnection("screws");
        EXPECT_EQ(part.GetName(), "Cover");
        EXPECT_EQ(part.GetTip(), "Cast cover$4 screws");
        EXPECT_EQ(screws.GetName(), "Socket head cap screw");
        EXPECT_EQ(Elements(part), c.elements);
        EXPECT_EQ(screws.GetCount(), c.count);
        EXPECT_EQ(int(screws.GetUsers().size()), c.users);
        EXPECT_TRUE(m_doc.FindConnection("PINS")->GetUsers().empty());
        // Claims: every element and connector, and nothing else.
        std::vector<std::string> claimed, expected = c.claimedOutside;
        for (const std::string& e : c.elements) {
            expected.push_back(e.substr(0, e.find(':')));
            // Cuts out what stands between the brackets: the start is one past the opening one,
            // and the length leaves out both.
            const std::string list = e.substr(e.find('[') + 1, e.size() - e.find('[') - 2);
            for (size_t at = 0; at < list.size();) {
                // After the last name there is no blank, and find answers npos; the smaller value
                // then ends the name at the end of the list. An empty list never enters the loop.
                const size_t end = std::min(list.find(' ', at), list.size());
                expected.push_back(list.substr(at, end - at));
                at = end + 1;
            }
        }
        for (const ModelPart& p : m_doc.GetParts()) {
            if (!p.m_owned) continue;
            claimed.push_back(p.GetKey());
            EXPECT_EQ(p.m_owner, &part);
            EXPECT_EQ(p.m_placed, 0);  // the assembly exercise starts with everything removed
            // Loaded for the start state, except connectors that fix no element: nothing shows them.
            const bool outside = std::count(c.claimedOutside.begin(), c.claimedOutside.end(), p.GetKey()) > 0;
            EXPECT_EQ(p.HasShape(), !outside) << p.GetKey();
        }
        // One list follows the catalogue and the other the entries, so both are sorted before they
        // are compared. A part claimed but not expected, or the reverse, still makes them differ.
        std::sort(claimed.begin(), claimed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(claimed, expected);
        // Connectors whose element is missing are still claimed, and they are grouped under the ID
        // of their type.
        for (const std::string& key : c.claimedOutside) EXPECT_EQ(m_doc.FindPart(key)->GetGroup(), "SCREWS");
    }
    EXPECT_EQ(m_doc.GetCurrentPart(), nullptr);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AssemblyStructure, ConnectorsAreReportedOnTheLog) {
    const std::string folder = MakeAssemblyModel("LOG", {"COVER", "COVERSCREW1", "LID"},
                                                 "[GENERAL]\nCONNNUM=1\nPARTNUM=2\n[CONN1]\nID=S\nELEM=COVERSCREW\n"
                                                 "[PART1]\nID=A\nNUM=1\nELEM1=COVER\nCON1=S_2\n"
                                                 "[PART2]\nID=B\nNUM=1\nELEM1=LID\nCON1=LIDS\n");
    // Capturing has to start before the load, which is what writes the lines.
    testing::internal::CaptureStdout();
    m_doc.LoadAssembly(folder, CMacViewDoc::kDisassemblyExercise);
    const std::string log = testing::internal::GetCapturedStdout();
    // The number at the end tells whether the connector is in the catalogue: COVERSCREW1 is and
    // gives 1, COVERSCREW2 is not and gives 0. Blanks and line end are compared too, so a change
    // to the format shows up here.
    EXPECT_NE(log.find("HaveConn- multiConn          COVERSCREW1- 1 \n"), std::string::npos) << log;
    EXPECT_NE(log.find("HaveConn- multiConn          COVERSCREW2- 0 \n"), std::string::npos) << log;
    EXPECT_EQ(log.find("singleConn"), std::string::npos) << log;  // B names no type
}

TEST_F(AssemblyStructure, OrderOfWorkAndLaterClaims) {
    const std::string folder =
        MakeAssemblyModel("ORDER", {"BASE", "COVER", "LID", "SHARED"},
                          "[GENERAL]\nCONNNUM=0\nPARTNUM=3\nASSENUM=3\n"
                          "[PART1]\nID=BASE\nNUM=2\nELEM1=BASE\nELEM2=SHARED\n[PART2]\nID=COVER\nNUM=2\nELEM1=COVER\nELEM2=SHARED\n"
                          "[PART3]\nID=LID\nNUM=1\nELEM1=LID\n"
                          "[ASSE1]\nNAME=base\nNUM=3\nNAME1=COVER\nNAME2=LID\nNAME3=NOBODY\n"
                          "[ASSE2]\nNAME=BASE\nNUM=1\nNAME1=cover\n"
                          "[ASSE3]\nNAME=NOBODY\nNUM=1\nNAME1=BASE\n");
    ASSERT_EQ(m_doc.LoadAssembly(folder, CMacViewDoc::kDisassemblyExercise), 1);
    CAssemblyPart* base = m_doc.FindAssemblyPart("Base");
    CAssemblyPart* cover = m_doc.FindAssemblyPart("COVER");
    CAssemblyPart* lid = m_doc.FindAssemblyPart("lid");
    ASSERT_TRUE(base && cover && lid);
    // ASSE1 and ASSE2 both speak of BASE, in different case, and both list COVER, which is linked
    // once. NOBODY is no part and is passed over, as a dependent and as the name of ASSE3.
    EXPECT_EQ(base->GetDependents(), (std::vector<CAssemblyPart*>{cover, lid}));  // each once
    EXPECT_TRUE(base->GetPrerequisites().empty());
    EXPECT_EQ(cover->GetPrerequisites(), (std::vector<CAssemblyPart*>{base}));
    // Null asks for the first dependent, and after the last one the answer is null, which ends a
    // walk.
    EXPECT_EQ(base->GetNextDependent(nullptr), cover);
    EXPECT_EQ(base->GetNextDependent(cover), lid);
    EXPECT_EQ(base->GetNextDependent(lid), nullptr);
    // The later claim wins: SHARED is COVER's, though BASE lists it too.
    EXPECT_EQ(m_doc.FindPart("SHARED")->m_owner, cover);
    // BASE keeps SHARED among its elements although COVER owns it. Both parts therefore refer to
    // the same catalogue entry, and m_owner names just one of them.
    EXPECT_EQ(base->GetElements().size(), 2u);
    // The disassembly exercise starts with everything mounted and shown.
    for (const ModelPart& part : m_doc.GetParts()) {
        EXPECT_EQ(part.m_placed, 1) << part.GetKey();
        EXPECT_TRUE(m_doc.GetInteractiveContext()->IsDisplayed(part.GetShape())) << part.GetKey();
    }
    for (const CAssemblyPart* part : {base, cover, lid}) EXPECT_EQ(part->GetState(), 1);
    // The answer is 1 when a link was removed and 0 when there was none.
    EXPECT_EQ(base->RemoveDependent(cover), 1);
    EXPECT_EQ(base->RemoveDependent(cover), 0);
}

TEST_F(AssemblyStructure, CountsStopAtWhatTheFileHolds) {
    // The declared counts run into the billions while the file holds a handful of sections. The
    // load must be bounded by what is present, or it would go on creating empty records.
    const std::string folder = MakeAssemblyModel("HUGE", {"COVER", "COVERSCREW1"},
                                                 "[GENERAL]\nCONNNUM=2000000000\nPARTNUM=2147483647\nASSENUM=999999999\n"
                                                 "[CONN1]\nID=S\nELEM=COVERSCREW\n[CONN3]\nID=T\nELEM=X\n"
                                                 "[PART1]\nID=A\nNUM=1000000000\nELEM1=COVER\nCON1=S_2\n"
                                                 "[ASSE1]\nNAME=A\nNUM=500000000\nNAME2=A\n");
    ASSERT_EQ(m_doc.LoadAssembly(folder, CMacViewDoc::kAssemblyExercise), 1);
    // Sections up to the highest present: CONN2 is missing and gives a type without an ID.
    ASSERT_EQ(m_doc.GetConnections().size(), 3u);
    EXPECT_EQ(m_doc.GetConnections()[1]->GetID(), "");
    EXPECT_EQ(m_doc.GetConnections()[2]->GetID(), "T");
    ASSERT_EQ(m_doc.GetAssemblyParts().size(), 1u);
    EXPECT_EQ(Elements(*m_doc.GetAssemblyParts()[0]), (std::vector<std::string>{"COVER:COVER[COVERSCREW1]"}));
    // The count comes from the entry S_2 and not from the catalogue, which has just COVERSCREW1.
    // It is therefore 2, while the element has one connector.
    EXPECT_EQ(m_doc.FindConnection("S")->GetCount(), 2);
    // A part on itself is its own prerequisite and dependent.
    EXPECT_EQ(m_doc.GetAssemblyParts()[0]->GetDependents().size(), 1u);
}

TEST_F(AssemblyStructure, ANewLoadLeavesNothingOfTheLastOne) {
    SetAppDirectory(m_root);
    CGlobalInfor infor(m_root);
    const std::string a = MakeAssemblyModel("A", {"BASE", "BASESCREW1", "BASESCREW2"},
                                            "[GENERAL]\nCONNNUM=1\nPARTNUM=1\n[CONN1]\nID=SA\nELEM=BASESCREW\n"
                                            "[PART1]\nID=PA\nNUM=1\nELEM1=BASE\nCON1=SA_2\n");
    const std::string b = MakeAssemblyModel("B", {"LID", "LIDPIN1"},
                                            "[GENERAL]\nCONNNUM=1\nPARTNUM=1\n[CONN1]\nID=SB\nELEM=LIDPIN\n"
                                            "[PART1]\nID=PB\nNUM=1\nELEM1=LID\nCON1=SB_1\n");
    // Model C is a plain model without an assembly file, used below for loads that must end
    // without a structure.
    const std::string c = MakeModel("Milling", "C", "[GENERAL]\nNUMMODEL=1\n[MODEL1]\nFILE=box.stp\nID=PLATE\nNAME=PLATE\n");
    WriteBoxStep(c + "/box.stp");

    ASSERT_EQ(m_doc.LoadAssembly(a, CMacViewDoc::kAssemblyExercise), 1);
    std::vector<std::string> texts;
    // The menu, the part in progress and a displayed shape all refer to model A. They are filled
    // here so that the next load has something to clear.
    m_doc.BuildConnectionMenu("SA", texts);
    ASSERT_EQ(m_doc.GetMenuItems().size(), 1u);
    m_doc.SetCurrentPart(m_doc.FindAssemblyPart("PA"));
    // Kept in a variable so that the context can still be asked about the shape after the part
    // BASE is gone.
    const auto shapeOfA = m_doc.FindPart("BASE")->GetShape();

    ASSERT_EQ(m_doc.LoadAssembly(b, CMacViewDoc::kAssemblyExercise), 1);
    // The load also records the model's name, which can be read through the infor object created
    // at the start.
    EXPECT_EQ(infor.GetModelName(), "B");
    EXPECT_EQ(m_doc.FindAssemblyPart("PA"), nullptr);
    EXPECT_EQ(m_doc.FindConnection("SA"), nullptr);
    ASSERT_EQ(m_doc.GetConnections().size(), 1u);
    EXPECT_EQ(m_doc.GetConnections()[0]->GetCount(), 1);
    EXPECT_EQ(m_doc.GetConnections()[0]->GetUsers(), (std::vector<CAssemblyPart*>{m_doc.FindAssemblyPart("PB")}));
    EXPECT_TRUE(m_doc.GetMenuItems().empty());
    EXPECT_EQ(m_doc.GetCurrentPart(), nullptr);
    EXPECT_EQ(m_doc.FindPart("BASE"), nullptr);
    // Dropping the part from the list is not enough: its shape must leave the context too, or it
    // would stay on screen among the parts of B.
    EXPECT_FALSE(m_doc.GetInteractiveContext()->IsDisplayed(shapeOfA));
    EXPECT_EQ(m_doc.GetAssemblyFile().GetValue("CONN1", "ID"), "SB");

    // The structure view lists a folder without the structure: nothing of B stays either.
    ASSERT_EQ(m_doc.LoadModel(c), 1);
    EXPECT_TRUE(m_doc.GetAssemblyParts().empty());
    EXPECT_TRUE(m_doc.GetConnections().empty());
    // A folder without an assembly file: its parts, no structure, still loaded.
    ASSERT_EQ(m_doc.LoadAssembly(b, CMacViewDoc::kAssemblyExercise), 1);
    ASSERT_EQ(m_doc.LoadAssembly(c, CMacViewDoc::kAssemblyExercise), 1);
    EXPECT_EQ(m_doc.GetParts().size(), 1u);
    EXPECT_TRUE(m_doc.GetAssemblyParts().empty());
    EXPECT_EQ(m_doc.FindPart("PLATE")->m_owned, 0);
    // A folder without family and model changes nothing.
    ASSERT_EQ(m_doc.LoadAssembly(b, CMacViewDoc::kAssemblyExercise), 1);
    // The bare name B has no family folder in front of it. The load is refused before anything is
    // cleared, so the assembly and its links to the parts stay usable.
    EXPECT_EQ(m_doc.LoadAssembly("B", CMacViewDoc::kAssemblyExercise), 0);
    EXPECT_NE(m_doc.FindAssemblyPart("PB"), nullptr);
    EXPECT_EQ(m_doc.FindPart("LID")->m_owner, m_doc.FindAssemblyPart("PB"));
    // Adding a part by hand drops the structure that points into the list.
    m_doc.AddPart("extra", "f", "EXTRA", "", {});
    EXPECT_TRUE(m_doc.GetAssemblyParts().empty());
    // The owner was one of the records just dropped, so the link back to it must be cleared as
    // well.
    EXPECT_EQ(m_doc.FindPart("LID")->m_owner, nullptr);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST(AssemblyRecords, CountsUsersAndLinks) {
    CAssemblyBase type("SCREWS", "Screw", "");
    type.AddCount(4);
    // Taking more than there is fails as a whole: 5 from 4 answers 0 and leaves 4, not 0 or -1.
    EXPECT_EQ(type.TakeCount(5), 0);
    EXPECT_EQ(type.GetCount(), 4);
    EXPECT_EQ(type.TakeCount(4), 1);
    EXPECT_EQ(type.GetCount(), 0);
    CAssemblyPart a("A", "", ""), b("B", "", "");
    // Without users the walk ends at once with null.
    EXPECT_EQ(type.GetNextUser(nullptr), nullptr);
    EXPECT_EQ(type.AddUser(&a), 1);
    EXPECT_EQ(type.AddUser(&b), 1);
    // A second entry for the same part is refused, so walking the users meets it once.
    EXPECT_EQ(type.AddUser(&a), 0);
    EXPECT_EQ(type.GetNextUser(nullptr), &a);
    EXPECT_EQ(type.GetNextUser(&a), &b);
    EXPECT_EQ(type.GetNextUser(&b), nullptr);
    EXPECT_EQ(a.AddPrerequisite(&b), 1);
    EXPECT_EQ(a.AddPrerequisite(&b), 0);
    // Prerequisites and dependents are separate lists, so B may stand in both; each list refuses a
    // duplicate by itself.
    EXPECT_EQ(a.AddDependent(&b), 1);
    EXPECT_EQ(a.AddDependent(&b), 0);
    ModelPart cover, screw;
    auto element = std::make_unique<ModelPartConn>(&cover);
    EXPECT_EQ(element->AddConnector(&screw), 1);
    EXPECT_EQ(element->AddConnector(&screw), 0);
    // The plain pointer is taken before the element is moved into the part, which empties the
    // unique_ptr. The object itself stays where it was, now owned by the part.
    ModelPartConn* first = element.get();
    EXPECT_EQ(a.AddElement(std::move(element)), 1);
    EXPECT_EQ(a.GetNextElement(nullptr), first);
    EXPECT_EQ(a.GetNextElement(first), nullptr);
    // The elements are owned by the part, so clearing destroys them and the plain pointer above
    // must not be used after this.
    a.ClearLinks();
    EXPECT_TRUE(a.GetElements().empty());
    EXPECT_TRUE(a.GetPrerequisites().empty());
    EXPECT_TRUE(a.GetDependents().empty());
}

}  // namespace
