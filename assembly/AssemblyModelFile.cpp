// The model file "model.ini": its part sections (instances of library parts with their colours,
// placements, tools, exploded offsets and the order of work) and its component sections. Either
// half fails as a whole: the message is sent and what that half created is deleted.
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyMsgSink.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryPart.h"
#include "assembly/LibraryRef.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"
#include "common/GlobalInfor.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <map>

namespace KAM {
namespace {

// The id lists resolve through one ordered map per load, by the exact bytes of the id; the first
// item entered under an id keeps it.
using IdTable = std::map<std::string, AssemblyObject*, std::less<>>;

// emplace leaves an existing key alone, so entering A7 twice keeps the first object. The table
// holds plain pointers owned by the vectors, so it may not outlive the items entered here.
template <typename T>
void Enter(IdTable& table, const std::vector<std::unique_ptr<T>>& items) {
    for (const auto& item : items) table.emplace(item->GetId(), item.get());
}

// Null means that no entered item has exactly this id; the callers turn that into a message and a
// failed load.
AssemblyObject* Resolve(const IdTable& table, const std::string& id) {
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

// "TOOL" entries: an id for work position 1, or id@ followed by one character and the position.
void SplitToolEntry(const std::string& entry, std::string& toolId, int& position) {
    // "T5@P3" gives id T5 and position 3: the character after the @ is skipped whatever it is. An
    // @ at the very start is not a separator, so that whole entry is the id.
    const size_t at = entry.find('@');
    if (at == std::string::npos || at == 0) {
        toolId = entry;
        position = 1;
        return;
    }
    toolId = entry.substr(0, at);
    // The length test keeps substr from throwing when nothing follows the @. "T5@" then yields
    // position 0, which ReadPart refuses as out of range.
    position = at + 2 <= entry.size() ? kt::AtoI(std::string_view(entry).substr(at + 2)) : 0;
}

}  // namespace

// Builds one part from its section in m_modelIni, which LoadModelParts must have read before.
// False means that the message has already been sent; the part may by then stand in m_parts, so
// the caller has to clean up.
bool AssemblyModel::ReadPart(const std::string& section, const std::string& modelName) {
    CIniFile& ini = m_modelIni;
    const std::string id = ini.GetValue(section, "ID");
    if (id.empty()) {
        SendAssemblyTip(kt::FormatText(DocText("TIP42"), {section, modelName}));
        return false;
    }
    // An id such as "B12*3" is an instance of library part B12, while "B12" names the library part
    // directly. A star in first place does not split the id, as nothing would be left to look up.
    const size_t star = id.find('*');
    const bool instance = star != std::string::npos && star > 0;
    const std::string libId = instance ? id.substr(0, star) : id;
    LibraryPart* libPart = FindLibraryPart(libId);
    if (!libPart) {
        SendAssemblyTip(kt::FormatText(DocText("TIP43"), {libId}));
        return false;
    }
    const std::string refId = ini.GetValue(section, "REF");
    LibraryRef* libRef = nullptr;
    // A part without REF is allowed and keeps a null reference; only an id that is given and not
    // found fails the load.
    if (!refId.empty() && !(libRef = FindLibraryRef(refId))) {
        SendAssemblyTip(kt::FormatText(DocText("TIP44"), {refId}));
        return false;
    }
    // The library part's texts are the starting values that PartTexts works on. RenewTexts repeats
    // the same two steps, so a change here belongs there too.
    std::string name = libPart->GetName();
    std::string tip = libPart->GetTip();
    const std::string textSection = UpperName(modelName) + "_" + section;
    PartTexts(id, textSection, name, tip);
    unsigned colour = libPart->GetColor();
    ReadColour(ini, section, "COLOR", colour);
    // The raw text is tested before it is read as a number, so that MAT=0 still overrides the
    // library part's material and only a missing or empty entry falls back to it.
    const int material = ini.GetValue(section, "MAT").empty() ? libPart->GetMaterial() : ReadInt(ini, section, "MAT");

    // From here on the part belongs to m_parts, and a refused tool below leaves it there until the
    // caller's DeleteParts.
    m_parts.push_back(std::make_unique<ModelPart>(id, name, tip, colour, material, libPart, libRef));
    ModelPart& part = *m_parts.back();
    // The section name is kept because RenewTexts looks the texts up through it again.
    part.SetTextSection(textSection);
    if (double v[3]; ReadVector(ini, section, "MODELEXPLOSE1", v)) part.SetExplodeVector(v[0], v[1], v[2]);
    part.PreMultiplyModelTrsf(ReadTransformList(ini, section, "MODELTRANS", false));
    part.PreMultiplyRefTrsf(ReadTransformList(ini, section, "REFTRANS", false));
    for (const std::string& entry : SplitIdList(ini.GetValue(section, "TOOL"))) {
        std::string toolId;
        int position = 0;
        SplitToolEntry(entry, toolId, position);
        ToolObject* tool = FindTool(toolId);
        if (!tool) {
            SendAssemblyTip(kt::FormatText(DocText("TIP45"), {toolId, id}));
            return false;
        }
        // A tool without a model counts as having no positions, so each entry for it is refused.
        // With two positions, 1 and 2 pass while 0 and 3 end in TIP46.
        const int positions = tool->GetModel() ? tool->GetModel()->GetWorkPosCount() : 0;
        if (position < 1 || position > positions) {
            SendAssemblyTip(kt::FormatText(DocText("TIP46"), {toolId, id}));
            return false;
        }
        part.AddUseTool(tool, position);
    }
    return true;
}

// Works in three passes: create the parts, connect their id lists, then handle the reference
// shapes. The lists must wait until the parts exist, because MODEL1 may depend on MODEL5. The
// library entries and tools must be loaded earlier, since ReadPart looks them up.
void AssemblyModel::LoadModelParts(const std::string& modelName) {
    m_modelIni.Reset();
    m_modelIni.SetPath(LabPath({modelName, "model.ini"}));
    if (!m_modelIni.ReadFile()) {
        SendAssemblyTip(DocTextAsStored("TIP5"));
        return;
    }
    // An empty text means that ReadPart has already sent its own message, so that a failure is not
    // reported twice.
    auto fail = [this](const std::string& text) {
        if (!text.empty()) SendAssemblyTip(text);
        DeleteParts();
    };
    // Parts already in the vector shift the numbering: the part at index i came from section
    // MODEL(i - first + 1). With first = 4, index 6 is MODEL3. This holds because each successful
    // ReadPart appends exactly one part.
    const size_t first = m_parts.size();
    const int count = ReadCount(m_modelIni, "GENERAL", "NUMMODEL");
    for (int i = 1; i <= count; ++i) {
        if (!ReadPart("MODEL" + std::to_string(i), modelName)) return fail({});
    }
    IdTable table;
    Enter(table, m_parts);
    struct IdList {
        const char* key;
        const char* failure;
        void (AssemblyObject::*add)(AssemblyObject*);
        // TIP38 also serves a part in two components with three texts: here the third names the
        // list, so that no conversion of the text stays unfilled.
        bool namesList;
    };
    // Both lists take the same path and differ in key, message and the method that stores the
    // link. An id that does not resolve in either one drops the load.
    for (const IdList list : {IdList{"DEPENDENCY", "TIP47", &AssemblyObject::AddDependency, false},
                              IdList{"REFDEPENDENCY", "TIP38", &AssemblyObject::AddRefDependency, true}}) {
        for (size_t i = first; i < m_parts.size(); ++i) {
            ModelPart& part = *m_parts[i];
            const std::string section = "MODEL" + std::to_string(i - first + 1);
            for (const std::string& item : SplitIdList(m_modelIni.GetValue(section, list.key))) {
                AssemblyObject* found = Resolve(table, item);
                if (!found)
                    return fail(list.namesList ? kt::FormatText(DocText(list.failure), {item, part.GetId(), list.key})
                                               : kt::FormatText(DocText(list.failure), {item, part.GetId()}));
                (part.*list.add)(found);
            }
        }
    }
    // Reached only after the lists have resolved, so a load that fails never gets to the shapes.
    // The second call is made only if the first reports success.
    for (size_t i = first; i < m_parts.size(); ++i) {
        if (!m_parts[i]->GetLibRef()) continue;
        if (ShowRefShape(m_parts[i].get(), 1)) ShowRefShape(m_parts[i].get(), 0);
    }
}

// The components refer to parts by id, so LoadModelParts has to run first.
void AssemblyModel::LoadComponents(const std::string& modelName) {
    LoadComponentsFromFile(LabPath({modelName, "model.ini"}), modelName);
}

void AssemblyModel::LoadComponentsFrom(const std::string& folder) {
    // An empty folder stays an empty path, which the loader answers with TIP5 instead of joining
    // it to the file name. The model name serves only to form the text sections.
    LoadComponentsFromFile(folder.empty() ? folder : kt::JoinPath(folder, "model.ini"),
                           g_pGlobalInfor ? g_pGlobalInfor->GetModelName() : std::string());
}

// Uses a reader of its own and leaves m_modelIni as LoadModelParts filled it. As with the parts,
// creation comes first and the dependencies after it.
void AssemblyModel::LoadComponentsFromFile(const std::string& path, const std::string& modelName) {
    CIniFile ini(path);
    if (path.empty() || !ini.ReadFile()) {
        SendAssemblyTip(DocText("TIP5"));
        return;
    }
    auto fail = [this](const std::string& text) {
        SendAssemblyError(text);
        ClearComponents();
    };
    const size_t first = m_components.size();
    const int count = ReadCount(ini, "GENERAL", "COMPONENTNUM");
    for (int i = 1; i <= count; ++i) {
        const std::string section = "COMP" + std::to_string(i);
        const std::string textSection = UpperName(modelName) + "_MODEL_" + section;
        std::vector<ModelPart*> parts;
        const int partCount = ReadInt(ini, section, "PARTNUM");
        // The parts are collected before the component is built, because its constructor takes the
        // finished list. A count of zero gives a component without parts.
        for (int j = 1; j <= partCount; ++j) {
            const std::string entry = ini.GetValue(section, "PART" + std::to_string(j));
            ModelPart* part = FindPart(entry);
            if (!part) return fail(kt::FormatText(DocText("TIP36"), {entry, section}));
            parts.push_back(part);
        }
        const std::string refId = ini.GetValue(section, "REF");
        LibraryRef* libRef = nullptr;
        if (!refId.empty() && !(libRef = FindLibraryRef(refId))) return fail(kt::FormatText(DocText("TIP37"), {refId}));
        m_components.push_back(std::make_unique<Component>(ini.GetValue(section, "ID"), ModelText(textSection, "NAME"),
                                                           ModelText(textSection, "TIP"), libRef, parts));
        Component& component = *m_components.back();
        component.SetTextSection(textSection);
        // A part belongs to one component at most. The check also catches a part listed twice in
        // the same component: the second time its owner is already this component, and the message
        // names it twice.
        for (ModelPart* part : parts) {
            if (const Component* owner = part->GetComponent())
                return fail(kt::FormatText(DocText("TIP38"), {part->GetName(), owner->GetName(), component.GetName()}));
            part->SetComponent(&component);
        }
        if (double v[3]; ReadVector(ini, section, "MODELEXPLOSE1", v)) component.SetExplodeVector(v[0], v[1], v[2]);
    }
    // Parts first: a part wins over a component of the same id.
    IdTable table;
    Enter(table, m_parts);
    Enter(table, m_components);
    // Runs once the components exist, so that COMP1 may depend on COMP3. The offset by first works
    // as it does for the parts.
    for (size_t i = first; i < m_components.size(); ++i) {
        const std::string section = "COMP" + std::to_string(i - first + 1);
        for (const std::string& item : SplitIdList(ini.GetValue(section, "DEPENDENCY"))) {
            AssemblyObject* found = Resolve(table, item);
            if (!found) return fail(kt::FormatText(DocText("TIP39"), {item, section}));
            m_components[i]->AddDependency(found);
        }
    }
    for (size_t i = first; i < m_components.size(); ++i) {
        if (!m_components[i]->GetLibRef()) continue;
        if (ShowRefShape(m_components[i].get(), 1)) ShowRefShape(m_components[i].get(), 0);
    }
}

// Looks the texts up again through the section names stored while loading, without rebuilding any
// object. An object with no stored section keeps its texts; library parts from LoadLibraryFrom are
// such a case.
void AssemblyModel::RenewTexts() {
    // The tools first: the refusals and the message list name them.
    for (const auto& tool : m_tools)
        if (!tool->GetTextSection().empty())
            tool->SetTexts(ModelText(tool->GetTextSection(), "NAME"), ModelText(tool->GetTextSection(), "TIP"));
    for (const auto& lib : m_libParts) {
        if (lib->GetTextSections().empty()) continue;
        std::string name, tip;
        LibraryTexts(lib->GetTextSections(), name, tip);
        lib->SetTexts(std::move(name), std::move(tip));
    }
    // The parts after their library parts, whose texts they start from.
    for (const auto& part : m_parts) {
        const LibraryPart* lib = part->GetLibPart();
        if (part->GetTextSection().empty() || !lib) continue;
        // Starts from the renewed library texts, not from the part's old ones, which would
        // otherwise carry the former wording into PartTexts.
        std::string name = lib->GetName(), tip = lib->GetTip();
        PartTexts(part->GetId(), part->GetTextSection(), name, tip);
        part->SetName(std::move(name));
        part->SetTip(std::move(tip));
    }
    for (const auto& component : m_components) {
        if (component->GetTextSection().empty()) continue;
        component->SetName(ModelText(component->GetTextSection(), "NAME"));
        component->SetTip(ModelText(component->GetTextSection(), "TIP"));
    }
    // A step numbered zero or below is passed over and keeps the text it has.
    for (const auto& step : m_steps)
        if (step->GetNumber() > 0) step->SetText(StepText(step->GetNumber(), step->GetTextSection()));
}

}  // namespace KAM
