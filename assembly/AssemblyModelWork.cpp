// The student's work in the training view: targets of a held element, placing with the order of
// work and the tools checked, taking parts and components off, showing parts, tooltips, the
// starts of assembly and disassembly, and the progress text read back.
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/EntryShape.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryPart.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolObject.h"
#include "assembly/WorkSupport.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/MessageBox.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Graphic3d_MaterialAspect.hxx>
#include <V3d_View.hxx>

#include <algorithm>

namespace KAM {

std::string WorkText(const char* key, std::initializer_list<kt::FormatArg> args) {
    return kt::FormatText(DocText(key), args);
}

bool IsDemoOn() { return g_pGlobalInfor && g_pGlobalInfor->IsDemoMode(); }
bool IsDisassemblyOn() { return g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode(); }
// Without the global settings movements are animated and tools drawn, while demo, disassembly and
// view fitting count as off.
bool IsAnimationOn() { return !g_pGlobalInfor || g_pGlobalInfor->GetAnimInAssembly(0); }
bool IsShowToolOn() { return !g_pGlobalInfor || g_pGlobalInfor->GetShowToolInAssembly(0); }
bool IsAnimFitOn() { return g_pGlobalInfor && g_pGlobalInfor->GetAnimFit(); }

// Gives the object that still blocks item, or null if the dependency is met. Say part A of unit U
// is assembled, but U itself is not: a part of another unit gets U as the missing object. A part
// of U gets null, because inside one unit the parts build on each other before the unit is in the
// machine. The same holds for U itself.
const AssemblyObject* MissingFor(const AssemblyObject* dependency, const AssemblyObject* item) {
    if (!dependency->IsAssembled()) return dependency;
    if (dependency->GetType() != AssemblyObject::kPart) return nullptr;
    // A part built into a unit that waits in the library is not in the machine.
    const Component* own = item && item->GetType() == AssemblyObject::kPart ? static_cast<const ModelPart*>(item)->GetComponent() : nullptr;
    const Component* unit = static_cast<const ModelPart*>(dependency)->GetComponent();
    if (unit && unit != own && unit != item && !unit->IsAssembled()) return unit;
    return nullptr;
}

const AssemblyObject* FirstMissing(const std::vector<AssemblyObject*>& dependencies, const AssemblyObject* item) {
    for (const AssemblyObject* d : dependencies)
        if (const AssemblyObject* missing = MissingFor(d, item)) return missing;
    return nullptr;
}

void PlaceObject(const opencascade::handle<AIS_InteractiveContext>& context,
                 const opencascade::handle<AIS_InteractiveObject>& object, const gp_Trsf& trsf) {
    if (object.IsNull()) return;
    // For an object this context holds, the location goes through the context, so that its
    // selection follows; an object not registered there is changed directly.
    if (!context.IsNull() && object->GetContext() == context) context->SetLocation(object, TopLoc_Location(trsf));
    else object->SetLocalTransformation(trsf);
}

void ResetObjectPlace(const opencascade::handle<AIS_InteractiveContext>& context,
                      const opencascade::handle<AIS_InteractiveObject>& object) {
    if (object.IsNull()) return;
    if (!context.IsNull() && object->GetContext() == context) {
        context->ResetLocation(object);
        context->RecomputeSelectionOnly(object);
    } else {
        object->ResetTransformation();
    }
}

namespace {

// Several parts may use the same library part, so one held id can match more than one part; a part
// without a library part matches none.
bool IsHeld(const ModelPart& part, std::string_view heldId) {
    return part.GetLibPart() && SameId(part.GetLibPart()->GetId(), heldId);
}

const std::string& LibName(const ModelPart& part) { return part.GetLibPart() ? part.GetLibPart()->GetName() : part.GetName(); }
const std::string& LibId(const ModelPart& part) { return part.GetLibPart() ? part.GetLibPart()->GetId() : part.GetId(); }

}  // namespace

void AssemblyModel::EraseObject(const opencascade::handle<AIS_InteractiveObject>& object) {
    if (!m_context.IsNull() && !object.IsNull()) m_context->Erase(object, Standard_False);
}

// The flag is written for every item, so the targets of an element held before are cleared by the
// same pass. Parts are matched by the id of their library part and must have their reference
// dependencies met; components are matched by their own id and have no dependency test here.
void AssemblyModel::OfferTargets(std::string_view heldId) {
    // An item on its way to its place is no free place, though not assembled yet.
    for (const auto& p : m_parts)
        p->SetTargetShown(p.get() != m_pMovingObject && IsHeld(*p, heldId) && !p->IsAssembled() &&
                          !FirstMissing(p->GetRefDependencies(), p.get()));
    for (const auto& c : m_components)
        c->SetTargetShown(c.get() != m_pMovingObject && SameId(c->GetId(), heldId) && !c->IsAssembled());
    // The context knows every target before the first detection.
    auto prepare = [this](AssemblyObject* item) {
        if (item->IsTargetShown() && item->GetRefShape().IsNull() && ShowRefShape(item, 1)) ShowRefShape(item, 0);
    };
    for (const auto& p : m_parts) prepare(p.get());
    for (const auto& c : m_components) prepare(c.get());
}

void AssemblyModel::ShowTargets(int show) {
    auto apply = [&](AssemblyObject* item) {
        if (!item->IsTargetShown()) return;
        if (item->GetRefShape().IsNull() && !item->BuildRefShape()) return;
        if (show) DisplayShaded(item->GetRefShape());
        else EraseObject(item->GetRefShape());
    };
    for (const auto& p : m_parts) apply(p.get());
    for (const auto& c : m_components) apply(c.get());
}

// The targets are displayed just for the detection and erased again before the return. The early
// exit lies before the first ShowTargets, so the two calls stay paired.
opencascade::handle<AIS_Shape> AssemblyModel::DetectTarget(int x, int y, const opencascade::handle<V3d_View>& view) {
    opencascade::handle<AIS_Shape> found;
    if (m_context.IsNull() || view.IsNull()) return found;
    ShowTargets(1);
    m_context->MoveTo(x, y, view, Standard_False);
    m_context->MoveTo(x, y, view, Standard_False);
    if (m_context->HasDetected()) found = opencascade::handle<AIS_Shape>::DownCast(m_context->DetectedInteractive());
    ShowTargets(0);
    return found;
}

// Goes through the parts that use the held library part and takes the first free one whose
// reference shape is the target; a part whose reference shape is not built yet accepts any target.
// A missing dependency of that part ends the search at once. The message tells apart a held id
// that no part uses (TIP23) and one whose parts are all in place or elsewhere (TIP22).
ModelPart* AssemblyModel::FindPartToPlace(std::string_view heldId, const opencascade::handle<AIS_InteractiveObject>& target,
                                          std::string& message) const {
    const std::string* libName = nullptr;
    for (const auto& p : m_parts) {
        if (!IsHeld(*p, heldId)) continue;
        libName = &p->GetLibPart()->GetName();
        // A part in place takes no second unit.
        if (p->IsAssembled() || (!p->GetRefShape().IsNull() && p->GetRefShape() != target)) continue;
        if (const AssemblyObject* d = FirstMissing(p->GetDependencies(), p.get())) {
            message = WorkText("TIP21", {p->GetName(), d->GetName()});
            return nullptr;
        }
        return p.get();
    }
    message = libName ? WorkText("TIP22", {*libName}) : WorkText("TIP23", {heldId});
    return nullptr;
}

// An item without listed tools wants an empty toolId; any tool is refused. Otherwise a match with
// one of the listed tools is enough. The names collected on the way are used in the refusal.
int AssemblyModel::CheckTool(const AssemblyObject* item, std::string_view toolId, std::string& message) const {
    const std::vector<UseTool>& tools = item->GetUseTools();
    if (tools.empty()) {
        if (toolId.empty()) return 1;
        message = WorkText("TIP16", {item->GetName()});
        return 0;
    }
    std::string list;
    for (const UseTool& use : tools) {
        if (!use.m_pTool) continue;
        if (SameId(use.m_pTool->GetId(), toolId)) return 1;
        list += use.m_pTool->GetName() + " ";
    }
    const bool several = tools.size() > 1;
    const char* key = IsDisassemblyOn() ? (several ? "TIP52" : "TIP53") : (several ? "TIP17" : "TIP18");
    message = WorkText(key, {item->GetName(), list});
    return 0;
}

// A component counts as present when it is placed and its parts are too. For a part, MissingFor
// may name the part or the unit it was built into; the unit gets TIP19, the same message as a
// missing component.
int AssemblyModel::CheckDependencies(const AssemblyObject* item, std::string& message) const {
    for (const AssemblyObject* d : item->GetDependencies()) {
        if (d->GetType() == AssemblyObject::kComponent) {
            if (!d->IsAssembled() || !static_cast<const Component*>(d)->AreAllPartsAssembled()) {
                message = WorkText("TIP19", {d->GetName(), item->GetName()});
                return 0;
            }
        } else if (const AssemblyObject* missing = MissingFor(d, item)) {
            message = WorkText(missing == d ? "TIP20" : "TIP19", {missing->GetName(), item->GetName()});
            return 0;
        }
    }
    return 1;
}

// Works on the current component and returns an empty text when it is not finished. Done means
// built, assembled means placed in the machine: a finished component goes back to the list as one
// unit, its parts leave the view, and the next part may begin another component.
std::string AssemblyModel::FinishComponentIfDone(const char* lastKey, const char* otherKey, bool tell) {
    Component* component = m_pCurComponent;
    if (m_complete || !component || !component->AreAllPartsAssembled()) return {};
    // Must come before AreAllComponentsDone, or the last component would still count as open.
    component->SetDone(1);
    const bool last = AreAllComponentsDone() != 0;
    if (last) m_complete = 1;
    std::string text = WorkText(last ? lastKey : otherKey, {component->GetName()});
    if (tell) SendAssemblyTip(text);
    ToFrame([&](CAssemblyMsgSink& f) { f.ReturnComponent(component->GetId()); });
    ShowComponentParts(component, 0);
    m_pCurComponent = nullptr;
    return text;
}

// The tests of order, tool and shape run before the current component and m_complete change, so a
// part they refuse leaves both as they were. With animation the part is returned but not yet
// assembled: StepAssemblyMove marks it at its last frame, once it has been made the moving object.
ModelPart* AssemblyModel::PlacePart(std::string_view heldId, const opencascade::handle<AIS_InteractiveObject>& target,
                                    std::string_view toolId, std::string& message) {
    ModelPart* part = FindPartToPlace(heldId, target, message);
    Unhilight(target);
    if (!part) return nullptr;
    Component* owner = part->GetComponent();
    bool begins = false;
    // A part that belongs to no component can be placed when no component is in work and
    // m_complete is set.
    if (!owner) {
        if (m_pCurComponent) {
            message = WorkText("TIP26", {m_pCurComponent->GetName(), part->GetName()});
            return nullptr;
        }
        if (!m_complete) {
            message = WorkText("TIP27", {LibName(*part)});
            return nullptr;
        }
    } else if (!m_pCurComponent) {
        if (!part->GetDependencies().empty()) {
            message = WorkText("TIP25", {part->GetName()});
            return nullptr;
        }
        begins = true;
    } else if (owner != m_pCurComponent) {
        message = WorkText("TIP24", {m_pCurComponent->GetName(), part->GetName(), owner->GetName()});
        return nullptr;
    }
    if (!CheckTool(part, toolId, message)) return nullptr;
    // A part without a shape is refused before anything changes, also when the movement would
    // place it.
    if (part->GetModelShape().IsNull() && !part->BuildModelShape()) {
        message = WorkText("TIP28", {part->GetName()});
        return nullptr;
    }
    if (begins) {
        m_pCurComponent = owner;
        // FinishComponentIfDone does nothing while m_complete is set, so it is cleared before work
        // on the component starts.
        m_complete = 0;
    }
    part->SelectUseTool(toolId);
    if (IsAnimationOn()) {
        part->SetTargetShown(0);
    } else {
        if (!ShowPart(part, 1, 0)) {
            message = WorkText("TIP28", {part->GetName()});
            return nullptr;
        }
        part->SetAssembled(1);
        part->SetTargetShown(0);
        message = FinishComponentIfDone("TIP29", "TIP30", false);
    }
    if (!target.IsNull() && IsRefShape(target)) RemoveFromContext(target);
    return part;
}

// For a component, whatever depends on one of its parts depends on it too, except its own parts.
// If part B of unit U and an outside part C both need part A of U, then asking for U lists C but
// not B. The break enters an item once, however many of its dependencies match.
void AssemblyModel::CollectDependants(const AssemblyObject* item, std::vector<AssemblyObject*>& list) const {
    std::vector<const AssemblyObject*> members;
    if (item->GetType() == AssemblyObject::kComponent)
        for (const ModelPart* p : static_cast<const Component*>(item)->GetParts()) members.push_back(p);
    auto isMember = [&](const AssemblyObject* d) { return std::find(members.begin(), members.end(), d) != members.end(); };
    for (const auto& p : m_parts) {
        for (const AssemblyObject* d : p->GetDependencies()) {
            if (d == item || (isMember(d) && p->GetComponent() != item)) {
                list.push_back(p.get());
                break;
            }
        }
    }
    for (const auto& c : m_components) {
        for (const AssemblyObject* d : c->GetDependencies()) {
            if (d == item || isMember(d)) {
                list.push_back(c.get());
                break;
            }
        }
    }
}

AssemblyObject* AssemblyModel::RemoveWithTool(int x, int y, const opencascade::handle<V3d_View>& view, std::string_view toolId) {
    return RemovePickedPart(PickPart(x, y, view), toolId);
}

// The done flag and the assembled flags of the parts stay, so the component returns to the list as
// a unit that can be placed again without rebuilding.
void AssemblyModel::FinishComponentRemoval(Component* component) {
    for (ModelPart* p : component->GetParts()) {
        ResetObjectPlace(m_context, p->GetModelShape());
        ShowPart(p, 0, 0);
    }
    component->SetAssembled(0);
    SendAssemblyTip(WorkText("TIP13", {component->GetName()}));
    ToFrame([&](CAssemblyMsgSink& f) {
        f.MarkStep(component->GetId(), 0);
        f.ReturnElement(component->GetId());
    });
}

void AssemblyModel::FinishPartRemoval(ModelPart* part) {
    ResetObjectPlace(m_context, part->GetModelShape());
    ShowPart(part, 0, 0);
    ToFrame([&](CAssemblyMsgSink& f) { f.MarkStep(part->GetId(), 0); });
    part->SetAssembled(0);
    // Without this part the component is no longer built, and so the machine is no longer
    // complete.
    if (Component* owner = part->GetComponent()) {
        m_complete = 0;
        owner->SetDone(0);
    }
    SendAssemblyTip(WorkText("TIP15", {part->GetName()}));
    // The list is kept by library id where there is one, whereas the step mark above uses the
    // part's own id.
    ToFrame([&](CAssemblyMsgSink& f) { f.ReturnElement(LibId(*part)); });
}

// While m_complete is set and the part's component is placed, picking a part takes off the whole
// component; otherwise the single part. An assembled item that needs the piece refuses the
// removal, before the tool is checked. With animation the flags change later, after
// StepDisassemblyMove has shown frame 0; the returned object is what has to move.
AssemblyObject* AssemblyModel::RemovePickedPart(ModelPart* part, std::string_view toolId) {
    if (!part) return nullptr;
    std::string message;
    auto refuse = [&](const std::string& text) -> AssemblyObject* {
        SendAssemblyError(text);
        return nullptr;
    };
    const bool animated = IsAnimationOn();
    Component* owner = part->GetComponent();
    if (owner && owner->IsAssembled() && m_complete) {
        std::vector<AssemblyObject*> dependants;
        CollectDependants(owner, dependants);
        for (const AssemblyObject* d : dependants)
            if (d->IsAssembled()) return refuse(WorkText("TIP12", {owner->GetName(), d->GetName()}));
        if (!CheckTool(owner, toolId, message)) return refuse(message);
        owner->SelectUseTool(toolId);
        if (!animated) FinishComponentRemoval(owner);
        Unhilight(part->GetModelShape());
        return owner;
    }
    std::vector<AssemblyObject*> dependants;
    CollectDependants(part, dependants);
    for (const AssemblyObject* d : dependants)
        if (d->IsAssembled()) return refuse(WorkText("TIP14", {part->GetName(), d->GetName()}));
    if (!CheckTool(part, toolId, message)) return refuse(message);
    part->SelectUseTool(toolId);
    if (!animated) {
        FinishPartRemoval(part);
        if (IsNoPartAssembled()) m_pCurComponent = nullptr;
    }
    Unhilight(part->GetModelShape());
    return part;
}

// Puts a component back into the view to be taken apart, which needs an empty view. With
// m_complete at 0, RemovePickedPart then removes its parts one at a time.
int AssemblyModel::SelectComponentToDisassemble(std::string_view componentId) {
    Component* component = FindComponent(componentId);
    if (!component) return 0;
    if (!IsNoPartShown()) {
        SendAssemblyError(WorkText("TIP11", {component->GetName()}));
        return 0;
    }
    ShowComponentParts(component, 1);
    component->SetAssembled(0);
    m_complete = 0;
    m_pCurComponent = component;
    const std::string hint = GetDisassemblyHint();
    ToFrame([&](CAssemblyMsgSink& f) { f.ShowTip(hint); });
    return 1;
}

// One shape serves the exercise and the demonstration; animView decides which of the two shown
// flags is read and written. The result is 0 for a null part or a shape that cannot be built, and
// 1 when hiding, even if nothing was visible.
int AssemblyModel::ShowPart(ModelPart* part, int show, int animView) {
    if (!part) return 0;
    const opencascade::handle<AIS_Shape>& shape = part->GetModelShape();
    if (show) {
        if (shape.IsNull() && !part->BuildModelShape()) return 0;
        if (!m_context.IsNull() && !m_context->IsDisplayed(shape)) {
            m_context->SetDisplayMode(shape, AIS_Shaded, Standard_False);
            m_context->SetColor(shape, ViewerColour(part->GetColor()), Standard_False);
            if (IsNamedMaterial(part->GetMaterial()))
                m_context->SetMaterial(shape, Graphic3d_MaterialAspect(Graphic3d_NameOfMaterial(part->GetMaterial())), Standard_False);
            m_context->Display(shape, Standard_False);
            if (part->IsTransparent()) m_context->SetTransparency(shape, 0.5, Standard_False);
        }
        if (animView) part->SetAnimShown(1);
        else part->SetShown(1);
        return 1;
    }
    // Hiding looks at the flag of its own view: a part the demonstration did not show is not
    // erased by a call with animView 1.
    if (!shape.IsNull() && (animView ? part->IsAnimShown() : part->IsShown())) {
        EraseObject(shape);
        if (animView) part->SetAnimShown(0);
        else part->SetShown(0);
    }
    return 1;
}

void AssemblyModel::ShowComponentParts(const Component* component, int show) {
    if (!component) return;
    for (ModelPart* p : component->GetParts()) ShowPart(p, show, 0);
}

void AssemblyModel::RefreshShownParts() {
    // The demonstration may have stopped inside a step: its tools and displacements are not the
    // exercise's, where no movement runs meanwhile.
    for (const auto& t : m_tools) EraseObject(t->GetShape());
    for (const auto& p : m_parts) {
        ResetObjectPlace(m_context, p->GetModelShape());
        // The erase is direct, because ShowPart would skip a part whose shown flag is already 0,
        // although the demonstration may have left its shape displayed.
        if (p->IsShown()) ShowPart(p.get(), 1, 0);
        else EraseObject(p->GetModelShape());
    }
}

// The demo branch resets the animation flags and the step position and leaves the student's
// progress alone; the other branch does the reverse.
void AssemblyModel::ResetToDisassembled() {
    if (IsDemoOn()) {
        for (const auto& p : m_parts) {
            ResetObjectPlace(m_context, p->GetModelShape());
            ShowPart(p.get(), 0, 1);
            p->SetAnimShown(0);
        }
        m_curStep = 0;
        m_curStepFrame = 0;
        return;
    }
    for (const auto& p : m_parts) {
        ResetObjectPlace(m_context, p->GetModelShape());
        p->SetTargetShown(0);
        p->SetAssembled(0);
        ShowPart(p.get(), 0, 0);
        p->SetShown(0);
    }
    for (const auto& c : m_components) {
        c->SetDone(0);
        c->SetAssembled(0);
    }
    m_complete = 0;
}

void AssemblyModel::ResetToAssembled() {
    if (IsDemoOn()) {
        for (const auto& p : m_parts) {
            ResetObjectPlace(m_context, p->GetModelShape());
            // A part without a shape stays out of the picture.
            p->SetAnimShown(ShowPart(p.get(), 1, 1));
        }
        // Without steps there is no frame to stand on: the animation stops at its first tick.
        m_curStep = int(m_steps.size()) - 1;
        m_curStepFrame = m_steps.empty() ? 0 : m_steps.back()->GetFrameCount();
        return;
    }
    for (const auto& p : m_parts) {
        ResetObjectPlace(m_context, p->GetModelShape());
        p->SetTargetShown(0);
        p->SetAssembled(1);
        p->SetShown(ShowPart(p.get(), 1, 0));
    }
    for (const auto& c : m_components) {
        c->SetDone(1);
        c->SetAssembled(1);
    }
    m_complete = 1;
}

// The text is written into out, which is also returned; it stays empty if no part has the detected
// shape. A '$' in the name or tip stands for a line break: "Bolt$M8" becomes two lines.
std::string& AssemblyModel::GetPartTipText(std::string& out, const opencascade::handle<AIS_InteractiveObject>& detected) const {
    out.clear();
    if (detected.IsNull()) return out;
    for (const auto& p : m_parts) {
        if (p->GetModelShape() != detected) continue;
        out = p->GetTip().empty() ? p->GetName() : p->GetName() + "\n\n" + p->GetTip();
        break;
    }
    std::replace(out.begin(), out.end(), '$', '\n');
    return out;
}

// PART and REF are keywords for the whole model; another word is tried as a part id, and one that
// matches no part still gives 1.
int AssemblyModel::ShowByKeyword(std::string_view keyword, int show) {
    if (SameId(keyword, "PART")) {
        if (!show) {
            // EraseAll also takes displayed tools and targets out of the view; the shown flags of
            // the parts are then cleared one by one to match.
            if (!m_context.IsNull()) m_context->EraseAll(Standard_False);
            for (const auto& p : m_parts) p->SetShown(0);
            return 1;
        }
        for (const auto& p : m_parts)
            if (!ShowPart(p.get(), 1, 0)) return 0;
        return 1;
    }
    if (SameId(keyword, "REF")) {
        auto apply = [&](AssemblyObject* item) {
            if (!show) EraseObject(item->GetRefShape());
            else if (ShowRefShape(item, 1)) ShowRefShape(item, 0);
        };
        for (const auto& p : m_parts) apply(p.get());
        for (const auto& c : m_components) apply(c.get());
        return 1;
    }
    if (ModelPart* part = FindPart(keyword)) return ShowPart(part, 1, 0);
    return 1;
}

// Sets flags without displaying a shape; RefreshShownParts is what turns the exercise's shown
// flags into a picture. An id the model does not have is reported and skipped, and the remaining
// entries are still read.
void AssemblyModel::ReadProgress(CIniFile& progress) {
    auto tell = [](const char* key, const std::string& id) { kt::MessageBox(WorkText(key, {id}), {}, kt::MB_OK); };
    const int parts = ReadCount(progress, "GENERAL", "PARTNUM");
    for (int i = 1; i <= parts; ++i) {
        const std::string section = "PART" + std::to_string(i);
        const std::string id = progress.GetValue(section, "ID");
        ModelPart* part = FindPart(id);
        if (!part) {
            tell("TIP49", id);
            continue;
        }
        part->SetShown(ReadInt(progress, section, "SHOW"));
        part->SetAnimShown(ReadInt(progress, section, "ANIMSHOW"));
        part->SetAssembled(ReadInt(progress, section, "ASSEMBLED"));
    }
    const int components = ReadCount(progress, "GENERAL", "COMPNUM");
    for (int i = 1; i <= components; ++i) {
        const std::string section = "COMP" + std::to_string(i);
        const std::string id = progress.GetValue(section, "ID");
        Component* component = FindComponent(id);
        if (!component) {
            tell("TIP50", id);
            continue;
        }
        component->SetDone(ReadInt(progress, section, "DONE"));
        component->SetAssembled(ReadInt(progress, section, "ASSEMBLED"));
    }
    const std::string current = progress.GetValue("GENERAL", "CURRCOMP");
    // "NULL" stands for no current component. An unknown id is reported and leaves the current
    // component unchanged.
    if (SameId(current, "NULL")) {
        m_pCurComponent = nullptr;
    } else if (Component* component = FindComponent(current)) {
        m_pCurComponent = component;
    } else {
        tell("TIP50", current);
    }
    ToFrame([&](CAssemblyMsgSink& f) {
        // The lists are built anew from the flags. Missing parts enter by library id, once per
        // part, so two missing bolts of one kind give two entries; a component enters if it is
        // built but not placed.
        f.ResetElementLists();
        for (const auto& p : m_parts)
            if (!p->IsAssembled()) f.ReturnElement(LibId(*p));
        for (const auto& c : m_components)
            if (c->IsDone() && !c->IsAssembled()) f.ReturnElement(c->GetId());
        for (const auto& p : m_parts) f.MarkStep(p->GetId(), p->IsAssembled());
        for (const auto& c : m_components) f.MarkStep(c->GetId(), c->IsAssembled());
    });
}

}  // namespace KAM
