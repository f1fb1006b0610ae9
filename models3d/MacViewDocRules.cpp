// The rules of the assembly and disassembly exercises: what may be mounted, fitted or removed,
// and which part is in progress.
#include "models3d/MacViewDoc.h"

#include "common/GlobalIni.h"
#include "models3d/ConnectionCountBar.h"
#include "models3d/MacViewShell.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

namespace {

constexpr int kStatusPane = 1;

bool IsAll(std::string_view id) { return kt::Cp936CompareNoCase(id, "ALL") == 0; }

}  // namespace

int CMacViewDoc::PlaceForRules(ModelPart& part, int placed) {
    // A part without a shape is loaded on demand. HasShape is asked again after LoadPart, so a
    // load that reports success but leaves no shape also counts as a failure. On failure the
    // function returns 0 with m_placed unchanged, so the rules go on seeing the part as it was.
    if (!part.HasShape() && (!LoadPart(std::string(part.GetKey()), placed, 0, 0) || !part.HasShape())) {
        // Named once, so that an exercise the part blocks says why.
        if (m_namedUnloadable.insert(part.GetKey()).second) {
            std::string text = g_LangMain.GetValue("ASSMODELLOAD", "STATUSPARTNOTLOADED");
            if (text.empty()) text = "Part %s cannot be loaded";
            CMacViewShell::Get().SetStatusText(kt::FormatText(text, {part.GetName().empty() ? part.GetKey() : part.GetName()}),
                                               kStatusPane);
        }
        return 0;
    }
    // The flag is set before the context is looked at: with no context the part still counts as
    // placed or removed and the result is 1, so the rules work without a view.
    part.m_placed = placed;
    if (m_context.IsNull()) return 1;
    if (placed) m_context->Display(part.GetShape(), Standard_True);
    else m_context->Erase(part.GetShape(), Standard_True);
    return 1;
}

int CMacViewDoc::CheckPartAction(std::string_view id, int mount) {
    const CAssemblyPart* part = FindAssemblyPart(id);
    // An id that belongs to no assembly part is bound by no rule and is allowed.
    if (!part) return 1;
    return mount ? part->CanMount() : part->CanRemove();
}

int CMacViewDoc::SetAssembled(int state, std::string_view id, int apply) {
    // "ALL" skips the mounting rules and ignores apply. The state is reduced to 0 or 1, so 5
    // becomes 1, and the connection types are set after the parts.
    if (IsAll(id)) {
        const int value = state ? 1 : 0;
        for (const auto& part : m_assemblyParts) part->SetState(*this, value, false);
        for (const auto& type : m_connections) type->SetState(value);
        return 1;
    }
    if (!apply) return 1;
    if (CAssemblyPart* part = FindAssemblyPart(id)) part->SetState(*this, state, false);
    return 1;
}

CMacViewDoc::PartTick CMacViewDoc::TickAssemblyPart(std::string_view id, int mount) {
    CAssemblyPart* part = FindAssemblyPart(id);
    // The part in progress is tested before the rules. An unknown id gives a null part, which also
    // differs from m_currentPart, so it is Busy too while another part is unfinished.
    if (m_currentPart && m_currentPart != part) return PartTick::Busy;
    if (!CheckPartAction(id, mount)) return PartTick::Refused;
    SetAssembled(mount, id, 1);
    // A part that is not uniform after the step becomes the one in progress and blocks other parts
    // until a later step makes it uniform.
    m_currentPart = part && !part->IsUniform() ? part : nullptr;
    return PartTick::Done;
}

int CMacViewDoc::ApplyConnection(std::string_view connectionId, int entryId, int& count, int& fitting, int& busy) {
    busy = 0;
    CAssemblyPart* part = nullptr;
    // Entry ids are those given out by BuildConnectionMenu, so the menu must have been built
    // before this call. An id not found returns 0 with count and fitting untouched.
    for (const auto& item : m_menuItems)
        if (item->m_id == entryId) {
            part = item->m_part;
            break;
        }
    if (!part) return 0;
    if (m_currentPart && m_currentPart != part) {
        busy = 1;
        kt::MessageBox(m_currentPart->GetName() + g_LangMain.GetValue("ASSMODELLOAD", "WARNUNFINISHEDCANNTASSOTHERPART"), {},
                       kt::MB_OK);
        return 0;
    }
    count = part->CountConnectors(connectionId);
    const bool inPlace = part->HasConnectorsInPlace(connectionId);
    fitting = inPlace ? 0 : 1;
    // Connectors in place are taken off, which needs the dependents gone first; otherwise they are
    // fitted, which needs the elements placed. On refusal count keeps the number of connectors of
    // this kind, while on success the result of ShowConnectors replaces it.
    if (inPlace ? !part->DependentsRemoved() : !part->ElementsPlaced()) return 0;
    count = part->ShowConnectors(*this, connectionId, inPlace ? 0 : 1);
    m_currentPart = part->IsUniform() ? nullptr : part;
    return 1;
}

void CMacViewDoc::BuildConnectionMenu(std::string_view connectionId, std::vector<std::string>& texts) {
    texts.clear();
    // Cleared before the lookup, so an unknown connection leaves both the menu and the texts
    // empty.
    ClearMenuItems();
    const CAssemblyBase* type = FindConnection(connectionId);
    if (!type) return;
    int id = kFirstMenuEntry;
    for (CAssemblyPart* user : type->GetUsers()) {
        // Ids run on from kFirstMenuEntry in the order of the users, so the text at index 2
        // belongs to entry kFirstMenuEntry + 2.
        m_menuItems.push_back(std::make_unique<CConRMenuItem>(id++, user));
        texts.push_back(user->GetName() + (user->HasConnectorsInPlace(connectionId) ? "#1" : "#0"));
    }
}

void CMacViewDoc::ClearMenuItems() { m_menuItems.clear(); }

void CMacViewDoc::RemovePickedPart(const opencascade::handle<AIS_InteractiveObject>& shape) {
    if (shape.IsNull()) return;
    const ModelPart* picked = nullptr;
    for (const ModelPart& part : m_parts)
        if (part.m_placed && part.GetShape().get() == shape.get()) {
            picked = &part;
            break;
        }
    if (!picked || !picked->m_owner) return;
    CAssemblyPart& owner = *picked->m_owner;
    // Taking connectors off is a connector action: the part in progress blocks it as the menu does.
    if (m_currentPart && m_currentPart != &owner) {
        kt::MessageBox(m_currentPart->GetName() + g_LangMain.GetValue("ASSMODELLOAD", "WARNUNFINISHEDCANNTASSOTHERPART"), {},
                       kt::MB_OK);
        return;
    }
    if (!owner.DependentsRemoved()) return;
    // A picked connector names its kind; a picked element stands for every kind that fixes it.
    std::vector<std::string> kinds;
    if (owner.CountConnectors(picked->GetGroup()) > 0) {
        kinds.push_back(picked->GetGroup());
    } else {
        // Groups are compared without letter case, so connectors of "m6" and "M6" yield one kind
        // and the count bar is adjusted once for both.
        for (const auto& element : owner.GetElements())
            for (const ModelPart* connector : element->GetConnectors())
                if (std::none_of(kinds.begin(), kinds.end(),
                                 [&](const std::string& k) { return kt::Cp936CompareNoCase(k, connector->GetGroup()) == 0; }))
                    kinds.push_back(connector->GetGroup());
    }
    if (kinds.empty()) return;
    for (const std::string& kind : kinds) {
        const int freed = owner.ShowConnectors(*this, kind, 0);
        if (m_countBar) m_countBar->AdjustConnectionCount(kind, freed);
    }
    m_currentPart = owner.IsUniform() ? nullptr : &owner;
}
