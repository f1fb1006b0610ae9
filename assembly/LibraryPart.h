#pragma once
// A part definition of the part library: geometry, default colour, material, name and tip of the
// parts made from it, and the placement of the hand tools that work on such parts. The geometry
// is read when the first part made from it is shown.
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <string>
#include <vector>

namespace KAM {

class LibraryPart {
public:
    // colour 0x00BBGGRR; material a number of the viewer's named materials.
    LibraryPart(std::string id, std::string name, std::string file, std::string tip, const TopoDS_Shape& shape,
                unsigned colour, int material);
    virtual ~LibraryPart();
    LibraryPart(const LibraryPart&) = delete;
    LibraryPart& operator=(const LibraryPart&) = delete;

    const std::string& GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetTip() const { return m_tip; }
    const std::string& GetFile() const { return m_file; }
    unsigned GetColor() const { return m_color; }
    int GetMaterial() const { return m_material; }
    TopoDS_Shape& GetShape() { return m_shape; }
    const TopoDS_Shape& GetShape() const { return m_shape; }
    void SetShape(const TopoDS_Shape& shape) { m_shape = shape; }
    const gp_Trsf& GetTrsf() const { return m_trsf; }
    // m := trsf x m
    void PreMultiplyTrsf(const gp_Trsf& trsf) { m_trsf.PreMultiply(trsf); }
    // The language sections of its name and tip, in the order they are asked, so that a language
    // switch can read them again; none keeps the texts as loaded.
    const std::vector<std::string>& GetTextSections() const { return m_textSections; }
    void AddTextSection(std::string section, bool first = false);
    void SetTexts(std::string name, std::string tip);

private:
    unsigned m_color;
    int m_material;
    std::string m_file;  // full path of the STEP file
    TopoDS_Shape m_shape;
    std::string m_id, m_name, m_tip;
    gp_Trsf m_trsf;
    std::vector<std::string> m_textSections;
};

}  // namespace KAM
