// The document on the graphic driver: its context, the open sequence's display preparation (tools
// and outlines registered and erased), the animation view, transparency, picking, clearing, and
// a document without a driver.
#include "LabFixture.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/Component.h"
#include "assembly/EntryShape.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolObject.h"
#include "models3d/GraphicDriver.h"
#include "platform/MessageBox.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_ListOfInteractive.hxx>
#include <AIS_Shape.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_ShadingAspect.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <Xw_Window.hxx>

namespace {

using namespace KAM;

// The document must live inside the base fixture's set-up: it is made after the lab's files are
// written and released before the base class tears down. The message sink and the options that the
// tests use, m_sink and m_infor, come from that base.
class AssemblyDoc_ : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        WriteLab();
        m_doc = std::make_unique<CAssemblyDoc>();
        // A fatal failure here skips the test body, so the tests may use the context without a
        // null check.
        ASSERT_FALSE(m_doc->GetContext().IsNull());
    }
    void TearDown() override {
        m_doc.reset();
        LabFixture::TearDown();
    }
    const opencascade::handle<AIS_InteractiveContext>& Context() const { return m_doc->GetContext(); }
    AssemblyModel& Model() { return m_doc->GetModel(); }
    // Counts what is visible. An object that is registered but erased is missing here and yet
    // counted by Held(), so the two together tell erased objects from removed ones.
    int Displayed() const {
        AIS_ListOfInteractive shown;
        Context()->DisplayedObjects(shown);
        return shown.Extent();
    }
    int Held() const {
        AIS_ListOfInteractive all;
        Context()->ObjectsInside(all);
        return all.Extent();
    }
    std::unique_ptr<CAssemblyDoc> m_doc;
};

TEST_F(AssemblyDoc_, TheContextIsSetUpForTheLab) {
    EXPECT_EQ(Context()->IsoNumber(AIS_TOI_IsoU), 0);
    EXPECT_EQ(Context()->IsoNumber(AIS_TOI_IsoV), 0);
    EXPECT_DOUBLE_EQ(Context()->DeviationCoefficient(), 0.1);
    EXPECT_TRUE(Context()->HighlightStyle()->Color().IsEqual(Quantity_Color(Quantity_NOC_WHITE)));
    EXPECT_EQ(Model().GetContext(), Context());
    m_doc->SetCurToolId("W10");
    EXPECT_EQ(m_doc->GetCurToolId(), "W10");
}

TEST_F(AssemblyDoc_, OpeningRegistersToolsAndOutlinesErased) {
    Open(Model());
    ASSERT_EQ(m_sink.lines, std::vector<std::string>{});
    EXPECT_EQ(Displayed(), 0);
    for (const auto& tool : Model().GetTools()) {
        EXPECT_EQ(Context()->DisplayStatus(tool->GetShape()), AIS_DS_Erased) << tool->GetId();
        EXPECT_EQ(tool->GetShape()->DisplayMode(), AIS_Shaded);
    }
    Quantity_Color colour;
    Model().FindTool("W10")->GetShape()->Color(colour);
    EXPECT_TRUE(colour.IsEqual(ViewerColour(0x1E140A)));
    EXPECT_EQ(Model().FindTool("W10")->GetShape()->Attributes()->ShadingAspect()->Material().RequestedName(),
              Graphic3d_NameOfMaterial_Steel);
    int outlines = 0;
    for (const auto& p : Model().GetParts()) {
        // Of the lab's five parts three have an outline; the count after the loop keeps it from
        // passing with every part skipped.
        if (p->GetRefShape().IsNull()) continue;
        EXPECT_EQ(Context()->DisplayStatus(p->GetRefShape()), AIS_DS_Erased) << p->GetId();
        EXPECT_EQ(Model().IsRefShape(p->GetRefShape()), 1);
        ++outlines;
    }
    EXPECT_EQ(outlines, 3);
    EXPECT_EQ(Context()->DisplayStatus(Model().GetComponents()[0]->GetRefShape()), AIS_DS_Erased);
    // An outline already there is not displayed again; hiding erases it.
    ModelPart& base = *Model().FindPart("BASE");
    EXPECT_EQ(Model().ShowRefShape(&base, 1), 1);
    EXPECT_EQ(Context()->DisplayStatus(base.GetRefShape()), AIS_DS_Erased);
    Context()->Display(base.GetRefShape(), Standard_False);
    EXPECT_EQ(Model().ShowRefShape(&base, 0), 1);
    EXPECT_EQ(Context()->DisplayStatus(base.GetRefShape()), AIS_DS_Erased);
}

TEST_F(AssemblyDoc_, TheAnimationViewShowsOnlyItsParts) {
    Open(Model());
    ModelPart& base = *Model().FindPart("BASE");
    ModelPart& nut = *Model().FindPart("NUT");
    ASSERT_EQ(base.BuildModelShape(), 1);
    ASSERT_EQ(nut.BuildModelShape(), 1);
    // The nut is put on screen by hand so that the animation view has something to take away; the
    // base is only flagged, so that the view has to display it itself.
    Context()->Display(nut.GetModelShape(), Standard_False);
    nut.SetShown(1);  // shown in training, not in the animation
    base.SetAnimShown(1);
    base.SetTransparent(1);
    Model().ShowAnimationParts();
    EXPECT_EQ(Context()->DisplayStatus(base.GetModelShape()), AIS_DS_Displayed);
    // 0.5 comes from the part's own flag; the model-wide switch below sets 0.6. The nearest
    // single-precision number to 0.6 is about 0.60000002, hence the tolerance there, while 0.5 and
    // 0.0 are exact.
    EXPECT_DOUBLE_EQ(base.GetModelShape()->Transparency(), 0.5);
    EXPECT_EQ(Context()->DisplayStatus(nut.GetModelShape()), AIS_DS_Erased);

    Model().SetTransparent(1);
    EXPECT_NEAR(base.GetModelShape()->Transparency(), 0.6, 1e-6);
    Model().SetTransparent(0);
    EXPECT_DOUBLE_EQ(base.GetModelShape()->Transparency(), 0.0);
}

TEST_F(AssemblyDoc_, PickingFindsThePartUnderThePixel) {
    m_infor->SetInitOptions(1, 0);  // without tips the pick detects for itself
    Open(Model());
    ModelPart& base = *Model().FindPart("BASE");
    ASSERT_EQ(base.BuildModelShape(), 1);
    // Selection mode 0 makes the whole shape detectable; a display without an active selection
    // mode would leave the pick nothing to find.
    Context()->Display(base.GetModelShape(), AIS_Shaded, 0, Standard_False);
    const opencascade::handle<V3d_View> view = m_doc->GetViewer()->CreateView();
    const opencascade::handle<Xw_Window> window =
        new Xw_Window(m_doc->GetViewer()->Driver()->GetDisplayConnection(), "pick", 0, 0, 200, 200);
    view->SetWindow(window);
    view->SetProj(V3d_Zpos);
    // Seen from above and fitted to a window of 200 by 200, the base lies under the centre pixel
    // (100, 100) and leaves the corner (1, 1) free.
    view->FitAll(0.01, Standard_False);
    view->Redraw();
    EXPECT_EQ(Model().PickPart(100, 100, view), &base);
    EXPECT_FALSE(Context()->HasDetected());  // the detection is cleared again
    EXPECT_EQ(Model().PickPart(1, 1, view), nullptr);
    // MoveTo leaves its detection standing, unlike the pick, and the two selections work on it:
    // Select takes the detected part, then ShiftSelect toggles the same part off, so the count
    // goes 1, 0.
    EXPECT_NE(m_doc->MoveTo(100, 100, view), int(AIS_SOD_Nothing));
    m_doc->Select();
    EXPECT_EQ(Context()->NbSelected(), 1);
    m_doc->ShiftSelect();
    EXPECT_EQ(Context()->NbSelected(), 0);
    EXPECT_EQ(Model().PickPart(100, 100, opencascade::handle<V3d_View>()), nullptr);
    view->Remove();
}

TEST_F(AssemblyDoc_, ClearingRemovesEveryObjectFromTheContext) {
    Open(Model());
    Model().FindPart("BASE")->BuildModelShape();
    Context()->Display(Model().FindPart("BASE")->GetModelShape(), Standard_False);
    EXPECT_GT(Held(), 5);
    m_doc->ClearModel();
    // Zero held, not merely zero displayed: an erased tool or outline left behind would keep its
    // shape alive in the context.
    EXPECT_EQ(Held(), 0);
    EXPECT_TRUE(Model().GetParts().empty());
    // Opened again, as the first time.
    Open(Model());
    EXPECT_EQ(m_sink.lines, std::vector<std::string>{});
    EXPECT_EQ(Model().GetParts().size(), 5u);
}

TEST_F(AssemblyDoc_, WithoutAGraphicDriverTheModelLoadsAndNothingIsShown) {
    // The fixture's document has to go first, since it works on the driver that is reset next;
    // only then can the new display name take effect on the next document.
    m_doc.reset();
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    ResetGraphicDriverForTests();
    UseDisplayForTests(":9876");  // no such display
    {
        // The inner block ends this document before the display name and the driver are restored
        // for the tests that follow.
        CAssemblyDoc doc;
        EXPECT_TRUE(doc.GetContext().IsNull());
        EXPECT_TRUE(doc.GetViewer().IsNull());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Fatal Error in graphic initialisation");
        Open(doc.GetModel());
        EXPECT_EQ(m_sink.lines, std::vector<std::string>{});
        EXPECT_EQ(doc.GetModel().GetParts().size(), 5u);
        // From here the calls run with a null context, some with a null view as well; they have to
        // return without touching either.
        doc.GetModel().FindPart("BASE")->SetAnimShown(1);
        doc.GetModel().ShowAnimationParts();
        doc.GetModel().SetTransparent(1);
        EXPECT_EQ(doc.GetModel().PickPart(1, 1, opencascade::handle<V3d_View>()), nullptr);
        EXPECT_EQ(doc.MoveTo(1, 1, opencascade::handle<V3d_View>()), 0);
        EXPECT_EQ(doc.Select(), 0);
        doc.ClearModel();
    }
    UseDisplayForTests(nullptr);
    ResetGraphicDriverForTests();
}

}  // namespace
