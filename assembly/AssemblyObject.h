#pragma once
// An item of an assembly, a part or a component: its id and texts, the items that must be in
// place before it (and before its reference shape is offered as a target), its reference shape,
// its state in the exercise, its exploded offset and the tools that work on it. Every link here is
// non-owning: the model owns all items, library entries and tools.
#include "assembly/UseTool.h"

#include <Standard_Handle.hxx>
#include <gp_Trsf.hxx>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class AIS_Shape;

namespace KAM {

class LibraryRef;

class AssemblyObject {
public:
    enum Type : int { kPart = 0, kComponent = 1 };

    AssemblyObject(std::string id, std::string name, std::string tip, LibraryRef* libRef);
    virtual ~AssemblyObject();
    AssemblyObject(const AssemblyObject&) = delete;
    AssemblyObject& operator=(const AssemblyObject&) = delete;

    virtual int GetType() const = 0;

    const std::string& GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetTip() const { return m_tip; }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetTip(std::string tip) { m_tip = std::move(tip); }
    // The language section of its name and tip, kept for a language switch; empty: none.
    const std::string& GetTextSection() const { return m_textSection; }
    void SetTextSection(std::string section) { m_textSection = std::move(section); }

    const std::vector<AssemblyObject*>& GetDependencies() const { return m_dependencies; }
    const std::vector<AssemblyObject*>& GetRefDependencies() const { return m_refDependencies; }
    void AddDependency(AssemblyObject* item) { m_dependencies.push_back(item); }
    void AddRefDependency(AssemblyObject* item) { m_refDependencies.push_back(item); }

    LibraryRef* GetLibRef() const { return m_pLibRef; }
    const gp_Trsf& GetRefTrsf() const { return m_refTrsf; }
    void PreMultiplyRefTrsf(const gp_Trsf& trsf) { m_refTrsf.PreMultiply(trsf); }
    const opencascade::handle<AIS_Shape>& GetRefShape() const { return m_refShape; }
    void SetRefShape(const opencascade::handle<AIS_Shape>& shape);
    // The reference geometry placed by the reference transform: 1, or 0 without a reference or
    // when its geometry cannot be read.
    int BuildRefShape();

    int IsAssembled() const { return m_assembled; }
    void SetAssembled(int flag) { m_assembled = flag; }
    int IsTargetShown() const { return m_targetShown; }
    void SetTargetShown(int flag) { m_targetShown = flag; }
    int IsTransparent() const { return m_transparent; }
    void SetTransparent(int flag) { m_transparent = flag; }
    const std::array<double, 3>& GetExplodeVector() const { return m_explodeVector; }
    void SetExplodeVector(double x, double y, double z) { m_explodeVector = {x, y, z}; }

    const std::vector<UseTool>& GetUseTools() const { return m_useTools; }
    void AddUseTool(ToolObject* tool, int position) { m_useTools.emplace_back(tool, position); }
    // Drops every tool entry (when the tools go).
    void ClearUseTools();
    // 1 when an entry's tool has that id (without regard to case).
    int HasUseTool(std::string_view toolId) const;
    // Selects the first entry whose tool has that id: 1; otherwise no entry is selected: 0.
    int SelectUseTool(std::string_view toolId);
    int GetCurUseToolIndex() const { return m_curUseTool; }
    // The selected entry; null when none is selected.
    const UseTool* GetCurUseTool() const;
    // With a selected entry: its tool's display shape and 1; else 0 and the handle untouched.
    int GetCurToolShape(opencascade::handle<AIS_Shape>& shape) const;
    // With a selected entry: its tool's shape, the tool's pose at the frame, and 1; else 0.
    int GetToolPose(opencascade::handle<AIS_Shape>& shape, gp_Trsf& pose, int frame, int frameCount) const;

private:
    std::string m_id, m_name, m_tip;
    std::string m_textSection;
    std::vector<AssemblyObject*> m_dependencies;
    std::vector<AssemblyObject*> m_refDependencies;
    LibraryRef* m_pLibRef;
    gp_Trsf m_refTrsf;
    opencascade::handle<AIS_Shape> m_refShape;
    int m_assembled = 0;
    int m_targetShown = 0;
    int m_transparent = 0;
    std::array<double, 3> m_explodeVector{};
    std::vector<UseTool> m_useTools;
    int m_curUseTool = 0;  // -1 after a selection that found nothing
};

}  // namespace KAM
