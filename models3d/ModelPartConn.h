#pragma once
// One element of an assembly part (a catalogue part) with the connector parts that fix it. Both
// point into the document's part list, which is not changed while an assembly structure exists.
// A connector's kind is its group: the ID of its connection type.
#include <string_view>
#include <vector>

class CMacViewDoc;
class ModelPart;

class ModelPartConn {
public:
    explicit ModelPartConn(ModelPart* element) : m_element(element) {}
    ModelPartConn(const ModelPartConn&) = delete;
    ModelPartConn& operator=(const ModelPartConn&) = delete;

    ModelPart* GetElement() const { return m_element; }
    const std::vector<ModelPart*>& GetConnectors() const { return m_connectors; }
    // 1 when added, 0 when already listed (or null).
    int AddConnector(ModelPart* part);

    // Shows (placed 1) or removes the element and, when asked, every connector; a part whose shape
    // cannot be loaded keeps its placed value. Fits the view afterwards.
    void SetState(CMacViewDoc& doc, int placed, bool withConnectors);

    // 1 when no connector of the kind is placed; an empty kind stands for every connector.
    int ConnectorsRemoved(std::string_view kind) const;
    // Connectors of exactly that kind (letter case ignored), and how many of them are placed.
    int CountConnectors(std::string_view kind) const;
    int CountPlacedConnectors(std::string_view kind) const;
    // 1 when every connector has the element's placed value, which is given.
    int IsUniform(int& placed) const;

private:
    std::vector<ModelPart*> m_connectors;  // not owned
    ModelPart* m_element;                  // not owned
};
