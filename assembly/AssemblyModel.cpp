/*
 * Keeps the parts, components, steps, tools and library entries of an assembly model in owning
 * arrays and answers lookups and progress queries over them. The display methods change the shared
 * interactive context mostly without redrawing, so a caller can batch changes and update the
 * viewer once. Items link to each other by plain pointers, so the clearing methods cut the links
 * that would outlive their target before they delete it. The context may be null: display calls
 * then do nothing, while lookups and queries work as usual.
 */
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryPart.h"
#include "assembly/LibraryRef.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"
#include "common/GlobalInfor.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <V3d_View.hxx>

#include <algorithm>
#include <ostream>

namespace KAM {
namespace {

// Linear search with a predicate. The result is a borrowed pointer into the array's unique_ptr: it
// survives growth of the array but not the clearing of it.
template <typename T, typename Key>
T* FindFirst(const std::vector<std::unique_ptr<T>>& items, Key key) {
    for (const auto& item : items)
        if (key(*item)) return item.get();
    return nullptr;
}

// Without global settings the tips count as on, and PickPart then relies on the detection already
// in the context.
bool ShowTipsOn() {
    int loadModel = 1, showTips = 1;
    if (g_pGlobalInfor) g_pGlobalInfor->GetInitOptions(loadModel, showTips, 0);
    return showTips != 0;
}

}  // namespace

AssemblyModel::AssemblyModel() = default;

AssemblyModel::~AssemblyModel() { ClearAll(); }

void AssemblyModel::SetContext(const opencascade::handle<AIS_InteractiveContext>& context) { m_context = context; }

ToolObject* AssemblyModel::FindTool(std::string_view id, bool byModel) const {
    return FindFirst(m_tools, [&](const ToolObject& t) {
        if (!byModel) return SameId(t.GetId(), id);
        // A tool without a model is passed over rather than dereferenced.
        return t.GetModel() && SameId(t.GetModel()->GetId(), id);
    });
}

ToolObject* AssemblyModel::FindToolByName(std::string_view name) const {
    return FindFirst(m_tools, [&](const ToolObject& t) { return SameId(t.GetName(), name); });
}

ToolModel* AssemblyModel::FindToolModel(std::string_view id) const {
    return FindFirst(m_toolModels, [&](const ToolModel& m) { return SameId(m.GetId(), id); });
}

LibraryPart* AssemblyModel::FindLibraryPart(std::string_view id) const {
    return FindFirst(m_libParts, [&](const LibraryPart& p) { return SameId(p.GetId(), id); });
}

LibraryRef* AssemblyModel::FindLibraryRef(std::string_view id) const {
    return FindFirst(m_libRefs, [&](const LibraryRef& r) { return SameId(r.GetId(), id); });
}

ModelPart* AssemblyModel::FindPart(std::string_view id, bool byLibraryPart) const {
    return FindFirst(m_parts, [&](const ModelPart& p) {
        if (!byLibraryPart) return SameId(p.GetId(), id);
        return p.GetLibPart() && SameId(p.GetLibPart()->GetId(), id);
    });
}

ModelPart* AssemblyModel::FindPartByKey(std::string_view key) const {
    if (ModelPart* part = FindPart(key, true)) return part;
    if (ModelPart* part = FindPartByName(key)) return part;
    return FindPart(key);
}

ModelPart* AssemblyModel::FindPartByName(std::string_view name, bool byLibraryPart) const {
    return FindFirst(m_parts, [&](const ModelPart& p) {
        if (!byLibraryPart) return SameId(p.GetName(), name);
        return p.GetLibPart() && SameId(p.GetLibPart()->GetName(), name);
    });
}

Component* AssemblyModel::FindComponent(std::string_view id) const {
    return FindFirst(m_components, [&](const Component& c) { return SameId(c.GetId(), id); });
}

Component* AssemblyModel::FindComponentByName(std::string_view name) const {
    return FindFirst(m_components, [&](const Component& c) { return SameId(c.GetName(), name); });
}

int AssemblyModel::IsRefShape(const opencascade::handle<AIS_InteractiveObject>& object) const {
    // Items whose reference shape was not built hold a null handle, so a null object would
    // otherwise match them.
    if (object.IsNull()) return 0;
    auto is = [&](const auto& item) { return item->GetRefShape() == object; };
    return std::any_of(m_parts.begin(), m_parts.end(), is) || std::any_of(m_components.begin(), m_components.end(), is);
}

int AssemblyModel::AreAllPartsShown() const {
    return std::all_of(m_parts.begin(), m_parts.end(), [](const auto& p) { return p->IsShown() != 0; });
}

int AssemblyModel::IsNoPartShown() const {
    return std::none_of(m_parts.begin(), m_parts.end(), [](const auto& p) { return p->IsShown() != 0; });
}

int AssemblyModel::AreAllPartsAssembled() const {
    return std::all_of(m_parts.begin(), m_parts.end(), [](const auto& p) { return p->IsAssembled() != 0; });
}

int AssemblyModel::IsNoPartAssembled() const {
    return std::none_of(m_parts.begin(), m_parts.end(), [](const auto& p) { return p->IsAssembled() != 0; });
}

int AssemblyModel::AreAllComponentsDone() const {
    return std::all_of(m_components.begin(), m_components.end(), [](const auto& c) { return c->IsDone() != 0; });
}

// Unassembled parts do not count against the result. With a null component the answer is 1 only if
// no assembled part belongs to a component.
int AssemblyModel::AreAssembledPartsIn(const Component* component) const {
    return std::all_of(m_parts.begin(), m_parts.end(),
                       [&](const auto& p) { return !p->IsAssembled() || p->GetComponent() == component; });
}

void AssemblyModel::CollectFreeParts(std::vector<ModelPart*>& list) const {
    // Appends without clearing, so entries the caller already has in the list stay.
    for (const auto& p : m_parts)
        if (!p->GetComponent()) list.push_back(p.get());
}

// Parts and components weigh the same: with 8 parts and 2 components, 4 assembled parts and 1
// assembled component give 5 / 10 = 0.5.
double AssemblyModel::GetAssembledFraction() const {
    const size_t items = m_parts.size() + m_components.size();
    if (items == 0) return 0.0;
    const auto assembled = std::count_if(m_parts.begin(), m_parts.end(), [](const auto& p) { return p->IsAssembled() != 0; }) +
                           std::count_if(m_components.begin(), m_components.end(), [](const auto& c) { return c->IsAssembled() != 0; });
    return double(assembled) / double(items);
}

double AssemblyModel::GetStepProgress() const {
    long long total = 0, done = 0;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        total += m_steps[i]->GetFrameCount();
        // The sign is tested before the conversion, because -1 as size_t would be a huge number
        // and count every step as done. Example: steps of 10, 20 and 30 frames, at step 1 and
        // frame 5, give (10 + 5) / 60 = 0.25.
        if (m_curStep >= 0 && i < size_t(m_curStep)) done += m_steps[i]->GetFrameCount();
    }
    if (total == 0) return 0.0;
    return double(done + m_curStepFrame) / double(total);
}

void AssemblyModel::SetTransparent(int flag) {
    for (const auto& c : m_components) c->SetTransparent(flag);
    for (const auto& p : m_parts) {
        p->SetTransparent(flag);
        if (!m_context.IsNull() && !p->GetModelShape().IsNull())
            m_context->SetTransparency(p->GetModelShape(), flag ? 0.6 : 0.0, Standard_False);
    }
}

void AssemblyModel::SetTransparentById(std::string_view id, int flag) {
    auto apply = [&](ModelPart* p) {
        p->SetTransparent(flag);
        if (!m_context.IsNull() && !p->GetModelShape().IsNull())
            m_context->SetTransparency(p->GetModelShape(), flag ? 0.6 : 0.0, Standard_False);
    };
    // Both lookups run: an id that fits a part and also a component changes that part and the
    // component's parts. The component's name is tried only when no component has the id.
    if (ModelPart* part = FindPartByKey(id)) apply(part);
    Component* component = FindComponent(id);
    if (!component) component = FindComponentByName(id);
    if (component)
        for (ModelPart* p : component->GetParts()) apply(p);
}

void AssemblyModel::ShowAnimationParts() {
    if (m_context.IsNull()) return;
    for (const auto& p : m_parts) {
        const opencascade::handle<AIS_Shape>& shape = p->GetModelShape();
        // A shape that is not there yet is skipped, not built.
        if (shape.IsNull()) continue;
        if (p->IsAnimShown()) {
            m_context->Display(shape, Standard_False);
            if (p->IsTransparent()) m_context->SetTransparency(shape, 0.5, Standard_False);
        } else {
            // Erase hides the shape but keeps it in the context, so a later frame can display it
            // again; RemoveFromContext is for objects about to be deleted.
            m_context->Erase(shape, Standard_False);
        }
    }
}

void AssemblyModel::DisplayShaded(const opencascade::handle<AIS_InteractiveObject>& object) {
    if (m_context.IsNull() || object.IsNull()) return;
    // Selection mode 0 makes the object pickable as a whole, not by its faces or edges.
    m_context->Display(object, AIS_Shaded, 0, Standard_False);
}

int AssemblyModel::ShowRefShape(AssemblyObject* item, int show) {
    if (!item) return 0;
    if (show) {
        if (item->GetRefShape().IsNull()) {
            // The shape is built even without a context; only the display is then left out, and
            // the result is still 1.
            if (!item->BuildRefShape()) return 0;
            DisplayShaded(item->GetRefShape());
        }
        return 1;
    }
    if (!m_context.IsNull() && !item->GetRefShape().IsNull()) m_context->Erase(item->GetRefShape(), Standard_False);
    return 1;
}

int AssemblyModel::SetMoveFrames() {
    if (!m_pMovingObject) return 0;
    // Loads the counter with the removal frame count stored for the moving item; the speed is not
    // read again here.
    m_moveFrame = m_removeFrames;
    return 1;
}

void AssemblyModel::Unhilight(const opencascade::handle<AIS_InteractiveObject>& object) {
    if (m_context.IsNull() || object.IsNull()) return;
    m_context->Unhilight(object, Standard_False);
    // The detection is dropped along with the highlight, so HasDetected answers false until the
    // next MoveTo.
    m_context->ClearDetected(Standard_False);
}

void AssemblyModel::UnhilightDetected() {
    if (m_context.IsNull() || !m_context->HasDetected()) return;
    Unhilight(m_context->DetectedInteractive());
}

void AssemblyModel::UpdateSelector() {}

ModelPart* AssemblyModel::PickPart(int x, int y, const opencascade::handle<V3d_View>& view) {
    if (m_context.IsNull() || view.IsNull()) return nullptr;
    // With tips on, the view's mouse tracking keeps the detection current.
    const bool tracking = ShowTipsOn();
    if (!tracking) {
        // Without tracking the context may hold nothing or an old detection, so it is made afresh
        // at this pixel. With tracking on, x and y are not used and the current detection decides.
        m_context->MoveTo(x, y, view, Standard_False);
        m_context->MoveTo(x, y, view, Standard_False);
    }
    if (!m_context->HasDetected()) return nullptr;
    // Held in a handle of its own, because Unhilight below clears the context's detection before
    // the comparison with the parts.
    const opencascade::handle<AIS_InteractiveObject> detected = m_context->DetectedInteractive();
    if (!tracking) Unhilight(detected);
    if (detected.IsNull()) return nullptr;
    // Only model shapes are compared: a detected tool or reference shape gives null.
    for (const auto& p : m_parts)
        if (p->GetModelShape() == detected) return p.get();
    return nullptr;
}

void AssemblyModel::RemoveFromContext(const opencascade::handle<AIS_InteractiveObject>& object) {
    if (!m_context.IsNull() && !object.IsNull()) m_context->Remove(object, Standard_False);
}

void AssemblyModel::ClearAll() {
    // Erased objects too (tools and reference shapes wait erased): the context keeps nothing of
    // the old model.
    if (!m_context.IsNull()) m_context->RemoveAll(Standard_True);
    // No links are cut first, unlike in the partial clears, because everything that holds one goes
    // too. The moving object and the current component are plain pointers into these arrays and
    // must be nulled with them.
    m_steps.clear();
    m_components.clear();
    m_parts.clear();
    m_libParts.clear();
    m_libRefs.clear();
    m_tools.clear();
    m_toolModels.clear();
    m_pMovingObject = nullptr;
    m_pCurComponent = nullptr;
    m_complete = 0;
    m_moveFrame = 0;
    m_curStep = 0;
    m_curStepFrame = 0;
}

void AssemblyModel::ClearTools() {
    // Parts and components stay, so their links to the tools go before the tools do.
    for (const auto& p : m_parts) p->ClearUseTools();
    for (const auto& c : m_components) c->ClearUseTools();
    for (const auto& t : m_tools) RemoveFromContext(t->GetShape());
    m_toolModels.clear();
    m_tools.clear();
}

void AssemblyModel::ClearComponents() {
    for (const auto& p : m_parts) p->SetComponent(nullptr);
    // Steps outlive the components and keep their other objects; only the entries that point to a
    // component are dropped, while those components still exist and GetType can be read.
    for (const auto& step : m_steps)
        step->DropObjects([](const AssemblyObject* item) { return item->GetType() == AssemblyObject::kComponent; });
    for (const auto& c : m_components) RemoveFromContext(c->GetRefShape());
    // Must come before the components are deleted, since it reads the type through the pointer. A
    // moving part is kept.
    if (m_pMovingObject && m_pMovingObject->GetType() == AssemblyObject::kComponent) m_pMovingObject = nullptr;
    m_pCurComponent = nullptr;
    m_components.clear();
}

void AssemblyModel::ClearSteps() {
    m_steps.clear();
    // The position goes back to the start, as an old step index would point past the emptied list.
    m_curStep = 0;
    m_curStepFrame = 0;
}

void AssemblyModel::DeleteParts() {
    // Components and steps are made of parts.
    ClearSteps();
    // Runs while the parts still exist, because it resets the component link in each of them.
    ClearComponents();
    for (const auto& p : m_parts) {
        RemoveFromContext(p->GetRefShape());
        RemoveFromContext(p->GetModelShape());
    }
    // ClearComponents has already dropped a moving component, so what may be left here is a part
    // about to be deleted.
    m_pMovingObject = nullptr;
    m_parts.clear();
}

void AssemblyModel::WriteProgress(std::ostream& out) const {
    out << "[GENERAL]\n" << "PARTNUM=" << m_parts.size() << "\n" << "COMPNUM=" << m_components.size() << "\n";
    if (m_pCurComponent) out << "CURRCOMP=" << m_pCurComponent->GetId() << "\n";
    else out << "CURRCOMP=NULL";
    out << "\n";
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const ModelPart& p = *m_parts[i];
        // Section numbers start at 1 and follow array order: the first part is PART1. The id is
        // written as well, so that a reader can match the flags by id rather than by position.
        out << "[PART" << i + 1 << "]\n" << "ID=" << p.GetId() << "\n" << "SHOW=" << p.IsShown() << "\n"
            << "ANIMSHOW=" << p.IsAnimShown() << "\n" << "ASSEMBLED=" << p.IsAssembled() << "\n\n";
    }
    out << "\n";
    for (size_t i = 0; i < m_components.size(); ++i) {
        const Component& c = *m_components[i];
        out << "[COMP" << i + 1 << "]\n" << "ID=" << c.GetId() << "\n" << "DONE=" << c.IsDone() << "\n"
            << "ASSEMBLED=" << c.IsAssembled() << "\n\n";
    }
}

}  // namespace KAM
