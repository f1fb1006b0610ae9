/*
 * Works out where the parts of the unit's screen and keyboard stand and which pictures and colours
 * they take. Each answer is computed from the arguments and constant tables, so no state is kept
 * and calls can come in any order. For places and backgrounds, styles 35 and 43 are tested first
 * and override the variant. The functions build on each other: soft keys in KeyRect come from
 * SoftKeyRowOf, and SystemArea and part of ScreenTextsOf follow PageArea, so a change to one of
 * these moves the others too.
 */
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"

#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

namespace fanuc0i {

namespace {

// Red is in the lowest byte: Rgb(255, 0, 0) is 0x0000FF and Rgb(0, 0, 255) is 0xFF0000.
constexpr std::uint32_t Rgb(int r, int g, int b) { return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16; }

constexpr int kKeySize = 34;
// The answer for a key that has no place in a look; its width and height are 0.
constexpr Rect kHidden{-1, -1, 0, 0};

// These variants take their keys from kBelowGrid, the others from kRightGrid and a cursor table.
bool KeysBelow(int variant) { return variant == 4 || variant == 7; }

// The keys right of the screen, six to a row.
constexpr int kRightGrid[6][6] = {
    {kKeyO, kKeyN, kKeyG, kKey7, kKey8, kKey9},
    {kKeyX, kKeyY, kKeyZ, kKey4, kKey5, kKey6},
    {kKeyM, kKeyS, kKeyT, kKey1, kKey2, kKey3},
    {kKeyF, kKeyH, kKeyEOB, kKeyMinus, kKey0, kKeyDot},
    {kKeyPos, kKeyProg, kKeyOfs, kKeyShift, kKeyCan, kKeyInput},
    {kKeySys, kKeyMsg, kKeyGraph, kKeyAlter, kKeyInsert, kKeyDel},
};
// The keys under the screen, by row; 0 ends a row.
constexpr int kBelowGrid[4][12] = {
    {kKeyO, kKeyN, kKeyG, kKeyX, kKeyY, kKeyZ, kKeyM, kKeyS, kKeyT, kKeyF, kKeyH, kKeyEOB},
    {kKey7, kKey8, kKey9, kKey4, kKey5, kKey6, kKey1, kKey2, kKey3, kKeyMinus, kKey0, kKeyDot},
    {kKeyPos, kKeyProg, kKeyOfs, kKeySys, kKeyMsg, kKeyGraph, kKeyShift, kKeyCan, kKeyInput, kKeyAlter, kKeyInsert, kKeyDel},
    {kKeyPageUp, kKeyPageDown, kKeyLeft, kKeyUp, kKeyDown, kKeyRight, kKeyHelp, 0, 0, 0, 0, 0},
};

// A key that stands off the regular grid, with its top left corner.
struct Placed {
    int key;
    Point at;
};
// Goes with the 35-pixel grid, whose last row starts at 33 + 5 * 35 = 208 and ends at 242, just
// above these keys. LEFT and RIGHT stand about half a key lower than UP.
constexpr Placed kCursor35[] = {{kKeyPageUp, {409, 243}}, {kKeyPageDown, {409, 278}}, {kKeyUp, {479, 243}},
                                {kKeyDown, {479, 278}},   {kKeyLeft, {444, 260}},     {kKeyRight, {514, 260}},
                                {kKeyHelp, {584, 243}},   {kKeyReset, {584, 278}}};
// Goes with the 37-pixel grid, whose last row ends at 33 + 5 * 37 + 34 = 252.
constexpr Placed kCursor37[] = {{kKeyPageUp, {409, 255}}, {kKeyPageDown, {409, 292}}, {kKeyUp, {483, 255}},
                                {kKeyDown, {483, 292}},   {kKeyLeft, {446, 273}},     {kKeyRight, {520, 273}},
                                {kKeyHelp, {594, 255}},   {kKeyReset, {594, 292}}};

Rect KeyAt(int x, int y) { return {x, y, kKeySize, kKeySize}; }

// Holds every file that BackgroundPicture can name, once each. The two lists are written
// separately, so a name changed in one must be changed in the other. The first flag marks the
// pictures for the unit switched on, the second those of variants 4 and 7.
constexpr BackgroundFile kBackgrounds[] = {
    {"Res_21", "18T_off.bmp", false, false},          {"Res_21", "18T_on.bmp", true, false},
    {"Res_0i", "ge_21it_off.bmp", false, false},      {"Res_0i", "ge_21it_on.bmp", true, false},
    {"Res_0i", "crt_PowerMate0.bmp", false, false},   {"Res_0i", "crt_PowerMate.bmp", true, false},
    {"Res_0i", "crt_mtb0.bmp", false, false},         {"Res_0i", "crt_mtb.bmp", true, false},
    {"Res_0i", "crt_mate0.bmp", false, false},        {"Res_0i", "crt_mate.bmp", true, false},
    {"Res_0i", "crt_mtc0.bmp", false, false},         {"Res_0i", "crt_mtc.bmp", true, false},
    {"Res_0i", "crt_mtcv0.bmp", false, true},         {"Res_0i", "crt_mtcv.bmp", true, true},
    {"Res_0i", "crt_ds_mtc0.bmp", false, false},      {"Res_0i", "crt_ds_mtc.bmp", true, false},
    {"Res_0i", "crt_wia_mtc0.bmp", false, false},     {"Res_0i", "crt_wia_mtc.bmp", true, false},
    {"Res_0i", "crt_ge_mtc0.bmp", false, false},      {"Res_0i", "crt_ge_mtc.bmp", true, false},
    {"Res_0i", "crt_mtc2.bmp", true, false},          {"Res_0i", "crt_mtd0.bmp", false, false},
    {"Res_0i", "crt_mtd.bmp", true, false},           {"Res_0i", "crt_mtdv0.bmp", false, true},
    {"Res_0i", "crt_mtdv.bmp", true, true},           {"Res_0i", "CRT_Mate_TD_off.bmp", false, false},
    {"Res_0i", "CRT_Mate_TD_on.bmp", true, false},    {"Res_0i", "CRT_Mate_TD_ON_SYS.bmp", true, false},
    {"Res_0i", "crt_std.bmp", true, false},
};

}  // namespace

// Each set has 200 ids and each key two, up and down. The 51 keys need 102, so sets do not
// overlap. G pressed in set 1 is the base + 200 + 2 * 2 + 1, the base + 205.
int KeyPictureId(int set, int key, bool down) {
    return kKeyPictureBase + set * 200 + (key - kFirstKey) * 2 + (down ? 1 : 0);
}

// These four ids follow directly after the last key set, so they move when kPictureSets changes.
int ShiftPictureId(bool secondPair, bool on) { return kKeyPictureBase + kPictureSets * 200 + (secondPair ? 2 : 0) + (on ? 1 : 0); }

// Found by comparing what the key types in legends 0 and 1, with and without SHIFT, so a change to
// the typing table changes the caps too. Legend 2 types as 1 and needs no test of its own.
bool HasLatheCap(int key) {
    if (!IsAddressKey(key) && key != kKey9) return false;
    return TypedChar(key, 0, false) != TypedChar(key, 1, false) || TypedChar(key, 0, true) != TypedChar(key, 1, true);
}

int PictureSetOf(int variant, int legend, int key) {
    const bool td = variant == 6 || variant == 8;
    // A key that types the same in both legends keeps the plain cap even in a lathe legend. Legend
    // 2 has pictures of its own only in variants 6 and 8.
    if (HasLatheCap(key) && IsLatheLegend(legend)) {
        if (!td) return kSetLathe;
        return legend == 2 ? kSetTDLegend2 : kSetTDLathe;
    }
    return td ? kSetTD : kSetStandard;
}

Background BackgroundPicture(int style, int variant, bool on, bool bootMonitor) {
    // Chooses between the off and on file of one folder by the `on` argument.
    auto pick = [on](const char* folder, const char* off, const char* onFile) { return Background{folder, on ? onFile : off}; };
    if (style == 43) return pick("Res_21", "18T_off.bmp", "18T_on.bmp");
    if (style == 35) return pick("Res_0i", "ge_21it_off.bmp", "ge_21it_on.bmp");
    switch (variant) {
    case 0: return pick("Res_0i", "crt_PowerMate0.bmp", "crt_PowerMate.bmp");
    case 1: return pick("Res_0i", "crt_mtb0.bmp", "crt_mtb.bmp");
    case 2: return pick("Res_0i", "crt_mate0.bmp", "crt_mate.bmp");
    case 3: return pick("Res_0i", "crt_mtc0.bmp", "crt_mtc.bmp");
    case 4: return pick("Res_0i", "crt_mtcv0.bmp", "crt_mtcv.bmp");
    // Here the style chooses among several pictures. Other styles share the off picture with
    // variant 3 but have their own on picture.
    case 5:
        if (style == 20 || style == 21) return pick("Res_0i", "crt_ds_mtc0.bmp", "crt_ds_mtc.bmp");
        if (style == 24) return pick("Res_0i", "crt_wia_mtc0.bmp", "crt_wia_mtc.bmp");
        if (style == 31) return pick("Res_0i", "crt_ge_mtc0.bmp", "crt_ge_mtc.bmp");
        return pick("Res_0i", "crt_mtc0.bmp", "crt_mtc2.bmp");
    case 6: return pick("Res_0i", "crt_mtd0.bmp", "crt_mtd.bmp");
    case 7: return pick("Res_0i", "crt_mtdv0.bmp", "crt_mtdv.bmp");
    // The boot monitor picture shows only while the unit is on, since pick takes the off file
    // otherwise.
    case 8: return pick("Res_0i", "CRT_Mate_TD_off.bmp", bootMonitor ? "CRT_Mate_TD_ON_SYS.bmp" : "CRT_Mate_TD_on.bmp");
    // One picture for both states, so `on` has no effect here.
    default: return {"Res_0i", "crt_std.bmp"};
    }
}

const BackgroundFile* BackgroundFiles(int& count) {
    // Counted from the table itself, so a new row needs no change here. The caller gets a pointer
    // to the constant table and must not free it.
    count = int(sizeof(kBackgrounds) / sizeof(kBackgrounds[0]));
    return kBackgrounds;
}

// Variants 3 and 5 have the lathe legend whatever the owner asks. Variants 6 and 8 only turn the
// standard legend into it and keep a 2.
int LegendSetFor(int variant, int ownerLegend) {
    if (variant == 3 || variant == 5) return 1;
    if ((variant == 6 || variant == 8) && ownerLegend == 0) return 1;
    return ownerLegend;
}

Rect KeyRect(int style, int variant, int key) {
    // These styles place soft keys only; every other key is hidden.
    if (style == 35 || style == 43) {
        if (key < kSoftReturn || key > kSoftNext) return kHidden;
    }
    if (key >= kSoftReturn && key <= kSoftNext) {
        const SoftKeyRow row = SoftKeyRowOf(style, variant);
        // The ids from kSoftReturn to kSoftNext run without a gap, so the distance from the first
        // is the position in the row. In style 35 kSoft1 stands at x 19 + 55 = 74.
        return {row.x0 + row.step * (key - kSoftReturn), row.y, 31, 23};
    }
    if (KeysBelow(variant)) {
        const int top = variant == 7 ? 436 : 434;
        // RESET is not in the grid table. It stands alone one pitch of 37 above the first row.
        if (key == kKeyReset) return KeyAt(30, variant == 7 ? 399 : 397);
        // In variant 4 PAGE DOWN, row 3 and column 1, stands at x 30 + 37 = 67 and y 434 + 111 =
        // 545.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 12; ++c)
                if (kBelowGrid[r][c] == key) return KeyAt(30 + 37 * c, top + 37 * r);
        return kHidden;
    }
    // Before the owner chose a variant the keys stand on the 35-pixel grid.
    const bool initial = variant < 0;
    // Keys are 34 wide, so the gap between them is 1 pixel at first and 3 later. The pitch and the
    // cursor table below must change together.
    const int pitch = initial ? 35 : 37;
    // With pitch 37 the "0" key, row 3 and column 4, stands at x 409 + 148 = 557 and y 33 + 111 =
    // 144.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (kRightGrid[r][c] == key) return KeyAt(409 + pitch * c, 33 + pitch * r);
    for (const Placed& p : initial ? kCursor35 : kCursor37)
        if (p.key == key) return KeyAt(p.at.x, p.at.y);
    return kHidden;
}

SoftKeyRow SoftKeyRowOf(int style, int variant) {
    if (style == 35) return {19, 376, 55};
    if (style == 43) return {83, 331, 52};
    switch (variant) {
    case 3: case 5: case 6: case 8: return {25, 311, 50};
    case 4: return {84, 382, 55};
    case 7: return {76, 384, 55};
    default: return {19, 311, 51};
    }
}

// The height is 184 in every look; variants 5 to 8 are 314 wide, the others 300.
Rect PageArea(int style, int variant) {
    if (style == 35) return {45, 60, 300, 184};
    if (style == 43) return {105, 78, 300, 184};
    switch (variant) {
    case 4: return {120, 86, 300, 184};
    case 5: case 6: case 8: return {28, 55, 314, 184};
    case 7: return {112, 88, 314, 184};
    default: return {45, 60, 300, 184};
    }
}

// Differs from PageArea only for variant 3 and the variants outside 3 to 8, where it is slightly
// wider.
Rect SystemArea(int style, int variant) {
    if (style == 35 || style == 43 || (variant >= 4 && variant <= 8)) return PageArea(style, variant);
    if (variant == 3) return {28, 55, 314, 184};
    return {40, 60, 302, 184};
}

CaptionRow CaptionRowOf(int style, int variant) {
    auto plain = [](int x, int y, int step) { return CaptionRow{x, y, step, 44, 14, false, {}, {}}; };
    if (style == 35) return plain(55, 285, 61);
    if (style == 43) return plain(107, 293, 61);
    switch (variant) {
    case 3: return plain(41, 273, 62);
    case 4: return plain(123, 308, 62);
    // The arrows frame the captions: the left one 15 before the first, the right one five steps
    // on, 43 + 5 * 57 = 328. Variant 7 keeps the same distances, so a new step must move the right
    // arrow too.
    case 5: case 6: case 8: return {43, 270, 57, 57, 18, true, {28, 270}, {328, 270}};
    case 7: return {127, 303, 57, 57, 18, true, {112, 303}, {412, 303}};
    default: return plain(48, 273, 61);
    }
}

ScreenTexts ScreenTextsOf(int style, int variant) {
    ScreenTexts t{};
    // Styles 35 and 43 are left out because they override the variant.
    if (IsRaisedLook(variant) && style != 35 && style != 43) {
        // All places below are offsets from this corner, which lies 20 above the page area. The
        // prompt at + 204 so starts where the area of height 184 ends.
        const Point o = variant == 7 ? Point{112, 68} : Point{28, 35};
        t.title = {o.x, o.y, 170, 18};
        t.programNumber = {o.x + 170, o.y, 50, 18};
        t.sequenceNumber = {o.x + 220, o.y, 99, 18};
        t.statusLine = {o.x, o.y + 218, 314, 15};
        t.spindle = {o.x + 214, o.y + 204, 100, 13};
        t.prompt = {o.x, o.y + 204, 150, 13};
        t.spindleShown = true;
        return t;
    }
    Point title{45, 40}, status{45, 258};
    if (style == 35 || style == 43) {
        const Rect area = PageArea(style, variant);
        title = {area.x, area.y - 20};
        status = {area.x, area.y + area.h + 14};
    } else if (variant == 3) {
        status = {43, 255};
    } else if (variant == 4) {
        title = {120, 68};
        status = {120, 284};
    }
    // Title, program number and sequence number stand side by side, 170 + 50 + 80 = 300, the width
    // of the page area.
    t.title = {title.x, title.y, 170, 18};
    t.programNumber = {title.x + 170, title.y, 50, 18};
    t.sequenceNumber = {title.x + 220, title.y, 80, 18};
    t.statusLine = {status.x, status.y, 300, 15};
    t.prompt = {status.x, status.y - 14, 150, 13};
    t.spindle = {status.x + 200, status.y - 14, 100, 13};
    t.spindleShown = false;
    return t;
}

OwnerLook OwnerLookOf(const std::string& unitType) {
    std::string type;
    for (char c : unitType) type.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    // Letter case does not count, and any type that begins with this name matches. Only the exact
    // name with "2_H" gets 2 in place of 1.
    if (type.rfind("FANUC0IMATETD", 0) == 0) return {8, type == "FANUC0IMATETD2_H" ? 2 : 1, 45};
    return {3, 0, -1};
}

// Three palettes: one for variants 3 and 4, one for the raised looks, one for the rest. The values
// are filled by position, so a field added in the middle of LookColours shifts all three lists.
LookColours LookColoursOf(int variant) {
    const std::uint32_t black = 0, white = Rgb(255, 255, 255), red = Rgb(255, 0, 0);
    if (variant == 3 || variant == 4)
        return {black, kScreenBrush, false, black, kScreenBrush, Rgb(120, 120, 120), kScreenBrush, black, kScreenBrush,
                black, kScreenBrush, white, black, 0, 0, false};
    if (IsRaisedLook(variant)) {
        const std::uint32_t blue = Rgb(81, 180, 201);
        return {black, kScreenBrush, true, black, blue, black, blue, red, kScreenBrush,
                black, kScreenBrush, white, red, Rgb(240, 240, 240), Rgb(30, 30, 30), true};
    }
    const std::uint32_t green = Rgb(0, 255, 0), yellow = Rgb(255, 255, 0);
    return {green, 0, false, green, 0, yellow, 0, red, 0, yellow, kScreenBrush, white, red, 0, 0, false};
}

}  // namespace fanuc0i
