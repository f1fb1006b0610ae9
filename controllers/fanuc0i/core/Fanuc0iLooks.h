#pragma once
// The looks of the FANUC 0i T CRT/MDI unit: the CRT style (the general setting CONTROL) and the
// CRT variant the owner chooses decide the background pictures, the key legend, where keys,
// page area, soft-key captions and screen texts sit, and the colours of the screen texts.
// Variants outside 0-8 take the standard look.
#include <cstdint>
#include <string>

namespace fanuc0i {

struct Point {
    int x = 0, y = 0;
};
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Key pictures: up/down per key and picture set.
enum PictureSet : int {
    kSetStandard = 0,      // every look but variants 6 and 8
    kSetTD = 1,            // variants 6 and 8
    kSetLathe = 2,         // lathe legend caps of the address keys, standard keys
    kSetTDLathe = 3,       // lathe legend caps, variants 6 and 8
    kSetTDLegend2 = 4,     // legend set 2 caps, variants 6 and 8
    kPictureSets = 5,
};
constexpr int kKeyPictureBase = 33000;
// The resource number of a key picture; key is a command id of the key range.
int KeyPictureId(int set, int key, bool down);
// The four SHIFT pictures: off/on, the first pair or the second (variants 3, 4, 5).
int ShiftPictureId(bool secondPair, bool on);
// The picture set of a key in a look (address keys whose caps differ in the lathe legend take
// the lathe set).
int PictureSetOf(int variant, int legend, int key);
// Whether the key's lathe cap differs from its standard cap.
bool HasLatheCap(int key);

// The background picture: folder under the program folder and file name.
struct Background {
    const char* folder;
    const char* file;
};
Background BackgroundPicture(int style, int variant, bool on, bool bootMonitor);
// Every background file the looks use, for the picture tool: (folder, file, width, height, on).
struct BackgroundFile {
    const char* folder;
    const char* file;
    bool on;
    bool keysBelow;  // variants 4 and 7 put the keys under the screen
};
const BackgroundFile* BackgroundFiles(int& count);
// Size of the background pictures.
constexpr int kPanelWidth = 650, kPanelHeight = 345;
constexpr int kTallPanelWidth = 540, kTallPanelHeight = 590;

// The key legend set the unit uses: lathe (1) in variants 3 and 5, and in 6 and 8 when the owner
// gave 0; otherwise the owner's value.
int LegendSetFor(int variant, int ownerLegend);

// Where a key sits in a look (34 x 34, 35 x 35 on the 37-pixel grids); {-1, -1} for a key not
// shown (styles 35 and 43 keep only the soft keys).
Rect KeyRect(int style, int variant, int key);
// Soft keys: first key's x, the row's y and the step (31 x 23 each).
struct SoftKeyRow {
    int x0, y, step;
};
SoftKeyRow SoftKeyRowOf(int style, int variant);
// The page windows (height 184) and the SYSTEM group's.
Rect PageArea(int style, int variant);
Rect SystemArea(int style, int variant);
// The soft-key captions: first caption, step, size; the two arrow captions (shown in 5-8).
struct CaptionRow {
    int x0, y, step, w, h;
    bool arrows;
    Point leftArrow, rightArrow;
};
CaptionRow CaptionRowOf(int style, int variant);
// Screen texts.
struct ScreenTexts {
    Rect title, programNumber, sequenceNumber, statusLine, spindle, prompt;
    bool spindleShown;
};
ScreenTexts ScreenTextsOf(int style, int variant);

// Colours as 0x00BBGGRR.
struct LookColours {
    std::uint32_t caption, captionFace;
    bool raisedCaptions;
    std::uint32_t title, titleBk;
    std::uint32_t number, numberBk;
    std::uint32_t prompt, promptBk;
    std::uint32_t status;
    // The info bar: back, highlight text, highlight back, frame light and dark (0: no frame).
    std::uint32_t statusBk, statusHighlight, statusHighlightBk, frameLight, frameDark;
    bool clock;
};
LookColours LookColoursOf(int variant);
constexpr std::uint32_t kScreenBrush = 0xCBC3C0;  // RGB 192, 195, 203

// The look a lab's controller unit gives its unit by type: TC units variant 3; TD units variant 8
// in style 45 with legend 1, the second TD type ("FANUC0IMATETD2_H") legend 2. style -1 keeps the
// style. Types compare without regard to case.
struct OwnerLook {
    int variant, legend, style;
};
OwnerLook OwnerLookOf(const std::string& unitType);

// Variants 5-8 draw the raised look (bevelled captions, info bar frame and clock).
constexpr bool IsRaisedLook(int variant) { return variant >= 5 && variant <= 8; }

}  // namespace fanuc0i
