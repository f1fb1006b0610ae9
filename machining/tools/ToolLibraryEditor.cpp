/*
 * Edits copies of the milling cutter records while the document keeps its own list, which Commit
 * replaces in one move. The magazine actions work differently: placing, mounting, removing and
 * loading a tool file change the slot table and the document's cutter pointers at once, so the
 * document can point at a record the editor still owns. Commit or, failing that, the destructor
 * settles that ownership before the editor goes. A row below PocketCount() is a pocket and the row
 * equal to it is the spindle, a rule nearly all the slot code relies on.
 */
#include "machining/tools/ToolLibraryEditor.h"

#include "common/AppGlobals.h"

#include "models3d/SelTool.h"
#include "models3d/machine/MillingCutter.h"
#include "state/MachiningControllers.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kGlobal = "GLOBALSTOOLCUTTER";
constexpr const char* kLib = "CLUMOTOOLCUTTERLIB";

// Both limits count as inside: with 40 to 200, a value of 40.0 passes and 39.9 does not.
bool Outside(double value, double low, double high) { return value < low || value > high; }

// For code that writes slots: a table is made when there is none. The slot readers further down
// ask GetCurrentSelTool themselves and return a default instead.
SelTool& Slots() {
    SelTool* slots = GetCurrentSelTool();
    return slots ? *slots : *ReplaceSelTool();
}

void SetCurrentTool(int tNumber) {
    if (g_pStateParams) g_pStateParams->SetCurrentTool(uint8_t(tNumber));
}

int CurrentTool() { return g_pStateParams ? int(g_pStateParams->m_currentTool.load()) : 0; }

void ApplyFields(CMillingCutter& tool, const ToolCutterFields& f) {
    tool.m_type = f.type;
    tool.m_feedRate = f.feed;
    tool.m_spindleSpeed = f.speed;
    tool.m_length = f.length;
    tool.m_diameter = f.diameter;
    tool.m_toolNumber = f.toolNo;
    tool.SetName(f.name);
    // A ball cutter's corner is half its diameter whatever radius was entered: diameter 8 gives
    // 4.0.
    tool.m_cornerRadius = f.type == CMillingCutter::BALL ? f.diameter / 2.0 : f.radius;
}

}  // namespace

// Returns the key of the first rule broken, or null when the fields pass, so the order of the
// tests picks the message. The narrower shoulder and face limits come first: a shoulder cutter of
// diameter 30 gets DIAMETERERR even if its tool number is also out of range, while a flat one of
// 30 passes.
const char* CheckToolCutterFields(const ToolCutterFields& f) {
    const bool bull = f.type == CMillingCutter::BULL;
    const bool milling = f.type == CMillingCutter::SHOULDER || f.type == CMillingCutter::FACE;
    if (bull && Outside(f.radius, 0.5, 25.0)) return "RADIUSERR";
    if (milling && Outside(f.diameter, 40.0, 200.0)) return "DIAMETERERR";
    if (milling && Outside(f.length, 100.0, 250.0)) return "LENGTHERR";
    if (f.toolNo < 0 || f.toolNo > 255) return "TOOLNOERR";
    if (Outside(f.diameter, 1.0, 200.0)) return "DIAMETERERR";
    if (Outside(f.length, 50.0, 250.0)) return "LENGTHERR";
    // The two corner radii must fit across the cutter: radius 5 needs a diameter of at least 10.
    if (bull && f.diameter < 2.0 * f.radius) return "TOOLPARERR";
    return nullptr;
}

CToolLibraryEditor::CToolLibraryEditor(CMachiningDocument& document) : m_doc(document) {
    // The document's own records stay where they are; the editor works on copies, of the
    // library last written when that came after the last OK.
    const auto& source = m_doc.m_toolLibrarySaved ? m_doc.m_savedToolLibrary : m_doc.m_toolLibrary.m_tools;
    for (const auto& tool : source) m_tools.push_back(std::make_unique<CMillingCutter>(*tool));
    // Called for its effect: from here on a slot table exists, so SlotToolNo finds places to read.
    Slots();
}

CToolLibraryEditor::~CToolLibraryEditor() {
    // Without a Commit the records in m_tools are freed with the editor, so those the document
    // points at must find another owner first.
    if (!m_committed) HandOverNamedRecords();
}

void CToolLibraryEditor::HandOverNamedRecords() {
    // A record the magazine actions gave the document: the library's own tool of that number
    // takes its place when there is one, else the record itself moves into the library.
    auto handOver = [this](CMillingCutter*& entry) {
        // Null entries and records the document already owns stay as they are.
        if (!entry || !OwnsRecord(entry)) return;
        if (CMillingCutter* own = m_doc.m_toolLibrary.Find(entry->m_toolNumber)) {
            entry = own;
            return;
        }
        for (auto& tool : m_tools) {
            if (tool.get() == entry) {
                // The move leaves a null in m_tools, which is erased after all entries are done.
                // The entry's own pointer needs no change, since moving a unique_ptr does not move
                // the record.
                m_doc.m_toolLibrary.Add(std::move(tool));
                break;
            }
        }
    };
    handOver(m_doc.m_pCutter);
    for (CMillingCutter*& entry : m_doc.m_pPocket) handOver(entry);
    m_tools.erase(std::remove(m_tools.begin(), m_tools.end(), nullptr), m_tools.end());
}

bool CToolLibraryEditor::OwnsRecord(const CMillingCutter* cutter) const {
    // Compares addresses, not tool numbers: a copy has the same number as the document's record it
    // was made from.
    return std::any_of(m_tools.begin(), m_tools.end(), [cutter](const auto& t) { return t.get() == cutter; });
}

bool CToolLibraryEditor::DocumentNames(const CMillingCutter* cutter) const {
    if (m_doc.m_pCutter == cutter) return true;
    return std::find(m_doc.m_pPocket.begin(), m_doc.m_pPocket.end(), cutter) != m_doc.m_pPocket.end();
}

// Hands back the pointer it was given, null included, so the call can wrap the value being
// assigned to a document entry.
CMillingCutter* CToolLibraryEditor::Prepared(CMillingCutter* tool) const {
    if (tool && m_prepare) m_prepare(*tool);
    return tool;
}

CMillingCutter* CToolLibraryEditor::FindFirst(int toolNumber) const {
    for (const auto& tool : m_tools)
        if (tool->m_toolNumber == toolNumber) return tool.get();
    return nullptr;
}

// Differs from FindFirst when two records share a number, which AddTool allows. PlaceTool and
// AddToSpindle take the first such record, Commit the last.
CMillingCutter* CToolLibraryEditor::FindLast(int toolNumber) const {
    CMillingCutter* found = nullptr;
    for (const auto& tool : m_tools)
        if (tool->m_toolNumber == toolNumber) found = tool.get();
    return found;
}

// Returns a reference so that callers can assign through it. The row is not checked here and must
// lie between 0 and PocketCount().
CMillingCutter*& CToolLibraryEditor::DocumentEntry(int row) {
    return row == PocketCount() ? m_doc.m_pCutter : m_doc.m_pPocket[size_t(row)];
}

// ---- the library --------------------------------------------------------------------------------

void CToolLibraryEditor::SelectTool(int row) {
    if (row < 0 || row >= ToolCount()) {
        // Just the row is reset; the number and name of the last selection stay, and PlaceTool
        // works from those.
        m_selectedRow = -1;
        return;
    }
    m_selectedRow = row;
    m_nSelToolNo = m_tools[size_t(row)]->m_toolNumber;
    m_strSelToolName = m_tools[size_t(row)]->Name();
}

// Takes the fields as given; CheckToolCutterFields is a separate call for the caller. Appending
// leaves the selected row valid.
void CToolLibraryEditor::AddTool(const ToolCutterFields& fields) {
    auto tool = std::make_unique<CMillingCutter>();
    ApplyFields(*tool, fields);
    m_tools.push_back(std::move(tool));
}

// An empty message means the tool may be changed. The loop covers the pockets and stops before the
// spindle's row.
ToolLibMessage CToolLibraryEditor::CanModify() const {
    if (m_selectedRow < 0) return {kGlobal, "SELTOOL", true};
    const int number = m_tools[size_t(m_selectedRow)]->m_toolNumber;
    for (int row = 0; row < PocketCount(); ++row)
        if (SlotToolNo(row) == number) return {kGlobal, "MDFTOOL", true};
    return {};
}

ToolCutterFields CToolLibraryEditor::FieldsOf(int row) const {
    const CMillingCutter& t = *m_tools[size_t(row)];
    return {t.m_type, t.m_toolNumber, t.Name(), t.m_diameter, t.m_cornerRadius, t.m_length, t.m_feedRate,
            t.m_spindleSpeed};
}

void CToolLibraryEditor::ModifyTool(int row, const ToolCutterFields& fields) {
    if (row < 0 || row >= ToolCount()) return;
    // The record is changed in place, so document entries pointing at it stay valid.
    ApplyFields(*m_tools[size_t(row)], fields);
}

ToolLibMessage CToolLibraryEditor::DeleteSelected() {
    if (m_tools.empty()) return {};
    if (m_selectedRow < 0) return {kGlobal, "SELTOOL", true};
    CMillingCutter* tool = m_tools[size_t(m_selectedRow)].get();
    // This loop includes the spindle's row. Numbers are compared by their low 8 bits, so 257 would
    // match 1.
    for (int row = 0; row <= PocketCount(); ++row)
        if ((SlotToolNo(row) & 0xff) == (tool->m_toolNumber & 0xff)) return {kGlobal, "DELTOOL", true};
    // A record the document names must not be freed under it.
    if (DocumentNames(tool)) return {kGlobal, "DELTOOL", true};
    m_tools.erase(m_tools.begin() + m_selectedRow);
    // The rows after the erased one have moved up, so the old index would name another tool.
    m_selectedRow = -1;
    return {};
}

// Writes and then keeps a second set of copies, so later edits do not reach the saved list. The
// document is touched once the write has succeeded; the next editor starts from that list.
bool CToolLibraryEditor::Save(const std::string& path) {
    CMillingToolLibrary copy;
    for (const auto& tool : m_tools) copy.Add(std::make_unique<CMillingCutter>(*tool));
    if (copy.Save(path) != 1) return false;
    m_doc.m_savedToolLibrary = std::move(copy.m_tools);
    m_doc.m_toolLibrarySaved = true;
    return true;
}

void CToolLibraryEditor::Commit() {
    // Keeps the destructor from handing records over, as the document's library owns them after
    // this.
    m_committed = true;
    // The document's library is the editor's list from now on, saved or not.
    m_doc.m_savedToolLibrary.clear();
    m_doc.m_toolLibrarySaved = false;
    const int pockets = PocketCount();
    // The document's entries are pointed at the editor's records before the old ones go.
    m_doc.m_pCutter = nullptr;
    for (int row = 0; row <= pockets; ++row) {
        CMillingCutter* tool = FindLast(SlotToolNo(row));
        // An empty slot clears its entry even if some record carries a number below 1.
        if (SlotToolNo(row) < 1) tool = nullptr;
        DocumentEntry(row) = Prepared(tool);
        if (row == pockets && tool) SetCurrentTool(SlotTNumber(row));
    }
    // Pockets beyond the magazine kind's: the same tool number in the new records, else none.
    for (size_t i = size_t(pockets); i < m_doc.m_pPocket.size(); ++i) {
        CMillingCutter*& entry = m_doc.m_pPocket[i];
        // Reads the number from the old record, so this must run while the old library is still
        // alive.
        if (entry && !OwnsRecord(entry)) entry = FindLast(entry->m_toolNumber);
    }
    // Every record of the library may be named later (a program's tool change).
    for (auto& tool : m_tools) Prepared(tool.get());
    // The old records are kept in m_retired instead of being freed here. Moving the new list
    // afterwards leaves its records at their addresses, so the entries set above stay valid.
    m_retired = std::move(m_doc.m_toolLibrary.m_tools);
    m_doc.m_toolLibrary.m_tools = std::move(m_tools);
    m_tools.clear();
}

// ---- the magazine -------------------------------------------------------------------------------

int CToolLibraryEditor::PocketCount() const { return SelTool::PlaceCount() - 1; }

// The -1 for a missing table or row equals the mark Remove writes, so callers testing for less
// than 1 treat both as empty.
int CToolLibraryEditor::SlotToolNo(int row) const {
    const SelTool* slots = GetCurrentSelTool();
    if (!slots || row < 0 || row >= int(slots->m_places.size())) return -1;
    return slots->m_places[size_t(row)].toolNumber;
}

int CToolLibraryEditor::SlotTNumber(int row) const {
    const SelTool* slots = GetCurrentSelTool();
    if (!slots || row < 0 || row >= int(slots->m_places.size())) return 0;
    return slots->m_places[size_t(row)].tNumber;
}

std::string CToolLibraryEditor::SlotLabel(int row) const {
    const SelTool* slots = GetCurrentSelTool();
    if (!slots || row < 0 || row >= int(slots->m_places.size())) return {};
    const tagSELTOOL& place = slots->m_places[size_t(row)];
    // The length is bounded because a name that fills the array has no terminator.
    return std::string(place.name, strnlen(place.name, sizeof place.name));
}

ToolLibMessage CToolLibraryEditor::PlaceTool(int row) {
    const int pockets = PocketCount();
    if (row < 0 || row > pockets) return {};
    // Looks at the records the document holds, not at slot numbers, so a pocket without a record
    // does not block the placing.
    for (int i = 0; i < pockets; ++i)
        if (m_doc.m_pPocket[size_t(i)] && m_doc.m_pPocket[size_t(i)]->m_toolNumber == m_nSelToolNo)
            return {kLib, "TOOLEXIST", false};
    if (m_doc.m_pCutter && SlotToolNo(pockets) == m_nSelToolNo) return {kLib, "TOOLMOUNTED", false};
    tagSELTOOL& place = Slots().m_places[size_t(row)];
    place.toolNumber = m_nSelToolNo;
    std::memset(place.name, 0, sizeof place.name);
    // Copies at most one byte less than the array, so the last zero from the memset remains as
    // terminator and a longer name is cut.
    std::memcpy(place.name, m_strSelToolName.data(), std::min(m_strSelToolName.size(), sizeof place.name - 1));
    if (CMillingCutter* tool = FindFirst(m_nSelToolNo)) {
        DocumentEntry(row) = Prepared(tool);
        if (row == pockets) SetCurrentTool(place.tNumber);
    }
    return {};
}

// Pockets come first and the spindle last: four pockets give 0 to 4.
std::vector<int> CToolLibraryEditor::PocketMenuRows() const {
    std::vector<int> rows;
    for (int row = 0; row <= PocketCount(); ++row) rows.push_back(row);
    return rows;
}

ToolLibMessage CToolLibraryEditor::AddToSpindle(int row, const ToolLibMachine& machine) {
    const int pockets = PocketCount();
    if (row < 0 || row > pockets) return {kGlobal, "SELTOOL", true};
    if (row == pockets) return {kLib, "TOOLMOUNTED", true};
    // The spindle rises to Z 0 in steps of about 15 mm before the change.
    auto& tr = m_doc.m_translator;
    const double z = tr.m_ptCurrent[2];
    if (std::fabs(z) > 0.0001) {
        const auto before = tr.m_ptPrevious;
        // The division is cut to a whole number, at least 1: from Z -50 it gives 3 steps of about
        // 16.67, from Z -10 one step of 10.
        const int n = std::max(1, int(std::fabs(z) / 15.0));
        const double step = -z / n;
        tr.m_ptPrevious = tr.m_ptCurrent;
        for (int i = 0; i < n; ++i) {
            tr.m_ptPrevious[2] = tr.m_ptCurrent[2];
            // The last step sets exactly 0.0, so rounding in the added steps leaves no remainder.
            tr.m_ptCurrent[2] = i + 1 == n ? 0.0 : tr.m_ptCurrent[2] + step;
            if (machine.raiseStep) machine.raiseStep(std::fabs(step) >= 0.0001);
        }
        // The previous point was borrowed to make each step a short move in Z, and gets its old
        // value back.
        tr.m_ptPrevious = before;
        if (machine.raiseDone) machine.raiseDone();
    }
    const int t = SlotTNumber(row);
    CMillingCutter* incoming = nullptr;
    // An empty pocket is allowed: incoming stays null, the spindle's tool goes into the pocket and
    // the spindle ends up empty.
    if (SlotToolNo(row) >= 1) {
        incoming = FindFirst(SlotToolNo(row));
        // The row names a tool the library does not hold: no change after the raise.
        if (!incoming) return {};
    }
    // Runs before the current tool is set, so CurrentTool() still gives the outgoing one.
    if (machine.animateChange) machine.animateChange(CurrentTool(), t);
    // The pocket takes the old cutter before the spindle entry is overwritten; the other order
    // would lose it.
    m_doc.m_pPocket[size_t(row)] = m_doc.m_pCutter;
    m_doc.m_pCutter = Prepared(incoming);
    SetCurrentTool(t);
    // SwapSlots counts from 1, rows from 0: with four pockets, row 2 swaps slots 5 and 3.
    Slots().SwapSlots(pockets + 1, row + 1);
    // The controller's screen shows the new T now, not at its next key.
    if (IMachiningController* panel = GetMachiningController(ControllerWindowOfKind(GetCurrentMachineKind())))
        panel->RefreshPage();
    return {};
}

ToolLibMessage CToolLibraryEditor::Remove(int row) {
    const int pockets = PocketCount();
    if (row < 0 || row > pockets) return {kLib, "REMOVETOOL", true};
    ToolLibMessage message;
    const int number = SlotToolNo(row);
    // This message is a notice, not a refusal: the removal below still goes ahead.
    if (m_doc.m_pCutter && (number & 0xff) == (m_doc.m_pCutter->m_toolNumber & 0xff))
        message = {kLib, "REMOVETOOLTIP", false};
    if (number < 1) return message;
    Slots().m_places[size_t(row)].toolNumber = -1;
    // Clears the pointer alone; the record stays in its library and can be placed again.
    DocumentEntry(row) = nullptr;
    return message;
}

bool CToolLibraryEditor::LoadToolFile(const std::string& path) {
    // The file's places are read first; a file that is not a tool file changes nothing.
    if (!LoadSelTool(path)) return false;
    const int pockets = PocketCount();
    m_doc.m_pCutter = nullptr;
    for (int row = 0; row <= pockets; ++row) {
        DocumentEntry(row) = nullptr;
        if (SlotToolNo(row) < 0) continue;
        for (const auto& tool : m_tools) {
            // Number and name must both match. Otherwise the slot keeps its number while the
            // document's entry stays null.
            if (tool->m_toolNumber == SlotToolNo(row) && tool->Name() == SlotLabel(row)) {
                DocumentEntry(row) = Prepared(tool.get());
                if (row == pockets) SetCurrentTool(SlotTNumber(row));
                break;
            }
        }
    }
    return true;
}
