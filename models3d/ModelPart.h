#pragma once
// One part of the model view's model: its texts, its STEP file and, once read, its displayable
// shape. Records are copied by value; a copy shares the shape. The four texts hold at most 511
// bytes (CP936): a longer text is cut at a character boundary when it is stored.
#include <Standard_Handle.hxx>

#include <string>
#include <string_view>

class AIS_Shape;
class CAssemblyPart;

class ModelPart {
public:
    static constexpr size_t kTextBytes = 511;

    ModelPart() = default;
    ModelPart(std::string_view name, std::string file, std::string_view key, std::string_view tip,
              const opencascade::handle<AIS_Shape>& shape);
    virtual ~ModelPart();
    ModelPart(const ModelPart&);
    ModelPart& operator=(const ModelPart&);

    const std::string& GetName() const { return m_name; }
    const std::string& GetKey() const { return m_key; }
    const std::string& GetTip() const { return m_tip; }
    const std::string& GetGroup() const { return m_group; }
    const std::string& GetFile() const { return m_file; }
    const opencascade::handle<AIS_Shape>& GetShape() const { return m_shape; }
    bool HasShape() const;

    void SetName(std::string_view text);
    void SetKey(std::string_view text);
    void SetTip(std::string_view text);
    void SetGroup(std::string_view text);
    void SetFile(std::string file) { m_file = std::move(file); }
    void SetShape(const opencascade::handle<AIS_Shape>& shape);

    // Claimed by an assembly part as element or connector; shown by the assembly logic.
    int m_owned = 0;
    int m_placed = 0;
    CAssemblyPart* m_owner = nullptr;  // not owned

private:
    std::string m_name, m_key, m_tip, m_group;
    std::string m_file;
    opencascade::handle<AIS_Shape> m_shape;
};
