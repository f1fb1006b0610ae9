/*
 * Sets up the viewer and its interactive context and carries out the operations on the part list,
 * the display and the selection. Most display operations go from a key through FindPart to a
 * record and then to the context, while "ALL" works on the displayed objects or the whole list.
 * Shapes are loaded through LoadPart when a part is shown or hidden without one. A null context
 * means there is no display, and the methods that draw return early on it. Views register an
 * activation callback here and are addressed by class name.
 */
#include "models3d/MacViewDoc.h"

#include "models3d/GraphicDriver.h"
#include "models3d/MacViewShell.h"
#include "platform/Codepage.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_ListOfInteractive.hxx>
#include <AIS_Shape.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <Prs3d_Drawer.hxx>
#include <Quantity_Color.hxx>
#include <Standard_Failure.hxx>
#include <V3d_Viewer.hxx>

#include <cstdio>

namespace {

bool IsAll(std::string_view key) { return kt::Cp936CompareNoCase(key, "ALL") == 0; }

opencascade::handle<V3d_Viewer> MakeViewer(const opencascade::handle<Graphic3d_GraphicDriver>& driver) {
    opencascade::handle<V3d_Viewer> viewer = new V3d_Viewer(driver);
    viewer->SetDefaultViewSize(1000.0);
    viewer->SetDefaultViewProj(V3d_XposYnegZpos);
    viewer->SetDefaultBackgroundColor(Quantity_Color(Quantity_NOC_GRAY26));
    viewer->SetDefaultVisualization(V3d_ZBUFFER);
    viewer->SetDefaultShadingModel(Graphic3d_TOSM_FRAGMENT);
    // Computed (hidden line) mode is permitted for the viewer, while the next line makes new views
    // start with it off.
    viewer->SetComputedMode(Standard_True);
    viewer->SetDefaultComputedMode(Standard_False);
    SetModelLights(viewer);
    return viewer;
}

}  // namespace

CMacViewDoc::CMacViewDoc() {
    const opencascade::handle<Graphic3d_GraphicDriver> driver = GetGraphicDriver();
    if (driver.IsNull()) return;
    try {
        // One viewer: hiding erases, and nothing needs a second viewer to collect erased objects.
        m_viewer = MakeViewer(driver);
        m_context = new AIS_InteractiveContext(m_viewer);
        m_context->SetIsoNumber(0, AIS_TOI_Both);
        m_context->HighlightStyle()->SetColor(Quantity_NOC_WHITE);
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "model view: %s\n", failure.GetMessageString());
        // The exception may come after the viewer was made, so both handles are cleared; the other
        // methods can then test the context alone.
        m_context.Nullify();
        m_viewer.Nullify();
    }
}

// The order matters: displayed objects are removed while the context still exists, and the context
// is released before the viewer it was built on.
CMacViewDoc::~CMacViewDoc() {
    RemoveAllDisplayed();
    ClearAssembly();
    m_context.Nullify();
    m_viewer.Nullify();
}

void CMacViewDoc::FitAll(bool repaint) {
    if (m_fitAll) m_fitAll(repaint);
}

// The pointer returned leads into the vector m_parts, so it must not be kept across an AddPart,
// which may move the records.
ModelPart* CMacViewDoc::FindPart(std::string_view key) {
    for (ModelPart& part : m_parts)
        if (kt::Cp936CompareNoCase(part.GetKey(), key) == 0) return &part;
    return nullptr;
}

int CMacViewDoc::FindPartShape(std::string_view key, opencascade::handle<AIS_Shape>& shape) {
    const ModelPart* part = FindPart(key);
    if (!part) return 0;
    shape = part->GetShape();
    return 1;
}

// Only the first record with the key gets the shape; later duplicates stay as they are, and an
// unknown key changes nothing.
void CMacViewDoc::SetPartShape(std::string_view key, const opencascade::handle<AIS_Shape>& shape) {
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (kt::Cp936CompareNoCase(m_parts[i].GetKey(), key) != 0) continue;
        m_parts[i].SetShape(shape);
        std::printf("part %20s    %d\n", m_parts[i].GetKey().c_str(), int(i));
        return;
    }
}

void CMacViewDoc::AddPart(std::string_view name, std::string file, std::string_view key, std::string_view tip,
                          const opencascade::handle<AIS_Shape>& shape) {
    if (!m_assemblyParts.empty() || !m_connections.empty()) DropAssemblyStructure();
    m_parts.emplace_back(name, std::move(file), key, tip, shape);
}

std::string CMacViewDoc::GetPartKey(int position) const {
    if (position < 0 || size_t(position) >= m_parts.size()) return {};
    return m_parts[size_t(position)].GetKey();
}

std::string CMacViewDoc::GetShapeTip(const opencascade::handle<AIS_Shape>& shape) const {
    for (const ModelPart& part : m_parts) {
        // Unloaded parts have a null shape too, so without the null test a null argument would
        // match the first of them.
        if (part.GetShape() != shape || shape.IsNull()) continue;
        std::string text = part.GetName();
        if (!part.GetTip().empty()) text += "\n\n" + part.GetTip();
        // The replacement covers the name as well as the tip: name "Cover" with tip "Steel$M6"
        // gives "Cover", an empty line, "Steel" and "M6".
        for (char& c : text)
            if (c == '$') c = '\n';
        return text;
    }
    return {};
}

void CMacViewDoc::ShowPart(int show, std::string_view key) {
    if (m_context.IsNull()) return;
    if (IsAll(key)) {
        if (!show) {
            // The displayed objects are collected first because Erase changes the set being
            // walked. Objects of the context that belong to no listed part are hidden too.
            AIS_ListOfInteractive shown;
            m_context->DisplayedObjects(shown);
            for (const opencascade::handle<AIS_InteractiveObject>& object : shown) m_context->Erase(object, Standard_True);
            return;
        }
        // Every part; one that cannot be loaded does not keep the others hidden.
        for (size_t i = 0; i < m_parts.size(); ++i) {
            if (!m_parts[i].HasShape() && !LoadPart(std::string(m_parts[i].GetKey()), 1, 1, 0)) continue;
            m_context->Display(m_parts[i].GetShape(), Standard_True);
        }
        return;
    }
    if (ModelPart* part = FindPart(key)) ShowModelPart(*part, show);
}

// A part without a shape is loaded even when it is to be hidden; show is passed on so that the
// loader does not display it in that case.
void CMacViewDoc::ShowModelPart(ModelPart& part, int show) {
    if (m_context.IsNull()) return;
    // The loader finds the record by its key: the first of that key, which is this one.
    if (!part.HasShape() && !LoadPart(std::string(part.GetKey()), show, 1, 0)) return;
    if (!part.HasShape()) return;
    if (show) m_context->Display(part.GetShape(), Standard_True);
    else m_context->Erase(part.GetShape(), Standard_True);
}

void CMacViewDoc::SetPartTransparency(int on, std::string_view key) {
    if (m_context.IsNull()) return;
    const double value = on ? 0.5 : 0.0;
    // "ALL" reaches only what is displayed at the moment: a hidden part keeps its old
    // transparency, whereas a single key also changes a hidden part that has a shape.
    if (IsAll(key)) {
        AIS_ListOfInteractive shown;
        m_context->DisplayedObjects(shown);
        for (const opencascade::handle<AIS_InteractiveObject>& object : shown)
            m_context->SetTransparency(object, value, Standard_True);
        return;
    }
    if (ModelPart* part = FindPart(key)) SetModelPartTransparency(*part, on);
}

void CMacViewDoc::SetModelPartTransparency(ModelPart& part, int on) {
    // Unlike ShowModelPart this does not load the shape, and the wish is not recorded for a later
    // load.
    if (m_context.IsNull() || !part.HasShape()) return;
    m_context->SetTransparency(part.GetShape(), on ? 0.5 : 0.0, Standard_True);
}

void CMacViewDoc::SetAssemblyPartTransparency(int on, CAssemblyPart* part) {
    if (part) part->SetTransparency(*this, on);
}

void CMacViewDoc::OnObjectColor() {
    if (m_context.IsNull()) return;
    const auto selected = SelectedObjects();
    if (selected.empty()) return;
    Quantity_Color current;
    selected.front()->Color(current);
    // The dialog starts from the named colour nearest to the object's.
    const Quantity_Color named(current.Name());
    double r = 0, g = 0, b = 0;
    named.Values(r, g, b, Quantity_TOC_sRGB);
    // Rounded: the library keeps colours as linear floats, and sRGB 1.0 comes back as 0.99999.
    auto byte = [](double v) { return unsigned(v * 255 + 0.5) & 0xFF; };
    // Red is in the lowest byte: r 1.0, g 0.5, b 0 become 255, 128 and 0, which gives 0x0080FF.
    // The unpacking after the dialog relies on the same order.
    unsigned rgb = byte(r) | byte(g) << 8 | byte(b) << 16;
    if (!CMacViewShell::Get().ChooseColour(rgb)) return;
    const Quantity_Color chosen((rgb & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb >> 16 & 0xFF) / 255.0, Quantity_TOC_sRGB);
    // The choice is snapped to the nearest named colour, so the objects may differ slightly from
    // what was picked.
    const Quantity_Color nearest(chosen.Name());
    // The selection is read again after the dialog, so the colour goes to what is selected now,
    // not to the list taken before.
    for (const opencascade::handle<AIS_InteractiveObject>& object : SelectedObjects())
        m_context->SetColor(object, nearest, Standard_True);
}

// Display mode 1 is the shaded mode of an AIS shape.
void CMacViewDoc::OnObjectShaded() {
    if (m_context.IsNull()) return;
    CMacViewWaitCursor wait;
    for (const opencascade::handle<AIS_InteractiveObject>& object : SelectedObjects())
        m_context->SetDisplayMode(object, 1, Standard_True);
}

int CMacViewDoc::AddView(std::string viewClass, FrameActivator activate) {
    m_views.push_back({m_nextViewId, std::move(viewClass), std::move(activate)});
    // The id returned is the one just stored; the counter only grows, so a removed view's id is
    // not given out again.
    return m_nextViewId++;
}

void CMacViewDoc::RemoveView(int id) {
    std::erase_if(m_views, [id](const ViewEntry& v) { return v.id == id; });
}

// The class name must match exactly, letter case included, unlike part keys. An activator must not
// add or remove views, since that would change m_views during this loop.
void CMacViewDoc::ActivateViewFrames(std::string_view viewClass, int showCommand) {
    for (const ViewEntry& view : m_views)
        if (view.viewClass == viewClass && view.activate) view.activate(showCommand);
}
