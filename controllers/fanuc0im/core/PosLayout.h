#pragma once
// Where the milling position page puts its texts on the standard and the large screens, which of
// them show for the page's state, which blink, the large screens' frames and the colours by
// screen variant.
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "controllers/fanuc0im/core/PosPageState.h"

#include <array>
#include <vector>

namespace fanuc0im {

using fanuc0i::Rect;

enum PosItem : int {
    // The four groups: relative, absolute, machine, distance to go; each a title, three letters
    // and three values.
    kGroupTitle = 0,                 // + group
    kGroupLetter = kGroupTitle + 4,  // + group * 3 + axis
    kGroupValue = kGroupLetter + 12,
    kLargeLetter = kGroupValue + 12,  // + axis
    kLargeValue = kLargeLetter + 3,
    kPartsLabel = kLargeValue + 3, kPartsValue, kCycleLabel, kCycleValue, kRunLabel, kRunValue,
    kFeedLabel, kFeedValue, kSpindleLabel, kSpindleValue, kToolLabel, kToolValue,
    // The large screens' digit cells.
    kRunHours, kRunH, kRunMinutes, kRunM,
    kCycleHours, kCycleH, kCycleMinutes, kCycleM, kCycleSeconds, kCycleS,
    kFeedCell, kFeedUnit,
    kPosItemCount
};

// The places of every item (page pixels); w 0 where the screen never shows it.
std::array<Rect, kPosItemCount> PosLayoutFor(bool large, bool english);

// The key-in line of a preset at the page's foot.
inline Rect PosKeyInLine(int pageWidth, int pageHeight) { return {0, pageHeight - 22, pageWidth, 22}; }

// Which items show for the state: the large display or the four groups by form, the counters'
// band by level and screen.
std::array<bool, kPosItemCount> PosShownItems(const CPosPageState& state, bool large);

// Which items blink: the chosen axis (its large letter or value, or its letter in the relative
// group when it was chosen in the all form) and the counter a reset is armed for.
std::array<bool, kPosItemCount> PosBlinkingItems(const CPosPageState& state, bool large);

// The large screens' bevelled frames: one around the large display, four around the groups.
std::vector<Rect> PosFrames(const CPosPageState& state, bool large);

// Colours as 0x00BBGGRR.
struct PosColours {
    unsigned background, keyInBackground, groupTitle, label, text;
    unsigned letterBlink[2];  // the group letters' pair
};
PosColours PosColoursFor(int variant);
// The colour pair an item blinks between.
std::array<unsigned, 2> PosBlinkPair(int variant, int item);

}  // namespace fanuc0im
