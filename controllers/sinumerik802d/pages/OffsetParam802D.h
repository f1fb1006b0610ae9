#pragma once
// The 802D OFFSET/PARAM area without its windows: the page state (0 tool list, 1 tool edge data,
// 2 edge mode, 3 new tool type, 4/5 new milling/drilling tool, 6 zero offsets, 7 R parameters,
// 8 setting data, 9 working area, 10 times and counters, 11 a tool's deletion asked), the
// soft-key labels of each state and
// every key turned into one operation of the page on view. Tool creation and deletion run on the
// controller's tool table; the tool pages and the measuring hand-over go through the host.
#include "controllers/sinumerik802d/pages/ParamPages802D.h"

#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

enum class AreaKey { kUp, kDown, kLeft, kRight, kPageUp, kPageDown, kSelect, kInput, kBackspace, kDelete, kChar };

// The tool list (0), edge data (1) and zero offsets (2) pages as the area drives them.
enum class ToolPage { kList, kEdge, kZero };
enum class ToolPageOp {
    kKey,  // the key passed with it, as the page maps it
    kRefresh, kNextEdge, kPreviousEdge, kNewEdge, kResetEdge, kResetEdgeRadii, kShowTool,
    kNextAxis, kActivate, kRefreshTable, kRefreshPositions
};

class OffsetParamHost {
public:
    virtual ~OffsetParamHost() = default;
    virtual std::string Text(const char* key) const = 0;  // section 802DDLG
    virtual void ToolPageDo(ToolPage page, ToolPageOp op, AreaKey key = AreaKey::kChar, int ch = 0) {}
    // The tool list's cursor as a table index (page x 12 + row).
    virtual int ListToolIndex() const { return 0; }
    // The zero offsets page holds typed cells not yet activated.
    virtual bool ZeroOffsetsEdited() const { return false; }
    // The tool pages' per-tool entries follow a deletion at the table index.
    virtual void ToolDeleted(int index) {}
    virtual void ToolAdded(int index) {}
    // POSITION area, JOG manager state 3 with the tool-measuring page on T, D / state 2.
    virtual void OpenToolMeasuring(int tool, int edge) {}
    virtual void OpenWorkpieceMeasuring() {}
    virtual void ReportError(const std::string& text) {}
    virtual void ReportWarning(const std::string& text) {}
};

// The strip in which a new tool's number is typed.
class NewToolStrip802D {
public:
    void Bind(Field802D* field) { m_field = field; }
    // 1 milling, else drilling; empties the field, keeps the number until a digit is typed.
    void Setup(int type);
    void InsertChar(int ch);
    void CursorLeft() { m_field->CursorLeft(); }
    void CursorRight() { m_field->CursorRight(); }
    void Backspace() { m_field->Backspace(); }
    void DeleteChar() { m_field->DeleteChar(); }

    int m_type = 0;
    int m_number = 0;

private:
    Field802D* m_field = nullptr;
};

class OffsetParam802D {
public:
    enum State : int {
        kToolList = 0, kEdgeData, kEdgeMode, kNewToolType, kNewMillTool, kNewDrillTool, kZeroOffsets, kRParams,
        kSetData, kWorkArea, kTimers, kDeleteTool
    };
    // Codes the tool table takes for the two kinds (its drill codes are 200..299).
    static constexpr int kMillingCode = 120, kDrillingCode = 200;

    struct Labels {
        std::array<std::string, 8> horizontal, vertical;
        int highlight = -1;  // horizontal key to light, -1 unchanged
        bool clearVertical = false;
    };

    OffsetParam802D(OffsetParamHost& host, CStateParams* state) : m_host(host), m_state(state) {}
    void SetState(CStateParams* state);

    Labels SoftKeyLabels() const;
    void Key(AreaKey key, int ch = 0);
    void HorizontalKey(int n);
    void VerticalKey(int n);
    void ResetPageState() { m_pageState = kToolList; }

    // Which pages show in the current state.
    bool ShowsToolList() const {
        return (m_pageState <= kNewDrillTool && m_pageState != kEdgeData) || m_pageState == kDeleteTool;
    }
    bool ShowsStrip() const { return m_pageState == kNewMillTool || m_pageState == kNewDrillTool; }
    // While a deletion is asked: the question, which names the tool.
    bool AsksDelete() const { return m_pageState == kDeleteTool; }
    std::string DeleteQuestion() const;

    int m_pageState = kToolList;
    RParamPage802D m_rParams;
    SetDataPage802D m_setData;
    TimerPage802D m_timer;
    WorkAreaPage802D m_workArea;
    NewToolStrip802D m_strip;

private:
    // The key only asks; OK deletes the tool it asked about, Cancel keeps it.
    void AskDelete();
    void DeleteTool();
    void ConfirmTool();
    bool MeasuringAllowed();
    void List(ToolPageOp op) { m_host.ToolPageDo(ToolPage::kList, op); }

    OffsetParamHost& m_host;
    CStateParams* m_state;
    int m_deleteIndex = -1;
};

}  // namespace sinumerik802d
