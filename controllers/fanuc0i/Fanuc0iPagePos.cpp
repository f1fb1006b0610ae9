/*
 * Shows the axis positions with run time, parts count, feed, spindle and tool, and lets the
 * operator set the relative origin. The cells are created once from a static table that holds a
 * place for the plain and for the framed look. Refresh then rewrites their texts from the shared
 * controller state and decides which of them are visible. m_display selects ABS, REL or ALL.
 * Choosing an axis in REL or ALL starts an operation, in which the soft keys turn into preset and
 * origin until ReturnKey or a reset ends it. m_fromAll and m_operationDone tell how far that
 * operation is and whether the key-in line is wanted.
 */
#include "controllers/fanuc0i/Fanuc0iPagePos.h"

#include "state/PositionFormat.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "platform/TextFormat.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

#include <charconv>
#include <cmath>

using enum CFanuc0iPagePos::CellId;

namespace {

constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
constexpr kt::COLORREF kRed = kt::RGB(255, 0, 0);
constexpr kt::COLORREF kGrey = kt::RGB(120, 120, 120);
constexpr kt::COLORREF kBlue = kt::RGB(81, 180, 201);
constexpr kt::COLORREF kBack = kt::RGB(192, 195, 203);
// Blink period in milliseconds, passed also when blinking is switched off.
constexpr unsigned kBlinkMs = 500;


// Position and size in pixels, with the visibility the cell has right after PlaceCells.
struct Place {
    int x, y, w, h;
    bool shown;
};
// One cell with its first text and its place in each of the two looks. Some cells are used in one
// look only and have shown set to false in the other.
struct CellSpec {
    int id;
    const char* text;  // CP936
    Place plain, framed;
};

// The run-time caption and value, whose places depend on the language, come last.
const CellSpec kCells[] = {
    {kTitleRel, "(\xcf\xe0\xb6\xd4\xd7\xf8\xb1\xea)", {30, 14, 70, 15, false}, {20, 11, 70, 15, false}},
    {kLetterRelX, "REL-X", {30, 29, 15, 15, false}, {20, 32, 15, 15, false}},
    {kLetterRelZ, "REL-Z", {30, 44, 15, 15, false}, {20, 47, 15, 15, false}},
    {kRelX, "REL-X", {45, 29, 60, 15, false}, {35, 32, 75, 15, false}},
    {kRelZ, "REL-Z", {45, 44, 60, 15, false}, {35, 47, 75, 15, false}},
    {kTitleAbs, "(\xbe\xf8\xb6\xd4\xd7\xf8\xb1\xea)", {160, 14, 70, 15, false}, {166, 11, 70, 15, false}},
    {kLetterAbsX, "ABS-X", {160, 29, 15, 15, false}, {166, 32, 15, 15, false}},
    {kLetterAbsZ, "ABS-Z", {160, 44, 15, 15, false}, {166, 47, 15, 15, false}},
    {kAbsX, "ABS-X", {175, 29, 60, 15, false}, {181, 32, 75, 15, false}},
    {kAbsZ, "ABS-Z", {175, 44, 60, 15, false}, {181, 47, 75, 15, false}},
    {kTitleMac, "(\xbb\xfa\xd0\xb5\xd7\xf8\xb1\xea)", {30, 74, 70, 15, false}, {20, 77, 70, 15, false}},
    {kLetterMacX, "MAC-X", {30, 89, 15, 15, false}, {20, 98, 15, 15, false}},
    {kLetterMacZ, "MAC-Z", {30, 104, 15, 15, false}, {20, 113, 15, 15, false}},
    {kMacX, "MAC-X", {45, 89, 60, 15, false}, {35, 98, 75, 15, false}},
    {kMacZ, "MAC-Z", {45, 104, 60, 15, false}, {35, 113, 75, 15, false}},
    {kTitleDis, "(\xd3\xe0\xd2\xc6\xb6\xaf\xc1\xbf)", {160, 74, 70, 15, false}, {166, 77, 70, 15, false}},
    {kLetterDisX, "DIS-X", {160, 89, 15, 15, false}, {166, 98, 15, 15, false}},
    {kLetterDisZ, "DIS-Z", {160, 104, 15, 15, false}, {166, 113, 15, 15, false}},
    {kDisX, "DIS-X", {175, 89, 60, 15, false}, {181, 98, 75, 15, false}},
    {kDisZ, "DIS-Z", {175, 104, 60, 15, false}, {181, 113, 75, 15, false}},
    // The big letters are 25 wide: a "W" of the 28-pixel font needs more than 20.
    {kBigLetterX, "ALL-X", {45, 29, 25, 25, true}, {12, 7, 25, 25, true}},
    {kBigLetterZ, "ALL-Z", {45, 59, 25, 25, true}, {12, 37, 25, 25, true}},
    {kBigX, "ALL-X", {75, 32, 180, 25, true}, {133, 8, 170, 25, true}},
    {kBigZ, "ALL-Z", {75, 62, 180, 25, true}, {133, 38, 170, 25, true}},
    {kPartsCaption, "\xbc\xd3\xb9\xa4\xb2\xfa\xc6\xb7\xca\xfd", {160, 135, 80, 15, true}, {160, 140, 90, 15, true}},
    {kPartsValue, "3", {235, 135, 55, 15, true}, {250, 140, 60, 15, true}},
    {kCycleCaption, "\xc7\xd0\xcf\xf7\xca\xb1\xbc\xe4", {160, 150, 70, 15, true}, {160, 155, 80, 15, true}},
    {kCycleValue, "0H00M03S", {230, 150, 60, 15, true}, {250, 155, 50, 15, false}},
    {kFeedCaption, "ACT.F", {5, 165, 40, 15, true}, {5, 170, 35, 15, false}},
    {kFeedPlain, "0MM/\xb7\xd6", {40, 165, 95, 15, true}, {40, 170, 80, 80, false}},
    {kSpindleCaption, "S", {150, 165, 10, 15, true}, {150, 170, 10, 35, true}},
    {kSpindleValue, "0", {160, 165, 40, 15, true}, {160, 170, 40, 15, false}},
    {kToolCaption, "T", {220, 165, 10, 15, true}, {210, 170, 10, 15, true}},
    {kToolValue, "2", {250, 165, 40, 15, true}, {240, 170, 40, 15, false}},
    {kRunHours, "0", {85, 150, 10, 15, false}, {102, 155, 12, 15, true}},
    {kRunH, "H", {97, 150, 10, 15, false}, {114, 155, 12, 15, true}},
    {kRunMinutes, "0", {109, 150, 10, 15, false}, {126, 155, 12, 15, true}},
    {kRunM, "M", {121, 150, 10, 15, false}, {138, 155, 12, 15, true}},
    {kCycleHours, "0", {250, 150, 10, 15, false}, {241, 155, 12, 15, true}},
    {kCycleH, "H", {254, 150, 10, 15, false}, {254, 155, 12, 15, true}},
    {kCycleMinutes, "0", {266, 150, 10, 15, false}, {266, 155, 12, 15, true}},
    {kCycleM, "M", {278, 150, 10, 15, false}, {280, 155, 12, 15, true}},
    {kCycleSeconds, "0", {290, 150, 10, 15, false}, {292, 155, 12, 15, true}},
    {kCycleS, "S", {302, 150, 10, 15, false}, {306, 155, 12, 15, true}},
    {kFeedFramed, "0", {70, 165, 35, 15, false}, {65, 170, 35, 15, true}},
    {kFeedUnit, "MM/M", {105, 165, 40, 15, true}, {105, 170, 45, 15, true}},
    {kRunCaption, "\xd4\xcb\xd0\xd0\xca\xb1\xbc\xe4", {5, 150, 50, 15, true}, {5, 155, 50, 15, true}},
    {kRunValue, "00H00M03S", {60, 150, 75, 15, true}, {65, 155, 50, 15, false}},
};

// The titles, letters and values of all four position sets, which the ALL display shows together.
constexpr int kGroupCells[] = {kTitleRel, kTitleAbs, kTitleMac, kTitleDis, kLetterRelX, kLetterRelZ, kLetterAbsX,
                               kLetterAbsZ, kLetterMacX, kLetterMacZ, kLetterDisX, kLetterDisZ, kRelX, kRelZ,
                               kAbsX, kAbsZ, kMacX, kMacZ, kDisX, kDisZ};
// The large readout of ABS and REL; ShowBigCells shows either these or kGroupCells.
constexpr int kBigCells[] = {kBigLetterX, kBigLetterZ, kBigX, kBigZ};
// The order is tied to the letters array in InitCells, which is read with the same index.
constexpr int kSmallLetters[] = {kLetterRelX, kLetterRelZ, kLetterAbsX, kLetterAbsZ,
                                 kLetterMacX, kLetterMacZ, kLetterDisX, kLetterDisZ};
// In the framed look the times are split into single cells for numbers and units; the plain look
// has one text for each time.
constexpr int kTimeCells[] = {kRunHours, kRunH, kRunMinutes, kRunM, kCycleHours,
                              kCycleH, kCycleMinutes, kCycleM, kCycleSeconds, kCycleS};
// Drawn in blue in both looks, while kFramedBlueCaptions turn blue in the framed one alone.
constexpr int kUnitCells[] = {kCycleH, kCycleM, kCycleS, kRunH, kRunM, kFeedUnit};
constexpr int kFramedBlueCaptions[] = {kPartsCaption, kCycleCaption, kRunCaption, kFeedCaption, kSpindleCaption, kToolCaption};

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iPagePos", key); }

template <class T>
bool Contains(const T& list, int id) {
    for (int v : list)
        if (v == id) return true;
    return false;
}

// The decimal number at the start of `text` (0 when there is none), whatever the locale.
double LeadingNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars doesn't accept a leading plus, so it is skipped: "+12.5" gives 12.5. Text
    // after the number is ignored, so "1.5.2" gives 1.5.
    if (first != last && *first == '+') ++first;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // Empty text and numbers out of range report an error and become 0. The finite test is needed
    // because from_chars also reads "inf" and "nan".
    return ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

// The axes move only while a run goes: at rest the actual feed is 0, whatever F the last block set.
int ActualFeed() {
    const CStateParams* state = g_pStateParams;
    // The cast drops the fraction, so 99.9 shows as 99. Without a state the feed is 0 as well.
    return state && g_RunFlag.load() ? int(state->GetActualFeed(0)) : 0;
}

// Either the relative or the absolute letter names the axis.
bool IsFirstAxisChar(char c) { return c == 'U' || c == 'X'; }
bool IsSecondAxisChar(char c) { return c == 'W' || c == 'Z'; }

}  // namespace

CFanuc0iPagePos::CFanuc0iPagePos(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {
    InitCells();
}

// Gives null for an id that isn't in kCells.
CColorStaticST* CFanuc0iPagePos::Cell(int id) const {
    const auto it = m_cells.find(id);
    return it == m_cells.end() ? nullptr : it->second;
}

bool CFanuc0iPagePos::IsFramedLook() const {
    const int v = Screen().ScreenVariant();
    return v >= 5 && v <= 8;
}

// Runs once from the constructor. The start texts of the table are placeholders, and the letters
// below replace those of the small and big axis cells.
void CFanuc0iPagePos::InitCells() {
    for (const CellSpec& c : kCells) {
        auto* cell = new CColorStaticST(this);
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->SetColors(kBack, kBlack);
        cell->SetText(c.text);
        cell->setVisible(c.plain.shown);
        m_cells[c.id] = cell;
    }
    const char* const letters[] = {"U", "W", "X", "Z", "X", "Z", "X", "Z"};
    for (size_t i = 0; i < std::size(kSmallLetters); ++i) SetText(kSmallLetters[i], letters[i]);
    SetText(kBigLetterX, "X");
    SetText(kBigLetterZ, "Z");
    // These calls only choose the two colours a blinking cell changes between; they don't start
    // the blinking.
    for (int id : {kBigX, kBigZ, kPartsValue, kRunValue}) Cell(id)->SetTextBlinkColors(kBlack, kRed);
    for (int id : {kPartsCaption, kRunCaption}) Cell(id)->SetTextBlinkColors(kBlack, kGrey);
    for (int id : {kBigX, kBigZ}) Cell(id)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int id : {kRelX, kRelZ, kAbsX, kAbsZ, kMacX, kMacZ, kDisX, kDisZ}) Cell(id)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The unit's fonts come with its look (ApplyLayout): the unit is still being built here.
}

// Uses the look stored by the last ApplyLayout. The key-in line is placed at the foot but hidden,
// and Refresh shows it when an operation waits for input.
void CFanuc0iPagePos::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    KeyInLine()->SetWindowPos(0, height - kKeyInLineHeight, width, kKeyInLineHeight);
    KeyInLine()->hide();
    PlaceCells(m_framed);
}

void CFanuc0iPagePos::ApplyLayout() {
    // The look is stored first because painting, blinking and the later refreshes all go by
    // m_framed.
    m_framed = IsFramedLook();
    StyleCells(m_framed);
    PlaceCells(m_framed);
    Repaint();
}

// Besides moving the cells this sets their visibility from the table, so earlier Show calls are
// overridden and the next Refresh settles the lower cells again.
void CFanuc0iPagePos::PlaceCells(bool framed) {
    const bool english = g_LanguageIndex != 0;
    for (const CellSpec& c : kCells) {
        Place p = framed ? c.framed : c.plain;
        if (english && c.id == kRunCaption) p.w = 60;
        // The wider English caption runs from 5 to 65, so the value starts at 70 instead of 60.
        // The framed look has its value in separate cells and needs no shift.
        if (english && c.id == kRunValue && !framed) p = {70, 150, 65, 15, true};
        CColorStaticST* cell = Cell(c.id);
        cell->setGeometry(p.x, p.y, p.w, p.h);
        cell->setVisible(p.shown);
    }
}

void CFanuc0iPagePos::StyleCells(bool framed) {
    const QFont& large = Screen().ScreenFont(IFanuc0iScreen::Font::Large);
    const QFont& verdana = Screen().ScreenFont(IFanuc0iScreen::Font::Verdana28);
    const QFont& times = Screen().ScreenFont(IFanuc0iScreen::Font::Times14);
    for (const CellSpec& c : kCells) {
        // Unit cells are blue in either look, the captions only when framed.
        const bool blue = Contains(kUnitCells, c.id) || (framed && Contains(kFramedBlueCaptions, c.id));
        const QFont* font = c.id == kBigX || c.id == kBigZ                 ? &large
                            : c.id == kBigLetterX || c.id == kBigLetterZ ? &verdana
                                                                           : &times;
        Cell(c.id)->SetColors(kBack, blue ? kBlue : kBlack);
        Cell(c.id)->setFont(*font);
    }
    for (int id : kSmallLetters) Cell(id)->SetTextBlinkColors(kBlack, kRed);
    // Picks the same cells as BigBlinkCell: the big letters when framed, the big numbers when
    // plain.
    for (int id : {kBigLetterX, kBigLetterZ, kBigX, kBigZ})
        if (framed == (id == kBigLetterX || id == kBigLetterZ)) Cell(id)->SetTextBlinkColors(kBlack, kRed);
    for (int id : {kPartsValue, kRunValue}) StopBlink(id);
    for (int id : kSmallLetters) StopBlink(id);
    // The relative display names the axes U and W, the others X and Z.
    SetText(kBigLetterX, m_display == kRel ? "U" : "X");
    SetText(kBigLetterZ, m_display == kRel ? "W" : "Z");
    UpdateCounters(framed);
    if (framed) SetText(kFeedFramed, kt::FormatText("%5d", {ActualFeed()}));
}

// ---- refresh -------------------------------------------------------------------------------------

void CFanuc0iPagePos::Refresh() {
    CFanuc0iLineInputCtrl* keyIn = KeyInLine();
    // Outside an operation the line is hidden and emptied on each refresh, so no text is left over
    // for the next one. In an operation from REL the line shows until the input is done. From ALL
    // its visibility isn't touched.
    if (!m_operation) {
        Screen().HighlightSoftKey(m_display + 1);
        keyIn->hide();
        keyIn->Clear();
        m_operationDone = 1;
    } else if (!m_fromAll) {
        keyIn->setVisible(m_operationDone == 0);
    }
    UpdatePositions();
    const CStateParams* state = g_pStateParams;
    const int tool = state ? int(state->m_currentTool.load()) : 0;
    const int tools = state ? state->m_toolCount : 0;
    // Tool 0 and numbers above the tool count leave the cell blank: with 8 tools, 2 shows as " 2"
    // and 9 as nothing.
    SetText(kToolValue, tool != 0 && tool <= tools ? kt::FormatText("%2d", {tool}) : std::string());
    SetText(kSpindleValue, kt::FormatText("%d", {int(state ? state->GetRunningSpindleSpeed() : 0.0f)}));
    UpdateCounters(m_framed);
    // Comes last since it decides which of the cells just written are visible.
    UpdateInfoCells(m_framed);
    Repaint();
}

void CFanuc0iPagePos::UpdatePositions() {
    // One set of inputs serves all four position sets, so the figures shown together belong to the
    // same moment even while the axes move.
    const AxisPositionInputs in = GetAxisPositionInputs();
    auto text = [&](PositionSet set, std::string& x, std::string& z) {
        const AxisPositionInputs::Xyz v = ComputeAxisPositions(in, set);
        x = FormatLengthIn(v.x, in.unitMode);
        z = FormatLengthIn(v.z, in.unitMode);
    };
    std::string x, z;
    text(PositionSet::Relative, x, z);
    SetText(kRelX, x);
    SetText(kRelZ, z);
    // The big cells take the relative values here or the absolute ones further down. In ALL they
    // are hidden and keep their last numbers.
    if (m_display == kRel) {
        SetText(kBigLetterX, "U");
        SetText(kBigLetterZ, "W");
        SetText(kBigX, x);
        SetText(kBigZ, z);
    } else {
        SetText(kBigLetterX, "X");
        SetText(kBigLetterZ, "Z");
    }
    text(PositionSet::Absolute, x, z);
    SetText(kAbsX, x);
    SetText(kAbsZ, z);
    if (m_display == kAbs) {
        SetText(kBigX, x);
        SetText(kBigZ, z);
    }
    text(PositionSet::Machine, x, z);
    SetText(kMacX, x);
    SetText(kMacZ, z);
    text(PositionSet::DistanceToGo, x, z);
    SetText(kDisX, x);
    SetText(kDisZ, z);
}

void CFanuc0iPagePos::UpdateCounters(bool framed) {
    const CStateParams* state = g_pStateParams;
    // Both times stay 0 when there is no controller state.
    double run = 0.0, cycle = 0.0;
    if (state) state->GetRunTimes(run, cycle);
    const int parts = state ? state->m_partsCount : 0;
    const int feed = ActualFeed();
    // Hours aren't wrapped, while minutes and seconds are taken modulo 60. 3725 seconds give 1, 62
    // % 60 = 2 and 5, which the cycle cell shows as 1H02M05S.
    auto hours = [](double s) { return int(std::trunc(s / 3600.0)); };
    auto minutes = [](double s) { return int(std::trunc(s / 60.0)) % 60; };
    auto seconds = [](double s) { return int(std::trunc(s)) % 60; };
    SetText(kPartsValue, kt::FormatText("%d", {parts}));
    if (framed) {
        SetText(kRunHours, kt::FormatText("%d", {hours(run)}));
        SetText(kRunMinutes, kt::FormatText("%d", {minutes(run)}));
        SetText(kCycleHours, kt::FormatText("%d", {hours(cycle)}));
        SetText(kCycleMinutes, kt::FormatText("%d", {minutes(cycle)}));
        SetText(kCycleSeconds, kt::FormatText("%d", {seconds(cycle)}));
        SetText(kFeedFramed, kt::FormatText("%d", {feed}));
        // A unit system other than 0 selects the inch label.
        SetText(kFeedUnit, Text(state && state->m_unitSystem != 0 ? "LCD_ACT_IN" : "LCD_ACT"));
    } else {
        // The run time leaves out the seconds: 3725 seconds show as 1H02M.
        SetText(kRunValue, kt::FormatText("%dH%02dM", {hours(run), minutes(run)}));
        SetText(kCycleValue, kt::FormatText("%dH%02dM%02dS", {hours(cycle), minutes(cycle), seconds(cycle)}));
        // The language's format takes the one integer; a text with other conversions shows as text.
        SetText(kFeedPlain, kt::FormatText(Text("ACTUALFEED"), {feed}));
    }
}

// Reloads the captions on each refresh, so a change of language shows at once, and then settles
// the visibility of the lower cells. There are three cases: waiting for input in an operation from
// REL, an operation from ALL, and everything else.
void CFanuc0iPagePos::UpdateInfoCells(bool framed) {
    SetText(kRunCaption, Text("ITEMRNTM"));
    SetText(kPartsCaption, Text("ITEMPROD"));
    SetText(kCycleCaption, Text("ITEMMCTM"));
    SetText(kFeedPlain, kt::FormatText(Text("ACTUALFEED"), {ActualFeed()}));
    SetText(kTitleRel, Text("ITEMREL"));
    SetText(kTitleAbs, Text("ITEMABS"));
    SetText(kTitleMac, Text("ITEMMAC"));
    SetText(kTitleDis, Text("ITEMDIS"));
    // All the cells of the lower lines in both looks, apart from the split times, which are hidden
    // separately.
    const int lower[] = {kPartsCaption, kCycleCaption, kRunCaption, kFeedCaption, kPartsValue, kCycleValue, kRunValue,
                         kFeedPlain, kSpindleCaption, kSpindleValue, kToolCaption, kToolValue, kFeedFramed, kFeedUnit};
    if (m_operation && !m_fromAll && m_operationDone == 0) {
        // The key-in line stands alone at the foot while ORIGIN or PRESET is awaited.
        for (int id : lower) Show(id, false);
        for (int id : kTimeCells) Show(id, false);
        return;
    }
    // From ALL no key-in line appears at the foot, so the lower cells can stay as they are.
    if (m_operation && m_fromAll) return;
    for (int id : {kPartsCaption, kCycleCaption, kRunCaption, kFeedCaption}) Show(id, true);
    // The plain look shows each time and the feed as one text and hides the split cells; the
    // framed look does the reverse and also hides spindle and tool.
    if (!framed) {
        for (int id : {kPartsValue, kCycleValue, kRunValue, kFeedPlain, kSpindleCaption, kSpindleValue, kToolCaption, kToolValue})
            Show(id, true);
        for (int id : kTimeCells) Show(id, false);
        Show(kFeedUnit, false);
        Show(kFeedFramed, false);
    } else {
        Show(kPartsValue, true);
        for (int id : kTimeCells) Show(id, true);
        Show(kFeedUnit, true);
        Show(kFeedFramed, true);
        for (int id : {kSpindleCaption, kSpindleValue, kToolCaption, kToolValue, kCycleValue, kRunValue, kFeedPlain}) Show(id, false);
    }
}

// ---- title and soft keys -----------------------------------------------------------------------

void CFanuc0iPagePos::UpdateTitle() {
    // Indexed by m_display, so the order must be that of the display values: ABS, REL, ALL.
    const char* const keys[] = {"TITLEABS", "TITLEREL", "TITLEALL"};
    Screen().SetTitleText(Text(keys[m_display]));
}

int CFanuc0iPagePos::UpdateSoftKeys() {
    // The null entries are keys without a caption; they are written as empty text so that the
    // caption of the other set doesn't stay.
    const char* const plain[] = {"MAIN0", "MAIN1", "MAIN2", nullptr, "MAIN4"};
    const char* const operation[] = {"SETCOOR0", "SETCOOR1", nullptr, "SETCOOR3", "SETCOOR4"};
    for (int n = 1; n <= 5; ++n) {
        const char* key = (m_operation ? operation : plain)[n - 1];
        Screen().SetCaptionText(n, key ? Text(key) : std::string());
    }
    // During an operation 0 is returned, which is none of the keys 1 to 5; otherwise it is the key
    // of the current display.
    return m_operation ? 0 : m_display + 1;
}

void CFanuc0iPagePos::SoftKey(int n) {
    // In an operation the keys can't change the display, and those other than 1 and 2 do nothing.
    if (m_operation) {
        if (n == 1) Preset();
        else if (n == 2) Origin();
        return;
    }
    if (n >= 1 && n <= 3) SwitchDisplay(n - 1);
}

// ---- displays ----------------------------------------------------------------------------------

void CFanuc0iPagePos::ShowBigCells(bool show) {
    // The two groups share the same area, so showing one means hiding the other.
    for (int id : kBigCells) Show(id, show);
    for (int id : kGroupCells) Show(id, !show);
}

void CFanuc0iPagePos::SwitchDisplay(int display) {
    // Choosing the current display again changes nothing, so the cells don't flicker.
    if (display == m_display) return;
    m_display = display;
    ShowBigCells(display != kAll);
    Screen().HighlightSoftKey(display + 1);
    // The frames depend on the display as well, so the page itself has to be painted again.
    Repaint();
}

void CFanuc0iPagePos::NextDisplay() {
    if (m_operation) return;
    SwitchDisplay((m_display + 1) % 3);
}

void CFanuc0iPagePos::PreviousDisplay() {
    if (m_operation) return;
    // Adding 2 modulo 3 is one step back without a negative value: from 0 it goes to 2.
    SwitchDisplay((m_display + 2) % 3);
}

void CFanuc0iPagePos::ResetDisplayMode() {
    // Set directly, because SwitchDisplay returns at once when the display is already ABS and
    // would then leave the cells as they are.
    m_display = kAbs;
    // The ABS cells come back with their title, also after a power-off in ALL.
    ShowBigCells(true);
}

void CFanuc0iPagePos::CancelOperation() {
    // Ends the operation and its blinking but leaves the chosen axis and the typed text; Reset
    // clears those two as well.
    m_operation = 0;
    for (int id : {kBigLetterX, kBigLetterZ, kBigX, kBigZ, kLetterRelX, kLetterRelZ, kPartsValue, kRunValue, kPartsCaption, kRunCaption})
        StopBlink(id);
}

void CFanuc0iPagePos::Reset() {
    CancelOperation();
    ResetDisplayMode();
    m_axis = kNoAxis;
    ClearKeyIn();
}

// ---- the origin/preset operation ---------------------------------------------------------------

CColorStaticST* CFanuc0iPagePos::BigBlinkCell(int axis) const {
    // The framed look blinks the axis letter, the plain look the number. StyleCells gives the
    // blink colours to the same cells.
    if (m_framed) return Cell(axis == 0 ? kBigLetterX : kBigLetterZ);
    return Cell(axis == 0 ? kBigX : kBigZ);
}

// A null or empty argument stands for the relative letter of the axis.
void CFanuc0iPagePos::SelectFirstAxis(const char* axis) { SelectAxis(0, axis && *axis ? axis[0] : 'U'); }
void CFanuc0iPagePos::SelectSecondAxis(const char* axis) { SelectAxis(2, axis && *axis ? axis[0] : 'W'); }

// Starts the operation for axis 0 (X) or 2 (Z), or moves a running one to the other axis. The line
// then holds just the axis letter, which Origin and Preset expect as the first character.
void CFanuc0iPagePos::SelectAxis(int axis, char c) {
    // The relative origin can't be set from the absolute display.
    if (m_display == kAbs) return;
    ClearKeyIn();
    m_operation = 1;
    m_operationDone = 0;
    const int other = axis == 0 ? 2 : 0;
    // The other axis stops blinking first, so that a single axis is marked as chosen.
    BigBlinkCell(other)->SetBlink(0, kBlinkMs);
    StopBlink(other == 0 ? kLetterRelX : kLetterRelZ);
    m_axis = axis;
    // The standard legend's X and Z select as U and W do.
    const bool letter = axis == 0 ? IsFirstAxisChar(c) : IsSecondAxisChar(c);
    if (m_display == kRel) {
        m_fromAll = 0;
        // A letter that doesn't belong to the axis still goes into the line but starts no
        // blinking; Origin turns it down later.
        if (letter) BigBlinkCell(axis)->SetBlink(1, kBlinkMs);
    } else {
        m_fromAll = 1;
        // In ALL the big cells are hidden, so the small letter of the relative group blinks
        // instead.
        if (letter) StartBlink(axis == 0 ? kLetterRelX : kLetterRelZ);
    }
    KeyInLine()->AppendChar(c);
    Repaint();
}

void CFanuc0iPagePos::TypeChar(char c) {
    // Characters are taken only in an operation from REL that still waits, and only after the axis
    // letter, so the text can't begin with a digit.
    if (!m_operation || m_fromAll || m_operationDone || KeyInText().empty()) return;
    KeyInLine()->AppendChar(c);
    Repaint();
}

void CFanuc0iPagePos::Origin() {
    if (m_axis == 0 || m_axis == 2) {
        const std::string k = KeyInText();
        const bool x = m_axis == 0;
        // With the wrong letter the axis and the text are kept and the operation goes on waiting.
        if (!k.empty() && !(x ? IsFirstAxisChar(k[0]) : IsSecondAxisChar(k[0]))) {
            Screen().ShowPromptText(0);
            return;
        }
        Screen().ShowPromptText(6);
        // An empty line changes no origin and leaves the axis chosen.
        if (k.empty()) return;
        BigBlinkCell(m_axis)->SetBlink(0, kBlinkMs);
        StopBlink(x ? kLetterRelX : kLetterRelZ);
        if (CStateParams* state = g_pStateParams) {
            const AxisPositionInputs in = GetAxisPositionInputs();
            const StatePositions pos = state->GetPositions();
            // The chosen axis takes the current position as its origin, which makes its relative
            // value 0. The other axis gets its present origin back, since both are set in one
            // call.
            state->SetLatheOrigin(x ? in.P.x : pos.latheOrigin[0], x ? pos.latheOrigin[2] : in.P.z);
        }
        ClearKeyIn();
        // Hides the key-in line at the next refresh. m_operation stays set, so the operation's
        // soft keys remain until ReturnKey or a reset.
        m_operationDone = 1;
    }
    m_axis = kNoAxis;
    Repaint();
}

void CFanuc0iPagePos::Preset() {
    // An operation from ALL takes no digits, so there is no value to preset.
    if (m_fromAll) {
        Repaint();
        return;
    }
    const std::string k = KeyInText();
    if (k.empty()) return;
    // The first character is the axis letter. "W" alone leaves empty text and counts as 0, which
    // has the same effect on the origin as Origin. With "U10" and a radius of 30 the X origin
    // becomes 30 - 5 = 25, and the remaining 5 shows as a diameter of 10. With "W10" and Z at -40
    // the origin becomes -50.
    const double v = LeadingNumber(k.substr(1));
    if (CStateParams* state = g_pStateParams) {
        const AxisPositionInputs in = GetAxisPositionInputs();
        const StatePositions pos = state->GetPositions();
        // X positions are radii and the relative X shows diameters.
        if (IsFirstAxisChar(k[0])) state->SetLatheOrigin(in.P.x - v * 0.5, pos.latheOrigin[2]);
        else if (IsSecondAxisChar(k[0])) state->SetLatheOrigin(pos.latheOrigin[0], in.P.z - v);
    }
    ClearKeyIn();
    // Marked as done even without a controller state, so the line goes away in that case too.
    m_operationDone = 1;
    Repaint();
}

// Leaves the operation without changing the origin and keeps the display. The next Refresh brings
// back the lower cells.
void CFanuc0iPagePos::ReturnKey() {
    if (m_operation) {
        m_axis = kNoAxis;
        m_operation = 0;
        for (int id : {kBigLetterX, kBigLetterZ, kBigX, kBigZ}) {
            // Stops just the cells that can blink in the current look, the same choice as in
            // BigBlinkCell.
            const bool bigOfLook = m_framed ? (id == kBigLetterX || id == kBigLetterZ) : (id == kBigX || id == kBigZ);
            if (bigOfLook) StopBlink(id);
        }
        StopBlink(kLetterRelX);
        StopBlink(kLetterRelZ);
        ClearKeyIn();
    }
    Repaint();
}

// ---- cells and painting ------------------------------------------------------------------------

void CFanuc0iPagePos::SetText(int id, const std::string& text) {
    // Refresh writes all texts each time; comparing first spares unchanged cells a redraw. An
    // unknown id is ignored.
    if (CColorStaticST* cell = Cell(id); cell && cell->GetText() != text) cell->SetText(text);
}

void CFanuc0iPagePos::Show(int id, bool show) {
    if (CColorStaticST* cell = Cell(id)) cell->setVisible(show);
}

void CFanuc0iPagePos::StopBlink(int id) {
    // A cell that isn't blinking is left alone, so it isn't redrawn for nothing.
    if (CColorStaticST* cell = Cell(id); cell && cell->TextBlinkMode() != 0) cell->SetBlink(0, kBlinkMs);
}

void CFanuc0iPagePos::StartBlink(int id) {
    if (CColorStaticST* cell = Cell(id)) cell->SetBlink(1, kBlinkMs);
}

// Only schedules a paint, so several calls in a row cost one.
void CFanuc0iPagePos::Repaint() { update(); }

void CFanuc0iPagePos::paintEvent(QPaintEvent* event) {
    CFanuc0iScreenPage::paintEvent(event);
    // The plain look has no frames around the positions.
    if (!m_framed) return;
    QPainter p(this);
    const QColor left(240, 240, 240), right(30, 30, 30), top(240, 240, 240), bottom(100, 100, 100);
    // Draws a raised edge two pixels thick, light at the left and top and dark at the right and
    // bottom. The lines drawn later win at the corners.
    auto frame = [&](int l, int t, int r, int b) {
        p.setPen(left);
        p.drawLine(l, t, l, b);
        p.drawLine(l + 1, t + 1, l + 1, b - 1);
        p.setPen(top);
        p.drawLine(l, t, r, t);
        p.drawLine(l + 1, t + 1, r - 1, t + 1);
        p.setPen(right);
        p.drawLine(r, t, r, b);
        p.drawLine(r - 1, t + 1, r - 1, b - 1);
        p.setPen(bottom);
        p.drawLine(l, b, r, b);
        p.drawLine(l + 1, b - 1, r - 1, b - 1);
    };
    // While an operation runs, the display it was started from decides; otherwise the current one
    // does.
    const bool all = m_operation ? m_fromAll != 0 : m_display == kAll;
    if (!all) {
        // One frame around the large readout.
        frame(2, 2, 312, 137);
        return;
    }
    // One frame for each position set, around the letters and values but below the title. The
    // relative cells, for example, reach from 20 to 110 across and from 32 to 62 down, inside 10
    // to 120 and 30 to 75. These numbers must follow the framed places in kCells.
    frame(10, 30, 120, 75);
    frame(163, 30, 273, 75);
    frame(10, 94, 120, 139);
    frame(163, 94, 273, 139);
}
