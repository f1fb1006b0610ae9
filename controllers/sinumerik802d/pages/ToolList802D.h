#pragma once
// The 802D tool list without its window: twelve tools of the controller's tool table a page, the
// number, edge count, type symbol and four values (length 1 and radius, geometry and wear) of
// the edge each row shows; values typed take effect at once. Which edge a tool shows is kept per
// table slot for the whole run and follows its tool when an earlier one is deleted.
#include "controllers/sinumerik802d/controls/InputField802D.h"

#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

using Field802D = sinumerik::InputField802D;

// The values of one edge only the edge data page keeps (not in the controller's tool table).
struct ToolEdgeExtension {
    std::array<double, 5> geometry{};    // DP7..DP11
    std::array<double, 5> wear{};        // DP16..DP20
    std::array<double, 2> technology{};  // DP24, DP25
    std::array<double, 3> adapter{};     // adapter lengths 1..3
};

// Per table slot: the edge the tool pages show (0-based) and the edges' extension values. Zero at
// program start, never saved.
struct ToolPageTables {
    static constexpr int kSlots = 32, kEdges = 9;
    std::array<int, kSlots> displayedEdge{};
    std::array<std::array<ToolEdgeExtension, kEdges>, kSlots> extension{};

    // The slots after the deleted one move down with their tools; the freed last slot is 0.
    void ToolDeleted(int slot);
    // A new tool starts on its first edge.
    void ToolAdded(int slot);
};
ToolPageTables& SharedToolPageTables();

// The keys the tool pages take into a value: digits, signs and the point.
bool IsValueChar(int ch);
// A field left: its value in "%9.3lf" without leading blanks, deactivated.
void LeaveValueField(Field802D& field);
// A refreshed field shows its stored value in "%9.3lf" without leading blanks. The screen
// refreshes while the machine moves: a field being typed into keeps its text and cursor while it
// reads as the stored value, and one the value changed under starts over (the next key replaces).
void ShowStoredValue(Field802D& field, double stored);

class ToolListHost {
public:
    virtual ~ToolListHost() = default;
    virtual std::string Text(const char* section, const char* key) const = 0;
    // Message (AddOutputMessage), warning (AddOutputWarning), error (AddOutputError), each with its
    // message box.
    virtual void Message(const std::string& text) {}
    virtual void Error(const std::string& text) {}
    virtual void Warning(const std::string& text) {}
    // The program-modified flag of the machining document.
    virtual void ProgramModified() {}
};

class ToolList802D {
public:
    static constexpr int kRows = 12, kColumns = 4;
    // The drill codes of the table; every other code shows the milling symbol.
    static bool IsDrill(int type) { return type >= 200 && type <= 299; }

    struct Row {
        bool shown = false;
        int number = 0;
        int edges = 0;
        bool drill = false;
    };

    ToolList802D(ToolListHost& host, CStateParams* state, ToolPageTables& tables = SharedToolPageTables())
        : m_host(host), m_state(state), m_tables(tables) {}
    void SetState(CStateParams* state) { m_state = state; }
    // Fields [column][row].
    void Bind(const std::array<std::array<Field802D*, kRows>, kColumns>& fields);

    void Refresh();
    const std::array<Row, kRows>& Rows() const { return m_rows; }
    // The title labels: "%d.%s" edge and "%s  %d" tool of the cursor row.
    std::string EdgeTitle() const;
    std::string ToolTitle() const;
    int ToolIndex() const { return m_page * kRows + m_row; }

    void LineUp();
    void LineDown();
    void ColumnLeft();
    void ColumnRight();
    void PageUp();
    void PageDown();
    void InsertChar(int ch);
    void DeleteChar();
    void Backspace();
    void NextEdge();
    void PreviousEdge();
    void NewEdge();
    void ResetEdgeRadii();

    int m_row = 0;
    int m_page = 0;
    int m_column = 0;

private:
    int Tools() const;
    double& Value(int slot, int column);
    void Store();
    void MoveTo(int row, int column);
    Field802D* Current() const { return m_fields[size_t(m_column)][size_t(m_row)]; }

    ToolListHost& m_host;
    CStateParams* m_state;
    ToolPageTables& m_tables;
    std::array<std::array<Field802D*, kRows>, kColumns> m_fields{};
    std::array<Row, kRows> m_rows{};
    int m_shownTool = 0, m_shownEdge = 1;
};

}  // namespace sinumerik802d
