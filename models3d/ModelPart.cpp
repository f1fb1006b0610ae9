/*
 * Passes each text, from the constructor or a setter, through the same cut to kTextBytes; the file
 * path is stored uncut.
 */
#include "models3d/ModelPart.h"

#include "platform/Codepage.h"

#include <AIS_Shape.hxx>

// The group is not a parameter: it starts empty until SetGroup is called.
ModelPart::ModelPart(std::string_view name, std::string file, std::string_view key, std::string_view tip,
                     const opencascade::handle<AIS_Shape>& shape)
    : m_name(kt::Cp936Cut(name, kTextBytes)),
      m_key(kt::Cp936Cut(key, kTextBytes)),
      m_tip(kt::Cp936Cut(tip, kTextBytes)),
      m_file(std::move(file)),
      m_shape(shape) {}

// Defined here because the shape handle needs the complete AIS_Shape, which the header only
// forward-declares.
ModelPart::~ModelPart() = default;
ModelPart::ModelPart(const ModelPart&) = default;
ModelPart& ModelPart::operator=(const ModelPart&) = default;

bool ModelPart::HasShape() const { return !m_shape.IsNull(); }

void ModelPart::SetName(std::string_view text) { m_name = kt::Cp936Cut(text, kTextBytes); }
void ModelPart::SetKey(std::string_view text) { m_key = kt::Cp936Cut(text, kTextBytes); }
void ModelPart::SetTip(std::string_view text) { m_tip = kt::Cp936Cut(text, kTextBytes); }
void ModelPart::SetGroup(std::string_view text) { m_group = kt::Cp936Cut(text, kTextBytes); }
void ModelPart::SetShape(const opencascade::handle<AIS_Shape>& shape) { m_shape = shape; }
