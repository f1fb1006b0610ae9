/*
 * Runs the tool offset, work coordinate, setting and parameter pages as one group with a shared
 * key-in line. Most keys go to m_keys, which answers with an OftKeyResult that Do carries out on
 * the current sub-page. Cursor and page keys of the setting page, and nearly all keys of the
 * parameter page, go through SettingKey and ParamKey instead, because these two pages lead into
 * each other. The pages hold cursors but no values: offsets, coordinates and settings are read
 * from State() at each paint, and the mirror switches from g_FanucPanelSwitches. An edit therefore
 * writes there first and then flags the change and repaints.
 */
#include "controllers/fanuc0im/Fanuc0iMPageOft.h"

#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/Fanuc0iOffsetParaPage.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "common/GlobalIni.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <QPainter>

using namespace fanuc0im;

namespace {

// May be null, so callers test it before use: text functions then return an empty string and
// inputs do nothing.
CStateParams* State() { return g_pStateParams; }

std::string Text(const char* section, const char* key) { return g_LangFanucPages.GetValueNoMark(section, key); }

// The document's tool position, base offset and relative origin of an axis (0 without one).
double DocumentPosition(int axis) {
    const CMachiningDocument* doc = CMachiningDocument::Current();
    return doc ? doc->m_translator.m_ptCurrent[size_t(axis)] : 0.0;
}
double DocumentBase(int axis) {
    const CMachiningDocument* doc = CMachiningDocument::Current();
    return doc ? doc->m_machine.m_origin[axis] : 0.0;
}

void MarkProgramModified() {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetProgramModified(1);
}

// The page and cursor keys on a page's cursor.
template <class Cursor>
void Move(Cursor& c, OftOp op) {
    // Anything not listed moves down, so this may only be called with the six movement operations,
    // as Do does.
    switch (op) {
    case OftOp::kPageUp: c.PageUp(); break;
    case OftOp::kPageDown: c.PageDown(); break;
    case OftOp::kLeft: c.Left(); break;
    case OftOp::kRight: c.Right(); break;
    case OftOp::kUp: c.Up(); break;
    default: c.Down(); break;
    }
}

void DrawText(QPainter& p, const QRect& r, const std::string& text, QColor colour, Qt::Alignment align = Qt::AlignLeft) {
    p.setPen(colour);
    // The texts are code page 936 bytes and must be converted before Qt can draw them.
    p.drawText(r, int(align | Qt::AlignVCenter), kt::FromCp936(text));
}

// A value cell: the cursor's colours, or the page's (a sunken edge on the large screens).
void DrawCell(QPainter& p, const OftLook& look, const QRect& r, const std::string& text, bool cursor) {
    if (cursor) {
        p.fillRect(r, look.cursorBack);
    } else {
        p.fillRect(r, look.valueBack);
        // Grey on top and left with white on bottom and right makes the cell look pressed in. The
        // cell under the cursor is filled flat without this edge.
        if (look.sunken) {
            p.setPen(QColor(128, 128, 128));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(Qt::white);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }
    // The right side is pulled in by 2 pixels so that right-aligned digits do not touch the cell's
    // edge.
    DrawText(p, r.adjusted(0, 0, -2, 0), text, cursor ? look.cursorText : look.value, Qt::AlignRight);
}

}  // namespace

void ApplyKeyInLook(CFanuc0iLineInputCtrl& line, int variant, const QFont& font) {
    // The light screens' blue, else dark.
    if (variant >= 3 && variant <= 5) line.SetColorsAndFont(kt::RGB(81, 180, 201), kt::RGB(0, 0, 0), &font);
    else line.SetColorsAndFont(kt::RGB(64, 64, 64), kt::RGB(255, 255, 255), &font);
}

// The values follow the field order of OftLook. For variant 3 and the dark screens valueBack
// equals back, so ordinary cells show no box and the cursor is the value's colours inverted.
// Variants 4 and 5 have lighter sunken cells and a yellow cursor.
OftLook OftLookFor(int variant) {
    const QColor light(192, 195, 203), dark(64, 64, 64);
    if (variant == 3) return {light, Qt::black, Qt::black, light, Qt::black, light, false};
    if (variant == 4 || variant == 5) return {light, Qt::black, Qt::black, QColor(213, 213, 213), QColor(255, 255, 0), Qt::black, true};
    return {dark, QColor(0, 155, 155), Qt::white, dark, Qt::white, dark, false};
}

// ---- tool offsets ------------------------------------------------------------------------------

CFanuc0iMOffsetPage::CFanuc0iMOffsetPage(CFanuc0iMPageOft& group) : QWidget(&group), m_group(group) {}

std::string CFanuc0iMOffsetPage::CellText(int row, int column) const {
    if (!State()) return {};
    // The number painted in front of the row is also the index into the column, with no shift by
    // one. The column picks one of the four value arrays.
    return fanuc0im::ValueText(OffsetColumn(State()->m_fanucMill.offsets, column)[size_t(m_cursor.NumberAt(row))]);
}

double CFanuc0iMOffsetPage::RelativePosition(int axis) const {
    // The position page's relative coordinates, as POS shows them.
    return m_group.Unit().PosPage().RelativeValue(axis);
}

std::string CFanuc0iMOffsetPage::RelativeText(int axis) const { return RelativePositionText(RelativePosition(axis)); }

void CFanuc0iMOffsetPage::SearchNumber(int n) {
    // Search returns false when it does not take the number, and then nothing needs repainting.
    if (m_cursor.Search(n)) update();
}

// Shared end of every accepted offset edit. Slot 0 of m_dataChanged stands for the offsets; the
// work coordinates set slot 1 and the settings slot 2. The entry has to be written before this
// call, since the offsets are saved here.
void CFanuc0iMOffsetPage::Changed() {
    MarkProgramModified();
    if (State()) {
        State()->m_fanucMill.offsets.changed = true;
        State()->m_dataChanged[0] = 1;
        State()->SaveFanucMillOffsets();
    }
    update();
}

void CFanuc0iMOffsetPage::InputValue(double value, bool add) {
    if (!State()) return;
    // A reference into the stored column, so both forms write in place: with 1.5 stored, an input
    // of 0.2 leaves 1.7 when adding and 0.2 otherwise.
    double& entry = OffsetColumn(State()->m_fanucMill.offsets, m_cursor.Column())[size_t(m_cursor.Number())];
    entry = add ? entry + value : value;
    Changed();
}

void CFanuc0iMOffsetPage::InputMeasured(const std::string& keyIn) {
    // InputMeasuredOffset writes the entry itself, from the typed text and the relative Z position
    // (axis 2). If it returns false, nothing is flagged or saved.
    if (!State() || !InputMeasuredOffset(State()->m_fanucMill.offsets, m_cursor, keyIn, RelativePosition(2))) return;
    Changed();
}

void CFanuc0iMOffsetPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const OftLook look = OftLookFor(m_group.Variant());
    p.fillRect(rect(), look.back);
    p.setFont(m_group.PageFont());
    const char* section = "CFanuc0iOffsetPage";
    DrawText(p, QRect(2, 0, 40, 14), Text(section, "NOT"), look.label);
    static constexpr int kX[4] = {45, 105, 165, 225};
    static constexpr const char* kHeads[4] = {"GH", "WH", "GD", "WD"};
    // Columns start 60 pixels apart and cells are 55 wide, which leaves a gap of 5.
    for (int c = 0; c < 4; ++c) DrawText(p, QRect(kX[c], 0, 55, 14), Text(section, kHeads[c]), look.label, Qt::AlignHCenter);
    char number[8];
    // Eight rows of 14 pixels from y 14 end at 126, exactly where the heading of the relative
    // position begins. More or taller rows would run into it.
    for (int r = 0; r < 8; ++r) {
        std::snprintf(number, sizeof number, "%03d", m_cursor.NumberAt(r));
        DrawText(p, QRect(7, 14 + 14 * r, 30, 14), number, look.label);
        for (int c = 0; c < 4; ++c)
            DrawCell(p, look, QRect(kX[c], 14 + 14 * r, 55, 13), CellText(r, c), r == m_cursor.Row() && c == m_cursor.Column());
    }
    DrawText(p, QRect(5, 126, 220, 14), Text(section, "COORDMT"), look.label);
    static constexpr int kAxisX[3] = {5, 100, 205};
    for (int a = 0; a < 3; ++a) {
        DrawText(p, QRect(kAxisX[a], 140, 10, 14), std::string(1, char('X' + a)), look.label);
        DrawText(p, QRect(kAxisX[a] + 8, 140, 70, 14), RelativeText(a), look.value, Qt::AlignRight);
    }
}

// ---- work coordinates --------------------------------------------------------------------------

CFanuc0iMWorkCoordPage::CFanuc0iMWorkCoordPage(CFanuc0iMPageOft& group) : QWidget(&group), m_group(group) {}

// SystemAt gives a negative number for a place on the page that holds no system. Such a row has no
// text, is not painted and takes no input.
bool CFanuc0iMWorkCoordPage::RowShown(int row) const { return CWorkCoordCursor::SystemAt(m_cursor.Page(), row) >= 0; }

std::string CFanuc0iMWorkCoordPage::ValueText(int row, int axis) const {
    const int system = CWorkCoordCursor::SystemAt(m_cursor.Page(), row);
    if (system < 0 || !State()) return {};
    // The namespace is needed here because the member function of the same name hides the
    // formatting function.
    return fanuc0im::ValueText(State()->GetMillWorkOffset(system, axis));
}

void CFanuc0iMWorkCoordPage::SearchNumber(const std::string& keyIn) {
    if (m_cursor.Search(keyIn)) update();
}

// Shared end of both kinds of coordinate edit, called after the new value is stored. Without a
// document there is no origin to select again, but the registers are still flagged and saved.
void CFanuc0iMWorkCoordPage::Changed() {
    CStateParams* state = State();
    if (!state) return;
    // The active system again, with the new values.
    if (CMachiningDocument* doc = CMachiningDocument::Current()) {
        doc->SelectWorkOrigin(state->GetModalState().zeroOffset);
        doc->SetProgramModified(1);
    }
    state->m_dataChanged[1] = 1;
    state->SaveRegisters();
    update();
}

void CFanuc0iMWorkCoordPage::InputValue(double value, bool add) {
    CStateParams* state = State();
    const int system = m_cursor.System();
    if (!state || system < 0) return;
    const int axis = m_cursor.Axis();
    // SetMillWorkOffset replaces the value, so for +INPUT the stored one is read and added first.
    state->SetMillWorkOffset(system, axis, add ? state->GetMillWorkOffset(system, axis) + value : value);
    Changed();
}

void CFanuc0iMWorkCoordPage::Measure(const std::string& keyIn) {
    Measurement m;
    // The text is checked before anything else, so a wrong one is reported even when the cursor is
    // on no system, and neither cursor nor offset changes.
    if (!ReadMeasurement(keyIn, m)) {
        const std::string text = Text("FILE", "MEASUREFORMAT");
        AddOutputWarning(text, 1, 0);
        kt::MessageBox(text);
        return;
    }
    CStateParams* state = State();
    const int system = m_cursor.System();
    if (!state || system < 0) return;
    // The typed letter decides the axis, not the cursor. Moving the cursor there puts the
    // highlight on the cell that is about to change.
    m_cursor.SetAxis(m.axis);
    // The result replaces the old offset. System 0's offset on the same axis enters the
    // calculation and is read before the write, so when system 0 itself is measured it is the old
    // value.
    state->SetMillWorkOffset(system, m.axis, MeasuredWorkOffset(system, DocumentPosition(m.axis), m.value, DocumentBase(m.axis),
                                                                state->GetMillWorkOffset(0, m.axis)));
    Changed();
}

void CFanuc0iMWorkCoordPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const OftLook look = OftLookFor(m_group.Variant());
    p.fillRect(rect(), look.back);
    p.setFont(m_group.PageFont());
    const char* section = "Fanuc0iWorkCoordPage";
    for (int half = 0; half < 2; ++half) {
        const int x = 150 * half;
        DrawText(p, QRect(x + 4, 0, 50, 14), Text(section, "NUM"), look.label);
        DrawText(p, QRect(x + 60, 0, 85, 14), Text(section, "DATA"), look.label, Qt::AlignHCenter);
    }
    for (int row = 0; row < 4; ++row) {
        if (!RowShown(row)) continue;
        // Rows 0 and 1 stand in the left half, 2 and 3 in the right, even rows above odd ones: row
        // 3 goes to x 150, y 80.
        const int x = row >= 2 ? 150 : 0, y = row % 2 == 0 ? 16 : 80;
        DrawText(p, QRect(x + 4, y, 50, 14), CWorkCoordCursor::NumberText(m_cursor.Page(), row), look.label);
        DrawText(p, QRect(x + 4, y + 16, 50, 14), CWorkCoordCursor::NameText(m_cursor.Page(), row), look.label);
        for (int a = 0; a < 3; ++a) {
            DrawText(p, QRect(x + 56, y + 16 * a, 10, 14), std::string(1, char('X' + a)), look.label);
            DrawCell(p, look, QRect(x + 68, y + 16 * a, 76, 14), ValueText(row, a), row == m_cursor.Row() && a == m_cursor.Axis());
        }
    }
}

// ---- settings ----------------------------------------------------------------------------------

namespace {
// Both tables are indexed by the row of the first settings page and must keep its order and its
// nine entries.
constexpr const char* kSettingRanges[9] = {"(0:DISABLE 1:ENABLE)", "(0:OFF 1:ON)",       "(0:EIA 1:ISO)",
                                           "(0:MM 1:INCH)",        "(0-3:CHANNEL NO.)",  "(0:OFF 1:ON)",
                                           "(0:NO CNV 1:F10/11)",  "(PROGRAM NO.)",      "(SEQUENCE NO.)"};
constexpr int kLargeWidths[9] = {10, 10, 10, 10, 20, 10, 10, 30, 30};
}  // namespace

CFanuc0iMSettingPage::CFanuc0iMSettingPage(CFanuc0iMPageOft& group) : QWidget(&group), m_group(group) {}

std::string CFanuc0iMSettingPage::NameText(int row) const {
    // Page 1 holds the three mirror rows, and the row number is the axis: row 0 gives "MIRROR
    // IMAGE X". Rows past 2 are empty.
    if (m_cursor.Page() == 1) return row < 3 ? std::string("MIRROR IMAGE ") + char('X' + row) : std::string();
    // This row has a fixed text, so its slot in the key table below is never looked up.
    if (row == 2) return "PUNCH CODE";
    static constexpr const char* kKeys[9] = {"TITLE0", "TITLE1", "", "TITLE3", "TITLE4", "TITLE5", "TITLE6", "TITLE7", "TITLE8"};
    return row >= 0 && row < 9 ? Text("Fanuc0iSettingPage", kKeys[row]) : std::string();
}

std::string CFanuc0iMSettingPage::ValueText(int row) const {
    // Mirror rows show the live panel switches, while the rows of page 0 come from the stored
    // settings.
    if (m_cursor.Page() == 1) return row < 3 ? (g_FanucPanelSwitches.mirror[row].load() ? "1" : "0") : std::string();
    return row >= 0 && row < 9 && State() ? std::to_string(State()->m_fanucMill.settings[size_t(row)]) : std::string();
}

std::string CFanuc0iMSettingPage::RangeText(int row) const {
    if (m_cursor.Page() == 1) return row < 3 ? "(0:OFF 1:ON)" : "";
    return row >= 0 && row < 9 ? kSettingRanges[row] : "";
}

// Works on copies of the mirror switches and their positions: InputSetting decides what the text
// does, then the copies are written back whether or not they changed. The flags in its result are
// handled independently, so one input can set several of them.
void CFanuc0iMSettingPage::InputValue(const std::string& keyIn) {
    CStateParams* state = State();
    if (!state) return;
    int mirror[3], before[3];
    double at[3];
    for (int a = 0; a < 3; ++a) {
        // The second copy stays as it was, to tell afterwards whether a mirror was really
        // switched.
        before[a] = mirror[a] = g_FanucPanelSwitches.mirror[a].load();
        at[a] = g_FanucPanelSwitches.mirrorAt[a].load();
    }
    const int axis = m_cursor.Row();
    // The row serves as the axis for the mirror rows. Rows from 3 on have no axis and pass 0.
    const double machine = axis >= 0 && axis < 3 ? DocumentPosition(axis) : 0.0;
    const SettingInput r = InputSetting(m_cursor, keyIn, g_OperatingMode.load(), state->m_emergencyStop.load() != 0,
                                        state->m_fanucMill.settings, mirror, at, machine);
    for (int a = 0; a < 3; ++a) {
        // The position is stored before its switch, so code that sees the switch on finds the
        // position already in place.
        g_FanucPanelSwitches.mirrorAt[a] = at[a];
        g_FanucPanelSwitches.mirror[a] = mirror[a];
    }
    // The Y mirror is also kept with the milling data in the state, so both copies must be updated
    // together.
    state->m_fanucMill.mirrorY = mirror[1];
    state->m_fanucMill.mirrorPositionY = at[1];
    if (r.changed) state->m_dataChanged[2] = 1;
    if (r.redraw) {
        // A mirror switched changes the next run's points.
        if (mirror[0] != before[0] || mirror[1] != before[1] || mirror[2] != before[2]) {
            MarkProgramModified();
            // The switches outlive the program in the register file.
            state->SaveRegisters();
        }
        // A redraw is requested even if no mirror changed; only the modified mark and the saving
        // depend on that.
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RequestViewFrame();
    }
    if (r.alarm100) {
        // Comes after the write-back, so the alarm page opens with the new settings already in
        // force.
        m_group.Unit().PostAlarm(100, -1);
        m_group.Unit().ShowAlarmPage(1, -1);
    }
    update();
}

void CFanuc0iMSettingPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int variant = m_group.Variant();
    const OftLook look = OftLookFor(variant);
    p.fillRect(rect(), look.back);
    p.setFont(m_group.PageFont());
    const int rows = CSettingCursor::RowsOf(m_cursor.Page());
    for (int row = 0; row < rows; ++row) {
        const int y = 10 + 16 * row;
        DrawText(p, QRect(4, y, 112, 14), NameText(row), look.label);
        DrawText(p, QRect(110, y, 8, 14), "=", look.label);
        // On the large screens the cell follows the setting's length: 10 gives 16 pixels, 30 gives
        // 36. The widest cell thus ends at 156, where the range text starts. Other cells are 30
        // wide.
        const int width = (variant == 4 || variant == 5) && m_cursor.Page() == 0 ? kLargeWidths[row] + 6 : 30;
        DrawCell(p, look, QRect(120, y, width, 14), ValueText(row), row == m_cursor.Row());
        DrawText(p, QRect(156, y, 144, 14), RangeText(row), look.label);
    }
}

// ---- the group ---------------------------------------------------------------------------------

CFanuc0iMPageOft::CFanuc0iMPageOft(CFanuc0iMCRT& unit, QWidget* parent)
    : QWidget(parent),
      m_unit(unit),
      m_keys(true),
      m_offsets(new CFanuc0iMOffsetPage(*this)),
      m_work(new CFanuc0iMWorkCoordPage(*this)),
      m_setting(new CFanuc0iMSettingPage(*this)),
      m_param(new CFanuc0iOffsetParaPage(this)),
      m_keyIn(new CFanuc0iLineInputCtrl(parent)) {
    // Mouse clicks pass through the group and the key-in line to the widget behind them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyIn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyIn->hide();
    for (QWidget* page : std::initializer_list<QWidget*>{m_offsets, m_work, m_setting, m_param}) page->hide();
}

void CFanuc0iMPageOft::Layout(const QRect& pages, const QRect& keyIn) {
    setGeometry(pages);
    // The four pages are children of the group and fill it, hence the origin 0, 0. The key-in line
    // belongs to the parent and uses the parent's coordinates.
    for (QWidget* page : std::initializer_list<QWidget*>{m_offsets, m_work, m_setting, m_param}) page->setGeometry(0, 0, pages.width(), pages.height());
    m_keyIn->SetWindowPos(keyIn.x(), keyIn.y(), keyIn.width(), keyIn.height());
}

void CFanuc0iMPageOft::SetVariant(int variant) {
    m_variant = variant;
    ApplyKeyInLook(*m_keyIn, variant, m_font);
    update();
}

void CFanuc0iMPageOft::SetPageFont(const QFont& font) {
    m_font = font;
    // The font is stored first because SetVariant hands it to the key-in line along with the
    // colours. The three pages read variant and font from the group when they paint.
    SetVariant(m_variant);
}

void CFanuc0iMPageOft::Refresh(bool shown) {
    setVisible(shown);
    m_keyIn->setVisible(shown);
    // The sub-page is chosen even while the group is hidden. Qt shows a child only when its parent
    // is visible, so the right page is ready when the group appears.
    m_work->setVisible(m_keys.Sub() == kOftWcd);
    m_offsets->setVisible(m_keys.Sub() == kOftOfs);
    m_setting->setVisible(m_keys.Sub() == kOftSetting);
    m_param->setVisible(m_keys.Sub() == kOftParam);
    if (!shown) return;
    const int highlight = m_keys.Highlight();
    // A negative value means that no soft key is to be highlighted, and the current highlight
    // stays.
    if (highlight >= 0) m_unit.HighlightSoftKey(highlight);
    UpdateSoftKeys();
    UpdateTitle();
    for (QWidget* page : std::initializer_list<QWidget*>{m_offsets, m_work, m_setting}) page->update();
    m_keyIn->update();
}

void CFanuc0iMPageOft::UpdateSoftKeys() {
    const auto captions = m_keys.Captions();
    for (int n = 1; n <= 5; ++n) {
        const OftCaption& c = captions[size_t(n - 1)];
        // An entry marked keep leaves the caption on the screen as it is. Otherwise the text is
        // the literal part followed by the translated one, if there is a key.
        if (!c.keep) m_unit.SetCaptionText(n, std::string(c.literal) + (c.key ? Text("Fanuc0iPageOft", c.key) : std::string()));
    }
}

void CFanuc0iMPageOft::UpdateTitle() {
    const OftCaption title = m_keys.Title();
    if (!title.keep) m_unit.SetTitleText(std::string(title.literal) + (title.key ? Text("Fanuc0iPageOft", title.key) : std::string()));
}

void CFanuc0iMPageOft::TypeChar(char c) {
    m_keyIn->AppendChar(c);
    // Tells the key state that typing has begun, since its soft keys and results can depend on it.
    m_keys.OnType();
}

void CFanuc0iMPageOft::OnSoftKey(int n) { Do(m_keys.OnSoftKey(n)); }

void CFanuc0iMPageOft::OnPadKey(int key) {
    using namespace fanuc0i;
    if (m_keys.Sub() == kOftSetting && (key == kKeyPageUp || key == kKeyPageDown || key == kKeyUp || key == kKeyDown)) {
        SettingKey(key);
        return;
    }
    // INPUT and CAN act on the shared key-in line, so on the parameter page too they take the
    // common way through m_keys and Do.
    if (m_keys.Sub() == kOftParam && key != kKeyInput && key != kKeyCan) {
        ParamKey(key);
        return;
    }
    Do(m_keys.OnPadKey(key));
}

void CFanuc0iMPageOft::SettingKey(int key) {
    using namespace fanuc0i;
    CSettingCursor& c = m_setting->Cursor();
    switch (key) {
    case kKeyPageUp: c.PageUp(); break;
    case kKeyPageDown: c.PageDown(); break;
    case kKeyUp: c.Up(); break;
    default: c.Down(); break;
    }
    // A new page starts on its first row; past either end the offset parameter page follows.
    if (key == kKeyPageUp || key == kKeyPageDown) c.SetRow(0);
    if (c.Leave()) {
        // Only the key state changes here; the widgets are swapped when Refresh next reads Sub().
        // The title is written directly because it comes from the parameter page.
        m_keys.SetSub(kOftParam);
        m_param->SetEntered(true);
        m_unit.SetTitleText(m_param->TitleText());
    }
    m_setting->update();
}

void CFanuc0iMPageOft::ParamKey(int key) {
    const bool leave = m_param->OnKey(key);
    // The key may have changed what the page shows, so its title is renewed first. If the key
    // leaves the page, UpdateTitle replaces it below.
    m_unit.SetTitleText(m_param->TitleText());
    if (!leave) return;
    m_keys.SetSub(kOftSetting);
    const SettingPlace place = SettingPlaceAfterParamPage(key);
    // A negative row leaves the setting cursor where it was.
    if (place.row >= 0) m_setting->Cursor().Place(place.page, place.row);
    UpdateTitle();
    m_setting->update();
}

// Carries out one key result. The key-in text is read at the start and cleared only at the end, so
// every operation sees what was typed.
void CFanuc0iMPageOft::Do(const OftKeyResult& r) {
    const int sub = m_keys.Sub();
    const std::string keyIn = m_keyIn->Text();
    double number = 0.0;
    int integer = 0;
    switch (r.op) {
    case OftOp::kSearch:
        // Work coordinates search by the raw text, the tool offsets by a whole number. Text that
        // is no integer searches nothing.
        if (sub == kOftWcd) m_work->SearchNumber(keyIn);
        else if (m_keyIn->GetInteger(integer)) m_offsets->SearchNumber(integer);
        break;
    case OftOp::kMeasure: m_work->Measure(keyIn); break;
    case OftOp::kCInput: m_offsets->InputMeasured(keyIn); break;
    case OftOp::kAddInput:
    case OftOp::kInput: {
        const bool add = r.op == OftOp::kAddInput;
        // The order matters: settings and parameters take the raw text and must come before the
        // number test. For the other two pages a text that is no number ends the input without a
        // change.
        if (sub == kOftSetting) m_setting->InputValue(keyIn);
        else if (sub == kOftParam) m_param->OnInput(keyIn);
        else if (!m_keyIn->GetDouble(number)) break;
        else if (sub == kOftWcd) m_work->InputValue(number, add);
        else if (sub == kOftOfs) m_offsets->InputValue(number, add);
        break;
    }
    case OftOp::kBackspace: m_keyIn->Backspace(); break;
    case OftOp::kPageUp:
    case OftOp::kPageDown:
    case OftOp::kLeft:
    case OftOp::kRight:
    case OftOp::kUp:
    case OftOp::kDown: {
        // Only these two pages move here; on the setting and parameter pages OnPadKey has already
        // sent these keys elsewhere.
        if (sub == kOftOfs) Move(m_offsets->Cursor(), r.op), m_offsets->update();
        else if (sub == kOftWcd) Move(m_work->Cursor(), r.op), m_work->update();
        break;
    }
    case OftOp::kShowSetting: m_setting->update(); break;
    case OftOp::kShowParam:
        m_param->SetEntered(true);
        m_unit.SetTitleText(m_param->TitleText());
        break;
    default: break;
    }
    // Runs after a rejected input as well, since the key state alone decides whether the line is
    // cleared.
    if (r.clear) m_keyIn->Clear();
}
