/*
 * Describes the pad as constant data without any functions: code that reads it walks kPadKeys,
 * takes one of the two coordinate pairs for the layout in use and acts on a press by the row's
 * action. The action decides which other fields count: ch and shifted for Char keys, area for Area
 * keys. Key ids, button ids and picture numbers are plain integers in ranges that do not overlap.
 */
#pragma once
// The 802D key pad's 62 keys: id, cap, what the key does, the characters it sends without and with
// SHIFT, its place in the upright and the wide layout, and its two pictures. The key pad and the
// picture tool (tools/pictures/make_802d_pictures) both read it.
#include <array>

namespace sinumerik802d {

enum class PadAction : int {
    // The key has a place and pictures but no work to do, as with HELP, CTRL or TAB. Its value 0
    // is also what a zero-filled row would hold.
    None,
    Char,
    Shift,
    Backspace,
    Delete,
    Input,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    Select,
    Area,  // `area` names the screen's area
};

// A key's shifted character 0: the key does nothing while SHIFT is set.
struct PadKey {
    int id;
    // A line feed splits a cap over two lines. The arrow caps are spelled as UTF-8 bytes, so the
    // text has to be read as UTF-8 and not in a local code page.
    const char* cap;
    PadAction action;
    char ch;
    // Letters without a key of their own are reached here: G sends E and J sends A, so the 20
    // letter keys and 6 shifted ones cover the whole alphabet, in capitals.
    char shifted;
    // Top left corners, u for upright and w for wide. Neighbours in a block stand 42 apart upright
    // and 41 wide, which leaves gaps of 4 and 3 around a key of 38.
    int ux, uy, wx, wy;
    int up, down;
    // Other keys hold 0 here too, which is also POSITION, so test the action first. The numbers
    // match C802DAreaPage::Area, which this header does not include; change both together.
    int area;  // Area keys: 0 POSITION, 1 PROGRAM MANAGER, 2 OFFSET/PARAM, 3 PROGRAM
};

constexpr int kPadKeySize = 38;
// The two buttons are not rows of kPadKeys, and their ids lie below the keys' first id, 17295.
constexpr int kFoldButtonId = 16606;
constexpr int kLayoutButtonId = 16572;
constexpr int kUprightWidth = 340, kUprightHeight = 645;
constexpr int kWideWidth = 700, kWideHeight = 350;
// The folded height ends where the topmost keys begin (y 30 wide, 80 upright), so no key lies
// within it.
constexpr int kFoldedWidth = 70, kFoldedHeight = 30;

using A = PadAction;
// The size is fixed: an extra row fails to compile, but a missing one compiles and leaves a last
// entry with id 0 and a null cap, so change the 62 with the rows. Find a key by its id, not by its
// offset from the first: 17330 is skipped, so ALT, 17331, is at index 35 and not 36. In each row
// the down picture is the up picture plus one.
inline constexpr std::array<PadKey, 62> kPadKeys = {{
    {17295, "0", A::Char, '0', ')', 233, 267, 358, 153, 16987, 16988, 0},
    {17296, "1", A::Char, '1', '!', 191, 225, 317, 112, 16969, 16970, 0},
    {17297, "2", A::Char, '2', '@', 233, 225, 358, 112, 16971, 16972, 0},
    {17298, "3", A::Char, '3', '#', 275, 225, 399, 112, 16973, 16974, 0},
    {17299, "4", A::Char, '4', '$', 191, 183, 317, 71, 16975, 16976, 0},
    {17300, "5", A::Char, '5', '%', 233, 183, 358, 71, 16977, 16978, 0},
    {17301, "6", A::Char, '6', 0, 275, 183, 399, 71, 16979, 16980, 0},
    {17302, "7", A::Char, '7', '&', 191, 141, 317, 30, 16981, 16982, 0},
    {17303, "8", A::Char, '8', 0, 233, 141, 358, 30, 16983, 16984, 0},
    {17304, "9", A::Char, '9', '(', 275, 141, 399, 30, 16985, 16986, 0},
    {17305, "ALARM\nCANCEL", A::None, 0, 0, 15, 80, 30, 30, 16989, 16990, 0},
    {17306, "CHANNEL", A::None, 0, 0, 141, 80, 30, 112, 16991, 16992, 0},
    {17307, "HELP", A::None, 0, 0, 275, 80, 30, 194, 16993, 16994, 0},
    {17308, "O", A::Char, 'O', ';', 15, 141, 90, 30, 16995, 16996, 0},
    {17309, "N", A::Char, 'N', ':', 57, 141, 131, 30, 16997, 16998, 0},
    {17310, "G", A::Char, 'G', 'E', 99, 141, 172, 30, 16999, 17000, 0},
    {17311, "P", A::Char, 'P', '\\', 141, 141, 213, 30, 17001, 17002, 0},
    {17312, "X", A::Char, 'X', 'U', 15, 183, 90, 71, 17003, 17004, 0},
    {17313, "Y", A::Char, 'Y', 'V', 57, 183, 131, 71, 17005, 17006, 0},
    {17314, "Z", A::Char, 'Z', 'W', 99, 183, 172, 71, 17007, 17008, 0},
    {17315, "C", A::Char, 'C', 'Q', 141, 183, 213, 71, 17009, 17010, 0},
    {17316, "I", A::Char, 'I', '_', 15, 225, 90, 112, 17011, 17012, 0},
    {17317, "J", A::Char, 'J', 'A', 57, 225, 131, 112, 17013, 17014, 0},
    {17318, "K", A::Char, 'K', '"', 99, 225, 172, 112, 17015, 17016, 0},
    {17319, "R", A::Char, 'R', ',', 141, 225, 213, 112, 17017, 17018, 0},
    {17320, "M", A::Char, 'M', '<', 15, 267, 90, 153, 17019, 17020, 0},
    {17321, "S", A::Char, 'S', 0, 57, 267, 131, 153, 17021, 17022, 0},
    {17322, "T", A::Char, 'T', '*', 99, 267, 172, 153, 17023, 17024, 0},
    {17323, "L", A::Char, 'L', 0, 141, 267, 213, 153, 17025, 17026, 0},
    {17324, "F", A::Char, 'F', '[', 15, 309, 90, 194, 17027, 17028, 0},
    {17325, "D", A::Char, 'D', ']', 57, 309, 131, 194, 17029, 17030, 0},
    {17326, "H", A::Char, 'H', '|', 99, 309, 172, 194, 17031, 17032, 0},
    {17327, "B", A::Char, 'B', 0, 141, 309, 213, 194, 17033, 17034, 0},
    {17328, "SHIFT", A::Shift, 0, 0, 15, 351, 90, 235, 17035, 17036, 0},
    {17329, "CTRL", A::None, 0, 0, 57, 351, 131, 235, 17037, 17038, 0},
    {17331, "ALT", A::None, 0, 0, 99, 351, 172, 235, 17039, 17040, 0},
    {17332, " ", A::Char, ' ', 0, 141, 351, 213, 235, 17041, 17042, 0},
    {17333, "-", A::Char, '-', 0, 191, 267, 317, 153, 17043, 17044, 0},
    {17334, ".", A::Char, '.', '>', 275, 267, 399, 153, 17045, 17046, 0},
    {17335, "/", A::Char, '/', '?', 191, 309, 317, 194, 17047, 17048, 0},
    {17336, "+", A::Char, '+', 0, 275, 309, 399, 194, 17049, 17050, 0},
    {17337, "=", A::Char, '=', 0, 233, 309, 358, 194, 17051, 17052, 0},
    {17338, "BACK\nSPACE", A::Backspace, 0, 0, 191, 351, 317, 235, 17053, 17054, 0},
    {17339, "DEL", A::Delete, 0, 0, 233, 351, 358, 235, 17055, 17056, 0},
    {17340, "INSERT", A::None, 0, 0, 275, 351, 399, 235, 17057, 17058, 0},
    {17341, "TAB", A::None, 0, 0, 233, 393, 358, 276, 17059, 17060, 0},
    {17342, "INPUT", A::Input, 0, 0, 275, 393, 399, 276, 17061, 17062, 0},
    {17343, "NEXT\nWINDOW", A::None, 0, 0, 15, 435, 503, 30, 17063, 17064, 0},
    {17344, "PAGE\nUP", A::PageUp, 0, 0, 99, 435, 585, 30, 17069, 17070, 0},
    {17345, "PAGE\nDOWN", A::PageDown, 0, 0, 99, 519, 585, 112, 17071, 17072, 0},
    {17346, "\xE2\x96\xB2", A::Up, 0, 0, 57, 435, 544, 30, 17073, 17074, 0},
    {17347, "\xE2\x96\xBC", A::Down, 0, 0, 57, 519, 544, 112, 17075, 17076, 0},
    {17348, "\xE2\x97\x80", A::Left, 0, 0, 15, 477, 503, 71, 17077, 17078, 0},
    {17349, "\xE2\x96\xB6", A::Right, 0, 0, 99, 477, 585, 71, 17079, 17080, 0},
    {17350, "SELECT", A::Select, 0, 0, 57, 477, 544, 71, 17065, 17066, 0},
    {17351, "POSITION", A::Area, 0, 0, 191, 477, 503, 194, 17081, 17082, 0},
    {17352, "PROGRAM", A::Area, 0, 0, 233, 477, 544, 194, 17083, 17084, 3},
    {17353, "OFFSET\nPARAM", A::Area, 0, 0, 275, 477, 585, 194, 17087, 17088, 2},
    {17354, "PROGRAM\nMANAGER", A::Area, 0, 0, 191, 519, 503, 235, 17085, 17086, 1},
    {17355, "SYSTEM\nALARM", A::None, 0, 0, 233, 519, 544, 235, 17089, 17090, 0},
    {17356, "CUSTOM", A::None, 0, 0, 275, 519, 585, 235, 17091, 17092, 0},
    {17357, "END", A::None, 0, 0, 15, 519, 503, 112, 17067, 17068, 0},
}};

// The screen's soft-key pictures: plain up and down, and the left (chevron up) and right extra keys.
constexpr int kSoftKeyUp = 17093, kSoftKeyDown = 17094;
// The soft-key numbers follow directly on the pad's last picture, 17092, so pictures for a new pad
// key cannot simply take the next numbers.
constexpr int kLeftExtraUp = 17095, kLeftExtraDown = 17096;
constexpr int kRightExtraUp = 17097, kRightExtraDown = 17098;
constexpr int kSoftKeyWidth = 43, kSoftKeyHeight = 42;
constexpr int kLogoPicture = 888;

}  // namespace sinumerik802d
