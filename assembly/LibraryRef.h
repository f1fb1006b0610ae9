#pragma once
// A reference shape of the part library: the outline that marks where a part or a component goes.
// Its geometry is read when the entry is loaded.
#include <TopoDS_Shape.hxx>

#include <string>

namespace KAM {

class LibraryRef {
public:
    LibraryRef(std::string id, std::string file, const TopoDS_Shape& shape);
    virtual ~LibraryRef();
    LibraryRef(const LibraryRef&) = delete;
    LibraryRef& operator=(const LibraryRef&) = delete;

    const std::string& GetId() const { return m_id; }
    const std::string& GetFile() const { return m_file; }
    TopoDS_Shape& GetShape() { return m_shape; }
    const TopoDS_Shape& GetShape() const { return m_shape; }
    void SetShape(const TopoDS_Shape& shape) { m_shape = shape; }

private:
    std::string m_id;
    std::string m_file;  // full path of the STEP file
    TopoDS_Shape m_shape;
};

}  // namespace KAM
