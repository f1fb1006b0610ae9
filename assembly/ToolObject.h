#pragma once
// A hand tool of the lab (wrench, Allen key, hammer): its id, texts, geometry and the placement of
// that geometry, and the display shape built from it. The kinds differ only in how they move at
// work (UseTool).
#include <Standard_Handle.hxx>
#include <gp_Trsf.hxx>

#include <string>

class AIS_Shape;

namespace KAM {

class ToolModel;

class ToolObject {
public:
    enum Type : int { kWrench = 0, kAllenKey = 1, kHammer = 2 };

    ToolObject(std::string id, std::string name, std::string tip, ToolModel* model);
    virtual ~ToolObject();
    ToolObject(const ToolObject&) = delete;
    ToolObject& operator=(const ToolObject&) = delete;

    virtual int GetType() const = 0;

    const std::string& GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetTip() const { return m_tip; }
    // The language section of the texts, read again after a language switch.
    const std::string& GetTextSection() const { return m_textSection; }
    void SetTextSection(std::string section) { m_textSection = std::move(section); }
    void SetTexts(std::string name, std::string tip) {
        m_name = std::move(name);
        m_tip = std::move(tip);
    }
    ToolModel* GetModel() const { return m_pModel; }
    void SetModel(ToolModel* model) { m_pModel = model; }
    const gp_Trsf& GetTrsf() const { return m_trsf; }
    void PreMultiplyTrsf(const gp_Trsf& trsf) { m_trsf.PreMultiply(trsf); }
    const opencascade::handle<AIS_Shape>& GetShape() const { return m_shape; }
    void SetShape(const opencascade::handle<AIS_Shape>& shape);

    // The display shape on the tool model's geometry as it is (the placement applies when the
    // tool is shown): 1, or 0 without a model or geometry.
    int BuildShape();

private:
    std::string m_id, m_name, m_tip, m_textSection;
    ToolModel* m_pModel;  // not owned
    gp_Trsf m_trsf;
    opencascade::handle<AIS_Shape> m_shape;
};

class ToolWrench : public ToolObject {
public:
    using ToolObject::ToolObject;
    int GetType() const override { return kWrench; }
};

class ToolAllenKey : public ToolObject {
public:
    using ToolObject::ToolObject;
    int GetType() const override { return kAllenKey; }
};

class ToolHammer : public ToolObject {
public:
    using ToolObject::ToolObject;
    int GetType() const override { return kHammer; }
    // The distance of the swing axis from the head (model units).
    double GetSwingDistance() const { return m_swingDistance; }
    void SetSwingDistance(double distance) { m_swingDistance = distance; }

private:
    double m_swingDistance = 200.0;
};

}  // namespace KAM
