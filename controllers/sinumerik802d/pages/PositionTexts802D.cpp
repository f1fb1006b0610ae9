/*
 * Turns positions, tool lengths and modal codes into the strings of the position display. The
 * functions hold no state: a result depends on the arguments alone, so there is no order of calls
 * to keep. ViewOf() picks the view by which SecondTexts() chooses its difference, and
 * FunctionListLine() turns a page and line into a group number and hands it to the helper for that
 * page. An empty optional means that there is no text to set, which differs from an empty string.
 */
#include "controllers/sinumerik802d/pages/PositionTexts802D.h"

#include "platform/TextFormat.h"

#include <cmath>

namespace sinumerik802d {

namespace {

std::string F3(double v) { return kt::FormatText("%9.3f", {v}); }

// The label of group g (1..51): groups 1..9 with two leading blanks, the others with one.
std::string Label(int g) { return kt::FormatText(g <= 9 ? "  %d:" : " %d:", {g}); }

// Group 1 with value 0 gives "  1: G0".
std::string GroupValue(int g, int value) { return Label(g) + kt::FormatText(" G%d", {value}); }

// Negative: no function of the group is active.
std::string OptionalGroup(int g, int value) { return value < 0 ? Label(g) : GroupValue(g, value); }

// Serves groups 1 to 20. Groups without a case, such as 4, 5, 19 and 20, show their label alone;
// 16 and 17 have fixed texts that do not follow the modal state.
std::string PageZeroLine(int g, const ModalState& m) {
    switch (g) {
    case 1: return GroupValue(g, m.motion);
    case 2: return OptionalGroup(g, m.group2);
    case 3: return OptionalGroup(g, m.group3);
    case 6: return GroupValue(g, m.plane);
    case 7: return GroupValue(g, m.radiusComp);
    case 8: return GroupValue(g, m.zeroOffset);
    case 9: return OptionalGroup(g, m.group9);
    case 10: return GroupValue(g, m.exactStop);
    case 11: return OptionalGroup(g, m.group11);
    case 12: return GroupValue(g, m.stopCriterion);
    case 13: return GroupValue(g, m.unit);
    case 14: return GroupValue(g, m.distance);
    case 15: return GroupValue(g, m.feedMode);
    case 16: return Label(g) + "CFC";
    case 17: return Label(g) + "NORM";
    case 18: return GroupValue(g, m.cornerMode);
    default: return Label(g);
    }
}

// Serves groups 21 to 51, whose texts are constants, so no modal state is passed in.
std::string PageOneOrTwoLine(int g) {
    switch (g) {
    case 21: return Label(g) + "BRISK";
    case 24: return Label(g) + "FFWOF";
    case 28: return Label(g) + "WALIMOF";
    case 29: return Label(g) + "DIAMON";
    case 43: return Label(g) + "G140";
    case 44: return Label(g) + "G340";
    case 47: return Label(g) + "G290";
    default: return Label(g);
    }
}

}  // namespace

PositionView ViewOf(int operatingMode, int jogSubMode) {
    // The sub-mode counts only in mode 0: mode 1 with sub-mode 2 is still Running.
    if (operatingMode != 0) return PositionView::Running;
    return jogSubMode == 2 ? PositionView::Reference : PositionView::Jog;
}

std::optional<AxisTexts> CoordinateTexts(int system, const PositionSources& s) {
    AxisTexts t;
    Vec3 v{};
    switch (system) {
    case kMcs:
        t.names = {"X1", "Y1", "Z1"};
        t.header = "MCS";
        v = s.machine;
        break;
    case kWcs:
        t.names = {"X", "Y", "Z"};
        t.header = "WCS";
        // The length indices are shifted against the axes: entry 1 is taken off X, entry 2 off Y
        // and entry 0 off Z. A current Z of 100 with a first length of 30 shows 70.000.
        v = {s.current[0] - s.toolLengths[1], s.current[1] - s.toolLengths[2], s.current[2] - s.toolLengths[0]};
        break;
    case kRel:
        t.names = {"X", "Y", "Z"};
        t.header = "REL";
        for (size_t a = 0; a < 3; ++a) v[a] = s.tool[a] - s.relativeZero[a];
        break;
    default: return std::nullopt;
    }
    for (size_t a = 0; a < 3; ++a) t.values[a] = F3(v[a]);
    return t;
}

std::optional<std::array<std::string, 3>> SecondTexts(PositionView view, const PositionSources& s) {
    std::array<std::string, 3> out;
    for (size_t a = 0; a < 3; ++a) {
        switch (view) {
        // The sign is kept: work 20 and current 50 give -30.000.
        case PositionView::Running: out[a] = F3(s.work[a] - s.current[a]); break;
        case PositionView::Jog: out[a] = F3(s.tool[a] - s.repositionStart[a]); break;
        // Returns in the first pass, so no half-filled array gets out.
        case PositionView::Reference: return std::nullopt;
        }
    }
    return out;
}

Vec3 AxisFeeds(double f, const Vec3& previous, const Vec3& current, const Vec3& work) {
    auto length = [](const Vec3& d) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); };
    Vec3 d{current[0] - previous[0], current[1] - previous[1], current[2] - previous[2]};
    double n = length(d);
    // The limit also keeps the divisions by n below away from zero.
    if (n <= 0.001) {
        d = {work[0] - current[0], work[1] - current[1], work[2] - current[2]};
        n = length(d);
        if (n <= 0.001) return {0, 0, 0};
    }
    // A feed of 100 along (3, 4, 0) has n = 5 and gives 60, 80 and 0.
    return {std::fabs(f * d[0] / n), std::fabs(f * d[1] / n), std::fabs(f * d[2] / n)};
}

std::string FunctionListLine(int page, int line, bool referenceView, const ModalState& modal) {
    if (page < 0 || page > 2 || line < 0 || line > 19) return {};
    const int g = page * 20 + line + 1;
    // The last page ends at group 51.
    if (g > 51) return " ";
    if (referenceView) return Label(g);
    return page == 0 ? PageZeroLine(g, modal) : PageOneOrTwoLine(g);
}

std::optional<std::string> ModeTitle(int operatingMode, int jogSubMode, double jogIncrementMm,
                                     const std::string& automatic) {
    switch (operatingMode) {
    case 1: return automatic;
    case 3: return std::string("MDA");
    case 0:
        switch (jogSubMode) {
        case 2: return std::string("JOG REF");
        // The small addend keeps a product just under a whole number from being truncated to the
        // number below; 0.01 mm gives "JOG 10 INC".
        case 1: return kt::FormatText("JOG %d INC", {int(jogIncrementMm * 1000.0 + 1e-9)});
        case 0: return std::string("JOG");
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

std::optional<std::string> AuxFunctionText(int lastM) {
    if (lastM < 0) return std::nullopt;
    return kt::FormatText("M%02d", {lastM});
}

std::string TrimmedNumber(const char* format, double value) {
    std::string s = kt::FormatText(format, {value});
    const size_t first = s.find_first_not_of(' ');
    // Text made of blanks alone has no first position, and substr(npos) would throw, so it becomes
    // an empty string.
    return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace sinumerik802d
