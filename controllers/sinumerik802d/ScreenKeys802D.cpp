/*
 * Turns one key-down of the toolkit into one screen operation, without keeping any state. The
 * numeric pad is looked at first, since the same key codes mean different things there; then
 * letters and digits are computed from their code ranges, and a switch handles the rest. Each path
 * ends in a ScreenKey returned by value, and a default-made one with operation None stands for a
 * key that does nothing.
 */
#include "controllers/sinumerik802d/ScreenKeys802D.h"

namespace sinumerik802d {

namespace {

ScreenKey Char(char c, int times = 1) { return {ScreenOp::Char, c, times}; }

// Shift + 0..9 on the main block; Shift+6 stays "6".
constexpr char kShiftedDigits[] = {')', '!', '@', '#', '$', '%', '6', '&', '*', '('};

}  // namespace

ScreenKey TranslatePcKey(int key, bool shift, bool keypad) {
    // Pad keys are settled before shift is consulted, so the pad's minus stays "-" with shift
    // held, where the main block's gives "_".
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return Char(char('0' + (key - Qt::Key_0)));
        if (key == Qt::Key_Minus) return Char('-');
        if (key == Qt::Key_Period) return Char('.');
        if (key == Qt::Key_Enter || key == Qt::Key_Return) return {ScreenOp::Input};
        // The pad's "+", "*", "/" and the rest send nothing; its cursor keys work as such below.
        if (key == Qt::Key_Plus || key == Qt::Key_Asterisk || key == Qt::Key_Slash) return {};
    }
    // Letters come out in upper case whether or not shift is held: the toolkit has one code per
    // letter, so Key_C gives 'A' + 2 = 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return Char(char('A' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        // The table is indexed by the digit, so it begins with the shifted 0: Shift+1 reads entry
        // 1, "!".
        return Char(shift ? kShiftedDigits[digit] : char('0' + digit));
    }
    switch (key) {
    case Qt::Key_Backspace: return {ScreenOp::Backspace};
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Char(' ', 4);
    case Qt::Key_Return:
    case Qt::Key_Enter: return {ScreenOp::Input};
    case Qt::Key_Space: return Char(' ');
    case Qt::Key_PageUp: return {ScreenOp::PageUp};
    case Qt::Key_PageDown: return {ScreenOp::PageDown};
    case Qt::Key_Left: return {ScreenOp::Left};
    case Qt::Key_Up: return {ScreenOp::Up};
    case Qt::Key_Right: return {ScreenOp::Right};
    case Qt::Key_Down: return {ScreenOp::Down};
    case Qt::Key_Delete: return {ScreenOp::Delete};
    // Shifted digits as their own codes.
    case Qt::Key_ParenRight: return Char(')');
    case Qt::Key_Exclam: return Char('!');
    case Qt::Key_At: return Char('@');
    case Qt::Key_NumberSign: return Char('#');
    case Qt::Key_Dollar: return Char('$');
    case Qt::Key_Percent: return Char('%');
    case Qt::Key_AsciiCircum: return Char('6');
    case Qt::Key_Ampersand: return Char('&');
    case Qt::Key_Asterisk: return Char('*');
    case Qt::Key_ParenLeft: return Char('(');
    // Punctuation, plain and shifted.
    case Qt::Key_Semicolon: return Char(shift ? ':' : ';');
    case Qt::Key_Colon: return Char(':');
    case Qt::Key_Equal: return Char(shift ? '+' : '=');
    case Qt::Key_Plus: return Char('+');
    case Qt::Key_Comma: return Char(shift ? '<' : ',');
    case Qt::Key_Less: return Char('<');
    case Qt::Key_Minus: return Char(shift ? '_' : '-');
    case Qt::Key_Underscore: return Char('_');
    case Qt::Key_Period: return Char(shift ? '>' : '.');
    case Qt::Key_Greater: return Char('>');
    // The question mark here and the braces below give the same character as their unshifted keys,
    // so shift makes no difference.
    case Qt::Key_Slash:
    case Qt::Key_Question: return Char('/');
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return Char('[');
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return Char(']');
    case Qt::Key_Backslash: return Char(shift ? '|' : '\\');
    case Qt::Key_Bar: return Char('|');
    // The quote key sends only its shifted face.
    case Qt::Key_Apostrophe: return shift ? Char('"') : ScreenKey{};
    case Qt::Key_QuoteDbl: return Char('"');
    default: return {};
    }
}

}  // namespace sinumerik802d
