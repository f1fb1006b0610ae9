/*
 * Builds and drives the position view and the three sub-screens that can take its place: program
 * control, block search and hand wheel choice. CreateControls makes the widgets once and hidden,
 * LayoutControls places them, and ShowPage then decides what is visible from m_nSubScreen, the
 * operating mode and the window's area. The key handlers change a few state members (sub-screen,
 * search state, coordinate system, second soft-key row) and then redraw, mostly through Changed.
 * The Update methods pull their values from the global state and the window and write them into
 * fields found by id.
 */
#include "controllers/sinumerik802s/pages/SIEMENS802SMachinePage.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"
#include "controllers/sinumerik802s/dialogs/gui/C802SBlkPrgWnd.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "machining/run/ProgramRun.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QPalette>

#include <cmath>

namespace {

using namespace screen_colours;
constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);

// Stands for the window's m_fontA to m_fontD. Those belong to a window object, so the constant
// table below can't point at them; CreateControls translates the letter.
enum class Font { A, B, C, D };

// The value fields of the main view: id, background, font, place and the template text it keeps.
struct FieldSpec {
    // Serves as control id, as key in m_fields and as the number in the object name, so it must be
    // unique in the table.
    int id;
    kt::COLORREF bk;
    Font font;
    int x, y, w, h;
    // Written once at creation. Row labels such as +X keep it, while fields such as 7004 are
    // overwritten by the Update methods.
    const char* text;
};
// The four rows of the position block start at y 149 and are 18 high, so the next ones lie at 167,
// 185 and 203. Label, position and distance columns start at x 110, 160 and 235. The ids don't run
// in row order (7008, 7010, 7013, 7015), so code that goes by row takes them from the arrays below
// instead of counting up.
constexpr FieldSpec kFields[] = {
    {7001, kGrey, Font::A, 110, 133, 50, 16, ""},
    {7002, kGrey, Font::A, 160, 133, 80, 16, ""},
    {7003, kGrey, Font::A, 240, 133, 70, 16, ""},
    {7004, kGrey, Font::A, 311, 133, 99, 16, "F: mm/min"},
    {7005, kWhite, Font::B, 110, 149, 50, 18, "+X"},
    {7006, kWhite, Font::B, 110, 167, 50, 18, "+Y"},
    {7007, kWhite, Font::B, 110, 185, 50, 18, "+Z"},
    {7012, kWhite, Font::B, 110, 203, 50, 18, "+SP"},
    {7008, kWhite, Font::B, 160, 149, 75, 18, ""},
    {7010, kWhite, Font::B, 160, 167, 75, 18, ""},
    {7013, kWhite, Font::B, 160, 185, 75, 18, ""},
    {7015, kWhite, Font::B, 160, 203, 75, 18, ""},
    {7009, kWhite, Font::B, 235, 149, 75, 18, ""},
    {7011, kWhite, Font::B, 235, 167, 75, 18, ""},
    {7014, kWhite, Font::B, 235, 185, 75, 18, ""},
    {7016, kWhite, Font::B, 235, 203, 75, 18, ""},
    {7019, kWhite, Font::A, 311, 149, 99, 15, ""},
    {7021, kWhite, Font::A, 311, 164, 99, 15, ""},
    {7020, kWhite, Font::A, 311, 179, 99, 15, ""},
    {7022, kWhite, Font::A, 311, 194, 99, 15, ""},
    {7023, kWhite, Font::C, 311, 209, 99, 12, ""},
    {7028, kWhite, Font::A, 110, 222, 50, 16, " S"},
    {7029, kWhite, Font::D, 135, 226, 25, 12, ""},
    {7017, kWhite, Font::A, 160, 222, 75, 16, ""},
    {7018, kWhite, Font::A, 235, 222, 75, 16, ""},
    {7024, kWhite, Font::A, 311, 222, 25, 16, "T:"},
    {7025, kWhite, Font::A, 360, 222, 25, 16, "D:"},
    {7026, kWhite, Font::A, 335, 222, 25, 16, ""},
    {7027, kWhite, Font::A, 385, 222, 25, 16, ""},
};

// Position fields X, Y, Z, spindle and their distance-to-go fields, by row.
constexpr int kPositionIds[4] = {7008, 7010, 7013, 7015};
constexpr int kDistanceIds[4] = {7009, 7011, 7014, 7016};
// Repeats the y values of the position rows in kFields. The marks and PlacePositionFields use this
// copy, so both places must change together.
constexpr int kRowY[4] = {149, 167, 185, 203};

// Can be null, so callers test the result before they read from it.
CStateParams* State() { return g_pStateParams; }

std::string Text(const char* key, const char* section = "802CDLG") { return CSIEMENS802SCRTDlg::Text(key, section); }

// Pads to nine characters, so 12.5 becomes three spaces and 12.500. A longer number widens the
// text and isn't cut.
std::string Format3(double v) { return kt::FormatText("%9.3f", {v}); }

// The actual path feed as the run plays it: nothing while the program test runs, the dry-run feed
// during a dry run, else F x override.
double EffectiveFeed(const CStateParams& state) {
    // The program test is asked first and wins when both options are set: the result is then 0,
    // whatever the dry-run feed is.
    if (state.m_programOptions[CStateParams::OPT_PRT].load()) return 0.0;
    if (state.m_programOptions[CStateParams::OPT_DRY].load()) return double(g_DryRunFeed.load());
    return double(state.GetActualFeed(1));
}

// The feed column's heading: the actual feed is always per minute, in the unit of the positions.
std::string FeedUnitText(const CStateParams& state) { return state.m_unitSystem == 1 ? "F: inch/min" : "F: mm/min"; }

}  // namespace

CSIEMENS802SMachinePage::CSIEMENS802SMachinePage(CSIEMENS802SCRTDlg& window) : m_window(window) {
    // Loaded here because CreateControls puts the picture on the marks and LayoutControls takes
    // their size from it.
    m_notReferencedPicture = kt::LoadBitmapResource(sinumerik::kNotReferencedPicture);
    m_referencedPicture = kt::LoadBitmapResource(sinumerik::kReferencedPicture);
}

// The fields are children of the window and go with it.
CSIEMENS802SMachinePage::~CSIEMENS802SMachinePage() = default;

// A filled m_fields means the controls exist, so a second call returns without making duplicates.
// The widgets start hidden; ShowPage brings up those the current state needs.
void CSIEMENS802SMachinePage::CreateControls() {
    if (!m_fields.empty()) return;
    auto font = [this](Font f) -> const QFont* {
        switch (f) {
        case Font::A: return &m_window.m_fontA;
        case Font::B: return &m_window.m_fontB;
        case Font::C: return &m_window.m_fontC;
        case Font::D: return &m_window.m_fontD;
        }
        return nullptr;
    };
    // Makes one hidden text field as a child of the window, which then owns it. Mouse events pass
    // through it to what lies beneath.
    auto cell = [this](int id, kt::COLORREF bk, kt::COLORREF text, const QFont* f) {
        auto* c = new CColorStaticST(&m_window);
        c->setObjectName(QStringLiteral("ma%1").arg(id));
        c->SetDlgCtrlID(id);
        c->SetColorsAndFont(bk, text, f);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->hide();
        return c;
    };
    // The marks get the ids 7030 to 7033 for X, Y, Z and spindle, and start with the picture for
    // an axis that isn't referenced.
    for (int row = 0; row < 4; ++row) {
        auto* mark = new QLabel(&m_window);
        mark->setObjectName(QStringLiteral("ma%1").arg(7030 + row));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The marks sit in the white rows between label and value.
        mark->setAutoFillBackground(true);
        QPalette palette = mark->palette();
        palette.setColor(QPalette::Window, Qt::white);
        mark->setPalette(palette);
        mark->setAlignment(Qt::AlignCenter);
        mark->setPixmap(m_notReferencedPicture);
        mark->hide();
        m_marks[size_t(row)] = mark;
    }
    for (const FieldSpec& spec : kFields) {
        CColorStaticST* field = cell(spec.id, spec.bk, kBlack, font(spec.font));
        field->SetText(spec.text);
        // Picks the number columns: font B from x 160 on. The labels at x 110 share the font but
        // stay left-aligned. Right alignment keeps the decimal points of a column under each
        // other.
        if (spec.font == Font::B && spec.x >= 160) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_fields[spec.id] = field;
    }
    // UpdatePositions writes the X, Y and Z rows but not the spindle's, so the angle is filled in
    // here. It has to come after the loop, since a field that isn't in m_fields yet would be
    // skipped silently.
    ShowSpindleAngle(m_window.m_dSpindleAngle);
    // Each mark stands over the widened value field behind it.
    for (QLabel* mark : m_marks) mark->raise();
    m_block = new C802SBlkPrgWnd(&m_window);
    m_block->setObjectName(QStringLiteral("ma%1").arg(kBlockDisplayId));
    m_block->SetDlgCtrlID(kBlockDisplayId);
    m_block->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_block->hide();
    m_mda = new CSIEMENS802SEdit(&m_window);
    m_mda->setObjectName(QStringLiteral("ma%1").arg(kMdaInputId));
    m_mda->SetDlgCtrlID(kMdaInputId);
    m_mda->SetColorsAndFont(kWhite, kBlack, &m_window.m_fontA);
    m_mda->hide();

    // The block-search sub-screen.
    m_searchTitle = cell(1650, kGrey, kBlack, &m_window.m_fontA);
    // Made before the key label, frame and entry field, because Qt stacks later siblings on top.
    // The view reaches down to y 277 and would otherwise cover the entry strip that starts at y
    // 213.
    m_programView = new CSIEMENS802SPrgRichEdit(&m_window);
    m_programView->setObjectName(QStringLiteral("ma1651"));
    m_programView->SetColorsAndFont(kWhite, kBlue, &m_window.m_fontA);
    m_programView->m_bCurrentBlock = 1;
    m_programView->hide();
    m_searchKeyLabel = cell(1652, kGrey, kBlue, &m_window.m_fontA);
    // A blank white area without a font, since it carries no text. It must be made before the
    // character label and the input, which lie inside it.
    m_searchFrame = cell(1655, kWhite, kBlack, nullptr);
    m_searchCharLabel = cell(1653, kWhite, kBlue, &m_window.m_fontA);
    m_searchInput = new CSIEMENS802SEdit(&m_window);
    m_searchInput->setObjectName(QStringLiteral("ma1654"));
    m_searchInput->SetColorsAndFont(kGrey, kBlue, &m_window.m_fontA);
    m_searchInput->hide();
}

// Places the controls and then hides them, whatever was showing before. The page stays blank until
// the next ShowPage.
void CSIEMENS802SMachinePage::LayoutControls() {
    if (m_fields.empty()) return;
    for (const FieldSpec& spec : kFields) m_fields[spec.id]->setGeometry(spec.x, spec.y, spec.w, spec.h);
    for (int row = 0; row < 4; ++row) {
        QLabel* mark = m_marks[size_t(row)];
        // Without a picture the size would be empty and the mark would vanish, so 22 x 18 stands
        // in, the height of one row.
        const QSize size = m_notReferencedPicture.isNull() ? QSize(22, 18) : m_notReferencedPicture.size();
        mark->setGeometry(160, kRowY[row], size.width(), size.height());
    }
    // The block display and the MDA input share one rectangle; ShowMainView shows one of them at a
    // time.
    m_block->SetWindowPosSize(110, 240, 300, 38);
    m_mda->SetWindowPosSize(110, 240, 300, 38);
    m_searchTitle->setGeometry(110, 133, 300, 16);
    // Runs from y 149 to 277. While a search text is entered, the strip from y 213 down covers its
    // lower 64 pixels.
    m_programView->SetWindowPosSize(110, 149, 300, 128);
    m_searchKeyLabel->setGeometry(110, 213, 300, 16);
    m_searchFrame->setGeometry(110, 229, 300, 48);
    m_searchCharLabel->setGeometry(160, 233, 50, 16);
    m_searchInput->SetWindowPosSize(260, 233, 50, 16);
    for (auto& [id, field] : m_fields) field->hide();
    for (QLabel* mark : m_marks) mark->hide();
    m_block->hide();
    m_mda->hide();
    ShowSearchControls(false);
}

void CSIEMENS802SMachinePage::SetActive(int active) {
    m_nActive = active;
    ShowPage();
}

// Uses find and not the index operator, which would add a null entry for an unknown id that the
// loops over m_fields would then trip over. An unknown id gives nullptr, and SetFieldText ignores
// it.
CColorStaticST* CSIEMENS802SMachinePage::Field(int id) const {
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

void CSIEMENS802SMachinePage::SetFieldText(int id, const std::string& text) {
    if (CColorStaticST* field = Field(id)) field->SetText(text);
}

// The menu area counts as well as the machine area, so the position view also stands behind the
// menu.
bool CSIEMENS802SMachinePage::Visible() const {
    return m_nActive && State() && State()->IsPowerOn() && (m_window.m_nArea == kMenu || m_window.m_nArea == kMachine) &&
           m_window.m_bScreenShown;
}

// g_SinumerikJogMode counts in operating mode 0 alone. A value of 2 left there has no effect in
// the other modes.
bool CSIEMENS802SMachinePage::ReferenceView() const { return g_OperatingMode == 0 && g_SinumerikJogMode == 2; }

// ---- showing ---------------------------------------------------------------------------------

void CSIEMENS802SMachinePage::ShowPage() {
    // Brings the screen in line with the state members and may be called at any time; before
    // CreateControls it does nothing.
    if (m_fields.empty()) return;
    SetFieldText(7019, Text("LABELACT") + ":");
    SetFieldText(7020, Text("LABELPRG") + ":");
    // The hand wheel and program control windows are the panel's own and don't follow m_fields, so
    // they are taken down separately. m_nSubScreen stays, and the page returns to the same
    // sub-screen unless that is reset meanwhile.
    if (!Visible()) {
        m_window.ShowOrHideWindow(C802SWheelSelDlg::kTemplateId, 0);
        ShowMainView(false, false);
        m_window.ShowOrHideWindow(C802SProCtrlDlg::kTemplateId, 0);
        ShowSearchControls(false);
        return;
    }
    m_window.ShowOrHideWindow(C802SWheelSelDlg::kTemplateId, m_nSubScreen == kHandWheel);
    ShowMainView(m_nSubScreen == kMainView, ReferenceView());
    m_window.ShowOrHideWindow(C802SProCtrlDlg::kTemplateId, m_nSubScreen == kProgramControl);
    ShowSearchControls(m_nSubScreen == kBlockSearch);
    UpdatePositions();
    UpdateBlockDisplay();
    UpdateFeedSpindle();
}

// In the normal view a position field spans x 160 to 235. In the reference view it spans 175 to
// 310: it makes room for the mark on the left and takes over the distance column, which is hidden
// then.
void CSIEMENS802SMachinePage::PlacePositionFields(bool referenceView) {
    for (int row = 0; row < 4; ++row)
        if (CColorStaticST* field = Field(kPositionIds[row]))
            field->setGeometry(referenceView ? 175 : 160, kRowY[row], referenceView ? 135 : 75, 18);
}

void CSIEMENS802SMachinePage::ShowMainView(bool show, bool referenceView) {
    if (!show) {
        for (auto& [id, field] : m_fields) CSinumerikPanelCore::ShowIfChanged(field, 0);
        for (QLabel* mark : m_marks) CSinumerikPanelCore::ShowIfChanged(mark, 0);
        CSinumerikPanelCore::ShowIfChanged(m_block, 0);
        CSinumerikPanelCore::ShowIfChanged(m_mda, 0);
        return;
    }
    // All fields are switched on first and the distance fields taken out afterwards for the
    // reference view. In the other order the loop would bring them back.
    for (auto& [id, field] : m_fields) CSinumerikPanelCore::ShowIfChanged(field, 1);
    for (int id : kDistanceIds) CSinumerikPanelCore::ShowIfChanged(Field(id), !referenceView);
    for (QLabel* mark : m_marks) CSinumerikPanelCore::ShowIfChanged(mark, referenceView);
    // The input line needs both operating mode 3 and the machine area. In mode 3 with the menu
    // area the block display stands there instead.
    const bool mda = !referenceView && g_OperatingMode == 3 && m_window.m_nArea == kMachine;
    CSinumerikPanelCore::ShowIfChanged(m_block, !mda);
    CSinumerikPanelCore::ShowIfChanged(m_mda, mda);
    if (referenceView) {
        SetFieldText(7001, "");
        SetFieldText(7002, Text("TIPREFERENCEPOINT", "802DDLG"));
        SetFieldText(7003, "mm");
    } else {
        // The heading names the system now shown, unlike the F4 caption in UpdateSoftKeys, which
        // names the other one.
        SetFieldText(7001, Text(m_nCoordinate ? "ITEMWCS" : "ITEMMCS"));
        SetFieldText(7002, Text("LABELACT"));
        SetFieldText(7003, Text("LABELREPOS"));
    }
    PlacePositionFields(referenceView);
}

void CSIEMENS802SMachinePage::ShowSearchControls(bool show) {
    // The title stands for the whole group: CreateControls makes the search controls together, so
    // a null title means none exist.
    if (!m_searchTitle) return;
    CSinumerikPanelCore::ShowIfChanged(m_searchTitle, show);
    // Has to be read before the next call, which may show the view. The extra repaint then happens
    // only when the view really comes up from hidden.
    const bool wasHidden = m_programView->isHidden();
    CSinumerikPanelCore::ShowIfChanged(m_programView, show);
    if (show && wasHidden) m_programView->update();
    // The strip for typing a search text belongs to search state 1; in state 0 the program view is
    // seen in full.
    const bool entry = show && m_nSearchState == 1;
    for (QWidget* w : {static_cast<QWidget*>(m_searchKeyLabel), static_cast<QWidget*>(m_searchFrame),
                       static_cast<QWidget*>(m_searchCharLabel), static_cast<QWidget*>(m_searchInput)})
        CSinumerikPanelCore::ShowIfChanged(w, entry);
}

void CSIEMENS802SMachinePage::UpdatePositions() {
    if (m_fields.empty() || !State()) return;
    const CStateParams& state = *State();
    std::array<double, 3> length{};
    const int tool = state.m_currentTool.load();
    const int edge = state.m_currentEdge.load();
    // Edges 1-9 exist; without an active edge no lengths apply.
    if (edge >= 1 && edge <= 9) {
        // The getters need a place for their message, but it isn't used here. A length whose
        // lookup fails stays 0, so the position is shown without it.
        std::string message;
        double v = 0.0;
        if (state.GetToolLength1(tool, edge, v, message)) length[0] = v;
        v = 0.0;
        if (state.GetToolLength2(tool, edge, v, message)) length[1] = v;
        v = 0.0;
        if (state.GetToolLength3(tool, edge, v, message)) length[2] = v;
    }
    std::array<double, 3> shown{};
    // System 0 takes the position as the window gives it; the tool lengths read above are used
    // only in the other branch.
    if (m_nCoordinate == 0) {
        m_window.GetRelativeMachinePosition(shown.data());
    } else {
        // The lengths apply in reverse axis order: length 1 on Z, length 2 on Y, length 3 on X.
        // With a work position of Z 150 and a length 1 of 40, the Z row shows 110.000.
        const auto& work = m_window.m_vecWorkPos;
        shown = {work[0] - length[2], work[1] - length[1], work[2] - length[0]};
    }
    for (int axis = 0; axis < 3; ++axis) {
        SetFieldText(kPositionIds[axis], Format3(shown[size_t(axis)]));
        // The distance is the difference of two work positions, so tool lengths and the choice of
        // coordinate system don't affect it: 100 against 97.5 gives 2.500.
        SetFieldText(kDistanceIds[axis], Format3(m_window.m_vecWorkPos2[size_t(axis)] - m_window.m_vecWorkPos[size_t(axis)]));
    }
    // No distance is computed for the spindle row, so its field holds a constant.
    SetFieldText(7016, "0.000");
}

void CSIEMENS802SMachinePage::UpdateFeedSpindle() {
    if (m_fields.empty() || !State()) return;
    const CStateParams& state = *State();
    const double s = double(state.m_programmedSpeed.load());
    SetFieldText(7018, Format3(s));
    // The spindle override is a percentage, so 1200 at 80 gives 960. The feed override further
    // down is a factor and is multiplied by 100 for display. Don't mix the two scales.
    const double actual = g_SpindleState != 0 ? s * state.m_spindleOverride.load() / 100.0 : 0.0;
    SetFieldText(7017, g_SpindleState != 0 ? Format3(actual) : "0.000");
    SetFieldText(7029, kt::FormatText("%d%%", {state.m_spindleOverride.load()}));
    SetFieldText(7004, FeedUnitText(state));
    // 7022 shows the feed as programmed and 7021 the feed in effect. During a program test the
    // first keeps its value while the second reads 0.000.
    SetFieldText(7022, Format3(double(state.m_programmedFeed.load())));
    SetFieldText(7021, Format3(EffectiveFeed(state)));
    // Truncated, as the override keys step in hundredths: 0.995 shows 99.
    SetFieldText(7023, kt::FormatText("%d%%    ", {int(state.m_feedOverride.load() * 100.0)}));
    SetFieldText(7026, kt::FormatText("%3d", {int(state.m_currentTool.load())}));
    const int edge = state.m_currentEdge.load();
    // Edges 0 to 9 are shown as they are; a number outside that range appears as 0.
    SetFieldText(7027, edge >= 0 && edge <= 9 ? kt::FormatText("%3d", {edge}) : "0");
}

void CSIEMENS802SMachinePage::UpdateBlockDisplay() {
    // In operating mode 3 the display is left alone and keeps the line it had.
    if (!m_block || g_OperatingMode == 3) return;
    m_block->SetCurrentLine(m_window.m_nProgramLine);
    m_block->Refresh();
}

// Repaints the position and distance fields with the text they already hold; no value is worked
// out again.
void CSIEMENS802SMachinePage::InvalidatePositions() {
    for (int row = 0; row < 4; ++row)
        for (int id : {kPositionIds[row], kDistanceIds[row]})
            if (CColorStaticST* field = Field(id)) field->update();
}

// Accepts axes 0 to 2, so the spindle's mark can't be changed through it. Before CreateControls
// the marks are null and the call is dropped without storing the state.
void CSIEMENS802SMachinePage::ShowReferenceMark(int axis, int referenced) {
    if (axis < 0 || axis > 2 || !m_marks[size_t(axis)]) return;
    m_markReferenced[size_t(axis)] = referenced ? 1 : 0;
    m_marks[size_t(axis)]->setPixmap(referenced ? m_referencedPicture : m_notReferencedPicture);
    for (QLabel* mark : m_marks) mark->update();
    UpdatePositions();
}

void CSIEMENS802SMachinePage::ClearReferenceMarks() {
    for (int axis = 0; axis < 3; ++axis) ShowReferenceMark(axis, 0);
}

void CSIEMENS802SMachinePage::ShowSpindleAngle(double degrees) { SetFieldText(kSpindlePositionId, Format3(degrees)); }

std::string CSIEMENS802SMachinePage::GetMdaText() const { return m_mda ? m_mda->m_strText : std::string(); }

void CSIEMENS802SMachinePage::ClearMdaInput() {
    if (!m_mda) return;
    m_mda->Clear();
    m_mda->update();
}

// 0 asks for the actual speed and any other value for the programmed one. While the field is
// hidden, for example under a sub-screen, the result is false and the caller's text stays
// untouched.
bool CSIEMENS802SMachinePage::GetSpindleSpeedText(int which, std::string& text) const {
    CColorStaticST* field = Field(which == 0 ? 7017 : 7018);
    if (!field || field->isHidden()) return false;
    text = field->GetText();
    return true;
}

// ---- soft keys ---------------------------------------------------------------------------------

void CSIEMENS802SMachinePage::SetCaptions(const std::array<std::string, 5>& captions) {
    for (int i = 0; i < 5; ++i) m_window.SetSoftKeyText(i + 1, captions[size_t(i)]);
}

void CSIEMENS802SMachinePage::UpdateSoftKeys() {
    SetFieldText(7019, Text("LABELACT") + ":");
    SetFieldText(7020, Text("LABELPRG") + ":");
    if (m_searchTitle) {
        m_searchTitle->SetText(Text("LABELSEARCH") + std::string(32, ' ') + "1");
        m_searchKeyLabel->SetText(Text("LABELSEARCHKEY"));
        m_searchCharLabel->SetText(Text("LABELSEARCHCHAR"));
    }
    const int mode = g_OperatingMode;
    // F4 names the system it switches to.
    const std::string other = Text(m_nCoordinate ? "ITEMMCS" : "ITEMWCS");
    // The order of the tests matters: the reference view is picked out before the rest of mode 0,
    // and the second row before the plain rows of modes 1 and 3. A mode that matches no test
    // leaves the captions standing.
    switch (m_nSubScreen) {
    case kMainView:
        if (mode == 0 && g_SinumerikJogMode == 2) SetCaptions({"", "", "", "", ""});
        else if (mode == 0) SetCaptions({Text("ITEMWHEEL"), "", Text("ITEMAXISFEED"), other, Text("ITEMREALZOOM")});
        else if ((mode == 1 || mode == 3) && m_bExtend)
            SetCaptions({Text("ITEMAXISFEED"), "", Text("ITEMGFUNZOOM"), "", Text("ITEMMFUNZOOM")});
        else if (mode == 1)
            SetCaptions({Text("ITEMPRGCONTROL"), Text("ITEMLANGZOOM"), Text("ITEMSEARCH"), other, Text("ITEMREALZOOM")});
        else if (mode == 3) SetCaptions({"", Text("ITEMLANGZOOM"), "", other, Text("ITEMREALZOOM")});
        break;
    case kProgramControl: m_window.ProgramControl().SetSoftKeys(); break;
    case kBlockSearch:
        if (m_nSearchState == 0)
            SetCaptions({Text("ITEMSEARCH"), Text("ITEMSEARCHBREAK"), Text("ITEMSEARCHCONN"), "", Text("ITEMSEARCHBSRH")});
        else SetCaptions({"", "", "", "", Text("BTNOK")});
        break;
    case kHandWheel: SetCaptions({Text("ITEMWCSBREAK"), "X", "Y", "Z", Text("BTNOK")}); break;
    default: break;
    }
}

// The usual end of a key handler: both captions and visible controls depend on the sub-screen, so
// they are renewed together.
void CSIEMENS802SMachinePage::Changed() {
    UpdateSoftKeys();
    ShowPage();
}

// The recall indicator is lit for as long as a sub-screen is open; Leave(true) puts it out again.
void CSIEMENS802SMachinePage::Enter(int subScreen) {
    m_nSubScreen = subScreen;
    m_window.ShowRecallIndicator(1);
    Changed();
}

// Changes the state but draws nothing, so callers follow it with ShowPage or Changed. With false
// the recall indicator stays as it is.
void CSIEMENS802SMachinePage::Leave(bool hideRecall) {
    m_nPrevSubScreen = m_nSubScreen;
    m_nSubScreen = kMainView;
    if (hideRecall) m_window.ShowRecallIndicator(0);
}

// Returns to the main view with the first soft-key row. It renews the controls but not the
// captions, which need a call of UpdateSoftKeys.
void CSIEMENS802SMachinePage::ResetSubScreen() {
    m_bExtend = 0;
    Leave(false);
    ShowPage();
}

void CSIEMENS802SMachinePage::OnSoftKey(int key) {
    const int mode = g_OperatingMode;
    // With the second row shown F1 and F3 only refresh, wherever they are pressed.
    if (m_bExtend && (key == 1 || key == 3)) {
        Changed();
        return;
    }
    // An open sub-screen takes the key and returns, so the meanings further down hold for the main
    // view alone. The block search reacts only in operating mode 1.
    switch (m_nSubScreen) {
    case kProgramControl: ProgramControlSoftKey(key); return;
    case kBlockSearch:
        if (mode == 1) SearchSoftKey(key);
        return;
    case kHandWheel: HandWheelSoftKey(key); return;
    default: break;
    }
    switch (key) {
    case 1:
        if (mode == 1) {
            Enter(kProgramControl);
        } else if (mode == 0 && g_SinumerikJogMode != 2) {
            // The dialog may still hold an axis that was picked and then abandoned with Recall, so
            // the axis in force is loaded before the window comes up.
            m_window.HandWheelChoice().SetAxis(m_window.m_nHandWheelAxis);
            m_window.DialogHost().Changed(C802SWheelSelDlg::kTemplateId);
            Enter(kHandWheel);
        } else {
            Changed();
        }
        break;
    case 3:
        if (mode == 1) Enter(kBlockSearch);
        else Changed();
        break;
    case 4:
        // In modes 1 and 3 F4 has no caption on the second row and is ignored there. Mode 0 has a
        // single row, so m_bExtend doesn't matter.
        if (mode == 0 || ((mode == 1 || mode == 3) && !m_bExtend)) {
            m_nCoordinate = m_nCoordinate ? 0 : 1;
            UpdatePositions();
        }
        break;
    default: break;
    }
}

void CSIEMENS802SMachinePage::ProgramControlSoftKey(int key) {
    if (key == 1 || key == 3) {
        Changed();
        return;
    }
    if (key != 5) return;
    // F5 hands the ticks to the window, whereas Recall drops them. The status line is refreshed
    // only after they have been applied.
    m_window.ApplyProgramControl();
    Leave(true);
    m_window.RefreshStatusLine();
    ShowPage();
    UpdateSoftKeys();
}

// F2 to F4 pick axis 0 to 2, captioned X, Y and Z, in the dialog alone. The choice reaches the
// window only with F5.
void CSIEMENS802SMachinePage::HandWheelSoftKey(int key) {
    C802SWheelSelDlg& wheel = m_window.HandWheelChoice();
    switch (key) {
    case 1: Changed(); return;
    case 2: wheel.SetAxis(0); break;
    case 3: wheel.SetAxis(1); break;
    case 4: wheel.SetAxis(2); break;
    case 5:
        m_window.ApplyHandWheelAxis();
        Leave(true);
        Changed();
        return;
    default: return;
    }
    m_window.DialogHost().Changed(C802SWheelSelDlg::kTemplateId);
    if (key == 3) Changed();
}

void CSIEMENS802SMachinePage::SearchSoftKey(int key) {
    CStateParams* state = State();
    switch (key) {
    case 1:
        // F1 has two meanings: in state 0 it opens the entry strip, and in state 1 it empties the
        // text. Both the stored copy and the input are cleared, because the search reads the copy.
        if (m_nSearchState == 0) {
            m_nSearchState = 1;
        } else {
            m_strSearchText.clear();
            m_searchInput->SetText("");
            m_searchInput->update();
        }
        break;
    case 2:
        if (m_nSearchState != 0) return;
        // F2 moves the cursor to the block number held in the state, which is also where F5 stores
        // the chosen line.
        if (state) m_programView->SetCursorLine(state->m_blockNumber.load());
        break;
    case 3:
        if (m_nSearchState != 0) return;
        // F3 searches again with the text kept from the last entry, without opening the strip.
        m_programView->SearchText(m_strSearchText);
        break;
    case 4: break;
    case 5:
        // F5 in state 1 runs the search and closes the strip but stays on the sub-screen. A second
        // F5, now in state 0, takes the cursor line as the start block and returns to the main
        // view.
        if (m_nSearchState == 1) {
            m_programView->SearchText(m_strSearchText);
            m_nSearchState = 0;
        } else {
            const int line = m_programView->m_nCursorLine;
            if (state) {
                // Flag and block number are stored before LocateSearchBlock runs, so it finds both
                // already set.
                state->m_blockSearch = 1;
                state->m_blockNumber = line;
                // The first point of the line becomes the start point of the search.
                state->LocateSearchBlock(line);
            }
            // Both places need the line. ShowPage below calls UpdateBlockDisplay, which copies
            // m_nProgramLine into the display and would otherwise bring the old line back.
            m_block->SetCurrentLine(line);
            m_window.m_nProgramLine = line;
            Leave(true);
        }
        break;
    default: return;
    }
    ShowPage();
    UpdateSoftKeys();
}

// ---- other keys --------------------------------------------------------------------------------

void CSIEMENS802SMachinePage::Recall() {
    switch (m_nSubScreen) {
    case kProgramControl: {
        C802SProCtrlDlg& control = m_window.ProgramControl();
        // Throws away ticks that weren't applied by reloading them from the program options in
        // force. m_checks must not hold more entries than m_programOptions, as one index runs over
        // both.
        if (CStateParams* state = State())
            for (size_t i = 0; i < control.m_checks.size(); ++i) control.m_checks[i] = state->m_programOptions[i].load() ? 1 : 0;
        m_window.DialogHost().Changed(C802SProCtrlDlg::kTemplateId);
        Leave(true);
        Changed();
        break;
    }
    case kBlockSearch:
        // Recall goes back one step at a time: it first closes the entry strip and keeps the text,
        // and the next press leaves the search.
        if (m_nSearchState == 1) m_nSearchState = 0;
        else Leave(true);
        Changed();
        break;
    // Leaves without ApplyHandWheelAxis, so the axis in force stays what it was.
    case kHandWheel:
        Leave(true);
        Changed();
        break;
    default: break;
    }
}

// Only captions and soft-key handling depend on the second row, so ShowPage isn't needed.
void CSIEMENS802SMachinePage::Extend() {
    m_bExtend = m_bExtend ? 0 : 1;
    UpdateSoftKeys();
}

// Sub-screen and operating mode are separate variables, so both are tested before the focused
// option is toggled.
void CSIEMENS802SMachinePage::Select() {
    if (m_nSubScreen == kProgramControl && g_OperatingMode == 1) m_window.ProgramControl().ToggleFocused();
}

void CSIEMENS802SMachinePage::CursorUp() {
    // The line keys serve the two sub-screens of operating mode 1. During text entry they do
    // nothing, so the program cursor stays where it is.
    if (g_OperatingMode != 1) return;
    if (m_nSubScreen == kProgramControl) m_window.ProgramControl().FocusUp();
    else if (m_nSubScreen == kBlockSearch && m_nSearchState == 0) m_programView->LineUp(m_window.m_bShiftKey);
}

void CSIEMENS802SMachinePage::CursorDown() {
    if (g_OperatingMode != 1) return;
    if (m_nSubScreen == kProgramControl) m_window.ProgramControl().FocusDown();
    else if (m_nSubScreen == kBlockSearch && m_nSearchState == 0) m_programView->LineDown(m_window.m_bShiftKey);
}

// Mode 3 is tested first, so the MDA input gets the key whatever sub-screen is set. In the block
// search the search state chooses between program view and input. The controls are used without a
// null test, so CreateControls must have run.
void CSIEMENS802SMachinePage::CursorLeft() {
    if (g_OperatingMode == 3) {
        m_mda->CursorLeft();
    } else if (g_OperatingMode == 1 && m_nSubScreen == kBlockSearch) {
        if (m_nSearchState == 0) m_programView->CursorLeft();
        else m_searchInput->CursorLeft();
    }
}

void CSIEMENS802SMachinePage::CursorRight() {
    if (g_OperatingMode == 3) {
        m_mda->CursorRight();
    } else if (g_OperatingMode == 1 && m_nSubScreen == kBlockSearch) {
        if (m_nSearchState == 0) m_programView->CursorRight();
        else m_searchInput->CursorRight();
    }
}

void CSIEMENS802SMachinePage::TypeChar(char c) {
    if (g_OperatingMode == 3) {
        m_mda->InsertChar(c);
    } else if (g_OperatingMode == 1 && m_nSubScreen == kBlockSearch && m_nSearchState == 1) {
        m_searchInput->InsertChar(c);
        // The copy is renewed after each character because SearchText is given m_strSearchText and
        // not the input's own text.
        m_strSearchText = m_searchInput->m_strText;
    }
}

void CSIEMENS802SMachinePage::Delete() {
    if (g_OperatingMode == 3) {
        m_mda->DeleteChar();
    } else if (g_OperatingMode == 1 && m_nSubScreen == kBlockSearch) {
        m_searchInput->DeleteChar();
        // Deleting changes the input, so the copy used for searching is renewed here too.
        m_strSearchText = m_searchInput->m_strText;
    }
}
