#pragma once
// The screen variants of the milling unit: the picture, and where the pages, header texts and
// soft-key labels sit inside the drawn screen. 3 is the Mate MC unit, 5 the Mate MD unit (a large
// screen, like 4); the boot system monitor changes the large screens' layout and 5's picture.
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"

namespace fanuc0im {

using fanuc0i::Rect;

// The folder of the pictures under the program folder.
inline constexpr const char* kPictureFolder = "Res_0i";
// The background file name; empty when the variant keeps whatever background it had.
// `power` is the machine's system power, except in variant 0, which follows the controller's own.
const char* BackgroundFile(int variant, bool systemPower, bool controllerPowered, bool bootMonitor);

inline bool IsLargeVariant(int variant) { return variant == 4 || variant == 5; }

struct PageLayout {
    Rect pages;    // position, program, offset, alarm and graph pages
    Rect system;   // the SYSTEM group
    Rect monitor;  // the boot system-monitor menu
    Rect title, programNumber, sequenceNumber;
};
PageLayout LayoutPagesFor(int variant, bool bootMonitor);

struct SoftKeyRow {
    Rect labels[5];
    bool sideLabels;
    Rect left, right;  // the side labels, when shown
};
SoftKeyRow LayoutSoftKeysFor(int variant, bool bootMonitor);

// Where the header texts, the status line and the prompt and spindle lines sit; the header's own
// places win over the ones LayoutPagesFor gives.
struct HeaderLayout {
    Rect title, programNumber, sequenceNumber, status, prompt, spindle;
};
HeaderLayout LayoutHeaderFor(int variant);

// The soft-key labels' colours (RGB as 0x00BBGGRR) and whether they are raised.
struct SoftKeyLook {
    unsigned text, face, light, shadow;
    bool raised;
};
SoftKeyLook SoftKeyLookFor(int variant, bool bootMonitor);

// The page brush behind the pages and labels (0x00BBGGRR): light on the MC and the large screens,
// black in the large screens' boot monitor, dark grey on the others.
unsigned PageBrushFor(int variant, bool bootMonitor);

// The header's colours (text on background) and the status line's six colours in the order the
// info bar takes them: text, background, then its four frame and highlight colours.
struct HeaderLook {
    unsigned titleText, titleBack, numberText, numberBack, promptText, promptBack;
    unsigned status[6];
};
HeaderLook HeaderLookFor(int variant);

// Which fixed texts of the screen show by power, variant and boot monitor.
struct ScreenTexts {
    bool header = false;   // title, program and sequence numbers
    bool status = false;   // status line
    bool prompt = false;
    bool spindle = false;  // only the large screens have it
    bool labels = false;   // the five soft-key labels
    bool sideLabels = false;
};
ScreenTexts ScreenTextsFor(int variant, bool powered, bool bootMonitor);

}  // namespace fanuc0im
