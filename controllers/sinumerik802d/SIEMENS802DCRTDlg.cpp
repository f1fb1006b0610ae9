/*
 * Builds the 802D screen's child widgets, lays them out at fixed coordinates and passes keys and
 * state changes on to the area pages. A PC key runs from keyPressEvent through TranslatePcKey and
 * ApplyPcKey to a Key method, which calls the page that m_area selects. Changing m_area alone
 * shows nothing: RefreshArea turns it into a visible page. The pages and fields come into being in
 * Create, so many methods test for a null page or field and do nothing before then. The
 * simulation's run state, program name, cursors and reference marks are forwarded to the pages
 * concerned, chiefly the position page.
 */
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/KeyPad802DLayout.h"
#include "controllers/sinumerik802d/controls/gui/FitLabel802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/LanguageFiles.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>

CSIEMENS802DCRTDlg* g802DScreen = nullptr;

namespace {

const kt::COLORREF kBackground = kt::RGB(60, 60, 60);
const kt::COLORREF kFrame = kt::RGB(30, 30, 30);
const kt::COLORREF kLabelBk = kt::RGB(192, 192, 192);
const kt::COLORREF kLabelText = kt::RGB(0, 0, 0);
// A lit label swaps the roles of the colours: the grey of its normal background becomes its text
// colour, on blue.
const kt::COLORREF kHighlightBk = kt::RGB(30, 80, 130);
const kt::COLORREF kHighlightText = kt::RGB(192, 192, 192);
const kt::COLORREF kFieldText = kt::RGB(30, 80, 130);

// Looks the text up on each call and keeps no copy, so a caller that runs again after a language
// change gets the new words.
std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

// Maps a numeric weight to three Qt weights: 100 gives Thin, 400 gives Normal, and anything above
// 400, such as the title's 500, gives Medium.
QFont ScreenFont(int height, int weight) {
    QFont font = Font802D(height);
    font.setWeight(weight <= 100 ? QFont::Thin : weight <= 400 ? QFont::Normal : QFont::Medium);
    return font;
}

CBitmapButton* SoftKey(QWidget* parent, int up, int down) {
    auto* key = new CBitmapButton(parent);
    key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(up));
    key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(down));
    key->SizeToContent();
    // Without focus of its own, a clicked soft key leaves the keyboard with the screen, whose
    // keyPressEvent has to see the PC keys.
    key->setFocusPolicy(Qt::NoFocus);
    return key;
}

CColorStaticST* Field(QWidget* parent, kt::COLORREF background, kt::COLORREF text, const QFont* font) {
    auto* field = new CColorStaticST(parent);
    field->SetColorsAndFont(background, text, font);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

// The soft-key labels and the title: their texts, in either language, are drawn to fit them.
CColorStaticST* FitField(QWidget* parent, kt::COLORREF background, kt::COLORREF text, const QFont* font,
                         bool narrowLatin) {
    auto* field = new CFitLabel802D(parent, narrowLatin);
    field->SetColorsAndFont(background, text, font);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

}  // namespace

// With a parent, Qt::Widget overrides QDialog's usual window flag, so the screen is embedded and
// placed in the parent's coordinates; without one it is a frameless top-level window. Only the
// fonts are made here, the children wait for Create.
CSIEMENS802DCRTDlg::CSIEMENS802DCRTDlg(QWidget* parent) : kt::MessageWindow<QDialog>(parent) {
    setWindowFlags(parent ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    m_fontA = ScreenFont(15, 100);
    // The title's face, tall as the original's: a title narrower than it is drawn to fit its field
    // (a Latin one narrowed first), not squashed from a Latin character width.
    m_fontB = ScreenFont(24, 500);
    m_fontC = ScreenFont(14, 400);
}

CSIEMENS802DCRTDlg::~CSIEMENS802DCRTDlg() {
    // Clears the global pointer only if it still names this screen, so the late destruction of an
    // old screen cannot wipe out a newer one.
    if (g802DScreen == this) g802DScreen = nullptr;
}

// Must run before the other set-up steps: LayoutControls and RefreshArea return at once until
// m_created is set. A second call does nothing, so the children are never made twice.
void CSIEMENS802DCRTDlg::Create() {
    if (m_created) return;
    m_created = true;
    // The new-tool strip's title is the 802S tool table's text in the controller-text file, which
    // only the FANUC and 802S screens load otherwise.
    if (g_LangCnc.GetValueNoMark("C802SToolTableDlg", "NEWTOOL").empty()) LoadCncLanguageFile(false);
    resize(kWidth, kHeight);
    CreateControls();
    using namespace sinumerik802d;
    // Soft keys are numbered 1 to 8 towards the pages but stored at 0 to 7. Each lambda captures n
    // by value and so keeps its own number after the loop has moved on.
    for (int n = 1; n <= 8; ++n) {
        m_verticalKeys[size_t(n - 1)] = SoftKey(this, kSoftKeyUp, kSoftKeyDown);
        connect(m_verticalKeys[size_t(n - 1)], &QAbstractButton::clicked, this, [this, n] { OnVerticalSoftKey(n); });
        m_horizontalKeys[size_t(n - 1)] = SoftKey(this, kSoftKeyUp, kSoftKeyDown);
        connect(m_horizontalKeys[size_t(n - 1)], &QAbstractButton::clicked, this, [this, n] { OnHorizontalSoftKey(n); });
    }
    // The extra keys have no action.
    m_leftExtra = SoftKey(this, kLeftExtraUp, kLeftExtraDown);
    m_rightExtra = SoftKey(this, kRightExtraUp, kRightExtraDown);
}

void CSIEMENS802DCRTDlg::CreateControls() {
    m_pageFrame = Field(this, kFrame, kFrame, &m_fontA);
    for (int n = 1; n <= 8; ++n) {
        m_verticalLabels[size_t(n - 1)] = FitField(this, kLabelBk, kLabelText, &m_fontC, false);
        m_horizontalLabels[size_t(n - 1)] = FitField(this, kLabelBk, kLabelText, &m_fontC, false);
    }
    // Made after the vertical labels, so by creation order it would lie over them; LayoutControls
    // raises the labels again.
    m_columnFrame = Field(this, kFrame, kFrame, &m_fontA);
    m_title = FitField(this, kLabelBk, kFieldText, &m_fontB, true);
    m_title->SetText("JOG REF");
    m_status = Field(this, kLabelBk, kFieldText, &m_fontA);
    m_messageLine = Field(this, kLabelBk, kFieldText, &m_fontA);
    m_messageLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_logo = new QLabel(this);
    m_logo->setPixmap(kt::LoadBitmapResource(sinumerik802d::kLogoPicture));
    // The pages come last, so the labels, title and message line already exist when Make receives
    // the screen.
    for (int area = 0; area < C802DAreaPage::kAreaCount; ++area) {
        m_pages[size_t(area)] = C802DAreaPage::Make(area, *this);
        // The page now has a Qt parent as well as its unique_ptr. That does not delete it twice:
        // m_pages is destroyed before the QWidget base, and a dying widget takes itself off its
        // parent's child list. setParent also hides a widget, so visibility is set after it.
        m_pages[size_t(area)]->setParent(this);
        m_pages[size_t(area)]->setVisible(area == C802DAreaPage::kPosition);
    }
}

void CSIEMENS802DCRTDlg::PlaceBesideMainWindow() { PlaceAt(QPoint(2, 2)); }

void CSIEMENS802DCRTDlg::PlaceAt(QPoint point) {
    setGeometry(point.x(), point.y(), kWidth, kHeight);
    show();
    raise();
}

// The fields tile a block from (60, 120) to (580, 500), and the page frame shows 3 pixels around
// it. The last horizontal label starts at 60 + 65 * 7 = 515 and ends at 580, the column's right
// edge; the last vertical label starts at 150 + 40 * 7 = 430 and ends at 465, where the horizontal
// row begins. Changing one size or step means changing its neighbours too.
void CSIEMENS802DCRTDlg::LayoutControls() {
    if (!m_created) return;
    m_pageFrame->setGeometry(57, 117, 526, 386);
    for (int n = 1; n <= 8; ++n) {
        const int i = n - 1;
        m_horizontalLabels[size_t(i)]->setGeometry(60 + 65 * i, 465, 65, 35);
        m_verticalLabels[size_t(i)]->setGeometry(515, 150 + 40 * i, 65, 35);
        m_verticalKeys[size_t(i)]->move(595, 147 + 40 * i);
        m_horizontalKeys[size_t(i)]->move(70 + 65 * i, 515);
    }
    m_columnFrame->setGeometry(515, 150, 65, 350);
    m_leftExtra->move(5, 515);
    m_rightExtra->move(590, 515);
    m_title->setGeometry(60, 120, 80, 28);
    m_status->setGeometry(140, 120, 50, 28);
    m_messageLine->setGeometry(60, 440, 520, 25);
    m_logo->setGeometry(10, 10, 630, 95);
    for (auto& page : m_pages) {
        // LayoutPage runs before the page is given its rectangle, so on the first layout a page
        // cannot yet read this size from itself.
        page->LayoutPage();
        page->setGeometry(60, 150, 455, 289);
    }
    // Back to front: the page frame, then the fields, pages and the column frame with its labels,
    // the soft keys on top.
    m_pageFrame->lower();
    m_pageFrame->show();
    for (QWidget* w : {static_cast<QWidget*>(m_columnFrame), static_cast<QWidget*>(m_title),
                       static_cast<QWidget*>(m_status), static_cast<QWidget*>(m_messageLine)})
        w->raise(), w->show();
    for (CColorStaticST* label : m_verticalLabels) label->raise(), label->show();
    for (CColorStaticST* label : m_horizontalLabels) label->raise(), label->show();
    // Raised but not shown, unlike the other widgets: showing them all here would undo the choice
    // of the one visible area.
    for (auto& page : m_pages) page->raise();
    for (CBitmapButton* key : m_verticalKeys) key->raise(), key->show();
    for (CBitmapButton* key : m_horizontalKeys) key->raise(), key->show();
    m_leftExtra->show();
    m_rightExtra->show();
    m_logo->show();
}

void CSIEMENS802DCRTDlg::LoadTexts() {
    for (auto& page : m_pages)
        if (page) page->LoadTexts();
}

void CSIEMENS802DCRTDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && m_created) {
        // The pages take their new texts first; RefreshArea then fetches the title and run state
        // text again and refreshes the active page.
        LoadTexts();
        RefreshArea();
    }
    kt::MessageWindow<QDialog>::changeEvent(event);
}

// ---- keys ----------------------------------------------------------------------------------------

void CSIEMENS802DCRTDlg::KeyUp() { if (ActivePage()) ActivePage()->KeyUp(); }
// As with the other keys, a press before Create finds no page and is dropped.
void CSIEMENS802DCRTDlg::KeyDown() { if (ActivePage()) ActivePage()->KeyDown(); }
void CSIEMENS802DCRTDlg::KeyLeft() { if (ActivePage()) ActivePage()->KeyLeft(); }
void CSIEMENS802DCRTDlg::KeyRight() { if (ActivePage()) ActivePage()->KeyRight(); }
void CSIEMENS802DCRTDlg::KeyPageUp() { if (ActivePage()) ActivePage()->KeyPageUp(); }
void CSIEMENS802DCRTDlg::KeyPageDown() { if (ActivePage()) ActivePage()->KeyPageDown(); }
void CSIEMENS802DCRTDlg::KeyInput() { if (ActivePage()) ActivePage()->KeyInput(); }
void CSIEMENS802DCRTDlg::KeyDelete() { if (ActivePage()) ActivePage()->KeyDelete(); }
void CSIEMENS802DCRTDlg::KeyBackspace() { if (ActivePage()) ActivePage()->KeyBackspace(); }
// Keeps the low byte only, so a character that arrives as a negative char still reaches the page
// as 0 to 255: -28 becomes 228.
void CSIEMENS802DCRTDlg::KeyChar(int ch) { if (ActivePage()) ActivePage()->KeyChar(ch & 0xFF); }

void CSIEMENS802DCRTDlg::KeySelect() {
    // The program manager has no use for SELECT.
    if (m_area != C802DAreaPage::kProgramManager && ActivePage()) ActivePage()->KeySelect();
}

void CSIEMENS802DCRTDlg::OnVerticalSoftKey(int n) {
    if (ActivePage()) ActivePage()->VerticalSoftKey(n);
    // m_area is read again after the page has acted, so if the page called SetActiveArea, the new
    // area is the one shown.
    RefreshArea();
}

void CSIEMENS802DCRTDlg::OnHorizontalSoftKey(int n) {
    // The page refreshes what it changed.
    if (ActivePage()) ActivePage()->HorizontalSoftKey(n);
}

void CSIEMENS802DCRTDlg::ApplyPcKey(const sinumerik802d::ScreenKey& key) {
    using sinumerik802d::ScreenOp;
    switch (key.op) {
    case ScreenOp::None: break;
    case ScreenOp::Up: KeyUp(); break;
    case ScreenOp::Down: KeyDown(); break;
    case ScreenOp::Left: KeyLeft(); break;
    case ScreenOp::Right: KeyRight(); break;
    case ScreenOp::PageUp: KeyPageUp(); break;
    case ScreenOp::PageDown: KeyPageDown(); break;
    case ScreenOp::Select: KeySelect(); break;
    case ScreenOp::Input: KeyInput(); break;
    case ScreenOp::Delete: KeyDelete(); break;
    case ScreenOp::Backspace: KeyBackspace(); break;
    case ScreenOp::Char:
        // One PC key may stand for several equal characters: times = 3 with a space calls
        // KeyChar(32) three times, and times = 0 enters nothing. The unsigned cast keeps codes
        // above 127 positive.
        for (int i = 0; i < key.times; ++i) KeyChar(static_cast<unsigned char>(key.ch));
        break;
    }
}

void CSIEMENS802DCRTDlg::keyPressEvent(QKeyEvent* event) {
    // Every key-down stays here: none reaches the dialog's default handling.
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Qt gives a digit the same key code on the keypad and on the main block; only this modifier
    // tells them apart.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    ApplyPcKey(sinumerik802d::TranslatePcKey(event->key(), shift, keypad));
    event->accept();
}

// ---- areas ---------------------------------------------------------------------------------------

void CSIEMENS802DCRTDlg::RefreshArea() {
    if (!m_created) return;
    // Indexed by m_runState. State 0 has no key and leaves the position page's run state text as
    // it is.
    static const char* const kRunStateKeys[] = {nullptr, "MODERUN", "MODERESET", "MODESTOP"};
    C802DAreaPage* position = Page(C802DAreaPage::kPosition);
    // Done whichever area is active, so the text is current when the position page next appears.
    // For states 1 to 3 it replaces the text last given to SetRunState.
    if (m_runState >= 1 && m_runState <= 3) position->SetRunStateText(Text("MAINGLVIEW", kRunStateKeys[m_runState]));
    auto showOnly = [this](int area) {
        for (int a = 0; a < C802DAreaPage::kAreaCount; ++a) ShowChild(Page(a), a == area);
    };
    switch (m_area) {
    case C802DAreaPage::kPosition:
        // No title is set here, unlike in the other three areas: m_title keeps its text until
        // something else, such as the page, writes it.
        showOnly(C802DAreaPage::kPosition);
        position->RefreshPage();
        break;
    case C802DAreaPage::kProgramManager:
        m_title->SetText(Text("802DDLG", "TITLEPRGMANAGE"));
        showOnly(C802DAreaPage::kProgramManager);
        Page(C802DAreaPage::kProgramManager)->RefreshPage();
        break;
    case C802DAreaPage::kOffsetParam:
        m_title->SetText(Text("802DDLG", "TITLEOFSPARAM"));
        showOnly(C802DAreaPage::kOffsetParam);
        Page(C802DAreaPage::kOffsetParam)->RefreshPage();
        break;
    case C802DAreaPage::kProgram:
        m_title->SetText(Text("802DDLG", "TITLEPROGRAME"));
        showOnly(C802DAreaPage::kProgram);
        Page(C802DAreaPage::kProgram)->RefreshPage();
        break;
    // An unknown area number leaves the title and the visible page unchanged.
    default: break;
    }
}

void CSIEMENS802DCRTDlg::ResetPages() {
    for (int area : {C802DAreaPage::kOffsetParam, C802DAreaPage::kProgramManager, C802DAreaPage::kPosition,
                     C802DAreaPage::kProgram})
        if (Page(area)) Page(area)->ResetPage();
}

// ---- services ------------------------------------------------------------------------------------

int CSIEMENS802DCRTDlg::ShowChild(QWidget* window, int show) {
    // isVisibleTo the parent asks whether the child itself is hidden, even while the whole screen
    // is not showing; isVisible would then be false for every child. A window already in the
    // wanted state is left alone, and 1 is returned only for a real change.
    if (!window || window->isVisibleTo(window->parentWidget()) == (show != 0)) return 0;
    window->setVisible(show != 0);
    return 1;
}

void CSIEMENS802DCRTDlg::SetLabelHighlight(CColorStaticST* label, int& flag, int on) {
    // flag mirrors the colours on the label, so an unchanged label is not recoloured. Callers pass
    // on as exactly 0 or 1, which this comparison relies on.
    if (!label || flag == on) return;
    flag = on;
    label->SetBkColor(on ? kHighlightBk : kLabelBk);
    label->SetTextColor(on ? kHighlightText : kLabelText);
}

// Lights label n and darkens the other seven. As no label has number 0, n = 0 darkens the whole
// row; numbers outside 0 to 8 are ignored.
void CSIEMENS802DCRTDlg::HighlightHorizontalSoftKey(int n) {
    if (n < 0 || n > 8) return;
    for (int i = 1; i <= 8; ++i)
        SetLabelHighlight(m_horizontalLabels[size_t(i - 1)], m_horizontalHighlight[size_t(i - 1)], i == n ? 1 : 0);
}

// n = 0 darkens the whole column, whatever on and clearOthers say. With n = 3 and on = 1, label 3
// lights up; the other seven keep their state if clearOthers is 0 and go dark if it is not.
void CSIEMENS802DCRTDlg::HighlightVerticalSoftKey(int n, int on, int clearOthers) {
    if (n < 0 || n > 8) return;
    for (int i = 1; i <= 8; ++i) {
        if (n != 0 && i != n && !clearOthers) continue;
        SetLabelHighlight(m_verticalLabels[size_t(i - 1)], m_verticalHighlight[size_t(i - 1)],
                          n != 0 && i == n && on ? 1 : 0);
    }
}

void CSIEMENS802DCRTDlg::UpdateStatusIndicators() {
    if (Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->RepaintStatusIndicators();
}

void CSIEMENS802DCRTDlg::SetProgramName(const std::string& name) {
    for (int area : {C802DAreaPage::kProgramManager, C802DAreaPage::kPosition, C802DAreaPage::kProgram})
        if (Page(area)) Page(area)->SetProgramName(name);
}

void CSIEMENS802DCRTDlg::SetRunState(const std::string& text, int state) {
    if (C802DAreaPage* position = Page(C802DAreaPage::kPosition)) {
        position->SetRunStateText(text);
        position->RepaintStatusIndicators();
    }
    // The clamp keeps the state a valid index into RefreshArea's key table: -1 becomes 0 and 7
    // becomes 3.
    m_runState = std::clamp(state, 0, 3);
}

void CSIEMENS802DCRTDlg::SetMessageLine(const std::string& text) {
    // Kept even while there is no field yet, so MessageText() returns the last text either way.
    m_messageText = text;
    if (m_messageLine) m_messageLine->SetText(text);
}

void CSIEMENS802DCRTDlg::SetCurrentPosition(const std::array<double, 3>& xyz) {
    // The old position must be saved before it is overwritten. Nothing is repainted here.
    m_previousPosition = m_currentPosition;
    m_currentPosition = xyz;
}

void CSIEMENS802DCRTDlg::SetProgramLine(int n) {
    const CLumoCFLBuffer_802DM* buffer = Get802DProgramBuffer();
    const int count = buffer ? buffer->GetLineCount() : 0;
    // With no lines counted there is only line 0 to mark.
    if (n == INT_MAX || count <= 0) n = 0;
    else n = std::clamp(n, 0, count - 1);
    if (Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->MarkProgramLine(n);
}

void CSIEMENS802DCRTDlg::SetBlockLine(int n) {
    // Only the lower end is limited, unlike in SetProgramLine: 500 goes to the page unchanged,
    // whatever the program's length.
    if (n == INT_MAX || n < 0) n = 0;
    if (Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->SetBlockLine(n);
}

void CSIEMENS802DCRTDlg::ResetProgramCursors() {
    for (int area : {C802DAreaPage::kProgram, C802DAreaPage::kPosition})
        if (Page(area)) Page(area)->ResetProgramCursor();
}

void CSIEMENS802DCRTDlg::ClearReferenceMarks() {
    if (Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->ClearReferenceMarks();
}

void CSIEMENS802DCRTDlg::ShowAuxValue() {
    if (Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->RepaintPositionDisplay();
}

void CSIEMENS802DCRTDlg::OnRunStateChanged() {
    if (g_pStateParams) g_pStateParams->SaveRegisters();
    // In JOG the tool-measuring page follows the tool and edge that the run left in the spindle.
    if (g_pStateParams && g_OperatingMode.load() == 0 && Page(C802DAreaPage::kPosition))
        Page(C802DAreaPage::kPosition)->ShowMeasuringTool(g_pStateParams->m_currentTool.load(),
                                                          g_pStateParams->m_currentEdge.load());
    // Must be set before RefreshArea, which would otherwise show the previous area again.
    m_area = C802DAreaPage::kPosition;
    RefreshArea();
    if (Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->RepaintPositionDisplay();
}

void CSIEMENS802DCRTDlg::OnReferenceMark(int axis) {
    // Only the axis indices 0 to 2 pass. The value can come straight from a message parameter, so
    // anything else is dropped.
    if (axis >= 0 && axis <= 2 && Page(C802DAreaPage::kPosition)) Page(C802DAreaPage::kPosition)->OnReferenceMark(axis);
}

// Handles two messages and ignores the last parameter; any other message has no effect, and the
// result is 0 in every case.
kt::LRESULT CSIEMENS802DCRTDlg::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM) {
    if (message == kMsgRunStateChanged) OnRunStateChanged();
    else if (message == kMsgReferenceMark) OnReferenceMark(int(wParam));
    return 0;
}

// ---- dragging by the body --------------------------------------------------------------------------

void CSIEMENS802DCRTDlg::mousePressEvent(QMouseEvent* event) {
    m_drag.Press(event);
    // A click on the body also brings the keyboard back to the screen, so that PC keys reach
    // keyPressEvent again.
    setFocus();
}

void CSIEMENS802DCRTDlg::mouseMoveEvent(QMouseEvent* event) { m_drag.Move(*this, event); }

void CSIEMENS802DCRTDlg::mouseReleaseEvent(QMouseEvent* event) { m_drag.Release(*this, event); }

void CSIEMENS802DCRTDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kBackground));
}
