// Parts of the model view's document: lookups, show and hide, transparency, tips, the commands
// and their update rules, picking, and a document without a graphic driver.
#include "ModelFixture.h"

#include "models3d/GraphicDriver.h"
#include "models3d/MacViewDoc.h"
#include "platform/CmdUI.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_ShadingAspect.hxx>
#include <Aspect_DisplayConnection.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <Quantity_Color.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <Xw_Window.hxx>

#include <cstdlib>

namespace {

// The document is a member, so it is built before SetUp installs the recording shell and destroyed
// after TearDown has taken the shell away again and removed the folder. A test that needs the
// messages of the constructor has to build its own document in the test body, as the one without a
// graphic driver does.
class MacViewDoc_ : public ModelFixture {
protected:
    // Three boxes A, B, C side by side; the file of those in missing is not written.
    void Load(const std::vector<std::string>& missing = {}) {
        // For i = 1 this writes section MODEL2 with FILE=B.stp, ID=B and TRANSFORM1=TRANS 20 0 0.
        // The default boxes are 10 wide, so a gap of 10 stays between neighbours. A key in missing
        // keeps its section, so the part is in the catalogue but its file cannot be read.
        std::string ini = "[GENERAL]\nNUMMODEL=3\n";
        const std::string folder = m_root + "/Model/Milling/SCREW";
        for (int i = 0; i < 3; ++i) {
            const std::string key(1, char('A' + i));
            ini += "[MODEL" + std::to_string(i + 1) + "]\nFILE=" + key + ".stp\nID=" + key + "\nNAME=" + key +
                   "\nTRANSFORM1=TRANS " + std::to_string(20 * i) + " 0 0\n";
            if (std::find(missing.begin(), missing.end(), key) == missing.end()) WriteBoxStep(folder + "/" + key + ".stp");
        }
        WriteText(folder + "/model.ini", ini);
        // Reading the catalogue succeeds even when a part's file is absent, and it loads no
        // shapes: tests that need them call LoadAllParts or ShowPart next.
        ASSERT_EQ(m_doc.LoadModel(folder), 1);
    }
    // False covers three cases that a test may have to tell apart: no such key, a part without a
    // shape, and a loaded part that is hidden. The checks run in this order so that the context is
    // not asked about a part that has no shape.
    bool Shown(const char* key) {
        const ModelPart* part = m_doc.FindPart(key);
        return part && part->HasShape() && Context()->IsDisplayed(part->GetShape());
    }
    const opencascade::handle<AIS_InteractiveContext>& Context() { return m_doc.GetInteractiveContext(); }
    // Runs one update on a fresh CCmdUI and returns it with whatever the document set. The
    // optional flag receives the document's answer whether the id is one of its own, which the
    // enabled state alone does not tell.
    CCmdUI Update(int id, bool* handled = nullptr) {
        CCmdUI ui(id);
        const bool h = m_doc.OnUpdateCommand(ui);
        if (handled) *handled = h;
        return ui;
    }
    void SelectOnly(std::initializer_list<const char*> keys) {
        // AddOrRemoveSelected toggles, so the old selection must go first or a part already
        // selected would drop out. For the same reason a key given twice ends up unselected. The
        // order of the keys is the order of selection, which the colour test relies on.
        Context()->ClearSelected(Standard_False);
        for (const char* key : keys) Context()->AddOrRemoveSelected(m_doc.FindPart(key)->GetShape(), Standard_False);
    }

    CMacViewDoc m_doc;
};

// Both records stay in the list although their keys differ only in case; lookups stop at the
// first.
TEST_F(MacViewDoc_, KeysIgnoreCaseAndTheFirstWins) {
    m_doc.AddPart("one", "f1", "Nut", "", {});
    m_doc.AddPart("two", "f2", "NUT", "", {});
    ASSERT_NE(m_doc.FindPart("nUt"), nullptr);
    EXPECT_EQ(m_doc.FindPart("nut")->GetName(), "one");
    opencascade::handle<AIS_Shape> shape = new AIS_Shape(BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    // The spelling NUT is exactly the second record's key, yet the shape goes to the first: an
    // exact match gets no preference over an earlier one.
    m_doc.SetPartShape("NUT", shape);
    EXPECT_EQ(m_doc.GetParts()[0].GetShape(), shape);
    EXPECT_TRUE(m_doc.GetParts()[1].GetShape().IsNull());
    // The second handle starts out set, so a failed lookup that cleared its output would be
    // noticed.
    opencascade::handle<AIS_Shape> found, untouched = shape;
    EXPECT_EQ(m_doc.FindPartShape("nut", found), 1);
    EXPECT_EQ(found, shape);
    EXPECT_EQ(m_doc.FindPartShape("bolt", untouched), 0);
    EXPECT_EQ(untouched, shape);
    // A copy of a record shares the shape.
    const ModelPart copy = m_doc.GetParts()[0];
    EXPECT_EQ(copy.GetShape(), shape);
}

TEST_F(MacViewDoc_, TextsAreCutAtACharacterBoundary) {
    const std::string zhong = "\xD6\xD0";
    // A text holds at most 511 bytes. 510 letters and one two-byte character make 512, and a plain
    // cut at 511 would leave half a character, so the whole character goes and 510 bytes remain.
    // The group of 600 single-byte letters below is cut at the full 511.
    std::string text(510, 'a');
    text += zhong + zhong;
    ModelPart part(text, "file", text, text, {});
    EXPECT_EQ(part.GetName(), std::string(510, 'a'));
    EXPECT_EQ(part.GetKey().size(), 510u);
    part.SetGroup(std::string(600, 'g'));
    EXPECT_EQ(part.GetGroup().size(), 511u);
    EXPECT_EQ(part.GetFile(), "file");
}

TEST_F(MacViewDoc_, TipsOfShapes) {
    Load();
    m_doc.LoadAllParts();
    // A dollar sign stands for a line break in the name as well as in the tip, and a blank line
    // parts the two. With an empty tip the blank line is left out too, so A gives just its name.
    struct Case { const char* key; std::string name, tip, expected; };
    for (const Case& c : std::vector<Case>{{"A", "Nut", "", "Nut"},
                                           {"B", "Screw", "SFU2005$lead 5", "Screw\n\nSFU2005\nlead 5"},
                                           {"C", "A$B", "x", "A\nB\n\nx"}}) {
        ModelPart* part = m_doc.FindPart(c.key);
        part->SetName(c.name);
        part->SetTip(c.tip);
        EXPECT_EQ(m_doc.GetShapeTip(part->GetShape()), c.expected);
    }
    // A shape that belongs to no part and a null handle both give an empty text.
    EXPECT_EQ(m_doc.GetShapeTip(new AIS_Shape(BRepPrimAPI_MakeBox(1, 1, 1).Shape())), "");
    EXPECT_EQ(m_doc.GetShapeTip(opencascade::handle<AIS_Shape>()), "");
}

TEST_F(MacViewDoc_, ShowAllShowsEveryPartThatLoads) {
    Load({"B"});
    // B fails in the middle of the list, so C being shown proves that one unreadable part does not
    // end the loop. The word for all parts is taken in either case, here small and below in
    // capitals.
    m_doc.ShowPart(1, "all");
    EXPECT_TRUE(Shown("A"));
    EXPECT_FALSE(m_doc.FindPart("B")->HasShape());
    EXPECT_TRUE(Shown("C"));
    m_doc.ShowPart(0, "ALL");
    EXPECT_FALSE(Shown("A"));
    EXPECT_FALSE(Shown("C"));
    EXPECT_TRUE(m_doc.FindPart("A")->HasShape());  // hidden, still loaded
}

TEST_F(MacViewDoc_, ShowAndHideOnePart) {
    Load();
    m_doc.ShowPart(0, "b");  // hiding an unloaded part loads it hidden
    ASSERT_TRUE(m_doc.FindPart("B")->HasShape());
    EXPECT_FALSE(Shown("B"));
    m_doc.ShowPart(1, "B");
    EXPECT_TRUE(Shown("B"));
    // An unknown key is passed over without a message box.
    m_doc.ShowPart(1, "nobody");
    EXPECT_TRUE(BoxTexts().empty());
    m_doc.ShowPart(0, "B");
    EXPECT_FALSE(Shown("B"));
    EXPECT_FALSE(Shown("A"));
}

TEST_F(MacViewDoc_, Transparency) {
    Load();
    m_doc.ShowPart(1, "A");
    m_doc.ShowPart(1, "B");
    // The flag 1 means half transparent and 0 opaque; the key is matched without regard to case
    // here too.
    m_doc.SetPartTransparency(1, "a");
    EXPECT_DOUBLE_EQ(m_doc.FindPart("A")->GetShape()->Transparency(), 0.5);
    EXPECT_DOUBLE_EQ(m_doc.FindPart("B")->GetShape()->Transparency(), 0.0);
    m_doc.SetPartTransparency(1, "C");  // not loaded: left alone
    EXPECT_FALSE(m_doc.FindPart("C")->HasShape());
    // C still has no shape at this point, so the call for all parts must pass over it while it
    // changes A and B.
    m_doc.SetPartTransparency(1, "All");
    EXPECT_DOUBLE_EQ(m_doc.FindPart("B")->GetShape()->Transparency(), 0.5);
    m_doc.SetPartTransparency(0, "ALL");
    EXPECT_DOUBLE_EQ(m_doc.FindPart("A")->GetShape()->Transparency(), 0.0);
    EXPECT_DOUBLE_EQ(m_doc.FindPart("B")->GetShape()->Transparency(), 0.0);
}

TEST_F(MacViewDoc_, UpdateRulesFollowTheSelection) {
    Load();
    m_doc.LoadAllParts();
    // The twenty material commands have consecutive ids, and the offset from the first is the
    // material's number: mat + 3 is gold.
    const int mat = CMacViewDoc::ID_OBJECT_MATERIAL_FIRST;
    // Colour needs a selection, shading at least one selected part in wireframe, and wireframe and
    // transparency at least one that is shaded. The numbers in wireframe count within selected,
    // not within the parts: {1} with A and C means C.
    struct Case {
        std::string name;
        std::vector<const char*> selected;
        std::vector<int> wireframe;  // of the selected, shown in wireframe
        bool colour, shaded, wire, transparency;
        std::vector<int> checkedMaterials;
    };
    // Materials set on the parts: A gold (3), B steel (8), C the default (19).
    m_doc.OnCommand(0);  // not a command of the document
    SelectOnly({"A"});
    ASSERT_TRUE(m_doc.OnCommand(mat + 3));
    SelectOnly({"B"});
    ASSERT_TRUE(m_doc.OnCommand(mat + 8));
    SelectOnly({"C"});
    ASSERT_TRUE(m_doc.OnCommand(mat + 19));
    // The check marks follow the materials of the selected parts even while the commands are
    // disabled: with only B selected in wireframe, material 8 is checked though no material
    // command is enabled.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, false, false, false, false, {}},
        {"one shaded", {"A"}, {}, true, false, true, true, {3}},
        {"one wireframe", {"B"}, {0}, true, true, false, false, {8}},
        {"shaded and wireframe", {"A", "C"}, {1}, true, true, true, true, {3, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left parts in wireframe, so each case starts with all three
        // shaded (mode 1; 0 is wireframe).
        for (const char* key : {"A", "B", "C"}) Context()->SetDisplayMode(m_doc.FindPart(key)->GetShape(), 1, Standard_False);
        Context()->ClearSelected(Standard_False);
        for (size_t i = 0; i < c.selected.size(); ++i) {
            const auto& shape = m_doc.FindPart(c.selected[i])->GetShape();
            Context()->AddOrRemoveSelected(shape, Standard_False);
            if (std::find(c.wireframe.begin(), c.wireframe.end(), int(i)) != c.wireframe.end())
                Context()->SetDisplayMode(shape, 0, Standard_False);
        }
        EXPECT_EQ(Update(CMacViewDoc::ID_OBJECT_COLOR).IsEnabled(), c.colour);
        EXPECT_EQ(Update(CMacViewDoc::ID_OBJECT_SHADING).IsEnabled(), c.shaded);
        EXPECT_EQ(Update(CMacViewDoc::ID_OBJECT_WIREFRAME).IsEnabled(), c.wire);
        EXPECT_EQ(Update(CMacViewDoc::ID_OBJECT_TRANSPARENCY).IsEnabled(), c.transparency);
        for (int m = 0; m < 20; ++m) {
            const CCmdUI ui = Update(mat + m);
            EXPECT_EQ(ui.IsEnabled(), c.transparency) << m;
            const bool checked = std::find(c.checkedMaterials.begin(), c.checkedMaterials.end(), m) != c.checkedMaterials.end();
            EXPECT_EQ(ui.GetCheck(), checked ? 1 : 0) << m;
        }
        bool handled = false;
        CCmdUI untouched(CMacViewDoc::ID_OBJECT_DISPLAYED);
        // Disabled beforehand, because the document claims this id but leaves its state alone; a
        // rule that enabled it would show here.
        untouched.Enable(false);
        EXPECT_TRUE(m_doc.OnUpdateCommand(untouched));
        EXPECT_FALSE(untouched.IsEnabled());
        Update(CMacViewDoc::ID_FILE_IMPORT_BREP, &handled);
        EXPECT_FALSE(handled);
    }
    // A material command with nothing selected changes nothing.
    Context()->ClearSelected(Standard_False);
    // The command still counts as handled. A keeps the gold it was given at the start.
    EXPECT_TRUE(m_doc.OnCommand(mat + 5));
    EXPECT_EQ(m_doc.FindPart("A")->GetShape()->Attributes()->ShadingAspect()->Material().RequestedName(), Graphic3d_NameOfMaterial_Gold);
}

TEST_F(MacViewDoc_, DisplayModeCommands) {
    Load();
    m_doc.LoadAllParts();
    SelectOnly({"A", "B"});
    EXPECT_TRUE(m_doc.OnCommand(CMacViewDoc::ID_OBJECT_WIREFRAME));
    EXPECT_EQ(m_doc.FindPart("A")->GetShape()->DisplayMode(), 0);
    EXPECT_EQ(m_doc.FindPart("B")->GetShape()->DisplayMode(), 0);
    EXPECT_EQ(m_doc.FindPart("C")->GetShape()->DisplayMode(), 1);
    SelectOnly({"B"});
    EXPECT_TRUE(m_doc.OnCommand(CMacViewDoc::ID_OBJECT_SHADING));
    EXPECT_EQ(m_doc.FindPart("A")->GetShape()->DisplayMode(), 0);
    EXPECT_EQ(m_doc.FindPart("B")->GetShape()->DisplayMode(), 1);
    // The shell adds one for each begun wait cursor and takes one off for each ended, so 0 means
    // they were balanced.
    EXPECT_EQ(m_shell.waits, 0);
    for (int id : {685, 686, 693, 694}) EXPECT_TRUE(m_doc.OnCommand(id)) << id;
}

TEST_F(MacViewDoc_, ColourOfTheSelectionTakesTheNearestNamedColour) {
    Load();
    m_doc.LoadAllParts();
    Context()->SetColor(m_doc.FindPart("A")->GetShape(), Quantity_Color(Quantity_NOC_RED), Standard_False);
    Context()->SetColor(m_doc.FindPart("B")->GetShape(), Quantity_Color(Quantity_NOC_BLUE), Standard_False);
    SelectOnly({"A", "B"});
    // A negative answer makes the shell's colour dialog return false, as if cancelled; the preset
    // is recorded before that, so it can be checked even then.
    m_shell.colourAnswer = -1;  // cancelled
    m_doc.OnCommand(CMacViewDoc::ID_OBJECT_COLOR);
    ASSERT_EQ(m_shell.presets.size(), 1u);
    EXPECT_EQ(m_shell.presets[0], 0x0000FFu);  // red, the first selected
    Quantity_Color colour;
    m_doc.FindPart("B")->GetShape()->Color(colour);
    EXPECT_EQ(colour.Name(), Quantity_NOC_BLUE);

    // The bytes are blue 1, green 254 and red 2. The parts do not get this mixture but the named
    // colour next to it, which is why the comparison below is with the exact green.
    m_shell.colourAnswer = 0x01FE02;  // nearly green (0, 255, 0) as 0x00BBGGRR
    m_doc.OnCommand(CMacViewDoc::ID_OBJECT_COLOR);
    for (const char* key : {"A", "B"}) {
        m_doc.FindPart(key)->GetShape()->Color(colour);
        EXPECT_TRUE(colour.IsEqual(Quantity_Color(Quantity_NOC_GREEN))) << key;
    }
    m_doc.FindPart("C")->GetShape()->Color(colour);
    EXPECT_FALSE(colour.IsEqual(Quantity_Color(Quantity_NOC_GREEN)));
}

// A hidden window and a view on it, for picking.
class PickView {
public:
    explicit PickView(CMacViewDoc& doc) {
        m_view = doc.GetViewer()->CreateView();
        m_window = new Xw_Window(doc.GetViewer()->Driver()->GetDisplayConnection(), "pick", 0, 0, 200, 200);
        // The window comes before FitAll, which needs its size to choose the scale. With 200 by
        // 200 pixels, the point (100, 100) used for picking is the centre of the view.
        m_view->SetWindow(m_window);
        m_view->SetProj(V3d_Zpos);
        m_view->FitAll(0.01, Standard_False);
        m_view->Redraw();
    }
    ~PickView() { m_view->Remove(); }
    const opencascade::handle<V3d_View>& View() const { return m_view; }

private:
    opencascade::handle<V3d_View> m_view;
    opencascade::handle<Xw_Window> m_window;
};

TEST_F(MacViewDoc_, PickingSelectsAndToggles) {
    Load();
    m_doc.ShowPart(1, "A");  // the box from (0, 0) to (10, 10) seen from above fills the view
    PickView pick(m_doc);
    EXPECT_NE(m_doc.MoveTo(100, 100, pick.View()), int(AIS_SOD_Nothing));
    m_doc.Select(100, 100, pick.View());
    EXPECT_EQ(Context()->NbSelected(), 1);
    // The same point toggles: the selected box drops out, and the next call takes it back in.
    m_doc.ShiftSelect(100, 100, pick.View());
    EXPECT_EQ(Context()->NbSelected(), 0);
    m_doc.ShiftSelect(100, 100, pick.View());
    EXPECT_EQ(Context()->NbSelected(), 1);
    EXPECT_EQ(m_doc.MoveTo(100, 100, opencascade::handle<V3d_View>()), 0);
    m_doc.RemoveAllDisplayed();
    AIS_ListOfInteractive shown;
    Context()->DisplayedObjects(shown);
    EXPECT_TRUE(shown.IsEmpty());
}

TEST_F(MacViewDoc_, FrameActivationByViewClass) {
    std::vector<std::string> calls;
    m_doc.AddView("CMacViewView", [&](int show) { calls.push_back("view" + std::to_string(show)); });
    const int other = m_doc.AddView("COther", [&](int show) { calls.push_back("other" + std::to_string(show)); });
    // The number is handed to the callback as it is, and only views of the named class are called.
    // The second activation finds no view, as COther was removed just before, so a single entry is
    // left.
    m_doc.ActivateViewFrames("CMacViewView", 5);
    m_doc.RemoveView(other);
    m_doc.ActivateViewFrames("COther", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"view5"}));
}

TEST_F(ModelFixture, WithoutAGraphicDriverNothingIsShown) {
    // The driver is shared between documents and kept, so it has to be dropped before the unusable
    // display can take effect.
    ResetGraphicDriverForTests();
    UseDisplayForTests(":9876");  // no such display
    {
        // Two documents without a driver, but only one message box: the failure is reported once.
        // Both end with this block, before the driver is reset below.
        CMacViewDoc first, second;
        EXPECT_TRUE(first.GetViewer().IsNull());
        EXPECT_TRUE(first.GetInteractiveContext().IsNull());
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Fatal Error in graphic initialisation"}));
        const std::string folder = MakeModel("Milling", "SCREW", "[GENERAL]\nNUMMODEL=1\n[MODEL1]\nFILE=a.stp\nID=A\nNAME=A\n");
        WriteBoxStep(folder + "/a.stp");
        // The catalogue needs no graphics and is read as usual; only loading a shape fails, with
        // 0.
        EXPECT_EQ(first.LoadModel(folder), 1);
        EXPECT_EQ(first.LoadPart("A", 1, 1, 0), 0);
        first.LoadAllParts();
        first.ShowPart(1, "ALL");
        first.SetPartTransparency(1, "ALL");
        // Without a context these commands have nothing to work on; the empty filter list below
        // shows that none of them opened a file dialog.
        for (int id : {681, 682, 690, 691, 692, 30193}) first.OnCommand(id);
        CCmdUI ui(690);
        first.OnUpdateCommand(ui);
        EXPECT_FALSE(ui.IsEnabled());
        EXPECT_FALSE(first.GetParts()[0].HasShape());
        EXPECT_TRUE(m_shell.filters.empty());
    }
    // Later tests in the same process need a working driver, so the display is put back and the
    // failed attempt dropped; the last line proves that a driver can be had again.
    UseDisplayForTests(nullptr);
    ResetGraphicDriverForTests();
    EXPECT_FALSE(GetGraphicDriver().IsNull());
}

}  // namespace
