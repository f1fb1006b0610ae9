#pragma once
// What a PC key does on the 802D screen: one screen operation, for characters with the character
// and how often it is sent. Every key-down is consumed, also those that do nothing.
#include <Qt>

namespace sinumerik802d {

enum class ScreenOp : int { None, Up, Down, Left, Right, PageUp, PageDown, Select, Input, Delete, Backspace, Char };

struct ScreenKey {
    ScreenOp op = ScreenOp::None;
    char ch = 0;
    int times = 1;
};

// key: the toolkit's key code; keypad: the key is on the numeric pad. Shifted punctuation arrives
// either as its own code (Key_Exclam) or as the plain key with shift set; both give the same.
ScreenKey TranslatePcKey(int key, bool shift, bool keypad);

}  // namespace sinumerik802d
