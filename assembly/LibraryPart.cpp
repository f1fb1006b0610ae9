/*
 * Keeps a library part's data, whose texts can be replaced later without touching its geometry or
 * placement.
 */
#include "assembly/LibraryPart.h"

namespace KAM {

LibraryPart::LibraryPart(std::string id, std::string name, std::string file, std::string tip, const TopoDS_Shape& shape,
                         unsigned colour, int material)
    : m_color(colour), m_material(material), m_file(std::move(file)), m_shape(shape), m_id(std::move(id)),
      m_name(std::move(name)), m_tip(std::move(tip)) {}

LibraryPart::~LibraryPart() = default;

void LibraryPart::AddTextSection(std::string section, bool first) {
    // A section added as first is asked before those already held; otherwise it comes last and
    // serves as a fallback.
    m_textSections.insert(first ? m_textSections.begin() : m_textSections.end(), std::move(section));
}

void LibraryPart::SetTexts(std::string name, std::string tip) {
    m_name = std::move(name);
    m_tip = std::move(tip);
}

}  // namespace KAM
