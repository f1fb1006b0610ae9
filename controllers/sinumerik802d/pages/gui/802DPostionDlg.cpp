/*
 * Keeps text fields in one map by control id, plus four symbol labels, and fills them from the
 * screen object, the current document and the shared state. The constructor creates the fields,
 * LayoutControls places them and gives first values, and the Refresh methods then bring single
 * groups up to date. RefreshAxes formats what Sources collects, then picks headers, columns and
 * visible fields from the view and m_axisFeeds. The right-hand area holds the technology rows, the
 * function list or the M function box; ShowGFunctions and ShowAuxFunctions choose between them.
 */
#include "controllers/sinumerik802d/pages/gui/802DPostionDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/MillPanel802DLayout.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "machining/document/MachiningDocument.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/Sinumerik802DState.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QPainter>

using namespace sinumerik802d;

namespace {

const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kDark = kt::RGB(30, 30, 30);
// Top edges of the X, Y, Z and SP rows: 15 leaves room for the 14-pixel headers, and each row is
// 30 high, so the last one ends at 135.
constexpr int kRowY[4] = {15, 45, 75, 105};
// The T, D, F and S rows.
constexpr int kTechFirst = 17444, kTechLast = 17457;

std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }

// The width works as a switch: above 0 it selects the semi-condensed stretch, and its amount is
// not used, so 8 and 20 give the same font.
QFont DisplayFont(int height, QFont::Weight weight, int width = 0) {
    QFont font = Font802D(height);
    font.setWeight(weight);
    if (width > 0) {
        font.setStretch(QFont::SemiCondensed);
    }
    return font;
}

}  // namespace

C802DPostionDlg::C802DPostionDlg(CSIEMENS802DCRTDlg& screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    m_fontA = DisplayFont(15, QFont::Medium);
    m_fontB = DisplayFont(20, QFont::Bold, 8);
    m_fontC = DisplayFont(13, QFont::Normal);
    // Fonts and pictures have to be ready before CreateControls, which hands the fonts to the
    // fields and sizes the symbol labels by the m_notReferenced picture.
    m_notReferenced = kt::LoadBitmapResource(kNotReferencedSymbol);
    m_referenced = kt::LoadBitmapResource(kReferencedSymbol);
    CreateControls();
}

// The field is a child of this widget, so Qt deletes it and m_fields only borrows the pointer.
// Each id may be made once: a second field would take over the map entry and put the first out of
// reach of Field.
CColorStaticST* C802DPostionDlg::Make(int id, const char* text, const QFont& font, bool white) {
    auto* field = new CColorStaticST(this);
    field->SetDlgCtrlID(id);
    field->SetColorsAndFont(white ? kWhite : kGrey, kDark, &font);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->SetText(text);
    m_fields[id] = field;
    return field;
}

void C802DPostionDlg::CreateControls() {
    for (int n = 0; n < 20; ++n) Make(kFirstListLine + n, FunctionListLine(0, n, true, ModalState{}).c_str(), m_fontC, true);
    Make(kAuxBox, "", m_fontC, true)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Make(kSystemHeader, "MCS", m_fontA, false);
    Make(kSecondHeader, "", m_fontA, false);
    Make(kThirdHeader, "", m_fontA, false);
    Make(kTechHeader, "", m_fontA, false);
    Make(kFeedHeader, "F:mm/min", m_fontC, true);
    static const char* const kNames[4] = {"+X", "+Y", "+Z", "+SP"};
    for (int a = 0; a < 4; ++a) {
        // Rows 0 to 2 are X, Y and Z in the large font. Row 3, SP, is small and gets no axis feed
        // field, so loops over kFirstAxisFeed stop at 3.
        const QFont& big = a < 3 ? m_fontB : m_fontC;
        if (a < 3) Make(kFirstAxisFeed + a, "0.000", m_fontB, true)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Make(kFirstName + a, kNames[a], big, true);
        Make(kFirstValue + a, "0.000", big, true)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Make(kFirstSecondValue + a, "0.000", m_fontC, true)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Make(kFirstUnit + a, "mm", m_fontC, true);
    }
    // The captions and units of this block have bare ids. They have to stay within kTechFirst to
    // kTechLast, because ShowGFunctions and ShowAuxFunctions switch the block by running through
    // that range.
    Make(17444, "T", m_fontB, true);
    Make(kToolNumber, "1", m_fontB, true);
    Make(17446, "D", m_fontC, true);
    Make(kEdgeNumber, "1", m_fontC, true);
    Make(17448, "F", m_fontB, true);
    Make(kFeedLine1, "0.000", m_fontA, true);
    Make(kFeedOverride, "100%", m_fontC, true);
    Make(kFeedLine2, "0.000", m_fontC, true);
    Make(17452, "mm/min", m_fontC, true);
    Make(17453, "S", m_fontB, true);
    Make(kSpindleLine1, "0.0", m_fontA, true);
    Make(kSpindleOverride, "50%", m_fontC, true);
    Make(kSpindleLine2, "0.0", m_fontC, true);
    Make(17457, "rpm", m_fontC, true);
    Make(kPanel, "", m_fontC, true);
    for (int a = 0; a < 4; ++a) {
        auto* symbol = new QLabel(this);
        symbol->setPixmap(m_notReferenced);
        symbol->resize(m_notReferenced.isNull() ? QSize(22, 18) : m_notReferenced.size());
        symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_symbols[size_t(a)] = symbol;
    }
}

// Gives null for an id that Make never saw. Place, SetText and SetFont test for that and then do
// nothing.
CColorStaticST* C802DPostionDlg::Field(int id) const {
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

std::string C802DPostionDlg::FieldText(int id) const {
    const CColorStaticST* f = Field(id);
    return f ? f->GetText() : std::string();
}

// isVisibleTo asks whether the field would show if this widget did, so the answer holds even while
// the whole page is hidden.
bool C802DPostionDlg::IsShownHere(int id) const {
    const CColorStaticST* f = Field(id);
    return f && f->isVisibleTo(const_cast<C802DPostionDlg*>(this));
}

void C802DPostionDlg::Place(int id, int x, int y, int w, int h) {
    if (CColorStaticST* f = Field(id)) f->setGeometry(x, y, w, h);
}

void C802DPostionDlg::Show(int id, bool show) { CSIEMENS802DCRTDlg::ShowChild(Field(id), show ? 1 : 0); }

// Equal text is not written again, so a refresh that runs often touches only the fields whose text
// changed.
void C802DPostionDlg::SetText(int id, const std::string& text) {
    CColorStaticST* f = Field(id);
    if (f && f->GetText() != text) f->SetText(text);
}

void C802DPostionDlg::SetFont(int id, const QFont& font) {
    if (CColorStaticST* f = Field(id)) f->setFont(font);
}

// Gives the starting places and then runs the refreshes. RefreshAxes has to come after the
// placing, because it moves the axis columns to fit the view.
void C802DPostionDlg::LayoutControls() {
    Place(kSystemHeader, 0, 0, 101, 14);
    Place(kSecondHeader, 101, 0, 101, 14);
    Place(kThirdHeader, 202, 0, 100, 14);
    Place(kFeedHeader, 202, 0, 100, 14);
    Show(kFeedHeader, false);
    Place(kTechHeader, 303, 0, 151, 14);
    // The third header's text fills its field up to this one: a few pixels keep them apart.
    Field(kTechHeader)->setContentsMargins(4, 0, 0, 0);
    for (int a = 0; a < 4; ++a) {
        const int y = kRowY[a];
        if (a < 3) {
            Place(kFirstAxisFeed + a, 151, y, 0, 30);
            Show(kFirstAxisFeed + a, false);
            Place(kFirstSecondValue + a, 151, y, 0, 30);
            Show(kFirstSecondValue + a, false);
        }
        Place(kFirstName + a, 0, y, 30, 30);
        m_symbols[size_t(a)]->move(30, y);
        Place(kFirstValue + a, 60, y, 91, 30);
        Place(kFirstUnit + a, 151, y, 150, 30);
    }
    // Even offsets go to the left column, odd ones to the right. Row k = 9 lies at y = 123 and
    // ends at 135, so the list fills the same rectangle as kAuxBox and the technology rows.
    for (int k = 0; k < 10; ++k) {
        Place(kFirstListLine + 2 * k, 303, 15 + 12 * k, 76, 12);
        Place(kFirstListLine + 2 * k + 1, 379, 15 + 12 * k, 75, 12);
        Show(kFirstListLine + 2 * k, false);
        Show(kFirstListLine + 2 * k + 1, false);
    }
    Place(kAuxBox, 303, 15, 151, 120);
    Show(kAuxBox, false);
    Place(17444, 303, 15, 25, 30);
    Place(kToolNumber, 328, 15, 76, 30);
    Place(17446, 404, 15, 25, 30);
    Place(kEdgeNumber, 429, 15, 25, 30);
    Place(17448, 303, 45, 20, 30);
    Place(kFeedLine1, 323, 45, 81, 15);
    Place(kFeedOverride, 404, 45, 50, 15);
    Place(kFeedLine2, 323, 60, 81, 15);
    Place(17452, 404, 60, 50, 15);
    Place(17453, 303, 75, 20, 60);
    Place(kSpindleLine1, 323, 75, 81, 15);
    Place(kSpindleOverride, 404, 75, 50, 15);
    Place(kSpindleLine2, 323, 90, 81, 45);
    Place(17457, 404, 90, 50, 45);
    Place(kPanel, 0, 137, 455, 152);
    RefreshFunctionList();
    RefreshAxes();
    InvalidateValues();
    RefreshAuxValue();
}

void C802DPostionDlg::LoadTexts() { SetText(kTechHeader, Text(m_gFunctions ? "TITLEGFUNACTIVE" : m_auxFunctions ? "TITLEMHFUNACTIVE" : "TITLETFS")); }

// Collects one snapshot for the text functions. Without a document the tool position and relative
// zero keep their initial values, and without the shared state so do the tool lengths.
PositionSources C802DPostionDlg::Sources() const {
    PositionSources s;
    s.machine = m_screen.MachinePosition();
    s.current = m_screen.CurrentPosition();
    s.work = m_screen.WorkPosition();
    s.repositionStart = g802DRepositionStart;
    if (const CMachiningDocument* doc = CMachiningDocument::Current()) {
        const auto& tool = doc->m_translator.m_ptCurrent;
        s.tool = {tool[0], tool[1], tool[2]};
        s.relativeZero = doc->m_vRelOrigin;
        // Only a run held within its program has a place to return to: before any run, after its
        // end and after RESET the jogs move the tool away from nothing.
        if (doc->m_nCurPoint <= 0) s.repositionStart = s.tool;
    }
    if (const CStateParams* state = g_pStateParams) {
        // A tool the table does not hold counts as length 0, without its message.
        const int tool = state->m_currentTool.load(), edge = state->m_currentEdge.load();
        std::string message;
        // v is cleared before each call so that no length carries over to the next, and it is
        // taken only when the call succeeds.
        double v = 0.0;
        if (state->GetToolLength1(tool, edge, v, message)) s.toolLengths[0] = v;
        v = 0.0;
        if (state->GetToolLength2(tool, edge, v, message)) s.toolLengths[1] = v;
        v = 0.0;
        if (state->GetToolLength3(tool, edge, v, message)) s.toolLengths[2] = v;
    }
    return s;
}

// Works in three steps: texts of the coordinate system, headers and visibility of the view, then
// places and fonts. The SP value is only placed here; RefreshAuxValue supplies its text.
void C802DPostionDlg::RefreshAxes() {
    const PositionSources s = Sources();
    // With no result for this coordinate system the names, values and header keep what they showed
    // before.
    if (const auto axes = CoordinateTexts(m_coordinateSystem, s)) {
        for (int a = 0; a < 3; ++a) {
            SetText(kFirstName + a, axes->names[size_t(a)]);
            SetText(kFirstValue + a, axes->values[size_t(a)]);
        }
        SetText(kSystemHeader, axes->header);
    }
    const PositionView view = ViewOf(g_OperatingMode.load(), g_SinumerikJogMode.load());
    const bool reference = view == PositionView::Reference;
    // The reference view uses the full width for value and unit, so it hides the axis feeds even
    // when m_axisFeeds is set.
    const bool feeds = m_axisFeeds != 0 && !reference;
    Show(kFeedHeader, feeds);
    for (int a = 0; a < 3; ++a) Show(kFirstAxisFeed + a, feeds);
    if (const auto second = SecondTexts(view, s)) {
        for (int a = 0; a < 3; ++a) SetText(kFirstSecondValue + a, (*second)[size_t(a)]);
    }
    // The symbol and the second value exclude each other in all four rows: the symbol sits at x =
    // 30, where the first value starts in the other views.
    for (int a = 0; a < 4; ++a) {
        Show(kFirstSecondValue + a, !reference);
        CSIEMENS802DCRTDlg::ShowChild(m_symbols[size_t(a)], reference ? 1 : 0);
    }
    switch (view) {
    case PositionView::Running:
        SetText(kSecondHeader, Text("TITLEPOS"));
        SetText(kThirdHeader, Text("TITLEDISTTOGO"));
        break;
    case PositionView::Jog:
        SetText(kSecondHeader, Text("TITLEPOS"));
        SetText(kThirdHeader, "   " + Text("TITLEREPOSOFS"));
        break;
    case PositionView::Reference:
        SetText(kSecondHeader, Text("TIPREFERENCEPOINT"));
        SetText(kThirdHeader, "");
        for (int a = 0; a < 3; ++a) SetFont(kFirstUnit + a, m_fontC);
        break;
    }
    // Fonts and places of the view.
    if (reference) {
        for (int a = 0; a < 4; ++a) {
            const int y = kRowY[a];
            Place(kFirstValue + a, 60, y, 91, 30);
            Place(kFirstUnit + a, 151, y, 151, 30);
            m_symbols[size_t(a)]->move(30, y);
        }
    } else {
        // The columns without and with the axis feeds.
        struct Columns {
            // The members are filled by position, so their order has to match the two lists below.
            // The columns join without gaps and end at 302: without feeds 30 + 121 = 151, 151 +
            // 102 = 253, 253 + 49 = 302; with feeds 30 + 71 = 101, 101 + 81 = 182, 182 + 20 = 202,
            // and the feed column takes the last 100.
            int systemW, secondX, secondW, thirdX, thirdW, valueW, valueSecondX, valueSecondW, unitX, unitW;
            const QFont* secondFont;
            const QFont* unitFont;
        };
        // With the feeds the unit column is 20 wide: the small face keeps "mm" whole in it.
        const Columns c = feeds ? Columns{50, 50, 51, 101, 142, 71, 101, 81, 182, 20, &m_fontB, &m_fontC}
                                : Columns{101, 101, 101, 202, 100, 121, 151, 102, 253, 49, &m_fontC, &m_fontC};
        Place(kSystemHeader, 0, 0, c.systemW, 14);
        Place(kSecondHeader, c.secondX, 0, c.secondW, 14);
        Place(kThirdHeader, c.thirdX, 0, c.thirdW, 14);
        if (feeds) Place(kFeedHeader, 243, 0, 59, 14);
        for (int a = 0; a < 3; ++a) {
            const int y = kRowY[a];
            Place(kFirstValue + a, 30, y, c.valueW, 30);
            Place(kFirstSecondValue + a, c.valueSecondX, y, c.valueSecondW, 30);
            SetFont(kFirstSecondValue + a, *c.secondFont);
            Place(kFirstUnit + a, c.unitX, y, c.unitW, 30);
            SetFont(kFirstUnit + a, *c.unitFont);
            if (feeds) Place(kFirstAxisFeed + a, 202, y, 100, 30);
        }
    }
    // SP has no axis feed, so its row keeps the wide columns whether feeds are shown or not.
    if (!reference) {
        Place(kFirstValue + 3, 30, kRowY[3], 121, 30);
        Place(kFirstSecondValue + 3, 151, kRowY[3], 102, 30);
        Place(kFirstUnit + 3, 253, kRowY[3], 49, 30);
    }
    for (int a = 0; a < 3; ++a) {
        if (CColorStaticST* f = Field(kFirstSecondValue + a)) f->update();
        if (CColorStaticST* f = Field(kFirstUnit + a)) f->update();
    }
}

void C802DPostionDlg::RefreshFunctionList() {
    const ModalState modal = g_pStateParams ? g_pStateParams->GetModalState() : ModalState{};
    const bool reference = ViewOf(g_OperatingMode.load(), g_SinumerikJogMode.load()) == PositionView::Reference;
    for (int n = 0; n < 20; ++n) SetText(kFirstListLine + n, FunctionListLine(m_page, n, reference, modal));
}

void C802DPostionDlg::RefreshFeed() {
    const CStateParams* state = g_pStateParams;
    if (!state) return;
    // The feed override is a factor: 1.0 shows as 100%. The cast cuts fractions, so 0.755 shows as
    // 75%.
    SetText(kFeedOverride, kt::FormatText("%d%%", {int(state->m_feedOverride.load() * 100.0)}));
    SetText(kFeedLine1, TrimmedNumber("%10.3f", double(state->GetActualFeed(0))));
    const double f = double(state->GetActualFeed(1));
    SetText(kFeedLine2, TrimmedNumber("%10.3f", f));
    // The axis feeds are split from the second feed value, the one on kFeedLine2. Their texts are
    // written even while the fields are hidden, so RefreshAxes only has to show them.
    const Vec3 feeds = AxisFeeds(f, m_screen.PreviousPosition(), m_screen.CurrentPosition(), m_screen.WorkPosition());
    for (int a = 0; a < 3; ++a) SetText(kFirstAxisFeed + a, kt::FormatText("%9.3f", {feeds[size_t(a)]}));
}

void C802DPostionDlg::RefreshSpindle() {
    const CStateParams* state = g_pStateParams;
    if (!state) return;
    // This override is printed as stored, without the factor of 100 that the feed override needs.
    SetText(kSpindleOverride, kt::FormatText("%d%%", {state->m_spindleOverride.load()}));
    SetText(kSpindleLine1, TrimmedNumber("%9.1f", double(state->m_programmedSpeed.load())));
    // The spindle turns only while it is switched on.
    const double actual = g_SpindleState.load() != 0 ? state->GetSpindleSpeedWithOverride() : 0.0;
    SetText(kSpindleLine2, TrimmedNumber("%10.1f", actual));
}

void C802DPostionDlg::RefreshToolEdge() {
    const CStateParams* state = g_pStateParams;
    if (!state) return;
    SetText(kToolNumber, kt::FormatText("%d", {int(state->m_currentTool.load())}));
    SetText(kEdgeNumber, kt::FormatText("%d", {int(state->m_currentEdge.load())}));
}

void C802DPostionDlg::RefreshAuxFunction() {
    if (!g_pStateParams) return;
    // A code without a text leaves the last one in the box.
    if (const auto text = AuxFunctionText(g_pStateParams->m_modalMCode.load())) SetText(kAuxBox, *text);
}

// Needs its own call, since RefreshAxes writes the values of X, Y and Z only.
void C802DPostionDlg::RefreshAuxValue() { SetText(kFirstValue + 3, kt::FormatText("%9.3f", {m_screen.AuxValue()})); }

// Each call sets the list, the box and the technology rows together, because they lie on one
// another. Switching off brings back the technology rows. m_auxFunctions stays as it is.
void C802DPostionDlg::ShowGFunctions(int on) {
    m_gFunctions = on;
    SetText(kTechHeader, Text(on ? "TITLEGFUNACTIVE" : "TITLETFS"));
    for (int n = 0; n < 20; ++n) Show(kFirstListLine + n, on != 0);
    Show(kAuxBox, false);
    for (int id = kTechFirst; id <= kTechLast; ++id) Show(id, on == 0);
}

void C802DPostionDlg::ShowAuxFunctions(int on) {
    m_auxFunctions = on;
    SetText(kTechHeader, Text(on ? "TITLEMHFUNACTIVE" : "TITLETFS"));
    Show(kAuxBox, on != 0);
    for (int n = 0; n < 20; ++n) Show(kFirstListLine + n, false);
    for (int id = kTechFirst; id <= kTechLast; ++id) Show(id, on == 0);
}

// Paging works only while the G functions are shown. m_page stays within 0 to 2, so a further call
// at either end rebuilds the same page.
void C802DPostionDlg::FunctionListPageUp() {
    if (!m_gFunctions) return;
    m_page = std::max(0, m_page - 1);
    RefreshFunctionList();
}

void C802DPostionDlg::FunctionListPageDown() {
    if (!m_gFunctions) return;
    m_page = std::min(2, m_page + 1);
    RefreshFunctionList();
}

void C802DPostionDlg::RepaintSymbols() {
    for (size_t a = 0; a < 4; ++a) {
        m_symbols[a]->setPixmap(m_symbolOn[a] ? m_referenced : m_notReferenced);
        m_symbols[a]->update();
    }
}

void C802DPostionDlg::MarkReferenced(int axis) {
    // Axes 0 and 1 mark X and Y, and any other number marks Z, so the index stays in range: 5 sets
    // entry 2. The SP entry is never set.
    m_symbolOn[axis == 0 ? 0 : axis == 1 ? 1 : 2] = 1;
    RepaintSymbols();
}

void C802DPostionDlg::ClearReferenceMarks() {
    for (size_t a = 0; a < 3; ++a) m_symbolOn[a] = 0;
    RepaintSymbols();
    update();
    RefreshAxes();
    RefreshFunctionList();
}

void C802DPostionDlg::InvalidateValues() {
    for (int a = 0; a < 4; ++a) {
        for (int id : {kFirstValue + a, kFirstUnit + a, kFirstSecondValue + a})
            if (CColorStaticST* f = Field(id)) f->update();
        if (a < 3)
            if (CColorStaticST* f = Field(kFirstAxisFeed + a)) f->update();
    }
}

// Fills only the ground behind the fields; they are child widgets and paint themselves on top.
void C802DPostionDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kDark));
}
