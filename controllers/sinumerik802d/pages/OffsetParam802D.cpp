/*
 * Runs the offset and parameter area as a state machine: m_pageState decides which soft key labels
 * are shown, where a key goes and what a soft key does. Horizontal keys switch between the main
 * pages, and vertical keys open sub-pages or act on the current one. The tool list, edge and zero
 * offset pages are driven through the host, while the R parameters, setting data, work area,
 * timers and new tool strip are members handled here. Changes to the tool table go through the
 * state, which keeps them before the host is told.
 */
#include "controllers/sinumerik802d/pages/OffsetParam802D.h"

#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "platform/TextFormat.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

namespace sinumerik802d {

// Any type other than 1 is taken as 2. The field is emptied and its cursor put at the start before
// it is activated, so nothing typed for an earlier tool remains in it.
void NewToolStrip802D::Setup(int type) {
    m_type = type == 1 ? 1 : 2;
    m_field->Clear();
    m_field->m_nCursor = 0;
    m_field->Activate();
}

void NewToolStrip802D::InsertChar(int ch) {
    if (ch < '1' || ch > '8') return;
    m_field->TypeChar(char(ch));
    m_number = sinumerik::LeadingIntOrZero(m_field->m_strText);
}

// The R parameter page holds its own link to the state, so both must be switched together.
void OffsetParam802D::SetState(CStateParams* state) {
    m_state = state;
    m_rParams.SetState(state);
}

// Builds the whole set afresh from the page state. Position counts: the first vertical entry
// belongs to VerticalKey(1), so moving a label means moving its case there too. On the tool list,
// ITEMEXTEND is fourth and VerticalKey(4) opens the edge data.
OffsetParam802D::Labels OffsetParam802D::SoftKeyLabels() const {
    Labels l;
    auto t = [this](const char* key) { return m_host.Text(key); };
    const std::string back = "  <<\n" + t("ITEMBACK");
    l.horizontal = {t("ITEMTOOLLIST"), "", "", "", t("ITEMZEROOFS"), t("ITEMRPARAM"), t("ITEMSETDATA"), t("ITEMUSERDATA")};
    auto& v = l.vertical;
    switch (m_pageState) {
    case kToolList:
        l.highlight = 1;
        l.clearVertical = true;
        v = {"", t("ITEMMEASURETOOL"), t("ITEMDELTOOL"), t("ITEMEXTEND"), "", t("ITEMEDGE"), t("ITEMSEARCH"), t("ITEMNEWTOOL")};
        break;
    // Both edge states show the same labels, but VerticalKey sends their keys to different pages:
    // kEdgeData to the edge page, kEdgeMode to the tool list.
    case kEdgeData:
    case kEdgeMode: v = {"D >>", "<< D", t("ITEMNEWEDGE"), t("ITEMRESETTOOLEDGE"), "", "", "", back}; break;
    case kNewToolType: v = {t("ITEMTOOLMILLING"), t("ITEMTOOLDRILLING"), "", "", "", "", "", back}; break;
    case kNewMillTool:
    case kNewDrillTool:
    case kDeleteTool:
        v = {"", "", "", "", "", "", "  \xA1\xC1\n" + t("ITEMBREAK"), "  \xA1\xCC\n" + t("ITEMCONFIRM")};
        // The horizontal labels are blanked because HorizontalKey ignores its keys in these three
        // states.
        l.horizontal = {};
        break;
    case kZeroOffsets:
        l.highlight = 5;
        l.clearVertical = true;
        v = {t("ITEMNXTAXIS"), t("ITEMMEASUERWP1"), "", "", m_host.ZeroOffsetsEdited() ? t("ITEMCHANGEACTIVE") : "", "", "", ""};
        break;
    case kRParams:
        l.highlight = 6;
        v = {"", "", "", "", "", t("ITEMSEARCH"), "", ""};
        break;
    case kSetData:
        l.highlight = 7;
        v = {t("ITEMWORKAREA"), t("ITEMCOUNTER"), "", "", "", t("ITEMEXTEND"), "", ""};
        break;
    case kWorkArea: v = {"", t("ITEMSETACTIVE"), "", "", "", "", "", back}; break;
    case kTimers: v = {"", "", "", "", "", "", "", back}; break;
    default: break;
    }
    return l;
}

// Keys without a use on the current page are dropped here, before they reach the host or a member
// page.
void OffsetParam802D::Key(AreaKey key, int ch) {
    switch (m_pageState) {
    case kToolList:
    case kEdgeMode:
        // Edge mode works on the tool list page but does not let the page keys through; the plain
        // tool list does.
        if ((key == AreaKey::kPageUp || key == AreaKey::kPageDown) && m_pageState == kEdgeMode) return;
        if (key == AreaKey::kSelect || key == AreaKey::kInput) return;
        m_host.ToolPageDo(ToolPage::kList, ToolPageOp::kKey, key, ch);
        return;
    case kEdgeData:
        if (key == AreaKey::kPageUp || key == AreaKey::kPageDown || key == AreaKey::kSelect || key == AreaKey::kInput) return;
        m_host.ToolPageDo(ToolPage::kEdge, ToolPageOp::kKey, key, ch);
        return;
    case kNewMillTool:
    case kNewDrillTool:
        // The strip has a single field, so the up, down and page keys fall to the default.
        switch (key) {
        case AreaKey::kLeft: m_strip.CursorLeft(); break;
        case AreaKey::kRight: m_strip.CursorRight(); break;
        case AreaKey::kBackspace: m_strip.Backspace(); break;
        case AreaKey::kDelete: m_strip.DeleteChar(); break;
        case AreaKey::kChar: m_strip.InsertChar(ch); break;
        default: break;
        }
        return;
    case kZeroOffsets:
        if (key == AreaKey::kPageUp || key == AreaKey::kPageDown || key == AreaKey::kSelect || key == AreaKey::kInput) return;
        m_host.ToolPageDo(ToolPage::kZero, ToolPageOp::kKey, key, ch);
        return;
    case kRParams:
        switch (key) {
        case AreaKey::kUp: m_rParams.LineUp(); break;
        case AreaKey::kDown: m_rParams.LineDown(); break;
        case AreaKey::kLeft: m_rParams.MoveLeft(); break;
        case AreaKey::kRight: m_rParams.MoveRight(); break;
        case AreaKey::kPageUp: m_rParams.PageUp(); break;
        case AreaKey::kPageDown: m_rParams.PageDown(); break;
        case AreaKey::kBackspace: m_rParams.Backspace(); break;
        case AreaKey::kDelete: m_rParams.DeleteChar(); break;
        case AreaKey::kChar: m_rParams.InsertChar(ch); break;
        default: break;  // Input does nothing
        }
        return;
    case kSetData:
    case kTimers: {
        // The cast gives the conditional the common base type, so one switch can serve both forms
        // through a reference.
        FieldForm802D& form = m_pageState == kSetData ? static_cast<FieldForm802D&>(m_setData) : m_timer;
        switch (key) {
        case AreaKey::kUp: form.FieldUp(); break;
        case AreaKey::kDown: form.FieldDown(); break;
        case AreaKey::kLeft: form.CaretLeft(); break;
        case AreaKey::kRight: form.CaretRight(); break;
        case AreaKey::kBackspace: form.Backspace(); break;
        case AreaKey::kDelete: form.DeleteChar(); break;
        case AreaKey::kChar: form.InsertChar(ch); break;
        default: break;
        }
        return;
    }
    case kWorkArea:
        switch (key) {
        case AreaKey::kUp: m_workArea.RowUp(); break;
        case AreaKey::kDown: m_workArea.RowDown(); break;
        case AreaKey::kLeft: m_workArea.CellLeft(); break;
        case AreaKey::kRight: m_workArea.CellRight(); break;
        // The work area is the only page where the select key acts. Vertical soft key 2 does the
        // same.
        case AreaKey::kSelect: m_workArea.ToggleActive(); break;
        case AreaKey::kBackspace: m_workArea.Backspace(); break;
        case AreaKey::kDelete: m_workArea.DeleteChar(); break;
        case AreaKey::kChar: m_workArea.InsertChar(ch); break;
        default: break;
        }
        return;
    default: return;
    }
}

void OffsetParam802D::HorizontalKey(int n) {
    // A new tool or a deletion has to be confirmed or cancelled with vertical key 8 or 7 first, so
    // these states cannot be left sideways.
    if (m_pageState == kNewMillTool || m_pageState == kNewDrillTool || m_pageState == kDeleteTool) return;
    switch (n) {
    case 1: m_pageState = kToolList; break;
    case 5:
        m_pageState = kZeroOffsets;
        // The table is refreshed on entry, as offsets may have been stored elsewhere, for example
        // by a workpiece measurement.
        m_host.ToolPageDo(ToolPage::kZero, ToolPageOp::kRefreshTable);
        break;
    case 6:
        m_pageState = kRParams;
        m_rParams.Refresh();
        break;
    case 7: m_pageState = kSetData; break;
    default: break;  // 2, 3, 4 and the user data key
    }
}

void OffsetParam802D::VerticalKey(int n) {
    // The branches test the state as it was when the key was pressed. Key 2 overwrites m_pageState
    // before choosing which measurement to open, so testing the member there would always pick the
    // tool measurement.
    const int s = m_pageState;
    switch (n) {
    case 1:
        if (s == kEdgeData) m_host.ToolPageDo(ToolPage::kEdge, ToolPageOp::kNextEdge);
        else if (s == kEdgeMode) List(ToolPageOp::kNextEdge);
        else if (s == kNewToolType) {
            m_pageState = kNewMillTool;
            m_strip.Setup(1);
        } else if (s == kZeroOffsets) m_host.ToolPageDo(ToolPage::kZero, ToolPageOp::kNextAxis);
        else if (s == kSetData) m_pageState = kWorkArea;
        break;
    case 2:
        if (s == kToolList || s == kZeroOffsets) {
            // A refusal leaves the page as it is; only the warning is reported.
            if (!MeasuringAllowed()) break;
            // Both measurements put the area back on the tool list, even when started from the
            // zero offsets.
            m_pageState = kToolList;
            if (s == kToolList)
                m_host.OpenToolMeasuring(m_state ? m_state->m_currentTool.load() : 0,
                                         m_state ? m_state->m_currentEdge.load() : 0);
            else m_host.OpenWorkpieceMeasuring();
        } else if (s == kEdgeData) m_host.ToolPageDo(ToolPage::kEdge, ToolPageOp::kPreviousEdge);
        else if (s == kEdgeMode) List(ToolPageOp::kPreviousEdge);
        else if (s == kNewToolType) {
            m_pageState = kNewDrillTool;
            m_strip.Setup(2);
        } else if (s == kSetData) m_pageState = kTimers;
        else if (s == kWorkArea) m_workArea.ToggleActive();
        break;
    case 3:
        if (s == kToolList) AskDelete();
        else if (s == kEdgeData) m_host.ToolPageDo(ToolPage::kEdge, ToolPageOp::kNewEdge);
        else if (s == kEdgeMode) List(ToolPageOp::kNewEdge);
        break;
    case 4:
        if (s == kToolList) {
            m_pageState = kEdgeData;
            m_host.ToolPageDo(ToolPage::kEdge, ToolPageOp::kShowTool);
        } else if (s == kEdgeData) m_host.ToolPageDo(ToolPage::kEdge, ToolPageOp::kResetEdge);
        else if (s == kEdgeMode) List(ToolPageOp::kResetEdgeRadii);
        break;
    case 5:
        if (s == kZeroOffsets) m_host.ToolPageDo(ToolPage::kZero, ToolPageOp::kActivate);
        break;
    case 6:
        if (s == kToolList) m_pageState = kEdgeMode;
        break;
    case 7:
        // Cancelling only changes the page; the tool table is not touched.
        if (s == kNewMillTool || s == kNewDrillTool || s == kDeleteTool) m_pageState = kToolList;
        break;
    case 8:
        if (s == kToolList) m_pageState = kNewToolType;
        else if (s == kEdgeData || s == kEdgeMode) {
            m_pageState = kToolList;
            List(ToolPageOp::kRefresh);
        } else if (s == kNewToolType) m_pageState = kToolList;
        else if (s == kNewMillTool || s == kNewDrillTool) ConfirmTool();
        else if (s == kDeleteTool) {
            // The page changes before the deletion, so the tool list is current again even if the
            // table refuses.
            m_pageState = kToolList;
            DeleteTool();
        }
        else if (s == kWorkArea || s == kTimers) m_pageState = kSetData;
        break;
    default: break;
    }
}

bool OffsetParam802D::MeasuringAllowed() {
    // Mode 0 is JOG and sub-mode 2 is Ref, so measuring is allowed in plain JOG and in VAR, but
    // not in Ref, AUTO or MDA.
    if (g_OperatingMode.load() == 0 && g_SinumerikJogMode.load() != 2) return true;
    m_host.ReportWarning(m_host.Text("MODEERRSWITCHJOG"));
    return false;
}

void OffsetParam802D::AskDelete() {
    if (!m_state) return;
    // The index is remembered here, and both the question and the deletion use it, so they refer
    // to the same table entry.
    m_deleteIndex = m_host.ListToolIndex();
    // Nothing to ask about: the table's own refusal says why.
    if (m_deleteIndex < 0 || m_deleteIndex >= m_state->m_siemensOffsets.GetToolCount()) DeleteTool();
    else m_pageState = kDeleteTool;
}

std::string OffsetParam802D::DeleteQuestion() const {
    // Without a state or with a negative index the question shows tool number 0 instead of reading
    // the table.
    const int number = m_state && m_deleteIndex >= 0 ? m_state->m_siemensOffsets.GetToolNumber(m_deleteIndex) : 0;
    return kt::FormatText(m_host.Text("TIPDELTOOLASK"), {number});
}

void OffsetParam802D::DeleteTool() {
    if (!m_state) return;
    const int index = m_deleteIndex;
    std::string message;
    // On success the order is keep, tell the host, refresh the list, so the list is redrawn from
    // the shortened table. On failure nothing is kept and the table's message is reported.
    if (m_state->m_siemensOffsets.DeleteTool(index, message)) {
        m_state->KeepSiemensOffsets();
        m_host.ToolDeleted(index);
        List(ToolPageOp::kRefresh);
    } else {
        m_host.ReportError(message);
    }
}

void OffsetParam802D::ConfirmTool() {
    if (!m_state) return;
    std::string message;
    // The page state tells which tool type was chosen, so it must be read before the switch to the
    // tool list below.
    const int code = m_pageState == kNewMillTool ? kMillingCode : kDrillingCode;
    if (m_state->m_siemensOffsets.AddTool(m_strip.m_number, code, message)) {
        m_state->KeepSiemensOffsets();
        // The last table entry is reported as the new tool: with five tools after the addition,
        // the index is 4.
        m_host.ToolAdded(m_state->m_siemensOffsets.GetToolCount() - 1);
        List(ToolPageOp::kRefresh);
        m_pageState = kToolList;
    } else {
        // The page state is unchanged here, so after a refusal the strip stays open and another
        // number can be entered.
        m_host.ReportError(message);
    }
}

}  // namespace sinumerik802d
