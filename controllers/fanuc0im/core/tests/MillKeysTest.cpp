// The milling unit's key pad: typed characters by key, SHIFT, variant and page; the editing keys'
// pages; the PC keyboard on the pad.
#include "controllers/fanuc0im/core/MillKeys.h"

#include <Qt>

#include <string_view>

#include <gtest/gtest.h>

using namespace fanuc0im;
using namespace fanuc0i;

namespace {

enum : int { POS = 0, PROG = 1, OFS = 2, MSG = 4, GRAPH = 5, SYS = 6 };

TEST(MillKeys, TypedCharactersByKeyShiftVariantAndPage) {
    struct Case {
        int key;
        bool shift;
        int variant, page;
        char typed;
        bool released;
    } cases[] = {
        {kKeyO, true, 3, PROG, 'P', true},
        {kKeyO, true, 2, PROG, '(', true},
        {kKeyO, false, 3, POS, 0, false},
        {kKeyX, false, 3, POS, 'X', false},   // the axis key of the position page
        {kKeyX, true, 3, POS, 0, true},
        {kKeyH, true, 3, OFS, 'D', true},
        {kKey6, true, 3, PROG, 0, true},      // nothing typed, the latch released
        {kKey6, true, 2, PROG, '6', false},   // variant 2 ignores the latch on numbers
        {kKeyEOB, false, 3, SYS, ';', false},
        {kKeyEOB, false, 3, OFS, 0, false},
        {kKeyEOB, false, 2, OFS, ';', false},
        {kKeyEOB, true, 3, OFS, 'E', true},
        {kKeyF, false, 2, PROG, 0, false},
        {kKeyF, true, 2, PROG, 0, false},
        {kKeyF, true, 3, PROG, 'L', true},
        {kKey5, false, 3, GRAPH, '5', false},
        {kKey5, false, 2, GRAPH, 0, false},
        {kKey5, false, 2, POS, '5', false},
        {kKeyMinus, true, 3, GRAPH, '+', true},
        {kKeyDot, true, 3, POS, 0, true},
        {kKeyDot, false, 3, MSG, 0, false},
        {kKey9, true, 3, SYS, 'C', true},
    };
    for (const Case& c : cases) {
        const TypedKey t = TypeKey(c.key, c.shift, c.variant, c.page);
        EXPECT_EQ(t.c, c.typed) << c.key << " shift " << c.shift << " variant " << c.variant << " page " << c.page;
        EXPECT_EQ(t.releaseShift, c.released) << c.key << " shift " << c.shift << " variant " << c.variant;
    }
}

TEST(MillKeys, EditingKeysReachOnlyTheirPages) {
    for (int page : {int(POS), int(OFS), int(MSG), int(GRAPH), int(SYS), 7}) EXPECT_FALSE(PageTakesKey(kKeyInsert, page)) << page;
    EXPECT_TRUE(PageTakesKey(kKeyInsert, PROG));
    EXPECT_TRUE(PageTakesKey(kKeyCan, POS));
    EXPECT_TRUE(PageTakesKey(kKeyPageDown, MSG));
    EXPECT_FALSE(PageTakesKey(kKeyUp, MSG));
    EXPECT_FALSE(PageTakesKey(kKeyHelp, PROG));
}

// What the unit types on a page for a PC key: the latch forced as the map says, else set while
// PC Shift is held; the latch afterwards is the one before the key.
char TypePc(int qtKey, bool keypad, bool pcShift, bool latch, int variant, int page) {
    const fanuc0im::PcKey m = MapVirtualKey(VirtualKeyOf(qtKey, keypad), pcShift, variant);
    if (m.slash) return variant == 2 && page != POS ? '/' : 0;
    bool shift = latch || pcShift;
    if (m.shift >= 0) shift = m.shift != 0;
    return TypeKey(m.key, shift, variant, page).c;
}

TEST(MillKeys, PcKeyboardOnThePad) {
    struct Case {
        int qtKey;
        bool keypad, pcShift, latch;
        int variant;
        char typed;
    } cases[] = {
        {Qt::Key_A, false, false, false, 3, 'A'},
        {Qt::Key_A, false, true, false, 3, 'A'},
        {Qt::Key_A, false, false, false, 2, 0},
        {Qt::Key_O, false, true, false, 3, 'O'},
        {Qt::Key_O, false, false, true, 3, 'O'},  // nor does the latch
        {Qt::Key_H, false, false, true, 3, 'H'},  // forced off
        {Qt::Key_End, false, false, false, 3, '#'},
        {Qt::Key_7, true, false, true, 3, '7'},   // the numeric pad never shifts
        {Qt::Key_Asterisk, true, false, false, 3, '*'},
        {Qt::Key_Minus, true, false, true, 3, '-'},
        {Qt::Key_Plus, true, false, false, 3, 0},
        {Qt::Key_ParenRight, false, true, false, 2, ')'},  // Shift+0 in variant 2: shifted "N"
        {Qt::Key_Equal, false, false, false, 3, '='},
        {Qt::Key_Plus, false, true, false, 3, '+'},
        {Qt::Key_Slash, false, false, false, 2, '/'},
        {Qt::Key_Slash, false, false, false, 3, '/'},
        {Qt::Key_Question, false, true, false, 2, 0},
        {Qt::Key_BracketLeft, false, false, false, 3, '['},
        {Qt::Key_Semicolon, false, false, true, 3, ';'},
        {Qt::Key_Backslash, false, false, false, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypePc(c.qtKey, c.keypad, c.pcShift, c.latch, c.variant, PROG), c.typed)
            << std::hex << c.qtKey << " keypad " << c.keypad << " shift " << c.pcShift << " variant " << c.variant;
    // Every letter, lower or upper case, types itself whatever the latch; variant 2 has no key
    // for some of them.
    for (int variant : {2, 3})
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            for (bool pcShift : {false, true})
                for (bool latch : {false, true}) {
                    const bool none = variant == 2 && std::string_view("ABCDFIJKLPQR").find(letter) != std::string_view::npos;
                    EXPECT_EQ(TypePc(Qt::Key_A + (letter - 'A'), false, pcShift, latch, variant, PROG), none ? 0 : letter)
                        << letter << " shift " << pcShift << " latch " << latch << " variant " << variant;
                }
    EXPECT_EQ(MapVirtualKey(VirtualKeyOf(Qt::Key_Backspace, false), false, 3).key, kKeyCan);
    EXPECT_EQ(MapVirtualKey(VirtualKeyOf(Qt::Key_Return, false), false, 3).key, kKeyInsert);
    EXPECT_EQ(MapVirtualKey(VirtualKeyOf(Qt::Key_PageDown, false), false, 3).key, kKeyPageDown);
}

}  // namespace
