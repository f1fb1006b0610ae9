/*
 * Stores a step's lists, frame count and text by moving them in; destroying the step frees none of
 * the listed items.
 */
#include "assembly/AssemblyStep.h"

namespace KAM {

AssemblyStep::AssemblyStep(std::vector<ModelPart*> showParts, std::vector<ModelPart*> hideParts,
                           std::vector<AssemblyObject*> objects, int frameCount, std::string text)
    : m_showParts(std::move(showParts)), m_hideParts(std::move(hideParts)), m_objects(std::move(objects)),
      m_frameCount(frameCount), m_text(std::move(text)) {}

AssemblyStep::~AssemblyStep() = default;

}  // namespace KAM
