/*
 * Stores the id, path and shape it is given and loads nothing itself.
 */
#include "assembly/LibraryRef.h"

namespace KAM {

LibraryRef::LibraryRef(std::string id, std::string file, const TopoDS_Shape& shape)
    : m_id(std::move(id)), m_file(std::move(file)), m_shape(shape) {}

LibraryRef::~LibraryRef() = default;

}  // namespace KAM
