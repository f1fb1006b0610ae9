/*
 * Turns the state of the position page into drawing data: a rectangle for each item, flags for
 * what shows and what blinks, frame rectangles and colours. The functions keep nothing between
 * calls; they read the state through its getters or take a screen variant. The tables are indexed
 * by PosItem, and the loops count through whole blocks of it, so the order of that enum is part of
 * the logic here. Calls for one screen need the same `large`, because the two screens put the run
 * time, cycle time and feed into different items.
 */
#include "controllers/fanuc0im/core/PosLayout.h"

#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"

namespace fanuc0im {

namespace {

// Red sits in the low byte: Rgb(0, 155, 155) gives 0x009B9B00. Components must stay within 0 to
// 255, or they spill into the next colour.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr unsigned kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kRed = Rgb(255, 0, 0);
constexpr unsigned kLight = Rgb(192, 195, 203), kDark = Rgb(64, 64, 64), kCyan = Rgb(0, 155, 155), kBlue = Rgb(81, 180, 201);

// Letters and values of a group share firstRow and step down 15 per axis, so a group's rows end at
// firstRow + 45.
struct GroupPlace {
    int titleX, titleY, titleW, letterX, valueX, firstRow;
};

}  // namespace

std::array<Rect, kPosItemCount> PosLayoutFor(bool large, bool english) {
    // Zero-initialised, so an item that the chosen branch below leaves out keeps width 0.
    std::array<Rect, kPosItemCount> at{};
    // Relative, absolute, machine, distance to go.
    static constexpr GroupPlace kStandard[4] = {
        {20, 2, 70, 20, 35, 17}, {150, 2, 70, 150, 165, 17}, {20, 62, 70, 20, 35, 77}, {150, 62, 130, 150, 165, 77}};
    static constexpr GroupPlace kLarge[4] = {
        {20, 0, 70, 20, 35, 18}, {175, 0, 70, 175, 190, 18}, {20, 71, 70, 20, 35, 92}, {170, 71, 130, 175, 190, 92}};
    const GroupPlace* groups = large ? kLarge : kStandard;
    for (int g = 0; g < 4; ++g) {
        const GroupPlace& p = groups[g];
        at[size_t(kGroupTitle + g)] = {p.titleX, p.titleY, p.titleW, 15};
        for (int a = 0; a < 3; ++a) {
            // Group 2, axis 1 on the standard screen is item 4 + 7 = 11, placed at x 20, y 77 + 15
            // = 92.
            at[size_t(kGroupLetter + g * 3 + a)] = {p.letterX, p.firstRow + 15 * a, 15, 15};
            at[size_t(kGroupValue + g * 3 + a)] = {p.valueX, p.firstRow + 15 * a, 60, 15};
        }
    }
    for (int a = 0; a < 3; ++a) {
        at[size_t(kLargeLetter + a)] = large ? Rect{15, 2 + 30 * a, 20, 25} : Rect{45, 17 + 30 * a, 20, 25};
        at[size_t(kLargeValue + a)] = large ? Rect{130, 6 + 30 * a, 170, 25} : Rect{75, 20 + 30 * a, 180, 25};
    }
    if (large) {
        at[kPartsLabel] = {160, 140, 90, 15};
        at[kPartsValue] = {250, 140, 60, 15};
        at[kCycleLabel] = {160, 155, 80, 15};
        at[kRunLabel] = {5, 155, english ? 60 : 50, 15};
        at[kFeedLabel] = {5, 170, 35, 15};
        static constexpr int kRunCells[] = {102, 114, 126, 138};
        for (int i = 0; i < 4; ++i) at[size_t(kRunHours + i)] = {kRunCells[i], 155, 12, 15};
        // Numbers and unit letters alternate in the enum's order from kCycleHours to kCycleS;
        // reordering either side would swap cells.
        static constexpr int kCycleCells[] = {241, 254, 266, 280, 292, 306};
        for (int i = 0; i < 6; ++i) at[size_t(kCycleHours + i)] = {kCycleCells[i], 155, 12, 15};
        at[kFeedCell] = {65, 170, 35, 15};
        at[kFeedUnit] = {105, 170, 45, 15};
    } else {
        at[kPartsLabel] = {160, 135, 90, 15};
        at[kPartsValue] = {230, 135, 60, 15};
        at[kCycleLabel] = {160, 150, english ? 70 : 50, 15};
        at[kCycleValue] = {230, 150, 60, 15};
        at[kRunLabel] = {5, 150, english ? 60 : 50, 15};
        // The wider English label pushes the value 10 to the right; its width shrinks by 10, so
        // the right edge stays at 135.
        at[kRunValue] = english ? Rect{70, 150, 65, 15} : Rect{60, 150, 75, 15};
        at[kFeedLabel] = {5, 165, 40, 15};
        at[kFeedValue] = {40, 165, 95, 15};
        at[kSpindleLabel] = {150, 165, 10, 15};
        at[kSpindleValue] = {160, 165, 40, 15};
        at[kToolLabel] = {220, 165, 10, 15};
        at[kToolValue] = {250, 165, 40, 15};
    }
    return at;
}

std::array<bool, kPosItemCount> PosShownItems(const CPosPageState& state, bool large) {
    std::array<bool, kPosItemCount> shown{};
    const bool all = state.Form() == CPosPageState::kAll;
    // The four groups and the large display exclude each other, so exactly one of these two blocks
    // shows.
    for (int i = kGroupTitle; i < kLargeLetter; ++i) shown[size_t(i)] = all;
    for (int i = kLargeLetter; i < kPartsLabel; ++i) shown[size_t(i)] = !all;
    // A preset being typed takes the band's place.
    if (state.Typing()) return shown;
    if (large) {
        for (int i : {kPartsLabel, kPartsValue, kRunLabel, kCycleLabel, kFeedLabel}) shown[size_t(i)] = true;
        // Runs to the end of the enum, so an item added after kFeedUnit would show here as well.
        // The one-piece time and feed values, the spindle and the tool stay hidden on the large
        // screens.
        for (int i = kRunHours; i < kPosItemCount; ++i) shown[size_t(i)] = true;
    } else {
        for (int i = kPartsLabel; i <= kToolValue; ++i) shown[size_t(i)] = true;
    }
    return shown;
}

std::array<bool, kPosItemCount> PosBlinkingItems(const CPosPageState& state, bool large) {
    std::array<bool, kPosItemCount> blink{};
    const int axis = state.SelectedAxis();
    // The operation level can be open with no axis chosen; SelectedAxis() is then 255 and would
    // index far outside the blocks.
    if (state.Level() == 1 && axis >= 0 && axis < 3) {
        if (state.SelectionForm() == 1) blink[size_t(kGroupLetter + axis)] = true;  // the relative group's letter
        else blink[size_t((large ? kLargeLetter : kLargeValue) + axis)] = true;
    }
    // An armed reset: the label on the large screens, the value on the standard ones.
    if (state.Submenu() == 2) blink[size_t(large ? kPartsLabel : kPartsValue)] = true;
    // Submenu holds one number, so at most one of the two counters blinks at a time.
    if (state.Submenu() == 3) blink[size_t(large ? kRunLabel : kRunValue)] = true;
    return blink;
}

std::vector<Rect> PosFrames(const CPosPageState& state, bool large) {
    if (!large) return {};
    if (state.Form() != CPosPageState::kAll) return {{2, 0, 310, 135}};
    if (state.Level() == 1 && state.SelectionForm() != 1) return {};
    // Each frame encloses the three rows of a group in the large layout: the top ones span y 15 to
    // 65 around rows from 18 to 63.
    return {{10, 15, 110, 50}, {163, 15, 110, 50}, {10, 88, 110, 50}, {163, 88, 110, 50}};
}

// The large variants are tested first; any number that is neither large nor 3 falls through to the
// dark scheme, with no range check.
PosColours PosColoursFor(int variant) {
    if (IsLargeVariant(variant)) return {kLight, kBlue, kBlack, kBlue, kBlack, {kBlack, kBlack}};
    if (variant == 3) return {kLight, kLight, kBlack, kBlack, kBlack, {kWhite, kRed}};
    return {kDark, kDark, kCyan, kWhite, kWhite, {kWhite, kRed}};
}

// The ranges rely on the enum's blocks following one another. The relative X letter is item 4, so
// on variant 3 it gets white and red. The last pair serves what is left, such as the labels of an
// armed reset on the large screens.
std::array<unsigned, 2> PosBlinkPair(int variant, int item) {
    if (item >= kGroupLetter && item < kGroupValue) {
        const PosColours c = PosColoursFor(variant);
        return {c.letterBlink[0], c.letterBlink[1]};
    }
    if (item >= kLargeValue && item < kPartsLabel) return {kWhite, kRed};
    if (item >= kLargeLetter && item < kLargeValue) return {kBlack, kRed};
    if (item == kPartsValue || item == kRunValue) return {kCyan, kRed};
    return {kBlack, Rgb(120, 120, 120)};
}

}  // namespace fanuc0im
