/*
 * Applies the object commands to whatever is selected in the interactive context and reports which
 * of them are available. SelectedObjects gathers the selection for both OnCommand and
 * OnUpdateCommand, so a command acts on the same objects its menu state was judged by. MoveTo
 * finds the object under the pointer, and Select and ShiftSelect then act on that detection, so
 * MoveTo has to come first. A null context gives an empty selection and makes the pointer methods
 * return 0.
 */
#include "models3d/MacViewDoc.h"

#include "models3d/StepBrepExchange.h"
#include "platform/CmdUI.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_ListOfInteractive.hxx>
#include <Graphic3d_MaterialAspect.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_ShadingAspect.hxx>
#include <V3d_View.hxx>

namespace {

// The command numbering of materials: 0 .. 18 as the library names them, 19 its default.
constexpr int kDefaultMaterialNumber = 19;

Graphic3d_NameOfMaterial MaterialOfNumber(int number) {
    return number == kDefaultMaterialNumber ? Graphic3d_NameOfMaterial_DEFAULT : Graphic3d_NameOfMaterial(number);
}

// The reverse of MaterialOfNumber. Materials without a command number give -1, which in
// OnUpdateCommand lands just below the first material command and so matches none.
int NumberOfMaterial(Graphic3d_NameOfMaterial material) {
    if (material == Graphic3d_NameOfMaterial_DEFAULT) return kDefaultMaterialNumber;
    return int(material) < kDefaultMaterialNumber ? int(material) : -1;
}

}  // namespace

// Returns a copy, so callers can change the objects without disturbing the context's own selection
// iterator.
std::vector<opencascade::handle<AIS_InteractiveObject>> CMacViewDoc::SelectedObjects() const {
    std::vector<opencascade::handle<AIS_InteractiveObject>> objects;
    if (m_context.IsNull()) return objects;
    for (m_context->InitSelected(); m_context->MoreSelected(); m_context->NextSelected())
        objects.push_back(m_context->SelectedInteractive());
    return objects;
}

// The result tells whether the id belongs here, not whether anything changed: with an empty
// selection a known command still returns true.
bool CMacViewDoc::OnCommand(int id) {
    if (id >= ID_OBJECT_MATERIAL_FIRST && id <= ID_OBJECT_MATERIAL_LAST) {
        const Graphic3d_MaterialAspect material(MaterialOfNumber(id - ID_OBJECT_MATERIAL_FIRST));
        for (const auto& object : SelectedObjects()) m_context->SetMaterial(object, material, Standard_True);
        return true;
    }
    switch (id) {
    case ID_FILE_IMPORT_BREP: ImportBrepToContext(m_context); return true;
    case ID_FILE_EXPORT_BREP: ExportSelectedToBrep(m_context); return true;
    case ID_OBJECT_COLOR: OnObjectColor(); return true;
    case ID_OBJECT_SHADING: OnObjectShaded(); return true;
    case ID_OBJECT_WIREFRAME:
        for (const auto& object : SelectedObjects()) m_context->SetDisplayMode(object, 0, Standard_True);
        return true;
    case ID_COMMAND_685:
    case ID_COMMAND_686:
    case ID_OBJECT_TRANSPARENCY:
    case ID_OBJECT_DISPLAYED: return true;
    default: return false;
    }
}

bool CMacViewDoc::OnUpdateCommand(CCmdUI& ui) {
    const int id = ui.GetID();
    const bool material = id >= ID_OBJECT_MATERIAL_FIRST && id <= ID_OBJECT_MATERIAL_LAST;
    if (id == ID_OBJECT_DISPLAYED) return true;
    if (!material && id != ID_OBJECT_COLOR && id != ID_OBJECT_SHADING && id != ID_OBJECT_WIREFRAME &&
        id != ID_OBJECT_TRANSPARENCY)
        return false;
    const auto selected = SelectedObjects();
    if (id == ID_OBJECT_COLOR) {
        // Colour needs only a selection; the display mode does not matter.
        ui.Enable(!selected.empty());
        return true;
    }
    // An object shown in the context's default mode has no mode of its own.
    const int defaultMode = m_context.IsNull() ? 0 : m_context->DisplayMode();
    // A mixed selection can set both flags: one object in mode 0 (wireframe) and one in mode 1
    // (shaded) enable the shading and the wireframe command together.
    bool wireframe = false, shaded = false, checked = false;
    for (const auto& object : selected) {
        const int mode = object->HasDisplayMode() ? object->DisplayMode() : defaultMode;
        wireframe = wireframe || mode == 0;
        shaded = shaded || mode == 1;
        // The material asked for: the library's own name turns "user-defined" once a colour is set.
        if (material && NumberOfMaterial(object->Attributes()->ShadingAspect()->Material().RequestedName()) +
                                ID_OBJECT_MATERIAL_FIRST == id)
            checked = true;
    }
    if (id == ID_OBJECT_SHADING) {
        ui.Enable(wireframe);
        return true;
    }
    // Reached by wireframe, transparency and the materials, which need at least one shaded object.
    // A material is checked as soon as one selected object has it.
    ui.Enable(shaded);
    if (material) ui.SetCheck(checked ? 1 : 0);
    return true;
}

int CMacViewDoc::MoveTo(int x, int y, const opencascade::handle<V3d_View>& view) {
    if (m_context.IsNull() || view.IsNull()) return 0;
    return int(m_context->MoveTo(x, y, view, Standard_True));
}

int CMacViewDoc::Select(int x, int y, const opencascade::handle<V3d_View>& view) {
    if (m_context.IsNull()) return 0;
    // The object comes from the last MoveTo, not from x and y. Replace drops the previous
    // selection.
    const AIS_StatusOfPick status = m_context->SelectDetected(AIS_SelectionScheme_Replace);
    m_context->UpdateCurrentViewer();
    return int(status);
}

int CMacViewDoc::ShiftSelect(int x, int y, const opencascade::handle<V3d_View>& view) {
    if (m_context.IsNull()) return 0;
    // XOR toggles the detected object and leaves the rest selected, so a second call on the same
    // object deselects it.
    const AIS_StatusOfPick status = m_context->SelectDetected(AIS_SelectionScheme_XOR);
    m_context->UpdateCurrentViewer();
    return int(status);
}

void CMacViewDoc::RemoveAllDisplayed() {
    if (m_context.IsNull()) return;
    // The handles are collected first, because Remove changes the set of displayed objects.
    AIS_ListOfInteractive shown;
    m_context->DisplayedObjects(shown);
    for (const opencascade::handle<AIS_InteractiveObject>& object : shown) m_context->Remove(object, Standard_True);
}
