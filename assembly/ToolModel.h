#pragma once
// The geometry of a hand tool: STEP file, colour, material and the poses in which the tool works
// on an item (1-based work positions). The geometry is read when the first tool that uses it
// builds its shape.
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <string>
#include <vector>

namespace KAM {

class ToolModel {
public:
    ToolModel(std::string id, std::string file, const TopoDS_Shape& shape, unsigned colour, int material);
    virtual ~ToolModel();
    ToolModel(const ToolModel&) = delete;
    ToolModel& operator=(const ToolModel&) = delete;

    const std::string& GetId() const { return m_id; }
    const std::string& GetFile() const { return m_file; }
    unsigned GetColor() const { return m_color; }
    int GetMaterial() const { return m_material; }
    TopoDS_Shape& GetShape() { return m_shape; }
    const TopoDS_Shape& GetShape() const { return m_shape; }
    void SetShape(const TopoDS_Shape& shape) { m_shape = shape; }

    int GetWorkPosCount() const { return m_workPosCount; }
    // n identity poses (none for n below 1).
    void SetWorkPosCount(int n);
    const std::vector<gp_Trsf>& GetWorkPositions() const { return m_workPositions; }
    // By 0-based index; an index outside the poses changes nothing.
    void SetWorkPosition(int index, const gp_Trsf& trsf);
    // pose := trsf x pose
    void TransformWorkPosition(int index, const gp_Trsf& trsf);

private:
    unsigned m_color;
    int m_material;
    std::string m_file;  // full path of the STEP file
    std::string m_id;
    std::vector<gp_Trsf> m_workPositions;
    TopoDS_Shape m_shape;
    int m_workPosCount = 0;
};

}  // namespace KAM
