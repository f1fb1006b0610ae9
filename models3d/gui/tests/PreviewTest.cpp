// The 3-D preview window on a hidden widget: the icon while it is empty, shapes shown, refitted,
// made transparent and removed, the materials, and the mouse's zoom rules.
#include "common/AppGlobals.h"
#include "models3d/gui/3DWnd.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_ListOfInteractive.hxx>
#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_ShadingAspect.hxx>
#include <V3d_View.hxx>
#include <gtest/gtest.h>

#include <QImage>

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
        m_wnd.resize(320, 240);
    }
    void TearDown() override { SetAppDirectory({}); }
    // Pixels of the icon's colour (its blue frame) in the lower-left 128 x 128 corner.
    int IconPixels() {
        const QImage picture = m_wnd.Picture();
        int count = 0;
        for (int y = picture.height() - C3DWnd::kIconSize; y < picture.height(); ++y)
            for (int x = 0; x < C3DWnd::kIconSize; ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 100 && c.green() < 160) ++count;
            }
        return count;
    }
    int Displayed() {
        AIS_ListOfInteractive shown;
        m_wnd.Context()->DisplayedObjects(shown);
        return shown.Extent();
    }
    static opencascade::handle<AIS_Shape> Box(double size) { return new AIS_Shape(BRepPrimAPI_MakeBox(size, size, size).Shape()); }

    C3DWnd m_wnd;
};

TEST_F(PreviewTest, TheIconStandsWhileNothingIsShown) {
    ASSERT_FALSE(m_wnd.Context().IsNull());
    EXPECT_GT(IconPixels(), 400);
    EXPECT_TRUE(m_wnd.HasIconTexture());
    m_wnd.ShowShape(Box(10), 0x0000FF, 30, true);
    m_wnd.FitView();
    EXPECT_EQ(IconPixels(), 0);
    m_wnd.RemoveAllShapes();
    EXPECT_EQ(Displayed(), 0);
    EXPECT_GT(IconPixels(), 400);
}

TEST_F(PreviewTest, ShownAgainIsRefittedAndNewShapesAreAdded) {
    m_wnd.Picture();
    const opencascade::handle<AIS_Shape> box = Box(10);
    m_wnd.ShowShape(box, 0x0000FF, 0, false);
    m_wnd.FitView();
    const double fitted = m_wnd.View()->Scale();
    // A new shape is added shaded in its colour, without a fit.
    const opencascade::handle<AIS_Shape> big = new AIS_Shape(BRepPrimAPI_MakeCylinder(50, 100).Shape());
    m_wnd.ShowShape(big, 0x00FF00, 25, false);
    EXPECT_EQ(Displayed(), 2);
    EXPECT_DOUBLE_EQ(m_wnd.View()->Scale(), fitted);
    // The same shape again with the others erased: only it stays, and the view is fitted to it.
    m_wnd.View()->SetZoom(3.0);
    m_wnd.ShowShape(box, 0x0000FF, 0, true);
    EXPECT_EQ(Displayed(), 1);
    EXPECT_NEAR(m_wnd.View()->Scale(), fitted, fitted * 1e-6);
    // Transparency goes by the shape, not the object.
    m_wnd.SetShapeTransparency(Box(10), true);  // another box: another shape
    AIS_ListOfInteractive shown;
    m_wnd.Context()->DisplayedObjects(shown);
    EXPECT_DOUBLE_EQ(shown.First()->Transparency(), 0.0);
    m_wnd.SetShapeTransparency(box, true);
    EXPECT_DOUBLE_EQ(shown.First()->Transparency(), 0.5);
}

TEST_F(PreviewTest, MaterialsUpToTwentyAndTheDefaultAbove) {
    // The library's default: what a shape shows with only its colour set.
    const opencascade::handle<AIS_Shape> plain = Box(5);
    m_wnd.Context()->SetColor(plain, Quantity_NOC_GRAY50, Standard_False);
    const Graphic3d_NameOfMaterial library = plain->Attributes()->ShadingAspect()->Material().RequestedName();
    ASSERT_NE(library, Graphic3d_NameOfMaterial(20));
    struct Row {
        int material;
        Graphic3d_NameOfMaterial expected;
    };
    const Row rows[] = {{0, Graphic3d_NameOfMaterial_Brass}, {20, Graphic3d_NameOfMaterial(20)}, {21, library}, {-1, library}};
    for (const Row& row : rows) {
        m_wnd.RemoveAllShapes();
        m_wnd.ShowShape(Box(5), 0x808080, row.material, true);
        AIS_ListOfInteractive shown;
        m_wnd.Context()->DisplayedObjects(shown);
        ASSERT_EQ(shown.Extent(), 1);
        EXPECT_EQ(shown.First()->Attributes()->ShadingAspect()->Material().RequestedName(), row.expected) << row.material;
    }
}

TEST_F(PreviewTest, MouseZoomsAndGivesTheActionBack) {
    m_wnd.ShowShape(Box(10), 0x0000FF, 0, true);
    m_wnd.Picture();
    m_wnd.FitView();
    const QPoint origin = m_wnd.mapToGlobal(QPoint(0, 0));
    double before = m_wnd.View()->Scale();
    m_wnd.OnMouseWheel(0, 120, origin + QPoint(160, 120));
    EXPECT_NEAR(m_wnd.View()->Scale() / before, 1.2, 1e-9);
    // Ctrl + left drag zooms; the action returns to none on release.
    before = m_wnd.View()->Scale();
    m_wnd.OnLButtonDown(COccViewHost::MK_CONTROL, {100, 100});
    EXPECT_EQ(m_wnd.CurrentAction(), C3DWnd::DynamicZoom);
    m_wnd.OnMouseMove(COccViewHost::MK_LBUTTON, {100, 60});
    m_wnd.OnLButtonUp(0, {100, 60});
    EXPECT_GT(m_wnd.View()->Scale(), before * 1.3);
    EXPECT_EQ(m_wnd.CurrentAction(), C3DWnd::None);
    // A window zoom of one pixel does not zoom.
    m_wnd.SetCurrentAction(C3DWnd::WindowZoom);
    before = m_wnd.View()->Scale();
    m_wnd.OnLButtonDown(0, {50, 50});
    m_wnd.OnMouseMove(COccViewHost::MK_LBUTTON, {51, 51});
    m_wnd.OnLButtonUp(0, {51, 51});
    EXPECT_DOUBLE_EQ(m_wnd.View()->Scale(), before);
}

}  // namespace
