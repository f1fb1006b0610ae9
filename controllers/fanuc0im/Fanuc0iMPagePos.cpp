/*
 * Draws the position page and answers its soft keys. The setters store axis positions handed in
 * from outside, while counters, feed, spindle speed and tool length are read from g_pStateParams
 * when needed. paintEvent takes each item's place, visibility and blink state from the core layout
 * functions and its string from ItemText, which goes through AxisText for coordinates. Soft keys
 * act on m_state and m_values, and OnSoftKey carries changed counters back to the controller
 * state. The blink timer flips a phase that paintEvent reads.
 */
#include "controllers/fanuc0im/Fanuc0iMPagePos.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"
#include "controllers/fanuc0im/core/PosFormats.h"
#include "controllers/fanuc0im/core/PosLayout.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <QPainter>

#include <algorithm>

using namespace fanuc0im;

namespace {

std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPagePos", key); }

const char kAxes[3] = {'X', 'Y', 'Z'};

}  // namespace

CFanuc0iMPagePos::CFanuc0iMPagePos(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A chosen axis or an armed reset blinks at 500 ms.
    m_blink.setInterval(500);
    connect(&m_blink, &QTimer::timeout, this, &CFanuc0iMPagePos::StepBlink);
    m_blink.start();
}

void CFanuc0iMPagePos::SetVariant(int variant) {
    m_variant = variant;
    update();
}

// Only a blinking item makes the timer ask for a repaint, so a still page costs no drawing between
// changes.
void CFanuc0iMPagePos::StepBlink() {
    const auto blinking = PosBlinkingItems(m_state, IsLargeVariant(m_variant));
    const bool any = std::find(blinking.begin(), blinking.end(), true) != blinking.end();
    // While something blinks the phase turns over at each tick, so a full cycle takes two ticks,
    // 1000 ms. With nothing blinking it falls back to false, and the next blink starts from the
    // same phase.
    m_blinkOn = any && !m_blinkOn;
    if (any || m_blinkOn) update();
}

// Each setter reads three doubles, X, Y, Z, and asks for no repaint; the new values show at the
// next one.
void CFanuc0iMPagePos::SetMachine(const double xyz[3]) { std::copy(xyz, xyz + 3, m_machine); }
void CFanuc0iMPagePos::SetAbsolute(const double xyz[3]) { std::copy(xyz, xyz + 3, m_values.tool); }
void CFanuc0iMPagePos::SetEndPoint(const double xyz[3]) { std::copy(xyz, xyz + 3, m_end); }

// AxisText shows m_end less the tool position, so making the two equal brings every axis to 0: an
// end of 100 with the tool at 40 showed 60 and now shows 0.
void CFanuc0iMPagePos::ClearDistanceToGo() {
    std::copy(m_values.tool, m_values.tool + 3, m_end);
    update();
}

// Works on a copy, so m_values keeps the tool position without the length. Without a controller
// state the length is 0.
fanuc0im::PosValues CFanuc0iMPagePos::Current() const {
    PosValues values = m_values;
    values.lengthOffset = 0.0;
    if (g_pStateParams) {
        const FanucMillState& mill = g_pStateParams->m_fanucMill;
        // An H number past the table takes the last entry: with 99 entries, H 120 reads index 98.
        // The table must hold at least one entry, and hWear is read at the same index, so it must
        // be as long.
        const size_t h = std::min<size_t>(mill.modal.h, mill.offsets.hGeometry.size() - 1);
        // With zeros as the first two arguments the result hangs on the H number, its geometry and
        // its wear alone.
        values.lengthOffset = -AbsoluteZ(0.0, 0.0, int(h), mill.offsets.hGeometry[h], mill.offsets.hWear[h]);
    }
    return values;
}

int CFanuc0iMPagePos::SpindleTool() {
    if (!g_pStateParams) return 0;
    // The empty spindle keeps the number of its own place: no tool is in it then.
    const CMachiningDocument* doc = CMachiningDocument::Current();
    // With no document open there is no cutter to look at, and the number in the state stands.
    if (doc && !doc->m_pCutter) return 0;
    return int(g_pStateParams->m_currentTool.load());
}

double CFanuc0iMPagePos::AbsoluteValue(int axis) const { return Current().Programmed(axis); }

double CFanuc0iMPagePos::RelativeValue(int axis) const { return Current().Relative(axis); }

// The counters are fetched first so that the comparison below sees what the key changed and not an
// old copy. If the count is 12 and the key makes it 0, the 0 is written back; an unchanged count
// leaves the controller's alone.
void CFanuc0iMPagePos::OnSoftKey(int n) {
    SyncCounters();
    // Origin and preset set the relative coordinates as they show, tool length taken off.
    m_values.lengthOffset = Current().lengthOffset;
    const int parts = m_values.partsCount;
    const double runTime = m_values.runTime;
    m_state.OnSoftKey(n, m_values);
    // Without a controller state the page's own counters in m_values keep what the key did.
    if (!g_pStateParams) return;
    if (m_values.partsCount != parts) g_pStateParams->m_fanucMill.partsCount = m_values.partsCount;
    // The new run time itself is not handed over: a change of any size resets the controller's
    // total.
    if (m_values.runTime != runTime) g_pStateParams->ResetTotalRunTime();
}

void CFanuc0iMPagePos::SyncCounters() {
    if (!g_pStateParams) return;
    m_values.partsCount = g_pStateParams->m_fanucMill.partsCount;
    m_values.runTime = g_pStateParams->GetTotalRunTime();
}

void CFanuc0iMPagePos::SetFonts(const QFont& large, const QFont& small) {
    m_large = large;
    m_small = small;
}

// The form indexes the table directly, so the order of the titles must follow the form values, and
// a further form needs its title here.
std::string CFanuc0iMPagePos::TitleText() const {
    static const char* const kTitles[] = {"TITLEABS", "TITLEREL", "TITLEALL"};
    return Text(kTitles[m_state.Form()]);
}

// A caption is a looked-up word, a literal text, or both joined in that order; either part may be
// null. Numbers outside 1 to 5 give an empty string.
std::string CFanuc0iMPagePos::CaptionText(int n) const {
    if (n < 1 || n > 5) return {};
    const CPosPageState::Caption& c = m_state.Captions()[n - 1];
    std::string text = c.key && *c.key ? Text(c.key) : std::string();
    if (c.text) text += c.text;
    return text;
}

// The axis is 0 to 2 for X to Z and is not checked.
std::string CFanuc0iMPagePos::AxisText(int kind, int axis) const {
    switch (kind) {
    // The active H number's tool length comes off Z, in the relative coordinates as in the absolute.
    case CPosPageState::kAbsolute: return CoordinateText(AbsoluteValue(axis), true);
    case CPosPageState::kRelative: return CoordinateText(RelativeValue(axis), true);
    case 3: return CoordinateText(m_machine[axis], false);
    // Neither the end point nor the tool position has the tool length taken off here, so the
    // distance does not jump when the H number changes. Every kind without a case of its own lands
    // here, 4 among them.
    default: return CoordinateText(m_end[axis] - m_values.tool[axis], false);
    }
}

// Uses the same two conditions as paintEvent: the state shows the item, and the layout for this
// screen and language gives it a width above 0.
bool CFanuc0iMPagePos::ItemShown(int item) const {
    if (item < 0 || item >= kPosItemCount) return false;
    const bool large = IsLargeVariant(m_variant);
    return PosShownItems(m_state, large)[size_t(item)] && PosLayoutFor(large, g_LanguageIndex == 1)[size_t(item)].w > 0;
}

bool CFanuc0iMPagePos::ItemBlinking(int item) const {
    return item >= 0 && item < kPosItemCount && PosBlinkingItems(m_state, IsLargeVariant(m_variant))[size_t(item)];
}

// Reads the controller state directly, so the text is current even when SyncCounters has not run.
// The range tests rely on the item numbers standing in the order tested here, each range ending
// where the next begins.
std::string CFanuc0iMPagePos::ItemText(int item) const {
    static const char* const kGroupTitles[] = {"ITEMREL", "ITEMABS", "ITEMMAC", "ITEMDIS"};
    // Relative, absolute, machine, distance to go as AxisText names them.
    static const int kKinds[] = {CPosPageState::kRelative, CPosPageState::kAbsolute, 3, 4};
    static const char* const kLetters[] = {"X", "Y", "Z"};
    const CStateParams* state = g_pStateParams;
    const double cycle = state ? state->GetCycleTime() : 0.0;
    // The counters are the controller's.
    const double run = state ? state->GetTotalRunTime() : m_values.runTime;
    const int parts = state ? state->m_fanucMill.partsCount : m_values.partsCount;
    // The axes move only while a run goes: at rest the actual feed is 0.
    const double feed = state ? (g_RunFlag.load() ? double(state->GetActualFeed(0)) : 0.0) : m_feed;
    auto number = [](int n) { return std::to_string(n); };
    if (item >= kGroupTitle && item < kGroupLetter) return Text(kGroupTitles[item - kGroupTitle]);
    if (item >= kGroupLetter && item < kGroupValue) return kLetters[(item - kGroupLetter) % 3];
    // Values come in groups of three axes, in the order of kKinds. Offset 7 gives 7 / 3 = 2, the
    // machine position, and 7 % 3 = 1, the Y axis.
    if (item >= kGroupValue && item < kLargeLetter) return AxisText(kKinds[(item - kGroupValue) / 3], (item - kGroupValue) % 3);
    if (item >= kLargeLetter && item < kLargeValue) return kLetters[item - kLargeLetter];
    if (item >= kLargeValue && item < kPartsLabel) return AxisText(m_state.Form(), item - kLargeValue);
    switch (item) {
    case kPartsLabel: return Text("ITEMPROD");
    case kPartsValue: return number(parts);
    case kCycleLabel: return Text("ITEMMCTM");
    case kCycleValue: return CycleTimeText(cycle);
    case kRunLabel: return Text("ITEMRNTM");
    case kRunValue: return RunTimeText(run);
    case kFeedLabel: return "ACT.F";
    case kFeedValue: return FeedText(Text("ACTUALFEED"), feed);
    case kSpindleLabel: return "S";
    case kSpindleValue: return number(TruncatedInt(state ? state->GetRunningSpindleSpeed() : 0.0));
    case kToolLabel: return "T";
    case kToolValue: return ToolText(SpindleTool());
    case kRunHours: return number(SplitTime(run).hours);
    case kRunMinutes: return number(SplitTime(run).minutes);
    case kCycleHours: return number(SplitTime(cycle).hours);
    case kCycleMinutes: return number(SplitTime(cycle).minutes);
    case kCycleSeconds: return number(SplitTime(cycle).seconds);
    case kRunH: case kCycleH: return "H";
    case kRunM: case kCycleM: return "M";
    case kCycleS: return "S";
    case kFeedCell: return number(TruncatedInt(feed));
    case kFeedUnit: return Text("LCD_ACT");
    default: return {};
    }
}

namespace {

// Red sits in the lowest byte: 0xFF8040 gives red 64, green 128, blue 255.
QColor Colour(unsigned c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// A two-pixel bevel: light left and top, dark right, grey bottom.
void DrawFrame(QPainter& p, const Rect& r) {
    const QColor light(240, 240, 240), dark(30, 30, 30), grey(100, 100, 100);
    // The second pass moves in by one pixel on each side. For x 10 and w 100 the left lines stand
    // at 10 and 11, the right ones at 110 and 109. The bottom is drawn last and so takes both
    // lower corners.
    for (int i = 0; i < 2; ++i) {
        const int l = r.x + i, t = r.y + i, rt = r.x + r.w - i, b = r.y + r.h - i;
        p.setPen(light);
        p.drawLine(l, t, l, b);
        p.drawLine(l, t, rt, t);
        p.setPen(dark);
        p.drawLine(rt, t, rt, b);
        p.setPen(grey);
        p.drawLine(l, b, rt, b);
    }
}

}  // namespace

void CFanuc0iMPagePos::paintEvent(QPaintEvent*) {
    // Keeps the counters that Values() hands out in step with those drawn.
    SyncCounters();
    QPainter p(this);
    const bool large = IsLargeVariant(m_variant);
    const PosColours colours = PosColoursFor(m_variant);
    p.fillRect(rect(), Colour(colours.background));
    for (const Rect& frame : PosFrames(m_state, large)) DrawFrame(p, frame);
    const auto places = PosLayoutFor(large, g_LanguageIndex == 1);
    const auto shown = PosShownItems(m_state, large);
    const auto blinking = PosBlinkingItems(m_state, large);
    for (int item = 0; item < kPosItemCount; ++item) {
        const Rect& at = places[size_t(item)];
        if (!shown[size_t(item)] || at.w <= 0) continue;
        // The choices below go from general to special and a later one overrides an earlier one,
        // so the blink colour must stay last.
        unsigned colour = colours.text;
        if (item >= kGroupTitle && item < kGroupLetter) colour = colours.groupTitle;
        else if (item == kPartsLabel || item == kRunLabel || item == kCycleLabel || item == kFeedLabel || item == kSpindleLabel ||
                 item == kToolLabel)
            colour = colours.label;
        // The digit cells keep their own colours: units blue, digits black.
        if (item >= kRunHours) colour = (item == kRunH || item == kRunM || item == kCycleH || item == kCycleM || item == kCycleS || item == kFeedUnit)
                                           ? PosColoursFor(5).label
                                           : 0;
        if (blinking[size_t(item)]) colour = PosBlinkPair(m_variant, item)[m_blinkOn ? 1 : 0];
        const bool big = item >= kLargeLetter && item < kPartsLabel;
        p.setFont(big ? m_large : m_small);
        p.setPen(Colour(colour));
        // Numbers right-aligned so the decimal points stand in one column.
        const bool number = (item >= kGroupValue && item < kLargeLetter) || (item >= kLargeValue && item < kPartsLabel);
        p.drawText(QRect(at.x, at.y, at.w, at.h), (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   kt::FromCp936(ItemText(item)));
    }
    // Drawn after the items, so the typed text covers whatever lies under its line. The text keeps
    // 4 pixels free at each end, hence the width less 8.
    if (m_state.Typing()) {
        const Rect line = PosKeyInLine(width(), height());
        p.fillRect(QRect(line.x, line.y, line.w, line.h), Colour(colours.keyInBackground));
        p.setFont(m_small);
        p.setPen(Colour(colours.text));
        p.drawText(QRect(line.x + 4, line.y, line.w - 8, line.h), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral(">") + QString::fromStdString(m_state.KeyIn()) + QStringLiteral("_"));
    }
}
