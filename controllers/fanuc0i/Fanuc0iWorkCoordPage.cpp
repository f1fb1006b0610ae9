/*
 * Shows the work coordinate table four slots at a time, each slot a number, a name and an X and Z
 * value. The table object holds page, slot and axis; moves, page turns and searches go through it
 * and then through Moved, which shifts the cursor mark and rewrites the slots. Typed and measured
 * inputs return a result that After turns into a stored change, a warning or nothing. A stored
 * change also reaches the machining document and the register file.
 */
#include "controllers/fanuc0i/Fanuc0iWorkCoordPage.h"

#include "state/PositionFormat.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iOftCells.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <cstdio>

namespace {

using fanuc0i::CFanuc0iWorkCoords;
using fanuc0i::OftCell;

constexpr kt::COLORREF kPageColour = fanuc0i::kOftPageColour;
// Indexed by table number, so 0 is "(EXT)" and 1 to 6 are G54 to G59.
const char* const kNames[CFanuc0iWorkCoords::kNumbers] = {"(EXT)", "(G54)", "(G55)", "(G56)", "(G57)", "(G58)", "(G59)"};

std::string Lang(const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iWorkCoordPage", key); }

}  // namespace

CFanuc0iWorkCoordPage::CFanuc0iWorkCoordPage(QWidget* parent) : QWidget(parent) {
    fanuc0i::FillOftPage(this);
    const Qt::Alignment centre = Qt::AlignHCenter, right = Qt::AlignRight, left = Qt::AlignLeft;
    OftCell(this, 5, 0, 40, "(G54)", left);
    const char* number = "\xb7\xac\xba\xc5", *data = "\xca\xfd\xbe\xdd";  // 番号, 数据
    m_headers = {OftCell(this, 5, 15, 25, number, centre), OftCell(this, 111, 15, 25, number, centre),
                 OftCell(this, 55, 15, 25, data, centre), OftCell(this, 161, 15, 25, data, centre)};
    for (int s = 0; s < CFanuc0iWorkCoords::kSlots; ++s) {
        // Slots 0 and 1 stand in the left column, 2 and 3 in the right; each is X over Z.
        const int dx = s < 2 ? 0 : 105, y = s % 2 == 0 ? 25 : 85;
        Slot& slot = m_slots[size_t(s)];
        slot.number = OftCell(this, 5 + dx, y, 25, "", centre);
        slot.name = OftCell(this, 4 + dx, y + 10, 27, "", centre);
        for (int a = 0; a < 2; ++a) {
            slot.labels[size_t(a)] = OftCell(this, 30 + dx, y + 10 * a, 8, a ? "Z" : "X", left);
            slot.values[size_t(a)] = OftCell(this, 40 + dx, y + 10 * a, 33, "0.000", right);
        }
    }
    // The cursor cell depends on the table's position and the slot cells, so this can only follow
    // the loop that creates them.
    PaintCursor(true);
    Refresh();
}

void CFanuc0iWorkCoordPage::Refresh() {
    m_headers[0]->SetText(Lang("NUM"));
    m_headers[1]->SetText(Lang("NUM"));
    m_headers[2]->SetText(Lang("DATA"));
    m_headers[3]->SetText(Lang("DATA"));
    for (int s = 0; s < CFanuc0iWorkCoords::kSlots; ++s) {
        const Slot& slot = m_slots[size_t(s)];
        // A negative number means the page has no entry for this slot. Its six cells are hidden
        // and the loop goes on before the number could index kNames.
        const int n = CFanuc0iWorkCoords::NumberAt(m_table.Page(), s);
        const bool shown = n >= 0;
        for (CColorStaticST* c : {slot.number, slot.name, slot.labels[0], slot.labels[1], slot.values[0], slot.values[1]})
            if (c->isVisibleTo(this) != shown) c->setVisible(shown);
        if (!shown) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%02d", n);
        slot.number->SetText(text);
        slot.name->SetText(kNames[n]);
        for (int a = 0; a < 2; ++a) {
            // Three decimals in a field of at least nine characters, so 12.5 gives three spaces
            // and "12.500". The buffer holds 15 characters and its end; anything longer is cut.
            std::snprintf(text, sizeof text, "%9.3f", CFanuc0iWorkCoords::Value(n, a));
            slot.values[size_t(a)]->SetText(text);
        }
    }
}

void CFanuc0iWorkCoordPage::Moved(int fromSlot, int fromAxis) {
    CColorStaticST* left = m_slots[size_t(fromSlot)].values[size_t(fromAxis)];
    // The old cell is found from the slot and axis the caller saved, since the table already
    // stands at the new place. PaintCursor then marks the new cell.
    fanuc0i::PaintValueCell(left, m_lightScheme, false);
    PaintCursor(true);
    Refresh();
}

void CFanuc0iWorkCoordPage::Page(bool up) {
    // Saved before the table moves, as in Cursor and SearchNumber; without them the old mark could
    // not be removed. When the table reports no move, nothing is repainted.
    const int slot = m_table.Slot(), axis = m_table.Axis();
    if (m_table.PageMove(up)) Moved(slot, axis);
}

void CFanuc0iWorkCoordPage::Cursor(fanuc0i::IOftSubPages::Dir d) {
    const int slot = m_table.Slot(), axis = m_table.Axis();
    if (m_table.Move(d)) Moved(slot, axis);
}

void CFanuc0iWorkCoordPage::SearchNumber(int n) {
    const int slot = m_table.Slot(), axis = m_table.Axis();
    if (m_table.Search(n)) Moved(slot, axis);
}

void CFanuc0iWorkCoordPage::Changed() {
    // The machining document takes the new values over in the system in force, and the next
    // AUTO selection translates the program again. With none in force (G53, G500) the lathe's
    // origin stays: the machine origin in its place would move every program that selects no
    // work system by the machine zero's distance.
    if (CStateParams* s = g_pStateParams) {
        const int code = s->GetModalState().zeroOffset;
        CMachiningDocument* doc = CMachiningDocument::Current();
        // Only G54 to G59 in force select an origin again. An edit made while G53 is in force
        // still sets the changed flag and is saved below.
        if (doc && code >= 54 && code <= 59) doc->SelectWorkOrigin(code);
        s->m_dataChanged[0] = 1;
        // Written at once: the register file was otherwise written only at the next machine
        // state change or the program's end, so a value typed before an abrupt end was lost.
        s->SaveRegisters();
    }
    Refresh();
}

void CFanuc0iWorkCoordPage::After(CFanuc0iWorkCoords::Result r) {
    // Results other than these two end here, with no message and no redraw.
    if (r == CFanuc0iWorkCoords::kStored) {
        Changed();
    } else if (r == CFanuc0iWorkCoords::kMeasureFormatWarning) {
        const std::string text = g_LangMain.GetValueNoMark("FILE", "MEASURETFORMAT");
        // The same text goes to the output list and to a message box.
        AddOutputWarning(text, 1, 0);
        kt::MessageBox(text);
    }
}

void CFanuc0iWorkCoordPage::InputValue(const std::string& keyIn, bool add) { After(m_table.Input(keyIn, add)); }

void CFanuc0iWorkCoordPage::MeasureInput(const std::string& keyIn) {
    const int slot = m_table.Slot(), axis = m_table.Axis();
    // The tool's distance from the machine origin, X as a radius.
    const AxisPositionInputs in = GetAxisPositionInputs();
    // With the tool at X 150 and the machine origin at X 50, Measure receives 100, without
    // doubling to a diameter.
    const CFanuc0iWorkCoords::Result r = m_table.Measure(keyIn, in.P.x - in.M.x, in.P.z - in.M.z);
    // Measuring can leave the cursor on the other axis. The mark then follows before the result is
    // handled, so a warning appears with the right cell marked.
    if (m_table.Axis() != axis) Moved(slot, axis);
    After(r);
}

void CFanuc0iWorkCoordPage::PaintCursor(bool cursor) { fanuc0i::PaintValueCell(CursorCell(), m_lightScheme, cursor); }

void CFanuc0iWorkCoordPage::ApplyLayout(const QFont& font, int variant) {
    // The scheme is set first because FrameValueCell and PaintCursor below take it, as later
    // cursor moves do.
    m_lightScheme = variant >= 5 && variant <= 8;
    fanuc0i::StyleOftCells(this, font);
    for (const Slot& slot : m_slots)
        for (CColorStaticST* c : slot.values) fanuc0i::FrameValueCell(c, m_lightScheme);
    // Painted last, over the styling and frames that all value cells have just been given.
    PaintCursor(true);
    Refresh();
}

// The readers keep the slot within 0 to 3 by masking, so 4 reads slot 0.
std::string CFanuc0iWorkCoordPage::NumberText(int slot) const { return m_slots[size_t(slot & 3)].number->GetText(); }
std::string CFanuc0iWorkCoordPage::NameText(int slot) const { return m_slots[size_t(slot & 3)].name->GetText(); }
std::string CFanuc0iWorkCoordPage::ValueText(int slot, int axis) const {
    return m_slots[size_t(slot & 3)].values[size_t(axis ? 1 : 0)]->GetText();
}
std::string CFanuc0iWorkCoordPage::HeaderText(int n) const { return m_headers[size_t(n & 3)]->GetText(); }
// One cell can speak for the slot because Refresh shows or hides all six together.
bool CFanuc0iWorkCoordPage::SlotVisible(int slot) const { return m_slots[size_t(slot & 3)].values[0]->isVisibleTo(this); }
