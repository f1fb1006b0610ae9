#pragma once
// The 802D tool edge data page without its window: the 23 values of one edge of one tool (lengths
// and radius, geometry and wear, from the controller's tool table; the DP values and adapter
// lengths from the page's own tables), typed values stored at once, the edge stepped, added and
// cleared. Fields 0..11 are the left column, 12..22 the right one; field n and n + 12 share a line.
#include "controllers/sinumerik802d/pages/ToolList802D.h"

#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

class ToolEdge802D {
public:
    static constexpr int kFields = 23;

    ToolEdge802D(ToolListHost& host, CStateParams* state, ToolPageTables& tables = SharedToolPageTables())
        : m_host(host), m_state(state), m_tables(tables) {}
    void SetState(CStateParams* state) { m_state = state; }
    void Bind(const std::array<Field802D*, kFields>& fields);

    // The tool at table index k on the edge its list shows.
    void ShowTool(int k);
    void Refresh();
    // "%d.%s" edge title, "T: %d", "D∑: %d" (CP936) and the type symbol.
    std::string EdgeTitle() const;
    std::string ToolLabel() const;
    std::string EdgeCountLabel() const;
    bool Drill() const;

    void FieldUp();
    void FieldDown();
    void FieldLeft();
    void FieldRight();
    void InsertChar(int ch);
    void DeleteChar();
    void Backspace();
    void NextEdge();
    void PreviousEdge();
    void NewEdge();
    void ResetEdge();

    double Value(int field) const { return const_cast<ToolEdge802D*>(this)->Stored(field); }

    int m_tool = 0;
    int m_edge = 0;
    int m_field = 0;

private:
    bool HasTool() const;
    double& Stored(int field);
    void Store();
    void MoveTo(int field);
    void Changed();
    Field802D* Current() const { return m_fields[size_t(m_field)]; }

    ToolListHost& m_host;
    CStateParams* m_state;
    ToolPageTables& m_tables;
    std::array<Field802D*, kFields> m_fields{};
};

}  // namespace sinumerik802d
