/*
 * Sets up the viewer and interactive context of the assembly lab, lends the context to the model
 * and passes pixel detection, selection and BREP exchange on to it. A pick takes two calls: MoveTo
 * finds what lies under the pixel, then Select or ShiftSelect acts on that detection. After
 * construction the viewer and the context are either both set or both null.
 */
#include "assembly/AssemblyDoc.h"

#include "models3d/GraphicDriver.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_InteractiveContext.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <Prs3d_Drawer.hxx>
#include <Quantity_Color.hxx>
#include <Standard_Failure.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>

#include <cstdio>

CAssemblyDoc::CAssemblyDoc() {
    const opencascade::handle<Graphic3d_GraphicDriver> driver = GetGraphicDriver();
    if (driver.IsNull()) return;
    try {
        // One viewer: erasing hides an object, so no second viewer has to collect erased ones.
        m_viewer = new V3d_Viewer(driver);
        m_viewer->SetDefaultViewSize(1000.0);
        m_viewer->SetDefaultViewProj(V3d_XposYnegZpos);
        m_viewer->SetDefaultBackgroundColor(Quantity_Color(Quantity_NOC_GRAY26));
        m_viewer->SetDefaultVisualization(V3d_ZBUFFER);
        m_viewer->SetDefaultShadingModel(Graphic3d_TOSM_FRAGMENT);
        m_viewer->SetComputedMode(Standard_True);
        m_viewer->SetDefaultComputedMode(Standard_False);
        // The lights must be defined before SetLightOn, which switches on those the viewer already
        // has.
        m_viewer->SetDefaultLights();
        m_viewer->SetLightOn();
        m_context = new AIS_InteractiveContext(m_viewer);
        m_context->SetIsoNumber(0, AIS_TOI_Both);
        m_context->HighlightStyle()->SetColor(Quantity_NOC_WHITE);
        m_context->SetDeviationCoefficient(0.1);
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "assembly lab: %s\n", failure.GetMessageString());
        // A failure halfway may leave a viewer without a context, so both are dropped and the
        // model below receives a null context.
        m_context.Nullify();
        m_viewer.Nullify();
    }
    m_model.SetContext(m_context);
}

CAssemblyDoc::~CAssemblyDoc() {
    m_model.ClearAll();
    // The model is declared before the handles and so destroyed after them; its destructor clears
    // again and must find no context then.
    m_model.SetContext({});
    m_context.Nullify();
    m_viewer.Nullify();
}

int CAssemblyDoc::MoveTo(int x, int y, const opencascade::handle<V3d_View>& view) {
    if (m_context.IsNull() || view.IsNull()) return 0;
    return int(m_context->MoveTo(x, y, view, Standard_True));
}

int CAssemblyDoc::Select() {
    if (m_context.IsNull()) return 0;
    const AIS_StatusOfPick status = m_context->SelectDetected(AIS_SelectionScheme_Replace);
    m_context->UpdateCurrentViewer();
    return int(status);
}

int CAssemblyDoc::ShiftSelect() {
    if (m_context.IsNull()) return 0;
    const AIS_StatusOfPick status = m_context->SelectDetected(AIS_SelectionScheme_XOR);
    m_context->UpdateCurrentViewer();
    return int(status);
}

void CAssemblyDoc::ImportBrep() { ImportBrepToContext(m_context); }

void CAssemblyDoc::ExportBrep() { ExportSelectedToBrep(m_context); }
