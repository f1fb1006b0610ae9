/*
 * Groups an element with its connectors and shows or removes them through
 * CMacViewDoc::PlaceForRules. The queries read the m_placed flags of the shared ModelPart records,
 * so they reflect changes made elsewhere at once.
 */
#include "models3d/ModelPartConn.h"

#include "models3d/MacViewDoc.h"
#include "models3d/ModelPart.h"
#include "platform/Codepage.h"

#include <algorithm>

namespace {

bool OfKind(const ModelPart* part, std::string_view kind) { return kt::Cp936CompareNoCase(part->GetGroup(), kind) == 0; }

}  // namespace

int ModelPartConn::AddConnector(ModelPart* part) {
    if (!part || std::find(m_connectors.begin(), m_connectors.end(), part) != m_connectors.end()) return 0;
    m_connectors.push_back(part);
    return 1;
}

void ModelPartConn::SetState(CMacViewDoc& doc, int placed, bool withConnectors) {
    if (m_element) doc.PlaceForRules(*m_element, placed);
    if (withConnectors)
        for (ModelPart* connector : m_connectors) doc.PlaceForRules(*connector, placed);
    doc.FitAll(true);
}

// With no matching connectors at all the answer is 1.
int ModelPartConn::ConnectorsRemoved(std::string_view kind) const {
    for (const ModelPart* connector : m_connectors)
        if (connector->m_placed && (kind.empty() || OfKind(connector, kind))) return 0;
    return 1;
}

// An empty kind is no wildcard here, unlike in ConnectorsRemoved: it counts just the connectors
// whose group is empty.
int ModelPartConn::CountConnectors(std::string_view kind) const {
    return int(std::count_if(m_connectors.begin(), m_connectors.end(), [&](const ModelPart* c) { return OfKind(c, kind); }));
}

int ModelPartConn::CountPlacedConnectors(std::string_view kind) const {
    return int(std::count_if(m_connectors.begin(), m_connectors.end(),
                             [&](const ModelPart* c) { return c->m_placed && OfKind(c, kind); }));
}

// Without an element the connectors are compared with 0. The value in placed is set even when the
// result is 0: an element at 1 with connectors at 1 and 0 gives 0 and placed 1.
int ModelPartConn::IsUniform(int& placed) const {
    placed = m_element ? m_element->m_placed : 0;
    for (const ModelPart* connector : m_connectors)
        if (connector->m_placed != placed) return 0;
    return 1;
}
