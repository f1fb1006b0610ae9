/*
 * Runs the two measuring forms, one for a tool's length or diameter and one for a workpiece zero
 * offset. Each form keeps a current field that decides where a key goes; a move closes the old
 * field and activates the new one. Measuring parses the field texts, takes the machine position
 * from the screen, leaves the calculation to the sinumerik802d functions, then shows the result
 * and marks the program as modified. It needs the global controller state. Refresh brings
 * pictures, labels and visible fields in line with the mode or axis, and so follows each change of
 * either.
 */
#include "controllers/sinumerik802d/pages/gui/802DMeasureDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/pages/Measure802D.h"
#include "controllers/sinumerik802d/pages/MeasurePictures802D.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "machining/document/MachiningDocument.h"
#include "platform/gui/Resources.h"
#include "state/StateParams.h"
#include "controllers/sinumerik802d/pages/gui/LowerPageParts802D.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QPainter>

namespace {
using sinumerik802d::PageCell;
using sinumerik802d::PageText;
const kt::COLORREF kGrey = sinumerik802d::kPageGrey;
const kt::COLORREF kBlue = sinumerik802d::kPageBlue;
const kt::COLORREF kWhite = sinumerik802d::kPageWhite;
const kt::COLORREF kBlack = sinumerik802d::kPageBlack;

// Grey with blue text while inactive, black on red while it takes the keys.
CSIEMENS802SEdit_802DM* MakeEdit(QWidget* parent, const QFont& font, const char* text, bool active) {
    auto* f = new CSIEMENS802SEdit_802DM(parent);
    f->SetColorsAndFont(kGrey, kBlue, &font);
    // The qualified name selects the SetColors of the base class SinumerikParameterField, which
    // takes the colours of the active state.
    f->sinumerik::SinumerikParameterField::SetColors(kBlack, kt::RGB(255, 0, 25));
    f->m_strText = text;
    if (active) f->Activate();
    else f->Deactivate();
    return f;
}

// A choice starts inactive on its first entry; the form activates the one that is to take the
// keys.
CSIEMENS802SComboBox* MakeChoice(QWidget* parent, std::initializer_list<const char*> items) {
    auto* c = new CSIEMENS802SComboBox(parent);
    for (const char* item : items) c->AddString(item);
    c->SetCurSel(0);
    c->Deactivate();
    return c;
}

// Steps forward and wraps round: with 8 entries, index 7 is followed by (7 + 1) % 8 = 0. An empty
// list returns first, as a remainder by zero is undefined.
void NextItem(CSIEMENS802SComboBox* c) {
    if (c->GetCount() == 0) return;
    c->SetCurSel((c->GetCurSel() + 1) % c->GetCount());
    c->Redraw();
}

void Show(QWidget* w, bool show) { CSIEMENS802DCRTDlg::ShowChild(w, show ? 1 : 0); }

// The one format for typed values, so that a number looks the same on both forms once its field is
// left.
std::string Value(double v) { return sinumerik::TrimmedDouble("%9.3lf", v); }

// Without a current document there is nothing to mark, and the measurement stands as it is.
void MarkProgramChanged() {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetProgramModified(1);
}
}  // namespace

// ---- tool measuring ------------------------------------------------------------------------------

C802DMeasureToolDlg::C802DMeasureToolDlg(CSIEMENS802DCRTDlg& screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    m_font = Font802D(14);
    m_title = PageCell(this, m_font, kGrey, kBlue);
    m_toolLabel = PageCell(this, m_font, kWhite, kBlack, "T");
    m_edgeLabel = PageCell(this, m_font, kWhite, kBlack, "D");
    // The third text depends on the mode and is filled in by Refresh.
    static const char* const kRows[3] = {"Z0", "Y0", ""};
    for (size_t i = 0; i < 3; ++i) {
        m_rowLabels[i] = PageCell(this, m_font, kWhite, kBlack, kRows[i]);
        m_units[i] = PageCell(this, m_font, kWhite, kBlack, "mm");
    }
    m_result = PageCell(this, m_font, kWhite, kBlack);
    // The tool field is the only one created active, matching ToggleMode, which also returns to
    // it.
    m_toolField = MakeEdit(this, m_font, "1", true);
    m_edgeField = MakeEdit(this, m_font, "1", false);
    for (auto& v : m_values) v = MakeEdit(this, m_font, "0.000", false);
    // The order of the entries matters, because Measure passes on the index and not the text: ABS
    // is 0, BAS is 1, G54 is 2 and G59 is 7.
    for (auto& c : m_choices) c = MakeChoice(this, {"ABS", "BAS", "G54", "G55", "G56", "G57", "G58", "G59"});
    m_picture = new QLabel(this);
}

// Gives null for the two choices; Format, Leave, Go and CursorRight use that to tell a text field
// from a choice.
CSIEMENS802SEdit_802DM* C802DMeasureToolDlg::Edit(int field) const {
    switch (field) {
    case kTool: return m_toolField;
    case kEdge: return m_edgeField;
    case kValue1: return m_values[0];
    case kValue2: return m_values[1];
    default: return nullptr;
    }
}

std::string C802DMeasureToolDlg::ResultText() const { return m_result->GetText(); }
std::string C802DMeasureToolDlg::RowLabel(int n) const { return m_rowLabels[size_t(n)]->GetText(); }

// The numbers are stored first, because Refresh writes them into the fields.
void C802DMeasureToolDlg::Open(int tool, int edge) {
    m_tool = tool;
    m_edge = edge;
    Refresh();
}

// Overwrites the T and D texts from m_tool and m_edge. The editing methods therefore call
// ReadNumbers after each change, or a refresh would bring back an older number.
void C802DMeasureToolDlg::Refresh() {
    m_toolField->m_strText = std::to_string(m_tool);
    m_edgeField->m_strText = std::to_string(m_edge);
    m_toolField->Redraw();
    m_edgeField->Redraw();
    // Mode 1 measures the diameter and mode 0 the length. The first row is X0 or Z0 accordingly,
    // and the whole Y0 row, with its value, unit and choice, shows only for the diameter.
    const bool diameter = m_mode == 1;
    m_picture->setPixmap(kt::LoadBitmapResource(diameter ? sinumerik802d::kToolDiameterPicture : sinumerik802d::kToolLengthPicture));
    m_rowLabels[0]->SetText(diameter ? "X0" : "Z0");
    m_rowLabels[1]->SetText("Y0");
    for (QWidget* w : {static_cast<QWidget*>(m_rowLabels[1]), static_cast<QWidget*>(m_values[1]),
                       static_cast<QWidget*>(m_units[1]), static_cast<QWidget*>(m_choices[1])})
        Show(w, diameter);
    m_rowLabels[2]->SetText(diameter ? PageText("802DDLG", "ITEMDIAMETER") : PageText("C802SPrgListDlg", "LENG"));
}

// The subtraction swaps 0 and 1. The keys go back to T and all other fields are deactivated,
// because the second row may be hidden by the change while it is the current one. Typed values
// stay in their fields.
void C802DMeasureToolDlg::ToggleMode() {
    m_mode = 1 - m_mode;
    m_current = kTool;
    m_toolField->Activate();
    for (CSIEMENS802SEdit_802DM* f : {m_edgeField, m_values[0], m_values[1]}) f->Deactivate();
    for (CSIEMENS802SComboBox* c : m_choices) c->Deactivate();
    Refresh();
}

void C802DMeasureToolDlg::ReadNumbers() {
    m_tool = sinumerik::LeadingIntOrZero(m_toolField->m_strText);
    m_edge = sinumerik::LeadingIntOrZero(m_edgeField->m_strText);
}

// Collects the form into one ToolMeasurement and hands it on. After a negative result the
// displayed value and the program's modified mark stay as they were; otherwise both are updated.
// The caller gets the code in either case.
int C802DMeasureToolDlg::Measure(std::string& error) {
    // What the fields show is what is measured for, however they were edited.
    ReadNumbers();
    CStateParams* state = g_pStateParams;
    // Without controller state the error text is left as the caller passed it.
    if (!state) return -1;
    sinumerik802d::ToolMeasurement m;
    m.tool = m_tool;
    m.edge = m_edge;
    m.mode = m_mode;
    m.value1 = sinumerik::LeadingDouble(m_values[0]->m_strText);
    // The second value and its reference are passed in length mode too, although their row is
    // hidden then; m.mode tells the cases apart.
    m.value2 = sinumerik::LeadingDouble(m_values[1]->m_strText);
    m.reference1 = m_choices[0]->GetCurSel();
    m.reference2 = m_choices[1]->GetCurSel();
    m.machine = m_screen.MachinePosition();
    double shown = 0;
    const int result = sinumerik802d::MeasureTool(*state, m, shown, error);
    if (result < 0) return result;
    m_result->SetText(sinumerik::Formatted("%9.3lf", shown));
    MarkProgramChanged();
    return result;
}

void C802DMeasureToolDlg::LoadTexts() {
    m_title->SetText(PageText("802DDLG", "MEASURETOOL") + std::string(28, ' ') + PageText("802DDLG", "TOOLNUMBER"));
    m_rowLabels[2]->SetText(PageText("802DDLG", "ITEMDIAMETER"));
    // Must come last, as it sets the third row's label for the current mode.
    Refresh();
}

void C802DMeasureToolDlg::LayoutControls() {
    m_title->setGeometry(0, 0, 455, 14);
    m_picture->setGeometry(10, 16, 160, 100);
    m_toolLabel->setGeometry(200, 20, 60, 15);
    m_edgeLabel->setGeometry(350, 20, 20, 15);
    // The rows are 18 pixels apart: 56, 74 and 92. The value fields, the choices and the result
    // below repeat these heights, so they must be changed together.
    for (int i = 0; i < 3; ++i) {
        m_rowLabels[size_t(i)]->setGeometry(200, 56 + 18 * i, 60, 15);
        // 30 wide: "mm" does not fit the 20 pixels in this face.
        m_units[size_t(i)]->setGeometry(335, 56 + 18 * i, 30, 15);
    }
    m_toolField->SetWindowPosSize(270, 20, 50, 15);
    m_edgeField->SetWindowPosSize(380, 20, 20, 15);
    m_values[0]->SetWindowPosSize(270, 56, 60, 15);
    m_values[1]->SetWindowPosSize(270, 74, 60, 15);
    m_result->setGeometry(270, 92, 60, 15);
    m_choices[0]->SetWindowPosSize(380, 56, 50, 15);
    m_choices[1]->SetWindowPosSize(380, 74, 50, 15);
    Refresh();
}

// Ends the editing of a text field: its text is rewritten as a number, whole for T and D, and the
// field goes inactive. For a choice it does nothing. Go must follow, or no field takes the keys.
void C802DMeasureToolDlg::Format(int field) {
    CSIEMENS802SEdit_802DM* f = Edit(field);
    if (!f) return;
    if (field == kTool || field == kEdge) f->m_strText = std::to_string(sinumerik::LeadingIntOrZero(f->m_strText));
    else f->m_strText = Value(sinumerik::LeadingDouble(f->m_strText));
    f->Deactivate();
    f->Redraw();
    ReadNumbers();
}

// Unlike Format, this leaves the text as it is. Any field that is neither a text field nor
// kChoice1 is taken for the second choice.
void C802DMeasureToolDlg::Leave(int field) {
    if (CSIEMENS802SEdit_802DM* f = Edit(field)) {
        f->Deactivate();
        f->Redraw();
    } else {
        m_choices[field == kChoice1 ? 0 : 1]->Deactivate();
    }
}

// Does not close the previous field. Format or Leave must be called on it first, or two fields
// would look active at once.
void C802DMeasureToolDlg::Go(int field) {
    m_current = field;
    if (CSIEMENS802SEdit_802DM* f = Edit(field)) {
        f->Activate();
        f->Redraw();
    } else {
        m_choices[field == kChoice1 ? 0 : 1]->Activate();
    }
}

// Moves down within a column: T, value 1, value 2 on the left and D, choice 1, choice 2 on the
// right. In length mode both columns end at the first row, since the second is hidden.
void C802DMeasureToolDlg::NextField() {
    const bool diameter = m_mode == 1;
    switch (m_current) {
    case kTool: Format(kTool), Go(kValue1); break;
    case kEdge: Format(kEdge), Go(kChoice1); break;
    case kValue1:
        // The comma makes one statement of the two calls, so the condition covers both.
        if (diameter) Format(kValue1), Go(kValue2);
        break;
    case kChoice1:
        if (diameter) Leave(kChoice1), Go(kChoice2);
        break;
    default: break;
    }
}

// Goes back up the same columns. T and D are the top places, so the key does nothing there.
void C802DMeasureToolDlg::PreviousField() {
    const bool diameter = m_mode == 1;
    switch (m_current) {
    case kValue1: Format(kValue1), Go(kTool); break;
    case kChoice1: Leave(kChoice1), Go(kEdge); break;
    case kValue2:
        if (diameter) Format(kValue2), Go(kValue1);
        else Leave(kValue2), Go(kTool);
        break;
    case kChoice2:
        if (diameter) Leave(kChoice2), Go(kChoice1);
        else Leave(kChoice2), Go(kTool);
        break;
    default: break;
    }
}

// Crosses from the left column to the right one, T to D and a value to the choice in its row. D
// and the choices have nothing to their right and ignore the key.
void C802DMeasureToolDlg::CursorRight() {
    // A field whose cursor cannot move on is finished: the next place takes the keys.
    switch (m_current) {
    case kTool:
        if (!m_toolField->CursorRight()) Format(kTool), Go(kEdge);
        break;
    case kValue1:
        if (!m_values[0]->CursorRight()) Format(kValue1), Go(kChoice1);
        break;
    case kValue2:
        if (!m_values[1]->CursorRight()) Format(kValue2), Go(kChoice2);
        break;
    default: break;
    }
    // The current field may have changed above. If it is now a choice, Edit gives null and no text
    // field needs redrawing.
    if (CSIEMENS802SEdit_802DM* f = Edit(m_current)) f->Redraw();
}

// In T and the value fields only the text cursor moves, and the field is never left. D and the
// choices step back to their left neighbour.
void C802DMeasureToolDlg::CursorLeft() {
    switch (m_current) {
    case kTool:
    case kValue1:
    case kValue2:
        Edit(m_current)->CursorLeft();
        Edit(m_current)->Redraw();
        break;
    case kEdge: Leave(kEdge), Go(kTool); break;
    case kChoice1: Leave(kChoice1), Go(kValue1); break;
    case kChoice2: Leave(kChoice2), Go(kValue2); break;
    default: break;
    }
}

// On a text field the key has no effect.
void C802DMeasureToolDlg::SelectNextItem() {
    if (m_current == kChoice1) NextItem(m_choices[0]);
    else if (m_current == kChoice2) NextItem(m_choices[1]);
}

// D is excluded because its single digit is replaced by the next key, and the choices have no
// text. After this test Edit cannot give null.
void C802DMeasureToolDlg::Backspace() {
    if (m_current != kTool && m_current != kValue1 && m_current != kValue2) return;
    Edit(m_current)->Backspace();
    Edit(m_current)->Redraw();
    ReadNumbers();
}

// Accepts the same three fields as Backspace.
void C802DMeasureToolDlg::DeleteChar() {
    if (m_current != kTool && m_current != kValue1 && m_current != kValue2) return;
    Edit(m_current)->DeleteChar();
    Edit(m_current)->Redraw();
    ReadNumbers();
}

void C802DMeasureToolDlg::InsertChar(int ch) {
    const bool digit19 = ch >= '1' && ch <= '9';
    switch (m_current) {
    case kTool:
        if (!digit19) return;
        m_toolField->TypeChar(char(ch));
        break;
    case kEdge:
        // D is one digit: each key replaces it.
        if (!digit19) return;
        m_edgeField->Clear();
        m_edgeField->TypeChar(char(ch));
        break;
    case kValue1:
    case kValue2:
        // The characters are checked one by one, not their position. What number the text gives is
        // settled when it is parsed, in Format or Measure.
        if (!((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.')) return;
        Edit(m_current)->TypeChar(char(ch));
        break;
    default: return;
    }
    // Only text fields get this far, as the choices return in the default case, so the pointer is
    // not null.
    Edit(m_current)->Redraw();
    ReadNumbers();
}

void C802DMeasureToolDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

// ---- workpiece measuring -------------------------------------------------------------------------

C802DMeasureWPDlg::C802DMeasureWPDlg(CSIEMENS802DCRTDlg& screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    m_font = Font802D(14);
    m_title = PageCell(this, m_font, kGrey, kBlue);
    for (auto& label : m_labels) label = PageCell(this, m_font, kWhite, kBlack);
    m_result = PageCell(this, m_font, kWhite, kBlack, "0.000 mm");
    m_abs = PageCell(this, m_font, kWhite, kBlack, "abs");
    m_position = MakeEdit(this, m_font, "0.000", false);
    // Measure passes the index to StoreZeroOffset: Basic is 0, G54 is 1 and G59 is 6. The tool
    // form's list begins with ABS, so the same offset has an index one higher there.
    m_storedIn = MakeChoice(this, {"Basic", "G54", "G55", "G56", "G57", "G58", "G59"});
    m_storedIn->Activate();
    // The full-width plus and minus of the code page.
    m_direction = MakeChoice(this, {"\xA3\xAB", "\xA3\xAD"});
    m_picture = new QLabel(this);
}

std::string C802DMeasureWPDlg::ResultText() const { return m_result->GetText(); }
std::string C802DMeasureWPDlg::SetPositionLabel() const { return m_labels[2]->GetText(); }

// The text cursor returns to the start, so the next visit begins at the first character.
void C802DMeasureWPDlg::FormatPosition() {
    m_position->m_strText = Value(sinumerik::LeadingDouble(m_position->m_strText));
    m_position->m_nCursor = 0;
    m_position->Deactivate();
    m_position->Redraw();
}

// Choosing the same axis again changes nothing, which keeps the typed text and the current field.
// A new axis restarts the form at the storage choice, because the direction choice may be current
// and is hidden for Z.
void C802DMeasureWPDlg::SelectAxis(int axis) {
    if (axis == m_axis) return;
    m_axis = axis;
    Refresh();
    FormatPosition();
    m_direction->Deactivate();
    m_storedIn->Activate();
    m_current = kStoredIn;
}

void C802DMeasureWPDlg::Refresh() {
    static const char* const kNames[3] = {"  X0", "  Y0", "  Z0"};
    static const int kPictures[3] = {sinumerik802d::kWorkpieceXPicture, sinumerik802d::kWorkpieceYPicture,
                                     sinumerik802d::kWorkpieceZPicture};
    // The axis indexes both tables below, so a value outside 0 to 2 must stop here.
    if (m_axis < 0 || m_axis > 2) return;
    // Z, axis 2, has no direction choice; NextField and PreviousField skip the field for the same
    // axis.
    Show(m_direction, m_axis != 2);
    m_labels[2]->SetText(PageText("802DDLG", "LABSETPOSAT") + kNames[m_axis]);
    m_picture->setPixmap(kt::LoadBitmapResource(kPictures[m_axis]));
}

// The offset follows from the axis, the index of the direction, the typed position and the machine
// position. Without controller state, or when no offset can be worked out, the shown result, the
// stored offsets and the modified mark stay as they were.
int C802DMeasureWPDlg::Measure(std::string&) {
    CStateParams* state = g_pStateParams;
    double offset = 0;
    if (!state || !sinumerik802d::WorkpieceOffset(m_axis, m_direction->GetCurSel(),
                                                  sinumerik::LeadingDouble(m_position->m_strText),
                                                  m_screen.MachinePosition(), offset))
        return 1;
    m_result->SetText(sinumerik::Formatted("%9.3lf mm", offset));
    sinumerik802d::StoreZeroOffset(*state, m_storedIn->GetCurSel(), m_axis, offset);
    MarkProgramChanged();
    return 1;
}

void C802DMeasureWPDlg::LoadTexts() {
    m_title->SetText(PageText("802DDLG", "TITLEMEASUREWP"));
    // The keys follow the order of m_labels. The third is only a placeholder text: Refresh
    // replaces it with the one that names the axis, so it has to run after the loop.
    static const char* const kKeys[4] = {"LABSAVEAS", "LABDIR", "LABSETPOSATBRF", "LABOFS"};
    for (int i = 0; i < 4; ++i) m_labels[size_t(i)]->SetText(PageText("802DDLG", kKeys[i]));
    Refresh();
}

void C802DMeasureWPDlg::LayoutControls() {
    m_title->setGeometry(0, 0, 455, 14);
    m_picture->setGeometry(10, 16, 160, 100);
    // The step from 56 to 92 leaves one row of 18 pixels free above the result. The fields below
    // repeat these heights.
    static const int kY[4] = {20, 38, 56, 92};
    // Up to the fields at 300, so that the axis behind the set-position text shows.
    for (int i = 0; i < 4; ++i) m_labels[size_t(i)]->setGeometry(200, kY[i], 100, 15);
    m_storedIn->SetWindowPosSize(300, 20, 60, 15);
    m_direction->SetWindowPosSize(300, 38, 30, 15);
    m_position->SetWindowPosSize(300, 56, 70, 15);
    m_abs->setGeometry(375, 56, 30, 15);
    m_result->setGeometry(300, 92, 90, 15);
    Refresh();
}

// The order is storage, direction, position, and for Z the storage choice leads straight to the
// position. The position is the last place, so there the key only redraws it.
void C802DMeasureWPDlg::NextField() {
    if (m_current == kStoredIn) {
        m_storedIn->Deactivate();
        m_current = m_axis == 2 ? kPosition : kDirection;
        if (m_current == kDirection) m_direction->Activate();
        else m_position->Activate();
    } else if (m_current == kDirection) {
        m_direction->Deactivate();
        m_current = kPosition;
        m_position->Activate();
    }
    m_position->Redraw();
}

// Only the position holds typed text, so only it is formatted on leaving. For Z the step goes back
// to the storage choice, past the hidden direction.
void C802DMeasureWPDlg::PreviousField() {
    if (m_current == kDirection) {
        m_direction->Deactivate();
        m_current = kStoredIn;
        m_storedIn->Activate();
    } else if (m_current == kPosition) {
        FormatPosition();
        m_current = m_axis == 2 ? kStoredIn : kDirection;
        if (m_current == kDirection) m_direction->Activate();
        else m_storedIn->Activate();
    }
}

void C802DMeasureWPDlg::SelectNextItem() {
    if (m_current == kStoredIn) NextItem(m_storedIn);
    else if (m_current == kDirection) NextItem(m_direction);
}

// The cursor keys work inside the position text only; unlike on the tool form, they never change
// the field.
void C802DMeasureWPDlg::CursorRight() {
    if (m_current == kPosition) m_position->CursorRight(), m_position->Redraw();
}
void C802DMeasureWPDlg::CursorLeft() {
    if (m_current == kPosition) m_position->CursorLeft(), m_position->Redraw();
}
// The edited text is not copied into a member. Measure parses the field itself, so a redraw is
// enough here.
void C802DMeasureWPDlg::Backspace() {
    if (m_current == kPosition) m_position->Backspace(), m_position->Redraw();
}
void C802DMeasureWPDlg::DeleteChar() {
    if (m_current == kPosition) m_position->DeleteChar(), m_position->Redraw();
}
void C802DMeasureWPDlg::InsertChar(int ch) {
    if (m_current == kPosition) m_position->TypeChar(char(ch)), m_position->Redraw();
}

// Paints only the ground; the cells, fields and picture are child widgets and appear on top of it.
void C802DMeasureWPDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
