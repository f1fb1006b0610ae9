// The tool library "model/tools/tools.ini": every tool model of the index, then the tools of the
// types the model's library file asks for, each prepared in the context (coloured, shaded,
// displayed once and erased) so that the lab can show it when the student takes it.
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyMsgSink.h"
#include "assembly/EntryShape.h"
#include "assembly/EntryValues.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"
#include "common/GlobalInfor.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Graphic3d_MaterialAspect.hxx>

namespace KAM {
namespace {

// Returns null for a type it does not know, and LoadToolsOfTypes relies on IsToolType to keep such
// types out. The names here and there have to stay the same set: a kind added to one goes into
// both.
std::unique_ptr<ToolObject> MakeTool(const std::string& type, std::string id, std::string name, std::string tip,
                                     ToolModel* model) {
    if (SameId(type, "WRENCH")) return std::make_unique<ToolWrench>(std::move(id), std::move(name), std::move(tip), model);
    if (SameId(type, "ALLENKEY")) return std::make_unique<ToolAllenKey>(std::move(id), std::move(name), std::move(tip), model);
    if (SameId(type, "HAMMER")) return std::make_unique<ToolHammer>(std::move(id), std::move(name), std::move(tip), model);
    return nullptr;
}

bool IsToolType(const std::string& type) { return SameId(type, "WRENCH") || SameId(type, "ALLENKEY") || SameId(type, "HAMMER"); }

}  // namespace

// An entry whose file is not named or not found is reported and skipped, so the rest of the index
// still loads and the result is 1 regardless. The third model of class 2 is read from section
// "CLASS2_MODEL3".
int AssemblyModel::LoadToolModels(CIniFile& tools) {
    const int classes = ReadCount(tools, "GENERAL", "NUM");
    for (int c = 1; c <= classes; ++c) {
        const std::string cls = "CLASS" + std::to_string(c);
        const std::string dir = tools.GetValue(cls, "DIR");
        const int count = ReadCount(tools, cls, "NUM");
        for (int j = 1; j <= count; ++j) {
            const std::string sec = cls + "_MODEL" + std::to_string(j);
            const std::string file = tools.GetValue(sec, "FILE");
            const std::string path = file.empty() ? file : LabPath({"tools", dir, file});
            if (file.empty() || !FileExists(path)) {
                SendAssemblyError(kt::FormatText(DocText("TIP31"), {path}));
                continue;
            }
            unsigned colour = 0;
            ReadColour(tools, sec, "COLOR", colour);
            auto model = std::make_unique<ToolModel>(tools.GetValue(sec, "ID"), path, TopoDS_Shape(), colour,
                                                     ReadInt(tools, sec, "MAT"));
            int positions = ReadInt(tools, sec, "WORKPOSNUM");
            // A count above the limit is not cut down to it: the model stays, but without work
            // positions.
            if (positions > kMaxWorkPositions) {
                RejectEntry(tools, sec, "WORKPOSNUM");
                positions = 0;
            }
            model->SetWorkPosCount(positions);
            // Keys count from 1 and positions from 0, so "POS1TRANS" goes to position 0.
            for (int k = 1; k <= model->GetWorkPosCount(); ++k)
                model->TransformWorkPosition(k - 1, ReadTransformList(tools, sec, "POS" + std::to_string(k) + "TRANS", false));
            m_toolModels.push_back(std::move(model));
        }
    }
    return 1;
}

// Library classes of the group TOOL name the types; the matching classes of the tool index give
// the tools. LoadToolModels must have run, since a tool needs its model. One unknown model id
// drops the tools already made and fails the whole load.
int AssemblyModel::LoadToolsOfTypes(CIniFile& library, CIniFile& tools) {
    std::vector<std::string> handled;
    const int classes = ReadCount(library, "GENERAL", "NUM");
    const int toolClasses = ReadCount(tools, "GENERAL", "NUM");
    for (int i = 1; i <= classes; ++i) {
        const std::string cls = "CLASS" + std::to_string(i);
        if (!SameId(library.GetValue(cls, "GROUP"), "TOOL")) continue;
        const std::string prefix = library.GetValue(cls, "NAME");
        const int count = ReadCount(library, cls, "NUM");
        for (int j = 1; j <= count; ++j) {
            const std::string item = prefix + std::to_string(j);
            const std::string type = library.GetValue(item, "TYPE");
            // Several library items may share a type. Without this test its tools would be created
            // again for each item. Unsupported types are noted as well, so their error is sent
            // once.
            if (std::any_of(handled.begin(), handled.end(), [&](const std::string& t) { return SameId(t, type); })) continue;
            handled.push_back(type);
            if (!IsToolType(type)) {
                // No kind of tool moves like it.
                SendAssemblyError(kt::FormatText(DocText("BADTOOLTYPE"), {type, item}));
                continue;
            }
            for (int c = 1; c <= toolClasses; ++c) {
                const std::string toolClass = "CLASS" + std::to_string(c);
                if (!SameId(tools.GetValue(toolClass, "NAME"), type)) continue;
                const int entries = ReadCount(tools, toolClass, "NUM");
                for (int t = 1; t <= entries; ++t) {
                    // The entry number is joined to the type as spelled in the library file: the
                    // second entry for WRENCH is "WRENCH2".
                    const std::string sec = type + std::to_string(t);
                    const std::string modelId = tools.GetValue(sec, "MODELID");
                    ToolModel* model = FindToolModel(modelId);
                    if (!model) {
                        SendAssemblyTip(kt::FormatText(DocText("TIP32"), {sec, modelId}));
                        ClearTools();
                        return 0;
                    }
                    const std::string textSection = "TOOL_" + sec;
                    // The tool gets a bare pointer to a model owned by m_toolModels, so the models
                    // have to outlive the tools.
                    std::unique_ptr<ToolObject> tool = MakeTool(type, tools.GetValue(sec, "ID"), ModelText(textSection, "NAME"),
                                                                ModelText(textSection, "TIP"), model);
                    tool->SetTextSection(textSection);
                    tool->BuildShape();
                    tool->PreMultiplyTrsf(ReadTransformList(tools, sec, "TRANSFORM", true));
                    m_tools.push_back(std::move(tool));
                }
            }
        }
    }
    return 1;
}

int AssemblyModel::PrepareTools() {
    for (const auto& tool : m_tools) {
        const opencascade::handle<AIS_Shape>& shape = tool->GetShape();
        // A tool without a shape is refused even when there is no context to prepare it in, and
        // then no tool is kept.
        if (shape.IsNull()) {
            SendAssemblyTip(kt::FormatText(DocText("TIP33"), {tool->GetName()}));
            ClearTools();
            return 0;
        }
        if (m_context.IsNull()) continue;
        const ToolModel* model = tool->GetModel();
        m_context->SetDisplayMode(shape, AIS_Shaded, Standard_False);
        m_context->SetColor(shape, ViewerColour(model->GetColor()), Standard_False);
        if (IsNamedMaterial(model->GetMaterial()))
            m_context->SetMaterial(shape, Graphic3d_MaterialAspect(Graphic3d_NameOfMaterial(model->GetMaterial())), Standard_False);
        // Displaying and erasing makes the context register the shape with its look; Erase hides
        // it but does not remove it. Standard_False leaves the viewer without an update, so
        // nothing flashes up.
        m_context->Display(shape, Standard_False);
        m_context->Erase(shape, Standard_False);
    }
    return 1;
}

// The order matters: models before the tools that look them up by id, and tools before their
// preparation. Skipped models do not stop the load here; they show up later, when a tool asks for
// one.
int AssemblyModel::LoadTools(const std::string&) {
    if (!g_pGlobalInfor) return 0;
    CIniFile& library = g_pGlobalInfor->ModelLibrary();
    if (!ReadAgain(library)) return 0;
    CIniFile tools(LabPath({"tools", "tools.ini"}));
    if (!tools.ReadFile()) return 0;
    LoadToolModels(tools);
    if (!LoadToolsOfTypes(library, tools)) return 0;
    return PrepareTools();
}

}  // namespace KAM
