/*
 * Builds the position area of the screen: a status strip on top, the position display below it,
 * and the search, block, MDA, JOG and measuring pages that share the remaining space. Three area
 * managers, one each for JOG, MDA and AUTO, take the keys, and g_OperatingMode selects the one
 * that gets them. Refresh lets the managers update their windows, then refreshes the display and
 * sets the soft keys of the current mode. The other methods mostly pass calls from the screen to
 * the page concerned. LayoutPage places the pages and leaves all but the position display hidden.
 */
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/pages/PositionTexts802D.h"
#include "controllers/sinumerik802d/pages/gui/802DBlockPrgDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/pages/gui/802DMDADlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMeasureDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DManagerViews.h"
#include "controllers/sinumerik802d/pages/gui/802DPostionDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgBlkSearchDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgSearchDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DWheelSelDlg.h"
#include "controllers/sinumerik802d/pages/gui/Area802DManager.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

namespace {
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kBlue = kt::RGB(30, 80, 130);
const kt::COLORREF kDark = kt::RGB(30, 30, 30);
}  // namespace

C802DMPostion::C802DMPostion(CSIEMENS802DCRTDlg& screen) : m_screen(screen) {
    // The font must be ready before the first Strip call, which gives its address to the field.
    m_font = Font802D(15);
    m_font.setWeight(QFont::Medium);
    m_frame = new CColorStaticST(this);
    m_frame->SetDlgCtrlID(kStripFrame);
    m_frame->SetColors(kDark, kDark);
    m_runState = Strip(kRunState, "");
    m_status1 = Strip(kStatus1, "");
    m_status2 = Strip(kStatus2, "");
    m_programName = Strip(kProgramName, "DEMO.MPF");
    static const char* const kIndicators[6] = {"SKP", "DRY", "ROV", "M01", "PRT", "SBL"};
    // The indicators' cells are 27 wide: a smaller face keeps the three letters inside them.
    m_indicatorFont = Font802D(13);
    // The order of these names is also the order of the states in RepaintStatusIndicators, where
    // index 5 is the single block. The control ids run on from kFirstIndicator in the same order.
    for (int i = 0; i < 6; ++i) {
        m_indicators[size_t(i)] = Strip(kFirstIndicator + i, kIndicators[i]);
        m_indicators[size_t(i)]->setFont(m_indicatorFont);
        m_indicators[size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    m_display = new C802DPostionDlg(screen, this);
    m_wheel = new C802DWheelSelDlg(this);
    // Qt shows child widgets along with their parent unless they were hidden explicitly, hence the
    // hide after each page that should not appear at once.
    m_wheel->hide();
    // Made before the search dialog, which takes a pointer to it.
    m_blockSearch = new C802DPrgBlkSearchDlg(this, this);
    m_blockSearch->hide();
    m_search = new C802DPrgSearchDlg(m_blockSearch, this);
    m_search->hide();
    m_blockDisplay = new C802DBlockPrgDlg(this);
    m_blockDisplay->hide();
    m_mdaPage = new C802DMDADlg(this);
    m_mdaPage->hide();
    m_jogSettings = new C802DJOGSettingDlg(this);
    m_jogSettings->hide();
    m_measureTool = new C802DMeasureToolDlg(screen, this);
    m_measureTool->hide();
    m_measureWorkpiece = new C802DMeasureWPDlg(screen, this);
    m_measureWorkpiece->hide();
    // Without a controller state there is nothing for the menus to switch.
    if (CStateParams* state = g_pStateParams) {
        // The menus are bound to the state that exists now. They are not rebuilt when
        // g_pStateParams changes later.
        m_jog = std::make_unique<C802DJogMenu>(*this, screen, *state);
        m_mda = std::make_unique<C802DMdaMenu>(*this, screen, *state);
        m_auto = std::make_unique<C802DAutoMenu>(*this, screen, *state);
    } else {
        // Plain managers keep the three pointers from being null, which Refresh and ResetPage rely
        // on when they call them without a check.
        m_jog = std::make_unique<C802DAreaManager>();
        m_mda = std::make_unique<C802DAreaManager>();
        m_auto = std::make_unique<C802DAreaManager>();
    }
}

// Defined here, where the manager types are complete, as destroying the unique_ptr members
// requires.
C802DMPostion::~C802DMPostion() = default;

// The field becomes a child of this widget, which deletes it, so callers keep a plain pointer.
CColorStaticST* C802DMPostion::Strip(int id, const char* text) {
    auto* field = new CColorStaticST(this);
    field->SetDlgCtrlID(id);
    field->SetColorsAndFont(kGrey, kBlue, &m_font);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->SetText(text);
    return field;
}

// Takes ownership and destroys the manager held before, so pointers obtained from ManagerOfMode
// for that mode become invalid. A null manager is replaced by a plain one, and for a mode other
// than 0, 1 or 3 the new manager is simply discarded.
void C802DMPostion::SetManager(int mode, std::unique_ptr<C802DAreaManager> manager) {
    if (!manager) manager = std::make_unique<C802DAreaManager>();
    switch (mode) {
    case 0: m_jog = std::move(manager); break;
    case 1: m_auto = std::move(manager); break;
    case 3: m_mda = std::move(manager); break;
    default: break;
    }
}

// Mode 0 is JOG, 1 is AUTO and 3 is MDA. Any other mode gives null, so callers test the result and
// let the key drop.
C802DAreaManager* C802DMPostion::ManagerOfMode(int mode) const {
    switch (mode) {
    case 0: return m_jog.get();
    case 1: return m_auto.get();
    case 3: return m_mda.get();
    default: return nullptr;
    }
}

// ---- keys: the manager of the mode decides -------------------------------------------------------


void C802DMPostion::ToManager(void (C802DAreaManager::*key)()) {
    // One path for the keys without arguments: the caller names the manager's method and the mode
    // picks the object it is called on.
    if (C802DAreaManager* m = ManagerOfMode(g_OperatingMode.load())) (m->*key)();
}

void C802DMPostion::KeySelect() {
    // SELECT has no use in MDA.
    const int mode = g_OperatingMode.load();
    // Mode 3 has a manager too, so the modes must be tested here to keep the key from reaching it.
    if (mode == 0 || mode == 1)
        if (C802DAreaManager* m = ManagerOfMode(mode)) m->KeySelect();
}

void C802DMPostion::KeyChar(int ch) {
    if (C802DAreaManager* m = ManagerOfMode(g_OperatingMode.load())) m->KeyChar(ch);
}

void C802DMPostion::VerticalSoftKey(int n) {
    // The screen refreshes the area after a vertical key.
    if (C802DAreaManager* m = ManagerOfMode(g_OperatingMode.load())) m->VerticalKey(n);
}

void C802DMPostion::HorizontalSoftKey(int n) {
    if (C802DAreaManager* m = ManagerOfMode(g_OperatingMode.load())) m->HorizontalKey(n);
    // Comes after the manager has handled the key, so that windows and soft keys follow whatever
    // menu it switched to.
    Refresh();
}

// ---- refresh -----------------------------------------------------------------------------------

void C802DMPostion::RefreshPage() {
    RefreshModeText();
    Refresh();
}

// While another area is in front, the call goes to the screen's own refresh and nothing on this
// page is touched.
void C802DMPostion::Refresh() {
    if (m_screen.ActiveArea() != kPosition) {
        m_screen.RefreshArea();
        return;
    }
    // All three managers update, not just the one of the current mode, so a manager whose mode has
    // ended gets its turn as well. This precedes the soft keys, which belong to the current mode
    // alone.
    for (C802DAreaManager* m : {m_jog.get(), m_mda.get(), m_auto.get()}) m->UpdateWindows();
    m_display->RefreshAxes();
    m_display->RefreshFunctionList();
    m_display->RefreshAuxFunction();
    m_display->RefreshFeed();
    m_display->RefreshSpindle();
    m_display->RefreshToolEdge();
    if (C802DAreaManager* m = ManagerOfMode(g_OperatingMode.load())) m->SetSoftKeys();
}

void C802DMPostion::RefreshModeText() {
    if (m_screen.ActiveArea() != kPosition) {
        m_screen.RefreshArea();
        return;
    }
    const std::string automatic = g_LangMain.GetValueNoMark("802DDLG", "TITLEAUTOMATIC");
    // The fallback word is used when the language file yields an empty text for automatic mode.
    const auto title = sinumerik802d::ModeTitle(g_OperatingMode.load(), g_SinumerikJogMode.load(),
                                                g_SinumerikJogIncrement.load(), automatic.empty() ? "AUTOMATIC" : automatic);
    // When ModeTitle yields no title, the text shown before stays in place.
    if (title && m_screen.Title()) m_screen.Title()->SetText(*title);
}

// Resets the menus of all modes, including those not in use at the moment.
void C802DMPostion::ResetPage() {
    for (C802DAreaManager* m : {m_jog.get(), m_mda.get(), m_auto.get()}) m->ResetMenuState();
}

void C802DMPostion::LayoutPage() {
    // The dark frame lies behind the strip's fields, and the one pixel gaps between them show it
    // as dividing lines: the left fields end at 226 and the right ones start at 227.
    m_frame->setGeometry(0, 0, 455, 30);
    m_runState->setGeometry(0, 0, 226, 14);
    for (int i = 0; i < 6; ++i) {
        // The six cells start at x 50, so the last one begins at 50 + 27 * 5 = 185 and ends at
        // 212. They lie on top of the run state field, which is 226 wide, and have to be raised
        // above it.
        m_indicators[size_t(i)]->setGeometry(50 + 27 * i, 0, 27, 14);
        m_indicators[size_t(i)]->raise();
    }
    m_status1->setGeometry(227, 0, 227, 14);
    m_status2->setGeometry(0, 15, 226, 14);
    m_programName->setGeometry(227, 15, 227, 14);
    m_display->LayoutControls();
    m_display->setGeometry(0, 30, C802DPostionDlg::kWidth, C802DPostionDlg::kHeight);
    m_display->show();
    m_wheel->LayoutControls();
    m_wheel->setGeometry(303, 166, C802DWheelSelDlg::kWidth, C802DWheelSelDlg::kHeight);
    // Puts the wheel page directly below the position display in the stacking order.
    m_wheel->stackUnder(m_display);
    m_wheel->hide();
    m_blockSearch->Layout();
    m_blockSearch->setGeometry(0, 31, 455, 257);
    m_blockSearch->hide();
    m_search->Layout();
    m_search->setGeometry(50, 100, 400, 100);
    m_search->raise();  // over the block-search view it searches
    m_search->hide();
    m_blockDisplay->LayoutControls();
    // The block display, the MDA page, the JOG settings and both measuring pages start at the same
    // point, 0 by 166. They would cover one another, so none of them is left visible by the
    // layout.
    m_blockDisplay->setGeometry(0, 166, C802DBlockPrgDlg::kWidth, C802DBlockPrgDlg::kHeight);
    m_blockDisplay->hide();
    for (QWidget* lower : {static_cast<QWidget*>(m_mdaPage), static_cast<QWidget*>(m_jogSettings),
                           static_cast<QWidget*>(m_measureTool), static_cast<QWidget*>(m_measureWorkpiece)})
        lower->hide();
    m_measureTool->LayoutControls();
    m_measureTool->setGeometry(0, 166, C802DMeasureToolDlg::kWidth, C802DMeasureToolDlg::kHeight);
    m_measureWorkpiece->LayoutControls();
    m_measureWorkpiece->setGeometry(0, 166, C802DMeasureWPDlg::kWidth, C802DMeasureWPDlg::kHeight);
    m_mdaPage->LayoutControls();
    m_mdaPage->setGeometry(0, 166, C802DMDADlg::kWidth, C802DMDADlg::kHeight);
    m_jogSettings->LayoutControls();
    m_jogSettings->setGeometry(0, 166, C802DJOGSettingDlg::kWidth, C802DJOGSettingDlg::kHeight);
    // Brings the indicator colours in line with the current settings as part of the layout.
    RepaintStatusIndicators();
}

void C802DMPostion::LoadTexts() {
    m_display->LoadTexts();
    m_wheel->LoadTexts();
    m_search->LoadTexts();
    m_blockDisplay->LoadTexts();
    m_mdaPage->LoadTexts();
    m_jogSettings->LoadTexts();
    m_measureTool->LoadTexts();
    m_measureWorkpiece->LoadTexts();
}

// ---- services of the screen ----------------------------------------------------------------------

void C802DMPostion::SetProgramName(const std::string& name) {
    // The name appears twice, in the block display and in the strip, and both have to be set
    // together.
    m_blockDisplay->SetProgramName(name);
    m_programName->SetText(name);
}

// Marks a line of the program in the block display, while SetBlockLine moves the cursor in the MDA
// editor.
void C802DMPostion::MarkProgramLine(int line) { m_blockDisplay->SetCurrentLine(line); }

void C802DMPostion::SetBlockLine(int line) { m_mdaPage->SetBlockLine(line); }

std::string C802DMPostion::MdaText() const { return m_mdaPage->Editor()->Text(); }

void C802DMPostion::ResetMdaCursor() {
    m_mdaPage->Editor()->Reset(true);
    m_mdaPage->Editor()->update();
}

void C802DMPostion::SetRunStateText(const std::string& text) { m_runState->SetText(text); }

void C802DMPostion::RepaintStatusIndicators() {
    std::array<int, 6> on{};
    // Without a state the options stay 0 and show grey. The count kProgramOptions must not exceed
    // the 6 entries of the array.
    if (const CStateParams* state = g_pStateParams)
        for (int i = 0; i < CStateParams::kProgramOptions; ++i) on[size_t(i)] = state->m_programOptions[size_t(i)].load();
    // The single block comes from a global and not from the program options. It is written after
    // the loop so that it has the last word on index 5.
    on[5] = g_SinumerikSingleBlock.load();
    for (size_t i = 0; i < 6; ++i) m_indicators[i]->SetBkColor(on[i] ? kWhite : kGrey);
}

void C802DMPostion::OnReferenceMark(int axis) { m_display->MarkReferenced(axis); }

void C802DMPostion::ClearReferenceMarks() { m_display->ClearReferenceMarks(); }

// The block display and the block search each keep a cursor of their own, so both are reset.
void C802DMPostion::ResetProgramCursor() {
    m_blockDisplay->ResetCursor();
    m_blockSearch->ResetCursor();
}

void C802DMPostion::RepaintPositionDisplay() {
    m_display->RefreshAuxValue();
    m_display->InvalidateValues();
}

void C802DMPostion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kWhite));
}

void C802DMPostion::ShowMeasuringTool(int tool, int edge) { m_measureTool->Open(tool, edge); }
